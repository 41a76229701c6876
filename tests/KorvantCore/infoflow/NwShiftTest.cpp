/*
 * Runs small models under a shift calendar and compares what the calendar and the objects it
 * controls do with times worked out by hand. A test typically writes rows into the shift plan or
 * the calendar of available days, has the calendar take them, runs to a given time and reads
 * members, recorded switches or part exits. Other tests call the table checks and working time
 * calculations without a run. The fixtures build on each other, from a bare calendar with a switch
 * recorder to stations, lists of controlled objects and worker pools. Times in a run are seconds
 * since the start date.
 */
#include "KorvantCore/infoflow/NwShift.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterService.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/memory/HeapUsage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace nw_shift_test {

using Value = TransientObject;

constexpr double hour = 3600;
constexpr double day = 86400;

// The day is converted at midnight and the time added afterwards as plain seconds, so dateOf(2024,
// 1, 3, 10 * hour) is 36000 more than that day's date value. Months and days count from 1.
double dateOf(int year, int month, int dayOfMonth, double time) {
    double value = 0;
    PhysDate::mkTime({0, 0, 0, dayOfMonth, month, year}, value);
    return value + time;
}

// One shift as a test writes it. The times are seconds after midnight. An end before the start
// makes a night shift that runs into the next day, and 0 to 0 stands for the whole day.
struct PlanRow {
    const char* name;
    double from;
    double to;
    std::uint32_t days; // bit 0 Monday
    const char* pauses;
};

// Writes the rows from row 1 on, cell by cell and without any check. The flags column is not
// touched and rows below the last one given are not cleared, so filling a plan that already holds
// more rows leaves the rest in place.
void fillPlan(Table& plan, const std::vector<PlanRow>& rows) {
    std::int32_t r = 0;
    for (const PlanRow& row : rows) {
        ++r;
        Value cell;
        cell.setString(row.name);
        plan.setCell(ShiftPlan::nameColumn, r, cell, false);
        cell.setTime(row.from);
        plan.setCell(ShiftPlan::fromColumn, r, cell, false);
        cell.setTime(row.to);
        plan.setCell(ShiftPlan::toColumn, r, cell, false);
        // The seven weekday columns lie side by side from Monday on, in the order of the bits.
        // With days 0x06, the shifts by 1 and 2 give a set bit, which marks Tuesday and Wednesday.
        for (std::int32_t d = 0; d < 7; ++d) {
            cell.setBoolean((row.days >> d) & 1);
            plan.setCell(ShiftPlan::mondayColumn + d, r, cell, false);
        }
        cell.setString(row.pauses);
        plan.setCell(ShiftPlan::pausesColumn, r, cell, false);
    }
}

constexpr std::uint32_t mondayToFriday = 0x1f;

// A node that notes every switch its calendar passes to it.
class SwitchLog : public TestNode {
public:
    // One call as it arrived: the simulation time, which state changed, whether it began or ended,
    // and the seconds until the calendar's next switch as the calendar announced them.
    struct Switch {
        double time;
        int kind;
        bool on;
        double delay;
        // Compares the times exactly. That works because the expected times are whole seconds,
        // which a double holds without rounding.
        bool operator==(const Switch&) const = default;
    };
    explicit SwitchLog(const char* name) : TestNode(name) {}
    // The switch is noted before the answer is given, so a refused switch is in the log too.
    // Without an event controller the time is noted as -1, which no time in a run can be.
    bool changeShiftState(int kind, bool on, double delay, bool) override {
        const EventCtl* controller = getEventCtl();
        switches.push_back({controller ? controller->absoluteTime() : -1, kind, on, delay});
        return !refusing;
    }
    std::vector<Switch> switches;
    bool refusing = false;
};

// Lets GoogleTest print the switches of a failed comparison in readable form instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SwitchLog::Switch& s) {
    return out << "(" << s.time << ", " << s.kind << ", " << s.on << ", " << s.delay << ")";
}

// The unplanned switches the log received from its first on.
std::vector<SwitchLog::Switch> unplannedSwitches(const SwitchLog& log) {
    std::vector<SwitchLog::Switch> shifts;
    // The order of arrival is kept, so tests can pick the first switch by index and the last one
    // with back().
    for (const SwitchLog::Switch& s : log.switches)
        if (s.kind == NwShift::unplannedTime)
            shifts.push_back(s);
    return shifts;
}

// Provides an empty calendar and a switch recorder. The recorder is placed in the model but not
// registered with the calendar: a test registers it when it wants to listen, and usually clears it
// then, because registering already tells an object the current state.
class NwShiftTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        shift = add<NwShift>("Shift");
        log = new SwitchLog("Log");
        place(log, "Log");
    }
    // The date set here is time 0 of the run. Monday 2024-01-01 at midnight therefore makes 6 *
    // hour mean Monday 6:00 and day + 6 * hour Tuesday 6:00. The ASSERT ends only this helper; the
    // test calling it goes on.
    void startAt(double date) {
        ASSERT_EQ(
            Request("Date").number(date, Value::kindDateTime).assign(*controller).getErrorNumber(),
            0u);
    }
    // Applying the plan is what makes the rows count: it checks them, so that a faulty row has its
    // flags set afterwards. Since fillPlan clears nothing, a test that plans twice must not give
    // fewer rows the second time.
    void plan(const std::vector<PlanRow>& rows) {
        fillPlan(*shift->shiftPlan(), rows);
        shift->applyShiftPlan();
    }
    // Answers "?" when the member gives no string at all, which keeps that case apart from the
    // empty name given outside any shift.
    std::string currentShift() {
        // The answer is a reference obtained from the request, so the request is kept in a
        // variable while the result is read.
        Request request("getCurrShift");
        const Value& result = request.call(*shift);
        return result.getString() ? result.getString() : "?";
    }

    NwShift* shift = nullptr;
    SwitchLog* log = nullptr;
};

// The early shift: a part every half hour is worked on 55 minutes at P, from 6:00 to 14:00 with
// the pause 10:00-10:30.
class EarlyShiftModelTest : public NwShiftTest {
protected:
    void SetUp() override {
        NwShiftTest::SetUp();
        startAt(dateOf(2024, 1, 1, 0));
        plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, "10:00-10:30"}});
        source = add<NwSource>("Source");
        auto* station = add<Machine>("P");
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        // A part comes every 30 minutes while one takes 55, so work is waiting whenever the
        // station is free. The exit times then depend on working time alone and not on when parts
        // arrive.
        source->interval().setConstant(1800);
        std::string error;
        ASSERT_TRUE(carrier().setDimensions(1, 1, error)) << error;
        carrier().procTime().setConstant(3300);
        // The station is tied to the calendar from its own side, by naming the calendar. The
        // calendar lists P among its controlled objects from then on, which the resource tests
        // build on.
        ASSERT_EQ(Request("ShiftcalendarObject").text("Shift").assign(*station).getErrorNumber(),
                  0u);
    }
    // Finds P by name at each call instead of keeping a pointer, so it gives the present station
    // after the model has been reloaded as well.
    ArrayCarrier& carrier() {
        return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(frame->findChild("P")));
    }
    // Makes the callback that the run calls as it proceeds. It notes an exit when the station
    // holds fewer units than at the call before, so it must be called between one part's exit and
    // the next one's entry. The count and the list live in the fixture, which lets recording
    // continue over runOn and a reload.
    std::function<void()> exits() {
        return [this] {
            const std::uint32_t held = carrier().unitCount();
            if (held < unitsHeld)
                left.push_back(controller->absoluteTime());
            unitsHeld = held;
        };
    }

    NwSource* source = nullptr;
    std::uint32_t unitsHeld = 0;
    std::vector<double> left;
};

// From 6:00 a part leaves every 55 minutes until 9:40. The next has worked 20 minutes when the
// pause begins at 10:00 and needs 35 more from 10:30, so it leaves at 11:05. The part begun at
// 13:50 gets 10 minutes before the shift ends and its other 45 on Tuesday from 6:00.
const std::vector<double> earlyExits = {
    6 * hour + 55 * 60,  7 * hour + 50 * 60,  8 * hour + 45 * 60,
    9 * hour + 40 * 60,  11 * hour + 5 * 60,  12 * hour,
    12 * hour + 55 * 60, 13 * hour + 50 * 60, day + 6 * hour + 45 * 60,
};

// The run ends on Tuesday at 7:00, between the exit at 6:45 and the one due at 7:40, so the list
// must hold nothing beyond the expected times.
TEST_F(EarlyShiftModelTest, StationWorksOnlyInsideTheShiftAndOutsideItsPause) {
    run(day + 7 * hour, exits());
    EXPECT_EQ(left, earlyExits);
}

// The same run is made twice, once in one go and once saved and read back at 10:15. The traces
// joined together and the exits must equal those of the run in one go.
TEST_F(EarlyShiftModelTest, ModelSavedInThePauseGoesOnAtTheSameTimes) {
    // Run without the exit recorder, so that the list of exits holds just those of the second run.
    const std::vector<std::string> uninterrupted = run(day + 7 * hour);
    // The second run begins as the first, from an empty model with parts numbered from 1.
    frame->deleteMovables();
    renewPartClass();
    // The source is given the renewed part class, as its path was set for the one before.
    source->path().assignObject(part);
    std::vector<std::string> trace = run(10 * hour + 15 * 60, exits());
    // The saved text must carry the pauses of the current week, because the end of the pause now
    // running is still to come. Saving the reloaded model once more must give the same text.
    const std::string during = reload();
    EXPECT_NE(during.find("currWeekPauses"), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    // After a reload the calendar is looked up again by name, since the fixture's pointer belongs
    // to the model from before.
    auto* calendar = static_cast<NwShift*>(frame->findChild("Shift"));
    EXPECT_TRUE(calendar->inPause());
    EXPECT_EQ(calendar->controlledObjects(),
              (std::vector<Node*>{static_cast<Node*>(frame->findChild("P"))}));
    // Goes on from 10:15 instead of starting over. The time given is counted from the start of the
    // run, not from where it stopped.
    const std::vector<std::string> rest = runOn(day + 7 * hour, exits());
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    EXPECT_EQ(left, earlyExits);
}

// The machine's own record books the calendar's pause and the unplanned time around the shift,
// as its statistics members answer them: Monday 0:00-6:00 and from 14:00 on are unplanned, the
// pause 10:00-10:30 counts on its own (the pause that unplanned time opens with it is not).
TEST_F(EarlyShiftModelTest, TheMachinesStatisticsCountItsPauseAndUnplannedTime) {
    // P is looked up at each call, so the lambda holds for whichever station the model has after
    // the runs.
    const auto number = [this](const char* member) {
        return Request(member).call(*frame->findChild("P")).getNumber();
    };
    runBothWays(day + 7 * hour);
    // The run covers 31 hours. Unplanned are the 6 hours before Monday's shift and the 16 from
    // 14:00 to Tuesday 6:00, 22 in all, begun twice. The portions divide by the whole 31 hours,
    // working time included.
    EXPECT_DOUBLE_EQ(number("StatPausingTime"), 30 * 60);
    EXPECT_DOUBLE_EQ(number("StatUnplannedTime"), 22 * hour);
    EXPECT_EQ(Request("StatUnplannedCount").call(*frame->findChild("P")).getInteger(), 2);
    EXPECT_DOUBLE_EQ(number("StatUnplannedPortion"), 22.0 / 31);
    EXPECT_DOUBLE_EQ(number("StatPausingPortion"), 0.5 / 31);
}

// A set-up that begins while the machine is out of its shift stands from its start and runs
// its full 10 minutes once the shift begins at 6:00: the first part, there since 0:00, leaves
// at 7:05, 10 minutes later than without a set-up.
TEST_F(EarlyShiftModelTest, ASetUpBegunOutsideTheShiftRunsOnceTheShiftBegins) {
    // Ten minutes of set-up, from 6:00 to 6:10, and 55 of processing make 7:05.
    carrier().prepTime().setConstant(600);
    run(8 * hour, exits());
    ASSERT_FALSE(left.empty());
    EXPECT_DOUBLE_EQ(left.front(), 7 * hour + 5 * 60);
    runBothWays(8 * hour);
    // Just the 600 seconds count, though the set-up stood from 0:00: the time outside the shift is
    // not added. The part that enters at 7:05 adds nothing either, so it needs no set-up of its
    // own.
    EXPECT_DOUBLE_EQ(Request("StatSetupTime").call(*frame->findChild("P")).getNumber(), 600);
}

// Asks in the unplanned time before the shift, in the shift, in its pause and after its end. The
// pause must be gone at 15:00 and the shift's name empty again.
TEST_F(EarlyShiftModelTest, CalendarAnswersItsStateAndShiftAtEachTime) {
    run(3 * hour);
    EXPECT_TRUE(Request("Unplanned").call(*shift).getBoolean());
    EXPECT_EQ(currentShift(), "");
    runOn(7 * hour);
    EXPECT_FALSE(Request("Unplanned").call(*shift).getBoolean());
    EXPECT_EQ(currentShift(), "Early");
    runOn(10 * hour + 15 * 60);
    EXPECT_TRUE(Request("Pause").call(*shift).getBoolean());
    // The station's own link is asked too, which shows that the state reached the controlled
    // object and is not just the calendar's answer.
    EXPECT_TRUE(carrier().shiftLink().inPause());
    runOn(15 * hour);
    EXPECT_FALSE(Request("Pause").call(*shift).getBoolean());
    EXPECT_EQ(currentShift(), "");
}

// A pause that lasts to the end of its shift ends with it, also when the shift's end comes
// first at that time: the calendar is not in a pause in the unplanned time after it nor in the
// next shift, and an object it takes on then is told so.
TEST_F(EarlyShiftModelTest, APauseToTheEndOfItsShiftEndsWithIt) {
    const struct {
        const char* name;
        std::vector<PlanRow> rows;
    } cases[] = {
        {"the shift ends", {{"Early", 6 * hour, 14 * hour, mondayToFriday, "13:30-14:00"}}},
        {"the next shift follows",
         {{"Early", 6 * hour, 14 * hour, mondayToFriday, "13:30-14:00"},
          {"Late", 14 * hour, 22 * hour, mondayToFriday, ""}}},
    };
    // The case with one row comes before the one with two, because plan() overwrites rows but does
    // not clear any.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan(c.rows);
        run(13 * hour + 45 * 60);
        EXPECT_TRUE(Request("Pause").call(*shift).getBoolean());
        // At 15:00 the calendar is in unplanned time in the first case and in the late shift in
        // the second. Tuesday 7:00 lies in the early shift in both.
        for (const double at : {15 * hour, day + 7 * hour}) {
            runOn(at);
            EXPECT_FALSE(Request("Pause").call(*shift).getBoolean()) << at;
        }
        log->switches.clear();
        // Registering passes the calendar's current states to the object. After the clear above,
        // the log holds just what a newly added object is told: one pause entry, and that one off.
        shift->registerObject(*log);
        std::vector<bool> paused;
        for (const SwitchLog::Switch& s : log->switches)
            if (s.kind == NwShift::pauseTime)
                paused.push_back(s.on);
        EXPECT_EQ(paused, std::vector<bool>{false});
        // Taken off again so that the next case registers it anew and its run starts without a
        // listener.
        shift->unregisterObject(*log);
    }
}

