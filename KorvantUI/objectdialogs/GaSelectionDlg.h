// The dialog of a selection coding: its table, its attributes and its genetic operators.
#pragma once

#include "KorvantUI/objectdialogs/GaCodingDlg.h"

class GaSelectionAttributes;
class GaSelectionOperators;

class KORVANT_UI_API GaSelectionDlg : public GaCodingDlg {
public:
    static constexpr int templateId = 1371;

    // Takes over one user of the link.
    explicit GaSelectionDlg(ObjLink* link);

    GaSelectionAttributes* GetGaSelectionAttributesPage() const;
    GaSelectionOperators* GetGaSelectionOperatorsPage() const;
};
