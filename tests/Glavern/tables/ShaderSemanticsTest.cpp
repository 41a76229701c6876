/*
 * Pins down how a semantic number is decoded and when its use is refused. describeSemantic turns a
 * number into a Semantic, which records the value to fetch, the parameter type and state it needs,
 * the uniform setter and, for lights and textures, the indices packed into the number.
 * requireSemanticApplicable then takes that description with the actual parameter type and state,
 * and raises if they do not fit. The tests are tables of rows run through one or both steps, with
 * the semantic number in each failure message to identify the row.
 */
#include "Glavern/tables/ShaderSemantics.h"

#include "platform/jt/JtShaderParam.h"
#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shader_semantics_test {

using namespace DaRIR;
using enum SemanticValue;
using enum UniformSetter;

// One expected description. A requiredType of 0 means that the semantic demands no particular
// parameter type, not that the type itself must be 0.
struct FixedRow {
    std::int32_t number;
    SemanticValue value;
    std::int32_t requiredType;
    bool needsState;
    UniformSetter setter;
    bool transpose;
};

// The matrix semantics come in pairs that share a value and differ only in the transpose flag: 30
// and 35 both fetch the view matrix, and 35 has it transposed while being set. The view matrices
// need no state, whereas the model matrices do.
TEST(ShaderSemantics, FixedSemanticsCarryTheirValues) {
    const std::vector<FixedRow> rows = {
        {30, ViewMatrix, JT_PARAMTYPE_MATRIX_4X4, false, UniformMatrix4fv, false},
        {35, ViewMatrix, JT_PARAMTYPE_MATRIX_4X4, false, UniformMatrix4fv, true},
        {40, InverseViewMatrix, JT_PARAMTYPE_MATRIX_4X4, false, UniformMatrix4fv, false},
        {45, InverseViewMatrix, JT_PARAMTYPE_MATRIX_4X4, false, UniformMatrix4fv, true},
        {70, ModelMatrix, JT_PARAMTYPE_MATRIX_4X4, true, UniformMatrix4fv, false},
        {71, ModelMatrix, JT_PARAMTYPE_MATRIX_4X4, true, UniformMatrix4fv, true},
        {72, InverseModelMatrix, JT_PARAMTYPE_MATRIX_4X4, true, UniformMatrix4fv, false},
        {73, InverseModelMatrix, JT_PARAMTYPE_MATRIX_4X4, true, UniformMatrix4fv, true},
        {75, MaterialEmission, JT_PARAMTYPE_V4F, true, Uniform4fv, false},
        {76, MaterialDiffuse, JT_PARAMTYPE_V4F, true, Uniform4fv, false},
        {77, MaterialSpecular, JT_PARAMTYPE_V4F, true, Uniform4fv, false},
        {78, MaterialAmbient, JT_PARAMTYPE_V4F, true, Uniform4fv, false},
        {79, MaterialShininess, JT_PARAMTYPE_FLOAT, true, Uniform1f, false},
        {80, FogColor, JT_PARAMTYPE_V4F, true, Uniform4fv, false},
        {81, SeparateSpecular, 0, true, Uniform1f, false},
        {82, AmbientLightColor, 0, false, Uniform4fv, false},
        {83, SecondContextColor, 0, false, Uniform4fv, false},
        {84, ShaderEffectsSecond, 0, true, Uniform1f, false},
        {85, ShaderEffectsFirst, 0, true, Uniform1f, false},
    };
    for (const FixedRow& row : rows) {
        const Semantic semantic = describeSemantic(row.number);
        EXPECT_EQ(semantic.value, row.value) << row.number;
        EXPECT_EQ(semantic.requiredType, row.requiredType) << row.number;
        EXPECT_EQ(semantic.needsState, row.needsState) << row.number;
        EXPECT_EQ(semantic.setter, row.setter) << row.number;
        EXPECT_EQ(semantic.transpose, row.transpose) << row.number;
        EXPECT_TRUE(semantic.atElementLocation) << row.number;
        // A null refusal marks a number as supported; the refused numbers carry the text of their
        // check here instead.
        EXPECT_EQ(semantic.refusal, nullptr) << row.number;
    }
}

