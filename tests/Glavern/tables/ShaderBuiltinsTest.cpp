/*
 * Checks the helpers that prepare values for shader uniforms: matrix inversion, narrowing to
 * float, light colours, spot angles, light vectors and texture sizes. Most expected numbers are
 * worked by hand from modelMatrix or a plain translation, so a swapped row and column gives a
 * visibly wrong element. Matrices are indexed column by column, with the translation in elements
 * 12 to 14. The cases share only constants, so they can run in any order.
 */
#include "Glavern/tables/ShaderBuiltins.h"

#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace shader_builtins_test {

using namespace DaRIR;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Relies on a default-built Matrix4f being the identity, so only the translation column is filled
// in.
Matrix4f translation(float x, float y, float z) {
    Matrix4f m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Scales x by 2 and y by 4, turns a quarter about z (x goes to y) and moves by (5, -3, 7).
const Matrix4f modelMatrix({0, 2, 0, 0, -4, 0, 0, 0, 0, 0, 1, 0, 5, -3, 7, 1});

// The label goes into the failure text because the reported line is the same for every caller.
void expectNear(const Vec4f& actual, const Vec4f& expected, const char* what) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", component " << i;
}

TEST(ShaderBuiltins, InverseMatricesUndoTheirMatrix) {
    const Matrix4f inverse = invertedMatrix(modelMatrix);
    // Worked by hand: the inverse scales by 1/2 and 1/4, turns back and moves back.
    const Matrix4f expected({0, -0.25f, 0, 0, 0.5f, 0, 0, 0, 0, 0, 1, 0, 1.5f, 1.25f, -7, 1});
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(inverse[i], expected[i], 1e-6f) << "element " << i;
    // Multiplying back must give the identity, which tests the inverse without the hand-worked
    // numbers above.
    const Matrix4f product = modelMatrix.mult(inverse);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], Matrix4f()[i], 1e-6f) << "element " << i;
    // Whole-number translations invert without rounding, so exact equality is fair here.
    EXPECT_EQ(invertedMatrix(translation(10, 0, 0)), translation(-10, 0, 0));
}

TEST(ShaderBuiltins, TheInverseModelMatrixSetTransposedKeepsNormalsUpright) {
    // Semantic 73 sets the inverse with GL transposing it: the normal matrix. A normal taken
    // through it stays perpendicular to the surface's tangents taken through the model matrix.
    EXPECT_TRUE(describeSemantic(73).transpose);
    const Matrix4f inverse = invertedMatrix(modelMatrix);
    Matrix4f normalMatrix;
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            normalMatrix(r, c) = inverse(c, r);
    // A plane x + y = 0: tangent (1, -1, 0), normal (1, 1, 0).
    const Vec4f tangent = modelMatrix.multVecLeft({1, -1, 0, 0});
    // The tangent becomes (4, 2, 0) and the normal (-0.25, 0.5, 0), so their dot product is -1 + 1
    // = 0. The normal's w comes out as 1.5 + 1.25 = 2.75, which is why only three components enter
    // the product.
    const Vec4f normal = normalMatrix.multVecLeft({1, 1, 0, 0});
    EXPECT_NEAR(tangent[0] * normal[0] + tangent[1] * normal[1] + tangent[2] * normal[2], 0, 1e-6f);
    // The upper 3 × 3 part is the normal matrix; w picks up the translation and is not used.
    EXPECT_NEAR(normal[0], -0.25f, 1e-6f);
    EXPECT_NEAR(normal[1], 0.5f, 1e-6f);
    EXPECT_NEAR(normal[2], 0, 1e-6f);
}

TEST(ShaderBuiltins, ASingularMatrixIsSetUnchanged) {
    Matrix4f flat;
    flat[10] = 0; // z collapses
    // With no inverse to return, the function hands back its input and does not raise; callers get
    // a usable matrix even when an axis is flattened.
    EXPECT_EQ(invertedMatrix(flat), flat);
    EXPECT_EQ(invertedMatrix(Matrix4f(Matrix4f::Elements{})), Matrix4f(Matrix4f::Elements{}));
}

