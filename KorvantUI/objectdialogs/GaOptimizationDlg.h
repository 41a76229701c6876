// The dialog of a genetic-algorithm optimisation: the pages "Settings", "Goal", "Selection",
// "Controls", "Recording" and "User-defined", filled and applied by the core through the page
// accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class GaOptControls;
class GaOptGoal;
class GaOptRecording;
class GaOptSelection;
class GaOptSettings;

class KORVANT_UI_API GaOptimizationDlg : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1394;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit GaOptimizationDlg(ObjLink* link);

    int CreateDlg() override;
    GaOptSettings* GetGaOptSettingsPage() const;
    GaOptGoal* GetGaOptGoalPage() const;
    GaOptSelection* GetGaOptSelectionPage() const;
    GaOptControls* GetGaOptControlsPage() const;
    GaOptRecording* GetGaOptRecordingPage() const;
};
