// The built-in semantics of shader parameters: what each semantic number stands for, the
// parameter type it requires, whether it reads the drawn object's state, which uniform setter
// carries it and at which location, and the numbers that are refused with their check texts.
#pragma once

#include "Glavern/GlavernExport.h"

#include <cstdint>

namespace DaRIR {

// The piece of the rendering state a semantic carries.
enum class SemanticValue : std::uint8_t {
    Refused, // the number is refused (see Semantic::refusal)
    ViewMatrix,
    InverseViewMatrix,
    ModelMatrix,
    InverseModelMatrix,
    MaterialEmission,
    MaterialDiffuse,
    MaterialSpecular,
    MaterialAmbient,
    MaterialShininess,
    FogColor,
    SeparateSpecular,      // 1.0 when the draw style asks for a separate specular colour
    AmbientLightColor,     // the context's
    SecondContextColor,    // the base render context's second colour
    ShaderEffectsSecond,   // second float parameter of the shader-effects attribute
    ShaderEffectsFirst,    // first float parameter of the shader-effects attribute
    TexCoordGenPlane,      // of texture coordinate `coordinate` on unit `unit`
    TextureMatrix,         // of unit `unit`, preconditioned
    TextureSize,           // (width, height, depth, 1) of unit `unit`'s image
    TextureSizeReciprocal, // (1/width, 1/height, 1/depth, 1)
    TextureColor,          // of unit `unit`'s image
    LightCount,            // of list `lightList`
    LightDiffuse,          // light `light` of `lightList`: diffuse colour × intensity
    LightSpecular,         // specular colour × intensity
    LightAmbient,          // ambient colour × intensity
    LightAttenuation,      // three components
    LightPosition,         // in eye space
    LightDirection,        // in eye space, w = 0
    LightSpotDirection,    // in eye space, w = 0
    LightSpotCutoff,       // radians
    LightSpotCosCutoff,    // cosine of the cut-off
    LightSpotExponent,
    LightAuxiliary, // the light's auxiliary vector, w = 0
};

// The uniform setter that carries the value, always with a count of 1.
enum class UniformSetter : std::uint8_t {
    None,
    Uniform1f,
    Uniform3fv,
    Uniform4fv,
    UniformMatrix4fv,
};

// The lists the lights of a state are sorted into, by the coordinate system they are defined
// in (the values are the toolkit's coordinate systems).
enum class LightList : std::uint8_t { None = 0, View = 1, Model = 2, World = 3 };

// The kind of light a light property needs; a light of another kind gets the fallback value.
enum class LightKind : std::uint8_t { Any, Point, Infinite };

struct Semantic {
    SemanticValue value = SemanticValue::Refused;
    // The JtParamType the record must have; 0 when any type is taken.
    std::int32_t requiredType = 0;
    bool needsState = false;
    // The error code of a missing state.
    std::int32_t stateCode = 1;
    UniformSetter setter = UniformSetter::None;
    bool transpose = false;
    // False for the light properties, which are set at the location given, without the
    // record's element index.
    bool atElementLocation = true;
    std::int32_t unit = 0;       // texture semantics
    std::int32_t coordinate = 0; // texture-coordinate generation planes
    LightList lightList = LightList::None;
    std::int32_t light = 0; // light semantics: the index in the list
    LightKind lightKind = LightKind::Any;
    // For a refused number the check text and code of the error it raises.
    const char* refusal = nullptr;
    std::int32_t refusalCode = 0;
};

// What the semantic number stands for; a number that is no semantic is refused with
// "Unknown parameter type".
GLAVERN_API Semantic describeSemantic(std::int32_t number);

// The signature text of the errors that applying a parameter raises.
GLAVERN_API extern const char* const applyGLSLParameterSignature;

// Raises the error of applying the semantic to a record of that parameter type, with or
// without a state: its refusal, else a type mismatch ("rParm.eParamType == ..."), else a
// missing state ("pState"); returns when the semantic can be applied.
GLAVERN_API void requireSemanticApplicable(const Semantic& semantic, std::int32_t paramType,
                                           bool hasState);

} // namespace DaRIR
