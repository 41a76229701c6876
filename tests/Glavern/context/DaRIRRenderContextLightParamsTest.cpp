/*
 * Checks the shader parameters that are filled from the lights of a state. A semantic number
 * selects the list, the light and the property: lights in view coordinates start at 100, in model
 * coordinates at 500 and in world coordinates at 900, each light takes 20 numbers, and the number
 * just before a list is its count. The tests put lights into the set held by the state, apply a
 * parameter to a uniform of a small program and read the uniform back.
 */
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtXform.h"
#include "tests/Glavern/context/ShaderParamsTest.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace light_params_test {

// Each uniform feeds the output colour, because a linker may drop one that has no effect and it
// could then not be set or read. The ones a test leaves alone stay 0, so the colour is the sum of
// those it set.
constexpr const char* lightsSource = "#version 130\n"
                                     "uniform vec4 value;\n"
                                     "uniform vec3 triple;\n"
                                     "uniform float number;\n"
                                     "uniform vec4 lamps[2];\n"
                                     "uniform float counts[2];\n"
                                     "out vec4 colour;\n"
                                     "void main() {\n"
                                     "    colour = value + vec4(triple, number) + lamps[0] + "
                                     "lamps[1]\n"
                                     "        + vec4(counts[0] + counts[1]);\n"
                                     "}\n";

using Vec4 = std::array<float, 4>;

JtRef<JtPointLight> pointLight(JtCoordSystem system, const JtPointLight::Vector& position) {
    auto light = makeJtRef<JtPointLight>();
    light->setCoordSystem(system);
    light->setPosition(position);
    return light;
}

JtRef<JtInfiniteLight> infiniteLight(JtCoordSystem system, const JtInfiniteLight::Direction& to) {
    auto light = makeJtRef<JtInfiniteLight>();
    light->setCoordSystem(system);
    // EXPECT and not ASSERT, which would need a function returning void.
    EXPECT_TRUE(light->setDirection(to));
    return light;
}

JtSquareMatrix<float, 4> translation(float x, float y, float z) {
    JtSquareMatrix<float, 4> matrix;
    // The offset goes into row 3, so points are multiplied as rows from the left. The model matrix
    // in the eye space test is laid out the same way.
    matrix(3, 0) = x;
    matrix(3, 1) = y;
    matrix(3, 2) = z;
    return matrix;
}

class LightParams : public ShaderParamsTest {
protected:
    void SetUp() override {
        ShaderParamsTest::SetUp();
        bindProgram(1, lightsSource);
        lights_ = makeJtRef<JtLightSet>();
        // The state holds this very set, so lights added to it later are seen without setting the
        // attribute again.
        ASSERT_TRUE(state_.setAttribute(JtState::s_iPosLight, lights_));
    }
    void add(const JtRef<JtLight>& light) { ASSERT_TRUE(lights_->addLight(light)); }

    // The record set as a four-vector, after the uniform held a value of its own.
    Vec4 vector(std::int32_t semantic) {
        // Uniforms start at 0, which is also the fallback for a missing light. Only the 9s show
        // that zeros were really written.
        apply(explicitParam("value", JT_PARAMTYPE_V4F, Vec4{9, 9, 9, 9}));
        apply(semanticParam("value", JT_PARAMTYPE_V4F, semantic), &state_);
        return vec4("value");
    }
    // Counts are passed as JT_PARAMTYPE_INT yet land in a float uniform, so they are compared as
    // floats.
    float number(std::int32_t semantic, std::int32_t type = JT_PARAMTYPE_FLOAT) {
        apply(explicitParam("number", JT_PARAMTYPE_FLOAT, 9.0f));
        apply(semanticParam("number", type, semantic), &state_);
        return floats("number")[0];
    }

    JtState state_;
    JtRef<JtLightSet> lights_;
};

