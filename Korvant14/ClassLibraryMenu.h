// The context menu of an item of the class-library tree: the entries that fit the item's object
// (a folder, a library, a toolbar, a frame or another class; locked or not; with the 3D view
// running or not), some greyed, and each command handing its class-library action to the core
// for the object of the tree's selected item.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class ObjLink;
class QMenu;

class ClassLibraryMenu {
public:
    // The link the commands act on when one is chosen.
    using SelectedLink = std::function<ObjLink*()>;

    // The menu for the object of `link`; `isRoot` for the tree's root item. With Shift held a
    // folder also offers to convert its methods to the new syntax.
    static std::unique_ptr<QMenu> build(ObjLink* link, bool isRoot, bool shiftHeld,
                                        SelectedLink selected);
    // The commands that the last menu built greyed.
    static const std::vector<int>& disabledCommands();
};
