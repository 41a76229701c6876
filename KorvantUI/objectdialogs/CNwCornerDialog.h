// The dialog of an angular converter: its Attributes, Times (recovery, cycle and moving time),
// Failures, Controls, Exit, Statistics, Energy (no standby) and User-defined pages, stacked in
// rows.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwCornerAttr;

class KORVANT_UI_API CNwCornerDialog : public BlockDialog {
public:
    static constexpr int templateId = 1554;

    // Takes over one user of the link.
    explicit CNwCornerDialog(ObjLink* link);

    CNwCornerAttr* GetNwCornerAttrPage() const;

protected:
    void OnInitDialog() override;
};
