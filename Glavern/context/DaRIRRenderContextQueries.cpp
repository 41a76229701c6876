// GL query objects: occlusion counts on names the caller keeps, and measurements of every kind
// on the manager's query handles. Query objects are not shared between GL contexts, so the names
// are this context's and only its own pending-delete run deletes them.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtStdException.h"

#include <array>
#include <utility>

namespace {

// One row of the lookup from a JtQueryObjType to its GL target. The version is written like
// _iOGLVersion, so 330 stands for GL 3.3.
struct QueryTarget {
    GLenum target;
    // The GL version that offers it; 0: never reported capable.
    unsigned version;
};

// Indexed directly by JtQueryObjType, so the row order must follow that enum. A row inserted in
// the middle would shift the target of each type after it.
constexpr std::array<QueryTarget, 17> queryTargets{{
    {GL_SAMPLES_PASSED, 150},
    {GL_ANY_SAMPLES_PASSED, 330},
    {GL_ANY_SAMPLES_PASSED_CONSERVATIVE, 430},
    {GL_PRIMITIVES_GENERATED, 300},
    {GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, 300},
    {GL_TIME_ELAPSED, 330},
    {GL_TIMESTAMP, 330},
    {GL_VERTICES_SUBMITTED, 0},
    {GL_PRIMITIVES_SUBMITTED, 0},
    {GL_VERTEX_SHADER_INVOCATIONS, 0},
    {GL_TESS_CONTROL_SHADER_PATCHES, 0},
    {GL_TESS_EVALUATION_SHADER_INVOCATIONS, 0},
    {GL_GEOMETRY_SHADER_PRIMITIVES_EMITTED, 0},
    {GL_FRAGMENT_SHADER_INVOCATIONS, 0},
    {GL_COMPUTE_SHADER_INVOCATIONS, 0},
    {GL_CLIPPING_INPUT_PRIMITIVES, 0},
    {GL_CLIPPING_OUTPUT_PRIMITIVES, 0},
}};

// A type past the table gives 0, which GL rejects as a target with an error instead of starting
// some other query.
GLenum queryTarget(JtQueryObjType type) {
    return type < queryTargets.size() ? queryTargets[type].target : 0;
}

constexpr const char* defineQuerySignature =
    "virtual void __cdecl DaRIRRenderContext::defineQueryObj(unsigned int)";
constexpr const char* beginQuerySignature =
    "virtual void __cdecl DaRIRRenderContext::beginQuery(unsigned int,enum JtQueryObjType)";

} // namespace

// Without GL 1.5 the call still reports success and leaves the names as the caller passed them.
bool DaRIRRenderContext::genOccQueries(std::int32_t count, std::uint32_t* names) {
    if (isOGL15())
        glGenQueries(count, names);
    return true;
}

bool DaRIRRenderContext::delOccQueries(std::int32_t count, const std::uint32_t* names) {
    if (isOGL15())
        glDeleteQueries(count, names);
    return true;
}

bool DaRIRRenderContext::beginOccQuery(std::uint32_t name) {
    if (isOGL15())
        glBeginQuery(GL_SAMPLES_PASSED, name);
    return true;
}

bool DaRIRRenderContext::endOccQuery() {
    if (isOGL15())
        glEndQuery(GL_SAMPLES_PASSED);
    return true;
}

// Polls without waiting. Lacking GL 1.5 it answers true, so that a caller looping until the result
// is ready does not loop forever.
bool DaRIRRenderContext::isOccQueryReady(std::uint32_t name) {
    if (!isOGL15())
        return true;
    GLint available = 0;
    glGetQueryObjectiv(name, GL_QUERY_RESULT_AVAILABLE, &available);
    return available == 1;
}

// GL_QUERY_RESULT makes GL wait until the count is finished, so poll isOccQueryReady first to
// avoid a stall. Without GL 1.5 samples keeps the caller's value, although the return is true.
bool DaRIRRenderContext::getOccQuery(std::uint32_t name, std::int32_t& samples) {
    if (isOGL15())
        glGetQueryObjectiv(name, GL_QUERY_RESULT, &samples);
    return true;
}

bool DaRIRRenderContext::getOccQuery(std::uint32_t name, std::uint32_t& samples) {
    if (isOGL15())
        glGetQueryObjectuiv(name, GL_QUERY_RESULT, &samples);
    return true;
}

bool DaRIRRenderContext::isQueryObjCapable(JtQueryObjType type) {
    // Version 0 needs its own test, because the comparison below would hold for it on any context.
    // GL_ANY_SAMPLES_PASSED, with 330, is refused at _iOGLVersion 320 and accepted at 330.
    if (type >= queryTargets.size() || queryTargets[type].version == 0)
        return false;
    return _iOGLVersion >= queryTargets[type].version;
}

