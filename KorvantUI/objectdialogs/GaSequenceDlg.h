// The dialog of a sequence coding: its table, its attributes and its genetic operators.
#pragma once

#include "KorvantUI/objectdialogs/GaCodingDlg.h"

class GaSequenceAttributes;
class GaSequenceOperators;

class KORVANT_UI_API GaSequenceDlg : public GaCodingDlg {
public:
    static constexpr int templateId = 1375;

    // Takes over one user of the link.
    explicit GaSequenceDlg(ObjLink* link);

    GaSequenceAttributes* GetGaSequenceAttributesPage() const;
    GaSequenceOperators* GetGaSequenceOperatorsPage() const;
};
