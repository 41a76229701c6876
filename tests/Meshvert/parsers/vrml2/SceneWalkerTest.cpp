/*
 * Converts whole VRML files through convertVrml2File and checks the toolkit tree, materials,
 * textures, lights, views and messages that result. SceneWalker works on stored fixture files;
 * SceneFiles builds on it and writes small scenes into a folder of its own. A test changes the
 * settings first, converts, and then reads the scene through the root the fixture holds. That root
 * is released before the toolkit shuts down, and a test that converts more than once has to
 * release the earlier root itself.
 */
#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/parsers/vrml2/ExtraNodeRemoval.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkShape.h"
#include "tests/Meshvert/parsers/images/LoopbackHttpServer.h"
#include "tests/Meshvert/parsers/vrml2/SceneTree.h"
#include "tests/platform/jt/JtSceneText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace meshvert {
namespace {

using F = MshkEntityFactory;
using test::treeOf;

std::string fixture(const std::string& name) {
    return std::string(VRML2_FIXTURES) + "/" + name;
}

// Null when there is no child at the index or it is of another type. The reference is given back
// at once, so the pointer is borrowed and stays good only while the assembly keeps the child.
template <class T> T* childAt(MshkAssembly& assembly, int index) {
    MshkHierarchy* child = nullptr;
    if (!assembly.getChild(index, child))
        return nullptr;
    child->unref();
    return dynamic_cast<T*>(child);
}

// The toolkit runs for each test; its messages are caught.
class SceneWalker : public testing::Test {
protected:
    void SetUp() override {
        F::init();
        // These streams belong to the fixture, so TearDown has to detach them before they are
        // destroyed.
        MshkInfo::setOutput(&errors, &messages);
        // The tree as the parse built it, one part per Shape, unless a test asks for the
        // removal pass or for collapsed face and line sets.
        settings.RemoveExtraVrml2Nodes = false;
        settings.CollapseFaceAndLineSets = false;
    }
    void TearDown() override {
        // The scene goes before fini, since its entities belong to the running toolkit.
        if (root)
            root->unref();
        MshkInfo::setOutput(nullptr, nullptr);
        F::fini();
    }

    // Parser errors go to standard output, so the conversion runs with it captured. The new root
    // replaces the pointer without releasing the old one; a second call needs root released first.
    MshkAssembly& convert(const std::string& name) {
        testing::internal::CaptureStdout();
        root = convertVrml2File(fixture(name), "root", settings);
        printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(root, nullptr) << printed;
        return *root;
    }

