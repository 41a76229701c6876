// General-purpose GL buffer objects (uniform blocks, shader storage, texture buffers, atomic
// counters, indirect commands, plain arrays) by the manager's buffer handles. The names are the
// group's; a name already present is found under the read lock, and only making or changing an
// entry takes the write lock, reading the entry again after the switch.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/BufObjConversion.h"
#include "Glavern/tables/PixelConversion.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtStdException.h"

#include <cstring>
#include <utility>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;

// Creates, fills, maps, clears, copies, binds and deletes GL buffers that callers know by manager
// handles. Each handle indexes three parallel tables in the shared group data: GL name, type and
// map state, where a name of 0 means no buffer exists. A buffer must be defined before data can be
// set or mapped, and unmapped before deleteBufObj accepts it. Failed checks throw through
// raiseBufObj with the method's signature and the condition text. Deletion only queues the GL
// names, and the indexed bindings are cached in the context, so deleting also forgets that cache.
constexpr const char* creatableTypes =
    "eBufType == JT_BUFOBJTYPE_UNIFORMS || eBufType == JT_BUFOBJTYPE_TEXTURE || eBufType == "
    "JT_BUFOBJTYPE_ATOMIC_COUNTER || eBufType == JT_BUFOBJTYPE_DRAW_INDIRECT || eBufType == "
    "JT_BUFOBJTYPE_STORAGE || eBufType == JT_BUFOBJTYPE_ARRAY";
constexpr const char* rangeUploadableTypes =
    "eBufType == JT_BUFOBJTYPE_UNIFORMS || eBufType == JT_BUFOBJTYPE_TEXTURE || eBufType == "
    "JT_BUFOBJTYPE_ATOMIC_COUNTER";
constexpr const char* indexBindableTypes =
    "eBufType == JT_BUFOBJTYPE_UNIFORMS || eBufType == JT_BUFOBJTYPE_ATOMIC_COUNTER || eBufType "
    "== JT_BUFOBJTYPE_DRAW_INDIRECT || eBufType == JT_BUFOBJTYPE_TEXTURE || eBufType == "
    "JT_BUFOBJTYPE_STORAGE || eBufType == JT_BUFOBJTYPE_ARRAY";
constexpr const char* validHandle = "GAPIObjMgr::Instance()->isValidBufObjHdl(hLQZBufObj)";
constexpr const char* validHandleQualified =
    "Jt::GAPIObjMgr::Instance()->isValidBufObjHdl(hLQZBufObj)";
// States the condition that must hold, not the failure: the handle lies beyond the map table or
// its entry is 0.
constexpr const char* notMapped =
    "!pSGD->_vBufObjMapType.isInBounds(hLQZBufObj) || pSGD->_vBufObjMapType[hLQZBufObj] == 0";

// The signature texts are passed unchanged into the exceptions as their origin; nothing here
// parses them.
constexpr const char* getHandleSignature =
    "virtual void __cdecl DaRIRRenderContext::getOGLBufObjHdl(unsigned int,unsigned int &)";
constexpr const char* defineSignature =
    "virtual void __cdecl DaRIRRenderContext::defineBufObj(unsigned int,enum JtBufObjType,"
    "unsigned int)";
constexpr const char* defineImmutableSignature =
    "virtual void __cdecl DaRIRRenderContext::defineImmutableBufObj(unsigned int,enum "
    "JtBufObjType,unsigned int,unsigned int)";
constexpr const char* setDataSignature =
    "virtual void __cdecl DaRIRRenderContext::setBufObjData(unsigned int,enum JtBufObjType,void "
    "const *,unsigned int,unsigned int)";
constexpr const char* setDataRangeSignature =
    "virtual void __cdecl DaRIRRenderContext::setBufObjDataRange(unsigned int,enum "
    "JtBufObjType,void const *,unsigned int,unsigned int)";
constexpr const char* mapSignature =
    "virtual void __cdecl DaRIRRenderContext::mapBufObj(unsigned int,unsigned int,void * &)";
constexpr const char* mapRangeSignature =
    "virtual void __cdecl DaRIRRenderContext::mapBufObjRange(unsigned int,unsigned int,unsigned "
    "int,unsigned int,void * &)";
constexpr const char* unmapSignature =
    "virtual void __cdecl DaRIRRenderContext::unmapBufObj(unsigned int)";
