/*
 * Checks the occupation that segments book on the statistics of their stations: the stretch
 * covered, integrated over the time of a move and divided by the length of the element. A unit
 * across two lines has a segment on each, and a move started at its front segment books on both
 * stations, with the front growing and the rear shrinking.
 */
#include "KorvantCore/elements/PosSeg.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

namespace {

// Line elements of two stations whose statistics gather the occupation the segments book.
class PosSegOccupationTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        from = station("From");
        to = station("To");
        for (TestNode* node : {from, to})
            carrierOf(node).setStatistics(true, true);
        // The line's carrier decides which station is booked, and its length is the divisor: 10
        // for `fromLine`, 5 for `toLine`.
        fromLine.setCarrier(&carrierOf(from));
        fromLine.elementLength = 10;
        toLine.setCarrier(&carrierOf(to));
        toLine.elementLength = 5;
    }
    // Ends because release takes the segment out of its line, so that firstSegment moves on until
    // the line is empty.
    void TearDown() override {
        for (TestElement* line : {&fromLine, &toLine})
            while (PosSeg* first = line->firstSegment())
                PosSeg::release(first);
        StationTest::TearDown();
    }
    static double occupationOf(TestNode* node) {
        return carrierOf(node).statistics()->occupation();
    }
    // A unit of length 1 whose front 0.4 lies on the entrance of `toLine` and whose rear 0.6
    // still lies at the exit end of `fromLine`; answers its first segment.
    PosSeg* unitAcrossTheBoundary(double speed, double acceleration) {
        Piece* unit = unitOf(part);
        unit->setMotion(speed, acceleration, MatToken::Clock{0, 0});
        // The front segment comes first, since the rear one is linked behind it. The offsets 0.4
        // and 1 count from the unit's front, which leaves 1 - 0.4 = 0.6 for the rear.
        PosSeg* front = PosSeg::init(*unit, 0.4, nullptr, nullptr, toLine, 0.4, nullptr, nullptr);
        PosSeg::init(*unit, 1, front, nullptr, fromLine, 10, nullptr, nullptr);
        return front;
    }

    TestNode* from = nullptr;
    TestNode* to = nullptr;
    TestElement fromLine;
    TestElement toLine;
};

TEST_F(PosSegOccupationTest, AStandingUnitBooksItsStretchAndOnACornerTheWholeTime) {
    Piece* unit = unitOf(part);
    PosSeg* segment = PosSeg::init(*unit, 1, nullptr, nullptr, fromLine, 5, nullptr, nullptr);
    segment->advance(0, 2);
    EXPECT_DOUBLE_EQ(occupationOf(from), 1.0 * 2 / 10) << "a length of 1 for 2 s on 10";
    segment->advance(0, 0);
    EXPECT_DOUBLE_EQ(occupationOf(from), 0.2) << "a move without duration books nothing";

    // The unit is taken off the first line before it is placed anew on the corner.
    PosSeg::release(segment);
    toLine.corner = true;
    PosSeg::init(*unit, 1, nullptr, nullptr, toLine, 0.5, nullptr, nullptr)->advance(0, 3);
    EXPECT_DOUBLE_EQ(occupationOf(to), 3) << "the corner counts whole, not 0.5 of 5";
}

struct CrossingCase {
    const char* name;
    double speed;
    double acceleration;
    double frontSwept; // the area the growing front sweeps on `toLine` in 1 s
};

class PosSegCrossingTest : public PosSegOccupationTest,
                           public testing::WithParamInterface<CrossingCase> {};

TEST_P(PosSegCrossingTest, AUnitCrossingBooksTheGrowingFrontAndTheShrinkingRearOnTheirStations) {
    const CrossingCase& c = GetParam();
    PosSeg* front = unitAcrossTheBoundary(c.speed, c.acceleration);
    // Without a move yet, the bookings of a move by 0.2 in 1 s, station by station.
    front->bookMoving(c.speed, 0.2, 1, carrierOf(to));
    // At steady speed the front books (0.4 + 0.1) / 5 = 0.1. Accelerating, it sweeps 0.2 / 2 + 0.6
    // / 6 = 0.2 and books 0.12.
    const double toShare = (0.4 + c.frontSwept) / 5;
    EXPECT_DOUBLE_EQ(occupationOf(to), toShare) << "the front stands on 0.4 and grows";
    EXPECT_DOUBLE_EQ(occupationOf(from), 0) << "only the carrier asked for";
    front->bookMoving(c.speed, 0.2, 1, carrierOf(from));
    const double fromShare = (0.6 - 0.2 + 0.2 * 0.5) / 10;
    EXPECT_DOUBLE_EQ(occupationOf(from), fromShare) << "the rear shrinks from 0.6 to 0.4";

    // The move itself books the same for both stations.
    front->advance(0.2, 1, c.speed);
    // Twice the share, as the calls of bookMoving above have booked once already without moving
    // the unit.
    EXPECT_DOUBLE_EQ(occupationOf(to), 2 * toShare);
    EXPECT_DOUBLE_EQ(occupationOf(from), 2 * fromShare);
    EXPECT_DOUBLE_EQ(front->pos, 0.6);
    EXPECT_DOUBLE_EQ(front->lastOfUnit()->stretch(), 0.4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosSegCrossingTest,
    testing::Values(CrossingCase{"steadySpeed", 0.2, 0, 0.2 * 0.5},
                    CrossingCase{"accelerating", 0.2, 0.6, (0.6 / 3 + 0.2) * 0.5},
                    CrossingCase{"infiniteSpeedSweepsEvenly",
                                 std::numeric_limits<double>::infinity(), 0, 0.2 * 0.5}),
    ParamName<&CrossingCase::name>());

TEST_F(PosSegOccupationTest, AUnitWhoseRearHangsOverTheLineEndBooksNoShrinkingRear) {
    PosSeg* front = unitAcrossTheBoundary(0.2, 0);
    front->unit->setFlag(MatToken::backBeyondLine, true);
    // With the flag set, 0.4 for 1 s on 10 gives 0.04; the shrinking part of 0.1 would have made
    // it 0.05.
    front->advance(0.2, 1, 0.2);
    EXPECT_DOUBLE_EQ(occupationOf(from), 0.4 / 10) << "the rear's stretch after the move only";
}

} // namespace
