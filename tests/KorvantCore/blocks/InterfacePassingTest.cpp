/*
 * Builds small networks in which stations, places and flow controls are joined through frame
 * interfaces, and checks that lookups, waiting and routing behave as if the interfaces were looked
 * through. The fixture's helpers create named objects inside a given frame; a test then joins
 * them, registers something that waits, and compares both sides of that relation: the blocking
 * list of what is waited for and the list kept by what waits. Choices are made through the static
 * `MatCarrierSelection::routedUnit`, which has to be set just before a choice and set back after
 * it. Some tests call the event and take-over handlers directly, while others run the simulation
 * and count the parts that arrive.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/RandomIterator.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/blocks/JoinedModelTest.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The helpers return raw pointers to objects that have already been inserted in a location. They
// check with EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile
// in a function that returns a pointer. A failed insertion is therefore reported, but the test
// goes on with the pointer.
class InterfacePassingTest : public JoinedModelTest {
protected:
    Network* frameIn(Network* location, const char* name) {
        auto* made = new Network(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(location->insertChild(made, false)) << name;
        return made;
    }
    Interface* interfaceIn(Network* location, const char* name) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(location->insertChild(made, false)) << name;
        return made;
    }
    // `TestNode` takes its name in the constructor, so the separate `setName` step of the
    // neighbouring helpers is not needed here.
    TestNode* nodeIn(Network* location, const char* name) {
        auto* made = new TestNode(name);
        EXPECT_TRUE(location->insertChild(made, false)) << name;
        return made;
    }
    Place* placeIn(Network* location, const char* name) {
        auto* made = new Place(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(location->insertChild(made, false)) << name;
        return made;
    }
    // Makes a connector with exactly the given ends, without going through `connect`. The ends are
    // set first, since `attachToNodes` takes no arguments and works with the ends the connector
    // has. The connector goes into `frame`, so this suits nodes that lie there; the result is
    // returned so that a caller can still set its end flags.
    NwArc* join(BaseNode* from, BaseNode* to) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        EXPECT_TRUE(frame->insertChild(arc, false));
        return arc;
    }
    // The unit is adopted by `root` and stands on no station. That is enough for tests that only
    // need something to register as waiting or to be routed.
    MatToken* newUnit() {
        auto* unit = new Piece(nullptr, NwObj::modeDerive);
        EXPECT_TRUE(root->adopt(unit, false));
        return unit;
    }
    // Whether the unit or flow control waits at the place.
    static bool waitsAt(TolvaneObject& waiting, Place* place) {
        // This asks the place's side of the relation, not the list kept by the waiting object. A
        // carrier without a blocking list counts as having nobody waiting, so the answer is false
        // and not a crash.
        BlockingList* list = MatCarrier::carrierOf(place)->blockingList();
        return list && list->contains(&waiting);
    }
    // The pending unblock events of the interface.
    int pendingUnblocks(const Interface* gate) const {
        // Counting in the event list, instead of asking the interface for its one pending event,
        // is what lets a test notice a second event scheduled by mistake.
        int count = 0;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            // Dead records can still be met in the list and must not count. The receiver is
            // compared as well, so that unblock events of another interface do not raise the
            // number.
            if (!record.isDead() && record.type == Interface::unblockEventType &&
                record.receiver->getOLObject() == gate)
                ++count;
        });
        return count;
    }
};

TEST_F(InterfacePassingTest, ConnectorsThroughThreeNestedFramesResolveToTheStations) {
    // The chain runs from Station and Second to Outer's interface, on to Middle's, then Inner's,
    // and ends at Deep. Four connectors lie between Station and Deep, one for each step.
    Network* outer = frameIn(frame, "Outer");
    Network* middle = frameIn(outer, "Middle");
    Network* inner = frameIn(middle, "Inner");
    Interface* outerIn = interfaceIn(outer, "In");
    Interface* middleIn = interfaceIn(middle, "In");
    Interface* innerIn = interfaceIn(inner, "In");
    TestNode* station = nodeIn(frame, "Station");
    TestNode* second = nodeIn(frame, "Second");
    TestNode* deep = nodeIn(inner, "Deep");
    NwArc* first = connect(station, outerIn);
    ASSERT_NE(first, nullptr);
    // The limit is raised before Second is joined, so that the outermost interface may take both
    // entering connectors.
    outerIn->setMaxConnections(2);
    ASSERT_NE(connect(second, outerIn), nullptr);
    ASSERT_NE(connect(outerIn, middleIn), nullptr);
    ASSERT_NE(connect(middleIn, innerIn), nullptr);
    NwArc* last = connect(innerIn, deep);
    ASSERT_NE(last, nullptr);

    // `getRealSuccessor` gives the node at the far end of the chain, while `resolveTarget` gives
    // the connector that reaches it. From the first connector these are Deep and the last
    // connector, three interfaces further on.
    EXPECT_EQ(first->getRealSuccessor(nullptr), deep);
    EXPECT_EQ(first->resolveTarget(nullptr), last);
    EXPECT_EQ(last->getRealPredecessor(), station) << "the first outer connector decides";
    // Numbers count from 1, and 0 gives the same answer as 1. With two connectors entering, 0 and
    // 1 give Station and 2 gives Second. On the other side there is one connector, so 2 is past
    // the end and gives null.
    EXPECT_EQ(outerIn->getPredecessor(0), station);
    EXPECT_EQ(outerIn->getPredecessor(1), station);
    EXPECT_EQ(outerIn->getPredecessor(2), second);
    EXPECT_EQ(outerIn->getSuccessor(0, nullptr), deep);
    EXPECT_EQ(outerIn->getSuccessor(1, nullptr), deep);
    EXPECT_EQ(outerIn->getSuccessor(2, nullptr), nullptr);

    // Predecessor and successor numbers see through the interfaces.
    EXPECT_EQ(deep->indexOfPredecessorFrom(station), 1);
    // Deep has a single entering connector, and both stations lie behind it. Second is therefore
    // found over the same connector as Station, although Station alone decides what
    // `getRealPredecessor` answers.
    EXPECT_EQ(deep->predecessorArcFrom(second), last);
    EXPECT_EQ(station->indexOfSuccessorTo(deep), 1);
    // `predecessors().at` counts from 0, unlike `getPredecessor`: Second's connector is `at(1)`
    // here but number 2 above.
    EXPECT_EQ(outerIn->findPredecessorArcFrom(second), outerIn->predecessors().at(1));
    // Deep lies behind the interface, so a search on the entering side must not find it.
    EXPECT_EQ(innerIn->findPredecessorArcFrom(deep), nullptr);

    // The text is asked of the innermost interface, so the walk has to climb through two more
    // interfaces before it meets the stations.
    std::optional<std::string> text = innerIn->externalConnectionsText();
    ASSERT_TRUE(text);
    // Objects outside the frame holding the interface's frame are named by their whole path.
    EXPECT_EQ(*text, "External connected objects:\n - " + *station->getPath() + "\n - " +
                         *second->getPath());
}

TEST_F(InterfacePassingTest, ExternalConnectionsOfInterfacesJoinedInARingEndTheWalk) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Interface* a = interfaceIn(frame, "A");
    Interface* b = interfaceIn(frame, "B");
    TestNode* station = nodeIn(frame, "Station");
    // The pair type is written out on the first entry so that the plain braces of the others can
    // be deduced. A and B feed each other, and Station feeds A from outside the ring.
    for (auto [from, to] : {std::pair<BaseNode*, BaseNode*>{a, b}, {b, a}, {station, a}}) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        ASSERT_TRUE(frame->insertChild(arc, false));
    }
    ASSERT_TRUE(gate->makeEntrance(false));
    auto* outerArc = new NwArc(nullptr, NwObj::modeDerive);
    outerArc->setEnds(a, gate);
    // The connector leads to the interface inside the cell but is drawn to the cell itself. The
    // connector lies in `frame`, where the cell is A's neighbour, while the interface is one level
    // deeper.
    outerArc->setDrawnEnds(a, cell);
    outerArc->attachToNodes();
    ASSERT_TRUE(frame->insertChild(outerArc, false));
    // From the gate the walk comes to A, which is entered from B and from Station. Going on
    // through B leads back to A and to Station once more, which gives the second entry. The walk
    // has to stop at the ring and may still list a station twice.
    std::optional<std::string> text = gate->externalConnectionsText();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "External connected objects:\n - Station\n - Station")
        << "the station, reached inside the ring and beside it";
}

TEST_F(InterfacePassingTest, LookupsOfInterfacesJoinedInARingEndTheWalk) {
    Interface* a = interfaceIn(frame, "A");
    Interface* b = interfaceIn(frame, "B");
    // Station is joined to nothing, so a search for it follows the ring until it recognises that
    // it has come round. A walk that did not keep track of this would not return.
    TestNode* station = nodeIn(frame, "Station");
    for (auto [from, to] : {std::pair<BaseNode*, BaseNode*>{a, b}, {b, a}}) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        ASSERT_TRUE(frame->insertChild(arc, false));
    }
    EXPECT_EQ(a->findSuccessorArcTo(station), nullptr);
    EXPECT_EQ(a->findPredecessorArcFrom(station), nullptr);
    EXPECT_EQ(a->findSuccessorArcOfCarrier(station), nullptr);

    MatToken* unit = newUnit();
    // Both settings are tried because they register a unit in different ways: a blocking rule
    // follows the chosen successor, a non-blocking one goes to every successor. Each way has to
    // end in the ring by itself.
    for (bool blocking : {true, false}) {
        a->exitStrategy().setBlocking(blocking);
        b->exitStrategy().setBlocking(blocking);
        EXPECT_FALSE(a->registerArrivingUnit(controller, *unit, nullptr, nullptr, true));
        EXPECT_FALSE(a->registerArrivingUnit(controller, *unit, nullptr, nullptr, false));
        EXPECT_TRUE(unit->blockers().empty()) << "a unit at a ring registers nowhere";
    }
    // The same ring is walked against its direction here, looking for a real node in front of the
    // interface.
    EXPECT_FALSE(a->registerAtRealPredecessor(controller, *unit));
}

TEST_F(InterfacePassingTest, CarriersAreFoundThroughTheInterfaces) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Place* before = placeIn(frame, "Before");
    Place* inside = placeIn(cell, "Inside");
    NwArc* entering = connect(before, gate);
    ASSERT_NE(entering, nullptr);
    NwArc* through = connect(gate, inside);
    ASSERT_NE(through, nullptr);
    MatCarrier* insideCarrier = MatCarrier::carrierOf(inside);
    // The search accepts either the place's carrier or that carrier's element as the thing to look
    // for, and both lead to the same connector.
    EXPECT_EQ(gate->findSuccessorArcOfCarrier(insideCarrier), through);
    EXPECT_EQ(gate->findSuccessorArcOfCarrier(insideCarrier->getElement()), through);
    EXPECT_EQ(gate->findPredecessorArcOfCarrier(MatCarrier::carrierOf(before)), entering);
    // The inner place lies behind the interface, so looking for it among the predecessors gives
    // nothing.
    EXPECT_EQ(gate->findPredecessorArcOfCarrier(insideCarrier), nullptr);
}

// A unit that cannot pass on waits where the way through the interface leads: with a blocking
// exit strategy at the successor chosen now, and at the interface too while the rule may still
// choose another; without blocking at every successor.
TEST_F(InterfacePassingTest, AUnitWaitsWhereTheWayThroughTheInterfaceLeads) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Place* first = placeIn(cell, "First");
    Place* second = placeIn(cell, "Second");
    ASSERT_NE(connect(nodeIn(frame, "Station"), gate), nullptr);
    ASSERT_NE(connect(gate, first), nullptr);
    ASSERT_NE(connect(gate, second), nullptr);
    // A cyclic rule could pick the other place next time. That is the case in which the unit has
    // to wait at the interface as well as at the chosen place.
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);

    MatToken* unit = newUnit();
    // The rule is told through this static member which unit it is choosing for. It is set back
    // right after the choice, since it would otherwise still name this unit when another choice is
    // made. The choice itself is needed first, so that there is a successor chosen now.
    MatCarrierSelection::routedUnit = unit;
    ASSERT_NE(gate->exitStrategy().chooseSuccessor(), nullptr);
    MatCarrierSelection::routedUnit = nullptr;
    EXPECT_FALSE(gate->registerArrivingUnit(controller, *unit, nullptr, nullptr, false))
        << "places take units only when any target is asked";
    EXPECT_TRUE(unit->blockers().empty());
    // With the last argument true the same call succeeds. The unit now becomes the one that holds
    // the way through the interface.
    EXPECT_TRUE(gate->registerArrivingUnit(controller, *unit, nullptr, nullptr, true));
    EXPECT_EQ(gate->blockedNode(), unit);
    // Comparing the two answers for inequality means that the unit waits at exactly one of the
    // places, without fixing which of them the rule picked.
    EXPECT_NE(waitsAt(*unit, first), waitsAt(*unit, second)) << "the successor chosen now";
    // The two entries are the interface and the one chosen place.
    EXPECT_EQ(unit->blockers().count(), 2u);
    EXPECT_TRUE(gate->registerArrivingUnit(controller, *unit, nullptr, nullptr, true));
    EXPECT_EQ(unit->blockers().count(), 2u) << "registered once";

    MatToken* other = newUnit();
    // This returns true although the last argument is false, as in the call refused earlier. The
    // difference is that the way is now held, so the second unit registers at the interface and
    // goes no further: one entry in place of two.
    EXPECT_TRUE(gate->registerArrivingUnit(controller, *other, nullptr, nullptr, false));
    EXPECT_TRUE(gate->blockingList()->contains(other)) << "the way is the first unit's";
    EXPECT_EQ(other->blockers().count(), 1u);
    // Both units are taken off their lists before the rule is changed. A way still held from the
    // blocking half would otherwise influence the non-blocking half.
    unit->clearBlockingEntries();
    other->clearBlockingEntries();

    gate->exitStrategy().setBlocking(false);
    MatToken* free = newUnit();
    EXPECT_TRUE(gate->registerArrivingUnit(controller, *free, nullptr, nullptr, true));
    // Without blocking there is no standing choice to wait for. The unit is listed at both places
    // and not at the interface, so whichever place frees up first can wake it.
    EXPECT_TRUE(waitsAt(*free, first));
    EXPECT_TRUE(waitsAt(*free, second));
    EXPECT_FALSE(gate->blockingList()->contains(free));
    free->clearBlockingEntries();
}

// Parts come each second through a place of 1 s to two places of 10 s, shared out cyclically
// by a frame's entrance or by the feeding place itself. A part that finds both busy waits for
// the two places behind the entrance, whether or not the entrance's rule blocks, and goes on
// when one frees up: as many parts pass as when the feeding place shares them out.
class SharedOutThroughTheEntranceTest : public InterfacePassingTest,
                                        public testing::WithParamInterface<bool> {
protected:
    // Source -> feeder -> the two places, through the entrance of a frame or straight; the
    // drain behind the places.
    Drain* sharedOut(const std::string& name, bool throughEntrance) {
        // Each object's name starts with the given prefix, as in FramedFeeder and StraightFeeder,
        // so that both layouts can stand in one model and be run together.
        Place* feeder = add<Place>((name + "Feeder").c_str());
        MatCarrier::carrierOf(feeder)->procTime().setConstant(1);
        connect(addSource((name + "Source").c_str(), 1), feeder);
        Network* location = throughEntrance ? frameIn(frame, (name + "Cell").c_str()) : frame;
        Interface* entrance = throughEntrance ? interfaceIn(location, "Entrance") : nullptr;
        if (entrance) {
            EXPECT_NE(connect(feeder, entrance), nullptr);
        }
        auto* drain = new Drain(nullptr, NwObj::modeDerive);
        drain->setName((name + "Drain").c_str(), 4);
        EXPECT_TRUE(location->insertChild(drain, false));
        // Two places of 10 s can take two parts in 10 s, while ten are offered in that time. The
        // feeder is therefore blocked for much of the run, which is the situation to be compared.
        for (const char* side : {"Left", "Right"}) {
            Place* place = placeIn(location, (name + side).c_str());
            MatCarrier::carrierOf(place)->procTime().setConstant(10);
            // The cast gives both branches of the conditional a common type, since an interface
            // and a place are different classes.
            EXPECT_NE(connect(entrance ? static_cast<NwObj*>(entrance) : feeder, place), nullptr);
            EXPECT_NE(connect(place, drain), nullptr);
        }
        // The rule to be set is that of the object in front of the two places: the entrance if
        // there is one, the feeder if not. In the framed layout the feeder has the entrance as its
        // one successor, and its own rule is left as it is.
        MatCarrierSelection& rule =
            entrance ? entrance->exitStrategy() : *MatCarrier::carrierOf(feeder)->exitStrategy();
        rule.setKind(MatCarrierSelection::cyclic);
        rule.setBlocking(GetParam());
        return drain;
    }
};

TEST_P(SharedOutThroughTheEntranceTest, AsManyPartsPassAsWhenTheFeederSharesThemOut) {
    // Both layouts are built before the single run, so they are compared under the same clock.
    Drain* throughEntrance = sharedOut("Framed", true);
    Drain* straight = sharedOut("Straight", false);
    run(200);
    const auto taken = [](Drain* drain) {
        return Request("StatNumIn").call(*drain->getCarrier()).getInteger();
    };
    // Each place can finish at most 200 / 10 = 20 parts, so 40 is the upper limit and 30 leaves
    // room for the start. Without this lower limit two layouts that both got stuck would count as
    // equal.
    EXPECT_GT(taken(straight), 30);
    EXPECT_EQ(taken(throughEntrance), taken(straight));
}

INSTANTIATE_TEST_SUITE_P(Rules, SharedOutThroughTheEntranceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Blocking" : "NotBlocking";
                         });

// A flow control that begins to wait in front of an interface with a blocking exit rule holds
// the way through it and waits at the places behind it; a second one waits at the interface.
TEST_F(InterfacePassingTest, AFlowControlThatBeginsToWaitRegistersBeyondTheInterface) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Place* first = placeIn(cell, "First");
    Place* second = placeIn(cell, "Second");
    // The limit is lifted before the flow controls are made, because `flowIn` joins each of them
    // to the same interface.
    gate->setMaxConnections(-1);
    auto flowIn = [&](const char* name) {
        auto* made = new FlowCtrl(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(frame->insertChild(made, false)) << name;
        EXPECT_NE(connect(made, gate), nullptr) << name;
        return made;
    };
    FlowCtrl* flow = flowIn("Flow");
    FlowCtrl* later = flowIn("Later");
    ASSERT_NE(connect(gate, first), nullptr);
    ASSERT_NE(connect(gate, second), nullptr);
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);

    MatToken* unit = newUnit();
    // The flow control had no waiting unit before, so this is the moment at which it begins to
    // wait and registers itself further on.
    flow->addBlocked(unit);
    EXPECT_TRUE(gate->blockingList()->contains(flow));
    EXPECT_EQ(gate->blockedNode(), flow);
    // A single unit waits at the chosen place alone, but the flow control is registered at both
    // places although the rule blocks.
    for (Place* place : {first, second})
        EXPECT_TRUE(waitsAt(*flow, place)) << place->getName();
    // `blockedByList` takes this pointer as a second result. It is needed for the call and is not
    // looked at afterwards.
    double* begin = nullptr;
    BlockedByList* waitsFor = flow->blockedByList(begin);
    EXPECT_TRUE(waitsFor->contains(gate));
    EXPECT_EQ(waitsFor->count(), 3u) << "the interface and both places";
    // The way is held by the flow control and not by the unit itself. The unit gets a connector
    // because it waits at the holder, while a unit that does not is refused.
    EXPECT_NE(gate->chooseExitConnector(unit), nullptr) << "the unit waits for the flow control";
    MatToken* stranger = newUnit();
    EXPECT_EQ(gate->chooseExitConnector(stranger), nullptr) << "the way is the flow control's";

    MatToken* next = newUnit();
    // The way is already held, so the second flow control stops at the interface and is not passed
    // on to the places.
    later->addBlocked(next);
    EXPECT_TRUE(gate->blockingList()->contains(later));
    EXPECT_FALSE(waitsAt(*later, first));
    EXPECT_EQ(later->blockedByList(begin)->count(), 1u) << "only the interface";

    // The only waiting unit goes, so the flow control leaves both the interface and the places.
    // The way becomes free and is not handed to the second flow control, although that one is
    // still listed.
    flow->releaseBlocked(unit);
    EXPECT_EQ(gate->blockedNode(), nullptr);
    EXPECT_FALSE(waitsAt(*flow, first));
    later->releaseBlocked(next);
    EXPECT_TRUE(gate->blockingList()->empty());
}

// A flow control that begins to wait for a two-lane track, directly or through an interface,
// waits on the lane the connector's end at the track attaches to.
struct LaneWaitCase {
    // This text becomes the last part of the test's name, so it has to be unique within the list
    // and consist of characters allowed there.
    const char* name;
    bool throughInterface;
    // Says both how the connector's flag is set and which lane is expected: false stands for lane
    // A, true for lane B.
    bool reverseLane;
};

class FlowControlWaitsOnLaneTest : public InterfacePassingTest,
                                   public testing::WithParamInterface<LaneWaitCase> {};

TEST_P(FlowControlWaitsOnLaneTest, TheConnectorsLaneBitNamesTheLane) {
    const LaneWaitCase& row = GetParam();
    auto* flow = new FlowCtrl(nullptr, NwObj::modeDerive);
    flow->setName("Flow", 4);
    ASSERT_TRUE(frame->insertChild(flow, false));
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    track->setName("Track", 4);
    ASSERT_TRUE(frame->insertChild(track, false));
    // This is the node the last connector starts from. It is the flow control itself, or the
    // interface when one is put in between.
    BaseNode* before = flow;
    if (row.throughInterface) {
        Interface* gate = interfaceIn(frame, "Gate");
        join(flow, gate);
        before = gate;
    }
    // The flag is set on the connector that ends at the track, also when an interface lies in
    // between. It has to be set before the flow control begins to wait, because the lane is picked
    // at that time.
    join(before, track)->setEndFlag(NwArc::flipSucc, row.reverseLane);

    MatToken* unit = newUnit();
    flow->addBlocked(unit);
    // The two lanes have blocking lists of their own, so the track's carrier is taken as a twin
    // carrier and each lane is asked separately.
    auto& twin = static_cast<TwinCarrier&>(*MatCarrier::carrierOf(track));
    auto waitsOn = [&](PE_PassiveLane& lane) {
        BlockingList* list = lane.blockingList();
        return list && list->contains(flow);
    };
    // Both lanes are checked, so a flow control that registers on both of them fails as well as
    // one that picks the wrong lane.
    EXPECT_EQ(waitsOn(twin.laneA()), !row.reverseLane);
    EXPECT_EQ(waitsOn(twin.laneB()), row.reverseLane);
    flow->releaseBlocked(unit);
    EXPECT_FALSE(waitsOn(twin.laneA()) || waitsOn(twin.laneB()));
}

INSTANTIATE_TEST_SUITE_P(Lanes, FlowControlWaitsOnLaneTest,
                         testing::Values(LaneWaitCase{"directlyOnLaneA", false, false},
                                         LaneWaitCase{"directlyOnLaneB", false, true},
                                         LaneWaitCase{"throughAnInterfaceOnLaneA", true, false},
                                         LaneWaitCase{"throughAnInterfaceOnLaneB", true, true}),
                         ParamName<&LaneWaitCase::name>());

// Once a flow control lets one of its waiting units go, an interface no longer holds its way
// for it, though other units still wait and it still waits at the places beyond.
TEST_F(InterfacePassingTest, AFlowControlThatReleasesAUnitGivesUpTheWayThroughTheInterface) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Place* first = placeIn(cell, "First");
    auto* flow = new FlowCtrl(nullptr, NwObj::modeDerive);
    flow->setName("Flow", 4);
    ASSERT_TRUE(frame->insertChild(flow, false));
    ASSERT_NE(connect(flow, gate), nullptr);
    ASSERT_NE(connect(gate, first), nullptr);
    ASSERT_NE(connect(gate, placeIn(cell, "Second")), nullptr);
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);

    MatToken* unit = newUnit();
    MatToken* next = newUnit();
    flow->addBlocked(unit);
    // The second unit is what makes the case: after the first one is released the flow control
    // still has a reason to wait.
    flow->addBlocked(next);
    ASSERT_EQ(gate->blockedNode(), flow);
    double* begin = nullptr;
    // This list is kept and asked again after each release, so the later checks show how the
    // entries change.
    BlockedByList* waitsFor = flow->blockedByList(begin);
    ASSERT_TRUE(waitsFor->contains(gate));

    // Releasing one of two units takes the flow control off the interface's list and opens the
    // way, but leaves its entry at the place.
    flow->releaseBlocked(unit);
    EXPECT_EQ(gate->blockedNode(), nullptr);
    EXPECT_FALSE(gate->blockingList()->contains(flow));
    EXPECT_FALSE(waitsFor->contains(gate));
    EXPECT_TRUE(waitsAt(*flow, first)) << "the places beyond are still waited for";
    // One unit is left on the flow control's own list. When that one goes too, the last entries in
    // the other direction are removed with it.
    EXPECT_EQ(flow->blockingList()->count(), 1u);
    flow->releaseBlocked(next);
    EXPECT_TRUE(waitsFor->empty());
}

// A place that frees up but cannot take any of the flow control's units: the flow control stops
// waiting for it, and the interface in between no longer holds the way for it.
TEST_F(InterfacePassingTest, AFlowControlThatNothingCanLeaveForAPlaceGivesUpTheWayToIt) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    Place* first = placeIn(cell, "First");
    Place* second = placeIn(cell, "Second");
    auto* flow = new FlowCtrl(nullptr, NwObj::modeDerive);
    flow->setName("Flow", 4);
    ASSERT_TRUE(frame->insertChild(flow, false));
    ASSERT_NE(connect(flow, gate), nullptr);
    for (Place* place : {first, second}) {
        ASSERT_NE(connect(gate, place), nullptr);
        // With their entrances locked the places refuse every unit. Unblocking the flow control
        // then cannot move anything, which is the case wanted here.
        ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*place));
    }
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);
    MatToken* unit = newUnit();
    flow->addBlocked(unit);
    ASSERT_EQ(gate->blockedNode(), flow);
    ASSERT_TRUE(waitsAt(*flow, first));

    // This plays the part of the first place freeing up, called directly instead of through an
    // event. Nothing can leave, so the flow control drops this place and keeps waiting at the
    // second.
    EXPECT_FALSE(flow->unblock(controller, MatCarrier::carrierOf(first)->getElement(), false));
    EXPECT_FALSE(waitsAt(*flow, first));
    EXPECT_TRUE(waitsAt(*flow, second));
    // The interface is given up although one of the places behind it is still waited for, so other
    // objects are not kept out by a flow control that cannot move.
    EXPECT_EQ(gate->blockedNode(), nullptr);
    double* begin = nullptr;
    EXPECT_FALSE(flow->blockedByList(begin)->contains(gate));
    flow->releaseBlocked(unit);
}

// A flow control that copies to all its successors waits at all of them again before it stops
// waiting for the one that freed up.
TEST_F(InterfacePassingTest, ACopyingFlowControlWaitsAtItsOtherSuccessorsAgainWhenOneFreesUp) {
    Place* first = placeIn(frame, "First");
    Place* second = placeIn(frame, "Second");
    auto* flow = new FlowCtrl(nullptr, NwObj::modeDerive);
    flow->setName("Flow", 4);
    ASSERT_TRUE(frame->insertChild(flow, false));
    for (Place* place : {first, second}) {
        ASSERT_NE(connect(flow, place), nullptr);
        ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*place));
    }
    // With this strategy a unit needs all the successors at once, so waiting at just one of them
    // is not enough.
    flow->setKind(FlowCtrl::exitSide, FlowStrategy::allSuccessors);
    MatToken* unit = newUnit();
    flow->addBlocked(unit);
    ProdElement* secondElement = MatCarrier::carrierOf(second)->getElement();
    // The entry at the second place is removed by hand, so that a new registration can be seen.
    // The flow control now waits at the first place only.
    secondElement->releaseBlocked(flow);
    ASSERT_FALSE(waitsAt(*flow, second));

    // The waiting moves from the first place to the second. The flow control registers everywhere
    // again and is then taken off the place that called it.
    EXPECT_FALSE(flow->unblock(controller, MatCarrier::carrierOf(first)->getElement(), false));
    EXPECT_TRUE(waitsAt(*flow, second));
    EXPECT_FALSE(waitsAt(*flow, first));
    flow->releaseBlocked(unit);
}

TEST_F(InterfacePassingTest, AnObjectWaitingAtTheInterfaceHoldsTheWayUntilItIsReleased) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* inside = nodeIn(cell, "Inside");
    TestNode* station = nodeIn(frame, "Station");
    ASSERT_NE(connect(station, gate), nullptr);
    NwArc* through = connect(gate, inside);
    ASSERT_NE(through, nullptr);
    TestNode* first = nodeIn(frame, "First");
    TestNode* second = nodeIn(frame, "Second");
    TestNode* third = nodeIn(frame, "Third");

    // The interface answers with itself as the object at which the caller now waits.
    EXPECT_EQ(gate->addBlocked(first), gate);
    // Both objects are on the list, but the way belongs to the one that came first.
    gate->addBlocked(second);
    EXPECT_EQ(gate->blockedNode(), first);
    EXPECT_EQ(gate->chooseExitConnector(second), nullptr) << "the way is the first one's";
    EXPECT_EQ(gate->chooseExitConnector(first), through);

    gate->releaseBlocked(second);
    EXPECT_EQ(pendingUnblocks(gate), 0) << "releasing another object schedules nothing";
    // The second object is put back so that somebody is still waiting when the holder leaves; that
    // is when a wake-up is needed.
    gate->addBlocked(second);
    // Releasing the holder clears the way and schedules an unblock event for the current time. The
    // way is not passed on to the second object by this; it is open, and the second object can now
    // get a connector.
    gate->releaseBlocked(first);
    EXPECT_EQ(gate->blockedNode(), nullptr);
    EXPECT_EQ(pendingUnblocks(gate), 1);
    ASSERT_NE(gate->pendingUnblock(), nullptr);
    EXPECT_EQ(gate->pendingUnblock()->time, controller->now());
    EXPECT_EQ(gate->chooseExitConnector(second), through);

    // The free way goes to the next object that registers. The third one gets it, although the
    // second has been on the list for longer.
    gate->addBlocked(third);
    EXPECT_EQ(gate->blockedNode(), third);
    gate->releaseBlocked(third);
    EXPECT_EQ(pendingUnblocks(gate), 1) << "one unblock event while one is pending";

    // The handler is called directly, without running the simulation. It clears the interface's
    // note of a pending event, so that a later release can schedule a new one.
    gate->onEvent(*gate->pendingUnblock(), *controller);
    EXPECT_EQ(gate->pendingUnblock(), nullptr);
    gate->releaseBlocked(second);
}

// A unit that passed the interface, confirmed by the station before it or by the interface's
// own exit strategy, wakes the objects waiting there.
TEST_F(InterfacePassingTest, AUnitThatPassedWakesTheObjectsWaitingAtTheInterface) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* station = nodeIn(frame, "Station");
    ASSERT_NE(connect(station, gate), nullptr);
    ASSERT_NE(connect(gate, nodeIn(cell, "First")), nullptr);
    ASSERT_NE(connect(gate, nodeIn(cell, "Second")), nullptr);
    // This stands in for the station's exit strategy. It is made on the stack with the station as
    // its node, so that its reports can be triggered without moving a unit.
    MatCarrierSelection leaving(*station, nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(leaving.blocking());
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    // Each check needs a fresh choice, because reporting a unit as gone uses up the standing one.
    // The helper sets the unit, asks the rule, clears the unit again and returns the chosen node,
    // or null if there was no connector.
    auto choose = [&] {
        MatCarrierSelection::routedUnit = unit;
        NwArc* chosen = gate->exitStrategy().chooseSuccessor();
        MatCarrierSelection::routedUnit = nullptr;
        EXPECT_NE(chosen, nullptr);
        return chosen ? static_cast<Node*>(chosen->succNode()) : nullptr;
    };

    // Nobody is registered at the interface yet, so the report must not produce an event.
    leaving.unitLeftTo(*unit, choose());
    EXPECT_EQ(gate->pendingUnblock(), nullptr) << "nobody waits";

    TestNode* waiting = nodeIn(frame, "Waiting");
    gate->addBlocked(waiting);
    // Here the interface's own exit strategy reports the passage, and the next one further down
    // comes from the station's strategy again. Either way there must be one unblock event.
    EXPECT_TRUE(gate->exitStrategy().leadsTo(*unit, choose()));
    EXPECT_EQ(pendingUnblocks(gate), 1);
    // The event comes; the object waiting still holds the way.
    EventRecord* wake = gate->pendingUnblock();
    // The record was fetched beforehand, because the handler clears the interface's pointer to it.
    gate->onEvent(*wake, *controller);
    // The handler was called by hand, so the record is still in the event list. Without cancelling
    // it, the count after the next passage would be 2 and not 1.
    controller->cancelEvent(wake);
    EXPECT_EQ(gate->pendingUnblock(), nullptr);

    leaving.unitLeftTo(*unit, choose());
    EXPECT_EQ(pendingUnblocks(gate), 1);
    gate->releaseBlocked(waiting);
}

// The way through a frame's entrance is reserved by hand for an object elsewhere: the part on
// the place before the entrance, or the flow control the part waits at, waits, with one drain
// behind the entrance or two, whether or not the entrance's rule blocks. Released, the
// reservation wakes what waits, and the part passes on.
struct HandReservationCase {
    const char* name;
    // Either 1 or 2, since the test has just the names Left and Right to give.
    int drainsInside;
    bool blocking;
    // The default lets the rows without a flow control leave this value out.
    bool throughFlowControl = false;
};

class HandReservationTest : public InterfacePassingTest,
                            public testing::WithParamInterface<HandReservationCase> {};

TEST_P(HandReservationTest, ThePartWaitingBeforeTheEntranceGoesOnWhenItIsReleased) {
    const HandReservationCase& row = GetParam();
    Node* before = nullptr;
    if (row.throughFlowControl) {
        before = add<FlowCtrl>("Before");
    } else {
        auto* place = add<Place>("Before");
        // The part needs a second on the place, so it is ready to leave long before the first
        // check.
        MatCarrier::carrierOf(place)->procTime().setConstant(1);
        before = place;
    }
    // The checks count on a single part: first 1 on its holder and 0 passed, later 0 on the holder
    // and 1 passed.
    NwSource* source = addSource("Source", 1, 1);
    connect(source, before);
    // A flow control holds no part: it stays on the source.
    Node* holder = row.throughFlowControl ? static_cast<Node*>(source) : before;
    std::vector<Node*> inside;
    for (int i = 0; i < row.drainsInside; ++i)
        inside.push_back(namedBlock<Drain>(i == 0 ? "Left" : "Right"));
    Interface* entrance = addCyclicEntrance(before, inside, row.blocking);
    // The sum over the drains is taken because it does not matter to which of them the cyclic rule
    // sends the part.
    const auto passed = [&] {
        std::int64_t count = 0;
        for (Node* drain : inside)
            count += Request("StatNumIn").call(*drain->getCarrier()).getInteger();
        return count;
    };
    // This place is joined to nothing. It serves only as the object that holds the way.
    auto* elsewhere = add<Place>("Elsewhere");
    reset();
    // The way is reserved after the reset and before the run, so it is already held when the part
    // arrives.
    entrance->addBlocked(elsewhere);
    runOn(20);
    ASSERT_EQ(passed(), 0) << "the way is Elsewhere's";
    ASSERT_EQ(MatCarrier::carrierOf(holder)->unitCount(), 1u);

    // No part has passed, so nothing but this release can start the waiting one again. The part's
    // departure afterwards shows that the wake-up reached it.
    entrance->releaseBlocked(elsewhere);
    runOn(40);
    EXPECT_EQ(passed(), 1);
    EXPECT_EQ(MatCarrier::carrierOf(holder)->unitCount(), 0u);
}

// The eight rows combine one or two drains, a blocking or non-blocking rule, and a part waiting
// directly or behind a flow control.
INSTANTIATE_TEST_SUITE_P(
    Entrances, HandReservationTest,
    testing::Values(HandReservationCase{"OneDrainBlocking", 1, true},
                    HandReservationCase{"OneDrainNotBlocking", 1, false},
                    HandReservationCase{"TwoDrainsBlocking", 2, true},
                    HandReservationCase{"TwoDrainsNotBlocking", 2, false},
                    HandReservationCase{"FlowOneDrainBlocking", 1, true, true},
                    HandReservationCase{"FlowOneDrainNotBlocking", 1, false, true},
                    HandReservationCase{"FlowTwoDrainsBlocking", 2, true, true},
                    HandReservationCase{"FlowTwoDrainsNotBlocking", 2, false, true}),
    [](const testing::TestParamInfo<HandReservationCase>& info) { return info.param.name; });

TEST_F(InterfacePassingTest, TheRandomRuleOfAnInterfaceDrawsFromItsOwnSeedNumber) {
    Network* cell = frameIn(frame, "Cell");
    auto drawAfterReset = [&](const char* name, std::uint32_t seed) {
        Interface* gate = interfaceIn(cell, name);
        EXPECT_NE(connect(gate, nodeIn(cell, "First")), nullptr);
        EXPECT_NE(connect(gate, nodeIn(cell, "Second")), nullptr);
        gate->setSeed(seed);
        gate->exitStrategy().setBlocking(true);
        gate->exitStrategy().setKind(MatCarrierSelection::random);
        // The seed and the rule's kind are set before the reset, because the reset is what starts
        // the random stream from them.
        gate->simReset(*controller);
        // The iterator's class depends on the kind of rule. The cast yields null if the random
        // kind did not bring a random iterator.
        auto* draws = dynamic_cast<RandomIterator*>(gate->exitStrategy().iterator());
        EXPECT_NE(draws, nullptr);
        // A uniform draw is not negative, so -1 cannot be mistaken for one.
        return draws ? draws->stream().nextUniform() : -1;
    };
    // The expected number comes from a stream seeded in the same way: the same controller, seed 77
    // and the sub-stream of the random rule.
    RandomStream expected;
    expected.seedFromVariant2(*controller, 77, MatCarrierSelection::randomSubStream);
    const double first = expected.nextUniform();
    // Exact comparison of the doubles is right here, as both come from the same calculation. It
    // also shows that the reset uses up no number of the stream.
    EXPECT_EQ(drawAfterReset("Gate", 77), first);
    // Only the seed differs, 78 in place of 77, so a rule that ignored its own seed would give the
    // same number and fail.
    EXPECT_NE(drawAfterReset("Other", 78), first);
}

TEST_F(InterfacePassingTest, MembersAnswerTheConnectorsKindAndSettings) {
    Network* cell = frameIn(frame, "Cell");
    Interface* gate = interfaceIn(cell, "Gate");
    TestNode* one = nodeIn(frame, "One");
    TestNode* two = nodeIn(frame, "Two");
    NwArc* firstArc = connect(one, gate);
    ASSERT_NE(firstArc, nullptr);

    NwObjRequest unlimited("MaxConnections");
    // The limit is lifted before the second station is joined, and -1 is read back as it was
    // written.
    unlimited.integer(-1).assign(*gate);
    NwObjRequest readMax("MaxConnections");
    readMax.call(*gate);
    EXPECT_EQ(readMax.result().getInteger(), -1);
    EXPECT_EQ(readMax.ownership(), 1);
    NwArc* secondArc = connect(two, gate);
    ASSERT_NE(secondArc, nullptr) << "an unlimited interface takes another";

    struct Read {
        const char* member;
        std::int32_t integer;
    };
    // Two connectors enter and none leaves. The position has not been assigned yet, so 50 is its
    // initial value.
    for (const Read& r : {Read{"NumPred", 2}, Read{"AnzahlNF", 0}, Read{"Position", 50}}) {
        NwObjRequest request(r.member);
        EXPECT_TRUE(request.call(*gate)) << r.member;
        EXPECT_EQ(request.result().getInteger(), r.integer) << r.member;
    }
    NwObjRequest isEntry("IsEntry");
    isEntry.call(*gate);
    EXPECT_TRUE(isEntry.result().getBoolean());
    NwObjRequest isExit("IstAusgang");
    isExit.call(*gate);
    EXPECT_FALSE(isExit.result().getBoolean());

    NwObjRequest connectorTwo("predConnector");
    connectorTwo.integer(2).call(*gate);
    EXPECT_EQ(connectorTwo.result().getObjectIfObject(), secondArc);
    NwObjRequest connectorFirst("predConnector");
    // Without an argument the member answers with the first connector.
    connectorFirst.call(*gate);
    EXPECT_EQ(connectorFirst.result().getObjectIfObject(), firstArc);
    // A number past the last connector is no error: the result is just empty. Zero, in contrast,
    // is refused with an error, since counting starts at 1.
    NwObjRequest beyond("predConnector");
    beyond.integer(5).call(*gate);
    EXPECT_EQ(beyond.error(), 0u);
    EXPECT_EQ(beyond.result().getObjectIfObject(), nullptr);
    NwObjRequest zero("predConnector");
    zero.integer(0).call(*gate);
    EXPECT_EQ(zero.error(), 8631u);

    struct Write {
        const char* member;
        std::int32_t value;
        std::uint32_t error;
    };
    // This is the highest seed the interface accepts. The counter's own value, one higher, is
    // refused, and so is 0.
    const std::uint32_t inUse = ObjectSeed::seedCounter - 1;
    // For each member the refused values come before the accepted one, so the last write is the
    // one that the checks after the loop expect to find.
    for (const Write& w : {Write{"Position", 101, 8634}, Write{"Position", -1, 8634},
                           Write{"Position", 20, 0}, Write{"RandomSeed", 0, 9039},
                           Write{"RandomSeed", static_cast<std::int32_t>(inUse + 1), 9039},
                           Write{"RandomSeed", static_cast<std::int32_t>(inUse), 0}}) {
        NwObjRequest request(w.member);
        request.integer(w.value).assign(*gate);
        EXPECT_EQ(request.error(), w.error) << w.member << " " << w.value;
    }
    EXPECT_EQ(gate->dist(), 20);
    EXPECT_EQ(gate->seed(), inUse);

    NwObjRequest side("Side");
    // The value is given in German, stored as 2, and read back in English through the German name
    // of the same member.
    side.text("rechts").assign(*gate);
    EXPECT_EQ(side.error(), 0u);
    EXPECT_EQ(gate->side(), 2);
    NwObjRequest badSide("Side");
    badSide.text("Nowhere").assign(*gate);
    EXPECT_EQ(badSide.error(), 8634u);
    // This read comes after the refused write, so it also shows that the refused value left the
    // side unchanged.
    NwObjRequest readSide("Seite");
    readSide.call(*gate);
    EXPECT_STREQ(readSide.result().getString(), "Right");
}

// Reals beyond every count keep their side of it: a connector number past the last names none
// and one below 1 is refused, a position beyond 100 is out of range, and a maximum beyond every
// count, or below 0, means no limit.
struct InterfaceRealCase {
    const char* what;
    double value;
    // Zero where the number lies past the last connector, which is no error, and 8631 where it
    // lies below 1 or is not a number.
    std::uint32_t connectorError;
    std::int32_t maxConnections;
};

class InterfaceRealArgumentTest : public InterfacePassingTest,
                                  public ::testing::WithParamInterface<InterfaceRealCase> {};

TEST_P(InterfaceRealArgumentTest, ARealBeyondEveryCountStaysBeyondIt) {
    const InterfaceRealCase& c = GetParam();
    // The interface is new in each run and has one connector, so its position still has the
    // initial value of 50.
    Interface* gate = interfaceIn(frameIn(frame, "Cell"), "Gate");
    ASSERT_NE(connect(nodeIn(frame, "One"), gate), nullptr);
    NwObjRequest connector("predConnector");
    connector.real(c.value).call(*gate);
    EXPECT_EQ(connector.error(), c.connectorError);
    EXPECT_EQ(connector.result().getObjectIfObject(), nullptr);

    NwObjRequest position("Position");
    position.real(c.value).assign(*gate);
    // Every value of the list is outside 0 to 100, so each write is refused and the position stays
    // at 50.
    EXPECT_EQ(position.error(), 8634u);
    EXPECT_EQ(gate->dist(), 50);

    NwObjRequest maximum("MaxConnections");
    maximum.real(c.value).assign(*gate);
    NwObjRequest readMax("MaxConnections");
    readMax.call(*gate);
    EXPECT_EQ(readMax.result().getInteger(), c.maxConnections);
}

// The first value is 2 to the power of 32, plus 1. Cut down to its low 32 bits it would be 1,
// which names an existing connector and is a valid position, so an early conversion to an integer
// would be noticed. The value that is not a number matters because comparisons with it are false;
// a range check written the wrong way round would let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, InterfaceRealArgumentTest,
    ::testing::Values(InterfaceRealCase{"beyond32Bits", 4294967297.0, 0, -1},
                      InterfaceRealCase{"belowMinus32Bits", -4294967297.0, 8631, -1},
                      InterfaceRealCase{"huge", 1e300, 0, -1},
                      InterfaceRealCase{"hugeNegative", -1e300, 8631, -1},
                      InterfaceRealCase{"infinite", HUGE_VAL, 0, -1},
                      InterfaceRealCase{"negativeInfinite", -HUGE_VAL, 8631, -1},
                      InterfaceRealCase{"notANumber", std::nan(""), 8631, -1}),
    ParamName<&InterfaceRealCase::what>());

// A unit left a node that routes its units itself for "First", which a frame interface behind a
// connector leaving the node chose for it: the interface learns of the exit, and its next
// question chooses anew. A connector from the node straight to "First", later than the
// interface's, ends the search before the interface is asked. An interface at the start of a
// connector arriving at the node leads to "First" too, but a unit leaving over that connector
// goes back to the node in front of the interface: it was not the interface that led it there.
struct TakeOverCase {
    const char* name;
    bool twoLaneTrack;
    // Turns the connector between station and interface round: the interface then leads to the
    // station instead of following it.
    bool interfaceArrives;
    bool straightConnectorAfter;
    // What `accepted()` must answer after the take-over: true if the interface was told that its
    // chosen unit has gone.
    bool recorded;
};

class TakeOverThroughInterfaceTest : public InterfacePassingTest,
                                     public testing::WithParamInterface<TakeOverCase> {};

TEST_P(TakeOverThroughInterfaceTest, TheInterfaceThatChoseTheSuccessorRecordsTheUnit) {
    const TakeOverCase& row = GetParam();
    // The two classes are different, so one branch is cast to their common base to give the
    // conditional a type.
    Node* station = row.twoLaneTrack ? static_cast<Node*>(new Nw2Way(nullptr, NwObj::modeDerive))
                                     : new NwDismantle(nullptr, NwObj::modeDerive);
    station->setName("Station", 4);
    ASSERT_TRUE(frame->insertChild(station, false));
    Interface* gate = interfaceIn(frame, "Gate");
    Place* first = placeIn(frame, "First");
    // First is joined before Second, so the cyclic rule's first choice is First. The take-over
    // below has to name that same place.
    join(gate, first);
    join(gate, placeIn(frame, "Second"));
    if (row.interfaceArrives)
        join(gate, station);
    else
        join(station, gate);
    // This connector has to be made after the one to the interface. The search meets the later one
    // first and, finding First there, stops before it asks the interface.
    if (row.straightConnectorAfter)
        join(station, first);
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);
    MatToken* unit = newUnit();
    MatCarrierSelection::routedUnit = unit;
    ASSERT_NE(gate->exitStrategy().chooseSuccessor(), nullptr);
    MatCarrierSelection::routedUnit = nullptr;
    // A choice has been made but no unit has used it yet. Without this check a flag that was set
    // from the start would look like a recorded unit.
    ASSERT_FALSE(gate->exitStrategy().accepted()) << "the choice of First stands";

    // The station's carrier is told directly that the unit went to First; no unit is moved. From
    // there it has to find the interface that led the way.
    MatCarrier::carrierOf(station)->noteTakeOver(first, *unit, false);
    EXPECT_EQ(gate->exitStrategy().accepted(), row.recorded);
}

// Both kinds of node go through the same three layouts, and the interface records the unit only
// where the station leads to it and no straight connector follows.
INSTANTIATE_TEST_SUITE_P(
    Nodes, TakeOverThroughInterfaceTest,
    testing::Values(
        TakeOverCase{"TwoLaneTrackLeavingToTheInterface", true, false, false, true},
        TakeOverCase{"TwoLaneTrackEnteredFromTheInterface", true, true, false, false},
        TakeOverCase{"TwoLaneTrackWithAStraightConnectorAfter", true, false, true, false},
        TakeOverCase{"DismantlingStationLeavingToTheInterface", false, false, false, true},
        TakeOverCase{"DismantlingStationEnteredFromTheInterface", false, true, false, false},
        TakeOverCase{"DismantlingStationWithAStraightConnectorAfter", false, false, true, false}),
    [](const testing::TestParamInfo<TakeOverCase>& info) { return info.param.name; });

// A node that routes its units itself sent a unit back over a connector that enters it, past
// the frame interface at the connector's start to the node in front of that interface: a
// converter, or a two-lane track whose vehicle reverses there. The interface learns of the unit
// as of one it led on: its standing choice is taken, and it wakes the object waiting at it.
class PassageBackThroughInterfaceTest : public InterfacePassingTest,
                                        public testing::WithParamInterface<bool> {};

TEST_P(PassageBackThroughInterfaceTest, TheInterfaceIsTold) {
    const bool twoLaneTrack = GetParam();
    Node* station = twoLaneTrack ? static_cast<Node*>(new Nw2Way(nullptr, NwObj::modeDerive))
                                 : new NwConverter(nullptr, NwObj::modeDerive);
    station->setName("Station", 4);
    ASSERT_TRUE(frame->insertChild(station, false));
    Interface* gate = interfaceIn(frame, "Gate");
    Place* back = placeIn(frame, "Back");
    // The way is Back to the interface and on to the station or Other. The station is joined
    // before Other, so that the cyclic rule chooses it first.
    join(back, gate);
    join(gate, station);
    join(gate, placeIn(frame, "Other"));
    // Before the report is made, the track itself is asked for its way out, to make sure that the
    // layout does lead a reversing vehicle past the interface to Back.
    if (twoLaneTrack) {
        std::optional<Nw2Way::WayOut> way =
            static_cast<Nw2Way*>(station)->wayOut(1, true, Nw2Way::laneA);
        ASSERT_TRUE(way && way->node == back) << "a reversing vehicle drives back to Back";
    }
    gate->exitStrategy().setKind(MatCarrierSelection::cyclic);
    gate->exitStrategy().setBlocking(true);
    MatToken* unit = newUnit();
    MatCarrierSelection::routedUnit = unit;
    ASSERT_NE(gate->exitStrategy().chooseSuccessor(), nullptr);
    MatCarrierSelection::routedUnit = nullptr;
    ASSERT_FALSE(gate->exitStrategy().accepted()) << "the choice of the station stands";
    TestNode* waiting = nodeIn(frame, "Waiting");
    // An event is scheduled only when somebody waits, so without this object the wake-up could not
    // be seen.
    gate->addBlocked(waiting);
    ASSERT_EQ(pendingUnblocks(gate), 0);

    // The unit goes to the node in front of the interface, not to another of its successors. This
    // is what sets the case apart from the previous test, where the interface stays uninformed
    // although it leads to the station too.
    MatCarrier::carrierOf(station)->noteTakeOver(back, *unit, false);
    EXPECT_TRUE(gate->exitStrategy().accepted());
    EXPECT_EQ(pendingUnblocks(gate), 1);
    gate->releaseBlocked(waiting);
}

INSTANTIATE_TEST_SUITE_P(Nodes, PassageBackThroughInterfaceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "TwoLaneTrack" : "Converter";
                         });

// A unit sent back to the predecessor whose turn it was passes the turn on to the next
// predecessor, also out of a node that routes its units itself: no interface chose that way.
struct TurnCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the list capture nothing. Each
    // test calls it to get a new station of its own.
    Node* (*make)();
};

class TurnOutOfRoutingNodeTest : public InterfacePassingTest,
                                 public testing::WithParamInterface<TurnCase> {};

TEST_P(TurnOutOfRoutingNodeTest, AUnitSentBackByTurnPassesTheTurnOn) {
    Node* station = GetParam().make();
    station->setName("Station", 4);
    ASSERT_TRUE(frame->insertChild(station, false));
    Place* first = placeIn(frame, "First");
    Place* second = placeIn(frame, "Second");
    // The order of joining gives the turn numbers: First is 1 and Second is 2.
    join(first, station);
    join(second, station);
    MatCarrier& carrier = *MatCarrier::carrierOf(station);
    MatToken* unit = newUnit();
    // The turn counts from 1 and starts at the first predecessor.
    ASSERT_EQ(carrier.predecessorTurn().stored(), 1);
    // The last argument says that the unit was sent back by turn. The turn goes from 1 to 2, and
    // the second call brings it back to 1, since there is no third predecessor.
    carrier.noteTakeOver(first, *unit, true);
    EXPECT_EQ(carrier.predecessorTurn().stored(), 2);
    carrier.noteTakeOver(second, *unit, true);
    EXPECT_EQ(carrier.predecessorTurn().stored(), 1);
}

// The casts make each lambda return the base pointer, which it must do to convert to the function
// pointer type of the field.
INSTANTIATE_TEST_SUITE_P(
    Nodes, TurnOutOfRoutingNodeTest,
    testing::Values(
        TurnCase{"TwoLaneTrack",
                 [] { return static_cast<Node*>(new Nw2Way(nullptr, NwObj::modeDerive)); }},
        TurnCase{"DismantlingStation",
                 [] { return static_cast<Node*>(new NwDismantle(nullptr, NwObj::modeDerive)); }},
        TurnCase{"Converter",
                 [] { return static_cast<Node*>(new NwConverter(nullptr, NwObj::modeDerive)); }}),
    ParamName<&TurnCase::name>());

} // namespace
