// VRML 1.0 trees into the toolkit's JT structure under each hierarchy code: names, strips,
// materials, windings and transforms applied to the points.
#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/JtLibraryUse.h"
#include "Meshvert/frontend/SeparatorPartBuilder.h"
#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/frontend/Vrml1FileConverter.h"
#include "Meshvert/parsers/vrml1/QvSeparator.h"
#include "platform/jt/JtBrep.h"
#include "platform/jt/JtLib.h"
#include "platform/jt/JtShape.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"
#include "tests/Meshvert/frontend/ToolkitTree.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace meshvert::test {
namespace {

// The first text comes back as the "CAD Source" property of the parts, which the first test
// checks.
const TranslatorIdentity identity{"VRML 1.0/2.0 and Inventor", "4.3 build(63)"};

// Toolkit objects are reference counted, so the deleter gives back one reference instead of
// deleting the object.
struct Unref {
    void operator()(const MshkRefCounted* object) const { object->unref(); }
};
template <class T> using Counted = std::unique_ptr<T, Unref>;

// Each test runs between init and fini of the entity factory. Handles held in a test body are
// released before the fixture's destructor calls fini, so keep them local and not in members. The
// run state lives as long as the fixture: counters go on through several conversions of one test
// and start afresh in the next.
class Vrml1Translation : public testing::Test {
protected:
    Vrml1Translation() { MshkEntityFactory::init(0, 0, nullptr); }
    ~Vrml1Translation() override { MshkEntityFactory::fini(); }

    // Writes the body below a VRML 1.0 header, over the file of any earlier call. The temporary
    // stream closes at the end of its statement, so the file is complete before it is converted.
    Counted<MshkAssembly> convertText(const std::string& body) {
        const auto path = folder / "scene.wrl";
        std::ofstream(path) << "#VRML V1.0 ascii\n" << body;
        return convertFile(path.string());
    }
    Counted<MshkAssembly> convertFile(const std::string& path) {
        // The fixture has the same name as the translation struct and hides it, hence the
        // qualified name. The settings are taken up here, so a test must change them before it
        // converts. The result is null when the file does not open.
        const meshvert::Vrml1Translation translation{settings, run, identity};
        return Counted<MshkAssembly>(convertVrml1File(path, "root", translation));
    }

