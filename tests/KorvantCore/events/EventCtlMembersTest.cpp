/*
 * Runs an event controller through the member names a model's methods use: a Request with an
 * English or German name is assigned or called, and the value, kind or error number that comes
 * back is checked. Other cases queue a reset and a start, let pumpSimulation work through them and
 * then read what the Recorder named Station noted in handled. Times put into firstEvents become
 * events at the next reset, so they are set before it. Each test gets its own model, controller,
 * station and clock from the fixture.
 */
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/WallClock.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileText.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A wall clock that moves only when the controller waits: a millisecond each time.
class SteppingClock final : public WallClock {
public:
    double seconds() override { return now; }
    // Wall time passes here without real waiting: 5 s on this clock are about 5000 calls of pause.
    void pause() override { now += 0.001; }
    double now = 0;
};

// The pointers do not own their objects. Controller and station are appended to the model, and
// TearDown destroys just the model.
class EventCtlMembersTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        // The clock is a member of the fixture and installed by address, so TearDown has to take
        // it out again before the fixture goes.
        WallClock::setCurrent(&clock);
        model = new NwObjFolder("Model", false);
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        model->appendChild(controller);
        station = new Recorder("Station");
        model->appendChild(station);
    }

    void TearDown() override {
        // Queued commands and pending method calls refer to objects of the model, so both are
        // dropped before the model is destroyed. The clock stays installed until the controller is
        // gone.
        clearCommandQueue();
        Interpreter::discardPending();
        model->destroyNow();
        WallClock::setCurrent(nullptr);
        BoxesOff::TearDown();
    }

    void reset() {
        // The request merely queues commands; the reset has happened once pumpSimulation returns.
        // The list then holds a start event at 0 and one event for each time in firstEvents.
        controller->requestReset();
        pumpSimulation();
    }

    SteppingClock clock;
    NwObjFolder* model = nullptr;
    EventCtl* controller = nullptr;
    Recorder* station = nullptr;
};

TEST_F(EventCtlMembersTest, EndAndSpeedReadAndClampAsUsersSeeThem) {
    // A controller without an end shows 0 to the user, although end() itself gives noEnd.
    EXPECT_EQ(Request("End").call(*controller).getNumber(), 0);
    Request("End").number(100, TransientObject::kindTime).assign(*controller);
    EXPECT_EQ(controller->end(), 100);
    EXPECT_EQ(Request("Ende").call(*controller).getNumber(), 100);
    // Assigning 0 takes the end of 100 away again: what is stored is noEnd, not an end at time 0.
    Request("End").number(0, TransientObject::kindTime).assign(*controller);
    EXPECT_EQ(controller->end(), EventCtl::noEnd);

    // Values outside 0 to 100 are moved to the nearer bound, so 150 reads back as 100 and -5 as 0,
    // while 40 is kept.
    const struct { std::int32_t written, read; } speeds[] = {{150, 100}, {-5, 0}, {40, 40}};
    for (auto [written, read] : speeds) {
        Request("Speed").integer(written).assign(*controller);
        EXPECT_EQ(Request("Speed").call(*controller).getInteger(), read) << written;
    }
}

