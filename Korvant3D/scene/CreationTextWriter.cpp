/*
 * Turns numbers into characters in a stack buffer with std::to_chars and widens them onto the end
 * of the caller's string, which must outlive the writer. The methods return the writer, so fields
 * can be chained.
 */
#include "Korvant3D/scene/CreationTextWriter.h"

#include <array>
#include <charconv>

CreationTextWriter& CreationTextWriter::real(double value) {
    // The longest result, such as -1.23456789012345e-308, has 22 characters, so the buffer always
    // suffices.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    return ascii(buffer.data(), result.ptr);
}

CreationTextWriter& CreationTextWriter::decimal(std::uint32_t value) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ascii(buffer.data(), result.ptr);
}

// Writes no prefix: 255 becomes ff.
CreationTextWriter& CreationTextWriter::hexadecimal(std::uint32_t value) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
    return ascii(buffer.data(), result.ptr);
}

CreationTextWriter& CreationTextWriter::character(char16_t value) {
    text_.push_back(value);
    return *this;
}

CreationTextWriter& CreationTextWriter::ascii(const char* first, const char* last) {
    for (; first != last; ++first)
        text_.push_back(static_cast<char16_t>(*first));
    return *this;
}
