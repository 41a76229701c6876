/*
 * Checks how a station in and out of service treats its unit, its element, its statistics state
 * and its controls. Interruptions are switched on the carrier, its shift link or its failure
 * manager, and the effect is read from the unit's pending event, from the place's answers or from
 * the state computed for booking. Two parameterized suites run the same steps over tables of
 * interruptions, each with an on and an off call. Tests that need another element build it with a
 * reference to its carrier and then hand it over.
 */
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StationServiceTest = StationTest;

// A single place that records what its carrier tells it about the station's service.
class RecordingPlace : public PE_Point {
public:
    using PE_Point::PE_Point;
    // The stop and failure notices are recorded and go no further, while the two pause notices are
    // also passed on to the base class.
    void stopPeriodEnds(EventCtl*) override { told.push_back("stop ends"); }
    void failureBegins(EventCtl*) override { told.push_back("failure begins"); }
    void failurePeriodEnds(EventCtl*) override { told.push_back("failure ends"); }
    void pauseBegins(EventCtl* controller) override {
        told.push_back("pause begins");
        // Passing the notice on keeps the place's own pause handling in effect while it is being
        // recorded.
        PE_Point::pauseBegins(controller);
    }
    void pauseEnds(EventCtl* controller) override {
        told.push_back("pause ends");
        PE_Point::pauseEnds(controller);
    }

    // Notices in the order they arrive; tests clear it between phases so that each comparison
    // covers just the latest steps.
    std::vector<std::string> told;
};

// Failures, stops and pauses

TEST_F(StationServiceTest, FailureHoldsTheUnitsStepAndItsEndGivesItTheTimeLeft) {
    TestNode* node = station("Station");
    Piece* unit = unitOf(part);
    ASSERT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));
    ASSERT_EQ(unit->pendingEvent()->time, 60);
    FailureManager& failures = carrierOf(node).failures();

    tickAt(20);
    ASSERT_TRUE(runUntil(20));
    // The step was due at 60, so failing at 20 leaves 40. Ending the failure at 50 schedules the
    // step again at 50 + 40 = 90.
    failures.beginFailedState(controller, nullptr);
    EXPECT_EQ(pendingEventsOf(unit), 0) << "held while the station is failed";
    tickAt(50);
    ASSERT_TRUE(runUntil(50));
    failures.endFailedState(controller, nullptr, false);
    ASSERT_EQ(pendingEventsOf(unit), 1);
    EXPECT_EQ(unit->pendingEvent()->time, 90) << "40 s were left";

    // A failure during a pause leaves the pause in charge: its end does not resume.
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    failures.beginFailedState(controller, nullptr);
    failures.endFailedState(controller, nullptr, false);
    // The step comes back when the pause is lifted, not when the failure ends, so no event may be
    // pending here.
    EXPECT_EQ(pendingEventsOf(unit), 0) << "still paused";
    ASSERT_EQ(Request("Pause").boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(pendingEventsOf(unit), 1);
}

TEST_F(StationServiceTest, ElementHearsOfFailuresStopsAndPausesInTheirOrder) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    // The recording place must be installed before the reference below is taken, as the cast
    // relies on it being the carrier's element.
    carrier.setElement(std::make_unique<RecordingPlace>(&carrier));
    auto& place = static_cast<RecordingPlace&>(*carrier.getElement());
    FailureManager& failures = carrier.failures();
    using Told = std::vector<std::string>;

    failures.beginFailedState(controller, nullptr);
    EXPECT_EQ(place.told, (Told{"failure begins"}));
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    // A pause outranks a running failure: the element hears the failure period end before the
    // pause begins.
    EXPECT_EQ(place.told, (Told{"failure begins", "failure ends", "pause begins"}));
    place.told.clear();
    // The failure already ended for the element when the pause began, so its real end has nothing
    // left to tell.
    failures.endFailedState(controller, nullptr, false);
    EXPECT_TRUE(place.told.empty()) << "a failure ending during a pause";
    failures.beginFailedState(controller, nullptr);
    EXPECT_TRUE(place.told.empty()) << "a failure beginning during a pause";
    failures.endFailedState(controller, nullptr, false);
    ASSERT_EQ(Request("Pause").boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(place.told, (Told{"pause ends"}));

    place.told.clear();
    // Setting the stop count tells the recorder nothing by itself; the stop shows up once
    // something outranks it.
    carrier.setStopCount(1);
    failures.beginFailedState(controller, nullptr);
    EXPECT_EQ(place.told, (Told{"stop ends", "failure begins"}));
    failures.endFailedState(controller, nullptr, false);
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    // The stop count stays 1 throughout, so the stop period is ended twice: once by the failure
    // and, after that failure is over, again by the pause.
    EXPECT_EQ(place.told,
              (Told{"stop ends", "failure begins", "failure ends", "stop ends", "pause begins"}));
}

