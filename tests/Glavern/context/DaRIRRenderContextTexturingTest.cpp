/*
 * Checks how the render context turns texture types, environments, sampling settings and whole
 * texture attributes into fixed-function GL state. Tests call the context and read the state back
 * through the fixture's helpers; one draws a textured quad and compares its pixel with the formula
 * of each environment mode. The helpers that look at a given unit also make it active, so a check
 * of the active unit has to come before them, and reads of a bound texture depend on which unit
 * was used last. Refused calls are recognised by the condition text of the exception.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtImageDescriptor.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/Glavern/context/RgbaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using TexturingMatrix = JtSquareMatrix<float, 4>;
constexpr JtTexType texturing2D{2};
constexpr JtTexType texturing3D{3};
constexpr JtTexType texturingCube{5};
constexpr JtTexType texturingDepth{6};
constexpr JtTexType texturingShadow{29};
constexpr JtTexType texturingRect{37};
constexpr JtTexFilterType texturingNearest{1};
constexpr JtTexWrapMode texturingRepeat{2};
constexpr JtTexBorderMode texturingNoBorder{2};
constexpr JtTexDepthCompareMode texturingNoCompare{0};
constexpr JtTexDepthCompareFunc texturingLessOrEqual{1};
constexpr JtTexDepthResultType texturingLuminance{1};

// Gives the failed condition of the exception, or an empty string when the call goes through, so a
// comparison with an expected condition also fails if nothing was refused.
template <class Call> std::string texturingCondition(Call call) {
    try {
        call();
    } catch (const Jt::StdException& error) {
        return error.condition();
    }
    return {};
}

class Texturing : public GlRenderContextTest {
protected:
    // Texture targets and coordinate generation are switched per unit in GL, so the unit must be
    // active before the query. It stays active afterwards.
    static bool enabledOn(GLenum unit, GLenum capability) {
        glActiveTexture(GL_TEXTURE0 + unit);
        return glIsEnabled(capability) == GL_TRUE;
    }
    // The result's order is 1-D, 2-D, 3-D, cube map, rectangle, and the expected vectors in the
    // tests follow it.
    static std::vector<bool> targetsOn(GLenum unit) {
        std::vector<bool> on;
        for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP,
                              GL_TEXTURE_RECTANGLE})
            on.push_back(enabledOn(unit, target));
        return on;
    }
    static GLint integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    // GL returns the matrix column by column for column vectors. That is the same run of sixteen
    // numbers as the rows of a matrix for row vectors, so the result compares directly with
    // elements().
    static std::array<float, 16> textureMatrixOf(GLenum unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        std::array<float, 16> values{};
        glGetFloatv(GL_TEXTURE_MATRIX, values.data());
        return values;
    }
    // Reads the texture bound to the target on the active unit, so the caller has to have the
    // right unit active.
    static GLint texParameter(GLenum target, GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(target, name, &value);
        return value;
    }
    // Uses texture handle 1 throughout. Blend type 1 modulates, and leaving out the modes switches
    // coordinate generation off on the unit.
    void environment(std::uint32_t unit, JtTexType type, const TexturingMatrix& matrix,
                     JtTexBlendType blend = JtTexBlendType{1}, const float* blendColor = nullptr,
                     const std::int32_t* size = nullptr, const JtTexCoordGenMode* modes = nullptr,
                     const DaRIRRenderContext::TexGenPlane* planes = nullptr) {
        rc().setTexEnvironment(unit, 1, type, matrix, blend, blendColor, size, modes, planes);
    }
    std::uint32_t units() { return static_cast<std::uint32_t>(rc().gapiInfo().textureUnits); }
};

// A quarter turn about z (x goes to y) and a move by (5, 6, 7), for row vectors.
const TexturingMatrix turnedAndMovedView({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
// Three different factors, so exchanged axes show in the result.
const TexturingMatrix scale234({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});

} // namespace

TEST_F(Texturing, EnablingSwitchesOnExactlyTheTypesTarget) {
    rc().enableTexturing(1, texturing2D);
    EXPECT_EQ(targetsOn(1), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(rc().texturingUnits().test(1));
    // The 2-D target has to go off as well: with several targets enabled on a unit, GL picks one
    // by its own precedence.
    rc().enableTexturing(1, texturingCube);
    EXPECT_EQ(targetsOn(1), (std::vector<bool>{false, false, false, true, false}));
    rc().enableTexturing(1, texturingRect);
    EXPECT_EQ(targetsOn(1), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(targetsOn(0), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FALSE(rc().texturingUnits().test(0));
}

TEST_F(Texturing, DisablingAllUnitsTouchesOnlyTheMarkedOnes) {
    // Nothing marked: no GL call, so what was switched behind the context's back stays.
    glActiveTexture(GL_TEXTURE5);
    glEnable(GL_TEXTURE_2D);
    rc().disableTexturing(DaRIRRenderContext::allTexUnits);
    // Read first, because enabledOn() changes the active unit.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE5);
    EXPECT_TRUE(enabledOn(5, GL_TEXTURE_2D));

    rc().enableTexturing(0, texturing2D);
    rc().enableTexturing(2, texturing3D);
    // Unit 1 lies between the two marked units and is switched on without the context knowing. A
    // sweep over all units would turn it off.
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    rc().disableTexturing(DaRIRRenderContext::allTexUnits);
    EXPECT_FALSE(enabledOn(0, GL_TEXTURE_2D));
    EXPECT_FALSE(enabledOn(2, GL_TEXTURE_3D));
    EXPECT_TRUE(enabledOn(1, GL_TEXTURE_2D));
    EXPECT_TRUE(enabledOn(5, GL_TEXTURE_2D));
    EXPECT_TRUE(rc().texturingUnits().none());

    rc().enableTexturing(3, texturing2D);
    rc().enableTexturing(4, texturing2D);
    // Disabling a single unit must leave the mark and the target of its neighbour alone, or a
    // later call for all units would miss it.
    rc().disableTexturing(3);
    EXPECT_FALSE(enabledOn(3, GL_TEXTURE_2D));
    EXPECT_TRUE(enabledOn(4, GL_TEXTURE_2D));
    EXPECT_TRUE(rc().texturingUnits().test(4));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Texturing, TheTextureMatrixIsLoadedOnTheUnitAndModelViewIsCurrentAgain) {
    // Sixteen different values make a transposed or shifted load visible.
    const TexturingMatrix matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    environment(3, texturing2D, matrix);
    // The matrix mode and the active unit are checked before textureMatrixOf() selects units of
    // its own.
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(textureMatrixOf(3), matrix.elements());
    // A load on the wrong unit would show here, where the matrix is still the identity.
    EXPECT_EQ(textureMatrixOf(0), TexturingMatrix().elements());
    // Setting the environment binds the texture handle to the unit too.
    EXPECT_EQ(rc().boundTexObj(3), 1u);
}

TEST_F(Texturing, TheTextureMatrixIsPreparedForTheTextureType) {
    rc().setViewMatrix(turnedAndMovedView);
    // The given matrix goes in with the type and an optional size, and the loaded one is what GL
    // must hold afterwards.
    struct Case {
        const char* name;
        JtTexType type;
        const std::int32_t* size;
        TexturingMatrix given;
        TexturingMatrix loaded;
    };
    constexpr std::int32_t size640x480[2] = {640, 480};
    const TexturingMatrix translation123({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    // For the cube map the view's move by (5, 6, 7) drops out and only its turn is undone: the
    // transposed rows (0, -1, 0), (1, 0, 0), (0, 0, 1) times the scales 2, 3 and 4 give (0, -3,
    // 0), (2, 0, 0), (0, 0, 4). A rectangle is addressed in texels, so coordinates from 0 to 1 are
    // scaled by its width and height.
    const Case cases[] = {
        {"a 2-D texture keeps it", texturing2D, nullptr, scale234, scale234},
        // The view's rotation, transposed, before the matrix.
        {"a cube map turns back", texturingCube, nullptr, scale234,
         TexturingMatrix({0, -3, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})},
        {"type 19 turns back", JtTexType{19}, nullptr, TexturingMatrix(),
         TexturingMatrix({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"a rectangle takes texels", texturingRect, size640x480, TexturingMatrix(),
         TexturingMatrix({640, 0, 0, 0, 0, 480, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"a rectangle without a size keeps it", texturingRect, nullptr, scale234, scale234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment(2, c.type, c.given, JtTexBlendType{1}, nullptr, c.size);
        EXPECT_EQ(textureMatrixOf(2), c.loaded.elements());
    }
    // The shadow map: the inverse view before the matrix.
    rc().setViewMatrix(translation123);
    // The inverse view moves by (-1, -2, -3), and the scale that follows turns this into (-2, -6,
    // -12).
    environment(2, texturingShadow, scale234);
    EXPECT_EQ(textureMatrixOf(2),
              TexturingMatrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, -2, -6, -12, 1}).elements());
    TexturingMatrix kept = scale234;
    // A matrix of zeros has no inverse, and in that case the texture matrix must come back
    // unchanged.
    rc().setViewMatrix(TexturingMatrix(TexturingMatrix::Elements{}));
    rc().preConditionTexMatrix(texturingShadow, nullptr, kept);
    EXPECT_EQ(kept, scale234);
    glGetError(); // rectangle and cube-map types bound texture 1 to other targets
}

TEST_F(Texturing, CoordinateGenerationIsSetPerCoordinateAndReadsBack) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL multiplies an eye plane by the inverse of the model-view matrix current when the plane is
    // set. Under this move T's plane (0.5, 0, 0.25, 1) would be stored as (0.5, 0, 0.25, -0.25),
    // so the check below would notice a plane set without the identity.
    glTranslatef(1, 2, 3);
    // The entries stand for S, T, R and Q in this order. Mode 1 is object linear, 2 eye linear, 5
    // normal map, and 0 leaves the coordinate off.
    const JtTexCoordGenMode modes[4] = {JtTexCoordGenMode{1}, JtTexCoordGenMode{2},
                                        JtTexCoordGenMode{5}, JtTexCoordGenMode{0}};
    // Each plane belongs to the mode at the same index. Only the linear modes of S and T use
    // theirs.
    const DaRIRRenderContext::TexGenPlane planes[4] = {
        {1, 2, 3, 4}, {0.5f, 0, 0.25f, 1}, {0, 0, 1, 0}, {9, 9, 9, 9}};
    environment(2, texturing2D, TexturingMatrix(), JtTexBlendType{1}, nullptr, nullptr, modes,
                planes);
    EXPECT_TRUE(rc().texGenUnits().test(2));
    EXPECT_TRUE(enabledOn(2, GL_TEXTURE_GEN_S));
    EXPECT_TRUE(enabledOn(2, GL_TEXTURE_GEN_T));
    EXPECT_TRUE(enabledOn(2, GL_TEXTURE_GEN_R));
    EXPECT_FALSE(enabledOn(2, GL_TEXTURE_GEN_Q));
    GLint mode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_OBJECT_LINEAR);
    glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_EYE_LINEAR);
    glGetTexGeniv(GL_R, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_NORMAL_MAP);
    std::array<float, 4> plane{};
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane.data());
    EXPECT_EQ(plane, planes[0]);
    // Set under an identity model-view: the eye plane is the one given.
    glGetTexGenfv(GL_T, GL_EYE_PLANE, plane.data());
    EXPECT_EQ(plane, planes[1]);
    std::array<float, 16> modelView{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    // Element 12 is the move along x, so the identity used for the eye plane was temporary and the
    // caller's matrix is back.
    EXPECT_EQ(modelView[12], 1.0f);
    glPopMatrix();

    rc().disableTexGen(2);
    EXPECT_FALSE(rc().texGenUnits().test(2));
    for (GLenum coordinate :
         {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        EXPECT_FALSE(enabledOn(2, coordinate));

    // Mode 3 is a sphere map, which needs no plane, so the call goes through without planes.
    const JtTexCoordGenMode sphere[4] = {JtTexCoordGenMode{3}, JtTexCoordGenMode{0},
                                         JtTexCoordGenMode{0}, JtTexCoordGenMode{0}};
    environment(2, texturing2D, TexturingMatrix(), JtTexBlendType{1}, nullptr, nullptr, sphere);
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_SPHERE_MAP);
    EXPECT_TRUE(enabledOn(2, GL_TEXTURE_GEN_S));
    // Without modes every coordinate's generation goes off and the unit is unmarked.
    environment(2, texturing2D, TexturingMatrix());
    EXPECT_FALSE(enabledOn(2, GL_TEXTURE_GEN_S));
    EXPECT_FALSE(rc().texGenUnits().test(2));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Texturing, LinearGenerationWithoutPlanesStopsAtItsCoordinate) {
    // The coordinates are handled in order: S needs no plane and is switched on, T is linear and
    // throws for want of one, and R is never reached.
    const JtTexCoordGenMode modes[4] = {JtTexCoordGenMode{3}, JtTexCoordGenMode{1},
                                        JtTexCoordGenMode{5}, JtTexCoordGenMode{0}};
    EXPECT_EQ(texturingCondition([&] {
                  environment(1, texturing2D, TexturingMatrix(), JtTexBlendType{1}, nullptr,
                              nullptr, modes);
              }),
              "avTexGenParam != 0");
    EXPECT_TRUE(enabledOn(1, GL_TEXTURE_GEN_S));
    EXPECT_FALSE(enabledOn(1, GL_TEXTURE_GEN_T));
    EXPECT_FALSE(enabledOn(1, GL_TEXTURE_GEN_R));
    // The mark is there although the call threw, which matters because S is already generating and
    // the unit still has something to switch off.
    EXPECT_TRUE(rc().texGenUnits().test(1));
}

TEST_F(Texturing, SamplingSetsFiltersWrapsBorderAndDepthComparison) {
    const float border[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    glActiveTexture(GL_TEXTURE0);
    rc().bindTexObj(0, 1, texturing2D);
    // The texture starts with comparison on, so that finding it off later proves the sampling call
    // reset it. The parameter goes to the texture on unit 0, the unit just bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The same texture is now sampled on unit 2. Sampling parameters belong to the texture object,
    // not to the unit. Each wrap direction gets a mode of its own, so mixed-up directions would
    // show, and a depth comparison is requested although the type is not a depth type.
    rc().setTexSampling(2, 1, texturing2D, JtTexFilterType{2}, JtTexFilterType{6}, JtTexWrapMode{3},
                        JtTexWrapMode{4}, JtTexWrapMode{5}, JtTexBorderMode{1}, border,
                        JtTexDepthCompareMode{1}, texturingLessOrEqual, texturingLuminance);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_MIRRORED_REPEAT);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R), GL_CLAMP_TO_BORDER);
    // Only depth types compare.
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE), GL_NONE);
    std::array<float, 4> colour{};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour.data());
    EXPECT_EQ(colour, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    // Border mode 0 is transparent black; a colour without border mode 1 changes nothing.
    rc().setTexSampling(2, 1, texturing2D, JtTexFilterType{1}, JtTexFilterType{3}, JtTexWrapMode{1},
                        JtTexWrapMode{2}, JtTexWrapMode{2}, JtTexBorderMode{0}, border,
                        texturingNoCompare, texturingLessOrEqual, texturingLuminance);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour.data());
    EXPECT_EQ(colour, (std::array<float, 4>{}));
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP);
    rc().setTexSampling(2, 1, texturing2D, JtTexFilterType{1}, JtTexFilterType{3}, JtTexWrapMode{1},
                        JtTexWrapMode{2}, JtTexWrapMode{2}, JtTexBorderMode{7}, border,
                        texturingNoCompare, texturingLessOrEqual, texturingLuminance);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour.data());
    EXPECT_EQ(colour, (std::array<float, 4>{}));

    // The first three members are what the context is given, the last two what GL must report.
    struct DepthCase {
        JtTexType type;
        JtTexDepthCompareFunc function;
        JtTexDepthResultType result;
        GLint compareFunc;
        GLint depthMode;
    };
    // Every case takes a fresh handle, so parameters left by the case before cannot pass for newly
    // set ones.
    std::uint32_t handle = 2;
    // Function 1 gives GL_LEQUAL, while 2 and also 0 give GL_GEQUAL. Results 1, 2 and 3 give
    // luminance, intensity and alpha.
    for (const DepthCase& c : {DepthCase{texturingDepth, texturingLessOrEqual,
                                         JtTexDepthResultType{2}, GL_LEQUAL, GL_INTENSITY},
                               DepthCase{texturingShadow, JtTexDepthCompareFunc{2},
                                         JtTexDepthResultType{3}, GL_GEQUAL, GL_ALPHA},
                               DepthCase{texturingDepth, JtTexDepthCompareFunc{0},
                                         texturingLuminance, GL_GEQUAL, GL_LUMINANCE}}) {
        rc().setTexSampling(0, handle++, c.type, texturingNearest, texturingNearest,
                            texturingRepeat, texturingRepeat, texturingRepeat, texturingNoBorder,
                            nullptr, JtTexDepthCompareMode{1}, c.function, c.result);
        EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE), GL_COMPARE_R_TO_TEXTURE);
        EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC), c.compareFunc);
        EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE), c.depthMode);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Texturing, EachEnvironmentModeCombinesTextureAndColourAsGLDoes) {
    // Depth, lighting, blending and the alpha test would each change or drop the fragment. Without
    // them the pixel is exactly what the texture environment produced.
    rc().setDepthEnable(false);
    rc().setLightingEnable(false);
    rc().setBlendEnable(false);
    rc().setAlphaEnable(false);
    glViewport(0, 0, 64, 64);
    // With both matrices the identity, a quad from -1 to 1 fills the viewport, and pixel (32, 32)
    // lies inside it.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Drawing and reading have to use the same buffer.
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);

    const std::array<std::uint8_t, 4> texel = {200, 100, 50, 128};
    // All four pixels are equal, so the result does not depend on which one is sampled.
    const std::vector<std::uint8_t> pixels = {200, 100, 50, 128, 200, 100, 50, 128,
                                              200, 100, 50, 128, 200, 100, 50, 128};
    rc().setTexImage(0, 1, texturing2D, rgbaImage(2, 2, pixels.data()), JtTexIntCompression{0}, 0,
                     0);
    // GL's default minifying filter samples between mipmap levels, and a texture with only its
    // base level is incomplete under it and would not be applied. The nearest filter makes it
    // usable.
    rc().setTexSampling(0, 1, texturing2D, texturingNearest, texturingNearest, texturingRepeat,
                        texturingRepeat, texturingRepeat, texturingNoBorder, nullptr,
                        texturingNoCompare, texturingLessOrEqual, texturingLuminance);
    rc().enableTexturing(0, texturing2D);

    // Green is at full strength so that the "add" case overflows: 1.0 + 100 / 255 has to be
    // clamped to 1.
    const std::array<double, 4> fragment = {128 / 255.0, 1.0, 64 / 255.0, 0.5};
    const std::array<float, 4> constant = {0.0f, 1.0f, 0.0f, 1.0f};
    std::array<double, 4> t{};
    for (std::size_t c = 0; c < 4; ++c)
        t[c] = texel[c] / 255.0;
    struct Case {
        const char* name;
        std::int32_t blend;
        std::array<double, 4> expected;
    };
    // Colour channels share one formula per mode, but alpha often follows a different one and is
    // passed separately.
    const auto perChannel = [&](auto rgb, double alpha) {
        return std::array<double, 4>{rgb(0), rgb(1), rgb(2), alpha};
    };
    // In red, with fragment 128, texel 200 and texel alpha 128, modulate gives 128 * 200 / 255,
    // about 100, and decal gives 128 * 127 / 255 + 200 * 128 / 255, about 164. Blend weighs the
    // constant's 0 against the fragment and gives 128 * 55 / 255, about 28. Combine equals
    // modulate because GL's initial combiner settings multiply texture and incoming colour.
    const Case cases[] = {
        {"modulate", 1, perChannel([&](int c) { return fragment[c] * t[c]; }, fragment[3] * t[3])},
        {"decal", 2,
         perChannel([&](int c) { return fragment[c] * (1 - t[3]) + t[c] * t[3]; }, fragment[3])},
        {"replace", 3, t},
        {"blend", 4,
         perChannel([&](int c) { return fragment[c] * (1 - t[c]) + constant[c] * t[c]; },
                    fragment[3] * t[3])},
        {"add", 5,
         perChannel([&](int c) { return std::min(1.0, fragment[c] + t[c]); }, fragment[3] * t[3])},
        {"combine", 6, perChannel([&](int c) { return fragment[c] * t[c]; }, fragment[3] * t[3])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constant colour is passed in every case, but only the blend mode uses it and cannot
        // do without it.
        environment(0, texturing2D, TexturingMatrix(), JtTexBlendType{c.blend}, constant.data());
        // Clearing each time keeps the pixel of the previous case from being taken for this one's.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4d(fragment[0], fragment[1], fragment[2], fragment[3]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        std::array<std::uint8_t, 4> drawn{};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
        // Texel, colour and framebuffer are each rounded to limited precision, hence the tolerance
        // of 2 steps out of 255.
        for (std::size_t channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(drawn[channel], c.expected[channel] * 255, 2.0) << "channel " << channel;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Texturing, BelowGL13CubeMapsCombineAndReflectionMapsAreNotThere) {
    JtRef<GlRenderContext> older = this->older(120);
    // The rest of the test means something only if the context really believes it runs on GL 1.2.
    ASSERT_EQ(older->GAPIPtrs()._iOGLVersion, 120u);
    glActiveTexture(GL_TEXTURE0);
    // The 2-D target is on before the cube map is asked for, so the test sees that the refused
    // type still switches the old target off and clears the unit's mark.
    older->enableTexturing(0, texturing2D);
    older->enableTexturing(0, texturingCube);
    EXPECT_EQ(targetsOn(0), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FALSE(older->texturingUnits().test(0));

    const JtTexCoordGenMode reflection[4] = {JtTexCoordGenMode{4}, JtTexCoordGenMode{0},
                                             JtTexCoordGenMode{0}, JtTexCoordGenMode{0}};
    glActiveTexture(GL_TEXTURE0);
    // Switched on directly, so that finding it off afterwards is the context's doing.
    glEnable(GL_TEXTURE_GEN_S);
    older->setTexEnvironment(0, 1, texturing2D, TexturingMatrix(), JtTexBlendType{6}, nullptr,
                             nullptr, reflection, nullptr);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    // Combining falls back to modulating, which GL has in its older versions too.
    EXPECT_EQ(mode, GL_MODULATE);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    // The unit is marked even though its only requested mode was dropped and no coordinate is
    // generated.
    EXPECT_TRUE(older->texGenUnits().test(0));

    // The same calls from GL 1.3 on.
    environment(0, texturing2D, TexturingMatrix(), JtTexBlendType{6}, nullptr, nullptr, reflection);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_COMBINE);
    GLint generation = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &generation);
    EXPECT_EQ(generation, GL_REFLECTION_MAP);
    // The older context left this off, so it was this call that turned it on.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
}

TEST_F(Texturing, BadArgumentsAreRefusedBeforeAnyGLCall) {
    // Units count from 0, so the number of units is the first index out of range.
    const std::uint32_t past = units();
    const TexturingMatrix identity;
    const std::string unitCondition = "iTexUnit < _nTextureUnits";
    EXPECT_EQ(texturingCondition([&] { rc().enableTexturing(past, texturing2D); }), unitCondition);
    // The condition differs here because this method also accepts allTexUnits.
    EXPECT_EQ(texturingCondition([&] { rc().disableTexturing(past); }),
              "iTexUnit == -1 || iTexUnit < _nTextureUnits");
    EXPECT_EQ(texturingCondition([&] { environment(past, texturing2D, identity); }), unitCondition);
    EXPECT_EQ(texturingCondition([&] { rc().disableTexGen(past); }), unitCondition);
    EXPECT_EQ(texturingCondition([&] {
                  rc().setTexSampling(past, 1, texturing2D, texturingNearest, texturingNearest,
                                      texturingRepeat, texturingRepeat, texturingRepeat,
                                      texturingNoBorder, nullptr, texturingNoCompare,
                                      texturingLessOrEqual, texturingLuminance);
              }),
              unitCondition);
    // The helper's blend colour defaults to null, which the blend type does not permit.
    EXPECT_EQ(texturingCondition([&] { environment(0, texturing2D, identity, JT_TEXBLEND_BLEND); }),
              "eBlendType != JT_TEXBLEND_BLEND || pvBlendColor != 0");
    // An empty table and no marks show that the calls were refused before they recorded anything.
    // In particular, handle 1 was never bound.
    EXPECT_TRUE(rc().group()._vTexObjID.empty());
    EXPECT_TRUE(rc().texturingUnits().none());
    EXPECT_EQ(textureMatrixOf(0), identity.elements());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {

// Records the pictures that a texture attribute has the context load.
class UploadRecordingContext : public GlRenderContext {
public:
    using GlRenderContext::GlRenderContext;
    // Holds just what the tests compare; the picture itself is read back from GL.
    struct Upload {
        JtTexIntCompression compression;
        int levels;
    };
    void setTexImage(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                     const JtImageDescriptor& image, JtTexIntCompression compression,
                     std::int32_t border, std::int32_t cubeFace) override {
        // Noted before the base class runs, so the load is counted even if it throws. The base
        // class then does the real upload, which the GL queries in the tests rely on.
        uploads.push_back({compression, image.nLevels});
        GlRenderContext::setTexImage(unit, hTexObj, type, image, compression, border, cubeFace);
    }

    std::vector<Upload> uploads;
};

// An unknown handle fails the expectation and gives 0. ASSERT_TRUE could not be used here, because
// it returns without a value.
std::uint32_t textureName(UploadRecordingContext& context, std::uint32_t handle) {
    std::uint32_t name = 0;
    EXPECT_TRUE(context.getGAPITexObjID(handle, name));
    return name;
}

// A picture of 4 × 2 RGBA pixels.
JtRef<JtTexImage> texturePicture(std::uint8_t red) {
    auto picture = makeJtRef<JtTexImage>();
    picture->setPixelFormat(JtTexImage::PixelFormat::Rgba);
    picture->setSize(4, 2);
    // This makes 32 bytes, four channels for each of 8 pixels. Only red differs from 255, which is
    // enough to tell two pictures apart.
    std::vector<std::uint8_t> pixels(4 * 2 * 4, 255);
    for (std::size_t p = 0; p < pixels.size(); p += 4)
        pixels[p] = red;
    picture->setPixels(pixels);
    return picture;
}

} // namespace

TEST_F(Texturing, ATextureAttributeIsLoadedOnceWithItsLevelsSamplingAndEnvironment) {
    auto context = makeJtRef<UploadRecordingContext>(gl());
    auto picture = texturePicture(10);
    // Halving 4 x 2 gives 2 x 1 and then 1 x 1, three levels in all, so level 2 is the last and
    // one pixel wide.
    ASSERT_TRUE(picture->buildMipmaps());
    ASSERT_TRUE(
        picture->setFilters(JtTexImage::filterNearest, JtTexImage::filterLinearMipmapLinear));
    ASSERT_TRUE(picture->setBlendType(JtTexImage::blendDecal));
    picture->setWrap(JtTexImage::Wrap::Clamp, JtTexImage::Wrap::Repeat);
    picture->setCompressed(true);
    context->applyTexImage(1, *picture);
    ASSERT_EQ(context->uploads.size(), 1u);
    EXPECT_EQ(context->uploads[0].compression, JtTexIntCompression{1});
    EXPECT_EQ(context->uploads[0].levels, 3);
    // This also makes unit 1 active, which the texture and environment queries after it depend on.
    EXPECT_TRUE(enabledOn(1, GL_TEXTURE_2D));
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D),
              static_cast<GLint>(textureName(*context, picture->sharedTexObjHdl())));
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint levelWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &levelWidth);
    EXPECT_EQ(levelWidth, 1) << "the last level is there";
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_DECAL);
    // Applying the unchanged attribute again must not load the picture a second time.
    context->applyTexImage(1, *picture);
    EXPECT_EQ(context->uploads.size(), 1u) << "the context holds it already";
}

TEST_F(Texturing,
       AKeptTexturesNewPictureGoesIntoItsTextureAndOneWithoutLevelsIsNotSampledBetweenThem) {
    auto context = makeJtRef<UploadRecordingContext>(gl());
    auto picture = texturePicture(10);
    picture->setKeepsTexture(true);
    // A filter between mipmap levels is asked for although none were built. GL would treat such a
    // texture as incomplete, so the context has to fall back to plain linear filtering.
    ASSERT_TRUE(
        picture->setFilters(JtTexImage::filterLinear, JtTexImage::filterLinearMipmapLinear));
    context->applyTexImage(0, *picture);
    // Handle and GL name are both remembered, since the second load must reuse them and not create
    // a new texture.
    const std::uint32_t handle = picture->sharedTexObjHdl();
    const std::uint32_t name = textureName(*context, handle);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR)
        << "no levels to sample between";
    EXPECT_EQ(context->uploads.at(0).compression, JtTexIntCompression{0});
    std::vector<std::uint8_t> pixels(4 * 2 * 4, 200);
    // New pixels make the picture outdated, so the next apply loads it again and clears that
    // state.
    ASSERT_TRUE(picture->setPixels(pixels));
    context->applyTexImage(0, *picture);
    ASSERT_EQ(context->uploads.size(), 2u) << "the new picture is loaded";
    EXPECT_EQ(picture->sharedTexObjHdl(), handle);
    EXPECT_EQ(textureName(*context, handle), name) << "into the same texture";
    EXPECT_FALSE(picture->pictureOutdated());
    std::array<std::uint8_t, 4 * 2 * 4> read{};
    // Reads the texture bound on the active unit. Its first red value must be the new 200, not the
    // 10 loaded before.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read[0], 200);
}
