// The maker of the list editors' table windows, as the kernel reaches it. The table editor's
// windows install it at the core's start-up; while none is installed (a batch host, a model
// test) no list editor opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class ListEditorWindow;
class ObjLink;

class KORVANT_CORE_API ListEditorWindows {
public:
    virtual ~ListEditorWindows();

    // A new window for the editor behind the link; it takes over one user of the link.
    virtual ListEditorWindow* open(ObjLink* editor) = 0;

    // The installed maker, or null.
    static ListEditorWindows* installed();
    // The caller keeps the maker alive while it is installed; null removes it.
    static void install(ListEditorWindows* windows);
};
