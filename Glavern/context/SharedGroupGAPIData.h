// The GL objects of one group of contexts that share them: the tables that turn the toolkit's
// handles into GL names, the shader and program records, the GL names waiting for deletion in a
// current context, and the two locks that guard all this. Whoever reads a table takes the read
// lock, whoever changes one the write lock; the render lock, which makes the group's contexts
// draw one after another, is always taken before the read/write lock.
#pragma once

#include "Glavern/GlavernExport.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/OGLIdxVBOHandles.h"
#include "Glavern/context/OGLVtxVBOHandles.h"
#include "platform/jt/JtMutex.h"
#include "platform/jt/JtRWSpinLock.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtString.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A compiled shader, shared by every program that uses its source.
class GLAVERN_API DaRIRRenderContext::GLSLShaderTblRec : public JtRefCounted {
public:
    GLSLShaderTblRec(JtString source, std::uint32_t glName)
        : source(std::move(source)), glName(glName) {}

    JtString source;
    std::uint32_t glName;
};

// A linked program, by the GL names of its vertex, fragment and geometry shaders.
class GLAVERN_API DaRIRRenderContext::GLSLProgramTblRec : public JtRefCounted {
public:
    std::array<std::uint32_t, N> shaderNames{};
    std::uint32_t programName = 0;
};

// The shaders of a toolkit shader handle, one per stage (null: stage absent).
struct DaRIRRenderContext::LQZProgramRec {
    std::array<JtRef<GLSLShaderTblRec>, N> shaders;
};

class GLAVERN_API DaRIRRenderContext::SharedGroupGAPIData : public JtRefCounted {
public:
    using TexSize = std::array<std::int32_t, 2>;
    using ProgramKey = std::array<std::uint32_t, N>;
    struct SourceHash {
        std::size_t operator()(const JtString& source) const { return source.hash(); }
    };
    struct ProgramKeyHash {
        std::size_t operator()(const ProgramKey& key) const;
    };

    SharedGroupGAPIData() = default;
    SharedGroupGAPIData(const SharedGroupGAPIData&) = delete;
    SharedGroupGAPIData& operator=(const SharedGroupGAPIData&) = delete;

    // A handle at or past the end of its table answers 0 (or an empty record); the table does
    // not grow. The caller holds the read or the write lock.
    std::uint32_t queryDspListID(std::uint32_t handle) const { return at(_vDspListID, handle); }
    std::uint32_t queryIdxVBOID(std::uint32_t handle) const {
        return at(_vIdxVBOID, handle).hIdxVBO;
    }
    // In 32-bit indices.
    std::uint32_t queryIdxCapacity(std::uint32_t handle) const {
        return at(_vIdxVBOID, handle).nIdxCapacity;
    }
    Jt::OGLVtxVBOHandles queryVtxVBOID(std::uint32_t handle) const {
        return at(_vVtxVBOID, handle);
    }
    std::uint32_t queryTexObjID(std::uint32_t handle) const { return at(_vTexObjID, handle); }
    std::uint32_t queryRBOID(std::uint32_t handle) const { return at(_vRBOID, handle); }
    std::uint32_t queryFBOID(std::uint32_t handle) const { return at(_vFBOID, handle); }
    std::uint32_t queryBufObjID(std::uint32_t handle) const { return at(_vBufObjID, handle); }
    // Read-only: an empty record for a handle past the end, the table unchanged, so that
    // readers sharing the lock never write.
    const LQZProgramRec& queryShaderRec(std::uint32_t handle) const;
    // For a writer: the table grows to the handle with empty records.
    LQZProgramRec& queryShaderRec(std::uint32_t handle);

    void lockRead() { _rwLock.lockRead(); }
    void unlockRead() { _rwLock.unlockRead(); }
    void lockWrite() { _rwLock.lockWrite(); }
    void unlockWrite() { _rwLock.unlockWrite(); }
    std::uint32_t lockWord() const { return _rwLock.word(); }
    // Raise std::system_error when the mutex fails.
    void lockRender() { _renderLock.lock(); }
    void unlockRender() { _renderLock.unlock(); }

    // Hold the read or the write lock for a scope; unlock() lets go earlier.
    template <void (SharedGroupGAPIData::*Lock)(), void (SharedGroupGAPIData::*Unlock)()>
    class Guard {
    public:
        explicit Guard(SharedGroupGAPIData& group) : group_(&group) { (group.*Lock)(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() { unlock(); }
        void unlock() {
            if (group_)
                (std::exchange(group_, nullptr)->*Unlock)();
        }

    private:
        SharedGroupGAPIData* group_;
    };
    using ReadGuard = Guard<&SharedGroupGAPIData::lockRead, &SharedGroupGAPIData::unlockRead>;
    using WriteGuard = Guard<&SharedGroupGAPIData::lockWrite, &SharedGroupGAPIData::unlockWrite>;

    // The program linked from the record's stages, linked on the first request of the
    // combination; 0 when linking failed, which is remembered. The caller holds the write lock.
    std::uint32_t _getGLSLProgram(DaRIRRenderContext& context, const LQZProgramRec& record);

    // Tables by toolkit handle; 0 means no GL object.
    std::vector<std::uint32_t> _vDspListID;
    std::vector<Jt::OGLIdxVBOHandles> _vIdxVBOID;
    std::vector<Jt::OGLVtxVBOHandles> _vVtxVBOID;
    std::vector<LQZProgramRec> _vShaderRec;
    std::vector<std::uint32_t> _vTexObjID;
    std::vector<TexSize> _vvTexSize;
    std::vector<std::uint32_t> _vRBOID;
    std::vector<TexSize> _vvRBOSize;
    std::vector<std::uint32_t> _vFBOID;
    std::vector<TexSize> _vvFBOSize;
    std::vector<std::uint32_t> _vBufObjID;
    // 0 not mapped, 1 mapped for reading, 2 for writing.
    std::vector<std::uint8_t> _vBufObjMapType;
    // The buffer-object type each was defined with.
    std::vector<JtBufObjType> _vBufObjType;
    // By block handle: the block's data are in the group's buffers.
    std::vector<bool> _vbVtxVBOFilled;
    std::vector<bool> _vbIdxVBOFilled;
    std::uint32_t _hCompilingLQZDlist = 0;
    // The sampler image chips are drawn with where the driver wants one, 0 until the first.
    std::uint32_t _uChipSampler = 0;

    // GL names waiting for a current context to delete them. The flag is read without the lock
    // first, so that a run with nothing to do costs one read.
    std::atomic<bool> _bDeletesPending{false};
    std::vector<bool> _vbDspListsToDelete;
    std::vector<std::uint32_t> _vTexObjsToDelete;
    std::vector<std::uint32_t> _vBufObjsToDelete;
    std::vector<std::uint32_t> _vFBOsToDelete;
    std::vector<std::uint32_t> _vRBOsToDelete;

    std::unordered_map<JtString, JtRef<GLSLShaderTblRec>, SourceHash> _hmGLSLShaders;
    std::unordered_map<ProgramKey, JtRef<GLSLProgramTblRec>, ProgramKeyHash> _hmGLSLPrograms;

protected:
    // Makes no GL call: the group's last context deleted the GL objects before.
    ~SharedGroupGAPIData() override = default;

private:
    template <class Table>
    static typename Table::value_type at(const Table& table, std::uint32_t handle) {
        return handle < table.size() ? table[handle] : typename Table::value_type{};
    }

    JtRWSpinLock _rwLock;
    JtMutex _renderLock;
};
