#include "Glavern/tables/ParamTypeConversion.h"

#include "platform/jt/JtShaderParam.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <vector>

namespace param_type_conversion_test {

using namespace DaRIR;

struct Row {
    std::int32_t paramType;
    std::uint32_t gl;
};
const std::vector<Row> rows = {
    {1, GL_BOOL},          {2, GL_INT},
    {3, GL_FLOAT},         {4, GL_INT_VEC2},
    {5, GL_INT_VEC3},      {6, GL_INT_VEC4},
    {7, GL_FLOAT_VEC2},    {8, GL_FLOAT_VEC3},
    {9, GL_FLOAT_VEC4},    {10, GL_FLOAT_MAT2},
    {11, GL_FLOAT_MAT3},   {12, GL_FLOAT_MAT4},
    {13, GL_SAMPLER_1D},   {14, GL_SAMPLER_2D},
    {15, GL_SAMPLER_3D},   {16, GL_SAMPLER_2D_RECT},
    {17, GL_SAMPLER_CUBE}, {19, GL_SAMPLER_2D_SHADOW},
};

TEST(ParamTypeConversion, ParameterTypesMirrorTheirGLTypes) {
    for (const Row& row : rows)
        EXPECT_EQ(paramTypeToOGL(row.paramType), row.gl) << "type " << row.paramType;
    for (const std::int32_t none : {18, 0, -1, 20, 1000})
        EXPECT_EQ(paramTypeToOGL(none), 0u) << "type " << none;
}

TEST(ParamTypeConversion, GLTypesBecomeTheirParameterTypes) {
    for (const Row& row : rows)
        EXPECT_EQ(oglTypeToParamType(row.gl), row.paramType) << std::hex << row.gl;
    for (const std::uint32_t other :
         {0u, GLenum{GL_DOUBLE}, GLenum{GL_UNSIGNED_INT}, GLenum{GL_BOOL_VEC2},
          GLenum{GL_SAMPLER_2D_ARRAY}, GLenum{GL_FLOAT_MAT2x3}, 0xFFFFFFFFu})
        EXPECT_EQ(oglTypeToParamType(other), 0) << std::hex << other;
}

TEST(ParamTypeConversion, EveryTypeComesBackBothWays) {
    for (std::int32_t type = -2; type <= 21; ++type) {
        const std::uint32_t gl = paramTypeToOGL(type);
        if (gl != 0) {
            EXPECT_EQ(oglTypeToParamType(gl), type) << type;
        }
    }
    for (const Row& row : rows)
        EXPECT_EQ(paramTypeToOGL(oglTypeToParamType(row.gl)), row.gl) << row.paramType;
}

} // namespace param_type_conversion_test
