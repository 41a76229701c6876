// Collapsed face and line sets: the collectors' pieces, and the parts the reader writes with
// "CollapseFaceAndLineSets" on.
#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/parsers/vrml2/CIndexedFaceSetNode.h"
#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"
#include "Meshvert/parsers/vrml2/GroupIFS.h"
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtShape.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkShape.h"
#include "tests/Meshvert/parsers/vrml2/SceneTree.h"
#include "tests/platform/jt/JtSceneText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace meshvert {
namespace {

using F = MshkEntityFactory;
using test::treeOf;

class FaceSetCollapse : public testing::Test {
protected:
    void SetUp() override {
        F::init();
        MshkInfo::setOutput(&errors, &messages);
        settings.RemoveExtraVrml2Nodes = false;
        settings.CollapseFaceAndLineSets = true;
    }
    void TearDown() override {
        if (root)
            root->unref();
        MshkInfo::setOutput(nullptr, nullptr);
        F::fini();
    }

    MshkAssembly& convert(const std::string& text) {
        if (root)
            root->unref();
        TempFolder::write(folder / "scene.wrl", "#VRML V2.0 utf8\n" + text);
        testing::internal::CaptureStdout();
        root = convertVrml2File((folder / "scene.wrl").string(), "root", settings);
        printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(root, nullptr) << printed;
        return *root;
    }

