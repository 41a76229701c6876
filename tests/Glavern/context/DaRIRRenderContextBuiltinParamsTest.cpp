/*
 * Checks which value each numeric parameter semantic puts into a uniform: a semantic is applied to
 * a uniform of one small GLSL program, and the uniform is read back and compared with its source.
 * The fixture binds the program, fills a state with material, fog, effect and transform attributes
 * of distinct values, and gives the context a view matrix, so a value taken from the wrong source
 * shows as a mismatch. Tests pass that state, a bare one or none, which separates attribute
 * values, defaults and values held by the context itself. The last two tests paint with the
 * program and compare colours instead of uniforms.
 */
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtXform.h"
#include "tests/Glavern/context/ShaderParamsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace builtin_params_test {

// The output depends on each of the uniforms, because a GLSL compiler may drop an unused one,
// which would then have no location to set. Uniforms start at zero after linking, so a test that
// sets only value paints exactly that colour.
constexpr const char* builtinsSource = "#version 130\n"
                                       "uniform mat4 view;\n"
                                       "uniform mat4 model;\n"
                                       "uniform vec4 value;\n"
                                       "uniform float number;\n"
                                       "uniform int whole;\n"
                                       "out vec4 colour;\n"
                                       "void main() {\n"
                                       "    colour = value + vec4(number + float(whole))\n"
                                       "        + view * model * vec4(0.0, 0.0, 0.0, 1.0);\n"
                                       "}\n";

using Matrix = JtSquareMatrix<float, 4>;
using Vec4 = std::array<float, 4>;

// The offsets go into row 3, which is elements 12 to 14 of the flat storage. GL reads the same 16
// floats column by column, so there they form the fourth column, where a matrix times a column
// vector expects a translation.
Matrix translation(float x, float y, float z) {
    // A default-constructed matrix is the identity, so only the offsets have to be written.
    Matrix matrix;
    matrix(3, 0) = x;
    matrix(3, 1) = y;
    matrix(3, 2) = z;
    return matrix;
}

Matrix transposed(const Matrix& matrix) {
    Matrix result;
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            result(r, c) = matrix(c, r);
    return result;
}

// A view of scale 2 and translation: invertible, and not its own transpose.
Matrix viewMatrix() {
    Matrix view = translation(0.25f, -1, 3);
    view(0, 0) = 2;
    // This entry has no counterpart at (1, 0), so the upper 3x3 part is asymmetric as well. Its
    // determinant stays 2 * 1 * 1 = 2, which keeps the matrix invertible.
    view(0, 1) = 1;
    return view;
}

// The attributes are kept as members as well as in the state. Both refer to the same objects, so a
// test can take its expected values from a member, or change model_ later and have the state see
// it.
class BuiltinParams : public ShaderParamsTest {
protected:
    // A failed ASSERT ends the set-up, and GoogleTest then skips the test body, so no test runs on
    // a half-filled state.
    void SetUp() override {
        ShaderParamsTest::SetUp();
        bindProgram(1, builtinsSource);
        material_ = makeJtRef<JtMaterial>();
        // At each position the four colours hold four different numbers, for example 0.1, 0.25,
        // 0.9 and 0.05 for red, so two swapped semantics cannot pass.
        ASSERT_TRUE(material_->setEmissionColor({0.1f, 0.2f, 0.3f, 0.4f}));
        ASSERT_TRUE(material_->setDiffuseColor({0.25f, 0.5f, 0.75f, 1}));
        ASSERT_TRUE(material_->setSpecularColor({0.9f, 0.8f, 0.7f, 0.6f}));
        ASSERT_TRUE(material_->setAmbientColor({0.05f, 0.15f, 0.25f, 0.35f}));
        ASSERT_TRUE(material_->setShininess(37));
        ASSERT_TRUE(state_.setAttribute(JtState::s_iPosMtl, material_));
        fog_ = makeJtRef<JtFog>();
        ASSERT_TRUE(fog_->setColor({0.5f, 0.25f, 1, 0.75f}));
        ASSERT_TRUE(state_.setAttribute(JtState::s_iPosFog, fog_));
        effects_ = makeJtRef<JtShaderEffects>();
        effects_->setFirstParameter(1.5f);
        effects_->setSecondParameter(-2.5f);
        ASSERT_TRUE(state_.setAttribute(JtState::s_iPosShadFX, effects_));
        Matrix model = translation(0.5f, 0.25f, 0);
        // The y scale of 3, together with the translation, makes the model, its transpose, its
        // inverse and the transposed inverse four different matrices.
        model(1, 1) = 3;
        model_ = makeJtRef<JtXform>();
        // JtXform takes doubles, so the float model is widened element by element. The conversion
        // from float to double is exact, and the float copy kept in modelMatrix_ remains a valid
        // expectation.
        JtXform::Matrix doubleModel;
        for (std::size_t k = 0; k < 16; ++k)
            doubleModel[k] = model[k];
        model_->setMatrix(doubleModel);
        modelMatrix_ = model;
        ASSERT_TRUE(state_.setAttribute(JtState::s_iPosXform, model_));
        // The view is set on the context and not in the state, so it is the same whichever state a
        // test passes.
        ASSERT_TRUE(rc().setViewMatrix(viewMatrix()));
    }