constexpr const char* clearSignature =
    "virtual void __cdecl DaRIRRenderContext::clearBuffer(unsigned int,enum JtPixelFormat,enum "
    "JtPixelDataType,void const *)";
constexpr const char* deleteSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteBufObj(unsigned int)";
constexpr const char* bindIndexedSignature =
    "virtual void __cdecl DaRIRRenderContext::bindBuffer(unsigned int,enum JtBufObjType,"
    "unsigned int,unsigned int,unsigned int)";
constexpr const char* copySignature =
    "virtual void __cdecl DaRIRRenderContext::copyBufferSubData(unsigned int,unsigned int,"
    "unsigned int,unsigned int,unsigned int)";
constexpr const char* readBackSignature =
    "virtual void __cdecl DaRIRRenderContext::getBufferSubData(unsigned int,unsigned int,"
    "unsigned int,void *)";
// getBufferSubData has two overloads, and this text tells the staged one apart in an exception.
constexpr const char* stagedReadBackSignature =
    "virtual void __cdecl DaRIRRenderContext::getBufferSubData(unsigned int,unsigned int,"
    "unsigned int,unsigned int,unsigned int,void *)";
constexpr const char* bufferTextureSignature =
    "virtual void __cdecl DaRIRRenderContext::attachBufferToTexture(unsigned int,unsigned int,"
    "enum JtPixelFormat,enum JtPixelDataType)";
constexpr const char* uniformBlockSignature =
    "virtual void __cdecl DaRIRRenderContext::attachUniformBlockToSlot(unsigned int,class "
    "JtString8 const &,unsigned int,bool &)";
constexpr const char* uniformOffsetSignature =
    "virtual void __cdecl DaRIRRenderContext::obtainUniformOffset(unsigned int,class JtString8 "
    "const &,unsigned int &,int &,int &)";

// Being noreturn, it lets the checks stand without an else or a return. A throw under a lock guard
// releases the lock as the stack unwinds. Calls here pass code 1 for a rejected argument and 5
// when the context or the buffer's state fails a check.
[[noreturn]] void raiseBufObj(const char* signature, const char* condition, std::int32_t code) {
    throw Jt::makeStdException(signature, condition, code);
}

bool isValidBufObjHandle(std::uint32_t hBufObj) {
    return Jt::GAPIObjMgr::instance().isValidBufObjHdl(hBufObj);
}

// Grows but never shrinks. Handle 7 on a table of 3 resizes it to 8, and the new entries are zero.
// The sum is done in size_t so that it does not wrap at 32 bits where size_t is wider. Resizing
// can move the storage, so the caller must hold the write lock.
template <class Table> void growBufObjTable(Table& table, std::uint32_t handle) {
    if (handle >= table.size())
        table.resize(std::size_t{handle} + 1);
}

// The caller must hold the group's lock. A result of 0 means that the handle has no GL buffer.
std::uint32_t bufObjNameAt(const Group& group, std::uint32_t hBufObj) {
    return group.queryBufObjID(hBufObj);
}

} // namespace

bool DaRIRRenderContext::isBufObjCapable(JtBufObjType type) {
    return DaRIR::isBufObjCapable(type, static_cast<int>(_iOGLVersion));
}

bool DaRIRRenderContext::isUBOCapable() {
    return isBufObjCapable(JT_BUFOBJTYPE_UNIFORMS);
}

bool DaRIRRenderContext::isPBOCapable() {
    return isBufObjCapable(JT_BUFOBJTYPE_PIXEL_PACK);
}

bool DaRIRRenderContext::isTBOCapable() {
    return isBufObjCapable(JT_BUFOBJTYPE_TEXTURE);
}

bool DaRIRRenderContext::isBufObjDefined(std::uint32_t hBufObj) {
    Group::ReadGuard reading(*_pSGD);
    return bufObjNameAt(*_pSGD, hBufObj) != 0;
}

// A handle beyond the table gives the zero value of the type. deleteBufObj leaves the type entry
// in place, so a type found here does not prove that the buffer still exists; isBufObjDefined
// tells that.
JtBufObjType DaRIRRenderContext::bufObjType(std::uint32_t hBufObj) {
    Group::ReadGuard reading(*_pSGD);
    const std::vector<JtBufObjType>& types = _pSGD->_vBufObjType;
    return hBufObj < types.size() ? types[hBufObj] : JtBufObjType{};
}

