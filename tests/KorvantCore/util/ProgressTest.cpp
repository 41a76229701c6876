/*
 * Checks the progress display: the scale that fits a 64-bit total to the bar, the plain and the
 * counting window, and the scope that closes what it opened. Scale, position and window are shared
 * state behind free functions, so the tests make calls in a given order and read the bar back,
 * where -1 stands for no window. The fixture presumes a screen, because without one no window
 * opens.
 */
#include "KorvantCore/util/Progress.h"

#include "KorvantCore/util/ProgressTextScope.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The shift is the smallest that brings the total below 200, and the maximum is the total shifted
// right by it. 1000 >> 2 is 250, still too large, so 1000 gets the shift 3 and the maximum 125.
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

// 199 and 200 lie on both sides of the limit: the first is kept, the second halved to 100. The
// totals also name the cases, and test names must be unique, so no total may occur twice.
INSTANTIATE_TEST_SUITE_P(Totals, ProgressScale,
                         testing::Values(ScaleCase{0, 0, 0}, ScaleCase{150, 0, 150},
                                         ScaleCase{199, 0, 199}, ScaleCase{200, 1, 100},
                                         ScaleCase{1000, 3, 125}, ScaleCase{1000000, 13, 122},
                                         ScaleCase{UINT64_MAX, 57, 127}),
                         [](const auto& info) { return std::to_string(info.param.total); });

// The windows of an interactive program, on the offscreen platform.
class Progress : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        UiApplication::presumeScreen(true);
    }
    void TearDown() override {
        // A test that fails halfway must not leave its window to the next one. Tests that closed
        // theirs arrive here with nothing open, so closing has to be harmless then.
        closeProgress();
        closeProgress();
        UiApplication::presumeScreen(false);
    }
    // Counts visible progress dialogs only, so a dialog that is hidden but not yet deleted does
    // not distort the result.
    static int shownWindows() {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                ++shown;
        return shown;
    }
};

TEST_F(Progress, CountedProgressRunsTo255AndWraps) {
    // 1000 steps exceed what the bar takes, so its maximum is 255. Text 255 fills it, text 256
    // puts it back to 0, and 300 texts end at 44.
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
    // The position 40 is kept without a window, but the first text opens one at 0. The scale does
    // carry over: 1000 >> 3 gives the maximum 125.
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
    // The argument is a position on the current scale, not a percentage, so it needs the shift
    // just returned: 500000 >> 13 is 61, half of 122. Scaled values stay below 200 and fit the
    // byte.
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

TEST_F(Progress, OneWindowAtATime) {
    showProgressText(u"Opening Model");
    showProgressText(u"Reading");
    EXPECT_EQ(shownWindows(), 1);
    openCountedProgress(u"Loading Basic Objects", 4);
    EXPECT_EQ(shownWindows(), 1) << "the counting window takes the plain one's place";
    EXPECT_EQ(getProgressBarMaximum(), 4);
    showProgressText(u"Loading a library");
    EXPECT_EQ(shownWindows(), 1);
    EXPECT_EQ(getProgressBarPosition(), 1);
    closeProgress();
    EXPECT_EQ(shownWindows(), 0);
}

TEST_F(Progress, AScopeClosesOnlyTheWindowItOpened) {
    {
        ProgressTextScope saving(8480);
        EXPECT_EQ(shownWindows(), 1);
        // Closes the window before the scope ends; the destructor then finds nothing of its own to
        // close.
        saving.close();
        EXPECT_EQ(shownWindows(), 0);
    }
    openCountedProgress(u"Loading Basic Objects", 3);
    for (int file = 1; file <= 2; ++file) {
        // The counting window is open already, so this scope advances it by one step and leaves it
        // open when it ends.
        ProgressTextScope loading(8481);
        EXPECT_EQ(getProgressBarPosition(), file) << "each file counts one step";
    }
    EXPECT_EQ(shownWindows(), 1) << "the counting window stays for its owner";
    closeProgress();
    EXPECT_EQ(shownWindows(), 0);
}

TEST_F(Progress, NoWindowWhereNoOneSeesIt) {
    UiApplication::presumeScreen(false);
    ASSERT_FALSE(UiApplication::reachesScreen()) << "the tests run offscreen";
    initProgressScale(1000);
    showProgressText(u"Opening Model");
    EXPECT_EQ(getProgressBarMaximum(), -1);
    EXPECT_EQ(shownWindows(), 0);
    // The position is remembered even though there is no bar to show it.
    setProgressPercent(60);
    EXPECT_EQ(getProgressPosition(), 60);
    openCountedProgress(u"Loading Basic Objects", 3);
    showProgressText(u"Loading a library");
    EXPECT_EQ(getProgressBarPosition(), -1);
    EXPECT_EQ(shownWindows(), 0);
    closeProgress();
}

} // namespace
