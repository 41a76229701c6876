// The dialog of a drain: its Times, Set-Up, Failures, Controls, Statistics, Type Statistics and
// User-defined pages in one row of tabs, and no exit lock.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class KORVANT_UI_API CDrainDialog : public BlockDialog {
public:
    static constexpr int templateId = 1253;

    // Takes over one user of the link.
    explicit CDrainDialog(ObjLink* link);
};