    // Read during the conversion, so a change made after convert has no effect on the scene.
    ConverterSettings settings;
    // The fixture's own reference to the converted scene, released in TearDown unless a test has
    // done so and set it to null.
    MshkAssembly* root = nullptr;
    // Holds what the last conversion wrote to standard output. Toolkit errors are not in it; they
    // go to the errors stream.
    std::string printed;
    std::ostringstream errors;
    std::ostringstream messages;
};

TEST_F(SceneWalker, ATransformWithABoxGivesAnAssemblyHoldingOnePart) {
    MshkAssembly& scene = convert("transform-box.wrl");
    // The box is a single strip of 14 vertices: its 12 triangles need 12 + 2.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Transform# [assembly]\n"
                             "    Box# [part] JtTriStripSet(1/14)(1)\n");
    EXPECT_EQ(scene.getUnits(), 5);
    auto* moved = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(moved, nullptr);
    MshkString type;
    ASSERT_EQ(moved->getProperty("Type", type), 1);
    EXPECT_EQ(type.toUtf8(), "Transform");
    MshkTransform* transformEntity = nullptr;
    ASSERT_EQ(moved->getTransform(transformEntity), 1);
    double* matrix = nullptr;
    ASSERT_EQ(transformEntity->getMatrix(matrix), 1);
    // The move stands in the last row, entries 12 to 14, so a point is multiplied from the left as
    // a row.
    EXPECT_EQ(std::vector<double>(matrix, matrix + 16),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
    // getMatrix hands out memory that the caller frees through the factory; the transform itself
    // is a counted reference and is released apart from it.
    F::deleteMemory(matrix);
    transformEntity->unref();

    auto* part = childAt<MshkPart>(*moved, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getUnits(), 5);
    MshkMaterial* material = nullptr;
    ASSERT_EQ(part->getMaterial(material), 1);
    const float* diffuse = material->getDiffuse();
    EXPECT_EQ(std::vector<float>(diffuse, diffuse + 4), (std::vector<float>{1, 0, 0, 0.75f}));
    // VRML's shininess of 0 to 1 is stretched to 0 to 128, so 0.2 becomes 25.6.
    EXPECT_FLOAT_EQ(material->getShininess(), 0.2f * 128);
    material->unref();
}

// The bounds of the first shape of the part at the index: what its geometry's values made.
JtBBox shapeBounds(MshkAssembly& assembly, int index) {
    auto* part = childAt<MshkPart>(assembly, index);
    if (!part || part->numShapes() == 0)
        return {};
    MshkShape* shape = nullptr;
    int level = 0;
    part->getShape(0, shape, level);
    // The bounds are copied out before the shape's reference is given back.
    const JtBBox bounds = dynamic_cast<JtNode&>(shape->object()).bBoxRaw();
    shape->unref();
    return bounds;
}

// An empty list when there is no part or no material, so that a comparison fails where a null
// pointer would have crashed. The colours are copied before the material is released.
std::vector<float> diffuseOf(MshkAssembly& assembly, int index) {
    auto* part = childAt<MshkPart>(assembly, index);
    MshkMaterial* material = nullptr;
    if (!part || part->getMaterial(material) != 1)
        return {};
    const float* diffuse = material->getDiffuse();
    std::vector<float> colour(diffuse, diffuse + 4);
    material->unref();
    return colour;
}

TEST_F(SceneWalker, PrototypeInstancesTakeTheirOwnValuesOverTheDefaults) {
    MshkAssembly& scene = convert("proto-fields.wrl");
    // treeOf leaves the running numbers of Cone and PointSet in place, so they are masked here.
    const std::string tree =
        std::regex_replace(treeOf(scene), std::regex("(Cone|PointSet)[0-9]+"), "$1#");
    EXPECT_EQ(tree, "root [assembly]\n"
                    "  Box# [part] JtTriStripSet(1/14)(1)\n"
                    "  Box# [part] JtTriStripSet(1/14)(1)\n"
                    "  Sphere# [part] JtAggPrimSet\n"
                    "  PointSet# [part] JtPointSet(1)\n"
                    "  PointSet# [part] JtPointSet(1)\n"
                    "  Group# [assembly]\n"
                    "    Box# [part] JtTriStripSet(1/14)(1)\n"
                    "    Cone# [part] JtAggPrimSet\n"
                    "  Group# [assembly]\n"
                    "    Sphere# [part] JtAggPrimSet\n"
                    "  Sphere# [part] JtAggPrimSet\n");
    using Point = JtBBox::Point;
    // SFVec3f given, then left at its default.
    EXPECT_EQ(shapeBounds(scene, 0).max, (Point{1.5, 1.5, 1.5}));
    // A VRML box is centred on the origin, so its largest corner is half its size: 1.5 comes from
    // sides of 3, 0.5 from sides of 1.
    EXPECT_EQ(shapeBounds(scene, 1).max, (Point{0.5, 0.5, 0.5}));
    // SFColor and SFFloat given.
    EXPECT_EQ(diffuseOf(scene, 2), (std::vector<float>{0, 0, 1, 0.5f}));
    // MFVec3f given, then passed on by an outer instance through IS.
    EXPECT_EQ(shapeBounds(scene, 3).min, (Point{1, 2, 3}));
    EXPECT_EQ(shapeBounds(scene, 3).max, (Point{4, 5, 6}));
    EXPECT_EQ(shapeBounds(scene, 4).max, (Point{3, 3, 3}));
    // MFNode given (Box and Cone above), then its default node (Sphere); an SFNode given.
    EXPECT_EQ(diffuseOf(scene, 7), (std::vector<float>{0, 1, 0, 1}));
}

TEST_F(SceneWalker, FaceSetsBecomeStripsAndPolygonsColouredByTheirIndexLists) {
    MshkAssembly& scene = convert("face-set.wrl");
    // Two strips with 7 vertices are the square's 4 and the triangle's 3. The other face set
    // arrives as a polygon set.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Group# [assembly]\n"
                             "    Floor [part] JtTriStripSet(2/7)(2)\n"
                             "    IndexedFaceSet# [part] JtPolygonSet(1)\n");
    auto* group = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* floor = childAt<MshkPart>(*group, 0);
    MshkShape* shape = nullptr;
    int level = 0;
    ASSERT_EQ(floor->getShape(0, shape, level), 1);
    int normal = 0, texture = 0, color = 0;
    shape->getBinding(normal, texture, color);
    // Both bindings read 3 in this scene, where a colour belongs to a whole face. The scene
    // coloured by vertex further down reads 1.
    EXPECT_EQ(normal, 3);
    EXPECT_EQ(color, 3);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    // The square in strip order 0 1 3 2 in red, then the triangle in blue.
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[2]).position, (std::array<float, 3>{0, 2, 0}));
    // Colours are packed with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[0]).color, 0x0000FFu);
    EXPECT_EQ(mesh.vertex(mesh.primitive(1)[0]).color, 0xFF0000u);
    // The face normal is (p1 - p0) x (p2 - p1), unscaled.
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[0]).normal, (std::array<float, 3>{0, 0, 8}));
    shape->unref();

    auto* concave = childAt<MshkPart>(*group, 1);
    MshkMaterial* material = nullptr;
    ASSERT_EQ(concave->getMaterial(material), 1);
    // The polygon set's colour is looked for in the part's material, where green must be full.
    EXPECT_EQ(material->getDiffuse()[1], 1.0f);
    material->unref();
}

TEST_F(SceneWalker, ColoursPerVertexFollowTheColourIndexAndPolylinesBecomeLineStrips) {
    MshkAssembly& scene = convert("vertex-colours.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n"
                             "  IndexedLineSet# [part] JtLineStripSet(2)\n");
    auto* triangle = childAt<MshkPart>(scene, 0);
    MshkShape* shape = nullptr;
    int level = 0;
    ASSERT_EQ(triangle->getShape(0, shape, level), 1);
    int normal = 0, texture = 0, color = 0;
    shape->getBinding(normal, texture, color);
    // Colour binding 1 goes with one colour a vertex, so the three corners below can differ.
    EXPECT_EQ(color, 1);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    // Colour index 2 1 0: the first point blue, the last red.
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[0]).color, 0xFF0000u);
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[1]).color, 0x00FF00u);
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[2]).color, 0x0000FFu);
    shape->unref();
}

