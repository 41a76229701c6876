#include "KorvantCore/script/CallFramePool.h"

constinit CallFrame* CallFramePool::free_ = nullptr;

CallFrame* CallFramePool::newFrame() {
    return new CallFrame;
}

void CallFramePool::trim(std::size_t keep) {
    CallFrame** link = &free_;
    for (std::size_t kept = 0; kept < keep && *link; ++kept)
        link = (*link)->nextFreeSlot();
    while (CallFrame* frame = *link) {
        *link = frame->nextFree();
        BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    std::size_t count = 0;
    for (const CallFrame* frame = free_; frame; frame = frame->nextFree())
        ++count;
    return count;
}

#ifdef KORVANT_POOL_POISONING
namespace {
// Free frames keep the room of their stacks, whose pointers sit in poisoned bytes under
// AddressSanitizer where LeakSanitizer does not look: the frames are freed before it checks.
struct TrimAtExit {
    ~TrimAtExit() { CallFramePool::trim(0); }
} trimAtExit;
} // namespace

#endif
