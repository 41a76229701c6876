// The value of one shader parameter record: its explicit value, or the piece of the context's or
// the drawn state's rendering state that its semantic names.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/tables/ShaderBuiltins.h"
#include "Glavern/tables/ShaderSemantics.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtState.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"

#include <algorithm>
#include <array>

namespace {

using BuiltinValues = std::array<float, 16>;

// Reads sixteen elements whatever the parameter's type, so that one helper serves vectors and
// matrices; the GL call takes the leading ones it needs, such as 3 for V3F and 9 for a 3x3 matrix.
template <class T> std::array<T, 16> explicitValueOf(const Jt::ShaderParam& param) {
    return param.valueAs<std::array<T, 16>>();
}

// Picks the GL setter by the declared parameter type. The arrays passed by pointer are temporaries
// that live until the end of the call statement, which is enough because glUniform copies the
// values before it returns.
void applyExplicitParam(const Jt::OGLFcnPtrs& gl, GLint location, const Jt::ShaderParam& param) {
    switch (param.eParamType) {
    case JT_PARAMTYPE_BOOL:
        // A boolean is held in one byte, so it is read as such and widened; reading an integer
        // here would take in the bytes next to it.
        gl.glUniform1i(location, static_cast<GLint>(param.valueAs<std::uint8_t>()));
        break;
    // A sampler uniform is set to the number of its texture unit, which GL accepts through the
    // integer setter.
    case JT_PARAMTYPE_INT:
    case JT_PARAMTYPE_SAMPLER_1D:
    case JT_PARAMTYPE_SAMPLER_2D:
    case JT_PARAMTYPE_SAMPLER_3D:
    case JT_PARAMTYPE_SAMPLER_RECT:
    case JT_PARAMTYPE_SAMPLER_CUBE:
    case JT_PARAMTYPE_SAMPLER_2D_SHADOW:
        gl.glUniform1i(location, param.valueAs<std::int32_t>());
        break;
    case JT_PARAMTYPE_FLOAT:
        gl.glUniform1f(location, param.valueAs<float>());
        break;
    case JT_PARAMTYPE_V2I:
        gl.glUniform2iv(location, 1, explicitValueOf<GLint>(param).data());
        break;
    case JT_PARAMTYPE_V3I:
        gl.glUniform3iv(location, 1, explicitValueOf<GLint>(param).data());
        break;
    case JT_PARAMTYPE_V4I:
        gl.glUniform4iv(location, 1, explicitValueOf<GLint>(param).data());
        break;
    case JT_PARAMTYPE_V2F:
        gl.glUniform2fv(location, 1, explicitValueOf<GLfloat>(param).data());
        break;
    case JT_PARAMTYPE_V3F:
        gl.glUniform3fv(location, 1, explicitValueOf<GLfloat>(param).data());
        break;
    case JT_PARAMTYPE_V4F:
        gl.glUniform4fv(location, 1, explicitValueOf<GLfloat>(param).data());
        break;
    case JT_PARAMTYPE_MATRIX_2X2:
        // GL_FALSE hands the elements over in their stored order, which GL reads column by column.
        gl.glUniformMatrix2fv(location, 1, GL_FALSE, explicitValueOf<GLfloat>(param).data());
        break;
    case JT_PARAMTYPE_MATRIX_3X3:
        gl.glUniformMatrix3fv(location, 1, GL_FALSE, explicitValueOf<GLfloat>(param).data());
        break;
    case JT_PARAMTYPE_MATRIX_4X4:
        gl.glUniformMatrix4fv(location, 1, GL_FALSE, explicitValueOf<GLfloat>(param).data());
        break;
    default:
        break; // no GL type: nothing is set
    }
}

// Writes the first four elements and leaves the other twelve as they were, which is zero for the
// array that _applyGLSLParameter passes.
void putBuiltinVector(BuiltinValues& values, const std::array<float, 4>& vector) {
    std::ranges::copy(vector, values.begin());
}

void putBuiltinMatrix(BuiltinValues& values, const JtSquareMatrix<float, 4>& matrix) {
    values = matrix.elements();
}

// A state without the attribute is drawn with the attribute's defaults.
template <class T> const T& builtinAttribute(const JtState& state, int slot) {
    // One default object for each attribute type, made on first use and kept, so the returned
    // reference stays valid after the call. A reference to the state's own attribute depends on
    // the state keeping it.
    static const JtRef<T> defaults = makeJtRef<T>();
    const T* held = state.attributeAs<T>(slot);
    return held ? *held : *defaults;
}

// The level-0 extents of the unit's image, of the first face for a cube map; a unit without an
// image counts as an image of no extent. The toolkit's images are one layer deep.
DaRIR::Vec4f builtinTextureSize(const JtState& state, const DaRIR::Semantic& semantic) {
    const JtTexImage* image = state.texImage(semantic.unit);
    JtImageDescriptor data;
    // A cube map gives its images through a getter for all faces, so it has to be told apart
    // before the plain image getter is used.
    if (image && image->getTextureType() == JtTexImage::texTypeCubeMap) {
        std::array<JtImageDescriptor, JtTexImage::cubeMapFaces> faces;
        image->getCubeMapImageData(faces);
        data = faces[0];
    } else if (image) {
        image->getImageData(data);
    }
    // Without an image the depth is 0 and the descriptor keeps its initial values; with one the
    // depth is 1.
    const std::uint16_t depth = image ? 1 : 0;
    return semantic.value == DaRIR::SemanticValue::TextureSize
               ? DaRIR::textureSize(data.width, data.height, depth)
               : DaRIR::textureSizeReciprocal(data.width, data.height, depth);
}

} // namespace

