// Transporters finding their way in running models: along the route to their destination, by
// the destination lists of the tracks at a fork, and through a list of destinations in turn.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class VehicleRoutingTest : public TransporterModelTest {
protected:
    void set(const char* member, bool value) {
        ASSERT_EQ(Request(member).boolean(value).assign(*transporter).getErrorNumber(), 0u)
            << member;
    }
    void set(const char* member, NwObj* value) {
        ASSERT_EQ(Request(member).object(value).assign(*transporter).getErrorNumber(), 0u)
            << member;
    }
    // A table node whose first column lists the objects.
    NwList2D* listOf(const char* name, const std::vector<NwObj*>& objects) {
        auto* node = add<NwList2D>(name);
        auto& table = static_cast<List2D&>(*node->list());
        table.setColumnDataType(1, ldtObject);
        TransientObject cell;
        for (std::size_t row = 0; row < objects.size(); ++row) {
            cell.setObject(objects[row]);
            table.setCellConverted(1, static_cast<std::int32_t>(row + 1), cell);
        }
        return node;
    }
    // A method that counts its calls in the frame's attribute "calls".
    TestMethod* counter(const char* name) {
        EXPECT_EQ(runText(".Model.createAttr(\"calls\", \"integer\")\n"),
                  std::vector<std::string>{});
        TestMethod* made = method(frame, name);
        made->core().setSource(".Model.calls := .Model.calls + 1\n");
        return made;
    }
    std::int32_t calls() { return Request("calls").call(*frame).getInteger(); }
    // A sensor at the position (metres) of the track that names the destination.
    static void sensorFor(NW_Way* on, double position, NwObj* destination) {
        auto& line = static_cast<PE_Line&>(*MatCarrier::carrierOf(on)->getElement());
        Request request("createSensor");
        request.number(position).text("Length");
        ASSERT_EQ(request.call(line).getErrorNumber(), 0u);
        Sensor* sensor = line.sensors().at(line.sensors().count() - 1);
        TransientObject target;
        target.setObject(destination);
        sensor->setDestination(target);
    }
    static std::vector<NwObj*> column(List& table) {
        std::vector<NwObj*> objects;
        TransientObject cell;
        for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
            table.getCell(1, row, cell);
            objects.push_back(cell.getObjectIfObject());
        }
        return objects;
    }
    Vehicle* live() const { return static_cast<Vehicle*>(transporter->findInstance(1)); }
    static std::int32_t deletedBy(Drain* drain) {
        return Request("StatDeleted")
            .call(*MatCarrier::carrierOf(drain)->getElement())
            .getInteger();
    }
    // When the drain took the transporter, after every event.
    std::function<void()> arrivalAt(Drain* drain, double& when) {
        return [this, drain, &when] {
            Interpreter::runPending();
            if (when < 0 && deletedBy(drain) > 0)
                when = controller->now();
        };
    }
};

// Source -> A (10 m), forking to B (20 m) first and C (5 m) second, both joining D (10 m) ->
// drain. The exit strategy alone sends the transporter over B.
class ForkTest : public VehicleRoutingTest {
protected:
    void SetUp() override {
        VehicleRoutingTest::SetUp();
        auto* source = transporterSource(1);
        a = addTrack("A", 10);
        b = addTrack("B", 20);
        c = addTrack("C", 5);
        d = addTrack("D", 10);
        drain = add<Drain>("Drain");
        connect(source, a);
        connect(a, b);
        connect(a, c);
        connect(b, d);
        connect(c, d);
        connect(d, drain);
    }
    NW_Way* a = nullptr;
    NW_Way* b = nullptr;
    NW_Way* c = nullptr;
    NW_Way* d = nullptr;
    Drain* drain = nullptr;
};

TEST_F(ForkTest, WithoutRoutingTheFirstExitIsTaken) {
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 40) << console.output;
}

// With automatic routing the transporter follows its route over the shorter branch into the
// drain; the routing control runs once, when the source made it.
TEST_F(ForkTest, AutomaticRoutingDrivesTheShortestRoute) {
    TestMethod* routed = counter("Routed");
    set("RoutingCtrl", routed);
    set("Destination", drain);
    set("AutomaticRouting", true);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 25) << console.output;
    EXPECT_EQ(calls(), 1);
}

// Without automatic routing the destination list of the second successor holds the
// destination: the transporter takes the second exit, though the first comes first.
TEST_F(ForkTest, TheSecondExitWhoseDestinationListHoldsTheDestination) {
    ASSERT_EQ(Request("FWDestList").object(listOf("OverC", {drain})).assign(*c).getErrorNumber(),
              0u);
    set("Destination", drain);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 25) << console.output;
}

