/*
 * Builds the context menus of a 3D view from constant tables, shows them and runs the chosen
 * command. A menu starts with every item of its table; the build functions then take out what does
 * not suit the object, put in the core's controls sub-menu and prune what became empty. The show
 * method picks the menu by the shape of the clicked path, sets the item states and waits for the
 * choice. Each item carries its command number as action data, and finding, removing, enabling and
 * running an item all go by that number.
 */
#include "Korvant3D/shell/ViewContextMenu.h"

#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/ViewSelection.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/CoreObjectLink.h"
#include "Korvant3D/shell/ObjectCommandMap.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantCore/api/RibbonCommandTable.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/ui/KeyboardState.h"

#include <QAction>
#include <QPointer>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace {

// These three markers share the command field of an entry with real commands, so no item can have
// the number 0, 1 or 2.
constexpr unsigned separator = 0;
constexpr unsigned beginSubMenu = 1;
constexpr unsigned endSubMenu = 2;

struct Entry {
    unsigned command;
    const char* text;
};

// The menus' items by command.
namespace menuItem {
constexpr unsigned openLocation = 33210;
constexpr unsigned showStructure = 33217;
constexpr unsigned showInheritance = 33218;
constexpr unsigned userAttributes = 33221;
constexpr unsigned edit3DProperties = 33224;
// The numbers from cut to deleteItem are also used as a range: show removes all of them when the
// clipboard commands go.
constexpr unsigned cut = 33227;
constexpr unsigned paste = 33229;
constexpr unsigned deleteItem = 33231;
constexpr unsigned open = 5685;
constexpr unsigned openInNewWindow = 5701;
constexpr unsigned findObject = 35011;
constexpr unsigned alignToGrid = 35029;
constexpr unsigned hide = 35044;
constexpr unsigned useAsAnimationObject = 35100;
constexpr unsigned attachCamera = 35101;
constexpr unsigned exchangeGraphics = 35156;
// Besides being an item, this is the lower end of the range that keepOfferedObjectCommands
// filters, up to lastObjectSpecific; firstSimulation and lastSimulation bound a second one.
constexpr unsigned createSensor = 35398;
constexpr unsigned lastObjectSpecific = 35416;
constexpr unsigned firstSimulation = 33201;
constexpr unsigned lastSimulation = 33205;
constexpr unsigned showSegments = 35209;
constexpr unsigned appendSegments = 35208;
constexpr unsigned editSegments = 35210;
constexpr unsigned reverseSegments = 35211;
constexpr unsigned showCornerPoints = 35212;
constexpr unsigned showGraphicStructure = 35421;
} // namespace menuItem

// The controls entry only marks a place: plugInControls puts the core's sub-menu there or takes
// the entry out.
constexpr Entry sceneEntries[] = {
    {menuItem::openLocation, "Open Location"},
    {35126, "Previous Scene"},
    {menuItem::edit3DProperties, "Edit 3D Properties..."},
    {separator, nullptr},
    {menuItem::showStructure, "Show Structure"},
    {menuItem::showGraphicStructure, "Show Graphic Structure"},
    {menuItem::showInheritance, "Show Inheritance"},
    {33220, "Show Attributes and Methods"},
    {menuItem::userAttributes, "Edit &User-defined Attributes..."},
    {ViewContextMenu::controlsItem, "Co&ntrols"},
    {menuItem::findObject, "Find Object"},
    {separator, nullptr},
    {menuItem::paste, "&Paste"},
    {separator, nullptr},
    {menuItem::exchangeGraphics, "Exchange Graphics..."},
    {separator, nullptr},
    {35321, "Unhide Objects"},
    {35128, "View All"},
    {separator, nullptr},
    {beginSubMenu, "View Options"},
    {35048, "Planning View"},
    {35049, "Show Object Names"},
    {35050, "Show Object Labels"},
    {35051, "Show Connections"},
    {35052, "Show Grid"},
    {35056, "Show External Graphics"},
    {35053, "Show Point Clouds"},
    {35054, "Show Shadows"},
    {35055, "Inherit Options"},
    {endSubMenu, nullptr},
};

