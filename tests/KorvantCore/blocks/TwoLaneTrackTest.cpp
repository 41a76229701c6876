// The two-lane track's settings, owned or inherited and saved when owned, and the lane a
// connector carries a lane onto.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class TwoLaneTrackTest : public ModelTest {
protected:
    static std::string textOf(NwObj& object) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(object.writeTo(writer)); });
    }
    Nw2Way* derivedFrom(Nw2Way* track) {
        auto* derived = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return derived;
    }
};

// The units of both lanes are drawn along their lanes, lane A's from the curve's start 5
// pixels below it and lane B's from its end 5 pixels above it: the track runs 4 m east of
// (100, 100) at 20 pixels a metre, and a part's own icon is 40 by 40 black pixels with its
// reference point at its corner.
TEST_F(TwoLaneTrackTest, TheUnitsOfBothLanesAreDrawnAlongTheCurve) {
    ASSERT_TRUE(UiApplication::ensure());
    constexpr DeviceContext::Color black = 0x000000;
    auto* track = add<Nw2Way>("Track");
    track->setPosition(100, 100, false, true);
    track->setCurveActive(true);
    ASSERT_NE(track->curve(), nullptr);
    track->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    track->curve()->setMidLine(PolyCurve::noMidLine);
    // Each lane's front 1 m along its own way: a quarter along the curve for lane A, three
    // quarters for lane B.
    for (Nw2Way::Lane lane : {Nw2Way::laneA, Nw2Way::laneB}) {
        PE_PassiveLane& element = *track->laneElement(lane);
        ASSERT_EQ(Request("Length")
                      .number(4, TransientObject::kindLength)
                      .assign(element)
                      .getErrorNumber(),
                  0u);
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const bool placed = element.placeUnit(*unit, 1, true);
        if (!placed) {
            unit->destroyNow();
        }
        ASSERT_TRUE(placed) << lane;
    }
    DeviceContext image(300, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 300, 200};
    record.frame = frame;
    record.viewFlags = 0;
    frame->paintContents(record);
    struct Case {
        const char* what;
        int x;
        int y;
        bool unit;
    };
    const Case cases[] = {
        {"lane A's unit", 125, 140, true},           {"left of it", 119, 140, false},
        {"lane B's unit", 185, 130, true},           {"lane B's far corner", 199, 134, true},
        {"right of lane B's unit", 200, 130, false}, {"below it", 199, 135, false},
    };
    for (const Case& c : cases) {
        if (c.unit) {
            EXPECT_EQ(image.pixel(c.x, c.y), black) << c.what;
        } else {
            EXPECT_NE(image.pixel(c.x, c.y), black) << c.what;
        }
    }
}

// Each lane runs a quarter of the 20-pixel band beside the centre line, to the right of its
// way: lane A 5 pixels below the track running east from (100, 100), lane B 5 pixels above it
// running back west; both lanes are 4 m long at 20 pixels a metre.
TEST_F(TwoLaneTrackTest, TheNearestPlaceLiesOnTheLaneClickedBeside) {
    auto* track = add<Nw2Way>("Track");
    track->setPosition(100, 100, false, true);
    track->setCurveActive(true);
    ASSERT_NE(track->curve(), nullptr);
    track->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    for (Nw2Way::Lane lane : {Nw2Way::laneA, Nw2Way::laneB})
        ASSERT_EQ(Request("Length")
                      .number(4, TransientObject::kindLength)
                      .assign(*track->laneElement(lane))
                      .getErrorNumber(),
                  0u);
    struct Case {
        const char* what;
        double x;
        double y;
        double length;
        std::int32_t lane;
    };
    const Case cases[] = {
        {"on lane A 1.5 m from its start", 130, 104, 1.5, 0},
        {"on lane B 1.5 m from its start at the track's end", 150, 96, 1.5, 1},
        {"below lane A near the track's start", 110, 112, 0.5, 0},
        {"above lane B near the track's start", 110, 88, 3.5, 1},
    };
    for (const Case& c : cases) {
        const PolyCurve::LanePosition found = track->curve()->nearestPoint(c.x, c.y);
        EXPECT_NEAR(found.length, c.length, 1e-9) << c.what;
        EXPECT_EQ(found.lane, c.lane) << c.what;
        if (found.length >= 0) {
            const auto at = track->curve()->coordinatesOfPosition(found.length, found.lane);
            ASSERT_TRUE(at) << c.what;
            EXPECT_NEAR(at->y, c.y < 100 ? 95 : 105, 1) << c.what;
        }
    }
}

