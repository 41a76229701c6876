/*
 * Shows a curve as a grid with one row per segment below a header row, row 1 being the start
 * record, and turns the edited cells back into segments. curve_ is the state in the middle:
 * fillTable writes it into the cells, readTable rebuilds it from them, and handBack passes it to
 * the owner if something changed. An untouched cell is read from curve_ and not from its rounded
 * text, so cells and curve_ must describe the same segments whenever the table is read. Editing
 * therefore ends before reading, and Apply refills the grid after it.
 */
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"

#include "KorvantCore/graphics/NodeSegmentsOwner.h"
#include "KorvantCore/graphics/PolyCurveSegmentsOwner.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridItem.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

using Rows = PolyCurveSegmentRows;

// Cells the user cannot change.
constexpr GridColour greyCell = 0xE6E0DC; // RGB 220, 224, 230
// Pixel sizes before scaling; each goes through scaled() where it is used.
constexpr int buttonBand = 40;
constexpr int buttonGap = 6;
constexpr int smallestWidth = 360;
constexpr int smallestHeight = 200;
// The grid's character set of the length and radius cells of the segments after the start.
constexpr std::uint8_t lengthCharSet = 6;
// The window grows with the rows added to it up to this many rows.
constexpr int growingRows = 16;

// At 96 dots per inch; scaled by the screen's.
int scaled(const QWidget& widget, int pixels) {
    // Without a screen the factor is 1. Adding 0.5 rounds to the nearest pixel: 6 at 120 dots per
    // inch gives 7.5 and becomes 8.
    const QScreen* screen = widget.screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96;
    return int(pixels * dpi / 96 + 0.5);
}

// Twelve significant digits, so a third shows as 0.333333333333. The text can hold less than the
// value, which is why valueAt takes untouched cells from the stored row.
std::wstring numberText(double value) {
    return QString::number(value, 'g', 12).toStdWString();
}

std::wstring withUnit(const char16_t* title, const std::u16string& unit) {
    return QString::fromUtf16(title).toStdWString() + L" [" +
           QString::fromStdU16String(unit).toStdWString() + L"]";
}

} // namespace

CPolyCurveSegments::CPolyCurveSegments(QWidget* parent, Curve curve,
                                       const PolyCurveSegmentRows::Rules& rules,
                                       std::u16string unit, std::u16string path, bool editable,
                                       PolyCurveSegmentsOwner* owner)
    : QDialog(parent), grid_(new CGridCtrl(0, 0, 0, 0, this)),
      apply_(new QPushButton("Apply", this)), cancel_(new QPushButton("Cancel", this)),
      ok_(new QPushButton("OK", this)), curve_(std::move(curve)), rules_(rules),
      unit_(std::move(unit)), editable_(editable), owner_(owner) {
    // The curve decides whether rows are timed, whatever the rules passed in say, so that the
    // columns and the reading of the rows agree. The parameter `curve` has been moved from by now;
    // use curve_.
    rules_.timed = curve_.times.has_value();
    setObjectName(QString::number(templateId));
    QString caption = "Segments";
    if (!path.empty())
        caption += QStringLiteral(" – ") + QString::fromStdU16String(path);
    setWindowTitle(caption);
    grid_->setObjectName(QString::number(gridId));
    apply_->setObjectName(QString::number(applyId));
    grid_->SetEditable(editable_);
    // A curve of a fixed number of segments gains no row from Enter.
    grid_->SetReturnAppendsRow(rules_.requiredCount < 0);
    // The callback is a static function, so the dialog travels as an integer and rowAdded casts it
    // back.
    grid_->SetColRowCallbackFunc(&CPolyCurveSegments::rowAdded, std::int64_t(this));
    for (QPushButton* button : {apply_, cancel_, ok_})
        button->setVisible(editable_);
    connect(ok_, &QPushButton::clicked, this, &CPolyCurveSegments::accept);
    connect(apply_, &QPushButton::clicked, this, &CPolyCurveSegments::apply);
    connect(cancel_, &QPushButton::clicked, this, &CPolyCurveSegments::reject);
    // The menu is requested on the viewport and not on the grid, so the point showContextMenu
    // receives is already in the coordinates it uses to find the cell.
    grid_->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->viewport(), &QWidget::customContextMenuRequested, this,
            &CPolyCurveSegments::showContextMenu);
    setMinimumSize(scaled(*this, smallestWidth), scaled(*this, smallestHeight));
    setUpColumns();
    fillTable();
    // Raises the size to the minimum where it is smaller and never shrinks it. The layout is then
    // done explicitly, since a resize to the same size raises no resize event.
    resize(std::max(width(), scaled(*this, smallestWidth)),
           std::max(height(), scaled(*this, smallestHeight)));
    layOut();
}

