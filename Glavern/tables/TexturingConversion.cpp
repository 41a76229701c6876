/*
 * Turns the toolkit's texturing numbers into GL enums by indexing constant tables, and sorts
 * texture types into groups by plain number tests. The table lookups share one bounds-checked
 * helper, so a number outside its table gives 0. The two functions that take a GL version test it
 * before the lookup, because their tables hold values that need GL 1.3. Nothing here keeps state
 * or calls GL.
 */
#include "Glavern/tables/TexturingConversion.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <array>

namespace DaRIR {
namespace {

// Indexed by the toolkit's value; 0 names none.
constexpr std::array<GLenum, 7> texBlendModes = {0,        GL_MODULATE, GL_DECAL,  GL_REPLACE,
                                                 GL_BLEND, GL_ADD,      GL_COMBINE};
constexpr std::array<GLenum, 7> texFilters = {0,
                                              GL_NEAREST,
                                              GL_LINEAR,
                                              GL_NEAREST_MIPMAP_NEAREST,
                                              GL_LINEAR_MIPMAP_NEAREST,
                                              GL_NEAREST_MIPMAP_LINEAR,
                                              GL_LINEAR_MIPMAP_LINEAR};
constexpr std::array<GLenum, 6> texWraps = {
    0, GL_CLAMP, GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
constexpr std::array<GLenum, 6> texGenModes = {
    0, GL_OBJECT_LINEAR, GL_EYE_LINEAR, GL_SPHERE_MAP, GL_REFLECTION_MAP, GL_NORMAL_MAP};
constexpr std::array<GLenum, 4> depthResults = {0, GL_LUMINANCE, GL_INTENSITY, GL_ALPHA};

// A list to search, not a table to index: the position of a number in it has no meaning.
constexpr std::array<std::int32_t, 9> cubeMapTypes = {5, 7, 11, 15, 21, 24, 30, 33, 34};

// The sign is tested before the cast, since a negative index would become a huge unsigned one. For
// the six wrap entries, index 5 gives GL_CLAMP_TO_BORDER and index 6 gives 0.
template <typename Table> GLenum texturingEntry(const Table& table, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index] : 0;
}

} // namespace

std::uint32_t texBlendToOGL(JtTexBlendType type, int glVersion) {
    constexpr JtTexBlendType combine{6};
    constexpr JtTexBlendType modulate{1};
    // With version 120, type 6 is looked up as 1 and gives GL_MODULATE; with 130 it stays 6 and
    // gives GL_COMBINE.
    return texturingEntry(texBlendModes, type == combine && glVersion < 130 ? modulate : type);
}

std::uint32_t texFilterToOGL(JtTexFilterType filter) {
    return texturingEntry(texFilters, filter);
}

std::uint32_t texWrapToOGL(JtTexWrapMode mode) {
    return texturingEntry(texWraps, mode);
}

std::uint32_t texGenModeToOGL(JtTexCoordGenMode mode, int glVersion) {
    constexpr JtTexCoordGenMode reflectionMap{4};
    // The table itself knows no versions, so without this test mode 4 would give GL_REFLECTION_MAP
    // below 130 too.
    if (mode == reflectionMap && glVersion < 130)
        return 0;
    return texturingEntry(texGenModes, mode);
}

std::uint32_t depthResultToOGL(JtTexDepthResultType type) {
    return texturingEntry(depthResults, type);
}

bool isCubeMapTexType(JtTexType type) {
    return std::find(cubeMapTypes.begin(), cubeMapTypes.end(), type) != cubeMapTypes.end();
}

bool isRectTexType(JtTexType type) {
    return type >= 37 && type <= 41;
}

bool isDepthTexType(JtTexType type) {
    return type == 6 || type == shadowMapTexType;
}

// Builds on the cube-map test, so a number added to that list counts here as well.
bool isEnvironmentTexType(JtTexType type) {
    return isCubeMapTexType(type) || type == 19 || (type >= 31 && type <= 36);
}

} // namespace DaRIR