TEST_F(EarlyShiftModelTest, TheIconAndTheLampShowTheCalendarsState) {
    // The calendar picks the icon by these names as its state changes, so each state that the test
    // visits needs an icon of that name.
    for (const char* name : {"operational", "pause", "waiting", "Unplanned"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        shift->addIcon(icon);
    }
    ASSERT_TRUE(shift->showsStatusWithIcons());
    const auto iconName = [this] {
        return std::string(shift->icons().currentIcon().name.getText());
    };
    // The lamp of 6 pixels in its place beside the corner; white when none is drawn.
    const auto lamp = [this] {
        // The image starts out white, the colour that the test takes for no lamp. A pixel left
        // untouched thus compares equal to none.
        DeviceContext image(20, 10, 0xFFFFFF);
        shift->drawStatusLamp(image, {0, 0}, 6);
        return image.pixel(9, 3);
    };
    constexpr DeviceContext::Color none = 0xFFFFFF;
    // Red is in the lowest byte, then green, then blue, so this is red 64, green 160, blue 255.
    constexpr DeviceContext::Color lightBlue = 64 | (160 << 8) | (255 << 16);
    constexpr DeviceContext::Color blue = 255 << 16;
    run(3 * hour);
    EXPECT_EQ(iconName(), "Unplanned");
    EXPECT_EQ(lamp(), lightBlue);
    runOn(7 * hour);
    EXPECT_EQ(iconName(), "operational");
    EXPECT_EQ(lamp(), none);
    runOn(10 * hour + 15 * 60);
    EXPECT_EQ(iconName(), "pause");
    EXPECT_EQ(lamp(), blue);
    // Resetting leaves the calendar with the waiting icon and no lamp, unlike unplanned time,
    // which has both an icon and a lamp of its own.
    reset();
    EXPECT_EQ(iconName(), "waiting");
    EXPECT_EQ(lamp(), none);
}

// With the start on Wednesday 10:00, Friday 14:00 is 2 days and 4 hours into the run; the extra
// second lets the run take in the switch at that time. The 14400 seconds are the 4 hours left of
// Wednesday's shift. The 230400 are 64 hours: 10 to midnight, 48 for the weekend and 6 on Monday.
TEST_F(NwShiftTest, FridayEndOfShiftSchedulesMondayAndAStartInsideTheShiftWorksAtOnce) {
    // Wednesday 10:00.
    startAt(dateOf(2024, 1, 3, 10 * hour));
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    shift->registerObject(*log);
    log->switches.clear();
    run(2 * day + 4 * hour + 1);
    const std::vector<SwitchLog::Switch> shifts = unplannedSwitches(*log);
    ASSERT_GE(shifts.size(), 2u);
    EXPECT_EQ(shifts[0], (SwitchLog::Switch{0, NwShift::unplannedTime, false, 14400}))
        << "inside the shift at once";
    EXPECT_EQ(shifts.back(),
              (SwitchLog::Switch{2 * day + 4 * hour, NwShift::unplannedTime, true, 230400}))
        << "Friday 14:00 until Monday 6:00";
}

// The calendar is switched off before the log is registered and the registration's entries are
// cleared, so any entry left must come from the run. Although the whole day includes time outside
// the shift, the calendar does not report unplanned time.
TEST_F(NwShiftTest, InactiveCalendarSchedulesNothingAndStaysInItsResetState) {
    startAt(dateOf(2024, 1, 1, 0));
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    ASSERT_EQ(Request("Active").boolean(false).assign(*shift).getErrorNumber(), 0u);
    shift->registerObject(*log);
    log->switches.clear();
    run(day);
    EXPECT_TRUE(log->switches.empty());
    EXPECT_FALSE(shift->inUnplanned());
}

// Equal start and end other than midnight make no shift. A plan left without a valid one keeps the
// run in unplanned time, whereas the working time calculation treats the same plan as working time
// throughout.
TEST_F(NwShiftTest, PlanWithoutAValidShiftIsUnplannedForTheWholeRun) {
    startAt(dateOf(2024, 1, 1, 0));
    plan({{"Broken", 8 * hour, 8 * hour, mondayToFriday, ""}});
    run(day);
    EXPECT_TRUE(shift->inUnplanned());
}

// Flags written as reals into a column made real give their 32-bit pattern, a negative one its
// two's complement; one beyond every pattern, or NaN, sets none.
TEST(ShiftPlanTest, RealFlagsBeyondEveryPatternSetNone) {
    auto* plan = ShiftPlan::create();
    fillPlan(*plan, {{"A", 8 * hour, 16 * hour, 1, ""}});
    // The column is made real after the row is filled, so that fractions and values beyond 32 bits
    // arrive in the cell as written.
    plan->setColumnDataType(ShiftPlan::flagsColumn, ListDataType::ldtReal);
    // Fractions are cut, so 6.9 gives 6. The largest pattern is 4294967295, and one more already
    // gives 0 instead of wrapping round. Of the negative values, -1 becomes all 32 bits set, while
    // -1e300 fits no pattern and gives 0.
    const struct {
        double written;
        std::uint32_t flags;
    } cases[] = {{6.9, 6},          {-1, 0xFFFFFFFFu}, {4294967295.0, 0xFFFFFFFFu},
                 {4294967296.0, 0}, {1e300, 0},        {-1e300, 0},
                 {HUGE_VAL, 0},     {std::nan(""), 0}};
    for (const auto& c : cases) {
        Value cell;
        cell.setNumber(Value::kindReal, c.written);
        plan->setCell(ShiftPlan::flagsColumn, 1, cell, false);
        EXPECT_EQ(ShiftPlan::flagsOf(*plan, 1), c.flags) << c.written;
    }
    // Gives up the test's hold on the table. The loop uses EXPECT instead of ASSERT, so this line
    // is reached after a failed case as well.
    plan->releaseFrom(nullptr);
}

// The check writes its findings as bits into each row's flags and rewrites pauses it can read in a
// uniform way, as 9:5 to 9:05. The text of a faulty list stays as typed, so the user can still see
// what was entered.
TEST(ShiftPlanTest, CheckFlagsFaultyRowsAndNormalisesPauses) {
    struct Case {
        std::vector<PlanRow> rows;
        std::vector<std::uint32_t> flags;
        const char* firstPauses;
    };
    // In these cases 0x20 marks a start equal to the end, 0x01 an entry without an end, 0x02 a
    // time without minutes, 0x04 a pause outside the shift and 0x40 shifts that overlap. The last
    // is set in both rows: with days 0x03 and 0x06 the shifts share Tuesday from 13:00 to 14:00.
    // Shifts that just touch at 14:00 or share no day are accepted. In a night shift, a pause at
    // 2:00 lies inside.
    const Case cases[] = {
        {{{"A", 8 * hour, 8 * hour, 1, ""}}, {0x20}, ""},
        {{{"A", 8 * hour, 16 * hour, 1, "12:00-12:30;15:00"}}, {0x01}, "12:00-12:30;15:00"},
        {{{"A", 8 * hour, 16 * hour, 1, "12-12:30"}}, {0x02}, "12-12:30"},
        {{{"A", 8 * hour, 16 * hour, 1, "7:00-7:30"}}, {0x04}, "7:00-7:30"},
        // A time that reads as no number lies nowhere in the shift.
        {{{"A", 8 * hour, 16 * hour, 1, "nan:00-12:00"}}, {0x04}, "nan:00-12:00"},
        {{{"A", 8 * hour, 16 * hour, 1, "9:00-nan:00"}}, {0x04}, "9:00-nan:00"},
        {{{"A", 8 * hour, 16 * hour, 1, "9:5-9:15"}}, {0}, "9:05-9:15"},
        {{{"A", 0, 0, 1, ""}}, {0}, ""},
        {{{"A", 6 * hour, 14 * hour, 0x03, ""}, {"B", 13 * hour, 21 * hour, 0x06, ""}},
         {0x40, 0x40},
         ""},
        {{{"A", 6 * hour, 14 * hour, 0x01, ""}, {"B", 13 * hour, 21 * hour, 0x02, ""}}, {0, 0}, ""},
        {{{"A", 6 * hour, 14 * hour, 0x01, ""}, {"B", 14 * hour, 22 * hour, 0x01, ""}}, {0, 0}, ""},
        // A night shift from Monday into Tuesday meets Tuesday's early shift.
        {{{"Early", 5 * hour, 13 * hour, 0x02, ""}, {"Night", 22 * hour, 6 * hour, 0x01, ""}},
         {0x40, 0x40},
         ""},
        {{{"Night", 22 * hour, 6 * hour, 0x01, "2:00-2:30"}}, {0}, "2:00-2:30"},
        {{{"Night", 22 * hour, 6 * hour, 0x01, "21:00-21:30"}}, {0x04}, "21:00-21:30"},
    };
    for (const Case& c : cases) {
        auto* plan = ShiftPlan::create();
        fillPlan(*plan, c.rows);
        ShiftPlan::check(*plan);
        // Each case lists one flag value per row, in order. Rows of the table count from 1 and the
        // vector from 0, hence the i + 1.
        for (std::size_t i = 0; i < c.flags.size(); ++i) {
            EXPECT_EQ(ShiftPlan::flagsOf(*plan, static_cast<std::int32_t>(i + 1)), c.flags[i])
                << c.rows[0].name << " " << c.rows[0].pauses << " row " << i + 1;
        }
        Value pauses;
        plan->getCell(ShiftPlan::pausesColumn, 1, pauses);
        EXPECT_STREQ(pauses.getString(), c.firstPauses);
        plan->releaseFrom(nullptr);
    }
}

// Blanks around a time, as in a list typed with spaces, leave its hours and minutes as they are.
TEST(ShiftPlanTest, BlanksAroundTheTimesOfARangeAreIgnored) {
    for (const char* text : {"8:00-12:00", "8:00 -12:00", "8:00 - 12:00 ", " 8:00-\t12:00"}) {
        std::vector<ShiftPlan::Range> ranges;
        // The first two arguments bound the ranges, here to one day. The return value holds the
        // faults found, so 0 means that the text was read in full.
        EXPECT_EQ(ShiftPlan::parseTimeRanges(0, day, text, ranges), 0u) << text;
        ASSERT_EQ(ranges.size(), 1u) << text;
        EXPECT_EQ(ranges[0].start, 8 * hour) << text;
        EXPECT_EQ(ranges[0].end, 12 * hour) << text;
    }
}

// An end of 0 is read as the midnight that closes the day, 86400, so the shift is 24 hours long
// and not empty.
TEST(ShiftPlanTest, WholeDayRowRunsFromMidnightToMidnight) {
    auto* plan = ShiftPlan::create();
    fillPlan(*plan, {{"All", 0, 0, 1, ""}});
    ShiftPlan::check(*plan);
    EXPECT_EQ(ShiftPlan::toOf(*plan, 1), day);
    plan->releaseFrom(nullptr);
}

} // namespace nw_shift_test

