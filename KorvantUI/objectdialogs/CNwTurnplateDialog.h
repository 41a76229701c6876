// The dialog of a turnplate: its Attributes, Times (recovery and cycle time), Failures,
// Controls, Exit, Statistics, Energy (no standby) and User-defined pages, stacked in rows.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwTurnplateAttr;

class KORVANT_UI_API CNwTurnplateDialog : public BlockDialog {
public:
    static constexpr int templateId = 3607;

    // Takes over one user of the link.
    explicit CNwTurnplateDialog(ObjLink* link);

    CNwTurnplateAttr* GetNwTurnplateAttrPage() const;

protected:
    void OnInitDialog() override;
};
