// GLSL shader handles as GL programs. A stage's source is compiled once per group and shared by
// every handle with that source; a combination of compiled stages is linked once per group,
// also when linking failed, so that a broken program is not linked again at every bind.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/ParamTypeConversion.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;

// Names the class in reports made through JtErrorState. Code after such a report still returns 0,
// for the case that the report does not raise.
constexpr const char* programClassName = "DaRIRRenderContext";
constexpr const char* defineFunction =
    "virtual void __cdecl DaRIRRenderContext::defineShader(unsigned int,enum "
    "Jt::ShaderType,const class JtString &)";

// Indexed by Jt::ShaderType, in the order vertex, fragment, geometry. The stage slots of a program
// record and of a ProgramKey use the same order, so the three must change together.
constexpr std::array<GLenum, DaRIRRenderContext::N> glShaderTypes{
    GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_GEOMETRY_SHADER};

// The attribute locations bound before every link of a program with a vertex stage.
struct AttributeLocation {
    GLuint location;
    const char* name;
};
// Slots 4 to 11 are not used by this table. Auxiliary vertex fields are bound after it, so a field
// with one of these names would replace the location given here.
constexpr std::array<AttributeLocation, 8> fixedAttributeLocations{{
    {0, "i_vMCSVtxCoords"},
    {1, "i_iPkgNum"},
    {2, "i_vMCSVtxNorms"},
    {3, "i_vVtxColors"},
    {12, "i_vMultiTexCoord0"},
    {13, "i_vMultiTexCoord1"},
    {14, "i_vMultiTexCoord2"},
    {15, "i_vMultiTexCoord3"},
}};

// Such names are listed by extractShaderParams but never looked up, as GL gives no location for
// gl_ names.
bool isBuiltinName(std::string_view name) {
    return name.starts_with("gl_") || name.starts_with("g_");
}

// The info log as the driver gives it, without its terminator.
template <class GetLength, class GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
    // Works for shaders and programs alike, since the matching pair of GL functions is passed in.
    // GL reports 0 when there is no log and otherwise counts the terminator. A length of 0 gives a
    // buffer of 1 and an empty string; a length of 20 gives a buffer of 21, cut to 19 characters.
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log.resize(std::char_traits<char>::length(log.c_str()));
    return log;
}

} // namespace

bool DaRIRRenderContext::isShaderCapable() {
    return isOGL20() && _iGLSLVersion >= 110;
}

bool DaRIRRenderContext::isGeomShaderCapable() {
    return isOGL32() && _iGLSLVersion >= 150;
}

// Handle 0 means no shader and is never defined. For other handles one compiled stage is enough;
// whether the stages link is found out only at bindShader.
bool DaRIRRenderContext::isShaderDefined(std::uint32_t hShader) {
    if (hShader == 0)
        return false;
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    // The const overload is chosen through as_const because only a read guard is held here. The
    // methods that may change the record take the write guard.
    const LQZProgramRec& record = std::as_const(*_pSGD).queryShaderRec(hShader);
    return std::any_of(record.shaders.begin(), record.shaders.end(),
                       [](const auto& shader) { return bool(shader); });
}

