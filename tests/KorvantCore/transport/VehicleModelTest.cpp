// Vehicles in running models: a source makes a transporter that drives over a track by itself,
// carries a part made onto it and stops exactly at a target; the times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

class VehicleModelTest : public TransporterModelTest {
protected:
    // The unloading line with one transporter; the drain "Parts" beside.
    void build() {
        const UnloadLine line = buildUnloadLine(1);
        track = line.track;
        unload = line.unload;
        drain = line.drain;
        parts = add<Drain>("Parts");
    }
    // The method of the text as the station's entrance control.
    void entranceControl(NwObj* station, const char* name, const char* source) {
        TestMethod* control = method(frame, name);
        control->core().setSource(source);
        PathVar path;
        path.assignObject(control);
        MatCarrier::carrierOf(station)->setControl(MatCarrier::Control::entry, &path, true);
    }
    // The model objects again after a reload.
    void findAgain() {
        track = dynamic_cast<NW_Way*>(frame->findChild("T"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        parts = dynamic_cast<Drain*>(frame->findChild("Parts"));
        unload = dynamic_cast<Place*>(frame->findChild("Unload"));
        transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
        ASSERT_NE(track, nullptr);
        ASSERT_NE(drain, nullptr);
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(transporter, nullptr);
    }
    // An empty method "Tick" called after each delay: events the run can be stopped at.
    void tickAfter(std::initializer_list<double> delays) {
        TestMethod* tick = method(frame, "Tick");
        tick->core().setSource("\n");
        for (const double delay : delays)
            ASSERT_EQ(Request("methcall")
                          .number(delay, TransientObject::kindTime)
                          .call(*tick)
                          .getErrorNumber(),
                      0u);
    }
    static std::int32_t deletedBy(Drain* of) {
        return Request("StatDeleted").call(*MatCarrier::carrierOf(of)->getElement()).getInteger();
    }
    // After each event, with the queued controls run: when the drains deleted, where the
    // vehicle's front stood and how far it had travelled.
    std::function<void()> watch() {
        return [this] {
            Interpreter::runPending();
            while (deletedBy(drain) > static_cast<std::int32_t>(vehiclesDeleted.size()))
                vehiclesDeleted.push_back(controller->now());
            while (deletedBy(parts) > static_cast<std::int32_t>(partsDeleted.size()))
                partsDeleted.push_back(controller->now());
            if (unloaded.empty() &&
                Request("StatNumIn").call(*MatCarrier::carrierOf(unload)).getInteger() > 0)
                unloaded.push_back(controller->now());
            if (Vehicle* vehicle = live())
                traveled = vehicle->traveledDistance();
        };
    }
    Vehicle* live() const { return static_cast<Vehicle*>(transporter->findInstance(1)); }
    // Statistic `number` of the vehicle's driving statistics row, which shows statistic n in
    // column n - 102; NaN when the vehicle gives no row.
    static double drivingStatistic(const Vehicle& vehicle, std::int32_t number) {
        Table table(nullptr, List::copyMode);
        List::prepareStatisticsTable(&table, 4);
        if (!vehicle.statisticsRows(table, 1))
            return std::nan("");
        TransientObject value;
        table.getCell(number - 102, 1, value);
        return value.getKind() == TransientObject::kindInteger
                   ? static_cast<double>(value.getInteger())
                   : value.numericValue();
    }
    // The model built with acceleration on or off and run to the time: the transporter it made.
    Vehicle* drivingAt(double time, bool accelerating) {
        build();
        EXPECT_EQ(Request("AccelerationEnabled")
                      .boolean(accelerating)
                      .assign(*transporter)
                      .getErrorNumber(),
                  0u);
        run(time);
        return live();
    }

    NW_Way* track = nullptr;
    Place* unload = nullptr;
    Drain* drain = nullptr;
    Drain* parts = nullptr;
    Times vehiclesDeleted;
    Times partsDeleted;
    // When the vehicle, its front at the end of the track, came into Unload.
    Times unloaded;
    double traveled = 0;
};

TEST_F(VehicleModelTest, ATransporterDrivesOverTheTrackCarryingThePartMadeOntoIt) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(40, watch());
    EXPECT_EQ(partsDeleted, Times{20}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25});
    EXPECT_EQ(unloaded, Times{20});
    EXPECT_DOUBLE_EQ(traveled, 20);
}

TEST_F(VehicleModelTest, ATransporterSavedOnItsWayGoesOnAtTheSameTimes) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(10, watch());
    ASSERT_TRUE(partsDeleted.empty());
    reload();
    findAgain();
    runOn(40, watch());
    EXPECT_EQ(partsDeleted, Times{20}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25});
    EXPECT_EQ(unloaded, Times{20});
    EXPECT_DOUBLE_EQ(traveled, 20);
}

// A model saved while its transporter drives with its own settings, a target, a route, an order
// and its battery in use reads back to the same text.
TEST_F(VehicleModelTest, AModelWithATransporterOnItsWayWritesTheTextItRead) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    const std::vector<std::string> errors = runText(".Transporter:1.Speed := 0.75\n"
                                                    ".Transporter:1.AccelerationEnabled := true\n"
                                                    ".Transporter:1.Acceleration := 0.5\n"
                                                    ".Transporter:1.Deceleration := 0.25\n"
                                                    ".Transporter:1.StartDelayDuration := 2\n"
                                                    ".Transporter:1.Destination := .Model.Unload\n"
                                                    ".Transporter:1.AutomaticRouting := true\n"
                                                    ".Transporter:1.HasOrder := true\n"
                                                    ".Transporter:1.BatteryUsed := true\n"
                                                    ".Transporter:1.TargetPosition := 15\n");
    EXPECT_EQ(errors, std::vector<std::string>{});
    runOn(3);
    const std::string first = reload();
    findAgain();
    EXPECT_EQ(reload(), first);
}

// Deleted on its way with the part on its loading bay, the transporter takes the part with it:
// nothing reaches the station or either drain, and the run goes on to its end.
TEST_F(VehicleModelTest, ATransporterDeletedOnItsWayTakesItsLoadWithIt) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(10, watch());
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(MatCarrier::carrierOf(vehicle)->unitCount(), 1u) << console.output;
    vehicle->deleteObject();
    EXPECT_EQ(live(), nullptr);
    runOn(40, watch());
    EXPECT_TRUE(unloaded.empty());
    EXPECT_TRUE(partsDeleted.empty());
    EXPECT_TRUE(vehiclesDeleted.empty());
}

// Source -> A (20 m) -> B (20 m) -> Unload: at 20.2 the transporter's front is on B and its
// rear on A. Deleting A, the transporter drives on over B as if its rear had left A, into
// Unload at 40 and out at 45; deleting B takes the transporter, whose front is there, with it.
struct TrackUnderTransporterCase {
    const char* name;
    bool rearTrack;
    Times unloaded;
    Times deleted;
};

class TrackUnderTransporterTest : public VehicleModelTest,
                                  public testing::WithParamInterface<TrackUnderTransporterCase> {};

