// A short text put together and written where a failing process may still write: inside a
// signal handler nothing may allocate or take a lock, so the text lives in a fixed buffer of
// its own (what does not fit is left out) and goes out through write(2) alone.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_PLATFORM_API SignalSafeText {
public:
    static constexpr std::size_t capacity = 1024;

    SignalSafeText& append(const char* text);
    // "0x" and the hexadecimal digits, without leading zeros.
    SignalSafeText& appendHex(std::uintptr_t value);

    const char* text() const { return text_; }
    std::size_t size() const { return size_; }

    void writeToStandardError() const;
    // Replaces the file's contents (made for the user alone); false when it cannot be written.
    bool writeToFile(const char* path) const;

private:
    char text_[capacity + 1] = {};
    std::size_t size_ = 0;
};
