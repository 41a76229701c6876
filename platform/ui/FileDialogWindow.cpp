/*
 * Turns a request into a Qt file dialog, runs it modally and reads the choice back from its
 * widgets. The converted filter list serves twice: it fills the dialog, and afterwards the
 * selected filter is looked up in it to get the index. That index therefore counts description and
 * pattern pairs from 0.
 */
#include "platform/ui/FileDialogWindow.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" as Qt's name filters, one per pair.
QStringList nameFilters(std::u16string_view filter) {
    // The closing "||" leaves empty parts at the end: two pairs split into six parts, and the loop
    // stops at the empty fifth one.
    const QStringList parts = toQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString description = parts[i];
        // Qt reads the patterns from the parentheses at the end, so a description's own are cut
        // off first: "Text Files (*.txt)" and "*.txt" give "Text Files (*.txt)", not the pattern
        // twice.
        description.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
        QString patterns = parts[i + 1];
        // Qt separates patterns by spaces: "*.bmp;*.dib" becomes "*.bmp *.dib".
        patterns.replace(u';', u' ');
        filters << description + " (" + patterns.simplified() + ")";
    }
    return filters;
}

} // namespace

std::optional<FileDialogWindow::Choice> FileDialogWindow::show(const Request& request) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QFileDialog dialog;
    dialog.setObjectName("FileDialog");
    // Qt's own dialog has a widget layout, which the check box below is added to; a native one
    // would not show it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(toQString(request.defaultExtension));
    if (!request.proposal.empty())
        dialog.selectFile(toQString(request.proposal));
    if (!request.title.empty())
        dialog.setWindowTitle(toQString(request.title));
    if (!request.places.empty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const std::u16string& place : request.places)
            places << QUrl::fromLocalFile(toQString(place));
        dialog.setSidebarUrls(places);
    }
    QCheckBox* checkBox = nullptr;
    if (!request.open && !request.checkBoxText.empty()) {
        checkBox = new QCheckBox(toQString(request.checkBoxText), &dialog);
        checkBox->setObjectName("checkBox");
        checkBox->setChecked(request.checkBoxState);
        // A new row under the existing ones, spanning to the last column.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(checkBox, grid->rowCount(), 0, 1, -1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    Choice choice;
    choice.path = dialog.selectedFiles().front().toStdString();
    // The first equal filter counts; -1 when the selected one is not in the list.
    choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    choice.checkBoxState = checkBox && checkBox->isChecked();
    return choice;
}