TEST_P(TrackUnderTransporterTest, DeletedTheTransporterDrivesOnOrGoesWithIt) {
    const TrackUnderTransporterCase& c = GetParam();
    NwSource* source = transporterSource(1);
    NW_Way* rear = addTrack("A", 20);
    NW_Way* front = addTrack("B", 20);
    unload = add<Place>("Unload");
    drain = add<Drain>("Drain");
    parts = add<Drain>("Parts");
    static_cast<SingleCarrier*>(unload->getCarrier())->procTime().setConstant(5);
    connect(source, rear);
    connect(rear, front);
    connect(front, unload);
    connect(unload, drain);
    run(1);
    tickAfter({20.2 - controller->now()});
    runOn(20.2);
    ASSERT_EQ(controller->now(), 20.2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    const PosSeg* leading = vehicle->leadingSegment();
    ASSERT_NE(leading, nullptr);
    ASSERT_NE(leading->nextOfUnit, nullptr) << "the transporter lies on both tracks";
    (c.rearTrack ? rear : front)->deleteObject();
    EXPECT_EQ(live() != nullptr, c.rearTrack);
    runOn(60, watch());
    EXPECT_EQ(unloaded, c.unloaded) << console.output;
    EXPECT_EQ(vehiclesDeleted, c.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackUnderTransporterTest,
    testing::Values(TrackUnderTransporterCase{"rear", true, Times{40}, Times{45}},
                    TrackUnderTransporterCase{"front", false, Times{}, Times{}}),
    ParamName<&TrackUnderTransporterCase::name>());

// While the transporter carries the part, neither it nor its class may change the type of its
// loading bay; once the part was unloaded at 20 the change succeeds.
TEST_F(VehicleModelTest, ALoadedTransporterKeepsTheTypeOfItsLoadingBay) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(10, watch());
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(MatCarrier::carrierOf(vehicle)->unitCount(), 1u) << console.output;
    EXPECT_EQ(Request("LoadBayType").text("Line").assign(*vehicle).getErrorNumber(), 8687u);
    EXPECT_EQ(Request("LoadBayType").text("Line").assign(*transporter).getErrorNumber(), 8687u)
        << "its instance follows the class";
    EXPECT_STREQ(Request("LoadBayType").call(*vehicle).getString(), "Matrix");
    runOn(22, watch());
    ASSERT_EQ(partsDeleted, Times{20});
    ASSERT_EQ(live(), vehicle);
    EXPECT_EQ(Request("LoadBayType").text("Line").assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_STREQ(Request("LoadBayType").call(*vehicle).getString(), "Line");
    EXPECT_STREQ(Request("LoadBayType").call(*transporter).getString(), "Matrix");
}

// Derived from a class with a line as loading bay while it carries the part, the transporter
// keeps its matrix as its own, the inheritance report names it, and the icons it shows become
// its own copies.
TEST_F(VehicleModelTest, ALoadedTransporterGivenANewClassKeepsItsLoadingBay) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    run(10, watch());
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(MatCarrier::carrierOf(vehicle)->unitCount(), 1u) << console.output;
    auto* lines = new Vehicle(nullptr, NwObj::modeNewClass);
    lines->setName("LineTransporter", 15);
    root->adopt(lines, false);
    ASSERT_EQ(Request("LoadBayType").text("Line").assign(*lines).getErrorNumber(), 0u);
    MergeReport::reset();
    ASSERT_FALSE(vehicle->icons().ownsEntries()) << "it shows its class's icons";
    vehicle->inheritFrom(lines, true);
    EXPECT_EQ(vehicle->origin(), lines);
    Request type("LoadBayType");
    EXPECT_STREQ(type.call(*vehicle).getString(), "Matrix");
    EXPECT_EQ(type.access().ownership, 1);
    // "Inheritance of 'MatrixLoadBay' was deactivated in", then the transporter.
    const std::string line = loadResourceStringUtf8(MergeReport::inheritanceDeactivatedLine);
    const std::string named = line.substr(0, line.find('%')) + "MatrixLoadBay";
    const std::size_t at = MergeReport::text().find(named);
    ASSERT_NE(at, std::string::npos) << MergeReport::text();
    EXPECT_NE(MergeReport::text().find(vehicle->getPath().value_or("?"), at), std::string::npos);
    EXPECT_TRUE(vehicle->icons().ownsEntries());
}

// Without acceleration the transporter drives at its speed right up to the target: the front
// stands at 15 at t = 15, the target is gone, the transporter stopped, and its destination
// control ran once.
TEST_F(VehicleModelTest, ATransporterStopsExactlyAtItsTargetPosition) {
    build();
    NwObjRequest createCount("createAttr");
    createCount.text("arrivals").text("integer");
    ASSERT_TRUE(createCount.call(*frame));
    entranceControl(track, "Aim", "@.TargetPosition := 15\n");
    TestMethod* arrived = method(frame, "Arrived");
    arrived->core().setSource(".Model.arrivals := .Model.arrivals + 1\n");
    ASSERT_EQ(Request("DestCtrl").object(arrived).assign(*transporter).getErrorNumber(), 0u);
    Times stopped;
    const std::function<void()> watching = watch();
    run(40, [&] {
        watching();
        if (Vehicle* vehicle = live();
            vehicle && stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    EXPECT_EQ(stopped, Times{15}) << console.output;
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_NE(vehicle->leadingSegment(), nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 15, 1e-9);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    NwObjRequest arrivals("arrivals");
    ASSERT_TRUE(arrivals.call(*frame));
    EXPECT_EQ(arrivals.result().getInteger(), 1);
    EXPECT_TRUE(vehiclesDeleted.empty());
}

// A target beyond the track, one closer to the entrance than the vehicle is long, or one for a
// transporter of infinite speed, which would never plan its stop, is refused; so is a target
// distance while a target position is set.
TEST_F(VehicleModelTest, TargetsThatTheTransporterCannotStopAtAreRefused) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_TRUE(vehicle->onTrack());
    const std::uint32_t cannotChange = 9095;
    EXPECT_EQ(Request("TargetPosition").number(25).assign(*vehicle).getErrorNumber(), cannotChange);
    EXPECT_EQ(Request("TargetPosition").number(0.5).assign(*vehicle).getErrorNumber(),
              cannotChange);
    ASSERT_EQ(Request("Speed").number(-1).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(Request("TargetPosition").number(15).assign(*vehicle).getErrorNumber(), cannotChange);
    EXPECT_EQ(Request("TargetDistance").number(5).assign(*vehicle).getErrorNumber(), cannotChange);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_EQ(vehicle->targetDistance(), -1);
    ASSERT_EQ(Request("Speed").number(1).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetPosition").number(15).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(Request("TargetDistance").number(3).assign(*vehicle).getErrorNumber(), cannotChange);
    EXPECT_EQ(Request("TargetDistance").number(-3).assign(*vehicle).getErrorNumber(), 8634u);
    EXPECT_EQ(vehicle->targetDistance(), -1);
    EXPECT_EQ(vehicle->targetPosition(), 15);
}

// A transporter with speed 0 and no acceleration may not drive; one at its speed may. A speed
// below 1e-6 is 0 to the motion, which plans no move for it: such a transporter is not
// operational either.
class WithoutSpeedTest : public VehicleModelTest, public testing::WithParamInterface<double> {};

TEST_P(WithoutSpeedTest, ATransporterWithoutSpeedIsNotOperational) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(Request("Operational").call(*vehicle).getBoolean());
    ASSERT_EQ(Request("Speed").number(GetParam()).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    EXPECT_EQ(vehicle->desiredSpeed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WithoutSpeedTest, testing::Values(0.0, 5e-7));

// A target distance counts down with the way driven: set 6 m after entry, the transporter
// stops 6 s later.
TEST_F(VehicleModelTest, ATransporterStopsAfterItsTargetDistance) {
    build();
    entranceControl(track, "Aim", "@.TargetDistance := 6\n");
    Times stopped;
    run(40, [&] {
        Interpreter::runPending();
        if (Vehicle* vehicle = live();
            vehicle && stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    EXPECT_EQ(stopped, Times{6}) << console.output;
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 6, 1e-9);
    EXPECT_EQ(vehicle->targetDistance(), -1);
    EXPECT_DOUBLE_EQ(vehicle->traveledDistance(), 6);
}

// A route of three entries, saved with the model while the transporter drives, reads back in
// its order.
TEST_F(VehicleModelTest, ARouteOfThreeEntriesReadsBackInItsOrder) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->setRouteObjects({track, unload, drain});
    EXPECT_TRUE(Request("HasRouteToDestination").call(*vehicle).getBoolean());
    reload();
    findAgain();
    vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->routeSize(), 3u);
    std::vector<std::string> names;
    for (std::size_t index = 0; index < vehicle->routeSize(); ++index) {
        auto* entry = dynamic_cast<NwObj*>(vehicle->routeEntry(index));
        names.push_back(entry ? entry->getName() : "");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"T", "Unload", "Drain"}));
}

// With acceleration on (1 m/s² both ways) the transporter takes 1 s and 0.5 m to reach its
// speed: its front reaches the end of the track at 20.5.
TEST_F(VehicleModelTest, AnAcceleratingTransporterReachesTheEndHalfASecondLater) {
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    run(40, watch());
    EXPECT_EQ(unloaded, Times{20.5}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25.5});
}

// What an accelerating transporter aiming at a target does: when it begins to brake, where its
// front is then, when it stands and where.
struct BrakingCase {
    const char* name;
    const char* aim;
    double brakeBegin;
    double frontAtBrake;
    double stop;
    double frontAtStop;
    double peakSpeed;
};

class AcceleratingTargetTest : public VehicleModelTest,
                               public testing::WithParamInterface<BrakingCase> {};

TEST_P(AcceleratingTargetTest, TheTransporterBrakesInTimeAndStandsAtItsTarget) {
    const BrakingCase& c = GetParam();
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    NwObjRequest createCount("createAttr");
    createCount.text("arrivals").text("integer");
    ASSERT_TRUE(createCount.call(*frame));
    TestMethod* arrived = method(frame, "Arrived");
    arrived->core().setSource(".Model.arrivals := .Model.arrivals + 1\n");
    ASSERT_EQ(Request("DestCtrl").object(arrived).assign(*transporter).getErrorNumber(), 0u);
    entranceControl(track, "Aim", c.aim);
    Times braking;
    double frontAtBrake = -1;
    double peak = 0;
    // The speed the transporter drives towards once it has its target.
    double aimedAt = -1;
    Times stopped;
    run(40, [&] {
        Interpreter::runPending();
        Vehicle* vehicle = live();
        if (!vehicle || !vehicle->leadingSegment())
            return;
        peak = std::max(peak, vehicle->currentSpeed());
        if (aimedAt < 0 && vehicle->targetPosition() != -1)
            aimedAt = vehicle->currentFinalspeed();
        if (braking.empty() && vehicle->currentAcceleration() < 0) {
            braking.push_back(controller->now());
            frontAtBrake = vehicle->leadingSegment()->pos;
        }
        if (stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    ASSERT_EQ(braking.size(), 1u) << console.output;
    EXPECT_NEAR(braking[0], c.brakeBegin, 1e-9);
    EXPECT_NEAR(frontAtBrake, c.frontAtBrake, 1e-9);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(stopped[0], c.stop, 1e-9);
    EXPECT_NEAR(peak, c.peakSpeed, 1e-9);
    EXPECT_NEAR(aimedAt, c.peakSpeed, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, c.frontAtStop, 1e-9);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    NwObjRequest arrivals("arrivals");
    ASSERT_TRUE(arrivals.call(*frame));
    EXPECT_EQ(arrivals.result().getInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AcceleratingTargetTest,
    testing::Values(
        // 1 s and 0.5 m to full speed, 14 s cruising to the braking point 0.5 m short of 15.
        BrakingCase{"far_target", "@.TargetPosition := 15\n", 15, 14.5, 16, 15, 1},
        // 2 m ahead at speed 2: it peaks at the square root of 2 and arrives after twice that.
        BrakingCase{"close_target", "@.Speed := 2\n@.TargetPosition := 2\n", std::sqrt(2.0), 1,
                    2 * std::sqrt(2.0), 2, std::sqrt(2.0)}),
    ParamName<&BrakingCase::name>());

// Braking so hard that its stop takes less time than the clock can tell from the moment it
// begins, an accelerating transporter stands at its target then, instead of planning the end of
// its braking at that moment again and again.
struct HardBrakingCase {
    const char* name;
    const char* aim;
    double stop;
    double frontAtStop;
};

class HardBrakingTest : public VehicleModelTest,
                        public testing::WithParamInterface<HardBrakingCase> {};

TEST_P(HardBrakingTest, TheTransporterStandsAtItsTargetAtOnce) {
    const HardBrakingCase& c = GetParam();
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    entranceControl(track, "Aim", c.aim);
    // Far more than the run takes: a run that gets there repeats an event for good.
    constexpr int eventLimit = 1000;
    int events = 0;
    Times stopped;
    run(40, [&] {
        Interpreter::runPending();
        if (++events == eventLimit)
            controller->stop();
        if (Vehicle* vehicle = live();
            vehicle && stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    ASSERT_LT(events, eventLimit) << "stuck at " << controller->now();
    ASSERT_EQ(stopped.size(), 1u) << console.output;
    EXPECT_NEAR(stopped[0], c.stop, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, c.frontAtStop, 1e-9);
    EXPECT_EQ(vehicle->currentSpeed(), 0);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_EQ(vehicle->targetDistance(), -1);
}

INSTANTIATE_TEST_SUITE_P(Targets, HardBrakingTest,
                         testing::Values(
                             // 1 s and 0.5 m to full speed, then 2.5 m at 1 m/s.
                             HardBrakingCase{"target_distance",
                                             "@.Deceleration := 1e20\n@.TargetDistance := 3\n", 3.5,
                                             3},
                             // At full speed at once, it drives the 15 m in 15 s.
                             HardBrakingCase{"target_position",
                                             "@.Acceleration := 1e20\n@.Deceleration := 1e20\n"
                                             "@.TargetPosition := 15\n",
                                             15, 15}),
                         ParamName<&HardBrakingCase::name>());

// Without deceleration an accelerating transporter could never stop at a target: one standing
// at the entrance is refused both kinds of target and drives on as without a target, into
// Unload at 20.5 and the drain at 25.5, instead of standing there for good.
class NoDecelerationTargetTest : public VehicleModelTest,
                                 public testing::WithParamInterface<const char*> {};

TEST_P(NoDecelerationTargetTest, TheTargetIsRefusedAndTheTransporterDrivesOn) {
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Deceleration").number(0).assign(*transporter).getErrorNumber(), 0u);
    Times refusals;
    const std::function<void()> watching = watch();
    run(40, [&] {
        watching();
        Vehicle* vehicle = live();
        if (!refusals.empty() || !vehicle || !vehicle->onTrack())
            return;
        ASSERT_NEAR(vehicle->currentSpeed(), 0, 1e-9);
        refusals.push_back(Request(GetParam()).number(15).assign(*vehicle).getErrorNumber());
    });
    EXPECT_EQ(refusals, Times{9095});
    EXPECT_EQ(unloaded, Times{20.5}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25.5});
}

INSTANTIATE_TEST_SUITE_P(Targets, NoDecelerationTargetTest,
                         testing::Values("TargetPosition", "TargetDistance"));

// Once a transporter at the entrance has accepted a target, writing the deceleration 0 with
// acceleration on, or switching acceleration on without deceleration, on it or on its class, is
// refused as the target would be: it drives on to the target and stands there, instead of
// standing for good.
struct StrandingCase {
    const char* name;
    const char* member;
    bool onClass;
};

class StrandedTargetTest : public VehicleModelTest,
                           public testing::WithParamInterface<StrandingCase> {};

TEST_P(StrandedTargetTest, TheChangeIsRefusedAndTheTransporterStandsAtItsTarget) {
    const StrandingCase& c = GetParam();
    const bool braking = std::strcmp(c.member, "Deceleration") == 0;
    build();
    // The other half of the setting that never stops is in place before the run.
    if (braking)
        ASSERT_EQ(
            Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    else
        ASSERT_EQ(Request("Deceleration").number(0).assign(*transporter).getErrorNumber(), 0u);
    std::vector<std::uint32_t> answers;
    Times stopped;
    double frontAtStop = -1;
    run(40, [&] {
        Interpreter::runPending();
        Vehicle* vehicle = live();
        if (!vehicle || !vehicle->onTrack())
            return;
        if (answers.empty()) {
            answers.push_back(
                Request("TargetPosition").number(15).assign(*vehicle).getErrorNumber());
            NwObj& changed = c.onClass ? static_cast<NwObj&>(*transporter) : *vehicle;
            answers.push_back(
                (braking ? Request(c.member).number(0) : Request(c.member).boolean(true))
                    .assign(changed)
                    .getErrorNumber());
        }
        if (stopped.empty() && vehicle->hasFlag(MatToken::userStopped)) {
            stopped.push_back(controller->now());
            frontAtStop = vehicle->leadingSegment()->pos;
        }
    });
    EXPECT_EQ(answers, (std::vector<std::uint32_t>{0, 9095})) << console.output;
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(frontAtStop, 15, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->currentSpeed(), 0);
    if (braking)
        EXPECT_EQ(Request("Deceleration").call(*vehicle).getNumber(), 1);
    else
        EXPECT_FALSE(Request("AccelerationEnabled").call(*vehicle).getBoolean());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StrandedTargetTest,
    testing::Values(StrandingCase{"deceleration", "Deceleration", false},
                    StrandingCase{"acceleration_on", "AccelerationEnabled", false},
                    StrandingCase{"class_deceleration", "Deceleration", true},
                    StrandingCase{"class_acceleration_on", "AccelerationEnabled", true}),
    ParamName<&StrandingCase::name>());

// A transporter whose class accelerates without deceleration, given its own setting and then a
// target, is refused giving up that setting again while it has the target: taking the class's
// would leave it standing short of the target for good.
class InheritedStrandingTest : public VehicleModelTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(InheritedStrandingTest, TheClassValueIsRefusedAndTheTransporterStandsAtItsTarget) {
    const bool braking = std::strcmp(GetParam(), "Deceleration") == 0;
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Deceleration").number(0).assign(*transporter).getErrorNumber(), 0u);
    std::vector<std::uint32_t> answers;
    Times stopped;
    double frontAtStop = -1;
    run(40, [&] {
        Interpreter::runPending();
        Vehicle* vehicle = live();
        if (!vehicle || !vehicle->onTrack())
            return;
        if (answers.empty()) {
            answers.push_back((braking ? Request("Deceleration").number(1)
                                       : Request("AccelerationEnabled").boolean(false))
                                  .assign(*vehicle)
                                  .getErrorNumber());
            answers.push_back(
                Request("TargetPosition").number(15).assign(*vehicle).getErrorNumber());
            answers.push_back(vehicle->inheritSettings(
                braking ? Vehicle::ownBraking : Vehicle::ownAccEnabled, 0));
        }
        if (stopped.empty() && vehicle->hasFlag(MatToken::userStopped)) {
            stopped.push_back(controller->now());
            frontAtStop = vehicle->leadingSegment()->pos;
        }
    });
    EXPECT_EQ(answers, (std::vector<std::uint32_t>{0, 0, Vehicle::cannotChangeMessage}))
        << console.output;
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(frontAtStop, 15, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->currentSpeed(), 0);
    if (braking)
        EXPECT_EQ(Request("Deceleration").call(*vehicle).getNumber(), 1);
    else
        EXPECT_FALSE(Request("AccelerationEnabled").call(*vehicle).getBoolean());
}

INSTANTIATE_TEST_SUITE_P(OwnSettings, InheritedStrandingTest,
                         testing::Values("Deceleration", "AccelerationEnabled"));

// Once the transporter on the track has taken the target 15, or not, its class gives it over to a
// class that accelerates without deceleration. With the target the transporter keeps its own
// deceleration and acceleration setting, the inheritance report names both, and it stands at its
// target; without, it takes the new class's.
class RederivedStrandingTest : public VehicleModelTest, public testing::WithParamInterface<bool> {};

TEST_P(RederivedStrandingTest, ATargetKeepsTheTransportersOwnSettings) {
    const bool withTarget = GetParam();
    build();
    auto* neverStops = new Vehicle(nullptr, NwObj::modeNewClass);
    neverStops->setName("NeverStops", 10);
    root->adopt(neverStops, false);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*neverStops).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Deceleration").number(0).assign(*neverStops).getErrorNumber(), 0u);
    run(1);
    Vehicle* moved = live();
    ASSERT_NE(moved, nullptr);
    ASSERT_TRUE(moved->onTrack());
    if (withTarget) {
        ASSERT_EQ(Request("TargetPosition").number(15).assign(*moved).getErrorNumber(), 0u);
    }
    MergeReport::reset();
    neverStops->takeDerivativesFrom(*transporter);
    ASSERT_EQ(moved->origin(), neverStops);
    if (!withTarget) {
        EXPECT_EQ(Request("Deceleration").call(*moved).getNumber(), 0);
        EXPECT_TRUE(Request("AccelerationEnabled").call(*moved).getBoolean());
        EXPECT_EQ(MergeReport::text().find("Deceleration"), std::string::npos)
            << MergeReport::text();
        return;
    }
    for (auto [member, expected] : {std::pair{"Deceleration", 1.0}, {"AccelerationEnabled", 0.0}}) {
        Request read(member);
        EXPECT_EQ(read.call(*moved).numericValue(), expected) << member;
        EXPECT_EQ(read.access().ownership, 1) << member;
        // "Inheritance of 'Deceleration' was deactivated in", then the transporter.
        const std::string line = loadResourceStringUtf8(MergeReport::inheritanceDeactivatedLine);
        const std::size_t at = MergeReport::text().find(line.substr(0, line.find('%')) + member);
        ASSERT_NE(at, std::string::npos) << MergeReport::text();
        EXPECT_NE(MergeReport::text().find(moved->getPath().value_or("?"), at), std::string::npos);
    }
    double frontAtStop = -1;
    runOn(40, [&] {
        if (frontAtStop < 0 && moved->hasFlag(MatToken::userStopped))
            frontAtStop = moved->leadingSegment()->pos;
    });
    EXPECT_NEAR(frontAtStop, 15, 1e-9) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Targets, RederivedStrandingTest, testing::Bool());

// A model saved with a transporter that has the target 15 and is made, in the file, to
// accelerate without deceleration still loads as it was saved, and the console names the
// transporter that cannot stop at its target.
TEST_F(VehicleModelTest, ALoadedTransporterThatCannotStopAtItsTargetIsReported) {
    build();
    run(1);
    Vehicle* driving = live();
    ASSERT_NE(driving, nullptr);
    ASSERT_TRUE(driving->onTrack());
    ASSERT_EQ(Request("Deceleration").number(0).assign(*driving).getErrorNumber(), 0u);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(false).assign(*driving).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetPosition").number(15).assign(*driving).getErrorNumber(), 0u);
    reload([&](std::string& text) {
        const std::size_t target = text.find("targetPosition 15");
        ASSERT_NE(target, std::string::npos) << text;
        const std::size_t switched = text.rfind("accEnabled ", target);
        ASSERT_NE(switched, std::string::npos) << text;
        const std::size_t value = switched + std::strlen("accEnabled ");
        text.replace(value, text.find_first_of(" \n", value) - value, "true");
    });
    findAgain();
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(Request("AccelerationEnabled").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("TargetPosition").call(*vehicle).getNumber(), 15);
    EXPECT_NE(console.output.find(vehicle->getPath().value_or("?") +
                                  " accelerates without deceleration and cannot stop at its "
                                  "target."),
              std::string::npos)
        << console.output;
}

// Two transporters 5 s apart: the first stands at its target, the second runs up behind it at
// 19 and stands there, collided.
TEST_F(VehicleModelTest, ATransporterRunsUpBehindOneStandingAtItsTarget) {
    build();
    NwSource* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
    ASSERT_NE(source, nullptr);
    source->setNumber(2);
    source->interval().setConstant(5);
    run(1);
    Vehicle* first = live();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->setTargetPosition(15));
    const std::vector<std::string> trace = runOn(30);
    auto* second = static_cast<Vehicle*>(transporter->findInstance(2));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->leadingSegment(), nullptr);
    second->updatePosition(*controller, false);
    EXPECT_NEAR(second->leadingSegment()->pos, 14, 1e-9);
    EXPECT_TRUE(second->hasFlag(MatToken::bmpd));
    EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                           [](const std::string& line) {
                               return line.find("19.0000 .Transporter:2") != std::string::npos;
                           }),
              trace.end())
        << testing::PrintToString(trace);
}

// The current speed is set at once only on a transporter with acceleration; one without keeps
// its speed and the write is refused.
TEST_F(VehicleModelTest, OnlyAnAcceleratingTransporterTakesACurrentSpeed) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(Request("CurrentSpeed").number(0.5).assign(*vehicle).getErrorNumber(), 8700u);
    EXPECT_EQ(vehicle->currentSpeed(), 1);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(Request("CurrentSpeed").number(0.5).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle->currentSpeed(), 0.5);
    EXPECT_GT(vehicle->currentAcceleration(), 0) << "it speeds up again to its speed";
}

// A transporter driving to a target that runs into the one standing ahead loses its target.
TEST_F(VehicleModelTest, ACollisionOnTheWayToATargetRemovesTheTarget) {
    build();
    NwSource* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
    ASSERT_NE(source, nullptr);
    source->setNumber(2);
    source->interval().setConstant(5);
    run(1);
    ASSERT_TRUE(live()->setTargetPosition(15));
    runOn(7);
    auto* second = static_cast<Vehicle*>(transporter->findInstance(2));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->setTargetPosition(18));
    runOn(30);
    second->updatePosition(*controller, false);
    EXPECT_NEAR(second->leadingSegment()->pos, 14, 1e-9);
    EXPECT_EQ(second->targetPosition(), -1);
    EXPECT_TRUE(second->hasFlag(MatToken::bmpd));
}

// Three transporters 5 s apart stand on the track, each collided behind the one ahead; the
// first stands at its target since 15, the second's front at 14 from 19, the third's at 13
// from 23. Let go at 23, the first drives on, and the second follows after its start delay:
// its front reaches the end of the track 6 s after it starts.
class StartDelayTest : public VehicleModelTest, public testing::WithParamInterface<double> {};

TEST_P(StartDelayTest, ATransporterBehindAStandingOneStartsAfterItsDelay) {
    const double delay = GetParam();
    build();
    NwSource* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
    ASSERT_NE(source, nullptr);
    source->setNumber(3);
    source->interval().setConstant(5);
    ASSERT_EQ(Request("StartDelayDuration")
                  .number(delay, TransientObject::kindTime)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    run(1);
    Vehicle* first = live();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->setTargetPosition(15));
    runOn(30);
    ASSERT_EQ(controller->now(), 23) << "the last event: the third runs up";
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*first).getErrorNumber(), 0u);
    const std::vector<std::string> trace = runOn(60);
    auto arrival = [&](const char* unit) {
        for (const std::string& line : trace)
            if (line.find("Arrival") != std::string::npos &&
                line.find(std::string(unit) + " (.Model.T)") != std::string::npos)
                return line;
        return std::string();
    };
    EXPECT_NE(arrival(".Transporter:1").find("28.0000"), std::string::npos)
        << testing::PrintToString(trace);
    EXPECT_NE(arrival(".Transporter:2").find(delay == 0 ? "29.0000" : "32.0000"), std::string::npos)
        << testing::PrintToString(trace);
}

INSTANTIATE_TEST_SUITE_P(Delays, StartDelayTest, testing::Values(0.0, 3.0));

// Stopped by hand on its way to a target, a transporter forgets the target; let go, it drives
// on to the end of the track.
TEST_F(VehicleModelTest, ATransporterStoppedByHandForgetsItsTargetAndDrivesOnWhenLetGo) {
    build();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_TRUE(vehicle->setTargetPosition(15));
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    EXPECT_EQ(vehicle->targetPosition(), -1);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Stopped").call(*vehicle).getBoolean());
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{20});
}

