// The dialog of a trigger object: the pages "Times", "Values", "Actions" and "Representation",
// filled and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CTriggerActions;
class CTriggerRepresentation;
class CTriggerTimes;
class CTriggerValues;

class KORVANT_UI_API CNwTriggerDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1540;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwTriggerDialog(ObjLink* link);

    int CreateDlg() override;
    CTriggerTimes* GetTimesPage() const;
    CTriggerValues* GetValuesPage() const;
    CTriggerActions* GetActionsPage() const;
    CTriggerRepresentation* GetRepresentationPage() const;
};
