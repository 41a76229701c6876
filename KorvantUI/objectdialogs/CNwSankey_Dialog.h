// The dialog of a Sankey diagram: the pages "Attributes", "Objects" and "User-defined" in their
// kinds' colours, the "Collect data" switch and the button that shows or hides the diagram; filled
// and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class CNwSankey_Attribute;
class CNwSankey_Objects;
class QPushButton;

class KORVANT_UI_API CNwSankey_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3946;
    static constexpr int acceleratorId = 1745;
    static constexpr int showDiagramId = 3947;
    static constexpr int collectDataId = 3948;
    // The action the "Show Diagram" button asks of the diagram.
    static constexpr int showDiagramAction = 3947;

    // Takes over one user of the link.
    explicit CNwSankey_Dialog(ObjLink* link);

    int CreateDlg() override;
    CNwSankey_Attribute* GetNwSankeyAttributePage() const;
    CNwSankey_Objects* GetNwSankeyObjectsPage() const;
    QPushButton* showDiagramButton() const;

    CheckChCtrl collectData;

protected:
    void OnInitDialog() override;
};
