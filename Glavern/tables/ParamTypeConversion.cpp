/*
 * Looks up shader parameter types and GL types in one shared table, searching its first column for
 * one direction and its second for the other. Both directions therefore stay in step when a row
 * changes, and a value without a row answers 0.
 */
#include "Glavern/tables/ParamTypeConversion.h"

#include "platform/jt/JtShaderParam.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <array>
#include <utility>

namespace DaRIR {
namespace {

// Each column must stay free of duplicates, because a search stops at the first matching row.
constexpr std::array<std::pair<std::int32_t, GLenum>, 18> paramTypes = {{
    {JT_PARAMTYPE_BOOL, GL_BOOL},
    {JT_PARAMTYPE_INT, GL_INT},
    {JT_PARAMTYPE_FLOAT, GL_FLOAT},
    {JT_PARAMTYPE_V2I, GL_INT_VEC2},
    {JT_PARAMTYPE_V3I, GL_INT_VEC3},
    {JT_PARAMTYPE_V4I, GL_INT_VEC4},
    {JT_PARAMTYPE_V2F, GL_FLOAT_VEC2},
    {JT_PARAMTYPE_V3F, GL_FLOAT_VEC3},
    {JT_PARAMTYPE_V4F, GL_FLOAT_VEC4},
    {JT_PARAMTYPE_MATRIX_2X2, GL_FLOAT_MAT2},
    {JT_PARAMTYPE_MATRIX_3X3, GL_FLOAT_MAT3},
    {JT_PARAMTYPE_MATRIX_4X4, GL_FLOAT_MAT4},
    {JT_PARAMTYPE_SAMPLER_1D, GL_SAMPLER_1D},
    {JT_PARAMTYPE_SAMPLER_2D, GL_SAMPLER_2D},
    {JT_PARAMTYPE_SAMPLER_3D, GL_SAMPLER_3D},
    {JT_PARAMTYPE_SAMPLER_RECT, GL_SAMPLER_2D_RECT},
    {JT_PARAMTYPE_SAMPLER_CUBE, GL_SAMPLER_CUBE},
    {JT_PARAMTYPE_SAMPLER_2D_SHADOW, GL_SAMPLER_2D_SHADOW},
}};

} // namespace

std::uint32_t paramTypeToOGL(std::int32_t paramType) {
    const auto row =
        std::ranges::find(paramTypes, paramType, &std::pair<std::int32_t, GLenum>::first);
    return row != paramTypes.end() ? row->second : 0;
}

// GL_FLOAT_VEC3 finds the row of JT_PARAMTYPE_V3F, and paramTypeToOGL leads back from there to
// GL_FLOAT_VEC3.
std::int32_t oglTypeToParamType(std::uint32_t glType) {
    const auto row =
        std::ranges::find(paramTypes, glType, &std::pair<std::int32_t, GLenum>::second);
    return row != paramTypes.end() ? row->first : 0;
}

} // namespace DaRIR
