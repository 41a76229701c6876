// The crossing of tracks: its twenty lanes, the cross they size, the sides at which connectors
// attach, the lane a unit arriving at a side takes, and its block in a model file.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Base of the plain tests and of the two parameterised suites below, which take their crossing,
// carrier and request helpers from here.
class CrossingTest : public ModelTest {
protected:
    NwCrossing* addCrossing() { return add<NwCrossing>("Crossing"); }
    // The cast is unchecked and holds because a crossing's carrier is a CrossingCarrier.
    static CrossingCarrier& carrierOf(NwCrossing* crossing) {
        return static_cast<CrossingCarrier&>(*MatCarrier::carrierOf(crossing));
    }
    static std::array<double, CrossingCarrier::laneCount> lengthsOf(const CrossingCarrier& of) {
        std::array<double, CrossingCarrier::laneCount> lengths{};
        for (int i = 0; i < CrossingCarrier::laneCount; ++i)
            lengths[i] = of.lane(i).length();
        return lengths;
    }
    // The first call makes the class of driving parts and later ones derive from that same class.
    // The unit is on no lane until a test puts it there with acceptAt().
    MatToken* newUnit() {
        if (!driving)
            driving = DrivingPart::makeClass(root);
        return static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive));
    }
    // Sets the length through the track's attribute, as a model's user would. It returns void
    // because ASSERT_EQ needs that, and a failed assertion leaves only this helper, not the
    // calling test.
    static void setLength(NW_Way* track, double length) {
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(track)->getElement())
                      .getErrorNumber(),
                  0u);
    }

    // Null until newUnit() needs it, or until a test makes the class itself to give it to a
    // source.
    DrivingPart* driving = nullptr;
};

TEST_F(CrossingTest, AFreshCarrierHasTwentyEmptyLanesOfTwoMetres) {
    CrossingCarrier& carrier = carrierOf(addCrossing());
    for (int i = 0; i < CrossingCarrier::laneCount; ++i) {
        const PE_PassiveLine& lane = carrier.lane(i);
        EXPECT_EQ(lane.length(), 2) << i;
        EXPECT_TRUE(lane.hasLineFlag(PE_Line::ownLength)) << i;
        EXPECT_EQ(lane.unitCount(), 0) << i;
        EXPECT_EQ(lane.carrier(), &carrier) << i;
    }
    // Callers that ask the carrier for its element without naming a lane get lane 0.
    EXPECT_EQ(carrier.getElement(), &carrier.lane(0));
    EXPECT_EQ(carrier.unitCount(), 0u);
}

TEST_F(CrossingTest, TheArmAndCentreLengthsSizeTheirLanes) {
    CrossingCarrier& carrier = carrierOf(addCrossing());
    // Right, bottom, left and top arm, then the centre. The lanes go in groups of five for each
    // side a unit comes in at: its arm, a kept lane, the centre, a kept lane, and the opposite
    // arm. Side 0 gives 3, 2, 2.5, 2, 5.
    carrier.applyLengths({CrossingCarrier::Length{3, true}, CrossingCarrier::Length{4, true},
                          CrossingCarrier::Length{5, true}, CrossingCarrier::Length{6, true},
                          CrossingCarrier::Length{2.5, true}});
    // Lanes 1, 3, 6, 8, 11, 13, 16 and 18 keep their length.
    const std::array<double, CrossingCarrier::laneCount> expected = {
        3, 2, 2.5, 2, 5, 4, 2, 2.5, 2, 6, 5, 2, 2.5, 2, 3, 6, 2, 2.5, 2, 4};
    EXPECT_EQ(lengthsOf(carrier), expected);
}

TEST_F(CrossingTest, ItsUnitsAreThoseOfAllLanes) {
    CrossingCarrier& carrier = carrierOf(addCrossing());
    ASSERT_TRUE(carrier.lane(3).acceptAt(*newUnit(), 1.5));
    // Two units share lane 12, so the total of 3 shows that units are counted and not the two
    // occupied lanes.
    ASSERT_TRUE(carrier.lane(12).acceptAt(*newUnit(), 2));
    ASSERT_TRUE(carrier.lane(12).acceptAt(*newUnit(), 1));
    EXPECT_EQ(carrier.unitCount(), 3u);
}

