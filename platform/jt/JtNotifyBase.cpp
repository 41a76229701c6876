/*
 * Keeps one atomic counter that grows with each reported change, and which JtNode compares with a
 * kept value to tell whether its boxes are still current.
 */
#include "platform/jt/JtNotifyBase.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> sceneChanges{0};
} // namespace

const JtType* JtNotifyBase::classType() {
    static const JtType type(Jt::toolkitTypeId(2), "JtNotifyBase", JtBase::classType(),
                             sizeof(JtNotifyBase), nullptr);
    return &type;
}

void JtNotifyBase::setModifiedFlag(bool modified) {
    modified_ = modified;
    // Clearing the flag leaves the count alone, so kept boxes stay valid.
    if (modified)
        noteSceneChange();
}

std::uint64_t JtNotifyBase::sceneChangeCount() {
    return sceneChanges.load(std::memory_order_acquire);
}

void JtNotifyBase::noteSceneChange() {
    sceneChanges.fetch_add(1, std::memory_order_acq_rel);
}
