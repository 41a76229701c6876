// The "Attributes" page of a line's dialog: its length, with its inherit state. The core fills
// and reads the field.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CLineAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1283;
    static constexpr int lengthId = 1583;
    static constexpr int lengthLabelId = 1584;

    CLineAttr();
    std::optional<QColor> getTabColor() const override;

    EditChCtrl length;

protected:
    bool OnInitDialog() override;
};
