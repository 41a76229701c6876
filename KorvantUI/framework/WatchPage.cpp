/*
 * Shows one kind of watch data as a table whose caption, columns and tab colour come from a
 * constant row per kind. The list kinds are read-only and report clicks; the other kinds report
 * edits to the core and offer a menu and a key for the object named in the row. Cells are written
 * by the core and by the user alike, so filling_ marks the program's own writes and keeps
 * onItemChanged from sending them back. Without a facade nothing is reported.
 */
#include "KorvantUI/framework/WatchPage.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

#include <array>

namespace {

struct PageRow {
    WatchPageKind kind;
    const char16_t* caption;
    // Unused places at the end stay null, and columnCountOf stops at the first null.
    std::array<const char16_t*, 3> columns;
    std::uint32_t color;
};

// Tab order of the full set.
constexpr PageRow pageRows[] = {
    {WatchPageKind::variables, u"Variables", {u"Name", u"Value"}, 0x008B8B},
    {WatchPageKind::anonymous, u"Anonymous Identifiers", {u"Name", u"Value"}, 0xC43CBE},
    {WatchPageKind::callStack, u"Call Stack", {u"Method"}, 0x66CD00},
    {WatchPageKind::scheduled, u"Call Chains", {u"Method", u"Caller"}, 0xCDCD00},
    {WatchPageKind::suspended, u"Suspended", {u"Method", u"Caller", u"Statement"}, 0x9B30FF},
    {WatchPageKind::expressions,
     u"Expressions",
     {u"Expression", u"Value", u"Show expression for all methods."},
     0xFFA500},
};

const PageRow& rowOf(WatchPageKind kind) {
    for (const PageRow& row : pageRows)
        if (row.kind == kind)
            return row;
    // A kind without a row is shown as the variables page.
    return pageRows[0];
}

int columnCountOf(const PageRow& row) {
    int count = 0;
    while (count < static_cast<int>(row.columns.size()) && row.columns[count])
        ++count;
    return count;
}

} // namespace

WatchPage::WatchPage(WatchPageKind kind) : kind_(kind) {
    const PageRow& row = rowOf(kind);
    int columns = columnCountOf(row);
    setColumnCount(columns);
    for (int i = 0; i < columns; ++i)
        setHorizontalHeaderItem(i, new QTableWidgetItem(toQString(row.columns[i])));
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    setShowGrid(true);
    if (isList()) {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
            if (VantrixAPI* facade = DialogIF::facade())
                facade->OnWatchListClick(kind_, row);
        });
    }
    // Runs before itemChanged is connected below, so the first empty row is not reported as an
    // edit.
    if (kind == WatchPageKind::expressions)
        addExpressionRow();
    if (!isList()) {
        QObject::connect(this, &QTableWidget::itemChanged, this,
                         [this](QTableWidgetItem* item) { onItemChanged(item); });
        setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(this, &QWidget::customContextMenuRequested, this,
                         [this](const QPoint& position) { showObjectMenu(position); });
    }
}

const char16_t* WatchPage::caption(WatchPageKind kind) {
    return rowOf(kind).caption;
}

std::uint32_t WatchPage::tabColor(WatchPageKind kind) {
    return rowOf(kind).color;
}

bool WatchPage::isList() const {
    return kind_ == WatchPageKind::callStack || kind_ == WatchPageKind::scheduled ||
           kind_ == WatchPageKind::suspended;
}

// Answers whether anything was rewritten. Equal texts leave the cells untouched, with their
// colours and check marks; any difference makes every cell anew, with default colours and no check
// marks. Cells missing from a row count as empty, so on a page of two columns {"x"} equals a shown
// "x" and "".
bool WatchPage::setRows(const std::vector<Row>& rows) {
    int columns = columnCount();
    bool same = static_cast<int>(rows.size()) == rowCount();
    for (int r = 0; same && r < rowCount(); ++r)
        for (int c = 0; same && c < columns; ++c)
            same = text(r, c) == (c < static_cast<int>(rows[r].size()) ? rows[r][c] : u"");
    if (same)
        return false;
    // Setting items emits itemChanged, which would otherwise reach the core as an edit by the
    // user.
    filling_ = true;
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            auto* cell = new QTableWidgetItem(
                c < static_cast<int>(rows[r].size()) ? toQString(rows[r][c]) : QString());
            // The check box column can be ticked but not edited as text.
            if (kind_ == WatchPageKind::expressions && c == globalColumn) {
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                cell->setCheckState(Qt::Unchecked);
            } else if (kind_ == WatchPageKind::expressions ? c == 1 : c == 0) {
                // What the core writes: the value of an expression, the name of a variable.
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            setItem(r, c, cell);
        }
    filling_ = false;
    return true;
}