TEST_F(CrossingTest, TheLaneLengthsGiveTheCrossItsShape) {
    NwCrossing* crossing = addCrossing();
    // Lanes of 2 m at 0.05 m per pixel, arms 42 pixels wide.
    EXPECT_EQ(crossing->iconSize(), (NwObj::Pair{120, 120}));
    // Sides count right, bottom, left, top, and y grows downwards. Each lane of 2 m is 2 / 0.05 =
    // 40 pixels, so left arm, centre and right arm make 120 and the ends lie at 60, the middle.
    EXPECT_EQ(crossing->armEnd(0), (NwObj::Pair{120, 60}));
    EXPECT_EQ(crossing->armEnd(1), (NwObj::Pair{60, 120}));
    EXPECT_EQ(crossing->armEnd(2), (NwObj::Pair{0, 60}));
    EXPECT_EQ(crossing->armEnd(3), (NwObj::Pair{60, 0}));
    // Twelve corners, clockwise from the left corner of the top arm's end: two at each arm end and
    // one inner corner between neighbouring arms. With 21 pixels to either side of the middle, the
    // arms run from 60 - 21 = 39 to 60 + 21 = 81.
    const std::vector<NwObj::Pair> outline = crossing->outline();
    ASSERT_EQ(outline.size(), 12u);
    EXPECT_EQ(outline[0], (NwObj::Pair{39, 0}));
    EXPECT_EQ(outline[3], (NwObj::Pair{120, 39}));
    EXPECT_EQ(outline[6], (NwObj::Pair{81, 120}));
    EXPECT_EQ(outline[9], (NwObj::Pair{0, 81}));
}

// An arm's lanes in pixels are cut to whole ones and kept in 16 bits, so that a long arm wraps;
// an infinite length, or one so large that it is a whole multiple of 65536 pixels, gives none.
struct ArmLengthCase {
    const char* what;
    double metres;
    // After the wrap, and so negative where bit 15 of the whole pixel count is set.
    std::int32_t rightArmPixels;
};

class CrossingArmLengthTest : public CrossingTest,
                              public ::testing::WithParamInterface<ArmLengthCase> {};

TEST_P(CrossingArmLengthTest, TheRightArmKeepsItsPixelsInSixteenBits) {
    NwCrossing* crossing = addCrossing();
    // Only field 0 is filled in. The entries left at their default must not touch their lanes,
    // which the 80 pixels of left arm and centre below confirm.
    CrossingCarrier::Lengths lengths{};
    lengths[0] = CrossingCarrier::Length{GetParam().metres, true};
    carrierOf(crossing).applyLengths(lengths);
    // The lane keeps its metres in full, even an infinite length; only the pixels worked out from
    // them are cut and wrapped.
    ASSERT_EQ(carrierOf(crossing).lane(0).length(), GetParam().metres);
    // The left arm and the centre keep their 40 pixels, the arms their 42 of width.
    EXPECT_EQ(crossing->iconSize(), (NwObj::Pair{GetParam().rightArmPixels + 80, 120}));
    // The end moves with the wrapped arm and may lie left of the crossing's origin: -25536 + 80
    // gives -25456.
    EXPECT_EQ(crossing->armEnd(0), (NwObj::Pair{GetParam().rightArmPixels + 80, 60}));
}

// Worked through at 0.05 m per pixel: 1.02 m is 20.4, cut to 20; 2000.025 m is 40000, less 65536
// is -25536; 3500.025 m is 70000, less 65536 is 4464; 214748365.625 m is 4294967312, which is 16
// above 2 to the power of 32. The odd fractions keep the quotients about half a pixel away from a
// whole number, so that rounding in the division cannot tip the cut.
INSTANTIATE_TEST_SUITE_P(Lengths, CrossingArmLengthTest,
                         ::testing::Values(ArmLengthCase{"short", 1.02, 20},
                                           ArmLengthCase{"beyondSigned", 2000.025, -25536},
                                           ArmLengthCase{"beyondSixteenBits", 3500.025, 4464},
                                           ArmLengthCase{"beyondThirtyTwoBits", 214748365.625, 16},
                                           ArmLengthCase{"huge", 1e300, 0},
                                           ArmLengthCase{"infinite", HUGE_VAL, 0}),
                         ParamName<&ArmLengthCase::what>());

