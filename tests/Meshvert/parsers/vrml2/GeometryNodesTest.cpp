#include "Meshvert/parsers/vrml2/CBoxNode.h"
#include "Meshvert/parsers/vrml2/CCylinderNode.h"
#include "Meshvert/parsers/vrml2/CDirectionalLightNode.h"
#include "Meshvert/parsers/vrml2/CElevationGridNode.h"
#include "Meshvert/parsers/vrml2/CIndexedFaceSetNode.h"
#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/CPointSetNode.h"
#include "Meshvert/parsers/vrml2/CSphereNode.h"
#include "Meshvert/parsers/vrml2/CSpotLightNode.h"
#include "Meshvert/parsers/vrml2/DefaultTexCoords.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/IndexListCheck.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace meshvert {
namespace {

using F = MshkEntityFactory;

class GeometryNodes : public testing::Test {
protected:
    void SetUp() override {
        F::init();
        MshkInfo::setOutput(&errors, &messages);
    }
    void TearDown() override {
        MshkInfo::setOutput(nullptr, nullptr);
        F::fini();
    }

    // The first shape of the part, which stays the part's.
    static MshkShape* firstShape(MshkPart& part) {
        MshkShape* shape = nullptr;
        int level = 0;
        if (!part.getShape(0, shape, level))
            return nullptr;
        shape->unref();
        return shape;
    }
    // A Coordinate (or Color) node of these values for the geometry.
    static void givePoints(CGeometryNode& geometry, std::string_view points) {
        auto node = std::make_unique<CCoordinateNode>();
        node->setField("point", points);
        geometry.setCoordinate(std::move(node));
    }
    static void giveColors(CGeometryNode& geometry, std::string_view colors) {
        auto node = std::make_unique<CColorNode>();
        node->setField("color", colors);
        geometry.setColor(std::move(node));
    }
    static int colorBindingOf(MshkShape& shape) {
        int normal = 0, texture = 0, color = 0;
        shape.getBinding(normal, texture, color);
        return color;
    }

    std::ostringstream errors;
    std::ostringstream messages;
};

template <class Node> std::unique_ptr<CGeometryNode> makeGeometry() {
    return std::make_unique<Node>();
}

struct InvalidGeometryCase {
    const char* name;
    std::unique_ptr<CGeometryNode> (*make)();
    const char* field;
    const char* value;
    const char* errors;
};

TEST_F(GeometryNodes, AGeometryOfInvalidMeasuresGivesNoPartAndSaysWhy) {
    const InvalidGeometryCase cases[] = {
        {"box without length", &makeGeometry<CBoxNode>, "SIZE", "2 0 2",
         "[Build::Box] -- Invalid geometry\n"},
        {"cylinder of no radius", &makeGeometry<CCylinderNode>, "radius", "0",
         "[/*Build::*/Cylinder] -- Invalid geometry\n"
         "[/*Build::*/Cylinder] -- Failed to create part\n"},
        {"sphere of negative radius", &makeGeometry<CSphereNode>, "radius", "-1",
         "[/*Build::*/Sphere] -- Invalid radius field.\n"
         "[/*Build::*/Sphere] -- Failed to create part.\n"},
    };
    for (const InvalidGeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.str("");
        const std::unique_ptr<CGeometryNode> node = c.make();
        node->setField(c.field, c.value);
        EXPECT_FALSE(node->emit("", nullptr, 0));
        EXPECT_EQ(errors.str(), c.errors);
    }
}

TEST_F(GeometryNodes, UnnamedBoxesCountOnAndANamedOneLeavesTheCounter) {
    CBoxNode box;
    const long first = nextPartNumber("Box");
    EXPECT_EQ(box.emit("", nullptr, 0)->getName().toUtf8(), "Box" + std::to_string(first));
    EXPECT_EQ(box.emit("Crate", nullptr, 0)->getName().toUtf8(), "Crate");
    EXPECT_EQ(box.emit("", nullptr, 0)->getName().toUtf8(), "Box" + std::to_string(first + 1));
}

TEST_F(GeometryNodes, ATexturedBoxIsWhiteWithSixTexturedFaces) {
    CBoxNode box;
    box.setTextured(true);
    CMaterialNode red;
    red.setField("diffuseColor", "1 0 0");
    MshkHold<MshkMaterial> material = red.createJtMaterial();
    MshkHold<MshkPart> part = box.emit("", material.get(), 3);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getUnits(), 3);
    const float* diffuse = material->getDiffuse();
    EXPECT_EQ(std::vector<float>(diffuse, diffuse + 4), (std::vector<float>{1, 1, 1, 1}));
    MshkShape* shape = firstShape(*part);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    EXPECT_EQ(mesh.numPrimitives(), 6);
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[2]).uv, (std::array<float, 2>{1, 1}));
}

