// The dialog of a broker: its Controls, Statistics and User-defined pages, and the View menu's
// tables of its waiting and satisfied importers and of the services offered.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CBrokerControls;
class CBrokerStatistics;

class KORVANT_UI_API CNwBrokerDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1239;
    static constexpr int acceleratorId = 1238;

    // Takes over one user of the link.
    explicit CNwBrokerDialog(ObjLink* link);

    int CreateDlg() override;
    CBrokerControls* GetBrokerControlsPage() const;
    CBrokerStatistics* GetBrokerStatisticsPage() const;
};
