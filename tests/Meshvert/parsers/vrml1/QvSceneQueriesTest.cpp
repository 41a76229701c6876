#include "Meshvert/parsers/vrml1/QvSceneQueries.h"

#include "Meshvert/parsers/vrml1/QvNodeCatalogue.h"
#include "Meshvert/parsers/vrml1/QvUnknownNode.h"
#include "tests/Meshvert/parsers/vrml1/Vrml1TestInput.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace meshvert {
namespace {

using test::readSceneText;

// A group holding coordinates and a material before two separators with face sets, a cube
// reached twice and a line set.
const char* const sceneText = "#VRML V1.0 ascii\n"
                              "Group {\n"
                              "  Coordinate3 {}\n"
                              "  DEF m1 Material {}\n"
                              "  Separator { Coordinate3 {} IndexedFaceSet {} }\n"
                              "  Separator { Material {} IndexedFaceSet {} DEF shared Cube {} }\n"
                              "  USE shared\n"
                              "  IndexedLineSet {}\n"
                              "}\n";

class QvSceneQueries : public testing::Test {
protected:
    QvSceneQueries() : scene_(readSceneText(sceneText)) {
        group = &test::childAs<QvGroup>(*scene_.root, 0);
        coordinates = group->getChild(0);
        material = group->getChild(1);
        first = &test::childAs<QvGroup>(*group, 2);
        second = &test::childAs<QvGroup>(*group, 3);
        innerCoordinates = first->getChild(0);
        firstFaces = first->getChild(1);
        innerMaterial = second->getChild(0);
        secondFaces = second->getChild(1);
        lines = group->getChild(5);
    }

    const QvGroup* root() const { return scene_.root.get(); }

