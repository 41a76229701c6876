#include "Meshvert/parsers/vrml2/CExtrusionNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkShape.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace meshvert {
namespace {

using F = MshkEntityFactory;
using Triple = std::array<float, 3>;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr float kHalfTurn = 1.5707963f;

class ExtrusionNode : public testing::Test {
protected:
    void SetUp() override {
        F::init();
        MshkInfo::setOutput(&errors, &messages);
    }
    void TearDown() override {
        MshkInfo::setOutput(nullptr, nullptr);
        F::fini();
    }

    // The extrusion of the fields, emitted; its polygon set stays the part's.
    const JtPrimitiveList& emitted(const Fields& fields, bool textured = false,
                                   MshkMaterial* material = nullptr) {
        for (const auto& [name, value] : fields)
            node.setField(name, value);
        node.setTextured(textured);
        part = node.emit("", material, 0);
        EXPECT_TRUE(part);
        MshkShape* shape = nullptr;
        int level = 0;
        EXPECT_EQ(part->getShape(0, shape, level), 1);
        shape->unref();
        set = dynamic_cast<JtPrimitiveSet*>(&shape->object());
        EXPECT_NE(set, nullptr);
        return set->primitives();
    }

    static void expectPoints(std::span<const Triple> actual, const std::vector<Triple>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(actual[i][k], expected[i][k], 1e-4) << "point " << i << " axis " << k;
    }

