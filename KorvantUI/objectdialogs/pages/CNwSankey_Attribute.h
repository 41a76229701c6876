// The attributes page of a Sankey diagram's dialog: the width of its widest line, in the
// length unit in effect, and its colour, each with its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CNwSankey_Attribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 3949;
    static constexpr int maximumWidthId = 3950;
    static constexpr int unitId = 1711;
    static constexpr int colorId = 3951;
    static constexpr int colorInheritId = 1980;

    CNwSankey_Attribute();

    std::optional<QColor> getTabColor() const override;

    EditChCtrl maximumWidth;
    CmyColorButton color;
    // Pressed while the colour is the origin's.
    CInheritButton colorInherit;
    // The unit beside the width.
    void showLengthUnit(const QString& unit);

protected:
    bool OnInitDialog() override;
};
