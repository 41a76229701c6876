// The table editors' find, replace, go-to, print set-up, text-file and list format dialogs and
// the worksheet choices, as the kernel opens them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

class KORVANT_CORE_API TableEditorDialogs final : public ListEditorDialogs {
public:
    void openSearch(ObjLink* editor, const ListFinder::Settings& settings, bool replace) override;
    ListDialogView* openGoTo(ObjLink* editor, const GoToFields& fields) override;
    ListDialogView* openPrintFormat(ObjLink* editor, std::uint8_t printFlags) override;
    ListDialogView* openFileFormat(ObjLink* editor, const FileFields& fields) override;
    ListFormatView* openFormat(ObjLink* editor, const ListFormatFields& fields) override;
    std::optional<std::size_t> chooseSheet(const std::vector<std::string>& names) override;
    std::optional<std::string> nameSheet(const std::vector<std::string>& names) override;

    // The table editors' dialogs from now on.
    static void install();
};
