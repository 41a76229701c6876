// The render context's fixed-function lighting: lights placed in a coordinate system, materials
// cached per component and face, colour tracking, shading, separate specular colour and fog.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtErrorState.h"

#include <cmath>

namespace {

using State = JtRenderState;

// The GL names of the material components 1 to 5.
constexpr GLenum materialNames[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS};
constexpr std::int32_t ambientComponent = 1;
constexpr std::int32_t diffuseComponent = 2;
constexpr std::int32_t shininessComponent = 5;
// A material mode is read as a set of bits: 1 is the front face, 2 the back face and 3 both.
constexpr std::int32_t frontBit = 1;
constexpr std::int32_t backBit = 2;

// Components count from 1. The entry functions and materialNames subtract 1 without checking, so
// this test has to come first.
bool isMaterialComponent(std::int32_t component) {
    return component >= 1 && component <= State::materialComponents;
}

JtRenderState::Color& frontEntry(State& state, std::int32_t component) {
    return state.materials[component - 1];
}

// The back faces follow all the front ones in the same array, so back diffuse (2) lies at
// materialComponents + 1.
JtRenderState::Color& backEntry(State& state, std::int32_t component) {
    return state.materials[State::materialComponents + component - 1];
}

// Componentwise, so that a NaN never counts as the cached value.
bool sameColor(const JtRenderState::Color& a, const JtRenderState::Color& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// (x, y, z, w) with (x, y, z) of unit length; a null vector stays null.
std::array<float, 4> normalised(const std::array<float, 3>& v, float w) {
    const float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // The null vector keeps a scale of 1 to avoid dividing by zero. (3, 0, 4) has the squared
    // length 25 and the scale 0.2, giving (0.6, 0, 0.8).
    const float scale = squared == 0.0f ? 1.0f : 1.0f / std::sqrt(squared);
    return {v[0] * scale, v[1] * scale, v[2] * scale, w};
}

} // namespace

// GL is called only when the cached bit differs, so GL_LIGHTING has to be switched through here
// for the bit to stay true.
bool DaRIRRenderContext::setLightingEnable(bool on) {
    State& state = _renderState();
    if (((state.byteA & State::A_LIGHTING) != 0) == on)
        return true;
    on ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
    state.byteA = on ? state.byteA | State::A_LIGHTING : state.byteA & ~State::A_LIGHTING;
    return true;
}

// GL numbers its lights consecutively, so light 3 is GL_LIGHT0 + 3. Nothing is cached, and the
// call reaches GL each time.
bool DaRIRRenderContext::setLightEnable(std::int32_t light, bool on) {
    on ? glEnable(GL_LIGHT0 + light) : glDisable(GL_LIGHT0 + light);
    return true;
}

bool DaRIRRenderContext::setTwoSidedLightingEnable(bool on) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on);
    return true;
}

// GL lights have no intensity of their own, so it is multiplied into the three colours: 0.8 at
// intensity 0.5 is sent as 0.4. Alpha is always sent as 1, whatever the caller's colour holds.
void DaRIRRenderContext::lightColors(GLenum light, const Color& ambient, const Color& diffuse,
                                     const Color& specular, float intensity) {
    const auto scaled = [intensity](const Color& c) {
        return Color{c[0] * intensity, c[1] * intensity, c[2] * intensity, 1.0f};
    };
    // The scaled array is a temporary that lives until the end of the statement, long enough
    // because glLightfv copies the values.
    glLightfv(light, GL_AMBIENT, scaled(ambient).data());
    glLightfv(light, GL_DIFFUSE, scaled(diffuse).data());
    glLightfv(light, GL_SPECULAR, scaled(specular).data());
}

// GL transforms a light's position and spot direction by the modelview matrix current at the
// glLight call, so this must run before they are sent. It leaves one matrix pushed, which the
// caller has to pop. A coordinate system other than the three named keeps the current matrix, and
// JT_COORDSYS_MCS without a model matrix acts like JT_COORDSYS_WCS.
void DaRIRRenderContext::placeInCoordSystem(JtCoordSystem coordSystem,
                                            const JtSquareMatrix<double, 4>* model) {
    pushMatrix();
    if (coordSystem == JT_COORDSYS_VPCS) {
        loadIdentity();
    } else if (coordSystem == JT_COORDSYS_WCS) {
        loadMatrix(viewMatrix());
    } else if (coordSystem == JT_COORDSYS_MCS) {
        loadMatrix(viewMatrix());
        if (model)
            multMatrix(*model);
    }
}