    // The uniform keeps its value between calls: a semantic that sets nothing would return the
    // result of the call before it.
    Vec4 applied(std::int32_t semantic, const JtState* state) {
        apply(semanticParam("value", JT_PARAMTYPE_V4F, semantic), state);
        return vec4("value");
    }
    // The record type is a parameter because it need not match the uniform, which is a float
    // throughout: semantic 84 goes with an integer type and 81 even with a two-integer vector
    // type.
    float appliedNumber(std::int32_t semantic, std::int32_t type, const JtState* state) {
        apply(semanticParam("number", type, semantic), state);
        return floats("number")[0];
    }

    JtState state_;
    JtRef<JtMaterial> material_;
    JtRef<JtFog> fog_;
    JtRef<JtShaderEffects> effects_;
    JtRef<JtXform> model_;
    Matrix modelMatrix_;
};

// Pairs a semantic with the function that builds its expected matrix. Each function receives both
// the view and the model and ignores the one it does not need.
struct MatrixCase {
    std::int32_t semantic;
    std::function<Matrix(const Matrix& view, const Matrix& model)> expected;
};

TEST_F(BuiltinParams, ViewAndModelMatricesAreSetAsKeptOrTransposedOrInverted) {
    // The inversion works in place and reports whether it succeeded, so it runs on a copy, and a
    // singular input fails the test instead of giving a wrong expectation.
    const auto inverse = [](const Matrix& matrix) {
        Matrix inverted = matrix;
        EXPECT_TRUE(inverted.invert());
        return inverted;
    };
    // The view answers to 30, 35, 40 and 45 as kept, transposed, inverted, and inverted then
    // transposed; the model answers to 70 to 73 in the same order. With 35, for instance, the
    // view's offsets 0.25, -1 and 3 move from elements 12, 13 and 14 to elements 3, 7 and 11.
    const std::vector<MatrixCase> cases = {
        {30, [](const Matrix& v, const Matrix&) { return v; }},
        {35, [](const Matrix& v, const Matrix&) { return transposed(v); }},
        {40, [&](const Matrix& v, const Matrix&) { return inverse(v); }},
        {45, [&](const Matrix& v, const Matrix&) { return transposed(inverse(v)); }},
        {70, [](const Matrix&, const Matrix& m) { return m; }},
        {71, [](const Matrix&, const Matrix& m) { return transposed(m); }},
        {72, [&](const Matrix&, const Matrix& m) { return inverse(m); }},
        {73, [&](const Matrix&, const Matrix& m) { return transposed(inverse(m)); }},
    };
    for (const MatrixCase& c : cases) {
        // The model's semantics go to the uniform named view too: the semantic selects the source,
        // not the name of the uniform.
        apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, c.semantic), &state_);
        const auto read = floats("view");
        const Matrix expected = c.expected(viewMatrix(), modelMatrix_);
        for (std::size_t k = 0; k < 16; ++k)
            EXPECT_FLOAT_EQ(read[k], expected[k]) << "semantic " << c.semantic << " element " << k;
    }
}

