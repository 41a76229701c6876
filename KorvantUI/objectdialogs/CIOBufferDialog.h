// The dialog of an input/output buffer: its Attributes, Times, Failures, Controls, Exit,
// Statistics, Energy and User-defined pages, stacked in rows. Its Times page shows only the
// dwell time, and its Energy page no setting-up or working power.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CIOBufferAttr;

class KORVANT_UI_API CIOBufferDialog : public BlockDialog {
public:
    static constexpr int templateId = 1368;
    static constexpr std::uint32_t dwellTimeText = 1105;

    // Takes over one user of the link.
    explicit CIOBufferDialog(ObjLink* link);
    CIOBufferAttr* GetIOBufferAttrPage() const;

protected:
    void OnInitDialog() override;
};
