#include "KorvantCore/reports/ui/MenuDefinitionEditorUI.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantUI/tooldialogs/CMenuDefinitionDialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cstddef>

namespace {

// Only while edit runs its dialog.
CMenuDefinitionDialog* editedDialog = nullptr;

} // namespace

bool MenuDefinitionEditorUI::edit(BaseMenu& menu, NwObj& owner, bool withTitle) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    CMenuDefinitionDialog dialog(&menu, &owner, shell ? shell->mainWindow() : nullptr, withTitle);
    CMenuDefinitionDialog* outer = editedDialog;
    editedDialog = &dialog;
    const bool confirmed = dialog.DoModal() == QDialog::Accepted;
    editedDialog = outer;
    return confirmed;
}

void MenuDefinitionEditorUI::exchange(BaseMenu& menu, bool toDialog) {
    if (!editedDialog)
        return;
    CMenuDefinitionDialog& dialog = *editedDialog;
    // Only a menu of the main window has a title.
    auto* titled = dynamic_cast<UserMenu*>(&menu);
    const bool withTitle = dialog.isTitleVisible() && titled;
    if (toDialog) {
        if (withTitle)
            dialog.titleField().setText(
                QString::fromStdU16String(titled->title().value_or(std::u16string())));
        dialog.activeBox().setChecked(menu.isActive());
        const auto& entries = menu.entries();
        for (std::size_t row = 0; row < entries.size() && row < CMenuDefinitionDialog::rows;
             ++row) {
            dialog.textField(int(row)).setText(QString::fromStdU16String(entries[row].text));
            dialog.methodField(int(row)).SetEditFieldUtf8(entries[row].path);
        }
        return;
    }
    if (withTitle) {
        const QString title = dialog.titleField().text();
        titled->setTitle(title.isEmpty() ? std::nullopt
                                         : std::optional<std::u16string>(title.toStdU16String()));
    }
    menu.setActive(dialog.activeBox().isChecked());
    menu.clear();
    for (int row = 0; row < CMenuDefinitionDialog::rows; ++row) {
        const QString text = dialog.textField(row).text();
        if (text.isEmpty())
            continue;
        menu.addEntry(text.toStdU16String(),
                      dialog.methodField(row).field().text().trimmed().toStdString());
    }
}

void MenuDefinitionEditorUI::install() {
    static MenuDefinitionEditorUI editor;
    MenuDefinitionEditor::install(&editor);
}