TEST(ShaderBuiltins, AnElementThatIsNotFiniteRaises) {
    for (const float bad : {nan, inf, -inf}) {
        Matrix4f m = translation(1, 2, 3);
        m[13] = bad;
        try {
            (void)invertedMatrix(m);
            // Reached only when the call returns normally, so a missing exception fails the test
            // for that value and the loop goes on.
            ADD_FAILURE() << bad << " raised nothing";
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.condition(), "Jt::Math::isFinite(temp)");
            EXPECT_EQ(error.code(), 1);
        }
    }
}

TEST(ShaderBuiltins, TransformMatricesBecomeSinglePrecision) {
    JtSquareMatrix<double, 4> m;
    // 0.1 has to be rounded again on the way to float, while 1e10 fits a float exactly although it
    // exceeds the 32-bit integer range.
    m[1] = 0.1;
    m[12] = 1e10;
    const Matrix4f single = singlePrecision(m);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(single[i], static_cast<float>(m[i])) << i;
}

TEST(ShaderBuiltins, LightColoursAreScaledAlphaIncluded) {
    // Halving a float only changes its exponent, so 0.8f becomes exactly 0.4f and no tolerance is
    // needed.
    EXPECT_EQ(lightColorTimesIntensity({1, 0.8f, 0.6f, 1}, 0.5f), (Vec4f{0.5f, 0.4f, 0.3f, 0.5f}));
    EXPECT_EQ(lightColorTimesIntensity({1, 1, 1, 1}, 0), (Vec4f{0, 0, 0, 0}));
}

TEST(ShaderBuiltins, SpotCutoffsAreRadiansAndTheirCosine) {
    EXPECT_FLOAT_EQ(spotCutoffRadians(180), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(spotCosCutoff(180), -1);
    EXPECT_FLOAT_EQ(spotCutoffRadians(90), std::numbers::pi_v<float> / 2);
    // Pi / 2 is not exact in float, so its cosine is a tiny non-zero number; a relative comparison
    // with 0 would fail.
    EXPECT_NEAR(spotCosCutoff(90), 0, 1e-7f);
    EXPECT_FLOAT_EQ(spotCosCutoff(60), 0.5f);
    EXPECT_EQ(spotCutoffRadians(0), 0);
    EXPECT_EQ(spotCosCutoff(0), 1);
}

TEST(ShaderBuiltins, LightVectorsAreMovedIntoEyeSpaceByTheirList) {
    const Matrix4f view = translation(10, 0, 0);
    const Matrix4f model = translation(0, 5, 0);
    const Vec4f position = {1, 2, 3, 1};
    expectNear(lightVectorToEye(position, LightList::World, model, view), {11, 2, 3, 1},
               "world light");
    expectNear(lightVectorToEye(position, LightList::View, model, view), position, "view light");
    expectNear(lightVectorToEye(position, LightList::Model, model, view), {11, 7, 3, 1},
               "model light");
    // Directions turn and scale but do not move, and stay unnormalised.
    const Vec4f direction = directionVector({0, 1, -1});
    EXPECT_EQ(direction, (Vec4f{0, 1, -1, 0}));
    expectNear(lightVectorToEye(direction, LightList::World, model, view), direction,
               "world direction");
    // The model matrix takes (0, 1, -1, 0) to (-4, 0, -1, 0), and with w = 0 neither its
    // translation nor the view's adds anything. The length changes from about 1.41 to 4.12 and is
    // kept.
    expectNear(lightVectorToEye(direction, LightList::Model, modelMatrix, view), {-4, 0, -1, 0},
               "model direction");
}

TEST(ShaderBuiltins, TextureSizesAndTheirReciprocals) {
    EXPECT_EQ(textureSize(4, 2, 1), (Vec4f{4, 2, 1, 1}));
    EXPECT_EQ(textureSizeReciprocal(4, 2, 1), (Vec4f{0.25f, 0.5f, 1, 1}));
    EXPECT_EQ(textureSize(65535, 0, 0), (Vec4f{65535, 0, 0, 1}));
    const Vec4f flat = textureSizeReciprocal(256, 128, 0);
    EXPECT_FLOAT_EQ(flat[0], 1.0f / 256);
    // A depth of 0 gives 1 / 0, which is positive infinity and not an error; isinf alone would
    // accept the negative one too.
    EXPECT_TRUE(std::isinf(flat[2]) && flat[2] > 0);
    EXPECT_EQ(flat[3], 1);
}

} // namespace shader_builtins_test
