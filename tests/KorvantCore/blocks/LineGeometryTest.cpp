// The geometry of units on conveyor lines joined one after the other, Zero (2 m) -> First
// (4 m) -> Second (3 m) -> Third (2 m): the free length at the ends of a line and over its
// neighbours, the search for a place for a unit, and a unit laid over the borders of the lines.
// Units are 1 m long unless a case says otherwise; every figure is worked out by hand.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum LineIndex { zero, first, second, third };

class LineGeometryTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const char* names[] = {"Zero", "First", "Second", "Third"};
        const double lengths[] = {2, 4, 3, 2};
        for (int i = 0; i < 4; ++i) {
            lines[i] = add<Line>(names[i]);
            ASSERT_EQ(Request("Length")
                          .number(lengths[i], TransientObject::kindLength)
                          .assign(element(i))
                          .getErrorNumber(),
                      0u);
            if (i > 0)
                connect(lines[i - 1], lines[i]);
        }
    }
    PE_Line& element(int index) const {
        return static_cast<PE_Line&>(*MatCarrier::carrierOf(lines[index])->getElement());
    }
    MatToken& newUnit(double length = 1) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        unit->setDimensions(length, unit->width(), unit->height());
        return *unit;
    }
    // A unit put on the line with its front at x.
    MatToken& put(int index, double x, double length = 1) {
        MatToken& unit = newUnit(length);
        EXPECT_TRUE(element(index).placeUnit(unit, x, true)) << x;
        return unit;
    }

    Line* lines[4] = {};
};

// First holds a unit from 2 m to 3 m, Second one from 1 m to 2 m; Zero and Third are empty.
struct FreeLengthCase {
    LineIndex on;
    bool ahead;
    double wanted;
    LineIndex origin;
    double bound;
    double free;
};

class FreeLengthTest : public LineGeometryTest,
                       public ::testing::WithParamInterface<FreeLengthCase> {};

TEST_P(FreeLengthTest, TheFreeLengthLooksOnOverEmptyNeighbours) {
    const FreeLengthCase& c = GetParam();
    put(first, 3);
    put(second, 2);
    PE_Line& line = element(c.on);
    const double free =
        c.ahead ? line.freeLengthAhead(c.wanted, controller, &element(c.origin), c.bound)
                : line.freeLengthBehind(c.wanted, controller, &element(c.origin), c.bound);
    EXPECT_DOUBLE_EQ(free, c.free);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FreeLengthTest,
    ::testing::Values(
        // On the line the question starts on: from the front unit, or the bound, to the exit.
        FreeLengthCase{first, true, 10, first, 0, 1},
        FreeLengthCase{first, true, 10, first, 3.5, 0.5},
        // No more than is asked for.
        FreeLengthCase{first, true, 0.25, first, 0, 0.25},
        // From the entrance to the last unit's rear, or to the bound.
        FreeLengthCase{first, false, 10, first, 4, 2},
        FreeLengthCase{first, false, 10, first, 1.5, 1.5},
        // On a neighbour holding units the bound does not count.
        FreeLengthCase{second, true, 10, first, 0, 1},
        FreeLengthCase{second, false, 10, first, 0, 1},
        // An empty neighbour is free over its length, and more is looked for on its own
        // neighbour: behind Zero lies First, the line asked first, with its bound.
        FreeLengthCase{zero, true, 10, first, 0, 2}, FreeLengthCase{zero, false, 10, first, 4, 4},
        FreeLengthCase{zero, false, 10, first, 1.5, 3.5},
        FreeLengthCase{third, false, 10, second, 0, 2},
        FreeLengthCase{zero, true, 1.5, first, 0, 1.5}));

// First holds a unit from 2 m to 3 m; a 1-m unit looks for a place for its front near x on First
// (-1: as near to the exit as it can), with Zero empty or holding a unit with its front at the
// given place.
struct GapCase {
    double x;
    double zeroUnitFront;
    bool found;
    double front;
};

class GapSearchTest : public LineGeometryTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapSearchTest, APlaceIsFoundInFrontOfTheFirstUnitThatLeavesRoom) {
    const GapCase& c = GetParam();
    MatToken& held = put(first, 3);
    if (c.zeroUnitFront != -1)
        put(zero, c.zeroUnitFront);
    MatToken& unit = newUnit();
    double front = -1;
    PosSeg* before = nullptr;
    PosSeg* after = nullptr;
    ASSERT_EQ(element(first).findGap(unit, 2, c.x, front, before, after), c.found);
    if (c.found) {
        EXPECT_DOUBLE_EQ(front, c.front);
        // The neighbours: the held unit is towards the exit when the place lies behind it.
        EXPECT_EQ(before ? before->unit : nullptr, front < 3 ? &held : nullptr);
        EXPECT_EQ(after ? after->unit : nullptr, front < 3 ? nullptr : &held);
    }
    unit.destroyNow();
}

