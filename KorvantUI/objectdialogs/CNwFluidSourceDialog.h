// The dialog of a fluid source: its Attributes, Failures, Statistics and User-defined pages in
// rows of tabs, and the exit lock only. Its Statistics page shows the amount delivered; the
// source neither blocks nor sets up.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwFluidSourceAttr;

class KORVANT_UI_API CNwFluidSourceDialog : public BlockDialog {
public:
    static constexpr int templateId = 3775;

    // Takes over one user of the link.
    explicit CNwFluidSourceDialog(ObjLink* link);
    CNwFluidSourceAttr* GetFluidsourceAttrPage() const;

protected:
    void OnInitDialog() override;
};
