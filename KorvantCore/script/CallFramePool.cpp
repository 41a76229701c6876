#include "KorvantCore/script/CallFramePool.h"

#include "KorvantBase/PooledLink.h"

constinit CallFrame* CallFramePool::free_ = nullptr;

CallFrame* CallFramePool::newFrame() {
    return new CallFrame;
}

void CallFramePool::trim(std::size_t keep) {
    CallFrame** link = &free_;
    for (std::size_t kept = 0; kept < keep && BaseDLL::readPooledLink(*link); ++kept)
        link = BaseDLL::readPooledLink(*link)->nextFreeSlot();
    while (CallFrame* frame = BaseDLL::readPooledLink(*link)) {
        BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        BaseDLL::writePooledLink(*link, frame->nextFree());
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    std::size_t count = 0;
    for (CallFrame* frame = free_; frame; frame = BaseDLL::readPooledLink(*frame->nextFreeSlot()))
        ++count;
    return count;
}
