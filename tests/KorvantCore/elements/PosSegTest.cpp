#include "KorvantCore/elements/PosSeg.h"

#include "KorvantBase/PoolPoisoning.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class PosSegTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        part = pieceClass("Part");
    }
    void TearDown() override {
        while (PosSeg* first = line.firstSegment())
            PosSeg::release(first);
        UnitTest::TearDown();
    }
    // A unit of length 1 whose one segment ends at the position, behind the segments already
    // on the line, brought up to the time.
    PosSeg* unitAt(double position, double time) {
        Piece* unit = unitOf(part);
        unit->setMotion(1, 0, MatToken::Clock{time, 0});
        PosSeg* last = line.firstSegment() ? line.firstSegment()->prevInElement : nullptr;
        return PosSeg::init(*unit, 1, nullptr, nullptr, line, position, last, nullptr);
    }

    TestElement line;
    Piece* part = nullptr;
};

struct OverlapCase {
    const char* name;
    double behindAt;   // the unit close behind the moving one; -1 for none
    double behindTime; // the time that unit was brought up to
    double movedTo;    // where the moving unit's front ends
};

class PosSegOverlapTest : public PosSegTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(PosSegOverlapTest, UnitsUpdatedTogetherNeverOverlapAndTheGapBehindLimitsTheCorrection) {
    const OverlapCase& c = GetParam();
    unitAt(5, 2);                    // ahead: from 4 to 5
    PosSeg* moving = unitAt(3.5, 2); // moves on by 1.5 and would reach 5
    if (c.behindAt >= 0)
        unitAt(c.behindAt, c.behindTime);
    moving->advance(1.5, 1);
    EXPECT_DOUBLE_EQ(moving->pos, c.movedTo);
    EXPECT_DOUBLE_EQ(moving->curPos, c.movedTo);
    moving->advanceCurrent(0.5, 1);
    EXPECT_DOUBLE_EQ(moving->curPos, c.movedTo) << "a preview closes up alike";
    EXPECT_DOUBLE_EQ(moving->pos, c.movedTo) << "and leaves the committed values";
}

INSTANTIATE_TEST_SUITE_P(Cases, PosSegOverlapTest,
                         testing::Values(OverlapCase{"closesUpToTheUnitAhead", -1, 0, 4},
                                         OverlapCase{"stopsAtTheGapBehind", 3.2, 2, 4.2},
                                         OverlapCase{"unitBehindOfAnotherTimeSetsNoLimit", 3.2, 1,
                                                     4}),
                         ParamName<&OverlapCase::name>());

TEST_F(PosSegTest, MoveWithoutDurationOrAgainstAUnitOfAnotherTimeIsNotCorrected) {
    unitAt(5, 1);
    PosSeg* moving = unitAt(3.5, 2);
    moving->advance(1.5, 1);
    EXPECT_DOUBLE_EQ(moving->pos, 5) << "the unit ahead is not up to date";
    PosSeg* other = unitAt(2, 2);
    other->advance(3, 0);
    EXPECT_DOUBLE_EQ(other->pos, 5);
}

TEST_F(PosSegTest, PoolKeepsAtMostItsLimitOfReleasedSegmentsAndHandsThemOutFirst) {
    Piece* unit = unitOf(part);
    PosSeg* last = nullptr;
    // More than the pool keeps, whatever it held before: one unit's chain along the line.
    for (std::size_t i = 0; i < PosSeg::poolLimit + 5; ++i)
        last = PosSeg::init(*unit, 1, last, nullptr, line, 1, last, nullptr);
    EXPECT_EQ(unit->firstSegment()->lastOfUnit(), last);
    while (PosSeg* first = line.firstSegment())
        PosSeg::release(first);
    EXPECT_EQ(unit->firstSegment(), nullptr) << "every link went with its segment";
    EXPECT_EQ(PosSeg::poolSize(), PosSeg::poolLimit);

    PosSeg* reused = PosSeg::init(*unit, 1, nullptr, nullptr, line, 1, nullptr, nullptr);
    EXPECT_EQ(PosSeg::poolSize(), PosSeg::poolLimit - 1);
    EXPECT_EQ(line.firstSegment(), reused);
}

#ifdef KORVANT_POOL_POISONING

// Only AddressSanitizer sees these: a pooled segment is poisoned whole, its link too.
TEST_F(PosSegTest, AReleasedSegmentIsReportedWhenReadOrReleasedAgain) {
    const auto releasedSegment = [this] {
        PosSeg* segment = unitAt(2, 0);
        PosSeg::release(segment);
        return segment;
    };
    EXPECT_DEATH(std::printf("%f\n", releasedSegment()->pos), "use-after-poison");
    EXPECT_DEATH(std::printf("%p\n", *reinterpret_cast<void* volatile*>(releasedSegment())),
                 "use-after-poison");
    EXPECT_DEATH(PosSeg::release(releasedSegment()), "given back to the segment pool twice");
}

#endif

} // namespace
