#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Frames and objects of a model as the workers' route networks ask the engine about them.
class WalkingGeometry : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        hall = object(root, "Hall");
        ASSERT_TRUE(startEngine());
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
    }

    // A 3D object of the class under the parent, placed there and bound to a new model object.
    template <class Class>
    GraphObject* placed(GraphObject* parent, GraphObject* origin, const DCoordinate3d& position,
                        TestObject*& core, const char* name) {
        auto* made = GraphObject::create<Class>(parent, origin, origin ? 0 : 4);
        facade->setCoord(made, position, false, true);
        core = object(root, name);
        made->linkCoreObject(core, false);
        return made;
    }
    FCoordinate3D worldOf(NwObj* core) {
        FCoordinate3D position;
        EXPECT_TRUE(facade->getWorldCoordinate(core, position));
        return position;
    }
    // Stairs of a rise of 1 m in the object's default group, moved by the offset.
    static void addStairs(GraphObject& object, const DCoordinate3d& offset) {
        KvGraphic* group = getOrCreateGraphicGroup(*object.sceneNode(), JtString());
        ASSERT_NE(group, nullptr);
        JtRef<JtGroup> stairs(new JtGroup);
        const JtRef<StairsCreationParameters> parameters(
            new StairsCreationParameters({1, 1}, std::nullopt, std::nullopt));
        ASSERT_TRUE(setGraphicCreationParameters(*stairs, parameters.get()));
        ASSERT_TRUE(setNodeTransform(*stairs, makeTranslation(offset)));
        group->appendChild(JtRef<JtNode>(stairs.get()));
    }

    TestObject* hall = nullptr;
    GraphObject* hall3D = nullptr;
};

TEST_F(WalkingGeometry, AnObjectStandsInTheFrameItBelongsTo) {
    facade->setCoord(hall3D, {100, 0, 0}, false, true);
    TestObject* press = nullptr;
    GraphObject* press3D = placed<StationaryObject>(hall3D, nullptr, {1, 2, 0.125}, press, "Press");
    // A frame inside a folder (here the root) adds nothing of its own placement; heights go in
    // whole centimetres, halves away from zero.
    const FCoordinate3D inClass = worldOf(press);
    EXPECT_FLOAT_EQ(inClass.x, 1);
    EXPECT_FLOAT_EQ(inClass.y, 2);
    EXPECT_EQ(inClass.level, 13);
    facade->setCoord(press3D, {1, 2, -0.125}, false, true);
    EXPECT_EQ(worldOf(press).level, -13);

    // An instance of the class inside another frame takes its own placement along; the frame
    // it lies in, a class of its own, ends the walk.
    TestObject* plant = nullptr;
    GraphObject* plant3D = placed<Network3D>(hall3D, nullptr, {50, 50, 0}, plant, "Plant");
    TestObject* line = nullptr;
    GraphObject* line3D = placed<Network3D>(plant3D, hall3D, {10, 0, 1}, line, "Line");
    TestObject* drill = nullptr;
    placed<StationaryObject>(line3D, nullptr, {1, 2, 0}, drill, "Drill");
    const FCoordinate3D inInstance = worldOf(drill);
    EXPECT_FLOAT_EQ(inInstance.x, 11);
    EXPECT_FLOAT_EQ(inInstance.y, 2);
    EXPECT_EQ(inInstance.level, 100);

    // No 3D object: no answer, the record left alone.
    FCoordinate3D untouched{7, 7, 7};
    EXPECT_FALSE(facade->getWorldCoordinate(object(root, "Plain"), untouched));
    EXPECT_EQ(untouched, (FCoordinate3D{7, 7, 7}));
}