CPolyCurveSegments::~CPolyCurveSegments() = default;

// Returns null when the owner has no segments to give; the owner is then destroyed with the
// argument. Times are not asked for, so a dialog opened here has no time column. The dialog
// deletes itself on closing, after which the returned pointer must not be used.
CPolyCurveSegments* CPolyCurveSegments::openFor(QWidget* parent, const NwObj& object,
                                                std::unique_ptr<PolyCurveSegmentsOwner> owner,
                                                bool editable) {
    Curve curve;
    if (!owner->currentSegments(curve.segments, nullptr, curve.placement))
        return nullptr;
    const char* unit = PredestSettings::lengthUnitInEffect().name;
    const std::u16string unitText(unit, unit + std::char_traits<char>::length(unit));
    const std::string path = object.getPath().value_or("");
    auto* dialog = new CPolyCurveSegments(
        parent, std::move(curve), NodeSegmentsOwner::rulesFor(object), unitText,
        QString::fromStdString(path).toStdU16String(), editable, owner.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The table hands its segments to the owner until it goes.
    QObject::connect(dialog, &QObject::destroyed, [kept = owner.release()] { delete kept; });
    // Puts the middle of the dialog on the middle of the parent: with the parent's centre at (500,
    // 400), a dialog of 360 by 200 has its own centre at (179, 99) and moves to (321, 301).
    if (parent)
        dialog->move(parent->mapToGlobal(parent->rect().center()) - dialog->rect().center());
    dialog->show();
    return dialog;
}

// Without times the X column takes the place of the time column, so timeColumn may be used as a
// time only after testing curve_.times.
int CPolyCurveSegments::firstCoordinateColumn() const {
    return curve_.times ? Rows::timeColumn + 1 : Rows::timeColumn;
}

// OK is left as it is, so edits can still reach the owner as the final hand-over.
void CPolyCurveSegments::disableApplyButton() {
    apply_->setEnabled(false);
}

void CPolyCurveSegments::setUpColumns() {
    const int xColumn = firstCoordinateColumn();
    grid_->SetColumnCount(xColumn + 3);
    grid_->SetRowCount(1);
    grid_->SetFixedRowCount(1);
    grid_->SetFixedColumnCount(1);
    grid_->SetItemText(0, indexColumn, L"Index");
    grid_->SetItemText(0, Rows::turnColumn, L"Tangential angle [°]");
    grid_->SetItemText(0, Rows::lengthColumn, withUnit(u"Length", unit_).c_str());
    grid_->SetItemText(0, Rows::curveAngleColumn, L"Curve angle [°]");
    grid_->SetItemText(0, Rows::radiusColumn, withUnit(u"Radius", unit_).c_str());
    grid_->SetItemText(0, Rows::verticalColumn, L"Vertical curve");
    grid_->SetItemText(0, Rows::heightColumn, withUnit(u"ΔZ", unit_).c_str());
    if (curve_.times)
        grid_->SetItemText(0, Rows::timeColumn, L"Time");
    const char16_t* axes[] = {u"X", u"Y", u"Z"};
    for (int axis = 0; axis < 3; ++axis)
        grid_->SetItemText(0, xColumn + axis, withUnit(axes[axis], unit_).c_str());
}

// The read-only bit is added to the cell's state, keeping the other bits; the colour merely shows
// the lock.
void CPolyCurveSegments::greyOut(int row, int column) {
    grid_->SetItemState(row, column, grid_->GetItemState(row, column) | GridState::ReadOnly);
    grid_->SetItemBkColour(row, column, greyCell);
}

// Sets formats, locks and cell types but no text, for filled rows and for rows the user adds. The
// coordinates are locked in each row because they are computed from the segments and are not read
// back.
void CPolyCurveSegments::prepareRow(int row) {
    const std::uint32_t right = GridFormat::Right;
    for (int column : {int(Rows::turnColumn), int(Rows::lengthColumn), int(Rows::curveAngleColumn),
                       int(Rows::radiusColumn), int(Rows::heightColumn)})
        grid_->SetItemFormat(row, column, grid_->GetItemFormat(row, column) | right);
    const int xColumn = firstCoordinateColumn();
    for (int axis = 0; axis < 3; ++axis) {
        grid_->SetItemFormat(row, xColumn + axis,
                             grid_->GetItemFormat(row, xColumn + axis) | right);
        greyOut(row, xColumn + axis);
    }
    // The start record has no curve of its own. In a timed curve its time is locked and its turn
    // stays open; in an untimed one the turn is locked. Returning here also leaves the row without
    // a check box, which is why verticalCurveCell can be null.
    if (row == 1) {
        for (int column :
             {int(Rows::curveAngleColumn), int(Rows::radiusColumn), int(Rows::verticalColumn)})
            greyOut(row, column);
        if (!curve_.times)
            greyOut(row, Rows::turnColumn);
        else
            greyOut(row, Rows::timeColumn);
        return;
    }
    grid_->SetItemCharset(row, Rows::lengthColumn, lengthCharSet);
    grid_->SetItemCharset(row, Rows::radiusColumn, lengthCharSet);
    grid_->SetCellType(row, Rows::verticalColumn, CGridCellCheck::GetThisClass());
}

// Relies on rowsOf for a turn and a height in each row, and for a radius wherever there is a curve
// angle and a length wherever there is none, since these are dereferenced unchecked. The end
// points need an entry for each row for the same reason.
void CPolyCurveSegments::fillTable() {
    const double unit = rules_.metresPerUnit;
    const std::vector<PolyCurveSegmentRow> rows =
        Rows::rowsOf(curve_.segments, curve_.times ? &*curve_.times : nullptr, unit);
    const std::vector<DCoordinate3d> ends = Rows::endPoints(curve_.segments, curve_.placement);
    // Cutting the grid down to its header first discards the old data rows, so their locks and
    // colours do not carry over to the new ones.
    grid_->SetRowCount(1);
    grid_->SetRowCount(int(rows.size()) + 1);
    const int xColumn = firstCoordinateColumn();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        const PolyCurveSegmentRow& shown = rows[i];
        prepareRow(row);
        // The index is more than a label: rowAt uses it to find the stored row again after rows
        // have moved.
        grid_->SetItemText(row, indexColumn, std::to_wstring(row).c_str());
        grid_->SetItemText(row, Rows::turnColumn, numberText(*shown.turn).c_str());
        // A row shows either curve angle and radius or a length; the cells of the other kind stay
        // empty.
        if (shown.curveAngle) {
            grid_->SetItemText(row, Rows::curveAngleColumn, numberText(*shown.curveAngle).c_str());
            grid_->SetItemText(row, Rows::radiusColumn, numberText(*shown.radius).c_str());
            if (CGridCellCheck* check = row > 1 ? verticalCurveCell(row) : nullptr)
                check->SetCheck(shown.verticalCurve);
        } else {
            grid_->SetItemText(row, Rows::lengthColumn, numberText(*shown.length).c_str());
            if (row == 1 && !curve_.times)
                greyOut(row, Rows::lengthColumn);
        }
        grid_->SetItemText(row, Rows::heightColumn, numberText(*shown.heightDelta).c_str());
        if (curve_.times && shown.time)
            grid_->SetItemText(row, Rows::timeColumn, numberText(*shown.time).c_str());
        const DCoordinate3d& end = ends[i];
        const double coordinates[] = {end.x, end.y, end.z};
        // Coordinates are divided by the metres per unit: 2.5 with a unit of 0.01 shows as
        // 250.000.
        for (int axis = 0; axis < 3; ++axis)
            grid_->SetItemText(
                row, xColumn + axis,
                QString::asprintf("%.3f", coordinates[axis] / unit).toStdWString().c_str());
    }
    // From here on a set flag means a change since this filling, which is what rowAt and readTable
    // take it for.
    grid_->SetModified(false);
    grid_->viewport()->update();
}