// An invalid handle throws, but a valid one with no buffer yet yields the name 0, which callers
// must test if they need a real buffer. The lock covers only the lookup, and the name is used
// after it is released.
void DaRIRRenderContext::getOGLBufObjHdl(std::uint32_t hBufObj, std::uint32_t& glName) {
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(getHandleSignature, validHandleQualified, 1);
    Group::ReadGuard reading(*_pSGD);
    glName = bufObjNameAt(*_pSGD, hBufObj);
}

// Returns the GL name for a handle, making one if needed and recording the type. The usual case,
// an existing buffer of the same type, ends under the read lock. The caller must have validated
// the handle, since the tables grow to fit it: handle 5 on empty tables makes all three 6 long.
std::uint32_t DaRIRRenderContext::definedBufObjName(std::uint32_t hBufObj, JtBufObjType type) {
    Group& group = *_pSGD;
    {
        Group::ReadGuard reading(group);
        const std::uint32_t name = bufObjNameAt(group, hBufObj);
        if (name != 0 && group._vBufObjType[hBufObj] == type)
            return name;
    }
    Group::WriteGuard writing(group);
    growBufObjTable(group._vBufObjID, hBufObj);
    growBufObjTable(group._vBufObjType, hBufObj);
    growBufObjTable(group._vBufObjMapType, hBufObj);
    // Another context may have created the name between the two locks. Without this test a second
    // name would overwrite the first, which would then never be deleted.
    if (group._vBufObjID[hBufObj] == 0)
        glGenBuffers(1, &group._vBufObjID[hBufObj]);
    group._vBufObjType[hBufObj] = type;
    // A new or retyped entry starts out as unmapped.
    group._vBufObjMapType[hBufObj] = 0;
    return group._vBufObjID[hBufObj];
}

// All checks come before the first GL call or table change, so a rejected call leaves nothing
// behind. Defining the same handle again keeps its GL name and replaces the storage.
void DaRIRRenderContext::defineBufObj(std::uint32_t hBufObj, JtBufObjType type,
                                      std::uint32_t bytes) {
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(defineSignature, validHandle, 1);
    if (bytes == 0)
        raiseBufObj(defineSignature, "nBytes > 0", 1);
    if (!DaRIR::isBufObjCreatable(type))
        raiseBufObj(defineSignature, creatableTypes, 1);
    if (!isBufObjCapable(type))
        raiseBufObj(defineSignature, "isBufObjCapable(eBufType)", 5);
    const GLenum target = DaRIR::bufObjTypeToOGL(type);
    glBindBuffer(target, definedBufObjName(hBufObj, type));
    // The null pointer allocates storage with undefined contents; setBufObjData or a mapping fills
    // it. The buffer stays bound to its target.
    glBufferData(target, bytes, nullptr, DaRIR::bufObjUsage(type));
}

// Like defineBufObj, but with storage whose size and flags are fixed for the life of the GL
// buffer. GL rejects a later glBufferData on that name, and glBufferSubData works only if the
// flags include dynamic storage.
void DaRIRRenderContext::defineImmutableBufObj(std::uint32_t hBufObj, JtBufObjType type,
                                               std::uint32_t bytes, std::uint32_t flags) {
    if (!isOGL44())
        raiseBufObj(defineImmutableSignature, "isOGL44()", 5);
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(defineImmutableSignature, validHandle, 1);
    if (bytes == 0)
        raiseBufObj(defineImmutableSignature, "nBytes > 0", 1);
    if (!DaRIR::isBufObjCreatable(type))
        raiseBufObj(defineImmutableSignature, creatableTypes, 1);
    if (!isBufObjCapable(type))
        raiseBufObj(defineImmutableSignature, "isBufObjCapable(eBufType)", 5);
    const GLenum target = DaRIR::bufObjTypeToOGL(type);
    glBindBuffer(target, definedBufObjName(hBufObj, type));
    glBufferStorage(target, bytes, nullptr, DaRIR::immutableStorageToOGL(flags));
}

