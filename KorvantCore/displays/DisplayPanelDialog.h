// The core's half of an icon's display panel dialog: it opens the dialog on a working table of
// the panel's elements, fills it, carries out the actions the dialog reports (the live move,
// the element list's New, Edit, Delete and inheritance, the table editor) and applies the
// dialog to the panel or puts the panel back on Cancel.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>

class DashboardDialogView;
class DisplayPanel;
class List;
class NwIcon;
class NwObj;
class ObjFileReader;

class KORVANT_CORE_API DisplayPanelDialog {
public:
    // Button masks: New alone, all three, Edit and Delete once the panel is full.
    static constexpr int emptyListButtons = 1;
    static constexpr int listButtons = 7;
    static constexpr int fullListButtons = 6;

    // Whether the object's panel is edited in the dialog: an icon object, but neither a unit
    // nor a connector.
    static bool canEdit(const NwObj* object);
    // Brings the icon's open dialog to the top, or opens one; nothing without windows.
    static void open(NwIcon& icon);
    // An action of the icon's dialog; nothing once the dialog's table is gone.
    static void onAction(DashboardDialogView& dialog, NwIcon& icon, int action);

    // The dialog closes: its working table is deleted.
    static void discardTable(DashboardDialogView& dialog);

    static void fill(DashboardDialogView& dialog, NwIcon& icon);
    static void apply(DashboardDialogView& dialog, NwIcon& icon);
    // The list shows the working table's rows and the buttons follow their count.
    static void refreshElementList(DashboardDialogView& dialog);
    // The element dialog on the row (0: a new element); OK writes it into the working table.
    static void editElementRow(DashboardDialogView& dialog, std::int32_t row);
    // "Cannot create the file.\nPlease check the name."
    static constexpr std::uint32_t cannotCreateMessage = 8427;
    // "Cannot open the file "%": %"
    static constexpr std::uint32_t cannotOpenMessage = 8369;
    // "The file "%" contains no object."
    static constexpr std::uint32_t noPanelMessage = 8736;
    static constexpr std::uint32_t panelFilesFilter = 8788;

    // The dialog's values (not the panel's) as a panel file; false, with the message shown,
    // when the file cannot be written.
    static bool writePanelFile(const DashboardDialogView& dialog,
                               const std::filesystem::path& path);
    // A panel file into the dialog only: the panel changes when the dialog is applied. False,
    // with the message shown, when the file cannot be read or holds no panel.
    static bool readPanelFile(DashboardDialogView& dialog, const std::filesystem::path& path);
    // The dialog's working table; null once it was deleted.
    static List* tableOf(const DashboardDialogView& dialog);

private:
    static void updateElementButtons(DashboardDialogView& dialog);
    static void setTableEditMode(DashboardDialogView& dialog);
    static void openTable(DashboardDialogView& dialog);
    static void tableEdited(List& table, void* data);
    // Ask for the file first; cancelling ends the action.
    static void savePanelFile(DashboardDialogView& dialog);
    static void loadPanelFile(DashboardDialogView& dialog);
    static void readElementTable(DashboardDialogView& dialog, ObjFileReader& reader);
    // The panel follows the dialog's four fields (or its saved ones), shown and passed on.
    static void moveLive(DashboardDialogView& dialog, NwIcon& icon, bool saved);
};
