// The "General" page of an HTML report's dialog: the simulation's data shown in the report, the
// folder and file name it is saved to, the size of its window and the seconds between reloads,
// each inheritable, and the button that shows the report.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CHtmlReportGeneral : public CBasePropertyPage {
public:
    static constexpr int templateId = 4570;
    static constexpr int simNameId = 4571;
    static constexpr int simVersionId = 4572;
    static constexpr int inChargeId = 4573;
    static constexpr int saveDirId = 4574;
    static constexpr int saveFileId = 4575;
    static constexpr int windowWidthId = 4576;
    static constexpr int windowHeightId = 4577;
    static constexpr int refreshIntervalId = 4578;
    static constexpr int showId = 4579;
    // The action the report's object takes for "Show Report".
    static constexpr int showAction = 389;

    CHtmlReportGeneral();

    EditChCtrl simName;
    EditChCtrl simVersion;
    EditChCtrl inCharge;
    EditChCtrl saveDir;
    EditChCtrl saveFile;
    EditChCtrl windowWidth;
    EditChCtrl windowHeight;
    EditChCtrl refreshInterval;

protected:
    bool OnInitDialog() override;
};
