// The dialog of a range-allocation coding: its table, its attributes and the allocation operators.
#pragma once

#include "KorvantUI/objectdialogs/GaCodingDlg.h"

class GaRangeAllocAttributes;
class GaAllocationOperators;

class KORVANT_UI_API GaRangeAllocDlg : public GaCodingDlg {
public:
    static constexpr int templateId = 1377;

    // Takes over one user of the link.
    explicit GaRangeAllocDlg(ObjLink* link);

    GaRangeAllocAttributes* GetGaRangeAllocAttributesPage() const;
    GaAllocationOperators* GetGaAllocationOperatorsPage() const;
};