// The side of lane A is the right of the track's way, the left with left-hand traffic; on an arc
// turning right the inside of its circle. The track starts at (100, 100), 20 pixels a metre.
TEST_F(TwoLaneTrackTest, TheSideOfLaneAIsTheRightOfTheWayUnlessTrafficKeepsLeft) {
    auto* track = add<Nw2Way>("Track");
    track->setPosition(100, 100, false, true);
    track->setCurveActive(true);
    ASSERT_NE(track->curve(), nullptr);
    constexpr double quarterTurn = CurveMath::pi / 2;
    const double diagonal = std::sqrt(0.5);
    struct Case {
        const char* what;
        PolycurveData segments;
        const char* traffic;
        double x;
        double y;
        bool laneA;
    };
    const Case cases[] = {
        {"below a track running east", PolycurveData({{}, {0, 0, 4, 0}}), "RightHandTraffic", 130,
         104, true},
        {"above it", PolycurveData({{}, {0, 0, 4, 0}}), "RightHandTraffic", 130, 96, false},
        {"below it keeping left", PolycurveData({{}, {0, 0, 4, 0}}), "LeftHandTraffic", 130, 104,
         false},
        {"above it keeping left", PolycurveData({{}, {0, 0, 4, 0}}), "LeftHandTraffic", 130, 96,
         true},
        {"inside a right turn", PolycurveData({{}, {0, quarterTurn, -1, 0}}), "RightHandTraffic",
         100 + 15 * diagonal, 120 - 15 * diagonal, true},
        {"outside it", PolycurveData({{}, {0, quarterTurn, -1, 0}}), "RightHandTraffic",
         100 + 25 * diagonal, 120 - 25 * diagonal, false},
        {"inside the turn after a straight",
         PolycurveData({{}, {0, 0, 4, 0}, {0, quarterTurn, -1, 0}}), "RightHandTraffic", 192, 110,
         true},
    };
    for (const Case& c : cases) {
        track->setSegments(c.segments);
        ASSERT_EQ(Request("Traffic").text(c.traffic).assign(*track).getErrorNumber(), 0u);
        EXPECT_EQ(track->curve()->laneSideAt(c.x, c.y), c.laneA) << c.what;
    }
    // A curve of any other object has one side only.
    PolyCurve alone(nullptr, nullptr, NwObj::modeNewClass);
    EXPECT_TRUE(alone.laneSideAt(130, 96));
}

// A track copied or derived from another has its units on lanes beside the centre line like the
// original: lane B 10 pixels above lane A, 1.5 m along each.
TEST_F(TwoLaneTrackTest, ACopiedTrackPlacesItsUnitsOnItsLanes) {
    auto* track = add<Nw2Way>("Track");
    track->setPosition(100, 100, false, true);
    track->setCurveActive(true);
    ASSERT_NE(track->curve(), nullptr);
    track->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    auto* copy = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeCopy));
    place(copy, "Copy");
    for (Nw2Way* way : {track, copy, derivedFrom(track)}) {
        ASSERT_NE(way->curve(), nullptr) << way->getName();
        const auto onA = way->curve()->coordinatesOfPosition(1.5, 0);
        const auto onB = way->curve()->coordinatesOfPosition(1.5, 1);
        ASSERT_TRUE(onA && onB) << way->getName();
        EXPECT_NEAR(onA->y - onB->y, 10, 1e-9) << way->getName();
    }
}

