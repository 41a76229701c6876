// Geometry drawn as groups of indirect draw commands from one pair of buffers, each instance
// with its package number from a buffer object of one float per instance.
#pragma once

#include "platform/jt/JtRefCounted.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Jt {

// An indirect command is five 32-bit words: count, instances, first index, base vertex, base
// instance.
struct MDEIGroup {
    static constexpr std::uint32_t cCommandBytes = 20;
    std::uint32_t firstCommand = 0;
    std::uint32_t commandCount = 0;
    std::uint64_t indexCount = 0;
};

class MultiRenderList : public JtRefCounted {
public:
    std::uint32_t instanceBufObj = 0;
    std::vector<MDEIGroup> groups;

    // A group past the end first extends the list with empty groups.
    MDEIGroup& group(std::size_t index) {
        if (index >= groups.size())
            groups.resize(index + 1);
        return groups[index];
    }
};

} // namespace Jt