// The exception expected for a refused number: check is compared with its condition text and code
// with its error code.
struct Refusal {
    std::int32_t number;
    std::string check;
    std::int32_t code;
};

// Passes only if the call raises a Jt::StdException with this exact condition and code. An
// exception of another type is not caught here and fails the test that called the helper.
void expectRaises(const Semantic& semantic, std::int32_t paramType, bool hasState,
                  const std::string& check, std::int32_t code, const std::string& what) {
    try {
        requireSemanticApplicable(semantic, paramType, hasState);
        ADD_FAILURE() << what << " raised nothing";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), check) << what;
        EXPECT_EQ(error.code(), code) << what;
        // The reported function is the same constant for refused numbers, wrong types and missing
        // state, so the origin does not tell these cases apart; the condition and code do.
        EXPECT_EQ(error.function(), applyGLSLParameterSignature) << what;
    }
}

TEST(ShaderSemantics, RefusedNumbersRaiseTheirChecksWhateverTheType) {
    const std::string direct = "GLSL has direct access to GL state!";
    const std::string unknown = "Unknown parameter type";
    const std::string inappropriate = "Inappropriate value semantic for GLSL";
    // Many rows sit just outside a supported range. 1499 and 1508 border the block 1500 to 1507,
    // which has its own message. 1714 would be coordinate 4 of unit 1, though coordinates end at
    // 3, and 1780 and 3108 would be unit 8, though units end at 7. 111 would be an eleventh
    // property of light 0, one past the last at 110, and 260 would be the first property of light
    // 8.
    const std::vector<Refusal> rows = {
        {31, direct, 1},          {32, direct, 1},    {34, direct, 1},    {36, direct, 1},
        {39, direct, 1},          {41, direct, 1},    {44, direct, 1},    {46, direct, 1},
        {49, direct, 1},          {86, "0", 5},       {87, "0", 5},       {1500, inappropriate, 1},
        {1507, inappropriate, 1}, {74, unknown, 1},   {88, unknown, 1},   {3008, unknown, 1},
        {111, unknown, 1},        {260, unknown, 1},  {0, unknown, 1},    {-5, unknown, 1},
        {50, unknown, 1},         {1499, unknown, 1}, {1508, unknown, 1}, {1714, unknown, 1},
        {1780, unknown, 1},       {2080, unknown, 1}, {3108, unknown, 1}, {3400, unknown, 1},
        {251, unknown, 1},        {651, unknown, 1},  {1051, unknown, 1}, {98, unknown, 1},
        {498, unknown, 1},
    };
    for (const Refusal& row : rows) {
        const Semantic semantic = describeSemantic(row.number);
        // Must come before the text comparison, since a null pointer cannot be compared with a
        // std::string. It also ends the whole test, so later rows are not tried.
        ASSERT_NE(semantic.refusal, nullptr) << row.number;
        EXPECT_EQ(semantic.refusal, row.check) << row.number;
        // State is supplied and the type varies, so neither can be the cause of the exception: a
        // refusal has to win over both of the other checks.
        for (const std::int32_t type :
             {std::int32_t{JT_PARAMTYPE_MATRIX_4X4}, std::int32_t{JT_PARAMTYPE_V4F}, 0})
            expectRaises(semantic, type, true, row.check, row.code,
                         "semantic " + std::to_string(row.number));
    }
}

