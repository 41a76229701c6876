#include "KorvantCore/script/CallFramePool.h"

constinit CallFramePool::FreeList CallFramePool::free_;

void CallFramePool::trim(std::size_t keep) {
    while (free_.count > keep) {
        CallFrame* frame = free_.head;
        free_.head = frame->nextFree();
        --free_.count;
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    return free_.count;
}
