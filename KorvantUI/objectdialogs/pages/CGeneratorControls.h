// The controls page of a generator's dialog: the paths of the interval and the duration
// control, each with its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CGeneratorControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1546;
    static constexpr int intervalControlId = 5461;
    static constexpr int durationControlId = 5462;

    CGeneratorControls();

    EditChCtrl intervalControl;
    EditChCtrl durationControl;

protected:
    bool OnInitDialog() override;
};
