/*
 * Decodes a shader parameter's semantic number into a Semantic record and checks whether that
 * record can be applied. describeSemantic tries the refused ranges, the fixed numbers, the texture
 * families and the light lists in turn; a number none of them covers becomes a refusal as well.
 * Refusals are reported as data at that point, and requireSemanticApplicable is the step that
 * turns a refusal, a wrong type or a missing state into an exception. The tables are constant, so
 * no mutable state is shared.
 */
#include "Glavern/tables/ShaderSemantics.h"

#include "platform/jt/JtShaderParam.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>
#include <array>

namespace DaRIR {

// The two literals join into one string. The exceptions thrown here and in invertedMatrix carry it
// as their first argument, so all of them name the same place.
const char* const applyGLSLParameterSignature =
    "void DaRIRRenderContext::_applyGLSLParameter(int, const Jt::ShaderParam&, const JtState*) "
    "const";

namespace {

using enum SemanticValue;
using enum UniformSetter;

// One semantic that stands for a single number. stateCode is the exception code used when
// needsState is set and no state is given; rows with needsState false leave it unused. transpose
// tells apart pairs such as 30 and 35, which share the view matrix.
struct FixedRow {
    std::int32_t number;
    SemanticValue value;
    std::int32_t requiredType;
    bool needsState;
    std::int32_t stateCode;
    UniformSetter setter;
    bool transpose;
};
// Turns off the type check in requireSemanticApplicable for its row.
constexpr std::int32_t anyType = 0;
// clang-format off
constexpr std::array<FixedRow, 19> fixedSemantics = {{
    {30, ViewMatrix,          JT_PARAMTYPE_MATRIX_4X4, false, 1, UniformMatrix4fv, false},
    {35, ViewMatrix,          JT_PARAMTYPE_MATRIX_4X4, false, 1, UniformMatrix4fv, true},
    {40, InverseViewMatrix,   JT_PARAMTYPE_MATRIX_4X4, false, 1, UniformMatrix4fv, false},
    {45, InverseViewMatrix,   JT_PARAMTYPE_MATRIX_4X4, false, 1, UniformMatrix4fv, true},
    {70, ModelMatrix,         JT_PARAMTYPE_MATRIX_4X4, true,  1, UniformMatrix4fv, false},
    {71, ModelMatrix,         JT_PARAMTYPE_MATRIX_4X4, true,  1, UniformMatrix4fv, true},
    {72, InverseModelMatrix,  JT_PARAMTYPE_MATRIX_4X4, true,  1, UniformMatrix4fv, false},
    {73, InverseModelMatrix,  JT_PARAMTYPE_MATRIX_4X4, true,  1, UniformMatrix4fv, true},
    {75, MaterialEmission,    JT_PARAMTYPE_V4F,        true,  1, Uniform4fv,       false},
    {76, MaterialDiffuse,     JT_PARAMTYPE_V4F,        true,  1, Uniform4fv,       false},
    {77, MaterialSpecular,    JT_PARAMTYPE_V4F,        true,  1, Uniform4fv,       false},
    {78, MaterialAmbient,     JT_PARAMTYPE_V4F,        true,  1, Uniform4fv,       false},
    {79, MaterialShininess,   JT_PARAMTYPE_FLOAT,      true,  1, Uniform1f,        false},
    {80, FogColor,            JT_PARAMTYPE_V4F,        true,  1, Uniform4fv,       false},
    {81, SeparateSpecular,    anyType,                 true,  5, Uniform1f,        false},
    {82, AmbientLightColor,   anyType,                 false, 1, Uniform4fv,       false},
    {83, SecondContextColor,  anyType,                 false, 1, Uniform4fv,       false},
    {84, ShaderEffectsSecond, anyType,                 true,  1, Uniform1f,        false},
    {85, ShaderEffectsFirst,  anyType,                 true,  1, Uniform1f,        false},
}};
// clang-format on

struct RefusedRange {
    std::int32_t first;
    std::int32_t last;
    const char* check;
    std::int32_t code;
};
constexpr const char* directAccess = "GLSL has direct access to GL state!";
constexpr std::array<RefusedRange, 6> refusedRanges = {{
    {31, 34, directAccess, 1},
    {36, 39, directAccess, 1},
    {41, 44, directAccess, 1},
    {46, 49, directAccess, 1},
    {86, 87, "0", 5},
    {1500, 1507, "Inappropriate value semantic for GLSL", 1},
}};
constexpr const char* unknownSemantic = "Unknown parameter type";

// Texture semantics: base + 10 × unit + coordinate (planes) or base + unit (the others).
struct TextureFamily {
    std::int32_t base;
    SemanticValue value;
    std::int32_t requiredType;
    UniformSetter setter;
    bool perCoordinate;
};
// Units run from 0 to 7 and coordinates from 0 to 3, so the planes at base 1700 end at 1773 and
// have gaps such as 1704 to 1709.
constexpr int textureUnits = 8;
constexpr int texCoords = 4;
constexpr std::array<TextureFamily, 6> textureFamilies = {{
    {1700, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, true},
    {2000, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, true},
    {3000, TextureMatrix, JT_PARAMTYPE_MATRIX_4X4, UniformMatrix4fv, false},
    {3100, TextureSize, JT_PARAMTYPE_V4F, Uniform4fv, false},
    {3200, TextureSizeReciprocal, JT_PARAMTYPE_V4F, Uniform4fv, false},
    {3300, TextureColor, JT_PARAMTYPE_V4F, Uniform4fv, false},
}};

// Light semantics: the count at base - 1, light i's property k at base + 20 i + k.
struct LightListBase {
    // Bases lie 400 apart while a list reaches 7 × 20 + 10 = 150 numbers past its base, so the
    // lists and their count numbers do not overlap.
    std::int32_t base;
    LightList list;
};
constexpr std::array<LightListBase, 3> lightLists = {{
    {100, LightList::View},
    {500, LightList::Model},
    {900, LightList::World},
}};
constexpr int lightsPerList = 8;
constexpr int lightStride = 20;

struct LightPropertyRow {
    SemanticValue value;
    std::int32_t requiredType;
    LightKind kind;
    UniformSetter setter;
};
// Indexed by the property k.
constexpr std::array<LightPropertyRow, 11> lightProperties = {{
    {LightDiffuse, JT_PARAMTYPE_V4F, LightKind::Any, Uniform4fv},
    {LightSpecular, JT_PARAMTYPE_V4F, LightKind::Any, Uniform4fv},
    {LightAmbient, JT_PARAMTYPE_V4F, LightKind::Any, Uniform4fv},
    {LightAttenuation, JT_PARAMTYPE_V4F, LightKind::Point, Uniform3fv},
    {LightPosition, JT_PARAMTYPE_V4F, LightKind::Point, Uniform4fv},
    {LightDirection, JT_PARAMTYPE_V4F, LightKind::Infinite, Uniform4fv},
    {LightSpotDirection, JT_PARAMTYPE_V4F, LightKind::Point, Uniform4fv},
    {LightSpotCutoff, JT_PARAMTYPE_FLOAT, LightKind::Point, Uniform1f},
    {LightSpotCosCutoff, JT_PARAMTYPE_FLOAT, LightKind::Point, Uniform1f},
    {LightSpotExponent, JT_PARAMTYPE_FLOAT, LightKind::Point, Uniform1f},
    {LightAuxiliary, JT_PARAMTYPE_V4F, LightKind::Any, Uniform4fv},
}};

// Sets only the refusal; the other members keep the defaults of Semantic. The texts passed in are
// string literals, so the record can outlive this call.
Semantic refused(const char* check, std::int32_t code) {
    Semantic semantic;
    semantic.refusal = check;
    semantic.refusalCode = code;
    return semantic;
}

// Writes to semantic only after a match, as do describeTexture and describeLight, so
// describeSemantic can hand one record from lookup to lookup.
bool describeFixed(std::int32_t number, Semantic& semantic) {
    const auto row = std::ranges::find(fixedSemantics, number, &FixedRow::number);
    if (row == fixedSemantics.end())
        return false;
    semantic.value = row->value;
    semantic.requiredType = row->requiredType;
    semantic.needsState = row->needsState;
    semantic.stateCode = row->stateCode;
    semantic.setter = row->setter;
    semantic.transpose = row->transpose;
    return true;
}

bool describeTexture(std::int32_t number, Semantic& semantic) {
    for (const TextureFamily& family : textureFamilies) {
        // Number 1723 gives offset 23, unit 2 and coordinate 3. Number 3105 passes over the first
        // three families and gives unit 5 of TextureSize.
        const std::int32_t offset = number - family.base;
        const std::int32_t unitStride = family.perCoordinate ? 10 : 1;
        const std::int32_t unit = offset / unitStride;
        const std::int32_t coordinate = family.perCoordinate ? offset % 10 : 0;
        // The sign test is needed because integer division rounds toward zero: an offset of -5 in
        // a plane family gives unit 0 and coordinate -5, which the upper bounds alone would
        // accept.
        if (offset < 0 || unit >= textureUnits || coordinate >= texCoords)
            continue;
        semantic.value = family.value;
        semantic.requiredType = family.requiredType;
        semantic.needsState = true;
        semantic.setter = family.setter;
        semantic.unit = unit;
        semantic.coordinate = coordinate;
        return true;
    }
    return false;
}

bool describeLight(std::int32_t number, Semantic& semantic) {
    for (const LightListBase& list : lightLists) {
        if (number == list.base - 1) {
            semantic.value = LightCount;
            semantic.requiredType = JT_PARAMTYPE_INT;
            semantic.setter = Uniform1f;
            semantic.lightList = list.list;
            return true;
        }
        // For number 165 the view list gives offset 65, light 3 and property 5, LightDirection.
        // Number 111 gives property 11, past the table, and is left for describeSemantic to
        // refuse.
        const std::int32_t offset = number - list.base;
        const std::int32_t light = offset / lightStride;
        const std::int32_t property = offset % lightStride;
        if (offset < 0 || light >= lightsPerList ||
            property >= static_cast<std::int32_t>(lightProperties.size()))
            continue;
        const LightPropertyRow& row = lightProperties[property];
        semantic.value = row.value;
        semantic.requiredType = row.requiredType;
        semantic.setter = row.setter;
        semantic.atElementLocation = false;
        semantic.lightList = list.list;
        semantic.light = light;
        semantic.lightKind = row.kind;
        return true;
    }
    return false;
}

// Called only after a mismatch with a required type. The tables ask for four types, so the default
// stands for JT_PARAMTYPE_INT; a further type would need its own case or it would be reported as
// int.
const char* typeCheckText(std::int32_t requiredType) {
    switch (requiredType) {
    case JT_PARAMTYPE_MATRIX_4X4:
        return "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4";
    case JT_PARAMTYPE_V4F:
        return "rParm.eParamType == JT_PARAMTYPE_V4F";
    case JT_PARAMTYPE_FLOAT:
        return "rParm.eParamType == JT_PARAMTYPE_FLOAT";
    default:
        return "rParm.eParamType == JT_PARAMTYPE_INT";
    }
}

} // namespace

Semantic describeSemantic(std::int32_t number) {
    // The refused ranges, fixed numbers, texture families and light lists do not overlap, so the
    // order of the lookups does not change the answer.
    for (const RefusedRange& range : refusedRanges)
        if (number >= range.first && number <= range.last)
            return refused(range.check, range.code);
    Semantic semantic;
    if (describeFixed(number, semantic))
        return semantic;
    if (describeTexture(number, semantic) || describeLight(number, semantic))
        return semantic;
    return refused(unknownSemantic, 1);
}

void requireSemanticApplicable(const Semantic& semantic, std::int32_t paramType, bool hasState) {
    // Refusal goes first because a refused record carries only defaults in its other members.
    if (semantic.refusal)
        throw Jt::makeStdException(applyGLSLParameterSignature, semantic.refusal,
                                   semantic.refusalCode);
    if (semantic.requiredType != anyType && paramType != semantic.requiredType)
        throw Jt::makeStdException(applyGLSLParameterSignature,
                                   typeCheckText(semantic.requiredType), 1);
    // The type check has already passed here, so number 70 with a float parameter and no state
    // reports the matrix type and not the missing state.
    if (semantic.needsState && !hasState)
        throw Jt::makeStdException(applyGLSLParameterSignature, "pState", semantic.stateCode);
}

} // namespace DaRIR
