// What the pages of the preferences dialog work out themselves: frame rates from the animation
// interval, the display panels' rate, the visualization code and the date format that goes
// with a model language.
#include "KorvantUI/tooldialogs/CPredestGeneral.h"
#include "KorvantUI/tooldialogs/CPredestSimulation.h"
#include "platform/ui/UiApplication.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The pages are built without the preferences dialog around them, and their controls are read and
// set directly.
class CPredestPagesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

TEST_F(CPredestPagesTest, TheFrameRateIsShownPerSecondAndTakenBackInMilliseconds) {
    struct Case {
        int interval;      // ms
        const char* shown; // frames per second
        const char* typed;
        int taken; // ms
    };
    // The rate is 1000 / interval, rounded: 33 ms gives 30.3, shown as "30", and 1000 / 30 gives
    // 33 again. 7 ms shows "143", which would give 7 back but is held at the least interval of 10.
    // "0" and "x" are no usable rate and give 1000 ms.
    const Case cases[] = {
        {20, "50", "50", 20},   {33, "30", "30", 33},  {7, "143", "143", 10},
        {1000, "1", "0", 1000}, {40, "25", "x", 1000},
    };
    CPredestSimulation page;
    for (const Case& c : cases) {
        page.setAniEventLoopTime(c.interval);
        EXPECT_EQ(page.frameRate->text(), c.shown) << c.interval;
        page.frameRate->setText(c.typed);
        EXPECT_EQ(page.getAniEventLoopTime(), c.taken) << c.typed;
    }
}

TEST_F(CPredestPagesTest, TheDisplayPanelsTakeEveryNthFrame) {
    struct Case {
        int divider;
        const char* entry;
        int taken;
    };
    // A divider without an entry of its own takes the next larger one, 7 becoming 1/10 and 11
    // becoming 1/20, and 0 counts as 1.
    const Case cases[] = {{1, "1/1", 1},   {0, "1/1", 1},    {5, "1/5", 5},
                          {7, "1/10", 10}, {10, "1/10", 10}, {11, "1/20", 20}};
    CPredestSimulation page;
    // Set first, since the rate shown for the panels at the end is worked out from it.
    page.setAniEventLoopTime(20);
    for (const Case& c : cases) {
        page.setDashboardFPSDivider(c.divider);
        EXPECT_EQ(page.panelRate->currentText(), c.entry) << c.divider;
        EXPECT_EQ(page.getDashboardFPSDivider(), c.taken) << c.divider;
    }
    // 20 ms are 50 frames a second, and 50 / 3 = 16.7 is shown rounded as 17.
    page.setDashboardFPSDivider(3);
    EXPECT_EQ(page.panelRateText->text(), "(17 fps)") << "50 frames a second, every third";
}

TEST_F(CPredestPagesTest, TheVisualizationCodeChoosesOneButton) {
    struct Case {
        std::uint8_t code;
        std::uint8_t taken;
    };
    // 0 to 3 come back as given; the 9 stands for codes beyond them and comes back as 3.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
    CPredestGeneral page(false);
    for (const Case& c : cases) {
        page.SetVisualization(c.code, false);
        EXPECT_EQ(page.GetVisualization(), c.taken) << int(c.code);
    }
    CPredestGeneral model(true);
    model.SetVisualization(2, true);
    EXPECT_TRUE(model.askEachTime->isHidden()) << "a model's settings always choose";
    EXPECT_EQ(model.GetVisualization(), 2);
}

TEST_F(CPredestPagesTest, GermanAndRussianBringTheDottedDateFormat) {
    CPredestGeneral page(false);
    // Sets the starting point: format 0 is the one that has to return later.
    page.setLanguageAndDateFormat(1, 0); // English, "yyyy/mm/dd  12 hour"
    // Changing the index makes the combo box signal the change, and the page answers by switching
    // the date format.
    page.language->setCurrentIndex(CPredestGeneral::germanEntry);
    EXPECT_EQ(page.dateFormat->currentIndex(), CPredestGeneral::dottedDateFormat);
    // Goes from one dotted language straight to the other. The dotted format set for German must
    // not be remembered as the chosen one, or the 0 below would be lost.
    page.language->setCurrentIndex(CPredestGeneral::russianEntry);
    EXPECT_EQ(page.dateFormat->currentIndex(), CPredestGeneral::dottedDateFormat);
    page.language->setCurrentIndex(2); // Japanese
    EXPECT_EQ(page.dateFormat->currentIndex(), 0) << "the format chosen before comes back";

    // Here the dotted format is loaded together with German, so there is no earlier format to
    // return to, and leaving German gives entry 1.
    page.setLanguageAndDateFormat(0, 2); // German with the dotted format
    page.language->setCurrentIndex(1);
    EXPECT_EQ(page.dateFormat->currentIndex(), 1) << "a dotted format set with German";
}

} // namespace