// A third branch E (8 m) from A to D. At 2 the connector into C, on the route, is removed: at
// the end of A the route leads on no more, is searched again once, over E, and the transporter
// arrives at 28, not over B, the first exit, at 40; the routing control ran for both routes.
TEST_F(ForkTest, ARouteThatLeadsOnNoMoreIsSearchedAgainAtTheTrackEnd) {
    NW_Way* e = addTrack("E", 8);
    connect(a, e);
    connect(e, d);
    TestMethod* routed = counter("Routed");
    set("RoutingCtrl", routed);
    set("Destination", drain);
    set("AutomaticRouting", true);
    run(2);
    Interpreter::runPending();
    ASSERT_NE(live(), nullptr);
    const OLObject* overC = MatCarrier::carrierOf(c)->getElement();
    bool routedOverC = false;
    for (std::size_t i = 0; i < live()->routeSize(); ++i)
        routedOverC = routedOverC || live()->routeEntry(i) == overC;
    ASSERT_TRUE(routedOverC);
    ASSERT_EQ(calls(), 1);
    NwArc* intoC = nullptr;
    for (std::int32_t i = 0; i < a->successors().count(); ++i)
        if (a->successors().at(i)->getRealSuccessor(nullptr) == c)
            intoC = a->successors().at(i);
    ASSERT_NE(intoC, nullptr);
    intoC->deleteObject();
    double arrived = -1;
    runOn(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 28) << console.output;
    EXPECT_EQ(calls(), 2);
}

// A (10 m) forks to B (20 m), then the drain, and to the entrance of a frame "Cell", behind
// which C (5 m) leads through its exit into the drain. Without a destination the transporter
// takes the first exit and arrives over B at 30; with C as its destination the node behind the
// interface is taken for the exit, and it arrives over C at 15.
TEST_F(VehicleRoutingTest, TheDestinationBehindAFramesEntranceIsTheExitTaken) {
    auto* source = transporterSource(1);
    NW_Way* a = addTrack("A", 10);
    NW_Way* b = addTrack("B", 20);
    auto* cell = add<Network>("Cell");
    auto inside = [&](NwObj* block, const char* name) {
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
    };
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    inside(entrance, "Entrance");
    auto* c = new NW_Way(nullptr, NwObj::modeDerive);
    inside(c, "C");
    ASSERT_EQ(Request("Length")
                  .number(5, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(c)->getElement())
                  .getErrorNumber(),
              0u);
    auto* exit = new Interface(nullptr, NwObj::modeDerive);
    inside(exit, "Exit");
    auto* drain = add<Drain>("Drain");
    connect(source, a);
    connect(a, b);
    connect(a, entrance);
    connect(entrance, c);
    connect(c, exit);
    connect(exit, drain);
    connect(b, drain);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 30) << "without a destination, over B";
    set("Destination", c);
    arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 15) << console.output;
}

// A route set from a table while the transporter has a final destination: the rows in their
// order, the last one taken for its track's element, then the destination; it drives over B.
// A last row that has no element to drive over is refused and leaves the route as it was.
TEST_F(ForkTest, ASetRouteKeepsItsLastRowBeforeTheDestination) {
    auto* cell = add<Network>("Cell");
    set("Destination", drain);
    set("AutomaticRouting", true);
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    const auto routeOf = [](const std::vector<NwObj*>& rows) {
        auto* table = new Table(nullptr, List::copyMode);
        table->setColumnDataType(1, ldtObject);
        TransientObject value;
        std::int32_t row = 0;
        for (NwObj* over : rows) {
            value.setObject(over);
            table->setCellConverted(1, ++row, value);
        }
        return table;
    };
    const auto route = [vehicle] {
        std::vector<const OLObject*> entries;
        for (std::size_t i = 0; i < vehicle->routeSize(); ++i)
            entries.push_back(vehicle->routeEntry(i));
        return entries;
    };
    Table* overB = routeOf({a, b, d});
    EXPECT_EQ(Request("setRoute").list(overB).call(*vehicle).getErrorNumber(), 0u);
    overB->releaseFrom(nullptr);
    const std::vector<const OLObject*> expected{MatCarrier::carrierOf(a)->getElement(),
                                                MatCarrier::carrierOf(b)->getElement(),
                                                MatCarrier::carrierOf(d)->getElement(), drain};
    EXPECT_EQ(route(), expected);
    Table* intoCell = routeOf({a, cell});
    EXPECT_EQ(Request("setRoute").list(intoCell).call(*vehicle).getErrorNumber(), 8921u);
    intoCell->releaseFrom(nullptr);
    EXPECT_EQ(route(), expected);
    double arrived = -1;
    runOn(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 40) << console.output;
}

// Source -> two-lane track W (10 m), its lane A leaving at its end point over C (5 m), then
// X (20 m), both into the drain. The transporter drives on lane A of W.
class TwoLaneForkTest : public VehicleRoutingTest {
protected:
    void SetUp() override {
        VehicleRoutingTest::SetUp();
        auto* source = transporterSource(1);
        w = add<Nw2Way>("W");
        ASSERT_EQ(TransporterModel::setLength(*w, 10), 0u);
        c = addTrack("C", 5);
        drain = add<Drain>("Drain");
        connect(source, w);
        connect(w, c);
        connect(c, drain);
    }
    // The two-lane track X after C at W's end point, entered on its lane B when `onLaneB`;
    // lane B leaves X at its start point.
    void addSecondLanes(bool onLaneB) {
        x = add<Nw2Way>("X");
        ASSERT_EQ(Request("Length")
                      .number(20, TransientObject::kindLength)
                      .assign(*x->laneElement(onLaneB ? Nw2Way::laneB : Nw2Way::laneA))
                      .getErrorNumber(),
                  0u);
        connect(w, x)->setEndFlag(NwArc::flipSucc, onLaneB);
        connect(x, drain)->setEndFlag(NwArc::flipPred, onLaneB);
    }
    double arrival() {
        double arrived = -1;
        run(100, arrivalAt(drain, arrived));
        return arrived;
    }
    Nw2Way* w = nullptr;
    Nw2Way* x = nullptr;
    NW_Way* c = nullptr;
    Drain* drain = nullptr;
};

