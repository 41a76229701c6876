// The "Drawing" page of a connector's dialog: the width of its line and its colour, each with
// whether it is the connector's own. A colour picked makes the colour the connector's own.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CDrawAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1265;
    static constexpr int widthLabelId = 1649;
    static constexpr int widthId = 1653;
    static constexpr int colorLabelId = 1651;
    static constexpr int colorId = 2080;
    static constexpr int colorInheritId = 1980;

    CDrawAttr();

    EditChCtrl width;
    CmyColorButton color;
    CInheritButton colorInherit;

protected:
    bool OnInitDialog() override;
};