// Semantics 75 to 78 give the emission, diffuse, specular and ambient colours in that order, and
// 79 the shininess. Each of them reads the attribute from the state that is passed with the
// record.
TEST_F(BuiltinParams, StateColoursAndNumbersAreSetFromTheirAttributes) {
    EXPECT_EQ(applied(75, &state_), material_->emissionColor());
    EXPECT_EQ(applied(76, &state_), material_->diffuseColor());
    EXPECT_EQ(applied(77, &state_), material_->specularColor());
    EXPECT_EQ(applied(78, &state_), material_->ambientColor());
    EXPECT_EQ(appliedNumber(79, JT_PARAMTYPE_FLOAT, &state_), 37.0f);
    EXPECT_EQ(applied(80, &state_), fog_->color());
    EXPECT_EQ(appliedNumber(85, JT_PARAMTYPE_FLOAT, &state_), 1.5f);
    // The numbering runs against the order of the parameters: 85 is the first and 84 the second.
    // The integer record type does not truncate the value, so -2.5 keeps its fraction.
    EXPECT_EQ(appliedNumber(84, JT_PARAMTYPE_INT, &state_), -2.5f);

    // The separate-specular switch of the draw style, any record type.
    EXPECT_EQ(appliedNumber(81, JT_PARAMTYPE_V2I, &state_), 0.0f);
    // Up to here the state has no draw style, which reads as 0. With the flag set in a draw style
    // the same semantic gives 1.
    auto style = makeJtRef<JtDrawStyle>();
    style->setFlag(JtDrawStyle::s_uSeparateSpecularFlag, true);
    ASSERT_TRUE(state_.setAttribute(JtState::s_iPosDStyle, style));
    EXPECT_EQ(appliedNumber(81, JT_PARAMTYPE_FLOAT, &state_), 1.0f);
}

// A missing material gives the values of a default-constructed one, a missing fog gives four zeros
// including alpha, and a missing transform gives the identity.
TEST_F(BuiltinParams, AStateWithoutTheAttributeGivesItsDefaults) {
    const JtState bare;
    const auto defaults = makeJtRef<JtMaterial>();
    EXPECT_EQ(applied(76, &bare), defaults->diffuseColor());
    EXPECT_EQ(applied(80, &bare), (Vec4{}));
    apply(semanticParam("model", JT_PARAMTYPE_MATRIX_4X4, 70), &bare);
    EXPECT_EQ(floats("model"), Matrix().elements());
}

TEST_F(BuiltinParams, ContextColoursNeedNoState) {
    // Semantics 82 and 83 read colours set on the context, so they accept a null state, whereas
    // those that read an attribute raise an error for it.
    ASSERT_TRUE(rc().setAmbientLightColor({0.3f, 0.6f, 0.9f, 1}));
    EXPECT_EQ(applied(82, nullptr), (Vec4{0.3f, 0.6f, 0.9f, 1}));
    ASSERT_TRUE(rc().setBackgroundColor({0.125f, 0.25f, 0.5f, 0.0f}));
    EXPECT_EQ(applied(83, nullptr), (Vec4{0.125f, 0.25f, 0.5f, 0.0f}));
}

// The semantic contains the texture unit: 3100 plus the unit is the size, 3200 plus the unit its
// reciprocal. For unit 2 with a 32 x 16 image, 3102 gives 32, 16, 1, 1 and 3202 gives 1/32, 1/16,
// 1, 1.
TEST_F(BuiltinParams, TextureSizesComeFromTheImageOfTheUnit) {
    auto image = makeJtRef<JtTexImage>();
    ASSERT_TRUE(image->setSize(32, 16));
    ASSERT_TRUE(state_.setTexImage(2, image));
    EXPECT_EQ(applied(3102, &state_), (Vec4{32, 16, 1, 1}));
    EXPECT_EQ(applied(3202, &state_), (Vec4{1.0f / 32, 1.0f / 16, 1, 1}));
    // A unit without an image has no extent: the reciprocals are infinite.
    EXPECT_EQ(applied(3105, &state_), (Vec4{0, 0, 0, 1}));
    // The depth of a missing image counts as 0 too, so the third reciprocal is infinite like the
    // first, while the fourth component stays 1.
    const Vec4 reciprocal = applied(3205, &state_);
    EXPECT_TRUE(std::isinf(reciprocal[0]) && std::isinf(reciprocal[2]));
    EXPECT_EQ(reciprocal[3], 1.0f);
}

TEST_F(BuiltinParams, ACubeMapReportsTheSizeOfItsFirstFace) {
    auto image = makeJtRef<JtTexImage>();
    ASSERT_TRUE(image->setSize(8, 4));
    ASSERT_TRUE(image->setTextureType(JtTexImage::texTypeCubeMap));
    // Six faces of 8 x 4 pixels with 3 bytes each make 576 bytes. The faces do not count as depth:
    // the third component read below is 1 and not 6.
    ASSERT_TRUE(image->setPixels(std::vector<std::uint8_t>(6 * 8 * 4 * 3, 0x40)));
    ASSERT_TRUE(state_.setTexImage(3, image));
    EXPECT_EQ(applied(3103, &state_), (Vec4{8, 4, 1, 1}));
    EXPECT_EQ(applied(3203, &state_), (Vec4{1.0f / 8, 1.0f / 4, 1, 1}));
}