namespace nw_shift_test {

// One shift 8:00-16:00 Monday to Friday with the pause 12:00-12:30.
class WorkingTimeTest : public NwShiftTest {
protected:
    void SetUp() override {
        NwShiftTest::SetUp();
        plan({{"Day", 8 * hour, 16 * hour, mondayToFriday, "12:00-12:30"}});
    }
    // Asks through the calendar's member as a model's script would, with both ends passed as
    // dates. The answer is working time in seconds.
    double duration(double from, double to) {
        Request request("calculateWorkingDuration");
        return request.number(from, Value::kindDateTime)
            .number(to, Value::kindDateTime)
            .call(*shift)
            .getNumber();
    }
    // The date reached, or minus the error's number.
    double schedule(double start, double amount, const char* direction) {
        // Packing an error into a negative number lets a table of cases compare reached dates and
        // refusals in the same way: -9278 means that error 9278 was answered.
        Request request("schedule");
        const Value& result = request.number(start, Value::kindDateTime)
                                  .number(amount, Value::kindTime)
                                  .text(direction)
                                  .call(*shift);
        return result.getErrorNumber() != 0 ? -double(result.getErrorNumber()) : result.getNumber();
    }
};

// Monday 2024-01-08 and the Friday before it.
const double monday = dateOf(2024, 1, 8, 0);
const double friday = dateOf(2024, 1, 5, 0);

// A working day is 8 hours less the half-hour pause, 27000 seconds. Monday 10:00 to Tuesday 10:00
// gives the same: 5.5 hours on Monday and 2 on Tuesday. Swapped ends give the same positive
// duration.
TEST_F(WorkingTimeTest, DurationCountsShiftsWithoutPausesInEitherOrder) {
    EXPECT_EQ(duration(monday + 7 * hour, monday + 17 * hour), 27000);
    EXPECT_EQ(duration(monday + 10 * hour, monday + day + 10 * hour), 27000);
    EXPECT_EQ(duration(monday + 17 * hour, monday + 7 * hour), 27000);
    EXPECT_EQ(duration(friday + day, monday + 5 * day), 5 * 27000) << "one whole working week";
    EXPECT_EQ(duration(monday, monday + 52 * 7 * day), 52 * 5 * 27000.0);
}

TEST_F(WorkingTimeTest, DurationFromOrToADateThatIsNoPointInTimeIsRefused) {
    // The argument that is not a day of the calendar is named; nothing is answered as time.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    struct Case {
        double from;
        double to;
        std::int32_t argument;
    };
    for (const Case& c :
         {Case{nan, monday, 1}, Case{monday, nan, 2}, Case{-infinite, monday, 1},
          Case{monday, infinite, 2}, Case{monday, 1e300, 2}, Case{-1e20, monday, 1}}) {
        Request request("calculateWorkingDuration");
        const Value& result = request.number(c.from, Value::kindDateTime)
                                  .number(c.to, Value::kindDateTime)
                                  .call(*shift);
        // The expected error is built by the same call that makes such errors, so number and text
        // are compared without spelling either out here.
        Value expected;
        expected.setArgOutOfRangeError(c.argument);
        EXPECT_EQ(result.getErrorNumber(), expected.getErrorNumber()) << c.from << " " << c.to;
        EXPECT_STREQ(result.getErrorText(), expected.getErrorText()) << c.from << " " << c.to;
    }
    // The last day the calendar holds still counts.
    const double last = Date(1.8554e14).inqValue();
    // Seven days in a row hold five shifts whichever weekday they begin on, so the expected value
    // does not depend on the weekday of that last day.
    EXPECT_EQ(duration(last - 7 * day, last), 5 * 27000);
}

TEST_F(WorkingTimeTest, ScheduleReachesTheDurationForwardAndBackward) {
    struct Case {
        double start;
        double amount;
        const char* direction;
        double reached;
    };
    // From Friday 15:00, two hours use up the hour to 16:00 and reach Monday 9:00. An amount that
    // ends where the pause begins stops there, at 12:00, and one second more lands at 12:30:01.
    // Backward from there one second gives 12:30 and not 12:00. The direction may be English or
    // German, and "Forward" is taken with a capital too. An unknown direction, an amount of zero
    // or NaN, and a start that is no date are told apart by their errors.
    const Case cases[] = {
        {friday + 15 * hour, 7200, "forward", monday + 9 * hour},
        {monday + 9 * hour, 7200, "backward", friday + 15 * hour},
        {monday + 11 * hour, 3600, "forward", monday + 12 * hour},
        {monday + 11 * hour, 3601, "Forward", monday + 12.5 * hour + 1},
        {monday + 12.5 * hour + 1, 1, "rückwärts", monday + 12.5 * hour},
        {monday + 9 * hour, 5 * 27000, "vorwärts", monday + 7 * day + 9 * hour},
        {monday + 9 * hour, 60, "sideways", -9182},
        {monday + 9 * hour, 0, "forward", -9278},
        {monday + 9 * hour, std::numeric_limits<double>::quiet_NaN(), "forward", -9278},
        {monday + 9 * hour, std::numeric_limits<double>::quiet_NaN(), "backward", -9278},
        {std::numeric_limits<double>::quiet_NaN(), 60, "forward", -8635},
        {std::numeric_limits<double>::quiet_NaN(), 60, "backward", -8635},
        {std::numeric_limits<double>::infinity(), 60, "forward", -8635},
        {1e20, 60, "forward", -8635},
        {-1e20, 60, "backward", -8635},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(schedule(c.start, c.amount, c.direction), c.reached)
            << c.start << " " << c.amount << " " << c.direction;
    }
}

// The pause covers the whole shift, so the plan is valid but holds no second of work. The search
// must give up with an error instead of stepping from week to week without end.
TEST_F(NwShiftTest, ScheduleWithoutAnyWorkingTimeEndsWithAnError) {
    plan({{"Idle", 8 * hour, 16 * hour, 1, "8:00-16:00"}});
    Request request("schedule");
    const Value& result = request.number(dateOf(2024, 1, 8, 0), Value::kindDateTime)
                              .number(60, Value::kindTime)
                              .text("forward")
                              .call(*shift);
    EXPECT_EQ(result.getErrorNumber(), 30261u);
}

// The one row has equal start and end and is invalid. With no valid shift left, the calculation
// counts the full 10 hours, although a run under the same plan stands in unplanned time.
TEST_F(NwShiftTest, PlanWithoutValidShiftsLeavesAllTimeWorkingTime) {
    plan({{"Broken", 8 * hour, 8 * hour, mondayToFriday, ""}});
    Request request("calculateWorkingDuration");
    const double from = dateOf(2024, 1, 8, 7 * hour);
    EXPECT_EQ(request.number(from, Value::kindDateTime)
                  .number(from + 10 * hour, Value::kindDateTime)
                  .call(*shift)
                  .getNumber(),
              10 * hour);
}

} // namespace nw_shift_test

