// The window a grid reports to; a negative reply refuses what the report announces.
#pragma once

#include "KorvantUI/grid/GridItem.h"

class GridOwner {
public:
    virtual ~GridOwner() = default;
    virtual int OnGridNotify(GridNotification& notification) = 0;
    // Posted after every left click on a cell, as a control's command with its id.
    virtual void OnGridCommand(int /*controlId*/) {}
    // A paste into a cell of column 0 below the header gives it the clipboard's colour as its
    // background instead of the text: the cells there are colours.
    virtual bool PastesColourIntoFirstColumn() const { return false; }
};
