// The "Attributes" page of a selection coding's dialog: the share of the initial population the
// coding fills, the data type of its genes and how many of its elements are selected.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaSelectionAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1373;
    static constexpr int initialRateId = 2398;
    static constexpr int dataTypeId = 2399;
    static constexpr int quantityId = 2400;

    GaSelectionAttributes();

    EditChCtrl initialRate;
    ComboChCtrl dataType;
    EditChCtrl quantity;

protected:
    bool OnInitDialog() override;
};