// Reals are held within the slider's range as well, however far beyond it; NaN, which lies
// nowhere, is the slowest.
// The random-numbers variant takes a real's whole number, and one no integer holds as the lowest.
TEST_F(EventCtlMembersTest, RealSpeedsAndVariantsBeyondEveryIntegerStayDefined) {
    // Both members cut the fraction off towards zero: 40.9 gives 40 and -0.5 gives 0, not -1.
    // Beyond the integers they part: 1e300 is speed 100 but variant INT32_MIN. The last row is 2
    // to the power 32 plus 1, which would come out as 1 if the conversion wrapped round.
    const struct {
        double written;
        std::int32_t speed;
        std::int32_t variant;
    } cases[] = {{40.9, 40, 40},
                 {-0.5, 0, 0},
                 {1e300, 100, INT32_MIN},
                 {-1e300, 0, INT32_MIN},
                 {HUGE_VAL, 100, INT32_MIN},
                 {-HUGE_VAL, 0, INT32_MIN},
                 {4294967297.0, 100, INT32_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Request("Speed").number(c.written).assign(*controller);
        EXPECT_EQ(Request("Speed").call(*controller).getInteger(), c.speed);
        Request("RandomNumbersVariant").number(c.written).assign(*controller);
        EXPECT_EQ(Request("RandomNumbersVariant").call(*controller).getInteger(), c.variant);
    }
    // NaN fails each comparison with a bound, so a range check built on comparisons alone would
    // let it through to the integer conversion. The expected speed is 0.
    Request("Speed").number(std::nan("")).assign(*controller);
    EXPECT_EQ(Request("Speed").call(*controller).getInteger(), 0);
}

TEST_F(EventCtlMembersTest, RealTimeSliderPositionsMapToFactors) {
    // The slider has two meanings, and this switch selects one: with real time on, a position
    // stands for a time factor; with it off, for a delay. It is therefore set before the positions
    // are tried.
    controller->setRealtime(true);
    // The mapping is not linear: position 20 gives 6.5 and 50 gives 33, while the right end at 100
    // jumps to 10000. Position 5 lies below real speed, with a factor of 0.6.
    const struct {
        std::int32_t position;
        double factor;
    } positions[] = {{100, 10000}, {5, 0.6}, {20, 6.5}, {50, 33}};
    for (auto [position, factor] : positions) {
        controller->setSpeedPosition(position);
        EXPECT_DOUBLE_EQ(controller->realtimeScale(), factor) << position;
        EXPECT_EQ(controller->speedPosition(), position == 5 ? 5 : position) << position;
    }
    controller->setRealtime(false);
    controller->setSpeedPosition(70);
    // Without real time the delay is the distance from the right end of the slider: 100 - 70 = 30.
    EXPECT_EQ(controller->speedDelay(), 30);
}

TEST_F(EventCtlMembersTest, RealTimeWaitsForTheInjectedClock) {
    station->firstEvents = {10};
    reset();
    controller->setRealtimeScale(2);
    controller->setRealtime(true);
    // Starts at -1 so that an event never handled cannot pass for one handled at wall time 0. The
    // handler stores the clock at the moment of delivery, and the tolerance of 0.0011 below allows
    // for one pause of 0.001 and rounding.
    double wallAtEvent = -1;
    station->whenHandled = [&](EventRecord&, EventCtl&) { wallAtEvent = clock.now; };
    controller->setEnd(20);
    controller->requestStart(false);
    pumpSimulation();
    // 10 s of simulated time at factor 2 take 5 s of wall clock.
    EXPECT_NEAR(wallAtEvent, 5, 0.0011);
    EXPECT_EQ(station->handled, std::vector<double>{10});
}

TEST_F(EventCtlMembersTest, SingleStepsHandleOneEventEach) {
    // Three events and three steps, but the first step is used up by the start event: handled is
    // empty after it, holds 10 after the second and 10 and 20 after the third. The event at 30
    // stays pending.
    station->firstEvents = {10, 20, 30};
    reset();
    controller->userCommand(EventCtl::userStep); // the start event initialises the run
    pumpSimulation();
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_TRUE(station->handled.empty());
    EXPECT_FALSE(controller->isRunning());
    controller->userCommand(EventCtl::userStep);
    pumpSimulation();
    EXPECT_EQ(station->handled, std::vector<double>{10});
    // The member called by name does the same as the user command above, one event for each call.
    Request("step").call(*controller);
    pumpSimulation();
    EXPECT_EQ(station->handled, (std::vector<double>{10, 20}));
    EXPECT_NE(console.output.find("Station"), std::string::npos);
    EXPECT_EQ(console.output.find("9901"), std::string::npos);
}

TEST_F(EventCtlMembersTest, BreakpointsStopBeforeMatchingEventsAndTakeDatesFromTheStart) {
    // A breakpoint window is kept in simulated time. A date is turned into it by subtracting the
    // controller's start date, so start date + 3600 is answered with 3600.
    const double date = controller->startDate() + 3600;
    EXPECT_EQ(Request("setBreakpointStartTime")
                  .integer(2)
                  .number(date, TransientObject::kindDateTime)
                  .call(*controller)
                  .getNumber(),
              3600);
    EXPECT_EQ(Request("setBreakpointStopTime")
                  .integer(2)
                  .number(date, TransientObject::kindDateTime)
                  .call(*controller)
                  .getNumber(),
              3600);
    EXPECT_EQ(Request("setBreakpointStartTime")
                  .integer(2)
                  .number(-1, TransientObject::kindTime)
                  .call(*controller)
                  .getErrorNumber(),
              8635u);
    EXPECT_EQ(Request("getBreakpointStartTime").integer(2).call(*controller).getNumber(), 3600);
    EXPECT_EQ(Request("getBreakpointStopTime").integer(1).call(*controller).getNumber(), -1);
    EXPECT_EQ(Request("getBreakpointType").integer(3).call(*controller).getKind(),
              TransientObject::kindVoid);
    EXPECT_EQ(std::string(Request("setBreakpointType")
                              .integer(1)
                              .text("no such type")
                              .call(*controller)
                              .getString()),
              "");
    // A line far beyond any list is refused, not made.
    EXPECT_EQ(Request("setBreakpointTraceFile")
                  .integer(100000)
                  .text("x")
                  .call(*controller)
                  .getErrorNumber(),
              8478u);
    EXPECT_TRUE(Request("deleteBreakpoint").integer(1).call(*controller).getInteger());
    EXPECT_FALSE(Request("deleteBreakpoint").integer(5).call(*controller).getInteger());

    // What remains is the old line 2: its window is at 3600 s. A receiver line stops at 20.
    Request("deleteBreakpoint").integer(1).call(*controller);
    Request("setBreakpointReceiver").integer(1).object(station).call(*controller);
    Request("setBreakpointStartTime")
        .integer(1)
        .number(15, TransientObject::kindTime)
        .call(*controller);
    Request("BreakpointsActive").boolean(true).assign(*controller);
    // With the window open from 15 on, the event at 10 passes and the run stops before 20. The
    // next start handles 20, the event it had stopped at, and stops again before 30.
    station->firstEvents = {10, 20, 30};
    reset();
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(station->handled, std::vector<double>{10});
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(station->handled, (std::vector<double>{10, 20}));
}

TEST_F(EventCtlMembersTest, TraceWritesOneLinePerEventUnlessComputerAccessIsProhibited) {
    TempFolder folder;
    // The trace file is given without a folder, so the working folder decides where it lands. It
    // is moved into the temporary folder for the length of the test.
    WorkingFolder beside(folder.path());
    station->firstEvents = {10, 20};
    Request("TraceFile").text("trace.txt").assign(*controller);
    Request("TraceActive").boolean(true).assign(*controller);
    reset();
    controller->requestStart(false);
    pumpSimulation();
    std::stringstream text(fileText(folder / "trace.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u); // the start event and the two of the station
    // A sender is added in brackets when it differs from the receiver. The station is both here,
    // so no bracket may appear in its line.
    EXPECT_EQ(lines[1].substr(0, 2), "  ");
    EXPECT_NE(lines[1].find(".Model.Station"), std::string::npos);
    EXPECT_EQ(lines[1].find(" ("), std::string::npos) << "the station sends its own events";

    {
        // The prohibition lasts as long as this block. Both assignments are accepted in it, but
        // the run writes no file and tracing is off afterwards.
        const ComputerAccessSwitch prohibited(true);
        Request("TraceFile").text("refused.txt").assign(*controller);
        Request("TraceActive").boolean(true).assign(*controller);
        reset();
        controller->requestStart(false);
        pumpSimulation();
    }
    EXPECT_FALSE(std::ifstream(folder / "refused.txt").good());
    EXPECT_FALSE(controller->traceActive());
}

// Also a model that may touch the computer writes its trace only beside itself.
TEST_F(EventCtlMembersTest, TraceIsWrittenOnlyUnderAPlainFileName) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "inner");
    // Working one level down makes an escape visible: ../outside.txt would land in the outer
    // temporary folder, where the last checks look for it.
    WorkingFolder beside(folder / "inner");
    station->firstEvents = {10};
    const std::string outside = (folder / "outside.txt").string();
    // The names cover a parent folder, an absolute path, a subfolder, a backslash path, a drive
    // prefix and the bare parent. Backslash and drive forms are refused on each platform, not just
    // where they are path syntax.
    for (const std::string& name :
         {std::string("../outside.txt"), outside, std::string("sub/trace.txt"),
          std::string("..\\outside.txt"), std::string("C:trace.txt"), std::string("..")}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that the message found below belongs to this name and not to
        // an earlier round.
        console.output.clear();
        Request("TraceFile").text(name.c_str()).assign(*controller);
        // Needed in each round, because the refusal of the round before switched tracing off.
        Request("TraceActive").boolean(true).assign(*controller);
        reset();
        controller->requestStart(false);
        pumpSimulation();
        EXPECT_FALSE(controller->traceActive());
        EXPECT_NE(console.output.find("the trace file " + name + " is not written"),
                  std::string::npos)
            << console.output;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "inner"));
}

