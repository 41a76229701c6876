/*
 * Checks the VRML 2.0 node objects on their own, with no parser and no file. A test builds a node,
 * hands it field text through setField as a parser would, and compares the typed values that come
 * out. The copying tests change or reset the source after clone() and then look at the copy again,
 * so an array or child node still shared between the two would show. Reset must bring a node back
 * to its unset state.
 */
#include "Meshvert/parsers/vrml2/CAppearanceNode.h"
#include "Meshvert/parsers/vrml2/CFloatListNode.h"
#include "Meshvert/parsers/vrml2/CGeometryNode.h"
#include "Meshvert/parsers/vrml2/CInlineNode.h"
#include "Meshvert/parsers/vrml2/CTextNode.h"
#include "Meshvert/parsers/vrml2/CViewPointNode.h"
#include "Meshvert/parsers/vrml2/NodeTypeNames.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

// The lookup ignores case, as "indexedfaceset" and "Lod" show, and gives nullopt for a name it
// does not know. The numbers run alphabetically from 0 for Anchor to 52 for WorldInfo; Script has
// 76, outside that run.
TEST(NodeModel, NumbersTheBuiltInNodeTypesAlphabeticallyWithoutScript) {
    EXPECT_EQ(nodeTypeOfName("Anchor"), eAnchor);
    EXPECT_EQ(eAnchor, 0);
    EXPECT_EQ(nodeTypeOfName("indexedfaceset"), 21);
    EXPECT_EQ(nodeTypeOfName("Audioclip"), 2);
    EXPECT_EQ(nodeTypeOfName("Lod"), 24);
    EXPECT_EQ(nodeTypeOfName("Pointlight"), 33);
    EXPECT_EQ(nodeTypeOfName("Transform"), 49);
    EXPECT_EQ(nodeTypeOfName("WorldInfo"), 52);
    EXPECT_EQ(nodeTypeOfName("Script"), 76);
    EXPECT_EQ(nodeTypeOfName("Wheel"), std::nullopt);
}

// One list node with the field name it answers to and the count expected after six numbers. The
// case owns its node, so the vector of cases is filled by moving.
struct ListCase {
    std::unique_ptr<CFloatListNode> node;
    eNodeTypes type;
    const char* field;
    int count;
};

TEST(NodeModel, DataNodesTakeTheirListInAnyCaseAndCountIt) {
    std::vector<ListCase> cases;
    cases.push_back({std::make_unique<CCoordinateNode>(), eCoordinate, "POINT", 2});
    cases.push_back({std::make_unique<CNormalNode>(), eNormal, "Vector", 2});
    cases.push_back({std::make_unique<CColorNode>(), eColor, "Color", 2});
    cases.push_back({std::make_unique<CTextureCoordinateNode>(), eTextureCoordinate, "point", 6});
    for (ListCase& c : cases) {
        EXPECT_EQ(c.node->nodeType(), c.type);
        EXPECT_EQ(c.node->name(), "Unknown Node");
        // A field the node does not know must leave the list empty.
        c.node->setField("other", "1 2 3");
        EXPECT_EQ(c.node->count(), 0);
        // Six numbers count as two for points, normals and colours, which take them in threes. The
        // texture coordinate node reports 6, the numbers themselves and not pairs.
        c.node->setField(c.field, "1 2 3 4 5 6 ");
        EXPECT_EQ(c.node->count(), c.count) << c.field;
        EXPECT_EQ(c.node->values().size(), 6u);
        c.node->reset();
        EXPECT_EQ(c.node->count(), 0);
        EXPECT_TRUE(c.node->values().empty());
    }
}