// Stopped by hand at 5 and let go at 8, a transporter stands for those 3 s and reaches the end
// of the track 3 s later than without the stop: at 23; or, when it accelerates at 1 m/s², it
// stands still at once at 4.5 and, speeding up again for 1 s, arrives 3.5 s later, at 24. A run
// whose event list runs dry ends at its last event, so a method call due at 8 carries the clock
// there.
class StoppedByHandTest : public VehicleModelTest, public testing::WithParamInterface<bool> {};

TEST_P(StoppedByHandTest, ATransporterStoppedByHandForAWhileArrivesThatMuchLater) {
    const bool accelerating = GetParam();
    Vehicle* vehicle = drivingAt(5, accelerating);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    tickAfter({3});
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, accelerating ? 4.5 : 5);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{accelerating ? 24.0 : 23.0}) << console.output;
    EXPECT_DOUBLE_EQ(traveled, 20);
}

INSTANTIATE_TEST_SUITE_P(Acceleration, StoppedByHandTest, testing::Bool());

// Stopping and letting go by hand need a vehicle on a length-oriented element: in the place
// "Unload" both are refused with 9458, and the class, on no element, refuses both with 8713.
TEST_F(VehicleModelTest, ATransporterStopsOrContinuesOnlyOnATrack) {
    build();
    run(22);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->element(), MatCarrier::carrierOf(unload)->getElement());
    struct Case {
        Vehicle* target;
        bool stop;
        std::uint32_t error;
    };
    for (const Case& c : {Case{vehicle, true, 9458}, Case{vehicle, false, 9458},
                          Case{transporter, true, 8713}, Case{transporter, false, 8713}}) {
        EXPECT_EQ(Request("Stopped").boolean(c.stop).assign(*c.target).getErrorNumber(), c.error)
            << c.stop;
        EXPECT_FALSE(Request("Stopped").call(*c.target).getBoolean());
    }
}

