// The "Attributes" page of a worker pool's dialog: the button that opens its creation table
// with the table's inherit button, whether its workers take job orders only at home and may
// work remotely, how they travel, and the broker, shift calendar and parts buffer paths, each
// with its inherit state. The core fills and reads the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CNwWorkerPoolAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1645;
    static constexpr int creationTableId = 3039;
    static constexpr int creationTableInheritId = 3040;
    static constexpr int jobOrdersInPoolOnlyId = 2394;
    static constexpr int remoteWorkId = 3191;
    static constexpr int travelModeId = 3190;
    static constexpr int brokerId = 1673;
    static constexpr int shiftCalendarId = 2859;
    static constexpr int partsBufferId = 3203;
    // The creation table opens in the table editor; its inherit button toggled.
    static constexpr int actionCreationTable = 440;
    static constexpr int actionCreationTableInherit = 441;

    CNwWorkerPoolAttributes();
    std::optional<QColor> getTabColor() const override;
    QAbstractButton* creationTableButton() const;

    CInheritButton creationTableInherit;
    CheckChCtrl jobOrdersInPoolOnly;
    CheckChCtrl remoteWork;
    ComboChCtrl travelMode;
    EditPushChCtrl broker;
    EditPushChCtrl shiftCalendar;
    EditPushChCtrl partsBuffer;

protected:
    bool OnInitDialog() override;
};
