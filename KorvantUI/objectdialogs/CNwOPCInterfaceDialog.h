// The dialog of an OPC UA client object: its name and label over the "Attributes" page (server
// name, Active, the item buttons) and the "Statistics" page, which the core fills and reads back
// through the pages' accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwOPCInterfaceAttr;
class CNwOPC_UA_Statistics;

class KORVANT_UI_API CNwOPCInterfaceDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 6910;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwOPCInterfaceDialog(ObjLink* link);

    int CreateDlg() override;
    CNwOPCInterfaceAttr* attributesPage() const;
    CNwOPC_UA_Statistics* statisticsPage() const;
};
