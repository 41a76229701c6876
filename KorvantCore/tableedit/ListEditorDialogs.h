// The maker of a table editor's find, replace and go-to dialogs, as the kernel reaches it. The
// table editor's windows install it at the core's start-up; while none is installed (a batch
// host, a model test) the commands that open them do nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListFinder.h"

#include <cstdint>

class ObjLink;

// An open go-to dialog, as its editor keeps it.
class KORVANT_CORE_API ListGoToView {
public:
    virtual ~ListGoToView();
    // Shown again and brought to the front.
    virtual void raise() = 0;
};

class KORVANT_CORE_API ListEditorDialogs {
public:
    virtual ~ListEditorDialogs();

    // What the go-to dialog shows when it opens.
    struct GoToFields {
        std::int32_t column = 1;
        std::int32_t row = 1;
        std::int32_t occupiedColumns = 0;
        std::int32_t occupiedRows = 0;
    };

    // A new modeless find dialog (with its replace part when asked) for the editor behind the
    // link, opening with the settings; it takes over one user of the link.
    virtual void openSearch(ObjLink* editor, const ListFinder::Settings& settings,
                            bool replace) = 0;
    // A new go-to dialog for the editor behind the link; null when its window cannot be
    // created. It takes over one user of the link.
    virtual ListGoToView* openGoTo(ObjLink* editor, const GoToFields& fields) = 0;

    // The installed maker, or null.
    static ListEditorDialogs* installed();
    // The caller keeps the maker alive while it is installed; null removes it.
    static void install(ListEditorDialogs* dialogs);
};