namespace nw_shift_test {

// Adds helpers for the calendar's list of controlled objects to the early shift model, in which P
// is already controlled. An assignment replaces the whole list, so a test that wants to keep P has
// to name it again.
class ResourcesTest : public EarlyShiftModelTest {
protected:
    // A table whose rows link the objects.
    static Table* tableOf(const std::vector<NwObj*>& objects) {
        // The table is handed to the caller, who has to release it. Its first column takes one
        // object per row, from row 1.
        auto* table = new Table(nullptr, List::copyMode);
        table->setDataType(ldtObject);
        std::int32_t row = 0;
        for (NwObj* object : objects) {
            Value cell;
            cell.setObjectPath(object);
            EXPECT_TRUE(table->setCell(1, ++row, cell, false));
        }
        return table;
    }
    // Passes the table through the member and then gives it up, whatever the outcome. Answers the
    // error number, 0 when the list was taken.
    std::uint32_t assignResources(const std::vector<NwObj*>& objects) {
        Table* table = tableOf(objects);
        Request request("Resources");
        const std::uint32_t error = request.list(table).assign(*shift).getErrorNumber();
        table->releaseFrom(nullptr);
        return error;
    }
    // Reads the list back through the member instead of from the calendar itself, so it tests what
    // a script would see. An answer without a table gives an empty vector.
    std::vector<Node*> listed() {
        Request request("Resources");
        const Value& result = request.call(*shift);
        std::vector<Node*> nodes;
        const List* table = result.getList();
        Value cell;
        for (std::int32_t row = 1; table && row <= table->lastUsedRow(); ++row) {
            table->getCell(1, row, cell);
            nodes.push_back(static_cast<Node*>(cell.getObjectIfObject()));
        }
        return nodes;
    }
    Node* station() { return static_cast<Node*>(frame->findChild("P")); }
};

// P is not in the new table, so the assignment takes it off the calendar, and its station must
// then know no calendar. Q is named in two rows but appears once, both in the calendar and in the
// list read back.
TEST_F(ResourcesTest, ObjectListedTwiceIsControlledOnceAndUnlistedOnesAreDetached) {
    auto* other = add<Machine>("Q");
    ASSERT_EQ(assignResources({other, other}), 0u);
    EXPECT_EQ(shift->controlledObjects(), (std::vector<Node*>{other}));
    EXPECT_EQ(listed(), (std::vector<Node*>{other}));
    EXPECT_EQ(MatCarrier::carrierOf(other)->shiftLink().shiftCalendar(), shift);
    EXPECT_EQ(carrier().shiftLink().shiftCalendar(), nullptr) << "P left the calendar";
}

TEST_F(ResourcesTest, DroppedObjectsAreAssignedUntilOneThatCannotBeControlled) {
    auto* first = add<Machine>("Q");
    auto* second = add<Machine>("R");
    NwArc* connector = connect(first, second);
    auto* variable = add<NwData>("Variable");
    // A connector among the objects does not matter as long as something else can be controlled.
    // One variable makes the hint empty, even with a machine beside it.
    EXPECT_EQ(shift->dropHint({first, connector}), loadResourceStringUtf8(8243));
    EXPECT_EQ(shift->dropHint({first, variable}), "");
    EXPECT_EQ(shift->dropHint({connector}), "") << "nothing to control";

    RecordedSounds heard;
    EXPECT_TRUE(shift->takeDrop({first, connector}));
    EXPECT_EQ(shift->controlledObjects(), (std::vector<Node*>{station(), first}));
    // The order matters here: the machine stands before the variable, so it is assigned before the
    // drop stops. The answer is false all the same, and what was taken on is not undone.
    EXPECT_FALSE(shift->takeDrop({second, variable}));
    EXPECT_EQ(shift->controlledObjects(), (std::vector<Node*>{station(), first, second}))
        << "the machine before the variable stays assigned";
    EXPECT_EQ(MatCarrier::carrierOf(second)->shiftLink().shiftCalendar(), shift);
    EXPECT_FALSE(shift->takeDrop({}));
    EXPECT_EQ(heard.sounds,
              (std::vector<UiSound>{UiSound::standard, UiSound::warning, UiSound::error}))
        << "an object it cannot control warns, an empty drop is an error";
}

// The command works on the list as it is now. P left it with the assignment above, so it must stay
// unselected while Q is selected.
TEST_F(ResourcesTest, TheMenuCommandSelectsTheControlledObjects) {
    auto* other = add<Machine>("Q");
    ASSERT_EQ(assignResources({other}), 0u);
    EXPECT_FALSE(other->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(shift->handleMenuCommand(NwShift::showObjectsCommand));
    EXPECT_TRUE(other->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(station()->hasFlag(NwObj::flagSelected)) << "detached by the assignment";
}

// A table is taken as a whole or not at all: the source in the row before the failing one is not
// added, and P stays the controlled object. Dropping objects works differently and keeps those
// taken before the failure.
TEST_F(ResourcesTest, RowThatNamesNoControllableObjectFailsAndKeepsTheList) {
    auto* variable = add<NwData>("Variable");
    EXPECT_EQ(assignResources({source, variable}), 30262u);
    EXPECT_EQ(shift->controlledObjects(), (std::vector<Node*>{station()}));
}

TEST_F(ResourcesTest, FluidObjectsPoolsAndExportersFollowTheCalendar) {
    auto* drain = add<NwFluidDrain>("FluidDrain");
    auto* pool = add<NwWorkerPool>("Pool");
    auto* exporter = add<NwExporter>("Exporter");
    ASSERT_EQ(assignResources({station(), drain, pool, exporter}), 0u);
    // The fluid drain and the pool hold their shift links themselves, the exporter object holds it
    // in its exporter. The same states must arrive in each of them.
    const std::vector<const ShiftManager*> links = {&drain->shiftLink(), pool->shiftLink(),
                                                    &exporter->exporter()->shiftLink()};
    run(3 * hour);
    for (const ShiftManager* link : links) {
        EXPECT_TRUE(link->inUnplanned());
        EXPECT_EQ(link->shiftCalendar(), shift);
    }
    EXPECT_FALSE(exporter->exporter()->isAvailableForMediation()) << "the broker passes it over";
    runOn(7 * hour);
    EXPECT_TRUE(exporter->exporter()->isAvailableForMediation()) << "unplanned time ended";
    runOn(10 * hour + 15 * 60);
    for (const ShiftManager* link : links) {
        EXPECT_FALSE(link->inUnplanned());
        EXPECT_TRUE(link->inPause());
    }
    runOn(11 * hour);
    // The pause has ended at 11:00, and the exporter can be mediated again.
    for (const ShiftManager* link : links)
        EXPECT_FALSE(link->inPause());
    EXPECT_TRUE(exporter->exporter()->isAvailableForMediation());
}

TEST_F(ResourcesTest, AnOlderFilesTableOfResourcesAssignsTheObjectsItNames) {
    add<Machine>("Q");
    add<NwData>("Variable");
    // The rows name the objects by path, as older files did.
    auto* table = new Table(nullptr, List::copyMode);
    table->setDataType(ldtObject);
    std::int32_t row = 0;
    for (const char* path : {"Q", "Variable"}) {
        Value cell;
        auto* named = new PathVar();
        named->assignText(path);
        cell.setPathVar(named, true);
        ASSERT_TRUE(table->setCell(1, ++row, cell, false));
    }
    KeywordTextFile file;
    // Writes the table as text under the old keyword, to be put into the saved model below.
    std::string block = file.write([&](ObjFileWriter& writer) {
        writer.writeKeyword("resources");
        table->writeOnceOrRef(writer);
    });
    table->releaseFrom(nullptr);
    // The block goes in at the start of a line, so a leading line break would leave an empty line
    // in the file.
    block.erase(0, block.find_first_not_of('\n'));
    reload([&](std::string& text) {
        // The old table is put before the line that holds today's list. That line still names P,
        // so the result joins both: P from the list and Q from the table.
        const std::size_t at = text.find("\nResVec ");
        ASSERT_NE(at, std::string::npos);
        text.insert(at + 1, block + "\n");
    });
    shift = static_cast<NwShift*>(frame->findChild("Shift"));
    auto* read = static_cast<Node*>(frame->findChild("Q"));
    EXPECT_EQ(shift->controlledObjects(), (std::vector<Node*>{station(), read}))
        << "the variable cannot be controlled and is passed over";
    EXPECT_EQ(MatCarrier::carrierOf(read)->shiftLink().shiftCalendar(), shift);
    // Saving the model that was read must write just the present form, or the old table would be
    // carried from file to file.
    EXPECT_EQ(reload().find("\nresources"), std::string::npos) << "written no more";
}

TEST_F(ResourcesTest, ADamagedCountOfControlledObjectsReadsOnlyTheNumbersTheLineHolds) {
    auto* other = add<Machine>("Q");
    ASSERT_EQ(assignResources({station(), other}), 0u);
    for (const char* count : {"2000000000", "5"}) {
        // Taken anew in each pass, so that each count is measured against the memory in use just
        // before its own reload.
        const std::size_t before = HeapUsage::bytesInUse();
        reload([&](std::string& text) {
            const std::size_t at = text.find("\nResVec 2 ");
            ASSERT_NE(at, std::string::npos) << text;
            // The offset 8 skips the line break, the keyword and the blank, so exactly the digit 2
            // is replaced. The two object numbers after it stay, and they are what reading must
            // end with.
            text.replace(at + 8, 1, count);
        });
        // Room for the count would be gigabytes, or none to be had.
        EXPECT_LT(HeapUsage::bytesInUse(), before + (std::size_t{256} << 20)) << "count " << count;
        shift = static_cast<NwShift*>(frame->findChild("Shift"));
        EXPECT_EQ(shift->controlledObjects(),
                  (std::vector<Node*>{station(), static_cast<Node*>(frame->findChild("Q"))}))
            << "count " << count;
    }
}

// A time at which the calendar is deleted; the name becomes part of the test's name.
struct DeletedCalendarCase {
    const char* name;
    double deletedAt;
};

// Runs the early shift model once for each state in which the calendar can be holding the station
// when it goes.
class DeletedCalendarTest : public EarlyShiftModelTest,
                            public testing::WithParamInterface<DeletedCalendarCase> {};

// Deleted while it holds P in its pause or in unplanned time, the calendar lets P work on: the
// part begun before goes out within its processing time, and the next ones follow.
TEST_P(DeletedCalendarTest, TheStationItHeldWorksOn) {
    const double deletedAt = GetParam().deletedAt;
    run(deletedAt, exits());
    ASSERT_TRUE(carrier().isPaused());
    // Drops the exits from before the deletion, so that the count below covers only what the freed
    // station does.
    left.clear();
    shift->destroyNow();
    shift = nullptr;
    // Two processing times hold two exits. Deleted at 10:15, the part begun at 9:40 has 35 minutes
    // left and leaves at 10:50, the next at 11:45, before the run ends at 12:05. Deleted at 15:00,
    // the part begun at 13:50 has 45 minutes left and leaves at 15:45, the next at 16:40, before
    // 16:50.
    runOn(deletedAt + 2 * 3300, exits());
    EXPECT_FALSE(carrier().isPaused());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_LE(left.front(), deletedAt + 3300);
}

INSTANTIATE_TEST_SUITE_P(States, DeletedCalendarTest,
                         testing::Values(DeletedCalendarCase{"inThePause", 10 * hour + 15 * 60},
                                         DeletedCalendarCase{"inUnplannedTime", 15 * hour}),
                         ParamName<&DeletedCalendarCase::name>());

// The lathe Q always holds one of two cranes listed in the calendar, the first one first;
// the pause takes both away.
TEST_F(ResourcesTest, ThePauseGrantsNoListedCraneThatItIsAboutToPause) {
    add<NwBroker>("Broker");
    std::array<NwExporter*, 2> cranes = {add<NwExporter>("E1"), add<NwExporter>("E2")};
    for (NwExporter* crane : cranes) {
        ASSERT_EQ(crane->exporter()->setServices({ExporterService("Crane")}), 0u);
        ASSERT_EQ(crane->exporter()->setBrokerPath("Broker"), 0u);
    }
    auto* feed = add<NwSource>("Feed");
    auto* lathe = add<Place>("Q");
    connect(feed, lathe);
    connect(lathe, add<Drain>("Out"));
    feed->path().assignObject(part);
    feed->setNumber(-1);
    // Parts come every 10 minutes and take an hour each, so the lathe is never short of work and
    // keeps asking for a crane.
    feed->interval().setConstant(600);
    static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(3600);
    // Processing on the lathe now depends on a service, and the importer fetched next is where
    // that need is set up.
    lathe->toggleImporterSwitch(Node::importerActive);
    ImpPlace& importer = *lathe->importers()->processingImporter();
    ServiceAlternative need;
    need.addService("Crane", 1);
    ASSERT_EQ(importer.setServiceSets({need}, true), 0u);
    importer.setBrokerPath("Broker", true);
    // The order of this list is the point of the test. The pause reaches the first crane before
    // the second, so the need it leaves open could be given to the second one just before that is
    // paused as well.
    ASSERT_EQ(assignResources({station(), cranes[0], cranes[1]}), 0u);
    // The second crane keeps statistics so that its mediated units can be compared later. A grant
    // made and withdrawn at the same instant would not show in the state at 10:15, but it would
    // show in this count.
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(*cranes[1]).getErrorNumber(), 0u);

    // One minute before the pause the lathe must hold the first crane, or the test would not reach
    // the case it is about.
    run(10 * hour - 60);
    ASSERT_NE(importer.request(), nullptr);
    ASSERT_EQ(importer.request()->mediatedExporters().size(), 1u);
    ASSERT_EQ(&importer.request()->mediatedExporters().front()->exporter(), cranes[0]->exporter());
    const std::int32_t mediated = cranes[1]->exporter()->statistics()->mediatedUnits();
    runOn(10 * hour + 15 * 60);
    EXPECT_TRUE(importer.request()->mediatedExporters().empty());
    EXPECT_EQ(cranes[1]->exporter()->statistics()->mediatedUnits(), mediated)
        << "the second crane, still to be paused, was not granted in between";
    // Afterwards the cranes are unavailable because of the pause itself, and no mark of a
    // withdrawal may remain on either.
    for (NwExporter* crane : cranes) {
        EXPECT_FALSE(crane->exporter()->withdrawnByShift()) << crane->getName();
        EXPECT_FALSE(crane->exporter()->isAvailableForMediation(false)) << crane->getName();
    }
    runOn(11 * hour);
    EXPECT_EQ(importer.request()->mediatedExporters().size(), 1u) << "the pause ended";
}

TEST_F(ResourcesTest, AnExporterAvailableAgainAfterASwitchRunsItsAvailableControl) {
    auto* exporter = add<NwExporter>("Exporter");
    auto* count = add<NwData>("Count");
    TestMethod* control = method(frame, "Available");
    // The control counts its own calls in a variable, which the test reads after each stage.
    control->core().setSource(".Model.Count.Value := .Model.Count.Value + 1\n");
    ASSERT_EQ(Request("AvailableCtrl").text("Available").assign(*exporter).getErrorNumber(), 0u);
    ASSERT_EQ(assignResources({station(), exporter}), 0u);
    run(3 * hour);
    // Calls of controls are queued, so they have to be run before the counter is read.
    runQueuedCalls();
    EXPECT_EQ(Request("Value").call(*count).getInteger(), 0) << "unavailable so far";
    runOn(7 * hour);
    runQueuedCalls();
    EXPECT_EQ(Request("Value").call(*count).getInteger(), 1) << "the shift began";
    // Going into the pause at 10:00 must not run the control, just coming out of it at 10:30. That
    // makes the second call, after the one at 6:00.
    runOn(11 * hour);
    runQueuedCalls();
    EXPECT_EQ(Request("Value").call(*count).getInteger(), 2) << "the pause ended";
}

// Q joins at 3:00, when unplanned time has been running since 0:00. It must take on the state with
// the assignment and not wait for the next switch at 6:00.
TEST_F(ResourcesTest, StationAddedDuringUnplannedTimePausesAtOnce) {
    auto* other = add<Machine>("Q");
    run(3 * hour);
    ASSERT_TRUE(shift->inUnplanned());
    ASSERT_EQ(assignResources({station(), other}), 0u);
    EXPECT_TRUE(MatCarrier::carrierOf(other)->shiftLink().inUnplanned());
    EXPECT_EQ(listed(), (std::vector<Node*>{station(), other}));
}

} // namespace nw_shift_test

namespace nw_shift_test {

// A frame can be controlled like a station. It keeps the calendar's states itself and answers them
// through its own members, with the pause and unplanned time told apart.
TEST_F(ResourcesTest, ControlledFrameTakesTheCalendarsStates) {
    auto* sub = add<Network>("Sub");
    ASSERT_EQ(assignResources({station(), sub}), 0u);
    EXPECT_EQ(sub->shiftCalendar(), shift);
    run(3 * hour);
    EXPECT_TRUE(Request("Unplanned").call(*sub).getBoolean());
    runOn(10 * hour + 15 * 60);
    EXPECT_FALSE(Request("Unplanned").call(*sub).getBoolean());
    EXPECT_TRUE(Request("Pause").call(*sub).getBoolean());
}

} // namespace nw_shift_test

namespace nw_shift_test {

// Bit 0x40 is Sunday, so Monday 0:00 lies in the night shift begun on Sunday at 22:00, with 6
// hours left of it. Where one shift touches the next, its end is passed on with delay 0 and the
// next start follows at the same time. After Monday 22:00 nothing works for 6 days, until Sunday
// 22:00.
TEST_F(NwShiftTest, SundayNightShiftBeginsTheWeekAndTouchingShiftsFollowEachOther) {
    startAt(dateOf(2024, 1, 1, 0));
    plan({{"Night", 22 * hour, 6 * hour, 0x40, ""},
          {"Early", 6 * hour, 14 * hour, 0x01, ""},
          {"Late", 14 * hour, 22 * hour, 0x01, ""}});
    shift->registerObject(*log);
    log->switches.clear();
    run(day);
    using S = SwitchLog::Switch;
    EXPECT_EQ(unplannedSwitches(*log), (std::vector<S>{
                                           {0, NwShift::unplannedTime, false, 6 * hour},
                                           {6 * hour, NwShift::unplannedTime, true, 0},
                                           {6 * hour, NwShift::unplannedTime, false, 8 * hour},
                                           {14 * hour, NwShift::unplannedTime, true, 0},
                                           {14 * hour, NwShift::unplannedTime, false, 8 * hour},
                                           {22 * hour, NwShift::unplannedTime, true, 6 * day},
                                       }));
}

// The refusing object is registered first, so the other gets its switch only if the calendar goes
// on after the refusal.
TEST_F(NwShiftTest, ObjectThatRefusesASwitchIsReportedAndTheOthersStillGetIt) {
    auto* other = new SwitchLog("Other");
    place(other, "Other");
    log->refusing = true;
    shift->registerObject(*log);
    shift->registerObject(*other);
    ConsoleRecorder console;
    shift->setState(NwShift::pauseTime, true, -1);
    const std::string calendar = shift->getPath().value_or("");
    const std::string refusing = log->getPath().value_or("");
    // The expected message is built from the same text resource, with the calendar's path first
    // and the refusing object's second, so the test holds in whichever language the resource is
    // loaded.
    EXPECT_NE(
        console.output.find(ResMessage::loadUtf8With2(8855, MsgArg::fromString(calendar.c_str()),
                                                      MsgArg::fromString(refusing.c_str()))
                                .formatUtf8()),
        std::string::npos)
        << console.output;
    // Registering has already put entries into this log, hence the look at the last one.
    EXPECT_EQ(other->switches.back(), (SwitchLog::Switch{0, NwShift::pauseTime, true, -1}));
}

} // namespace nw_shift_test

namespace nw_shift_test {

// One row of the calendar of available days, with the first and last day both included. Empty
// windows close those days; otherwise work is possible just within the windows, and there only
// where the shift plan works too.
struct CalendarRow {
    double first; // 0 for none
    double last;
    const char* windows;
};

// The rows are written unchecked, and the caller has to release the table. A date of 0 leaves its
// cell unset.
Table* calendarOf(const std::vector<CalendarRow>& rows) {
    Table* calendar = AvailabilityCalendar::create();
    std::int32_t r = 0;
    for (const CalendarRow& row : rows) {
        ++r;
        Value cell;
        if (row.first != 0) {
            cell.setDate(row.first);
            calendar->setCell(AvailabilityCalendar::fromColumn, r, cell, false);
        }
        if (row.last != 0) {
            cell.setDate(row.last);
            calendar->setCell(AvailabilityCalendar::toColumn, r, cell, false);
        }
        cell.setString(row.windows);
        calendar->setCell(AvailabilityCalendar::windowsColumn, r, cell, false);
    }
    return calendar;
}

TEST_F(NwShiftTest, CalendarDaysWithoutWindowsAreUnavailableAndWindowsReduceTheShift) {
    const double tuesday = dateOf(2024, 1, 2, 0);
    struct Case {
        const char* windows;
        double delayAfterMonday;
    };
    // Monday's shift ends at 14:00; the next begins on Tuesday at the window's start, or on
    // Wednesday at 6:00 when Tuesday is closed.
    const Case cases[] = {{"", 40 * hour}, {"8:00-12:00", 18 * hour}};
    for (const Case& c : cases) {
        startAt(dateOf(2024, 1, 1, 0));
        plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
        Table* calendar = calendarOf({{tuesday, tuesday, c.windows}});
        shift->takeCalendar(calendar);
        // The test's hold on the table ends here, before the run. The calendar goes on with what
        // it took.
        calendar->releaseFrom(nullptr);
        shift->registerObject(*log);
        log->switches.clear();
        run(day);
        const std::vector<SwitchLog::Switch> shifts = unplannedSwitches(*log);
        ASSERT_FALSE(shifts.empty());
        EXPECT_EQ(shifts.back(),
                  (SwitchLog::Switch{14 * hour, NwShift::unplannedTime, true, c.delayAfterMonday}))
            << "windows '" << c.windows << "'";
    }
}

// The row with its days reversed is written first and must end up second. Besides sorting, the
// check sets the flags and brings 9:5 into the form 9:05.
TEST(AvailabilityCalendarTest, CheckFlagsFaultyDaysAndSortsByTheFirstDay) {
    const double monday = dateOf(2024, 1, 8, 0);
    Table* calendar = calendarOf({{monday + day, monday, ""}, {monday, monday, "9:5-12:00"}});
    AvailabilityCalendar::check(*calendar);
    Value cell;
    calendar->getCell(AvailabilityCalendar::flagsColumn, 1, cell);
    EXPECT_EQ(cell.getInteger(), 0) << "the valid row sorted first";
    calendar->getCell(AvailabilityCalendar::windowsColumn, 1, cell);
    EXPECT_STREQ(cell.getString(), "9:05-12:00");
    calendar->getCell(AvailabilityCalendar::flagsColumn, 2, cell);
    EXPECT_EQ(cell.getInteger(), 0x20) << "first day after the last";
    calendar->releaseFrom(nullptr);
}

} // namespace nw_shift_test

namespace nw_shift_test {

// An ownership of 1 means that the derived calendar has its own value for Active and no longer
// takes the origin's. The menu command must have that effect, just as an assignment does.
TEST_F(NwShiftTest, EnableAndDisableSetActiveAsTheCalendarsOwn) {
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_TRUE(derived->handleMenuCommand(NwShift::disableCommand));
    EXPECT_FALSE(derived->isActive());
    Request read("Active");
    read.call(*derived);
    EXPECT_EQ(read.access().ownership, 1);
    EXPECT_TRUE(derived->handleMenuCommand(NwShift::enableCommand));
    EXPECT_TRUE(derived->isActive());
}

TEST_F(NwShiftTest, DerivedCalendarsFollowTheOriginsActiveUntilTheyOwnIt) {
    auto* follower = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto* owner = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(owner, "Owner");
    // Assigns the value that the calendar already inherits. Even so it becomes its own, which
    // keeps the owner active when the origin is switched off below.
    ASSERT_EQ(Request("Active").boolean(true).assign(*owner).getErrorNumber(), 0u);
    EXPECT_EQ(follower->shiftPlan(), shift->shiftPlan()) << "the plan is shared";
    ASSERT_EQ(Request("Active").boolean(false).assign(*shift).getErrorNumber(), 0u);
    EXPECT_FALSE(follower->isActive());
    EXPECT_TRUE(owner->isActive());
    Request read("Active");
    read.call(*follower);
    EXPECT_EQ(read.access().ownership, 0) << "still inherited";
}

} // namespace nw_shift_test

namespace nw_shift_test {

// Adds closed days and windows to the plan of 8:00-16:00, to test that the durations and the
// reached dates both leave them out.
class CalendarWorkingTimeTest : public WorkingTimeTest {
protected:
    void block(const std::vector<CalendarRow>& rows) {
        Table* calendar = calendarOf(rows);
        shift->takeCalendar(calendar);
        calendar->releaseFrom(nullptr);
    }
};

TEST_F(CalendarWorkingTimeTest, UnavailableDaysAndWindowsLeaveBothComputations) {
    const double tuesday = monday + day;
    const double wednesday = monday + 2 * day;
    struct Case {
        const char* windows;
        double mondayToWednesday;
        double forwardFromMonday16;    // one hour
        double backwardFromWednesday9; // two hours
    };
    // With Tuesday closed, one hour from Monday 16:00 ends on Wednesday 9:00. Two hours back from
    // Wednesday 9:00 take one from Wednesday and one from Monday, reaching 15:00. With the window
    // 8:00-10:00 Tuesday gives two hours more, and both directions meet on Tuesday 9:00.
    const Case cases[] = {
        {"", 27000, wednesday + 9 * hour, monday + 15 * hour},
        {"8:00-10:00", 27000 + 7200, tuesday + 9 * hour, tuesday + 9 * hour},
    };
    for (const Case& c : cases) {
        block({{tuesday, tuesday, c.windows}});
        EXPECT_EQ(duration(monday, wednesday), c.mondayToWednesday) << c.windows;
        EXPECT_EQ(schedule(monday + 16 * hour, 3600, "forward"), c.forwardFromMonday16)
            << c.windows;
        EXPECT_EQ(schedule(wednesday + 9 * hour, 7200, "backward"), c.backwardFromWednesday9)
            << c.windows;
    }
}

// Windows that overlap count as the run's week has them: a window given twice once, and of
// 8:00-12:00 and 10:00-14:00 only 8:00-12:00 (the end of the first closes the day).
TEST_F(CalendarWorkingTimeTest, OverlappingWindowsCountAsTheRunHasThem) {
    const double tuesday = monday + day;
    struct Case {
        const char* windows;
        double tuesdayWorks;
        double forwardFromTuesday8; // five hours
    };
    // Counted once, the doubled window leaves the plain day, and five hours from 8:00 end at 13:30
    // because of the pause. In the second case Tuesday gives the 4 hours to 12:00, and the fifth
    // is worked on Wednesday until 9:00.
    const Case cases[] = {
        {"8:00-16:00;8:00-16:00", 27000, tuesday + 13.5 * hour},
        {"8:00-12:00;10:00-14:00", 4 * hour, monday + 2 * day + 9 * hour},
    };
    for (const Case& c : cases) {
        block({{tuesday, tuesday, c.windows}});
        EXPECT_EQ(duration(tuesday, tuesday + day), c.tuesdayWorks) << c.windows;
        EXPECT_EQ(schedule(tuesday + 8 * hour, 5 * hour, "forward"), c.forwardFromTuesday8)
            << c.windows;
        // The other four days of the week must keep their full 27000 seconds.
        EXPECT_EQ(duration(monday, monday + 7 * day), 4 * 27000 + c.tuesdayWorks) << c.windows;
    }
}

// The closure runs into a Tuesday, so the week in which it ends still has Wednesday to Friday.
// Going back from the first open day takes one hour there and the other from the Friday before the
// closure, almost a year earlier.
TEST_F(CalendarWorkingTimeTest, YearLongClosureCountsAsAWhole) {
    block({{monday, dateOf(2024, 12, 31, 0), ""}});
    const double reopening = dateOf(2025, 1, 1, 0);
    EXPECT_EQ(duration(monday, dateOf(2025, 1, 6, 0)), 3 * 27000) << "Wednesday to Friday";
    EXPECT_EQ(schedule(monday + 8 * hour, 3600, "forward"), reopening + 9 * hour);
    EXPECT_EQ(schedule(reopening + 9 * hour, 7200, "backward"), friday + 15 * hour);
}

// A year of days whose windows hold little or none of the shift: the duration is reached in
// the windows far ahead, or after the year, however little working time each day holds.
TEST_F(CalendarWorkingTimeTest, AYearOfNarrowWindowsIsWalkedToTheDateItHolds) {
    const double lastSunday = dateOf(2024, 12, 29, 0);
    const double afterwards = dateOf(2024, 12, 30, 0);
    struct Case {
        const char* windows;
        double yearWorks;
        double amount;
        double forwardFromMonday8;
        double backwardFromAfterwards8;
    };
    // The span from 8 January to 29 December is 51 whole weeks. Fifty minutes at one minute a
    // working day take ten weeks, so forward they end on the tenth Friday, 15 March at 16:00, and
    // backward on Monday 21 October at 15:59. In the second case the window misses the shift, and
    // a single second is found just outside the span on either side.
    const Case cases[] = {
        // A minute of the shift on each working day: ten weeks of it.
        {"15:59-16:00", 51 * 5 * 60, 10 * 5 * 60, dateOf(2024, 3, 15, 16 * hour),
         dateOf(2024, 10, 21, 15 * hour + 59 * 60)},
        // A minute outside the shift: nothing works until the year is over.
        {"0:00-0:01", 0, 1, afterwards + 8 * hour + 1, friday + 16 * hour - 1},
    };
    for (const Case& c : cases) {
        block({{monday, lastSunday, c.windows}});
        EXPECT_EQ(duration(monday, afterwards), c.yearWorks) << c.windows;
        EXPECT_EQ(schedule(monday + 8 * hour, c.amount, "forward"), c.forwardFromMonday8)
            << c.windows;
        EXPECT_EQ(schedule(afterwards + 8 * hour, c.amount, "backward"), c.backwardFromAfterwards8)
            << c.windows;
    }
}

} // namespace nw_shift_test

namespace nw_shift_test {

TEST_F(NwShiftTest, RunPassesOverAYearLongClosureAtOnce) {
    startAt(dateOf(2024, 1, 1, 0));
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, "10:00-10:30"}});
    Table* calendar = calendarOf({{dateOf(2024, 1, 8, 0), dateOf(2024, 12, 31, 0), ""}});
    shift->takeCalendar(calendar);
    calendar->releaseFrom(nullptr);
    shift->registerObject(*log);
    log->switches.clear();
    // Seconds since the start of the run, unlike the constant of the same name outside, which is a
    // date and is hidden here.
    const double friday = 4 * day + 14 * hour;
    const double reopening = dateOf(2025, 1, 1, 6 * hour) - dateOf(2024, 1, 1, 0);
    // The week in which the closure ends begins with its closed Monday.
    const double lastWeek = dateOf(2024, 12, 30, 0) - dateOf(2024, 1, 1, 0);
    run(reopening + hour);
    const std::vector<SwitchLog::Switch> shifts = unplannedSwitches(*log);
    // The start gives one switch and the first week two for each of its five working days. Index
    // 10 is therefore Friday 14:00, and the two that follow belong to the week in which the
    // closure ends.
    ASSERT_EQ(shifts.size(), 1u + 10 + 2) << "the start, the first week, then two at the end";
    EXPECT_EQ(shifts[10],
              (SwitchLog::Switch{friday, NwShift::unplannedTime, true, lastWeek - friday}))
        << "no switch in the closed weeks";
    EXPECT_EQ(shifts[11],
              (SwitchLog::Switch{lastWeek, NwShift::unplannedTime, true, reopening - lastWeek}));
    EXPECT_EQ(shifts[12], (SwitchLog::Switch{reopening, NwShift::unplannedTime, false, 8 * hour}));
}

