#include "Meshvert/parsers/vrml1/QvNodeCatalogue.h"

#include "Meshvert/parsers/vrml1/QvAsciiText.h"
#include "Meshvert/parsers/vrml1/QvCone.h"
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"
#include "Meshvert/parsers/vrml1/QvCube.h"
#include "Meshvert/parsers/vrml1/QvCylinder.h"
#include "Meshvert/parsers/vrml1/QvFileReading.h"
#include "Meshvert/parsers/vrml1/QvFontStyle.h"
#include "Meshvert/parsers/vrml1/QvIndexedFaceSet.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvMaterialBinding.h"
#include "Meshvert/parsers/vrml1/QvMatrixTransform.h"
#include "Meshvert/parsers/vrml1/QvNormal.h"
#include "Meshvert/parsers/vrml1/QvNormalBinding.h"
#include "Meshvert/parsers/vrml1/QvSeparator.h"
#include "Meshvert/parsers/vrml1/QvShapeHints.h"
#include "Meshvert/parsers/vrml1/QvTexture2.h"
#include "Meshvert/parsers/vrml1/QvTransform.h"
#include "tests/Meshvert/parsers/vrml1/Vrml1TestInput.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace meshvert {
namespace {

using test::childAs;
using test::describeNode;
using test::readSceneText;

struct NodeRelease {
    void operator()(QvNode* node) const { delete node; }
};

TEST(QvNodeCatalogue, BuildsEveryKindWithItsFieldsAndDefaults) {
    struct Case {
        const char* typeName;
        int number;
        const char* fields;
    };
    const Case cases[] = {
        {"AsciiText", 0, "string=[]#1 spacing=1 justification=0 width=[0]#1"},
        {"Cone", 1, "parts=3 bottomRadius=1 height=2"},
        {"Coordinate3", 2, "point=[0 0 0]#1"},
        {"Cube", 3, "width=2 height=2 depth=2"},
        {"Cylinder", 4, "parts=7 radius=1 height=2"},
        {"DirectionalLight", 5, "on=1 intensity=1 color=1 1 1 direction=0 0 -1"},
        {"FontStyle", 6, "size=10 family=0 style=0"},
        {"Group", 7, ""},
        {"IndexedFaceSet", 8,
         "coordIndex=[0]#1 materialIndex=[-1]#1 normalIndex=[-1]#1 textureCoordIndex=[-1]#1"},
        {"IndexedLineSet", 9,
         "coordIndex=[0]#1 materialIndex=[-1]#1 normalIndex=[-1]#1 textureCoordIndex=[-1]#1"},
        {"Info", 10, "string=<Undefined info>"},
        {"LOD", 11, "range=[]#0 center=0 0 0"},
        {"Material", 12,
         "ambientColor=[0.2 0.2 0.2]#1 diffuseColor=[0.8 0.8 0.8]#1 specularColor=[0 0 0]#1 "
         "emissiveColor=[0 0 0]#1 shininess=[0.2]#1 transparency=[0]#1"},
        {"MaterialBinding", 13, "value=0"},
        {"MatrixTransform", 14, "matrix=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {"Normal", 15, "vector=[0 0 1]#1"},
        {"NormalBinding", 16, "value=0"},
        {"OrthographicCamera", 17,
         "position=0 0 1 orientation=0 0 1 0 focalDistance=5 height=2 nearDistance=-1 "
         "farDistance=-1"},
        {"PerspectiveCamera", 18,
         "position=0 0 1 orientation=0 0 1 0 focalDistance=5 heightAngle=0.785398 "
         "nearDistance=-1 farDistance=-1"},
        {"PointLight", 19, "on=1 intensity=1 color=1 1 1 location=0 0 1"},
        {"PointSet", 20, "startIndex=0 numPoints=-1"},
        {"Rotation", 21, "rotation=0 0 1 0"},
        {"Scale", 22, "scaleFactor=1 1 1"},
        {"Separator", 23, "renderCulling=2"},
        {"ShapeHints", 24, "vertexOrdering=0 shapeType=0 faceType=1 creaseAngle=0.5"},
        {"Sphere", 25, "radius=1"},
        {"SpotLight", 26,
         "on=1 intensity=1 color=1 1 1 location=0 0 1 direction=0 0 -1 dropOffRate=0 "
         "cutOffAngle=0.785398"},
        {"Switch", 27, "whichChild=-1"},
        {"Texture2", 28, "filename= image=0x0x0: wrapS=0 wrapT=0"},
        {"Texture2Transform", 29, "translation=0 0 rotation=0 scaleFactor=1 1 center=0 0"},
        {"TextureCoordinate2", 30, "point=[0 0]#1"},
        {"Transform", 31,
         "translation=0 0 0 rotation=0 0 1 0 scaleFactor=1 1 1 scaleOrientation=0 0 1 0 "
         "center=0 0 0"},
        {"TransformSeparator", 32, ""},
        {"Translation", 33, "translation=0 0 0"},
        {"WWWAnchor", 34, "name= description= map=0 target="},
        {"WWWInline", 35, "name= bboxSize=0 0 0 bboxCenter=0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        std::unique_ptr<QvNode, NodeRelease> node(createCatalogueNode(QvAtom::intern(c.typeName)));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(static_cast<int>(node->type()), c.number);
        EXPECT_TRUE(node->isBuiltIn());
        EXPECT_EQ(describeNode(*node), c.fields);
        const QvFieldTable& table = node->fieldTable();
        for (int i = 0; i < table.fieldCount(); ++i) {
            EXPECT_TRUE(table.fieldOf(node.get(), i)->isDefault()) << i;
            EXPECT_EQ(table.fieldOf(node.get(), i)->container(), node.get()) << i;
        }
    }
    for (const char* name : {"Label", "LightModel", "cube", "Unknown"})
        EXPECT_EQ(createCatalogueNode(QvAtom::intern(name)), nullptr) << name;
}

TEST(QvNodeCatalogue, TranslatesTheNamedValuesOfEachClass) {
    struct Case {
        const char* text;
        const char* fields;
    };
    const Case cases[] = {
        {"Cone { parts ALL }", "parts=3 bottomRadius=1 height=2"},
        {"Cone { parts (SIDES|BOTTOM) }", "parts=3 bottomRadius=1 height=2"},
        {"Cylinder { parts ALL }", "parts=7 radius=1 height=2"},
        {"Cylinder { parts (SIDES | TOP) }", "parts=3 radius=1 height=2"},
        {"Cylinder { parts BOTTOM }", "parts=4 radius=1 height=2"},
        {"AsciiText { justification RIGHT }", "string=[]#1 spacing=1 justification=2 width=[0]#1"},
        {"FontStyle { family TYPEWRITER style (BOLD | ITALIC) }", "size=10 family=2 style=3"},
        {"FontStyle { family SANS style NONE }", "size=10 family=1 style=0"},
        {"MaterialBinding { value PER_VERTEX_INDEXED }", "value=7"},
        {"NormalBinding { value PER_PART_INDEXED }", "value=3"},
        {"NormalBinding { value OVERALL }", "value=1"},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID faceType "
         "UNKNOWN_FACE_TYPE }",
         "vertexOrdering=2 shapeType=1 faceType=0 creaseAngle=0.5"},
        {"Texture2 { wrapS CLAMP wrapT REPEAT }", "filename= image=0x0x0: wrapS=1 wrapT=0"},
        {"Separator { renderCulling ON }", "renderCulling=1"},
        {"Separator { renderCulling OFF }", "renderCulling=0"},
        {"WWWAnchor { map POINT }", "name= description= map=1 target="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto scene = readSceneText(std::string("#VRML V1.0 ascii\n") + c.text);
        EXPECT_EQ(scene.errors, "");
        ASSERT_EQ(scene.root->getNumChildren(), 1);
        EXPECT_EQ(describeNode(*scene.root->getChild(0)), c.fields);
    }
}

TEST(QvNodeCatalogue, SharesOneFieldTablePerClass) {
    QvMaterialBinding first;
    QvMaterialBinding second;
    EXPECT_EQ(&first.fieldTable(), &second.fieldTable());
    EXPECT_EQ(first.fieldTable().fieldCount(), 1);
    const QvEnumType* binding = first.fieldTable().getEnum(QvAtom::intern("Binding"));
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->names.size(), 8u);
    QvNormalBinding normals;
    EXPECT_NE(&normals.fieldTable(), &first.fieldTable());
    QvCone cone;
    QvCylinder cylinder;
    EXPECT_EQ(cone.fieldTable().getEnum(QvAtom::intern("Part"))->values,
              (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(cylinder.fieldTable().getEnum(QvAtom::intern("Part"))->values,
              (std::vector<std::int32_t>{1, 2, 4, 7}));
}

// The fixture read from its file, with one reference held on the root.
test::ReadScene readFixture(const char* name) {
    testing::internal::CaptureStderr();
    QvGroup* root = readVrml1Scene(std::string(VRML1_FIXTURES) + "/" + name);
    return {test::SceneRef(root), testing::internal::GetCapturedStderr()};
}

TEST(QvNodeCatalogue, ReadsAVrml1File) {
    const auto scene = readFixture("scene.wrl");
    EXPECT_EQ(scene.errors, "");
    ASSERT_NE(scene.root, nullptr);
    EXPECT_EQ(scene.root->referenceCount(), 1);
    ASSERT_EQ(scene.root->getNumChildren(), 1);
    auto& root = childAs<QvSeparator>(*scene.root, 0);
    EXPECT_EQ(root.nodeName(), QvAtom::intern("Root"));
    const QvNodeType expected[] = {QvNodeType::Info,
                                   QvNodeType::PerspectiveCamera,
                                   QvNodeType::DirectionalLight,
                                   QvNodeType::Separator,
                                   QvNodeType::Transform,
                                   QvNodeType::Cube,
                                   QvNodeType::Switch,
                                   QvNodeType::LOD,
                                   QvNodeType::Cylinder,
                                   QvNodeType::FontStyle,
                                   QvNodeType::AsciiText,
                                   QvNodeType::Texture2,
                                   QvNodeType::WWWAnchor,
                                   QvNodeType::TransformSeparator};
    ASSERT_EQ(root.getNumChildren(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < root.getNumChildren(); ++i)
        EXPECT_EQ(root.getChild(i)->type(), expected[i]) << i;

    EXPECT_EQ(describeNode(*root.getChild(0)), "string=made by hand");
    EXPECT_EQ(describeNode(*root.getChild(2)), "on=1 intensity=0.5 color=1 1 1 direction=0 -1 0");
    auto& body = childAs<QvSeparator>(root, 3);
    EXPECT_EQ(body.nodeName(), QvAtom::intern("Body"));
    EXPECT_EQ(body.renderCulling.value, 0);
    auto& material = childAs<QvMaterial>(body, 0);
    EXPECT_EQ(describeNode(material),
              "ambientColor=[1 0 0]#1 diffuseColor=[0.1 0.2 0.3 0.4 0.5 0.6]#2 "
              "specularColor=[0 0 0]#1 emissiveColor=[0 0 0]#1 shininess=[0.2]#1 "
              "transparency=[0]#1");
    EXPECT_FALSE(material.ambientColor.isDefault());
    EXPECT_TRUE(material.specularColor.isDefault());
    EXPECT_EQ(describeNode(*body.getChild(1)), "value=4");
    EXPECT_EQ(childAs<QvShapeHints>(body, 2).vertexOrdering.value, 1);
    EXPECT_EQ(childAs<QvCoordinate3>(body, 3).point.num(), 4);
    EXPECT_EQ(describeNode(*body.getChild(4)),
              "coordIndex=[0 1 2 3 -1]#5 materialIndex=[-1]#1 normalIndex=[-1]#1 "
              "textureCoordIndex=[-1]#1");
    EXPECT_EQ(body.getChild(5)->type(), QvNodeType::IndexedLineSet);

    auto& transform = childAs<QvTransform>(root, 4);
    EXPECT_FLOAT_EQ(transform.rotation.values[3], 1.5708f);
    EXPECT_EQ(transform.translation.values, (std::array<float, 3>{1, 2, 3}));
    auto& box = childAs<QvCube>(root, 5);
    auto& switchNode = childAs<QvGroup>(root, 6);
    EXPECT_EQ(describeNode(switchNode), "whichChild=0");
    ASSERT_EQ(switchNode.getNumChildren(), 2);
    EXPECT_EQ(switchNode.getChild(0), &box);
    EXPECT_EQ(box.referenceCount(), 2);
    auto& lod = childAs<QvGroup>(root, 7);
    EXPECT_EQ(describeNode(lod), "range=[10 20]#2 center=1 1 1");
    EXPECT_EQ(describeNode(*lod.getChild(0)), "parts=3 bottomRadius=1 height=2");
    EXPECT_EQ(describeNode(*root.getChild(8)), "parts=3 radius=1 height=2");
    EXPECT_EQ(describeNode(*root.getChild(9)), "size=10 family=2 style=3");
    EXPECT_EQ(describeNode(*root.getChild(10)),
              "string=[one|two]#2 spacing=1 justification=1 width=[0]#1");
    EXPECT_EQ(describeNode(*root.getChild(11)),
              "filename=missing.rgb image=0x0x0: wrapS=0 wrapT=1");
    auto& anchor = childAs<QvGroup>(root, 12);
    EXPECT_EQ(describeNode(anchor), "name=http://example.org/ description= map=1 target=");
    EXPECT_EQ(anchor.getNumChildren(), 1);
    auto& keeper = childAs<QvGroup>(root, 13);
    EXPECT_EQ(describeNode(*keeper.getChild(0)), "matrix=1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
}

TEST(QvNodeCatalogue, ReadsAnInventorFileAsVersion1) {
    const auto scene = readFixture("part.iv");
    EXPECT_EQ(scene.errors, "");
    ASSERT_NE(scene.root, nullptr);
    ASSERT_EQ(scene.root->getNumChildren(), 1);
    auto& separator = childAs<QvSeparator>(*scene.root, 0);
    // The Label node is no kind of the catalogue and declares no fields: it is left out.
    ASSERT_EQ(separator.getNumChildren(), 3);
    EXPECT_EQ(describeNode(*separator.getChild(0)), "point=[0 0 0 2 0 0 0 2 0]#3");
    EXPECT_EQ(describeNode(*separator.getChild(1)), "vector=[0 0 -1]#1");
    auto& faces = childAs<QvIndexedFaceSet>(separator, 2);
    EXPECT_EQ(test::describeField(faces.normalIndex), "[0 0 0 -1]#4");
}

} // namespace
} // namespace meshvert