// Statistics states

using States = std::vector<bool>;

// Returns waiting, working and blocked in that order. Comparing all three together also catches
// two of them being true at once.
States statesOf(const ProdElement& element) {
    return {element.isWaiting(), element.isWorking(), element.isBlocked()};
}

TEST_F(StationServiceTest, SinglePlaceWaitsWorksOrIsBlockedByItsUnit) {
    TestNode* node = station("Station");
    PE_Point& place = placeOf(node);
    FailureManager& failures = carrierOf(node).failures();
    const States none{false, false, false};
    EXPECT_EQ(statesOf(place), (States{true, false, false})) << "empty";

    Piece* unit = unitOf(part);
    ASSERT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));
    EXPECT_EQ(statesOf(place), (States{false, true, false})) << "processing";
    // A waiting mark on a unit still in processing turns the place from working to waiting, and
    // taking it away restores working.
    unit->setWaiting(true);
    EXPECT_EQ(statesOf(place), (States{true, false, false})) << "waiting before it is done";
    unit->setWaiting(false);

    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(statesOf(place), none) << "paused";
    ASSERT_EQ(Request("Pause").boolean(false).assign(*node).getErrorNumber(), 0u);
    failures.beginFailedState(controller, nullptr);
    EXPECT_EQ(statesOf(place), none) << "failed";
    failures.endFailedState(controller, nullptr, false);
    EXPECT_EQ(statesOf(place), (States{false, true, false}));

    // Uses a second station because the first still holds its unit in processing, and the blocked
    // state needs a finished one.
    TestNode* finished = station("Finished");
    unitAt(finished);
    EXPECT_EQ(statesOf(placeOf(finished)), (States{false, false, true})) << "done and held";
}

// Each interruption of the station, switched on and off again on the carrier itself.
struct PlaceInterruption {
    const char* name;
    // Plain function pointers are enough because the lambdas capture nothing. The event record
    // belongs to the caller and is used by the set-up row alone.
    void (*set)(SingleCarrier& carrier, EventRecord& setUpEnd, bool on);
};

const PlaceInterruption placeInterruptions[] = {
    {"powering", [](SingleCarrier& carrier, EventRecord&,
                    bool on) { carrier.setRunFlag(MatCarrier::poweringUpDown, on); }},
    {"shift pause",
     [](SingleCarrier& carrier, EventRecord&, bool on) { carrier.shiftLink().setPause(on); }},
    {"failed", [](SingleCarrier& carrier, EventRecord&,
                  bool on) { carrier.setRunFlag(MatCarrier::anyFailed, on); }},
    {"setting up", [](SingleCarrier& carrier, EventRecord& setUpEnd,
                      bool on) { carrier.setSetUpEndEvent(on ? &setUpEnd : nullptr); }},
};

class PlaceInterruptionTest : public StationTest,
                              public testing::WithParamInterface<PlaceInterruption> {};

TEST_P(PlaceInterruptionTest, APlaceCountsNoUnitStateWhileInterruptedAndWorksAgainAfter) {
    TestNode* node = station("Station");
    PE_Point& place = placeOf(node);
    SingleCarrier& carrier = carrierOf(node);
    Piece* unit = unitOf(part);
    ASSERT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));
    // Working has to be the state beforehand; otherwise a state of none under the interruption
    // would prove little.
    ASSERT_EQ(place.unitsState(), StationStatistics::working);

    // The carrier is given a pointer to this local record. Switching the set-up off replaces it
    // with null before the record goes out of scope.
    EventRecord setUpEnd;
    GetParam().set(carrier, setUpEnd, true);
    EXPECT_EQ(statesOf(place), (States{false, false, false}));
    EXPECT_EQ(place.unitsState(), StationStatistics::none);
    GetParam().set(carrier, setUpEnd, false);
    EXPECT_EQ(statesOf(place), (States{false, true, false}));
    EXPECT_EQ(place.unitsState(), StationStatistics::working);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceInterruptionTest, testing::ValuesIn(placeInterruptions),
                         [](const testing::TestParamInfo<PlaceInterruption>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept spaces in parameter names, so "shift
                             // pause" becomes "shiftpause".
                             std::erase(name, ' ');
                             return name;
                         });