    TempFolder folder;
    ConverterSettings settings;
    Vrml1RunState run;
};

// getChild hands out a reference that the caller has to release, which the returned handle does.
Counted<MshkHierarchy> child(const MshkAssembly& assembly, int index) {
    MshkHierarchy* node = nullptr;
    assembly.getChild(index, node);
    return Counted<MshkHierarchy>(node);
}

// The cast is to a reference, so a node that is no part throws and fails the test. The level of
// detail is dropped here; describe shows it.
Counted<MshkShape> shape(const MshkHierarchy& node, int index) {
    MshkShape* shape = nullptr;
    int level = 0;
    dynamic_cast<const MshkPart&>(node).getShape(index, shape, level);
    return Counted<MshkShape>(shape);
}

using Point = std::array<float, 3>;
struct Triangle {
    std::array<Point, 3> vertices;
    Point normal;
    std::uint32_t colour;
};

// Copies the triangles out of the mesh, so the result stays valid after a temporary shape handle
// is gone. Normal and colour come from a strip's first vertex and stand for the whole face.
std::vector<Triangle> trianglesOf(const MshkShape& set) {
    const JtTopoMesh& mesh = dynamic_cast<const JtTriStripSet&>(set.object()).mesh();
    std::vector<Triangle> triangles;
    for (int i = 0; i < mesh.numPrimitives(); ++i) {
        const auto strip = mesh.primitive(i);
        // ASSERT macros work only in functions returning void, so a strip of another length is
        // reported and the loop goes on.
        EXPECT_EQ(strip.size(), 3u);
        Triangle t{};
        for (int k = 0; k < 3; ++k)
            t.vertices[static_cast<std::size_t>(k)] = mesh.vertex(strip[k]).position;
        t.normal = mesh.vertex(strip[0]).normal;
        t.colour = mesh.vertex(strip[0]).color;
        triangles.push_back(t);
    }
    return triangles;
}

// Without a material the check fails and four zeros are returned. The colour is copied before the
// material's reference is given back, since getDiffuse returns a pointer.
std::array<float, 4> diffuseOf(const MshkShape& set) {
    MshkMaterial* material = nullptr;
    set.getMaterial(material);
    EXPECT_NE(material, nullptr);
    std::array<float, 4> diffuse{};
    if (material) {
        std::copy_n(material->getDiffuse(), 4, diffuse.begin());
        material->unref();
    }
    return diffuse;
}

const std::string separatorWithWheel =
    "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
    "  DEF wheel IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] } }\n";

// With the collapse off the separator stays an assembly. Its name takes number 1, so the face set,
// named after its DEF, gets number 2 from the same counter. The square is fanned into two
// triangles.
TEST_F(Vrml1Translation, MirrorsGroupsAsAssembliesWithAPartPerFaceSet) {
    settings.CollapseFaceAndLineSets = false;
    const auto root = convertText(separatorWithWheel);
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[Separator1[wheel_2(0)]]");
    MshkString source;
    const auto separator = child(*root, 0);
    const auto wheel = child(dynamic_cast<const MshkAssembly&>(*separator), 0);
    ASSERT_EQ(wheel->getProperty("CAD Source", source), 1);
    EXPECT_EQ(toStdString(source), "VRML 1.0/2.0 and Inventor");
    EXPECT_EQ(trianglesOf(*shape(*wheel, 0)).size(), 2u);
}

// Relies on the collapse being on by default. The separator has nothing but its one face set, so
// it vanishes from the tree and the part hangs directly under the root.
TEST_F(Vrml1Translation, CollapsesALoneFaceSetIntoItsParentsSingleIfsPart) {
    const auto root = convertText(separatorWithWheel);
    EXPECT_EQ(describe(root.get()), "root[SingleIFS_1(0)]");
    // The counter runs on through the next file of the run.
    const auto second = convertText(separatorWithWheel);
    EXPECT_EQ(describe(second.get()), "root[SingleIFS_2(0)]");
}

// With two face sets the separator keeps its assembly. Both shapes share one part and both are at
// level 0, since they are not alternatives of each other.
TEST_F(Vrml1Translation, GathersTwoFaceSetsOfOneSeparatorIntoOnePart) {
    const auto root = convertText("Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
                                  "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n"
                                  "  IndexedFaceSet { coordIndex [ 0, 2, 1, -1 ] } }\n");
    EXPECT_EQ(describe(root.get()), "root[Separator1[SingleIFS_1(0,0)]]");
}

// The text before the coordinates sets the winding. The two points are the last vertices of the
// second triangle; its first is the fan's centre, the origin, in every case.
struct WindingCase {
    const char* before;
    std::array<Point, 2> secondVertices;
    float normalZ;
};

TEST_F(Vrml1Translation, FansFacesInTheWindingInForce) {
    settings.CollapseFaceAndLineSets = false;
    const std::array<WindingCase, 3> cases{{
        {"", {{{1, 1, 0}, {0, 1, 0}}}, 1.0f},
        {"ShapeHints { vertexOrdering CLOCKWISE }", {{{0, 1, 0}, {1, 1, 0}}}, -1.0f},
        // The mirror turns the face over and the reversed winding turns it back.
        {"Scale { scaleFactor -1 1 1 }", {{{0, 1, 0}, {-1, 1, 0}}}, 1.0f},
    }};
    // The square is fanned around vertex 0 into 0, 1, 2 and 0, 2, 3. Reversed, the second triangle
    // becomes 0, 3, 2, so (0, 1, 0) comes before (1, 1, 0) and the normal points to -z. Under the
    // mirror x changes sign too, which turns (1, 1, 0) into (-1, 1, 0).
    for (const WindingCase& c : cases) {
        SCOPED_TRACE(c.before);
        const auto root = convertText(std::string(c.before) +
                                      "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
                                      "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }\n");
        const auto triangles = trianglesOf(*shape(*child(*root, 0), 0));
        ASSERT_EQ(triangles.size(), 2u);
        EXPECT_EQ(triangles[1].vertices[1], c.secondVertices[0]);
        EXPECT_EQ(triangles[1].vertices[2], c.secondVertices[1]);
        // The facet normal follows the winding.
        EXPECT_FLOAT_EQ(triangles[1].normal[2], c.normalZ);
    }
}

// A face without its closing -1 is dropped at three indices, but four give a square of two
// triangles.
TEST_F(Vrml1Translation, TakesAnUnclosedLastFaceOnlyFromFourVerticesOn) {
    settings.CollapseFaceAndLineSets = false;
    const std::array<std::pair<const char*, std::size_t>, 2> cases{
        {{"0, 1, 2", 0u}, {"0, 1, 2, 3", 2u}}};
    for (const auto& [indices, triangles] : cases) {
        const auto root = convertText("Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
                                      "IndexedFaceSet { coordIndex [ " +
                                      std::string(indices) + " ] }\n");
        const auto part = child(*root, 0);
        // Summed over the shapes because a part whose only face was dropped may have none, and
        // asking for shape 0 would then yield no object.
        std::size_t count = 0;
        for (int i = 0; i < dynamic_cast<const MshkPart&>(*part).numShapes(); ++i)
            count += trianglesOf(*shape(*part, i)).size();
        EXPECT_EQ(count, triangles) << indices;
    }
}

TEST_F(Vrml1Translation, MakesOneStripSetPerDistinctFaceMaterial) {
    settings.CollapseFaceAndLineSets = false;
    const std::array<std::pair<const char*, int>, 2> cases{
        {{"0.5 0 0, 0.502 0 0", 2}, {"0.5 0 0, 0.5009 0 0", 1}}};
    for (const auto& [colours, sets] : cases) {
        const auto root = convertText(
            "Material { diffuseColor [ " + std::string(colours) +
            " ] }\nCoordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0 ] }\n"
            "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 3, 4, 5, -1 ] materialIndex [ 0, 1 ] }\n");
        const auto part = child(*root, 0);
        ASSERT_EQ(dynamic_cast<const MshkPart&>(*part).numShapes(), sets) << colours;
        // The last set shows which colour was kept: after a merge it is the first one, 0.5.
        EXPECT_FLOAT_EQ(diffuseOf(*shape(*part, sets - 1))[0], sets == 2 ? 0.502f : 0.5f);
    }
}

// The node nearest the points applies first, so the file's order is run backwards. Point (1, 0, 0)
// becomes (2, 0, 0), then (12, 0, 0), then (12, 0, 5). Had the Transform's scale counted, x would
// be 24.
TEST_F(Vrml1Translation, CarriesPointsIntoTheRootWithoutTransformScales) {
    settings.CollapseFaceAndLineSets = false;
    const auto root = convertText("Transform { translation 0 0 5 scaleFactor 2 2 2 }\n"
                                  "Translation { translation 10 0 0 }\n"
                                  "Scale { scaleFactor 2 2 2 }\n"
                                  "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
                                  "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n");
    const auto triangles = trianglesOf(*shape(*child(*root, 0), 0));
    ASSERT_EQ(triangles.size(), 1u);
    // Scaled, then moved by 10 in x, then by the Transform's 5 in z; its scale is not used.
    EXPECT_EQ(triangles[0].vertices[1], (Point{12, 0, 5}));
    EXPECT_EQ(triangles[0].vertices[2], (Point{12, 2, 5}));
}

TEST_F(Vrml1Translation, MakesALodOnePartWithALevelPerChildAndAddsTheLines) {
    settings.CollapseFaceAndLineSets = false;
    const auto root = convertFile(VRML1_FIXTURES "/wheel.wrl");
    ASSERT_TRUE(root);
    // The line set's separator is an assembly too; its lines go to the "_line" part.
    EXPECT_EQ(describe(root.get()),
              "root[Separator1[wheel_2(0)] LOD3(0,1) Separator4[] root_line(0)]");
    // Child 1 of the root is the LOD part, and its shape 1 is the one at level 1.
    const auto lod = child(*root, 1);
    const auto second = trianglesOf(*shape(*lod, 1));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].vertices[2], (Point{13, 3, 0}));
}

