// The "Controls" page of a lockout zone's dialog: the methods run when the zone stops and when it
// resumes, and its stop mode, each with its inherit state. The core fills and reads the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CNwLockoutZoneControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 3514;
    static constexpr int stopControlId = 3515;
    static constexpr int resumeControlId = 3516;
    static constexpr int stopModeId = 3517;
    // The kinds whose names a new control method gets.
    static constexpr int stopMethodType = 71;
    static constexpr int resumeMethodType = 72;

    CNwLockoutZoneControls();
    std::optional<QColor> getTabColor() const override;

    EditPushChCtrl stopControl;
    EditPushChCtrl resumeControl;
    ComboChCtrl stopMode;

protected:
    bool OnInitDialog() override;
};