TEST(ShaderSemantics, TextureSemanticsNameTheirUnitAndCoordinate) {
    struct Row {
        std::int32_t number;
        SemanticValue value;
        std::int32_t requiredType;
        UniformSetter setter;
        std::int32_t unit;
        std::int32_t coordinate;
    };
    // Plane numbers are a base of 1700 or 2000 plus ten times the unit plus the coordinate: 1712
    // is 1700 + 10 + 2, so unit 1 and coordinate 2, and 2012 decodes to the same pair. The other
    // groups add just the unit to their base, as 3102 does for unit 2, and leave the coordinate at
    // 0.
    const std::vector<Row> rows = {
        {1700, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, 0, 0},
        {1712, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, 1, 2},
        {2012, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, 1, 2},
        {1773, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, 7, 3},
        {2073, TexCoordGenPlane, JT_PARAMTYPE_V4F, Uniform4fv, 7, 3},
        {3000, TextureMatrix, JT_PARAMTYPE_MATRIX_4X4, UniformMatrix4fv, 0, 0},
        {3007, TextureMatrix, JT_PARAMTYPE_MATRIX_4X4, UniformMatrix4fv, 7, 0},
        {3102, TextureSize, JT_PARAMTYPE_V4F, Uniform4fv, 2, 0},
        {3202, TextureSizeReciprocal, JT_PARAMTYPE_V4F, Uniform4fv, 2, 0},
        {3305, TextureColor, JT_PARAMTYPE_V4F, Uniform4fv, 5, 0},
    };
    for (const Row& row : rows) {
        const Semantic semantic = describeSemantic(row.number);
        EXPECT_EQ(semantic.value, row.value) << row.number;
        EXPECT_EQ(semantic.requiredType, row.requiredType) << row.number;
        EXPECT_TRUE(semantic.needsState) << row.number;
        EXPECT_EQ(semantic.setter, row.setter) << row.number;
        EXPECT_FALSE(semantic.transpose) << row.number;
        EXPECT_EQ(semantic.unit, row.unit) << row.number;
        EXPECT_EQ(semantic.coordinate, row.coordinate) << row.number;
        EXPECT_TRUE(semantic.atElementLocation) << row.number;
    }
}

TEST(ShaderSemantics, LightSemanticsNameTheirListLightAndProperty) {
    struct Row {
        std::int32_t number;
        SemanticValue value;
        std::int32_t requiredType;
        UniformSetter setter;
        LightList list;
        std::int32_t light;
        LightKind kind;
    };
    // A light number is a base plus twenty times the light plus the property. The base picks the
    // list: 100 for view, 500 for model and 900 for world. So 650 is 500 + 7 * 20 + 10, property
    // 10 of light 7 in the model list. Attenuation is the odd row: the parameter must be a
    // four-float vector, yet only three floats are set.
    const std::vector<Row> rows = {
        {100, LightDiffuse, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0, LightKind::Any},
        {120, LightDiffuse, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 1, LightKind::Any},
        {101, LightSpecular, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0, LightKind::Any},
        {102, LightAmbient, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0, LightKind::Any},
        {103, LightAttenuation, JT_PARAMTYPE_V4F, Uniform3fv, LightList::View, 0, LightKind::Point},
        {104, LightPosition, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0, LightKind::Point},
        {105, LightDirection, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0,
         LightKind::Infinite},
        {106, LightSpotDirection, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0,
         LightKind::Point},
        {107, LightSpotCutoff, JT_PARAMTYPE_FLOAT, Uniform1f, LightList::View, 0, LightKind::Point},
        {108, LightSpotCosCutoff, JT_PARAMTYPE_FLOAT, Uniform1f, LightList::View, 0,
         LightKind::Point},
        {109, LightSpotExponent, JT_PARAMTYPE_FLOAT, Uniform1f, LightList::View, 0,
         LightKind::Point},
        {110, LightAuxiliary, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 0, LightKind::Any},
        {250, LightAuxiliary, JT_PARAMTYPE_V4F, Uniform4fv, LightList::View, 7, LightKind::Any},
        {504, LightPosition, JT_PARAMTYPE_V4F, Uniform4fv, LightList::Model, 0, LightKind::Point},
        {650, LightAuxiliary, JT_PARAMTYPE_V4F, Uniform4fv, LightList::Model, 7, LightKind::Any},
        {904, LightPosition, JT_PARAMTYPE_V4F, Uniform4fv, LightList::World, 0, LightKind::Point},
        {1040, LightDiffuse, JT_PARAMTYPE_V4F, Uniform4fv, LightList::World, 7, LightKind::Any},
    };
    for (const Row& row : rows) {
        const Semantic semantic = describeSemantic(row.number);
        EXPECT_EQ(semantic.value, row.value) << row.number;
        EXPECT_EQ(semantic.requiredType, row.requiredType) << row.number;
        EXPECT_EQ(semantic.setter, row.setter) << row.number;
        EXPECT_EQ(semantic.lightList, row.list) << row.number;
        EXPECT_EQ(semantic.light, row.light) << row.number;
        // The kind says which lights the property applies to: a position belongs to point lights
        // and a direction to infinite ones, while colours fit any light.
        EXPECT_EQ(semantic.lightKind, row.kind) << row.number;
        EXPECT_FALSE(semantic.needsState) << row.number;
        // Light properties go to the location given, without the element index.
        EXPECT_FALSE(semantic.atElementLocation) << row.number;
    }
}