TEST_F(WalkingGeometry, AFootpathKeepsPointsAFifthOfAMetreApartAndItsEnd) {
    TestObject* path = nullptr;
    auto* path3D = static_cast<ExtrusionObject*>(
        placed<ExtrusionObject>(hall3D, nullptr, {0, 5, 0}, path, "Path"));
    std::vector<PolycurveSegment> segments{PolycurveSegment{}};
    for (int i = 0; i < 7; ++i)
        segments.push_back(PolycurveSegment{0, 0, 0.15, 0});
    path3D->setSegments(PolycurveData(segments));
    ASSERT_EQ(path3D->pathPoints().size(), 8u);

    std::vector<FCoordinate3D> points{{9, 9, 9}};
    ASSERT_TRUE(facade->getFootpathWorldCoordinates(path, points));
    const std::vector<float> xs{0, 0.3f, 0.6f, 0.9f, 1.05f};
    ASSERT_EQ(points.size(), xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(points[i].x, xs[i], 1e-6) << i;
        EXPECT_FLOAT_EQ(points[i].y, 5) << i;
        EXPECT_EQ(points[i].level, 0) << i;
    }

    // A path of one point and an object that is no footpath leave the caller's points alone.
    path3D->setSegments(PolycurveData({PolycurveSegment{}}));
    ASSERT_EQ(path3D->pathPoints().size(), 1u);
    TestObject* press = nullptr;
    placed<StationaryObject>(hall3D, nullptr, {0, 0, 0}, press, "Press");
    for (NwObj* core : {static_cast<NwObj*>(path), static_cast<NwObj*>(press)}) {
        std::vector<FCoordinate3D> kept{{9, 9, 9}};
        EXPECT_FALSE(facade->getFootpathWorldCoordinates(core, kept));
        EXPECT_EQ(kept, (std::vector<FCoordinate3D>{{9, 9, 9}}));
    }
}

TEST_F(WalkingGeometry, TheStairsOfTheFrameAndOfTheFramesInItAreRuns) {
    addStairs(*hall3D, {2, 0, 0});
    TestObject* line = nullptr;
    GraphObject* line3D = placed<Network3D>(hall3D, nullptr, {10, 0, 0.5}, line, "Line");
    addStairs(*line3D, {0, 1, 0});
    // Stairs of a machine are the machine's, not a way between levels of the frame.
    TestObject* press = nullptr;
    GraphObject* press3D = placed<StationaryObject>(hall3D, nullptr, {20, 0, 0}, press, "Press");
    addStairs(*press3D, {0, 0, 0});

    std::vector<FCoordinate3DPair> runs{{}, {}, {}};
    facade->getStairsPaths(hall, runs);
    ASSERT_EQ(runs.size(), 2u);
    constexpr float going = 29.0f / 17.0f;
    EXPECT_FLOAT_EQ(runs[0].first.x, 2);
    EXPECT_EQ(runs[0].first.level, 0);
    EXPECT_FLOAT_EQ(runs[0].second.y, going);
    EXPECT_EQ(runs[0].second.level, 100);
    EXPECT_FLOAT_EQ(runs[1].first.x, 10);
    EXPECT_FLOAT_EQ(runs[1].first.y, 1);
    EXPECT_EQ(runs[1].first.level, 50);
    EXPECT_EQ(runs[1].second.level, 150);

    // An object without 3D object has no stairs: the list is emptied all the same.
    facade->getStairsPaths(object(root, "Plain"), runs);
    EXPECT_TRUE(runs.empty());
}