TEST_F(SceneWalker, DefNamesPartsAndAssembliesAndUseInstancesThem) {
    MshkAssembly& scene = convert("def-use.wrl");
    // The instance of a part has an empty name, which leaves only the indent and the blank before
    // the bracket. The instance of an assembly is called after its original with _Instance and a
    // number, which treeOf does not mask and which must therefore be exactly 0.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Post [assembly]\n"
                             "    Pole [part] JtAggPrimSet\n"
                             "  Group# [assembly]\n"
                             "     [instance of Pole]\n"
                             "    Post_Instance" +
                                 std::to_string(0) + " [instance of Post]\n");
    // A USE of an unknown name is reported and adds nothing to the tree.
    EXPECT_NE(printed.find("ERROR: DEF Node Missing is reffed but not defined\n"),
              std::string::npos);
    EXPECT_NE(printed.find("WARNING: Shape node with no geometry at line 8"), std::string::npos)
        << printed;
    // The used cylinder keeps its measures.
    auto* post = childAt<MshkAssembly>(scene, 0);
    auto* pole = childAt<MshkPart>(*post, 0);
    ASSERT_NE(pole, nullptr);
    MshkShape* shape = nullptr;
    int level = 0;
    ASSERT_EQ(pole->getShape(0, shape, level), 1);
    const auto& cylinders = dynamic_cast<JtAggPrimSet&>(shape->object());
    ASSERT_EQ(cylinders.numPrimitives(), 1);
    EXPECT_EQ(cylinders.primitive(0).radius, 3);
    // VRML cylinders stand along y around the origin, so the ends at -2.5 and 2.5 give a height of
    // 5.
    EXPECT_EQ(cylinders.primitive(0).first, (JtAggPrimSet::Point{0, -2.5, 0}));
    EXPECT_EQ(cylinders.primitive(0).second, (JtAggPrimSet::Point{0, 2.5, 0}));
    shape->unref();
}

TEST_F(SceneWalker, MalformedGeometryIsReportedAndLeavesTheRestStanding) {
    // The conversion must still return a scene: a bad node costs its own faces or its own part,
    // and what follows it is read as usual.
    MshkAssembly& scene = convert("malformed-faces.wrl");
    // Only the faces before the first index past the points, and the triangle whose colour
    // number lies past the colours.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  IndexedFaceSet# [part] JtTriStripSet(2/6)(2)\n"
                             "  IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n"
                             "  Group# [assembly]\n"
                             "  Group# [assembly]\n");
    EXPECT_NE(printed.find("ERROR: IndexedFaceSet: pCoord is NULL\n"), std::string::npos);
    // A geometry node standing outside a Shape is refused with the line it was found on.
    EXPECT_NE(printed.find("VRML ERROR: Box node outside shape node at line 21\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("WARNING: Shape node with no geometry at line 22."), std::string::npos);
    // This refusal comes from the toolkit and not from the parser, so it is looked for in the
    // errors stream and not in the captured output.
    EXPECT_NE(errors.str().find("[Build::Box] -- Invalid geometry\n"), std::string::npos);
}

TEST_F(SceneWalker, AScaleGivesTheRootItsMatrixAndUnitName) {
    // The two settings land in different places. ScaleUnitsTO is the unit number getUnits reports;
    // scaleSetting switches on the root's matrix and gives its factor, here 2 on the diagonal.
    settings.ScaleUnitsTO = 2;
    settings.scaleSetting = {true, 2.0};
    MshkAssembly& scene = convert("transform-box.wrl");
    EXPECT_EQ(scene.getUnits(), 2);
    MshkString units;
    ASSERT_EQ(scene.getProperty("Units", units), 1);
    EXPECT_EQ(units.toUtf8(), "MILLIMETERS");
    MshkTransform* transform = nullptr;
    ASSERT_EQ(scene.getTransform(transform), 1);
    double* matrix = nullptr;
    ASSERT_EQ(transform->getMatrix(matrix), 1);
    EXPECT_EQ(std::vector<double>(matrix, matrix + 16),
              (std::vector<double>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}));
    F::deleteMemory(matrix);
    transform->unref();
    // The unit number reaches the assemblies below the root as well.
    EXPECT_EQ(childAt<MshkAssembly>(scene, 0)->getUnits(), 2);
}

TEST_F(SceneWalker, WithoutAScaleTheRootCarriesNeitherMatrixNorUnitName) {
    MshkAssembly& scene = convert("transform-box.wrl");
    MshkString units;
    // A lookup that finds nothing returns 0, so there is no property to read and no transform to
    // release.
    EXPECT_EQ(scene.getProperty("Units", units), 0);
    MshkTransform* transform = nullptr;
    EXPECT_EQ(scene.getTransform(transform), 0);
}

TEST_F(SceneWalker, IgnoredLineSetsLeaveNoPart) {
    // The line set is left out entirely; not even an empty part may stay in its place.
    settings.IgnoreVrml2LineSets = true;
    MshkAssembly& scene = convert("vertex-colours.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n");
}

TEST_F(SceneWalker, TheExportedSceneReadsBackAsTheSameTree) {
    for (const char* name : {"transform-box.wrl", "face-set.wrl", "def-use.wrl",
                             "vertex-colours.wrl", "scene.wrl", "textured-extrusion.wrl"}) {
        SCOPED_TRACE(name);
        MshkAssembly& scene = convert(name);
        // A new folder each time round, because each scene is exported as root.jt.
        TempFolder folder;
        MshkCADExporter* exporter = F::createCADExporter();
        ASSERT_EQ(exporter->setOutputDirectory(folder.path().string().c_str()), 1);
        ASSERT_EQ(exporter->exportRoot(&scene), 1) << exporter->lastError();
        exporter->unref();
        JtFileContents read;
        std::string error;
        // The file is named after the root, which convert calls "root".
        ASSERT_TRUE(JtFileReader::readFile((folder / "root.jt").string(), read, error)) << error;
        const std::string built = JtSceneText::describe(scene.object());
        EXPECT_EQ(JtSceneText::describe(*read.root), built);
        // Two empty descriptions would compare equal; this makes sure that there was a part to
        // compare.
        EXPECT_NE(built.find("JtPartNode"), std::string::npos);
        // The next convert overwrites the pointer, so the scene is released here. The null keeps
        // TearDown from releasing the last one a second time.
        root->unref();
        root = nullptr;
    }
}

} // namespace
} // namespace meshvert

