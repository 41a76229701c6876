/*
 * Runs the dialog of a shift calendar, whose plan, calendar and resources are edited as grids.
 * Fill copies the tables into the grids and colours faulty cells from the flags stored in each
 * row; apply copies the grids back and lets the shift check and restart itself. While a cell is
 * edited, the check functions parse the grid's text and colour it without writing to the tables.
 * The inherit boxes likewise only change what is shown until the next apply. Files are exchanged
 * with the shift's tables directly, past the grids.
 */
#include "KorvantCore/infoflow/ui/ShiftDialog.h"

#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/infoflow/ui/ShiftTableGrid.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/ShiftDlg.h"
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"

#include <QFileDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The error flags of a checked row that make a cell of the grid faulty.
struct FaultyWhen {
    int column;
    std::uint32_t flags;
};
// One flag may mark several cells: 0x20 colours both columns 2 and 3, 0x08 column 2 alone, and
// 0x01 the pauses. The calendar's list below is read in the same way.
constexpr std::array<FaultyWhen, 3> planFaults = {{{2, 0x08 | 0x20 | 0x40},
                                                   {3, 0x10 | 0x20 | 0x40},
                                                   {ShiftPlan::pausesColumn, 0x01 | 0x02 | 0x04}}};
constexpr std::array<FaultyWhen, 3> calendarFaults = {
    {{AvailabilityCalendar::fromColumn, 0x08 | 0x20},
     {AvailabilityCalendar::toColumn, 0x10 | 0x20},
     {AvailabilityCalendar::windowsColumn, 0x01 | 0x02 | 0x04}}};

template <std::size_t n>
void colourRows(ShiftGridPage& page, const Table& table, std::int32_t flagsColumn,
                const std::array<FaultyWhen, n>& faults) {
    // Row 0 is the heading, and row n of the grid is row n of the table. Cells without a fault are
    // passed to markFaulty too, which removes colours from an earlier check. A flags cell that
    // holds no integer counts as no fault.
    for (int row = 1; row < page.grid.GetRowCount(); ++row) {
        TransientObject cell;
        table.getCell(flagsColumn, row, cell);
        const auto flags = cell.getKind() == TransientObject::kindInteger
                               ? static_cast<std::uint32_t>(cell.getInteger())
                               : 0u;
        for (const FaultyWhen& fault : faults)
            page.markFaulty(row, fault.column, (flags & fault.flags) != 0);
    }
}

std::string gridText(ShiftGridPage& page, int row, int column) {
    return DialogFields::gridCellTextUtf8(page.grid, row, column);
}

// The text as a value of the table's column; an error cell when it is none.
void readAs(const Table& table, std::int32_t column, const std::string& text,
            TransientObject& value) {
    CellFormat format;
    // The format of row 1 stands for the whole column, so a row just typed in is parsed like the
    // others.
    table.getFormat(format, column, 1);
    table.parseCellText(text.c_str(), value, format);
}

bool rangesFaulty(double lower, double upper, const std::string& text) {
    std::vector<ShiftPlan::Range> ranges;
    // The parsed ranges are thrown away; only the error code counts, and anything but 0 is a
    // fault.
    return ShiftPlan::parseTimeRanges(lower, upper, text.c_str(), ranges) != 0;
}

NwShift* originCalendar(const NwShift& shift) {
    NwObj* origin = shift.origin();
    // An origin that is not itself a shift calendar is treated as none.
    return origin && origin->isKindOf(NwShift::Class()) ? static_cast<NwShift*>(origin) : nullptr;
}

void fillPlan(NwShift& shift, ShiftGridPage& page) {
    Table& plan = *shift.shiftPlan();
    // The table is formatted before it is copied and the grid coloured after it, since the colours
    // go onto rows the grid must already have.
    ShiftPlan::format(plan);
    ShiftTableGrid::tableToGrid(page, plan, !shift.ownsPlan());
    colourRows(page, plan, ShiftPlan::flagsColumn, planFaults);
    page.grid.ResizeColumn(ShiftPlan::pausesColumn);
}

void fillCalendar(NwShift& shift, ShiftGridPage& page) {
    Table& calendar = *shift.availability();
    AvailabilityCalendar::format(calendar);
    ShiftTableGrid::tableToGrid(page, calendar, !shift.ownsCalendar());
    colourRows(page, calendar, AvailabilityCalendar::flagsColumn, calendarFaults);
    page.grid.ResizeColumn(AvailabilityCalendar::commentColumn);
}

void fillResources(NwShift& shift, ShiftGridPage& page) {
    // The table is handed out for the caller to release; the deleter does so on every way out. The
    // grid is never shown as inherited, unlike the other two.
    std::unique_ptr<Table, void (*)(Table*)> objects(shift.controlledObjectsTable(),
                                                     [](Table* t) { t->releaseFrom(nullptr); });
    ShiftTableGrid::tableToGrid(page, *objects, false);
    page.grid.ResizeColumn(1);
}

