/*
 * Builds the context menu of a Class Library object from one fixed table of rows. statesFor asks
 * the core about the object and marks rows as removed, disabled or checked; build then walks the
 * table in order and turns each row that is left into an action, a separator or a sub-menu. A
 * triggered action hands its code to the core with the link that selected gives at that moment.
 * The commands disabled in the latest build are kept in one static list.
 */
#include "Korvant14/ClassLibraryMenu.h"

#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QMenu>

#include <algorithm>
#include <array>

namespace {

// Where an entry stands: in the menu itself or in one of its two sub-menus.
enum class Place { menu, newMenu, saveLoadMenu };

// Entries that are no command of their own.
constexpr int separator = 0;
// Negative, so they cannot meet a command number of the table. A sub-menu's row has to stand
// before the rows placed in it, because build can only add to a sub-menu it has already made.
constexpr int newPopup = -1;
constexpr int saveLoadPopup = -2;

// A null text belongs to separators, and a null prompt means no status tip. Separators and
// sub-menus have 0 as their action, which is not sent, since build leaves them before it connects
// anything.
struct Row {
    int command;
    Place place;
    const char* text;
    int action;
    const char* prompt;
};

// The menu in its order; the conversion of methods at the end is offered only with Shift.
constexpr std::array rows = {
    Row{newPopup, Place::menu, "New", 0, nullptr},
    Row{33050, Place::newMenu, "Folder", clNewFolder, "Create a new empty folder."},
    Row{33051, Place::newMenu, "Frame", clNewFrame, "Create a new Frame class."},
    Row{33052, Place::newMenu, "Toolbar", clNewToolbar, "Create a new toolbar."},
    Row{33062, Place::menu, "Open", clOpen, "Open the dialog of this class."},
    Row{33072, Place::menu, "Open in 3D", clOpenIn3D, "Open the object in the 3D Viewer."},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33064, Place::menu, "Paste", clPaste, "Paste the object in the Clipboard as a new class."},
    Row{33065, Place::menu, "Delete", clDelete, "Delete this class."},
    Row{33066, Place::menu, "Rename", clRename, "Rename this class."},
    Row{33053, Place::menu, "Duplicate", clDuplicate, "Create a copy of this class."},
    Row{33054, Place::menu, "Derive", clDerive, "Create a class which inherits from this class"},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33055, Place::menu, "Show Origin", clShowOrigin,
        "Highlight the class from which this class is derived."},
    Row{33056, Place::menu, "Show Structure", clShowStructure,
        "Show all objects which are located inside of this class."},
    Row{33124, Place::menu, "Show 3D Graphic Structure", clShow3DStructure,
        "Show all graphics and 3D objects which are located inside of this class."},
    Row{33057, Place::menu, "Show Inheritance", clShowInheritance,
        "Show all objects which inherit from this class."},
    Row{33058, Place::menu, "Show Attributes and Methods", clShowAttributes,
        "Show the attributes and methods of this class."},
    Row{33069, Place::menu, "Find Object...", clFindObject, "Find objects"},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33059, Place::menu, "Edit Icons...", clEditIcons, "Open the icon editor."},
    Row{33125, Place::menu, "Edit 3D Properties...", clEdit3DProperties,
        "Open the 3D properties dialog."},
    Row{33071, Place::menu, "Edit Display Panel...", clEditDisplayPanel,
        "Edit the display panel of the object."},
    Row{33111, Place::menu, "Cut Inheritance", clCutInheritance,
        "Inherit from the origin of the origin."},
    Row{33113, Place::menu, "Visible", clToolbarVisible,
        "Show or hide this toolbar in the toolbox."},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33060, Place::menu, "Print...", clPrint, "Print the attributes of this class."},
    Row{33061, Place::menu, "Show MU Statistics", clShowUnitStatistics,
        "Show mobile unit statistics."},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33084, Place::menu, "Edit Library Information...", clEditLibraryInformation,
        "Open a dialog with library information."},
    Row{33114, Place::menu, "Make Library...", clMakeLibrary, "Turn the folder into a library."},
    Row{33068, Place::menu, "Save Object As...", clSaveObject, "Save the object to a file."},
    Row{saveLoadPopup, Place::menu, "Save/Load", 0, nullptr},
    Row{33067, Place::saveLoadMenu, "Load Object...", clLoadObject,
        "Load an object and add it to the Class Library."},
    Row{33063, Place::saveLoadMenu, "Load Object into Folder...", clLoadObjectIntoFolder,
        "Load an object into this folder."},
    Row{33070, Place::saveLoadMenu, "Update Class Library...", clUpdateClassLibrary,
        "Load an object and replace the object that has the same name in the current model."},
    Row{separator, Place::saveLoadMenu, nullptr, 0, nullptr},
    Row{33068, Place::saveLoadMenu, "Save Folder As...", clSaveObject,
        "Save the object to a file."},
    Row{33083, Place::saveLoadMenu, "Save Library As...", clSaveLibrary,
        "Save the library to a file."},
    Row{separator, Place::menu, nullptr, 0, nullptr},
    Row{33096, Place::menu, "Convert all Methods to New Syntax", clCheckMethods, nullptr},
};

