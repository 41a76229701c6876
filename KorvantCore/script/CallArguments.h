// The arguments of a call that running code makes: popped from the frame's stack into one
// shared vector, the first first. The vector keeps its room between calls; its values stay the
// frame's and are valid only for the call.
#pragma once

#include <cstdint>

class CallFrame;
class InlinePtrVector;

class CallArguments {
public:
    static InlinePtrVector& pop(CallFrame& frame, std::uint32_t count);
};
