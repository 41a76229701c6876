// The "Attributes" page of a worker's dialog: the priority with which its exporter offers it,
// how efficiently and how fast it works and walks, its shift, its broker and how many parts it
// carries, each with its inherit state; the button that opens its services with their inherit
// button, and the service it serves now. The core fills and reads the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QAbstractButton;
class QLabel;

class KORVANT_UI_API CNwWorkerAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1405;
    static constexpr int priorityId = 1671;
    static constexpr int efficiencyId = 3075;
    static constexpr int speedId = 3044;
    static constexpr int speedUnitId = 1722;
    static constexpr int shiftId = 2393;
    static constexpr int brokerId = 1673;
    static constexpr int capacityId = 3199;
    static constexpr int servicesId = 1678;
    static constexpr int servicesInheritId = 3046;
    static constexpr int serviceId = 1580;
    static constexpr const char* brokerClasses = "NwBroker";
    // The services open in the table editor; their inherit button toggled.
    static constexpr int actionServices = 425;
    static constexpr int actionServicesInherit = 420;

    CNwWorkerAttr();
    std::optional<QColor> getTabColor() const override;
    QAbstractButton* servicesButton() const;
    // The texts the core writes: the speed's unit and the service served now.
    QLabel* label(int id) const;

    EditChCtrl priority;
    EditChCtrl efficiency;
    EditChCtrl speed;
    EditChCtrl shift;
    EditPushChCtrl broker;
    EditChCtrl capacity;
    CInheritButton servicesInherit;

protected:
    bool OnInitDialog() override;
};
