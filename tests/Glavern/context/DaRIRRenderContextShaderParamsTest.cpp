/*
 * Sets uniforms and vertex attributes through a render context and compares what GL then returns,
 * so a value counts as set when the driver holds it and not when a call merely came back. A test
 * first binds a program built from one of the two sources below, then applies parameter records as
 * a set, applies one alone, or calls a typed setter by name or by location. Uniforms are zero
 * after linking, which is how a skipped record is told from an applied one. Refusals are matched
 * by condition text and code.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "tests/Glavern/context/ShaderParamsTest.h"
#include "tests/Glavern/context/TestRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace shader_params_test {

// One uniform of every parameter type, each read by the colour so that all stay active.
constexpr const char* everyTypeSource =
    "#version 140\n"
    "uniform bool b; uniform int i; uniform float f;\n"
    "uniform ivec2 i2; uniform ivec3 i3; uniform ivec4 i4;\n"
    "uniform vec2 f2; uniform vec3 f3; uniform vec4 f4;\n"
    "uniform mat2 m2; uniform mat3 m3; uniform mat4 m4;\n"
    "uniform sampler1D s1; uniform sampler2D s2; uniform sampler3D s3;\n"
    "uniform sampler2DRect sr; uniform samplerCube sc; uniform sampler2DShadow ss;\n"
    "uniform vec3 arr[4];\n"
    "out vec4 colour;\n"
    "void main() {\n"
    "    float sum = float(b) + float(i) + f + float(i2.y + i3.z + i4.w) + f2.y + f3.z + f4.w\n"
    "        + m2[1][1] + m3[2][2] + m4[3][3] + arr[2].x + arr[3].y;\n"
    "    colour = vec4(sum) + texture(s1, 0.5) + texture(s2, vec2(0.5)) + texture(s3, "
    "vec3(0.5))\n"
    "        + texture(sr, vec2(0.5)) + texture(sc, vec3(1.0)) + vec4(texture(ss, vec3(0.5)));\n"
    "}\n";

// The std140 layout fixes the offsets: a vec4 takes 16 bytes, so first lies at 0 and second at 16.
// The other three uniforms stay in the default block, where they have locations instead. All five
// are summed into colour, because a linker may drop a uniform that is not read.
constexpr const char* blockSource = "#version 140\n"
                                    "layout(std140) uniform Block { vec4 first; vec4 second; };\n"
                                    "uniform vec4 loose;\n"
                                    "uniform vec4 tint;\n"
                                    "uniform vec4 g_tint;\n"
                                    "out vec4 colour;\n"
                                    "void main() { colour = first + second + loose + tint + "
                                    "g_tint; }\n";

// Sixteen consecutive values, enough for a 4x4 matrix: ramp(1) gives 1 to 16. No two elements are
// equal, so a transposed or shifted matrix cannot read back the same.
std::array<float, 16> ramp(float start) {
    std::array<float, 16> values{};
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = start + static_cast<float>(k);
    return values;
}

// One row of the type table. The integer flag picks both the element type written into the record
// and the query compared afterwards; components says how many of the sixteen supplied values the
// uniform really holds.
struct TypeCase {
    const char* name;
    std::int32_t type;
    bool integer;
    std::size_t components;
};

class ShaderParams : public ShaderParamsTest {};

// Records what the group's lock word reads while each record is applied.
class LockWatchingContext : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    // Runs once per record that gets as far as being applied. A 4x4 matrix makes it raise in the
    // middle of a set, after the lock word is noted but before anything reaches GL.
    void _applyGLSLParameter(std::int32_t location, const Jt::ShaderParam& param,
                             const JtState* state) const override {
        // Noted before the possible throw, so a refused record is counted too.
        lockWords.push_back(group().lockWord());
        if (param.eParamType == JT_PARAMTYPE_MATRIX_4X4)
            throw Jt::makeStdException("apply", "refused", 1);
        // The qualified call bypasses virtual dispatch; an unqualified one would come straight
        // back to this override.
        DaRIRRenderContext::_applyGLSLParameter(location, param, state);
    }
    // Mutable because the override that fills it is const.
    mutable std::vector<std::uint32_t> lockWords;
};

// Covers the whole type table in a single set, so a record that disturbs the uniform of another
// shows up as well. Writing and reading back are separate loops for that reason: comparison starts
// after the last record is applied.
TEST_F(ShaderParams, ExplicitValuesOfEveryTypeReachTheirUniforms) {
    bindProgram(1, everyTypeSource);
    const std::vector<TypeCase> cases = {
        {"i", JT_PARAMTYPE_INT, true, 1},           {"f", JT_PARAMTYPE_FLOAT, false, 1},
        {"i2", JT_PARAMTYPE_V2I, true, 2},          {"i3", JT_PARAMTYPE_V3I, true, 3},
        {"i4", JT_PARAMTYPE_V4I, true, 4},          {"f2", JT_PARAMTYPE_V2F, false, 2},
        {"f3", JT_PARAMTYPE_V3F, false, 3},         {"f4", JT_PARAMTYPE_V4F, false, 4},
        {"m2", JT_PARAMTYPE_MATRIX_2X2, false, 4},  {"m3", JT_PARAMTYPE_MATRIX_3X3, false, 9},
        {"m4", JT_PARAMTYPE_MATRIX_4X4, false, 16},
    };
    Jt::ShaderParamSet set;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // Starts are 20 apart while a record carries 16 values, so no two ranges overlap: i starts
        // at 2, f at 22 and m4, the eleventh case, at 202. A value found in the wrong uniform
        // therefore tells where it came from.
        const float start = 2.0f + 20.0f * static_cast<float>(c);
        if (cases[c].integer) {
            std::array<std::int32_t, 16> values{};
            for (std::size_t k = 0; k < values.size(); ++k)
                values[k] = static_cast<std::int32_t>(start) + static_cast<std::int32_t>(k);
            set.append(explicitParam(cases[c].name, cases[c].type, values));
        } else {
            // The added half would be lost if a float went through an integer on its way. Halves
            // are exact in binary, so the comparison below needs no tolerance.
            set.append(explicitParam(cases[c].name, cases[c].type, ramp(start + 0.5f)));
        }
    }
    // Booleans are one byte; samplers take the unit they read.
    set.append(explicitParam("b", JT_PARAMTYPE_BOOL, std::uint8_t{1}));
    const std::vector<std::pair<const char*, std::int32_t>> samplers = {
        {"s1", JT_PARAMTYPE_SAMPLER_1D},   {"s2", JT_PARAMTYPE_SAMPLER_2D},
        {"s3", JT_PARAMTYPE_SAMPLER_3D},   {"sr", JT_PARAMTYPE_SAMPLER_RECT},
        {"sc", JT_PARAMTYPE_SAMPLER_CUBE}, {"ss", JT_PARAMTYPE_SAMPLER_2D_SHADOW},
    };
    // Units run from 1 to 6 and leave out 0, which is what an unset sampler reads.
    for (std::size_t s = 0; s < samplers.size(); ++s)
        set.append(
            explicitParam(samplers[s].first, samplers[s].second, static_cast<std::int32_t>(s + 1)));
    rc().bindShaderParams(1, set, nullptr);
    // GL refuses a glUniform call of the wrong type with an error and leaves the uniform alone, so
    // a wrong mapping would show here first.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    for (std::size_t c = 0; c < cases.size(); ++c) {
        // Must stay the same formula as in the loop that filled the set.
        const float start = 2.0f + 20.0f * static_cast<float>(c);
        const auto readInts = ints(cases[c].name);
        const auto readFloats = floats(cases[c].name);
        // Stops at the size of the type: i2 compares 2 and 3, the first two of its sixteen values
        // 42 to 57, and m3 compares nine.
        for (std::size_t k = 0; k < cases[c].components; ++k) {
            if (cases[c].integer)
                EXPECT_EQ(readInts[k], static_cast<GLint>(start) + static_cast<GLint>(k))
                    << cases[c].name << " component " << k;
            else
                EXPECT_EQ(readFloats[k], start + 0.5f + static_cast<float>(k))
                    << cases[c].name << " component " << k;
        }
    }
    EXPECT_EQ(ints("b")[0], 1);
    for (std::size_t s = 0; s < samplers.size(); ++s)
        EXPECT_EQ(ints(samplers[s].first)[0], static_cast<GLint>(s + 1)) << samplers[s].first;
}

// The record names the array as a whole and elementIndex picks the element, whether the uniform is
// found by name or given by location.
TEST_F(ShaderParams, AnArrayElementIsSetAtTheLocationOfItsIndex) {
    bindProgram(1, everyTypeSource);
    Jt::ShaderParam element = explicitParam("arr", JT_PARAMTYPE_V3F, std::array{7.0f, 8.0f, 9.0f});
    // The shader reads arr[2] and arr[3], and the highest index used keeps the array active up to
    // 3, so arr[0] can be queried below although main never reads it.
    element.elementIndex = 2;
    apply(element);
    EXPECT_EQ(floats("arr[2]")[0], 7.0f);
    EXPECT_EQ(floats("arr[2]")[2], 9.0f);
    // Element 0 still holds its initial zero; had the index been dropped, 7 would be here.
    EXPECT_EQ(floats("arr[0]")[0], 0.0f);

    // Straight at the location as well: location 10 and element 2 set location 12.
    ASSERT_EQ(location("arr[2]"), location("arr") + 2);
    // The location passed is that of the array, since the method adds the index itself. Passing
    // the location of arr[2] would count the 2 twice and end at arr[4], past the last element.
    rc()._applyGLSLParameter(location("arr"), element, nullptr);
    EXPECT_EQ(floats("arr[2]")[1], 8.0f);
}

TEST_F(ShaderParams, TypesWithoutAGLTypeSetNothingAndRaiseNothing) {
    bindProgram(1, everyTypeSource);
    // Zero, a negative number and two positive ones: a type number out of range must be as
    // harmless as one that is merely not mapped.
    for (const std::int32_t type : {18, 0, -3, 20}) {
        apply(explicitParam("i", type, std::int32_t{42}));
        EXPECT_EQ(ints("i")[0], 0) << "type " << type;
    }
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// All five records carry the same value, so a uniform that reads zero was skipped and not set to
// something else. The one record to be applied comes last, which shows that a skipped record does
// not end the set.
TEST_F(ShaderParams, OnlyUniformRecordsMeantToBeAppliedAndNotBuiltInNamesAreApplied) {
    bindProgram(1, blockSource);
    const std::array<float, 4> value{0.25f, 0.5f, 0.75f, 1.0f};
    Jt::ShaderParamSet set;
    set.append(explicitParam("gl_Color", JT_PARAMTYPE_V4F, value));
    // An active uniform of this program, so the lookup would succeed; its name alone keeps it at
    // zero.
    set.append(explicitParam("g_tint", JT_PARAMTYPE_V4F, value));
    Jt::ShaderParam attribute = explicitParam("loose", JT_PARAMTYPE_V4F, value);
    // The name matches an active uniform, so the class is what keeps this record out.
    attribute.paramClass = Jt::ShaderParam::vertexAttribClass;
    set.append(attribute);
    Jt::ShaderParam held = explicitParam("loose", JT_PARAMTYPE_V4F, value);
    // Same name, and now the uniform class as well: the zero word is the sole reason left to skip
    // it.
    held.applyWord = 0;
    set.append(held);
    set.append(explicitParam("tint", JT_PARAMTYPE_V4F, value));
    rc().bindShaderParams(1, set, nullptr);
    EXPECT_EQ(vec4("tint"), value);
    EXPECT_EQ(vec4("g_tint"), (std::array<float, 4>{}));
    EXPECT_EQ(vec4("loose"), (std::array<float, 4>{}));
}

TEST_F(ShaderParams, ASetGoesToTheBoundProgramWhateverHandleItNames) {
    bindProgram(2, blockSource);
    // The second bind leaves program 1 current while handle 2 stays defined, so the handle given
    // below is valid but not the bound one.
    const GLuint second = bindProgram(1, everyTypeSource);
    Jt::ShaderParamSet set;
    set.append(explicitParam("f", JT_PARAMTYPE_FLOAT, 3.5f));
    // The source of handle 2 has no uniform f. Had the set followed its handle, the 3.5 would have
    // gone nowhere and f would read zero.
    rc().bindShaderParams(2, set, nullptr);
    EXPECT_EQ(rc().activeGLSLProgram(), second);
    EXPECT_EQ(floats("f")[0], 3.5f);
}

TEST_F(ShaderParams, TheGroupIsReadLockedWhileASetIsAppliedAndFreedWhenOneFails) {
    // The override that records lives in this object, so it is this context and not rc() that
    // defines, binds and applies.
    auto watching = makeJtRef<LockWatchingContext>(gl());
    watching->defineShader(1, Jt::VtxShader, shaderParamsVertexSource);
    watching->defineShader(1, Jt::FragShader, everyTypeSource);
    watching->bindShader(1);
    Jt::ShaderParamSet set;
    set.append(explicitParam("f", JT_PARAMTYPE_FLOAT, 1.0f));
    // The matrix stands between two harmless records: the one before it shows what was done by
    // then, the one after it that the set stops.
    set.append(explicitParam("m4", JT_PARAMTYPE_MATRIX_4X4, ramp(1)));
    set.append(explicitParam("i", JT_PARAMTYPE_INT, std::int32_t{5}));
    EXPECT_THROW(watching->bindShaderParams(1, set, nullptr), Jt::StdException);
    // The first record was applied under the read lock, the second raised, the third was not
    // reached; the lock is free again.
    ASSERT_EQ(watching->lockWords.size(), 2u);
    EXPECT_NE(watching->lockWords[0], 0u);
    // Read after the exception has left bindShaderParams, so the lock must be released on the way
    // out by unwinding as well as at a normal end.
    EXPECT_EQ(watching->group().lockWord(), 0u);
    GLfloat applied = 0;
    // A set that fails is not rolled back: the record applied before the failure keeps its effect.
    glGetUniformfv(watching->activeGLSLProgram(),
                   glGetUniformLocation(watching->activeGLSLProgram(), "f"), &applied);
    EXPECT_EQ(applied, 1.0f);
}

TEST_F(ShaderParams, SettersByNameBindTheShaderAndSetEachValueType) {
    bindProgram(2, blockSource);
    bindProgram(1, everyTypeSource);
    // Shader 2 is made active so that the first setter has to switch to shader 1 by itself.
    rc().bindShader(2);
    // The strict flag is on, so a misspelt uniform name raises here instead of passing unnoticed.
    rc().setUniShaderParam(1, "i", std::int32_t{-7}, true);
    EXPECT_EQ(rc().activeShader(), 1u);
    rc().setUniShaderParam(1, "f", 2.25f, true);
    rc().setUniShaderParam(1, "i4", JtFixedVec<int, 4>{1, -2, 3, -4}, true);
    rc().setUniShaderParam(1, "f4", JtFixedVec<float, 4>{0.5f, 1.5f, 2.5f, 3.5f}, true);
    JtSquareMatrix<float, 4> m4(ramp(1));
    rc().setUniShaderParam(1, "m4", m4, true);
    JtSquareMatrix<float, 3> m3;
    // Two entries off the diagonal without a mirror image: (0, 1) is element 1 and (2, 0) is
    // element 6, while a transposed upload would put them at 3 and 2.
    m3(0, 1) = 6;
    m3(2, 0) = -5;
    rc().setUniShaderParam(1, "m3", m3, true);

    EXPECT_EQ(ints("i")[0], -7);
    EXPECT_EQ(floats("f")[0], 2.25f);
    EXPECT_EQ(ints("i4")[3], -4);
    EXPECT_EQ(vec4("f4"), (std::array<float, 4>{0.5f, 1.5f, 2.5f, 3.5f}));
    // Equal element by element, so the matrix goes to GL in its stored order.
    EXPECT_EQ(floats("m4"), ramp(1));
    const auto read3 = floats("m3");
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(read3[k], m3[k]) << "m3 element " << k;
}

TEST_F(ShaderParams, SettersByLocationSetTheBoundProgram) {
    bindProgram(1, everyTypeSource);
    // The cast is needed because GL locations are signed and the setters take unsigned ones; GL's
    // -1 for an unknown name becomes 0xFFFFFFFF.
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("i")), std::int32_t{11});
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("f")), -0.75f);
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("i4")),
                           JtFixedVec<int, 4>{4, 3, 2, 1});
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("f4")),
                           JtFixedVec<float, 4>{1, 2, 3, 4});
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("m4")),
                           JtSquareMatrix<float, 4>(ramp(-8)));
    JtSquareMatrix<float, 3> m3;
    // Stored at 1 * 3 + 2 = 5, the element read back below; to GL that is column 1, row 2.
    m3(1, 2) = 9;
    rc().setUniShaderParam(static_cast<std::uint32_t>(location("m3")), m3);
    EXPECT_EQ(ints("i")[0], 11);
    EXPECT_EQ(floats("f")[0], -0.75f);
    EXPECT_EQ(ints("i4")[0], 4);
    EXPECT_EQ(vec4("f4"), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(floats("m4"), ramp(-8));
    EXPECT_EQ(floats("m3")[5], 9.0f);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(ShaderParams, ANameTheProgramLacksIsIgnoredUnlessStrict) {
    bindProgram(1, everyTypeSource);
    // The lookup itself never raises for an unknown name; it passes on GL's -1 as an unsigned
    // number.
    EXPECT_EQ(rc().uniShaderParamLoc(1, "missing"), 0xFFFFFFFFu);
    rc().setUniShaderParam(1, "missing", 1.0f, false);
    rc().setUniShaderParam(1, "missing", JtFixedVec<float, 4>{}, false);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    expectRaised([&] { rc().setUniShaderParam(1, "missing", std::int32_t{1}, true); },
                 "!bStrict || iGLSLParam != -1", 5, "strict int");
    expectRaised([&] { rc().setUniShaderParam(1, "missing", JtSquareMatrix<float, 3>(), true); },
                 "!bStrict || iGLSLParam != -1", 5, "strict mat3");
}

// Setters by location have no strict flag, so -1 is refused outright. GL would silently ignore a
// uniform at -1, which means the raise must come from the setter, and an attribute slot that large
// would leave a GL error, which the last line rules out.
TEST_F(ShaderParams, LocationAndSlotMinusOneAreRefusedBeforeAnyGLCall) {
    bindProgram(1, everyTypeSource);
    const std::uint32_t none = 0xFFFFFFFFu;
    expectRaised([&] { rc().setUniShaderParam(none, std::int32_t{1}); }, "iParamLoc != -1", 5,
                 "int");
    expectRaised([&] { rc().setUniShaderParam(none, 1.0f); }, "iParamLoc != -1", 5, "float");
    expectRaised([&] { rc().setUniShaderParam(none, JtSquareMatrix<float, 4>()); },
                 "iParamLoc != -1", 5, "mat4");
    expectRaised([&] { rc().setVtxAttrib(none, JtFixedVec<float, 4>{}); }, "iSlot != -1", 5,
                 "float attribute");
    expectRaised([&] { rc().setVtxAttrib(none, JtFixedVec<int, 4>{}); }, "iSlot != -1", 5,
                 "int attribute");
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(ShaderParams, OffsetsAreThoseOfTheUniformBlock) {
    bindProgram(1, blockSource);
    EXPECT_EQ(rc().uniShaderParamOff(1, "second"), 16u);
    EXPECT_EQ(rc().uniShaderParamOff(1, "first"), 0u);
    // A uniform of the default block has none, as GL reports; an unknown name neither.
    EXPECT_EQ(rc().uniShaderParamOff(1, "loose"), 0xFFFFFFFFu);
    EXPECT_EQ(rc().uniShaderParamOff(1, "missing"), 0xFFFFFFFFu);
    // Has a location but no offset, so an offset of -1 does not mean that the uniform is unknown.
    EXPECT_EQ(rc().uniShaderParamLoc(1, "loose"), static_cast<std::uint32_t>(location("loose")));
}

TEST_F(ShaderParams, VertexAttributesTakeConstantValues) {
    // Constant attribute values belong to the context and not to a program, so none is bound. Slot
    // 0 would not do, since in the compatibility profile it has no current value to query.
    rc().setVtxAttrib(5, JtFixedVec<float, 4>{0.5f, -1, 2, 4});
    std::array<GLfloat, 4> floatsRead{};
    glGetVertexAttribfv(5, GL_CURRENT_VERTEX_ATTRIB, floatsRead.data());
    EXPECT_EQ(floatsRead, (std::array<GLfloat, 4>{0.5f, -1, 2, 4}));
    rc().setVtxAttrib(6, JtFixedVec<int, 4>{-3, 7, 0, 9});
    std::array<GLint, 4> intsRead{};
    // The Iiv query reads the integers unconverted, which matches values set as integers.
    glGetVertexAttribIiv(6, GL_CURRENT_VERTEX_ATTRIB, intsRead.data());
    EXPECT_EQ(intsRead, (std::array<GLint, 4>{-3, 7, 0, 9}));
}

TEST_F(ShaderParams, WithNoProgramBoundASetRaisesWhatItsRecordsRaise) {
    rc().bindShader(0);
    Jt::ShaderParamSet set;
    set.append(explicitParam("f", JT_PARAMTYPE_FLOAT, 1.0f));
    EXPECT_NO_THROW(rc().bindShaderParams(0, set, nullptr));
    // A semantic record typed as a vector where a matrix is required. The refusal comes from the
    // record, so a missing program does not hide it.
    set.append(semanticParam("view", JT_PARAMTYPE_V4F, 30));
    expectRaised([&] { rc().bindShaderParams(0, set, nullptr); },
                 "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1, "no program");
    // GL refuses uniforms without a program; the setters do not ask (its error checks do).
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(ShaderParams, AContextWithoutShadersRefusesBeforeAnyGLCall) {
    // Never configured: no GL version, no entry points.
    auto bare = makeJtRef<TestRenderContext>();
    Jt::ShaderParamSet set;
    set.append(explicitParam("f", JT_PARAMTYPE_FLOAT, 1.0f));
    // The methods differ in what they ask for first: shader capability for a set, GL 2.0 for a
    // location or a setter, GL 3.1 for an offset.
    expectRaised([&] { bare->bindShaderParams(1, set, nullptr); }, "isShaderCapable()", 5,
                 "parameter set");
    expectRaised([&] { bare->uniShaderParamLoc(1, "f"); }, "isOGL20()", 5, "location");
    expectRaised([&] { bare->uniShaderParamOff(1, "f"); }, "isOGL31()", 5, "offset");
    // Not strict, yet it raises: the flag forgives a missing name, not a context without shaders.
    expectRaised([&] { bare->setUniShaderParam(1, "f", 1.0f, false); }, "isOGL20()", 5, "by name");
}

} // namespace shader_params_test
