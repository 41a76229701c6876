#include "KorvantUI/objectdialogs/pages/CImporter.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"

#include <array>

namespace {

using Processing = CImporter;
constexpr std::array<DialogControlRow, 18> processingImporterRows = {{
    {Processing::commonResourcesId, DialogControlKind::placeholder, 0, 7, 4, 120, 12},
    {0, DialogControlKind::groupBox, 0, 4, 18, 252, 106},
    {Processing::activeId, DialogControlKind::placeholder, 0, 10, 18, 50, 12},
    {Processing::servicesId, DialogControlKind::button, 0, 10, 34, 50, 14, u"Services"},
    {Processing::servicesInheritId, DialogControlKind::placeholder, 0, 63, 36, 10, 10},
    {Processing::interruptibleId, DialogControlKind::placeholder, 0, 10, 52, 180, 12},
    {1668, DialogControlKind::staticText, 0, 10, 68, 70, 10, u"Priority:"},
    {Processing::priorityId, DialogControlKind::placeholder, 0, 84, 66, 50, 12},
    {Processing::releaseAllId, DialogControlKind::placeholder, 0, 10, 82, 230, 12},
    {1675, DialogControlKind::staticText, 0, 10, 98, 70, 10, u"Broker:"},
    {Processing::brokerId, DialogControlKind::placeholder, 0, 84, 96, 165, 12},
    {0, DialogControlKind::groupBox, 0, 4, 128, 252, 60},
    {3885, DialogControlKind::staticText, 0, 10, 140, 70, 10, u"Request control:"},
    {Processing::requestControlId, DialogControlKind::placeholder, 0, 84, 138, 165, 12},
    {3886, DialogControlKind::staticText, 0, 10, 156, 70, 10, u"Receive control:"},
    {Processing::receiveControlId, DialogControlKind::placeholder, 0, 84, 154, 165, 12},
    {3887, DialogControlKind::staticText, 0, 10, 172, 70, 10, u"Release control:"},
    {Processing::releaseControlId, DialogControlKind::placeholder, 0, 84, 170, 165, 12},
}};
constexpr DialogTemplate processingImporterTemplate{Processing::templateId, 0, 260, 192,
                                                    processingImporterRows};

ImporterPageLayout importerPageLayout(std::string_view pageClass, int services,
                                      int servicesInherit) {
    return {pageClass,
            processingImporterTemplate,
            Processing::commonResourcesId,
            Processing::activeId,
            Processing::servicesId,
            Processing::servicesInheritId,
            Processing::interruptibleId,
            Processing::priorityId,
            Processing::releaseAllId,
            Processing::brokerId,
            Processing::requestControlId,
            Processing::receiveControlId,
            Processing::releaseControlId,
            services,
            servicesInherit};
}

const ImporterPageLayout processingLayout =
    importerPageLayout("CImporter", Processing::actionServices, Processing::actionServicesInherit);
const ImporterPageLayout setUpLayout = importerPageLayout(
    "CSetupImporter", CSetupImporter::actionServices, CSetupImporter::actionServicesInherit);

} // namespace

CImporter::CImporter() : ImporterPage(processingLayout) {}

CImporter::CImporter(const ImporterPageLayout& layout) : ImporterPage(layout) {}

CSetupImporter::CSetupImporter() : CImporter(setUpLayout) {}
