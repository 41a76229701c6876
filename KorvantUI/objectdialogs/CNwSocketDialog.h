// The dialog of a socket: name, label and the "On" switch over the pages "Attributes",
// "Sessions" and the user-defined attributes; filled and applied by the core through the page
// accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwSocketAttribute;
class CNwSocketSessions;
class QAbstractButton;

class KORVANT_UI_API CNwSocketDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1440;
    static constexpr int acceleratorId = 1745;
    static constexpr int onId = 2639;

    // Takes over one user of the link.
    explicit CNwSocketDialog(ObjLink* link);

    int CreateDlg() override;
    CNwSocketAttribute* GetNwSocketAttributePage() const;
    CNwSocketSessions* GetNwSocketSessionsPage() const;
    // "On"; null until the dialog is created.
    QAbstractButton* onBox() const;
};
