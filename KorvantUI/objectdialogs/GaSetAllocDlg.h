// The dialog of a set-allocation coding: its table, its attributes and the allocation operators.
#pragma once

#include "KorvantUI/objectdialogs/GaCodingDlg.h"

class GaSetAllocAttributes;
class GaAllocationOperators;

class KORVANT_UI_API GaSetAllocDlg : public GaCodingDlg {
public:
    static constexpr int templateId = 1376;

    // Takes over one user of the link.
    explicit GaSetAllocDlg(ObjLink* link);

    GaSetAllocAttributes* GetGaSetAllocAttributesPage() const;
    GaAllocationOperators* GetGaAllocationOperatorsPage() const;
};
