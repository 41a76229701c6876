#include "KorvantCore/util/Progress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ScaleCase {
    std::uint64_t total;
    int shift;
    int maximum;
};

// Names the case in test listings.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.total;
}

class ProgressScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(ProgressScale, BringsTheTotalBelow200) {
    EXPECT_EQ(initProgressScale(GetParam().total), GetParam().shift);
    EXPECT_EQ(getProgressRangeMaximum(), GetParam().maximum);
}

INSTANTIATE_TEST_SUITE_P(Totals, ProgressScale,
                         testing::Values(ScaleCase{0, 0, 0}, ScaleCase{150, 0, 150},
                                         ScaleCase{199, 0, 199}, ScaleCase{200, 1, 100},
                                         ScaleCase{1000, 3, 125}, ScaleCase{1000000, 13, 122},
                                         ScaleCase{UINT64_MAX, 57, 127}),
                         [](const auto& info) { return std::to_string(info.param.total); });

class Progress : public testing::Test {
protected:
    void TearDown() override {
        closeProgress();
        closeProgress();
    }
};

TEST_F(Progress, CountedProgressRunsTo255AndWraps) {
    openCountedProgress(u"Loading libraries", 1000);
    EXPECT_EQ(getProgressBarMaximum(), 255);
    EXPECT_EQ(getProgressBarPosition(), 0);
    for (int i = 1; i <= 300; ++i) {
        showProgressText(u"Loading a library");
        if (i == 255) {
            EXPECT_EQ(getProgressBarPosition(), 255);
        } else if (i == 256) {
            EXPECT_EQ(getProgressBarPosition(), 0);
        }
    }
    EXPECT_EQ(getProgressBarPosition(), 300 - 256);
    closeProgress();
    EXPECT_EQ(getProgressBarPosition(), -1);
}

TEST_F(Progress, PositionWithoutAWindowIsOnlyRemembered) {
    initProgressScale(1000);
    setProgressPercent(40);
    EXPECT_EQ(getProgressPosition(), 40);
    EXPECT_EQ(getProgressBarPosition(), -1);
    showProgressText(u"Saving");
    EXPECT_EQ(getProgressPosition(), 0);
    EXPECT_EQ(getProgressBarPosition(), 0);
    EXPECT_EQ(getProgressBarMaximum(), 125);
}

TEST_F(Progress, PlainWindowFollowsScaleAndPosition) {
    initProgressScale(150);
    showProgressText(u"Reading");
    EXPECT_EQ(getProgressBarMaximum(), 150);
    int shift = initProgressScale(1000000);
    EXPECT_EQ(getProgressBarMaximum(), 122);
    setProgressPercent(static_cast<std::uint8_t>(500000 >> shift));
    EXPECT_EQ(getProgressBarPosition(), 61);
    // A second text replaces the message and does not count.
    showProgressText(u"Linking");
    EXPECT_EQ(getProgressBarPosition(), 61);
    closeProgress();
    EXPECT_EQ(getProgressBarMaximum(), -1);
}

TEST_F(Progress, FewStepsKeepTheirNumber) {
    openCountedProgress(u"Three files", 3);
    EXPECT_EQ(getProgressBarMaximum(), 3);
    showProgressText(u"first");
    EXPECT_EQ(getProgressBarPosition(), 1);
}

} // namespace