// Without a state, or with a state that has no transform, the result is a default-constructed
// matrix. Otherwise the state's matrix is converted to single precision for the uniform.
JtSquareMatrix<float, 4> DaRIRRenderContext::glslModelMatrix(const JtState* state) {
    const JtXform* xform = state ? state->attributeAs<JtXform>(JtState::s_iPosXform) : nullptr;
    return xform ? DaRIR::singlePrecision(xform->matrix()) : JtSquareMatrix<float, 4>();
}

// Works on a copy of the image's transform, so the adjustment for texture type and size does not
// reach the image itself. Without an image a default matrix is returned.
JtSquareMatrix<float, 4> DaRIRRenderContext::glslTextureMatrix(const JtTexImage* image) const {
    if (!image)
        return {};
    JtSquareMatrix<float, 4> matrix = image->transform();
    JtImageDescriptor data;
    image->getImageData(data);
    const std::int32_t size[2] = {data.width, data.height};
    preConditionTexMatrix(image->getTextureType(), size, matrix);
    return matrix;
}

// The setter decides how many floats are read from values: 1, 3, 4 or 16. The caller has to supply
// at least that many; _applyGLSLParameter always passes sixteen.
void DaRIRRenderContext::sendBuiltinValue(GLint location, const DaRIR::Semantic& semantic,
                                          const float* values) const {
    switch (semantic.setter) {
    case DaRIR::UniformSetter::Uniform1f:
        glUniform1f(location, values[0]);
        break;
    case DaRIR::UniformSetter::Uniform3fv:
        glUniform3fv(location, 1, values);
        break;
    case DaRIR::UniformSetter::Uniform4fv:
        glUniform4fv(location, 1, values);
        break;
    case DaRIR::UniformSetter::UniformMatrix4fv:
        // The transposition is left to GL, so the matrix cases can fill in their elements without
        // regard to the order the shader expects.
        glUniformMatrix4fv(location, 1, semantic.transpose ? GL_TRUE : GL_FALSE, values);
        break;
    case DaRIR::UniformSetter::None:
        break;
    }
}

