// The letters typed into a frame window one after another, by which the frame selects the
// child whose name begins with them. A pause of more than a second, or a letter that no longer
// fits, starts the text anew.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string_view>

class KORVANT_CORE_API TypeAheadBuffer {
public:
    static constexpr std::uint32_t pauseMilliseconds = 1000;
    // Bytes of text, and the terminating zero.
    static constexpr std::size_t capacity = 64;

    // Appends the character typed at the tick (as UTF-8 above 127) and answers the text.
    std::string_view add(char16_t character, std::uint32_t tick);
    std::string_view text() const { return {bytes_.data(), length_}; }

private:
    std::array<char, capacity> bytes_{};
    std::size_t length_ = 0;
    std::uint32_t lastTick_ = 0;
};