TEST_F(GeometryNodes, AConeWithoutFieldsStandsOnItsBase) {
    CConeNode cone;
    MshkHold<MshkPart> part = cone.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    const auto& set = dynamic_cast<JtAggPrimSet&>(firstShape(*part)->object());
    ASSERT_EQ(set.numPrimitives(), 1);
    EXPECT_EQ(set.primitive(0).first, (JtAggPrimSet::Point{0, -1, 0}));
    EXPECT_EQ(set.primitive(0).second, (JtAggPrimSet::Point{0, 1, 0}));
    EXPECT_EQ(set.primitive(0).radius, 1);
    EXPECT_EQ(set.primitive(0).topRadius, 0);
}

TEST_F(GeometryNodes, ACylinderCloneKeepsItsMeasures) {
    CCylinderNode cylinder;
    cylinder.setField("Radius", "3");
    cylinder.setField("height", "5");
    const auto copy = cylinder.clone();
    const auto& cloned = static_cast<const CCylinderNode&>(*copy);
    EXPECT_EQ(cloned.bottomRadius(), 3);
    EXPECT_EQ(cloned.height(), 5);
    EXPECT_EQ(cloned.nodeType(), eCylinder);
}

TEST_F(GeometryNodes, AMaterialTurnsTransparencyIntoAlphaAndKeepsItsDefName) {
    CMaterialNode node;
    node.setField("TRANSPARENCY", "0.25");
    node.setField("SHININESS", "0.5");
    MshkHold<MshkMaterial> material = node.createJtMaterial();
    EXPECT_EQ(material->getDiffuse()[3], 0.75f);
    EXPECT_EQ(material->getShininess(), 64);
    EXPECT_EQ(material->getName().toUtf8(), "");
    node.setName("Steel");
    EXPECT_EQ(node.createJtMaterial()->getName().toUtf8(), "Steel");
}

TEST_F(GeometryNodes, AConvexQuadBecomesOneStripInStripOrder) {
    CIndexedFaceSetNode faces;
    givePoints(faces, "0 0 0, 1 0 0, 1 1 0, 0 1 0");
    faces.setField("coordIndex", "0 1 2 3 -1");
    MshkHold<MshkPart> part = faces.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(firstShape(*part)->object()).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 1);
    const auto strip = mesh.primitive(0);
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_EQ(mesh.vertex(strip[2]).position, (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(mesh.vertex(strip[3]).position, (std::array<float, 3>{1, 1, 0}));
}

TEST_F(GeometryNodes, ColoursPerVertexOfAConvexFaceGoIntoStripOrderWithTheirPoints) {
    CIndexedFaceSetNode faces;
    givePoints(faces, "0 0 0, 1 0 0, 1 1 0, 0 1 0, -1 0.5 0");
    giveColors(faces, "1 0 0, 0 1 0, 0 0 1, 1 1 1, 1 1 0");
    faces.setField("coordIndex", "0 1 2 3 -1 0 1 2 3 4 -1");
    MshkHold<MshkPart> part = faces.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    MshkShape* shape = firstShape(*part);
    EXPECT_EQ(colorBindingOf(*shape), 1);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 2);
    // Each point keeps the colour its index gives it, wherever the strip puts it.
    const std::map<std::array<float, 3>, std::uint32_t> colourOf{{{0, 0, 0}, 0x0000FFu},
                                                                 {{1, 0, 0}, 0x00FF00u},
                                                                 {{1, 1, 0}, 0xFF0000u},
                                                                 {{0, 1, 0}, 0xFFFFFFu},
                                                                 {{-1, 0.5f, 0}, 0x00FFFFu}};
    for (int face = 0; face < 2; ++face) {
        const auto strip = mesh.primitive(face);
        ASSERT_EQ(strip.size(), face == 0 ? 4u : 5u);
        for (std::size_t k = 0; k < strip.size(); ++k) {
            const JtTopoMesh::Vertex& vertex = mesh.vertex(strip[k]);
            EXPECT_EQ(vertex.color, colourOf.at(vertex.position)) << face << " " << k;
        }
    }
}