// An item numbered 35398 to 35416 or 33201 to 33205 stays only when the core offers its partner,
// so a new one in these ranges also needs a row in ObjectCommandMap.
constexpr Entry objectEntries[] = {
    {menuItem::createSensor, "Create Sensor"},
    {35399, "Calculate Angles"},
    {35400, "Type Info"},
    {35401, "Enable"},
    {35402, "Disable"},
    {35403, "Open Values Table"},
    {35404, "Run"},
    {35405, "Open External Connections List"},
    {35406, "Show External Connected Objects"},
    {35407, "Show Exported Services"},
    {33201, "Reset"},
    {33202, "Start/Stop"},
    {33203, "Start without Animation"},
    {33205, "Event Debugger"},
    {35411, "Show Dialog"},
    {35412, "Edit Dialog"},
    {35413, "Show"},
    {35408, "Hide"},
    {35409, "Update"},
    {35414, "Statistics Wizard..."},
    {35415, "Open Comment Window"},
    {35416, "Assigned Objects"},
    {separator, nullptr},
    {menuItem::open, "Open"},
    {menuItem::openInNewWindow, "Open in New 3D Window"},
    {menuItem::edit3DProperties, "Edit 3D Properties..."},
    {33232, "Rename..."},
    {separator, nullptr},
    {menuItem::showStructure, "Show Structure"},
    {menuItem::showGraphicStructure, "Show Graphic Structure"},
    {menuItem::showInheritance, "Show Inheritance"},
    {33219, "Show Statistics Report"},
    {33220, "Show Attributes and Methods"},
    {menuItem::userAttributes, "Edit &User-defined Attributes..."},
    {ViewContextMenu::controlsItem, "Co&ntrols"},
    {separator, nullptr},
    {menuItem::cut, "Cu&t"},
    {33228, "&Copy"},
    {menuItem::deleteItem, "&Delete"},
    {separator, nullptr},
    {menuItem::hide, "Hide"},
    {menuItem::alignToGrid, "Align To Grid"},
    {menuItem::attachCamera, "Attach Camera"},
    {menuItem::useAsAnimationObject, "Use As Animation Object"},
    {menuItem::exchangeGraphics, "Exchange Graphics..."},
    {separator, nullptr},
    {beginSubMenu, "Segments"},
    {menuItem::showSegments, "Show"},
    {menuItem::appendSegments, "Append..."},
    {menuItem::editSegments, "Edit..."},
    {menuItem::reverseSegments, "Reverse"},
    {endSubMenu, nullptr},
    {separator, nullptr},
    {menuItem::showCornerPoints, "Show Corner Points"},
};

constexpr Entry graphicEntries[] = {
    {menuItem::edit3DProperties, "Edit 3D Properties..."},
    {menuItem::showGraphicStructure, "Show Graphic Structure"},
    {separator, nullptr},
    {menuItem::cut, "Cu&t"},
    {33228, "&Copy"},
    {menuItem::deleteItem, "&Delete"},
    {separator, nullptr},
    {35032, "Make Animatable Object..."},
    {35033, "Make Simulation Object..."},
    {35034, "Optimize..."},
    {35031, "Ungroup"},
};

// Neither this menu nor the state group menu has a cut item, which matters in show: the search for
// cut finds nothing there and their clipboard items stay.
constexpr Entry stateGeometryEntries[] = {
    {menuItem::edit3DProperties, "Edit 3D Properties..."},
    {33232, "Rename..."},
    {separator, nullptr},
    {33228, "Copy"},
    {menuItem::paste, "Paste"},
    {menuItem::deleteItem, "Delete"},
};

constexpr Entry stateGroupEntries[] = {
    {35324, "Show All"},
    {35325, "Vertical States"},
    {menuItem::edit3DProperties, "Edit 3D Properties..."},
    {menuItem::paste, "Paste"},
    {menuItem::deleteItem, "Delete"},
};

