// The dialog of a machine, a station with several places: its Attributes, Times, Set-Up
// (coupled to "Only when empty"), Failures, Controls, Exit, Statistics, Importer, Energy and
// User-defined pages, stacked in rows.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class KORVANT_UI_API CMachineDialog : public BlockDialog {
public:
    static constexpr int templateId = 1233;

    // Takes over one user of the link.
    explicit CMachineDialog(ObjLink* link);
};