namespace meshvert {
namespace {

TEST_F(SceneWalker, ViewpointsBecomeNumberedModelViewsOfTheRootInWorldCoordinates) {
    // Set to 0 first, so that the 1 found after the conversion must come from the viewpoints.
    settings.sceneFlag = 0;
    MshkAssembly& scene = convert("viewpoints.wrl");
    EXPECT_EQ(settings.sceneFlag, 1);
    const std::string text = JtSceneText::describe(scene.object());
    // The entity numbers vary, so the pattern captures them and asks for the same number wherever
    // the entity is named again: group \1 must carry its number in its name and in its association
    // with view \3. The first view is spelled out in full. The second has been turned, so its
    // numbers are captured and compared with a tolerance.
    const std::regex views("group\\((\\d+) 1 Model_View_DesignGroup\\1 0 0\\) "
                           "group\\((\\d+) 1 Model_View_DesignGroup\\2 0 0\\) "
                           "view\\((\\d+)\\(0 0 -1 1\\)\\(0 0 10\\)\\(0 0 5\\)\\(300 300 300\\) "
                           "0.25 2 1 0 \\3 Front\\) "
                           "view\\((\\d+)\\(([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) 1\\)\\(([-0-9.e]+) "
                           "([-0-9.e]+) ([-0-9.e]+)\\).* Unnamed View\\) "
                           "association\\(3 31 \\1 0 0 0 0 0 73 3 98 \\3\\)\\(0 0 0 0\\) "
                           "association\\(3 31 \\2 0 0 0 0 0 73 3 98 \\4\\)\\(0 0 0 0\\)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, views)) << text;
    // Groups and views must each be numbered one after the other.
    EXPECT_EQ(std::stoi(found[2]), std::stoi(found[1]) + 1);
    EXPECT_EQ(std::stoi(found[4]), std::stoi(found[3]) + 1);
    // Looking along -x after the turn by a quarter about z: along -y; the eye moved to x = 1
    // first, then turned to y = 1.
    EXPECT_NEAR(std::stod(found[5]), 0, 1e-4);
    // Captures 5 to 7 are the direction of the second view and 8 to 10 its eye point.
    EXPECT_NEAR(std::stod(found[6]), -1, 1e-4);
    EXPECT_NEAR(std::stod(found[7]), 0, 1e-4);
    EXPECT_NEAR(std::stod(found[8]), 0, 1e-4);
    EXPECT_NEAR(std::stod(found[9]), 1, 1e-4);
    EXPECT_NEAR(std::stod(found[10]), 0, 1e-4);
}

} // namespace
} // namespace meshvert

namespace meshvert {
namespace {

TEST_F(SceneWalker, LightsLightTheirAssemblyOrTheRootInWorldCoordinates) {
    // Lights are left out unless this is set, as the last of the light tests shows.
    settings.translateLights = true;
    MshkAssembly& scene = convert("lights.wrl");
    EXPECT_EQ(settings.sceneFlag, 1);
    auto* group = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->numAttributes(MshkEntity::INFINITE_LIGHT), 2);
    for (int i = 0; i < 2; ++i) {
        MshkAttribute* attribute = nullptr;
        // The index counts among the attributes of the given type only, so it starts at 0 for each
        // kind of light.
        ASSERT_EQ(group->getAttribute(i, MshkEntity::INFINITE_LIGHT, attribute), 1);
        auto* sun = dynamic_cast<MshkInfiniteLight*>(attribute);
        const float* direction = sun->getDirection();
        EXPECT_EQ(std::vector<float>(direction, direction + 3), (std::vector<float>{0, -1, 0}));
        EXPECT_EQ(sun->getIntensity(), 1);
        MshkString disabled;
        // Each of the group's lights carries this property as text, "1" here, and it is checked
        // apart from direction and intensity.
        ASSERT_EQ(sun->getProperty("JT_LIGHT_DISABLE", disabled), 1);
        EXPECT_EQ(disabled.toUtf8(), "1");
        attribute->unref();
    }
    // Point lights hang on the root and not on the Transform that held them, so their positions
    // must already include the transforms above them.
    ASSERT_EQ(scene.numAttributes(MshkEntity::POINT_LIGHT), 2);
    MshkAttribute* attribute = nullptr;
    ASSERT_EQ(scene.getAttribute(0, MshkEntity::POINT_LIGHT, attribute), 1);
    auto* lamp = dynamic_cast<MshkPointLight*>(attribute);
    // Moved to x = 1 first, then turned a quarter about z.
    EXPECT_NEAR(lamp->getPosition()[0], 0, 1e-5);
    // The light at 1 0 0 after its move is turned to 0 1 0. Turning first and moving second would
    // have left it at x = 1.
    EXPECT_NEAR(lamp->getPosition()[1], 1, 1e-5);
    EXPECT_FLOAT_EQ(lamp->getSpreadAngle(), 180);
    attribute->unref();
    ASSERT_EQ(scene.getAttribute(1, MshkEntity::POINT_LIGHT, attribute), 1);
    // Both lamps have the same toolkit type and differ in their spread: 180 for the first, 45 for
    // this one.
    EXPECT_FLOAT_EQ(dynamic_cast<MshkPointLight*>(attribute)->getSpreadAngle(), 45);
    attribute->unref();
}

TEST_F(SceneWalker, UntranslatedLightsLeaveNoTrace) {
    settings.translateLights = false;
    // Cleared first, so that a flag raised by a light left out of the scene would be noticed.
    settings.sceneFlag = 0;
    MshkAssembly& scene = convert("lights.wrl");
    EXPECT_EQ(settings.sceneFlag, 0);
    EXPECT_EQ(scene.numAttributes(MshkEntity::LIGHT), 0);
    EXPECT_EQ(childAt<MshkAssembly>(scene, 0)->numAttributes(MshkEntity::LIGHT), 0);
    // The assemblies that held the lights stay, although they are now empty.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Group# [assembly]\n"
                             "  Transform# [assembly]\n"
                             "    Transform# [assembly]\n");
}

} // namespace
} // namespace meshvert

