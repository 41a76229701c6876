// A cell with a check box; a text starting with T checks it.
#pragma once

#include "KorvantUI/grid/CGridCell.h"

class KORVANT_UI_API CGridCellCheck : public CGridCell {
public:
    static const GridCellClass* GetThisClass();
    const GridCellClass* GetRuntimeClass() const override { return GetThisClass(); }

    void SetCheck(bool checked) { checked_ = checked; }
    bool GetCheck() const { return checked_; }
    void CopyFrom(const CGridCellBase& source) override;

private:
    bool checked_ = false;
};
