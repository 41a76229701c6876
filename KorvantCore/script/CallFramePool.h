// The free call frames: a frame that ends goes back here with the room of its stacks, and the
// next call takes it again, so that calls allocate nothing once the pool holds enough frames.
#pragma once

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/CallFrame.h"

#include <cassert>
#include <cstddef>

class KORVANT_CORE_API CallFramePool {
public:
    // A free frame; a new one when none is left. Inline: every call from code takes one.
    static CallFrame* take() {
        CallFrame* frame = free_;
        if (!frame)
            return newFrame();
        takeHead(frame);
        return frame;
    }
    // The frame the next take gives, readable until it is taken or left; null when none is
    // left. A caller decides on the frame first, so that a refusal has nothing to give back.
    static CallFrame* peekFree() {
        CallFrame* frame = free_;
        if (frame)
            BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        return frame;
    }
    // The peeked frame stays free: poisoned again.
    static void leavePeeked(CallFrame* frame) { poison(frame); }
    // The peeked frame is taken; it must still be the head, or the free list would break.
    static void takePeeked(CallFrame* frame) {
        assert(frame == free_);
        free_ = frame->nextFree();
        frame->setNextFree(nullptr);
    }
    // The frame must be released (CallFrame::release) already. Under AddressSanitizer a frame
    // given twice aborts the program, and a free frame is poisoned whole, its link too.
    static void give(CallFrame* frame) {
        BaseDLL::checkNotPooled(frame, sizeof(CallFrame), "call frame pool");
        frame->setNextFree(free_);
        poison(frame);
        free_ = frame;
    }
    // Frees frames until at most `keep` are left.
    static void trim(std::size_t keep);
    // Walks the free list: calls keep no count, only tests ask.
    static std::size_t freeCount();

private:
    static void takeHead(CallFrame* frame) {
        BaseDLL::unpoisonPooled(frame, sizeof(CallFrame));
        takePeeked(frame);
    }
    static void poison(CallFrame* frame) { BaseDLL::poisonPooled(frame, sizeof(CallFrame)); }
    // Out of line: the pool only grows until it holds the deepest chain's frames.
    [[gnu::cold]] [[gnu::noinline]] static CallFrame* newFrame();

    // The head of the free list, linked through the frames.
    static CallFrame* free_;
};
