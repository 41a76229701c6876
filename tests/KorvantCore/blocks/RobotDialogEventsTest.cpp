// What a robot shows on its dialog's pages, what it takes back from them, and the copies of its
// tables that the table editors show until the dialog is applied or cancelled.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingRobotPages.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using Check = RobotAttributesPage::Check;
using Number = RobotAttributesPage::Number;
using TableKind = RobotAttributesPage::TableKind;
using Time = RobotAttributesPage::Time;
// Radians in one degree. The dialog and the angle table's cells use degrees while the robot keeps
// radians, so 90 typed is compared with 90 * degree, about 1.5708.
constexpr double degree = std::numbers::pi / 180;

// The tests follow the course of a dialog: fill the pages from a robot, type by changing the
// recorded values, then apply or cancel and look at the robot. The pages are shared by all robots
// of a test, so a robot must be filled before it is applied, or it would take what another one
// showed.
class RobotDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        robot = add<NwRoboter>("Robot");
    }
    void TearDown() override {
        // The tables were made with a null owner and are released with the same null, before the
        // base fixture takes the model down.
        for (Table* made : tables)
            made->releaseFrom(nullptr);
        ModelTest::TearDown();
    }
    // Stations A and B in the frame, at 90 and 180 degrees.
    void serveTwoStations() {
        add<Place>("A");
        add<Place>("B");
        auto* angles = new Table(nullptr, List::copyMode);
        tables.push_back(angles);
        // Column 1 gets a type but no values; the station's name goes into column 2 and its angle
        // in degrees into column 3.
        for (auto [column, type] :
             {std::pair{1, ldtInteger}, std::pair{2, ldtString}, std::pair{3, ldtReal}})
            angles->setColumnDataType(column, type);
        TransientObject cell;
        std::int32_t row = 0;
        for (auto [station, degrees] : {std::pair{"A", 90.0}, std::pair{"B", 180.0}}) {
            cell.setString(station);
            // The row advances here, and the angle below uses the same row: A lands in row 1 and B
            // in row 2.
            angles->setCell(2, ++row, cell, false);
            cell.setNumber(TransientObject::kindReal, degrees);
            angles->setCell(3, row, cell, false);
        }
        ASSERT_EQ(Request("setAnglesTable").list(angles).call(*robot).getErrorNumber(), 0u);
    }
    void fill(NwRoboter& of) { of.onDialogEvent(NwRoboter::dialogFill, pages); }
    void apply(NwRoboter& of) { of.onDialogEvent(NwRoboter::dialogApply, pages); }
    RecordingRobotAttributesPage& page() { return pages.attributesPage; }
    // Takes the column before the row, as getCell does: number(list, 3, 2) reads column 3 of row
    // 2, which in the angle table is the angle of B.
    static double number(List& list, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        return cell.numericValue();
    }

    NwRoboter* robot = nullptr;
    RecordingRobotPages pages;
    std::vector<Table*> tables;
};

TEST_F(RobotDialogEventsTest, FillingShowsTheSettingsAllOwnWithoutAnOrigin) {
    ASSERT_EQ(Request("DefaultAngle").number(90).assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BlockingAngle").number(-1).assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeFactor").number(2).assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetSelection").text("SensorPosition").assign(*robot).getErrorNumber(),
              0u);
    fill(*robot);
    EXPECT_DOUBLE_EQ(page().numbers.at(Number::defaultAngle).value, 90);
    // The -1 comes back as -1 and not as an angle reduced to 359, because it stands for no
    // blocking angle.
    EXPECT_DOUBLE_EQ(page().numbers.at(Number::blockingAngle).value, -1);
    EXPECT_DOUBLE_EQ(page().numbers.at(Number::timeFactor).value, 2);
    // Capacity 1, like the direction 1 below, was not set here and is the value of a new robot.
    EXPECT_DOUBLE_EQ(page().numbers.at(Number::capacity).value, 1);
    EXPECT_FALSE(page().checked(Check::returnToDefault));
    EXPECT_FALSE(page().enabled(Check::onlyForEmptyBlockingList))
        << "only while the robot returns to its default angle";
    EXPECT_FALSE(page().inherited(TableKind::angles));
    EXPECT_FALSE(page().inherited(TableKind::times));
    EXPECT_EQ(page().direction, 1);
    EXPECT_EQ(pages.exitPage.selection, NwRoboter::toSensorPosition);
    // One fill makes the exit page follow the selection once and shows the statistics once.
    EXPECT_EQ(pages.exitPage.followed, 1);
    EXPECT_EQ(pages.statisticsPage.shows, 1);
    for (const auto& [field, shown] : page().numbers)
        EXPECT_TRUE(shown.own) << static_cast<int>(field);
}

