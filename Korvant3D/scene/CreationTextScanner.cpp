/*
 * Walks a format and a text in step: a reader keeps a view of the text and a position, and each
 * conversion takes characters from there and stores its value through the next target. Numbers and
 * words pass over blanks first; literals and single characters do not. For "1.5;ff" and "%lf;%x"
 * the reader takes 1.5, the semicolon and 255, and the count is 2; for "1.5,ff" the comma ends it
 * at 1.
 */
#include "Korvant3D/scene/CreationTextScanner.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

class Reader {
public:
    explicit Reader(std::u16string_view text) : text_(text) {}

    bool literal(char16_t c) {
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }
    bool real(double& value) { return number(value, 10); }
    bool unsignedNumber(std::uint32_t& value, int base) { return number(value, base); }
    // Takes the character as it stands, even a blank or a semicolon.
    bool character(char16_t& value) {
        if (at_ >= text_.size())
            return false;
        value = text_[at_++];
        return true;
    }
    // Stops at a blank, the width or the end of the text, but not at a semicolon: "ab;c" is one
    // word unless the width cuts it.
    bool word(std::u16string& value, std::size_t width) {
        skipBlanks();
        const std::size_t start = at_;
        while (at_ < text_.size() && at_ - start < width && !isBlank(text_[at_]))
            ++at_;
        if (at_ == start)
            return false;
        value.assign(text_.substr(start, at_ - start));
        return true;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }

    // The number's characters go through a narrow buffer: a number is never longer than a few
    // dozen characters, and a longer run is no number the writers make.
    template <class T> bool number(T& value, int base) {
        skipBlanks();
        std::array<char, 64> buffer{};
        std::size_t length = 0;
        while (at_ + length < text_.size() && length < buffer.size()) {
            const char16_t c = text_[at_ + length];
            // Characters beyond ASCII must end the run before the cast narrows them: U+0131 would
            // become 0x31, the digit 1.
            if (c > 0x7F || c == u';' || isBlank(c))
                break;
            buffer[length++] = static_cast<char>(c);
        }
        const char* first = buffer.data();
        const char* last = buffer.data() + length;
        std::from_chars_result result{};
        if constexpr (std::is_floating_point_v<T>) {
            (void)base;
            result = std::from_chars(first, last, value, std::chars_format::general);
        } else {
            result = std::from_chars(first, last, value, base);
        }
        // A number out of range fails too: 4294967296 does not fit the unsigned target, which then
        // keeps its old value.
        if (result.ec != std::errc() || result.ptr == first)
            return false;
        // Only the characters used are passed: of "12ab" in base 10 the position moves by two, to
        // the a.
        at_ += static_cast<std::size_t>(result.ptr - first);
        return true;
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
};

} // namespace

int CreationTextScanner::scan(std::u16string_view text, std::string_view format,
                              std::initializer_list<Target> targets) {
    Reader reader(text);
    const Target* target = targets.begin();
    int converted = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            if (!reader.literal(static_cast<char16_t>(format[i])))
                return converted;
            continue;
        }
        // The width, as 8 in "%8s", counts for s alone; the others ignore it.
        std::size_t width = 0;
        while (++i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = width * 10 + static_cast<std::size_t>(format[i] - '0');
        if (i < format.size() && format[i] == 'l')
            ++i;
        // A format that ends inside a conversion, or has more conversions than targets, ends the
        // reading here.
        if (i >= format.size() || target == targets.end())
            return converted;
        bool done = false;
        switch (format[i]) {
        case 'f':
            // The type is tested first because std::get throws on another alternative.
            done = std::holds_alternative<double*>(*target) &&
                   reader.real(*std::get<double*>(*target));
            break;
        case 'u':
        case 'x':
            done = std::holds_alternative<std::uint32_t*>(*target) &&
                   reader.unsignedNumber(*std::get<std::uint32_t*>(*target),
                                         format[i] == 'x' ? 16 : 10);
            break;
        case 'c':
            done = std::holds_alternative<char16_t*>(*target) &&
                   reader.character(*std::get<char16_t*>(*target));
            break;
        case 's':
            done = std::holds_alternative<std::u16string*>(*target) &&
                   reader.word(*std::get<std::u16string*>(*target), width ? width : SIZE_MAX);
            break;
        default:
            break;
        }
        // Targets filled before the failure keep their new values.
        if (!done)
            return converted;
        ++converted;
        ++target;
    }
    return converted;
}
