// An object's MU animation area edited in the 3D view: the five handles at the corners and
// the centre, corners that span the rectangle with the opposite one, a centre that moves and
// turns it, and the quarters the corner handles show.
#include "Korvant3D/animation/VisualMUAnimationArea.h"

#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/MeshExpectations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a station whose area has its centre at (1, 2, 0) and the size 4 by 2, so it
// reaches from -1 to 3 in x and from 1 to 3 in y. The expected handle positions below follow from
// these numbers. As the live object count is compared at the end, handles left behind fail the
// test.
class VisualMUAnimationAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        engine = std::make_unique<OwnEngineState>();
        registry = VisualAttributesList::current();
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        MUAnimationArea value;
        value.relativeCenter = {1, 2, 0};
        value.relativeSize = {4, 2};
        value.enabled = true;
        value.orientation = MUAnimationArea::floor;
        area().set(value);
    }
    void TearDown() override {
        // Paths go before the model they are shown on, and the engine state goes last, before the
        // count is compared.
        registry->clear();
        root->deleteObject();
        engine.reset();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // Returns the station's live attribute: set() on it notifies an open editor, while changing a
    // copy of its value has no effect until the copy is set.
    Attr<MUAnimationArea>& area() const {
        return *static_cast<Attr<MUAnimationArea>*>(
            station->attribute(GraphObject::muAniAreaAttribute));
    }
    static DCoordinate3d positionOf(const GraphObject& handle) {
        return static_cast<const Attribute_Coordinate*>(
                   handle.attribute(GraphObject::positionAttribute))
            ->value();
    }
    // Goes through the attribute's set(), the route by which a changed position reaches the path
    // that owns the handle.
    static void moveHandle(GraphObject& handle, const DCoordinate3d& to) {
        static_cast<Attribute_Coordinate*>(handle.attribute(GraphObject::positionAttribute))
            ->set(to);
    }
    static Attribute_Rotation& rotationOf(GraphObject& handle) {
        return *static_cast<Attribute_Rotation*>(handle.attribute(GraphObject::rotationAttribute));
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engine;
    VisualAttributesList* registry = nullptr;
    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(VisualMUAnimationAreaTest, FiveHandlesStandAtTheCornersAndTheCentre) {
    VisualAttributes* path = registry->createMUAnimationArea(station, false);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->name(), "MUAnimationArea");
    ASSERT_EQ(path->handleCount(), 5);
    // Corners come first and the centre last, at index 4. Opposite corners are two indices apart,
    // which the dragging test relies on: corner 1 at (3, 1) faces corner 3 at (-1, 3).
    const DCoordinate3d expected[] = {{3, 3, 0}, {3, 1, 0}, {-1, 1, 0}, {-1, 3, 0}, {1, 2, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(positionOf(*path->handle(i)), expected[i]) << i;
    // The number of handles is fixed, so a point cannot be appended and the result is -1 instead
    // of an index.
    EXPECT_EQ(path->appendPoint({0, 0, 0}), -1);
    std::string text;
    EXPECT_TRUE(path->describe(text));
    EXPECT_EQ(text, "MU Animation Area");
    // Corner 0 shows the quarter towards the centre: half the width back along x, half the
    // height back along y.
    const KvGraphic* group = path->handle(0)->getDefaultGraphic();
    // The mesh is relative to its handle: from the corner (3, 3) the centre (1, 2) lies at (-2,
    // -1), and the two vertices checked are the ends of the quarter's sides.
    ASSERT_EQ(group->numChildren(), 1);
    const auto& quad = static_cast<const JtTriStripSet&>(*group->child(0));
    EXPECT_EQ(meshPosition(quad.mesh(), 1), (DCoordinate3d{-2, 0, 0}));
    EXPECT_EQ(meshPosition(quad.mesh(), 2), (DCoordinate3d{0, -1, 0}));
    // Creating the path again leaves one.
    registry->createMUAnimationArea(station, false);
    EXPECT_EQ(registry->count(), 1);
}

TEST_F(VisualMUAnimationAreaTest, ADraggedCornerSpansTheRectangleWithTheOppositeOne) {
    VisualAttributes* path = registry->createMUAnimationArea(station, false);
    // Corner 3 at (-1, 3) stays fixed. With the new corner (5, 0) the centre becomes (4 / 2, 3 /
    // 2) = (2, 1.5) and the size 6 by 3; the centre handle has to follow.
    moveHandle(*path->handle(1), {5, 0, 0});
    EXPECT_EQ(area().value().relativeCenter, (DCoordinate3d{2, 1.5, 0}));
    EXPECT_EQ(area().value().relativeSize, (DCoordinate2d{6, 3}));
    EXPECT_EQ(positionOf(*path->handle(3)), (DCoordinate3d{-1, 3, 0}));
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{5, 0, 0}));
    EXPECT_EQ(positionOf(*path->handle(4)), (DCoordinate3d{2, 1.5, 0}));
}

TEST_F(VisualMUAnimationAreaTest, TheCentreMovesAndTurnsTheAreaACornerKeepsNoTurn) {
    VisualAttributes* path = registry->createMUAnimationArea(station, false);
    // Moving the centre shifts the area without resizing it, so corner 0 lands half the size away,
    // at (2, 1).
    moveHandle(*path->handle(4), {0, 0, 0});
    EXPECT_EQ(area().value().relativeCenter, (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(area().value().relativeSize, (DCoordinate2d{4, 2}));
    EXPECT_EQ(positionOf(*path->handle(0)), (DCoordinate3d{2, 1, 0}));

    // A corner has no turn of its own: its handle falls back to the default rotation and the
    // area's rotation is left alone.
    rotationOf(*path->handle(2)).set(AxisRotation{{0, 0, 1}, 0.5});
    EXPECT_EQ(rotationOf(*path->handle(2)).value(), AxisRotation{});
    EXPECT_EQ(area().value().muRotation, AxisRotation{});
    rotationOf(*path->handle(4)).set(AxisRotation{{0, 0, 1}, 0.5});
    EXPECT_EQ(area().value().muRotation, (AxisRotation{{0, 0, 1}, 0.5}));
    // A turn given elsewhere turns the centre handle.
    MUAnimationArea value = area().value();
    value.muRotation = {{0, 0, -1}, 1.0};
    // The rotation has to arrive as given. The axis (0, 0, -1) with angle 1 is not rewritten as
    // (0, 0, 1) with angle -1.
    area().set(value);
    EXPECT_EQ(rotationOf(*path->handle(4)).value(), (AxisRotation{{0, 0, -1}, 1.0}));
}

} // namespace