// Made a tractor in its class, a transporter on its way inherits the setting and is its own
// train's tractor; uncoupled it has no wagons, and without the setting no tractor.
TEST_F(VehicleModelTest, ATransporterMarkedAsTractorIsItsOwnTractor) {
    build();
    run(5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(Request("getTractor").call(*vehicle).getObjectIfObject(), nullptr);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    Request isTractor("IsTractor");
    EXPECT_TRUE(isTractor.call(*vehicle).getBoolean());
    EXPECT_EQ(isTractor.access().ownership, 0);
    EXPECT_EQ(Request("getTractor").call(*vehicle).getObjectIfObject(), vehicle);
    for (const char* wagon : {"getFrontWagon", "getRearWagon"})
        EXPECT_EQ(Request(wagon).call(*vehicle).getObjectIfObject(), nullptr) << wagon;
    ASSERT_EQ(Request("IsTractor").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("IsTractor").boolean(false).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("IsTractor").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("getTractor").call(*vehicle).getObjectIfObject(), nullptr);
}

// The matrix loading bay of a new class has no line settings: they read as off, zero or
// nothing, inherited, and every change is refused with the message of its setting.
TEST_F(VehicleModelTest, AMatrixLoadingBayHasNoLineSettingsToChange) {
    build();
    TestMethod* control = method(frame, "LineSpeed");
    enum class Given { flag, number, method };
    struct Case {
        const char* name;
        Given given;
        std::uint32_t refusal;
    };
    for (const Case& c : {Case{"LoadBayAccelerationEnabled", Given::flag, 9225},
                          Case{"LoadBaySpeed", Given::number, 8700},
                          Case{"LoadBayCurrentSpeed", Given::number, 8700},
                          Case{"LoadBayAcceleration", Given::number, 8680},
                          Case{"LoadBayDeceleration", Given::number, 8678},
                          Case{"LoadBayBackwards", Given::flag, 8681},
                          Case{"LoadBaySpeedCtrl", Given::method, 9224}}) {
        Request change(c.name);
        if (c.given == Given::flag) {
            change.boolean(true);
        } else if (c.given == Given::number) {
            change.number(1);
        } else {
            change.object(control);
        }
        EXPECT_EQ(change.assign(*transporter).getErrorNumber(), c.refusal) << c.name;
        Request read(c.name);
        const TransientObject& value = read.call(*transporter);
        EXPECT_EQ(value.getErrorNumber(), 0u) << c.name;
        EXPECT_EQ(value.numericValue(), 0) << c.name;
        EXPECT_EQ(read.access().ownership, 1) << c.name;
    }
    EXPECT_EQ(Request("LoadBaySpeedCtrl").call(*transporter).getKind(), TransientObject::kindVoid);
}

// Turned backwards on its track at 5, a transporter without acceleration turns at once and
// drives back at its speed, 3 m by 8; one with acceleration brakes to a standstill first, turns
// on event 49 and speeds up the other way.
class TurningTest : public VehicleModelTest, public testing::WithParamInterface<bool> {};

TEST_P(TurningTest, ATransporterTurnedBackwardsDrivesBackAlongItsTrack) {
    const bool accelerating = GetParam();
    Vehicle* vehicle = drivingAt(5, accelerating);
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    const double before = vehicle->leadingSegment()->rearCoordinate();
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Backwards").call(*vehicle).getBoolean());
    EXPECT_EQ(vehicle->movingBackwards(), !accelerating);
    runOn(8);
    vehicle->updatePosition(*controller, false);
    EXPECT_TRUE(vehicle->movingBackwards());
    EXPECT_LT(vehicle->currentSpeed(), 0);
    const double back = before - vehicle->leadingSegment()->rearCoordinate();
    if (accelerating) {
        EXPECT_GT(back, 0);
    } else {
        EXPECT_NEAR(back, 3, 1e-9);
    }
}

// A target behind a transporter at 10 (front at 9.5 with acceleration) turns it: without
// acceleration it drives straight back and stops at 5 at 15; with it, it brakes to a
// standstill at 10 by 11, speeds up backwards to 9.5 by 12, brakes from 5.5 at 16 and stops at
// 5 at 17.
TEST_P(TurningTest, ATransporterTurnsTowardsATargetBehindItAndStopsThere) {
    const bool accelerating = GetParam();
    Vehicle* vehicle = drivingAt(10, accelerating);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("TargetPosition")
                  .number(5, TransientObject::kindLength)
                  .assign(*vehicle)
                  .getErrorNumber(),
              0u);
    EXPECT_TRUE(Request("Backwards").call(*vehicle).getBoolean());
    Times stopped;
    runOn(40, [&] {
        if (stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    ASSERT_EQ(stopped.size(), 1u) << console.output;
    EXPECT_NEAR(stopped.front(), accelerating ? 17 : 15, 1e-9);
    EXPECT_TRUE(vehicle->movingBackwards());
    ASSERT_NE(vehicle->leadingSegment(), nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 5, 1e-9);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
}

INSTANTIATE_TEST_SUITE_P(Accelerating, TurningTest, testing::Bool());

// A transporter made by the source comes onto the 20 m track at the end its configured direction
// drives it from, and drives along it that way at 1 m/s: set to drive backwards, at the exit
// end, its leading end, its rear, 5 m short of it after 5 s.
struct SettingOffCase {
    const char* name;
    bool backwards;
    double entry;   // where its leading end comes on
    double leading; // where its leading end is 5 s later
};

class SettingOffTest : public VehicleModelTest, public testing::WithParamInterface<SettingOffCase> {
protected:
    static double leadingEnd(const Vehicle& vehicle) {
        const PosSeg& leading = *vehicle.leadingSegment();
        return vehicle.movingBackwards() ? leading.rearCoordinate() : leading.pos;
    }
};

TEST_P(SettingOffTest, ATransporterSetsOffOntoTheTrackTheWayItIsSetToDrive) {
    build();
    ASSERT_EQ(
        Request("Backwards").boolean(GetParam().backwards).assign(*transporter).getErrorNumber(),
        0u);
    double entry = -1;
    run(5, [&] {
        if (const Vehicle* vehicle = live(); vehicle && entry < 0 && vehicle->leadingSegment())
            entry = leadingEnd(*vehicle);
    });
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    ASSERT_EQ(vehicle->stationNode(), track);
    EXPECT_DOUBLE_EQ(entry, GetParam().entry);
    EXPECT_EQ(vehicle->movingBackwards(), GetParam().backwards);
    EXPECT_DOUBLE_EQ(vehicle->currentSpeed(), GetParam().backwards ? -1 : 1);
    EXPECT_NEAR(leadingEnd(*vehicle), GetParam().leading, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Directions, SettingOffTest,
                         testing::Values(SettingOffCase{"Forwards", false, 0, 5},
                                         SettingOffCase{"Backwards", true, 20, 15}),
                         ParamName<&SettingOffCase::name>());

// Braking at 10.5 for a turn towards 5, the accelerating transporter (front at 9.875, 0.5 m/s)
// gets a target ahead at 15: the turn is withdrawn, it speeds up to 1 m/s by 11 at 10.25,
// brakes from 14.5 at 15.25 and stops at 15 at 16.25 without having turned.
TEST_F(VehicleModelTest, ATargetAheadAgainWithdrawsTheTurn) {
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    run(10);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_TRUE(vehicle->setTargetPosition(5));
    runOn(10.5);
    ASSERT_TRUE(vehicle->setTargetPosition(15));
    EXPECT_FALSE(Request("Backwards").call(*vehicle).getBoolean());
    Times stopped;
    bool turned = false;
    runOn(40, [&] {
        turned = turned || vehicle->movingBackwards();
        if (stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    });
    ASSERT_EQ(stopped.size(), 1u) << console.output;
    EXPECT_NEAR(stopped.front(), 16.25, 1e-9);
    EXPECT_FALSE(turned);
    ASSERT_NE(vehicle->leadingSegment(), nullptr);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 15, 1e-9);
}

// The speed control runs each time the accelerating transporter reaches the speed it drives
// towards: at 1 from standstill, and at 11 after its speed was raised to 2 at 10; it runs with
// the transporter as its object.
TEST_F(VehicleModelTest, TheSpeedControlRunsWhenTheTransporterReachesItsSpeed) {
    build();
    NwObjRequest createCount("createAttr");
    createCount.text("speedsReached").text("real");
    ASSERT_TRUE(createCount.call(*frame));
    TestMethod* reached = method(frame, "AtSpeed");
    reached->core().setSource(".Model.speedsReached := .Model.speedsReached + @.Speed\n");
    ASSERT_EQ(Request("SpeedCtrl").object(reached).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    Times calls;
    double seen = 0;
    auto watching = [&] {
        NwObjRequest now("speedsReached");
        if (now.call(*frame) && now.result().numericValue() != seen) {
            seen = now.result().numericValue();
            calls.push_back(controller->now());
        }
    };
    run(10, watching);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Speed").number(2).assign(*vehicle).getErrorNumber(), 0u);
    runOn(15, watching);
    EXPECT_EQ(calls, (Times{1, 11})) << console.output;
    EXPECT_EQ(seen, 3) << "the second call sees the speed 2";
}

// Failed at 5 for 3 s, a transporter stands where it is, is not operational, and drives on
// once repaired: its front reaches the end of the track 3 s late, at 23. Its class counts the
// failure of 3 s after the transporter is deleted.
TEST_F(VehicleModelTest, AFailedTransporterStandsUntilItIsRepaired) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startFailure")
                  .number(3, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    EXPECT_TRUE(Request("Failed").call(*vehicle).getBoolean());
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    runOn(7);
    vehicle->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, 5);
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{23}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{28});
    EXPECT_EQ(Request("StatTspFailCount").call(*transporter).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatTspFailTime").call(*transporter).numericValue(), 3);
}

// With an accumulating line as loading bay, the line stands while its transporter is failed,
// from 5 to 8, and conveys again once it is repaired.
TEST_F(VehicleModelTest, AnAccumulatingLoadingBayStandsWhileItsTransporterIsFailed) {
    build();
    ASSERT_EQ(Request("LoadBayType").text("AccumulatingLine").assign(*transporter).getErrorNumber(),
              0u);
    run(5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    const MatCarrier* bay = MatCarrier::carrierOf(vehicle);
    ASSERT_NE(bay, nullptr);
    EXPECT_FALSE(bay->isInterrupted());
    tickAfter({4});
    ASSERT_EQ(Request("startFailure")
                  .number(3, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    EXPECT_TRUE(bay->isInterrupted());
    runOn(9);
    ASSERT_EQ(controller->now(), 9);
    ASSERT_FALSE(Request("Failed").call(*vehicle).getBoolean());
    EXPECT_FALSE(bay->isInterrupted());
}

// Failed once for 3 s in its first 10 s, a transporter's statistics row shows the failure at
// 30 %, counted once, 3 s long on average and without deviation.
TEST_F(VehicleModelTest, TheStatisticsRowOfOneFailureHasNoDeviation) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startFailure")
                  .number(3, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    auto statistic = [&](std::int32_t number) { return drivingStatistic(*vehicle, number); };
    EXPECT_DOUBLE_EQ(statistic(110), 30);
    EXPECT_EQ(statistic(111), 1);
    EXPECT_DOUBLE_EQ(statistic(112), 3);
    EXPECT_DOUBLE_EQ(statistic(113), 3);
    EXPECT_EQ(statistic(114), 0);
    EXPECT_EQ(statistic(116), 0) << "no pause";
}

// A transporter made at 0 is given an order at 2 and charged on its battery from then, loaded at 4,
// sent home at 6 and paused from 6 to 8 and from 9 to 10: at 10 its statistics row shows 20 %
// driving loaded, 20 % empty with the order, 10 % home, one charging period of 80 %, and two pauses
// of 30 % in all, 3 s, 1.5 s on average, deviating by the root of a half.
TEST_F(VehicleModelTest, TheStatisticsRowShowsTheOrderChargingAndPauseFigures) {
    Vehicle* vehicle = drivingAt(2, false);
    ASSERT_NE(vehicle, nullptr);
    tickAfter({2, 4, 6, 7, 8});
    ASSERT_EQ(Request("HasOrder").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    // Only a battery in use counts its charging time.
    ASSERT_EQ(Request("BatCapacity").number(1).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharge").number(0.5).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(4);
    ASSERT_EQ(controller->now(), 4);
    ASSERT_EQ(runText(".Part.create(.Model.T.cont)\n"), std::vector<std::string>{});
    runOn(6);
    ASSERT_EQ(controller->now(), 6);
    ASSERT_EQ(Request("DrivingHome").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    for (const auto& [until, member] : {std::pair{6.0, "startPause"},
                                        {8.0, "endPause"},
                                        {9.0, "startPause"},
                                        {10.0, "endPause"}}) {
        if (controller->now() < until) {
            runOn(until);
            ASSERT_EQ(controller->now(), until);
        }
        ASSERT_EQ(Request(member).call(*vehicle).getErrorNumber(), 0u) << member << " " << until;
    }
    auto statistic = [&](std::int32_t number) { return drivingStatistic(*vehicle, number); };
    const std::pair<std::int32_t, double> expected[] = {
        {105, 20}, {106, 20}, {107, 10}, {108, 1},   {109, 80},
        {115, 30}, {116, 2},  {117, 3},  {118, 1.5}, {119, std::sqrt(0.5)},
    };
    for (const auto& [number, value] : expected)
        EXPECT_NEAR(statistic(number), value, 1e-9) << number;
}

// A transporter that waits in Unload for the locked drain, at rest and with nothing pending, books
// its battery at a halt all the same: 5 s of 1 A basic consumption since it came to wait, 5 As.
TEST_F(VehicleModelTest, AHaltOfATransporterWaitingInAStationBooksItsBattery) {
    build();
    struct Setting {
        const char* member;
        double value;
    };
    for (const Setting& setting :
         {Setting{"BatCapacity", 1}, Setting{"BatCharge", 0.5}, Setting{"BatBasicCons", 1}})
        ASSERT_EQ(
            Request(setting.member).number(setting.value).assign(*transporter).getErrorNumber(), 0u)
            << setting.member;
    ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*drain).getErrorNumber(), 0u);
    run(30);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->stationNode(), unload);
    ASSERT_EQ(vehicle->firstSegment(), nullptr);
    ASSERT_EQ(vehicle->pendingEvent(), nullptr);
    ASSERT_EQ(vehicle->currentSpeed(), 0);
    const double before = vehicle->charge();

    vehicle->halt(*controller, true);

    EXPECT_NEAR(before - vehicle->charge(), 5, 1e-9);
}

// Given an order at 5 with its loading bay empty and sent home at 8, a transporter has driven
// 3 s with an order and 2 s home at 10; its order state is then driving home.
TEST_F(VehicleModelTest, TheOrderStateCountsTheDrivingWithAnOrderAndHome) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    tickAfter({3.0, 5.0});
    ASSERT_EQ(Request("HasOrder").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderEmpty);
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    ASSERT_EQ(Request("DrivingHome").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("HasOrder").call(*vehicle).getBoolean());
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderHome);
    EXPECT_DOUBLE_EQ(Request("StatOrderEmptyTime").call(*vehicle).numericValue(), 3);
    EXPECT_DOUBLE_EQ(Request("StatHomeDrivingTime").call(*vehicle).numericValue(), 2);
    EXPECT_DOUBLE_EQ(Request("StatOrderOccTime").call(*vehicle).numericValue(), 0);
}

// Given an order at 5, a transporter drives empty with it until a part is made onto it at 8, then
// loaded until the part is unloaded at 20, and then empty again: at 22 it has driven 12 s loaded
// and 5 s empty with its order. Saved while loaded and read back, it counts the loaded drive once.
TEST_F(VehicleModelTest, TheOrderStateFollowsTheLoadingBayFillingAndEmptying) {
    build();
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(5, watch());
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    tickAfter({3, 17});
    ASSERT_EQ(Request("HasOrder").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderEmpty);
    runOn(8, watch());
    ASSERT_EQ(controller->now(), 8);
    EXPECT_EQ(runText(".Part.create(.Model.T.cont)\n"), std::vector<std::string>{});
    ASSERT_EQ(MatCarrier::carrierOf(vehicle)->unitCount(), 1u) << console.output;
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderLoaded);
    reload();
    findAgain();
    vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderLoaded);
    runOn(22, watch());
    ASSERT_EQ(controller->now(), 22);
    ASSERT_EQ(partsDeleted, Times{20});
    ASSERT_NE(vehicle->statistics(), nullptr);
    EXPECT_EQ(vehicle->statistics()->of(VehicleStatistics::orderOcc).count, 1);
    EXPECT_EQ(vehicle->statistics()->of(VehicleStatistics::orderEmpty).count, 2);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderEmpty);
    EXPECT_DOUBLE_EQ(Request("StatOrderOccTime").call(*vehicle).numericValue(), 12);
    EXPECT_DOUBLE_EQ(Request("StatOrderEmptyTime").call(*vehicle).numericValue(), 5);
}

// Failed from 4 to 7 and charging since 4, a transporter whose statistics restart at 5 counts
// the failure from 5 and the charging period under way.
TEST_F(VehicleModelTest, RestartedStatisticsCountWhatIsUnderWayFromThen) {
    Vehicle* vehicle = drivingAt(4, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startFailure")
                  .number(3, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    tickAfter({1.0, 6.0});
    runOn(5);
    ASSERT_EQ(controller->now(), 5);
    ASSERT_EQ(Request("initStat").call(*vehicle).getErrorNumber(), 0u);
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    EXPECT_EQ(Request("StatTspFailCount").call(*vehicle).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatTspFailTime").call(*vehicle).numericValue(), 2);
    EXPECT_DOUBLE_EQ(Request("StatTspFailPortion").call(*vehicle).numericValue(), 0.4);
    EXPECT_EQ(Request("StatBatChargeCount").call(*vehicle).getInteger(), 1);
}

// Driving at 1 m/s from 0, a transporter whose statistics restart at 5 has travelled 5 m by 10:
// the way driven before the restart is not counted, however late its position is brought up.
TEST_F(VehicleModelTest, RestartedStatisticsCountOnlyTheWayDrivenSince) {
    Vehicle* vehicle = drivingAt(2, false);
    ASSERT_NE(vehicle, nullptr);
    tickAfter({3.0, 8.0});
    runOn(5);
    ASSERT_EQ(controller->now(), 5);
    ASSERT_EQ(Request("initStat").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(Request("StatTraveledDistance").call(*vehicle).numericValue(), 0);
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    EXPECT_DOUBLE_EQ(Request("StatTraveledDistance").call(*vehicle).numericValue(), 5);
    vehicle->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(Request("StatTraveledDistance").call(*vehicle).numericValue(), 5);
}

// Unplanned from 5 on, a transporter whose statistics restart at 6 counts the unplanned
// period under way from then as unplanned time, not as a pause: 3 s when it ends at 9.
TEST_F(VehicleModelTest, StatisticsRestartedInAnUnplannedPeriodCountItAsUnplanned) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    tickAfter({1, 4});
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(6);
    ASSERT_EQ(controller->now(), 6);
    ASSERT_EQ(Request("initStat").call(*vehicle).getErrorNumber(), 0u);
    runOn(9);
    ASSERT_EQ(controller->now(), 9);
    ASSERT_EQ(Request("endPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(Request("StatTspUnplannedCount").call(*vehicle).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatTspUnplannedTime").call(*vehicle).numericValue(), 3);
    EXPECT_EQ(Request("StatTspPausingCount").call(*vehicle).getInteger(), 0);
    EXPECT_DOUBLE_EQ(Request("StatTspPausingTime").call(*vehicle).numericValue(), 0);
}

// Driving with an order from 2 and its statistics switched off at the reset, a transporter whose
// statistics are switched on at 5, on itself or on its class, counts from then what it is
// doing: at 10 it has driven 5 s with its order, all of the time its statistics cover.
class StatisticsSwitchedOnTest : public VehicleModelTest,
                                 public testing::WithParamInterface<bool> {};

TEST_P(StatisticsSwitchedOnTest, TheStatisticsCountWhatIsUnderWayFromThen) {
    const bool onClass = GetParam();
    build();
    ASSERT_EQ(Request("ResStatOn").boolean(false).assign(*transporter).getErrorNumber(), 0u);
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    tickAfter({3, 6, 7});
    ASSERT_EQ(Request("HasOrder").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(5);
    ASSERT_EQ(controller->now(), 5);
    ASSERT_EQ(vehicle->statistics(), nullptr);
    ASSERT_EQ(Request("ResStatOn")
                  .boolean(true)
                  .assign(onClass ? *transporter : *vehicle)
                  .getErrorNumber(),
              0u);
    ASSERT_NE(vehicle->statistics(), nullptr);
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    EXPECT_EQ(vehicle->countedOrderState(), Vehicle::orderEmpty);
    EXPECT_DOUBLE_EQ(Request("StatOrderEmptyTime").call(*vehicle).numericValue(), 5);
    EXPECT_DOUBLE_EQ(drivingStatistic(*vehicle, 106), 100);
}

INSTANTIATE_TEST_SUITE_P(OnTheTransporterOrItsClass, StatisticsSwitchedOnTest, testing::Bool());

// Its loading bay paused from 5 to 8, a transporter stands where it is, is not operational,
// and arrives 3 s late, at 23; its class counts one pause of 3 s.
TEST_F(VehicleModelTest, APausedTransporterStandsUntilThePauseEnds) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    tickAfter({3});
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    vehicle->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, 5);
    ASSERT_EQ(Request("endPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Operational").call(*vehicle).getBoolean());
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{23}) << console.output;
    EXPECT_EQ(Request("StatTspPausingCount").call(*transporter).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatTspPausingTime").call(*transporter).numericValue(), 3);
}

// Paused from 5 to 8 and failed from 6 to 11, a transporter still stands when the pause ends
// and drives on only once repaired: it arrives 6 s late, at 26.
TEST_F(VehicleModelTest, APauseEndingDuringAFailureLeavesTheTransporterStanding) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startPause").call(*vehicle).getErrorNumber(), 0u);
    tickAfter({1.0, 3.0, 5.0});
    runOn(6);
    ASSERT_EQ(controller->now(), 6);
    ASSERT_EQ(Request("startFailure")
                  .number(5, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    ASSERT_EQ(Request("endPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    vehicle->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, 5);
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{26}) << console.output;
}

// The pictures and the ready time of a transporter that has no order: paused at 5 it shows the
// pause and stops counting its ready time; failed at 6 for 10 s during the pause it keeps the
// pause's picture and its ready time stays closed; the pause ending at 8 shows the failure, and
// the failure ending at 16 shows it operational again and counts its ready time from then on.
TEST_F(VehicleModelTest, AFailureBeginningDuringAPauseShowsThePause) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    for (const char* name : {"operational", "failed", "pause"}) {
        IconTable::Icon picture;
        picture.name.assign(name);
        vehicle->addIcon(picture);
    }
    vehicle->setStatusWithIcons(true, true);
    auto shown = [&] { return std::string(vehicle->icons().currentIcon().name.getText()); };
    tickAfter({1.0, 3.0, 15.0});
    auto ready = [&] {
        return std::make_pair(Request("StatTspReadyCount").call(*vehicle).getInteger(),
                              Request("StatTspReadyTime").call(*vehicle).numericValue());
    };
    ASSERT_EQ(Request("startPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(shown(), "pause");
    EXPECT_EQ(ready(), std::make_pair(1, 5.0));
    runOn(6);
    ASSERT_EQ(controller->now(), 6);
    ASSERT_EQ(Request("startFailure")
                  .number(10, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(shown(), "pause") << "not the failure's picture";
    EXPECT_EQ(ready(), std::make_pair(1, 5.0));
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    ASSERT_EQ(Request("endPause").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(shown(), "failed");
    EXPECT_EQ(ready(), std::make_pair(1, 5.0));
    runOn(20);
    ASSERT_EQ(controller->now(), 20);
    ASSERT_FALSE(Request("Failed").call(*vehicle).getBoolean());
    EXPECT_EQ(shown(), "operational");
    EXPECT_EQ(ready(), std::make_pair(2, 9.0));
}

// The pause events posted to the transporter itself, a begin at 6 (32) and an end at 9 (19):
// it stands at 6 m meanwhile, arrives 3 s late, at 23, and counts one pause of 3 s.
TEST_F(VehicleModelTest, PauseEventsPostedToTheTransporterHoldItMeanwhile) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    for (const auto& [delay, type] : {std::pair{1.0, eventPauseBegins}, {4.0, eventPauseEnds}})
        ASSERT_NE(controller->insertEvent((new EventRecord)->init(delay, type, *vehicle, nullptr)),
                  nullptr);
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    vehicle->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, 6);
    EXPECT_EQ(Request("StatTspPausingCount").call(*vehicle).getInteger(), 1);
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{23}) << console.output;
    EXPECT_DOUBLE_EQ(Request("StatTspPausingTime").call(*transporter).numericValue(), 3);
}

// A transporter's state bits: failed 1, paused 8, in an unplanned period 4 instead of 8, and
// 0x100 while it waits, as it does once halted; it can show these four.
TEST_F(VehicleModelTest, TheStateBitsShowFailurePauseUnplannedPeriodAndWaiting) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->supportedStateBits(), 269u);
    struct Step {
        const char* member;
        bool call;
        std::uint32_t bits;
    };
    const Step steps[] = {
        {"startPause", true, 0x108},
        {"startFailure", true, 0x109},
        {"Unplanned", false, 0x105},
        {"endPause", true, 0x101},
    };
    EXPECT_EQ(vehicle->stateBits(), 0u) << "driving";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.member);
        Request request(step.member);
        if (step.member == std::string("startFailure"))
            request.number(3, TransientObject::kindTime);
        const std::uint32_t error = step.call
                                        ? request.call(*vehicle).getErrorNumber()
                                        : request.boolean(true).assign(*vehicle).getErrorNumber();
        ASSERT_EQ(error, 0u);
        EXPECT_EQ(vehicle->stateBits(), step.bits);
    }
}

// The outdated stop and continue: stopped at 5 and sent on at 8, a transporter arrives 3 s
// late, at 23; off any element both are refused.
TEST_F(VehicleModelTest, AnOutdatedStopAndContinueHoldTheTransporterMeanwhile) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("stop").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    tickAfter({3});
    runOn(8);
    ASSERT_EQ(controller->now(), 8);
    EXPECT_DOUBLE_EQ(vehicle->leadingSegment()->pos, 5);
    ASSERT_EQ(Request("continue").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Stopped").call(*vehicle).getBoolean());
    runOn(40, watch());
    EXPECT_EQ(unloaded, Times{23}) << console.output;
    for (const char* name : {"stop", "continue", "anhalten", "fahren"})
        EXPECT_EQ(Request(name).call(*transporter).getErrorNumber(), 8713u) << name;
}

// Braking at 5 to turn backwards, an accelerating transporter stopped the outdated way stands at
// once, facing backwards as it is set to drive; sent on, it drives back.
TEST_F(VehicleModelTest, AnOutdatedStopFacesTheTransporterTheWayItIsSetToDrive) {
    Vehicle* vehicle = drivingAt(5, true);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_FALSE(vehicle->movingBackwards()) << "it brakes before it turns";
    ASSERT_EQ(Request("stop").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(vehicle->movingBackwards());
    EXPECT_EQ(vehicle->currentSpeed(), 0);
    EXPECT_TRUE(Request("Backwards").call(*vehicle).getBoolean());
    vehicle->updatePosition(*controller, false);
    const double stoppedAt = vehicle->leadingSegment()->rearCoordinate();
    ASSERT_EQ(Request("continue").call(*vehicle).getErrorNumber(), 0u);
    runOn(8);
    vehicle->updatePosition(*controller, false);
    EXPECT_LT(vehicle->leadingSegment()->rearCoordinate(), stoppedAt);
}

// Braking for its target at 15, an accelerating transporter stopped the outdated way at 15.5
// stands short of it; sent on at 17, it starts again and stands at its target.
TEST_F(VehicleModelTest, ATransporterStoppedWhileBrakingForItsTargetReachesItWhenSentOn) {
    build();
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*transporter).getErrorNumber(),
              0u);
    entranceControl(track, "Aim", "@.TargetPosition := 15\n");
    run(15.5, [] { Interpreter::runPending(); });
    ASSERT_EQ(controller->now(), 15.5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_LT(vehicle->currentAcceleration(), 0) << "it brakes for its target";
    ASSERT_EQ(Request("stop").call(*vehicle).getErrorNumber(), 0u);
    EXPECT_EQ(vehicle->currentSpeed(), 0);
    tickAfter({1.5});
    runOn(17);
    ASSERT_EQ(controller->now(), 17);
    vehicle->updatePosition(*controller, false);
    ASSERT_LT(vehicle->leadingSegment()->pos, 15);
    EXPECT_EQ(vehicle->targetPosition(), 15);
    ASSERT_EQ(Request("continue").call(*vehicle).getErrorNumber(), 0u);
    runOn(40);
    vehicle->updatePosition(*controller, false);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 15, 1e-9);
    EXPECT_EQ(vehicle->targetPosition(), -1);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
}

// On a plain track the transporter is on no lane: lane A and B are false and its lane number is
// 1, ahead and behind its front; its lane is the track. The class, on no element, has none.
TEST_F(VehicleModelTest, OnAPlainTrackTheTransporterIsOnTheFirstLaneOfNone) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ProdElement* line = MatCarrier::carrierOf(track)->getElement();
    for (const bool behind : {false, true}) {
        auto ask = [&](Request& request) -> const TransientObject& {
            if (behind)
                request.number(0.5, TransientObject::kindLength);
            return request.call(*vehicle);
        };
        Request laneA("onLaneA");
        Request laneB("onLaneB");
        Request number("getLaneNo");
        Request lane("getLane");
        EXPECT_FALSE(ask(laneA).getBoolean()) << behind;
        EXPECT_FALSE(ask(laneB).getBoolean()) << behind;
        EXPECT_EQ(ask(number).getInteger(), 1) << behind;
        const TransientObject& found = ask(lane);
        EXPECT_EQ(found.getErrorNumber(), 0u) << behind;
        EXPECT_EQ(found.getKind(), TransientObject::kindAccess) << behind;
    }
    EXPECT_EQ(vehicle->elementAtDistance(0.5), line);
    EXPECT_EQ(Request("onLaneA").call(*transporter).getErrorNumber(), 8634u);
    EXPECT_EQ(Request("getLaneNo").call(*transporter).getErrorNumber(), 8634u);
    EXPECT_EQ(Request("getLane").call(*transporter).getKind(), TransientObject::kindVoid);
}

// Each time its charging is switched on, a transporter counts a charging period; switching it
// on again while it charges counts nothing.
TEST_F(VehicleModelTest, SwitchingOnTheChargingCountsAChargingPeriod) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    for (const bool on : {true, true, false, true})
        ASSERT_EQ(Request("BatCharging").boolean(on).assign(*vehicle).getErrorNumber(), 0u) << on;
    EXPECT_TRUE(Request("BatCharging").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("StatBatChargeCount").call(*vehicle).getInteger(), 2);
    EXPECT_EQ(Request("StatBatChargeCount").call(*transporter).getInteger(), 2)
        << "the class counts its instances";
}

