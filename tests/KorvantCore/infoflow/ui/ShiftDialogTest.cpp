// A shift calendar's dialog: the plan's grid shows times of day as hours and minutes, an applied
// grid becomes the calendar's plan, an edited row is checked at once, and the inherit box shows
// the origin's plan.
#include "KorvantCore/infoflow/ui/ShiftDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/ShiftDlg.h"
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

constexpr double hour = 3600;

class ShiftDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        shift = add<NwShift>("Shift");
        Table& plan = *shift->shiftPlan();
        writeRow(plan, 1, "Night", 0.5 * hour, 8.5 * hour);
        writeRow(plan, 2, "Day", 8.5 * hour, 24 * hour);
        shift->applyShiftPlan();
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    static void writeRow(Table& plan, std::int32_t row, const char* name, double from, double to) {
        Value cell;
        cell.setString(name);
        plan.setCell(ShiftPlan::nameColumn, row, cell, false);
        cell.setTime(from);
        plan.setCell(ShiftPlan::fromColumn, row, cell, false);
        cell.setTime(to);
        plan.setCell(ShiftPlan::toColumn, row, cell, false);
        for (std::int32_t d = 0; d < 7; ++d) {
            cell.setBoolean(d < 5);
            plan.setCell(ShiftPlan::mondayColumn + d, row, cell, false);
        }
        cell.setString("");
        plan.setCell(ShiftPlan::pausesColumn, row, cell, false);
    }
    ShiftDlg& openDialog(NwShift& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<ShiftDlg*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string text(ShiftGridPage& page, int row, int column) {
        const std::wstring cell = page.grid.GetItemText(row, column);
        return std::string(cell.begin(), cell.end());
    }
    static double timeOf(const Table& plan, std::int32_t column, std::int32_t row) {
        Value cell;
        plan.getCell(column, row, cell);
        return cell.getKind() == Value::kindTime ? cell.getNumber() : -1;
    }

    NwShift* shift = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(ShiftDialogTest, ThePlansGridShowsTimesOfDayAsHoursAndMinutes) {
    ShiftGridPage& page = *openDialog(*shift).GetShiftPeriodsPage();
    EXPECT_EQ(text(page, 1, 1), "Night");
    EXPECT_EQ(text(page, 1, 2), "0:30");
    EXPECT_EQ(text(page, 1, 3), "8:30");
    EXPECT_EQ(text(page, 2, 2), "8:30");
    EXPECT_EQ(text(page, 2, 3), "24:00");
    EXPECT_FALSE(page.inherited());
    EXPECT_TRUE(page.grid.IsEditable());
    // The grid paints its lines and texts offscreen.
    page.grid.resize(400, 120);
    QImage image(page.grid.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    page.grid.render(&image);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(painted, 100);
}

// U+1D11E takes two UTF-16 units and is one character of the grid's text.
TEST_F(ShiftDialogTest, TheGridShowsCharactersBeyondTheFirstPlaneWhole) {
    Table& plan = *shift->shiftPlan();
    Value cell;
    cell.setString("Clef \xF0\x9D\x84\x9E");
    ASSERT_TRUE(plan.setCell(ShiftPlan::nameColumn, 0, cell, false));
    cell.setString("Night \xF0\x9D\x84\x9E");
    ASSERT_TRUE(plan.setCell(ShiftPlan::nameColumn, 1, cell, false));
    ShiftGridPage& page = *openDialog(*shift).GetShiftPeriodsPage();
    EXPECT_EQ(page.grid.GetItemText(0, ShiftPlan::nameColumn), L"Clef \U0001D11E");
    EXPECT_EQ(page.grid.GetItemText(1, ShiftPlan::nameColumn), L"Night \U0001D11E");
}

TEST_F(ShiftDialogTest, AppliedGridRowsBecomeThePlanAndEmptyRowsAreLeftOut) {
    ShiftDlg& dialog = openDialog(*shift);
    ShiftGridPage& page = *dialog.GetShiftPeriodsPage();
    page.grid.SetRowCount(4);
    page.grid.SetItemText(2, 1, L"");
    for (int column = 2; column <= ShiftDlg::planColumns; ++column)
        page.grid.SetItemText(2, column, L"");
    page.grid.SetItemText(3, 1, L"Late");
    page.grid.SetItemText(3, 2, L"14:00");
    page.grid.SetItemText(3, 3, L"22:15");
    page.grid.SetItemText(3, ShiftPlan::mondayColumn, L"true");
    ObjectDialogs::invoke(*shift, ShiftDialog::actionApply);
    const Table& plan = *shift->shiftPlan();
    EXPECT_EQ(plan.lastUsedRow(), 2) << "the empty row is left out";
    EXPECT_DOUBLE_EQ(timeOf(plan, ShiftPlan::toColumn, 1), 8.5 * hour);
    EXPECT_DOUBLE_EQ(timeOf(plan, ShiftPlan::fromColumn, 2), 14 * hour);
    EXPECT_DOUBLE_EQ(timeOf(plan, ShiftPlan::toColumn, 2), 22.25 * hour);
    EXPECT_EQ(ShiftPlan::flagsOf(plan, 2) & 0x7f, 0u) << "the new row was checked and is sound";
}

struct EditCase {
    const char* name;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* pauses;
    bool fromFaulty;
    bool toFaulty;
    bool pausesFaulty;
};

class PlanEditTest : public ShiftDialogTest, public testing::WithParamInterface<EditCase> {};

TEST_P(PlanEditTest, AnEditedRowIsCheckedAtOnce) {
    const EditCase& c = GetParam();
    ShiftGridPage& page = *openDialog(*shift).GetShiftPeriodsPage();
    page.grid.SetFocusCell(CCellID{1, ShiftPlan::pausesColumn});
    page.grid.SetItemText(1, ShiftPlan::fromColumn, c.from);
    page.grid.SetItemText(1, ShiftPlan::toColumn, c.to);
    page.grid.SetItemText(1, ShiftPlan::pausesColumn, c.pauses);
    ObjectDialogs::invoke(*shift, ShiftDlg::planCellEdited);
    EXPECT_EQ(page.isFaulty(1, ShiftPlan::fromColumn), c.fromFaulty);
    EXPECT_EQ(page.isFaulty(1, ShiftPlan::toColumn), c.toFaulty);
    EXPECT_EQ(page.isFaulty(1, ShiftPlan::pausesColumn), c.pausesFaulty);
    EXPECT_FALSE(page.isFaulty(2, ShiftPlan::fromColumn)) << "other rows are not touched";
    EXPECT_DOUBLE_EQ(timeOf(*shift->shiftPlan(), ShiftPlan::fromColumn, 1), 0.5 * hour)
        << "nothing is applied";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PlanEditTest,
    testing::Values(
        EditCase{"sound", L"6:00", L"14:00", L"10:00-10:30", false, false, false},
        EditCase{"startAfterADay", L"25:00", L"14:00", L"", true, false, false},
        EditCase{"endAfterADay", L"6:00", L"24:30", L"", false, true, false},
        EditCase{"pauseOutsideTheShift", L"6:00", L"14:00", L"15:00-15:30", false, false, true},
        EditCase{"pauseWithoutEnd", L"6:00", L"14:00", L"12:00-12:30;13:00", false, false, true}),
    ParamName<&EditCase::name>());

TEST_F(ShiftDialogTest, TheInheritBoxShowsTheOriginsPlanAndApplyingItSharesThePlanAgain) {
    shift->setClass(true);
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    derived->takeShiftPlan(nullptr);
    Value cell;
    cell.setString("Own");
    derived->shiftPlan()->setCell(ShiftPlan::nameColumn, 1, cell, false);
    ASSERT_TRUE(derived->ownsPlan());
    ShiftDlg& dialog = openDialog(*derived);
    ShiftGridPage& page = *dialog.GetShiftPeriodsPage();
    EXPECT_EQ(text(page, 1, 1), "Own");
    page.inherit.SetCheck(true);
    ObjectDialogs::invoke(*derived, ShiftDlg::planInheritToggled);
    EXPECT_EQ(text(page, 1, 1), "Night");
    EXPECT_FALSE(page.grid.IsEditable());
    ObjectDialogs::invoke(*derived, ShiftDialog::actionApply);
    EXPECT_FALSE(derived->ownsPlan());
    EXPECT_EQ(derived->shiftPlan(), shift->shiftPlan());
}

double dateOf(int year, int month, int dayOfMonth) {
    double value = 0;
    PhysDate::mkTime({0, 0, 0, dayOfMonth, month, year}, value);
    return value;
}

TEST_F(ShiftDialogTest, FillingColoursTheCellsTheChecksRefused) {
    Value cell;
    cell.setString("12:00-12:30;15:00");
    shift->shiftPlan()->setCell(ShiftPlan::pausesColumn, 2, cell, false);
    shift->applyShiftPlan();
    ShiftGridPage& page = *openDialog(*shift).GetShiftPeriodsPage();
    EXPECT_TRUE(page.isFaulty(2, ShiftPlan::pausesColumn));
    EXPECT_FALSE(page.isFaulty(2, ShiftPlan::fromColumn));
    EXPECT_FALSE(page.isFaulty(1, ShiftPlan::pausesColumn));
}

TEST_F(ShiftDialogTest, EditedCalendarDatesAndWindowsAreCheckedAtOnce) {
    Table& calendar = *shift->availability();
    Value cell;
    cell.setDate(dateOf(2024, 1, 1));
    calendar.setCell(AvailabilityCalendar::fromColumn, 1, cell, false);
    cell.setDate(dateOf(2024, 1, 5));
    calendar.setCell(AvailabilityCalendar::toColumn, 1, cell, false);
    cell.setString("8:00-12:00");
    calendar.setCell(AvailabilityCalendar::windowsColumn, 1, cell, false);
    ShiftGridPage& page = *openDialog(*shift).GetShiftCalendarPage();
    const std::wstring first = page.grid.GetItemText(1, AvailabilityCalendar::fromColumn);
    const std::wstring last = page.grid.GetItemText(1, AvailabilityCalendar::toColumn);
    ASSERT_FALSE(first.empty());
    page.grid.SetFocusCell(CCellID{1, AvailabilityCalendar::fromColumn});

    ObjectDialogs::invoke(*shift, ShiftDlg::calendarDateEdited);
    EXPECT_FALSE(page.isFaulty(1, AvailabilityCalendar::fromColumn)) << "sound dates";
    EXPECT_FALSE(page.isFaulty(1, AvailabilityCalendar::toColumn));
    // Reversed, both are faulty.
    page.grid.SetItemText(1, AvailabilityCalendar::fromColumn, last.c_str());
    page.grid.SetItemText(1, AvailabilityCalendar::toColumn, first.c_str());
    ObjectDialogs::invoke(*shift, ShiftDlg::calendarDateEdited);
    EXPECT_TRUE(page.isFaulty(1, AvailabilityCalendar::fromColumn));
    EXPECT_TRUE(page.isFaulty(1, AvailabilityCalendar::toColumn));
    // A text that is no date is faulty alone.
    page.grid.SetItemText(1, AvailabilityCalendar::fromColumn, L"no day");
    page.grid.SetItemText(1, AvailabilityCalendar::toColumn, last.c_str());
    ObjectDialogs::invoke(*shift, ShiftDlg::calendarDateEdited);
    EXPECT_TRUE(page.isFaulty(1, AvailabilityCalendar::fromColumn));
    EXPECT_FALSE(page.isFaulty(1, AvailabilityCalendar::toColumn));

    page.grid.SetItemText(1, AvailabilityCalendar::windowsColumn, L"25:00-26:00");
    ObjectDialogs::invoke(*shift, ShiftDlg::calendarWindowEdited);
    EXPECT_TRUE(page.isFaulty(1, AvailabilityCalendar::windowsColumn));
    page.grid.SetItemText(1, AvailabilityCalendar::windowsColumn, L"9:00-11:00");
    ObjectDialogs::invoke(*shift, ShiftDlg::calendarWindowEdited);
    EXPECT_FALSE(page.isFaulty(1, AvailabilityCalendar::windowsColumn));
}

TEST_F(ShiftDialogTest, TheActiveBoxShowsActiveAndItsOwnStateAndAppliesBoth) {
    shift->setActive(true);
    shift->setClass(true);
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    derived->setActive(false);
    ShiftDlg& dialog = openDialog(*derived);
    EXPECT_FALSE(dialog.active.GetCheckBox());
    EXPECT_TRUE(dialog.active.GetChangeFlag()) << "Active is the derived calendar's own";
    // Taken back from the origin.
    dialog.active.WriteChBox(false, false);
    ObjectDialogs::invoke(*derived, ShiftDialog::actionApply);
    EXPECT_TRUE(derived->isActive());
    EXPECT_FALSE(derived->ownsActive());
    shift->setActive(false);
    EXPECT_FALSE(derived->isActive()) << "the inherited setting follows the origin";
    // Set as its own again.
    dialog.active.WriteChBox(true, true);
    ObjectDialogs::invoke(*derived, ShiftDialog::actionApply);
    EXPECT_TRUE(derived->isActive());
    EXPECT_TRUE(derived->ownsActive());
}

// The file the dialog's exchange is given instead of asking the user.
std::u16string chosenFile;

std::u16string givenFile(bool) {
    return chosenFile;
}

TEST_F(ShiftDialogTest, ThePlanExportedToAFileIsImportedBackAndShown) {
    const std::filesystem::path file = files / "plan.txt";
    chosenFile = file.u16string();
    ShiftDialog::setFileChooser(givenFile);
    ShiftDlg& dialog = openDialog(*shift);
    ObjectDialogs::invoke(*shift, ShiftDialog::exportPlan);
    ASSERT_TRUE(std::filesystem::exists(file));
    shift->shiftPlan()->deleteContents();
    ObjectDialogs::invoke(*shift, ShiftDialog::actionFill);
    ASSERT_EQ(text(*dialog.GetShiftPeriodsPage(), 2, 1), "");
    ObjectDialogs::invoke(*shift, ShiftDialog::importPlan);
    ShiftDialog::setFileChooser(nullptr);
    EXPECT_EQ(shift->shiftPlan()->lastUsedRow(), 2);
    EXPECT_DOUBLE_EQ(timeOf(*shift->shiftPlan(), ShiftPlan::toColumn, 2), 24 * hour);
    ShiftGridPage& page = *dialog.GetShiftPeriodsPage();
    EXPECT_EQ(text(page, 2, 1), "Day") << "the open dialog shows what was read";
    EXPECT_EQ(text(page, 2, 3), "24:00");
}

TEST_F(ShiftDialogTest, TheFileMenuExportsAndImportsBothTables) {
    const std::filesystem::path file = files / "menu.txt";
    chosenFile = file.u16string();
    ShiftDialog::setFileChooser(givenFile);
    ShiftDlg& dialog = openDialog(*shift);
    CDialogMenu* menu = dialog.GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    for (int command : {34025, 34026, 34027, 34028, 3545})
        EXPECT_NE(menu->findCommand(command), nullptr) << command;

    EXPECT_TRUE(dialog.OnCommand(34026)) << "Export Shift Times";
    ASSERT_TRUE(std::filesystem::exists(file));
    shift->shiftPlan()->deleteContents();
    EXPECT_TRUE(dialog.OnCommand(34025)) << "Import Shift Times";
    EXPECT_EQ(shift->shiftPlan()->lastUsedRow(), 2);
    std::filesystem::remove(file);

    Table& calendar = *shift->availability();
    double may = 0;
    PhysDate::mkTime({0, 0, 0, 1, 5, 2024}, may);
    Value day;
    day.setDate(may);
    ASSERT_TRUE(calendar.setCell(AvailabilityCalendar::fromColumn, 1, day, false));
    EXPECT_TRUE(dialog.OnCommand(34028)) << "Export Calendar";
    ASSERT_TRUE(std::filesystem::exists(file));
    calendar.deleteContents();
    EXPECT_TRUE(dialog.OnCommand(34027)) << "Import Calendar";
    ShiftDialog::setFileChooser(nullptr);
    EXPECT_EQ(shift->availability()->lastUsedRow(), 1);
}

TEST_F(ShiftDialogTest, TheTabsCarryTheirColoursAndTheHeaderItsFormatText) {
    ShiftDlg& dialog = openDialog(*shift);
    QTabBar* tabs = dialog.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), "User-defined");
    const BlockPageKind kinds[] = {BlockPageKind::times, BlockPageKind::exit, BlockPageKind::setup,
                                   BlockPageKind::userDefined};
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(tabs->tabTextColor(tab), BlockPageKinds::tabColor(kinds[tab])) << tab;
    auto* format = qobject_cast<QLabel*>(dialog.control(ShiftDlg::formatId));
    ASSERT_NE(format, nullptr);
    const std::u16string* text = DialogIF::LoadString(ShiftDlg::formatId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(format->text(), QString::fromStdU16String(*text));
}

TEST_F(ShiftDialogTest, ShowingTheAssignedObjectsSelectsThemInTheirFrame) {
    auto* station = add<Machine>("Station");
    ASSERT_EQ(Request("ShiftcalendarObject").text("Shift").assign(*station).getErrorNumber(), 0u);
    ASSERT_EQ(shift->controlledObjects(), (std::vector<Node*>{station}));
    openDialog(*shift);
    EXPECT_FALSE(station->hasFlag(NwObj::flagSelected));
    ObjectDialogs::invoke(*shift, ShiftDialog::showObjects);
    EXPECT_TRUE(station->hasFlag(NwObj::flagSelected));
}

TEST_F(ShiftDialogTest, ShowAssignedObjectsIsOfferedWhileTheCalendarControlsObjects) {
    const auto offered = [](NwObj& object) {
        ObjLink* link = object.getObjLink();
        const bool enabled = VantrixAPI::Vantrix()->IsCommandUIEnabled(link, 3545);
        link->forgetIt();
        return enabled;
    };
    EXPECT_FALSE(offered(*shift)) << "it controls nothing";
    auto* station = add<Machine>("Station");
    ASSERT_EQ(Request("ShiftcalendarObject").text("Shift").assign(*station).getErrorNumber(), 0u);
    EXPECT_TRUE(offered(*shift));
    EXPECT_FALSE(offered(*station)) << "no calendar";
}

} // namespace
