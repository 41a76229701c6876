/*
 * Checks the graphics a store generates from its configuration, as a platform or as a rack, and
 * the area for units that follows from the same settings. The fixture holds a store in a tree of
 * its own, and its helpers change the configuration or the automatic graphics and then measure the
 * result. Automatic graphics must be on before the configuration changes, since otherwise the
 * change does not mark the graphics for rebuilding. The rack also needs a linked core store, which
 * supplies its columns and rows.
 */
#include "Korvant3D/objects/Store.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/StoreConfigurationData.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/NW_Store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StoreTree : public ::testing::Test {
protected:
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        store = Store::createStoreUnderRoot(top);
    }
    void TearDown() override { top->deleteObject(); }

    // Starts from the current configuration and changes only kind and size, so the other settings
    // keep their values. Setting the attribute as a whole is what lets the store react.
    void configure(char kind, const DCoordinate3d& size) {
        StoreConfigurationData configuration = store->configuration();
        configuration.storeType = kind;
        configuration.dimensions = size;
        static_cast<Attr<StoreConfigurationData>*>(
            store->attribute(Store::autoStoreConfigAttribute))
            ->set(configuration);
    }
    void setAutoGraphics(bool on) {
        static_cast<Attribute_Bool*>(store->attribute(GraphObject::autoGraphicsActiveAttribute))
            ->set(on);
    }
    JtBBox graphicsBox() {
        // The graphics are built on demand, so they have to be brought up to date before the box
        // is measured.
        store->ensureDefaultGraphics();
        JtBBox box;
        store->getGraphicsBox(box);
        return box;
    }

    GraphObject* top = nullptr;
    Store* store = nullptr;
};

TEST(StoreRack, ARackOfThreeColumnsAndTwoRowsHasCellsOfTwoByOneByOne) {
    StoreConfigurationData configuration;
    configuration.dimensions = {6, 1, 2.5};
    // The length is shared among the columns, 6 / 3 = 2, and the depth is kept. The cell height is
    // 1 and not 2.5 / 2 = 1.25, so the rows do not simply divide the height.
    EXPECT_EQ(Store::rackCell(configuration, 3, 2), (std::array<double, 3>{2, 1, 1}));
    // No columns: one over the whole length; no rows: the height as given.
    EXPECT_EQ(Store::rackCell(configuration, 0, 0), (std::array<double, 3>{6, 1, 2.5}));
}

TEST_F(StoreTree, APlatformStandsCentredOnTheStoresOrigin) {
    setAutoGraphics(true);
    configure('0', {4, 2, 1});
    const JtBBox box = graphicsBox();
    // Length 4 and width 2 are halved around the origin, giving -2 to 2 and -1 to 1, while the
    // height starts at the floor and is not centred.
    EXPECT_NEAR(box.min[0], -2, 1e-6);
    EXPECT_NEAR(box.max[0], 2, 1e-6);
    EXPECT_NEAR(box.min[1], -1, 1e-6);
    EXPECT_NEAR(box.max[1], 1, 1e-6);
    EXPECT_NEAR(box.min[2], 0, 1e-6);
    // The edge band stands on the plate.
    EXPECT_GE(box.max[2], 1 - 1e-6);
    EXPECT_LT(box.max[2], 1.01);
}