// A track joined at W's start point is no way out for lane A, which leaves at the end point:
// named as the destination, it is not driven onto; the transporter goes on over C.
TEST_F(TwoLaneForkTest, ATrackAtTheStartPointIsNoWayOutOfLaneA) {
    NW_Way* behind = addTrack("Behind", 8);
    connect(w, behind)->setEndFlag(NwArc::flipPred, true);
    connect(behind, drain);
    set("Destination", behind);
    EXPECT_DOUBLE_EQ(arrival(), 15) << console.output;
}

// At the fork at W's end point the list of the lane that X is entered on decides: the
// transporter takes X, the second way, only when that lane's list holds the drain.
struct LaneListCase {
    bool enteredOnLaneB;
    const char* listNamingTheDrain;
    double arrival;
};

class TwoLaneListTest : public TwoLaneForkTest, public testing::WithParamInterface<LaneListCase> {};

TEST_P(TwoLaneListTest, TheListOfTheLaneEnteredLeadsToTheDestination) {
    const LaneListCase& given = GetParam();
    addSecondLanes(given.enteredOnLaneB);
    ASSERT_EQ(Request(given.listNamingTheDrain)
                  .object(listOf("OverX", {drain}))
                  .assign(*x)
                  .getErrorNumber(),
              0u);
    set("Destination", drain);
    EXPECT_DOUBLE_EQ(arrival(), given.arrival) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Lanes, TwoLaneListTest,
                         testing::Values(LaneListCase{false, "DestListA", 30},
                                         LaneListCase{false, "DestListB", 15},
                                         LaneListCase{true, "DestListB", 30},
                                         LaneListCase{true, "DestListA", 15}));

// A route over the lanes: lane A of W leaves at its end point only, over C or onto the lane of X
// that its connector leads to, lane B here, which the route names. A track at W's start point
// that the route names is no way out of lane A: the route is left and C, the one way out, taken.
struct LaneRouteCase {
    const char* onto;
    double arrival;
};

class TwoLaneRouteTest : public TwoLaneForkTest,
                         public testing::WithParamInterface<LaneRouteCase> {};

TEST_P(TwoLaneRouteTest, TheRouteIsFollowedOverTheWaysOutOfTheLane) {
    addSecondLanes(true);
    NW_Way* behind = addTrack("Behind", 8);
    connect(w, behind)->setEndFlag(NwArc::flipPred, true);
    connect(behind, drain);
    run(2);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->element(), w->laneElement(Nw2Way::laneA));
    OLObject* onto = std::string(GetParam().onto) == "X"
                         ? static_cast<OLObject*>(x->laneElement(Nw2Way::laneB))
                         : MatCarrier::carrierOf(behind)->getElement();
    vehicle->setRouteObjects({vehicle->element(), onto, drain});
    double arrived = -1;
    runOn(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, GetParam().arrival) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Lanes, TwoLaneRouteTest,
                         testing::Values(LaneRouteCase{"X", 30}, LaneRouteCase{"Behind", 15}));

// A connector that leaves A at its start point is no way forwards: the route to the drain does
// not take the short B behind it but C.
TEST_F(ForkTest, AConnectorAtTheStartPointIsNoRouteForwards) {
    NW_Way* shortcut = addTrack("Shortcut", 1);
    connect(a, shortcut)->setEndFlag(NwArc::flipPred, true);
    connect(shortcut, drain);
    set("Destination", drain);
    set("AutomaticRouting", true);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 25) << console.output;
}