std::unique_ptr<QMenu> menuOf(const char* title, std::span<const Entry> entries) {
    auto popup = std::make_unique<QMenu>(QString::fromUtf8(title));
    // The menu that receives the next entry: the pop-up itself, or the sub-menu begun last.
    QMenu* filling = popup.get();
    for (const Entry& entry : entries) {
        switch (entry.command) {
        case separator:
            filling->addSeparator();
            break;
        case beginSubMenu:
            filling = filling->addMenu(QString::fromUtf8(entry.text));
            break;
        case endSubMenu:
            // Goes back to the top menu, not to the enclosing one, so the tables can nest
            // sub-menus one level deep only.
            filling = popup.get();
            break;
        default:
            // The number stored here is what commandOf reads back later; the text plays no part in
            // finding an item.
            filling->addAction(QString::fromUtf8(entry.text))->setData(entry.command);
            break;
        }
    }
    return popup;
}

unsigned commandOf(const QAction& action) {
    return action.data().toUInt();
}

bool isMovable(const GraphObject& object) {
    return object.isKindOf(MovableObject::myClass);
}

bool isExtrusion(const GraphObject& object) {
    return object.isKindOf(ExtrusionObject::myClass);
}

bool isConnector(const GraphObject& object) {
    return object.isKindOf(Connector3D::myClass);
}

// The core object of the 3D object is a frame of the core.
bool coreIsNetwork(const GraphObject* object) {
    const CoreObjectLink link(object);
    // The link is tested first, so the core is not asked about a missing object.
    return link.get() && VantrixAPI::Vantrix()->IsNetwork(link.get());
}

// The controls item becomes the core's sub-menu of the controls of the object's first ancestor
// with a core object, under the item's text; it goes when the core has none.
void plugInControls(QMenu& popup, const GraphObject* object) {
    QAction* item = ViewContextMenu::findCommand(popup, ViewContextMenu::controlsItem);
    if (!item)
        return;
    // The object may have no core object itself, in which case its nearest ancestor with one
    // supplies the controls.
    NwObj* core = View3DTerms::simulationTarget(object);
    std::unique_ptr<QMenu> controls =
        core ? VantrixAPI::Vantrix()->createControlsSubContextMenu(core) : nullptr;
    if (!controls) {
        ViewContextMenu::removeCommand(popup, ViewContextMenu::controlsItem);
        return;
    }
    // Taken over before the item is deleted below, as the core's sub-menu is to appear under the
    // table's text.
    controls->setTitle(item->text());
    QMenu* owned = controls.release();
    // The pop-up becomes the owner, so the sub-menu is destroyed with it. The window flags are
    // passed along because setParent without them would turn the menu into a plain child widget.
    owned->setParent(&popup, owned->windowFlags());
    // Inserted before the old item and only then is that item deleted, since it marks the place.
    popup.insertMenu(item, owned);
    delete item;
}

// The object-specific items stay where the core offers their commands for the object now.
void keepOfferedObjectCommands(QMenu& popup, NwObj* core, bool byMouse) {
    // Stays empty without a core object, and then both ranges below are removed completely.
    std::vector<int> offered;
    if (core)
        VantrixAPI::Vantrix()->addValidObjectSpecificContextMenuCommands(byMouse, core, offered);
    std::vector<unsigned> items;
    // The core answers in its own numbers, the menu uses the view's: an offered 34383 becomes
    // 35399 and keeps "Calculate Angles". A command without a partner becomes 0, which matches no
    // item.
    for (int command : offered)
        items.push_back(ObjectCommandMap::translate(static_cast<unsigned>(command)));
    // Goes through every number of the range. Numbers without an item, such as 35410 or 33204, do
    // no harm, because removing an absent command changes nothing.
    const auto removeUnoffered = [&](unsigned first, unsigned last) {
        for (unsigned command = first; command <= last; ++command)
            if (std::find(items.begin(), items.end(), command) == items.end())
                ViewContextMenu::removeCommand(popup, command);
    };
    removeUnoffered(menuItem::createSensor, menuItem::lastObjectSpecific);
    removeUnoffered(menuItem::firstSimulation, menuItem::lastSimulation);
}

} // namespace

