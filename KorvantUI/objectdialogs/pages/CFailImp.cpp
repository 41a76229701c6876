#include "KorvantUI/objectdialogs/pages/CFailImp.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Failure = CFailImp;
constexpr std::array<DialogControlRow, 16> failureImporterRows = {{
    {0, DialogControlKind::groupBox, 0, 4, 4, 252, 118},
    {Failure::activeId, DialogControlKind::placeholder, 0, 10, 4, 50, 12},
    {Failure::servicesId, DialogControlKind::button, 0, 10, 20, 50, 14, u"Services"},
    {Failure::servicesInheritId, DialogControlKind::placeholder, 0, 63, 22, 10, 10},
    {Failure::interruptibleId, DialogControlKind::placeholder, 0, 10, 38, 180, 12},
    {1668, DialogControlKind::staticText, 0, 10, 54, 70, 10, u"Priority:"},
    {Failure::priorityId, DialogControlKind::placeholder, 0, 84, 52, 50, 12},
    {Failure::releaseAllId, DialogControlKind::placeholder, 0, 10, 68, 230, 12},
    {1675, DialogControlKind::staticText, 0, 10, 84, 70, 10, u"Broker:"},
    {Failure::brokerId, DialogControlKind::placeholder, 0, 84, 82, 165, 12},
    {3885, DialogControlKind::staticText, 0, 10, 128, 70, 10, u"Request control:"},
    {Failure::requestControlId, DialogControlKind::placeholder, 0, 84, 126, 165, 12},
    {3886, DialogControlKind::staticText, 0, 10, 144, 70, 10, u"Receive control:"},
    {Failure::receiveControlId, DialogControlKind::placeholder, 0, 84, 142, 165, 12},
    {3887, DialogControlKind::staticText, 0, 10, 160, 70, 10, u"Release control:"},
    {Failure::releaseControlId, DialogControlKind::placeholder, 0, 84, 158, 165, 12},
}};
constexpr DialogTemplate failureImporterTemplate{Failure::templateId, 0, 260, 178,
                                                 failureImporterRows};

const ImporterPageLayout failurePageLayout{"CFailImp",
                                           failureImporterTemplate,
                                           0,
                                           Failure::activeId,
                                           Failure::servicesId,
                                           Failure::servicesInheritId,
                                           Failure::interruptibleId,
                                           Failure::priorityId,
                                           Failure::releaseAllId,
                                           Failure::brokerId,
                                           Failure::requestControlId,
                                           Failure::receiveControlId,
                                           Failure::releaseControlId,
                                           Failure::actionServices,
                                           Failure::actionServicesInherit};

} // namespace

CFailImp::CFailImp() : ImporterPage(failurePageLayout) {}