// Both face sets and line sets leave their separators here: the faces go into a part named after
// the root, the lines into one with "_line" added. Differently coloured faces share one strip set,
// so the colour has to be carried by the vertices.
TEST_F(Vrml1Translation, FlattensTheSceneIntoASinglePartAndALinePart) {
    settings.HierarchyType = SinglePart;
    const auto root = convertText(
        "Material { diffuseColor [ 1 0 0, 0 1 0 ] }\n"
        "ShapeHints { vertexOrdering CLOCKWISE }\n"
        "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 1 ] }\n"
        "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ] materialIndex [ 0, 1 ] }\n"
        "  IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3 ] } }\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[root(0) root_line(0)]");
    const auto triangles = trianglesOf(*shape(*child(*root, 0), 0));
    ASSERT_EQ(triangles.size(), 2u);
    // The parent's ShapeHints does not reach the separator's face set.
    EXPECT_EQ(triangles[0].vertices[1], (Point{1, 0, 0}));
    // Red is in the lowest byte and green in the next, so the two materials read as 0xFF and
    // 0xFF00.
    EXPECT_EQ(triangles[0].colour, 0x000000FFu);
    EXPECT_EQ(triangles[1].colour, 0x0000FF00u);
    // The unclosed last polyline is dropped.
    MshkVertexShape& lines = dynamic_cast<MshkVertexShape&>(*shape(*child(*root, 1), 0));
    EXPECT_EQ(lines.numPrimitives(), 1);
    // The scene gives no normals, so they are computed and the run state records it. The next test
    // checks the opposite case.
    EXPECT_TRUE(run.computedNormals);
}

