// The dialog of a lockout zone: name, label and the inheritable "Active" switch over the pages
// "Controls", "Objects", "Statistics" and the user-defined attributes, in their kinds' colours;
// filled and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class CNwLockoutZoneControls;
class CNwLockoutZoneResources;
class CNwLockoutZoneStatistics;

class KORVANT_UI_API CNwLockoutZoneDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3510;
    static constexpr int acceleratorId = 1745;
    static constexpr int activeId = 3511;

    // Takes over one user of the link.
    explicit CNwLockoutZoneDialog(ObjLink* link);

    int CreateDlg() override;
    CNwLockoutZoneControls* GetLockoutZoneControlsPage() const;
    CNwLockoutZoneResources* GetLockoutZoneResourcesPage() const;
    CNwLockoutZoneStatistics* GetLockoutZoneStatisticsPage() const;

    CheckChCtrl active;

protected:
    void OnInitDialog() override;
};