void DaRIRRenderContext::defineShader(std::uint32_t hShader, Jt::ShaderType stage,
                                      const JtString& source) {
    if (!isShaderCapable())
        throw Jt::makeStdException(defineFunction, "isShaderCapable()", 5);
    if (hShader == 0)
        throw Jt::makeStdException(defineFunction, "hLQZProgObj > 0", 1);
    // The stage indexes both record.shaders and glShaderTypes below, so it has to be in range
    // before either is touched.
    if (stage > Jt::GeomShader)
        throw Jt::makeStdException(defineFunction,
                                   "eShaderType == Jt::VtxShader || eShaderType == "
                                   "Jt::FragShader || eShaderType == Jt::GeomShader",
                                   1);
    Group& group = *_pSGD;
    // Held from the lookup to the insertion, so that two contexts of the group defining the same
    // source do not both compile it.
    Group::WriteGuard writing(group);
    LQZProgramRec& record = group.queryShaderRec(hShader);
    // An empty source is not an error: the stage keeps whatever it had before. Removing stages is
    // the work of deleteShader.
    if (source.isEmpty())
        return;
    JtRef<GLSLShaderTblRec> shader;
    if (auto found = group._hmGLSLShaders.find(source); found != group._hmGLSLShaders.end()) {
        shader = found->second;
    } else {
        // Only a new compile is refused while the group is compiling a display list. A source
        // already in the table was found above and can still be assigned.
        if (group._hCompilingLQZDlist != 0)
            throw Jt::makeStdException(defineFunction, "pSGD->_hCompilingLQZDlist == 0", 5);
        // Has to stay a named local: texts points into it until glShaderSource has copied the
        // characters. The null length array tells GL that the string ends at its terminator.
        const std::string text = source.toUtf8();
        const char* texts[] = {text.c_str()};
        const GLuint name = glCreateShader(glShaderTypes[stage]);
        glShaderSource(name, 1, texts, nullptr);
        glCompileShader(name);
        GLint status = GL_FALSE;
        glGetShaderiv(name, GL_COMPILE_STATUS, &status);
        if (status != GL_TRUE) {
            // The log is read before glDeleteShader, which would take it away. Nothing is stored
            // for a failed compile, so defining the same source again compiles it again, unlike a
            // failed link.
            const std::string log = infoLog(name, glGetShaderiv, glGetShaderInfoLog);
            glDeleteShader(name);
            throw Jt::makeStdException(defineFunction, log, 5);
        }
        shader = makeJtRef<GLSLShaderTblRec>(source, name);
        group._hmGLSLShaders.emplace(source, shader);
    }
    if (!(record.shaders[stage] == shader))
        record.shaders[stage] = shader;
}

// Finds or links the program for the stages of a record. It takes no lock itself but may insert
// into _hmGLSLPrograms, so the caller must hold the group's write guard, as bindShader does. A
// result of 0 means there is no usable program.
std::uint32_t
DaRIRRenderContext::SharedGroupGAPIData::_getGLSLProgram(DaRIRRenderContext& rc,
                                                         const LQZProgramRec& record) {
    // The key is the GL shader name per stage, with 0 for an absent one. Vertex shader 7 and
    // fragment shader 9 without geometry give {7, 9, 0}, so two handles with those stages share
    // one program.
    ProgramKey key{};
    for (unsigned stage = 0; stage < N; ++stage)
        key[stage] = record.shaders[stage] ? record.shaders[stage]->glName : 0;
    // A remembered link failure is found here too, so it returns without a new link and without a
    // second report. A hit also skips the display list check below, which concerns new links only.
    if (auto found = _hmGLSLPrograms.find(key); found != _hmGLSLPrograms.end())
        return found->second->programName;
    if (rc.sharedGAPIData()->_hCompilingLQZDlist != 0) {
        JtErrorState::throwStdError(programClassName, "_getGLSLProgram",
                                    "pRC->sharedGAPIData()->_hCompilingLQZDlist == 0", 5);
        return 0;
    }
    // This method belongs to the group data, so GL is reached through the function pointers of the
    // context that asked.
    Jt::OGLFcnPtrs& gl = rc.GAPIPtrs();
    GLuint program = gl.glCreateProgram();
    if (program == 0) {
        JtErrorState::throwStdError(programClassName, "_getGLSLProgram", "hGLSLProgram != 0", 5);
        return 0;
    }
    const GLuint vertex = key[Jt::VtxShader];
    const GLuint fragment = key[Jt::FragShader];
    // Below GL 3.2 the geometry stage is left out of the link, although the key still contains its
    // name.
    const GLuint geometry = gl.isOGL32() ? key[Jt::GeomShader] : 0;
    if (vertex != 0) {
        gl.glAttachShader(program, vertex);
        // GL applies these locations at the next link, so the calls must come before
        // glLinkProgram. Names that the vertex shader does not use are allowed and have no effect.
        for (const AttributeLocation& attribute : fixedAttributeLocations)
            gl.glBindAttribLocation(program, attribute.location, attribute.name);
        // The mask keeps the slot within 0 to 15; a bindPoint of 18 ends up at slot 2. The
        // temporary UTF-8 string lives until the call returns, and GL has copied the name by then.
        for (const Jt::AuxVtxField& field : Jt::GAPIObjMgr::instance().auxVtxFields())
            gl.glBindAttribLocation(program, field.bindPoint & 15u, field.name.toUtf8().c_str());
    }
    if (geometry != 0)
        gl.glAttachShader(program, geometry);
    if (fragment != 0)
        gl.glAttachShader(program, fragment);
    gl.glLinkProgram(program);
    GLint status = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        // Read while the program still exists; after glDeleteProgram the log would be gone.
        const std::string log = infoLog(program, gl.glGetProgramiv, gl.glGetProgramInfoLog);
        // Remembered before the report, so that a raised report does not make the next bind
        // link the same stages again.
        for (GLuint shader : {vertex, geometry, fragment}) {
            // Only attached stages may be detached, hence the test for 0. The shader objects
            // themselves stay alive, as the group table and other programs may still use them.
            if (shader != 0)
                gl.glDetachShader(program, shader);
        }
        gl.glDeleteProgram(program);
        program = 0;
        auto failed = makeJtRef<GLSLProgramTblRec>();
        failed->shaderNames = key;
        _hmGLSLPrograms.emplace(key, failed);
        JtErrorState::throwStdError(programClassName, "_getGLSLProgram", log.c_str(), 5);
        return 0;
    }
    auto linked = makeJtRef<GLSLProgramTblRec>();
    linked->shaderNames = key;
    linked->programName = program;
    // Stored under the full stage key, so the next handle with the same three names gets this
    // program without linking.
    _hmGLSLPrograms.emplace(key, linked);
    return program;
}

