// Toolkit handles to GL names, display lists, and the deferred deletion that lets a handle be
// let go of on any thread: deleting only queues the GL name, the next run in a current context
// of the group deletes what is queued, one GL call per kind (per range for display lists).
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <array>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;

constexpr const char* className = "DaRIRRenderContext";

// Handles index the table directly, and 0 marks a handle without a GL name. The size is computed
// as size_t so that the largest 32-bit handle does not wrap to 0.
void growTo(std::vector<std::uint32_t>& table, std::uint32_t handle) {
    if (handle >= table.size())
        table.resize(std::size_t{handle} + 1, 0);
}

// The name of the handle, made with make under the write lock when it has none yet; the table
// is read again after the switch, so two contexts never both make a name for one handle.
template <class Make>
std::uint32_t lazyName(Group& group, std::vector<std::uint32_t>& table, std::uint32_t handle,
                       Make make) {
    {
        // The common case needs only the read lock. The block ends before the write guard is
        // taken, so that a thread does not wait for its own read lock.
        Group::ReadGuard reading(group);
        if (handle < table.size() && table[handle] != 0)
            return table[handle];
    }
    Group::WriteGuard writing(group);
    growTo(table, handle);
    // When make returns 0 the entry stays empty, and the next call for the handle tries again.
    if (table[handle] == 0)
        table[handle] = make();
    return table[handle];
}

// Each run of set bits from s to e - 1 is one range (s, e - s).
template <class DeleteRange> void forEachRange(const std::vector<bool>& bits, DeleteRange del) {
    // Bits 0 1 1 0 1 give the ranges (1, 2) and (4, 1).
    std::size_t bit = 0;
    while (bit < bits.size()) {
        if (!bits[bit]) {
            ++bit;
            continue;
        }
        const std::size_t start = bit;
        while (bit < bits.size() && bits[bit])
            ++bit;
        del(static_cast<GLuint>(start), static_cast<GLsizei>(bit - start));
    }
}

} // namespace

// Gives the display list name for a handle, making one on first use. It calls GL, so the context
// must be current.
bool DaRIRRenderContext::getGAPIDspListID(std::uint32_t hDspList, std::uint32_t& glName) {
    // Runs before lazyName takes a guard, because processing the queue takes the group's write
    // lock itself.
    processPendingDeletes();
    glName = lazyName(*_pSGD, _pSGD->_vDspListID, hDspList, [this] { return glGenLists(1); });
    if (glName == 0) {
        JtErrorState::throwStdError(className, "getGAPIDspListID", "oOGLDlistID != 0", 5);
        return false;
    }
    return true;
}

bool DaRIRRenderContext::getGAPITexObjID(std::uint32_t hTexObj, std::uint32_t& glName) {
    // Handle 0 stands for no texture and must not be given a name.
    if (hTexObj == 0) {
        JtErrorState::throwStdError(className, "getGAPITexObjID", "hLQZTexObj > 0", 1);
        return false;
    }
    processPendingDeletes();
    glName = lazyName(*_pSGD, _pSGD->_vTexObjID, hTexObj, [this] {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    });
    return true;
}

// Only looks a shader up and never makes one. An unknown handle or a stage without a shader still
// returns true, with glName 0, so callers have to test the name as well as the result.
bool DaRIRRenderContext::getGAPIShaderID(std::uint32_t hShader, std::uint64_t& glName,
                                         Jt::ShaderType stage) {
    // The stage is used as an index into the record's shaders, so values past the last supported
    // stage are refused first.
    if (stage > Jt::GeomShader) {
        JtErrorState::throwStdError(className, "getGAPIShaderID",
                                    "eShaderType == Jt::VtxShader || eShaderType == "
                                    "Jt::FragShader || eShaderType == Jt::GeomShader",
                                    1);
        return false;
    }
    glName = 0;
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    if (hShader < _pSGD->_vShaderRec.size()) {
        if (const auto& shader = _pSGD->_vShaderRec[hShader].shaders[stage])
            glName = shader->glName;
    }
    return true;
}

