#include "KorvantUI/objectdialogs/pages/CNwDorhavenExport.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using ExportPage = CNwDorhavenExport;

constexpr std::array<DialogControlRow, 6> dorhavenExportRows = {{
    {0, Kind::staticText, 0, 7, 9, 90, 10, u"HTMLReport:"},
    {ExportPage::reportId, Kind::placeholder, 0, 100, 7, 180, 12},
    {0, Kind::staticText, 0, 7, 27, 90, 10, u"Target folder:"},
    {ExportPage::targetFolderId, Kind::placeholder, 0, 100, 25, 180, 12},
    {ExportPage::targetFolderChoiceId, Kind::placeholder, 0, 100, 25, 180, 12},
    {ExportPage::exportId, Kind::button, 0, 230, 45, 50, 14, u"Export"},
}};
constexpr DialogTemplate dorhavenExportLayout{ExportPage::templateId, 0, 287, 66,
                                              dorhavenExportRows};

} // namespace

CNwDorhavenExport::CNwDorhavenExport() : CBasePropertyPage(templateId) {
    DialogTemplates::add(dorhavenExportLayout);
    setWindowTitle(QStringLiteral("Export"));
}

bool CNwDorhavenExport::OnCommand(int command) {
    if (parentCreationFailed(this) || command != exportId)
        return false;
    invokeOwnerAttribute(this, actionExport, false);
    return true;
}

long CNwDorhavenExport::OnBrowseClicked(std::uintptr_t, std::intptr_t lParam) {
    if (lParam == targetFolderChoiceId)
        invokeOwnerAttribute(this, actionSelectTargetFolder, false);
    return 1;
}

bool CNwDorhavenExport::OnInitDialog() {
    if (QAbstractButton* start = button(exportId))
        connect(start, &QAbstractButton::clicked, this, [this] { OnCommand(exportId); });
    DialogTemplates::setControlId(targetFolder, targetFolderId);
    placeOver(targetFolder, targetFolderId);
    targetFolder.SetAllowEmpty(1);
    DialogTemplates::setControlId(targetFolderChoice, targetFolderChoiceId);
    placeOver(targetFolderChoice, targetFolderChoiceId);
    targetFolderChoice.SetAllowEmpty(1);
    targetFolderChoice.EnableBrowseButton(true);
    targetFolderChoice.setReadOnly(true);
    // The core shows the choice instead when a web client is set.
    targetFolder.show();
    targetFolderChoice.hide();
    if (!report.createControl(*this, reportId, 0))
        return false;
    report.field().setObjFilter("NwHtmlReportEX;NwHtmlReport");
    report.field().setEditType(2);
    return true;
}