TEST_F(StoreTree, ARackHasTheCoreStoresPlaces) {
    auto* core = new NW_Store(nullptr, NwObj::modeDerive);
    std::string message;
    // Gives the core store 3 columns and 2 rows; the rack must take these from the core, as the
    // configuration set below holds only kind and size.
    ASSERT_TRUE(VantrixAPI::Vantrix()->SetDimensionOfArrayCarrier(core, 3, 2, message)) << message;
    store->linkCoreObject(core, false);
    setAutoGraphics(true);
    configure('1', {6, 1, 2.5});
    const JtBBox box = graphicsBox();
    // The rack as its cells of 2 x 1 x 1 in 3 columns and 2 rows build it, centred.
    const JtRef<RackCreationParameters> expected(
        new RackCreationParameters({2, 1, 1}, 3, 2, std::nullopt, std::nullopt, true));
    const JtRef<JtGroup> rack = expected->createGraphic();
    ASSERT_TRUE(rack);
    KvGraphic* group = store->getGeneratedGroup(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->numChildren(), 1);
    const auto* built = static_cast<const JtGroup*>(group->child(0));
    ASSERT_EQ(built->numChildren(), rack->numChildren());
    // Compares the number of nodes on two levels with a rack built directly from the expected
    // cells. The positions are covered only by the box checks after it.
    for (int i = 0; i < rack->numChildren(); ++i)
        EXPECT_EQ(static_cast<const JtGroup*>(built->child(i))->numChildren(),
                  static_cast<const JtGroup*>(rack->child(i))->numChildren());
    EXPECT_NEAR(box.min[0], -box.max[0], 1e-6);
    EXPECT_NEAR(box.min[1], -box.max[1], 1e-6);
    EXPECT_NEAR(box.min[2], 0, 1e-6);
    // The link is cut before the core store is destroyed, so the 3D store does not keep a pointer
    // to it.
    store->unbindCoreObject();
    core->destroyNow();
}

TEST_F(StoreTree, AnotherKindKeepsWhatTheGroupHolds) {
    setAutoGraphics(true);
    configure('0', {4, 2, 1});
    graphicsBox();
    KvGraphic* group = store->getGeneratedGroup(0);
    ASSERT_NE(group, nullptr);
    const JtNode* platform = group->child(0);
    ASSERT_NE(platform, nullptr);
    // No graphic is made for this kind, so the group must keep its old child. Comparing the node's
    // address shows that it is the same platform and not an equal one built again.
    configure('7', {9, 9, 9});
    graphicsBox();
    ASSERT_EQ(group->numChildren(), 1);
    EXPECT_EQ(group->child(0), platform);
}

TEST_F(StoreTree, AChangedConfigurationWithoutAutomaticGraphicsRebuildsNothing) {
    setAutoGraphics(false);
    // Built first, so that the graphics are valid and a later change of that state can only come
    // from the configuration.
    store->ensureDefaultGraphics();
    ASSERT_TRUE(store->defaultGraphicValid());
    configure('0', {4, 2, 1});
    EXPECT_TRUE(store->defaultGraphicValid());
    setAutoGraphics(true);
    // The length differs from the 4 set before, so this is a real change, and with automatic
    // graphics on it makes the graphics invalid.
    configure('0', {5, 2, 1});
    EXPECT_FALSE(store->defaultGraphicValid());
}

TEST_F(StoreTree, TheMUAreaFollowsTheKindAndTheAutomaticGraphics) {
    struct Case {
        char kind;
        bool autoGraphics;
        DCoordinate3d centre;
        std::uint8_t plane;
    };
    // The rack has its area at z 0.5 and the platform at z 1, each in its own plane. The last case
    // repeats the rack without automatic graphics: centre and plane stay the same, and only the
    // enabled state changes.
    const Case cases[] = {
        {'1', true, {0, 0, 0.5}, 1},
        {'0', true, {0, 0, 1}, 2},
        {'1', false, {0, 0, 0.5}, 1},
    };
    auto* area =
        static_cast<Attr<MUAnimationArea>*>(store->attribute(GraphObject::muAniAreaAttribute));
    MUAnimationArea turned = area->value();
    // Unusual values to start from: the size must be reset to 1 by 1 when the store is configured,
    // whereas the turn of 0.5 must survive all cases.
    turned.relativeSize = {3, 4};
    turned.muRotation.angle = 0.5;
    area->set(turned);
    for (const Case& c : cases) {
        setAutoGraphics(c.autoGraphics);
        configure(c.kind, {4, 2, 1});
        EXPECT_EQ(area->value().relativeCenter, c.centre) << c.kind;
        EXPECT_EQ(area->value().orientation, c.plane) << c.kind;
        EXPECT_EQ(area->value().enabled, c.autoGraphics) << c.kind;
        EXPECT_EQ(area->value().relativeSize, (DCoordinate2d{1, 1}));
        EXPECT_DOUBLE_EQ(area->value().muRotation.angle, 0.5);
    }
}

} // namespace
