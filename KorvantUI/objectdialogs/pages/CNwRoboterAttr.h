// The "Attributes" page of a robot's dialog: whether the robot turns back to its default angle
// (only while its blocking list is empty, if so chosen), its default and blocking angles, its
// time factor and capacity, its angle and times tables with their inherit buttons, its
// conveying direction and its loading and unloading times. The core fills and reads the
// controls and opens the tables.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CNwRoboterAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1564;
    static constexpr int returnToDefaultId = 4101;
    static constexpr int onlyWhenBlockingListEmptyId = 4102;
    static constexpr int defaultAngleId = 4103;
    static constexpr int blockingAngleId = 4104;
    static constexpr int timeFactorId = 4105;
    static constexpr int capacityId = 4106;
    static constexpr int angleTableId = 4107;
    static constexpr int angleTableInheritId = 4108;
    static constexpr int timesTableId = 4109;
    static constexpr int timesTableInheritId = 4110;
    static constexpr int conveyingDirectionId = 4111;
    static constexpr int loadingTimeId = 4112;
    static constexpr int unloadingTimeId = 4113;
    // The actions the page hands to the core: the tables' editors, and their inherit buttons,
    // after which an open editor shows the table again.
    static constexpr int actionAngleTable = 10;
    static constexpr int actionTimesTable = 9;
    static constexpr int actionAngleTableInherit = 8;
    static constexpr int actionTimesTableInherit = 7;

    CNwRoboterAttr();
    std::optional<QColor> getTabColor() const override;
    // "Only when the blocking list is empty" counts only while the robot returns to its
    // default angle.
    void enableOnlyWhenBlockingListEmpty();

    CheckChCtrl returnToDefault;
    CheckChCtrl onlyWhenBlockingListEmpty;
    EditChCtrl defaultAngle;
    EditChCtrl blockingAngle;
    EditChCtrl timeFactor;
    EditChCtrl capacity;
    CInheritButton angleTableInherit;
    CInheritButton timesTableInherit;
    ComboChCtrl conveyingDirection;
    ComboEditChCtrl loadingTime;
    ComboEditChCtrl unloadingTime;

protected:
    bool OnInitDialog() override;
};