TEST_F(GeometryNodes, AFaceOfTwoPointsIsSkippedButCountsNoColour) {
    CIndexedFaceSetNode faces;
    givePoints(faces, "0 0 0, 1 0 0, 1 1 0, 0 1 0");
    giveColors(faces, "1 0 0, 0 1 0, 0 0 1");
    faces.setField("colorPerVertex", "0");
    faces.setField("coordIndex", "0 1 -1 0 1 2 -1 0 2 3");
    MshkHold<MshkPart> part = faces.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    MshkShape* shape = firstShape(*part);
    EXPECT_EQ(colorBindingOf(*shape), 3);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 2);
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[0]).color, 0x0000FFu);
    EXPECT_EQ(mesh.vertex(mesh.primitive(1)[0]).color, 0x00FF00u);
}

TEST_F(GeometryNodes, ANegativeColourIndexPerFaceSwitchesTheColoursOff) {
    CIndexedFaceSetNode faces;
    givePoints(faces, "0 0 0, 1 0 0, 1 1 0, 0 1 0");
    giveColors(faces, "1 0 0, 0 1 0, 0 0 1");
    faces.setField("colorPerVertex", "0");
    faces.setField("coordIndex", "0 1 2 -1 2 3 0");
    faces.setField("colorIndex", "0 -1");
    MshkHold<MshkPart> part = faces.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    EXPECT_EQ(colorBindingOf(*firstShape(*part)), 0);
    EXPECT_EQ(errors.str(), "[/*Build::*/IndexedFaceSet] -- A negative color index is illegal "
                            "when colorPerVertex = FALSE\n");
}

TEST_F(GeometryNodes, AHugeIndexListBuildsEveryFace) {
    CIndexedFaceSetNode faces;
    givePoints(faces, "0 0 0, 1 0 0, 1 1 0");
    constexpr int kFaces = 50000;
    std::string index;
    for (int i = 0; i < kFaces; ++i)
        index += "0 1 2 -1 ";
    faces.setField("coordIndex", index);
    MshkHold<MshkPart> part = faces.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    EXPECT_EQ(dynamic_cast<MshkVertexShape&>(*firstShape(*part)).numPrimitives(), kFaces);
}

TEST_F(GeometryNodes, ALineSetOfTwoIndicesDrawsThatSegment) {
    CIndexedLineSetNode lines;
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += std::to_string(i) + " 0 0, ";
    givePoints(lines, ten);
    lines.setField("coordIndex", "5 6");
    MshkHold<MshkPart> part = lines.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    const auto& set = dynamic_cast<MshkLineStripSet&>(*firstShape(*part));
    EXPECT_EQ(set.numPrimitives(), 1);
    // A first index past the points drops the node.
    lines.setField("coordIndex", "10 1");
    EXPECT_FALSE(lines.emit("", nullptr, 0));
}