// The cross drawn at (10, 10) into white: arms 42 pixels wide from x = y = 39 to 81 of the
// 120-pixel icon, the top arm's mid line running down to the centre's edge at y = 40 with its
// tick to the left there.
struct CrossingPicture {
    const char* what;
    bool transparent;
    // -1 draws no pen at all, which takes away the outline and the mid lines together.
    std::int32_t penWidth;
    // The style from 1 to 6 and not the dialog's position; 1 draws no mid line.
    std::int32_t midLine;
    bool selected;
    DeviceContext::Color insideTopArm;
    DeviceContext::Color topEdge;
    DeviceContext::Color tick;
    // Taken one pixel outside the 120-pixel box, where only the mark of a selected crossing
    // reaches.
    DeviceContext::Color beyondRightEnd;
};

// Each of the three has equal red, green and blue parts, so it reads the same whichever order a
// colour's bytes take.
constexpr DeviceContext::Color grey = 0xC0C0C0;
constexpr DeviceContext::Color black = 0x000000;
constexpr DeviceContext::Color white = 0xFFFFFF;

class CrossingDrawingTest : public CrossingTest,
                            public ::testing::WithParamInterface<CrossingPicture> {};

TEST_P(CrossingDrawingTest, TheCrossIsFilledOutlinedAndMarkedAsItsSettingsSay) {
    const CrossingPicture& given = GetParam();
    NwCrossing* crossing = addCrossing();
    crossing->setPosition(10, 10, false, true);
    // The settings go in through the attributes and are asserted one by one, so that a refused
    // value shows up here and not as a wrong pixel.
    ASSERT_EQ(Request("Transparent").boolean(given.transparent).assign(*crossing).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("PenWidth").integer(given.penWidth).assign(*crossing).getErrorNumber(), 0u);
    ASSERT_EQ(Request("MidLine").integer(given.midLine).assign(*crossing).getErrorNumber(), 0u);
    crossing->setFlag(NwObj::flagSelected, given.selected);
    // White all over, so that a pixel the crossing leaves alone, as inside a transparent cross,
    // can be told from its grey filling.
    DeviceContext image(200, 200, white);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 200, 200};
    record.frame = frame;
    crossing->updateDisplay(record);
    // The offsets are icon coordinates moved by the crossing's position of 10. x = 50 lies within
    // the arm but beside the mid line at 60, so this reads the filling.
    EXPECT_EQ(image.pixel(10 + 50, 10 + 20), given.insideTopArm) << given.what;
    // x = 45 lies between the arm's edges at 39 and 81, so only the line across its end is met.
    EXPECT_EQ(image.pixel(10 + 45, 10 + 0), given.topEdge) << given.what;
    EXPECT_EQ(image.pixel(10 + 50, 10 + 40), given.tick) << given.what;
    EXPECT_EQ(image.pixel(10 + 5, 10 + 5), white) << given.what << ": outside the arms";
    EXPECT_EQ(image.pixel(10 + 121, 10 + 61), given.beyondRightEnd) << given.what;
}

// Each row after the first changes one setting of the fresh crossing. Without a pen the edge and
// tick show the grey filling; without mid lines only the tick does; selection blackens only the
// pixel beyond the right end.
INSTANTIATE_TEST_SUITE_P(
    Settings, CrossingDrawingTest,
    ::testing::Values(
        CrossingPicture{"fresh", false, 1, 3, false, grey, black, black, white},
        CrossingPicture{"transparent", true, 1, 3, false, white, black, black, white},
        CrossingPicture{"without a pen", false, -1, 3, false, grey, grey, grey, white},
        CrossingPicture{"without mid lines", false, 1, 1, false, grey, black, grey, white},
        CrossingPicture{"selected", false, 1, 3, true, grey, black, black, black}));