// A transporter on a battery, driving at 1 m/s without acceleration: 0.01 Ah of 0.02 Ah,
// reserve 0.005 Ah, drawing 1 A standing and 2 A more driving. At 3 A it reaches the reserve at
// 6 and is empty at 12, where it halts with its front at 12 m; its charge control runs at both
// thresholds. Saved at 8 and read back, it does the same.
class BatteryModelTest : public VehicleModelTest {
protected:
    // The model with the battery on the class, and a charge control that counts its calls.
    void buildOnBattery() {
        build();
        NwObjRequest createCount("createAttr");
        createCount.text("chargeCalls").text("integer");
        ASSERT_TRUE(createCount.call(*frame));
        TestMethod* control = method(frame, "OnThreshold");
        control->core().setSource(".Model.chargeCalls := .Model.chargeCalls + 1\n");
        ASSERT_EQ(Request("BatChargeCtrl").object(control).assign(*transporter).getErrorNumber(),
                  0u);
        struct Setting {
            const char* member;
            double value;
        };
        for (const Setting& setting : {Setting{"BatCapacity", 0.02}, Setting{"BatCharge", 0.01},
                                       Setting{"BatReserve", 0.005}, Setting{"BatBasicCons", 1},
                                       Setting{"BatDriveCons", 2}}) {
            ASSERT_EQ(
                Request(setting.member).number(setting.value).assign(*transporter).getErrorNumber(),
                0u)
                << setting.member;
        }
        ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(Request("Speed").number(1).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(
            Request("AccelerationEnabled").boolean(false).assign(*transporter).getErrorNumber(),
            0u);
    }
    // After each event: when the charge control had run once more, and where the front of the
    // transporter then stood.
    std::function<void()> watchCalls() {
        return [this] {
            Interpreter::runPending();
            NwObjRequest now("chargeCalls");
            if (now.call(*frame) && now.result().getInteger() > static_cast<int>(calls.size())) {
                calls.push_back(controller->now());
                Vehicle* vehicle = live();
                vehicle->updatePosition(*controller, false);
                fronts.push_back(vehicle->leadingSegment()->pos);
            }
        };
    }

    Times calls;
    std::vector<double> fronts;
};

class BatteryRunTest : public BatteryModelTest, public testing::WithParamInterface<bool> {};

TEST_P(BatteryRunTest, AnEmptyBatteryStopsTheTransporter) {
    const bool reloaded = GetParam();
    buildOnBattery();
    const std::function<void()> watching = watchCalls();
    run(8, watching);
    ASSERT_EQ(controller->now(), 8);
    if (reloaded) {
        reload();
        findAgain();
    }
    runOn(40, watching);
    EXPECT_EQ(calls, (Times{6, 12})) << console.output;
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_NEAR(fronts[0], 6, 1e-9);
    EXPECT_NEAR(fronts[1], 12, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 12, 1e-9);
    EXPECT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("BatCharge").call(*vehicle).numericValue(), 0);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
}

