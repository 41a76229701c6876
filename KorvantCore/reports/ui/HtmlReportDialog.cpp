#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"

#include <QString>

namespace {

CVantrixDialog* createReportDialog(NwObj& object) {
    return new CNwHtmlReportDialog(object.getObjLink());
}

} // namespace

void HtmlReportDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* report = dynamic_cast<NwHtmlReport*>(&object);
    if (report && code == actionShow) {
        report->show();
        return;
    }
    auto* reportDialog = dynamic_cast<CNwHtmlReportDialog*>(dialog);
    CHtmlReportGeneral* page = reportDialog ? reportDialog->GetGeneralPage() : nullptr;
    if (!report || !page || !page->isCreated())
        return;
    const std::pair<EditChCtrl*, NwHtmlReport::OwnFlag> fields[] = {
        {&page->simName, NwHtmlReport::ownSimName},
        {&page->simVersion, NwHtmlReport::ownSimVersion},
        {&page->inCharge, NwHtmlReport::ownInCharge},
        {&page->saveDir, NwHtmlReport::ownSaveDir},
        {&page->saveFile, NwHtmlReport::ownSaveFile},
        {&page->windowWidth, NwHtmlReport::ownWindowWidth},
        {&page->windowHeight, NwHtmlReport::ownWindowHeight},
        {&page->refreshInterval, NwHtmlReport::ownRefreshInterval},
    };
    for (const auto& [field, flag] : fields) {
        if (code == actionFill) {
            const std::u16string text =
                QString::fromStdString(report->valueText(flag)).toStdU16String();
            field->SetEditField(text.c_str());
            field->SetChangeFlag(report->owns(flag));
        } else if (code == actionApply) {
            report->applyValueText(flag, field->GetEditFieldUtf8(), field->GetChangeFlag());
        }
    }
}

void HtmlReportDialog::install() {
    ObjectDialogs::registerClass({NwHtmlReport::Class(), createReportDialog, onDialogEvent, false});
}
