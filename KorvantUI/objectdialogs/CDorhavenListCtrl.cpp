/*
 * Sorts rows by the records behind them instead of by the displayed text. Each row stores just the
 * index of its record, and Qt's sorting calls the item's operator<, which goes through compareRows
 * to the records. So setRecords comes before addRecordRow, and the vector must stay alive and in
 * the same order while rows refer to it.
 */
#include "KorvantUI/objectdialogs/CDorhavenListCtrl.h"

#include <QString>

#include <string_view>

namespace {

constexpr int dorhavenRecordRole = Qt::UserRole + 1;

// The rows sort through their list, which knows the records.
class DorhavenRecordItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // An item outside such a list has no records to ask and falls back to Qt's own comparison.
    bool operator<(const QTreeWidgetItem& other) const override {
        auto* list = dynamic_cast<const CDorhavenListCtrl*>(treeWidget());
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return list ? list->compareRows(*this, other, column) < 0
                    : QTreeWidgetItem::operator<(other);
    }
};

// Bytes of multi-byte UTF-8 characters lie outside A to Z and pass unchanged.
char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// UTF-8 texts with ASCII letters folded; an empty text sorts after any other.
int compareTexts(std::string_view first, std::string_view second) {
    if (second.empty())
        return first.empty() ? 0 : 1;
    if (first.empty())
        return -1;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        // Compared as unsigned, so that non-ASCII bytes sort after ASCII ones even where char is
        // signed.
        const auto a = static_cast<unsigned char>(foldAscii(first[i]));
        const auto b = static_cast<unsigned char>(foldAscii(second[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "Pump" before "pump2".
    return first.size() == second.size() ? 0 : (first.size() < second.size() ? -1 : 1);
}

} // namespace

CDorhavenListCtrl::CDorhavenListCtrl(QWidget* parent) : CBCGPListCtrlHeaderToolTipFix(parent) {}

// The index must lie within the records; it is not checked.
void CDorhavenListCtrl::addRecordRow(int index, const QString& dateText) {
    const DorhavenAPI::ObjectInfo& record = (*records_)[static_cast<std::size_t>(index)];
    auto* item = new DorhavenRecordItem(this);
    item->setText(0, QString::fromStdString(record.name));
    item->setText(1, QString::fromStdString(record.description));
    item->setText(2, dateText);
    item->setData(0, dorhavenRecordRole, index);
}

int CDorhavenListCtrl::itemData(const QTreeWidgetItem& item) {
    return item.data(0, dorhavenRecordRole).toInt();
}

int CDorhavenListCtrl::compare(const DorhavenAPI::ObjectInfo& first,
                               const DorhavenAPI::ObjectInfo& second, int column) {
    switch (column) {
    case 0:
        return compareTexts(first.name, second.name);
    case 1:
        return compareTexts(first.description, second.description);
    default: {
        // The difference in whole seconds.
        const double seconds = first.created - second.created;
        return seconds <= -1 ? -1 : seconds >= 1 ? 1 : 0;
    }
    }
}

int CDorhavenListCtrl::compareRows(const QTreeWidgetItem& first, const QTreeWidgetItem& second,
                                   int column) const {
    // Without records all rows compare equal.
    if (!records_)
        return 0;
    return compare((*records_)[static_cast<std::size_t>(itemData(first))],
                   (*records_)[static_cast<std::size_t>(itemData(second))], column);
}
