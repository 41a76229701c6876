// The layout of the toolkit's scene file, shared by its writer and its reader.
//
// Everything is little-endian; reals are IEEE 754 (f32 floats, f64 doubles); a text is a u32
// count of UTF-16 units and the units.
//
//   magic     the 11 bytes "KORVANT-JT\n"
//   version   u32, 4 (older files are read as well: those of version 1 lack the attributes'
//             state below, those before 3 the lights' placement fields and the images' type
//             and blend colour, those before 4 the images' texture settings; what is lacking
//             keeps the toolkit's defaults)
//   options   u32 count, then the exporter's option codes as i32, in the order given
//   objects   u32 count, then the objects, each a u8 kind and its body; an object names the
//             objects it holds by their index among those before it, so that the tree is
//             written children first and no file can make a loop
//   root      u32 index of the scene's root node
//
// Every attribute's body (Material, Xform, TexImage, the lights, PmiAttribute, DrawStyle, Fog,
// ShaderEffects, LightSet) is followed by
// its state: u8 options, u8 force flag (0 or 1), u32 mask of defined fields.
//
// Bodies (indices are u32; "props" is a u32 count of key text, u8 value kind (1 text, 2 i32)
// and value; "node" is props, the u32 traversal mask, a u32 count of attribute indices and the
// indices):
//   Group         node, u32 count of child indices, the indices
//   Assembly      Group's body, i32 units
//   Partition     Assembly's body, u8 JT version major and minor
//   Part          node, i32 units, u8 shading, u32 count of (shape index, i32 level), B-rep
//                 index (0xFFFFFFFF for none)
//   Instance      node, i32 units, original index (0xFFFFFFFF for none)
//   InstanceGroup Group's body, at most one child
//   MetaData      Group's body
//   ClassGroup    a group of a class an application registered with the factory: the 16 bytes
//                 of its type identifier, u32 count of the class's own i32 fields and the
//                 fields, then Group's body
//   a vertex shape starts with node and u8 normal, colour and texture bindings; then
//   TriStripSet   u32 count of vertices (3 f32 position, 3 f32 normal, u32 colour 0x00BBGGRR,
//                 2 f32 uv), u32 count of strips (u32 count of vertex indices, the indices)
//   Polygon-, LineStrip-, PointSet
//                 u32 count of primitives, each u32 vertex, normal, colour and uv counts and
//                 then 3 f32 each vertex, normal and colour and 2 f32 each uv
//   AggPrimSet    u32 count of (u8 kind 0 box, 1 cylinder, 2 sphere, 3 f64 first point, 3 f64
//                 second point, f64 radius, f64 top radius, u32 colour)
//   Material      props, 4 × 4 f32 ambient, diffuse, specular, emission, f32 shininess, u8
//                 override of vertex colours
//   Xform         props, 16 f64 row by row
//   TexImage      props, i32 width and height (both 0: no image yet), u8 pixel format, u8 wrap s
//                 and t, 2 f32 centre, 2 f32 translation, f32 rotation, 2 f32 scale, i32
//                 texture type (2 two-dimensional, 5 cube map), 4 f32 blend colour, u8
//                 magnification and minification filter, u8 blend type, u8 share mode, u8
//                 compressed and kept texture (0 or 1 each), u8 mip levels (1: built from the
//                 pixels when read), u32 count of pixel bytes and the bytes (of the six faces,
//                 one after the other, for a cube map)
//   a light starts with props, 3 × 4 f32 ambient, diffuse, specular, f32 brightness, i32
//                 coordinate system and 3 f32 auxiliary vector; then
//   InfiniteLight 3 f32 direction
//   PointLight    3 f32 position, 3 f32 direction, f32 spread angle, 3 f32 attenuation, i32
//                 spot exponent
//   DrawStyle     props, u32 flags
//   Fog           props, 4 f32 colour
//   ShaderEffects props, f32 first and second parameter
//   LightSet      props, u32 count of light indices, the indices
//   PmiAttribute  props, u32 count of design groups (i32 id, i32 kind, name text, i32 flags,
//                 i64 reserved), u32 count of model views (i32 id, 4 f32 direction, 3 f32 eye,
//                 3 f32 target, 3 f32 extent, f32 scale, f32 aspect, i32 mode, i32 flags,
//                 i32 view id, name text), u32 count of associations (12 i32 values, 4 i32
//                 arguments)
//   B-rep entities each start with props; then
//   NurbsCurve    u8 dimension (3 or 4), i32 degree, u32 count of control points, u32 count of
//                 knots and the knots as f64, u32 count of values and the control points' values
//                 as f64 (a count of 0: not set)
//   NurbsSurface  i32 u and v degree, u32 u and v count, then u knots, v knots and values as a
//                 curve's
//   BrepEdge      curve index; BrepCoedge edge index, trimming curve index, i32 sense (indices
//                 0xFFFFFFFF for none)
//   BrepLoop      i32 flag, then the coedges; BrepFace surface index, u8 reversed, then the
//                 loops; BrepShell the faces; BrepRegion the shells; Brep the regions; each list
//                 a u32 count of indices and the indices
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace Jt::file {

inline constexpr std::string_view magic = "KORVANT-JT\n";
inline constexpr std::uint32_t version = 4;
inline constexpr std::uint32_t oldestVersion = 1;
// From this version on attributes carry their state.
inline constexpr std::uint32_t versionWithAttributeState = 2;
// From this version on lights carry their coordinate system, auxiliary vector and spot
// exponent, and images their texture type and blend colour.
inline constexpr std::uint32_t versionWithLightAndImageFields = 3;
// From this version on images carry their filters, blend type, share mode, compression, kept
// texture and whether they have mip levels.
inline constexpr std::uint32_t versionWithTextureSettings = 4;
inline constexpr std::uint32_t noObject = 0xFFFFFFFFu;

// The reader refuses more than these, whatever the file's size, and the writer never writes
// more.
inline constexpr std::uint32_t maxOptions = 4096;
inline constexpr std::uint32_t maxTextUnits = 1u << 20;
// The reader reads no larger file, and the writer writes none.
inline constexpr std::uint64_t maxFileBytes = std::uint64_t{1} << 30;
// Scenes are released and walked recursively: no scene nests deeper than this.
inline constexpr std::uint32_t maxDepth = 1000;
// Fields a registered class keeps beyond the group.
inline constexpr std::uint32_t maxClassFields = 64;
// A walk visits a shared object once for each way down to it: no scene unfolds into more
// objects than this.
inline constexpr std::uint64_t maxExpansion = std::uint64_t{1} << 24;

// Reals (vertices, transforms, lights, images, views) hold finite values only: the toolkit refuses
// others where they are made, and the file keeps what the toolkit would take.
template <class T, std::size_t N> bool finite(const std::array<T, N>& values) {
    return std::all_of(values.begin(), values.end(), [](T value) { return std::isfinite(value); });
}
inline bool finite(float value) {
    return std::isfinite(value);
}

// A group holds each child once.
inline constexpr const char* childTwice = "a group holds one child twice";

inline std::string tooDeep() {
    return "the scene nests deeper than " + std::to_string(maxDepth) + " levels";
}

// How far an object reaches: the levels it spans and the objects it unfolds into (itself
// included, a shared object once for each holder), the count held just above the limit.
struct Reach {
    std::uint32_t depth = 0;
    std::uint64_t expansion = 0;

    void include(const Reach& held) {
        depth = std::max(depth, held.depth);
        expansion = std::min(expansion + held.expansion, maxExpansion + 1);
    }
    // The reach of an object holding what was included.
    Reach holder() const { return {depth + 1, std::min(expansion + 1, maxExpansion + 1)}; }
    // Why a file may not hold the object; empty when it may.
    std::string fault() const {
        if (depth > maxDepth)
            return tooDeep();
        if (expansion > maxExpansion)
            return "the scene unfolds into more than " + std::to_string(maxExpansion) + " objects";
        return {};
    }
};

enum class Kind : std::uint8_t {
    Group = 1,
    Assembly = 2,
    Part = 3,
    Instance = 4,
    InstanceGroup = 5,
    MetaData = 6,
    Partition = 7,
    ClassGroup = 8,
    TriStripSet = 10,
    PolygonSet = 11,
    LineStripSet = 12,
    PointSet = 13,
    AggPrimSet = 14,
    Material = 20,
    Xform = 21,
    TexImage = 22,
    InfiniteLight = 23,
    PointLight = 24,
    PmiAttribute = 25,
    DrawStyle = 26,
    Fog = 27,
    ShaderEffects = 28,
    LightSet = 29,
    NurbsCurve = 30,
    NurbsSurface = 31,
    BrepEdge = 32,
    BrepCoedge = 33,
    BrepLoop = 34,
    BrepFace = 35,
    BrepShell = 36,
    BrepRegion = 37,
    Brep = 38,
};

enum class PropKind : std::uint8_t { Text = 1, Int32 = 2 };

} // namespace Jt::file
