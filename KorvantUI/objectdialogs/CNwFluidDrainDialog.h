// The dialog of a fluid drain: its Attributes, Failures, Statistics and User-defined pages in
// rows of tabs, and the entrance lock only. Its Statistics page shows the highest inflow and
// the throughputs with the table per material; the drain neither blocks nor sets up.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwFluidDrainAttr;

class KORVANT_UI_API CNwFluidDrainDialog : public BlockDialog {
public:
    static constexpr int templateId = 3776;

    // Takes over one user of the link.
    explicit CNwFluidDrainDialog(ObjLink* link);
    CNwFluidDrainAttr* GetFluiddrainAttrPage() const;

protected:
    void OnInitDialog() override;
};