// The dialog reduces an angle by whole turns and keeps its sign, where a method refuses it; a
// negative blocking angle means none.
TEST_F(RobotDialogEventsTest, ApplyingReducesAnglesByWholeTurnsKeepingTheirSign) {
    struct Case {
        double typed;
        double defaultAngle;
        double blockingAngle;
    };
    // Traced: 450 is one turn and 90, so 90 remains; -450 leaves -90; 405 leaves 45; -90 is less
    // than a turn and stays. As a blocking angle, both negative results become -1.
    for (const Case c : {Case{-90, -90 * degree, -1}, Case{450, 90 * degree, 90 * degree},
                         Case{-450, -90 * degree, -1}, Case{405, 45 * degree, 45 * degree}}) {
        SCOPED_TRACE(c.typed);
        // Filled anew for each case, so that the fields besides the two angles hold the robot's
        // current state when it is applied.
        fill(*robot);
        page().numbers[Number::defaultAngle].value = c.typed;
        page().numbers[Number::blockingAngle].value = c.typed;
        apply(*robot);
        EXPECT_NEAR(robot->defaultAngle(), c.defaultAngle, 1e-12);
        EXPECT_NEAR(robot->blockingAngle(), c.blockingAngle, 1e-12);
    }
    // The same -90 that the dialog accepted is refused when it is assigned as an attribute.
    EXPECT_EQ(Request("DefaultAngle").number(-90).assign(*robot).getErrorNumber(), 8634u);
}

TEST_F(RobotDialogEventsTest, ApplyingTakesTheChecksTimesDirectionAndControls) {
    fill(*robot);
    // Only the values are overwritten here. The own flags stay as the fill set them, which is true
    // for a robot without an origin.
    page().checks[Check::returnToDefault].value = 1;
    page().checks[Check::onlyForEmptyBlockingList].value = 1;
    page().numbers[Number::timeFactor].value = 1.5;
    page().direction = 3;
    // Replaces the parameter text and keeps the kind that the fill recorded. The unloading time is
    // left alone and must still be 0 afterwards, which shows that the two time fields do not mix.
    page().times[Time::loading].parameters = "4";
    pages.controlsPage.control = "  Chooser ";
    pages.exitPage.object = "";
    apply(*robot);
    EXPECT_TRUE(Request("GoToDefaultPosition").call(*robot).getBoolean());
    EXPECT_TRUE(Request("OnlyForEmptyBlockinglist").call(*robot).getBoolean());
    EXPECT_DOUBLE_EQ(robot->timeFactor(), 1.5);
    EXPECT_DOUBLE_EQ(Request("LoadingTime").call(*robot).numericValue(), 4);
    EXPECT_DOUBLE_EQ(Request("UnloadingTime").call(*robot).numericValue(), 0);
    // The second fill shows what the robot stored, so the checks below do not merely read back
    // what was typed. The dependent check is now enabled because the robot returns to its default
    // angle.
    fill(*robot);
    EXPECT_EQ(page().direction, 3);
    EXPECT_EQ(pages.controlsPage.control, "Chooser") << "the typed path, trimmed";
    EXPECT_TRUE(page().enabled(Check::onlyForEmptyBlockingList));
    EXPECT_TRUE(pages.exitPage.object.empty()) << "an empty path is no target object";
}

// A refused capacity is reported and the old one kept; a negative time factor likewise, while
// the other fields are taken.
TEST_F(RobotDialogEventsTest, ARefusedFieldIsReportedAndTheOthersAreTaken) {
    fill(*robot);
    page().numbers[Number::capacity].value = 0;
    page().numbers[Number::timeFactor].value = -2;
    page().numbers[Number::defaultAngle].value = 30;
    // Both refusals happen in one apply, and the angle typed beside them still arrives.
    apply(*robot);
    EXPECT_EQ(MatCarrier::carrierOf(robot)->capacity(), 1);
    EXPECT_DOUBLE_EQ(robot->timeFactor(), 1);
    EXPECT_NEAR(robot->defaultAngle(), 30 * degree, 1e-12);
    // The order is part of the check: the time factor is reported before the capacity.
    ASSERT_EQ(page().messages.size(), 2u);
    EXPECT_EQ(page().messages[0], "Value is out of allowed range.");
    EXPECT_EQ(page().messages[1], "The capacity must be greater than zero.");
}

