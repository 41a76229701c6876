/*
 * Checks the translation of texturing enumerations into OpenGL constants, and the predicates that
 * sort texture types into groups. In the conversion tables the index is the enumeration's number
 * and the entry is the expected constant, with 0 at both ends for numbers that have no
 * counterpart. Two conversions also take a GL version, written as 130 for 1.3, because their
 * result depends on it.
 */
#include "Glavern/tables/TexturingConversion.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <vector>

using namespace DaRIR;

TEST(TexturingConversion, EnvironmentModesByBlendTypeWithCombineFromGL13) {
    const std::vector<GLenum> modes = {0,        GL_MODULATE, GL_DECAL,   GL_REPLACE,
                                       GL_BLEND, GL_ADD,      GL_COMBINE, 0};
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(modes.size()); ++type)
        EXPECT_EQ(texBlendToOGL(JtTexBlendType{type}, 450), modes[type]) << type;
    EXPECT_EQ(texBlendToOGL(JtTexBlendType{6}, 130), static_cast<GLenum>(GL_COMBINE));
    // Below 1.3 the combine mode falls back to modulate and not to 0, so the caller still gets a
    // valid environment mode. The cast matches the unsigned return type, since the GL macros are
    // plain integer literals.
    EXPECT_EQ(texBlendToOGL(JtTexBlendType{6}, 120), static_cast<GLenum>(GL_MODULATE));
    EXPECT_EQ(texBlendToOGL(JtTexBlendType{3}, 110), static_cast<GLenum>(GL_REPLACE));
    EXPECT_EQ(texBlendToOGL(JtTexBlendType{-1}, 450), 0u);
}

TEST(TexturingConversion, FiltersWrapModesAndDepthResults) {
    const std::vector<GLenum> filters = {0,
                                         GL_NEAREST,
                                         GL_LINEAR,
                                         GL_NEAREST_MIPMAP_NEAREST,
                                         GL_LINEAR_MIPMAP_NEAREST,
                                         GL_NEAREST_MIPMAP_LINEAR,
                                         GL_LINEAR_MIPMAP_LINEAR,
                                         0};
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(filters.size()); ++f)
        EXPECT_EQ(texFilterToOGL(JtTexFilterType{f}), filters[f]) << f;
    const std::vector<GLenum> wraps = {
        0, GL_CLAMP, GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, 0};
    for (std::int32_t w = 0; w < static_cast<std::int32_t>(wraps.size()); ++w)
        EXPECT_EQ(texWrapToOGL(JtTexWrapMode{w}), wraps[w]) << w;
    const std::vector<GLenum> results = {0, GL_LUMINANCE, GL_INTENSITY, GL_ALPHA, 0};
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(results.size()); ++r)
        EXPECT_EQ(depthResultToOGL(JtTexDepthResultType{r}), results[r]) << r;
    // Negative numbers must also give 0, so a direct table lookup without a lower bound check
    // would not do.
    EXPECT_EQ(texFilterToOGL(JtTexFilterType{-3}), 0u);
}

TEST(TexturingConversion, GenerationModesWithTheReflectionMapFromGL13) {
    const std::vector<GLenum> modes = {
        0, GL_OBJECT_LINEAR, GL_EYE_LINEAR, GL_SPHERE_MAP, GL_REFLECTION_MAP, GL_NORMAL_MAP, 0};
    for (std::int32_t m = 0; m < static_cast<std::int32_t>(modes.size()); ++m)
        EXPECT_EQ(texGenModeToOGL(JtTexCoordGenMode{m}, 130), modes[m]) << m;
    // Unlike the combine mode, the reflection map has no substitute before 1.3 and gives 0. The
    // normal map in the next check is returned for 120 as well.
    EXPECT_EQ(texGenModeToOGL(JtTexCoordGenMode{4}, 120), 0u);
    EXPECT_EQ(texGenModeToOGL(JtTexCoordGenMode{5}, 120), static_cast<GLenum>(GL_NORMAL_MAP));
}

TEST(TexturingConversion, TheGroupsOfTextureTypes) {
    std::vector<std::int32_t> cubeMaps, rectangles, depths, environments;
    // The range runs past both ends of the grouped numbers, so a predicate that wrongly accepts
    // -1, 42 or 43 shows up as an extra entry. Numbers are collected in ascending order, which the
    // expected lists rely on.
    for (std::int32_t type = -1; type <= 43; ++type) {
        if (isCubeMapTexType(JtTexType{type}))
            cubeMaps.push_back(type);
        if (isRectTexType(JtTexType{type}))
            rectangles.push_back(type);
        if (isDepthTexType(JtTexType{type}))
            depths.push_back(type);
        if (isEnvironmentTexType(JtTexType{type}))
            environments.push_back(type);
    }
    EXPECT_EQ(cubeMaps, (std::vector<std::int32_t>{5, 7, 11, 15, 21, 24, 30, 33, 34}));
    EXPECT_EQ(rectangles, (std::vector<std::int32_t>{37, 38, 39, 40, 41}));
    EXPECT_EQ(depths, (std::vector<std::int32_t>{6, 29}));
    // Groups may overlap: each cube map type is an environment type too, and 19, 31, 32, 35 and 36
    // are environment types without being cube maps.
    EXPECT_EQ(environments,
              (std::vector<std::int32_t>{5, 7, 11, 15, 19, 21, 24, 30, 31, 32, 33, 34, 35, 36}));
}
