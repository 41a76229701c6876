// The dialog of a store: its Attributes (columns, rows and height of the grid), Times, Failures,
// Controls, Exit, Statistics, Energy and User-defined pages, stacked in rows. A store neither
// processes nor sets up: its Times page keeps only the recovery and cycle times, and its Energy
// page no power for setting up or working.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class KORVANT_UI_API CNw_StoreDialog : public BlockDialog {
public:
    static constexpr int templateId = 1235;

    // Takes over one user of the link.
    explicit CNw_StoreDialog(ObjLink* link);

protected:
    void OnInitDialog() override;
};