namespace meshvert {
namespace {

// The sixteen numbers of the node's own matrix, or an empty list when it has no transform. The
// values are copied before the toolkit's memory is freed, so the caller has nothing to release.
std::vector<double> matrixOf(MshkHierarchy& node) {
    MshkTransform* transform = nullptr;
    if (!node.getTransform(transform))
        return {};
    double* values = nullptr;
    transform->getMatrix(values);
    std::vector<double> matrix(values, values + 16);
    F::deleteMemory(values);
    transform->unref();
    return matrix;
}

TEST_F(SceneWalker, MovingTransformsHandTheirChildrenToTheAssemblyAbove) {
    // SetUp switches the removal pass off; this test is about that pass.
    settings.RemoveExtraVrml2Nodes = true;
    MshkAssembly& scene = convert("extra-transforms.wrl");
    // Children 0, 2 and 3 are Transforms that hold nothing. They still count in the indexes used
    // below, which is why the moved box is child 4.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Transform# [assembly]\n"
                             "  Kept [assembly]\n"
                             "    Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Transform# [assembly]\n"
                             "  Transform# [assembly]\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Transform# [assembly]\n"
                             "    Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Sphere# [part] JtAggPrimSet\n");
    // Both translations folded into the box that moved up two levels.
    auto* moved = childAt<MshkPart>(scene, 4);
    ASSERT_NE(moved, nullptr);
    // The moves of both levels add up to 1 2 0 in entries 12 to 14.
    EXPECT_EQ(matrixOf(*moved),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1}));
    // The turning Transform keeps its turn and takes its parent's move after it.
    auto* turned = childAt<MshkAssembly>(scene, 5);
    ASSERT_NE(turned, nullptr);
    const std::vector<double> matrix = matrixOf(*turned);
    // matrixOf gives an empty list for a node without a transform, so the size is settled before
    // single entries are read.
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_NEAR(matrix[1], 1, 1e-5);
    // A move after the turn stays at 1 0; had it come before, the quarter turn would have carried
    // it to 0 1.
    EXPECT_NEAR(matrix[12], 1, 1e-6);
    EXPECT_NEAR(matrix[13], 0, 1e-6);
    // The light of the removed Transform lights the sphere that left it.
    auto* sphere = childAt<MshkPart>(scene, 6);
    ASSERT_NE(sphere, nullptr);
    // Entry 14 is the move along z, which the sphere takes over from its former parent.
    EXPECT_EQ(matrixOf(*sphere)[14], 3);
    ASSERT_EQ(sphere->numAttributes(MshkEntity::INFINITE_LIGHT), 1);
    MshkAttribute* light = nullptr;
    ASSERT_EQ(sphere->getAttribute(0, MshkEntity::INFINITE_LIGHT, light), 1);
    EXPECT_EQ(dynamic_cast<MshkInfiniteLight*>(light)->getDirection()[0], 1);
    light->unref();
}

TEST_F(SceneWalker, AssembliesAreClassifiedByNameAndTransform) {
    // The removal pass stays off here, so the assemblies are judged as the parse left them and the
    // indexes are those of the file's own order.
    MshkAssembly& scene = convert("extra-transforms.wrl");
    EXPECT_EQ(classifyAssembly(scene), AssemblyClass::Keep);
    EXPECT_EQ(classifyAssembly(*childAt<MshkAssembly>(scene, 0)), AssemblyClass::Remove);
    EXPECT_EQ(classifyAssembly(*childAt<MshkAssembly>(scene, 1)), AssemblyClass::Keep);
    auto* outer = childAt<MshkAssembly>(scene, 2);
    // An assembly inside another can get a different answer from its neighbours: this one is kept,
    // but under a class of its own and not plain Keep.
    EXPECT_EQ(classifyAssembly(*childAt<MshkAssembly>(*outer, 0)), AssemblyClass::KeepTransformed);
}

} // namespace
} // namespace meshvert

namespace meshvert {
namespace {

TEST_F(SceneWalker, TheDefNameOfALastChildNamesItsParentAndUsedNodesAreCopies) {
    MshkAssembly& scene = convert("def-last-child.wrl");
    // Inner appears twice, once for the child that carries the DEF and once for the parent that
    // takes the name from it. The later boxes are listed as parts and not as instances, because a
    // USE inside a Shape copies the node.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Inner [assembly]\n"
                             "    Inner [assembly]\n"
                             "  Brick [part] JtTriStripSet(1/14)(1)\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n");
    // The used material is the named one, passed on to the toolkit material.
    auto* reused = childAt<MshkPart>(scene, 3);
    ASSERT_NE(reused, nullptr);
    MshkMaterial* material = nullptr;
    ASSERT_EQ(reused->getMaterial(material), 1);
    EXPECT_EQ(material->getName().toUtf8(), "Red");
    EXPECT_EQ(material->getDiffuse()[0], 1);
    EXPECT_EQ(material->getDiffuse()[1], 0);
    material->unref();
}

} // namespace
} // namespace meshvert

