// The context menus of a 3D view window: the scene menu for empty space, the object menu for an
// object, and the menus of graphics, state groups and state graphics. Each is loaded from the
// engine's menu resources, freed of the items that do not apply to what it is for, and shown
// with the states of the window's commands; the chosen item runs as the window's command. A
// frame may instead have a menu of the core's own, whose choice goes back to the core.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QMenu>
#include <QPoint>

#include <memory>

class CSrcView;
class GraphObject;
class KvPath;

class KORVANT_3D_API ViewContextMenu {
public:
    enum Resource : unsigned {
        sceneMenu = 5068,
        objectMenu = 5073,
        graphicMenu = 5074,
        stateGeometryMenu = 5075,
        stateGroupMenu = 5077,
    };
    static constexpr unsigned controlsItem = 34014;

    // The popup of the menu resource, each item's data its command; null for another number.
    static std::unique_ptr<QMenu> load(unsigned resource);
    // The scene menu of the shown object and the object menu of an object, filtered: the
    // object's commands that the core offers for it, its controls as the core's sub-menu.
    // byMouse tells the core whether its pop-up toolbar comes with the menu.
    static std::unique_ptr<QMenu> buildSceneMenu(GraphObject* object);
    static std::unique_ptr<QMenu> buildObjectMenu(GraphObject* object, bool byMouse = true);
    // From the last item to the first: a separator that is the last item at that moment goes,
    // and so does an item whose sub-menu has no items (sub-menus are pruned first).
    static void pruneMenu(QMenu& menu);
    // Every item of the command, in sub-menus too.
    static void removeCommand(QMenu& menu, unsigned command);
    static QAction* findCommand(const QMenu& menu, unsigned command);

    // The menu for the pick path (empty: the scene), shown at the global point; byMouse tells
    // whether a mouse click opened it. Nothing for a sensor and for paths of no menu.
    static void show(CSrcView& window, const KvPath& path, bool byMouse, const QPoint& at);
    // The command of the window that a menu item stands for: the item itself when the window
    // carries it, else what the ribbon's generic command means in a 3D view.
    static unsigned windowCommand(const CSrcView& window, unsigned item);
    // Each item takes the enabled and checked state of the window's command.
    static void applyCommandStates(const CSrcView& window, QMenu& menu);
};
