// The dialog of a worker pool: its Attributes, Statistics, Controls and User-defined pages,
// and the menu commands that open tables of its working and its assigned workers.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwWorkerPoolAttributes;
class CNwWorkerPoolStatistics;
class CNwWorkplaceCtrl;

class KORVANT_UI_API CNwWorkerPoolDialog : public BlockDialog {
public:
    static constexpr int templateId = 1309;
    static constexpr int actionWorkingWorkers = 442;
    static constexpr int actionAssignedWorkers = 443;

    // Takes over one user of the link.
    explicit CNwWorkerPoolDialog(ObjLink* link);
    CNwWorkerPoolAttributes* GetNwWorkerPoolAttributePage() const;
    CNwWorkerPoolStatistics* GetNwWorkerPoolStatisticsPage() const;
    CNwWorkplaceCtrl* GetWorkplaceControlsPage() const;
};
