// The dialog of a line: its Attributes (the length), Times (recovery and cycle time), Failures,
// Controls (with the backward direction's rows, the speed and "Sensors"), Exit, Statistics,
// Curve, Energy and User-defined pages. The core fills the pages and reads them back through the
// accessors.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CLineAttr;

class KORVANT_UI_API CLineDialog : public BlockDialog {
public:
    static constexpr int templateId = 1255;

    // Takes over one user of the link.
    explicit CLineDialog(ObjLink* link);

    CLineAttr* GetLineAttrPage() const;

protected:
    void OnInitDialog() override;
};