TEST_F(TwoLaneTrackTest, ANewTrackWritesAllItsSettings) {
    auto* track = add<Nw2Way>("Track");
    const std::string text = textOf(*track);
    for (const char* key :
         {"\npitch 1\n", "\nLHTraffic False\n", "\ndestListA Void\n", "\ndestListB Void\n"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in\n" << text;
}

TEST_F(TwoLaneTrackTest, ATrackInheritingEverySettingWritesNone) {
    Nw2Way* derived = derivedFrom(add<Nw2Way>("Track"));
    const std::string text = textOf(*derived);
    for (const char* key : {"pitch", "LHTraffic", "destListA", "destListB"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in\n" << text;
}

TEST_F(TwoLaneTrackTest, ThePitchBecomesOwnByAnyWriteThatIsNotRefused) {
    auto* track = add<Nw2Way>("Track");
    Nw2Way* derived = derivedFrom(track);
    Request negative("TrackPitch");
    EXPECT_EQ(negative.number(-1, TransientObject::kindLength).assign(*derived).getErrorNumber(),
              CommonMessages::negativeValue);
    EXPECT_FALSE(derived->owns(Nw2Way::ownPitch));
    Request same("TrackPitch");
    same.number(1, TransientObject::kindLength).assign(*derived);
    EXPECT_TRUE(derived->owns(Nw2Way::ownPitch));
    EXPECT_EQ(derived->pitch(), 1);
    Request("TrackPitch").number(3, TransientObject::kindLength).assign(*track);
    EXPECT_EQ(derived->pitch(), 1) << "an own pitch does not follow its class";
}

TEST_F(TwoLaneTrackTest, TheTrafficSideIsOneOfTwoNames) {
    auto* track = add<Nw2Way>("Track");
    Nw2Way* derived = derivedFrom(track);
    Request("Traffic").text("lefthandtraffic").assign(*track);
    EXPECT_TRUE(derived->leftHandTraffic()) << "an inherited side follows";
    Request unknown("Traffic");
    EXPECT_EQ(unknown.text("Middle").assign(*track).getErrorNumber(), CommonMessages::outOfRange);
    EXPECT_TRUE(track->leftHandTraffic());
    EXPECT_NE(textOf(*track).find("\nLHTraffic True\n"), std::string::npos);
}

using CountingTrack = OriginSettingsCounter<Nw2Way>;

// Down a chain of three tracks each derived track takes the settings once, from the track it
// derives from: the last one the middle one's own side and the first one's pitch.
TEST_F(TwoLaneTrackTest, EachTrackDownAChainTakesTheSettingsOnce) {
    auto* first = add<CountingTrack>("First");
    auto* middle = first->derive(NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDerive);
    place(last, "Last");
    Request("TrackPitch").number(2.5, TransientObject::kindLength).assign(*first);
    Request("Traffic").text("lefthandtraffic").assign(*middle);
    for (CountingTrack* track : {first, middle, last})
        track->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    EXPECT_EQ(middle->pitch(), 2.5);
    EXPECT_EQ(last->pitch(), 2.5);
    EXPECT_FALSE(first->leftHandTraffic());
    EXPECT_TRUE(last->leftHandTraffic());
}

// End of one track to the start of the next keeps the lane; end to end (the target end
// flipped) changes it.
TEST_F(TwoLaneTrackTest, AConnectorKeepsTheLaneWhenItsEndsAreFlippedAlike) {
    auto* first = add<Nw2Way>("First");
    auto* second = add<Nw2Way>("Second");
    auto* third = add<Nw2Way>("Third");
    NwArc* startToEnd = connect(first, second);
    ASSERT_NE(startToEnd, nullptr);
    EXPECT_EQ(Nw2Way::laneBehind(*startToEnd, Nw2Way::laneA), Nw2Way::laneA);
    EXPECT_EQ(Nw2Way::laneBehind(*startToEnd, Nw2Way::laneB), Nw2Way::laneB);
    NwArc* endToEnd = connect(first, third);
    ASSERT_NE(endToEnd, nullptr);
    endToEnd->setEndFlag(NwArc::flipSucc, true);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneA), Nw2Way::laneB);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneB), Nw2Way::laneA);
    endToEnd->setEndFlag(NwArc::flipPred, true);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneA), Nw2Way::laneA);
}

} // namespace