TEST_F(CrossingTest, ItIsHitOnItsArmsWithinItsBox) {
    NwCrossing* crossing = addCrossing();
    crossing->setPosition(100, 200, false, true);
    const std::optional<NwObj::Rect> box = crossing->getIconRect(false);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->left, 100);
    EXPECT_EQ(box->top, 200);
    EXPECT_EQ(box->right, 220);
    EXPECT_EQ(box->bottom, 320);
    // The right arm's end at x = 220 still counts, so the box includes its right edge. The corner
    // at (105, 205) lies in the box but off the arms, while (99, 260) misses the box by one pixel.
    const struct {
        const char* where;
        std::int32_t x;
        std::int32_t y;
        bool hit;
    } cases[] = {{"the top arm", 160, 205, true},
                 {"the right arm's end", 220, 260, true},
                 {"the centre", 160, 260, true},
                 {"the cut-out corner", 105, 205, false},
                 {"beyond the left arm", 99, 260, false}};
    for (const auto& c : cases)
        EXPECT_EQ(crossing->hitTest(c.x, c.y), c.hit ? crossing : nullptr) << c.where;
}

TEST_F(CrossingTest, AConnectorHalfwayBetweenLeftAndRightAttachesLeft) {
    NwCrossing* crossing = addCrossing();
    crossing->setPosition(100, 200, false, true);
    // The crossing's middle, 60 pixels from each of the four arm ends; the tie goes to side 2. The
    // other three points lie one pixel beyond the right, bottom and top ends.
    EXPECT_EQ(crossing->nearestSide(160, 260), 2);
    EXPECT_EQ(crossing->nearestSide(221, 260), 0);
    EXPECT_EQ(crossing->nearestSide(160, 321), 1);
    EXPECT_EQ(crossing->nearestSide(160, 199), 3);
}

// A connector is drawn to the arm end of the side it attached to; one between two plain
// stations from position to position.
TEST_F(CrossingTest, ConnectorsMeetTheCrossingAtTheArmEndsOfTheirSides) {
    NwCrossing* crossing = addCrossing();
    crossing->setPosition(100, 200, false, true);
    auto* above = add<Place>("Above");
    auto* right = add<Place>("Right");
    above->setPosition(150, 0, false, true);
    right->setPosition(500, 270, false, true);
    NwArc* in = connect(above, crossing);
    NwArc* out = connect(crossing, right);
    // Asserted because the points below follow from the sides: the top arm's end is (100 + 60,
    // 200) and the right one's (100 + 120, 200 + 60). The places' ends stay at their own
    // positions.
    ASSERT_EQ(crossing->sideOf(in), 3);
    ASSERT_EQ(crossing->sideOf(out), 0);
    EXPECT_EQ(in->startPoint(), (NwObj::Pair{150, 0}));
    EXPECT_EQ(in->endPoint(), (NwObj::Pair{160, 200}));
    EXPECT_EQ(out->startPoint(), (NwObj::Pair{220, 260}));
    EXPECT_EQ(out->endPoint(), (NwObj::Pair{500, 270}));
}

// Source -> Place (10 s) -> Track (10 m) -> Crossing -> Track (10 m) -> Drain, the tracks left
// and right of the crossing: a unit coming in at the left side drives onto lane 10, the arm
// lane of that side, and from its end on to the crossing's exit.
TEST_F(CrossingTest, AUnitComingInAtASideTakesTheArmLaneOfThatSide) {
    driving = DrivingPart::makeClass(root);
    auto* source = add<NwSource>("Source");
    auto* place = add<Place>("Place");
    auto* before = add<NW_Way>("Before");
    NwCrossing* crossing = addCrossing();
    auto* after = add<NW_Way>("After");
    auto* drain = add<Drain>("Drain");
    // Both tracks stand in position before connect() is called, with the incoming one to the left
    // and the outgoing one to the right, so that the connectors get sides 2 and 0.
    before->setPosition(-300, 60, false, true);
    after->setPosition(400, 60, false, true);
    source->path().assignObject(driving);
    source->setNumber(-1);
    source->interval().setConstant(20);
    static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
    connect(source, place);
    connect(place, before);
    NwArc* in = connect(before, crossing);
    NwArc* out = connect(crossing, after);
    connect(after, drain);
    setLength(before, 10);
    setLength(after, 10);
    EXPECT_EQ(crossing->sideOf(in), 2);
    EXPECT_EQ(crossing->sideOf(out), 0);

    CrossingCarrier& carrier = carrierOf(crossing);
    const ProdElement& exit = *MatCarrier::carrierOf(after)->getElement();
    std::vector<int> lanesUsed;
    bool reachedTheExit = false;
    // The lanes are looked at again and again during the run. A lane is noted only when it differs
    // from the last one noted, so a unit staying on lane 10 over many looks leaves a single entry.
    run(30, [&] {
        for (int i = 0; i < CrossingCarrier::laneCount; ++i)
            if (carrier.lane(i).unitCount() > 0 && (lanesUsed.empty() || lanesUsed.back() != i))
                lanesUsed.push_back(i);
        // Kept once true, since the unit may have driven on to the drain by the time the run ends.
        reachedTheExit = reachedTheExit || exit.unitCount() > 0;
    });
    // Lane 10 is the first of side 2's group of five. The other four of that group stay unused:
    // the unit leaves from the end of its arm lane.
    EXPECT_EQ(lanesUsed, (std::vector<int>{10}));
    EXPECT_TRUE(reachedTheExit);
    EXPECT_EQ(carrier.unitCount(), 0u);
}

