#include "KorvantBase/ConversionBuffers.h"

#include "KorvantBase/FastHeap.h"

#include <array>

namespace {

struct Rotation {
    std::array<ConversionBuffers::Buffer, ConversionBuffers::count> buffers;
    int index = 0;

    // Each buffer starts as a 512-byte block recorded as holding 256 bytes, so the first long
    // text sets the recorded capacity to the real allocation.
    Rotation() {
        for (auto& buffer : buffers)
            buffer = {static_cast<char*>(BaseDLL::FastMalloc(512)), 256};
    }
};

Rotation& rotation() {
    static Rotation instance;
    return instance;
}

} // namespace

void ConversionBuffers::Buffer::resize(std::size_t bytes) {
    data = static_cast<char*>(BaseDLL::FastRealloc(data, bytes));
    capacity = bytes;
}

ConversionBuffers::Buffer& ConversionBuffers::next() {
    Rotation& state = rotation();
    state.index = (state.index + 1) % count;
    return state.buffers[state.index];
}

ConversionBuffers::Buffer& ConversionBuffers::at(int index) {
    return rotation().buffers[index];
}
