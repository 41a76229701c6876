#include "KorvantCore/displays/NwSankey.h"

#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "tests/KorvantCore/displays/SankeyModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NwSankeyTest : public SankeyModelTest {
protected:
    NwSankey* readBack() {
        return dynamic_cast<NwSankey*>(frame->childAt(frame->childCount() - 1));
    }
    std::uint32_t write(const char* name, double value,
                        TransientObject::Kind kind = TransientObject::kindReal) {
        return Request(name).number(value, kind).assign(*sankey).getErrorNumber();
    }
};

TEST_F(NwSankeyTest, ANewDiagramHasTheDefaultSettingsAllHeldLocally) {
    EXPECT_FLOAT_EQ(sankey->maximumWidth(), 0.6F);
    EXPECT_EQ(sankey->color(), 0x0082FFu);
    EXPECT_EQ(sankey->mergeDistance(), 4);
    EXPECT_TRUE(sankey->collectsData());
    EXPECT_FALSE(sankey->isActive());
    EXPECT_EQ(sankey->localFlags(), NwSankey::localAll);
}

TEST_F(NwSankeyTest, TheMergeDistanceIsStoredInTenthsUpToThreeMetres) {
    EXPECT_EQ(write("SegmentMergeDistance", 3.0, TransientObject::kindLength), 0u);
    EXPECT_EQ(sankey->mergeDistance(), 30);
    EXPECT_EQ(write("SegmentMergeDistance", 3.1, TransientObject::kindLength),
              NwSankey::outOfRangeMessage);
    EXPECT_EQ(sankey->mergeDistance(), 30);
    EXPECT_EQ(write("SegmentMergeDistance", 0.26, TransientObject::kindLength), 0u);
    EXPECT_EQ(sankey->mergeDistance(), 3);
}

TEST_F(NwSankeyTest, AClassCannotBeShown) {
    sankey->setClass(true);
    EXPECT_EQ(Request("Active").boolean(true).assign(*sankey).getErrorNumber(),
              NwSankey::notForClassesMessage);
    EXPECT_FALSE(sankey->isActive());
}

TEST_F(NwSankeyTest, OneWalkAloneIsDrawnAQuarterOfTheMaximumWidthOnItsLayer) {
    sankey->setLayer(5);
    sankey->addBandFlow(0, 0, 0, 100, 0, 1, 0);
    EXPECT_EQ(sankey->maxCount(), 4u);
    ASSERT_EQ(Request("Active").boolean(true).assign(*sankey).getErrorNumber(), 0u);
    ASSERT_EQ(sankey->lines().size(), 1u);
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.15F);
    EXPECT_FLOAT_EQ(sankey->lines()[0].x2, 10.0F);
    EXPECT_TRUE(sankey->isDisplayCurrent());
    ASSERT_NE(frame->graphics(), nullptr);
    EXPECT_FALSE(frame->graphics()->isEmpty());
    EXPECT_EQ(NwSankey::shownSankeys(), std::vector<NwSankey*>{sankey});

    ASSERT_EQ(Request("Active").boolean(false).assign(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(frame->graphics(), nullptr) << "the layer goes with the diagram";
    EXPECT_TRUE(NwSankey::shownSankeys().empty());
}

TEST_F(NwSankeyTest, ShownDiagramsShareTheWidthOfTheNarrowest) {
    NwSankey* narrow = addSankey("Narrow");
    for (NwSankey* diagram : {sankey, narrow}) {
        diagram->setLayer(3);
        diagram->addBandFlow(0, 0, 0, 100, 0, 8, 0);
    }
    ASSERT_EQ(Request("MaximumWidth")
                  .number(0.3, TransientObject::kindLength)
                  .assign(*narrow)
                  .getErrorNumber(),
              0u);
    sankey->setActive(true);
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.6F);
    narrow->setActive(true);
    EXPECT_FLOAT_EQ(NwSankey::widthPerCount(), 0.3F / 8);
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.3F) << "redrawn at the common scale";
    EXPECT_FLOAT_EQ(narrow->lines()[0].width, 0.3F);
    sankey->setActive(false);
    narrow->setActive(false);
}

TEST_F(NwSankeyTest, TheKeywordTextReadsBackToTheSameText) {
    sankey->setLayer(7);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    sankey->addBandFlow(0, 0, 0, 100, 0, 3, 0);
    sankey->addBandFlow(64, 0, 0, 50, 50, 1, 0);
    sankey->addBandFlow(128, 10, 0, 0, 40, 2, 250);
    sankey->addLevelFlow(0, 0, 10, 0, 0.0F, 2.5F, 1, 0);
    const std::string first = reload();
    EXPECT_NE(first.find("NwSankey"), std::string::npos);
    EXPECT_NE(first.find("level 250"), std::string::npos);
    const std::string second = reload();
    EXPECT_EQ(first, second);
    NwSankey* read = readBack();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->layer(), 7);
    ASSERT_EQ(read->levels().size(), 2u);
    EXPECT_EQ(read->levels()[0]->bucket(64).front().count, 1u);
    EXPECT_EQ(read->levels()[0]->sloped().size(), 1u);
    EXPECT_EQ(read->levels()[1]->level(), 250);
    ASSERT_EQ(read->objects().size(), 1u);
}

TEST_F(NwSankeyTest, ObjectsReadAsTheObjectsTheEntriesName) {
    ASSERT_EQ(observe(*sankey, {"Pool", "WP"}), 0u);
    Request read("Objects");
    const TransientObject& listed = read.call(*sankey);
    ASSERT_EQ(listed.elementCount(), 2);
    EXPECT_NE(Request("Objects").integer(3).assign(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(sankey->objects().size(), 2u) << "a refused write keeps the list";
}

} // namespace
