// The node-type numbers of the VRML 1.0 node classes, by which later stages tell kinds apart.
#pragma once

#include <cstdint>

namespace meshvert {

enum class QvNodeType : std::int32_t {
    AsciiText = 0,
    Cone = 1,
    Coordinate3 = 2,
    Cube = 3,
    Cylinder = 4,
    DirectionalLight = 5,
    FontStyle = 6,
    Group = 7,
    IndexedFaceSet = 8,
    IndexedLineSet = 9,
    Info = 10,
    LOD = 11,
    Material = 12,
    MaterialBinding = 13,
    MatrixTransform = 14,
    Normal = 15,
    NormalBinding = 16,
    OrthographicCamera = 17,
    PerspectiveCamera = 18,
    PointLight = 19,
    PointSet = 20,
    Rotation = 21,
    Scale = 22,
    Separator = 23,
    ShapeHints = 24,
    Sphere = 25,
    SpotLight = 26,
    Switch = 27,
    Texture2 = 28,
    Texture2Transform = 29,
    TextureCoordinate2 = 30,
    Transform = 31,
    TransformSeparator = 32,
    Translation = 33,
    WWWAnchor = 34,
    WWWInline = 35,
    // A type name the reader does not know whose body declares its own fields.
    Unknown = 36,
};

} // namespace meshvert
