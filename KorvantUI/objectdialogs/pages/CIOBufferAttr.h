// The "Attributes" page of an input/output buffer's dialog: how many units it holds, whether
// they leave first in first out or last in first out, and whether its icon shows how full it
// is.
#pragma once

#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

class KORVANT_UI_API CIOBufferAttr : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1367;
    static constexpr int bufferTypeId = 2390;
    static constexpr int bufferTypeLabelId = 2391;
    static constexpr int showFillLevelId = 3380;

    CIOBufferAttr();
    std::optional<QColor> getTabColor() const override;

    ComboChCtrl bufferType;
    CheckChCtrl showFillLevel;

protected:
    bool OnInitDialog() override;
};