// Editing the angle table in its editor changes nothing until the dialog is applied; cancelling
// drops the copy.
TEST_F(RobotDialogEventsTest, TheAngleTableEditorIsTakenOnlyWhenTheDialogIsApplied) {
    serveTwoStations();
    fill(*robot);
    robot->onDialogEvent(NwRoboter::angleTableButton, pages);
    Table* editor = robot->angleTableEditor();
    ASSERT_NE(editor, nullptr);
    // The editor shows degrees, although the robot's own table holds radians.
    EXPECT_DOUBLE_EQ(number(*editor, 3, 1), 90);
    EXPECT_DOUBLE_EQ(number(*editor, 3, 2), 180);
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, 45);
    editor->setCell(3, 1, cell, false);
    robot->onDialogEvent(NwRoboter::dialogCancel, pages);
    EXPECT_EQ(robot->angleTableEditor(), nullptr);
    // Looks at the robot's table, not at the editor: the 45 typed above went into the copy that
    // the cancel dropped.
    EXPECT_NEAR(robot->angleTable()->at(0).angle, 90 * degree, 1e-12) << "cancelled";

    robot->onDialogEvent(NwRoboter::angleTableButton, pages);
    // Fetched again because the cancel ended the first editor; the old pointer must not be used
    // any more.
    editor = robot->angleTableEditor();
    ASSERT_NE(editor, nullptr);
    editor->setCell(3, 1, cell, false);
    robot->onDialogEvent(NwRoboter::angleTableButton, pages);
    // The same pointer means that the second press made no new copy, which would have lost the 45
    // just typed.
    EXPECT_EQ(robot->angleTableEditor(), editor) << "an open editor is shown again";
    apply(*robot);
    EXPECT_EQ(robot->angleTableEditor(), nullptr);
    EXPECT_NEAR(robot->angleTable()->at(0).angle, 45 * degree, 1e-12);
    // The row that was not edited must come through the conversion to degrees and back unchanged.
    EXPECT_NEAR(robot->angleTable()->at(1).angle, 180 * degree, 1e-12);
}

TEST_F(RobotDialogEventsTest, TheTimesTableEditorIsTakenOnlyWhenTheDialogIsApplied) {
    serveTwoStations();
    fill(*robot);
    robot->onDialogEvent(NwRoboter::timesTableButton, pages);
    Table* editor = robot->timesTableEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(number(*editor, 3, 2), 3) << "A to B, empty";
    TransientObject cell;
    cell.setNumber(TransientObject::kindTime, 7);
    editor->setCell(3, 2, cell, false);
    // The editor now holds 7 while the robot still works with 3.
    EXPECT_DOUBLE_EQ(robot->timesTable()->cellTime(3, 2), 3);
    // Opening the angle editor drops the times editor, whose layout follows the angles.
    robot->onDialogEvent(NwRoboter::angleTableButton, pages);
    EXPECT_EQ(robot->timesTableEditor(), nullptr);
    robot->onDialogEvent(NwRoboter::timesTableButton, pages);
    // Typed again, because the reopened editor is a new copy of the robot's table and the first 7
    // went with the dropped one.
    robot->timesTableEditor()->setCell(3, 2, cell, false);
    apply(*robot);
    EXPECT_EQ(robot->timesTableEditor(), nullptr);
    EXPECT_DOUBLE_EQ(robot->timesTable()->cellTime(3, 2), 7);
}

// A derived robot: every field shows the origin's state, a field left inherited takes the
// origin's value, and pressing a table's inherit button shares the origin's table again.
TEST_F(RobotDialogEventsTest, ADerivedRobotTakesTheOriginsValuesForInheritedFields) {
    serveTwoStations();
    ASSERT_EQ(Request("TimeFactor").number(2).assign(*robot).getErrorNumber(), 0u);
    auto* derived = new NwRoboter(robot, NwObj::modeDerive);
    place(derived, "Derived");
    fill(*derived);
    EXPECT_FALSE(page().numbers.at(Number::timeFactor).own);
    EXPECT_TRUE(page().inherited(TableKind::angles));
    EXPECT_TRUE(page().inherited(TableKind::times));
    // Changes the value but leaves own false, as the fill set it. The 5 must therefore be ignored
    // and the origin's 2 kept.
    page().numbers[Number::timeFactor].value = 5;
    // Sets value and flag together, which turns the inherited angle into one of the robot's own.
    page().numbers[Number::defaultAngle] = {60, true};
    // Releasing the button is enough to get an own table; no editor is opened. The times button
    // stays pressed, so that table remains the very object that the origin uses.
    page().inheritButtons[TableKind::angles] = false;
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->timeFactor(), 2) << "inherited";
    EXPECT_FALSE(derived->ownsSetting(NwRoboter::ownTimeFactor));
    EXPECT_NEAR(derived->defaultAngle(), 60 * degree, 1e-12);
    EXPECT_TRUE(derived->ownsSetting(NwRoboter::ownDefaultAngle));
    EXPECT_TRUE(derived->ownsSetting(NwRoboter::ownAngleTable));
    EXPECT_NE(derived->angleTable(), robot->angleTable());
    EXPECT_EQ(derived->timesTable(), robot->timesTable());

    // There is no new fill, so the second apply sees the pages as typed before, with only this
    // button changed.
    page().inheritButtons[TableKind::angles] = true;
    apply(*derived);
    EXPECT_FALSE(derived->ownsSetting(NwRoboter::ownAngleTable));
    EXPECT_EQ(derived->angleTable(), robot->angleTable());
    // Changed on the origin after both applies: the derived robot must return 4 without being
    // touched, so the ignored 5 left no value of its own behind.
    ASSERT_EQ(Request("TimeFactor").number(4).assign(*robot).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(derived->timeFactor(), 4) << "still following its class";
}

