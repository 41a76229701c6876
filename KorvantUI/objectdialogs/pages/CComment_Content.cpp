#include "KorvantUI/objectdialogs/pages/CComment_Content.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDateDialog.h"

#include <QMenu>

#include <array>
#include <memory>

namespace {

constexpr std::array<DialogControlRow, 3> commentContentRows = {{
    {CComment_Content::contentId, DialogControlKind::placeholder, 0, 7, 7, 240, 100},
    {CComment_Content::contentInheritId, DialogControlKind::placeholder, 0, 250, 7, 10, 10},
    {CComment_Content::saveAsRtfId, DialogControlKind::placeholder, 0, 7, 112, 120, 12},
}};
constexpr DialogTemplate commentContentLayout{CComment_Content::templateId, 0, 268, 130,
                                              commentContentRows};

} // namespace

CComment_Content::CComment_Content() : CBasePropertyPage(templateId) {
    DialogTemplates::add(commentContentLayout);
    setWindowTitle(QStringLiteral("Comment"));
    saveAsRtf.setText(QStringLiteral("Save as rich text"));
}

bool CComment_Content::OnInitDialog() {
    placeOver(content, contentId);
    placeOver(contentInherit, contentInheritId);
    placeOver(saveAsRtf, saveAsRtfId);
    // Typing makes the content the comment's own.
    QObject::connect(&content, &QTextEdit::textChanged, [this] {
        if (content.hasFocus())
            contentInherit.SetChangeFlag(true);
    });
    content.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&content, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
        std::unique_ptr<QMenu> menu(content.createStandardContextMenu());
        menu->addSeparator();
        QObject::connect(menu->addAction(QStringLiteral("Insert Date or Time")),
                         &QAction::triggered, [this] { OnCommand(insertDateOrTimeCommand); });
        menu->exec(content.viewport()->mapToGlobal(at));
    });
    return true;
}

bool CComment_Content::OnCommand(int command) {
    if (command != insertDateOrTimeCommand)
        return CBasePropertyPage::OnCommand(command);
    insertDateOrTime();
    return true;
}

void CComment_Content::insertDateOrTime() {
    CDateDialog dialog(this);
    if (dialog.DoModal() == QDialog::Accepted) {
        // Typed, so the content becomes the comment's own.
        content.textCursor().insertText(dialog.text);
        contentInherit.SetChangeFlag(true);
    }
    content.setFocus();
}