std::u16string WatchPage::text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? fromQString(cell->text()) : std::u16string();
}

// No colour sets an empty brush, which gives the cell back the table's own colour and which
// textColor reads as none. A change of foreground also emits itemChanged, hence filling_.
void WatchPage::setTextColor(int row, int column, std::optional<std::uint32_t> color) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return;
    filling_ = true;
    cell->setForeground(color ? QBrush(QColor::fromRgb(static_cast<QRgb>(*color))) : QBrush());
    filling_ = false;
}

std::optional<std::uint32_t> WatchPage::textColor(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    if (!cell || cell->foreground().style() == Qt::NoBrush)
        return std::nullopt;
    // The mask drops the alpha byte, so the result compares directly with a plain 0xRRGGBB value.
    return cell->foreground().color().rgb() & 0xFFFFFFu;
}

// Only the red part of the palette's text colour is replaced: black 0x000000 becomes 0xFA0000.
void WatchPage::markChanged(int row, int column) {
    QColor color = palette().color(QPalette::Text);
    color.setRed(250);
    setTextColor(row, column, color.rgb() & 0xFFFFFFu);
}

bool WatchPage::isChecked(int row) const {
    const QTableWidgetItem* cell = item(row, globalColumn);
    return cell && cell->checkState() == Qt::Checked;
}

void WatchPage::setChecked(int row, bool checked) {
    if (QTableWidgetItem* cell = item(row, globalColumn)) {
        filling_ = true;
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
    }
}

// Adds the empty row only to a table without rows, so a repeated call keeps the expressions
// entered.
void WatchPage::setGridCellTypes() {
    if (rowCount() == 0)
        addExpressionRow();
}

// The object is named by the text of column 0. The row check also covers -1, which currentRow()
// gives when no cell is current.
void WatchPage::runObjectCommand(int row, std::int32_t command) {
    if (VantrixAPI* facade = DialogIF::facade(); facade && row >= 0 && row < rowCount())
        facade->OnWatchObjectCommand(text(row, 0).c_str(), command);
}

void WatchPage::keyPressEvent(QKeyEvent* event) {
    // Handled before the base class, where F2 would start editing the cell.
    if (!isList() && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        runObjectCommand(currentRow(), commandOpenObject);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Only on a value cell, and not while a method runs for native code waiting on it.
void WatchPage::showObjectMenu(const QPoint& position) {
    VantrixAPI* facade = DialogIF::facade();
    QTableWidgetItem* cell = itemAt(position);
    if (!facade || facade->IsProtectedExecution() || !cell || cell->column() != 1)
        return;
    // Makes the clicked cell current, so the selection matches the row the command is for.
    setCurrentItem(cell);
    QMenu menu(this);
    QAction* show = menu.addAction(QStringLiteral("&Show"));
    QAction* open = menu.addAction(QStringLiteral("&Open"));
    // The position is in viewport coordinates, not those of the whole table with its header.
    // Closing the menu without a choice gives null, which matches neither action.
    QAction* chosen = menu.exec(viewport()->mapToGlobal(position));
    if (chosen == show)
        runObjectCommand(cell->row(), commandShowObject);
    else if (chosen == open)
        runObjectCommand(cell->row(), commandOpenObject);
}

void WatchPage::addExpressionRow() {
    setRows({Row{}});
}

void WatchPage::onItemChanged(QTableWidgetItem* cell) {
    VantrixAPI* facade = DialogIF::facade();
    if (filling_ || !facade)
        return;
    int row = cell->row();
    if (kind_ != WatchPageKind::expressions) {
        // The value of a variable or identifier row.
        if (cell->column() == 1)
            facade->EditWatchVariable(text(row, 0).c_str(), text(row, 1).c_str());
        return;
    }
    // The value of an expression is written by the core, so a change there is not sent.
    if (cell->column() != 0 && cell->column() != globalColumn)
        return;
    std::u16string expression = text(row, 0);
    // Expression and check mark go together, whichever of the two changed.
    facade->EditWatchExpression(row, expression.c_str(), isChecked(row));
}
