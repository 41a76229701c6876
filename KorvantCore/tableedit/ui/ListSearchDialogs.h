// The table editors' find, replace and go-to dialogs as the kernel opens them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

class KORVANT_CORE_API ListSearchDialogs final : public ListEditorDialogs {
public:
    void openSearch(ObjLink* editor, const ListFinder::Settings& settings, bool replace) override;
    ListGoToView* openGoTo(ObjLink* editor, const GoToFields& fields) override;

    // The table editors' dialogs from now on.
    static void install();
};