// Each call makes a new menu that belongs to the caller, who may strip it freely; an unknown
// number gives null.
std::unique_ptr<QMenu> ViewContextMenu::load(unsigned resource) {
    switch (resource) {
    case sceneMenu:
        return menuOf("Scene", sceneEntries);
    case objectMenu:
        return menuOf("Object", objectEntries);
    case graphicMenu:
        return menuOf("Graphic", graphicEntries);
    case stateGeometryMenu:
        return menuOf("State Geometry", stateGeometryEntries);
    case stateGroupMenu:
        return menuOf("State Group", stateGroupEntries);
    default:
        return nullptr;
    }
}

// Searches depth first and returns the first match. An action that opens a sub-menu is never a
// match itself, only the items within it are.
QAction* ViewContextMenu::findCommand(const QMenu& menu, unsigned command) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findCommand(*sub, command))
                return found;
        } else if (!action->isSeparator() && commandOf(*action) == command) {
            return action;
        }
    }
    return nullptr;
}

void ViewContextMenu::removeCommand(QMenu& menu, unsigned command) {
    // The loop runs over a copy of the action list, so deleting an action, which also takes it out
    // of the menu, does not disturb it. The search does not stop at a match: every item with the
    // number goes, in sub-menus too.
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            removeCommand(*sub, command);
        else if (!action->isSeparator() && commandOf(*action) == command)
            delete action;
    }
}

// Cleans up after the removals. For an object that is neither extrusion nor connector, "Show
// Corner Points" and all items of "Segments" are gone: the separator at the end goes first, then
// the empty sub-menu, then the separator that has become the last one.
void ViewContextMenu::pruneMenu(QMenu& menu) {
    QList<QAction*> actions = menu.actions();
    // Backwards, so that one pass is enough: removing the last entry may turn the separator before
    // it into the last.
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        QAction* action = actions[i];
        // The sub-menu is pruned first, as it may become empty only by that.
        if (QMenu* sub = action->menu())
            pruneMenu(*sub);
        // Compared with the menu's present last action, not with the copied list, which still
        // holds the removed ones. Separators in the middle stay.
        const bool lastSeparator = action->isSeparator() && menu.actions().last() == action;
        const bool emptySubMenu = action->menu() && action->menu()->actions().isEmpty();
        if (lastSeparator || emptySubMenu) {
            menu.removeAction(action);
            // The action of a sub-menu belongs to that sub-menu and must not be deleted here;
            // taking it out of the menu is enough.
            if (!action->menu())
                delete action;
        }
    }
}

// The object is the one the view shows, not a clicked one.
std::unique_ptr<QMenu> ViewContextMenu::buildSceneMenu(GraphObject* object) {
    std::unique_ptr<QMenu> popup = load(sceneMenu);
    if (!object)
        return popup;
    if (!View3DTerms::acceptsNewGraphics(object))
        removeCommand(*popup, menuItem::showGraphicStructure);
    // Only the first kind that fits decides, so the order of the tests matters for an object that
    // is of several kinds.
    if (isConnector(*object)) {
        removeCommand(*popup, menuItem::edit3DProperties);
        removeCommand(*popup, menuItem::showGraphicStructure);
    } else if (View3DTerms::isFolder(object)) {
        removeCommand(*popup, menuItem::showInheritance);
        removeCommand(*popup, menuItem::exchangeGraphics);
    } else if (isMovable(*object)) {
        removeCommand(*popup, menuItem::findObject);
    } else if (isExtrusion(*object) || object->isKindOf(DisplayObject::myClass)) {
        removeCommand(*popup, menuItem::exchangeGraphics);
    } else if (!View3DTerms::isFrame(object)) {
        removeCommand(*popup, menuItem::findObject);
    }
    // Pruning has to come last, after the removals and after the controls item was replaced or
    // dropped.
    plugInControls(*popup, object);
    pruneMenu(*popup);
    return popup;
}