// A (10 m) leads to B (20 m) and, turning round, onto lane B (5 m) of the two-lane track X,
// which leaves X at its start point towards the drain. The route runs over that lane, keeps it,
// writes it into a table by its path, and is driven.
TEST_F(VehicleRoutingTest, TheRouteRunsOverTheLaneAConnectorTurnsOnto) {
    auto* source = transporterSource(1);
    NW_Way* a = addTrack("A", 10);
    NW_Way* b = addTrack("B", 20);
    auto* x = add<Nw2Way>("X");
    auto* drain = add<Drain>("Drain");
    PE_PassiveLane* laneB = x->laneElement(Nw2Way::laneB);
    ASSERT_EQ(
        Request("Length").number(5, TransientObject::kindLength).assign(*laneB).getErrorNumber(),
        0u);
    connect(source, a);
    connect(a, b);
    connect(a, x)->setEndFlag(NwArc::flipSucc, true);
    connect(x, drain)->setEndFlag(NwArc::flipPred, true);
    connect(b, drain);
    set("Destination", drain);
    set("AutomaticRouting", true);
    run(1);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->element(), MatCarrier::carrierOf(a)->getElement());
    const std::size_t entries = vehicle->routeSize();
    ASSERT_GE(entries, 3u);
    EXPECT_EQ(vehicle->routeEntry(entries - 3), vehicle->element());
    EXPECT_EQ(vehicle->routeEntry(entries - 2), laneB);
    EXPECT_EQ(vehicle->routeEntry(entries - 1), drain);
    auto* table = new Table(nullptr, List::copyMode);
    ASSERT_TRUE(Request("getRouteToDestination").list(table).call(*vehicle).getBoolean());
    TransientObject cell;
    table->getCell(1, static_cast<std::int32_t>(entries) - 1, cell);
    ASSERT_NE(cell.getPathVar(), nullptr) << "the lane by its path, not its track";
    EXPECT_EQ(cell.getPathVar()->getPath(), laneB->getPath());
    table->getCell(1, static_cast<std::int32_t>(entries) - 2, cell);
    EXPECT_EQ(cell.getObjectIfObject(), a);
    table->releaseFrom(nullptr);
    double arrived = -1;
    runOn(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 15) << console.output;
}

// A (10 m) forks to B (20 m) first and to the two-lane track X second, whose connector enters
// lane A or, turning round, lane B (5 m), which leaves X towards the drain. The list of the lane
// entered decides whether X is taken.
struct EnteredLaneCase {
    bool turning;
    const char* listNamingTheDrain;
    double arrival;
};

class EnteredLaneTest : public VehicleRoutingTest,
                        public testing::WithParamInterface<EnteredLaneCase> {};

TEST_P(EnteredLaneTest, AForkOntoATwoLaneTrackAsksTheListOfTheLaneEntered) {
    const EnteredLaneCase& given = GetParam();
    auto* source = transporterSource(1);
    NW_Way* a = addTrack("A", 10);
    NW_Way* b = addTrack("B", 20);
    auto* x = add<Nw2Way>("X");
    auto* drain = add<Drain>("Drain");
    ASSERT_EQ(Request("Length")
                  .number(5, TransientObject::kindLength)
                  .assign(*x->laneElement(given.turning ? Nw2Way::laneB : Nw2Way::laneA))
                  .getErrorNumber(),
              0u);
    connect(source, a);
    connect(a, b);
    connect(a, x)->setEndFlag(NwArc::flipSucc, given.turning);
    connect(x, drain)->setEndFlag(NwArc::flipPred, given.turning);
    connect(b, drain);
    ASSERT_EQ(Request(given.listNamingTheDrain)
                  .object(listOf("OverX", {drain}))
                  .assign(*x)
                  .getErrorNumber(),
              0u);
    set("Destination", drain);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, given.arrival) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Lanes, EnteredLaneTest,
                         testing::Values(EnteredLaneCase{false, "DestListA", 15},
                                         EnteredLaneCase{false, "DestListB", 30},
                                         EnteredLaneCase{true, "DestListB", 15},
                                         EnteredLaneCase{true, "DestListA", 30}));