namespace {

// A drain joined at the track's end point: lane A leaves there driving on, lane B only
// reversing; a drain is driven onto along its connector only, which lane B reversing does not.
struct WayOutCase {
    bool onLaneB;
    bool reversing;
    std::int32_t ways;
};

class TwoLaneTrackWaysOutTest : public TwoLaneTrackTest,
                                public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(TwoLaneTrackWaysOutTest, AOneLaneNodeAtTheEndPointIsAWayOutForLaneADrivingOn) {
    const WayOutCase& given = GetParam();
    auto* track = add<Nw2Way>("Track");
    auto* drain = add<Drain>("Drain");
    ASSERT_NE(connect(track, drain), nullptr);
    const Nw2Way::Lane lane = given.onLaneB ? Nw2Way::laneB : Nw2Way::laneA;
    EXPECT_EQ(track->countWaysOut(given.reversing, lane), given.ways);
    const std::optional<Nw2Way::WayOut> first = track->wayOut(1, given.reversing, lane);
    EXPECT_EQ(first.has_value(), given.ways > 0);
    if (first) {
        EXPECT_EQ(first->node, drain);
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, TwoLaneTrackWaysOutTest,
                         ::testing::Values(WayOutCase{false, false, 1}, WayOutCase{false, true, 0},
                                           WayOutCase{true, false, 0}, WayOutCase{true, true, 0}));

TEST_F(TwoLaneTrackTest, AnotherTwoLaneTrackIsAWayOutOnTheLaneItsConnectorLeadsTo) {
    auto* first = add<Nw2Way>("First");
    auto* second = add<Nw2Way>("Second");
    NwArc* arc = connect(first, second);
    ASSERT_NE(arc, nullptr);
    arc->setEndFlag(NwArc::flipSucc, true);
    // Lane A leaves at the end point into the second track's end point: its lane B.
    const std::optional<Nw2Way::WayOut> ahead = first->wayOut(1, false, Nw2Way::laneA);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(ahead->node, second);
    EXPECT_EQ(ahead->lane, Nw2Way::laneB);
    EXPECT_EQ(Nw2Way::elementBehind(*ahead), second->laneElement(Nw2Way::laneB));
    // From the second track's lane A the same connector leads back, an incoming one.
    EXPECT_EQ(second->countWaysOut(false, Nw2Way::laneA), 1);
    EXPECT_EQ(second->countWaysOut(false, Nw2Way::laneB), 0);
    EXPECT_EQ(first->laneElement(Nw2Way::laneA)->successorElement(),
              second->laneElement(Nw2Way::laneB));
}

TEST_F(TwoLaneTrackTest, ItsNeighboursAreReachedThroughItsLanesOnly) {
    auto* track = add<Nw2Way>("Track");
    ASSERT_NE(connect(track, add<Drain>("Drain")), nullptr);
    Request throughA("A", "NumSucc");
    EXPECT_EQ(throughA.call(*track).getInteger(), 1);
    Request throughB("B", "NumSucc");
    EXPECT_EQ(throughB.call(*track).getInteger(), 0);
    TransientObject answer;
    ZYQ_TableString name("NumSucc");
    MemberAccess ofTrack;
    ofTrack.name = name.getEntry();
    ofTrack.result = &answer;
    EXPECT_FALSE(track->accessMember(ofTrack)) << "the track itself has no successors to count";
    EXPECT_EQ(Request("NumSucc").call(*track->laneElement(Nw2Way::laneA)).getInteger(), 1);
    std::unique_ptr<MemberList> listed = track->memberTable();
    for (const char* hidden : {"NumSucc", "NumPred", "succ", "pred"})
        EXPECT_EQ(listed->findByName(hidden), nullptr) << hidden;
}

// Before joins the start point, After and a drain leave at the end point, a place arrives at
// the end point.
class LaneConnectorTest : public TwoLaneTrackTest {
protected:
    void SetUp() override {
        TwoLaneTrackTest::SetUp();
        track = add<Nw2Way>("Track");
        fromBefore = connect(add<Nw2Way>("Before"), track);
        toAfter = connect(track, add<Nw2Way>("After"));
        toDrain = connect(track, add<Drain>("Drain"));
        fromPlace = connect(add<Place>("Place"), track);
        ASSERT_TRUE(fromBefore && toAfter && toDrain && fromPlace);
        fromPlace->setEndFlag(NwArc::flipSucc, true);
    }

public:
    Nw2Way* track = nullptr;
    NwArc* fromBefore = nullptr;
    NwArc* toAfter = nullptr;
    NwArc* toDrain = nullptr;
    NwArc* fromPlace = nullptr;
};

struct ConnectorCase {
    Nw2Way::Lane lane;
    bool exit;
    std::vector<NwArc * LaneConnectorTest::*> expected;
};

class LaneConnectorOrderTest : public LaneConnectorTest,
                               public ::testing::WithParamInterface<ConnectorCase> {};

// Those along the lane's direction first; against it only those joining two-lane tracks.
TEST_P(LaneConnectorOrderTest, EachLaneNumbersTheConnectorsAtItsArrivalAndLeavingPoints) {
    const ConnectorCase& given = GetParam();
    const char* letter = given.lane == Nw2Way::laneA ? "A" : "B";
    const char* member = given.exit ? "succConnector" : "predConnector";
    const auto count = static_cast<std::int32_t>(given.expected.size());
    for (std::int32_t n = 1; n <= count + 1; ++n) {
        NwArc* expected = n <= count ? this->*given.expected[n - 1] : nullptr;
        NwArc* found =
            given.exit ? track->exitConnector(n, given.lane) : track->entryConnector(n, given.lane);
        EXPECT_EQ(found, expected) << letter << " " << member << " " << n;
        Request request(letter, member);
        EXPECT_EQ(request.integer(n).call(*track).getObjectIfObject(), expected)
            << letter << "." << member << "(" << n << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, LaneConnectorOrderTest,
    ::testing::Values(ConnectorCase{Nw2Way::laneA, false, {&LaneConnectorTest::fromBefore}},
                      ConnectorCase{Nw2Way::laneA,
                                    true,
                                    {&LaneConnectorTest::toAfter, &LaneConnectorTest::toDrain}},
                      ConnectorCase{Nw2Way::laneB,
                                    false,
                                    {&LaneConnectorTest::fromPlace, &LaneConnectorTest::toAfter}},
                      ConnectorCase{Nw2Way::laneB, true, {&LaneConnectorTest::fromBefore}}));

// At the start point only the connector from Before; at the end point the two outgoing ones,
// then the incoming one from the place.
TEST_F(LaneConnectorTest, AConnectorIsLabelledByItsNumberAtThePointItJoins) {
    const struct {
        NwArc* LaneConnectorTest::*arc;
        bool outgoing;
        const char* label;
    } cases[] = {{&LaneConnectorTest::fromBefore, false, "1"},
                 {&LaneConnectorTest::toAfter, true, "1"},
                 {&LaneConnectorTest::toDrain, true, "2"},
                 {&LaneConnectorTest::fromPlace, false, "3"}};
    for (const auto& given : cases) {
        std::string label;
        if (given.outgoing) {
            track->successorIndexLabel(this->*given.arc, label);
        } else {
            track->predecessorIndexLabel(this->*given.arc, label);
        }
        EXPECT_EQ(label, given.label);
    }
}

TEST_F(LaneConnectorTest, ANeighbourIsTheNodeAtTheConnectorNotLookedThrough) {
    auto* cell = add<Network>("Cell");
    auto* gate = new Interface(nullptr, NwObj::modeDerive);
    gate->setName("Gate", 4);
    ASSERT_TRUE(cell->insertChild(gate, false));
    NwArc* toGate = connect(track, gate);
    ASSERT_NE(toGate, nullptr);
    // Lane A leaves at the end point: After, the drain, then the gate, which leads nowhere.
    EXPECT_EQ(track->countWaysOut(false, Nw2Way::laneA), 2);
    const std::optional<Nw2Way::WayOut> third = track->neighbourAt(3, false, Nw2Way::laneA);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->node, gate);
    EXPECT_EQ(third->connector, toGate);
    EXPECT_FALSE(track->wayOut(3, false, Nw2Way::laneA).has_value());
    const std::optional<Nw2Way::WayOut> first = track->neighbourAt(1, false, Nw2Way::laneA);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->node, toAfter->succNode());
    EXPECT_EQ(first->lane, Nw2Way::laneA);
    EXPECT_FALSE(track->neighbourAt(4, false, Nw2Way::laneA).has_value());
}

TEST_F(TwoLaneTrackTest, ALaneWithoutAWayOutIsAnOpenEnd) {
    auto* track = add<Nw2Way>("Track");
    auto* before = add<Nw2Way>("Before");
    auto* after = add<Nw2Way>("After");
    EXPECT_TRUE(track->isUnconnected());
    ASSERT_NE(connect(before, track), nullptr);
    EXPECT_TRUE(track->isUnconnected()) << "nothing leads on from the end point";
    ASSERT_NE(connect(track, after), nullptr);
    EXPECT_FALSE(track->isUnconnected());
}

} // namespace

