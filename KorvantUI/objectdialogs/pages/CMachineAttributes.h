// The "Attributes" page of a machine's and a store's dialog: the columns and rows of the places.
// The grid's height is no machine's setting: its field stays hidden until a store shows it.
#pragma once

#include "KorvantUI/framework/CMatFlowPropertyPage.h"

class KORVANT_UI_API CMachineAttributes : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1234;
    static constexpr int zDimensionLabelId = 3955;

    CMachineAttributes();
    void showZDimension();

protected:
    bool OnInitDialog() override;
};