TEST(NodeModel, ClonesCopyTheirArraysAndName) {
    CCoordinateNode points;
    points.setField("point", "1 2 3 ");
    points.setName("Points");
    const std::unique_ptr<CInstanceableNode> copy = points.clone();
    // Giving the source six new numbers after the clone shows that the copy holds its own array:
    // it must still have 1 2 3, which counts as one point.
    points.setField("point", "7 8 9 10 11 12");
    const auto& cloned = static_cast<const CCoordinateNode&>(*copy);
    EXPECT_EQ(cloned.nodeType(), eCoordinate);
    EXPECT_EQ(cloned.values(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(cloned.count(), 1);
    EXPECT_EQ(cloned.name(), "Points");
}

TEST(NodeModel, CutsALongNameToTheNameField) {
    CColorNode colors;
    // A name of 300 characters keeps its first 254; a longer one is cut without an error.
    colors.setName(std::string(300, 'c'));
    EXPECT_EQ(colors.name().size(), 254u);
}

// The smallest geometry: it shows what the base class keeps and clones.
class TestGeometry final : public CGeometryNode {
public:
    eNodeTypes nodeType() const override { return eBox; }
    // The owned coordinate, normal, colour and texture coordinate nodes belong to the base class,
    // so a reset has to go through it.
    void reset() override { releaseOwnedNodes(); }
    void setField(std::string_view, std::string_view) override {}
    std::unique_ptr<CInstanceableNode> clone() const override {
        // The copy constructor does the whole clone, so the base class's copy must duplicate the
        // owned nodes and not their pointers.
        return std::make_unique<TestGeometry>(*this);
    }
    MshkHold<MshkPart> emit(std::string_view, MshkMaterial*, int) override { return {}; }
};

TEST(NodeModel, GeometryClonesItsOwnedNodes) {
    TestGeometry geometry;
    geometry.setTextured(true);
    auto coordinate = std::make_unique<CCoordinateNode>();
    coordinate->setField("point", "1 2 3");
    geometry.setCoordinate(std::move(coordinate));
    // An empty normal node still counts as set and must be there in the clone, while the two kinds
    // never set stay null.
    geometry.setNormal(std::make_unique<CNormalNode>());
    const auto copy = geometry.clone();
    const auto& cloned = static_cast<const TestGeometry&>(*copy);
    EXPECT_TRUE(cloned.isTextured());
    ASSERT_NE(cloned.coordinate(), nullptr);
    EXPECT_NE(cloned.coordinate(), geometry.coordinate());
    EXPECT_EQ(cloned.coordinate()->values(), (std::vector<float>{1, 2, 3}));
    EXPECT_NE(cloned.normal(), nullptr);
    EXPECT_EQ(cloned.color(), nullptr);
    EXPECT_EQ(cloned.textureCoordinate(), nullptr);
    // The source gives up its nodes here; the clone's must outlive that.
    geometry.reset();
    EXPECT_EQ(geometry.coordinate(), nullptr);
    EXPECT_NE(cloned.coordinate(), nullptr);
}

TEST(NodeModel, AppearanceClonesItsMaterialAndTexture) {
    CAppearanceNode appearance;
    EXPECT_EQ(appearance.nodeType(), eAppearance);
    // A colour node serves as the material because its count is easy to check: one triple copied
    // gives 1.
    auto material = std::make_unique<CColorNode>();
    material->setField("color", "1 0 0");
    appearance.setMaterial(std::move(material));
    const auto copy = appearance.clone();
    const auto& cloned = static_cast<const CAppearanceNode&>(*copy);
    ASSERT_NE(cloned.material(), nullptr);
    EXPECT_NE(cloned.material(), appearance.material());
    EXPECT_EQ(static_cast<const CColorNode*>(cloned.material())->count(), 1);
    EXPECT_EQ(cloned.texture(), nullptr);
    appearance.reset();
    EXPECT_EQ(appearance.material(), nullptr);
}

// The field text as it stands in a file, quotes included, and the url expected from it.
struct InlineUrlCase {
    const char* text;
    const char* url;
};

TEST(NodeModel, AnInlineKeepsTheFirstUrlOfItsList) {
    // A quoted url ends at the next quote, with or without a space before the following one.
    // Without quotes the text is taken as it is, and a missing closing quote lets the url run to
    // the end. An empty first string is kept as an empty url; b.wrl does not take its place.
    const InlineUrlCase cases[] = {
        {"\"a.wrl\" \"b.wrl\" ", "a.wrl"},
        {"\"a.wrl\"\"b.wrl\"", "a.wrl"},
        {"plain.wrl", "plain.wrl"},
        {"\"open.wrl", "open.wrl"},
        {"\"\" \"b.wrl\"", ""},
    };
    for (const InlineUrlCase& c : cases) {
        CInlineNode inlined;
        EXPECT_EQ(inlined.nodeType(), eInline);
        // No url and an empty url are different states, so the test asks whether there is one
        // before reading it.
        EXPECT_FALSE(inlined.url());
        inlined.setField("URL", c.text);
        ASSERT_TRUE(inlined.url()) << c.text;
        EXPECT_EQ(*inlined.url(), c.url) << c.text;
        inlined.reset();
        EXPECT_FALSE(inlined.url());
    }
}

TEST(NodeModel, AViewpointKeepsItsDescriptionOrUnnamedView) {
    CViewPointNode view;
    EXPECT_EQ(view.description(), "Unnamed View");
    view.setField("position", "1 2 3 ");
    EXPECT_EQ(view.position(), (Vector3f{1, 2, 3}));
    // The quotes are dropped, and what remains is cut to kDescriptionLength.
    view.setField("description", "\"" + std::string(300, 'v') + "\"");
    EXPECT_EQ(view.description(), std::string(CViewPointNode::kDescriptionLength, 'v'));
}

TEST(NodeModel, TextIsReadButGivesNoPart) {
    // The toolkit runs around this test because emit deals in toolkit parts.
    MshkEntityFactory::init();
    CTextNode text;
    text.setField("string", "\"label\"");
    EXPECT_EQ(text.nodeType(), eText);
    EXPECT_FALSE(text.emit("", nullptr, 0));
    EXPECT_EQ(text.clone()->nodeType(), eText);
    MshkEntityFactory::fini();
}

} // namespace
} // namespace meshvert
