/*
 * Builds small extrusions and checks the geometry that comes out. Most tests give a path, one
 * element and a width to ExtrusionStations, let rebuildElementGroup fill a JtGroup, and measure
 * the mesh of the group's one shape by its bounds, its vertex count or the centres of its pieces.
 * The remaining ones call the line functions, the material functions or buildCrossingArms
 * directly. Checks on single pieces rely on box pieces having boxPieceVertices vertices, stored
 * one piece after another.
 */
#include "Korvant3D/scene/ExtrusionElements.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "MatrixExpectations.h"
#include "MeshExpectations.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Path = std::vector<DCoordinate3d>;

// Vertices a swept box piece has: four side quads and two caps of two triangles.
constexpr int boxPieceVertices = 16 + 12;

// The meaning of p1 and p2 depends on the kind. For kind 0 they shorten the two ends of the run,
// for lateral kinds such as 14 they are positions across the path, and for posts such as 20 p1 is
// the height of the top above the station.
ExtrusionConfiguration elementOf(const char* name, std::uint8_t kind, double p1, double p2,
                                 double p3, ProfileContour profile) {
    ExtrusionConfiguration element;
    element.name = name;
    element.configurationType = kind;
    element.startOffset = p1;
    element.endOffset = p2;
    element.repetitionInterval = p3;
    element.profile = std::move(profile);
    return element;
}

// The count is only an EXPECT because ASSERT macros need a function returning void, so child(0) is
// read even after a mismatch. The reference belongs to the group, and the tests fetch it anew
// after a rebuild.
const JtTriStripSet& onlyShape(const JtGroup& group) {
    EXPECT_EQ(group.numChildren(), 1);
    return *static_cast<const JtTriStripSet*>(group.child(0));
}

// The mean of the vertices of one piece.
DCoordinate3d pieceCentre(const JtTopoMesh& mesh, int piece) {
    DCoordinate3d sum;
    // Piece 2 covers vertices 56 to 83. Repeated corners do not skew the mean: each one is in two
    // side quads, and the two that a cap's triangles share lie opposite each other.
    for (int v = piece * boxPieceVertices; v < (piece + 1) * boxPieceVertices; ++v) {
        const DCoordinate3d p = meshPosition(mesh, v);
        sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    }
    return {sum.x / boxPieceVertices, sum.y / boxPieceVertices, sum.z / boxPieceVertices};
}

const ProfileContour belt = ExtrusionConfiguration::rectangleProfile(1, 0.1, {0, -0.05});

TEST(ExtrusionElements, ABeltRunsFromThePathStartToItsEnd) {
    const Path path{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
    const ExtrusionStations stations(path, path, {elementOf("Belt", 0, 0, 0, 0, belt)}, 1);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    const JtTriStripSet& shape = onlyShape(*group);
    EXPECT_EQ(getJtNodeNameUtf8(shape), "Belt");
    const JtBBox box = shape.mesh().bounds();
    EXPECT_NEAR(box.min[0], 0, 1e-6);
    // The second leg runs along x = 10, and the belt reaches half its width of 1 beyond it.
    EXPECT_NEAR(box.max[0], 10.5, 1e-6);
    EXPECT_NEAR(box.max[1], 5, 1e-6);
    // Three rings of five points: eight side quads, then the caps.
    EXPECT_EQ(shape.mesh().numPrimitives(), 8 + 4);
}

TEST(ExtrusionElements, OffsetsCoveringThePathLeaveNoBelt) {
    const Path path{{0, 0, 0}, {10, 0, 0}};
    // Taking 6 off the start and 4 off the end uses up the whole length of 10. The shape is still
    // made, but its mesh is empty.
    const ExtrusionStations stations(path, path, {elementOf("Belt", 0, 6, 4, 0, belt)}, 1);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    EXPECT_EQ(onlyShape(*group).mesh().numVertices(), 0);

    const ExtrusionStations inner(path, path, {elementOf("Belt", 0, 2, 3, 0, belt)}, 1);
    // Filling the same group again must replace the earlier shape, or onlyShape would count two
    // children.
    rebuildElementGroup(inner, *group);
    const JtBBox box = onlyShape(*group).mesh().bounds();
    EXPECT_NEAR(box.min[0], 2, 1e-6);
    EXPECT_NEAR(box.max[0], 7, 1e-6);
}

TEST(ExtrusionElements, CrossPiecesAtEvenSpacingEndAtTheTotal) {
    const Path path{{0, 0, 0}, {10.5, 0, 0}};
    const ProfileContour bar = ExtrusionConfiguration::rectangleProfile(0.1, 0.1, {0, 0});
    const ExtrusionStations stations(path, path, {elementOf("Rollers", 14, -0.5, 0.5, 1, bar)}, 1);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    const JtTopoMesh& mesh = onlyShape(*group).mesh();
    ASSERT_EQ(mesh.numVertices(), 11 * boxPieceVertices);
    // Ten whole spacings fit into 10.5, but the last piece moves from 10 to the path's end, so the
    // final gap is 1.5.
    const std::vector<double> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5};
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        expectNear(pieceCentre(mesh, k), {expected[k], 0, 0}, 1e-6);
    }
    // Across the path, one width long.
    EXPECT_NEAR(mesh.bounds().max[1] - mesh.bounds().min[1], 1, 1e-6);
}

