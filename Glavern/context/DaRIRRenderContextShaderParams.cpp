// Shader parameter sets and single uniforms on the program that bindShader made current, and
// constant values of generic vertex attributes.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtStdException.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The -1 with which GL reports a missing uniform, seen as an unsigned value: static_cast of -1 to
// 32 bits gives 0xFFFFFFFF. The attribute setters use the same value for a missing slot.
constexpr std::uint32_t noUniformLocation = 0xFFFFFFFFu;

constexpr const char* bindParamsSignature =
    "virtual void __cdecl DaRIRRenderContext::bindShaderParams(unsigned int,const class "
    "Jt::ShaderParamSet &,const class JtState *)";
constexpr const char* paramLocSignature =
    "virtual unsigned int __cdecl DaRIRRenderContext::uniShaderParamLoc(unsigned int,const char "
    "*)";
constexpr const char* paramOffSignature =
    "virtual unsigned int __cdecl DaRIRRenderContext::uniShaderParamOff(unsigned int,const char "
    "*)";

// The value types of the setters as their signatures name them.
template <class T> constexpr const char* uniformValueType = nullptr;
// Each type used with the signature builders below needs a specialisation here. The primary
// template yields a null pointer, which must not be appended to a std::string.
template <> constexpr const char* uniformValueType<std::int32_t> = "int";
template <> constexpr const char* uniformValueType<float> = "float";
template <>
constexpr const char* uniformValueType<JtFixedVec<int, 4>> = "const class JtFixedVec<int,4> &";
template <>
constexpr const char* uniformValueType<JtFixedVec<float, 4>> = "const class JtFixedVec<float,4> &";
template <>
constexpr const char* uniformValueType<JtSquareMatrix<float, 4>> =
    "const class JtSquareMatrix<float,4> &";
template <>
constexpr const char* uniformValueType<JtSquareMatrix<float, 3>> =
    "const class JtSquareMatrix<float,3> &";

// Builds the text only when an exception is about to be raised, so the setters pay nothing for it
// otherwise. For float the part in brackets reads "unsigned int,const char *,float,bool".
template <class T> std::string byNameSignature() {
    return std::string("virtual void __cdecl DaRIRRenderContext::setUniShaderParam(unsigned "
                       "int,const char *,") +
           uniformValueType<T> + ",bool)";
}
template <class T> std::string byLocationSignature() {
    return std::string("virtual void __cdecl DaRIRRenderContext::setUniShaderParam(unsigned int,") +
           uniformValueType<T> + ")";
}
template <class T> std::string vtxAttribSignature() {
    return std::string("virtual void __cdecl DaRIRRenderContext::setVtxAttrib(unsigned int,") +
           uniformValueType<T> + ")";
}

// Names with the reserved gl_ prefix have no location that could be set, and names starting with
// g_ are treated the same way. The comparison is case-sensitive and looks at the start of the name
// only.
bool isGLBuiltinParam(std::string_view name) {
    return name.starts_with("gl_") || name.starts_with("g_");
}

// The location a by-name setter sets, or none; a strict setter raises for none.
template <class T> std::optional<GLint> namedUniformLocation(std::uint32_t location, bool strict) {
    // T plays no part in the lookup; it only selects the signature quoted if the setter raises.
    if (location != noUniformLocation)
        return static_cast<GLint>(location);
    if (strict)
        throw Jt::makeStdException(byNameSignature<T>(), "!bStrict || iGLSLParam != -1", 5);
    // The lenient case: the setter then makes no GL call, so a uniform the GLSL compiler removed
    // as unused does no harm.
    return std::nullopt;
}

// The by-location setters have no strict flag, so a missing location raises here every time. The
// check runs while the arguments of the glUniform call are evaluated, hence before GL sees
// anything.
template <class T> GLint uniformLocationOrRaise(std::uint32_t location) {
    if (location == noUniformLocation)
        throw Jt::makeStdException(byLocationSignature<T>(), "iParamLoc != -1", 5);
    return static_cast<GLint>(location);
}