// Writes into storage that already exists, so the buffer must have been defined and the range from
// offset to offset + bytes must fit in it. With 256 bytes defined, offset 192 leaves room for 64.
void DaRIRRenderContext::setBufObjData(std::uint32_t hBufObj, JtBufObjType type, const void* data,
                                       std::uint32_t offset, std::uint32_t bytes) {
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(setDataSignature, validHandleQualified, 1);
    if (data == nullptr)
        raiseBufObj(setDataSignature, "pData != 0", 1);
    if (bytes == 0)
        raiseBufObj(setDataSignature, "nBytes > 0", 1);
    if (!DaRIR::isBufObjCreatable(type))
        raiseBufObj(setDataSignature, creatableTypes, 1);
    if (!isBufObjCapable(type))
        raiseBufObj(setDataSignature, "isBufObjCapable(eBufType)", 5);
    // Held through the upload, so another context cannot take the write lock and retire the name
    // halfway.
    Group::ReadGuard reading(*_pSGD);
    const std::uint32_t name = bufObjNameAt(*_pSGD, hBufObj);
    if (name == 0)
        raiseBufObj(setDataSignature, "uOGLBufID != 0", 5);
    const GLenum target = DaRIR::bufObjTypeToOGL(type);
    glBindBuffer(target, name);
    glBufferSubData(target, offset, bytes, data);
    // Counts the uploads made by this method; setBufObjDataRange does not add to it.
    ++_nBufferUploads;
}