TEST_F(GeometryNodes, ADirectionalLightWithoutFieldsShinesDownTheZAxisAndIsOn) {
    CDirectionalLightNode node;
    MshkHold<MshkInfiniteLight> light = node.buildLight();
    ASSERT_TRUE(light);
    EXPECT_EQ(std::vector<float>(light->getAmbient(), light->getAmbient() + 4),
              (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(std::vector<float>(light->getDiffuse(), light->getDiffuse() + 4),
              (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(light->getDirection(), light->getDirection() + 3),
              (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(light->getIntensity(), 1);
    MshkString disabled;
    ASSERT_EQ(light->getProperty("JT_LIGHT_DISABLE", disabled), 1);
    EXPECT_EQ(disabled.toUtf8(), "0");
    EXPECT_EQ(light->getName().toUtf8(), "");
}

TEST_F(GeometryNodes, ASpotLightInsideAMovedTransformStandsWhereItWasMoved) {
    CSpotLightNode node;
    node.toWorld(translationMatrix({0, 2, 0}));
    MshkHold<MshkPointLight> light = node.buildLight();
    ASSERT_TRUE(light);
    EXPECT_EQ(std::vector<float>(light->getPosition(), light->getPosition() + 3),
              (std::vector<float>{0, 2, 0}));
    EXPECT_FLOAT_EQ(light->getSpreadAngle(), 45);
    node.setLightType(ePointLight);
    EXPECT_EQ(node.nodeType(), ePointLight);
    EXPECT_FLOAT_EQ(node.buildLight()->getSpreadAngle(), 180);
}

struct PointSetCase {
    const char* colors;
    int binding;
    JtPrimitiveList::Triple firstColor;
};

class PointSetColours : public GeometryNodes, public testing::WithParamInterface<PointSetCase> {};

TEST_P(PointSetColours, FollowTheColourNodeOrTheMaterial) {
    const PointSetCase& c = GetParam();
    CPointSetNode points;
    givePoints(points, "0 0 0, 1 0 0, 2 0 0");
    if (*c.colors) {
        giveColors(points, c.colors);
    }
    CMaterialNode blue;
    blue.setField("diffuseColor", "0 0 1");
    MshkHold<MshkMaterial> material = blue.createJtMaterial();
    const long number = nextPartNumber("PointSet");
    MshkHold<MshkPart> part = points.emit("", material.get(), 2);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getName().toUtf8(), "PointSet" + std::to_string(number));
    MshkShape* shape = firstShape(*part);
    EXPECT_EQ(colorBindingOf(*shape), c.binding);
    EXPECT_EQ(dynamic_cast<MshkVertexShape&>(*shape).numPrimitives(), 1);
    MshkMaterial* none = nullptr;
    EXPECT_EQ(part->getMaterial(none), 0);
    const auto& set = dynamic_cast<JtPrimitiveSet&>(shape->object());
    const JtPrimitiveList::Data data = set.primitives().data(0);
    ASSERT_FALSE(data.colors.empty());
    EXPECT_EQ(data.colors[0], c.firstColor);
}

INSTANTIATE_TEST_SUITE_P(Colours, PointSetColours,
                         testing::Values(PointSetCase{"1 0 0, 0 1 0, 0 0 1", 1, {1, 0, 0}},
                                         PointSetCase{"0 1 0, 0 0 1", 3, {0, 1, 0}},
                                         PointSetCase{"", 3, {0, 0, 1}}));

TEST_F(GeometryNodes, APointSetWithoutPointsGivesNoPart) {
    CPointSetNode points;
    EXPECT_FALSE(points.emit("", nullptr, 0));
}

TEST_F(GeometryNodes, AnElevationGridStripsEachPairOfRows) {
    CElevationGridNode grid;
    grid.setField("xDimension", "3");
    grid.setField("zDimension", "2");
    grid.setField("height", "0 1 2 3 4 5");
    const long number = nextPartNumber("ElevationGrid");
    MshkHold<MshkPart> part = grid.emit("", nullptr, 0);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getName().toUtf8(), "ElevationGrid" + std::to_string(number));
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(firstShape(*part)->object()).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 1);
    std::vector<std::array<float, 3>> strip;
    for (const std::int32_t index : mesh.primitive(0))
        strip.push_back(mesh.vertex(index).position);
    EXPECT_EQ(strip, (std::vector<std::array<float, 3>>{
                         {0, 0, 0}, {0, 3, 1}, {1, 1, 0}, {1, 4, 1}, {2, 2, 0}, {2, 5, 1}}));
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[0]).normal, (std::array<float, 3>{0, -1, 0}));
}

TEST_F(GeometryNodes, AnElevationGridColouredPerFaceGivesBothTrianglesOfAQuadItsColour) {
    CElevationGridNode grid;
    grid.setField("xDimension", "3");
    grid.setField("zDimension", "3");
    grid.setField("height", "0 0 0 0 0 0 0 0 0");
    grid.setField("colorPerVertex", "0");
    giveColors(grid, "1 0 0, 0 1 0, 0 0 1, 1 1 1");
    MshkHold<MshkPart> part = grid.emit("Field", nullptr, 0);
    ASSERT_TRUE(part);
    MshkShape* shape = firstShape(*part);
    EXPECT_EQ(colorBindingOf(*shape), 2);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(shape->object()).mesh();
    ASSERT_EQ(mesh.numPrimitives(), 2);
    // Facet k starts at strip vertex k + 2: the quads' colours 0 0 1 1, then 2 2 3 3.
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[2]).color, 0x0000FFu);
    EXPECT_EQ(mesh.vertex(mesh.primitive(0)[4]).color, 0x00FF00u);
    EXPECT_EQ(mesh.vertex(mesh.primitive(1)[2]).color, 0xFF0000u);
    EXPECT_EQ(mesh.vertex(mesh.primitive(1)[4]).color, 0xFFFFFFu);
}