INSTANTIATE_TEST_SUITE_P(Reloaded, BatteryRunTest, testing::Bool());

// A transporter whose read breaks off, by a refused value or by a text that ends inside its
// block, gets no phases after loading: its class switching the battery on still reaches it.
TEST_F(BatteryRunTest, ATransporterWhoseReadBreaksOffFollowsItsClassBatteryAgain) {
    buildOnBattery();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    for (const char* body : {"\nroute 3 1\n}\n", "\nacceleration 2\n"}) {
        ASSERT_EQ(Request("BatteryUsed").boolean(false).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(vehicle->batteryEvent(), nullptr);
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body, std::strlen(body)); });
        ObjFileReader& reader = file.read();
        vehicle->readFrom(reader);
        ASSERT_TRUE(reader.formatError() != ObjFileReader::FormatError::none || reader.textEnded())
            << body;
        ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*transporter).getErrorNumber(), 0u);
        EXPECT_NE(vehicle->batteryEvent(), nullptr) << body;
    }
}

// A transporter made at 4 draws from its battery from then on: it reaches the reserve at 10 and
// is empty at 16.
TEST_F(BatteryRunTest, ATransporterMadeLaterDrawsFromItsBatteryFromThen) {
    buildOnBattery();
    NwSource* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(
        Request("Start").number(4, TransientObject::kindTime).assign(*source).getErrorNumber(), 0u);
    run(40, watchCalls());
    EXPECT_EQ(calls, (Times{10, 16})) << console.output;
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_NEAR(fronts[0], 6, 1e-9);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, 12, 1e-9);
}

// An empty transporter stands; charged with less than it draws standing and driving it stays
// so, charged with exactly that it may drive again and, its charging switched on, does.
TEST_F(BatteryRunTest, AnEmptyTransporterDrivesOnlyWhenChargedWithWhatItDraws) {
    buildOnBattery();
    run(12.5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("BatCharge").call(*vehicle).numericValue(), 0);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    ASSERT_EQ(Request("BatChargeCurrent").number(2.5).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    ASSERT_EQ(Request("BatCharging").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatChargeCurrent").number(3).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Operational").call(*vehicle).getBoolean());
    vehicle->updatePosition(*controller, false);
    const double standing = vehicle->leadingSegment()->pos;
    runOn(14);
    vehicle->updatePosition(*controller, false);
    EXPECT_GT(vehicle->leadingSegment()->pos, standing);
}

// The class draws 2 A standing from 2 on: the transporter, which follows it, has used 6 As of
// its 36 As by then and draws 4 A from then, so it reaches the reserve at 5 and is empty at 9.5,
// where it halts with its front at 9.5 m.
TEST_F(BatteryRunTest, AConsumptionChangedOnTheClassCountsForTheTransporterFromThen) {
    buildOnBattery();
    const std::function<void()> watching = watchCalls();
    run(1, watching);
    tickAfter({2 - controller->now()});
    runOn(2, watching);
    ASSERT_EQ(controller->now(), 2);
    ASSERT_EQ(Request("BatBasicCons").number(2).assign(*transporter).getErrorNumber(), 0u);
    runOn(40, watching);
    ASSERT_EQ(calls.size(), 2u) << console.output;
    EXPECT_NEAR(calls[0], 5, 1e-9);
    EXPECT_NEAR(calls[1], 9.5, 1e-9);
    EXPECT_NEAR(fronts[1], 9.5, 1e-9);
    EXPECT_EQ(Request("BatCharge").call(*live()).numericValue(), 0);
}

// Switched off at 4, the battery keeps what the transporter drew until then: 12 As of 36 As;
// its charge control does not run at 6 or 12 any more.
TEST_F(BatteryRunTest, ABatterySwitchedOffKeepsTheChargeDrawnUntilThen) {
    buildOnBattery();
    const std::function<void()> watching = watchCalls();
    run(1, watching);
    tickAfter({4 - controller->now()});
    runOn(4, watching);
    ASSERT_EQ(controller->now(), 4);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("BatteryUsed").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    EXPECT_NEAR(Request("BatCharge").call(*vehicle).numericValue(), 0.01 - 12.0 / 3600, 1e-12);
    runOn(15, watching);
    EXPECT_TRUE(calls.empty()) << console.output;
    EXPECT_NEAR(Request("BatCharge").call(*vehicle).numericValue(), 0.01 - 12.0 / 3600, 1e-12);
}

// Driving at 3 A from 0, the transporter holds 24 As at 4, though its charge was last booked at
// 33 As: a capacity is weighed against the 24 As, so 28.8 As (0.008 Ah) is taken and 21.6 As
// (0.006 Ah) is refused as below the charge.
TEST_F(BatteryRunTest, ACapacityIsWeighedAgainstTheChargeAsItIsNow) {
    struct Capacity {
        double ampereHours;
        std::uint32_t error;
    };
    for (const Capacity& capacity : {Capacity{0.008, 0}, Capacity{0.006, 8573}}) {
        SCOPED_TRACE(capacity.ampereHours);
        buildOnBattery();
        run(1, watchCalls());
        tickAfter({3});
        runOn(4, watchCalls());
        ASSERT_EQ(controller->now(), 4);
        Vehicle* vehicle = live();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(
            Request("BatCapacity").number(capacity.ampereHours).assign(*vehicle).getErrorNumber(),
            capacity.error);
        EXPECT_NEAR(Request("BatCharge").call(*vehicle).numericValue(), 24.0 / 3600, 1e-12);
        EXPECT_NEAR(Request("BatCapacity").call(*vehicle).numericValue(),
                    capacity.error ? 0.02 : capacity.ampereHours, 1e-12);
    }
}