// A transporter from a second source stands at the end of Behind, a track at W's start point;
// the one on lane A of W keeps a distance of 50 with a control. Lane A leaves at W's end point,
// so the one on Behind is never ahead of it and the control never runs.
TEST_F(TwoLaneForkTest, TheLookaheadFromALaneSeesOnlyTheLanesWaysOut) {
    NW_Way* behind = addTrack("Behind", 8);
    connect(w, behind)->setEndFlag(NwArc::flipPred, true);
    auto* second = add<NwSource>("Src2");
    second->path().assignObject(transporter);
    second->setNumber(1);
    connect(second, behind);
    TestMethod* keep = counter("KeepDistance");
    keep->core().setSource("param below: boolean\n"
                           ".Model.calls := .Model.calls + 1\n");
    ASSERT_EQ(Request("Distance").number(50).assign(*transporter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(*transporter).getErrorNumber(), 0u);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_DOUBLE_EQ(arrived, 15) << console.output;
    EXPECT_EQ(calls(), 0) << console.output;
}

// Lane A of W also leaves over a connector that arrives at W's end point from the end point of
// the two-lane track P: driven against it, it leads onto P's lane B at that lane's beginning. A
// transporter from a second source stands at the far end of that lane (20 m), 19 m in; the one
// on W stands at 5, 5 m before W's end. The gap over the way out is 24: a distance of 30 sees
// the one on P, a distance of 10 does not.
struct AgainstConnectorCase {
    double distance;
    std::int32_t calls;
};

class AgainstConnectorTest : public TwoLaneForkTest,
                             public testing::WithParamInterface<AgainstConnectorCase> {};

TEST_P(AgainstConnectorTest, TheLaneReachedAgainstItsConnectorIsMeasuredFromItsBeginning) {
    auto* p = add<Nw2Way>("P");
    ASSERT_EQ(Request("Length")
                  .number(20, TransientObject::kindLength)
                  .assign(*p->laneElement(Nw2Way::laneB))
                  .getErrorNumber(),
              0u);
    connect(p, w)->setEndFlag(NwArc::flipSucc, true);
    auto* second = add<NwSource>("Src2");
    second->path().assignObject(transporter);
    second->setNumber(1);
    connect(second, p)->setEndFlag(NwArc::flipSucc, true);
    run(2);
    Vehicle* onW = live();
    ASSERT_NE(onW, nullptr);
    ASSERT_EQ(onW->element(), w->laneElement(Nw2Way::laneA));
    ASSERT_TRUE(onW->setTargetPosition(5));
    runOn(30);
    auto* onP = static_cast<Vehicle*>(transporter->findInstance(2));
    ASSERT_NE(onP, nullptr);
    ASSERT_EQ(onP->element(), p->laneElement(Nw2Way::laneB));
    ASSERT_NE(onP->leadingSegment(), nullptr);
    ASSERT_NEAR(onP->leadingSegment()->pos, 20, 1e-9);
    TestMethod* keep = counter("KeepDistance");
    keep->core().setSource("param below: boolean\n"
                           ".Model.calls := .Model.calls + 1\n");
    ASSERT_EQ(Request("Distance").number(GetParam().distance).assign(*onW).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(*onW).getErrorNumber(), 0u);
    runOn(40, [] { Interpreter::runPending(); });
    EXPECT_EQ(calls(), GetParam().calls) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Distances, AgainstConnectorTest,
                         testing::Values(AgainstConnectorCase{30, 1}, AgainstConnectorCase{10, 0}));

TEST_F(ForkTest, AMissingRoutingControlIsReportedWithItsName) {
    ASSERT_EQ(Request("RoutingCtrl").text("Nowhere").assign(*transporter).getErrorNumber(), 0u);
    set("Destination", drain);
    set("AutomaticRouting", true);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_NE(console.output.find(ResMessage::loadUtf8(8272).formatUtf8()), std::string::npos)
        << console.output;
    EXPECT_DOUBLE_EQ(arrived, 25) << "the route stands";
}

// At a track end with one successor the driving control is never called; at the fork it is,
// and the transporter waits at the end of the track for it.
TEST_F(ForkTest, TheDrivingControlDecidesOnlyAtAFork) {
    TestMethod* driving = counter("Drive");
    set("DriveCtrl", driving);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_EQ(calls(), 1);
    EXPECT_LT(arrived, 0) << "it waits for the control to move it";
    ASSERT_NE(live(), nullptr);
    EXPECT_EQ(live()->element(), MatCarrier::carrierOf(a)->getElement());
    EXPECT_TRUE(live()->hasFlag(MatToken::controlInstalledFlag));
}

// At the end of its destination track the destination control runs once and the transporter
// waits there for it.
TEST_F(ForkTest, AtTheDestinationTheDestinationControlRunsOnce) {
    TestMethod* reached = counter("Reached");
    set("DestCtrl", reached);
    set("Destination", d);
    set("AutomaticRouting", true);
    double arrived = -1;
    run(100, arrivalAt(drain, arrived));
    EXPECT_EQ(calls(), 1) << console.output;
    EXPECT_LT(arrived, 0);
    ASSERT_NE(live(), nullptr);
    EXPECT_EQ(live()->element(), MatCarrier::carrierOf(d)->getElement());
    EXPECT_DOUBLE_EQ(live()->traveledDistance(), 25) << "over the shorter branch";
}

// A driving control at the fork or a destination control at the end of the destination track
// that deletes the transporter: it goes once the control has ended, and the drain never gets it.
TEST_F(ForkTest, AControlAtATrackEndMayDeleteItsTransporter) {
    TestMethod* deleting = method(frame, "Gone");
    deleting->core().setSource("@.delete\n");
    for (const bool atDestination : {false, true}) {
        SCOPED_TRACE(atDestination ? "destination control" : "driving control");
        set(atDestination ? "DestCtrl" : "DriveCtrl", deleting);
        if (atDestination) {
            set("Destination", d);
            set("AutomaticRouting", true);
        }
        double arrived = -1;
        run(100, arrivalAt(drain, arrived));
        EXPECT_LT(arrived, 0);
        EXPECT_EQ(live(), nullptr) << console.output;
    }
}

// Found by no route, a destination that a sensor under the transporter names is reached on the
// track it stands on.
TEST_F(ForkTest, ASensorUnderTheTransporterStandsForTheRoute) {
    auto* aside = add<Drain>("Aside");
    run(5);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    vehicle->updatePosition(*controller, false);
    const PosSeg& lead = *vehicle->leadingSegment();
    sensorFor(a, (lead.pos + lead.rearCoordinate()) / 2, aside);
    ASSERT_EQ(Request("Destination").object(aside).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("AutomaticRouting").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle->routeSize(), 2u);
    EXPECT_EQ(vehicle->routeEntry(0), MatCarrier::carrierOf(a)->getElement());
    EXPECT_EQ(vehicle->routeEntry(1), aside);
    EXPECT_TRUE(Request("HasRouteToDestination").call(*vehicle).getBoolean());
}

// A ring P -> Q -> R -> P entered from S; the transporter drives to the destinations of a
// table in turn, and starts again at the first row after the last.
class DestinationListTest : public VehicleRoutingTest {
protected:
    void SetUp() override {
        VehicleRoutingTest::SetUp();
        auto* source = transporterSource(1);
        auto* s = addTrack("S", 10);
        p = addTrack("P", 10);
        q = addTrack("Q", 10);
        r = addTrack("R", 10);
        connect(source, s);
        connect(s, p);
        connect(p, q);
        connect(q, r);
        connect(r, p);
    }
    // The final destinations the transporter took, in turn, to the end time.
    Names destinationsUntil(double end) {
        Names seen;
        run(end, [&] {
            Interpreter::runPending();
            Vehicle* vehicle = live();
            if (!vehicle || vehicle->routeSize() == 0)
                return;
            auto* last = dynamic_cast<NwObj*>(vehicle->routeEntry(vehicle->routeSize() - 1));
            const std::string name = last ? last->getName() : "(gone)";
            if (seen.empty() || seen.back() != name)
                seen.push_back(name);
        });
        return seen;
    }
    NW_Way* p = nullptr;
    NW_Way* q = nullptr;
    NW_Way* r = nullptr;
};

TEST_F(DestinationListTest, ThreeRowsAreDrivenToInTurnAndThenTheFirstAgain) {
    set("Destination", listOf("Stops", {q, r, p}));
    set("AutomaticRouting", true);
    EXPECT_EQ(destinationsUntil(65), (Names{"Q", "R", "P", "Q", "R"})) << console.output;
}

// A sensor of the transporter's own track names the destination: passed already, it is reached
// by driving round the ring and back onto the track; ahead, straight on.
TEST_F(DestinationListTest, ASensorBehindOnTheOwnTrackIsReachedByComingBack) {
    auto* aside = add<Drain>("Aside");
    run(12);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->element(), MatCarrier::carrierOf(p)->getElement());
    vehicle->updatePosition(*controller, false);
    const double front = vehicle->leadingSegment()->pos;
    ASSERT_GT(front, 1.5);
    sensorFor(p, 1, aside);
    auto* tracks = new Table(nullptr, List::copyMode);
    Request behind("getRouteLength");
    EXPECT_DOUBLE_EQ(behind.object(aside).list(tracks).call(*vehicle).numericValue(), 31 - front);
    EXPECT_EQ(column(*tracks), (std::vector<NwObj*>{p, q, r, p, aside}));
    tracks->releaseFrom(nullptr);
    sensorFor(p, 8, aside);
    EXPECT_DOUBLE_EQ(Request("getRouteLength").object(aside).call(*vehicle).numericValue(),
                     8 - front);
}

