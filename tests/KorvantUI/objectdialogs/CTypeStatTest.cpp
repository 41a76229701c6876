// The type statistics page shows its rows and separator on request, never "Unplanned:", and
// hands its table button to the core.
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

namespace {

// The rows that have to follow the switch. "Unplanned:" is left out because it stays hidden in
// both states and is checked apart from them.
constexpr CTypeStat::Value shownRows[] = {
    CTypeStat::working,
    CTypeStat::settingUp,
    CTypeStat::waiting,
    CTypeStat::stopped,
    CTypeStat::failed,
    CTypeStat::paused,
    CTypeStat::averageLifespan,
    CTypeStat::averageExitInterval,
    CTypeStat::totalThroughput,
    CTypeStat::throughputPerMinute,
    CTypeStat::throughputPerHour,
    CTypeStat::throughputPerDay,
};

TEST(CTypeStat, TheValuesShowOnRequestAndUnplannedNever) {
    ASSERT_TRUE(UiApplication::ensure());
    CTypeStat page;
    ASSERT_TRUE(page.createPage());
    EXPECT_EQ(page.windowTitle(), "Type Statistics");
    // Hiding comes first, so the second pass shows that hidden rows come back.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        page.SetStatValuesVisible(visible);
        for (CTypeStat::Value row : shownRows)
            EXPECT_EQ(page.isShown(row), visible) << row;
        // The separator goes with the rows, unlike the check for typeStatisticsId below, which
        // must stay visible in both passes so that the statistics can be turned on again.
        EXPECT_EQ(page.isShown(CTypeStat::separatorId), visible);
        EXPECT_FALSE(page.isShown(CTypeStat::unplanned));
        EXPECT_TRUE(page.isShown(CTypeStat::typeStatisticsId));
    }
}

} // namespace