// Rebinding the current handle returns at once. This also holds after a failed link: _uActShader
// already has the handle, so the failure is not reported again until another handle has been bound
// in between.
void DaRIRRenderContext::bindShader(std::uint32_t hShader) {
    if (hShader == _uActShader)
        return;
    if (!isShaderCapable())
        throw Jt::makeStdException(
            "virtual void __cdecl DaRIRRenderContext::bindShader(unsigned int)",
            "isShaderCapable()", 5);
    if (hShader != 0) {
        Group& group = *_pSGD;
        // A write guard even for a bind, because the call below may link and add a program to the
        // group table.
        Group::WriteGuard writing(group);
        // Current before the program is known: a link failure that raises leaves program 0.
        _uActShader = hShader;
        _uActGLSLProgram = 0;
        glUseProgram(0);
        const std::uint32_t program = group._getGLSLProgram(*this, group.queryShaderRec(hShader));
        _uActGLSLProgram = program;
        glUseProgram(program);
    } else {
        // Handle 0 selects no program and touches nothing in the group, so no guard is taken.
        _uActGLSLProgram = 0;
        glUseProgram(0);
        _uActShader = 0;
    }
}

// Drops only the handle's references to its stages. The compiled shaders stay in _hmGLSLShaders
// and the programs in _hmGLSLPrograms, so defining the same source again needs no new compile.
void DaRIRRenderContext::deleteShader(std::uint32_t hShader) {
    if (!isShaderCapable())
        throw Jt::makeStdException(
            "virtual void __cdecl DaRIRRenderContext::deleteShader(unsigned int)",
            "isShaderCapable()", 5);
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    for (auto& shader : _pSGD->queryShaderRec(hShader).shaders)
        shader = nullptr;
    if (hShader == _uActShader)
        _uActShader = 0;
}

void DaRIRRenderContext::deleteAllShaders() {
    std::size_t count = 0;
    {
        // The guard ends with this block, before the loop, because deleteShader takes the write
        // guard on the same group itself.
        SharedGroupGAPIData::ReadGuard reading(*_pSGD);
        count = _pSGD->_vShaderRec.size();
    }
    for (std::size_t handle = 0; handle < count; ++handle)
        deleteShader(static_cast<std::uint32_t>(handle));
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    // Shrinks to the entry of handle 0, or creates it if the vector was empty, so that the index 0
    // below is valid in both cases.
    _pSGD->_vShaderRec.resize(1);
    for (auto& shader : _pSGD->_vShaderRec[0].shaders)
        shader = nullptr;
}

