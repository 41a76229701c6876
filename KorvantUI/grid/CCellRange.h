// A block of cells from its top-left to its bottom-right cell; (-1, -1, -1, -1) is no range.
#pragma once

struct CCellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    bool IsValid(int rowCount, int colCount) const {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && maxRow < rowCount &&
               maxCol < colCount && minRow <= maxRow && minCol <= maxCol;
    }
    bool operator==(const CCellRange&) const = default;
};
