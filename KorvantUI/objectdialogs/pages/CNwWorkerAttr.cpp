#include "KorvantUI/objectdialogs/pages/CNwWorkerAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view workerAttributesClass = "CNwWorkerAttr";

using WorkerPage = CNwWorkerAttr;
constexpr std::array<DialogControlRow, 19> workerAttributesRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Priority:"},
    {WorkerPage::priorityId, DialogControlKind::placeholder, 0, 80, 7, 80, 12},
    {0, DialogControlKind::staticText, 0, 7, 24, 70, 10, u"Efficiency:"},
    {WorkerPage::efficiencyId, DialogControlKind::placeholder, 0, 80, 22, 80, 12},
    {0, DialogControlKind::staticText, 0, 163, 24, 20, 10, u"%"},
    {0, DialogControlKind::staticText, 0, 7, 39, 70, 10, u"Speed:"},
    {WorkerPage::speedId, DialogControlKind::placeholder, 0, 80, 37, 80, 12},
    {WorkerPage::speedUnitId, DialogControlKind::staticText, 0, 163, 39, 40, 10},
    {0, DialogControlKind::staticText, 0, 7, 54, 70, 10, u"Shift:"},
    {WorkerPage::shiftId, DialogControlKind::placeholder, 0, 80, 52, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 69, 70, 10, u"Broker:"},
    {WorkerPage::brokerId, DialogControlKind::placeholder, 0, 80, 67, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 84, 70, 10, u"Capacity:"},
    {WorkerPage::capacityId, DialogControlKind::placeholder, 0, 80, 82, 80, 12},
    {0, DialogControlKind::staticText, 0, 7, 101, 70, 10, u"Supply:"},
    {WorkerPage::servicesId, DialogControlKind::button, 0, 80, 98, 60, 14, u"Services"},
    {WorkerPage::servicesInheritId, DialogControlKind::placeholder, 0, 143, 100, 10, 10},
    {0, DialogControlKind::staticText, 0, 7, 118, 70, 10, u"Service: "},
    {WorkerPage::serviceId, DialogControlKind::staticText, 0, 80, 118, 160, 10, u"-"},
}};
constexpr DialogTemplate workerAttributesLayout{WorkerPage::templateId, 0, 260, 135,
                                                workerAttributesRows};

} // namespace

CNwWorkerAttr::CNwWorkerAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(workerAttributesLayout);
    setWindowTitle(SharedPages::tabTitle(workerAttributesClass));
}

std::optional<QColor> CNwWorkerAttr::getTabColor() const {
    return SharedPages::tabColor(workerAttributesClass);
}

QAbstractButton* CNwWorkerAttr::servicesButton() const {
    return button(servicesId);
}

QLabel* CNwWorkerAttr::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CNwWorkerAttr::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    // In the order in which the worker's values are read.
    const Created controls[] = {
        {priority, priorityId}, {efficiency, efficiencyId}, {speed, speedId},
        {shift, shiftId},       {broker, brokerId},         {capacity, capacityId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    if (!PageRows::takePlace(*this, servicesInherit, servicesInheritId))
        return false;
    priority.SetCharSet(ValidSyntax::signedDecimal);
    efficiency.SetCharSet(ValidSyntax::nonNegativeFloat);
    speed.SetCharSet(ValidSyntax::nonNegativeFloat);
    capacity.SetCharSet(ValidSyntax::signedDecimal);
    broker.field().setObjFilter(brokerClasses);
    if (QAbstractButton* services = servicesButton())
        connect(services, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionServices, false); });
    connect(&servicesInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionServicesInherit, false); });
    return true;
}