// A method call of the method after the delay with the arguments, which the record owns.
EventRecord* scheduleCall(EventCtl& controller, Method& method, double delay,
                          std::vector<TransientObject*> arguments) {
    // The receiver of such an event is the method itself, and it has no sender; the table of
    // events therefore shows an empty sender for it.
    EventRecord* record = (new EventRecord)->init(delay, eventMethodCall, method, nullptr);
    // The stamp numbers the calls in the order they are made. Cancelling a method's calls up to a
    // counter value depends on it, so it is taken before the record is inserted.
    record->callStamp = controller.nextCallStamp();
    record->setMethodArguments(new EventRecord::MethodArguments(std::move(arguments)));
    // A refused insertion gives null, so that callers test the result and do not touch the record
    // again.
    return controller.insertEvent(record) ? record : nullptr;
}

// Lets a value be filled in place within an argument list. The result is a raw pointer that the
// record's argument list takes over.
TransientObject* argumentValue(auto set) {
    TransientObject* value = TransientObject::allocate();
    set(*value);
    return value;
}

// A cell that holds no string gives an empty text, so a wrong cell type shows up as a failed
// comparison. Row 0 holds the column headers.
std::string cellText(const Table& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString ? cell.getString() : "";
}

TEST_F(EventCtlMembersTest, TheEventListTableShowsTheFirstLiveEventsColumnByColumn) {
    station->firstEvents = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    reset();
    // Without this the start event at 0 would be the first row of the table.
    controller->cancelEventsOfType(controller, eventStartRun);
    auto* cancelled = new NamedMethod("Cancelled");
    auto* later = new NamedMethod("Later");
    model->appendChild(cancelled);
    model->appendChild(later);
    // Two events are made dead in different ways: the call at 1 through its method's stamps, the
    // station's event at 2 by cancelling the record. Neither may take up a row, so the first row
    // is the call at 3.
    ASSERT_NE(scheduleCall(*controller, *cancelled, 1, {}), nullptr);
    cancelled->core().cancelPendingCalls(controller->callCounter());
    controller->cancelEvent(station->schedule(*controller, 2));
    ASSERT_NE(scheduleCall(*controller, *later, 3,
                           {argumentValue([](TransientObject& v) { v.setInteger(7); }),
                            argumentValue([&](TransientObject& v) { v.setObject(station); })}),
              nullptr);

    Request allEvents("getEventList");
    // Asking for more than there is gives what there is: nine station events and one live call
    // make 10 rows, not 100.
    const TransientObject& all = allEvents.integer(100).call(*controller);
    ASSERT_NE(all.getTable(), nullptr);
    EXPECT_EQ(all.getTable()->lastUsedRow(), 10) << "nine station events and the live call";

    Request firstEvents("holeEreignisListe");
    const TransientObject& result = firstEvents.integer(3).call(*controller);
    Table* table = result.getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "Eventlist");
    ASSERT_EQ(table->lastUsedRow(), 3);
    EXPECT_TRUE(table->format()->hasColumnIndex());
    const struct {
        const char* header;
        std::uint8_t type;
        std::int16_t width; // 0: not asserted
    } columns[] = {{"Time", ldtTime, 15},          {"Type", ldtString, 15},
                   {"Receiver", ldtObject, 35},    {"Sender", ldtObject, 35},
                   {"Insertion Time", ldtTime, 0}, {"Parameters", ldtString, 0}};
    for (std::int32_t column = 1; column <= 6; ++column) {
        // Table columns count from 1, the array from 0.
        const auto& expected = columns[column - 1];
        SCOPED_TRACE(expected.header);
        EXPECT_EQ(cellText(*table, column, 0), expected.header);
        EXPECT_EQ(table->format()->getColumnDataType(column), expected.type);
        if (expected.width != 0)
            EXPECT_EQ(table->format()->getColumnWidth(column), expected.width);
    }

    // The call at 3 comes first although it was scheduled after the station's events, since rows
    // follow the time. Its argument cell lists the integer and the object's name, while station
    // events have no parameters.
    const struct {
        double time;
        const char* type;
        NwObj* receiver;
        NwObj* sender;
        const char* parameters;
    } rows[] = {{3, "Method call", later, nullptr, "(7, Station)"},
                {10, eventTypeNameUtf8(eventTimeEnds), station, station, ""},
                {20, eventTypeNameUtf8(eventTimeEnds), station, station, ""}};
    TransientObject cell;
    for (std::int32_t row = 1; row <= 3; ++row) {
        const auto& expected = rows[row - 1];
        SCOPED_TRACE(expected.time);
        table->getCell(1, row, cell);
        EXPECT_EQ(cell.getKind(), TransientObject::kindTime);
        EXPECT_EQ(cell.getNumber(), expected.time);
        EXPECT_EQ(cellText(*table, 2, row), expected.type);
        table->getCell(3, row, cell);
        EXPECT_EQ(cell.getObjectIfObject(), expected.receiver);
        table->getCell(4, row, cell);
        EXPECT_EQ(cell.getObjectIfObject(), expected.sender);
        table->getCell(5, row, cell);
        EXPECT_EQ(cell.getNumber(), 0) << "all were inserted at the reset";
        EXPECT_EQ(cellText(*table, 6, row), expected.parameters);
    }
}

