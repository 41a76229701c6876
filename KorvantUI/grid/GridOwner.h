// The window a grid reports to; a negative reply refuses what the report announces.
#pragma once

#include "KorvantUI/grid/GridItem.h"

class GridOwner {
public:
    virtual ~GridOwner() = default;
    virtual int OnGridNotify(GridNotification& notification) = 0;
};
