// The "Attributes" page of a converter's dialog: its size, its converting point, its speed and
// capacity, the automatic stop, and the exit strategy with the controls that the strategy uses
// (default exit, strategy method, free space, the attribute list and its attribute type). The
// core fills and reads the fields, writes the unit labels and shows the strategy's controls.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <initializer_list>

class QLabel;

class KORVANT_UI_API CNwConverterAttr : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 3581;
    static constexpr int converterLengthId = 3582;
    static constexpr int widthId = 3583;
    static constexpr int relPointLengthId = 3796;
    static constexpr int relPointWidthId = 3797;
    static constexpr int speedId = 3584;
    static constexpr int automaticStopId = 3760;
    static constexpr int strategyId = 3590;
    static constexpr int defaultExitId = 3592;
    static constexpr int defaultExitLabelId = 3587;
    static constexpr int strategyMethodId = 3589;
    static constexpr int strategyMethodLabelId = 3588;
    static constexpr int freeSpaceId = 3758;
    static constexpr int freeSpaceLabelId = 3759;
    static constexpr int freeSpaceUnitId = 1085;
    static constexpr int openListId = 3591;
    static constexpr int listInheritId = 1707;
    static constexpr int attributeTypeId = 3593;
    static constexpr int attributeTypeLabelId = 2079;
    static constexpr int lengthUnitId = 1711;
    static constexpr int widthUnitId = 3129;
    static constexpr int speedUnitId = 1722;
    static constexpr int strategyMethodType = 12;

    // What the page hands to the core.
    static constexpr int actionStrategy = 4;
    static constexpr int actionOpenList = 5;
    static constexpr int actionAttributeType = 6;
    static constexpr int actionListInherit = 7;
    static constexpr int actionSpeedTyped = 12;

    CNwConverterAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* label(int id) const;
    void showControls(std::initializer_list<int> ids, bool shown);
    bool isShown(int id) const;

    EditChCtrl converterLength;
    EditChCtrl width;
    EditChCtrl relPointLength;
    EditChCtrl relPointWidth;
    EditChCtrl speed;
    CheckChCtrl automaticStop;
    ComboChCtrl strategy;
    ComboChCtrl defaultExit;
    EditPushChCtrl strategyMethod;
    EditChCtrl freeSpace;
    CInheritButton listInherit;
    ComboChCtrl attributeType;

protected:
    bool OnInitDialog() override;
};