TEST_F(EventCtlMembersTest, ABreakpointConditionIsSetReadRefusedWhenWrongAndDeletedByAnEmptyText) {
    const char* condition = "?.Name = \"Station\"";
    EXPECT_STREQ(
        Request("setBreakpointCondition").integer(2).text(condition).call(*controller).getString(),
        condition);
    EXPECT_STREQ(Request("holeHaltepunktBedingung").integer(2).call(*controller).getString(),
                 condition);
    EXPECT_STREQ(Request("getBreakpointCondition").integer(1).call(*controller).getString(), "");
    EXPECT_EQ(Request("getBreakpointCondition").integer(3).call(*controller).getKind(),
              TransientObject::kindVoid);

    Request wrongText("setzeHaltepunktBedingung");
    // The text is checked when it is set, not when a run first needs it. The error's message says
    // in which line of the text the fault lies.
    const TransientObject& refused = wrongText.integer(2).text("?.Name = = 3").call(*controller);
    EXPECT_EQ(refused.getKind(), TransientObject::kindError);
    EXPECT_EQ(refused.getErrorNumber(), 8858u);
    EXPECT_NE(std::string(refused.getString()).find("line 1"), std::string::npos)
        << refused.getString();
    EXPECT_STREQ(Request("getBreakpointCondition").integer(2).call(*controller).getString(),
                 condition)
        << "a refused text keeps the condition";

    EXPECT_STREQ(
        Request("setBreakpointCondition").integer(2).text("").call(*controller).getString(), "");
    EXPECT_STREQ(Request("getBreakpointCondition").integer(2).call(*controller).getString(), "");
    ASSERT_NE(controller->breakpoints(), nullptr);
    // The empty text leaves no condition object behind, so the line is again one without a
    // condition.
    EXPECT_EQ(controller->breakpoints()->find(2)->condition, nullptr);
}