// A calendar written in the run rules from the next week the run builds, from its first row,
// however far the old calendar's rows had been passed; so it does in a derived calendar that
// shares it.
TEST_F(NwShiftTest, ACalendarWrittenDuringTheRunRulesTheNextWeekFromItsFirstRow) {
    startAt(dateOf(2024, 1, 1, 0));
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* derivedLog = new SwitchLog("DerivedLog");
    place(derivedLog, "DerivedLog");
    // Its own log on the derived calendar shows whether a table written to the origin reaches the
    // run of the one that shares it.
    derived->registerObject(*derivedLog);
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    const auto take = [&](const std::vector<CalendarRow>& rows) {
        Table* calendar = calendarOf(rows);
        shift->takeCalendar(calendar);
        calendar->releaseFrom(nullptr);
    };
    take({{dateOf(2024, 1, 2, 0), dateOf(2024, 1, 2, 0), ""},
          {dateOf(2024, 1, 3, 0), dateOf(2024, 1, 3, 0), ""}});
    shift->registerObject(*log);
    const double wednesdayNoon = 2 * day + 12 * hour;
    run(wednesdayNoon);
    ASSERT_TRUE(shift->inUnplanned()) << "Wednesday is closed";
    // The new table has a single row, while the run had already got to the second row of the old
    // one. If it kept that position, the new row would be passed over and Monday would be worked.
    take({{dateOf(2024, 1, 8, 0), dateOf(2024, 1, 8, 0), ""}});
    log->switches.clear();
    derivedLog->switches.clear();
    const double nextTuesday = 8 * day;
    runOn(nextTuesday + 7 * hour);
    const std::vector<SwitchLog::Switch> shifts = unplannedSwitches(*log);
    const double thursday = 3 * day;
    const double friday = 4 * day;
    // The closed Monday begins its week with a switch of its own, which changes nothing.
    const double nextMonday = 7 * day;
    // The rest of this week goes by the old calendar, as Thursday and Friday are worked normally.
    // On Friday the delay of 58 hours runs to Monday 0:00, and from there it is 30 hours to
    // Tuesday 6:00.
    EXPECT_EQ(shifts, (std::vector<SwitchLog::Switch>{
                          {thursday + 6 * hour, NwShift::unplannedTime, false, 8 * hour},
                          {thursday + 14 * hour, NwShift::unplannedTime, true, 16 * hour},
                          {friday + 6 * hour, NwShift::unplannedTime, false, 8 * hour},
                          {friday + 14 * hour, NwShift::unplannedTime, true, 58 * hour},
                          {nextMonday, NwShift::unplannedTime, true, 30 * hour},
                          {nextTuesday + 6 * hour, NwShift::unplannedTime, false, 8 * hour},
                      }))
        << "the next Monday is closed";
    EXPECT_EQ(unplannedSwitches(*derivedLog), shifts);
}