TEST_F(Vrml1Translation, TakesFileNormalsIntoTheSinglePartAndRemembersIt) {
    settings.HierarchyType = SinglePart;
    const auto root = convertFile(VRML1_FIXTURES "/part.iv");
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[root(0)]");
    const auto triangles = trianglesOf(*shape(*child(*root, 0), 0));
    ASSERT_EQ(triangles.size(), 1u);
    // The normal is the file's own, taken over as it stands.
    EXPECT_EQ(triangles[0].normal, (Point{0, 0, -1}));
    EXPECT_FALSE(run.computedNormals);
}

// Under this code the parts have no shapes. What was found at each separator hangs on its part as
// client data, which the test casts back to SeparatorPartData.
TEST_F(Vrml1Translation, MakesAPartPerSeparatorWithShapesAndALookOfItsOwn) {
    settings.HierarchyType = BySeparator;
    const auto root = convertFile(VRML1_FIXTURES "/separators.wrl");
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[part 1() part 2() hub()]");
    const auto first = child(*root, 0);
    const auto* look = dynamic_cast<const SeparatorPartData*>(first->getClientData());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->name(), "part 1");
    // The material in force at the separator, from the root.
    EXPECT_EQ(look->diffuse, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_NE(look->coordinates, nullptr);
    // The separator sits in a holder node as its first child, and is the same object, not a copy.
    EXPECT_EQ(look->holder().getChild(0), &look->separator());
    // The handle to the part is released at the end of this statement; root still holds the tree
    // that the pointer leads into.
    const auto* own = dynamic_cast<const SeparatorPartData*>(child(*root, 1)->getClientData());
    EXPECT_EQ(own->ambient, (std::array<float, 4>{0.5f, 0, 0, 1}));
    EXPECT_EQ(own->emissive, (std::array<float, 4>{0, 0, 0.5f, 1}));
}

