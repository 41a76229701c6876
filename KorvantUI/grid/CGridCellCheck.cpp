#include "KorvantUI/grid/CGridCellCheck.h"

const GridCellClass* CGridCellCheck::GetThisClass() {
    static const GridCellClass cellClass{
        "CGridCellCheck", [] { return std::unique_ptr<CGridCellBase>(new CGridCellCheck); }};
    return &cellClass;
}

void CGridCellCheck::CopyFrom(const CGridCellBase& source) {
    CGridCell::CopyFrom(source);
    if (auto* check = dynamic_cast<const CGridCellCheck*>(&source))
        checked_ = check->checked_;
}