// A unit whose node has no connector to the crossing names no side: it is refused, not taken
// onto some lane.
TEST_F(CrossingTest, AUnitFromNoSideIsRefused) {
    NwCrossing* crossing = addCrossing();
    auto* elsewhere = add<NW_Way>("Elsewhere");
    PE_PassiveLine& line =
        static_cast<PE_PassiveLine&>(*MatCarrier::carrierOf(elsewhere)->getElement());
    MatToken* unit = newUnit();
    // The unit stands on a track that no connector joins to the crossing, so there is no side to
    // derive a lane from.
    ASSERT_TRUE(line.acceptAt(*unit, 1));
    CrossingCarrier& carrier = carrierOf(crossing);
    EXPECT_EQ(carrier.laneFor(*unit), nullptr);
    EXPECT_FALSE(carrier.canTakeUnit(*unit, nullptr, -1));
    EXPECT_FALSE(carrier.takeUnitIn(*unit, nullptr, -1, MatToken::transferByMove));
    EXPECT_EQ(carrier.unitCount(), 0u);
    // A refused unit is left where it was, with neither a lane nor its old track having lost count
    // of it.
    EXPECT_EQ(unit->element(), &line);
}

TEST_F(CrossingTest, AFailedCrossingRefusesUnits) {
    NwCrossing* crossing = addCrossing();
    auto* before = add<NW_Way>("Before");
    before->setPosition(-300, 60, false, true);
    connect(before, crossing);
    PE_PassiveLine& line =
        static_cast<PE_PassiveLine&>(*MatCarrier::carrierOf(before)->getElement());
    MatToken* unit = newUnit();
    ASSERT_TRUE(line.acceptAt(*unit, 2));
    CrossingCarrier& carrier = carrierOf(crossing);
    // Checked before the failure is set, so that the refusal after it can only come from the
    // failure and not from a missing side.
    EXPECT_TRUE(carrier.canTakeUnit(*unit, nullptr, -1));
    ASSERT_EQ(Request("Failed").boolean(true).assign(carrier).getKind(), TransientObject::kindVoid);
    EXPECT_FALSE(carrier.canTakeUnit(*unit, nullptr, -1));
    ASSERT_EQ(Request("Failed").boolean(false).assign(carrier).getKind(),
              TransientObject::kindVoid);
    // Ending the failure is enough; the crossing takes units again without being reset.
    EXPECT_TRUE(carrier.canTakeUnit(*unit, nullptr, -1));
}

