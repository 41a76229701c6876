// The Controls page of a building block's dialog: the methods that run at its entrance and
// exit and its other controls, with the triggers of each row. Several rows share a place in the
// layout; the dialog that adds the page shows the rows its block has and stacks them. The core
// fills and reads the fields through the dialog's page accessors.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <initializer_list>

class KORVANT_UI_API CControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1226;
    // The method and object fields.
    static constexpr int entranceId = 1614;
    static constexpr int exitId = 1615;
    static constexpr int backwardEntranceId = 1619;
    static constexpr int backwardExitId = 1617;
    static constexpr int setUpId = 1899;
    static constexpr int speedId = 1621;
    static constexpr int targetId = 3140;
    static constexpr int robotTargetId = 3225;
    static constexpr int pullId = 3123;
    static constexpr int shiftCalendarId = 2859;
    // The triggers of the rows.
    static constexpr int entranceFrontId = 1588;
    static constexpr int entranceRearId = 1590;
    static constexpr int exitFrontId = 1585;
    static constexpr int exitRearId = 1586;
    static constexpr int backwardEntranceFrontId = 1592;
    static constexpr int backwardEntranceRearId = 1594;
    static constexpr int backwardExitFrontId = 1597;
    static constexpr int backwardExitRearId = 1600;
    static constexpr int beforeActionsId = 2456;
    static constexpr int exitControlOnceId = 3839;
    static constexpr int sensorsId = 1777;
    // The row labels.
    static constexpr int entranceLabelId = 1647;
    static constexpr int exitLabelId = 1648;
    static constexpr int backwardEntranceLabelId = 1650;
    static constexpr int backwardExitLabelId = 1652;
    static constexpr int setUpLabelId = 1897;
    static constexpr int speedLabelId = 1735;
    static constexpr int pullLabelId = 3122;
    static constexpr int shiftCalendarLabelId = 3021;
    static constexpr int actionSensors = 240;

    explicit CControls(int layoutId = templateId);
    std::optional<QColor> getTabColor() const override;

    void showRows(std::initializer_list<int> ids, bool visible);
    // Gives each row whose field is shown the next place from the top, so rows that share a
    // place in the layout never draw over each other.
    void arrangeRows();
    // The exit row goes below the backward entrance row, as a track that is driven both ways
    // shows them.
    void placeExitBelowBackwardEntrance() { exitBelowBackwardEntrance_ = true; }
    bool isShown(int id) const;

    EditChCtrl entrance;
    EditChCtrl exit;
    EditChCtrl backwardEntrance;
    EditChCtrl backwardExit;
    EditChCtrl setUp;
    EditChCtrl speed;
    EditChCtrl target;
    EditChCtrl robotTarget;
    EditChCtrl pull;
    EditChCtrl shiftCalendar;
    CheckChCtrl entranceRear;
    CheckChCtrl exitRear;
    CheckChCtrl backwardEntranceRear;
    CheckChCtrl backwardExitRear;
    CheckChCtrl beforeActions;
    CheckChCtrl exitControlOnce;

protected:
    bool OnInitDialog() override;

private:
    bool exitBelowBackwardEntrance_ = false;
};
