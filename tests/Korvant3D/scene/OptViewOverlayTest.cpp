// The statistics a view counts for its overlay.
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "tests/Korvant3D/scene/PickScene.h"

namespace {

using OverlayStatistics = PickScene;

TEST_F(OverlayStatistics, SwitchingOnCountsTheNodesAndPolygonsTheViewShows) {
    EXPECT_FALSE(view->statisticsShown());
    view->clearRedrawRequests();
    view->setStatisticsShown(true);
    EXPECT_TRUE(view->statisticsShown());
    EXPECT_TRUE(view->redrawRequested());
    const std::int32_t nodes = view->nodeCount();
    const std::uint32_t polygons = view->polygonCount();
    // Seven boxes: the frame's own in its group and those of six objects, each in a graphic
    // group of an object node; besides, the view's root with its ghost group, five contents
    // and the two objects without a box, with their empty groups.
    const std::uint32_t perBox = boxShape({0, 0, 0}, {1, 1, 1})->numPolygons();
    ASSERT_GT(perBox, 0u);
    EXPECT_EQ(polygons, 7 * perBox);
    EXPECT_EQ(nodes, 2 + 2 + 3 * 6 + 5 + 2 * 2);

    // What the view does not show is not counted: a hidden object, view-only graphics.
    unit->sceneNode()->setTravMask(0);
    ASSERT_TRUE(view->flows()->appendChild(boxShape({0, 0, 0}, {1, 1, 1})));
    // Counted when switched on, not while the statistics stay on.
    view->setStatisticsShown(true);
    EXPECT_EQ(view->nodeCount(), nodes - 3);
    EXPECT_EQ(view->polygonCount(), 6 * perBox);
    unit->sceneNode()->setTravMask(JtNode::allViews);
    view->clearRedrawRequests();
    view->setStatisticsShown(false);
    EXPECT_FALSE(view->statisticsShown());
    EXPECT_TRUE(view->redrawRequested());
    EXPECT_EQ(view->nodeCount(), nodes - 3);
    view->setStatisticsShown(true);
    EXPECT_EQ(view->nodeCount(), nodes);
}

TEST_F(OverlayStatistics, AViewWhoseBitsRanOutCountsNothing) {
    while (OptViewList::usedViewBits() != 0xFFFFFFFFu)
        OptViewList::createView(nullptr, line);
    OptView* last = OptViewList::createView(nullptr, line);
    ASSERT_EQ(last->maskBit(), 0u);
    last->setStatisticsShown(true);
    EXPECT_EQ(last->nodeCount(), 0);
    EXPECT_EQ(last->polygonCount(), 0u);
}

} // namespace
