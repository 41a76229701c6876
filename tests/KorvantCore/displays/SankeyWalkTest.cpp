/*
 * Runs the model with an engine double, lets the pool's turner walk between pool and workplace,
 * and checks what the observing diagrams record. Walks are first gathered in the route network's
 * counters, so a test flushes them before it looks at a diagram's levels.
 */
#include "KorvantCore/displays/NwSankey.h"
#include "tests/KorvantCore/displays/SankeyModelFixture.h"

#include <gtest/gtest.h>

namespace {

using SankeyWalkTest = SankeyModelTest;

TEST_F(SankeyWalkTest, TheTurnersWalksToTheWorkplaceAndBackAddUpOnOneBand) {
    Vantrix3dAPI::install(&engine);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    run(200);
    RouteNetwork::shared().flushWalkCounters();
    ASSERT_EQ(sankey->levels().size(), 1u);
    // The workplace's x of 20 appears as 200 in the segment. The walks there and back share one
    // segment with the count 2 instead of making two opposite ones.
    const SankeyLevel& level = *sankey->levels().front();
    // From the pool at (0, 0) to the workplace at (20, 0) and back: both ways on the x axis.
    EXPECT_EQ(level.bucket(0), (std::vector<SankeySegment>{{0, 0, 0, 200, 0, 2}}));
    EXPECT_TRUE(level.sloped().empty());
}

TEST_F(SankeyWalkTest, ADiagramThatObservesNobodyRecordsNothing) {
    Vantrix3dAPI::install(&engine);
    NwSankey* watching = addSankey("Watching");
    ASSERT_EQ(observe(*watching, {"Pool"}), 0u);
    // `watching` proves that walks took place, so the empty levels of `sankey` come from its empty
    // list.
    ASSERT_EQ(observe(*sankey, {}), 0u);
    run(200);
    RouteNetwork::shared().flushWalkCounters();
    EXPECT_TRUE(sankey->levels().empty());
    EXPECT_EQ(watching->levels().size(), 1u);
}

TEST_F(SankeyWalkTest, ADiagramThatStopsCollectingRecordsNoMore) {
    Vantrix3dAPI::install(&engine);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    ASSERT_EQ(Request("CollectData").boolean(false).assign(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(SankeyObserverSets::indexOf(*pool), 0u);
    run(200);
    RouteNetwork::shared().flushWalkCounters();
    EXPECT_TRUE(sankey->levels().empty());
}

} // namespace

namespace {

TEST_F(SankeyModelTest, WalksNotHandedOverBeforeAResetCountForNoRun) {
    Vantrix3dAPI::install(&engine);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    run(200);
    ASSERT_TRUE(RouteNetwork::shared().walkCounters().pending());
    // The reset comes while walks are still pending; the flush after it must not credit them to
    // the diagram.
    reset();
    RouteNetwork::shared().flushWalkCounters();
    for (const auto& level : sankey->levels())
        EXPECT_TRUE(level->empty());
}

} // namespace
