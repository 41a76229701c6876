// Writes texts into a caller's buffer of a fixed size, always terminated: a text that does not
// fit is cut before the character it would split (of up to three bytes), and nothing is ever
// written beyond the buffer.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstring>
#include <string>

class KORVANT_CORE_API TextCut {
public:
    // A buffer of `size` bytes (at least 1) whose first `at` bytes are kept.
    TextCut(char* buffer, std::size_t size, std::size_t at = 0);

    // Appends as much of the text as fits; null appends nothing.
    void append(const char* text);
    // Lets the printer write into the rest of the buffer (its size includes the terminator) and
    // moves behind what it wrote.
    template <class Printer> void appendPrinted(Printer print) {
        print(buffer_ + at_, room() + 1);
        at_ += std::strlen(buffer_ + at_);
    }
    // Puts the marker in the last bytes of the buffer, over what stood there.
    void endWith(const char* marker);
    // Bytes that may still be written before the terminator.
    std::size_t room() const { return size_ - 1 - at_; }
    std::size_t length() const { return at_; }

    // How many of the text's `length` bytes to keep within `room` so that no character of up to
    // three bytes is split.
    static std::size_t cutLength(const char* text, std::size_t length, std::size_t room);
    // Appends a text printed whole: the printer writes into a buffer of 4000 bytes, which is
    // doubled and printed again while it leaves 30 bytes or fewer of room, or, given a closing
    // character, while the text does not end with it.
    template <class Printer>
    static void printWhole(std::string& out, Printer print, char closing = 0) {
        std::size_t size = firstWholeSize;
        while (true) {
            char* buffer = wholeBuffer(size);
            print(buffer, size);
            std::size_t length = std::strlen(buffer);
            bool closed = !closing || (length > 0 && buffer[length - 1] == closing);
            if ((closed && size - 1 - length > wholeSlack) || size >= largestWholeSize) {
                out.append(buffer, length);
                return;
            }
            size *= 2;
        }
    }

private:
    static constexpr std::size_t firstWholeSize = 4000;
    static constexpr std::size_t wholeSlack = 30;
    // Beyond this a text is cut rather than grown further.
    static constexpr std::size_t largestWholeSize = std::size_t{1} << 28;
    // One buffer for the process, grown to at least `size` bytes and kept.
    static char* wholeBuffer(std::size_t size);

    char* buffer_;
    std::size_t size_;
    std::size_t at_;
};