namespace meshvert {
namespace {

// Scenes of several files, written for the test: Inlines and the pictures of textures.
class SceneFiles : public SceneWalker {
protected:
    void write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        TempFolder::write(path, "#VRML V2.0 utf8\n" + text);
    }
    void placePicture(const std::string& name) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        // copy_file throws if the target is there already, so a picture can be placed only once
        // under the same name.
        std::filesystem::copy_file(fixture("tiny.png"), path);
    }
    // The counterpart of convert for files written by the test. It replaces root in the same way,
    // so an earlier scene must be released first.
    MshkAssembly& convertFile(const std::string& name) {
        testing::internal::CaptureStdout();
        root = convertVrml2File((folder / name).string(), "root", settings);
        printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(root, nullptr) << printed;
        return *root;
    }
    // The texture image the part carries, which stays the part's; null for none.
    static MshkTexImage* textureOf(MshkPart* part) {
        MshkAttribute* attribute = nullptr;
        if (!part || !part->getAttribute(0, MshkEntity::TEX_IMAGE, attribute))
            return nullptr;
        // The part keeps its own reference, so the pointer stays good after this one is given
        // back, for as long as the part lives.
        attribute->unref();
        return dynamic_cast<MshkTexImage*>(attribute);
    }
    // A null part or a part without a texture comes out as null, so the result of childAt can be
    // passed in unchecked.
    static const JtTexImage* imageOf(MshkPart* part) {
        MshkTexImage* texture = textureOf(part);
        return texture ? dynamic_cast<const JtTexImage*>(&texture->object()) : nullptr;
    }
    // Hides the free function of the same name in tests of this fixture, and takes the part itself
    // where that one takes an assembly and an index.
    static std::vector<float> diffuseOf(MshkPart& part) {
        MshkMaterial* material = nullptr;
        if (!part.getMaterial(material))
            return {};
        std::vector<float> rgba(material->getDiffuse(), material->getDiffuse() + 4);
        material->unref();
        return rgba;
    }
    // What the parse printed beyond its first and last line.
    std::string messagesPrinted() const {
        std::string text = printed;
        // Only the first occurrence of each line is cut out, so an inlined file that printed them
        // again would show up. An empty result means the conversion had nothing to report.
        for (const char* line : {"Parsing VRML file...\n", "Finished parsing VRML file...\n"})
            if (const auto at = text.find(line); at != std::string::npos)
                text.erase(at, std::string(line).size());
        return text;
    }

    // GoogleTest makes a new fixture for each test, so the tests can all use names such as
    // scene.wrl.
    TempFolder folder;
};

// The url is relative, so the picture has to lie in maps beside the scene file. The red material
// tells the two outcomes apart: a part with its picture turns white, one without stays red. Only
// repeatS is given, which leaves repeatT at VRML's default of TRUE.
const std::string kRedTexturedBox = R"(
Shape {
  appearance Appearance {
    material Material { diffuseColor 1 0 0 }
    texture ImageTexture { url [ "maps/tiny.png" ] repeatS FALSE }
    textureTransform TextureTransform { scale 2 3 rotation 0.5 }
  }
  geometry Box {}
}
)";

TEST_F(SceneFiles, ATexturedShapesPartCarriesItsPictureInWhite) {
    write("scene.wrl", kRedTexturedBox);
    placePicture("maps/tiny.png");
    MshkAssembly& scene = convertFile("scene.wrl");
    auto* part = childAt<MshkPart>(scene, 0);
    ASSERT_NE(part, nullptr) << printed;
    const JtTexImage* image = imageOf(part);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(textureOf(part)->getName().toUtf8(), "tiny.png");
    EXPECT_EQ(image->width(), 2);
    // Two rows of two pixels at three bytes each make 12 bytes.
    EXPECT_EQ(image->pixels().size(), 2u * 2 * 3);
    EXPECT_EQ(image->wrapS(), JtTexImage::Wrap::Clamp);
    EXPECT_EQ(image->wrapT(), JtTexImage::Wrap::Repeat);
    EXPECT_EQ(image->scale(), (JtTexImage::Pair{2, 3}));
    EXPECT_FLOAT_EQ(image->rotation(), 0.5f);
    // The file's red must not reach the part, since it would tint the picture.
    EXPECT_EQ(diffuseOf(*part), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(messagesPrinted(), "");
}

TEST_F(SceneFiles, UntranslatedOrMissingTexturesLeaveTheMaterialsColours) {
    // The first case has its picture but is told not to translate textures; the second is told to
    // but has no picture. Each writes to its own folder, so the picture placed for the first
    // cannot be found by the second.
    const struct {
        const char* name;
        bool translate;
        bool picturePlaced;
    } cases[] = {{"untranslated", false, true}, {"missingPicture", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.translateTextures = c.translate;
        const std::string file = std::string(c.name) + "/scene.wrl";
        write(file, kRedTexturedBox);
        if (c.picturePlaced)
            placePicture(std::string(c.name) + "/maps/tiny.png");
        MshkAssembly& scene = convertFile(file);
        auto* part = childAt<MshkPart>(scene, 0);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(textureOf(part), nullptr);
        EXPECT_EQ(diffuseOf(*part), (std::vector<float>{1, 0, 0, 1}));
        // Released before the next case converts, with the null keeping TearDown off the last one.
        root->unref();
        root = nullptr;
    }
}

TEST_F(SceneFiles, PixelTexturesTakeTheirHeaderAndAUseCopiesThem) {
    // The image header gives width, height and number of components: 2 1 4 is one row of two
    // pixels with alpha. The second Shape takes the texture through USE, and the third puts a
    // textureTransform ahead of its texture.
    write("scene.wrl", R"(
Shape {
  appearance Appearance { texture DEF Checks PixelTexture { image 2 1 4 0xFF000080 0x00FF00FF } }
  geometry Box {}
}
Shape { appearance Appearance { texture USE Checks } geometry Sphere {} }
Shape {
  appearance Appearance {
    textureTransform TextureTransform { scale 5 5 }
    texture PixelTexture { image 1 1 1 0x40 }
  }
  geometry Box {}
}
)");
    MshkAssembly& scene = convertFile("scene.wrl");
    ASSERT_EQ(scene.numChildren(), 3) << printed;
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const JtTexImage* image = imageOf(childAt<MshkPart>(scene, i));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelFormat(), JtTexImage::PixelFormat::Rgba);
        EXPECT_EQ(image->width(), 2);
        // The header's single row arrives as two rows, which at 2 pixels of 4 bytes makes 16
        // bytes.
        EXPECT_EQ(image->height(), 2);
        ASSERT_EQ(image->pixels().size(), 16u);
        // Bytes 3 and 7 are the alpha values of the two pixels, the last byte of 0xFF000080 and of
        // 0x00FF00FF.
        EXPECT_EQ(image->pixels()[3], 0x80);
        EXPECT_EQ(image->pixels()[7], 0xFF);
    }
    // A transform before the texture is none of the texture's.
    const JtTexImage* grey = imageOf(childAt<MshkPart>(scene, 2));
    ASSERT_NE(grey, nullptr);
    // The scale of 5 5 was read before there was a texture to take it, so the image keeps its
    // default of 1 1.
    EXPECT_EQ(grey->scale(), (JtTexImage::Pair{1, 1}));
    EXPECT_EQ(grey->pixels()[0], 0x40);
}