TEST(ExtrusionElements, PostsStandAtTheCornersTheEndsPulledInward) {
    const Path path{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const ProfileContour post = ExtrusionConfiguration::rectangleProfile(0.2, 0.4, {0, 0});
    const ExtrusionStations stations(path, path, {elementOf("Posts", 20, 1, 0, 0, post)}, 1);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    const JtTopoMesh& mesh = onlyShape(*group).mesh();
    ASSERT_EQ(mesh.numVertices(), 3 * boxPieceVertices);
    // Half the profile's depth inward along the path; from the ground up to 1.
    expectNear(pieceCentre(mesh, 0), {0.2, 0, 0.5}, 1e-6);
    expectNear(pieceCentre(mesh, 2), {10, 9.8, 0.5}, 1e-6);
    EXPECT_NEAR(mesh.bounds().min[2], 0, 1e-6);
    EXPECT_NEAR(mesh.bounds().max[2], 1, 1e-6);
}

TEST(ExtrusionElements, ALowCrossPieceSitsAtAFifthOfTheStationHeight) {
    const Path path{{0, 0, 0}, {10, 0, 5}, {20, 0, 10}};
    const ProfileContour bar = ExtrusionConfiguration::rectangleProfile(0.1, 0.1, {0, 0});
    // Station heights of 0, 5 and 10 put the pieces at 0, 1 and 2. The one at 0 is dropped, which
    // makes the middle station's piece number 0.
    const ExtrusionStations stations(path, path, {elementOf("Supports", 10, -0.5, 0.5, 0, bar)}, 1);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    const JtTopoMesh& mesh = onlyShape(*group).mesh();
    // None at the ground; the middle one at 0.2 × 5.
    ASSERT_EQ(mesh.numVertices(), 2 * boxPieceVertices);
    expectNear(pieceCentre(mesh, 0), {10, 0, 1}, 1e-6);
}

// Each line function fills in the two end points and returns the length times 10000 as a key, with
// 0 meaning no piece.
TEST(ExtrusionElements, PieceLinesCarryTheirLengthAsKey) {
    ExtrusionStation station;
    station.position = {1, 2, 3};
    // Heading along +y makes x the lateral axis, so the offsets show up in x alone.
    station.heading = std::numbers::pi / 2;
    station.factor = 2;
    const ExtrusionConfiguration element = elementOf("Bar", 8, -0.5, 0.25, 0, belt);
    PieceLine line;
    // Shifted: both ends moved out by (1·2 - 1)/2.
    EXPECT_EQ(lateralLineShifted(station, element, 1, 1, line), 17500);
    // The offsets -0.5 and 0.25 become -1 and 0.75 around x = 1, a length of 1.75.
    expectNear(line[0], {0, 2, 3}, 1e-12);
    expectNear(line[1], {1.75, 2, 3}, 1e-12);
    // Scaled by width and factor, at the height factor.
    EXPECT_EQ(lateralLineScaled(station, element, 1, 0.2, line), 15000);
    // Here the offsets are multiplied by 1·2 instead: 1 - 0.5·2 = 0 and 1 + 0.25·2 = 1.5. The
    // height is 0.2·3.
    expectNear(line[1], {1.5, 2, 0.6}, 1e-12);
    // Low pieces need height.
    station.position.z = 0;
    EXPECT_EQ(lateralLineScaled(station, element, 1, 0.2, line), 0);
    // A post from 0.5 above the station down to the ground; none that starts above it.
    station.position.z = 3;
    EXPECT_EQ(verticalLine(station, elementOf("Post", 20, 0.5, 0, 0, belt), line), 35000);
    expectNear(line[1], {1, 2, 0}, 1e-12);
    EXPECT_EQ(verticalLine(station, elementOf("Post", 20, 0.5, 1, 0, belt), line), 0);
    // Lengths beyond the key range keep the largest key.
    EXPECT_EQ(lateralLineScaled(station, element, 1e300, 1, line), 2147483647);
}

TEST(ExtrusionElements, OffsetsThatAreNoNumberMakeNoPiece) {
    ExtrusionStation station;
    station.position = {1, 2, 3};
    PieceLine line;
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        // A NaN or infinite length has no defined conversion to an integer key, so each function
        // has to answer 0 before it gets that far.
        const ExtrusionConfiguration element = elementOf("Bar", 9, bad, 0.5, 0, belt);
        EXPECT_EQ(lateralLineShifted(station, element, 1, 1, line), 0);
        EXPECT_EQ(lateralLineScaled(station, element, 1, 1, line), 0);
        EXPECT_EQ(verticalLine(station, elementOf("Post", 20, bad, 0, 0, belt), line), 0);

        const Path path{{0, 0, 0}, {10, 0, 0}};
        const ExtrusionStations stations(path, path, {element}, 1);
        JtRef<JtGroup> group(new JtGroup);
        rebuildElementGroup(stations, *group);
        EXPECT_EQ(onlyShape(*group).mesh().numVertices(), 0);
    }
}