// Exchanges the GL textures behind two handles, so users of either handle see the other's texture
// without any copying of images.
bool DaRIRRenderContext::swapGAPITexObjIDs(std::uint32_t hTexObjA, std::uint32_t hTexObjB) {
    processPendingDeletes();
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    std::vector<std::uint32_t>& table = _pSGD->_vTexObjID;
    // Both handles get a name before the swap, so a handle that had none does not pass a 0 to the
    // other. The table may grow here, so entries are addressed only after growTo.
    for (std::uint32_t handle : {hTexObjA, hTexObjB}) {
        growTo(table, handle);
        if (table[handle] == 0)
            glGenTextures(1, &table[handle]);
    }
    std::swap(table[hTexObjA], table[hTexObjB]);
    return true;
}

bool DaRIRRenderContext::processPendingDeletes() {
    return _processPendingDeletes();
}

// Deletes the queued GL names. It must run in a current context of the group, and without a guard
// on the group held by the caller, as it takes the write lock.
bool DaRIRRenderContext::_processPendingDeletes() {
    // Vertex array objects are this context's own and need no lock.
    if (!_vVAOsToDelete.empty()) {
        // Deleting the bound vertex array makes GL drop the binding on its own, so it is unbound
        // first to keep _uBoundVAO from naming a deleted object.
        if (std::find(_vVAOsToDelete.begin(), _vVAOsToDelete.end(), _uBoundVAO) !=
            _vVAOsToDelete.end())
            unbindVAO();
        glDeleteVertexArrays(static_cast<GLsizei>(_vVAOsToDelete.size()), _vVAOsToDelete.data());
        _vVAOsToDelete.clear();
    }
    Group& group = *_pSGD;
    // Tested without the lock to keep the usual case, an empty queue, cheap, then again under the
    // lock because another context may have emptied the queue in between.
    if (!group._bDeletesPending)
        return true;
    Group::WriteGuard writing(group);
    if (!group._bDeletesPending)
        return true;
    // The bit positions are the GL list names themselves, so neighbouring names go in one
    // glDeleteLists call.
    forEachRange(group._vbDspListsToDelete,
                 [this](GLuint start, GLsizei count) { glDeleteLists(start, count); });
    group._vbDspListsToDelete.clear();
    // A kind whose GL level this context lacks stays queued for a context of the group that
    // has it.
    const auto deleteAll = [](std::vector<std::uint32_t>& names, bool capable, auto del) {
        if (names.empty() || !capable)
            return;
        del(static_cast<GLsizei>(names.size()), names.data());
        names.clear();
    };
    deleteAll(group._vTexObjsToDelete, true,
              [this](GLsizei n, const GLuint* names) { glDeleteTextures(n, names); });
    if (!group._vBufObjsToDelete.empty() && isOGL15()) {
        deleteAll(group._vBufObjsToDelete, true,
                  [this](GLsizei n, const GLuint* names) { glDeleteBuffers(n, names); });
        // Deleting a buffer unbinds it in this context, and GL may give its name to a new buffer,
        // so remembered index bindings no longer hold.
        forgetIndexArrays();
    }
    deleteAll(group._vFBOsToDelete, isFBOCapable(),
              [this](GLsizei n, const GLuint* names) { glDeleteFramebuffers(n, names); });
    deleteAll(group._vRBOsToDelete, isFBOCapable(),
              [this](GLsizei n, const GLuint* names) { glDeleteRenderbuffers(n, names); });
    deleteAll(_vQueriesToDelete, isOGL15(),
              [this](GLsizei n, const GLuint* names) { glDeleteQueries(n, names); });
    group._bDeletesPending = false;
    return true;
}

