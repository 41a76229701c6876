// The maker of the list editors' table windows, as the kernel reaches it. The table editor's
// windows install it at the core's start-up; while none is installed (a batch host, a model
// test) no list editor opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"

#include <optional>

class ListEditorWindow;
class ObjLink;

class KORVANT_CORE_API ListEditorWindows {
public:
    virtual ~ListEditorWindows();

    // A new window for the editor behind the link, at the rectangle in the main window's client
    // area or, without one, where the windows choose; it takes over one user of the link.
    virtual ListEditorWindow* open(ObjLink* editor, const NwObj::Rect* place) = 0;
    // The width and height of the main window's client area; none without a main window.
    virtual std::optional<NwObj::Pair> clientExtent() const = 0;

    // The installed maker, or null.
    static ListEditorWindows* installed();
    // The caller keeps the maker alive while it is installed; null removes it.
    static void install(ListEditorWindows* windows);
};
