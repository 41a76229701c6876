// The definition dialog of a user-defined menu as the kernel reaches it. The windows install it
// at the core's start-up; while none is installed (a batch run, a model test) no menu is edited.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class BaseMenu;
class NwObj;

class KORVANT_CORE_API MenuDefinitionEditor {
public:
    virtual ~MenuDefinitionEditor();

    // Edits the menu in its dialog, with a title field when asked, the methods named from the
    // owner; true when the user confirmed it.
    virtual bool edit(BaseMenu& menu, NwObj& owner, bool withTitle) = 0;

    // The installed editor's answer; false without one.
    static bool editMenuDefinition(BaseMenu& menu, NwObj& owner, bool withTitle);
    // The caller keeps the editor alive while it is installed; null removes it.
    static void install(MenuDefinitionEditor* editor);
    static MenuDefinitionEditor* installed();
};