bool DaRIRRenderContext::defineDirectionalLight(std::int32_t light, JtCoordSystem coordSystem,
                                                const JtSquareMatrix<double, 4>* modelMatrix,
                                                const Vec3& direction, const Color& ambient,
                                                const Color& diffuse, const Color& specular,
                                                float intensity) {
    const GLenum name = GL_LIGHT0 + light;
    lightColors(name, ambient, diffuse, specular, intensity);
    placeInCoordSystem(coordSystem, modelMatrix);
    // A cutoff of 180 means no cone. It is sent each time because the same light may have been a
    // spot before.
    glLightf(name, GL_SPOT_CUTOFF, 180.0f);
    // With w = 0 GL takes the vector as the direction towards a light at infinity, and the
    // matrix's translation does not affect it.
    glLightfv(name, GL_POSITION, normalised(direction, 0.0f).data());
    popMatrix();
    return true;
}

bool DaRIRRenderContext::definePositionalLight(
    std::int32_t light, JtCoordSystem coordSystem, const JtSquareMatrix<double, 4>* modelMatrix,
    const Color& position, const Vec3& spotDirection, const Color& ambient, const Color& diffuse,
    const Color& specular, float intensity, float spotCutoff, float constantAttenuation,
    float linearAttenuation, float quadraticAttenuation, std::int32_t spotExponent) {
    const GLenum name = GL_LIGHT0 + light;
    lightColors(name, ambient, diffuse, specular, intensity);
    placeInCoordSystem(coordSystem, modelMatrix);
    // The position goes out as given, including its w, and has to be sent while the chosen matrix
    // is in place.
    glLightfv(name, GL_POSITION, position.data());
    glLightf(name, GL_SPOT_CUTOFF, spotCutoff);
    glLightf(name, GL_CONSTANT_ATTENUATION, constantAttenuation);
    glLightf(name, GL_LINEAR_ATTENUATION, linearAttenuation);
    glLightf(name, GL_QUADRATIC_ATTENUATION, quadraticAttenuation);
    // At 180 GL ignores the spot direction and exponent, so the light keeps its former ones. The
    // direction is transformed like the position and must also precede popMatrix.
    if (spotCutoff != 180.0f) {
        glLightfv(name, GL_SPOT_DIRECTION, normalised(spotDirection, 0.0f).data());
        glLighti(name, GL_SPOT_EXPONENT, spotExponent);
    }
    popMatrix();
    return true;
}

// Sends a material component only if a chosen face holds another value in the cache. With both
// faces chosen and only the back one different, both are sent again in a single call.
bool DaRIRRenderContext::setMaterial(JtMtlComponent component, JtMtlMode mode, const Color& value) {
    if (!isMaterialComponent(component))
        return true;
    State& state = _renderState();
    const bool front = (mode & frontBit) != 0;
    const bool back = (mode & backBit) != 0;
    // A mode with neither bit also returns here, so at least one face is chosen from this point
    // on.
    if (!(front && !sameColor(frontEntry(state, component), value)) &&
        !(back && !sameColor(backEntry(state, component), value)))
        return true;
    if (front)
        frontEntry(state, component) = value;
    if (back)
        backEntry(state, component) = value;
    const GLenum face = front && back ? GL_FRONT_AND_BACK : front ? GL_FRONT : GL_BACK;
    // When both faces are chosen their entries are equal by now, so either one can supply the
    // value.
    const Color& stored = back ? backEntry(state, component) : frontEntry(state, component);
    // Shininess is a single number, kept in the first element of its colour entry.
    if (component == shininessComponent)
        glMaterialf(face, GL_SHININESS, stored[0]);
    else
        glMaterialfv(face, materialNames[component - 1], stored.data());
    // The current colour follows the diffuse colour.
    if (component == diffuseComponent)
        glColor4fv(stored.data());
    return true;
}