void fill(NwShift& shift, ShiftDlg& dialog) {
    fillPlan(shift, *dialog.GetShiftPeriodsPage());
    fillCalendar(shift, *dialog.GetShiftCalendarPage());
    fillResources(shift, *dialog.GetShiftResourcesPage());
    dialog.active.WriteChBox(shift.isActive(), shift.ownsActive());
}

void apply(NwShift& shift, ShiftDlg& dialog) {
    ShiftGridPage& periods = *dialog.GetShiftPeriodsPage();
    if (periods.inherited()) {
        shift.inheritTable(NwShift::TableKind::plan);
    } else {
        // The shift takes a plan of its own first, and shiftPlan() is asked for only afterwards,
        // so the grid is written into the table the shift then uses. The calendar follows the same
        // order.
        shift.takeShiftPlan(nullptr);
        ShiftTableGrid::gridToTable(periods, *shift.shiftPlan());
    }
    ShiftGridPage& calendar = *dialog.GetShiftCalendarPage();
    if (calendar.inherited()) {
        shift.inheritTable(NwShift::TableKind::calendar);
    } else {
        shift.takeCalendar(nullptr);
        ShiftTableGrid::gridToTable(calendar, *shift.availability());
        // The calendar is checked here, after the grid is in the table, so its row flags fit the
        // new contents; the plan's check comes with applyShiftPlan.
        AvailabilityCalendar::check(*shift.availability());
    }
    std::unique_ptr<Table, void (*)(Table*)> objects(shift.controlledObjectsTable(),
                                                     [](Table* t) { t->releaseFrom(nullptr); });
    ShiftTableGrid::gridToTable(*dialog.GetShiftResourcesPage(), *objects);
    // The returned text is a message about what was refused; it is shown, and the rest of the
    // apply goes on.
    const std::string refused = shift.setControlledObjects(*objects);
    if (!refused.empty())
        showMessageUtf8(refused.c_str(), 0, 0);
    const NwShift* origin = originCalendar(shift);
    // Without an origin this is false, and that value is what ReadChBox2 gets as the inherited
    // one.
    const bool inherited = origin && origin->isActive();
    bool on = false;
    const bool own = dialog.active.ReadChBox2(on, &inherited);
    shift.assignActive(on, own);
    // Checks the plan, starts the calendar anew and hands both down.
    shift.applyShiftPlan();
}

// The box shows the origin's table while it is pressed, the calendar's own otherwise.
void showInherited(NwShift& shift, ShiftGridPage& page, NwShift::TableKind kind) {
    NwShift* origin = originCalendar(shift);
    // A pressed box without an origin has nothing to show, so the shift's own table is shown
    // instead.
    const bool inherited = page.inherited() && origin;
    NwShift& from = inherited ? *origin : shift;
    Table& table = kind == NwShift::TableKind::plan ? *from.shiftPlan() : *from.availability();
    ShiftTableGrid::tableToGrid(page, table, inherited);
    // Set after the grid is refilled, so the box agrees with the state the page ends up in.
    page.inherit.SetCheck(page.inherited());
}

void checkPlanRow(const NwShift& shift, ShiftGridPage& page) {
    const int row = page.grid.GetFocusCell().row;
    if (row < 1)
        return;
    const Table& plan = *shift.shiftPlan();
    // The widest bounds, kept for a cell whose text is no time, so that the pauses can still be
    // checked.
    double bounds[2] = {0, ShiftPlan::day};
    for (int at = 0; at < 2; ++at) {
        const int column = ShiftPlan::fromColumn + at;
        TransientObject time;
        // The grid shows hours and minutes; ":0" adds the seconds, so "8:30" is parsed as
        // "8:30:0".
        readAs(plan, column, gridText(page, row, column) + ":0", time);
        const bool isTime = time.getKind() == TransientObject::kindTime;
        page.markFaulty(row, column, isTime && time.getNumber() > ShiftPlan::day);
        if (isTime)
            bounds[at] = time.getNumber();
    }
    // A start at midnight's end is the day's start, an end at its start the day's end.
    if (bounds[0] == ShiftPlan::day)
        bounds[0] = 0;
    // From 22:00 to 0:00 thus becomes 22:00 to the end of the day, and a pause at 23:00 lies
    // inside it.
    if (bounds[1] == 0)
        bounds[1] = ShiftPlan::day;
    page.markFaulty(
        row, ShiftPlan::pausesColumn,
        rangesFaulty(bounds[0], bounds[1], gridText(page, row, ShiftPlan::pausesColumn)));
}