INSTANTIATE_TEST_SUITE_P(
    Places, GapSearchTest,
    ::testing::Values(
        GapCase{-1, -1, true, 4}, GapCase{4, -1, true, 4},
        // 3.5 would reach into the held unit: the next place is behind it.
        GapCase{3.5, -1, true, 2}, GapCase{1.5, -1, true, 1.5},
        // At 0.5 the unit's rear half lies on Zero, which needs room at its exit for it.
        GapCase{0.5, -1, true, 0.5}, GapCase{0.5, 1.5, true, 0.5}, GapCase{0.5, 2, false, 0},
        GapCase{0.5, 1.6, false, 0}));

// A unit put on Second with its front at 1 m or 0.5 m: what does not fit there lies on First,
// and what First cannot take on Zero. Each part as its line, its position and its offsets from
// the unit's front, from the front to the rear.
struct Part {
    LineIndex on;
    double pos;
    double frontOffset;
    double rearOffset;
    bool operator==(const Part&) const = default;
};

struct LayingCase {
    double length;
    double front;
    std::vector<Part> parts;
};

class LayingOverTest : public LineGeometryTest, public ::testing::WithParamInterface<LayingCase> {};

TEST_P(LayingOverTest, TheRestOfAUnitLiesOnThePredecessors) {
    const LayingCase& c = GetParam();
    MatToken& unit = put(second, c.front, c.length);
    std::vector<Part> parts;
    for (const PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit) {
        int on = 0;
        while (on < 4 && segment->element != &element(on))
            ++on;
        parts.push_back(Part{static_cast<LineIndex>(on), segment->pos, segment->frontOffset,
                             segment->rearOffset});
    }
    EXPECT_EQ(parts, c.parts);
    // The booking point at the front keeps the unit on Second; each line counts its part.
    EXPECT_EQ(unit.element(), &element(second));
    for (const Part& part : c.parts)
        EXPECT_EQ(element(part.on).segmentCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Units, LayingOverTest,
    ::testing::Values(LayingCase{1, 0.5, {{second, 0.5, 0, 0.5}, {first, 4, 0.5, 1}}},
                      // First takes exactly the 4 m that Second leaves.
                      LayingCase{5, 1, {{second, 1, 0, 1}, {first, 4, 1, 5}}},
                      LayingCase{6, 1, {{second, 1, 0, 1}, {first, 4, 1, 5}, {zero, 2, 5, 6}}},
                      LayingCase{2, 2, {{second, 2, 0, 2}}}));

// A unit on First whose front reaches a distance beyond First's exit: that part goes onto
// Second, and what Second cannot take onto Third.
struct FrontCase {
    double beyond;
    std::vector<Part> parts;
};

class FrontOverTest : public LineGeometryTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FrontOverTest, TheFrontOfAUnitLiesOnTheSuccessors) {
    const FrontCase& c = GetParam();
    MatToken& unit = put(first, 4);
    // The unit as if its front had gone on beyond the exit, its last metre still on First.
    unit.setDimensions(c.beyond + 1, unit.width(), unit.height());
    PosSeg& onFirst = *unit.firstSegment();
    onFirst.frontOffset = onFirst.curFrontOffset = c.beyond;
    onFirst.rearOffset = onFirst.curRearOffset = c.beyond + 1;
    element(second).extendToSuccessor(onFirst);
    std::vector<Part> parts;
    for (const PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit) {
        int on = 0;
        while (on < 4 && segment->element != &element(on))
            ++on;
        parts.push_back(Part{static_cast<LineIndex>(on), segment->pos, segment->frontOffset,
                             segment->rearOffset});
    }
    EXPECT_EQ(parts, c.parts);
}

INSTANTIATE_TEST_SUITE_P(Units, FrontOverTest,
                         ::testing::Values(FrontCase{2, {{second, 2, 0, 2}, {first, 4, 2, 3}}},
                                           FrontCase{3, {{second, 3, 0, 3}, {first, 4, 3, 4}}},
                                           FrontCase{3.5,
                                                     {{third, 0.5, 0, 0.5},
                                                      {second, 3, 0.5, 3.5},
                                                      {first, 4, 3.5, 4.5}}}));

} // namespace
