// A cell's coordinates in a grid; (-1, -1) is no cell.
#pragma once

#include <cstdint>

struct CCellID {
    int row = -1;
    int col = -1;

    // Negative coordinates wrap to large unsigned values, so one comparison per axis rejects both.
    bool IsValid(int rowCount, int colCount) const {
        return static_cast<unsigned>(row) < static_cast<unsigned>(rowCount) &&
               static_cast<unsigned>(col) < static_cast<unsigned>(colCount);
    }
    bool operator==(const CCellID&) const = default;
};
