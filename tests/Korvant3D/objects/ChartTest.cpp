// The chart in 3D: while its graphic is generated it shows the picture the core draws, the
// next picture on the same texture; without a picture a plain panel; a graphic that is the
// user's stays.
#include "Korvant3D/objects/Chart.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Korvant3D/model/DisplayFacade.h"

#include <gtest/gtest.h>

namespace {

// Searches depth first, the node itself before its children, and returns the first texture found
// or null. The type check comes before the cast because only groups have children to descend into.
JtTexImage* textureIn(const JtNode& node) {
    if (JtTexImage* found = findTexImage(node))
        return found;
    if (!node.isA(JtGroup::classType()))
        return nullptr;
    const auto& group = static_cast<const JtGroup&>(node);
    for (int i = 0; i < group.numChildren(); ++i)
        if (JtTexImage* found = textureIn(*group.child(i)))
            return found;
    return nullptr;
}

// Binds one chart for each test but leaves its generation off, as a new chart has it. A test that
// expects generated content has to call generate first.
class Charts : public DisplayTree {
protected:
    void SetUp() override {
        DisplayTree::SetUp();
        chart = bound(Chart::createInstance(root, nullptr, 4));
    }
    void generate() {
        static_cast<Attribute_Bool*>(chart->attribute(GraphObject::autoGraphicsActiveAttribute))
            ->set(true);
    }
    // Compares extents only; where the panel lies does not matter here.
    void expectSize(const JtNode& node, double width, double height) {
        const JtBBox box = node.bBox();
        EXPECT_NEAR(box.max[0] - box.min[0], width, 1e-6);
        EXPECT_NEAR(box.max[1] - box.min[1], height, 1e-6);
    }

    Chart* chart = nullptr;
};

TEST_F(Charts, MadeFromScratchItsGraphicIsTheUsersUntilSwitchedOn) {
    const auto* setting = static_cast<const Attribute_Bool*>(
        chart->attribute(GraphObject::autoGraphicsActiveAttribute));
    EXPECT_FALSE(setting->value());
    EXPECT_TRUE(setting->hasFlag(Attribute::owned)) << "the class's own value";
    EXPECT_FALSE(graphicOf(*chart).hasGraphicFlag(KvGraphic::generated));
    // No generated group exists and yet the graphic counts as valid, so an update has nothing to
    // do for a chart whose graphic is the user's.
    EXPECT_EQ(chart->getGeneratedGroup(0), nullptr);
    EXPECT_TRUE(chart->defaultGraphicValid()) << "nothing waits to be generated";

    generate();
    // The group is there as soon as the setting changes, with no update call in between.
    EXPECT_NE(chart->getGeneratedGroup(0), nullptr) << "switched on, the graphic is generated";
}

TEST_F(Charts, TheCoresNextPictureReplacesTheLastOnTheSameTexture) {
    generate();
    // Two sizes are in play: the picture's pixels, 4 by 2, go to the texture, while the chart's
    // width and height, 2 by 1, set the size of the panel.
    facade.picture = filledPicture(4, 2, 0xFFFF0000);
    facade.chartWidth = 2;
    facade.chartHeight = 1;
    KvGraphic& group = rebuilt(*chart);
    ASSERT_EQ(group.numChildren(), 1);
    expectSize(*group.child(0), 2, 1);
    JtTexImage* texture = textureIn(*group.child(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);

    facade.picture = filledPicture(8, 6, 0xFF00FF00);
    facade.chartWidth = 4;
    facade.chartHeight = 3;
    KvGraphic& again = rebuilt(*chart);
    ASSERT_EQ(again.numChildren(), 1) << "the old picture is gone";
    expectSize(*again.child(0), 4, 3);
    // The same texture object must carry the new pixels. Comparing the pointers shows that it was
    // kept, and its size, now 8 by 6 instead of 4 wide, that it was refilled.
    EXPECT_EQ(textureIn(*again.child(0)), texture) << "the chart keeps its texture";
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 6);
}

TEST_F(Charts, WithoutAPictureThePanelIsPlain) {
    generate();
    facade.chartWidth = 3;
    facade.chartHeight = 2;
    KvGraphic& group = rebuilt(*chart);
    ASSERT_EQ(group.numChildren(), 1);
    expectSize(*group.child(0), 3, 2);
    // The search covers the whole panel, so a texture deeper down would be found as well.
    EXPECT_EQ(textureIn(*group.child(0)), nullptr);
}

// Here generate is not called. A picture and a size of 2 by 1 are supplied all the same, so that a
// chart generated by mistake would differ from the unit box.
TEST_F(Charts, AGraphicThatIsNotGeneratedIsLeftAsItIs) {
    KvGraphic& group = graphicOf(*chart);
    group.removeAllChildren();
    group.appendChild(createBoxPrimitive({1, 1, 1}));
    facade.picture = filledPicture(4, 2, 0xFFFF0000);
    facade.chartWidth = 2;
    facade.chartHeight = 1;
    // Marking the graphic as outdated and asking for an update is the strongest push towards
    // generating; the box must still be the only child.
    chart->invalidateDefaultGraphic();
    chart->ensureDefaultGraphics();
    ASSERT_EQ(group.numChildren(), 1);
    expectSize(*group.child(0), 1, 1);
}

} // namespace
