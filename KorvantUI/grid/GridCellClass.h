// A cell class as a value: what a grid is told to create for new cells or for one cell.
#pragma once

#include <memory>

class CGridCellBase;

struct GridCellClass {
    const char* name;
    std::unique_ptr<CGridCellBase> (*create)();
};