// Saved inside the shift with a calendar that closes a day of this week and narrows two of the
// next, before the closed day or inside a narrowed one, the model goes on from the file as the
// run never interrupted.
class CalendarSavedInTheShiftTest : public EarlyShiftModelTest,
                                    public testing::WithParamInterface<double> {};

TEST_P(CalendarSavedInTheShiftTest, TheModelGoesOnAtTheSameTimes) {
    Table* calendar = calendarOf({{dateOf(2024, 1, 3, 0), dateOf(2024, 1, 3, 0), ""},
                                  {dateOf(2024, 1, 9, 0), dateOf(2024, 1, 10, 0), "8:00-12:00"}});
    shift->takeCalendar(calendar);
    calendar->releaseFrom(nullptr);
    const double end = 10 * day;
    const std::vector<std::string> uninterrupted = run(end, exits());
    const std::vector<double> exitsUninterrupted = left;
    // Checks that the closure took effect in the first run; otherwise equal results would say
    // nothing about the calendar.
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](double t) {
        return t >= 2 * day && t < 3 * day;
    })) << "nothing is worked on the closed Wednesday";
    frame->deleteMovables();
    renewPartClass();
    source->path().assignObject(part);
    left.clear();
    // The station's part was deleted without the recorder seeing it. With the old count kept, the
    // first call would take the drop for an exit and note a false one.
    unitsHeld = 0;
    std::vector<std::string> trace = run(GetParam(), exits());
    reload();
    // The save falls inside a shift in both cases, and the calendar read back must be in that
    // state at once.
    EXPECT_FALSE(static_cast<NwShift*>(frame->findChild("Shift"))->inUnplanned());
    const std::vector<std::string> rest = runOn(end, exits());
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    EXPECT_EQ(left, exitsUninterrupted);
}

// The first time is Tuesday 2 January, 8:00, the day before the closed one. The second is Tuesday
// 9 January, 10:00, inside the window 8:00-12:00.
INSTANTIATE_TEST_SUITE_P(BeforeTheClosedDayAndInANarrowedOne, CalendarSavedInTheShiftTest,
                         testing::Values(day + 8 * hour, 8 * day + 10 * hour));

// A file saved in the pause whose calendar lacks the week of a pending switch: at that switch
// the calendar starts again from its time, and the station works on as in the run never
// interrupted.
class DamagedWeekTest : public EarlyShiftModelTest,
                        public testing::WithParamInterface<const char*> {};

// The damage is done in the pause, so switches are still pending that refer to the week now gone
// from the file. The exits must be those of the undamaged run, Tuesday's included.
TEST_P(DamagedWeekTest, TheCalendarStartsAgainAtTheSwitch) {
    run(10 * hour + 15 * 60, exits());
    reload([&](std::string& text) {
        const std::size_t at = text.find(std::string("\n") + GetParam());
        ASSERT_NE(at, std::string::npos) << text;
        // Replaces just the first four letters of the keyword, so the line stays in the file but
        // is no longer known under its name. The rest of the text keeps its length and place.
        text.replace(at + 1, 4, "lost");
    });
    runOn(day + 7 * hour, exits());
    EXPECT_EQ(left, earlyExits);
    EXPECT_FALSE(static_cast<NwShift*>(frame->findChild("Shift"))->inUnplanned());
}

INSTANTIATE_TEST_SUITE_P(ShiftsAndPauses, DamagedWeekTest,
                         testing::Values("currWeekShifts", "currWeekPauses"));

} // namespace nw_shift_test