TEST_F(DestinationListTest, ARowWithoutObjectIsReported) {
    auto* stops = add<NwList2D>("Stops");
    auto& table = static_cast<List2D&>(*stops->list());
    table.setColumnDataType(1, ldtInteger);
    TransientObject cell;
    cell.setInteger(3);
    table.setCellConverted(1, 1, cell);
    set("Destination", stops);
    set("AutomaticRouting", true);
    EXPECT_TRUE(destinationsUntil(30).empty());
    EXPECT_NE(console.output.find(ResMessage::loadUtf8(8884).formatUtf8()), std::string::npos)
        << console.output;
}

// Two transporters 8 s apart on the fork; the first stands at 5 on B from 15. At 16 the second,
// its front at 8 on A, is to keep a distance of 5 with a control that counts its calls and
// stops it when it comes too close.
struct LookaheadCase {
    const char* destination;
    bool seen;
};

class LookaheadTest : public ForkTest, public testing::WithParamInterface<LookaheadCase> {
protected:
    Vehicle* keepingDistance(NwObj* destination) {
        auto* source = dynamic_cast<NwSource*>(frame->findChild("Source"));
        EXPECT_NE(source, nullptr);
        source->setNumber(2);
        source->interval().setConstant(8);
        TestMethod* keep = counter("KeepDistance");
        keep->core().setSource("param below: boolean\n"
                               ".Model.calls := .Model.calls + 1\n"
                               "if below then ?.Stopped := true end\n");
        run(12);
        Vehicle* first = live();
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(first->element(), MatCarrier::carrierOf(b)->getElement());
        EXPECT_TRUE(first->setTargetPosition(5));
        runOn(16);
        auto* second = static_cast<Vehicle*>(transporter->findInstance(2));
        EXPECT_NE(second, nullptr);
        if (destination) {
            EXPECT_EQ(Request("Destination").object(destination).assign(*second).getErrorNumber(),
                      0u);
        }
        EXPECT_EQ(Request("Distance").number(5).assign(*second).getErrorNumber(), 0u);
        EXPECT_EQ(Request("DistanceCtrl").object(keep).assign(*second).getErrorNumber(), 0u);
        return second;
    }
};