// A handle is undefined both when it lies past the vector and when its slot holds 0, as after a
// delete or in a gap left by a resize.
bool DaRIRRenderContext::isQueryObjDefined(std::uint32_t hQueryObj) {
    return hQueryObj < _vQueryObjID.size() && _vQueryObjID[hQueryObj] != 0;
}

void DaRIRRenderContext::defineQueryObj(std::uint32_t hQueryObj) {
    if (!Jt::GAPIObjMgr::instance().isValidQueryObjHdl(hQueryObj))
        throw Jt::makeStdException(defineQuerySignature,
                                   "GAPIObjMgr::Instance()->isValidQueryObjHdl(hLqzQO)", 1);
    // Handle 5 on an empty vector gives six slots, with 0 in the ones not generated yet. Widening
    // before the + 1 keeps the largest 32-bit handle from wrapping to size 0.
    if (hQueryObj >= _vQueryObjID.size())
        _vQueryObjID.resize(std::size_t{hQueryObj} + 1, 0);
    // Defining a handle twice keeps its first GL name, so a measurement already recorded under it
    // is not lost.
    if (_vQueryObjID[hQueryObj] == 0)
        glGenQueries(1, &_vQueryObjID[hQueryObj]);
}

void DaRIRRenderContext::deleteQueryObj(std::uint32_t hQueryObj) {
    if (!isQueryObjDefined(hQueryObj))
        return;
    // The slot is zeroed in the same step that queues the name, so the handle reads as undefined
    // at once and the name cannot be queued twice. No GL call is made here.
    _vQueriesToDelete.push_back(std::exchange(_vQueryObjID[hQueryObj], 0));
    // The queue belongs to this context, but the pending flag lies in the group data and needs the
    // write guard.
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    _pSGD->_bDeletesPending = true;
}

void DaRIRRenderContext::deleteAllQueryObj() {
    if (_vQueryObjID.empty())
        return;
    // Zeros from undefined slots are queued along with the real names; glDeleteQueries ignores
    // zeros.
    _vQueriesToDelete.insert(_vQueriesToDelete.end(), _vQueryObjID.begin(), _vQueryObjID.end());
    _vQueryObjID.clear();
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    _pSGD->_bDeletesPending = true;
}

// Does not define the handle on demand as queryTime does. A handle past the vector and one whose
// slot is 0 raise different conditions. The query runs until endQuery is called with the same
// type, as GL ends whatever query is active on that target.
void DaRIRRenderContext::beginQuery(std::uint32_t hQueryObj, JtQueryObjType type) {
    if (hQueryObj >= _vQueryObjID.size())
        throw Jt::makeStdException(beginQuerySignature, "_vQueryObjID.isInBounds(hLqzQO)", 1);
    const std::uint32_t name = _vQueryObjID[hQueryObj];
    if (name == 0)
        throw Jt::makeStdException(beginQuerySignature, "eOGLID != 0", 5);
    glBeginQuery(queryTarget(type), name);
}

void DaRIRRenderContext::endQuery(JtQueryObjType type) {
    glEndQuery(queryTarget(type));
}

// Records a single point in time once the GL commands issued before it have completed, so it has
// no matching endQuery. A duration is the difference between the results of two such handles.
void DaRIRRenderContext::queryTime(std::uint32_t hQueryObj) {
    if (!isQueryObjDefined(hQueryObj))
        defineQueryObj(hQueryObj);
    glQueryCounter(_vQueryObjID[hQueryObj], GL_TIMESTAMP);
}

// An undefined handle is never ready, unlike the occlusion variant, which answers true when
// queries are not supported.
bool DaRIRRenderContext::isQueryReady(std::uint32_t hQueryObj) {
    if (!isQueryObjDefined(hQueryObj))
        return false;
    GLuint64 available = 0;
    glGetQueryObjectui64v(_vQueryObjID[hQueryObj], GL_QUERY_RESULT_AVAILABLE, &available);
    return available == 1;
}

// Waits in GL until the result exists. An undefined handle gives 0 without waiting, which a caller
// cannot tell from a measured 0.
std::uint64_t DaRIRRenderContext::ensureQuery(std::uint32_t hQueryObj) {
    if (!isQueryObjDefined(hQueryObj))
        return 0;
    GLuint64 result = 0;
    glGetQueryObjectui64v(_vQueryObjID[hQueryObj], GL_QUERY_RESULT, &result);
    return result;
}
