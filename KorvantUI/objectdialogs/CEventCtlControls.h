// The Controls page of the event controller's dialog: the run buttons with the ribbon's images
// and tool tips, the speed slider and the real-time factor, each handing its action to the core
// for the dialog's controller. The core sets and reads the slider and the factor.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class CBaseEdit;
class CSpinButtonCtrl;
class QCheckBox;
class QSlider;

class KORVANT_UI_API CEventCtlControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1281;
    static constexpr int speedSliderId = 1733;
    static constexpr int realtimeBoxId = 1746;
    static constexpr int realtimeFieldId = 1747;
    static constexpr int realtimeSpinId = 3350;
    // The actions of the slider and the real-time box.
    static constexpr int actionSpeed = 1;
    static constexpr int actionRealtime = 8;

    CEventCtlControls();

    bool OnCommand(int command) override;

    QSlider* speedSlider() const { return slider_; }
    // The core's position of the slider, which is no move of the user's.
    void showSpeedPosition(int position);
    QCheckBox* realtimeBox() const;
    CBaseEdit* realtimeField() const { return factor_; }
    CSpinButtonCtrl* realtimeSpin() const { return spin_; }
    // The factor field follows the box: it takes input only while real time is on.
    void enableRealtimeField();

protected:
    bool OnInitDialog() override;

private:
    // The images and tool tips of the ribbon's commands that the buttons stand for.
    void showCommandImages();
    // A move of the slider: the core reads its position as the new speed.
    void speedMoved();

    QSlider* slider_ = nullptr;
    CBaseEdit* factor_ = nullptr;
    CSpinButtonCtrl* spin_ = nullptr;
};
