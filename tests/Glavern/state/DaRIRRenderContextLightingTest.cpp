/*
 * Sets lights, materials, shading and fog through the render context and reads the result back
 * from GL. The light tests follow a position or direction through its coordinate system into eye
 * space, where GL stores it. The material tests are about the cache that keeps unchanged values
 * from being sent again: they alter GL behind the context's back to see whether a call was skipped
 * or sent. Unknown or incomplete input is checked as well, for what is stored and what GL keeps.
 */
#include "platform/jt/JtErrorState.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Color = JtRenderContext::Color;

class Lighting : public GlRenderContextTest {
protected:
    // GL writes one, three or four floats depending on the name. The others keep the zeros from
    // the initialization, so a spot direction compares as three numbers and a 0.
    static Color light(GLenum light, GLenum name) {
        Color value{};
        glGetLightfv(light, name, value.data());
        return value;
    }
    static float lightValue(GLenum which, GLenum name) { return light(which, name)[0]; }
    static Color material(GLenum face, GLenum name) {
        Color value{};
        glGetMaterialfv(face, name, value.data());
        return value;
    }
    static Color currentColor() {
        Color value{};
        glGetFloatv(GL_CURRENT_COLOR, value.data());
        return value;
    }
    // Uses one colour for ambient, diffuse and specular, and white at full intensity unless the
    // test is about colours.
    bool directional(int index, JtCoordSystem cs, const std::array<float, 3>& direction,
                     const Color& colour = {1, 1, 1, 1}, float intensity = 1.0f,
                     const JtSquareMatrix<double, 4>* model = nullptr) {
        return rc().defineDirectionalLight(index, cs, model, direction, colour, colour, colour,
                                           intensity);
    }
    // The spot direction has length 2 on purpose, so that a test can see it normalized. The three
    // attenuation factors differ, which would reveal a mix-up between them.
    bool positional(int index, JtCoordSystem cs, const Color& position, float cutoff,
                    const JtSquareMatrix<double, 4>* model = nullptr) {
        const Color white{1, 1, 1, 1};
        return rc().definePositionalLight(index, cs, model, position, {0, 2, 0}, white, white,
                                          white, 1.0f, cutoff, 0.5f, 0.25f, 0.125f, 5);
    }
};

// The translation sits in the fourth row; the rest comes from the default-constructed identity.
JtSquareMatrix<float, 4> viewTranslation(float x, float y, float z) {
    JtSquareMatrix<float, 4> m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

// The direction is divided by its length: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A zero
// direction has to stay zero and not become NaN. The fourth component of 0 tells GL that the light
// is infinitely far away, and the cutoff of 180 that it is no spot.
TEST_F(Lighting, ADirectionalLightPointsAlongItsUnitDirection) {
    struct Case {
        std::array<float, 3> direction;
        Color position;
    };
    const Case cases[] = {
        {{0, 0, 2}, {0, 0, 1, 0}}, {{0, 0, 0}, {0, 0, 0, 0}}, {{3, 0, 4}, {0.6f, 0, 0.8f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.direction));
        EXPECT_TRUE(directional(1, JT_COORDSYS_VPCS, c.direction));
        const Color position = light(GL_LIGHT1, GL_POSITION);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(position[i], c.position[i]) << i;
        EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPOT_CUTOFF), 180.0f);
    }
}

// With an intensity of 2, 0.5 becomes 1. Alpha is not scaled: 0.2 is replaced by 1.
TEST_F(Lighting, LightColoursAreScaledByTheIntensityWithAlphaOne) {
    directional(0, JT_COORDSYS_VPCS, {0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.2f}, 2.0f);
    for (GLenum name : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR})
        EXPECT_EQ(light(GL_LIGHT0, name), (Color{1, 1, 1, 1})) << name;
}

// Traces the point (1, 2, 3). View coordinates are taken as they are, world coordinates pass
// through the view translation, so z is 3 - 5 = -2, and model coordinates first pass through the
// model, so x is 1 + 1 = 2. Without a model matrix, model coordinates count as world coordinates.
TEST_F(Lighting, APositionalLightIsPlacedInItsCoordinateSystem) {
    rc().setViewMatrix(viewTranslation(0, 0, -5));
    JtSquareMatrix<double, 4> model;
    model(3, 0) = 1.0;
    struct Case {
        JtCoordSystem coordSystem;
        const JtSquareMatrix<double, 4>* model;
        Color eyePosition;
    };
    const Case cases[] = {{JT_COORDSYS_VPCS, &model, {1, 2, 3, 1}},
                          {JT_COORDSYS_WCS, &model, {1, 2, -2, 1}},
                          {JT_COORDSYS_MCS, &model, {2, 2, -2, 1}},
                          {JT_COORDSYS_MCS, nullptr, {1, 2, -2, 1}}};
    // GL transforms a light's position by the current model-view matrix, so placing a light may
    // change that matrix for a moment but has to restore it.
    const auto modelView = matrix(GL_MODELVIEW_MATRIX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coordSystem);
        EXPECT_TRUE(positional(2, c.coordSystem, {1, 2, 3, 1}, 180.0f, c.model));
        EXPECT_EQ(light(GL_LIGHT2, GL_POSITION), c.eyePosition);
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelView);
    }
}