    CExtrusionNode node;
    MshkHold<MshkPart> part;
    JtPrimitiveSet* set = nullptr;
    std::ostringstream errors;
    std::ostringstream messages;
};

TEST_F(ExtrusionNode, TheDefaultSquareAlongAStraightSpineIsAnOpenBoxWithBothCaps) {
    const JtPrimitiveList& faces = emitted({});
    // Begin cap, four walls, end cap.
    ASSERT_EQ(faces.size(), 6);
    expectPoints(faces.data(0).vertices,
                 {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
    expectPoints(faces.data(1).vertices, {{1, 1, 1}, {1, 0, 1}, {1, 0, -1}, {1, 1, -1}});
    expectPoints(faces.data(2).vertices, {{1, 1, -1}, {1, 0, -1}, {-1, 0, -1}, {-1, 1, -1}});
    expectPoints(faces.data(3).vertices, {{-1, 1, -1}, {-1, 0, -1}, {-1, 0, 1}, {-1, 1, 1}});
    expectPoints(faces.data(4).vertices, {{-1, 1, 1}, {-1, 0, 1}, {1, 0, 1}, {1, 1, 1}});
    expectPoints(faces.data(5).vertices,
                 {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}});
    // Untextured, each polygon carries the one normal (0, 1, 0) and no texture coordinates.
    for (int i = 0; i < faces.size(); ++i) {
        expectPoints(faces.data(i).normals, {{0, 1, 0}});
        EXPECT_TRUE(faces.data(i).uvs.empty());
    }
    EXPECT_EQ(errors.str(), "");
}

struct SweepCase {
    const char* name;
    Fields fields;
    // The polygon looked at: 0 the begin cap, then the walls.
    int face;
    std::vector<Triple> points;
};

class ExtrusionSweep : public ExtrusionNode, public testing::WithParamInterface<SweepCase> {};

TEST_P(ExtrusionSweep, PlacesTheCrossSectionInEachSpinePointsFrame) {
    const SweepCase& c = GetParam();
    const JtPrimitiveList& faces = emitted(c.fields);
    ASSERT_GT(faces.size(), c.face);
    expectPoints(faces.data(c.face).vertices, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Extrusions, ExtrusionSweep,
    testing::Values(
        SweepCase{"alongX",
                  {{"spine", "0 0 0 1 0 0"}},
                  0,
                  {{0, -1, 1}, {0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}},
        // The first wall's first corner is the bent middle section's first point.
        SweepCase{"bentAt45Degrees",
                  {{"spine", "0 0 0 0 1 0 1 1 0"}},
                  1,
                  {{-0.7071f, 1.7071f, -1}, {-1, 0, -1}, {-1, 0, 1}, {-0.7071f, 1.7071f, 1}}},
        SweepCase{"alongZCollapsesOntoASegment",
                  {{"spine", "0 0 0 0 0 1 0 0 2"}},
                  0,
                  {{0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {0, 1, 0}}},
        SweepCase{"scaled",
                  {{"crossSection", "1 0 0 1 0 0"}, {"scale", "2 3"}},
                  0,
                  {{2, 0, 0}, {0, 0, 3}, {0, 0, 0}}},
        SweepCase{"scaledAndTurnedAboutY",
                  {{"CROSSSECTION", "1 0 0 1 0 0"},
                   {"Scale", "2 3"},
                   {"orientation", "0 1 0 " + std::to_string(kHalfTurn)}},
                  0,
                  {{0, 0, 2}, {-3, 0, 0}, {0, 0, 0}}},
        SweepCase{"scaledAndTurnedAboutX",
                  {{"crossSection", "1 0 0 1 0 0"},
                   {"scale", "2 3"},
                   {"orientation", "1 0 0 " + std::to_string(kHalfTurn)}},
                  0,
                  {{2, 0, 0}, {0, -3, 0}, {0, 0, 0}}},
        // Two scales for three spine points: the last section keeps the last scale.
        SweepCase{"fewerScalesThanSpinePoints",
                  {{"spine", "0 0 0 0 1 0 0 2 0"}, {"scale", "1 1 2 2"}, {"beginCap", "0"}},
                  4,
                  {{2, 2, 2}, {2, 1, 2}, {2, 1, -2}, {2, 2, -2}}}),
    [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

TEST_F(ExtrusionNode, ATexturedExtrusionIsWhiteAndMapsItsWallsAlongTheSpine) {
    CMaterialNode red;
    red.setField("diffuseColor", "1 0 0");
    MshkHold<MshkMaterial> material = red.createJtMaterial();
    const JtPrimitiveList& faces = emitted({}, true, material.get());
    ASSERT_EQ(faces.size(), 6);
    const JtPrimitiveList::Data wall = faces.data(1);
    expectPoints(wall.normals, {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    const std::vector<std::array<float, 2>> pairs(wall.uvs.begin(), wall.uvs.end());
    EXPECT_EQ(pairs,
              (std::vector<std::array<float, 2>>{{0, 0.5f}, {0, 0}, {0.2f, 0}, {0.2f, 0.5f}}));
    // The cap spreads the texture over the cross-section, one normal a vertex.
    const JtPrimitiveList::Data cap = faces.data(0);
    EXPECT_EQ(cap.normals.size(), 5u);
    const std::vector<std::array<float, 2>> capPairs(cap.uvs.begin(), cap.uvs.end());
    EXPECT_EQ(capPairs,
              (std::vector<std::array<float, 2>>{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    const float* diffuse = material->getDiffuse();
    EXPECT_EQ(std::vector<float>(diffuse, diffuse + 4), (std::vector<float>{1, 1, 1, 1}));
    // The set carries the material, the part none of its own.
    MshkMaterial* carried = nullptr;
    EXPECT_EQ(part->getMaterial(carried), 0);
    MshkShape* shape = nullptr;
    int level = 0;
    part->getShape(0, shape, level);
    ASSERT_EQ(shape->getMaterial(carried), 1);
    EXPECT_EQ(carried, material.get());
    carried->unref();
    shape->unref();
}

TEST_F(ExtrusionNode, ASpineOfOnePointGivesTheCapsOnlyAndNoSpineNothing) {
    EXPECT_EQ(emitted({{"spine", "0 2 0"}}).size(), 2);
    expectPoints(set->primitives().data(1).vertices,
                 {{1, 2, 1}, {1, 2, -1}, {-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}});
    node.reset();
    EXPECT_EQ(emitted({{"spine", ""}, {"crossSection", "1 1 1 -1"}}).size(), 0);
}

TEST_F(ExtrusionNode, ResetRestoresTheDefaultsAndUnnamedPartsCountOn) {
    node.setField("spine", "0 0 0 5 0 0");
    node.setName("Pipe");
    const std::unique_ptr<CInstanceableNode> copy = node.clone();
    EXPECT_EQ(copy->name(), "Pipe");
    node.reset();
    EXPECT_EQ(node.name(), CExtrusionNode::kUndefined);
    const long first = nextPartNumber("Extrusion");
    const JtPrimitiveList& faces = emitted({});
    EXPECT_EQ(part->getName().toUtf8(), "Extrusion" + std::to_string(first));
    EXPECT_EQ(part->getUnits(), 5);
    expectPoints(faces.data(5).vertices,
                 {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}});
    // The copy kept its own spine.
    auto& pipe = static_cast<CGeometryNode&>(*copy);
    MshkHold<MshkPart> moved = pipe.emit("Moved", nullptr, 2);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->getName().toUtf8(), "Moved");
    EXPECT_EQ(moved->getUnits(), 2);
}

TEST_F(ExtrusionNode, ASweepOfTooManyPointsGivesNoPartAndSaysSo) {
    std::string spine;
    for (int i = 0; i < 2100; ++i)
        spine += "0 " + std::to_string(i) + " 0 ";
    std::string crossSection;
    for (int i = 0; i < 2000; ++i)
        crossSection += std::to_string(i) + " 1 ";
    node.setField("spine", spine);
    node.setField("crossSection", crossSection);
    EXPECT_FALSE(node.emit("", nullptr, 0));
    EXPECT_EQ(errors.str(), "[/*Build::*/Extrusion] -- Too many points to sweep (4200000)\n");
}

} // namespace
} // namespace meshvert