TEST(ExtrusionElements, PostsTakeTheProfileWidenedToTheExtrusion) {
    const Path path{{0, 0, 0}, {10, 0, 0}};
    const ProfileContour post = ExtrusionConfiguration::rectangleProfile(0.2, 0.4, {0, 0});
    // Twice the profile's width: its sides move out by half the extra width each.
    const ExtrusionStations stations(path, path, {elementOf("Posts", 22, 1, 0, 0, post)}, 2);
    JtRef<JtGroup> group(new JtGroup);
    rebuildElementGroup(stations, *group);
    const JtBBox box = onlyShape(*group).mesh().bounds();
    // The profile is meant for an extrusion of width 1, so width 2 adds 1 to its 0.2, while the
    // depth of 0.4 stays.
    EXPECT_NEAR(box.max[1] - box.min[1], 1.2, 1e-6);
    EXPECT_NEAR(box.max[0] - box.min[0], 0.4, 1e-6);
    // Pulled inward by half the widened profile's depth.
    EXPECT_NEAR(box.min[0], 0, 1e-6);
}

TEST(ExtrusionElements, ATinySpacingBuildsOnePieceNotMillions) {
    const Path path{{0, 0, 0}, {1, 0, 0}};
    const ProfileContour bar = ExtrusionConfiguration::rectangleProfile(0.1, 0.1, {0, 0});
    // A length of 1 holds 100000 spacings of 1e-5, more than the limit of ten thousand, so only
    // the piece at the start remains.
    for (const ExtrusionConfiguration& element : {elementOf("Rollers", 15, -0.5, 0.5, 1e-5, bar),
                                                  elementOf("Posts", 23, 1, 0, 1e-5, bar)}) {
        SCOPED_TRACE(*element.name);
        const ExtrusionStations stations(path, path, {element}, 1);
        JtRef<JtGroup> group(new JtGroup);
        rebuildElementGroup(stations, *group);
        EXPECT_EQ(onlyShape(*group).mesh().numVertices(), boxPieceVertices);
    }
}

TEST(ExtrusionElements, TheLastElementOfANameGivesTheMaterial) {
    ExtrusionConfiguration first = elementOf("Side", 0, 0, 0, 0, belt);
    first.material.diffuse = 0xFF0000FF;
    first.material.setOwn(true);
    // "Side" and "SIDE" count as one name, since case is ignored, which is why three elements give
    // two children.
    ExtrusionConfiguration second = elementOf("SIDE", 1, 0, 0, 0, belt);
    second.material.diffuse = 0xFF00FF00;
    second.material.setOwn(true);
    ExtrusionConfiguration plain = elementOf("Plain", 0, 0, 0, 0, belt);
    const ExtrusionConfigurationList elements{first, second, plain};

    JtRef<JtGroup> group(new JtGroup);
    ensureElementGroups(*group, elements);
    ASSERT_EQ(group->numChildren(), 2);
    // A second call must find the existing children by name and add none.
    ensureElementGroups(*group, elements);
    EXPECT_EQ(group->numChildren(), 2);

    applyElementMaterials(*group, elements);
    NodeMaterialRecord record;
    readJtMaterial(findUserMaterial(*group->child(0)), record);
    // The value of the later element wins, and its top byte is not part of the colour read back.
    EXPECT_EQ(record.diffuse, 0x0000FF00u);
    EXPECT_EQ(findUserMaterial(*group->child(1)), nullptr);
}

TEST(ExtrusionElements, CrossingArmsTakeTheirElements) {
    const std::vector<Path> paths{{{0, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {0, 5, 0}}};
    const ExtrusionConfigurationList first{elementOf("A", 0, 0, 0, 0, belt)};
    const ExtrusionConfigurationList others{elementOf("B", 0, 0, 0, 0, belt),
                                            elementOf("C", 0, 0, 0, 0, belt)};
    // The list for the later arms comes before the one for the first arm. Swapping the two would
    // still compile, as both have the same type.
    const std::vector<ExtrusionStations> arms = buildCrossingArms(paths, others, first, 0.8);
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(arms[0].elements().size(), 1u);
    EXPECT_EQ(arms[1].elements().size(), 2u);
    EXPECT_DOUBLE_EQ(arms[1].totalLength(), 5);
    EXPECT_EQ(arms[1].cornerIndices(), (std::vector<int>{0, 1}));
}

} // namespace
