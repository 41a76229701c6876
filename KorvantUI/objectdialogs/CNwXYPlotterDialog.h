// The dialog of an XY plotter: the pages "Settings" and "Channels", filled and applied by the
// core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CXYPlot_Settings;
class CXYPlot_YChannels;

class KORVANT_UI_API CNwXYPlotterDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1347;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwXYPlotterDialog(ObjLink* link);

    int CreateDlg() override;
    CXYPlot_Settings* GetSettingsPage() const;
    CXYPlot_YChannels* GetChannelsPage() const;
};