// Lists the active uniforms and then the active attributes of the linked program. The shader is
// bound for this and stays bound afterwards.
void DaRIRRenderContext::extractShaderParams(std::uint32_t hShader,
                                             std::vector<Jt::ShaderParam>& params) {
    static constexpr const char* extractFunction =
        "virtual void __cdecl DaRIRRenderContext::extractShaderParams(unsigned int,class "
        "JtVec<struct Jt::ShaderParam> &)";
    // Cleared before anything can raise or return, so the caller never sees parameters of an
    // earlier shader. Without a usable program the list stays empty.
    params.clear();
    bindShader(hShader);
    const GLuint program = _uActGLSLProgram;
    if (program == 0)
        return;
    GLint uniforms = 0;
    GLint attributes = 0;
    GLint uniformLength = 0;
    GLint attributeLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &uniformLength);
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &attributeLength);
    // One buffer for both loops, sized for the longest name of either kind; GL counts the
    // terminator in these lengths. Lengths 24 and 16 give 24, and the 1 keeps the buffer from
    // being empty when the program has no active names.
    std::string name(static_cast<std::size_t>(std::max({uniformLength, attributeLength, 1})), '\0');
    const auto bufferSize = static_cast<GLsizei>(name.size());

    // Appends one record per element, all with the value read at element 0.
    const auto append = [&params](const Jt::ShaderParam& record, GLint size) {
        // GL reports an array as one entry with its element count. A size of 3 gives three records
        // with elementIndex 0, 1 and 2, a plain variable one record with index 0.
        for (GLint element = 0; element < size; ++element) {
            params.push_back(record);
            params.back().elementIndex = static_cast<std::uint16_t>(element);
        }
    };
    const auto checkedLocation = [&](GLint location) {
        if (location < 0)
            throw Jt::makeStdException(extractFunction, "iGLSLParamLoc >= 0", 5);
        return location;
    };

    for (GLint index = 0; index < uniforms; ++index) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), bufferSize, nullptr, &size, &type,
                           name.data());
        const char* text = name.c_str();
        // A built-in name gets -1 instead of raising, and its record is then added without a
        // value.
        const GLint location =
            isBuiltinName(text) ? -1 : checkedLocation(glGetUniformLocation(program, text));
        Jt::ShaderParam record;
        record.name = JtString(text);
        record.eParamType = DaRIR::oglTypeToParamType(type);
        record.valueSource = Jt::ShaderParam::explicitValue;
        record.paramClass = Jt::ShaderParam::uniformClass;
        if (location >= 0) {
            // Picks the GL getter by component type; bool values are read as ints. The largest
            // case, GL_FLOAT_MAT4, writes sixteen floats, so record.value must offer at least 64
            // bytes.
            switch (type) {
            case GL_BOOL:
            case GL_INT:
            case GL_INT_VEC2:
            case GL_INT_VEC3:
            case GL_INT_VEC4:
                glGetUniformiv(program, location, reinterpret_cast<GLint*>(record.value.data()));
                break;
            case GL_FLOAT:
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4:
            case GL_FLOAT_MAT2:
            case GL_FLOAT_MAT3:
            case GL_FLOAT_MAT4:
                glGetUniformfv(program, location, reinterpret_cast<GLfloat*>(record.value.data()));
                break;
            default:
                break; // samplers carry no value of their own
            }
        }
        append(record, size);
    }
    for (GLint index = 0; index < attributes; ++index) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, static_cast<GLuint>(index), bufferSize, nullptr, &size, &type,
                          name.data());
        const char* text = name.c_str();
        // The location is looked up only as a check and is not stored. Attribute records carry no
        // value, since none is read from GL for them.
        if (!isBuiltinName(text))
            checkedLocation(glGetAttribLocation(program, text));
        Jt::ShaderParam record;
        record.name = JtString(text);
        record.eParamType = DaRIR::oglTypeToParamType(type);
        record.valueSource = Jt::ShaderParam::explicitValue;
        record.paramClass = Jt::ShaderParam::vertexAttribClass;
        append(record, size);
    }
}