// Writes through a short-lived mapping instead of glBufferSubData, and accepts fewer types than
// setBufObjData. The map table is left alone because the mapping ends before the method returns.
void DaRIRRenderContext::setBufObjDataRange(std::uint32_t hBufObj, JtBufObjType type,
                                            const void* data, std::uint32_t offset,
                                            std::uint32_t bytes) {
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(setDataRangeSignature, validHandleQualified, 1);
    if (data == nullptr)
        raiseBufObj(setDataRangeSignature, "pData != 0", 1);
    if (bytes == 0)
        raiseBufObj(setDataRangeSignature, "nBytes > 0", 1);
    if (!DaRIR::isBufObjRangeUploadable(type))
        raiseBufObj(setDataRangeSignature, rangeUploadableTypes, 1);
    if (!isBufObjCapable(type))
        raiseBufObj(setDataRangeSignature, "isBufObjCapable(eBufType)", 5);
    Group::ReadGuard reading(*_pSGD);
    const std::uint32_t name = bufObjNameAt(*_pSGD, hBufObj);
    if (name == 0)
        raiseBufObj(setDataRangeSignature, "uOGLBufID != 0", 5);
    const GLenum target = DaRIR::bufObjTypeToOGL(type);
    glBindBuffer(target, name);
    // The invalidate flag applies to the whole buffer, not just the range, so GL may discard the
    // old storage rather than wait for draws that still use it. Bytes outside the range are
    // undefined afterwards.
    void* mapped =
        glMapBufferRange(target, offset, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (mapped == nullptr)
        raiseBufObj(setDataRangeSignature, "p", 5);
    std::memcpy(mapped, data, bytes);
    // The buffer must be unmapped before GL can draw from it, and the mapped pointer is dead from
    // here on.
    glUnmapBuffer(target);
}

// Shared checks for mapping and unmapping; the caller must hold the group's lock. With
// requireUnmapped true it rejects a buffer already mapped, with false one that is not.
void DaRIRRenderContext::checkMappable(const char* signature, std::uint32_t hBufObj,
                                       bool requireUnmapped) {
    const Group& group = *_pSGD;
    // Has to come first, as the lines below index the tables with this handle.
    if (hBufObj >= group._vBufObjID.size())
        raiseBufObj(signature, "pSGD->_vBufObjID.isInBounds(hLQZBufObj)", 5);
    if (!isBufObjCapable(group._vBufObjType[hBufObj]))
        raiseBufObj(signature, "isBufObjCapable(eBufType)", 5);
    // A handle beyond the map table counts as not mapped.
    const bool mapped =
        hBufObj < group._vBufObjMapType.size() && group._vBufObjMapType[hBufObj] != 0;
    if (requireUnmapped && mapped)
        raiseBufObj(signature, notMapped, 5);
    if (!requireUnmapped && !mapped)
        raiseBufObj(signature, "pSGD->_vBufObjMapType[hLQZBufObj] != 0", 5);
    // Catches a deleted buffer, whose slot still lies within the table but holds 0.
    if (group._vBufObjID[hBufObj] == 0)
        raiseBufObj(signature, "eOGLID != 0", 5);
}

// Maps the whole buffer. The flags must be read, write or both; anything else converts to 0 and is
// rejected.
void DaRIRRenderContext::mapBufObj(std::uint32_t hBufObj, std::uint32_t flags, void*& mapped) {
    if (!isContextActive())
        raiseBufObj(mapSignature, "isContextActive()", 5);
    const GLenum access = DaRIR::mapFlagsToOGLAccess(flags);
    if (access == 0)
        raiseBufObj(mapSignature,
                    "uMapFlags == JT_MAP_READ || uMapFlags == JT_MAP_WRITE || uMapFlags == "
                    "(JT_MAP_READ | JT_MAP_WRITE)",
                    1);
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(mapSignature, validHandle, 1);
    Group& group = *_pSGD;
    GLenum target = 0;
    {
        Group::ReadGuard reading(group);
        checkMappable(mapSignature, hBufObj, true);
        target = DaRIR::bufObjTypeToOGL(group._vBufObjType[hBufObj]);
        glBindBuffer(target, group._vBufObjID[hBufObj]);
    }
    // Runs after the read lock is released but while the buffer is still bound, as GL maps
    // whatever the target holds. The pointer stays valid after the unbind that follows.
    mapped = glMapBuffer(target, access);
    glBindBuffer(target, 0);
    // The read guard's block has ended by now, so this thread does not ask for the write lock
    // while still holding the read lock.
    Group::WriteGuard writing(group);
    // Read alone is recorded as 1, write or read and write as 2. checkMappable and deleteBufObj
    // test only for nonzero.
    group._vBufObjMapType[hBufObj] = flags == JT_MAP_READ ? 1 : 2;
}

// Maps only the bytes from offset on, and needs GL 3.0. The access bits are translated without the
// flag check that mapBufObj makes. The mapping ends through unmapBufObj as well.
void DaRIRRenderContext::mapBufObjRange(std::uint32_t hBufObj, std::uint32_t access,
                                        std::uint32_t offset, std::uint32_t bytes, void*& mapped) {
    if (!isOGL30())
        raiseBufObj(mapRangeSignature, "isOGL30()", 5);
    if (!isContextActive())
        raiseBufObj(mapRangeSignature, "isContextActive()", 5);
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(mapRangeSignature, validHandle, 1);
    Group& group = *_pSGD;
    GLenum target = 0;
    {
        Group::ReadGuard reading(group);
        checkMappable(mapRangeSignature, hBufObj, true);
        target = DaRIR::bufObjTypeToOGL(group._vBufObjType[hBufObj]);
        glBindBuffer(target, group._vBufObjID[hBufObj]);
    }
    mapped = glMapBufferRange(target, offset, bytes, DaRIR::mapRangeAccessToOGL(access));
    glBindBuffer(target, 0);
    Group::WriteGuard writing(group);
    // Any access that includes reading is recorded as 1, even together with writing; write-only
    // access gives 2.
    group._vBufObjMapType[hBufObj] = (access & JT_MAP_READ) != 0 ? 1 : 2;
}

// The counterpart of both map methods. Pointers they handed out must not be used after this call.
void DaRIRRenderContext::unmapBufObj(std::uint32_t hBufObj) {
    if (!isValidBufObjHandle(hBufObj))
        raiseBufObj(unmapSignature, validHandle, 1);
    if (!isContextActive())
        raiseBufObj(unmapSignature, "isContextActive()", 5);
    Group& group = *_pSGD;
    GLenum target = 0;
    {
        Group::ReadGuard reading(group);
        checkMappable(unmapSignature, hBufObj, false);
        target = DaRIR::bufObjTypeToOGL(group._vBufObjType[hBufObj]);
        glBindBuffer(target, group._vBufObjID[hBufObj]);
    }
    // GL returns false when the contents were lost while mapped, yet the buffer is unmapped all
    // the same. The result is therefore kept until the table is cleared, and only then raised;
    // raising first would leave the entry marked as mapped.
    const bool unmapped = glUnmapBuffer(target) == GL_TRUE;
    glBindBuffer(target, 0);
    {
        Group::WriteGuard writing(group);
        group._vBufObjMapType[hBufObj] = 0;
    }
    if (!unmapped)
        raiseBufObj(unmapSignature, "bOK", 5);
}

// Fills the whole buffer with one repeated element described by format and type. A null value
// makes GL fill it with zeros.
void DaRIRRenderContext::clearBuffer(std::uint32_t hBufObj, JtPixelFormat format,
                                     JtPixelDataType type, const void* value) {
    const GLenum internalFormat = DaRIR::intlFmtToOGL30(format, type);
    const GLenum glFormat = DaRIR::pixFmtToOGL(format, type, static_cast<int>(_iOGLVersion));
    const GLenum glType = DaRIR::dataTypeToOGL(type);
    // The GL 4.5 route works on the name directly and leaves the bindings untouched.
    if (isOGL45()) {
        std::uint32_t name = 0;
        getOGLBufObjHdl(hBufObj, name);
        glClearNamedBufferDataEXT(name, internalFormat, glFormat, glType, value);
        return;
    }
    if (!isBufObjCapable(JT_BUFOBJTYPE_STORAGE))
        raiseBufObj(clearSignature, "isBufObjCapable(eBufType)", 5);
    Group::ReadGuard reading(*_pSGD);
    const std::uint32_t name = bufObjNameAt(*_pSGD, hBufObj);
    if (name == 0)
        raiseBufObj(clearSignature, "uOGLBufID != 0", 5);
    // The older route needs the buffer bound to some target. GL buffer names are not tied to a
    // target, so buffers of other types can be cleared through this one too.
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
    glClearBufferData(GL_SHADER_STORAGE_BUFFER, internalFormat, glFormat, glType, value);
}

// Checks under the read lock, then retires the name under the write lock. No GL delete happens
// here: the name goes to the group's queue and the pending flag is raised.
void DaRIRRenderContext::deleteBufObj(std::uint32_t hBufObj) {
    Group& group = *_pSGD;
    {
        Group::ReadGuard reading(group);
        if (hBufObj >= group._vBufObjID.size())
            raiseBufObj(deleteSignature, "pSGD->_vBufObjID.isInBounds(hLQZBufObj)", 5);
        if (hBufObj < group._vBufObjMapType.size() && group._vBufObjMapType[hBufObj] != 0)
            raiseBufObj(deleteSignature, notMapped, 5);
        // The binding cache compares handles, not GL names. If the handle were defined again, a
        // stale entry would match and bindBuffer would skip a bind that is needed.
        forgetBufferBindings();
        if (group._vBufObjID[hBufObj] == 0)
            return;
    }
    Group::WriteGuard writing(group);
    // Another context may have deleted the buffer between the two locks; without this test the
    // name 0 would be queued.
    if (group._vBufObjID[hBufObj] == 0)
        return;
    // Taking the name and zeroing the slot in one step makes the handle read as undefined from now
    // on.
    group._vBufObjsToDelete.push_back(std::exchange(group._vBufObjID[hBufObj], 0));
    group._bDeletesPending = true;
}

void DaRIRRenderContext::deleteAllBufObj() {
    if (!isUBOCapable() && !isPBOCapable() && !isTBOCapable())
        return;
    Group& group = *_pSGD;
    // Slot 0 is passed over: a table of 4 entries queues slots 1 to 3. A table holding only slot 0
    // has nothing to retire, and the write lock is not taken.
    if (group._vBufObjID.size() > 1) {
        Group::WriteGuard writing(group);
        group._vBufObjsToDelete.insert(group._vBufObjsToDelete.end(), group._vBufObjID.begin() + 1,
                                       group._vBufObjID.end());
        group._bDeletesPending = true;
        // All three tables shrink together to the single slot 0, and definedBufObjName grows them
        // again on demand.
        group._vBufObjID.assign(1, 0);
        group._vBufObjMapType.assign(1, 0);
        group._vBufObjType.assign(1, JtBufObjType{});
    }
    forgetBufferBindings();
}

// Binds to the general target only, so the cache of indexed bindings is neither read nor changed.
// A handle without a buffer has the name 0 and thus unbinds the target.
void DaRIRRenderContext::bindBuffer(std::uint32_t hBufObj, JtBufObjType type) {
    std::uint32_t name = 0;
    getOGLBufObjHdl(hBufObj, name);
    glBindBuffer(DaRIR::bufObjTypeToOGL(type), name);
}

void DaRIRRenderContext::bindBuffer(std::uint32_t hBufObj, JtBufObjType type, std::uint32_t index,
                                    std::uint32_t offset, std::uint32_t bytes) {
    // A size of 0 means the whole buffer, which makes sense only from its start. Offset 0 with 0
    // bytes passes, offset 256 with 0 bytes is rejected.
    if (offset != 0 && bytes == 0)
        raiseBufObj(bindIndexedSignature, "iOffset == 0 || iOffset > 0 && nBytes > 0", 1);
    // Array buffers have no indexed binding points in GL, so index, offset and bytes go unused and
    // the cache is bypassed.
    if (type == JT_BUFOBJTYPE_ARRAY) {
        std::uint32_t name = 0;
        getOGLBufObjHdl(hBufObj, name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        ++_nBufferBinds;
        return;
    }
    if (!DaRIR::isBufObjIndexBindable(type))
        raiseBufObj(bindIndexedSignature, indexBindableTypes, 1);
    // at() checks the bounds, so an index beyond the table throws before any GL call.
    IndexedBufferBinding& cached = _aBufferBindings.at(index);
    if (cached.hBufObj == hBufObj && cached.offset == offset)
        return;
    std::uint32_t name = 0;
    getOGLBufObjHdl(hBufObj, name);
    const GLenum target = DaRIR::bufObjTypeToOGL(type);
    // The base form binds the whole buffer; the range form requires a size above 0.
    if (bytes == 0)
        glBindBufferBase(target, index, name);
    else
        glBindBufferRange(target, index, name, offset, bytes);
    // Recorded only after the bind, so a lookup that throws leaves the earlier entry standing.
    cached = {hBufObj, offset};
    ++_nBufferBinds;
}

// Clears the general binding of the target. Indexed slots set by the other bindBuffer keep their
// buffers, so their cache entries still hold.
void DaRIRRenderContext::unbindBuffer(JtBufObjType type) {
    glBindBuffer(DaRIR::bufObjTypeToOGL(type), 0);
}

void DaRIRRenderContext::copyBufferSubData(std::uint32_t hSource, std::uint32_t sourceOffset,
                                           std::uint32_t hDestination,
                                           std::uint32_t destinationOffset, std::uint32_t bytes) {
    std::uint32_t source = 0;
    std::uint32_t destination = 0;
    getOGLBufObjHdl(hSource, source);
    getOGLBufObjHdl(hDestination, destination);
    if (source == 0 || destination == 0)
        raiseBufObj(copySignature, "(hSrcGLBuf != 0) && (hDstGLBuf != 0)", 5);
    // The copy targets exist for transfers and take no part in drawing, so the array and uniform
    // bindings stay as they were. Both buffers remain bound here afterwards.
    glBindBuffer(GL_COPY_READ_BUFFER, source);
    glBindBuffer(GL_COPY_WRITE_BUFFER, destination);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, sourceOffset, destinationOffset,
                        bytes);
}

// Reads straight from the buffer into the caller's memory, which must have room for the given
// bytes. GL finishes pending writes to the buffer first, so the call can stall.
void DaRIRRenderContext::getBufferSubData(std::uint32_t hBufObj, std::uint32_t offset,
                                          std::uint32_t bytes, void* destination) {
    std::uint32_t name = 0;
    getOGLBufObjHdl(hBufObj, name);
    if (name == 0)
        raiseBufObj(readBackSignature, "hDstGLBuf != 0", 5);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glGetBufferSubData(GL_COPY_WRITE_BUFFER, offset, bytes, destination);
}

// Copies the range into a staging buffer on the GL side and reads it back from there. Both buffers
// must already be defined, and the staging one needs at least stagingOffset + bytes. What it held
// in that range is overwritten.
void DaRIRRenderContext::getBufferSubData(std::uint32_t hSource, std::uint32_t sourceOffset,
                                          std::uint32_t hStaging, std::uint32_t stagingOffset,
                                          std::uint32_t bytes, void* destination) {
    std::uint32_t source = 0;
    std::uint32_t staging = 0;
    getOGLBufObjHdl(hSource, source);
    getOGLBufObjHdl(hStaging, staging);
    if (source == 0 || staging == 0)
        raiseBufObj(stagedReadBackSignature, "(hSrcGLBuf != 0) && (hDstGLBuf != 0)", 5);
    glBindBuffer(GL_COPY_READ_BUFFER, source);
    glBindBuffer(GL_COPY_WRITE_BUFFER, staging);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, sourceOffset, stagingOffset,
                        bytes);
    // The staging buffer is still bound to the copy-write target, so the read uses the staging
    // offset, not the source offset.
    glGetBufferSubData(GL_COPY_WRITE_BUFFER, stagingOffset, bytes, destination);
}

