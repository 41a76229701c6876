// The dialog of a generator: the pages "Times" and "Controls", filled and applied by the core
// through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CGeneratorControls;
class CGeneratorTimes;

class KORVANT_UI_API CGeneratorDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1547;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CGeneratorDialog(ObjLink* link);

    int CreateDlg() override;
    CGeneratorTimes* GetTimesPage() const;
    CGeneratorControls* GetControlsPage() const;
};
