// The dialog of a worker: its Attributes, Failures, Controls, Statistics and User-defined
// pages. The Controls page is the exporter's without its shift calendar row: a worker follows
// its pool's calendar and names its shift on the Attributes page.
#pragma once

#include "KorvantUI/objectdialogs/CMatTokenDialog.h"

class CExporterControls;
class CNwWorkerAttr;
class CWorkerStatistics;

class KORVANT_UI_API CNwWorkerDialog : public CMatTokenDialog {
public:
    static constexpr int templateId = 1515;

    // Takes over one user of the link.
    explicit CNwWorkerDialog(ObjLink* link);
    CNwWorkerAttr* GetNwWorkerAttrPage() const;
    CExporterControls* GetExporterControlsPage() const;
    CWorkerStatistics* GetWorkerStatisticsPage() const;

protected:
    void OnInitDialog() override;
};
