#include "KorvantUI/tooldialogs/CShowAttributeDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CEditAttribute.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct AttributeListColumn {
    const char* title;
    int width;
};

constexpr std::array<AttributeListColumn, ShowAttrListView::columnCount> attributeListColumns = {{
    {"Name", 150},
    {"Value", 94},
    {"inherited / not inherited", 24},
    {"Watchable", 24},
    {"Signature", 130},
    {"Type", 80},
    {"Name", 150},
}};

constexpr int longestCopiedName = 255;

// The editor of a value other than a boolean: the allowed values to choose from, several lines
// for the comment, else a field of the member's type, its paths read from the object.
std::optional<QString> promptForValue(QWidget* parent, ObjLink* object, const QString& label,
                                      const QString& type, const QString& value,
                                      const QStringList& choices) {
    std::vector<std::string> allowed;
    for (const QString& choice : choices)
        allowed.push_back(choice.toStdString());
    CEditAttribute editor(parent, fromQString(parent->windowTitle()), fromQString(label),
                          type.toStdString(), label == QStringLiteral("Comment:"), &allowed);
    editor.SetValue(fromQString(value));
    editor.setObjLink(object);
    if (editor.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return QString::fromStdString(editor.GetValue());
}

} // namespace

ShowAttrListFilter CShowAttributeDialog::remembered_;

CShowAttributeDialog::CShowAttributeDialog(const QIcon& icon, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);
    setWindowIcon(icon);
    list_->setObjectName(QString::number(listId));
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    prompt_ = [this](const QString& label, const QString& type, const QString& value,
                     const QStringList& choices) {
        return promptForValue(this, view_ ? view_->object() : nullptr, label, type, value, choices);
    };
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { editRow(list_->indexOfTopLevelItem(item)); });
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
}

CShowAttributeDialog::~CShowAttributeDialog() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->DeleteShowAttributList(view_);
    remembered_ = filter_;
}

void CShowAttributeDialog::createDlg() {
    QStringList titles;
    list_->setColumnCount(ShowAttrListView::columnCount);
    for (const AttributeListColumn& column : attributeListColumns)
        titles << QString::fromLatin1(column.title);
    list_->setHeaderLabels(titles);
    for (int column = 0; column < ShowAttrListView::columnCount; ++column)
        list_->setColumnWidth(column, attributeListColumns[static_cast<std::size_t>(column)].width);
    list_->headerItem()->setTextAlignment(ShowAttrListView::inheritanceColumn,
                                          Qt::AlignRight | Qt::AlignVCenter);
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(sortColumn_,
                                      ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    refresh();
}

void CShowAttributeDialog::refresh() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    const int top = list_->indexOfTopLevelItem(list_->itemAt(0, 0));
    facade->RefreshShowAttributList(view_, &filter_);
    // The list stays about where it was.
    if (QTreeWidgetItem* item = list_->topLevelItem(std::min(top, list_->topLevelItemCount() - 1)))
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void CShowAttributeDialog::setFilter(const ShowAttrListFilter& filter) {
    filter_ = filter;
    refresh();
}

void CShowAttributeDialog::editRow(int row) {
    VantrixAPI* facade = DialogIF::facade();
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!facade || !item)
        return;
    std::vector<std::string> allowed;
    const QString type = QString::fromUtf8(facade->EditAttributListAllowed(view_, row, allowed));
    if (type.isEmpty() && allowed.empty())
        return;
    const QString shown = item->text(ShowAttrListView::valueColumn);
    QString value;
    if (type == QStringLiteral("boolean")) {
        value = shown.startsWith(QLatin1Char('F'), Qt::CaseInsensitive) ? QStringLiteral("true")
                                                                        : QStringLiteral("false");
    } else {
        QStringList choices;
        for (const std::string& choice : allowed)
            choices << QString::fromStdString(choice);
        const bool dropVoid =
            choices.isEmpty() && shown.compare(QStringLiteral("VOID"), Qt::CaseInsensitive) == 0;
        const std::optional<QString> typed =
            prompt_(item->text(ShowAttrListView::nameColumn) + QLatin1Char(':'), type,
                    dropVoid ? QString() : shown, choices);
        if (!typed)
            return;
        value = *typed;
    }
    if (value != shown)
        facade->EditShowAttributList(value.toUtf8().constData(), view_, row);
}

void CShowAttributeDialog::sortByColumn(int column) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || column == ShowAttrListView::valueColumn ||
        column == ShowAttrListView::inheritanceColumn || column < 0)
        return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    const int key = ascending_ ? column + 1 : -(column + 1);
    const VantrixAPI::AttributeListCompare compare = facade->GetShowAttributListSortFunc();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QTreeWidgetItem*> items;
    items.reserve(static_cast<std::size_t>(list_->topLevelItemCount()));
    while (list_->topLevelItemCount() > 0)
        items.push_back(list_->takeTopLevelItem(0));
    const auto record = [](const QTreeWidgetItem* item) {
        return static_cast<std::uintptr_t>(
            item->data(ShowAttrListView::nameColumn, Qt::UserRole).value<quintptr>());
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const QTreeWidgetItem* first, const QTreeWidgetItem* second) {
                         return compare(record(first), record(second), key) < 0;
                     });
    for (QTreeWidgetItem* item : items)
        list_->addTopLevelItem(item);
    list_->header()->setSortIndicator(column,
                                      ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    QApplication::restoreOverrideCursor();
}

bool CShowAttributeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool copy = key->matches(QKeySequence::Copy) ||
                      (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier);
    if (copy) {
        if (const QTreeWidgetItem* item = list_->currentItem())
            QApplication::clipboard()->setText(
                item->text(ShowAttrListView::nameColumn).left(longestCopiedName));
        return true;
    }
    if (key->key() == Qt::Key_F5) {
        refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
