/*
 * Collects typed characters as UTF-8 in a fixed, zero-terminated buffer; each add first decides
 * whether the text restarts, then appends.
 */
#include "KorvantCore/frames/TypeAheadBuffer.h"

#include "KorvantBase/TextConversion.h"

#include <string>
#include <string_view>

std::string_view TypeAheadBuffer::add(char16_t character, std::uint32_t tick) {
    const std::string encoded = BaseDLL::toUtf8String(std::u16string_view(&character, 1));
    // The tick count wraps: the difference is taken in 32 bits.
    const bool paused = tick - lastTick_ > pauseMilliseconds;
    // Reaching capacity restarts the text too, which keeps a byte for the zero: 62 bytes held plus
    // 2 make 64.
    if (paused || length_ + encoded.size() >= capacity)
        length_ = 0;
    lastTick_ = tick;
    encoded.copy(bytes_.data() + length_, encoded.size());
    length_ += encoded.size();
    bytes_[length_] = '\0';
    return text();
}