TEST_F(BuiltinParams, TextureMatricesAreTheImagesTransformPreparedForItsType) {
    auto image = makeJtRef<JtTexImage>();
    ASSERT_TRUE(image->setSize(16, 8));
    // Translation, unequal scales and a rotation about a centre away from the origin are combined,
    // so leaving out one of them would change the matrix.
    image->setTranslation({0.25f, -0.5f});
    image->setScale({2, 4});
    image->setCenter({0.5f, 0.5f});
    image->setRotation(0.5f);
    ASSERT_TRUE(state_.setTexImage(1, image));
    apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, 3001), &state_);
    const Matrix flat = image->transform();
    // An identity here would let the loop below pass even if the image's transform were ignored.
    EXPECT_FALSE(flat.isIdentity());
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(floats("view")[k], flat[k]) << "element " << k;

    // A cube map's directions turn back by the view's rotation.
    ASSERT_TRUE(image->setTextureType(JtTexImage::texTypeCubeMap));
    apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, 3001), &state_);
    // The expected matrix goes through the context's own preConditionTexMatrix, with the size of
    // the image, so the loop shows that this step is applied to cube maps. The inequality shows
    // that the step really changes the matrix.
    Matrix prepared = image->transform();
    const std::int32_t size[2] = {16, 8};
    rc().preConditionTexMatrix(JtTexImage::texTypeCubeMap, size, prepared);
    EXPECT_NE(prepared, flat);
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(floats("view")[k], prepared[k]) << "cube map element " << k;

    // A unit without an image is untransformed.
    apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, 3006), &state_);
    EXPECT_EQ(floats("view"), Matrix().elements());
}