// Rows named by index, since 33068 stands in two rows and all separators share 0; going by command
// would change too many rows.
constexpr std::size_t saveObjectRow = 31;
constexpr std::size_t saveLoadRow = 32;
// Counted from the end: with 41 rows this is 39, the separator, and 40 is the conversion after it.
constexpr std::size_t convertRows = rows.size() - 2;
// Stops the build when a row put in or taken out further up shifts the two fixed indexes.
static_assert(rows[saveObjectRow].command == 33068 && rows[saveLoadRow].command == saveLoadPopup);
static_assert(rows[convertRows].command == separator && rows[convertRows + 1].command == 33096);

// The flags start false and are only ever set, so the rules in statesFor do not depend on their
// order and none can bring back a removed row. Removed wins over disabled, because build skips
// such a row before it looks at the rest.
struct RowState {
    bool removed = false;
    bool disabled = false;
    bool checked = false;
};

// What one object's menu keeps of the rows.
class MenuStates {
public:
    std::array<RowState, rows.size()> states{};

    void remove(std::initializer_list<int> commands) {
        forRows(commands, [](RowState& state) { state.removed = true; });
    }
    void disable(std::initializer_list<int> commands) {
        forRows(commands, [](RowState& state) { state.disabled = true; });
    }
    void check(int command) {
        forRows({command}, [](RowState& state) { state.checked = true; });
    }

private:
    // Changes every row with a listed command, so 33068 changes in both its places; a command that
    // is not in the table changes nothing.
    template <class Change> void forRows(std::initializer_list<int> commands, Change change) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::find(commands.begin(), commands.end(), rows[i].command) != commands.end())
                change(states[i]);
    }
};

std::vector<int>& lastDisabled() {
    static std::vector<int> commands;
    return commands;
}

