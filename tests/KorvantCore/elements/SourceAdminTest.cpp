#include "KorvantCore/elements/SourceAdmin.h"

#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceParam.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The schedule of a source making parts every 60 s from 0, its admin driven by hand.
class SourceAdminTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        source = new NwSource(nullptr, NwObj::modeDerive);
        models->adopt(source, false);
        source->path().assignObject(pieceClass("Part"));
        source->setNumber(-1);
    }

    // The entry of the source's settings with the blocking flag, made at time 0.
    SourceAdmin& admin(bool blocking) {
        source->setBlocking(blocking);
        source->admin().addEntry(source->paramFromSettings(), 0);
        return source->admin();
    }
    // Takes the next unit as the creation event does.
    void take() {
        SourceEntry::Take taken;
        ASSERT_TRUE(source->admin().takeNext(taken));
        EXPECT_EQ(taken.unitClass, source->path().linkedObject());
    }

    NwSource* source = nullptr;
};

TEST_F(SourceAdminTest, IntervalEntryWithoutStopAndNumberEndsAtOnce) {
    source->setNumber(0);
    SourceAdmin& schedule = admin(true);
    EXPECT_EQ(schedule.nextDelay(0, 0), -1);
    EXPECT_EQ(schedule.entryCount(), 0u);
}

// Units wait at the source until 150 s: a blocking source makes up the time 60 at once, a
// source without blocking waits for the next time ahead.
struct MissedTimeCase {
    bool blocking;
    double delay;
};

class MissedTimeTest : public SourceAdminTest,
                       public testing::WithParamInterface<MissedTimeCase> {};

TEST_P(MissedTimeTest, PassedTimeIsMadeUpOnlyWithBlocking) {
    SourceAdmin& schedule = admin(GetParam().blocking);
    EXPECT_EQ(schedule.nextDelay(0, 0), 0);
    take();
    EXPECT_EQ(schedule.nextDelay(150, 0), GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(Blocking, MissedTimeTest,
                         testing::Values(MissedTimeCase{true, 0}, MissedTimeCase{false, 30}));

TEST_F(SourceAdminTest, IntervalOfZeroFromADistributionDoesNotFallBehindForEver) {
    // Every draw is negative, so every interval counts as 0: the walk over the passed times
    // would never reach now.
    ASSERT_EQ(source->interval().setKindAndParameters(3, "-1000,1"), 0);
    SourceAdmin& schedule = admin(false);
    EXPECT_EQ(schedule.nextDelay(0, 0), 0);
    take();
    EXPECT_EQ(schedule.nextDelay(500, 0), 0);
    auto& entry = static_cast<SE_Mult&>(*schedule.front());
    EXPECT_EQ(entry.times().times().back(), 500);
    EXPECT_EQ(schedule.bestTime(), 500);
}

// A time beyond the largest number is no time: nothing follows, as at the end of a source.
TEST_F(SourceAdminTest, ATimeBeyondTheLargestNumberEndsTheSchedule) {
    source->interval().setConstant(1e308);
    SourceAdmin& schedule = admin(true);
    EXPECT_EQ(schedule.nextDelay(0, 0), 0);
    take();
    EXPECT_EQ(schedule.nextDelay(0, 0), 1e308);
    take();
    EXPECT_EQ(schedule.nextDelay(0, 0), -1);
    EXPECT_EQ(schedule.bestTime(), -1);
}

// An interval of 60 whose kept value is 0, as a constant's before its first draw: a source with
// a station draws the constant, one without gives the value kept.
struct KeptIntervalCase {
    bool station;
    double drawn;
};

class KeptIntervalTest : public SourceAdminTest,
                         public testing::WithParamInterface<KeptIntervalCase> {};

TEST_P(KeptIntervalTest, AConstantIsDrawnOnlyAtAStation) {
    std::unique_ptr<SourceParam> param = source->paramFromSettings();
    param->interval().setConstant(60);
    param->interval().clearValue();
    std::unique_ptr<TolvaneObject> station;
    if (!GetParam().station)
        station = source->releaseCarrier();
    EXPECT_EQ(param->drawInterval(), GetParam().drawn);
    EXPECT_EQ(param->drawInterval(), GetParam().drawn);
    EXPECT_EQ(param->interval().getValue(), GetParam().drawn);
    if (station)
        source->setCarrier(std::move(station));
}

INSTANTIATE_TEST_SUITE_P(Station, KeptIntervalTest,
                         testing::Values(KeptIntervalCase{true, 60}, KeptIntervalCase{false, 0}));

// A constant kept from draw to draw is drawn afresh once the interval was open to a change:
// its value cleared, it is the constant again, not the 0 left.
TEST_F(SourceAdminTest, AnIntervalChangedAfterItsValueWasKeptIsDrawnAfresh) {
    std::unique_ptr<SourceParam> param = source->paramFromSettings();
    param->interval().setConstant(60);
    EXPECT_EQ(param->drawInterval(), 60);
    EXPECT_EQ(param->drawInterval(), 60);
    param->interval().clearValue();
    EXPECT_EQ(param->drawInterval(), 60);
    EXPECT_EQ(param->interval().getValue(), 60);
}

TEST_F(SourceAdminTest, BlockingChangeRestartsTheBatchAndReachesTheEntries) {
    SourceAdmin& schedule = admin(true);
    source->setBlocking(false);
    EXPECT_FALSE(schedule.blockMode());
    EXPECT_FALSE(schedule.front()->param().blockMode());
    EXPECT_EQ(schedule.bestTime(), -1);
}

} // namespace
