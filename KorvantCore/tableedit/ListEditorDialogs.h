// The maker of a table editor's find, replace, go-to and format dialogs, as the kernel reaches it.
// The table editor's windows install it at the core's start-up; while none is installed (a batch
// host, a model test) the commands that open them do nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListFinder.h"
#include "KorvantCore/tableedit/ListFormatFields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ListEditorWindow;
class ObjLink;

// An open go-to or print set-up dialog, as its editor keeps it.
class KORVANT_CORE_API ListDialogView {
public:
    virtual ~ListDialogView();
    // Shown again and brought to the front.
    virtual void raise() = 0;
};

// The open list format dialog, which its editor owns.
class KORVANT_CORE_API ListFormatView : public ListDialogView {
public:
    // Shows the fields: the pages they name, the controls' values and states.
    virtual void showFields(const ListFormatFields& fields) = 0;
    // The controls as the user left them.
    virtual ListFormatFields fields() const = 0;
    // The editor goes: the dialog closes without reporting back.
    virtual void destroy() = 0;
    // A window for the table editor behind the link, as the dialog's last page with the title;
    // it takes over one user of the link. Released, the page goes with it.
    virtual ListEditorWindow* openNestedListPage(ObjLink* editor, const std::string& title) = 0;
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

    // What the text-file dialog shows and gives back: the column separator (1 tab, 2 space,
    // 3 semicolon, 0 unset), the decimal comma and the time format (0 to 3).
    struct FileFields {
        int separator = 0;
        bool decimalComma = false;
        int timeFormat = 0;
        bool operator==(const FileFields&) const = default;
    };

    // A new modeless find dialog (with its replace part when asked) for the editor behind the
    // link, opening with the settings; it takes over one user of the link.
    virtual void openSearch(ObjLink* editor, const ListFinder::Settings& settings,
                            bool replace) = 0;
    // A new go-to dialog for the editor behind the link; null when its window cannot be
    // created. It takes over one user of the link.
    virtual ListDialogView* openGoTo(ObjLink* editor, const GoToFields& fields) = 0;
    // A new print set-up dialog showing the list's print flags, the same way.
    virtual ListDialogView* openPrintFormat(ObjLink* editor, std::uint8_t printFlags) = 0;
    // A new text-file dialog showing the list's text-file settings, the same way.
    virtual ListDialogView* openFileFormat(ObjLink* editor, const FileFields& fields) = 0;

    // A new list format dialog showing the fields, the same way; centred on the table window.
    virtual ListFormatView* openFormat(ObjLink* editor, const ListFormatFields& fields) = 0;

    // The worksheet of a workbook to read, asked modally among its sheets' names: its index;
    // none when the user cancels.
    virtual std::optional<std::size_t> chooseSheet(const std::vector<std::string>& names) = 0;
    // The name of the worksheet to write, typed or chosen among the workbook's sheets (none
    // for a new one); none when the user cancels.
    virtual std::optional<std::string> nameSheet(const std::vector<std::string>& names) = 0;

    // The installed maker, or null.
    static ListEditorDialogs* installed();
    // The caller keeps the maker alive while it is installed; null removes it.
    static void install(ListEditorDialogs* dialogs);
};