    test::ReadScene scene_;
    QvGroup* group;
    QvNode* coordinates;
    QvNode* material;
    QvGroup* first;
    QvGroup* second;
    QvNode* innerCoordinates;
    QvNode* firstFaces;
    QvNode* innerMaterial;
    QvNode* secondFaces;
    QvNode* lines;
};

TEST_F(QvSceneQueries, FindAndCountKindsAtAnyDepth) {
    ASSERT_EQ(scene_.errors, "");
    struct Case {
        const QvGroup* group;
        QvNodeType kind;
        bool contains;
        bool hasChild;
        int count;
    };
    const Case cases[] = {
        {root(), QvNodeType::IndexedFaceSet, true, false, 2},
        {root(), QvNodeType::Group, true, true, 1},
        {root(), QvNodeType::Cube, true, false, 2},
        {root(), QvNodeType::Sphere, false, false, 0},
        {group, QvNodeType::Separator, true, true, 2},
        {group, QvNodeType::Coordinate3, true, true, 2},
        {group, QvNodeType::IndexedLineSet, true, true, 1},
        {first, QvNodeType::Material, false, false, 0},
        {second, QvNodeType::Material, true, true, 1},
        {nullptr, QvNodeType::Cube, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(containsKind(c.group, c.kind), c.contains);
        EXPECT_EQ(hasChildOfKind(c.group, c.kind), c.hasChild);
        EXPECT_EQ(countKind(c.group, c.kind), c.count);
    }
    EXPECT_TRUE(containsShape(root()));
    EXPECT_TRUE(containsShape(first));
    EXPECT_FALSE(containsShape(nullptr));
}

TEST_F(QvSceneQueries, CollectNodesDepthFirstFromTheGivenIndex) {
    std::array<QvNode*, 4> nodes{};
    int index = 1;
    collectKind(root(), nodes, QvNodeType::IndexedFaceSet, index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(nodes, (std::array<QvNode*, 4>{nullptr, firstFaces, secondFaces, nullptr}));
    // Nodes beyond the array are counted, not stored.
    std::array<QvNode*, 1> one{};
    index = 0;
    collectKind(root(), one, QvNodeType::Cube, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(one[0], second->getChild(2));
}

TEST_F(QvSceneQueries, FindTheFirstNodeOfAKind) {
    EXPECT_EQ(firstOfKind(root(), QvNodeType::Coordinate3), coordinates);
    EXPECT_EQ(firstOfKind(root(), QvNodeType::Material), material);
    EXPECT_EQ(firstOfKind(second, QvNodeType::Material), innerMaterial);
    EXPECT_EQ(firstOfKind(second, QvNodeType::Coordinate3), nullptr);
    EXPECT_EQ(firstOfKind(root(), QvNodeType::Normal), nullptr);
    EXPECT_EQ(firstOfKind(root(), QvNodeType::ShapeHints), nullptr);
    EXPECT_EQ(firstOfKind(nullptr, QvNodeType::Material), nullptr);
}

TEST_F(QvSceneQueries, NumberNodesAcrossTheWholeTree) {
    int counter = 0;
    EXPECT_EQ(findNthFaceSet(root(), 2, counter), secondFaces);
    EXPECT_EQ(counter, 2);
    counter = 0;
    EXPECT_EQ(findNthFaceSet(root(), 1, counter), firstFaces);
    counter = 0;
    EXPECT_EQ(findNthFaceSet(root(), 3, counter), nullptr);
    EXPECT_EQ(counter, 2);
    // Numbering continues from the counter given.
    counter = 1;
    EXPECT_EQ(findNthFaceSet(root(), 2, counter), firstFaces);

    struct Case {
        QvNodeType kind;
        int n;
        int result;
        int counterAfter;
    };
    const Case cases[] = {
        // The second face set is a child of the second separator, entered with the count at 1.
        {QvNodeType::IndexedFaceSet, 2, 1, 2}, {QvNodeType::IndexedFaceSet, 1, 0, 1},
        {QvNodeType::Coordinate3, 1, 0, 1},    {QvNodeType::Cube, 2, 0, 2},
        {QvNodeType::Sphere, 1, -1, 0},        {QvNodeType::IndexedFaceSet, 5, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.n);
        counter = 0;
        EXPECT_EQ(findNthNodeOfType(root(), c.kind, c.n, counter), c.result);
        EXPECT_EQ(counter, c.counterAfter);
    }
    counter = 0;
    EXPECT_EQ(findNthFaceSet(nullptr, 1, counter), nullptr);
    EXPECT_EQ(findNthNodeOfType(nullptr, QvNodeType::Cube, 1, counter), -1);
}

TEST_F(QvSceneQueries, FindTheNodeOfAKindInForceAtATarget) {
    struct Case {
        const QvGroup* group;
        QvNodeType kind;
        const QvNode* target;
        const QvNode* result;
    };
    const Case cases[] = {
        {group, QvNodeType::Coordinate3, firstFaces, innerCoordinates},
        {group, QvNodeType::Material, secondFaces, innerMaterial},
        {group, QvNodeType::Coordinate3, lines, coordinates},
        // The first child group with a result answers, whether or not it holds the target.
        {group, QvNodeType::Coordinate3, secondFaces, innerCoordinates},
        // A group without child groups gives its last node of the kind for any target.
        {first, QvNodeType::Coordinate3, lines, innerCoordinates},
        {second, QvNodeType::Coordinate3, secondFaces, nullptr},
        {nullptr, QvNodeType::Material, lines, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inForceOfKind(c.group, c.kind, c.target), c.result);
}

TEST_F(QvSceneQueries, FindTheFirstDefName) {
    EXPECT_EQ(findDefName(root()), QvAtom::intern("m1"));
    EXPECT_EQ(findDefName(second), QvAtom::intern("shared"));
    EXPECT_EQ(findDefName(first), QvAtom());
    EXPECT_EQ(findDefName(nullptr), QvAtom());
    // While no direct child is named, each child group's result replaces the one before.
    const auto later = readSceneText("#VRML V1.0 ascii\nSeparator { DEF a Cube {} }\n"
                                     "Separator { Cube {} }\n");
    EXPECT_EQ(findDefName(later.root.get()), QvAtom());
    const auto earlier = readSceneText("#VRML V1.0 ascii\nSeparator { Cube {} }\n"
                                       "Separator { DEF b Cube {} }\n");
    EXPECT_EQ(findDefName(earlier.root.get()), QvAtom::intern("b"));
}

TEST(QvNodeKinds, TellGroupsAndShapesApart) {
    const std::vector<std::string> groups = {
        "Group", "LOD", "Separator", "Switch", "TransformSeparator", "WWWAnchor", "WWWInline"};
    const std::vector<std::string> shapes = {
        "AsciiText", "Cone", "Cube", "Cylinder", "IndexedFaceSet", "IndexedLineSet", "Sphere"};
    const char* const others[] = {"Coordinate3",
                                  "DirectionalLight",
                                  "FontStyle",
                                  "Info",
                                  "Material",
                                  "MaterialBinding",
                                  "MatrixTransform",
                                  "Normal",
                                  "NormalBinding",
                                  "OrthographicCamera",
                                  "PerspectiveCamera",
                                  "PointLight",
                                  "PointSet",
                                  "Rotation",
                                  "Scale",
                                  "ShapeHints",
                                  "SpotLight",
                                  "Texture2",
                                  "Texture2Transform",
                                  "TextureCoordinate2",
                                  "Transform",
                                  "Translation"};
    const auto check = [](const std::string& name, bool isGroup, bool isShape) {
        std::unique_ptr<QvNode> node(createCatalogueNode(QvAtom::intern(name)));
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(isQvGroupNode(node.get()), isGroup) << name;
        EXPECT_EQ(isQvShapeNode(node.get()), isShape) << name;
    };
    for (const std::string& name : groups)
        check(name, true, false);
    for (const std::string& name : shapes)
        check(name, false, true);
    for (const char* name : others)
        check(name, false, false);
    const QvUnknownNode unknown("Anything");
    EXPECT_TRUE(isQvGroupNode(&unknown));
    EXPECT_FALSE(isQvShapeNode(&unknown));
    EXPECT_FALSE(isQvGroupNode(nullptr));
}

} // namespace
} // namespace meshvert