// Tries three sources in turn: an explicit value, then a light semantic, then the other semantics.
// The last group collects its value in one array, which a single call at the end sends with the
// setter that the semantic names.
void DaRIRRenderContext::_applyGLSLParameter(std::int32_t location, const Jt::ShaderParam& param,
                                             const JtState* state) const {
    using enum DaRIR::SemanticValue;
    const GLSLLightLists lights = collectGLSLLights(state);
    // Elements of an array uniform are addressed by counting up from its base: location 7 with
    // element index 2 gives 9. The light path receives both numbers.
    const GLint elementLocation = location + param.elementIndex;
    // An explicit value wins, and the semantic is not looked at in that case.
    if (param.holdsExplicitValue()) {
        applyExplicitParam(GAPIPtrs(), elementLocation, param);
        return;
    }
    const DaRIR::Semantic semantic = DaRIR::describeSemantic(param.semantic());
    // Has to come before the switch: it is told whether there is a state, and the cases below that
    // dereference state make no test of their own.
    DaRIR::requireSemanticApplicable(semantic, param.eParamType, state != nullptr);
    if (semantic.lightList != DaRIR::LightList::None) {
        applyGLSLLightParameter(location, elementLocation, semantic, lights, state);
        return;
    }
    // Starts at zero, so a case that writes nothing sends zeros and a case that writes one float
    // leaves the rest defined.
    BuiltinValues values{};
    switch (semantic.value) {
    case ViewMatrix:
        putBuiltinMatrix(values, viewMatrix());
        break;
    case InverseViewMatrix:
        putBuiltinMatrix(values, DaRIR::invertedMatrix(viewMatrix()));
        break;
    case ModelMatrix:
        putBuiltinMatrix(values, glslModelMatrix(state));
        break;
    // Inverted anew on each call. Without a state this is the inverse of the default matrix that
    // glslModelMatrix returns.
    case InverseModelMatrix:
        putBuiltinMatrix(values, DaRIR::invertedMatrix(glslModelMatrix(state)));
        break;
    case MaterialEmission:
        putBuiltinVector(values,
                         builtinAttribute<JtMaterial>(*state, JtState::s_iPosMtl).emissionColor());
        break;
    case MaterialDiffuse:
        putBuiltinVector(values,
                         builtinAttribute<JtMaterial>(*state, JtState::s_iPosMtl).diffuseColor());
        break;
    case MaterialSpecular:
        putBuiltinVector(values,
                         builtinAttribute<JtMaterial>(*state, JtState::s_iPosMtl).specularColor());
        break;
    case MaterialAmbient:
        putBuiltinVector(values,
                         builtinAttribute<JtMaterial>(*state, JtState::s_iPosMtl).ambientColor());
        break;
    // A scalar goes into the first element only, the one that the Uniform1f setter reads.
    case MaterialShininess:
        values[0] = builtinAttribute<JtMaterial>(*state, JtState::s_iPosMtl).shininess();
        break;
    case FogColor:
        putBuiltinVector(values, builtinAttribute<JtFog>(*state, JtState::s_iPosFog).color());
        break;
    // The flag is sent as a float, 1.0 when the draw style has it and 0.0 otherwise; a state
    // without a draw style answers with the default style's flag.
    case SeparateSpecular:
        values[0] = builtinAttribute<JtDrawStyle>(*state, JtState::s_iPosDStyle)
                            .hasFlag(JtDrawStyle::s_uSeparateSpecularFlag)
                        ? 1.0f
                        : 0.0f;
        break;
    case AmbientLightColor:
        putBuiltinVector(values, ambientLightColor());
        break;
    // Filled from the context's background colour, so it does not depend on the state, just like
    // the ambient light colour above.
    case SecondContextColor:
        putBuiltinVector(values, backgroundColor());
        break;
    case ShaderEffectsSecond:
        values[0] =
            builtinAttribute<JtShaderEffects>(*state, JtState::s_iPosShadFX).secondParameter();
        break;
    case ShaderEffectsFirst:
        values[0] =
            builtinAttribute<JtShaderEffects>(*state, JtState::s_iPosShadFX).firstParameter();
        break;
    case TexCoordGenPlane:
        break; // the toolkit's images generate no texture coordinates: the zero plane
    // The unit may have no image; glslTextureMatrix accepts the null pointer and returns its
    // default matrix.
    case TextureMatrix:
        putBuiltinMatrix(values, glslTextureMatrix(state->texImage(semantic.unit)));
        break;
    // Both semantics share one helper, which looks at the semantic again to choose between the
    // size and its reciprocal.
    case TextureSize:
    case TextureSizeReciprocal:
        putBuiltinVector(values, builtinTextureSize(*state, semantic));
        break;
    case TextureColor:
        // A unit without an image leaves the array untouched, so the shader receives zeros as the
        // colour.
        if (const JtTexImage* image = state->texImage(semantic.unit))
            putBuiltinVector(values, image->blendColor());
        break;
    default:
        break; // refused and light semantics were handled above
    }
    // Reached by the cases that wrote nothing as well, so their uniform is set to zero and does
    // not keep the value of an earlier draw.
    sendBuiltinValue(elementLocation, semantic, values.data());
}
