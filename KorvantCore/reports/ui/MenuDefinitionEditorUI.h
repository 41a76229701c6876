// The definition dialog of user-defined menus: the menu is edited in "Configure Commands",
// which asks the facade to fill its rows from the menu and to read them back.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/MenuDefinitionEditor.h"

class KORVANT_CORE_API MenuDefinitionEditorUI final : public MenuDefinitionEditor {
public:
    bool edit(BaseMenu& menu, NwObj& owner, bool withTitle) override;

    // The dialog being edited takes the menu's title, Active state and entries (toDialog), or
    // gives them to the menu: every row with a text becomes an entry, in order. Nothing while
    // no dialog is being edited.
    static void exchange(BaseMenu& menu, bool toDialog);

    // The editor from now on.
    static void install();
};