// An untouched cell gives its stored value at full precision. A changed one gives its number, or
// nothing when empty or unreadable; unreadable text is also noted so that readTable can tell it
// from an empty cell. Numbers need a decimal point: "1,5" is unreadable.
std::optional<double> CPolyCurveSegments::valueAt(int row, int column, std::optional<double> shown,
                                                  bool modified) {
    if (!modified)
        return shown;
    const QString text = QString::fromStdWString(grid_->GetItemText(row, column)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool number = false;
    const double value = text.toDouble(&number);
    // Only the first bad cell is kept, column before row, the order in which readTable passes them
    // to the result.
    if (!number && !unreadable_)
        unreadable_ = {column, row};
    return number ? std::optional<double>(value) : std::nullopt;
}

PolyCurveSegmentRow CPolyCurveSegments::rowAt(int row,
                                              const std::vector<PolyCurveSegmentRow>& shown) {
    // The index names the segment a row showed, whatever rows went before it; a row the table
    // gained has none and counts as typed in every cell.
    bool numbered = false;
    const int shownRow =
        QString::fromStdWString(grid_->GetItemText(row, indexColumn)).toInt(&numbered);
    // With four stored rows, deleting row 2 leaves the index "3" in grid row 2, which still finds
    // the third stored row. An empty index or one outside 1 to 4 marks an added row.
    const bool added = !numbered || shownRow < 1 || std::size_t(shownRow) > shown.size();
    const PolyCurveSegmentRow stored =
        added ? PolyCurveSegmentRow{} : shown[std::size_t(shownRow) - 1];
    const auto typed = [&](int column) { return added || grid_->GetModified(row, column); };
    PolyCurveSegmentRow cells;
    cells.turn = valueAt(row, Rows::turnColumn, stored.turn, typed(Rows::turnColumn));
    cells.length = valueAt(row, Rows::lengthColumn, stored.length, typed(Rows::lengthColumn));
    cells.curveAngle =
        valueAt(row, Rows::curveAngleColumn, stored.curveAngle, typed(Rows::curveAngleColumn));
    cells.radius = valueAt(row, Rows::radiusColumn, stored.radius, typed(Rows::radiusColumn));
    cells.heightDelta =
        valueAt(row, Rows::heightColumn, stored.heightDelta, typed(Rows::heightColumn));
    cells.heightTyped = typed(Rows::heightColumn);
    // The box is read as it stands, changed or not. The start record has none and keeps the
    // default.
    if (const auto* check =
            dynamic_cast<const CGridCellCheck*>(grid_->GetCell(row, Rows::verticalColumn)))
        cells.verticalCurve = check->GetCheck();
    if (curve_.times)
        cells.time = valueAt(row, Rows::timeColumn, stored.time, typed(Rows::timeColumn));
    return cells;
}

// The stored rows are computed from curve_ with the same arguments as in fillTable, so they match
// the indexes in the grid as long as curve_ has not changed since the last filling.
PolyCurveSegmentRows::Result CPolyCurveSegments::readTable() {
    const std::vector<PolyCurveSegmentRow> shown = Rows::rowsOf(
        curve_.segments, curve_.times ? &*curve_.times : nullptr, rules_.metresPerUnit);
    std::vector<PolyCurveSegmentRow> rows;
    unreadable_.reset();
    for (int row = 1; row < grid_->GetRowCount(); ++row)
        rows.push_back(rowAt(row, shown));
    // Text that is no number is refused where it stands.
    PolyCurveSegmentRows::Result result =
        unreadable_ ? PolyCurveSegmentRows::Result{Rows::Outcome::refused, unreadable_->first,
                                                   unreadable_->second}
                    : Rows::read(rows, rules_);
    // Clearing modified_ makes the handBack that follows do nothing, so the owner receives no
    // segments from a refused table.
    if (result.outcome == Rows::Outcome::refused) {
        ResMessage::loadWith2(invalidCellMessage, MsgArg::fromInt(result.column),
                              MsgArg::fromInt(result.row))
            .showError();
        modified_ = false;
        return result;
    }
    if (result.outcome == Rows::Outcome::ignored)
        return result;
    // Must come before the assignments and the clearing below, which would wipe out the difference
    // in count and the grid's flags. Changes from earlier steps, such as a deleted row, stay
    // counted.
    modified_ = modified_ || grid_->GetModified() || result.rowsDropped ||
                result.segments.size() != curve_.segments.size();
    // curve_ now differs from what the cells were filled from, so the table must be refilled
    // before it is read again, as apply does.
    curve_.segments = result.segments;
    if (curve_.times)
        curve_.times = result.times;
    grid_->SetModified(false);
    return result;
}

// `final` tells the owner whether the table is closing (OK) or stays open (Apply). An untimed
// curve passes null for the times.
void CPolyCurveSegments::handBack(bool final) {
    if (!modified_ || !owner_)
        return;
    owner_->takeSegments(curve_.segments, curve_.times ? &*curve_.times : nullptr, final);
}

void CPolyCurveSegments::accept() {
    grid_->EndEditing();
    readTable();
    handBack(true);
    QDialog::accept();
}

// Resetting modified_ after the hand-over keeps a later OK without further edits from handing the
// same segments over again. Refilling renumbers the rows and brings the end points up to date.
void CPolyCurveSegments::apply() {
    grid_->EndEditing();
    readTable();
    handBack(false);
    modified_ = false;
    fillTable();
}

// Replaces what has been typed with the owner's present segments. They are collected in a separate
// curve, so a failed request leaves the table as it was. The times are asked for only if the table
// already has them, because the columns are set up once.
void CPolyCurveSegments::reload() {
    if (!owner_)
        return;
    Curve now;
    if (curve_.times)
        now.times.emplace();
    if (!owner_->currentSegments(now.segments, now.times ? &*now.times : nullptr, now.placement))
        return;
    curve_ = std::move(now);
    fillTable();
}

// The new row is prepared through rowAdded, so nothing is set up here.
void CPolyCurveSegments::appendRow() {
    grid_->AppendRows(1);
}

int CPolyCurveSegments::rowAdded(int code, int row, std::int64_t dialog) {
    if (code == GridColRowCode::RowInserted)
        reinterpret_cast<CPolyCurveSegments*>(dialog)->prepareAddedRow(row);
    return 0;
}

void CPolyCurveSegments::prepareAddedRow(int row) {
    prepareRow(row);
    // The count includes the header row: at 15 the window still grows, at 16 it keeps its height.
    if (grid_->GetRowCount() < growingRows)
        resize(width(), height() + grid_->GetRowHeight(row));
    layOut();
}

void CPolyCurveSegments::insertRow(int row) {
    if (row < 2 || row >= grid_->GetRowCount())
        return;
    const int last = grid_->AppendRows(1);
    if (last < 0)
        return;
    // The rows from `row` on move down one; each keeps its index, so it still names the segment
    // it showed, and the empty row, without one, counts as typed.
    const int columns = grid_->GetColumnCount();
    // Copies from the bottom up so that no row is overwritten before it has been moved. Inserting
    // at 3 with rows 1 to 5 adds row 6, then copies 5 to 6, 4 to 5 and 3 to 4. The flags move with
    // the texts, so untouched cells still take their stored values.
    for (int to = last; to > row; --to) {
        for (int column = 0; column < columns; ++column) {
            grid_->SetItemText(to, column, grid_->GetItemText(to - 1, column).c_str());
            grid_->SetModified(grid_->GetModified(to - 1, column), to, column);
        }
        if (CGridCellCheck* check = verticalCurveCell(to))
            check->SetCheck(verticalCurveCell(to - 1) && verticalCurveCell(to - 1)->GetCheck());
    }
    // Emptying the index column too is what makes rowAt see an added row; the flags make the whole
    // grid count as modified.
    for (int column = 0; column < columns; ++column) {
        grid_->SetItemText(row, column, L"");
        grid_->SetModified(true, row, column);
    }
    if (CGridCellCheck* check = verticalCurveCell(row))
        check->SetCheck(false);
    grid_->viewport()->update();
}

// Null where the cell is not a check box, as in the start record; callers must test it.
CGridCellCheck* CPolyCurveSegments::verticalCurveCell(int row) const {
    return dynamic_cast<CGridCellCheck*>(grid_->GetCell(row, Rows::verticalColumn));
}

// A deleted row takes its cells' flags with it, so the change is recorded in modified_. The rows
// below keep their old index until the next filling.
void CPolyCurveSegments::deleteRow(int row) {
    if (row < 2 || row >= grid_->GetRowCount())
        return;
    grid_->DeleteRow(row);
    modified_ = true;
    grid_->viewport()->update();
}

void CPolyCurveSegments::showContextMenu(const QPoint& at) {
    const int row = grid_->GetCellFromPt(at).row;
    if (!editable_ || row < 1)
        return;
    QMenu menu(this);
    QAction* insert = menu.addAction("&Insert Row");
    QAction* append = menu.addAction("&Append Row");
    menu.addSeparator();
    QAction* remove = menu.addAction("&Delete Row");
    // Nothing goes before or instead of the start record.
    insert->setEnabled(row > 1);
    remove->setEnabled(row > 1);
    // Null when the menu is dismissed, which matches none of the actions.
    const QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(at));
    if (chosen == insert)
        insertRow(row);
    else if (chosen == append)
        appendRow();
    else if (chosen == remove)
        deleteRow(row);
}

// F5 stops here; other keys go on to QDialog, which among other things closes on Escape.
void CPolyCurveSegments::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPolyCurveSegments::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

// Places the grid and buttons by hand, so it must run after each change of size. A read-only table
// has no button band and the grid fills the whole area.
void CPolyCurveSegments::layOut() {
    const QRect area = rect();
    const int band = editable_ ? scaled(*this, buttonBand) : 0;
    grid_->setGeometry(area.adjusted(0, 0, 0, -band));
    if (!editable_)
        return;
    const int gap = scaled(*this, buttonGap);
    // Buttons run from right to left: Apply, Cancel, OK. QRect::right() is the last pixel inside,
    // hence the + 1 below: in a width of 360 with a gap of 6, `right` starts at 353, an 80 wide
    // button covers 274 to 353 and the next one ends at 267.
    int right = area.right() - gap;
    for (QPushButton* button : {apply_, cancel_, ok_}) {
        const QSize size = button->sizeHint();
        button->setGeometry(right - size.width() + 1, area.bottom() - (band + size.height()) / 2,
                            size.width(), size.height());
        right -= size.width() + gap;
    }
}