TEST_F(SceneFiles, AnExtrusionInAShapeBecomesAPolygonSetPart) {
    // Three spine points make two sections, and the default square cross section gives each four
    // sides: 8 faces, and the begin cap makes 9. The bare Extrusion and the Text leave messages
    // but no parts.
    write("scene.wrl", "Shape { geometry Extrusion { spine [0 0 0, 0 1 0, 0 2 0] endCap FALSE } }\n"
                       "Extrusion { }\n"
                       "Shape { geometry Text { string \"label\" } }\n");
    MshkAssembly& scene = convertFile("scene.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Extrusion# [part] JtPolygonSet(9)\n");
    EXPECT_NE(printed.find("VRML ERROR: Extrusion node outside shape node at line 3\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("WARNING: Shape node with no geometry at line 4."), std::string::npos)
        << printed;
}

TEST_F(SceneFiles, AnInlineReadsTheFirstFileOfItsUrlIntoTheEnclosingAssembly) {
    // Two urls are given and both files exist, so a ball in the tree would mean that more than the
    // first was read.
    write("scene.wrl",
          "Group { children [ Inline { url [ \"parts/box.wrl\" \"parts/ball.wrl\" ] } ] }\n");
    write("parts/box.wrl",
          "DEF Crate Shape {\n"
          "  appearance Appearance { texture ImageTexture { url [ \"tiny.png\" ] } }\n"
          "  geometry Box {}\n"
          "}\n");
    write("parts/ball.wrl", "Shape { geometry Sphere {} }\n");
    // The picture lies beside box.wrl and not beside scene.wrl, so the url must be resolved from
    // the inlined file's folder.
    placePicture("parts/tiny.png");
    MshkAssembly& scene = convertFile("scene.wrl");
    // The inlined file's DEF names start with its url; its textures lie beside it.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Group# [assembly]\n"
                             "    parts/box.wrlCrate [part] JtTriStripSet(6/24)(6)\n");
    // A textured box is built as six strips of 4 vertices, one a face, where the plain box is one
    // strip of 14; corners shared between faces could not hold a texture coordinate for each face.
    auto* group = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(textureOf(childAt<MshkPart>(*group, 0)), nullptr);
    EXPECT_EQ(messagesPrinted(), "");
}

TEST_F(SceneFiles, InlinesOfNoFileAddNothingAndAUsedInlineIsReadAgain) {
    // The first three name a missing file, a folder and nothing at all, and none may add a node or
    // print a message. The USE gives a second box part and not an instance, as the file is read
    // once more.
    write("scene.wrl", "Inline { url [ \"missing.wrl\" ] }\n"
                       "Inline { url [ \"parts\" ] }\n"
                       "Inline { }\n"
                       "DEF Twice Inline { url [ \"box.wrl\" ] }\n"
                       "USE Twice\n");
    write("box.wrl", "Shape { geometry Box {} }\n");
    // The folder really exists, so the second url leads to something that is there but is no file.
    std::filesystem::create_directories(folder / "parts");
    MshkAssembly& scene = convertFile("scene.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n");
    EXPECT_EQ(messagesPrinted(), "");
}

TEST_F(SceneFiles, AFileInlinedInsideItselfIsReadOnce) {
    // The two files inline each other, which would never end if a file being read could be opened
    // again.
    write("loop.wrl", "Shape { geometry Box {} }\nInline { url [ \"other.wrl\" ] }\n");
    write("other.wrl", "Shape { geometry Sphere {} }\nInline { url [ \"loop.wrl\" ] }\n");
    MshkAssembly& scene = convertFile("loop.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n"
                             "  Sphere# [part] JtAggPrimSet\n");
    EXPECT_EQ(messagesPrinted(),
              "ERROR: The Inline file loop.wrl is being read already at line 3\n");
}

TEST_F(SceneFiles, AScaleMovesTheRootAloneAndNotTheAssemblyOfAnInline) {
    // An Inline is read with the same settings. If its parse applied the scale as well, the box
    // would end up 2 x 2 = 4 times its size.
    settings.scaleSetting = {true, 2.0};
    write("scene.wrl", "Group { children Inline { url [ \"box.wrl\" ] } }\n");
    write("box.wrl", "Shape { geometry Box {} }\n");
    MshkAssembly& scene = convertFile("scene.wrl");
    MshkTransform* transform = nullptr;
    ASSERT_EQ(scene.getTransform(transform), 1);
    transform->unref();
    auto* group = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    // One child means that the inlined box sits directly in the group, with no root assembly of
    // its own in between.
    EXPECT_EQ(group->numChildren(), 1);
    EXPECT_EQ(group->getTransform(transform), 0);
    MshkString units;
    EXPECT_EQ(group->getProperty("Units", units), 0);
}

TEST_F(SceneFiles, TexturedExtrusionsPixelTexturesAndInlinesMakeOneScene) {
    // A stored fixture, so it goes through convert and not through convertFile.
    MshkAssembly& scene = convert("textured-extrusion.wrl");
    // The DEF of the Inline, the last child but for its USE, still names the Transform.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Part [assembly]\n"
                             "    Extrusion# [part] JtPolygonSet(10)\n"
                             "    Sphere# [part] JtAggPrimSet\n"
                             "    Box# [part] JtTriStripSet(6/24)(6)\n"
                             "    Transform# [assembly]\n"
                             "      Box# [part] JtTriStripSet(1/14)(1)\n"
                             "    Transform# [assembly]\n"
                             "      Box# [part] JtTriStripSet(1/14)(1)\n");
    auto* moved = childAt<MshkAssembly>(scene, 0);
    ASSERT_NE(moved, nullptr);
    MshkTexImage* picture = textureOf(childAt<MshkPart>(*moved, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName().toUtf8(), "tiny.png");
    EXPECT_EQ(dynamic_cast<JtTexImage&>(picture->object()).wrapT(), JtTexImage::Wrap::Clamp);
    // The sphere and the box carry pixel textures; 12 bytes at a width of 2 fit two rows of
    // three-byte pixels.
    for (int i : {1, 2}) {
        const JtTexImage* pixels = imageOf(childAt<MshkPart>(*moved, i));
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->width(), 2);
        EXPECT_EQ(pixels->pixels().size(), 12u);
    }
    EXPECT_EQ(messagesPrinted(), "");
}

