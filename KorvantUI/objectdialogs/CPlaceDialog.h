// The dialog of a single station: its Times, Set-Up, Failures, Controls, Exit, Statistics,
// Importer, Energy and User-defined pages, stacked in rows. The core fills the pages and reads
// them back through the accessors.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class KORVANT_UI_API CPlaceDialog : public BlockDialog {
public:
    static constexpr int templateId = 1222;

    // Takes over one user of the link.
    explicit CPlaceDialog(ObjLink* link);
};
