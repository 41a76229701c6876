// The "Attributes" page of a range-allocation coding's dialog: the share of the initial
// population the coding fills, the data type of its genes, and the range and step a row takes
// when it names none of its own.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaRangeAllocAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1380;
    static constexpr int dataTypeId = 2424;
    static constexpr int initialRateId = 2426;
    static constexpr int minimumId = 2428;
    static constexpr int maximumId = 2429;
    static constexpr int intervalId = 2430;

    GaRangeAllocAttributes();

    EditChCtrl initialRate;
    ComboChCtrl dataType;
    EditChCtrl minimum;
    EditChCtrl maximum;
    EditChCtrl interval;

protected:
    bool OnInitDialog() override;
};