MenuStates statesFor(ObjLink* link, bool isRoot, bool shiftHeld) {
    VantrixAPI& core = *VantrixAPI::Vantrix();
    NwObj* object = core.GetNwObj(link);
    const bool folder = core.IsFolder(object);
    // A folder is asked about its own lock, any other object about its parent's.
    const bool locked = core.IsLockedFolder(folder ? object : core.inqParent(object));
    const bool toolbar = core.IsNwToolbar(object);
    const bool frame = core.IsNetwork(link);
    const bool only3D = core.is3DOnlyModel();
    MenuStates menu;
    // A folder is saved from the Save/Load sub-menu, so its direct save row 31 goes. For any other
    // object row 32 goes, and with it the six rows placed in that sub-menu.
    menu.states[folder ? saveObjectRow : saveLoadRow].removed = true;
    if (!core.HasStructure(object) || locked)
        menu.remove({33056});
    if (locked)
        menu.remove({33124, 33058, 33069, 33125, 33071, 33059, 33066, 33065});
    if (folder) {
        menu.remove({33124, 33125});
        // A library keeps 33083 and loses 33068; a plain folder keeps 33068 and loses 33083.
        if (core.IsLibrary(object))
            menu.remove({33114, 33068});
        else
            menu.remove({33084, 33083});
        if (isRoot) {
            menu.disable({33053, 33083, 33068, 33063, 33114});
            // In a locked root these three rows are removed already.
            if (!locked)
                menu.disable({33066, 33065, 33058});
        }
    } else {
        menu.remove({33064, 33084, 33114, newPopup});
        if (toolbar) {
            menu.remove({33062, 33054, 33055, 33057, 33059, 33111});
        } else {
            if (!core.GetOrigin(link))
                menu.disable({33055, 33111});
            if (!core.HasDerivates(link))
                menu.disable({33057});
        }
    }
    if (core.Is3dStarted()) {
        // 33072 stays enabled only for an object that has a graph object and is not an NwArc, and
        // then only if another 3D window can be opened or the model is 3D only.
        if (core.inqGraphObject(object) && !core.IsNwArc(object)) {
            if (!core.canOpenNew3DWindow() && !only3D)
                menu.disable({33072});
        } else {
            menu.disable({33072});
            if (!folder) {
                menu.disable({33124});
                if (!locked)
                    menu.disable({33125});
            }
        }
        // In a 3D-only model a frame loses this row, however it was marked above.
        if (frame && only3D)
            menu.remove({33072});
    } else {
        menu.remove({33072, 33124, 33125});
    }
    if (toolbar) {
        menu.remove({33072});
        if (core.IsToolbarVisible(object))
            menu.check(33113);
    } else {
        menu.remove({33113});
    }
    if (!core.CanHaveDashboard(object) || only3D)
        menu.remove({33071});
    // The separator goes with the command it sets apart, or it would be left over at the menu's
    // end.
    if (!folder || !shiftHeld) {
        menu.states[convertRows].removed = true;
        menu.states[convertRows + 1].removed = true;
    }
    return menu;
}

} // namespace

std::unique_ptr<QMenu> ClassLibraryMenu::build(ObjLink* link, bool isRoot, bool shiftHeld,
                                               SelectedLink selected) {
    const MenuStates menuStates = statesFor(link, isRoot, shiftHeld);
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName("ClassLibraryContextMenu");
    QMenu* newMenu = nullptr;
    QMenu* saveLoadMenu = nullptr;
    lastDisabled().clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const RowState& state = menuStates.states[i];
        if (state.removed)
            continue;
        QMenu* into = row.place == Place::newMenu        ? newMenu
                      : row.place == Place::saveLoadMenu ? saveLoadMenu
                                                         : menu.get();
        // Null means that the sub-menu's own row was removed; its entries are dropped with it and
        // do not land in the main menu.
        if (!into)
            continue;
        // By default QMenu folds neighbouring separators into one, so an emptied group leaves no
        // double line. A toolbar in a locked folder, for example, loses every row from 33055 to
        // 33069.
        if (row.command == separator) {
            into->addSeparator();
            continue;
        }
        if (row.command == newPopup || row.command == saveLoadPopup) {
            QMenu* popup = into->addMenu(QString::fromUtf8(row.text));
            (row.command == newPopup ? newMenu : saveLoadMenu) = popup;
            continue;
        }
        QAction* action = into->addAction(QString::fromUtf8(row.text));
        action->setObjectName(QString::number(row.command));
        if (row.prompt)
            action->setStatusTip(QString::fromUtf8(row.prompt));
        // Only 33113 can carry a tick; on the other actions, which are not checkable, setChecked
        // has no effect.
        action->setCheckable(row.command == 33113);
        action->setChecked(state.checked);
        if (state.disabled) {
            action->setEnabled(false);
            lastDisabled().push_back(row.command);
        }
        if (row.command == 33062)
            menu->setDefaultAction(action);
        const int code = row.action;
        // The action keeps its own copy of selected and calls it on the click, not now, so
        // whatever it refers to has to live that long. The menu owns the actions, and the caller
        // has to keep it until the choice is made.
        QObject::connect(action, &QAction::triggered, [selected, code] {
            VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(selected(), code);
        });
    }
    return menu;
}

// The reference is to the one shared list, so the next build replaces what it shows. Removed rows
// are not in it.
const std::vector<int>& ClassLibraryMenu::disabledCommands() {
    return lastDisabled();
}
