#include "KorvantCore/script/CallFramePool.h"

#include "KorvantCore/script/CallFrame.h"

namespace {

struct FreeList {
    CallFrame* head = nullptr;
    std::size_t count = 0;
};

FreeList& freeList() {
    static FreeList list;
    return list;
}

} // namespace

CallFrame* CallFramePool::take() {
    FreeList& list = freeList();
    CallFrame* frame = list.head;
    if (!frame)
        return new CallFrame;
    list.head = frame->nextFree();
    --list.count;
    frame->setNextFree(nullptr);
    return frame;
}

void CallFramePool::give(CallFrame* frame) {
    FreeList& list = freeList();
    frame->setNextFree(list.head);
    list.head = frame;
    ++list.count;
}

void CallFramePool::trim(std::size_t keep) {
    FreeList& list = freeList();
    while (list.count > keep) {
        CallFrame* frame = list.head;
        list.head = frame->nextFree();
        --list.count;
        delete frame;
    }
}

std::size_t CallFramePool::freeCount() {
    return freeList().count;
}