// Removes in layers: first what the core does not offer, then what the object's kind rules out,
// then the items reserved for extrusions, movable objects and connectors. An item survives only if
// no layer removes it.
std::unique_ptr<QMenu> ViewContextMenu::buildObjectMenu(GraphObject* object, bool byMouse) {
    std::unique_ptr<QMenu> popup = load(objectMenu);
    if (!object)
        return popup;
    NwObj* core = object->coreObject();
    keepOfferedObjectCommands(*popup, core, byMouse);
    // Only an object without a core object can be offered as an animation object.
    if (core)
        removeCommand(*popup, menuItem::useAsAnimationObject);
    if (isConnector(*object)) {
        removeCommand(*popup, menuItem::attachCamera);
        // An instance of a connector loses the items that open it or change its graphics, but
        // keeps the corner points.
        if (View3DTerms::isInstance(object)) {
            for (unsigned command : {menuItem::openInNewWindow, menuItem::edit3DProperties,
                                     menuItem::showGraphicStructure, menuItem::hide,
                                     menuItem::alignToGrid, menuItem::exchangeGraphics})
                removeCommand(*popup, command);
        } else {
            // Together with the test for connectors further down this leaves "Show Corner Points"
            // to connector instances alone.
            removeCommand(*popup, menuItem::showCornerPoints);
        }
    } else if (View3DTerms::isFolder(object)) {
        removeCommand(*popup, menuItem::showInheritance);
        removeCommand(*popup, menuItem::exchangeGraphics);
        removeCommand(*popup, menuItem::showGraphicStructure);
    } else if (isExtrusion(*object) || object->isKindOf(DisplayObject::myClass)) {
        removeCommand(*popup, menuItem::exchangeGraphics);
    } else if (isMovable(*object) && View3DTerms::isInstance(object)) {
        // Reached only by movable objects that none of the kinds above has claimed; one that is no
        // instance keeps the item.
        removeCommand(*popup, menuItem::alignToGrid);
    }
    // "Create Sensor" therefore needs two things: the core must offer it and the object must be an
    // extrusion.
    if (!isExtrusion(*object))
        for (unsigned command :
             {menuItem::createSensor, menuItem::showSegments, menuItem::appendSegments,
              menuItem::editSegments, menuItem::reverseSegments})
            removeCommand(*popup, command);
    if (!isMovable(*object))
        removeCommand(*popup, menuItem::attachCamera);
    if (!isConnector(*object))
        removeCommand(*popup, menuItem::showCornerPoints);
    if (!VantrixAPI3D::offersUserDefinedAttributes(core))
        removeCommand(*popup, menuItem::userAttributes);
    plugInControls(*popup, object);
    pruneMenu(*popup);
    return popup;
}

// Turns a generic item into the command that stands for it in a 3D view. The states and the chosen
// item both pass through here, so an item is enabled by the same translation that later runs it.
unsigned ViewContextMenu::windowCommand(const CSrcView& window, unsigned item) {
    // A number the window handles itself is never translated, even if it is a generic one.
    if (window.carriesCommand(item) || !RibbonCommandTable::isGeneric(item))
        return item;
    const OptView* view = window.view();
    // The same item can stand for different commands with and without a selection; a window
    // without a view counts as having none.
    const bool selection = view && !view->selection().empty();
    const std::uint32_t entry =
        RibbonCommandTable::entry(item, selection ? RibbonCommandTable::view3dSelection
                                                  : RibbonCommandTable::view3dNoSelection);
    // The table names no command in these two cases, so the window gets the item's own number.
    if (entry == 0 || entry == RibbonCommandTable::codeDecides)
        return item;
    // The entry may carry this flag beside the command number; it has to be cleared before the
    // number is used.
    return entry & ~RibbonCommandTable::keepGenericToolTip;
}

void ViewContextMenu::applyCommandStates(const CSrcView& window, QMenu& menu) {
    for (QAction* action : menu.actions()) {
        // The core's controls sub-menu, once plugged in, is walked like the others.
        if (QMenu* sub = action->menu()) {
            applyCommandStates(window, *sub);
            continue;
        }
        if (action->isSeparator())
            continue;
        const CSrcView::CommandState state =
            window.commandState(windowCommand(window, commandOf(*action)));
        action->setEnabled(state.enabled);
        // Checkable only while checked, so an unchecked item does not show an empty check box.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
    }
}