// Touches only the cache, not GL: the entries of both faces no longer stand for what GL holds, so
// that the next setMaterial sends its value.
bool DaRIRRenderContext::forgetMaterial(JtMtlComponent component) {
    if (!isMaterialComponent(component))
        return true;
    State& state = _renderState();
    frontEntry(state, component) = State::unknownMaterial;
    backEntry(state, component) = State::unknownMaterial;
    return true;
}

// While GL_COLOR_MATERIAL is enabled, GL also writes this colour into the tracked material
// components, and the material cache does not learn of it.
bool DaRIRRenderContext::setColor(const Color& color) {
    glColor4fv(color.data());
    return true;
}

bool DaRIRRenderContext::setMtlTracksVtxColor(bool on) {
    State& state = _renderState();
    if (((state.byteB & State::B_COLOR_MATERIAL) != 0) == on)
        return true;
    state.byteB =
        on ? state.byteB | State::B_COLOR_MATERIAL : state.byteB & ~State::B_COLOR_MATERIAL;
    if (on) {
        glEnable(GL_COLOR_MATERIAL);
        return true;
    }
    glDisable(GL_COLOR_MATERIAL);
    // The tracked colours changed GL's material behind the cache.
    forgetMaterial(JtMtlComponent{diffuseComponent});
    // Ambient goes too, because GL tracks ambient and diffuse together unless glColorMaterial
    // selects otherwise.
    forgetMaterial(JtMtlComponent{ambientComponent});
    return true;
}

bool DaRIRRenderContext::setShadingModel(JtMtlShadeModel model) {
    State& state = _renderState();
    if (state.shadeModel == model)
        return true;
    // Any model is remembered, but only 1 and 2 reach GL; another value leaves GL's shading as it
    // was.
    state.shadeModel = model;
    if (model == 1)
        glShadeModel(GL_FLAT);
    else if (model == 2)
        glShadeModel(GL_SMOOTH);
    return true;
}

bool DaRIRRenderContext::setSeparateSpec(bool on) {
    State& state = _renderState();
    if (((state.byteB & State::B_SEPARATE_SPECULAR) != 0) == on)
        return true;
    state.byteB =
        on ? state.byteB | State::B_SEPARATE_SPECULAR : state.byteB & ~State::B_SEPARATE_SPECULAR;
    // The colour control came with GL 1.2. On an older context the wish is still recorded in the
    // flag, but no GL call is made.
    if (isOGL12())
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                      on ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    return true;
}

bool DaRIRRenderContext::setFogEnable(bool on) {
    on ? glEnable(GL_FOG) : glDisable(GL_FOG);
    // Recorded for readers of the state only; the GL call above does not depend on it.
    _renderState().fogEnabled = on;
    return true;
}

// Linear fog (1) reads two parameters, start and end; the exponential types (2 and 3) read one,
// the density. The first parameter is read for every type, so the array must hold at least that
// one.
bool DaRIRRenderContext::setFogParams(JtFogType type, const Color& color, const float* parameters) {
    if (!parameters) {
        JtErrorState::throwStdError("DaRIRRenderContext", "setFogParams", "pfParams != 0", 1);
        return false;
    }
    State& state = _renderState();
    if (type == 1) {
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogfv(GL_FOG_COLOR, color.data());
        glFogf(GL_FOG_START, parameters[0]);
        glFogf(GL_FOG_END, parameters[1]);
        // Only linear fog updates the second stored parameter; after a change to exponential fog
        // it still holds the last linear end.
        state.fogParams[1] = parameters[1];
    } else if (type == 2 || type == 3) {
        glFogi(GL_FOG_MODE, type == 2 ? GL_EXP : GL_EXP2);
        glFogfv(GL_FOG_COLOR, color.data());
        glFogf(GL_FOG_DENSITY, parameters[0]);
    }
    // Another type makes no GL call, yet its type, colour and first parameter are recorded all the
    // same.
    state.fogType = type;
    state.fogColor = color;
    state.fogParams[0] = parameters[0];
    return true;
}
