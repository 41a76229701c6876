#include "platform/ui/ObjectSelectWindow.h"

#include "platform/ui/UiApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int pathRole = Qt::UserRole;

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const ObjectSelectWindow::Node& node,
                         const QString& start, QTreeWidgetItem*& started) {
    auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(node.name)});
    const QString path = QString::fromStdString(node.path);
    item->setData(0, pathRole, path);
    if (path == start)
        started = item;
    for (const ObjectSelectWindow::Node& child : node.children)
        addNode(item, child, start, started);
    return item;
}

} // namespace

std::optional<std::string> ObjectSelectWindow::choose(std::string_view caption, const Node& root,
                                                      std::string_view start) {
    if (!UiApplication::ensure())
        return std::nullopt;
    QDialog dialog;
    dialog.setWindowTitle(
        caption.empty()
            ? QStringLiteral("Quandrel Korvant")
            : QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    auto* layout = new QVBoxLayout(&dialog);
    auto* tree = new QTreeWidget(&dialog);
    tree->setHeaderHidden(true);
    QTreeWidgetItem* started = nullptr;
    tree->addTopLevelItem(
        addNode(nullptr, root,
                QString::fromUtf8(start.data(), static_cast<qsizetype>(start.size())), started));
    tree->topLevelItem(0)->setExpanded(true);
    if (started) {
        for (QTreeWidgetItem* parent = started->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->setCurrentItem(started);
    }
    layout->addWidget(tree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !tree->currentItem())
        return std::nullopt;
    return tree->currentItem()->data(0, pathRole).toString().toStdString();
}