// The unit ahead stands on the next track: the gap over the end of A shrinks to 5 at 17, the
// control runs once and the second stands with its front at 9 on A, the first named. Beyond
// the fork the first counts only on a branch that leads to the destination; without one every
// branch is searched.
TEST_P(LookaheadTest, TheUnitOnTheNextTrackIsSeenOverTheForkTowardsTheDestination) {
    const LookaheadCase& each = GetParam();
    Vehicle* second =
        keepingDistance(each.destination ? frame->findChild(each.destination) : nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<double> calledAt;
    runOn(30, [&] {
        Interpreter::runPending();
        if (calls() > static_cast<std::int32_t>(calledAt.size()))
            calledAt.push_back(controller->now());
    });
    if (each.seen) {
        EXPECT_EQ(calledAt, std::vector<double>{17}) << console.output;
        ASSERT_NE(second->leadingSegment(), nullptr);
        EXPECT_EQ(second->element(), MatCarrier::carrierOf(a)->getElement());
        EXPECT_NEAR(second->leadingSegment()->pos, 9, 1e-9);
        EXPECT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(),
                  transporter->findInstance(1));
    } else {
        EXPECT_EQ(calledAt, std::vector<double>{}) << console.output;
        EXPECT_EQ(Request("DistanceIsBelowLimit").call(*second).getObjectIfObject(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, LookaheadTest,
                         testing::Values(LookaheadCase{nullptr, true}, LookaheadCase{"B", true},
                                         LookaheadCase{"C", false}));

// A's one exit leads into a frame through its entrance, onto C (20 m). A way into an interface
// may go on in several ways, so it counts as a fork: the first transporter, standing at 5 on C,
// is seen from A by the second at 17 when the second is bound for C; bound for the drain, only
// once the second has come onto C itself at 18.
class InterfaceLookaheadTest : public VehicleRoutingTest,
                               public testing::WithParamInterface<bool> {};

TEST_P(InterfaceLookaheadTest, AWayIntoAFrameIsSearchedOnlyTowardsTheDestination) {
    const bool boundForC = GetParam();
    auto* source = transporterSource(2);
    source->interval().setConstant(8);
    NW_Way* a = addTrack("A", 10);
    auto* cell = add<Network>("Cell");
    auto inside = [&](NwObj* block, const char* name) {
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
    };
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    inside(entrance, "Entrance");
    auto* c = new NW_Way(nullptr, NwObj::modeDerive);
    inside(c, "C");
    ASSERT_EQ(Request("Length")
                  .number(20, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(c)->getElement())
                  .getErrorNumber(),
              0u);
    auto* exit = new Interface(nullptr, NwObj::modeDerive);
    inside(exit, "Exit");
    auto* drain = add<Drain>("Drain");
    connect(source, a);
    connect(a, entrance);
    connect(entrance, c);
    connect(c, exit);
    connect(exit, drain);
    TestMethod* keep = counter("KeepDistance");
    keep->core().setSource("param below: boolean\n"
                           ".Model.calls := .Model.calls + 1\n"
                           "if below then ?.Stopped := true end\n");
    run(12);
    Vehicle* first = live();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->element(), MatCarrier::carrierOf(c)->getElement());
    ASSERT_TRUE(first->setTargetPosition(5));
    runOn(16);
    auto* second = static_cast<Vehicle*>(transporter->findInstance(2));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->element(), MatCarrier::carrierOf(a)->getElement());
    ASSERT_EQ(Request("Destination")
                  .object(boundForC ? static_cast<NwObj*>(c) : drain)
                  .assign(*second)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("Distance").number(5).assign(*second).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(*second).getErrorNumber(), 0u);
    std::vector<double> calledAt;
    runOn(30, [&] {
        Interpreter::runPending();
        if (calls() > static_cast<std::int32_t>(calledAt.size()))
            calledAt.push_back(controller->now());
    });
    EXPECT_EQ(calledAt, std::vector<double>{boundForC ? 17.0 : 18.0}) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Destinations, InterfaceLookaheadTest, testing::Bool());

// Where the distance and its control are set: on the second transporter during the run, on
// their class before it, or on their class during the run.
enum class KeptBy { second, classBefore, classDuring };

// Two transporters 5 s apart over "X" (10 m) into "Y" (20 m), the second to keep a distance of 3
// with a control that stops it when it comes too close; the calls seen after each event, with
// whether the second was then below the distance to the first.
class UnitAheadTest : public VehicleRoutingTest, public testing::WithParamInterface<KeptBy> {
protected:
    void build() {
        auto* source = transporterSource(1);
        source->setNumber(2);
        source->interval().setConstant(5);
        x = addTrack("X", 10);
        y = addTrack("Y", 20);
        auto* drain = add<Drain>("Drain");
        connect(source, x);
        connect(x, y);
        connect(y, drain);
        keep = counter("KeepDistance");
        keep->core().setSource("param below: boolean\n"
                               ".Model.calls := .Model.calls + 1\n"
                               "if below then ?.Stopped := true end\n");
    }
    void keepDistance(Vehicle& vehicle) {
        ASSERT_EQ(Request("Distance").number(3).assign(vehicle).getErrorNumber(), 0u);
        ASSERT_EQ(Request("DistanceCtrl").object(keep).assign(vehicle).getErrorNumber(), 0u);
    }
    void findBoth() {
        first = live();
        second = static_cast<Vehicle*>(transporter->findInstance(2));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    // The first stops now; an event at `then` lets the run be taken there.
    void stopFirst(double then) {
        ASSERT_EQ(first->element(), MatCarrier::carrierOf(y)->getElement());
        ASSERT_EQ(Request("Stopped").boolean(true).assign(*first).getErrorNumber(), 0u);
        TestMethod* tick = method(frame, "Tick");
        tick->core().setSource("\n");
        ASSERT_EQ(Request("methcall")
                      .number(then - controller->now(), TransientObject::kindTime)
                      .call(*tick)
                      .getErrorNumber(),
                  0u);
    }
    std::function<void()> watchCalls() {
        return [this] {
            Interpreter::runPending();
            if (calls() > static_cast<std::int32_t>(seen.size()))
                seen.push_back(
                    {controller->now(),
                     Request("DistanceIsBelowLimit").call(*second).getObjectIfObject() == first});
        };
    }
    void expectSecondStandsAt(double position) {
        second->updatePosition(*controller, false);
        EXPECT_EQ(second->element(), MatCarrier::carrierOf(x)->getElement());
        EXPECT_NEAR(second->leadingSegment()->pos, position, 1e-9);
    }

    struct Call {
        double at;
        bool below;
    };
    NW_Way* x = nullptr;
    NW_Way* y = nullptr;
    TestMethod* keep = nullptr;
    Vehicle* first = nullptr;
    Vehicle* second = nullptr;
    std::vector<Call> seen;
};

// Kept by the second or, during the run or before it, by their class: the first, on Y at a gap
// of 4, stops at 12; the gap shrinks to 3 at 13, the control runs with true and the second stands
// with its front at 8 on X. Let go at 20, the first drives away and the control runs with false
// at once.
TEST_P(UnitAheadTest, TheUnitAheadOnTheNextTrackStoppingAndStartingCallsTheControlThen) {
    const KeptBy keptBy = GetParam();
    build();
    if (keptBy == KeptBy::classBefore) {
        keepDistance(*transporter);
    }
    run(6);
    findBoth();
    if (keptBy != KeptBy::classBefore) {
        keepDistance(keptBy == KeptBy::second ? *second : *transporter);
    }
    runOn(12, watchCalls());
    ASSERT_EQ(controller->now(), 12);
    stopFirst(20);
    runOn(20, watchCalls());
    ASSERT_EQ(controller->now(), 20);
    ASSERT_EQ(seen.size(), 1u) << console.output;
    EXPECT_EQ(seen[0].at, 13);
    EXPECT_TRUE(seen[0].below);
    expectSecondStandsAt(8);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*first).getErrorNumber(), 0u);
    runOn(25, watchCalls());
    ASSERT_EQ(seen.size(), 2u) << console.output;
    EXPECT_EQ(seen[1].at, 20);
    EXPECT_FALSE(seen[1].below);
}

