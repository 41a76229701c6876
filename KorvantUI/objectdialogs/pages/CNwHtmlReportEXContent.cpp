#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/ReportContentMarkup.h"
#include "KorvantUI/objectdialogs/pages/ReportPlaceholderEditor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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
constexpr int inheritBelowToolbar = 5;

using Content = CNwHtmlReportEXContent;

// The toolbar in its order; 0 is a separator.
struct ToolbarButton {
    int command;
    const char* text;
    const char* toolTip;
};
constexpr ToolbarButton toolbarButtons[] = {
    {Content::undoCommand, "Undo", "Undo the last change."},
    {0, nullptr, nullptr},
    {Content::boldCommand, "B", "Insert the opening and closing notation for bold text."},
    {Content::italicCommand, "I", "Insert the opening and closing notation for italic text."},
    {0, nullptr, nullptr},
    {Content::bulletedListCommand, "\u2022", "Insert a bulleted list item."},
    {Content::numberedListCommand, "1.", "Insert a numbered list item."},
    {0, nullptr, nullptr},
    {Content::indentCommand, "\u21E5", "Increase the indent level."},
    {Content::outdentCommand, "\u21E4", "Decrease the indent level."},
    {0, nullptr, nullptr},
    {Content::nonBreakingSpaceCommand, "\u237D", "Insert a non-breaking space."},
    {Content::pageBreakCommand, "\u21A1", "Insert a page break."},
    {0, nullptr, nullptr},
    {Content::addObjectCommand, "[ ]",
     "Select an object or an object attribute to be displayed on the HTML page."},
    {Content::addImageCommand, "[!]",
     "Select an object to display its current icon, or an object and a specific icon to be "
     "displayed on the HTML page."},
    {Content::newImageCommand, "[+]",
     "Select a bitmap file to create an icon in this HtmlReport. That icon will be displayed on "
     "the HTML page."},
};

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
    editor.installEventFilter(this);
    toolbar.setParent(this);
    for (const ToolbarButton& button : toolbarButtons) {
        if (!button.command) {
            toolbar.addSeparator();
            continue;
        }
        QAction* action = toolbar.addAction(QString::fromUtf8(button.text));
        action->setData(button.command);
        action->setToolTip(QString::fromUtf8(button.toolTip));
        connect(action, &QAction::triggered, this,
                [this, command = button.command] { OnCommand(command); });
    }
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

bool CNwHtmlReportEXContent::OnCommand(int command) {
    switch (command) {
    case undoCommand:
        editor.undo();
        break;
    case boldCommand:
        ReportContentMarkup::enclose(editor, QStringLiteral("**"));
        break;
    case italicCommand:
        ReportContentMarkup::enclose(editor, QStringLiteral("*"));
        break;
    case bulletedListCommand:
        ReportContentMarkup::toggleLinePrefix(editor, QStringLiteral("* "));
        break;
    case numberedListCommand:
        ReportContentMarkup::toggleLinePrefix(editor, QStringLiteral("1. "));
        break;
    case indentCommand:
        ReportContentMarkup::indent(editor);
        break;
    case outdentCommand:
        ReportContentMarkup::outdent(editor);
        break;
    case nonBreakingSpaceCommand:
        ReportContentMarkup::insert(editor, QChar(ReportContentMarkup::nonBreakingSpace));
        break;
    case pageBreakCommand:
        ReportContentMarkup::insert(editor, QChar(ReportContentMarkup::pageBreak));
        break;
    case addObjectCommand:
        ReportPlaceholderEditor(editor, *this)
            .addObject(QApplication::keyboardModifiers() & Qt::ShiftModifier);
        break;
    case addImageCommand: {
        const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
        ReportPlaceholderEditor(editor, *this)
            .addImage(held & Qt::ControlModifier, held & Qt::ShiftModifier);
        break;
    }
    case newImageCommand:
        ReportPlaceholderEditor(editor, *this).newImage();
        break;
    default:
        return false;
    }
    editor.setFocus();
    return true;
}

bool CNwHtmlReportEXContent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor && event->type() == QEvent::KeyPress &&
        onEditorKey(static_cast<const QKeyEvent&>(*event)))
        return true;
    return CBasePropertyPage::eventFilter(watched, event);
}

bool CNwHtmlReportEXContent::onEditorKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    if (held & Qt::AltModifier || !(held & Qt::ControlModifier))
        return false;
    const bool shift = held & Qt::ShiftModifier;
    const int pressed = key.key();
    if (pressed >= Qt::Key_0 && pressed <= Qt::Key_0 + ReportContentMarkup::maxHeadingLevel &&
        !(held & Qt::KeypadModifier)) {
        ReportContentMarkup::setHeadingLevel(editor, pressed - Qt::Key_0);
        return true;
    }
    switch (pressed) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return shift && OnCommand(pageBreakCommand);
    case Qt::Key_Space:
        return shift && OnCommand(nonBreakingSpaceCommand);
    case Qt::Key_Home: {
        // With Shift from the start to the end of the selection, else the caret to the start.
        QTextCursor cursor = editor.textCursor();
        if (shift)
            cursor.setPosition(cursor.selectionEnd());
        cursor.setPosition(0, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        editor.setTextCursor(cursor);
        return true;
    }
    case Qt::Key_B:
        return !shift && OnCommand(boldCommand);
    case Qt::Key_I:
        return !shift && OnCommand(italicCommand);
    case Qt::Key_M:
        return !shift && OnCommand(indentCommand);
    case Qt::Key_K:
        ReportPlaceholderEditor(editor, *this).addObject(shift);
        editor.setFocus();
        return true;
    case Qt::Key_E:
        ReportContentMarkup::insert(editor, QStringLiteral("><"));
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (held & Qt::KeypadModifier)
            return false;
        ReportContentMarkup::insert(editor, QChar(shift ? ReportContentMarkup::nonBreakingHyphen
                                                        : ReportContentMarkup::softHyphen));
        return true;
    default:
        return false;
    }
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