TEST_F(WalkingGeometry, TheBarredAreasOfALevelAreTheFootprintsInTheTwoMetresAboveIt) {
    // A machine of a cubic metre whose graphic groups are its obstacles, at (5, 5) on the floor.
    TestObject* press = nullptr;
    GraphObject* press3D = placed<StationaryObject>(hall3D, nullptr, {5, 5, 0}, press, "Press");
    static_cast<Attribute_Int*>(press3D->attribute(StationaryObject::obstacleForWorkerAttribute))
        ->set(3);
    KvGraphic* group = getOrCreateGraphicGroup(*press3D->sceneNode(), JtString());
    ASSERT_NE(group, nullptr);
    group->removeAllChildren();
    group->appendChild(JtRef<JtNode>(createBoxPrimitive({1, 1, 1}).get()));

    const struct {
        std::int32_t level;
        std::vector<FCoordinate3D> objects;
        std::size_t vertices; // 0: no barred area
    } cases[] = {
        {0, {}, 4},
        // A workplace on the level inside the footprint: a ring is left around it; one two
        // metres higher or on another floor changes nothing.
        {0, {{5.2f, 5.2f, 0}}, 10},
        {0, {{5.2f, 5.2f, 201}, {5.2f, 5.2f, -1}}, 4},
        {300, {}, 0},
        {-150, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ContourVector contours;
        facade->computeBarredAreas(hall, contours, c.level, c.objects);
        ASSERT_EQ(contours.size(), c.vertices ? 1u : 0u);
        if (!c.vertices)
            continue;
        const Contour& area = contours[0];
        ASSERT_EQ(area.vertices.size(), c.vertices);
        for (auto [index, x, y] : {std::tuple{0, 4.1, 4.1}, {1, 5.9, 4.1}, {2, 5.9, 5.9}}) {
            EXPECT_NEAR(area.vertices[index][0], x, 1e-9) << index;
            EXPECT_NEAR(area.vertices[index][1], y, 1e-9) << index;
        }
    }

    // A frame that stands in no worker's way bars nothing, whatever it holds.
    static_cast<Attribute_Int*>(hall3D->attribute(StationaryObject::obstacleForWorkerAttribute))
        ->set(2);
    ContourVector contours;
    facade->computeBarredAreas(hall, contours, 0, {});
    EXPECT_TRUE(contours.empty());
}

TEST_F(WalkingGeometry, AConveyorBarsItsPathWidenedToItsWidth) {
    TestObject* conveyor = nullptr;
    auto* conveyor3D = static_cast<ExtrusionObject*>(
        placed<ExtrusionObject>(hall3D, nullptr, {0, 0, 0}, conveyor, "Conveyor"));
    conveyor3D->setBaseHeight(0.5);
    EXPECT_EQ(conveyor3D->obstacleForWorker(), ExtrusionObject::pathObstacle);
    ContourVector contours;
    facade->computeBarredAreas(hall, contours, 0, {});
    ASSERT_EQ(contours.size(), 1u);
    // Two metres along x, a metre wide, and the clearance all round, counter-clockwise.
    const std::vector<std::array<double, 2>> expected{
        {-0.4, -0.9}, {2.4, -0.9}, {2.4, 0.9}, {-0.4, 0.9}};
    ASSERT_EQ(contours[0].vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(contours[0].vertices[i][0], expected[i][0], 1e-9) << i;
        EXPECT_NEAR(contours[0].vertices[i][1], expected[i][1], 1e-9) << i;
    }
    // Above the band the conveyor is in nobody's way.
    facade->computeBarredAreas(hall, contours, -300, {});
    EXPECT_TRUE(contours.empty());
}

// A footpath bars its sides with the clearance and keeps both ends open: its end points stay
// just outside, where workers step on and off.
TEST_F(WalkingGeometry, AFootpathBarsItsSidesAndLeavesItsEndsOpen) {
    auto* footpath3D = GraphObject::create<ExtrusionObject>(hall3D, nullptr, 4);
    auto* footpath = new NwFootPath(nullptr, NwObj::modeNewClass);
    footpath3D->linkCoreObject(footpath, false);
    footpath3D->setBaseHeight(0.5);
    ContourVector contours;
    facade->computeBarredAreas(hall, contours, 0, {});
    footpath3D->unbindCoreObject();
    footpath->destroyNow();
    ASSERT_EQ(contours.size(), 1u);
    const std::vector<std::array<double, 2>> expected{
        {0.0025, -0.9}, {1.9975, -0.9}, {1.9975, 0.9}, {0.0025, 0.9}};
    ASSERT_EQ(contours[0].vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(contours[0].vertices[i][0], expected[i][0], 1e-9) << i;
        EXPECT_NEAR(contours[0].vertices[i][1], expected[i][1], 1e-9) << i;
    }
}

} // namespace
