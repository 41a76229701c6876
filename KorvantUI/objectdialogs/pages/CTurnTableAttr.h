// The "Attributes" page of a turn table's dialog: its size and rotation point, the conveyor's
// speed and automatic stop, the rotation time, when it rotates, its default position, what
// decides that a unit leaves backwards, and the entry and exit angle tables with their inherit
// states. The core fills and reads the fields; the table buttons and a speed left are handed to
// it once the dialog is created.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QLabel;

class KORVANT_UI_API CTurnTableAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1552;
    static constexpr int tableLengthId = 3192;
    static constexpr int widthId = 3867;
    static constexpr int rotationPointId = 3126;
    static constexpr int conveyorSpeedId = 3124;
    static constexpr int automaticStopId = 3760;
    static constexpr int rotationTimeId = 3125;
    static constexpr int rotateWhenId = 3133;
    static constexpr int goToDefaultId = 3127;
    static constexpr int defaultAngleId = 3128;
    static constexpr int defaultAngleLabelId = 3130;
    static constexpr int backwardsAttributeId = 3132;
    static constexpr int entryTableId = 3134;
    static constexpr int exitTableId = 3135;
    static constexpr int entryTableInheritId = 3136;
    static constexpr int exitTableInheritId = 3137;
    static constexpr int lengthUnitId = 1711;
    static constexpr int widthUnitId = 3042;
    static constexpr int rotationPointUnitId = 3129;
    static constexpr int speedUnitId = 1722;
    static constexpr int rotationTimeUnitId = 3131;

    static constexpr int actionExitTableInherit = 7;
    static constexpr int actionEntryTableInherit = 8;
    static constexpr int actionOpenExitTable = 9;
    static constexpr int actionOpenEntryTable = 10;
    static constexpr int actionSpeedTyped = 12;

    CTurnTableAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* label(int id) const;
    // The default angle with its label, exactly while "Go to default position" is checked.
    void OnCheckGotoDefault();

    EditChCtrl tableLength;
    EditChCtrl width;
    EditChCtrl rotationPoint;
    EditChCtrl conveyorSpeed;
    CheckChCtrl automaticStop;
    EditChCtrl rotationTime;
    ComboChCtrl rotateWhen;
    CheckChCtrl goToDefault;
    EditChCtrl defaultAngle;
    EditChCtrl backwardsAttribute;
    CInheritButton entryTableInherit;
    CInheritButton exitTableInherit;

protected:
    bool OnInitDialog() override;
};