// The first stops at 12; at 14, the gap already 2, their class is given the distance of 3 and the
// control: the second, which inherits both, is below at once and stands with its front at 9.
TEST_F(UnitAheadTest, ADistanceGivenToTheClassIsKeptAtOnceByItsUnits) {
    build();
    run(12);
    findBoth();
    stopFirst(14);
    runOn(14, watchCalls());
    ASSERT_EQ(controller->now(), 14);
    keepDistance(*transporter);
    runOn(20, watchCalls());
    ASSERT_EQ(seen.size(), 1u) << console.output;
    EXPECT_EQ(seen[0].at, 14);
    EXPECT_TRUE(seen[0].below);
    expectSecondStandsAt(9);
}

INSTANTIATE_TEST_SUITE_P(KeptByTheSecondOrItsClass, UnitAheadTest,
                         testing::Values(KeptBy::second, KeptBy::classBefore, KeptBy::classDuring));

// A transporter alone on a ring of two tracks, with a distance longer than the ring: the
// search ends at the track it started from and finds no unit.
TEST_F(VehicleRoutingTest, OnARingWithoutUnitsTheSearchEndsAndFindsNone) {
    auto* source = transporterSource(1);
    NW_Way* x = addTrack("X", 10);
    NW_Way* y = addTrack("Y", 10);
    connect(source, x);
    connect(x, y);
    connect(y, x);
    TestMethod* near = counter("Near");
    run(3);
    Vehicle* vehicle = live();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Distance").number(100).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("DistanceCtrl").object(near).assign(*vehicle).getErrorNumber(), 0u);
    runOn(45);
    Interpreter::runPending();
    EXPECT_EQ(calls(), 0) << console.output;
    EXPECT_EQ(controller->now(), 45);
    ASSERT_EQ(live(), vehicle);
    EXPECT_TRUE(vehicle->element() == MatCarrier::carrierOf(x)->getElement() ||
                vehicle->element() == MatCarrier::carrierOf(y)->getElement());
}

} // namespace