// A cutoff of 180 means no spot, and GL's default direction and exponent remain. At 30 both are
// sent, with (0, 2, 0) normalized to (0, 1, 0). The attenuation factors are sent even without a
// spot.
TEST_F(Lighting, OnlyASpotLightSetsItsDirectionAndExponent) {
    positional(3, JT_COORDSYS_VPCS, {0, 0, 0, 1}, 180.0f);
    EXPECT_EQ(light(GL_LIGHT3, GL_SPOT_DIRECTION), (Color{0, 0, -1, 0}));
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_SPOT_EXPONENT), 0.0f);
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_CONSTANT_ATTENUATION), 0.5f);
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_LINEAR_ATTENUATION), 0.25f);
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_QUADRATIC_ATTENUATION), 0.125f);

    positional(3, JT_COORDSYS_VPCS, {0, 0, 0, 1}, 30.0f);
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_SPOT_CUTOFF), 30.0f);
    const Color direction = light(GL_LIGHT3, GL_SPOT_DIRECTION);
    EXPECT_EQ((std::array<float, 3>{direction[0], direction[1], direction[2]}),
              (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(lightValue(GL_LIGHT3, GL_SPOT_EXPONENT), 5.0f);
}

TEST_F(Lighting, LightSwitchesReachGL) {
    rc().setLightEnable(4, true);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT4));
    rc().setTwoSidedLightingEnable(true);
    EXPECT_EQ(integers(GL_LIGHT_MODEL_TWO_SIDE)[0], 1);
    rc().setLightingEnable(false);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// A front diffuse material also sets the current colour, and the two are cached together.
TEST_F(Lighting, AMaterialReachesGLOnceUntilItIsForgotten) {
    const Color red{1, 0, 0, 1};
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{1}, red);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), red);
    EXPECT_EQ(currentColor(), red);

    // Changes GL without telling the context. The grey surviving the next call proves that an
    // equal value was skipped, for the material and for the current colour.
    glMaterialfv(GL_FRONT, GL_DIFFUSE, grey.data());
    glColor4fv(grey.data());
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{1}, red);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), grey);
    EXPECT_EQ(currentColor(), grey);

    rc().forgetMaterial(JtMtlComponent{2});
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{1}, red);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), red);
    EXPECT_EQ(currentColor(), red);
}

// The mode works as bits, 1 for the front and 2 for the back, so 3 reaches both faces. Shininess
// uses only the first of the four numbers.
TEST_F(Lighting, MaterialsGoToTheFacesOfTheirMode) {
    const Color shiny{0.25f, 0.5f, 0.75f, 1};
    rc().setMaterial(JtMtlComponent{3}, JtMtlMode{3}, shiny);
    EXPECT_EQ(material(GL_FRONT, GL_SPECULAR), shiny);
    EXPECT_EQ(material(GL_BACK, GL_SPECULAR), shiny);

    rc().setMaterial(JtMtlComponent{4}, JtMtlMode{2}, shiny);
    EXPECT_EQ(material(GL_BACK, GL_EMISSION), shiny);
    EXPECT_EQ(material(GL_FRONT, GL_EMISSION), (Color{0, 0, 0, 1}));

    rc().setMaterial(JtMtlComponent{5}, JtMtlMode{1}, {40, 0, 0, 0});
    EXPECT_EQ(material(GL_FRONT, GL_SHININESS)[0], 40.0f);
    EXPECT_EQ(material(GL_BACK, GL_SHININESS)[0], 0.0f);

    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{1}, shiny);
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), shiny);
    // Neither face, or a component without a cache entry: nothing.
    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{0}, {1, 1, 1, 1});
    rc().setMaterial(JtMtlComponent{6}, JtMtlMode{3}, {1, 1, 1, 1});
    rc().forgetMaterial(JtMtlComponent{0});
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), shiny);
}

