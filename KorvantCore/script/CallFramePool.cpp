#include "KorvantCore/script/CallFramePool.h"

constinit CallFramePool::FreeList CallFramePool::free_;

CallFrame* CallFramePool::newFrame() {
    return new CallFrame;
}

void CallFramePool::trim(std::size_t keep) {
    while (free_.count > keep) {
        CallFrame* frame = free_.head;
        free_.head = frame->nextFree();
        --free_.count;
        BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    return free_.count;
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