// The lights go in mixed, so a light's place in its own list differs from its place in the set:
// viewInfinite is fourth in the set but second in the view list.
TEST_F(LightParams, LightsAreListedByTheirCoordinateSystemInTheOrderOfTheSet) {
    auto worldInfinite = infiniteLight(JT_COORDSYS_WCS, {0, 0, -1});
    auto viewPoint = pointLight(JT_COORDSYS_VPCS, {1, 2, 3});
    auto modelPoint = pointLight(JT_COORDSYS_MCS, {4, 5, 6});
    auto viewInfinite = infiniteLight(JT_COORDSYS_VPCS, {0, 1, 0});
    viewInfinite->setDiffuseColor({0.1f, 0.2f, 0.3f, 0.4f});
    for (const JtRef<JtLight>& light :
         std::vector<JtRef<JtLight>>{worldInfinite, viewPoint, modelPoint, viewInfinite})
        add(light);
    // Placed nowhere: counted by no list.
    auto nowhere = pointLight(JT_COORDSYS_VPCS, {7, 7, 7});
    nowhere->setCoordSystem(static_cast<JtCoordSystem>(0));
    add(nowhere);

    EXPECT_EQ(number(99, JT_PARAMTYPE_INT), 2.0f);
    EXPECT_EQ(number(499, JT_PARAMTYPE_INT), 1.0f);
    EXPECT_EQ(number(899, JT_PARAMTYPE_INT), 1.0f);
    // 120 is 100 + 20 * 1 + 0, the diffuse colour of the second view light. In the same way 104 is
    // the first one's position, with w = 1, and 125 the second one's direction, with w = 0.
    EXPECT_EQ(vector(120), (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vector(104), (Vec4{1, 2, 3, 1}));
    EXPECT_EQ(vector(125), (Vec4{0, 1, 0, 0}));
    // The light placed nowhere is not the view list's third.
    EXPECT_EQ(vector(144), (Vec4{}));
}

TEST_F(LightParams, CountsCoverEveryLightButOnlyEightAreAddressed) {
    for (int i = 0; i < 9; ++i)
        add(pointLight(JT_COORDSYS_WCS, {static_cast<float>(i), 0, 0}));
    // The count is not capped at eight.
    EXPECT_EQ(number(899, JT_PARAMTYPE_INT), 9.0f);
    // This is 1044, the position of the eighth light, whose x is 7. The ninth would start at 1060,
    // which is refused as unknown in a test further down.
    EXPECT_EQ(vector(900 + 20 * 7 + 4), (Vec4{7, 0, 0, 1}));
}

TEST_F(LightParams, ColoursAreScaledByTheIntensityAlphaIncluded) {
    auto light = pointLight(JT_COORDSYS_VPCS, {0, 0, 0});
    light->setDiffuseColor({1, 0.8f, 0.6f, 1});
    light->setSpecularColor({0.2f, 0.4f, 0.6f, 0.8f});
    light->setAmbientColor({0.5f, 0.5f, 0.5f, 0.5f});
    light->setBrightness(0.5f);
    light->setAuxVector({3, -4, 5});
    add(light);
    // Brightness 0.5 halves each component, so 1, 0.8, 0.6, 1 becomes 0.5, 0.4, 0.3, 0.5.
    EXPECT_EQ(vector(100), (Vec4{0.5f, 0.4f, 0.3f, 0.5f}));
    EXPECT_EQ(vector(101), (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vector(102), (Vec4{0.25f, 0.25f, 0.25f, 0.25f}));
    // The auxiliary vector is no colour: it is not scaled, and its fourth component is 0.
    EXPECT_EQ(vector(110), (Vec4{3, -4, 5, 0}));
}

// Asking for something a light does not have is no error. The uniform is set to zeros, so no value
// of an earlier draw remains in it.
TEST_F(LightParams, PropertiesOfTheOtherKindOrAMissingLightGetTheFallback) {
    add(pointLight(JT_COORDSYS_VPCS, {1, 2, 3}));
    add(infiniteLight(JT_COORDSYS_VPCS, {1, 0, 0}));
    EXPECT_EQ(vector(105), (Vec4{})) << "direction of a point light";
    EXPECT_EQ(vector(126), (Vec4{})) << "spot direction of an infinite light";
    EXPECT_EQ(vector(140), (Vec4{})) << "diffuse colour of a third view light";
    EXPECT_EQ(vector(500), (Vec4{})) << "no model lights";

    // The attenuation is set as three components, also the zeros of an infinite light.
    apply(explicitParam("triple", JT_PARAMTYPE_V3F, std::array{9.0f, 9.0f, 9.0f}));
    // The parameter is declared as a four-vector, but the uniform is a vec3. Setting four
    // components would be a GL error, which the check at the end would find.
    apply(semanticParam("triple", JT_PARAMTYPE_V4F, 123), &state_);
    EXPECT_EQ(floats("triple")[0], 0.0f);
    EXPECT_EQ(floats("triple")[2], 0.0f);
    apply(semanticParam("triple", JT_PARAMTYPE_V4F, 103), &state_);
    EXPECT_EQ(floats("triple")[0], 1.0f) << "a point light's constant attenuation";
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(LightParams, SpotAnglesAreRadiansAndTheirCosineAndTheExponentAFloat) {
    EXPECT_EQ(number(107), 0.0f) << "no view lights";
    auto light = pointLight(JT_COORDSYS_VPCS, {0, 0, 0});
    ASSERT_TRUE(light->setSpotExponent(12));
    add(light);
    // A light whose spread was not set gives 180 degrees, that is pi, with the cosine -1.
    EXPECT_FLOAT_EQ(number(107), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(number(108), -1.0f);
    EXPECT_EQ(number(109), 12.0f);
    // The angle is set in degrees and handed over in radians: 60 becomes pi / 3, with the cosine
    // 0.5.
    ASSERT_TRUE(light->setSpreadAngle(60));
    EXPECT_FLOAT_EQ(number(107), std::numbers::pi_v<float> / 3);
    EXPECT_FLOAT_EQ(number(108), 0.5f);
}

TEST_F(LightParams, PositionsAndDirectionsAreMovedIntoEyeSpace) {
    ASSERT_TRUE(rc().setViewMatrix(translation(10, 0, 0)));
    auto model = makeJtRef<JtXform>();
    JtXform::Matrix modelMatrix;
    modelMatrix(3, 1) = 5;
    // The model doubles x and moves y by 5; the view moves x by 10. Scaling and moving on
    // different axes keeps the two apart in the results.
    modelMatrix(0, 0) = 2;
    model->setMatrix(modelMatrix);
    ASSERT_TRUE(state_.setAttribute(JtState::s_iPosXform, model));
    add(pointLight(JT_COORDSYS_WCS, {1, 2, 3}));
    add(pointLight(JT_COORDSYS_VPCS, {1, 2, 3}));
    add(pointLight(JT_COORDSYS_MCS, {1, 2, 3}));
    add(infiniteLight(JT_COORDSYS_MCS, {1, 0, 0}));
    // A world light passes through the view only, 1 + 10 = 11, and a view light through nothing.
    EXPECT_EQ(vector(904), (Vec4{11, 2, 3, 1}));
    EXPECT_EQ(vector(104), (Vec4{1, 2, 3, 1}));
    // x is 1 * 2 + 10 = 12 and y is 2 + 5 = 7. With the view applied first, x would be 22.
    EXPECT_EQ(vector(504), (Vec4{12, 7, 3, 1})) << "scaled and moved by the model, then the view";
    // Directions are turned and scaled, not moved.
    EXPECT_EQ(vector(525), (Vec4{2, 0, 0, 0}));
    EXPECT_EQ(vector(506), (Vec4{0, 0, -1, 0}));
}

TEST_F(LightParams, UnknownNumbersAndWrongTypesRaiseWithoutLights) {
    // 111 lies past the last property of a light, 110. 260 is 100 + 20 * 8 and 1060 is 900 + 20 *
    // 8, where a ninth light would begin.
    const std::vector<std::pair<std::int32_t, std::int32_t>> unknown = {
        {111, JT_PARAMTYPE_V4F}, {260, JT_PARAMTYPE_V4F}, {1060, JT_PARAMTYPE_V4F}};
    for (const auto& [semantic, type] : unknown)
        expectRaised([&] { apply(semanticParam("value", type, semantic), &state_); },
                     "Unknown parameter type", 1, "semantic " + std::to_string(semantic));
    expectRaised([&] { apply(semanticParam("value", JT_PARAMTYPE_FLOAT, 100), &state_); },
                 "rParm.eParamType == JT_PARAMTYPE_V4F", 1, "diffuse as a float");
    // There is no state here, so the type is checked before any light is looked for, and a wrong
    // declaration raises even in a scene without lights.
    expectRaised([&] { apply(semanticParam("number", JT_PARAMTYPE_V4F, 107), nullptr); },
                 "rParm.eParamType == JT_PARAMTYPE_FLOAT", 1, "cut-off as a vector");
    expectRaised([&] { apply(semanticParam("number", JT_PARAMTYPE_FLOAT, 499), nullptr); },
                 "rParm.eParamType == JT_PARAMTYPE_INT", 1, "count as a float");
}

TEST_F(LightParams, WithoutAStateOrLightSetEveryListIsEmpty) {
    apply(semanticParam("number", JT_PARAMTYPE_INT, 99), nullptr);
    EXPECT_EQ(floats("number")[0], 0.0f);
    apply(semanticParam("value", JT_PARAMTYPE_V4F, 100), nullptr);
    EXPECT_EQ(vec4("value"), (Vec4{}));
    add(pointLight(JT_COORDSYS_VPCS, {1, 1, 1}));
    // The light is still in the set, but the state no longer leads to it.
    ASSERT_TRUE(state_.setAttribute(JtState::s_iPosLight, nullptr));
    EXPECT_EQ(number(99, JT_PARAMTYPE_INT), 0.0f);
}

TEST_F(LightParams, AShaderPaintsTheColourOfTheViewLight) {
    auto light = infiniteLight(JT_COORDSYS_VPCS, {0, 0, -1});
    light->setDiffuseColor({0.8f, 0.4f, 1, 1});
    light->setBrightness(0.5f);
    add(light);
    apply(semanticParam("value", JT_PARAMTYPE_V4F, 100), &state_);
    // The diffuse colour is halved by the brightness, 0.8 to 0.4 and alpha 1 to 0.5, and the other
    // uniforms add nothing.
    expectColourNear(paintedColour(), storedColour({0.4f, 0.2f, 0.5f, 0.5f}), "view light 0");
}

TEST_F(LightParams, PropertiesIgnoreTheElementIndexAndCountsKeepIt) {
    add(pointLight(JT_COORDSYS_VPCS, {0, 0, 0}));
    Jt::ShaderParam property = semanticParam("lamps", JT_PARAMTYPE_V4F, 100);
    // The same index is used on both kinds of parameter. The light's colour still goes to element
    // 0, while the count goes to element 1.
    property.elementIndex = 1;
    apply(property, &state_);
    EXPECT_EQ(vec4("lamps[0]"), (Vec4{1, 1, 1, 1}));
    EXPECT_EQ(vec4("lamps[1]"), (Vec4{}));
    Jt::ShaderParam count = semanticParam("counts", JT_PARAMTYPE_INT, 99);
    count.elementIndex = 1;
    apply(count, &state_);
    EXPECT_EQ(floats("counts[0]")[0], 0.0f);
    EXPECT_EQ(floats("counts[1]")[0], 1.0f);
}

} // namespace light_params_test
