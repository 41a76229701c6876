// The free call frames: a frame that ends goes back here with the room of its stacks, and the
// next call takes it again, so that calls allocate nothing once the pool holds enough frames.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class CallFrame;

class KORVANT_CORE_API CallFramePool {
public:
    // A free frame; a new one when none is left.
    static CallFrame* take();
    // The frame must be released (CallFrame::release) already.
    static void give(CallFrame* frame);
    // Frees frames until at most `keep` are left.
    static void trim(std::size_t keep);
    static std::size_t freeCount();
};