TEST_F(EventCtlMembersTest, ARunStopsOnlyBeforeTheEventsWhoseConditionHolds) {
    auto* other = new Recorder("Other");
    model->appendChild(other);
    // In order of time the events are Other 5, Station 10, Other 20, Station 30. The first and
    // third fail on the name, the second on the time; 30 is the first for which both parts hold.
    station->firstEvents = {10, 30};
    other->firstEvents = {5, 20};
    Request("setBreakpointCondition")
        .integer(1)
        .text("?.Name = \"Station\" and EventController.SimTime > 15")
        .call(*controller);
    Request("BreakpointsActive").boolean(true).assign(*controller);
    reset();
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(other->handled, (std::vector<double>{5, 20}));
    EXPECT_EQ(station->handled, std::vector<double>{10});
    EXPECT_FALSE(controller->isRunning());
    // Starting again handles the event the run stopped before, although its condition still holds.
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(station->handled, (std::vector<double>{10, 30}));
}

TEST_F(EventCtlMembersTest, NextEventTimeSkipsDeadEvents) {
    reset();
    EventRecord* only = station->schedule(*controller, 50);
    ASSERT_NE(only, nullptr);
    // The cancelled event at 50 must not be reported, and neither must it keep the list from
    // counting as empty further down.
    controller->cancelEvent(only);
    // The start event of the reset is still there.
    EXPECT_EQ(Request("getNextEventTime").call(*controller).getNumber(), 0);
    controller->cancelEventsOfType(controller, eventStartRun);
    // With nothing alive left the answer is -1, which no event time can be; 0 would be taken for
    // an event at the start.
    EXPECT_EQ(Request("getNextEventTime").call(*controller).getNumber(), -1);
    EXPECT_TRUE(controller->eventList().isEmpty());
    EXPECT_EQ(Request("ActReceiver").call(*controller).getKind(), TransientObject::kindVoid);
}

} // namespace

