// The "Attributes" page of a turnplate's dialog: its size, speed and automatic stop, the
// rotation time, and the strategy by which it turns with what the strategy uses (the fixed
// angle, the attribute list with its attribute type and inherit state, the strategy method).
// The core fills and reads the fields and enables the strategy's controls.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QLabel;

class KORVANT_UI_API CNwTurnplateAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 3608;
    static constexpr int plateLengthId = 3611;
    static constexpr int widthId = 3867;
    static constexpr int speedId = 3612;
    static constexpr int automaticStopId = 3760;
    static constexpr int rotationTimeId = 3613;
    static constexpr int strategyId = 3614;
    static constexpr int angleId = 3615;
    static constexpr int angleLabelId = 3620;
    static constexpr int attributeTypeId = 3618;
    static constexpr int attributeTypeLabelId = 2079;
    static constexpr int openListId = 3619;
    static constexpr int listInheritId = 1707;
    static constexpr int strategyMethodId = 3616;
    static constexpr int strategyMethodLabelId = 3617;
    static constexpr int lengthUnitId = 1711;
    static constexpr int widthUnitId = 3129;
    static constexpr int speedUnitId = 1722;
    // Its default name for a new method is "OnStrategy".
    static constexpr int strategyMethodType = 13;

    static constexpr int actionStrategy = 4;
    static constexpr int actionOpenList = 5;
    static constexpr int actionAttributeType = 6;
    static constexpr int actionListInherit = 7;
    static constexpr int actionSpeedTyped = 12;

    CNwTurnplateAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* label(int id) const;

    EditChCtrl plateLength;
    EditChCtrl width;
    EditChCtrl speed;
    CheckChCtrl automaticStop;
    EditChCtrl rotationTime;
    ComboChCtrl strategy;
    EditChCtrl angle;
    ComboChCtrl attributeType;
    CInheritButton listInherit;
    EditPushChCtrl strategyMethod;

protected:
    bool OnInitDialog() override;
};
