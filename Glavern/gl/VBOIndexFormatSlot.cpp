#include "Glavern/gl/VBOIndexFormatSlot.h"

bool Jt::VBOIndexFormatSlot::agree(VBOIndexFormat format) {
    if (format == VBO_INDEX_FORMAT_UNDECIDED)
        return true;
    VBOIndexFormat fixed = VBO_INDEX_FORMAT_UNDECIDED;
    // Contexts are configured one after another; the exchange only keeps a race harmless.
    if (value_.compare_exchange_strong(fixed, format, std::memory_order_relaxed))
        return true;
    return fixed == format;
}

Jt::VBOIndexFormatSlot& Jt::VBOIndexFormatSlot::process() {
    static VBOIndexFormatSlot slot;
    return slot;
}