template <class T> GLuint vtxAttribSlotOrRaise(std::uint32_t slot) {
    if (slot == noUniformLocation)
        throw Jt::makeStdException(vtxAttribSignature<T>(), "iSlot != -1", 5);
    return slot;
}

} // namespace

// The handle argument is ignored: values go to _uActGLSLProgram, so the caller has to call
// bindShader for the right shader first.
void DaRIRRenderContext::bindShaderParams(std::uint32_t, const Jt::ShaderParamSet& params,
                                          const JtState* state) {
    if (!isShaderCapable())
        throw Jt::makeStdException(bindParamsSignature, "isShaderCapable()", 5);
    // Held in an optional because a context may have no group data. Declared outside the if, the
    // guard lives until the method returns and covers the whole loop.
    std::optional<SharedGroupGAPIData::ReadGuard> reading;
    if (_pSGD)
        reading.emplace(*_pSGD);
    // One buffer serves all parameters and is overwritten at each turn, so its contents are good
    // only within the current iteration.
    std::array<char, 1024> name{};
    for (const Jt::ShaderParam& param : params) {
        param.name.toBuffer(name.data(), static_cast<std::int32_t>(name.size()));
        // Only uniforms whose applyWord is 1 are sent. Vertex attribute records, such as
        // extractShaderParams also produces, are passed over.
        if (param.paramClass != Jt::ShaderParam::uniformClass || param.applyWord != 1)
            continue;
        if (isGLBuiltinParam(name.data()))
            continue;
        // The location is looked up by name for each parameter on each call, since it belongs to
        // the linked program and may differ between programs. For a name that is not an active
        // uniform it is -1, and that value is handed on too.
        const GLint location = glGetUniformLocation(_uActGLSLProgram, name.data());
        _applyGLSLParameter(location, param, state);
    }
}

// Binds the shader as a side effect and leaves it bound. The by-name setters depend on this,
// because the glUniform calls act on the current program. The -1 of a missing name comes back as
// noUniformLocation.
std::uint32_t DaRIRRenderContext::uniShaderParamLoc(std::uint32_t hShader, const char* name) {
    if (!isOGL20())
        throw Jt::makeStdException(paramLocSignature, "isOGL20()", 5);
    bindShader(hShader);
    return static_cast<std::uint32_t>(glGetUniformLocation(_uActGLSLProgram, name));
}

// Gives the byte offset of a uniform inside its uniform block, not a location for the setters. It
// binds the shader as well and leaves it bound.
std::uint32_t DaRIRRenderContext::uniShaderParamOff(std::uint32_t hShader, const char* name) {
    if (!isOGL31())
        throw Jt::makeStdException(paramOffSignature, "isOGL31()", 5);
    bindShader(hShader);
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(_uActGLSLProgram, 1, &name, &index);
    // GL writes GL_INVALID_INDEX for a name that is not an active uniform. Asking for the offset
    // of that index would be a GL error, so the method returns first.
    if (index == GL_INVALID_INDEX)
        return noUniformLocation;
    // GL reports -1 for a uniform outside any named block, so that case also comes back as
    // 0xFFFFFFFF, the same answer as for an unknown name.
    GLint offset = -1;
    glGetActiveUniformsiv(_uActGLSLProgram, 1, &index, GL_UNIFORM_OFFSET, &offset);
    return static_cast<std::uint32_t>(offset);
}

// The location is resolved first, which also makes the program current, and only then is the value
// sent. For a name the program lacks, 0xFFFFFFFF comes back: with strict false nothing is set,
// with strict true the call raises.
void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name,
                                           std::int32_t value, bool strict) {
    if (const auto location =
            namedUniformLocation<std::int32_t>(uniShaderParamLoc(hShader, name), strict))
        glUniform1i(*location, value);
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name, float value,
                                           bool strict) {
    if (const auto location = namedUniformLocation<float>(uniShaderParamLoc(hShader, name), strict))
        glUniform1f(*location, value);
}