// A derived robot's editors show its inherited tables read-only; the inherit button released,
// an open editor is shown again, editable.
TEST_F(RobotDialogEventsTest, AnInheritedTableIsShownReadOnlyUntilItsInheritButtonIsReleased) {
    serveTwoStations();
    auto* derived = new NwRoboter(robot, NwObj::modeDerive);
    place(derived, "Derived");
    fill(*derived);
    // Pairs the button that opens an editor with the event that reports a change of the same
    // table's inherit button.
    struct Case {
        int button;
        int inheritChanged;
        TableKind table;
    };
    // Angles go first: opening the angle editor drops an open times editor, so in the other order
    // the times editor would be gone before the cancel at the end.
    for (const Case c :
         {Case{NwRoboter::angleTableButton, NwRoboter::angleTableInheritChanged, TableKind::angles},
          Case{NwRoboter::timesTableButton, NwRoboter::timesTableInheritChanged,
               TableKind::times}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(page().inherited(c.table));
        derived->onDialogEvent(c.button, pages);
        Table* editor = c.table == TableKind::angles ? derived->angleTableEditor()
                                                     : derived->timesTableEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->editMode(), List::readOnlyEditMode);
        // The page must hold the new state before the event is sent, because the event itself
        // carries just its number and the pages.
        page().inheritButtons[c.table] = false;
        derived->onDialogEvent(c.inheritChanged, pages);
        // Checked through the pointer taken before the event: the open editor changes its mode and
        // is not replaced by another.
        EXPECT_EQ(editor->editMode(), List::editableEditMode);
    }
    derived->onDialogEvent(NwRoboter::dialogCancel, pages);
    EXPECT_EQ(derived->angleTableEditor(), nullptr);
    EXPECT_EQ(derived->timesTableEditor(), nullptr);
    // Both tables are still one object, so releasing the button gave the derived robot no table of
    // its own before an apply.
    EXPECT_EQ(derived->angleTable(), robot->angleTable()) << "cancelled: still the class's";
}

// A target sensor another robot holds is named in a message box; the settings stay, without a
// sensor of this robot.
TEST_F(RobotDialogEventsTest, ATargetSensorHeldByAnotherRobotIsReported) {
    auto* line = add<Line>("Conveyor");
    line->setCurveActive(true);
    // Setting up the sensor also reserves it for the robot that did so. The assertion on the
    // reservation below makes sure of that, since the conflict depends on it.
    Sensor* sensor = robot->setUpSensorOnLine(*line, line->positionX() + 30, line->positionY(),
                                              NwRoboter::placePart);
    ASSERT_NE(sensor, nullptr);
    ASSERT_EQ(sensor->reservation(), robot);
    auto* second = add<NwRoboter>("Second");
    // Fills the pages from the second robot first, so that everything but the target typed below
    // is its own state.
    fill(*second);
    pages.exitPage.selection = NwRoboter::toSensorPosition;
    pages.exitPage.object = "Conveyor";
    pages.exitPage.sensorId = sensor->id();
    apply(*second);
    ASSERT_EQ(pages.boxes.size(), 1u);
    EXPECT_NE(pages.boxes[0].find("is already used by"), std::string::npos) << pages.boxes[0];
    // The box must name the robot that holds the sensor, by its path, and not the one being
    // applied.
    EXPECT_NE(pages.boxes[0].find(robot->getPath().value_or("?")), std::string::npos)
        << pages.boxes[0];
    // Object and sensor id are stored in spite of the conflict; what the second robot does not get
    // is the reservation.
    EXPECT_EQ(Request("TargetObject").call(*second).getObjectIfObject(), line);
    EXPECT_EQ(Request("TargetSensorID").call(*second).getInteger(), sensor->id());
    EXPECT_EQ(sensor->reservation(), robot);

    pages.boxes.clear();
    // The pages still show the second robot's settings, so they are filled from the first one
    // before it is applied. Its own reservation must not count as a conflict.
    fill(*robot);
    apply(*robot);
    EXPECT_TRUE(pages.boxes.empty()) << "the robot holding the sensor keeps it";
    EXPECT_EQ(sensor->reservation(), robot);
}

} // namespace