// Empty and stopped at 12, charged from 12.5 at 3 A while it draws 1 A standing: full after
// 36 s, at 48.5, where the charge control runs once more and the charging ends by itself.
TEST_F(BatteryRunTest, ChargedToFullTheChargingEndsAndTheControlRunsOnce) {
    buildOnBattery();
    run(7, watchCalls());
    tickAfter({12.5 - controller->now()});
    runOn(12.5, watchCalls());
    ASSERT_EQ(controller->now(), 12.5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("BatCharge").call(*vehicle).numericValue(), 0);
    ASSERT_TRUE(Request("Stopped").call(*vehicle).getBoolean());
    ASSERT_EQ(Request("BatChargeCurrent").number(3).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(60, watchCalls());
    ASSERT_EQ(calls.size(), 3u) << console.output;
    EXPECT_NEAR(calls[2], 48.5, 1e-9);
    EXPECT_FALSE(Request("BatCharging").call(*vehicle).getBoolean());
    EXPECT_NEAR(Request("BatCharge").call(*vehicle).numericValue(), 0.02 - 11.5 / 3600, 1e-12)
        << "standing, it draws from the full battery again";
}

// Stopped at 2 and charged from then at 3 A while it draws 1 A standing, the transporter is
// full only at 23. Its charging counts up to the moment it is read, though nothing booked its
// battery since 2; statistics restarted at 6 count the charging from then, and a transporter
// deleted at 10 leaves its class its 8 s of charging.
struct ChargingCase {
    const char* name;
    double restartAt;
    bool deleted;
    double instancePortion;
    double classPortion;
};

class ChargingTimeTest : public BatteryModelTest,
                         public testing::WithParamInterface<ChargingCase> {};

TEST_P(ChargingTimeTest, TheChargingPortionCountsTheChargingUpToNow) {
    const ChargingCase& c = GetParam();
    buildOnBattery();
    ASSERT_EQ(Request("ResStatOn").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    run(1);
    tickAfter({1, 5, 9});
    runOn(2);
    ASSERT_EQ(controller->now(), 2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatChargeCurrent").number(3).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    if (c.restartAt > 0) {
        runOn(c.restartAt);
        ASSERT_EQ(controller->now(), c.restartAt);
        ASSERT_EQ(Request("initStat").call(*vehicle).getErrorNumber(), 0u);
    }
    runOn(10);
    ASSERT_EQ(controller->now(), 10);
    ASSERT_TRUE(Request("BatCharging").call(*vehicle).getBoolean());
    if (c.deleted) {
        vehicle->deleteObject();
        ASSERT_EQ(live(), nullptr);
    } else {
        EXPECT_DOUBLE_EQ(Request("StatBatChargePortion").call(*vehicle).numericValue(),
                         c.instancePortion);
    }
    EXPECT_DOUBLE_EQ(Request("StatBatChargePortion").call(*transporter).numericValue(),
                     c.classPortion);
}

INSTANTIATE_TEST_SUITE_P(Readings, ChargingTimeTest,
                         testing::Values(ChargingCase{"read_while_charging", -1, false, 0.8, 0.8},
                                         ChargingCase{"statistics_restarted", 6, false, 1, 1},
                                         ChargingCase{"deleted_while_charging", -1, true, 0, 0.8}),
                         ParamName<&ChargingCase::name>());

class DistanceTest : public VehicleModelTest {
protected:
    // Two transporters 5 s apart; the first is to stand at 15, the second keeps a distance of 2
    // with a control that counts its calls and stops it when it comes too close.
    void buildKeepingDistance() {
        build();
        NwSource* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
        ASSERT_NE(source, nullptr);
        source->setNumber(2);
        source->interval().setConstant(5);
        NwObjRequest createCount("createAttr");
        createCount.text("closeCalls").text("integer");
        ASSERT_TRUE(createCount.call(*frame));
        NwObjRequest createBelow("createAttr");
        createBelow.text("lastBelow").text("boolean");
        ASSERT_TRUE(createBelow.call(*frame));
        TestMethod* keep = method(frame, "KeepDistance");
        keep->core().setSource("param below: boolean\n"
                               ".Model.closeCalls := .Model.closeCalls + 1\n"
                               ".Model.lastBelow := below\n"
                               "if below then ?.Stopped := true end\n");
        run(1);
        first = live();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->setTargetPosition(15));
        runOn(6);
        second = static_cast<Vehicle*>(transporter->findInstance(2));
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(Request("Distance").number(2).assign(*second).getErrorNumber(), 0u);
        ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(*second).getErrorNumber(), 0u);
    }

    // After each event: when the control had run once more, and the state it was told.
    std::function<void()> watchCalls() {
        return [this] {
            Interpreter::runPending();
            NwObjRequest now("closeCalls");
            if (now.call(*frame) && now.result().getInteger() > static_cast<int>(calls.size())) {
                calls.push_back(controller->now());
                states.push_back(Request("lastBelow").call(*frame).getBoolean());
            }
        };
    }

    Vehicle* first = nullptr;
    Vehicle* second = nullptr;
    Times calls;
    std::vector<bool> states;
};

// The first stands at its target from 15: the control runs once, with true, at 17, when the gap
// has shrunk to 2, and the second stands with its front at 12, the first named as the unit it
// came too close to.
TEST_F(DistanceTest, TheDistanceControlRunsWhenTheGapShrinksToTheDistance) {
    buildKeepingDistance();
    runOn(40, watchCalls());
    EXPECT_EQ(calls, Times{17}) << console.output;
    EXPECT_EQ(states, std::vector<bool>{true});
    second->updatePosition(*controller, false);
    EXPECT_NEAR(second->leadingSegment()->pos, 12, 1e-9);
    EXPECT_TRUE(Request("Stopped").call(*second).getBoolean());
    EXPECT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(), first);
    EXPECT_EQ(Request("DistanceIsBelowLimit").call(*first).getObjectIfObject(), nullptr);

    // Let go at 20, the first drives away: the gap grows beyond 2 at once, the control runs
    // with false and the second is below the distance of no unit any more.
    tickAfter({3});
    runOn(20);
    ASSERT_EQ(controller->now(), 20);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*first).getErrorNumber(), 0u);
    runOn(21, watchCalls());
    EXPECT_EQ(calls, (Times{17, 20})) << console.output;
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(), nullptr);
}

// Saved while below the distance, the second reads back below it, the first named.
TEST_F(DistanceTest, TheUnitTooCloseIsSavedWithTheTransporter) {
    buildKeepingDistance();
    runOn(18);
    ASSERT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(), first);
    const std::string text = reload();
    EXPECT_NE(text.find("DistanceObject"), std::string::npos);
    findAgain();
    first = static_cast<Vehicle*>(transporter->findInstance(1));
    second = static_cast<Vehicle*>(transporter->findInstance(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasVehicleFlag(Vehicle::distanceIsBelow));
    EXPECT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(), first);
}

// A route set from a table of the track and the place: the track stands for its element, the
// place at the end is the destination; read back into a table, each entry is a node again. A
// row that holds no object is refused, and so is a class; an empty route gives nothing.
TEST_F(VehicleModelTest, ARouteIsSetFromATableAndWrittenIntoOne) {
    Vehicle* vehicle = drivingAt(2, false);
    ASSERT_NE(vehicle, nullptr);
    auto* empty = new Table(nullptr, List::copyMode);
    EXPECT_FALSE(Request("getRouteToDestination").list(empty).call(*vehicle).getBoolean());
    empty->releaseFrom(nullptr);
    auto* given = new Table(nullptr, List::copyMode);
    given->setColumnDataType(1, ldtObject);
    TransientObject cell;
    cell.setObject(track);
    given->setCellConverted(1, 1, cell);
    cell.setObject(unload);
    given->setCellConverted(1, 2, cell);
    EXPECT_EQ(Request("setRoute").list(given).call(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle->routeSize(), 2u);
    EXPECT_EQ(vehicle->routeEntry(0), MatCarrier::carrierOf(track)->getElement());
    EXPECT_EQ(vehicle->routeEntry(1), unload);
    EXPECT_TRUE(Request("HasRouteToDestination").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("setRoute").list(given).call(*transporter).getErrorNumber(), 8713u);
    auto* written = new Table(nullptr, List::copyMode);
    EXPECT_TRUE(Request("getRouteToDestination").list(written).call(*vehicle).getBoolean());
    ASSERT_EQ(written->lastUsedRow(), 2);
    written->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), track);
    written->getCell(1, 2, cell);
    EXPECT_EQ(cell.getObjectIfObject(), unload);
    written->releaseFrom(nullptr);
    given->releaseFrom(nullptr);
    auto* numbers = new Table(nullptr, List::copyMode);
    numbers->setColumnDataType(1, ldtInteger);
    for (std::int32_t row : {1, 2}) {
        cell.setInteger(row);
        numbers->setCell(1, row, cell, false);
    }
    EXPECT_EQ(Request("setRoute").list(numbers).call(*vehicle).getErrorNumber(), 8492u);
    EXPECT_EQ(vehicle->routeSize(), 2u) << "a refused table leaves the route";
    numbers->releaseFrom(nullptr);
}

// A reset ends what a run left on a transporter: its order, its charging, its target and its
// place in the destination list.
TEST_F(VehicleModelTest, AResetClearsOrdersChargingTargetsAndTheDestinationRow) {
    Vehicle* vehicle = drivingAt(2, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("HasOrder").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DestinationListRow").number(3).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_TRUE(vehicle->setTargetPosition(15));
    vehicle->simReset(*controller);
    EXPECT_FALSE(Request("HasOrder").call(*vehicle).getBoolean());
    EXPECT_FALSE(Request("BatCharging").call(*vehicle).getBoolean());
    EXPECT_EQ(Request("DestinationListRow").call(*vehicle).getInteger(), 1);
    EXPECT_EQ(vehicle->targetPosition(), -1);
}

// Reset while failed, a transporter shows its normal picture again, a tractor the tractor's.
TEST_F(VehicleModelTest, AResetFailedTransporterShowsItsNormalPicture) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    for (const char* name : {"operational", "failed", "tractor"}) {
        IconTable::Icon picture;
        picture.name.assign(name);
        vehicle->addIcon(picture);
    }
    vehicle->setStatusWithIcons(true, true);
    auto shown = [&] { return std::string(vehicle->icons().currentIcon().name.getText()); };
    for (const bool tractor : {false, true}) {
        ASSERT_EQ(Request("IsTractor").boolean(tractor).assign(*vehicle).getErrorNumber(), 0u);
        ASSERT_EQ(Request("startFailure")
                      .number(10, TransientObject::kindTime)
                      .call(*vehicle)
                      .getErrorNumber(),
                  0u);
        ASSERT_EQ(shown(), "failed");
        vehicle->simReset(*controller);
        EXPECT_EQ(shown(), tractor ? "tractor" : "operational");
    }
}

// Reset while failed, a transporter is operational again, drives on, and its new statistics
// count no failure.
TEST_F(VehicleModelTest, AResetEndsTheFailureAndItsStatistics) {
    Vehicle* vehicle = drivingAt(5, false);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("startFailure")
                  .number(10, TransientObject::kindTime)
                  .call(*vehicle)
                  .getErrorNumber(),
              0u);
    runOn(6);
    ASSERT_FALSE(Request("Operational").call(*vehicle).getBoolean());
    vehicle->simReset(*controller);
    EXPECT_TRUE(Request("Operational").call(*vehicle).getBoolean());
    EXPECT_FALSE(Request("Failed").call(*vehicle).getBoolean());
    vehicle->updatePosition(*controller, false);
    const double atReset = vehicle->leadingSegment()->pos;
    runOn(8);
    vehicle->updatePosition(*controller, false);
    EXPECT_NEAR(vehicle->leadingSegment()->pos, atReset + 2, 1e-9);
    EXPECT_EQ(drivingStatistic(*vehicle, 111), 0);
    EXPECT_EQ(drivingStatistic(*vehicle, 110), 0);
}

// Transporters that drive over the track into the station, each with the part loaded onto it
// there, run alike whichever way the plain moves take.
TEST_F(VehicleModelTest, LoadedTransportersRunAlikeWithPlainMovesAndTheGeneralWay) {
    build();
    auto* source = static_cast<NwSource*>(frame->findChild("Source"));
    source->setNumber(8);
    source->interval().setConstant(10);
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    const ShortWays taken = proveShortWays(200, [] { Interpreter::runPending(); });
    EXPECT_EQ(deletedBy(drain), 8);
    EXPECT_EQ(deletedBy(parts), 8);
    EXPECT_GT(taken.total(), 0u);
}

// A control that deletes its own transporter: the transporter goes once the control has ended,
// and the run goes on without it; nothing of it reaches the drain.
struct DeletingControl {
    const char* control;
    // What the track's entrance control sets up, for the control to run.
    const char* setup;
    bool batteryUsed;
    bool accelerating;
};

class ADeletingControl : public VehicleModelTest,
                         public testing::WithParamInterface<DeletingControl> {};

