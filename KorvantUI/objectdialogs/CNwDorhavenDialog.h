// The dialog of a Dorhaven interface object: name and label, and the pages "Connection",
// "Import", "Export" and the user-defined attributes, which the core fills and reads back
// through the accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwDorhavenData;
class CNwDorhavenExport;
class CNwDorhavenImport;

class KORVANT_UI_API CNwDorhavenDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1499;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwDorhavenDialog(ObjLink* link);

    int CreateDlg() override;
    CNwDorhavenData* GetDorhavenDataPage() const;
    CNwDorhavenImport* GetDorhavenImportPage() const;
    CNwDorhavenExport* GetDorhavenExportPage() const;
};