namespace nw_shift_test {

TEST_F(NwShiftTest, DerivedCalendarSharesANewPlanOfItsOriginAndStartsAnew) {
    startAt(dateOf(2024, 1, 1, 0));
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    run(3 * hour);
    ASSERT_TRUE(derived->inUnplanned());
    Table* whole = ShiftPlan::create();
    // Set on seven days for 24 hours, the new plan leaves no unplanned time, so the change shows
    // at whatever time it takes effect.
    fillPlan(*whole, {{"All", 0, 0, 0x7f, ""}});
    shift->takeShiftPlan(whole);
    whole->releaseFrom(nullptr);
    // Both calendars were in unplanned time until 6:00. Applying the plan on the origin must make
    // the derived one start again too, and one second of running is enough to see it.
    shift->applyShiftPlan();
    EXPECT_EQ(derived->shiftPlan(), shift->shiftPlan());
    runOn(3 * hour + 1);
    EXPECT_FALSE(derived->inUnplanned()) << "the whole-day plan works at once";
}

// A derived calendar shows the very table of its origin, so a write through it would change the
// origin and whatever else shares the table. Such a write must fail with an error and must not
// make the tables its own either. Reading stays possible.
TEST_F(NwShiftTest, TablesReadFromADerivedCalendarCannotChangeTheOriginsTables) {
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(derived->shiftPlan(), shift->shiftPlan());
    auto nameInPlan = [this] {
        Value cell;
        shift->shiftPlan()->getCell(ShiftPlan::nameColumn, 1, cell);
        return std::string(cell.getString() ? cell.getString() : "");
    };
    for (const char* write : {".Model.Derived.ShiftPlan[1,1] := \"Late\"\n",
                              ".Model.Derived.Calendar[4,1] := \"Closed\"\n"})
        EXPECT_FALSE(evaluate(write).error.empty()) << write;
    EXPECT_EQ(nameInPlan(), "Early");
    EXPECT_EQ(shift->availability()->lastUsedRow(), 0) << "the shared calendar stays empty";
    EXPECT_FALSE(derived->ownsPlan());
    EXPECT_FALSE(derived->ownsCalendar());
    EXPECT_EQ(evaluate("-> string\nreturn .Model.Derived.ShiftPlan[1,1]\n").text, "Early")
        << "the derived calendar's plan still reads";

    // Written through its owner, the plan is changed in place. It is not replaced by a copy, so
    // the derived calendar still shares it afterwards.
    const Answer own = evaluate(".Model.Shift.ShiftPlan[1,1] := \"Late\"\n");
    EXPECT_TRUE(own.error.empty()) << own.error;
    EXPECT_EQ(nameInPlan(), "Late") << "the calendar's own plan is written directly";
    EXPECT_EQ(derived->shiftPlan(), shift->shiftPlan());
}

// The name of an answered table is made of the calendar's name and the member's, as in
// "Shift.ShiftPlan".
TEST_F(NwShiftTest, TablesAreNamedAfterTheCalendarAndOwnTablesCountInItsMemory) {
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, "10:00-10:30"}});
    for (const std::string member : {"ShiftPlan", "Calendar", "Resources"}) {
        Request request(member.c_str());
        const Value& result = request.call(*shift);
        ASSERT_EQ(result.getKind(), Value::kindListVar) << member;
        const auto* variable = static_cast<const ListVar*>(result.getPointer());
        EXPECT_EQ(std::string(variable->name() ? variable->name() : ""), "Shift." + member);
    }
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    const std::size_t sharing = derived->memUsage();
    // Called with null, this gives the derived calendar a plan of its own in place of the shared
    // one. The plan's memory then counts for the derived calendar as well, which it did not while
    // it was shared.
    derived->takeShiftPlan(nullptr);
    EXPECT_GE(derived->memUsage(), sharing + derived->shiftPlan()->memUsage())
        << "its own plan counts";
}

TEST_F(NwShiftTest, CopiedValuesMakeOnlyDifferingOrSetOnTheWayTablesOwn) {
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    auto* middle = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(middle, "Middle");
    auto* derived = static_cast<NwShift*>(middle->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* other = add<NwShift>("Other");
    fillPlan(*other->shiftPlan(), {{"Late", 14 * hour, 22 * hour, mondayToFriday, ""}});
    other->setActive(false);

    // The other calendar has a different plan, an equally empty calendar and Active off. Just the
    // plan may become the derived calendar's own.
    std::unique_ptr<MemberList> list = derived->memberTable();
    derived->copyMemberValuesFrom(other, *list, true);
    EXPECT_TRUE(derived->ownsPlan()) << "the plans differ";
    EXPECT_NE(derived->shiftPlan(), other->shiftPlan());
    Value cell;
    derived->shiftPlan()->getCell(ShiftPlan::nameColumn, 1, cell);
    EXPECT_STREQ(cell.getString(), "Late");
    EXPECT_FALSE(derived->ownsCalendar()) << "both calendars are empty";
    EXPECT_TRUE(derived->isActive()) << "Active is not copied";

    // Written straight into the shared plan, so the calendars below that inherit it show the night
    // shift too.
    fillPlan(*shift->shiftPlan(), {{"Night", 22 * hour, 6 * hour, mondayToFriday, ""}});
    // From here on the middle calendar has its own plan, filled like the one it showed. The last
    // calendar inherits that one.
    middle->takeShiftPlan(nullptr);
    auto* last = static_cast<NwShift*>(middle->cloneObject(NwObj::modeDerive));
    place(last, "Last");
    ASSERT_FALSE(last->ownsPlan());
    list = last->memberTable();
    last->copyMemberValuesFrom(middle, *list, false);
    EXPECT_FALSE(last->ownsPlan()) << "nothing lies between it and the source";
    // The plans now have the same rows, yet the copy must be made. The middle calendar's own plan
    // stands between source and target, and without a plan of its own the last one would go on
    // following the middle.
    list = last->memberTable();
    last->copyMemberValuesFrom(shift, *list, false);
    EXPECT_TRUE(last->ownsPlan()) << "the middle calendar set its own plan";
    EXPECT_NE(last->shiftPlan(), middle->shiftPlan());
    last->shiftPlan()->getCell(ShiftPlan::nameColumn, 1, cell);
    EXPECT_STREQ(cell.getString(), "Night") << "a copy of the plan it showed";
}

} // namespace nw_shift_test

namespace nw_shift_test {

class CalendarTextTest : public NwShiftTest {
protected:
    static std::string contents(const std::filesystem::path& file) {
        // Read in binary so that line ends are compared as they stand in the file.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The tab-separated field of every line from the second on, without the line end.
    static std::vector<std::string> fieldOfRows(const std::string& text, std::size_t field) {
        // The first line holds the headings and is skipped. A line with too few fields counts as
        // having an empty one, since splitting at tabs yields no field after a final tab.
        std::vector<std::string> values;
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string part; std::getline(parts, part, '\t');)
                fields.push_back(part);
            values.push_back(field < fields.size() ? fields[field] : "");
        }
        return values;
    }
};

TEST_F(CalendarTextTest, ExportedTablesHoldNoDerivedColumnsAndReadBackToTheSameText) {
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, "10:00-10:30"},
          {"Faulty", 8 * hour, 8 * hour, 0x01, ""}});
    // The faulty row has flags in the table. Without that, the empty flags field in the exported
    // file would prove nothing.
    ASSERT_NE(ShiftPlan::flagsOf(*shift->shiftPlan(), 2), 0u);
    Table* calendar = calendarOf({{dateOf(2024, 1, 2, 0), dateOf(2024, 1, 3, 0), "8:00-9:00"}});
    shift->takeCalendar(calendar);
    calendar->releaseFrom(nullptr);
    struct Case {
        NwShift::TableKind kind;
        const char* file;
        // The row name takes field 0, so a column's number can be used directly as its field
        // number.
        std::size_t derivedField; // counted with the row name as field 0
        std::size_t keptField;
        const char* kept;
    };
    const Case cases[] = {
        {NwShift::TableKind::plan, "plan.txt", ShiftPlan::flagsColumn, ShiftPlan::pausesColumn,
         "10:00-10:30"},
        {NwShift::TableKind::calendar, "calendar.txt", AvailabilityCalendar::flagsColumn,
         AvailabilityCalendar::windowsColumn, "8:00-9:00"},
    };
    auto* other = add<NwShift>("Other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::u16string path = (files / c.file).u16string();
        ASSERT_TRUE(shift->exportTable(c.kind, path.c_str(), 65001));
        const std::string first = contents(files / c.file);
        for (const std::string& flags : fieldOfRows(first, c.derivedField))
            EXPECT_EQ(flags, "");
        EXPECT_EQ(fieldOfRows(first, c.keptField).front(), c.kept);
        // The file goes into a second calendar and is written from there over the same path. Equal
        // bytes show that the import lost nothing that the export writes.
        ASSERT_TRUE(other->importTable(c.kind, path.c_str(), 65001));
        ASSERT_TRUE(other->exportTable(c.kind, path.c_str(), 65001));
        EXPECT_EQ(contents(files / c.file), first);
    }
    EXPECT_TRUE(other->ownsPlan());
    // The file carries no flags, so those found here were set by a check made on import.
    EXPECT_NE(ShiftPlan::flagsOf(*other->shiftPlan(), 2), 0u) << "the imported plan is checked";
    EXPECT_EQ(ShiftPlan::shiftNameAt(*other->shiftPlan(), 0, 7 * hour), "Early");
}

// The import must fail before it touches the plan: Monday 7:00 still belongs to the early shift
// afterwards.
TEST_F(CalendarTextTest, AFileThatCannotBeReadChangesNothing) {
    plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, ""}});
    const std::u16string missing = (files / "missing.txt").u16string();
    EXPECT_FALSE(shift->importTable(NwShift::TableKind::plan, missing.c_str(), 65001));
    EXPECT_EQ(ShiftPlan::shiftNameAt(*shift->shiftPlan(), 0, 7 * hour), "Early");
}

TEST_F(CalendarTextTest, TheHtmlFormWritesHoursAndMinutesOfTheDayDayMarksAndPauses) {
    plan({{"Night", 22 * hour, 24 * hour, 0x01, "23:00-23:30"},
          {"Short", 30 * 60, 8 * hour + 30 * 60, 0x06, ""}});
    HtmlTextBuffer html;
    shift->appendHtml(html);
    const std::string& text = html.text();
    const std::string right = "<td style=\"text-align:right\">";
    // An end of 24:00 is written as 0:00, the time of day it falls on, which the search for 24:00
    // below confirms.
    for (const char* time : {"22:00", "0:00", "0:30", "8:30"})
        EXPECT_NE(text.find(right + time + "</td>"), std::string::npos) << time;
    EXPECT_EQ(text.find(right + "24:00"), std::string::npos);
    std::size_t marks = 0;
    for (std::size_t at = text.find("\xE2\x97\x8F"); at != std::string::npos;
         at = text.find("\xE2\x97\x8F", at + 1))
        ++marks;
    EXPECT_EQ(marks, 3u) << "Monday for the night, Tuesday and Wednesday for the short shift";
    // The literal is split because a hex escape takes in the hex digits that follow it, and the
    // second time begins with such digits. Between the times the form writes another character
    // than the plain hyphen typed into the plan.
    EXPECT_NE(text.find("<td>23:00\xE2\x80\x91"
                        "23:30</td>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<td>Night</td>"), std::string::npos);
}

// An infinite time has no time of day, so its cell stays empty. Negative times count back from
// midnight: 30 minutes before gives 23:30. Two hours and 30 seconds before is 21:59:30, written as
// 21:59 because the seconds are cut and not rounded.
TEST_F(CalendarTextTest, TheHtmlFormWritesNoTimeOfDayForAnInfiniteTimeAndCountsBackANegativeOne) {
    const double infinite = std::numeric_limits<double>::infinity();
    plan({{"Endless", infinite, 8 * hour, 0x01, ""},
          {"Before", -30 * 60, -infinite, 0x01, ""},
          {"Late", -(2 * hour + 30), 6 * hour, 0x01, ""}});
    HtmlTextBuffer html;
    shift->appendHtml(html);
    const std::string& text = html.text();
    const std::string right = "<td style=\"text-align:right\">";
    EXPECT_NE(text.find("<td>Endless</td>" + right + "</td>" + right + "8:00</td>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<td>Before</td>" + right + "23:30</td>" + right + "</td>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<td>Late</td>" + right + "21:59</td>"), std::string::npos) << text;
}

} // namespace nw_shift_test