TEST_P(ADeletingControl, DeletesItsTransporterAndTheRunGoesOn) {
    const DeletingControl& given = GetParam();
    build();
    TestMethod* deleting = method(frame, "Gone");
    deleting->core().setSource("@.delete\n");
    ASSERT_EQ(Request(given.control).object(deleting).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("AccelerationEnabled")
                  .boolean(given.accelerating)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    if (given.batteryUsed) {
        for (const char* member : {"BatCapacity", "BatCharge"})
            ASSERT_EQ(Request(member).number(0.01).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(Request("BatDriveCons").number(4).assign(*transporter).getErrorNumber(), 0u);
        ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    }
    entranceControl(track, "Aim", given.setup);
    run(60, watch());
    EXPECT_EQ(live(), nullptr) << console.output;
    EXPECT_TRUE(vehiclesDeleted.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ADeletingControl,
    testing::Values(DeletingControl{"DestCtrl", "@.TargetPosition := 15\n", false, false},
                    DeletingControl{"DestCtrl", "@.TargetDistance := 6\n", false, false},
                    DeletingControl{"DestCtrl", "@.TargetPosition := 15\n", false, true},
                    DeletingControl{"BatChargeCtrl", "\n", true, false},
                    DeletingControl{"SpeedCtrl", "\n", false, true}),
    [](const testing::TestParamInfo<DeletingControl>& info) {
        return std::string(info.param.control) + (info.param.accelerating ? "Accelerating" : "") +
               std::to_string(info.index);
    });

// Two transporters four seconds apart on the unloading line, each 1 m long, at 1 m/s; with
// acceleration on they take 1 s and 0.5 m to reach it and as much to stop. Run straight, and
// saved and read back on the way, they stop, and leave the station into the drain, at the
// times worked out by hand, with their fronts where they stand at 60.
struct TwoTransporters {
    const char* name;
    bool accelerating;
    // Given by the track's entrance control to each transporter; none when empty.
    const char* entrance;
    // The first transporter fails for 3 s at 5 when set.
    bool fails;
    double savedAt;
    Times stopped;
    Times left;
    std::vector<double> fronts;
};

class TwoTransportersOnTheWay
    : public VehicleModelTest,
      public testing::WithParamInterface<std::tuple<TwoTransporters, bool>> {
protected:
    const TwoTransporters& given() const { return std::get<0>(GetParam()); }
    void buildTwo() {
        const UnloadLine line = buildUnloadLine(2);
        line.source->interval().setConstant(4);
        drain = line.drain;
        unload = line.unload;
        track = line.track;
        parts = add<Drain>("Parts");
        ASSERT_EQ(Request("AccelerationEnabled")
                      .boolean(given().accelerating)
                      .assign(*transporter)
                      .getErrorNumber(),
                  0u);
        if (*given().entrance)
            entranceControl(track, "Aim", given().entrance);
    }
};

TEST_P(TwoTransportersOnTheWay, StopAndLeaveAtTheTimesWorkedOut) {
    const bool saving = std::get<1>(GetParam());
    buildTwo();
    Times stopped;
    const std::function<void()> watching = watch();
    auto watchAll = [&] {
        watching();
        Vehicle* first = live();
        if (first && stopped.empty() && first->hasFlag(MatToken::userStopped))
            stopped.push_back(controller->now());
    };
    run(5, watchAll);
    if (given().fails) {
        ASSERT_NE(live(), nullptr);
        ASSERT_EQ(Request("startFailure")
                      .number(3, TransientObject::kindTime)
                      .call(*live())
                      .getErrorNumber(),
                  0u);
    }
    if (saving) {
        runOn(given().savedAt, watchAll);
        reload();
        findAgain();
    }
    runOn(60, watchAll);
    EXPECT_EQ(stopped, given().stopped) << console.output;
    EXPECT_EQ(vehiclesDeleted, given().left);
    std::vector<double> fronts;
    for (std::int32_t number = 1; number <= 2; ++number)
        if (auto* vehicle = static_cast<Vehicle*>(transporter->findInstance(number))) {
            vehicle->updatePosition(*controller, false);
            ASSERT_NE(vehicle->leadingSegment(), nullptr);
            fronts.push_back(vehicle->leadingSegment()->pos);
        }
    ASSERT_EQ(fronts.size(), given().fronts.size());
    for (std::size_t i = 0; i < fronts.size(); ++i)
        EXPECT_NEAR(fronts[i], given().fronts[i], 1e-9) << i;
}

// The second transporter waits for the station until the first has left it. Failed at 5 with
// its front at 4.5, the accelerating first one has the second, which reached 1 m/s at 5, run up
// to its rear at 8, just as it drives off again: the second follows it closely, reaching the
// end of the track at 25 while the first, at the end at 24, stands in the station until 29.
INSTANTIATE_TEST_SUITE_P(
    SavedOrNot, TwoTransportersOnTheWay,
    testing::Combine(
        testing::Values(TwoTransporters{"Accelerating", true, "", false, 5.5, {}, {25.5, 30.5}, {}},
                        TwoTransporters{"BrakingToATarget",
                                        true,
                                        "@.TargetPosition := 15\n",
                                        false,
                                        15.8,
                                        {16},
                                        {},
                                        {15, 14}},
                        TwoTransporters{"DrivingATargetDistance",
                                        false,
                                        "@.TargetDistance := 6\n",
                                        false,
                                        5.5,
                                        {6},
                                        {},
                                        {6, 5}},
                        TwoTransporters{"Failed", false, "", true, 6, {}, {28, 33}, {}},
                        TwoTransporters{"FailedAccelerating", true, "", true, 6, {}, {29, 34}, {}},
                        TwoTransporters{
                            "FollowingAfterAFailure", true, "", true, 8.5, {}, {29, 34}, {}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<TwoTransporters, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Saved" : "Straight");
    });

// What a run of two transporters gives: when the first stopped by itself, when each left into
// the drain, where their fronts stand at the end, their statistics and the run's trace.
struct TwoTransporterRun {
    Times stopped;
    Times left;
    std::vector<double> fronts;
    std::vector<double> statistics;
    std::vector<std::string> trace;
};

// The models above run to their end, and also broken off on the way, then reset and run again
// as a user presses Reset and Start: the second run gives the first's times and statistics.
class TwoTransportersRunAgain : public TwoTransportersOnTheWay {
protected:
    // Resets, runs to `end` and answers what the run gave; the failure at 5 is started again.
    TwoTransporterRun runOnce(double end) {
        TwoTransporterRun outcome;
        vehiclesDeleted.clear();
        partsDeleted.clear();
        unloaded.clear();
        const std::function<void()> watching = watch();
        reset();
        // The units of a run are numbered on from those of the run before.
        const std::int32_t firstNumber = transporter->nextInstanceNumber();
        auto first = [&] { return static_cast<Vehicle*>(transporter->findInstance(firstNumber)); };
        auto watchAll = [&] {
            watching();
            Vehicle* vehicle = first();
            if (vehicle && outcome.stopped.empty() && vehicle->hasFlag(MatToken::userStopped))
                outcome.stopped.push_back(controller->now());
        };
        outcome.trace = runOn(std::min(end, 5.0), watchAll);
        if (given().fails && end > 5) {
            EXPECT_NE(first(), nullptr);
            if (first()) {
                EXPECT_EQ(Request("startFailure")
                              .number(3, TransientObject::kindTime)
                              .call(*first())
                              .getErrorNumber(),
                          0u);
            }
        }
        if (end > 5) {
            const std::vector<std::string> rest = runOn(end, watchAll);
            outcome.trace.insert(outcome.trace.end(), rest.begin(), rest.end());
        }
        outcome.left = vehiclesDeleted;
        // The trace names the transporters as the first run numbers them.
        for (std::string& line : outcome.trace)
            for (std::size_t at = line.find(":"); at != std::string::npos;
                 at = line.find(":", at + 1)) {
                std::size_t digits = 0;
                const std::int32_t number = std::stoi(line.substr(at + 1), &digits);
                line.replace(at + 1, digits, std::to_string(number - firstNumber + 1));
            }
        for (std::int32_t number = firstNumber; number <= firstNumber + 1; ++number)
            if (auto* vehicle = static_cast<Vehicle*>(transporter->findInstance(number))) {
                vehicle->updatePosition(*controller, false);
                if (vehicle->leadingSegment())
                    outcome.fronts.push_back(vehicle->leadingSegment()->pos);
                for (const std::int32_t statistic : {105, 106, 107, 110, 111, 112, 115, 116})
                    outcome.statistics.push_back(drivingStatistic(*vehicle, statistic));
            }
        return outcome;
    }
};

TEST_P(TwoTransportersRunAgain, TheRunAfterAResetGivesTheSameTimes) {
    const bool brokenOff = std::get<1>(GetParam());
    buildTwo();
    // Else the transporters of a run broken off stand on the track in the next.
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    const TwoTransporterRun first = runOnce(60);
    runOnce(brokenOff ? given().savedAt : 60);
    const TwoTransporterRun again = runOnce(60);
    EXPECT_EQ(again.stopped, first.stopped) << console.output;
    EXPECT_EQ(again.left, first.left);
    EXPECT_EQ(again.fronts, first.fronts);
    EXPECT_EQ(again.statistics, first.statistics);
    EXPECT_EQ(again.trace, first.trace);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenOffOrNot, TwoTransportersRunAgain,
    testing::Combine(
        testing::Values(
            TwoTransporters{"Accelerating", true, "", false, 5.5, {}, {}, {}},
            TwoTransporters{
                "BrakingToATarget", true, "@.TargetPosition := 15\n", false, 15.8, {}, {}, {}},
            TwoTransporters{
                "DrivingATargetDistance", false, "@.TargetDistance := 6\n", false, 5.5, {}, {}, {}},
            TwoTransporters{"Failed", false, "", true, 6, {}, {}, {}},
            TwoTransporters{"FailedAccelerating", true, "", true, 6, {}, {}, {}},
            TwoTransporters{"FollowingAfterAFailure", true, "", true, 8.5, {}, {}, {}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<TwoTransporters, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "BrokenOff" : "ToTheEnd");
    });

// Source (a transporter every 5 s) -> track "Left" (10 m) -> track "Right" (10 m) -> drain,
// written while a transporter passes from one track onto the next: the model runs on from the
// file as the run never interrupted, and is written again as it was read.
struct PassingSave {
    const char* name;
    bool accelerating;
    double savedAt;
};

class TrackPassingSaveTest : public TransporterModelTest,
                             public testing::WithParamInterface<PassingSave> {
protected:
    void build() {
        NwSource* source = transporterSource(-1);
        source->interval().setConstant(5);
        NW_Way* left = addTrack("Left", 10);
        NW_Way* right = addTrack("Right", 10);
        auto* drain = add<Drain>("Drain");
        connect(source, left);
        connect(left, right);
        connect(right, drain);
        ASSERT_EQ(Request("AccelerationEnabled")
                      .boolean(GetParam().accelerating)
                      .assign(*transporter)
                      .getErrorNumber(),
                  0u);
    }
};

// The trace with the transporters' numbers left out: the second run numbers its transporters
// on from those of the first.
std::vector<std::string> unnumbered(std::vector<std::string> trace) {
    static const std::regex number(":[0-9]+");
    for (std::string& line : trace)
        line = std::regex_replace(line, number, ":");
    return trace;
}

TEST_P(TrackPassingSaveTest, RunsOnFromTheFileAsTheRunNeverInterrupted) {
    build();
    run(GetParam().savedAt);
    const std::vector<std::string> uninterrupted = unnumbered(runOn(60));
    run(GetParam().savedAt);
    const std::string written = reload();
    EXPECT_EQ(reload(), written);
    EXPECT_EQ(unnumbered(runOn(60)), uninterrupted);
}

// The fifth transporter, made at 20 s, reaches the end of Left with its front at 30 s; its rear
// leaves Left at 31 s; accelerating at 1 m/s² it comes half a second later.
INSTANTIATE_TEST_SUITE_P(Moments, TrackPassingSaveTest,
                         testing::Values(PassingSave{"WhollyOnTheFirstTrack", false, 23},
                                         PassingSave{"AsTheFrontCrosses", false, 30},
                                         PassingSave{"MidwayAcross", false, 30.5},
                                         PassingSave{"JustBeforeTheRearLeaves", false, 30.95},
                                         PassingSave{"AcceleratingAsTheFrontCrosses", true, 30.5},
                                         PassingSave{"AcceleratingMidwayAcross", true, 31},
                                         PassingSave{"AcceleratingJustBeforeTheRearLeaves", true,
                                                     30.95}),
                         ParamName<&PassingSave::name>());

} // namespace

// Driving from 2 with 30 As of its 72 As and charged from then with 24 A against the 3 A it
// draws, the transporter is full at 4: its order state is brought up to then, so the model saved
// at 4.5 keeps 4 as the time of the last statistics update.
TEST_F(BatteryRunTest, ACompletedChargeBringsTheOrderStateUpToThen) {
    buildOnBattery();
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("BatChargeCurrent").number(24).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharging").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(4.5, watchCalls());
    ASSERT_EQ(calls, Times{4}) << console.output;
    EXPECT_FALSE(Request("BatCharging").call(*live()).getBoolean());
    const std::string text = reload();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("\\blastStat ([^\\s]+)")));
    EXPECT_EQ(std::stod(found[1].str()), 4) << found[0].str();
}

// Every battery write at 2.5, changing the value or not, brings the order state up to then, so
// the model saved at once keeps 2.5 as the time of the last statistics update.
struct BatteryWrite {
    const char* name;
    const char* member;
    enum Kind { number, boolean, control } kind;
    double value;
};

class BatteryWriteTest : public BatteryModelTest,
                         public testing::WithParamInterface<BatteryWrite> {};

TEST_P(BatteryWriteTest, BringsTheOrderStateUpToNow) {
    const BatteryWrite& c = GetParam();
    buildOnBattery();
    run(2.5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    Request write(c.member);
    if (c.kind == BatteryWrite::number)
        write.number(c.value);
    else if (c.kind == BatteryWrite::boolean)
        write.boolean(c.value != 0);
    else
        write.object(frame->findChild("OnThreshold"));
    ASSERT_EQ(write.assign(*vehicle).getErrorNumber(), 0u) << console.output;
    const std::string text = reload();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("\\blastStat ([^\\s]+)")));
    EXPECT_EQ(std::stod(found[1].str()), 2.5) << found[0].str();
}

INSTANTIATE_TEST_SUITE_P(
    Members, BatteryWriteTest,
    testing::Values(BatteryWrite{"BatteryUsed", "BatteryUsed", BatteryWrite::boolean, 1},
                    BatteryWrite{"BatteryUsedOff", "BatteryUsed", BatteryWrite::boolean, 0},
                    BatteryWrite{"BatCharge", "BatCharge", BatteryWrite::number, 0.006},
                    BatteryWrite{"BatCapacity", "BatCapacity", BatteryWrite::number, 0.03},
                    BatteryWrite{"BatReserve", "BatReserve", BatteryWrite::number, 0.004},
                    BatteryWrite{"BatDriveCons", "BatDriveCons", BatteryWrite::number, 2},
                    BatteryWrite{"BatBasicCons", "BatBasicCons", BatteryWrite::number, 1.5},
                    BatteryWrite{"BatChargeCurrent", "BatChargeCurrent", BatteryWrite::number, 3},
                    BatteryWrite{"BatCharging", "BatCharging", BatteryWrite::boolean, 1},
                    BatteryWrite{"BatChargeCtrl", "BatChargeCtrl", BatteryWrite::control, 0}),
    ParamName<&BatteryWrite::name>());
