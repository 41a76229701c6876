// Vertex record pools and index lists mirrored in GL buffer objects. The buffers are the
// group's; a block is marked filled in the group before its upload, so that another context of
// the group arriving meanwhile skips it, and in the context by every upload attempt, so that
// the mesh paths skip the call next time.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;
using Pool = JtVertexRecordPoolConstInternals;

// The two signature strings go to makeStdException as the place of the failed check; the text of
// the condition and a number follow them at each throw.
constexpr const char* setVtxFunction =
    "virtual void __cdecl DaRIRRenderContext::setVtxVBOData(unsigned int,unsigned int,unsigned "
    "int,class JtVertexRecordPoolConstInternals const &)";
constexpr const char* setIdxFunction =
    "virtual void __cdecl DaRIRRenderContext::setIdxVBOData(unsigned int,unsigned int,unsigned "
    "int,class JtTopoMeshConstPrimitives const &)";

// Type code that appendFixed stores as both the target and the native type of position, colour,
// normal and texture coordinates. Auxiliary fields bring their own codes from the registered entry
// instead.
constexpr std::uint8_t floatType = 2;

// Grows the list only to store a true. Clearing an index past the end can be dropped because bitAt
// reads such an index as false. With 4 bits held, setting index 9 to true resizes to 10 and leaves
// 4 to 8 false, while setting it to false changes nothing.
void setBit(std::vector<bool>& bits, std::uint32_t index, bool value) {
    if (index >= bits.size()) {
        if (!value)
            return;
        // Widened before the addition, so that the highest 32-bit index does not wrap to a size of
        // 0 where size_t is 64 bits wide.
        bits.resize(std::size_t{index} + 1);
    }
    bits[index] = value;
}

// Blocks that were never marked have no bit yet and count as not filled.
bool bitAt(const std::vector<bool>& bits, std::uint32_t index) {
    return index < bits.size() && bits[index];
}

bool isInterleaved(Jt::VBOStorageLayout layout) {
    return layout == Jt::VBO_LAYOUT_INTERLEAVED || layout == Jt::VBO_LAYOUT_INTERLEAVED_SHARED;
}

} // namespace

bool DaRIRRenderContext::isVBOCapable() {
    return isOGL15();
}

// Slot 0 stands for the whole record: setVtxVBOData gives it a buffer first in every layout, and
// stores the record in the group's table only after the upload.
bool DaRIRRenderContext::isVtxVBODefined(std::uint32_t hVtxVBO) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryVtxVBOID(hVtxVBO).ahVtxAttribs[0] != 0;
}

bool DaRIRRenderContext::isIdxVBODefined(std::uint32_t hIdxVBO) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryIdxVBOID(hIdxVBO) != 0;
}

// Changes the context's bit and the group's bit under one write guard, so that no other holder of
// the group's lock sees only one of them changed.
void DaRIRRenderContext::_markVtxVBOFilled(std::uint32_t hVtxBlock, bool filled) {
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    setBit(_vbVtxVBOFilled, hVtxBlock, filled);
    setBit(_pSGD->_vbVtxVBOFilled, hVtxBlock, filled);
}

void DaRIRRenderContext::_markIdxVBOFilled(std::uint32_t hIdxBlock, bool filled) {
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    setBit(_vbIdxVBOFilled, hIdxBlock, filled);
    setBit(_pSGD->_vbIdxVBOFilled, hIdxBlock, filled);
}

// Clears the bits but keeps the length of both lists. Only this context's list and the group's are
// reset; the lists that other contexts hold for themselves are not touched.
void DaRIRRenderContext::_invalidateAllVtxVBOFilled() {
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    std::fill(_vbVtxVBOFilled.begin(), _vbVtxVBOFilled.end(), false);
    std::fill(_pSGD->_vbVtxVBOFilled.begin(), _pSGD->_vbVtxVBOFilled.end(), false);
}

void DaRIRRenderContext::_invalidateAllIdxVBOFilled() {
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    std::fill(_vbIdxVBOFilled.begin(), _vbIdxVBOFilled.end(), false);
    std::fill(_pSGD->_vbIdxVBOFilled.begin(), _pSGD->_vbIdxVBOFilled.end(), false);
}

