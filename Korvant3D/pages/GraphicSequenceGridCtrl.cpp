/*
 * Holds the sequence in names_ and treats the table rows as a copy of it: an edit changes names_
 * first, then rebuildRows draws the rows again. A rebuild drops the selection, so append, insert
 * and move end with selectOnly on the entry they placed. Selection changes made by these methods
 * run with rebuilding_ set, which keeps selectionChangedByUser silent; a caller that depends on
 * the selection has to update itself after such a call.
 */
#include "Korvant3D/pages/GraphicSequenceGridCtrl.h"

#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int rowHeaderWidth = 30;
constexpr int nameColumnWidth = 100;

} // namespace

GraphicSequenceGridCtrl::GraphicSequenceGridCtrl(QWidget* parent) : QTableWidget(0, 1, parent) {
    setHorizontalHeaderLabels({QString()});
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setFixedWidth(rowHeaderWidth);
    setColumnWidth(0, nameColumnWidth);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!rebuilding_)
            Q_EMIT selectionChangedByUser();
    });
}

void GraphicSequenceGridCtrl::setSequence(const std::vector<std::string>& names) {
    names_ = names;
    rebuildRows();
}

void GraphicSequenceGridCtrl::rebuildRows() {
    rebuilding_ = true;
    clearSelection();
    setRowCount(static_cast<int>(names_.size()));
    for (int row = 0; row < rowCount(); ++row) {
        auto* cell =
            new QTableWidgetItem(QString::fromStdString(names_[static_cast<std::size_t>(row)]));
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, 0, cell);
    }
    rebuilding_ = false;
}

std::vector<int> GraphicSequenceGridCtrl::selectedEntries() const {
    std::vector<int> entries;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        entries.push_back(index.row());
    // selectedRows promises no order, while insertBeforeSelection takes front() as the topmost
    // entry and removeSelected erases from the back.
    std::ranges::sort(entries);
    return entries;
}

void GraphicSequenceGridCtrl::selectOnly(int entry) {
    rebuilding_ = true;
    clearSelection();
    // An entry out of range, such as -1, leaves nothing selected.
    if (entry >= 0 && entry < rowCount())
        selectRow(entry);
    rebuilding_ = false;
}

void GraphicSequenceGridCtrl::append(const std::string& name) {
    names_.push_back(name);
    rebuildRows();
    selectOnly(static_cast<int>(names_.size()) - 1);
}

void GraphicSequenceGridCtrl::insertBeforeSelection(const std::string& name) {
    const std::vector<int> selected = selectedEntries();
    if (selected.empty())
        return;
    // With entries 2 and 4 selected, the name becomes entry 2 and the old entry 2 moves to 3.
    names_.insert(names_.begin() + selected.front(), name);
    rebuildRows();
    selectOnly(selected.front());
}

bool GraphicSequenceGridCtrl::removeSelected() {
    const std::vector<int> selected = selectedEntries();
    // Goes from the highest index down, since an erase shifts what follows it: with 1 and 3
    // selected, 3 goes first and 1 still means the same entry.
    for (auto entry = selected.rbegin(); entry != selected.rend(); ++entry)
        names_.erase(names_.begin() + *entry);
    rebuildRows();
    return !selected.empty();
}

bool GraphicSequenceGridCtrl::moveSelected(int step) {
    const std::vector<int> selected = selectedEntries();
    if (selected.size() != 1)
        return false;
    const int from = selected.front();
    const int to = from + step;
    // A step of -1 from entry 0 gives -1 and is refused before any rebuild, so the selection
    // stays.
    if (to < 0 || to >= static_cast<int>(names_.size()))
        return false;
    std::swap(names_[static_cast<std::size_t>(from)], names_[static_cast<std::size_t>(to)]);
    rebuildRows();
    selectOnly(to);
    return true;
}

bool GraphicSequenceGridCtrl::keepOnly(const std::vector<std::string>& names) {
    bool dropped = false;
    for (std::size_t entry = names_.size(); entry-- > 0;)
        if (std::ranges::find(names, names_[entry]) == names.end()) {
            names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(entry));
            dropped = true;
        }
    // Without a drop the rows are left alone, which preserves the user's selection.
    if (dropped)
        rebuildRows();
    return dropped;
}