// 3300 plus the unit selects the blend colour. Unit 0 has no image here and gives four zeros,
// unlike the size semantics, whose fourth component stays 1.
TEST_F(BuiltinParams, TextureColoursAreTheBlendColoursOfTheImages) {
    auto image = makeJtRef<JtTexImage>();
    ASSERT_TRUE(image->setBlendColor({0.5f, 0.25f, 1, 0.75f}));
    ASSERT_TRUE(state_.setTexImage(7, image));
    EXPECT_EQ(applied(3307, &state_), (Vec4{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(applied(3300, &state_), (Vec4{}));
}

TEST_F(BuiltinParams, TexCoordPlanesOfBothNumberingsAreTheZeroPlane) {
    for (const std::int32_t semantic : {1712, 2012, 1700, 2073}) {
        // Writing 1, 2, 3, 4 first means that the zeros read afterwards come from the semantic and
        // are not left over from linking or from the previous round.
        apply(explicitParam("value", JT_PARAMTYPE_V4F, Vec4{1, 2, 3, 4}));
        EXPECT_EQ(applied(semantic, &state_), (Vec4{})) << semantic;
    }
}

// A record that must be refused, with the condition text and the code that the raised error has to
// carry. Without withState the record is applied with a null state.
struct RefusalCase {
    std::int32_t semantic;
    std::int32_t type;
    bool withState;
    const char* check;
    std::int32_t code;
};

TEST_F(BuiltinParams, RefusedRecordsRaiseTheirCheckAndLeaveTheUniform) {
    // The code depends on the semantic as well as on the check: a missing state raises 1 for
    // semantic 84 but 5 for 81. Numbers next to valid ones are refused too, such as 74 between 73
    // and 75, or 3008, which would mean unit 8.
    const std::vector<RefusalCase> cases = {
        {35, JT_PARAMTYPE_V4F, true, "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1},
        {76, JT_PARAMTYPE_V3F, true, "rParm.eParamType == JT_PARAMTYPE_V4F", 1},
        {79, JT_PARAMTYPE_V4F, true, "rParm.eParamType == JT_PARAMTYPE_FLOAT", 1},
        // The type check comes before the state check.
        {70, JT_PARAMTYPE_V4F, false, "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1},
        {84, JT_PARAMTYPE_V4F, false, "pState", 1},
        {81, JT_PARAMTYPE_V4F, false, "pState", 5},
        {3102, JT_PARAMTYPE_V4F, false, "pState", 1},
        {32, JT_PARAMTYPE_MATRIX_4X4, true, "GLSL has direct access to GL state!", 1},
        {47, JT_PARAMTYPE_V4F, true, "GLSL has direct access to GL state!", 1},
        {86, JT_PARAMTYPE_V4F, true, "0", 5},
        {1503, JT_PARAMTYPE_V4F, true, "Inappropriate value semantic for GLSL", 1},
        {74, JT_PARAMTYPE_V4F, true, "Unknown parameter type", 1},
        {88, JT_PARAMTYPE_V4F, true, "Unknown parameter type", 1},
        {3008, JT_PARAMTYPE_MATRIX_4X4, true, "Unknown parameter type", 1},
        {3001, JT_PARAMTYPE_V4F, true, "rParm.eParamType == JT_PARAMTYPE_MATRIX_4X4", 1},
        {3301, JT_PARAMTYPE_V4F, false, "pState", 1},
    };
    const Vec4 before{9, 8, 7, 6};
    for (const RefusalCase& c : cases) {
        // The value is written again for each case, so a case that changes the uniform cannot make
        // the following ones fail as well.
        apply(explicitParam("value", JT_PARAMTYPE_V4F, before));
        const std::string what = "semantic " + std::to_string(c.semantic);
        expectRaised(
            [&] {
                apply(semanticParam("value", c.type, c.semantic), c.withState ? &state_ : nullptr);
            },
            c.check, c.code, what);
        EXPECT_EQ(vec4("value"), before) << what;
    }
}

TEST_F(BuiltinParams, ASingularMatrixIsSetUnchangedAndANonFiniteOneRefused) {
    JtXform::Matrix flat;
    // Zeroing one diagonal entry of the identity makes the determinant 0, so there is no inverse.
    // The offset 4 marks the matrix: element 12 must come back as 4 and not as the -4 that an
    // inverted translation would have.
    flat(2, 2) = 0;
    flat(3, 0) = 4;
    model_->setMatrix(flat);
    apply(semanticParam("model", JT_PARAMTYPE_MATRIX_4X4, 72), &state_);
    EXPECT_EQ(floats("model")[12], 4.0f);
    EXPECT_EQ(floats("model")[10], 0.0f);

    Matrix broken = viewMatrix();
    // The context accepts a view with a NaN; the error is raised only when the semantic asks for
    // its inverse.
    broken(1, 2) = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(rc().setViewMatrix(broken));
    expectRaised([&] { apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, 40), &state_); },
                 "Jt::Math::isFinite(temp)", 1, "inverse of a NaN view");
}

TEST_F(BuiltinParams, AShaderPaintsTheMaterialAndFogColoursSetOnTheState) {
    // The two colours are (0.25, 0.5, 0.75, 1) and (0.5, 0.25, 1, 0.75). All components lie
    // between 0 and 1, so painting does not clamp them.
    for (const std::int32_t semantic : {76, 80}) {
        apply(semanticParam("value", JT_PARAMTYPE_V4F, semantic), &state_);
        // The view and model matrices left at zero add nothing.
        const Vec4 expected = semantic == 76 ? material_->diffuseColor() : fog_->color();
        expectColourNear(paintedColour(), storedColour(expected),
                         "semantic " + std::to_string(semantic));
    }
}

TEST_F(BuiltinParams, AShaderPaintsTheProductOfViewAndModelMatrices) {
    // The shader's product takes the origin to (0.25, 0.5, 0.75, 1) by the model, and the view
    // then adds (0.25, 0.125, 0). The sum (0.5, 0.625, 0.75, 1) stays within the range of a
    // colour, so it can be read from a pixel.
    ASSERT_TRUE(rc().setViewMatrix(translation(0.25f, 0.125f, 0)));
    model_->setMatrix(JtXform::Matrix(
        std::array<double, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25, 0.5, 0.75, 1}));
    apply(semanticParam("view", JT_PARAMTYPE_MATRIX_4X4, 30), &state_);
    apply(semanticParam("model", JT_PARAMTYPE_MATRIX_4X4, 70), &state_);
    // The origin moved by the model's and then the view's translation.
    expectColourNear(paintedColour(), storedColour({0.5f, 0.625f, 0.75f, 1}), "view × model");
}

} // namespace builtin_params_test
