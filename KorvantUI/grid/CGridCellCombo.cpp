/*
 * Supplies the one shared class record, a name with a factory, for option cells.
 */
#include "KorvantUI/grid/CGridCellCombo.h"

const GridCellClass* CGridCellCombo::GetThisClass() {
    static const GridCellClass cellClass{
        "CGridCellCombo", [] { return std::unique_ptr<CGridCellBase>(new CGridCellCombo); }};
    return &cellClass;
}