TEST_F(SceneFiles, AnExternProtoTakesItsDeclarationFromTheFirstUrlOfItsList) {
    write("parts.wrl",
          "PROTO Plate [] { Shape { geometry Box { } } }\n"
          "PROTO Axle [ field SFFloat r 1 ] { Shape { geometry Cylinder { radius IS r } } }\n");
    write("balls.wrl", "PROTO Ball [] { Shape { geometry Sphere { } } }\n");
    // Axle takes the first url, and its r 3 reaches the cylinder's radius through IS. Round is
    // declared twice, and the second url names no prototype, so the file's PROTO Ball is used.
    // PLATE finds Plate without an error, so case does not matter in the name. Gone has no file
    // and Lost no such prototype in its file: both are reported at the line of the declaration, 7
    // and 8 counting the header, and their instances add nothing.
    write("scene.wrl",
          "EXTERNPROTO Axle [ field SFFloat r ] [ \"parts.wrl#Axle\" \"balls.wrl#Ball\" ]\n"
          "Axle { r 3 }\n"
          "EXTERNPROTO Round [ ] [ \"parts.wrl#PLATE\" ]\n"
          "EXTERNPROTO Round [ ] [ \"balls.wrl\" ]\n"
          "Round { }\n"
          "EXTERNPROTO Gone [ ] [ \"gone.wrl#Gone\" ]\n"
          "EXTERNPROTO Lost [ ] [ \"balls.wrl#Lost\" ]\n"
          "Gone { } Lost { }\n");
    MshkAssembly& scene = convertFile("scene.wrl");
    // The later declaration of a name takes the place of the earlier.
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Cylinder# [part] JtAggPrimSet\n"
                             "  Sphere# [part] JtAggPrimSet\n");
    EXPECT_EQ(messagesPrinted(), "ERROR: Cannot resolve the extern proto URL gone.wrl at line 7\n"
                                 "ERROR at line 8, the PROTO Lost cannot be found in the file "
                                 "balls.wrl\n");
    MshkShape* shape = nullptr;
    int level = 0;
    ASSERT_EQ(childAt<MshkPart>(scene, 0)->getShape(0, shape, level), 1);
    // The PROTO's own default is 1, so 3 proves that the instance's value came through.
    EXPECT_EQ(dynamic_cast<JtAggPrimSet&>(shape->object()).primitive(0).radius, 3);
    shape->unref();
}

TEST_F(SceneFiles, AnInlineOfAWebAddressIsFetchedBesideAnEarlierCopyAndDeletedAfterItsParse) {
    // Answers on the local machine with a small scene, so the test needs no network.
    test::LoopbackHttpServer server(
        test::LoopbackHttpServer::okReply("#VRML V2.0 utf8\nShape { geometry Box { } }\n"));
    write("scene.wrl", "Inline { url [ \"" + server.url("/parts/box.wrl") + "\" ] }\n");
    // Takes the name a download would be stored under, so the fetched copy has to go to Temp0.wrl
    // and leave this file alone.
    write("Temp.wrl", "");
    // The download is stored in the working folder, so that is set to the test's folder, where the
    // checks at the end look.
    const WorkingFolder working(folder.path());
    MshkAssembly& scene = convertFile("scene.wrl");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Box# [part] JtTriStripSet(1/14)(1)\n");
    // rfind from position 0 finds only a match at the very start, so this compares the beginning
    // of the request. The request line carries the whole address and not just the path.
    EXPECT_EQ(server.request().rfind("GET " + server.url("/parts/box.wrl") + " HTTP/1.0\r\n", 0),
              0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "Temp.wrl"));
    // The copy is needed only while it is parsed and must be gone once the conversion returns.
    EXPECT_FALSE(std::filesystem::exists(folder / "Temp0.wrl"));
}

} // namespace
} // namespace meshvert