    TempFolder folder;
    ConverterSettings settings;
    MshkAssembly* root = nullptr;
    std::string printed;
    std::ostringstream errors;
    std::ostringstream messages;
};

// A Shape of one triangle, placed at x, with the appearance text given.
std::string triangle(int x, const std::string& appearance = "") {
    const std::string a = std::to_string(x);
    const std::string b = std::to_string(x + 1);
    return "Shape { " + appearance + " geometry IndexedFaceSet { coord Coordinate { point [ " + a +
           " 0 0, " + b + " 0 0, " + b + " 1 0 ] } coordIndex [ 0 1 2 ] } }\n";
}

std::string polyline(int y, const std::string& colours = "") {
    const std::string a = std::to_string(y);
    return "Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 " + a + " 0, 1 " + a +
           " 0, 2 " + a + " 1 ] } coordIndex [ 0 1 2 ] " + colours + " } }\n";
}

const std::string kRed =
    "appearance Appearance { material DEF Red Material { diffuseColor 1 0 0 } }";
const std::string kUsedRed = "appearance Appearance { material USE Red }";
const std::string kBlue = "appearance Appearance { material Material { diffuseColor 0 0 1 } }";

struct SceneCase {
    const char* name;
    bool collapse;
    std::string scene;
    std::string tree;
};

class CollapsedScenes : public FaceSetCollapse, public testing::WithParamInterface<SceneCase> {};

TEST_P(CollapsedScenes, GiveTheirGroupsFewParts) {
    settings.CollapseFaceAndLineSets = GetParam().collapse;
    EXPECT_EQ(treeOf(convert(GetParam().scene)), GetParam().tree) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CollapsedScenes,
    testing::Values(
        SceneCase{"oneMaterialSharesOneShape", true,
                  "Group { children [ " + triangle(0, kRed) + triangle(5, kUsedRed) + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(2/6)(2)\n"},
        SceneCase{"materialsStayApart", true,
                  "Group { children [ " + triangle(0, kRed) + triangle(5, kBlue) + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(1/3)(1) JtTriStripSet(1/3)(1)\n"},
        SceneCase{"optionOffKeepsAPartPerShape", false,
                  "Group { children [ " + triangle(0, kRed) + triangle(5, kUsedRed) + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n"
                  "    IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n"},
        SceneCase{"lineSetsShareOnePartAfterTheFaces", true,
                  "Group { children [ " + polyline(0) + triangle(0) + polyline(3) + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
                  "    SingleILS # [part] JtLineStripSet(2)\n"},
        SceneCase{"lineSetsOffKeepAPartEach", false,
                  "Group { children [ " + polyline(0) + polyline(3) + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    IndexedLineSet# [part] JtLineStripSet(1)\n"
                  "    IndexedLineSet# [part] JtLineStripSet(1)\n"},
        // Groups of lines alone hand them up, and so does a group of one face set.
        SceneCase{"innerLinesGoUp", true,
                  "Group { children [ " + polyline(0) + "Group { children [ " + polyline(3) +
                      "] } Transform { children [ " + triangle(0) + polyline(6) + "] } ] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
                  "    SingleILS # [part] JtLineStripSet(3)\n"},
        // Lines coloured per vertex and per line cannot share a binding: both are kept.
        SceneCase{"linesOfBothBindingsAreKept", true,
                  "Group { children [ " + polyline(0) +
                      polyline(3, "color Color { color [ 1 0 0, 0 1 0, 0 0 1 ] }") + "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleILS # [part] JtLineStripSet(1) JtLineStripSet(1)\n"},
        // Faces without a material, coloured per vertex and per face, keep their own shapes.
        SceneCase{"facesOfBothColourBindingsAreKept", true,
                  "Group { children [ " + triangle(0) +
                      "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 "
                      "0, 1 1 0 ] } coordIndex [ 0 1 2 ] color Color { color [ 1 0 0, 0 1 0, 0 "
                      "0 1 ] } } }\n] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(1/3)(1) JtTriStripSet(1/3)(1)\n"},
        // The Transform's faces go up into the Group; its emptied assembly goes.
        SceneCase{"aLoneTransformJoinsItsGroup", true,
                  "Group { children [ " + triangle(0, kRed) + triangle(5, kBlue) +
                      "Transform { translation 10 0 0 children " + triangle(0, kUsedRed) + "} ] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtTriStripSet(2/6)(2) JtTriStripSet(1/3)(1)\n"},
        // Outside every Group a Shape keeps its own part; a PointSet is dropped while
        // collapsing, and so is the Group it leaves empty.
        SceneCase{"topLevelShapesAndPointSets", true,
                  triangle(0) +
                      "Group { children Shape { geometry PointSet { coord Coordinate { point "
                      "[ 0 0 0 ] } } } }",
                  "root [assembly]\n"
                  "  IndexedFaceSet# [part] JtTriStripSet(1/3)(1)\n"},
        SceneCase{"aConvexAndAConcaveFaceGiveStripsAndPolygons", true,
                  "Group { children [ " + triangle(0) +
                      "Shape { geometry IndexedFaceSet { convex FALSE coord Coordinate { point "
                      "[ 0 0 0, 2 0 0, 1 1 0, 2 2 0, 0 2 0 ] } coordIndex [ 0 1 2 3 4 ] } }\n"
                      "] }",
                  "root [assembly]\n"
                  "  Group# [assembly]\n"
                  "    SingleIFS # [part] JtPolygonSet(1) JtTriStripSet(1/3)(1)\n"}),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

template <class T> T* childOf(MshkAssembly& assembly, int index) {
    MshkHierarchy* child = nullptr;
    if (!assembly.getChild(index, child))
        return nullptr;
    child->unref();
    return dynamic_cast<T*>(child);
}

JtBBox boundsOf(MshkPart& part, int index) {
    MshkShape* shape = nullptr;
    int level = 0;
    if (!part.getShape(index, shape, level))
        return {};
    const JtBBox bounds = dynamic_cast<JtNode&>(shape->object()).bBoxRaw();
    shape->unref();
    return bounds;
}

TEST_F(FaceSetCollapse, MovedFacesKeepTheirPlaceAndShapesTakeTheirMaterial) {
    MshkAssembly& scene =
        convert("Group { children [ " + triangle(0, kRed) + triangle(5, kBlue) +
                "Transform { translation 10 0 0 children " + triangle(0, kUsedRed) + "} ] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getUnits(), 5);
    // The red faces: the one at 0 and the moved one at 10.
    EXPECT_EQ(boundsOf(*part, 0).min, (JtBBox::Point{0, 0, 0}));
    EXPECT_EQ(boundsOf(*part, 0).max, (JtBBox::Point{11, 1, 0}));
    const std::vector<float> expected[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    for (int i : {0, 1}) {
        MshkShape* shape = nullptr;
        int level = 0;
        ASSERT_EQ(part->getShape(i, shape, level), 1);
        MshkMaterial* material = nullptr;
        ASSERT_EQ(shape->getMaterial(material), 1);
        EXPECT_EQ(std::vector<float>(material->getDiffuse(), material->getDiffuse() + 4),
                  expected[i]);
        material->unref();
        shape->unref();
    }
}

std::vector<std::vector<float>> shapeDiffuses(MshkPart& part) {
    std::vector<std::vector<float>> colours;
    for (int i = 0; i < part.numShapes(); ++i) {
        MshkShape* shape = nullptr;
        int level = 0;
        part.getShape(i, shape, level);
        MshkMaterial* material = nullptr;
        if (shape->getMaterial(material)) {
            colours.emplace_back(material->getDiffuse(), material->getDiffuse() + 4);
            material->unref();
        } else {
            colours.emplace_back();
        }
        shape->unref();
    }
    return colours;
}

// A Material read on its own has no number of an Appearance; used, it takes one.
TEST_F(FaceSetCollapse, AMaterialDefinedAloneKeepsItsColourWhereItIsUsed) {
    MshkAssembly& scene = convert("DEF Gold Material { diffuseColor 1 1 0 }\nGroup { children [ " +
                                  triangle(0, "appearance Appearance { material USE Gold }") +
                                  triangle(5, kRed) + triangle(9) + "] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(shapeDiffuses(*part),
              (std::vector<std::vector<float>>{{1, 1, 0, 1}, {1, 0, 0, 1}, {}}));
}

// Transparent texels over a fully transparent material: the part shows the texels alone.
TEST_F(FaceSetCollapse, ATextureWithAlphaOverAClearMaterialGetsAWhiteClearMaterial) {
    MshkAssembly& scene = convert(
        "Group { children [ " +
        triangle(0, "appearance Appearance { material Material { transparency 1 emissiveColor "
                    "0.25 0.5 0.75 } texture PixelTexture { image 1 1 4 0xFF000080 } }") +
        "] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    MshkMaterial* material = nullptr;
    ASSERT_EQ(part->getMaterial(material), 1);
    EXPECT_EQ(std::vector<float>(material->getDiffuse(), material->getDiffuse() + 4),
              (std::vector<float>{1, 1, 1, 0}));
    EXPECT_EQ(std::vector<float>(material->getAmbient(), material->getAmbient() + 4),
              (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(material->getEmission(), material->getEmission() + 3),
              (std::vector<float>{0.25f, 0.5f, 0.75f}));
    material->unref();
}

TEST_F(FaceSetCollapse, LinesLeavingATransformTakeItsPlacement) {
    MshkAssembly& scene =
        convert("Group { children [ " + polyline(0) + "Transform { translation 0 0 10 children " +
                polyline(0) + "} ] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(boundsOf(*part, 0).min, (JtBBox::Point{0, 0, 0}));
    EXPECT_EQ(boundsOf(*part, 0).max, (JtBBox::Point{2, 0, 11}));
}

TEST_F(FaceSetCollapse, ATexturedFaceSetGetsAPartOfItsOwnWithItsTexture) {
    MshkAssembly& scene = convert(
        "Group { children [ " + triangle(0, kRed) +
        triangle(5, "appearance Appearance { texture PixelTexture { image 1 1 3 0xFF0000 } }") +
        "] }");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Group# [assembly]\n"
                             "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
                             "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    const std::string textured = childOf<MshkPart>(*group, 0)->getName().toUtf8();
    const std::string plain = childOf<MshkPart>(*group, 1)->getName().toUtf8();
    // The textured part is written first and counted first.
    EXPECT_LT(std::stoi(textured.substr(10)), std::stoi(plain.substr(10)));
    for (int i : {0, 1}) {
        MshkAttribute* image = nullptr;
        EXPECT_EQ(childOf<MshkPart>(*group, i)->getAttribute(0, MshkEntity::TEX_IMAGE, image),
                  i == 0 ? 1 : 0);
        if (image)
            image->unref();
    }
}

TEST_F(FaceSetCollapse, GroupsLitByTheSameLightShareOneLitSubAssembly) {
    settings.translateLights = true;
    const auto litGroup = [](int x) {
        return "Group { children [ DirectionalLight { direction 0 -1 0 } " + triangle(x) + "] }\n";
    };
    MshkAssembly& scene = convert(
        "Group { children [ " + triangle(0) + litGroup(20) + litGroup(25) +
        "Group { children [ DirectionalLight { direction 1 0 0 } " + triangle(30) + "] } ] }");
    EXPECT_EQ(treeOf(scene), "root [assembly]\n"
                             "  Group# [assembly]\n"
                             "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
                             "    Group#_LightSubGroup# [assembly]\n"
                             "      SingleIFS # [part] JtTriStripSet(2/6)(2)\n"
                             "    Group#_LightSubGroup# [assembly]\n"
                             "      SingleIFS # [part] JtTriStripSet(1/3)(1)\n");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    const float expected[2][3] = {{0, -1, 0}, {1, 0, 0}};
    for (int i : {0, 1}) {
        auto* lit = childOf<MshkAssembly>(*group, i + 1);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->getName().toUtf8(),
                  group->getName().toUtf8() + "_LightSubGroup" + std::to_string(i));
        ASSERT_EQ(lit->numAttributes(MshkEntity::INFINITE_LIGHT), 1);
        MshkAttribute* attribute = nullptr;
        ASSERT_EQ(lit->getAttribute(0, MshkEntity::INFINITE_LIGHT, attribute), 1);
        const float* direction = dynamic_cast<MshkInfiniteLight*>(attribute)->getDirection();
        EXPECT_EQ(std::vector<float>(direction, direction + 3),
                  std::vector<float>(expected[i], expected[i] + 3));
        attribute->unref();
    }
}

TEST_F(FaceSetCollapse, AYardOfEveryKindIsWrittenAndReadsBackAsTheSameTree) {
    settings.translateLights = true;
    testing::internal::CaptureStdout();
    root = convertVrml2File(VRML2_FIXTURES "/collapse.wrl", "root", settings);
    printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(treeOf(*root), "root [assembly]\n"
                             "  Yard [assembly]\n"
                             "    SingleIFS # [part] JtTriStripSet(1/4)(1)\n"
                             "    SingleIFS # [part] JtPolygonSet(1) JtTriStripSet(1/4)(1) "
                             "JtTriStripSet(1/3)(1)\n"
                             // Named before the DEF that follows its group renames the group.
                             "    Group#_LightSubGroup# [assembly]\n"
                             "      SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
                             "    SingleILS # [part] JtLineStripSet(1) JtLineStripSet(1)\n")
        << printed;
    TempFolder written;
    MshkCADExporter* exporter = F::createCADExporter();
    ASSERT_EQ(exporter->setOutputDirectory(written.path().string().c_str()), 1);
    ASSERT_EQ(exporter->exportRoot(root), 1) << exporter->lastError();
    exporter->unref();
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readFile((written / "root.jt").string(), read, error)) << error;
    EXPECT_EQ(JtSceneText::describe(*read.root), JtSceneText::describe(root->object()));
}

// The faces and polylines of the parts under the node, an instanced part's each time it is
// placed.
struct Primitives {
    int faces = 0;
    int lines = 0;
    bool operator==(const Primitives&) const = default;
};

void countPrimitives(MshkHierarchy& node, Primitives& count) {
    if (auto* assembly = dynamic_cast<MshkAssembly*>(&node)) {
        for (int i = 0; i < assembly->numChildren(); ++i) {
            MshkHierarchy* child = nullptr;
            assembly->getChild(i, child);
            countPrimitives(*child, count);
            child->unref();
        }
    } else if (auto* instance = dynamic_cast<MshkInstance*>(&node)) {
        MshkHierarchy* original = nullptr;
        instance->getOriginal(original);
        ASSERT_NE(original, nullptr);
        countPrimitives(*original, count);
        original->unref();
    } else if (auto* part = dynamic_cast<MshkPart*>(&node)) {
        for (int i = 0; i < part->numShapes(); ++i) {
            MshkShape* shape = nullptr;
            int level = 0;
            part->getShape(i, shape, level);
            if (auto* vertexShape = dynamic_cast<MshkVertexShape*>(shape))
                (dynamic_cast<MshkLineStripSet*>(shape) ? count.lines : count.faces) +=
                    vertexShape->numPrimitives();
            shape->unref();
        }
    }
}

std::ostream& operator<<(std::ostream& out, const Primitives& count) {
    return out << count.faces << " faces, " << count.lines << " lines";
}

struct UsedShapeCase {
    const char* name;
    std::string scene;
    Primitives primitives;
};

void PrintTo(const UsedShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class UsedShapes : public FaceSetCollapse, public testing::WithParamInterface<UsedShapeCase> {
protected:
    Primitives primitivesOf(bool collapse) {
        settings.CollapseFaceAndLineSets = collapse;
        Primitives count;
        countPrimitives(convert(GetParam().scene), count);
        EXPECT_EQ(printed.find("reffed but not defined"), std::string::npos) << printed;
        return count;
    }
};

TEST_P(UsedShapes, AddTheirGeometryAgainAsWithoutCollapsing) {
    EXPECT_EQ(primitivesOf(false), GetParam().primitives);
    EXPECT_EQ(primitivesOf(true), GetParam().primitives);
}

const std::string kTextured =
    "appearance Appearance { texture PixelTexture { image 1 1 3 0xFF0000 } }";

INSTANTIATE_TEST_SUITE_P(
    Scenes, UsedShapes,
    testing::Values(
        UsedShapeCase{"inAnotherGroup",
                      "Group { children DEF S " + triangle(0, kRed) +
                          "}\nGroup { children [ USE S USE S ] }",
                      {3, 0}},
        UsedShapeCase{"inTheSameGroup",
                      "Group { children [ DEF S " + triangle(0, kRed) + triangle(5) + "USE S ] }",
                      {3, 0}},
        UsedShapeCase{"inATransform",
                      "Group { children [ DEF S " + triangle(0) +
                          "Transform { translation 10 0 0 children USE S } ] }",
                      {2, 0}},
        UsedShapeCase{"outsideEveryGroup",
                      "Group { children DEF S " + triangle(0) + "}\nUSE S\nUSE S",
                      {3, 0}},
        UsedShapeCase{"textured",
                      "Group { children DEF S " + triangle(0, kTextured) +
                          "}\nGroup { children USE S }",
                      {2, 0}},
        UsedShapeCase{"lineSetInAnotherGroup",
                      "Group { children DEF L " + polyline(0) +
                          "}\nGroup { children [ USE L USE L ] }",
                      {0, 3}},
        UsedShapeCase{"lineSetInTheSameGroup",
                      "Group { children [ DEF L " + polyline(0) + triangle(5) + "USE L ] }",
                      {1, 2}},
        UsedShapeCase{"lineSetOutsideEveryGroup",
                      "Transform { children DEF L " + polyline(0) + "}\nUSE L",
                      {0, 2}}),
    [](const testing::TestParamInfo<UsedShapeCase>& info) { return std::string(info.param.name); });

TEST_F(FaceSetCollapse, AShapeUsedInATransformIsPlacedByIt) {
    MshkAssembly& scene = convert("Group { children [ DEF S " + triangle(0) +
                                  "Transform { translation 10 0 0 children USE S } ] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(boundsOf(*part, 0).min, (JtBBox::Point{0, 0, 0}));
    EXPECT_EQ(boundsOf(*part, 0).max, (JtBBox::Point{11, 1, 0}));
}

TEST_F(FaceSetCollapse, AShapeUsedOutsideEveryGroupIsAnInstancedPart) {
    EXPECT_EQ(treeOf(convert("Group { children DEF S " + triangle(0) + "}\nUSE S\nUSE S")),
              "root [assembly]\n"
              "  Group# [assembly]\n"
              "    SingleIFS # [part] JtTriStripSet(1/3)(1)\n"
              "   [instance of S]\n"
              "   [instance of S]\n");
}

// A Shape used while another is read keeps its material, and the Shape being read its own.
TEST_F(FaceSetCollapse, AShapeUsedInsideAShapeKeepsTheMaterialsApart) {
    MshkAssembly& scene =
        convert("Group { children [ DEF S " + triangle(0, kRed) +
                "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 5 0 0, 6 0 0, 6 1 "
                "0 ] } coordIndex [ 0 1 2 ] } appearance USE S } ] }");
    auto* group = childOf<MshkAssembly>(scene, 0);
    ASSERT_NE(group, nullptr);
    auto* part = childOf<MshkPart>(*group, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(shapeDiffuses(*part), (std::vector<std::vector<float>>{{1, 0, 0, 1}, {}}));
    EXPECT_EQ(treeOf(scene),
              "root [assembly]\n"
              "  Group# [assembly]\n"
              "    SingleIFS # [part] JtTriStripSet(2/3)(2) JtTriStripSet(1/3)(1)\n");
}

// Faces collected straight from a face set node.
IFS collect(const std::string& coordIndex, bool convex, const std::vector<float>& points) {
    CIndexedFaceSetNode node;
    node.setField("coordIndex", coordIndex);
    node.setField("convex", convex ? "1" : "0");
    auto coordinates = std::make_unique<CCoordinateNode>();
    std::string text;
    for (float value : points)
        text += std::to_string(value) + " ";
    coordinates->setField("point", text);
    node.setCoordinate(std::move(coordinates));
    IFS entry;
    node.collectFaces(entry, nullptr);
    return entry;
}

struct FaceCase {
    const char* name;
    std::string coordIndex;
    bool convex;
    bool strips;
    std::vector<float> firstVertices;
    std::vector<float> normal;
};

class CollectedFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(CollectedFaces, TakeTheirPointsInStripOrderAndAnUnscaledNormal) {
    const FaceCase& c = GetParam();
    // A pentagon's corners, the first three turning about +z.
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0.5f, 2, 0, 0, 1, 0};
    const IFS entry = collect(c.coordIndex, c.convex, points);
    ASSERT_EQ(entry.facets.size(), 1u);
    EXPECT_EQ(entry.strips, c.strips);
    EXPECT_EQ(entry.facets[0].vertices, c.firstVertices);
    EXPECT_EQ(entry.facets[0].normals, c.normal);
    EXPECT_EQ(entry.facets[0].colors, (std::vector<float>{0.8f, 0.8f, 0.8f}));
    EXPECT_TRUE(entry.facets[0].texCoords.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faces, CollectedFaces,
    testing::Values(
        FaceCase{"triangle", "0 1 2", true, true, {0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 1}},
        FaceCase{"convexPentagonInStripOrder",
                 "0 1 2 3 4 -1",
                 true,
                 true,
                 {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0.5f, 2, 0},
                 {0, 0, 1}},
        FaceCase{"concavePentagonAsGiven",
                 "0 1 2 3 4",
                 false,
                 false,
                 {0, 0, 0, 1, 0, 0, 1, 1, 0, 0.5f, 2, 0, 0, 1, 0},
                 {0, 0, 1}},
        // A face of two points is no face.
        FaceCase{"shortFaceSkipped",
                 "0 1 -1 0 1 2",
                 true,
                 true,
                 {0, 0, 0, 1, 0, 0, 1, 1, 0},
                 {0, 0, 1}}),
    [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(CollectedFaces, KeepTheirColoursPerVertexWithTheirPointsInStripOrder) {
    CIndexedFaceSetNode node;
    node.setField("coordIndex", "0 1 2 3 4 -1 0 1 2");
    auto coordinates = std::make_unique<CCoordinateNode>();
    coordinates->setField("point", "0 0 0, 1 0 0, 1 1 0, 0.5 2 0, 0 1 0");
    node.setCoordinate(std::move(coordinates));
    auto colours = std::make_unique<CColorNode>();
    colours->setField("color", "1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1");
    node.setColor(std::move(colours));
    IFS entry;
    node.collectFaces(entry, nullptr);
    ASSERT_EQ(entry.facets.size(), 2u);
    EXPECT_TRUE(entry.colorPerVertex);
    // The strip takes the points 0, 1, 4, 2, 3.
    EXPECT_EQ(entry.facets[0].vertices,
              (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0.5f, 2, 0}));
    EXPECT_EQ(entry.facets[0].colors,
              (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(entry.facets[1].colors, (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(CollectedFaces, AreTracedAsEmittedFacesAre) {
    std::ostringstream errors, trace;
    MshkInfo::setOutput(&errors, &trace);
    MshkInfo::setFilter(MshkInfo::defaultFilter | MshkInfo::TRACE);
    const IFS entry = collect("0 1 2", true, {0, 0, 0, 2, 0, 0, 2, 3, 0});
    MshkInfo::setOutput(nullptr, nullptr);
    MshkInfo::setFilter(MshkInfo::defaultFilter);
    ASSERT_EQ(entry.facets.size(), 1u);
    EXPECT_NE(trace.str().find("[/*Build::*/IndexedFaceSet] -- faceNumber = 0\n"
                               "numPointsInThisFace = 3\n"),
              std::string::npos)
        << trace.str();
    EXPECT_NE(trace.str().find("normals[0] = [0, 0, 6]\n"), std::string::npos);
}

TEST(CollectedFaces, WithoutPointsSayTheCoordinatesAreMissing) {
    CIndexedFaceSetNode node;
    node.setField("coordIndex", "0 1 2");
    IFS entry;
    testing::internal::CaptureStdout();
    node.collectFaces(entry, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: IndexedFaceSet: pCoord is NULL\n");
    EXPECT_TRUE(entry.facets.empty());
}

TEST(CollectedLines, ASingleIndexGivesOneLineThroughAllPoints) {
    const struct {
        const char* coordIndex;
        std::vector<std::vector<float>> lines;
    } cases[] = {
        {"1", {{0, 0, 0, 1, 0, 0, 2, 0, 0}}},
        {"0 1 -1 2", {{0, 0, 0, 1, 0, 0}}},
        {"2 1 0", {{2, 0, 0, 1, 0, 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coordIndex);
        CIndexedLineSetNode node;
        node.setField("coordIndex", c.coordIndex);
        auto coordinates = std::make_unique<CCoordinateNode>();
        coordinates->setField("point", "0 0 0 1 0 0 2 0 0");
        node.setCoordinate(std::move(coordinates));
        ILS entry;
        node.collectLines(entry, nullptr);
        std::vector<std::vector<float>> lines;
        for (const LineRecord& record : entry.records)
            lines.push_back(record.vertices);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(CollectedFaces, MoveAsRowVectorsAndTurnTheirNormals) {
    IFS entry;
    entry.facets.push_back({{1, 0, 0, 0, 1, 0}, {0, 0, 1}, {}, {}});
    // A quarter turn about x, then a move by (1, 2, 3).
    const Matrix4f m = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 1, 2, 3, 1};
    entry.moveByMatrix(m);
    EXPECT_EQ(entry.facets[0].vertices, (std::vector<float>{2, 2, 3, 1, 2, 4}));
    EXPECT_EQ(entry.facets[0].normals, (std::vector<float>{0, -1, 0}));
}

class LightSets : public testing::Test {
protected:
    void SetUp() override { F::init(); }
    void TearDown() override { F::fini(); }
    static MshkHold<MshkLight> sun(float x, float intensity = 1) {
        MshkHold<MshkLight> light(F::createInfiniteLight());
        const float direction[3] = {x, -1, 0};
        dynamic_cast<MshkInfiniteLight&>(*light).setDirection(direction);
        light->setIntensity(intensity);
        return light;
    }
};

TEST_F(LightSets, MatchByTheirLightsInAnyOrderAndOnlyAtEqualSizes) {
    auto one = [] {
        std::vector<MshkHold<MshkLight>> set;
        set.push_back(sun(0));
        return set;
    };
    auto two = [](float first, float second) {
        std::vector<MshkHold<MshkLight>> set;
        set.push_back(sun(first));
        set.push_back(sun(second));
        return set;
    };
    EXPECT_TRUE(lightSetsMatch(one(), one()));
    EXPECT_TRUE(lightSetsMatch(two(0, 1), two(1, 0)));
    EXPECT_FALSE(lightSetsMatch(two(0, 1), two(1, 1)));
    EXPECT_FALSE(lightSetsMatch(one(), two(0, 0)));
    EXPECT_FALSE(lightsMatch(sun(0).get(), sun(0, 0.5f).get()));
    EXPECT_FALSE(lightsMatch(sun(0).get(), nullptr));

    GroupIFS parent;
    for (float x : {0.0f, 1.0f, 0.0f}) {
        std::vector<MshkHold<MshkLight>> lights;
        lights.push_back(sun(x));
        parent.mergeFaces(std::vector<IFS>(1), std::move(lights));
    }
    parent.mergeFaces(std::vector<IFS>(1), {});
    ASSERT_EQ(parent.lightGroups.size(), 2u);
    EXPECT_EQ(parent.lightGroups[0].faces.size(), 2u);
    EXPECT_EQ(parent.lightGroups[0].faceSetCount, 2);
    EXPECT_EQ(parent.lightGroups[1].faces.size(), 1u);
    EXPECT_EQ(parent.faces.size(), 1u);
    EXPECT_EQ(parent.faceSetCount, 1);
}

} // namespace
} // namespace meshvert