// Returns true even when the handle has no buffer, so callers have to look at glName to learn
// whether there is one. Pending deletions are processed before the name is read.
bool DaRIRRenderContext::getOGLVBOHandle(std::uint32_t hIdxVBO, std::uint32_t& glName) {
    processPendingDeletes();
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    glName = _pSGD->queryIdxVBOID(hIdxVBO);
    return true;
}

// Copies both records out under one read guard, so they belong to the same moment. The result is
// true for unknown handles too; those yield default records.
bool DaRIRRenderContext::getOGLVBOHandle(std::uint32_t hVtxVBO, std::uint32_t hIdxVBO,
                                         Jt::OGLVtxVBOHandles& vertices,
                                         Jt::OGLIdxVBOHandles& indices) {
    processPendingDeletes();
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    if (hVtxVBO < _pSGD->_vVtxVBOID.size()) {
        vertices = _pSGD->_vVtxVBOID[hVtxVBO];
    } else {
        vertices = Jt::OGLVtxVBOHandles();
        // The bind points are zeroed explicitly for an unknown handle, so the caller does not
        // depend on what a default record holds in them.
        vertices.aeAttribBindPoint.fill(0);
    }
    indices =
        hIdxVBO < _pSGD->_vIdxVBOID.size() ? _pSGD->_vIdxVBOID[hIdxVBO] : Jt::OGLIdxVBOHandles();
    return true;
}

// Describes the attributes of a pool without making any buffer: slots are appended first, then the
// interleaved layouts get their offsets. Slot order matters, because setVtxVBOData packs the core
// fields in this same order. The strides and offsets are stored in 8 bits.
Jt::OGLVtxVBOHandles DaRIRRenderContext::_calculateVtxVBOPrototype(Jt::VBOStorageLayout layout,
                                                                   const Pool& pool) {
    Jt::OGLVtxVBOHandles record;
    const bool interleaved = isInterleaved(layout);
    const auto coreSize = static_cast<std::uint8_t>(Jt::coreVtxRecSize(pool));
    // Takes the next free slot and returns its index, so that the caller can add the stride. It
    // does not check for room; both callers compare nAttribs with cVAS first.
    const auto append = [&record](std::uint8_t bindPoint, std::uint8_t target, std::uint8_t native,
                                  std::uint8_t comps) {
        const unsigned i = record.nAttribs++;
        record.aeAttribBindPoint[i] = bindPoint;
        record.setAttribType(i, target, native, comps);
        return i;
    };
    // An absent field takes no slot, so the later ones move up. The stride is the whole core
    // record when interleaved and the field alone otherwise: for 3-float position and 3-float
    // normal that is 24 bytes against 12.
    const auto appendFixed = [&](const Pool::Field& field, std::uint8_t bindPoint) {
        if (!field.present() || record.nAttribs >= Jt::OGLVtxVBOHandles::cVAS)
            return;
        const unsigned i = append(bindPoint, floatType, floatType, field.comps);
        record.auAttribStride[i] =
            interleaved ? coreSize : static_cast<std::uint8_t>(field.comps * sizeof(float));
    };
    // Position, colour, normal, then texture coordinates: this order fixes the byte offsets, not
    // the bind point numbers 0, 3, 2 and 12 onwards.
    appendFixed(pool.position, 0);
    appendFixed(pool.color, 3);
    appendFixed(pool.normal, 2);
    for (std::uint8_t set = 0; set < pool.texCoords.size(); ++set)
        appendFixed(pool.texCoords[set], static_cast<std::uint8_t>(12 + set));

    // Auxiliary fields are matched to the registered entries by GUID. A field without an entry
    // gets no slot, and one that several entries name gets a slot for each of them.
    const std::vector<Jt::AuxVtxField> registered = Jt::GAPIObjMgr::instance().auxVtxFields();
    for (const Pool::AuxField& field : pool.auxFields) {
        for (const Jt::AuxVtxField& entry : registered) {
            if (record.nAttribs >= Jt::OGLVtxVBOHandles::cVAS)
                break;
            if (!(entry.guid == field.guid))
                continue;
            const unsigned i =
                append(entry.bindPoint, entry.targetType, entry.nativeType, entry.comps);
            // An auxiliary entry whose bind point counts as core lies inside the interleaved
            // record and steps by its full size. Any other has a buffer to itself and steps by its
            // own size.
            record.auAttribStride[i] = interleaved && Jt::isCoreField(entry.bindPoint)
                                           ? coreSize
                                           : static_cast<std::uint8_t>(record.recordSize(i));
        }
    }
    record.nVtxRecs = pool.nRecords;

    // Each core field starts where the previous core field ends. Non-core slots are stepped over
    // and keep their initial offset, since they live in separate buffers. With position, colour
    // and normal of 12, 16 and 12 bytes the offsets are 0, 12 and 28.
    if (interleaved) {
        unsigned lastCore = 0;
        for (unsigned i = 1; i < record.nAttribs; ++i) {
            if (!Jt::isCoreField(record.aeAttribBindPoint[i]))
                continue;
            record.aiAttribOffset[i] = static_cast<std::uint8_t>(record.aiAttribOffset[lastCore] +
                                                                 record.recordSize(lastCore));
            lastCore = i;
        }
    }
    return record;
}