// NaN is unequal to itself, so the comparison with the cached value fails and the material is sent
// again, replacing the grey set directly in GL.
TEST_F(Lighting, ANaNMaterialNeverCountsAsCached) {
    const float nan = std::nanf("");
    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{1}, {nan, 0, 0, 1});
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, grey.data());
    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{1}, {nan, 0, 0, 1});
    EXPECT_NE(material(GL_FRONT, GL_AMBIENT), grey);
}

// While tracking is on, glColor changes the material inside GL and the cache still says red. If
// ending it didn't drop the ambient and diffuse entries, the red set afterwards would be skipped
// and the green would stay.
TEST_F(Lighting, EndingColourTrackingForgetsTheTrackedMaterials) {
    const Color red{1, 0, 0, 1};
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{1}, red);
    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{1}, red);
    rc().setMtlTracksVtxColor(true);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    glColor4f(0, 1, 0, 1); // tracked into the ambient and diffuse material
    rc().setMtlTracksVtxColor(false);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    rc().setMaterial(JtMtlComponent{2}, JtMtlMode{1}, red);
    rc().setMaterial(JtMtlComponent{1}, JtMtlMode{1}, red);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), red);
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), red);
}

TEST_F(Lighting, ColourShadingAndSpecularReachGL) {
    rc().setColor({0.25f, 0.5f, 0.75f, 1});
    EXPECT_EQ(currentColor(), (Color{0.25f, 0.5f, 0.75f, 1}));
    rc().setShadingModel(JtMtlShadeModel{1});
    EXPECT_EQ(integers(GL_SHADE_MODEL)[0], GL_FLAT);
    rc().setShadingModel(JtMtlShadeModel{7}); // unknown: stored, nothing sent
    EXPECT_EQ(integers(GL_SHADE_MODEL)[0], GL_FLAT);
    EXPECT_EQ(rc().renderState().shadeModel, 7);
    rc().setSeparateSpec(true);
    EXPECT_EQ(integers(GL_LIGHT_MODEL_COLOR_CONTROL)[0], GL_SEPARATE_SPECULAR_COLOR);
    rc().setSeparateSpec(false);
    EXPECT_EQ(integers(GL_LIGHT_MODEL_COLOR_CONTROL)[0], GL_SINGLE_COLOR);
}

// The type decides how many parameters are read: two for linear fog, start and end, but one for
// the exponential types, whose arrays here hold a single density. Type 4 is stored, while GL keeps
// the mode of the call before.
TEST_F(Lighting, FogOfEachType) {
    const Color haze{0.5f, 0.5f, 0.75f, 1};
    const float linear[] = {10, 100};
    rc().setFogParams(JtFogType{1}, haze, linear);
    EXPECT_EQ(integers(GL_FOG_MODE)[0], GL_LINEAR);
    EXPECT_EQ(floats(GL_FOG_START)[0], 10.0);
    EXPECT_EQ(floats(GL_FOG_END)[0], 100.0);
    EXPECT_EQ(floats(GL_FOG_COLOR, 4), (std::vector<double>{0.5, 0.5, 0.75, 1}));

    const float density[] = {0.05f};
    rc().setFogParams(JtFogType{2}, haze, density);
    EXPECT_EQ(integers(GL_FOG_MODE)[0], GL_EXP);
    EXPECT_FLOAT_EQ(static_cast<float>(floats(GL_FOG_DENSITY)[0]), 0.05f);
    rc().setFogParams(JtFogType{3}, haze, density);
    EXPECT_EQ(integers(GL_FOG_MODE)[0], GL_EXP2);
    const float other[] = {0.5f};
    rc().setFogParams(JtFogType{4}, {0, 0, 0, 1}, other);
    EXPECT_EQ(integers(GL_FOG_MODE)[0], GL_EXP2);
    EXPECT_EQ(rc().renderState().fogType, 4);

    rc().setFogEnable(true);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(rc().renderState().fogEnabled);
}

// Null parameters make the call fail and record an error. The fog mode is still GL's default,
// GL_EXP, so nothing was sent.
TEST_F(Lighting, FogWithoutParametersIsRefused) {
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(rc().setFogParams(JtFogType{1}, {0, 0, 0, 1}, nullptr));
    EXPECT_TRUE(JtErrorState::takeLastError());
    // The setting is shared beyond this test, so it is switched back. The checks above don't end
    // the test when they fail, so this line is still reached.
    JtErrorState::setKeepErrors(false);
    EXPECT_EQ(integers(GL_FOG_MODE)[0], GL_EXP);
}

} // namespace
