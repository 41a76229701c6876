// The dialog of an HTML report: its name and label over the "General" and "Structure" pages,
// which the core fills and reads back through the pages' accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CHtmlReportGeneral;
class CHtmlReportStructure;

class KORVANT_UI_API CNwHtmlReportDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 4580;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the report.
    explicit CNwHtmlReportDialog(ObjLink* link);

    int CreateDlg() override;
    CHtmlReportGeneral* GetGeneralPage() const;
    CHtmlReportStructure* GetStructurePage() const;
};
