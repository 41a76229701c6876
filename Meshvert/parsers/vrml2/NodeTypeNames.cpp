/*
 * Translates between VRML 2.0 node names and type codes through one table whose index is the code,
 * so both directions read the same rows. A name is searched for row by row without regard to case,
 * while a code indexes the table after a range check. Script has no row: its name gives eScript,
 * but the table cannot give the name back.
 */
#include "Meshvert/parsers/vrml2/NodeTypeNames.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"

#include <array>

namespace meshvert {

namespace {

// In the order of the type codes 0 to 52.
constexpr std::array<std::string_view, eLastBuiltInNode + 1> kBuiltInNames{
    "Anchor",
    "Appearance",
    "AudioClip",
    "Background",
    "Billboard",
    "Box",
    "Collision",
    "Color",
    "ColorInterpolator",
    "Cone",
    "Coordinate",
    "CoordinateInterpolator",
    "Cylinder",
    "CylinderSensor",
    "DirectionalLight",
    "ElevationGrid",
    "Extrusion",
    "Fog",
    "FontStyle",
    "Group",
    "ImageTexture",
    "IndexedFaceSet",
    "IndexedLineSet",
    "Inline",
    "LOD",
    "Material",
    "MovieTexture",
    "NavigationInfo",
    "Normal",
    "NormalInterpolator",
    "OrientationInterpolator",
    "PixelTexture",
    "PlaneSensor",
    "PointLight",
    "PointSet",
    "PositionInterpolator",
    "ProximitySensor",
    "ScalarInterpolator",
    "Shape",
    "Sound",
    "Sphere",
    "SphereSensor",
    "SpotLight",
    "Switch",
    "Text",
    "TextureCoordinate",
    "TextureTransform",
    "TimeSensor",
    "TouchSensor",
    "Transform",
    "Viewpoint",
    "VisibilitySensor",
    "WorldInfo",
};

} // namespace

std::optional<eNodeTypes> nodeTypeOfName(std::string_view name) {
    // The position of a match is the type code: "Box" matches row 5 and gives code 5, so the order
    // of the table must follow the enumeration.
    for (std::size_t code = 0; code < kBuiltInNames.size(); ++code)
        if (equalsIgnoringCase(kBuiltInNames[code], name))
            return static_cast<eNodeTypes>(code);
    if (equalsIgnoringCase(name, "Script"))
        return eScript;
    return std::nullopt;
}

} // namespace meshvert

namespace meshvert {

std::string_view nodeNameOfType(int type) {
    if (type < 0 || type > eLastBuiltInNode)
        return {};
    return kBuiltInNames[static_cast<std::size_t>(type)];
}

} // namespace meshvert