namespace {

// A track outside a frame joined through the frame's entrance to a block inside: the lane
// behind is decided by the flips of every connector on the way, the outer and the inner one.
class LaneThroughFrameTest : public TwoLaneTrackTest {
protected:
    void SetUp() override {
        TwoLaneTrackTest::SetUp();
        outside = add<Nw2Way>("Outside");
        cell = add<Network>("Cell");
        entrance = inCell<Interface>("Entrance");
        ASSERT_NE(connect(outside, entrance), nullptr);
    }
    template <class Block> Block* inCell(const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }

    Nw2Way* outside = nullptr;
    Network* cell = nullptr;
    Interface* entrance = nullptr;
};

struct InnerFlipCase {
    bool flipped;
    Nw2Way::Lane ahead;
};

class LaneThroughFrameFlipTest : public LaneThroughFrameTest,
                                 public ::testing::WithParamInterface<InnerFlipCase> {};

TEST_P(LaneThroughFrameFlipTest, TheInnerConnectorsFlipsDecideTheLaneBehindTheEntrance) {
    auto* inside = inCell<Nw2Way>("Inside");
    NwArc* inner = connect(entrance, inside);
    ASSERT_NE(inner, nullptr);
    inner->setEndFlag(NwArc::flipSucc, GetParam().flipped);
    const std::optional<Nw2Way::WayOut> ahead = outside->wayOut(1, false, Nw2Way::laneA);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(ahead->node, inside);
    EXPECT_EQ(ahead->lane, GetParam().ahead);
    EXPECT_EQ(outside->laneElement(Nw2Way::laneA)->successorElement(),
              inside->laneElement(GetParam().ahead));
    // Reversing on the lane reached leads back onto lane A outside.
    const std::optional<Nw2Way::WayOut> behind = inside->wayOut(1, true, GetParam().ahead);
    ASSERT_TRUE(behind.has_value());
    EXPECT_EQ(behind->node, outside);
    EXPECT_EQ(behind->lane, Nw2Way::laneA);
}

INSTANTIATE_TEST_SUITE_P(Flips, LaneThroughFrameFlipTest,
                         ::testing::Values(InnerFlipCase{false, Nw2Way::laneA},
                                           InnerFlipCase{true, Nw2Way::laneB}));

TEST_F(LaneThroughFrameTest, AOneLaneNodeBehindTheEntranceIsReachedOnlyDrivingAlong) {
    auto* drain = inCell<Drain>("Drain");
    ASSERT_NE(connect(entrance, drain), nullptr);
    EXPECT_EQ(outside->countWaysOut(false, Nw2Way::laneA), 1);
    const std::optional<Nw2Way::WayOut> ahead = outside->wayOut(1, false, Nw2Way::laneA);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(ahead->node, drain);
    // Lane B reversing leaves at the same point but would drive against the connectors: the
    // entrance keeps its number and leads nowhere.
    EXPECT_EQ(outside->countWaysOut(true, Nw2Way::laneB), 0);
    EXPECT_FALSE(outside->wayOut(1, true, Nw2Way::laneB).has_value());
}

} // namespace
