/*
 * Turns a type name into a new node by searching a fixed table of names and creating functions.
 * Each row pairs the name written in files with an instance of makeNode for one class. A name
 * without a row gives null, which createNode in the node reading takes as the cue to look for a
 * self-describing node.
 */
#include "Meshvert/parsers/vrml1/QvNodeCatalogue.h"

#include "Meshvert/parsers/vrml1/QvAsciiText.h"
#include "Meshvert/parsers/vrml1/QvCone.h"
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"
#include "Meshvert/parsers/vrml1/QvCube.h"
#include "Meshvert/parsers/vrml1/QvCylinder.h"
#include "Meshvert/parsers/vrml1/QvDirectionalLight.h"
#include "Meshvert/parsers/vrml1/QvFontStyle.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvIndexedFaceSet.h"
#include "Meshvert/parsers/vrml1/QvIndexedLineSet.h"
#include "Meshvert/parsers/vrml1/QvInfo.h"
#include "Meshvert/parsers/vrml1/QvLOD.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvMaterialBinding.h"
#include "Meshvert/parsers/vrml1/QvMatrixTransform.h"
#include "Meshvert/parsers/vrml1/QvNormal.h"
#include "Meshvert/parsers/vrml1/QvNormalBinding.h"
#include "Meshvert/parsers/vrml1/QvOrthographicCamera.h"
#include "Meshvert/parsers/vrml1/QvPerspectiveCamera.h"
#include "Meshvert/parsers/vrml1/QvPointLight.h"
#include "Meshvert/parsers/vrml1/QvPointSet.h"
#include "Meshvert/parsers/vrml1/QvRotation.h"
#include "Meshvert/parsers/vrml1/QvScale.h"
#include "Meshvert/parsers/vrml1/QvSeparator.h"
#include "Meshvert/parsers/vrml1/QvShapeHints.h"
#include "Meshvert/parsers/vrml1/QvSphere.h"
#include "Meshvert/parsers/vrml1/QvSpotLight.h"
#include "Meshvert/parsers/vrml1/QvSwitch.h"
#include "Meshvert/parsers/vrml1/QvTexture2.h"
#include "Meshvert/parsers/vrml1/QvTexture2Transform.h"
#include "Meshvert/parsers/vrml1/QvTextureCoordinate2.h"
#include "Meshvert/parsers/vrml1/QvTransform.h"
#include "Meshvert/parsers/vrml1/QvTransformSeparator.h"
#include "Meshvert/parsers/vrml1/QvTranslation.h"
#include "Meshvert/parsers/vrml1/QvWWWAnchor.h"
#include "Meshvert/parsers/vrml1/QvWWWInline.h"

#include <array>
#include <string_view>

namespace meshvert {

namespace {

// Gives each class an ordinary function whose address fits the table, since C++ does not allow
// taking the address of a constructor. The node comes back with no reference, so it lives until
// someone adds one and releases it, or deletes it.
template <typename Node> QvNode* makeNode() {
    return new Node;
}

struct CatalogueEntry {
    // A view of a string literal, which lasts as long as the program.
    std::string_view typeName;
    QvNode* (*create)();
};

// The size must equal the number of rows. More rows do not compile, but fewer would leave entries
// at the end with an empty name and a null function, and an empty type name would then match and
// call it. The rows follow the QvNodeType numbers 0 to 35, though the search does not rely on
// that; Unknown, 36, has no row because its nodes are made elsewhere.
constexpr std::array<CatalogueEntry, 36> catalogue{{
    {"AsciiText", makeNode<QvAsciiText>},
    {"Cone", makeNode<QvCone>},
    {"Coordinate3", makeNode<QvCoordinate3>},
    {"Cube", makeNode<QvCube>},
    {"Cylinder", makeNode<QvCylinder>},
    {"DirectionalLight", makeNode<QvDirectionalLight>},
    {"FontStyle", makeNode<QvFontStyle>},
    {"Group", makeNode<QvGroup>},
    {"IndexedFaceSet", makeNode<QvIndexedFaceSet>},
    {"IndexedLineSet", makeNode<QvIndexedLineSet>},
    {"Info", makeNode<QvInfo>},
    {"LOD", makeNode<QvLOD>},
    {"Material", makeNode<QvMaterial>},
    {"MaterialBinding", makeNode<QvMaterialBinding>},
    {"MatrixTransform", makeNode<QvMatrixTransform>},
    {"Normal", makeNode<QvNormal>},
    {"NormalBinding", makeNode<QvNormalBinding>},
    {"OrthographicCamera", makeNode<QvOrthographicCamera>},
    {"PerspectiveCamera", makeNode<QvPerspectiveCamera>},
    {"PointLight", makeNode<QvPointLight>},
    {"PointSet", makeNode<QvPointSet>},
    {"Rotation", makeNode<QvRotation>},
    {"Scale", makeNode<QvScale>},
    {"Separator", makeNode<QvSeparator>},
    {"ShapeHints", makeNode<QvShapeHints>},
    {"Sphere", makeNode<QvSphere>},
    {"SpotLight", makeNode<QvSpotLight>},
    {"Switch", makeNode<QvSwitch>},
    {"Texture2", makeNode<QvTexture2>},
    {"Texture2Transform", makeNode<QvTexture2Transform>},
    {"TextureCoordinate2", makeNode<QvTextureCoordinate2>},
    {"Transform", makeNode<QvTransform>},
    {"TransformSeparator", makeNode<QvTransformSeparator>},
    {"Translation", makeNode<QvTranslation>},
    {"WWWAnchor", makeNode<QvWWWAnchor>},
    {"WWWInline", makeNode<QvWWWInline>},
}};

} // namespace

QvNode* createCatalogueNode(QvAtom typeName) {
    // Compares from the top and stops at the first match: "Cube" is found at the fourth row, while
    // "cube" passes all 36 and yields null.
    for (const CatalogueEntry& entry : catalogue) {
        if (entry.typeName == typeName.view())
            return entry.create();
    }
    return nullptr;
}

} // namespace meshvert
