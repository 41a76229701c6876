#include "KorvantUI/objectdialogs/pages/CNwWorkplaceAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::string_view workplaceAttributesClass = "CNwWorkplaceAttr";

using WorkplacePage = CNwWorkplaceAttr;
constexpr std::array<DialogControlRow, 5> workplaceAttributesRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Station:"},
    {WorkplacePage::stationId, DialogControlKind::placeholder, 0, 90, 7, 160, 12},
    {WorkplacePage::servicesId, DialogControlKind::button, 0, 90, 23, 100, 14,
     u"Supported Services"},
    {WorkplacePage::servicesInheritId, DialogControlKind::placeholder, 0, 193, 25, 10, 10},
    {WorkplacePage::workerStaysId, DialogControlKind::placeholder, 0, 7, 42, 240, 12},
}};
constexpr DialogTemplate workplaceAttributesLayout{WorkplacePage::templateId, 0, 260, 60,
                                                   workplaceAttributesRows};

} // namespace

CNwWorkplaceAttr::CNwWorkplaceAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(workplaceAttributesLayout);
    setWindowTitle(SharedPages::tabTitle(workplaceAttributesClass));
}

std::optional<QColor> CNwWorkplaceAttr::getTabColor() const {
    return SharedPages::tabColor(workplaceAttributesClass);
}

QAbstractButton* CNwWorkplaceAttr::servicesButton() const {
    return button(servicesId);
}

bool CNwWorkplaceAttr::OnInitDialog() {
    if (!station.createControl(*this, stationId, 0) ||
        !workerStays.createControl(*this, workerStaysId, 0) ||
        !PageRows::takePlace(*this, servicesInherit, servicesInheritId))
        return false;
    station.field().setObjFilter(stationClasses);
    workerStays.SetCheckBoxName(QStringLiteral("Worker stays here after completing the job"));
    if (QAbstractButton* services = servicesButton())
        connect(services, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionServices, false); });
    connect(&servicesInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionServicesInherit, false); });
    return true;
}
