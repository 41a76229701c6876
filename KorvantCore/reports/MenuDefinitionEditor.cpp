/*
 * Keeps one static, unowned editor pointer that install replaces without deleting the previous
 * editor; editMenuDefinition tests it before forwarding, so a missing editor answers false.
 */
#include "KorvantCore/reports/MenuDefinitionEditor.h"

namespace {

MenuDefinitionEditor* installedEditor = nullptr;

} // namespace

MenuDefinitionEditor::~MenuDefinitionEditor() = default;

bool MenuDefinitionEditor::editMenuDefinition(BaseMenu& menu, NwObj& owner, bool withTitle) {
    return installedEditor && installedEditor->edit(menu, owner, withTitle);
}

void MenuDefinitionEditor::install(MenuDefinitionEditor* editor) {
    installedEditor = editor;
}

MenuDefinitionEditor* MenuDefinitionEditor::installed() {
    return installedEditor;
}