TEST(ShaderSemantics, LightCountsAreIntegersSetAsFloatsAtTheElementLocation) {
    // Each count sits one below the first light number of its list: 99 before 100, 499 before 500
    // and 899 before 900.
    const std::vector<std::pair<std::int32_t, LightList>> rows = {
        {99, LightList::View}, {499, LightList::Model}, {899, LightList::World}};
    for (const auto& [number, list] : rows) {
        const Semantic semantic = describeSemantic(number);
        EXPECT_EQ(semantic.value, LightCount) << number;
        EXPECT_EQ(semantic.requiredType, JT_PARAMTYPE_INT) << number;
        // The required type and the setter differ on purpose in this check: the parameter is
        // declared as an integer, but its uniform is set through the float call.
        EXPECT_EQ(semantic.setter, Uniform1f) << number;
        EXPECT_EQ(semantic.lightList, list) << number;
        EXPECT_TRUE(semantic.atElementLocation) << number;
    }
}

TEST(ShaderSemantics, TheTypeIsCheckedBeforeTheState) {
    struct Row {
        std::int32_t number;
        std::int32_t type;
        bool hasState;
        std::string check;
        std::int32_t code;
    };
    // Rows 79 and 76 break both rules at once, with a wrong type and no state, and must report the
    // type. Rows 84 and 81 accept any type, so only the state can fail; they raise the same
    // condition with different codes, 1 and 5, so the code cannot be derived from the condition
    // text.
    const std::vector<Row> rows = {
        {35, JT_PARAMTYPE_V4F, true, "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1},
        {79, JT_PARAMTYPE_V4F, false, "rParm.eParamType == JT_PARAMTYPE_FLOAT", 1},
        {76, JT_PARAMTYPE_V3F, false, "rParm.eParamType == JT_PARAMTYPE_V4F", 1},
        {100, JT_PARAMTYPE_FLOAT, false, "rParm.eParamType == JT_PARAMTYPE_V4F", 1},
        {107, JT_PARAMTYPE_V4F, false, "rParm.eParamType == JT_PARAMTYPE_FLOAT", 1},
        {99, JT_PARAMTYPE_FLOAT, false, "rParm.eParamType == JT_PARAMTYPE_INT", 1},
        {3003, JT_PARAMTYPE_V4F, true, "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1},
        {84, JT_PARAMTYPE_FLOAT, false, "pState", 1},
        {70, JT_PARAMTYPE_MATRIX_4X4, false, "pState", 1},
        {3102, JT_PARAMTYPE_V4F, false, "pState", 1},
        {81, JT_PARAMTYPE_FLOAT, false, "pState", 5},
    };
    for (const Row& row : rows)
        expectRaises(describeSemantic(row.number), row.type, row.hasState, row.check, row.code,
                     "semantic " + std::to_string(row.number));
}

TEST(ShaderSemantics, ApplicableSemanticsRaiseNothing) {
    struct Row {
        std::int32_t number;
        std::int32_t type;
        bool hasState;
    };
    // Semantics that need no state must pass without it, such as 30 and 104. Rows 81, 82, 83 and
    // 85 get unrelated types, including 0, to show that a requiredType of 0 switches the type
    // check off.
    const std::vector<Row> rows = {
        {30, JT_PARAMTYPE_MATRIX_4X4, false},
        {82, JT_PARAMTYPE_BOOL, false},
        {83, 0, false},
        {81, JT_PARAMTYPE_INT, true},
        {85, JT_PARAMTYPE_V4F, true},
        {104, JT_PARAMTYPE_V4F, false},
        {899, JT_PARAMTYPE_INT, false},
        {2012, JT_PARAMTYPE_V4F, true},
    };
    for (const Row& row : rows)
        EXPECT_NO_THROW(
            requireSemanticApplicable(describeSemantic(row.number), row.type, row.hasState))
            << row.number;
}

} // namespace shader_semantics_test
