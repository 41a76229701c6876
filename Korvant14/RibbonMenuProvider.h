// A supplier of a button's drop-down menu at the moment it opens (an object of a library that
// registers a window with the ribbon).
#pragma once

class QMenu;

class RibbonMenuProvider {
public:
    virtual ~RibbonMenuProvider() = default;
    // The menu for the command now; null when none is available.
    virtual QMenu* menuFor(unsigned command) = 0;
    // The button has a separate default command (split button).
    virtual bool isSplit() = 0;
};