// Deletes the kinds of object that the context's GL level has and the given version lacks. Going
// from 300 to 150 runs the entries for 200 and 300, keeps those for 110 and 150, and skips 310,
// which the context never had.
bool DaRIRRenderContext::deleteAllGAPIObjects(Jt::GAPIVersionTag version) {
    // The object kinds of each GL level, deleted when the context leaves the level.
    struct Level {
        unsigned level;
        std::array<void (*)(DaRIRRenderContext&), 2> deletes;
    };
    static constexpr std::array<Level, 5> levels{{
        {110,
         {[](DaRIRRenderContext& rc) { rc.deleteAllDspLists(); },
          [](DaRIRRenderContext& rc) { rc.deleteAllTexObjs(); }}},
        {150,
         {[](DaRIRRenderContext& rc) { rc.deleteAllIdxVBO(); },
          [](DaRIRRenderContext& rc) { rc.deleteAllVtxVBO(); }}},
        {200, {[](DaRIRRenderContext& rc) { rc.deleteAllShaders(); }, nullptr}},
        {300,
         {[](DaRIRRenderContext& rc) { rc.deleteAllFBO(); },
          [](DaRIRRenderContext& rc) { rc.deleteAllRBO(); }}},
        {310, {[](DaRIRRenderContext& rc) { rc.deleteAllBufObj(); }, nullptr}},
    }};
    const unsigned current = _iOGLVersion;
    for (const Level& level : levels) {
        if (current < level.level || version >= level.level)
            continue;
        for (auto del : level.deletes) {
            if (del)
                del(*this);
        }
    }
    // Queries are deleted whatever the target version.
    deleteAllQueryObj();
    try {
        processPendingDeletes();
    } catch (const Jt::StdException& error) {
        JtErrorState::rethrowError(error);
        return false;
    }
    return true;
}

bool DaRIRRenderContext::isGeneratingDspList() {
    return _pSGD->_hCompilingLQZDlist != 0;
}

bool DaRIRRenderContext::isDspListDefined(std::uint32_t hDspList) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryDspListID(hDspList) != 0;
}

// Starts recording a display list. The handle is remembered in the group until endDspList, and
// meanwhile deleteDspList leaves that list alone and deleteAllDspLists refuses to run.
bool DaRIRRenderContext::beginDspList(std::uint32_t hDspList) {
    std::uint32_t name = 0;
    getGAPIDspListID(hDspList, name);
    glNewList(name, GL_COMPILE);
    // GL_COMPILE records commands without running them, and the state in force when the list is
    // played may differ from the state remembered now.
    forgetGAPIState();
    _pSGD->_hCompilingLQZDlist = hDspList;
    return true;
}

bool DaRIRRenderContext::endDspList(std::uint32_t) {
    glEndList();
    _pSGD->_hCompilingLQZDlist = 0;
    return true;
}

bool DaRIRRenderContext::executeDspList(std::uint32_t hDspList) {
    // Playing a list that was never defined is no error here; callers who need to know use
    // ifDefinedExeDspList.
    ifDefinedExeDspList(hDspList);
    return true;
}

bool DaRIRRenderContext::ifDefinedExeDspList(std::uint32_t hDspList) {
    std::uint32_t name = 0;
    {
        // The lock covers only the lookup; the name is copied out so that glCallList runs without
        // holding it.
        SharedGroupGAPIData::ReadGuard reading(*_pSGD);
        name = _pSGD->queryDspListID(hDspList);
    }
    if (name == 0)
        return false;
    glCallList(name);
    return true;
}