// The three conversions share one run, and its counters do not restart. A further face set case
// placed before the second one would turn SingleIFS_1 into SingleIFS_2.
TEST_F(Vrml1Translation, TranslatesTheSampleSceneUnderEachHierarchy) {
    const std::array<std::pair<int, const char*>, 3> cases{{
        // The outer separator has no coordinates, material or binding of its own.
        {BySeparator, "root[Body()]"},
        // Body's one face set goes up to Root, where it meets the LOD; after the line part
        // the primitives follow, the reused cube once more.
        {ByIndexedFaceSet, "root[Root_1[LOD4() SingleIFS_1(0)] root_line(0) cube1() cube2() "
                           "cube3() cone1() cylinder1() sphere1()]"},
        {SinglePart, "root[root(0) root_line(0)]"},
    }};
    for (const auto& [code, tree] : cases) {
        settings.HierarchyType = code;
        const auto root = convertFile(VRML1_FIXTURES "/scene.wrl");
        ASSERT_TRUE(root);
        EXPECT_EQ(describe(root.get()), tree) << code;
    }
}

// The message goes to stderr, so capture starts before the conversion and ends before the checks.
// The use count shows that the early exit leaves the JT library released.
TEST_F(Vrml1Translation, ReportsAFileThatDoesNotOpen) {
    testing::internal::CaptureStderr();
    const auto root = convertFile((folder / "missing.wrl").string());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(root);
    EXPECT_EQ(messages, "Error: opening file " + (folder / "missing.wrl").string() + ".\n");
    EXPECT_EQ(jtLibraryUseCount(), 0);
}

// The B-rep of a primitive part: its faces' surfaces, each with its control points.
const JtBrepShell& shellOf(const MshkHierarchy& part) {
    MshkBrep* brep = nullptr;
    EXPECT_EQ(dynamic_cast<const MshkPart&>(part).getBrep(brep), 1);
    const auto& jtBrep = dynamic_cast<const JtBrep&>(brep->object());
    brep->unref();
    return *jtBrep.part(0)->part(0);
}

// The control points come as one flat list with four values each: x, y and z already multiplied by
// the weight, then the weight.
std::vector<double> pointsOf(const JtBrepShell& shell, int face) {
    const auto& points = shell.part(face)->surface()->controlPoints();
    return std::vector<double>(points.begin(), points.end());
}

// Index counts points, so point 9 starts at value 36. The tolerance covers the expected values,
// which are rounded to eight decimals.
void expectPoint(const std::vector<double>& points, int index, std::array<double, 4> expected) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(points[static_cast<std::size_t>(4 * index) + i], expected[i], 1e-6)
            << "point " << index << " value " << i;
}

