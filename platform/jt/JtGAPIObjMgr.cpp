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
    std::replace(pipeMasters_.begin(), pipeMasters_.end(), context,
                 static_cast<JtRenderContext*>(nullptr));
}

bool GAPIObjMgr::isRegistered(const JtRenderContext* context) const {
    std::lock_guard lock(mutex_);
    return std::find(contexts_.begin(), contexts_.end(), context) != contexts_.end();
}

std::vector<JtRenderContext*> GAPIObjMgr::renderContexts() const {
    std::lock_guard lock(mutex_);
    return contexts_;
}

} // namespace Jt
