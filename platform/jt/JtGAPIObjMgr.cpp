#include "platform/jt/JtGAPIObjMgr.h"

#include "platform/jt/JtRenderContext.h"

#include <algorithm>

namespace Jt {

GAPIObjMgr& GAPIObjMgr::instance() {
    static GAPIObjMgr manager;
    return manager;
}

std::uint32_t GAPIObjMgr::createHdl(GAPIObjKind kind) {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    if (counts.empty())
        counts.push_back(0);
    auto free = std::find(counts.begin() + 1, counts.end(), 0);
    const auto handle = static_cast<std::uint32_t>(free - counts.begin());
    if (free == counts.end())
        counts.push_back(1);
    else
        *free = 1;
    return handle;
}

bool GAPIObjMgr::addRefHdl(GAPIObjKind kind, std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    if (handle == 0 || handle >= counts.size() || counts[handle] == 0)
        return false;
    ++counts[handle];
    return true;
}

bool GAPIObjMgr::unrefHdl(GAPIObjKind kind, std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    if (handle == 0 || handle >= counts.size() || counts[handle] == 0)
        return false;
    --counts[handle];
    return true;
}

std::int32_t GAPIObjMgr::hdlRefCount(GAPIObjKind kind, std::uint32_t handle) const {
    std::lock_guard lock(mutex_);
    const std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    return handle == 0 || handle >= counts.size() ? 0 : counts[handle];
}

std::int32_t GAPIObjMgr::pipeID(const JtString& displayName) {
    std::lock_guard lock(mutex_);
    auto found = std::find(pipeNames_.begin(), pipeNames_.end(), displayName);
    if (found != pipeNames_.end())
        return static_cast<std::int32_t>(found - pipeNames_.begin());
    pipeNames_.push_back(displayName);
    pipeMasters_.push_back(nullptr);
    return static_cast<std::int32_t>(pipeNames_.size() - 1);
}

bool GAPIObjMgr::updatePipeMaster(std::int32_t pipe) {
    std::lock_guard lock(mutex_);
    if (pipe < 0 || static_cast<std::size_t>(pipe) >= pipeMasters_.size())
        return false;
    JtRenderContext*& master = pipeMasters_[static_cast<std::size_t>(pipe)];
    if (!master) {
        auto first = std::find_if(contexts_.begin(), contexts_.end(),
                                  [pipe](JtRenderContext* c) { return c->pipeID() == pipe; });
        if (first == contexts_.end())
            return false;
        master = *first;
    }
    for (JtRenderContext* context : contexts_) {
        if (context->pipeID() == pipe)
            context->setPipeMaster(master);
    }
    return true;
}

JtRenderContext* GAPIObjMgr::pipeMaster(std::int32_t pipe) const {
    std::lock_guard lock(mutex_);
    if (pipe < 0 || static_cast<std::size_t>(pipe) >= pipeMasters_.size())
        return nullptr;
    return pipeMasters_[static_cast<std::size_t>(pipe)];
}

void GAPIObjMgr::addRenderContext(JtRenderContext* context) {
    std::lock_guard lock(mutex_);
    if (context && std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end())
        contexts_.push_back(context);
}

void GAPIObjMgr::removeRenderContext(JtRenderContext* context) {
    std::lock_guard lock(mutex_);
    std::erase(contexts_, context);
    // The contexts of a pipe whose master goes must not keep pointing at it.
    for (std::size_t pipe = 0; pipe < pipeMasters_.size(); ++pipe) {
        if (pipeMasters_[pipe] != context)
            continue;
        pipeMasters_[pipe] = nullptr;
        for (JtRenderContext* other : contexts_)
            if (other->pipeID() == static_cast<std::int32_t>(pipe))
                other->setPipeMaster(nullptr);
    }
}

bool GAPIObjMgr::isRegistered(const JtRenderContext* context) const {
    std::lock_guard lock(mutex_);
    return std::find(contexts_.begin(), contexts_.end(), context) != contexts_.end();
}

void GAPIObjMgr::registerAuxVtxField(const AuxVtxField& field) {
    std::lock_guard lock(mutex_);
    auxVtxFields_.push_back(field);
}

std::vector<AuxVtxField> GAPIObjMgr::auxVtxFields() const {
    std::lock_guard lock(mutex_);
    return auxVtxFields_;
}

VBOStorageLayout GAPIObjMgr::vboStorageLayout() const {
    std::lock_guard lock(mutex_);
    return vboStorageLayout_;
}

void GAPIObjMgr::setVBOStorageLayout(VBOStorageLayout layout) {
    std::lock_guard lock(mutex_);
    vboStorageLayout_ = layout;
}

namespace {

std::uint32_t sizeAt(const std::vector<std::uint32_t>& sizes, std::uint32_t block) {
    return block < sizes.size() ? sizes[block] : 0;
}

void setSizeAt(std::vector<std::uint32_t>& sizes, std::uint32_t block, std::uint32_t bytes) {
    if (block >= sizes.size())
        sizes.resize(std::size_t{block} + 1, 0);
    sizes[block] = bytes;
}

} // namespace

std::uint32_t GAPIObjMgr::backingVtxVBOSize(std::uint32_t hVtxBlock) const {
    std::lock_guard lock(mutex_);
    return sizeAt(backingVtxVBOSizes_, hVtxBlock);
}

std::uint32_t GAPIObjMgr::backingIdxVBOSize(std::uint32_t hIdxBlock) const {
    std::lock_guard lock(mutex_);
    return sizeAt(backingIdxVBOSizes_, hIdxBlock);
}

void GAPIObjMgr::setBackingVtxVBOSize(std::uint32_t hVtxBlock, std::uint32_t bytes) {
    std::lock_guard lock(mutex_);
    setSizeAt(backingVtxVBOSizes_, hVtxBlock, bytes);
}

void GAPIObjMgr::setBackingIdxVBOSize(std::uint32_t hIdxBlock, std::uint32_t bytes) {
    std::lock_guard lock(mutex_);
    setSizeAt(backingIdxVBOSizes_, hIdxBlock, bytes);
}

std::vector<JtRenderContext*> GAPIObjMgr::renderContexts() const {
    std::lock_guard lock(mutex_);
    return contexts_;
}

} // namespace Jt