// Queues the list's GL name and frees the handle without making a GL call, so no current context
// is needed. An undefined list, or the one being recorded, is left as it is.
bool DaRIRRenderContext::deleteDspList(std::uint32_t hDspList) {
    Group& group = *_pSGD;
    {
        Group::ReadGuard reading(group);
        if (hDspList == group._hCompilingLQZDlist || group.queryDspListID(hDspList) == 0)
            return true;
    }
    Group::WriteGuard writing(group);
    // Looked up again, since another thread may have deleted the list between the read guard and
    // the write guard.
    const std::uint32_t name = group.queryDspListID(hDspList);
    if (name == 0)
        return true;
    if (name >= group._vbDspListsToDelete.size())
        group._vbDspListsToDelete.resize(std::size_t{name} + 1);
    group._vbDspListsToDelete[name] = true;
    group._bDeletesPending = true;
    // With its entry back at 0, the handle can be used again and gets a new name from
    // getGAPIDspListID.
    group._vDspListID[hDspList] = 0;
    return true;
}

bool DaRIRRenderContext::deleteAllDspLists() {
    Group& group = *_pSGD;
    if (group._hCompilingLQZDlist != 0) {
        JtErrorState::throwStdError(className, "deleteAllDspLists",
                                    "sharedGAPIData()->_hCompilingLQZDlist == 0", 5);
        return false;
    }
    {
        // The guard's block must close before processPendingDeletes, which takes the same write
        // lock.
        Group::WriteGuard writing(group);
        for (std::uint32_t name : group._vDspListID) {
            if (name == 0)
                continue;
            if (name >= group._vbDspListsToDelete.size())
                group._vbDspListsToDelete.resize(std::size_t{name} + 1);
            group._vbDspListsToDelete[name] = true;
            group._bDeletesPending = true;
        }
        // Entry 0 is kept and all others are dropped; growTo extends the table again when a handle
        // is next used.
        group._vDspListID.assign(1, 0);
    }
    return processPendingDeletes();
}

bool DaRIRRenderContext::isTexObjCapable() {
    return true;
}

bool DaRIRRenderContext::isDspListCapable() {
    return true;
}

bool DaRIRRenderContext::lockSharedData(bool) {
    return true;
}

bool DaRIRRenderContext::isMDEICapable() {
    // Needs both the permission and GL 4.3, the level at which glMultiDrawElementsIndirect became
    // core.
    return isMDEIAllowed() && isOGL43();
}

bool DaRIRRenderContext::isCommandStreamCapable() {
    return gapiExtension(Jt::OGLEXT_COMMAND_STREAM);
}

bool DaRIRRenderContext::isFBOCapable() {
    return isOGL30();
}

// Deletes the group's GL objects when its last user goes. With other users left the objects are
// still shared, and without an active context no GL call could be made, so in both cases nothing
// is done.
void DaRIRRenderContext::_releaseGLResources() {
    if (_bDestroying || _pSGD->useCount() != 1 || !activateContext())
        return;
    // Each kind on its own: one whose deletion raises leaves the others to theirs, and unbinding
    // goes on whatever they raise.
    const auto attempt = [](auto&& deletion) {
        try {
            deletion();
        } catch (const std::exception&) {
        }
    };
    attempt([this] { deleteAllDspLists(); });
    attempt([this] { deleteAllTexObjs(); });
    attempt([this] { deleteAllShaders(); });
    attempt([this] { deleteAllIdxVBO(); });
    attempt([this] { deleteAllVtxVBO(); });
    // The other kinds too, or they stay in a GL context that outlives the group.
    if (isFBOCapable()) {
        attempt([this] { deleteAllFBO(); });
        attempt([this] { deleteAllRBO(); });
    }
    attempt([this] { deleteAllBufObj(); });
    attempt([this] { deleteAllQueryObj(); });
    attempt([this] { deleteChipSampler(); });
    attempt([this] {
        SharedGroupGAPIData::WriteGuard writing(*_pSGD);
        // Shrinks the buffer handle tables to entry 0, under the write lock that is let go of when
        // the lambda returns.
        _pSGD->_vVtxVBOID.resize(1);
        _pSGD->_vIdxVBOID.resize(1);
    });
    // Comes last, to delete the names that the steps above have only queued.
    attempt([this] { _processPendingDeletes(); });
}
