// The dialog of a sorter: its Attributes, Times, Failures, Controls, Exit, Statistics, Energy and
// User-defined pages, stacked in rows. A sorter neither processes nor sets up: its Times page
// keeps only the recovery and cycle times, and its Energy page no power for setting up or
// working.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CSorterAttributes;

class KORVANT_UI_API CSorterDialog : public BlockDialog {
public:
    static constexpr int templateId = 1237;

    // Takes over one user of the link.
    explicit CSorterDialog(ObjLink* link);

    CSorterAttributes* GetSorterAttrPage() const;

protected:
    void OnInitDialog() override;
};
