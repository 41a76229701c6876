// The dialog of a tank: its Attributes, Times, Failures, Statistics, Importer and User-defined
// pages in rows of tabs, with both locks. Of the times only the set-up time applies; the
// Statistics page adds the throughput and the occupation rows, and a tank does not block.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwTankAttr;

class KORVANT_UI_API CNwTankDialog : public BlockDialog {
public:
    static constexpr int templateId = 3808;

    // Takes over one user of the link.
    explicit CNwTankDialog(ObjLink* link);
    CNwTankAttr* GetTankAttrPage() const;

protected:
    void OnInitDialog() override;
};
