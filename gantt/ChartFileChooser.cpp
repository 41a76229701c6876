/*
 * Runs a modal Qt file dialog for opening or saving a chart file, with German or English texts.
 * The path is both the suggestion and the result, cut to the same longest length each way, and it
 * changes only when a file was accepted.
 */
#include "gantt/ChartFileChooser.h"

#include "platform/ui/UiApplication.h"

#include <QFileDialog>

namespace gantt {

namespace {

constexpr int germanLanguage = 1;

} // namespace

void ChartFileChooser::configure(QFileDialog& dialog, int mode, int languageCode) {
    // Every other language code gets the English texts.
    const bool german = languageCode == germanLanguage;
    const bool open = mode == openMode;
    dialog.setWindowTitle(
        QString::fromUtf8(open ? (german ? "Gantt Daten lesen" : "Read Gantt data")
                               : (german ? "Gantt Daten speichern" : "Save Gantt data")));
    dialog.setNameFilters(
        {QStringLiteral("* (*)"),
         QString::fromUtf8(german ? "Ganttdatei (*.GNT)" : "Gantt File (*.GNT)")});
    dialog.selectNameFilter(dialog.nameFilters().front());
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // An existing file picked for saving is accepted here without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setDefaultSuffix(QString());
}

bool ChartFileChooser::chooseChartFile(QWidget* owner, std::u16string& path, int mode,
                                       int languageCode) {
    if (mode != openMode && mode != saveMode)
        return false;
    // Where nobody sees the dialog, nobody can choose: as cancelled.
    if (!UiApplication::reachesScreen())
        return false;
    QFileDialog dialog(owner);
    // Set before configure, since Qt wants this option in place before other dialog properties
    // change.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    configure(dialog, mode, languageCode);
    const QString initial = QString::fromStdU16String(path.substr(0, longestPath));
    if (!initial.isEmpty())
        dialog.selectFile(initial);
    // Leaving here keeps the caller's path as it was, so a cancelled choice loses nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path =
        dialog.selectedFiles().front().left(static_cast<qsizetype>(longestPath)).toStdU16String();
    return true;
}

} // namespace gantt
