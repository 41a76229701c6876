// The dialog of an extended HTML report: name and label, the "Show Report" button, and the
// pages "Content" and the user-defined attributes, which the core fills and reads back. Cancel
// asks before it drops a changed content.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwHtmlReportEXContent;

class KORVANT_UI_API CNwHtmlReportEXDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3828;
    static constexpr int acceleratorId = 1745;
    static constexpr int showReportId = 2917;
    static constexpr int actionShowReport = 390;
    // "The source code has been changed.\nDo you want to apply your changes?"
    static constexpr int applyChangesQuestion = 8425;

    // Takes over one user of the link.
    explicit CNwHtmlReportEXDialog(ObjLink* link);

    int CreateDlg() override;
    bool OnCommand(int command) override;
    // With Shift held, or an unchanged content, at once; else Yes applies first and Cancel
    // keeps the dialog open.
    void OnCancel() override;
    CNwHtmlReportEXContent* GetContentPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