void DaRIRRenderContext::attachBufferToTexture(std::uint32_t hTexObj, std::uint32_t hBufObj,
                                               JtPixelFormat format, JtPixelDataType type) {
    const GLenum internalFormat = DaRIR::intlFmtToOGL30(format, type);
    std::uint32_t texture = 0;
    // Handle 0 is not looked up; the name stays 0 and fails the check below.
    if (hTexObj != 0)
        getGAPITexObjID(hTexObj, texture);
    std::uint32_t buffer = 0;
    getOGLBufObjHdl(hBufObj, buffer);
    if (texture == 0 || buffer == 0)
        raiseBufObj(bufferTextureSignature, "hGLTex != 0 && hGLBuf != 0", 5);
    glBindBuffer(GL_TEXTURE_BUFFER, buffer);
    glBindTexture(GL_TEXTURE_BUFFER, texture);
    // The texture refers to the buffer's storage and does not copy it, so later writes to the
    // buffer show up in shader fetches. Unbinding both afterwards does not undo the attachment.
    glTexBuffer(GL_TEXTURE_BUFFER, internalFormat, buffer);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void DaRIRRenderContext::attachUniformBlockToSlot(std::uint32_t hShader, const char* blockName,
                                                  std::uint32_t slot, bool& attached) {
    // Set before the checks, so the caller gets false on each exit except the last. Missing
    // uniform buffer support or an unknown block is reported this way, not by an exception.
    attached = false;
    if (!isContextActive())
        raiseBufObj(uniformBlockSignature, "isContextActive()", 5);
    if (!isUBOCapable())
        return;
    // Makes the shader current so that _uActGLSLProgram holds its GL program. The shader stays
    // bound on return.
    bindShader(hShader);
    if (_uActGLSLProgram == 0)
        raiseBufObj(uniformBlockSignature, "hGLProg != 0", 5);
    const GLuint block = glGetUniformBlockIndex(_uActGLSLProgram, blockName);
    if (block == GL_INVALID_INDEX)
        return;
    // The slot is the same number that bindBuffer takes as its index; the block reads whatever
    // uniform buffer is bound there.
    glUniformBlockBinding(_uActGLSLProgram, block, slot);
    attached = true;
}

void DaRIRRenderContext::obtainUniformOffset(std::uint32_t hShader, const char* uniformName,
                                             std::uint32_t& index, std::int32_t& offset,
                                             std::int32_t& size) {
    // The defaults are what the caller sees when the uniform is not found, so index tells whether
    // offset and size mean anything.
    index = GL_INVALID_INDEX;
    offset = 0;
    size = 0;
    if (!isContextActive())
        raiseBufObj(uniformOffsetSignature, "isContextActive()", 5);
    bindShader(hShader);
    if (_uActGLSLProgram == 0)
        raiseBufObj(uniformOffsetSignature, "hGLProg != 0", 5);
    glGetUniformIndices(_uActGLSLProgram, 1, &uniformName, &index);
    // GL accepts only valid indices in the queries below. A uniform the shader compiler dropped as
    // inactive ends here too.
    if (index == GL_INVALID_INDEX)
        return;
    // The offset is in bytes from the start of the uniform's block, and -1 for a uniform outside a
    // named block.
    glGetActiveUniformsiv(_uActGLSLProgram, 1, &index, GL_UNIFORM_OFFSET, &offset);
    // GL reports the number of array elements, not bytes: a plain vec4 gives 1 and a vec4[8] gives
    // 8.
    glGetActiveUniformsiv(_uActGLSLProgram, 1, &index, GL_UNIFORM_SIZE, &size);
}
