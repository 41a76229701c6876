#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> reportContentRows = {{
    {CNwHtmlReportEXContent::editorId, DialogControlKind::placeholder, 0, 2, 2, 256, 124},
    {CNwHtmlReportEXContent::inheritId, DialogControlKind::placeholder, 0, 260, 4, 10, 10},
}};
constexpr DialogTemplate reportContentLayout{CNwHtmlReportEXContent::templateId, 0, 274, 130,
                                             reportContentRows};

constexpr int reportEditorPointSize = 11;
constexpr int reportTabStopCharacters = 4;
constexpr int reportContentMargin = 4;

// One font for the editors of every report.
const QFont& reportEditorFont() {
    static const QFont font = [] {
        QFont made = QApplication::font();
        made.setFamily(QStringLiteral("Calibri"));
        made.setPointSize(reportEditorPointSize);
        return made;
    }();
    return font;
}

} // namespace

CNwHtmlReportEXContent::CNwHtmlReportEXContent() : CBasePropertyPage(templateId) {
    DialogTemplates::add(reportContentLayout);
    setWindowTitle(QStringLiteral("Content"));
}

void CNwHtmlReportEXContent::showContent(const QString& text, bool own) {
    const int firstLine = editor.verticalScrollBar()->value();
    showing_ = true;
    editor.setPlainText(text);
    showing_ = false;
    editor.verticalScrollBar()->setValue(firstLine);
    contentChanged_ = false;
    inherit.SetChangeFlag(own);
}

bool CNwHtmlReportEXContent::OnInitDialog() {
    placeOver(editor, editorId);
    placeOver(inherit, inheritId);
    editor.setFont(reportEditorFont());
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.setTabStopDistance(reportTabStopCharacters * editor.fontMetrics().averageCharWidth());
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { onContentsChange(position, added); });
    return true;
}

void CNwHtmlReportEXContent::onContentsChange(int position, int added) {
    if (showing_)
        return;
    // What was typed or pasted beyond the limit does not stay.
    const int excess = editor.document()->characterCount() - 1 - maxCharacters;
    if (excess > 0 && added > 0) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position + added);
        cursor.setPosition(position + added - std::min(excess, added), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    contentChanged_ = true;
    inherit.SetCheck(false, true);
}

void CNwHtmlReportEXContent::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    if (!isCreated())
        return;
    // The inherit button at the right edge, the editor filling the rest.
    const QSize button = inherit.size();
    inherit.move(width() - reportContentMargin - button.width(), reportContentMargin);
    editor.setGeometry(2, 2, std::max(0, inherit.x() - 4),
                       std::max(0, height() - 2 - reportContentMargin));
}