// Primitives become parts of the root even inside a separator, but keep the separator's
// translation in their points.
TEST_F(Vrml1Translation, BuildsConesAsBrepPartsOfTheRootWhereverTheyLie) {
    const auto root = convertText("Material { diffuseColor 1 0 0 }\n"
                                  "Cone { bottomRadius 2 height 3 }\n"
                                  "Separator { Translation { translation 0 5 0 } Cone {} }\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[cone1() cone2()]");
    const auto first = child(*root, 0);
    const JtBrepShell& shell = shellOf(*first);
    // The side, then the bottom cap.
    ASSERT_EQ(shell.numParts(), 2);
    const auto side = pointsOf(shell, 0);
    // Two rows of nine points with four values: points 0 to 8 go round the base circle, and 9
    // starts the row at the tip.
    ASSERT_EQ(side.size(), 72u);
    expectPoint(side, 0, {2, -1.5, 0, 1});
    // A corner of the square around the circle, (2, -1.5, 2), times its weight cos 45° =
    // 0.70710678.
    expectPoint(side, 1, {1.41421356, -1.06066017, 1.41421356, 0.70710678});
    expectPoint(side, 9, {0, 1.5, 0, 1});
    EXPECT_TRUE(shell.part(1)->isReversed());
    // The material is on the part itself here, not on a shape as for face sets, so diffuseOf does
    // not serve.
    MshkMaterial* material = nullptr;
    first->getMaterial(material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(std::vector<float>(material->getDiffuse(), material->getDiffuse() + 4),
              (std::vector<float>{1, 0, 0, 1}));
    material->unref();
    // The second cone's points are moved by 5 in y.
    expectPoint(pointsOf(shellOf(*child(*root, 1)), 0), 9, {0, 6, 0, 1});
}

// The Switch names no child to show, yet all three of its children are built. Cubes count on from
// cube1 to cube2 across it, as each kind of primitive has its own numbers.
TEST_F(Vrml1Translation, BuildsBoxesCylindersAndSpheresWithTheirFaces) {
    const auto root = convertText("Translation { translation 100 200 300 }\n"
                                  "Cube { width 2 height 3 depth 5 }\n"
                                  "Switch { Cube {} Cylinder { height 0 } Sphere {} }\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(describe(root.get()), "root[cube1() cube2() cylinder1() sphere1()]");
    const JtBrepShell& box = shellOf(*child(*root, 0));
    ASSERT_EQ(box.numParts(), 6);
    // The cube is centred on the translation: x is 100 ± 1, y 200 ± 1.5 and z 300 ± 2.5. The first
    // face is the one at z = 297.5.
    const auto front = pointsOf(box, 0);
    expectPoint(front, 0, {101, 198.5, 297.5, 1});
    expectPoint(front, 1, {99, 198.5, 297.5, 1});
    expectPoint(front, 2, {101, 201.5, 297.5, 1});
    expectPoint(front, 3, {99, 201.5, 297.5, 1});
    // Two caps and no side; the caps run along the boundary loop's circle edges.
    const JtBrepShell& cylinder = shellOf(*child(*root, 2));
    ASSERT_EQ(cylinder.numParts(), 2);
    EXPECT_NE(cylinder.part(0)->part(0)->part(0)->edge(), nullptr);
    EXPECT_EQ(cylinder.part(0)->part(0)->flag(), 1);
    const auto sphere = pointsOf(shellOf(*child(*root, 3)), 0);
    // Five rows of nine points with four values each. The first row, from 0, and the last, from
    // 36, shrink to the poles at z = 299 and 301. Only the weights vary along them, 1 and cos 45°
    // in turn, and they scale the coordinates too.
    ASSERT_EQ(sphere.size(), 4u * 45u);
    for (int i = 0; i < 9; ++i) {
        const double w = i % 2 ? 0.70710678 : 1.0;
        expectPoint(sphere, i, {100 * w, 200 * w, 299 * w, w});
        expectPoint(sphere, 36 + i, {100 * w, 200 * w, 301 * w, w});
    }
}

// Each acquire needs its own release, and the library runs until the count is back at 0. A release
// too many leaves the count at 0 instead of taking it below. The test needs a count of 0 at its
// start.
TEST(JtLibraryUse, OnlyTheLastReleaseEndsTheLibrary) {
    acquireJtLibrary();
    acquireJtLibrary();
    releaseJtLibrary();
    EXPECT_TRUE(JtLib::isRunning());
    releaseJtLibrary();
    EXPECT_FALSE(JtLib::isRunning());
    releaseJtLibrary();
    EXPECT_EQ(jtLibraryUseCount(), 0);
}

TEST(ToolkitStrings, ConvertsEmptyBlankAndEmbeddedNulTexts) {
    EXPECT_EQ(toStdString(MshkString()), "");
    EXPECT_EQ(toStdString(MshkString(" ")), " ");
    // The explicit length of 4 keeps the NUL inside the toolkit's string; the conversion then
    // stops at it and drops the "c".
    EXPECT_EQ(toStdString(MshkString(JtString(std::u16string(u"ab\0c", 4)))), "ab");
    EXPECT_TRUE(toMshkString(std::string()).isEmpty());
    EXPECT_EQ(toMshkString("gear").toUtf8(), "gear");
}

} // namespace
} // namespace meshvert::test