void checkCalendarDates(const NwShift& shift, ShiftGridPage& page) {
    const int row = page.grid.GetFocusCell().row;
    if (row < 1)
        return;
    const Table& calendar = *shift.availability();
    TransientObject days[2];
    bool faulty[2] = {};
    for (int at = 0; at < 2; ++at) {
        const int column = AvailabilityCalendar::fromColumn + at;
        const std::string text = gridText(page, row, column);
        // An empty cell is no fault. Its value stays without a date kind, so the comparison of the
        // two days below is skipped.
        if (!text.empty()) {
            readAs(calendar, column, text, days[at]);
            faulty[at] = !TransientObject::isDateKind(days[at].getKind());
        }
    }
    const bool bothDays = TransientObject::isDateKind(days[0].getKind()) &&
                          TransientObject::isDateKind(days[1].getKind());
    // Days in the wrong order mark both cells, as either may be the mistaken one; the same day in
    // both is accepted.
    if (bothDays && days[0].getNumber() > days[1].getNumber())
        faulty[0] = faulty[1] = true;
    // Both cells are set each time, so correcting one of them also clears the mark on the other.
    for (int at = 0; at < 2; ++at)
        page.markFaulty(row, AvailabilityCalendar::fromColumn + at, faulty[at]);
}

void checkCalendarWindows(ShiftGridPage& page) {
    const int row = page.grid.GetFocusCell().row;
    if (row < 1)
        return;
    const int column = AvailabilityCalendar::windowsColumn;
    // Windows of the calendar are not tied to a shift, so they are checked against the whole day.
    page.markFaulty(row, column, rangesFaulty(0, ShiftPlan::day, gridText(page, row, column)));
}

constexpr int utf8CodePage = 65001;

std::u16string chooseTextFile(bool forExport) {
    const QString textFiles = QStringLiteral("Text files (*.txt);;All files (*)");
    const QString file = forExport ? QFileDialog::getSaveFileName(nullptr, {}, {}, textFiles)
                                   : QFileDialog::getOpenFileName(nullptr, {}, {}, textFiles);
    // Empty when the user cancels, which exchangeFile takes as nothing to do.
    return file.toStdU16String();
}

// Held in a variable so that setFileChooser can put another chooser in place of the file dialogs.
ShiftDialog::FileChooser fileChooser = chooseTextFile;

// An import does not restart the calendar; the open dialog shows what was read.
void exchangeFile(NwShift& shift, ShiftDlg& dialog, int action) {
    const bool forExport =
        action == ShiftDialog::exportPlan || action == ShiftDialog::exportCalendar;
    const NwShift::TableKind kind =
        action == ShiftDialog::exportPlan || action == ShiftDialog::importPlan
            ? NwShift::TableKind::plan
            : NwShift::TableKind::calendar;
    const std::u16string path = fileChooser(forExport);
    if (path.empty())
        return;
    // An export writes the shift's stored table, so grid edits not yet applied are not in the
    // file. A successful import refills all pages and replaces such edits; a failed one leaves the
    // grids alone.
    if (forExport)
        shift.exportTable(kind, path.c_str(), utf8CodePage);
    else if (shift.importTable(kind, path.c_str(), utf8CodePage))
        fill(shift, dialog);
}

CVantrixDialog* createShiftDialog(NwObj& object) {
    return new ShiftDlg(object.getObjLink());
}

} // namespace

void ShiftDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* shift = dynamic_cast<NwShift*>(&object);
    auto* shiftDialog = dynamic_cast<ShiftDlg*>(dialog);
    // Both tables are tested here for the whole file: the functions called below use shiftPlan()
    // and availability() without asking again.
    if (!shift || !shiftDialog || !shiftDialog->GetShiftPeriodsPage()->isCreated() ||
        !shift->shiftPlan() || !shift->availability())
        return;
    switch (code) {
    case actionFill:
        fill(*shift, *shiftDialog);
        break;
    case actionApply:
        apply(*shift, *shiftDialog);
        break;
    case ShiftDlg::planInheritToggled:
        showInherited(*shift, *shiftDialog->GetShiftPeriodsPage(), NwShift::TableKind::plan);
        break;
    case ShiftDlg::calendarInheritToggled:
        showInherited(*shift, *shiftDialog->GetShiftCalendarPage(), NwShift::TableKind::calendar);
        break;
    case ShiftDlg::planCellEdited:
        checkPlanRow(*shift, *shiftDialog->GetShiftPeriodsPage());
        break;
    case ShiftDlg::calendarDateEdited:
        checkCalendarDates(*shift, *shiftDialog->GetShiftCalendarPage());
        break;
    case ShiftDlg::calendarWindowEdited:
        checkCalendarWindows(*shiftDialog->GetShiftCalendarPage());
        break;
    case exportPlan:
    case importPlan:
    case exportCalendar:
    case importCalendar:
        exchangeFile(*shift, *shiftDialog, code);
        break;
    case showObjects:
        shift->showControlledObjects();
        break;
    default:
        break;
    }
}

void ShiftDialog::setFileChooser(FileChooser chooser) {
    // Null brings back the usual file dialogs.
    fileChooser = chooser ? chooser : chooseTextFile;
}

void ShiftDialog::install() {
    ObjectDialogs::registerClass({NwShift::Class(), createShiftDialog, onDialogEvent, false});
}