namespace nw_shift_test {

// A file version and what reading such a file must do: whether it checks the calendar table, and
// whether a derived calendar gets Active as its own value. A null version leaves the file as it
// was written.
struct LoadedVersionCase {
    const char* name;
    const char* version;
    bool calendarChecked;
    bool derivedActiveOwn;
};

class LoadedVersionTest : public NwShiftTest,
                          public testing::WithParamInterface<LoadedVersionCase> {};

TEST_P(LoadedVersionTest, OlderFilesCheckTheCalendarAndOwnActive) {
    const LoadedVersionCase& c = GetParam();
    auto* derived = static_cast<NwShift*>(shift->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // Rows written straight into the table, so that no check flags them.
    Table& calendar = *shift->availability();
    Value cell;
    cell.setDate(dateOf(2024, 1, 3, 0));
    calendar.setCell(AvailabilityCalendar::fromColumn, 1, cell, false);
    cell.setDate(dateOf(2024, 1, 2, 0));
    calendar.setCell(AvailabilityCalendar::toColumn, 1, cell, false);
    reload([&](std::string& text) {
        if (!c.version)
            return;
        // When the line is not found, npos plus 1 wraps to 0, which the ASSERT below catches.
        // Otherwise the index is that of the line's first letter, past the line break.
        const std::size_t line = text.find("\nVersion: ") + 1;
        ASSERT_NE(line, 0u) << text.substr(0, 300);
        text.replace(line, text.find('\n', line) - line, std::string("Version: ") + c.version);
    });
    auto* read = static_cast<NwShift*>(frame->findChild("Shift"));
    ASSERT_NE(read, nullptr);
    Value flags;
    read->availability()->getCell(AvailabilityCalendar::flagsColumn, 1, flags);
    // The kind is tested first because the flags cell of a table that was not checked need not
    // hold an integer.
    EXPECT_EQ(flags.getKind() == Value::kindInteger &&
                  (flags.getInteger() & AvailabilityCalendar::reversedDays) != 0,
              c.calendarChecked);
    Request active("Active");
    active.call(*frame->findChild("Derived"));
    // The derived calendar never had Active assigned. An ownership of 1 can therefore only come
    // from reading the file.
    EXPECT_EQ(active.access().ownership, c.derivedActiveOwn ? 1 : 0);
}

// The oldest version gets both treatments. The middle one still has its calendar checked but keeps
// Active inherited, and a file of the present version is taken as it stands.
INSTANTIATE_TEST_SUITE_P(Versions, LoadedVersionTest,
                         testing::Values(LoadedVersionCase{"before13_2", "13.1.0.1", true, true},
                                         LoadedVersionCase{"before18", "17.1.0.1", true, false},
                                         LoadedVersionCase{"current", nullptr, false, false}),
                         ParamName<&LoadedVersionCase::name>());

} // namespace nw_shift_test

namespace nw_shift_test {

// The calendar starts on Monday at 7:00, inside the early shift (6:00-14:00, pause
// 10:00-10:30); the late shift follows from 15:00 to 22:00. The pool "Pool" makes a worker of
// each shift.
class ShiftWorkersTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // Replaces the base fixture's start date. Time 0 is now Monday 7:00, so run(hour) ends at
        // 8:00 and runOn(9 * hour) at 16:00.
        startAt(dateOf(2024, 1, 1, 7 * hour));
        plan({{"Early", 6 * hour, 14 * hour, mondayToFriday, "10:00-10:30"},
              {"Late", 15 * hour, 22 * hour, mondayToFriday, ""}});
        workerClass = new NwWorker(nullptr, NwObj::modeDerive);
        workerClass->setName("Worker", 4);
        ASSERT_TRUE(folder(root, "MUs")->adopt(workerClass, false));
        pool = add<NwWorkerPool>("Pool");
        std::vector<WorkerCreationDataEntry> table;
        for (const char* name : {"Early", "Late"}) {
            // One worker per entry, made from the same class and differing in the shift it belongs
            // to. That shift name is what the workers are later found by.
            WorkerCreationDataEntry entry;
            entry.templateWorker.assignText(".MUs.Worker");
            entry.shiftname = name;
            table.push_back(entry);
        }
        pool->setCreationTable(table);
        ASSERT_EQ(assignResources({station(), pool}), 0u);
    }
    // Searches the workers that the pool holds at this moment, so tests call it after a run has
    // begun. The function has to return a reference, so when no worker matches it records a
    // failure and gives the class's exporter instead of ending the program.
    WorkerExporter& worker(const char* shift) const {
        for (NwWorker* made : pool->assignedWorkers())
            if (made->exporter().shiftName() == std::optional<std::string>(shift))
                return made->exporter();
        ADD_FAILURE() << "no worker of " << shift;
        return workerClass->exporter();
    }

    NwWorker* workerClass = nullptr;
    NwWorkerPool* pool = nullptr;
};

// The calendar itself is in a shift at both times. A worker whose shift is not the current one is
// put into unplanned time on its own, so the two workers change places between 8:00 and 16:00.
TEST_F(ShiftWorkersTest, AWorkerOfAnotherShiftWaitsForItsOwnShift) {
    run(hour);
    EXPECT_TRUE(worker("Early").isOperational());
    EXPECT_TRUE(worker("Late").shiftLink().inUnplanned()) << "the early shift is in force";
    runOn(9 * hour);
    EXPECT_TRUE(worker("Late").isOperational()) << "16:00";
    EXPECT_TRUE(worker("Early").shiftLink().inUnplanned());
}

TEST_F(ShiftWorkersTest, AWorkerOfTheShiftRunsItsAvailableControlWhenThePauseEnds) {
    auto* count = add<NwData>("Count");
    method(frame, "Available")->core().setSource(".Model.Count.Value := .Model.Count.Value + 1\n");
    // Set on the class, so the workers made from it inherit the control. The count shows how many
    // of them became available.
    ASSERT_EQ(Request("AvailableCtrl").text("Available").assign(*workerClass).getErrorNumber(), 0u);
    run(3 * hour + 15 * 60);
    runQueuedCalls();
    EXPECT_TRUE(worker("Early").shiftLink().inPause());
    // The run began inside the early shift, and a worker available from the start does not call
    // the control.
    EXPECT_EQ(Request("Value").call(*count).getInteger(), 0);
    runOn(4 * hour);
    runQueuedCalls();
    EXPECT_EQ(Request("Value").call(*count).getInteger(), 1) << "the late worker is not in force";
}

TEST_F(ShiftWorkersTest, AWithdrawnWorkerTakesNoJobUntilItsShiftChanges) {
    run(hour);
    // In the second pass the early worker is withdrawn since the first pass at the latest. The
    // late one, out of its shift, must not be marked in either: a mark is meant for workers that
    // could otherwise take a job.
    for (bool ofShift : {true, false}) {
        pool->withdrawWorkersOfShift(ofShift, "Early");
        EXPECT_TRUE(worker("Early").withdrawnByShift()) << ofShift;
        EXPECT_FALSE(worker("Early").isAvailableForMediation(false)) << ofShift;
        EXPECT_FALSE(worker("Late").withdrawnByShift()) << "unavailable already";
    }
    runOn(3 * hour + 15 * 60);
    // At 10:15 the pause has begun. From then on it keeps the worker from jobs, and the mark from
    // 8:00 is cleared.
    EXPECT_FALSE(worker("Early").withdrawnByShift()) << "the pause took it over";
    EXPECT_TRUE(worker("Early").shiftLink().inPause());
}

} // namespace nw_shift_test

namespace nw_shift_test {

// Here the worker gets the calendar through its own member and not through its pool. It must still
// be judged by its shift's name, so at 8:00 it is ready at once, and it pauses from 10:00 to 10:30
// like a station.
TEST_F(ShiftWorkersTest, AWorkerThatNamesTheCalendarItselfPausesWithIt) {
    ASSERT_EQ(assignResources({station()}), 0u) << "the pool leaves the calendar";
    run(hour);
    WorkerExporter& early = worker("Early");
    ASSERT_EQ(Request("ShiftcalendarObject").text("Shift").assign(early.worker()).getErrorNumber(),
              0u);
    EXPECT_TRUE(early.isOperational()) << "inside its shift";
    runOn(3 * hour + 15 * 60);
    EXPECT_TRUE(early.shiftLink().inPause()) << "10:15";
    EXPECT_FALSE(early.isAvailableForMediation(false));
    runOn(4 * hour);
    EXPECT_TRUE(early.isOperational());
}

} // namespace nw_shift_test

namespace nw_shift_test {

// The list holds the worker itself, while the link to the calendar sits in its exporter. Both
// views must agree, and the pause must arrive although the pool is no longer controlled.
TEST_F(ShiftWorkersTest, AWorkerListedInTheCalendarIsControlledThroughItsExporter) {
    ASSERT_EQ(assignResources({station()}), 0u) << "the pool leaves the calendar";
    run(hour);
    WorkerExporter& early = worker("Early");
    ASSERT_EQ(assignResources({station(), &early.worker()}), 0u);
    EXPECT_EQ(early.shiftLink().shiftCalendar(), shift);
    EXPECT_EQ(listed(), (std::vector<Node*>{station(), &early.worker()}));
    runOn(3 * hour + 15 * 60);
    EXPECT_TRUE(early.shiftLink().inPause()) << "10:15";
}

// A station that follows the calendar runs alike whichever way the plain moves take: from
// Monday 9:45 over the pause 10:00-10:30 into the unplanned time after 12:00.
class ShiftMoveWaysTest : public NwShiftTest {
protected:
    void SetUp() override {
        NwShiftTest::SetUp();
        // The run of 2.5 hours ends at 12:15. It thus covers work before the pause, the pause,
        // work up to 12:00 and the start of unplanned time.
        startAt(dateOf(2024, 1, 1, 9 * hour + 45 * 60));
        plan({{"Early", 6 * hour, 12 * hour, mondayToFriday, "10:00-10:30"}});
    }
    // Runs both ways with the station following the calendar; the short ways taken. The
    // station paused and had unplanned time in each run, and worked between.
    ShortWays proveFollowing(NwObj& station) {
        EXPECT_EQ(Request("ShiftcalendarObject").text("Shift").assign(station).getErrorNumber(),
                  0u);
        MatCarrier& carrier = *MatCarrier::carrierOf(&station);
        const ShiftManager& link = carrier.shiftLink();
        bool paused = false;
        bool unplanned = false;
        const ShortWays taken = proveShortWays(2.5 * hour, [&] {
            // A pause counts here only while there is no unplanned time, because unplanned time
            // can show the link as paused too. Otherwise the end of the shift alone would satisfy
            // the check for the pause.
            paused = paused || (link.inPause() && !link.inUnplanned());
            unplanned = unplanned || link.inUnplanned();
        });
        EXPECT_TRUE(paused);
        EXPECT_TRUE(unplanned);
        // More than 20 entries show that the station really moved parts. A station standing still
        // would run alike in both ways without proving anything.
        EXPECT_GT(carrier.statistics()->entries(), 20);
        return taken;
    }
};

// The count of grid moves must be above zero: equal runs mean something only if the short way was
// really taken in one of them.
TEST_F(ShiftMoveWaysTest, AGridThatIsItsOwnSuccessor) {
    EXPECT_GT(proveFollowing(*addHoldOnAGrid(21)).gridMoves, 0u);
}

// The same proof for the short way by which a single part enters a place, here between a source
// and a drain.
TEST_F(ShiftMoveWaysTest, APlaceBetweenASourceAndADrain) {
    EXPECT_GT(proveFollowing(*addSourcePlaceDrain("Place", -1, 50)).singleEntries, 0u);
}

} // namespace nw_shift_test
