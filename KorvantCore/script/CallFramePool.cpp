#include "KorvantCore/script/CallFramePool.h"

#include "KorvantBase/PooledLink.h"

constinit CallFrame* CallFramePool::free_ = nullptr;

CallFrame* CallFramePool::newFrame() {
    return new CallFrame;
}

void CallFramePool::trim(std::size_t keep) {
    CallFrame** link = &free_;
    const auto linked = [&link] { return BaseDLL::readPooledLink(*link); };
    for (std::size_t kept = 0; kept < keep && linked(); ++kept)
        link = linked()->nextFreeSlot();
    while (CallFrame* frame = linked()) {
        BaseDLL::writePooledLink(*link, BaseDLL::readPooledLink(*frame->nextFreeSlot()));
        BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    std::size_t count = 0;
    for (CallFrame* frame = free_; frame; frame = BaseDLL::readPooledLink(*frame->nextFreeSlot()))
        ++count;
    return count;
}