// Finds the pool's array for a slot of the record. Null means that the pool has no data for it,
// which setVtxVBOData takes as nothing to copy.
const void* DaRIRRenderContext::_getVtxAttr(std::uint8_t bindPoint, std::uint8_t comps,
                                            const Pool& pool) {
    switch (bindPoint) {
    case 0:
        return pool.position.data;
    case 2:
        return pool.normal.data;
    case 3:
        return pool.color.data;
    case 12:
    case 13:
    case 14:
    case 15:
        // Bind points 12 to 15 are texture coordinate sets 0 to 3, the inverse of the 12 + set
        // used when the slots are made.
        return pool.texCoords[bindPoint - 12u].data;
    default:
        break;
    }
    // Several entries may share a bind point, so the component count has to agree as well, and the
    // first entry whose GUID the pool holds supplies the data.
    for (const Jt::AuxVtxField& entry : Jt::GAPIObjMgr::instance().auxVtxFields()) {
        if (entry.bindPoint != bindPoint || entry.comps != comps)
            continue;
        if (const Pool::AuxField* field = pool.auxField(entry.guid))
            return field->data;
    }
    return nullptr;
}

// Uploads one block of records into the buffers of hVtxVBO, starting at record number first, and
// makes the buffers when the handle has none. The table entry is copied out under the lock, worked
// on without it during the GL calls, and written back at the end.
void DaRIRRenderContext::setVtxVBOData(std::uint32_t hVtxBlock, std::uint32_t hVtxVBO,
                                       std::uint32_t first, const Pool& pool) {
    if (!isVBOCapable())
        throw Jt::makeStdException(setVtxFunction, "isVBOCapable()", 5);
    if (hVtxVBO == 0)
        throw Jt::makeStdException(setVtxFunction, "hLQZVtxVBO != 0", 5);
    const std::uint32_t coreRecordSize = Jt::coreVtxRecSize(pool);
    const std::uint32_t records = pool.nRecords;
    // Bytes of the block's interleaved part: 100 records of 24 bytes make 2400. It sizes both the
    // scratch memory and, in the unshared interleaved layout, the buffer.
    const std::uint32_t coreDataSize = records * coreRecordSize;
    processPendingDeletes();

    Group& group = *_pSGD;
    Jt::OGLVtxVBOHandles record;
    {
        Group::WriteGuard writing(group);
        // Set before the group's bit is tested, so that the early return also leaves this context
        // knowing that the block is filled.
        setBit(_vbVtxVBOFilled, hVtxBlock, true);
        if (bitAt(group._vbVtxVBOFilled, hVtxBlock))
            return; // another context of the group uploaded it
        // Test and set happen under the same write guard, so of two contexts arriving together
        // only one goes on to upload.
        setBit(group._vbVtxVBOFilled, hVtxBlock, true);
        if (hVtxVBO >= group._vVtxVBOID.size())
            group._vVtxVBOID.resize(std::size_t{hVtxVBO} + 1);
        record = group._vVtxVBOID[hVtxVBO];
    }

    const Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    const Jt::VBOStorageLayout layout = manager.vboStorageLayout();
    if (!isInterleaved(layout) && layout != Jt::VBO_LAYOUT_SEPARATE)
        throw Jt::makeStdException(setVtxFunction, "0 && \"Undefined VBO data layout\"", 5);
    // In the shared layout one buffer backs several blocks, so its size comes from the manager and
    // not from this pool.
    const std::uint32_t backingSize =
        layout == Jt::VBO_LAYOUT_INTERLEAVED_SHARED ? manager.backingVtxVBOSize(hVtxBlock) : 0;

    // No attributes means that the handle has no buffers yet. Later blocks of the same handle
    // reuse the stored slots and only upload.
    if (record.nAttribs == 0) {
        record = _calculateVtxVBOPrototype(layout, pool);
        if (record.nAttribs == 0)
            return;
        // Reserves storage without contents; the uploads below fill their range with
        // glBufferSubData, which cannot enlarge a buffer.
        const auto makeBuffer = [this](std::uint32_t bytes) {
            GLuint name = 0;
            glGenBuffers(1, &name);
            glBindBuffer(GL_ARRAY_BUFFER, name);
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
            return name;
        };
        // Separate layout: one buffer for each slot. Interleaved layouts: slot 0 owns the buffer
        // of the core record, the other core slots repeat its name, and each non-core slot gets
        // its own. In the shared layout that one holds as many records as the backing buffer: 4800
        // bytes at 24 per record are 200 records, so an 8-byte field needs 1600. A core record of
        // size 0 would divide by zero and gives 0 instead.
        for (unsigned i = 0; i < record.nAttribs; ++i) {
            const std::uint32_t valueSize = record.recordSize(i);
            if (layout == Jt::VBO_LAYOUT_SEPARATE)
                record.ahVtxAttribs[i] = makeBuffer(valueSize * record.nVtxRecs);
            else if (i == 0)
                record.ahVtxAttribs[i] =
                    makeBuffer(layout == Jt::VBO_LAYOUT_INTERLEAVED ? coreDataSize : backingSize);
            else if (Jt::isCoreField(record.aeAttribBindPoint[i]))
                record.ahVtxAttribs[i] = record.ahVtxAttribs[0];
            else
                record.ahVtxAttribs[i] = makeBuffer(
                    layout == Jt::VBO_LAYOUT_INTERLEAVED
                        ? valueSize * records
                        : valueSize * (coreRecordSize ? backingSize / coreRecordSize : 0));
        }
    }

    // The start is counted in records, so one value of first suits buffers of different value
    // sizes. With first 50, 100 records and 12-byte values, the upload covers bytes 600 to 1799.
    const auto uploadOwn = [this, first, records](GLuint buffer, std::uint32_t valueSize,
                                                  const void* data) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr{valueSize} * first,
                        GLsizeiptr{valueSize} * records, data);
    };
    if (layout == Jt::VBO_LAYOUT_SEPARATE) {
        for (unsigned i = 0; i < record.nAttribs; ++i) {
            // A field the pool lacks leaves its buffer as it was.
            if (const void* data =
                    _getVtxAttr(record.aeAttribBindPoint[i], record.attribComps(i), pool))
                uploadOwn(record.ahVtxAttribs[i], record.recordSize(i), data);
        }
    } else {
        // The core fields are woven together here in memory, so that they reach the buffer in one
        // upload instead of one for each value.
        _vVBOScratch.resize(coreDataSize);
        std::uint32_t coreOffset = 0;
        for (unsigned i = 0; i < record.nAttribs; ++i) {
            const std::uint32_t valueSize = record.recordSize(i);
            const void* data =
                _getVtxAttr(record.aeAttribBindPoint[i], record.attribComps(i), pool);
            // Non-core fields are uploaded straight from the pool's array and leave coreOffset
            // alone, as they take no room in the core record.
            if (!Jt::isCoreField(record.aeAttribBindPoint[i])) {
                if (data)
                    uploadOwn(record.ahVtxAttribs[i], valueSize, data);
                continue;
            }
            // The packed upload goes to slot 0's buffer only, so a core slot with another buffer
            // would never receive its data.
            if (i != 0 && record.ahVtxAttribs[i] != record.ahVtxAttribs[0])
                throw Jt::makeStdException(
                    setVtxFunction,
                    "i==0 || rVtxVBOID.ahVtxAttribs[i] == rVtxVBOID.ahVtxAttribs[0]", 5);
            if (data) {
                const auto* values = static_cast<const std::byte*>(data);
                // Spreads a tightly packed array over the records. For a 12-byte normal at core
                // offset 12 in 24-byte records, record 2 is read at byte 24 and written at byte
                // 60.
                for (std::uint32_t r = 0; r < records; ++r)
                    std::memcpy(_vVBOScratch.data() + coreOffset + std::size_t{r} * coreRecordSize,
                                values + std::size_t{r} * valueSize, valueSize);
            }
            // Advances even when the pool had no data for the field, so that the fields after it
            // still land on the offsets stored in the record.
            coreOffset += valueSize;
        }
        uploadOwn(record.ahVtxAttribs[0], coreRecordSize, _vVBOScratch.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The binding was changed behind the context's note of the bound handle, so the note is reset
    // together with the unbinding.
    _hBoundVtxVBO = 0;

    // The lock was released during the GL calls, so the table's size is checked again before the
    // record is stored. From here on the other contexts can find the buffers.
    Group::WriteGuard writing(group);
    if (hVtxVBO >= group._vVtxVBOID.size())
        group._vVtxVBOID.resize(std::size_t{hVtxVBO} + 1);
    group._vVtxVBOID[hVtxVBO] = record;
    setBit(group._vbVtxVBOFilled, hVtxBlock, true);
}

// Uploads one index list at index position first. An existing buffer is used under the read guard;
// only making a new one takes the write guard. The range is checked against the buffer's capacity
// on both paths.
void DaRIRRenderContext::setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO,
                                       std::uint32_t first,
                                       const JtTopoMeshConstPrimitives& primitives) {
    if (hIdxVBO == 0)
        throw Jt::makeStdException(setIdxFunction, "hLQZIdxVBO != 0", 1);
    if (!isVBOCapable())
        throw Jt::makeStdException(setIdxFunction, "isVBOCapable()", 5);
    processPendingDeletes();
    // Indices are 4 bytes each, so first 1000 starts at byte 4000. The 64-bit arithmetic keeps
    // large positions from wrapping and slipping past the range check.
    const std::uint64_t byteOffset = std::uint64_t{first} * 4;
    const std::uint64_t byteCount = std::uint64_t{primitives.indices.size()} * 4;

    Group& group = *_pSGD;
    Group::ReadGuard reading(group);
    setBit(_vbIdxVBOFilled, hIdxBlock, true);
    if (bitAt(group._vbIdxVBOFilled, hIdxBlock))
        return;
    std::uint32_t name = group.queryIdxVBOID(hIdxVBO);
    std::uint64_t capacity = std::uint64_t{group.queryIdxCapacity(hIdxVBO)} * 4;
    std::optional<Group::WriteGuard> writing;
    if (name == 0) {
        // The read guard has to go before the write guard is requested, otherwise this thread
        // would wait for its own lock.
        reading.unlock();
        capacity = Jt::GAPIObjMgr::instance().backingIdxVBOSize(hIdxBlock);
        // Checked before any buffer is made, so a block that does not fit throws without leaving a
        // new buffer behind.
        if (byteOffset + byteCount > capacity)
            throw Jt::makeStdException(setIdxFunction, "iByteOffset + nBytes <= cVBOSize", 1);
        writing.emplace(group);
        // Asked again because another context may have made the buffer between the two locks;
        // making a second one would lose the first name.
        name = group.queryIdxVBOID(hIdxVBO);
        if (name == 0) {
            glGenBuffers(1, &name);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr,
                         GL_STATIC_DRAW);
            if (hIdxVBO >= group._vIdxVBOID.size())
                group._vIdxVBOID.resize(std::size_t{hIdxVBO} + 1);
            // The capacity is kept in indices, not bytes: 4096 bytes are stored as 1024. Readers
            // multiply by 4 to get bytes back.
            group._vIdxVBOID[hIdxVBO] = {name, static_cast<std::uint32_t>(capacity / 4)};
            setBit(group._vbIdxVBOFilled, hIdxBlock, true);
        } else {
            // The other context's buffer is used, so its recorded capacity replaces the one asked
            // from the manager.
            capacity = std::uint64_t{group.queryIdxCapacity(hIdxVBO)} * 4;
        }
        writing.reset();
    }
    // Also a block of a buffer made earlier stays inside it.
    if (byteOffset + byteCount > capacity)
        throw Jt::makeStdException(setIdxFunction, "iByteOffset + nBytes <= cVBOSize", 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(byteOffset),
                    static_cast<GLsizeiptr>(byteCount), primitives.indices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    _hBoundIdxVBO = 0;
}

