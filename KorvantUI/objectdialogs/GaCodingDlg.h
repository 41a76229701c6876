// The dialog of a genetic-algorithm coding: a list dialog whose first page shows the coding's
// table, followed by the coding's attributes, its genetic operators and the user-defined
// attributes. The four codings differ in their template and in those two pages.
#pragma once

#include "KorvantUI/framework/ListDlg.h"

class GaContents;

class KORVANT_UI_API GaCodingDlg : public ListDlg {
public:
    static constexpr int acceleratorId = 1409;

    int CreateDlg() override;
    GaContents* GetGaContentsPage() const;

protected:
    // Takes over one user of the link; the contents page shows the table of the coding behind it.
    GaCodingDlg(int templateId, ObjLink* link);
    // The coding's own pages, then the user-defined attributes.
    void addCodingPages(CBasePropertyPage* attributes, CBasePropertyPage* operators);

private:
    int templateId_;
};
