// The "Attributes" page of a machine's dialog: the columns and rows of its places. The grid's
// height is no machine's setting: its field stays hidden.
#pragma once

#include "KorvantUI/framework/CMatFlowPropertyPage.h"

class KORVANT_UI_API CMachineAttributes : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1234;
    static constexpr int zDimensionLabelId = 3955;

    CMachineAttributes();

protected:
    bool OnInitDialog() override;
};
