#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::string_view workerPoolAttributesClass = "CNwWorkerPoolAttributes";

using PoolPage = CNwWorkerPoolAttributes;
constexpr std::array<DialogControlRow, 13> workerPoolAttributesRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Workers:"},
    {PoolPage::creationTableId, DialogControlKind::button, 0, 90, 6, 80, 14, u"Creation Table"},
    {PoolPage::creationTableInheritId, DialogControlKind::placeholder, 0, 173, 8, 10, 10},
    {PoolPage::jobOrdersInPoolOnlyId, DialogControlKind::placeholder, 0, 7, 25, 200, 12,
     u"Get job orders in the pool only"},
    {PoolPage::remoteWorkId, DialogControlKind::placeholder, 0, 7, 40, 200, 12,
     u"Workers can work remotely"},
    {0, DialogControlKind::staticText, 0, 7, 57, 80, 10, u"Travel mode:"},
    {PoolPage::travelModeId, DialogControlKind::placeholder, 0, 90, 55, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 74, 80, 10, u"Broker:"},
    {PoolPage::brokerId, DialogControlKind::placeholder, 0, 90, 72, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 91, 80, 10, u"Shift calendar:"},
    {PoolPage::shiftCalendarId, DialogControlKind::placeholder, 0, 90, 89, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 108, 80, 10, u"Parts buffer:"},
    {PoolPage::partsBufferId, DialogControlKind::placeholder, 0, 90, 106, 160, 12},
}};
constexpr DialogTemplate workerPoolAttributesLayout{PoolPage::templateId, 0, 260, 125,
                                                    workerPoolAttributesRows};

} // namespace

CNwWorkerPoolAttributes::CNwWorkerPoolAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(workerPoolAttributesLayout);
    setWindowTitle(SharedPages::tabTitle(workerPoolAttributesClass));
}

std::optional<QColor> CNwWorkerPoolAttributes::getTabColor() const {
    return SharedPages::tabColor(workerPoolAttributesClass);
}

QAbstractButton* CNwWorkerPoolAttributes::creationTableButton() const {
    return button(creationTableId);
}

bool CNwWorkerPoolAttributes::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {jobOrdersInPoolOnly, jobOrdersInPoolOnlyId},
        {remoteWork, remoteWorkId},
        {travelMode, travelModeId},
        {broker, brokerId},
        {shiftCalendar, shiftCalendarId},
        {partsBuffer, partsBufferId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    if (!PageRows::takePlace(*this, creationTableInherit, creationTableInheritId))
        return false;
    jobOrdersInPoolOnly.SetCheckBoxName(QStringLiteral("Get job orders in the pool only"));
    remoteWork.SetCheckBoxName(QStringLiteral("Workers can work remotely"));
    if (QAbstractButton* table = creationTableButton())
        connect(table, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionCreationTable, false); });
    connect(&creationTableInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionCreationTableInherit, false); });
    return true;
}
