// The dialog of the OPC client objects: name and label over the "Attributes" page (host and
// server name, Active, the item buttons), a statistics page and the user-defined attributes,
// which the core fills and reads back through the pages' accessors. An OPC DA client's form has
// the host name, the server browsing and the I/O statistics; an OPC UA client's form neither
// host nor browsing, and the OPC UA statistics.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwOPCInterfaceAttr;
class CNwOPCInterfaceIOStatistics;
class CNwOPC_UA_Statistics;

class KORVANT_UI_API CNwOPCInterfaceDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 6910;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwOPCInterfaceDialog(ObjLink* link);

    // The pages of the form that classicOpc chooses, then the window.
    int CreateDlg() override;
    CNwOPCInterfaceAttr* attributesPage() const;
    CNwOPC_UA_Statistics* statisticsPage() const;
    CNwOPCInterfaceIOStatistics* ioStatisticsPage() const;

    // Set before the window is made: the OPC DA client's form.
    bool classicOpc = false;

protected:
    void OnInitDialog() override;
};