// The count of 1 means one four-component vector, not one int; GL reads four ints from
// value.data().
void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name,
                                           const JtFixedVec<int, 4>& value, bool strict) {
    if (const auto location =
            namedUniformLocation<JtFixedVec<int, 4>>(uniShaderParamLoc(hShader, name), strict))
        glUniform4iv(*location, 1, value.data());
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name,
                                           const JtFixedVec<float, 4>& value, bool strict) {
    if (const auto location =
            namedUniformLocation<JtFixedVec<float, 4>>(uniShaderParamLoc(hShader, name), strict))
        glUniform4fv(*location, 1, value.data());
}

// With GL_FALSE GL takes the sixteen floats column by column, so elements() has to hold them in
// that order. Passing a row-major matrix would show up transposed in the shader.
void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name,
                                           const JtSquareMatrix<float, 4>& value, bool strict) {
    if (const auto location = namedUniformLocation<JtSquareMatrix<float, 4>>(
            uniShaderParamLoc(hShader, name), strict))
        glUniformMatrix4fv(*location, 1, GL_FALSE, value.elements().data());
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t hShader, const char* name,
                                           const JtSquareMatrix<float, 3>& value, bool strict) {
    if (const auto location = namedUniformLocation<JtSquareMatrix<float, 3>>(
            uniShaderParamLoc(hShader, name), strict))
        glUniformMatrix3fv(*location, 1, GL_FALSE, value.elements().data());
}

// This and the other by-location setters bind nothing. The location must come from the program
// that is current now, for example from uniShaderParamLoc with no other bindShader in between.
void DaRIRRenderContext::setUniShaderParam(std::uint32_t location, std::int32_t value) {
    glUniform1i(uniformLocationOrRaise<std::int32_t>(location), value);
}

// The array form with a count of 1 sets the same single float as glUniform1f.
void DaRIRRenderContext::setUniShaderParam(std::uint32_t location, float value) {
    glUniform1fv(uniformLocationOrRaise<float>(location), 1, &value);
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t location,
                                           const JtFixedVec<int, 4>& value) {
    glUniform4iv(uniformLocationOrRaise<JtFixedVec<int, 4>>(location), 1, value.data());
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t location,
                                           const JtFixedVec<float, 4>& value) {
    glUniform4fv(uniformLocationOrRaise<JtFixedVec<float, 4>>(location), 1, value.data());
}

void DaRIRRenderContext::setUniShaderParam(std::uint32_t location,
                                           const JtSquareMatrix<float, 4>& value) {
    glUniformMatrix4fv(uniformLocationOrRaise<JtSquareMatrix<float, 4>>(location), 1, GL_FALSE,
                       value.elements().data());
}

// GL reads nine floats without padding here, again column by column.
void DaRIRRenderContext::setUniShaderParam(std::uint32_t location,
                                           const JtSquareMatrix<float, 3>& value) {
    glUniformMatrix3fv(uniformLocationOrRaise<JtSquareMatrix<float, 3>>(location), 1, GL_FALSE,
                       value.elements().data());
}

void DaRIRRenderContext::setVtxAttrib(std::uint32_t slot, const JtFixedVec<int, 4>& value) {
    glVertexAttribI4iv(vtxAttribSlotOrRaise<JtFixedVec<int, 4>>(slot), value.data());
}

// For float inputs. Like the integer form it sets state of the context rather than of a program,
// so no shader has to be bound.
void DaRIRRenderContext::setVtxAttrib(std::uint32_t slot, const JtFixedVec<float, 4>& value) {
    glVertexAttrib4fv(vtxAttribSlotOrRaise<JtFixedVec<float, 4>>(slot), value.data());
}
