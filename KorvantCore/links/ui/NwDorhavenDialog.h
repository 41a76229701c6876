// A Dorhaven interface object's side of its dialog: the pages filled (-3) and applied (-2),
// the import (1) and export (6) buttons, the choice of the application interface (2) and of
// the sync (3) from the system's lists, the directory (4) and style sheet (5) pickers and the
// target folder chosen in the web client (7). Every button that reaches the system logs in
// first and out at the end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/DorhavenAPI.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwDorhavenDialog {
public:
    static constexpr const char* directoryTitle =
        "Select the directory into which the Prodxml file and the JT files will be copied:";
    static constexpr const char* styleSheetFilter = "Style Sheets (*.xsl);;All Files (*.*)";
    // Texts read back from a page are cut to this many bytes.
    static constexpr std::size_t longestText = 1023;

    // How the user chooses: a folder and a file starting at a path (empty when cancelled), and
    // a record of a list (interfaces, or syncs) by its index (none when cancelled).
    struct Choosers {
        std::function<QString(const QString& title, const QString& start)> folder;
        std::function<QString(const QString& start, const QString& filter)> file;
        std::function<std::optional<std::size_t>(const DorhavenAPI::ObjectList&, bool syncs)>
            record;
    };
    // The dialogs of the windows; a test puts its own in their place.
    static Choosers& choosers();

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The Dorhaven objects' dialogs from now on.
    static void install();
};