void ViewContextMenu::show(CSrcView& window, const KvPath& path, bool byMouse, const QPoint& at) {
    OptView* view = window.view();
    if (!view)
        return;
    std::unique_ptr<QMenu> popup;
    unsigned defaultItem = menuItem::edit3DProperties;
    // The 3D object whose core object the menu is for; none for graphics and states.
    const GraphObject* owner = nullptr;
    // Folders keep their clipboard commands, as a menu opened by the keyboard does.
    bool clipboardCommandsKept = !byMouse;
    if (path.length() == 1) {
        GraphObject* object = path.graphObject();
        // A sensor gets no menu at all.
        if (!object || object->isKindOf(Sensor3D::myClass))
            return;
        owner = object;
        NwObj* core = object->coreObject();
        VantrixAPI* facade = VantrixAPI::Vantrix();
        // With the control key held the core's own menu is skipped and the ordinary object menu
        // appears even for a frame that has one.
        if (View3DTerms::isFrame(object) && core && facade && !KeyboardState::controlHeld()) {
            if (std::unique_ptr<QMenu> own = facade->CreateUserDefinedNetworkContextMenu(core)) {
                // The core's own menu: its choice goes back to the core.
                QPointer<QAction> chosen = own->exec(at);
                // Null when the menu was dismissed; a choice without a number is not sent to the
                // core either.
                if (chosen && chosen->data().isValid())
                    facade->ProcessUserDefinedNetworkContextMenuCommand(core, commandOf(*chosen));
                // Returns after a dismissed menu too, so the ordinary menu does not follow it.
                return;
            }
        }
        popup = buildObjectMenu(object, byMouse);
        defaultItem = menuItem::open;
        if (View3DTerms::isFolder(object))
            clipboardCommandsKept = true;
    } else if (isStateGroupPath(path)) {
        popup = load(stateGroupMenu);
    } else if (isGeometryPath(path)) {
        // The graphic group of a state has its own menu, tested before; this one is for a
        // geometry, inside such a group or elsewhere.
        popup = load(isInsideStateGroupPath(path) ? stateGeometryMenu : graphicMenu);
    } else if (path.length() == 0) {
        // An empty path means that no object was hit, so the menu is for the object the view
        // shows.
        GraphObject* shown = view->object();
        popup = buildSceneMenu(shown);
        owner = shown;
        defaultItem =
            shown && shown->coreObject() ? menuItem::openLocation : menuItem::edit3DProperties;
    } else {
        return;
    }
    if (!clipboardCommandsKept) {
        // Opened by the mouse the clipboard commands give way to the core's pop-up toolbar: the
        // item before the first of them (its separator) goes with them.
        const unsigned first = coreIsNetwork(owner) ? menuItem::paste : menuItem::cut;
        const QList<QAction*> actions = popup->actions();
        // Stops above index 0, because the entry before the found one is deleted as well. In the
        // graphic menu cut is at 3: the separator at 2 goes, then cut, copy and delete.
        for (qsizetype i = actions.size() - 1; i > 0; --i) {
            if (!actions[i]->isSeparator() && !actions[i]->menu() &&
                commandOf(*actions[i]) == first) {
                popup->removeAction(actions[i - 1]);
                delete actions[i - 1];
                // By number, not by place, so it also reaches the clipboard items that do not
                // follow directly on the first one.
                for (unsigned command = menuItem::cut; command <= menuItem::deleteItem; ++command)
                    removeCommand(*popup, command);
                break;
            }
        }
    }
    // Done once the set of items is final and just before the menu opens, so the states are
    // current.
    applyCommandStates(window, *popup);
    // If the default item was removed while building, findCommand gives null and the menu has no
    // default.
    popup->setDefaultAction(findCommand(*popup, defaultItem));
    // While the menu is open events are processed and the window may be destroyed; the pointer
    // then becomes null and the choice is dropped.
    QPointer<CSrcView> guard(&window);
    QPointer<QAction> chosen = popup->exec(at);
    // The number is translated again at this point, with the selection as it is after the menu has
    // closed.
    if (guard && chosen && !chosen->isSeparator() && !chosen->menu())
        window.onCommand(windowCommand(window, commandOf(*chosen)), false);
}
