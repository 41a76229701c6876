#include "platform/ui/ChoiceWindow.h"

#include "platform/ui/UiApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

std::optional<std::vector<int>> ChoiceWindow::choose(std::string_view prompt,
                                                     const std::vector<std::string>& rows,
                                                     bool several, std::string_view title,
                                                     int preselected) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QDialog dialog;
    dialog.setWindowTitle(
        title.empty() ? QStringLiteral("Quandrel Korvant")
                      : QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(
        QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(several ? QAbstractItemView::MultiSelection
                                   : QAbstractItemView::SingleSelection);
    for (const std::string& row : rows)
        list->addItem(QString::fromStdString(row));
    if (preselected > 0 && preselected <= list->count())
        list->setCurrentRow(preselected - 1);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<int> chosen;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        chosen.push_back(index.row() + 1);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
