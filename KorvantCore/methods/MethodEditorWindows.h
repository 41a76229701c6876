// The maker of method editor windows as the kernel reaches it. The method editor's windows
// install it at the core's start-up; while none is installed (a batch host, a model test) no
// editor opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <utility>

class MethodCore;

class KORVANT_CORE_API MethodEditorWindows {
public:
    virtual ~MethodEditorWindows();

    // A new editor window for the core, of the size given or at its default place and size;
    // its view tells the core when it exists (MethodCore::onEditorCreate). False when none
    // could open.
    virtual bool open(MethodCore& core, std::optional<std::pair<int, int>> size) = 0;
    // A method's text was applied: a shown list of the methods that do not compile is filled
    // anew, and for an attribute's method the open dialog of its object lists the object's
    // user-defined attributes anew.
    virtual void methodApplied(MethodCore& core) = 0;
    // The core's editor closed: a find-and-replace dialog stepping through its text lets go of
    // it.
    virtual void editorClosed(MethodCore& core) = 0;

    // The installed maker, or null.
    static MethodEditorWindows* installed();
    // The caller keeps the maker alive while it is installed; null removes it.
    static void install(MethodEditorWindows* windows);
};
