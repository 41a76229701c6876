// The "Attributes" page of a set-allocation coding's dialog: the share of the initial
// population the coding fills, the data type of its genes, and the button that opens the set a
// row takes when it names none of its own, with that set's inherit button.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaSetAllocAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1381;
    static constexpr int initialRateId = 2431;
    static constexpr int dataTypeId = 2432;
    static constexpr int defaultSetId = 2433;
    static constexpr int defaultSetInheritId = 2434;
    static constexpr int actionOpenDefaultSet = 1;

    GaSetAllocAttributes();

    EditChCtrl initialRate;
    ComboChCtrl dataType;
    // The core reads it; a click is no action of its own.
    CInheritButton defaultSetInherit;

protected:
    bool OnInitDialog() override;
};