TEST_F(GeometryNodes, AnElevationGridBuildsOnlyTheRowsItsHeightsCover) {
    CElevationGridNode grid;
    grid.setField("xDimension", "2");
    grid.setField("zDimension", "2000000000");
    grid.setField("height", "0 0 0 0 0 0");
    CMaterialNode glow;
    glow.setField("emissiveColor", "0.2 0 0");
    MshkHold<MshkMaterial> material = glow.createJtMaterial();
    MshkHold<MshkPart> part = grid.emit("", material.get(), 0);
    ASSERT_TRUE(part);
    const JtTopoMesh& mesh = dynamic_cast<JtTriStripSet&>(firstShape(*part)->object()).mesh();
    EXPECT_EQ(mesh.numPrimitives(), 2);
    EXPECT_EQ(mesh.vertex(0).color, 0x000033u);
}

struct CheckCase {
    std::vector<int> indices;
    std::vector<int> coordIndex;
    int available;
    bool perVertex;
    bool usable;
    const char* message;
};

class ColourIndexCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ColourIndexCheck, AnswersAndSaysWhy) {
    const CheckCase& c = GetParam();
    std::ostringstream errors;
    MshkInfo::setOutput(&errors, nullptr);
    EXPECT_EQ(indexedDataUsable(IndexedData::Colors, c.indices, c.coordIndex, c.available,
                                c.perVertex, "T "),
              c.usable);
    MshkInfo::setOutput(nullptr, nullptr);
    EXPECT_EQ(errors.str(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ColourIndexCheck,
    testing::Values(CheckCase{{0, 1}, {0, 1, 2, -1, 2, 3, 0}, 3, false, true, ""},
                    CheckCase{{0, -1},
                              {0, 1, 2, -1, 2, 3, 0},
                              3,
                              false,
                              false,
                              "T A negative color index is illegal when colorPerVertex = FALSE\n"},
                    CheckCase{{0, 3}, {0, 1, 2}, 3, false, false, "T Too few colors\n"},
                    CheckCase{{}, {0, 1, 2, -1, 2, 3, 0}, 1, false, false, "T Too few colors\n"},
                    CheckCase{{}, {0, 1, 2, -1, 2, 3, 0}, 2, false, true, ""},
                    CheckCase{{}, {0, 1, 3}, 3, true, false, "T Too few colors\n"},
                    CheckCase{{0, 1, 2, -1}, {0, 1, 2}, 3, true, true, ""},
                    CheckCase{{0, 1, 2}, {0, 1, 2, -1}, 3, true, true, ""},
                    CheckCase{{0, 1, 2, -1, 5},
                              {0, 1, 2},
                              3,
                              true,
                              false,
                              "T The coordIndex and colorIndex fields are different lengths\n"},
                    CheckCase{{0, -1, 2},
                              {0, 1, 2},
                              3,
                              true,
                              false,
                              "T The coordIndex and colorIndex fields do not align\n"},
                    CheckCase{{0}, {0}, 0, true, false, ""}));

TEST(DefaultTexCoords, SpreadOverTheTwoLongestSides) {
    EXPECT_EQ(defaultTexCoords({0, 0, 0, 4, 0, 0, 4, 2, 0, 0, 2, 0}, 4),
              (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(defaultTexCoords({1, 5, 2, 3, 5, 2, 3, 6, 8, 1, 6, 8}, 4),
              (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0}));
    // One point has no extent: every pair stays finite.
    EXPECT_EQ(defaultTexCoords({1, 1, 1}, 1), (std::vector<float>{0, 0}));
}

} // namespace
} // namespace meshvert
