// The "Times" page of a station's dialog: the processing, set-up, recovery and cycle time, each
// a distribution with its parameters, when the recovery time starts, and for the conveyors
// that move a unit across the moving time, hidden until their dialogs show it. The core fills and
// reads the fields; the page shows the parameters of the distribution last picked or entered.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"

class KORVANT_UI_API CTimes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1223;
    static constexpr int hintId = 1666;
    static constexpr int processingTimeId = 1571;
    // Where buffers show their dwell time, over the processing time.
    static constexpr int dwellTimeId = 3504;
    static constexpr int setupTimeId = 1573;
    static constexpr int recoveryTimeId = 1572;
    static constexpr int recoveryStartId = 1680;
    static constexpr int cycleTimeId = 1574;
    static constexpr int processingLabelId = 1575;
    static constexpr int setupLabelId = 1576;
    static constexpr int cycleLabelId = 1578;
    static constexpr int movingLabelId = 3171;
    static constexpr int movingTimeId = 3172;
    // Where a converter's dialog shows its moving time.
    static constexpr int converterMovingTimeId = 3602;
    static constexpr int recoveryLabelId = 1577;
    static constexpr int recoveryStartLabelId = 2469;

    CTimes();
    std::optional<QColor> getTabColor() const override;
    // The buffers' look: the dwell time, without its distribution, over the processing time,
    // and no set-up time.
    void showDwellTimeOnly();
    // The look of stations that neither process nor set up: the recovery and cycle times only.
    void hideProcessingAndSetUpTimes();
    // The look of conveyors that neither process, set up nor cycle: the recovery rows only.
    void showRecoveryTimeOnly();
    // The moving time's label and field.
    void showMovingTime(bool shown);
    // 3602 under a converter's attributes, else 3172.
    int movingTimeFieldId() const { return movingTimeFieldId_; }
    // The fluid objects' look: the set-up time alone.
    void showSetupTimeOnly();
    // The portioners' look: the set-up and the recovery time.
    void showSetUpAndRecoveryTimeOnly();

    ComboEditChCtrl processingTime;
    ComboEditChCtrl dwellTime;
    ComboEditChCtrl setupTime;
    ComboEditChCtrl recoveryTime;
    ComboChCtrl recoveryStart;
    ComboEditChCtrl cycleTime;
    ComboEditChCtrl movingTime;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHintOf(ComboEditChCtrl& time);

    int movingTimeFieldId_ = movingTimeId;
};
