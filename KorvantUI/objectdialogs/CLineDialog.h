// The dialog of a line: its Attributes (the length), Failures, Controls (with the backward
// direction's rows and "Sensors"), Exit, Statistics, Curve and User-defined pages. The core fills
// the pages and reads them back through the accessors.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CLineAttr;

class KORVANT_UI_API CLineDialog : public BlockDialog {
public:
    static constexpr int templateId = 1240;

    // Takes over one user of the link.
    explicit CLineDialog(ObjLink* link);

    CLineAttr* GetLineAttrPage() const;
};
