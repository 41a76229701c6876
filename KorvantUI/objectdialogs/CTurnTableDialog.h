// The dialog of a turn table: its Attributes, Times (recovery only), Failures, Controls (the
// target in place of the speed, and "Sensors"), Exit, Statistics, Energy (no standby) and
// User-defined pages, stacked in rows.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CTurnTableAttr;

class KORVANT_UI_API CTurnTableDialog : public BlockDialog {
public:
    static constexpr int templateId = 1551;

    // Takes over one user of the link.
    explicit CTurnTableDialog(ObjLink* link);

    CTurnTableAttr* GetTurnTableAttrPage() const;

protected:
    void OnInitDialog() override;
};
