// The dialog of a buffer: its Attributes, Times, Failures, Controls, Exit, Statistics, Energy
// and User-defined pages, stacked in rows. Its Times page shows the dwell time in place of the
// processing time and no set-up time.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class KORVANT_UI_API CBufferDialog : public BlockDialog {
public:
    static constexpr int templateId = 1236;

    // Takes over one user of the link.
    explicit CBufferDialog(ObjLink* link);

protected:
    void OnInitDialog() override;
};
