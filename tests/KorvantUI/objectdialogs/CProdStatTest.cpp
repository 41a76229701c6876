// The product statistics page shows or hides all its figures, or only the rows of a class of
// units, and names its switch.
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the ids of the labels that would be seen if the page were shown; isVisibleTo() makes
// that work for a page never brought to the screen. The separator is a label too and is left out,
// because the switches do not touch it.
std::vector<int> shownStatics(const CProdStat& page) {
    std::vector<int> shown;
    for (const QLabel* label : page.findChildren<const QLabel*>())
        if (const int id = DialogTemplates::controlId(*label);
            id != CProdStat::separatorId && label->isVisibleTo(&page))
            shown.push_back(id);
    return shown;
}

TEST(CProdStat, AllFiguresOrTheClassRowsShowOnRequest) {
    ASSERT_TRUE(UiApplication::ensure());
    CProdStat page;
    ASSERT_TRUE(page.createPage());
    EXPECT_EQ(page.windowTitle(), "Product Statistics");
    EXPECT_EQ(page.statistics.GetCheckBoxName(), "Product statistics");
    EXPECT_EQ(shownStatics(page).size(), 36u) << "the matrix, its titles and the class rows";

    page.SetStatValuesVisible(false);
    EXPECT_TRUE(shownStatics(page).empty());
    EXPECT_TRUE(page.isShown(CProdStat::statisticsId));
    EXPECT_TRUE(page.isShown(CProdStat::separatorId)) << "no operation touches the separator";

    // Everything is shown again first, so that the loss is counted from the full 36. 30 remain,
    // which makes the class rows six labels; three of them are looked up by id below.
    page.SetStatValuesVisible(true);
    page.SetClassStatValuesVisible(false);
    EXPECT_EQ(shownStatics(page).size(), 30u);
    for (int id : {CProdStat::amount, CProdStat::deleted, CProdStat::averageLifespan})
        EXPECT_FALSE(page.isShown(id)) << id;
    EXPECT_TRUE(page.isShown(CProdStat::shareId(CProdStat::storage, CProdStat::paused)));
    EXPECT_TRUE(page.isShown(CProdStat::totalId(CProdStat::transport)));
    // shareId() turns a row and a column of the matrix into a control's id. The two values tie it
    // to ids of the page: production and working give 1855, transport and failed 3079.
    EXPECT_EQ(CProdStat::shareId(CProdStat::production, CProdStat::working), 1855);
    EXPECT_EQ(CProdStat::shareId(CProdStat::transport, CProdStat::failed), 3079);
}

} // namespace
