#include "KorvantCore/reports/ui/NwHtmlReportEXDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportEXDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"

#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <string>

namespace {

CVantrixDialog* createExtendedReportDialog(NwObj& object) {
    return new CNwHtmlReportEXDialog(object.getObjLink());
}

// A content of line feeds only shows as empty.
QString shownContent(const std::string& content) {
    const bool blank =
        std::all_of(content.begin(), content.end(), [](char c) { return c == '\n'; });
    return blank ? QString() : QString::fromStdString(content);
}

// The editor's text with its non-breaking spaces, which the plain text would turn into spaces.
QString typedContent(const CNwHtmlReportEXContent& page) {
    QString text = page.editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void fill(const NwHtmlReportEX& report, CNwHtmlReportEXContent& page) {
    page.showContent(shownContent(report.content()), report.owns(NwHtmlReportEX::ownContent));
}

void apply(NwHtmlReportEX& report, const CNwHtmlReportEXContent& page) {
    if (report.origin() && page.inherit.GetCheck()) {
        report.followOriginContent();
    } else {
        std::string text = typedContent(page).toStdString();
        if (text.empty() || text.back() != '\n')
            text += '\n';
        report.setContent(text);
    }
    report.refresh();
}

} // namespace

void NwHtmlReportEXDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* report = dynamic_cast<NwHtmlReportEX*>(&object);
    if (report && code == actionShow) {
        // As the menu command: a report that cannot show says why in a box.
        report->handleMenuCommand(NwHtmlReportEX::showCommand);
        return;
    }
    auto* reportDialog = dynamic_cast<CNwHtmlReportEXDialog*>(dialog);
    CNwHtmlReportEXContent* page = reportDialog ? reportDialog->GetContentPage() : nullptr;
    if (!report || !page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*report, *page);
    else if (code == actionApply)
        apply(*report, *page);
}

void NwHtmlReportEXDialog::install() {
    ObjectDialogs::registerClass(
        {NwHtmlReportEX::Class(), createExtendedReportDialog, onDialogEvent, false});
}
