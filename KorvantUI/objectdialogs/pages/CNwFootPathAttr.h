// The "Attributes" page of a footpath's dialog: its length and width, each a non-negative
// number with its inherit state and the length unit beside it. The core fills and reads the
// fields, writes the unit and disables the length while the curve gives it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QLabel;

class KORVANT_UI_API CNwFootPathAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1388;
    static constexpr int lengthId = 2858;
    static constexpr int widthId = 3867;
    static constexpr int lengthUnitId = 3089;
    static constexpr int widthUnitId = 1711;

    CNwFootPathAttr();
    std::optional<QColor> getTabColor() const override;
    // The unit text after the field of the id.
    QLabel* unit(int id) const;

    EditChCtrl length;
    EditChCtrl width;

protected:
    bool OnInitDialog() override;
};
