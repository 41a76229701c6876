// The index-buffer format of the process: the first render context that decides one fixes it,
// and a context that decides another must run without buffer objects.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtGAPITypes.h"

#include <atomic>

namespace Jt {

class GLAVERN_API VBOIndexFormatSlot {
public:
    VBOIndexFormat value() const { return value_.load(std::memory_order_relaxed); }
    // Fixes the format when none is fixed yet; false when another one is fixed already. An
    // undecided format agrees with any.
    bool agree(VBOIndexFormat format);

    static VBOIndexFormatSlot& process();

private:
    std::atomic<VBOIndexFormat> value_{VBO_INDEX_FORMAT_UNDECIDED};
};

} // namespace Jt
