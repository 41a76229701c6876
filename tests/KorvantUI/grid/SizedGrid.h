// A grid model of given counts, without a window.
#pragma once

#include "KorvantUI/grid/GridModel.h"

struct SizedGrid : GridModel {
    SizedGrid(int rows, int cols, int fixedRows = 0, int fixedCols = 0) {
        SetRowCount(rows);
        SetColumnCount(cols);
        SetFixedRowCount(fixedRows);
        SetFixedColumnCount(fixedCols);
    }
};