namespace {

TEST_F(EventCtlMembersTest, ARunTimeErrorDuringARunAsksWhetherToStop) {
    station->firstEvents = {10, 20};
    reset();
    std::vector<bool> stopped;
    station->whenHandled = [&](EventRecord&, EventCtl&) {
        // The call returns the answer to its question, true for stop. Each handled event therefore
        // adds one entry, and the length of stopped shows how many events were reached.
        stopped.push_back(ResMessage::loadUtf8(8785).reportErrorUtf8());
    };
    // Without boxes the question's default answer is no: the run goes on.
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(stopped, (std::vector<bool>{false, false}));
    EXPECT_NE(console.output.find("Do you want to stop the simulation?"), std::string::npos);

    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    stopped.clear();
    // The recorder appends from run to run, so the times of the first run are removed before the
    // second is compared.
    station->handled.clear();
    reset();
    controller->requestStart(false);
    pumpSimulation();
    // Yes ends the run at the event that asked: one answer, and the event at 20 is not handled.
    EXPECT_EQ(stopped, std::vector<bool>{true});
    EXPECT_EQ(station->handled, std::vector<double>{10});
    EXPECT_FALSE(controller->isRunning());

    // The same message can also ask for a retry; Retry comes back as true and Cancel as false.
    whenBoxShows([](QMessageBox& box) { press(box, "Retry"); });
    EXPECT_TRUE(ResMessage::loadUtf8(8785).askRetry());
    whenBoxShows([](QMessageBox& box) { press(box, "Cancel"); });
    EXPECT_FALSE(ResMessage::loadUtf8(8785).askRetry());
}

} // namespace
