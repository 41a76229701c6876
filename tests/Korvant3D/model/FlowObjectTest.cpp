/*
 * Checks the coloured flow bands: how a flow object is named, placed and coloured, and where its
 * bands run. The fixture starts the 3D facade and builds two box stations in a common frame; each
 * geometry test makes a flow object there, adds bands with addFlow and reads their centre lines
 * back from the mesh. A band is found by its child index in the flow's graphic, which is the order
 * of the successful addFlow calls. A refused band adds no child, so the child count at the end
 * shows that nothing was left behind.
 */
#include "Korvant3D/model/FlowObject.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObjectCreators.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "tests/Korvant3D/scene/MeshExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using FlowPositionSetting = ObjectSetting<Attribute_Coordinate>;

void expectBandPoint(const DCoordinate3d& actual, const DCoordinate3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

DCoordinate3d bandMidpoint(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// A band's centre line, read back from its quads: the rings' middles in path order.
std::vector<DCoordinate3d> bandCentre(const FlowObject& flow, int band) {
    // Gives an empty line when there is no graphic, the index is past the last band or the child
    // is no strip set. Callers therefore check the number of points before they read one.
    const KvGraphic* group = flow.getDefaultGraphic();
    if (!group || band >= group->numChildren())
        return {};
    const auto* shape = dynamic_cast<const JtTriStripSet*>(group->child(band));
    if (!shape)
        return {};
    const JtTopoMesh& mesh = shape->mesh();
    std::vector<DCoordinate3d> centre;
    // Each quad has four vertices of its own: 0 and 2 are its starting edge, 1 and 3 its far edge.
    // Neighbouring quads share an edge, so only the first gives its start: 8 vertices make 2 quads
    // and 3 points.
    for (int quad = 0; 4 * quad + 3 < mesh.numVertices(); ++quad) {
        if (quad == 0)
            centre.push_back(bandMidpoint(meshPosition(mesh, 0), meshPosition(mesh, 2)));
        centre.push_back(
            bandMidpoint(meshPosition(mesh, 4 * quad + 1), meshPosition(mesh, 4 * quad + 3)));
    }
    return centre;
}

// A parent with two stations under it, a box of a metre each, the second 5 m along x.
class FlowBands : public ::testing::Test {
protected:
    // The facade is initialised before the live objects are counted, so whatever it creates for
    // itself does not count as a leak in TearDown.
    void SetUp() override {
        facade->doDelayedInitialization();
        liveAtStart = GraphObject::liveObjectCount();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = top;
        frame = GraphObject::create<StationaryObject>(top, nullptr, 4);
        source = station({0, 0, 0});
        target = station({5, 0, 0});
    }
    // Deleting the top takes the frame, the stations and the flows with it. The global root is
    // cleared before the facade is shut down, and the count comes last, when everything made since
    // SetUp has to be gone.
    void TearDown() override {
        top->deleteObject();
        currentRoot = nullptr;
        facade->terminate3D();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // The box is made in the station's own coordinates and the station is then moved, so the
    // position alone tells two stations apart.
    GraphObject* station(const DCoordinate3d& position) {
        GraphObject* made = GraphObject::create<StationaryObject>(frame, nullptr, 4);
        facade->createPGCuboid(made, nullptr, {0, 0, 0}, {1, 1, 1});
        FlowPositionSetting(made, GraphObject::positionAttribute).set(position);
        return made;
    }
    // The object's reference point in the frame's coordinates.
    static DCoordinate3d pointInFrame(const GraphObject& object, int side) {
        // Adds only the object's own position, which is enough for a direct child of the frame
        // that is not turned.
        const DCoordinate3d own = object.getReferencePoint(side, false, nullptr);
        const DCoordinate3d at =
            ObjectSetting<Attribute_Coordinate>(&object, GraphObject::positionAttribute).value();
        return {own.x + at.x, own.y + at.y, own.z + at.z};
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    int liveAtStart = 0;
    GraphObject* top = nullptr;
    GraphObject* frame = nullptr;
    GraphObject* source = nullptr;
    GraphObject* target = nullptr;
};

TEST_F(FlowBands, AFlowObjectIsNamedByLayerAndColourAndLiesAtItsHeightTranslucent) {
    EXPECT_EQ(FlowObject::groupName(3, 255), "sankeyL3C255");
    // The layer is written with its sign and the colour as an unsigned decimal number, so a colour
    // with all bits set does not turn into -1.
    EXPECT_EQ(FlowObject::groupName(-1, 0xFFFFFFFF), "sankeyL-1C4294967295");
    FlowObject* flow = FlowObject::createFlowObject(frame, "sankeyL3C255", 3.0, 0x0000FF);
    EXPECT_STREQ(flow->getName(), "sankeyL3C255");
    EXPECT_EQ(flow->parent(), frame);
    EXPECT_EQ(FlowPositionSetting(flow, GraphObject::positionAttribute).value(),
              (DCoordinate3d{0, 0, 3}));
    NodeMaterialRecord material;
    readJtMaterial(findUserMaterial(*flow->getDefaultGraphic()), material);
    EXPECT_EQ(material.diffuse, 0x0000FFu);
    EXPECT_EQ(material.emissive, 0u);
    EXPECT_NEAR(material.transparency, 0.3, 1e-6);
    EXPECT_NEAR(material.shininess, 0.2, 1e-6);

    // Without a name the object takes the name of its class. The height 0 is kept as given and not
    // replaced by the 3 that an object made by its class name starts with, as the last check
    // shows.
    FlowObject* unnamed = FlowObject::createFlowObject(frame, nullptr, 0, 0);
    EXPECT_STREQ(unnamed->getName(), "FlowObject");
    EXPECT_EQ(FlowPositionSetting(unnamed, GraphObject::positionAttribute).value(),
              (DCoordinate3d{0, 0, 0}));
    GraphObject* read = GraphObjectCreators::createByClassName(frame, "FlowObject");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isMemberOf(FlowObject::myClass));
    EXPECT_EQ(FlowPositionSetting(read, GraphObject::positionAttribute).value(),
              (DCoordinate3d{0, 0, 3}));
}

TEST_F(FlowBands, TheLayerOfANameLiesBetweenTheLastCAndTheLastLBeforeIt) {
    struct Case {
        const char* name;
        std::int32_t layer;
        bool holds;
    };
    // The whole text between the two letters has to be the number: 13 and 30 do not hold 3, "7x"
    // is no number, and the empty text in "LC" is not 0. In "LxL3CyC" the last C is the final
    // letter, so the text is "3Cy" and fails.
    const Case cases[] = {
        {"sankeyL3C255", 3, true},   {"sankeyL13C255", 3, false}, {"sankeyL30C255", 3, false},
        {"sankeyL3C255", 13, false}, {"sankeyLC255", 0, false},   {"sankey3C255", 3, false},
        {"LxL3CyC", 3, false},       {"L7xC", 7, false},          {"L-2C1", -2, true},
        {"sankeyL3", 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlowObject::nameHoldsLayer(c.name, c.layer), c.holds) << c.name << " " << c.layer;
}

TEST_F(FlowBands, ABandAlongAPathPassesItsCornersAndEndsInsideTheLastSegment) {
    GraphObject* conveyor = GraphObject::create<StationaryObject>(frame, nullptr, 4);
    FlowPositionSetting(conveyor, GraphObject::positionAttribute).set({10, 0, 0});
    auto* paths =
        static_cast<AttrIndexedAnimations*>(conveyor->attribute(GraphObject::muAniPathsAttribute));
    // The segments are 2, 3 and 4 long, 9 in all, and the conveyor shifts them by 10 in x.
    // Position 7 is 2 + 3 + 2, two along the third segment, which gives (12, 3, 2). The corners at
    // 2 and 5 lie between 1 and 7 and become points of the band.
    ASSERT_GE(paths->addAnimation("Default", {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {2, 3, 4}}), 0);
    FlowObject* flow = FlowObject::createFlowObject(frame, "sankeyL1C0", 3, 0);
    struct Case {
        const char* what;
        double from, to;
        std::vector<DCoordinate3d> centre;
    };
    const Case cases[] = {
        {"from the first to the third segment",
         1,
         7,
         {{11, 0, 0}, {12, 0, 0}, {12, 3, 0}, {12, 3, 2}}},
        {"from the start", 0, 1, {{10, 0, 0}, {11, 0, 0}}},
        {"a start after the end runs to the path's end", 8, 2, {{12, 3, 3}, {12, 3, 4}}},
    };
    // The case number is also the band's index, so a refused band has to end the test: all later
    // bands would be read from the wrong child.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_TRUE(flow->addFlow(0.5, conveyor, false, c.from, conveyor, false, c.to)) << c.what;
        const std::vector<DCoordinate3d> centre = bandCentre(*flow, static_cast<int>(i));
        ASSERT_EQ(centre.size(), c.centre.size()) << c.what;
        for (std::size_t p = 0; p < centre.size(); ++p)
            expectBandPoint(centre[p], c.centre[p], c.what);
    }
    ASSERT_TRUE(flow->addFlow(0.5, conveyor, true, 0, conveyor, true, 1))
        << "without a path B the band follows Default";
    const std::vector<DCoordinate3d> laneB = bandCentre(*flow, 3);
    ASSERT_EQ(laneB.size(), 2u);
    expectBandPoint(laneB[1], {11, 0, 0}, "along Default");
    // A band that stays on one object needs a path to follow. The station has none, so the call is
    // refused and the count below stays at three cases plus the one along Default.
    EXPECT_FALSE(flow->addFlow(0.5, source, false, 0, source, false, 1))
        << "a station without paths";
    EXPECT_EQ(flow->getDefaultGraphic()->numChildren(), 4);
}

TEST_F(FlowBands, ABandBetweenTwoStationsRunsFromAnExitFaceToAnEntryFaceOrTheTops) {
    FlowObject* flow = FlowObject::createFlowObject(frame, "sankeyL1C0", 3, 0);
    ASSERT_TRUE(flow->addFlow(0.5, source, false, FlowObject::noPosition, target, false,
                              FlowObject::noPosition));
    std::vector<DCoordinate3d> centre = bandCentre(*flow, 0);
    ASSERT_EQ(centre.size(), 2u);
    // Without positions the band leaves the source at its +x side and enters the target at its -x
    // side, the two faces that look at each other when the target stands 5 along x.
    expectBandPoint(centre[0], pointInFrame(*source, GraphObject::sideHighX), "the exit's +x face");
    expectBandPoint(centre[1], pointInFrame(*target, GraphObject::sideLowX), "the entry's -x face");
    // Position 0 is a real position and differs from noPosition: both ends move to the tops,
    // whatever the numbers are.
    ASSERT_TRUE(flow->addFlow(0.5, source, false, 0, target, false, 1.5));
    centre = bandCentre(*flow, 1);
    ASSERT_EQ(centre.size(), 2u);
    expectBandPoint(centre[0], pointInFrame(*source, GraphObject::sideTop), "a position: the top");
    expectBandPoint(centre[1], pointInFrame(*target, GraphObject::sideTop), "a position: the top");

    // This station stands exactly where the source does, so both tops are the same point and the
    // band would have no length.
    GraphObject* onTop = station({0, 0, 0});
    EXPECT_FALSE(flow->addFlow(0.5, source, false, 0, onTop, false, 0)) << "the ends coincide";
    EXPECT_EQ(flow->getDefaultGraphic()->numChildren(), 2);
}

} // namespace