// The state a booking reads off a place that works on its unit: powering (8), a shift pause
// (7), a failure (5) and a stop (6) outrank the place's state, which the place answers for a
// station in service; a set-up holds the place's state back, and the station books setting up.
struct CurrentStateCase {
    const char* name;
    void (*set)(SingleCarrier& carrier, EventRecord& setUpEnd, bool on);
    // The state expected while the interruption is on; once it is off, every row must be back at
    // working.
    int state;
};

// The InService row switches nothing and serves as the baseline: the booking then reads the
// place's own working state.
const CurrentStateCase placeCurrentStates[] = {
    {"InService", [](SingleCarrier&, EventRecord&, bool) {}, StationStatistics::working},
    {"Powering",
     [](SingleCarrier& carrier, EventRecord&, bool on) {
         carrier.setRunFlag(MatCarrier::poweringUpDown, on);
     },
     8},
    {"ShiftPause",
     [](SingleCarrier& carrier, EventRecord&, bool on) { carrier.shiftLink().setPause(on); }, 7},
    {"Failed",
     [](SingleCarrier& carrier, EventRecord&, bool on) {
         carrier.setRunFlag(MatCarrier::anyFailed, on);
     },
     5},
    {"Stopped",
     [](SingleCarrier& carrier, EventRecord&, bool on) { carrier.setStopCount(on ? 1 : 0); }, 6},
    {"SettingUp",
     [](SingleCarrier& carrier, EventRecord& setUpEnd, bool on) {
         carrier.setSetUpEndEvent(on ? &setUpEnd : nullptr);
     },
     StationStatistics::settingUp},
};

class PlaceCurrentStateTest : public StationTest,
                              public testing::WithParamInterface<CurrentStateCase> {};

TEST_P(PlaceCurrentStateTest, TheBookingReadsTheInterruptionBeforeThePlacesUnit) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    Piece* unit = unitOf(part);
    ASSERT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));

    EventRecord setUpEnd;
    GetParam().set(carrier, setUpEnd, true);
    // Unlike unitsState, which answers none under an interruption, this value names the
    // interruption. A failed station, for example, gives 5 here.
    EXPECT_EQ(carrier.computeState(true), GetParam().state);
    GetParam().set(carrier, setUpEnd, false);
    // Reading again after switching off shows that the interruption hid the place's state without
    // changing it.
    EXPECT_EQ(carrier.computeState(true), StationStatistics::working);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceCurrentStateTest, testing::ValuesIn(placeCurrentStates),
                         ParamName<&CurrentStateCase::name>());

TEST_F(StationServiceTest, SourceWaitsForItsNextUnitOrIsBlockedButNeverWorks) {
    auto* node = new TestNode("Source");
    models->adopt(node, false);
    auto owned = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
    owned->setElement(std::make_unique<PE_Source>(owned.get()));
    // Taken before the carrier moves into the node; the object stays where it is, so the reference
    // remains good.
    SingleCarrier& carrier = *owned;
    node->setCarrier(std::move(owned));
    const ProdElement& source = *carrier.getElement();
    EXPECT_EQ(statesOf(source), (States{true, false, false}));

    Piece* unit = unitOf(part);
    ASSERT_TRUE(carrier.takeUnitIn(*unit, nullptr, -1, MatToken::transferByInsert));
    // The unit counts as blocking as soon as it is in, with no working phase in between.
    EXPECT_EQ(statesOf(source), (States{false, false, true}));
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    // The pause hides the blocked state even though the source still holds its unit.
    EXPECT_EQ(statesOf(source), (States{false, false, false}));
}

// Controls

