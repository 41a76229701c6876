// The lights of the drawn state as shader parameters: sorted into view, model and world lists by
// the coordinate system each is placed in, addressed light by light and property by property,
// with positions and directions moved into eye space.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/tables/ShaderBuiltins.h"
#include "Glavern/tables/ShaderSemantics.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtState.h"

#include <algorithm>
#include <array>

namespace {

// The light of the list the semantic addresses, when it exists and is of the kind the property
// needs.
template <std::size_t N>
const JtLight* addressedLight(const std::array<const JtLight*, N>& lights, std::int32_t count,
                              const DaRIR::Semantic& semantic) {
    // count can exceed N, since collectGLSLLights goes on counting lights it has no slot for; the
    // smaller of the two keeps the index inside the array.
    if (semantic.light >= std::min<std::int32_t>(count, N))
        return nullptr;
    const JtLight* light = lights[semantic.light];
    // The kind tested here is what makes the unchecked downcasts in applyGLSLLightParameter valid;
    // a light of another kind is treated like a missing one.
    switch (semantic.lightKind) {
    case DaRIR::LightKind::Point:
        return light->isA(JtPointLight::classType()) ? light : nullptr;
    case DaRIR::LightKind::Infinite:
        return light->isA(JtInfiniteLight::classType()) ? light : nullptr;
    case DaRIR::LightKind::Any:
        return light;
    }
    return nullptr;
}

// For the properties of point lights only, whose kind addressedLight checked.
const JtPointLight& asPointLight(const JtLight* light) {
    return static_cast<const JtPointLight&>(*light);
}

DaRIR::Vec4f pointPosition(const JtPointLight& light) {
    const JtPointLight::Vector& position = light.position();
    // A w of 1 makes this a point, so the translation part of a 4x4 matrix moves it.
    return {position[0], position[1], position[2], 1};
}

} // namespace

// Sorts the lights of the state's light set into one list per coordinate system. The lists hold
// plain pointers and take no reference, so they must not be used after the set's lights are gone.
// A null state or one without a light set gives empty lists.
DaRIRRenderContext::GLSLLightLists DaRIRRenderContext::collectGLSLLights(const JtState* state) {
    GLSLLightLists lists{};
    const JtLightSet* set = state ? state->attributeAs<JtLightSet>(JtState::s_iPosLight) : nullptr;
    if (!set)
        return lists;
    for (int i = 0; i < set->numLights(); ++i) {
        const JtLight* light = set->light(i);
        const std::int32_t system = light->coordSystem();
        // The lists are indexed with system - 1, so a light placed in a system outside this range
        // has no list and is left out.
        if (system < JT_COORDSYS_VPCS || system > JT_COORDSYS_WCS)
            continue;
        GLSLLightList& list = lists[system - 1];
        if (list.count < static_cast<std::int32_t>(list.lights.size()))
            list.lights[list.count] = light;
        // Counted even when no slot was left: in a list with room for N, light N + 1 is not stored
        // but still raises the number a LightCount parameter reports.
        ++list.count;
    }
    return lists;
}

// Sends one light property to the shader. The value starts as zeros and is sent whether or not the
// light was found, so a parameter whose light is missing or of the wrong kind receives zeros
// instead of keeping an earlier light's value.
void DaRIRRenderContext::applyGLSLLightParameter(GLint location, GLint elementLocation,
                                                 const DaRIR::Semantic& semantic,
                                                 const GLSLLightLists& lights,
                                                 const JtState* state) const {
    using enum DaRIR::SemanticValue;
    // List values count from 1, matching the system - 1 index used when the lists were filled.
    const GLSLLightList& list = lights[static_cast<std::size_t>(semantic.lightList) - 1];
    DaRIR::Vec4f value{};
    // The count belongs to the list and not to a light, so it is answered before any light is
    // looked up, and it goes to elementLocation instead of location.
    if (semantic.value == LightCount) {
        value[0] = static_cast<float>(list.count);
        sendBuiltinValue(elementLocation, semantic, value.data());
        return;
    }
    const auto toEye = [&](const DaRIR::Vec4f& vector) {
        // The model matrix is asked for only for lights placed in model space; the other lists
        // pass a default-constructed matrix in its place.
        const auto model = semantic.lightList == DaRIR::LightList::Model
                               ? glslModelMatrix(state)
                               : JtSquareMatrix<float, 4>();
        return DaRIR::lightVectorToEye(vector, semantic.lightList, model, viewMatrix());
    };
    if (const JtLight* light = addressedLight(list.lights, list.count, semantic)) {
        switch (semantic.value) {
        case LightDiffuse:
            value = DaRIR::lightColorTimesIntensity(light->diffuseColor(), light->brightness());
            break;
        case LightSpecular:
            value = DaRIR::lightColorTimesIntensity(light->specularColor(), light->brightness());
            break;
        case LightAmbient:
            value = DaRIR::lightColorTimesIntensity(light->ambientColor(), light->brightness());
            break;
        case LightAttenuation:
            std::ranges::copy(asPointLight(light).attenuation(), value.begin());
            break;
        case LightPosition:
            value = toEye(pointPosition(asPointLight(light)));
            break;
        // The cast relies on a semantic of kind Infinite, which addressedLight has compared with
        // the light's class.
        case LightDirection:
            value = toEye(
                DaRIR::directionVector(static_cast<const JtInfiniteLight*>(light)->direction()));
            break;
        case LightSpotDirection:
            value = toEye(DaRIR::directionVector(asPointLight(light).direction()));
            break;
        case LightSpotCutoff:
            value[0] = DaRIR::spotCutoffRadians(asPointLight(light).spreadAngle());
            break;
        case LightSpotCosCutoff:
            value[0] = DaRIR::spotCosCutoff(asPointLight(light).spreadAngle());
            break;
        case LightSpotExponent:
            value[0] = static_cast<float>(asPointLight(light).spotExponent());
            break;
        // Sent as the light stores it, without the move into eye space that positions and
        // directions get.
        case LightAuxiliary:
            value = DaRIR::directionVector(light->auxVector());
            break;
        default:
            break;
        }
    }
    sendBuiltinValue(location, semantic, value.data());
}