// Only queues the buffer names and clears the record; the GL deletion is left to
// processPendingDeletes. Unknown and empty handles count as success, so deleting twice does no
// harm.
bool DaRIRRenderContext::deleteVtxVBO(std::uint32_t hVtxVBO) {
    if (!isVBOCapable())
        return true;
    Group& group = *_pSGD;
    Group::WriteGuard writing(group);
    if (hVtxVBO >= group._vVtxVBOID.size())
        return true;
    // Done while the record still holds its attributes, before it is cleared below.
    deleteVAO(hVtxVBO);
    Jt::OGLVtxVBOHandles& record = group._vVtxVBOID[hVtxVBO];
    if (record.nAttribs == 0)
        return true;
    // Takes the used slots only. In the interleaved layouts the core slots repeat slot 0's name,
    // so the queue can hold one name several times.
    group._vBufObjsToDelete.insert(group._vBufObjsToDelete.end(), record.ahVtxAttribs.begin(),
                                   record.ahVtxAttribs.begin() + record.nAttribs);
    group._bDeletesPending = true;
    record.clearVtx();
    return true;
}

bool DaRIRRenderContext::deleteIdxVBO(std::uint32_t hIdxVBO) {
    if (!isVBOCapable())
        return true;
    Group& group = *_pSGD;
    Group::WriteGuard writing(group);
    if (hIdxVBO >= group._vIdxVBOID.size() || group._vIdxVBOID[hIdxVBO].hIdxVBO == 0)
        return true;
    group._vBufObjsToDelete.push_back(group._vIdxVBOID[hIdxVBO].hIdxVBO);
    group._bDeletesPending = true;
    // Only the name is zeroed, which is what marks the entry as empty. The old capacity stays
    // until setIdxVBOData makes a new buffer and overwrites both.
    group._vIdxVBOID[hIdxVBO].hIdxVBO = 0;
    return true;
}

// The count is read in a scope of its own, because deleteVtxVBO takes the write guard and must not
// meet a read guard held here. Handles added after the count are not visited.
bool DaRIRRenderContext::deleteAllVtxVBO() {
    std::size_t count = 0;
    {
        SharedGroupGAPIData::ReadGuard reading(*_pSGD);
        count = _pSGD->_vVtxVBOID.size();
    }
    for (std::size_t handle = 0; handle < count; ++handle)
        deleteVtxVBO(static_cast<std::uint32_t>(handle));
    return processPendingDeletes();
}

// Queues the index buffers one handle at a time, then processes the queue at once and returns that
// result.
bool DaRIRRenderContext::deleteAllIdxVBO() {
    std::size_t count = 0;
    {
        SharedGroupGAPIData::ReadGuard reading(*_pSGD);
        count = _pSGD->_vIdxVBOID.size();
    }
    for (std::size_t handle = 0; handle < count; ++handle)
        deleteIdxVBO(static_cast<std::uint32_t>(handle));
    return processPendingDeletes();
}