TEST_F(CrossingTest, TheBlockHoldsTheStationKeysAndTwentyLaneBlocksAndReadsBack) {
    CrossingCarrier& carrier = carrierOf(addCrossing());
    carrier.applyLengths({CrossingCarrier::Length{3, true}, CrossingCarrier::Length{4, true},
                          CrossingCarrier::Length{5, true}, CrossingCarrier::Length{6, true},
                          CrossingCarrier::Length{2.5, true}});
    // Copied as values before reload(). Afterwards the crossing is looked up by name and its own
    // carrier read, and the reference from before is not used again.
    const std::array<double, CrossingCarrier::laneCount> lengths = lengthsOf(carrier);
    const std::string text = reload();
    const std::size_t begin = text.find("cross_carr {");
    ASSERT_NE(begin, std::string::npos) << text;
    EXPECT_NE(text.find("capacity", begin), std::string::npos) << text;
    std::size_t blocks = 0;
    // Each search starts one character after the last hit, so no block counts twice. The count
    // runs on to the end of the text, so a further track in this model would be counted as well.
    for (std::size_t at = text.find("pe_passiveline {", begin); at != std::string::npos;
         at = text.find("pe_passiveline {", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, static_cast<std::size_t>(CrossingCarrier::laneCount));
    auto* read = dynamic_cast<NwCrossing*>(frame->findChild("Crossing"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(lengthsOf(carrierOf(read)), lengths);
    // Writing what was read gives the same text again, so nothing is lost or altered over a second
    // round.
    EXPECT_EQ(reload(), text);
}

TEST_F(CrossingTest, EntranceAndExitLocksCanOnlyBeSet) {
    CrossingCarrier& carrier = carrierOf(addCrossing());
    EXPECT_EQ(Request("EntranceLocked").boolean(true).assign(carrier).getKind(),
              TransientObject::kindVoid);
    // Named and not a temporary, so that the request is still alive while the reference its call
    // returned is examined.
    Request reading("ExitLocked");
    const TransientObject& read = reading.call(carrier);
    ASSERT_EQ(read.getKind(), TransientObject::kindError);
    EXPECT_STREQ(read.getErrorText(),
                 "The attribute 'ExitLocked' can only be set, but not be read.");
}

TEST_F(CrossingTest, SettingsOutsideTheirRangeBecomeOwnButKeepTheirValue) {
    NwCrossing* crossing = addCrossing();
    auto* derived = static_cast<NwCrossing*>(crossing->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_FALSE(derived->ownsSetting(NwCrossing::width));
    // The attribute does not move a value to the nearest allowed one as the dialog does: a width
    // of 0 typed there becomes 1, while here the inherited 42 stays and merely becomes the derived
    // crossing's own.
    Request("CurveWidth").integer(0).assign(*derived);
    EXPECT_TRUE(derived->ownsSetting(NwCrossing::width));
    EXPECT_EQ(derived->setting(NwCrossing::width), 42);
    Request("Color").integer(0xFF).assign(*crossing);
    EXPECT_EQ(derived->setting(NwCrossing::color), 0xFF) << "an inherited colour follows";
    Request dividing("AnimateOnEveryXthPixel");
    // Unlike the width, a divider of 0 is answered with an error, and the fresh value of 2 stays.
    const TransientObject& refused = dividing.integer(0).assign(*crossing);
    EXPECT_EQ(refused.getKind(), TransientObject::kindError);
    EXPECT_EQ(crossing->setting(NwCrossing::animationDivider), 2);
}

// Down a chain of three crossings each derived one takes the settings once, from the one it
// derives from: the last one the middle one's own width and the first one's colour.
TEST_F(CrossingTest, EachCrossingDownAChainTakesTheSettingsOnce) {
    using CountingCrossing = OriginSettingsCounter<NwCrossing>;
    auto* first = add<CountingCrossing>("First");
    auto* middle = first->derive(NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDerive);
    place(last, "Last");
    // Set on the middle one only, so the last has to get its width from there and its colour from
    // the first, by way of the middle.
    Request("CurveWidth").integer(7).assign(*middle);
    Request("Color").integer(0xFF).assign(*first);
    // Deriving and assigning may already have been counted, so the counts start afresh for the one
    // propagation under test.
    for (CountingCrossing* crossing : {first, middle, last})
        crossing->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    // A count of 2 would mean that the last one was reached from the first as well as from the
    // middle one.
    EXPECT_EQ(last->taken, 1);
    EXPECT_EQ(last->setting(NwCrossing::color), 0xFF);
    EXPECT_EQ(last->setting(NwCrossing::width), 7);
    // Settings travel only down the chain: the middle one's 7 does not reach the crossing it
    // derives from.
    EXPECT_NE(first->setting(NwCrossing::width), 7);
}

} // namespace