TEST_F(StationServiceTest, ControlsAreCalledWhereTheStationsSwitchesSayAndQueued) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    PE_Point& place = placeOf(node);
    Piece* unit = unitAt(node);
    method(models, "Enter");
    method(models, "Leave");
    PathVar entry;
    entry.assignText("Enter");
    PathVar exit;
    exit.assignText("Leave");
    // Both controls stay assigned for the whole test, so whether a call is queued depends on the
    // trigger switch of each case.
    carrier.setControl(MatCarrier::Control::entry, &entry, true);
    carrier.setControl(MatCarrier::Control::exit, &exit, true);
    using Setting = MatCarrier::FlagSetting;

    struct Case {
        const char* point;
        Setting setting;
        bool on;
        bool called;
    };
    // Each trigger is tried on and off, so a call that ignores its switch fails in one of the two
    // rows.
    const Case cases[] = {
        {"entrance front", Setting::entryBeginTrigger, true, true},
        {"entrance front", Setting::entryBeginTrigger, false, false},
        {"entrance rear", Setting::entryEndTrigger, false, false},
        {"entrance rear", Setting::entryEndTrigger, true, true},
        {"exit front", Setting::exitBeginTrigger, true, true},
        {"exit front", Setting::exitBeginTrigger, false, false},
        {"exit rear", Setting::exitEndTrigger, false, false},
        {"exit rear", Setting::exitEndTrigger, true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(carrier.setFlagSetting(c.setting, c.on, true));
        const std::string point = c.point;
        // Chooses the call by the text of the point; anything that matches none of the first three
        // counts as "exit rear".
        const bool queued = point == "entrance front"  ? place.callEntranceControl(*unit)
                            : point == "entrance rear" ? place.callEntranceControlRear(*unit)
                            : point == "exit front"    ? place.callExitControl(*unit, node, false)
                                                       : place.callExitControlRear(*unit, false);
        EXPECT_EQ(queued, c.called) << c.point << " switched " << c.on;
        // Finding "entrance" at position 0 is a prefix test, so both entrance points map to Enter
        // and the exit points to Leave.
        const std::string method = point.rfind("entrance", 0) == 0 ? "Enter" : "Leave";
        // Compares the whole queue, so an extra call fails as well. A switched-on entrance expects
        // exactly "Enter(Station)".
        EXPECT_EQ(queuedCalls(), c.called ? std::vector<std::string>{method + "(Station)"}
                                          : std::vector<std::string>{})
            << c.point << " switched " << c.on;
        // Empties the queue before the next case, whose comparison would otherwise still see this
        // call.
        answerQueuedCalls(true);
    }
}

// A source's state as the station's own readers ask it, outside the booking: waiting for its
// next unit, blocked while it holds one, and none while paused or failed, as its three state
// questions answer; the booking books the interruption.
TEST_F(StationServiceTest, ASourceAnswersItsUnitsStateAsItsStateQuestionsDo) {
    struct Case {
        const char* name;
        bool holdsUnit;
        void (*set)(SingleCarrier& carrier, bool on);
        int state;
        // Kept apart from state because the two differ under an interruption: a paused source
        // answers none but is booked as 7.
        int booked;
    };
    const auto inService = [](SingleCarrier&, bool) {};
    // The pause is tried with and without a unit, which shows that it decides the result whatever
    // the source holds.
    const Case cases[] = {
        {"Empty", false, inService, StationStatistics::waiting, StationStatistics::waiting},
        {"Holding", true, inService, StationStatistics::blocked, StationStatistics::blocked},
        {"Paused", true, [](SingleCarrier& carrier, bool on) { carrier.shiftLink().setPause(on); },
         StationStatistics::none, 7},
        {"Failed", true,
         [](SingleCarrier& carrier, bool on) { carrier.setRunFlag(MatCarrier::anyFailed, on); },
         StationStatistics::none, 5},
        {"PausedEmpty", false,
         [](SingleCarrier& carrier, bool on) { carrier.shiftLink().setPause(on); },
         StationStatistics::none, 7},
    };
    for (const Case& c : cases) {
        // Every case builds its own source, so the interruption set below never has to be switched
        // off again.
        auto* node = new TestNode(c.name);
        models->adopt(node, false);
        auto owned = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
        owned->setElement(std::make_unique<PE_Source>(owned.get()));
        SingleCarrier& carrier = *owned;
        node->setCarrier(std::move(owned));
        if (c.holdsUnit) {
            // The unit goes in before the interruption is set, so a refusal to take units while
            // paused or failed cannot spoil the setup.
            ASSERT_TRUE(carrier.takeUnitIn(*unitOf(part), nullptr, -1, MatToken::transferByInsert))
                << c.name;
        }
        c.set(carrier, true);
        const ProdElement& source = *carrier.getElement();
        EXPECT_EQ(source.unitsState(), c.state) << c.name;
        EXPECT_EQ(carrier.computeState(true), c.booked) << c.name;
    }
}

} // namespace
