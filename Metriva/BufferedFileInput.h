#pragma once

#include "LockedFile.h"

#include <array>
#include <cstddef>
#include <string>

namespace Metriva {

// Reads a locked file through a 4096-byte buffer, one byte at a time or in blocks.
class BufferedFileInput {
public:
    explicit BufferedFileInput(LockedFile& file) : file_(file) {}

    // The byte value, or -1 at the end.
    int readByte();
    int peekByte();
    // Fewer than count bytes only at the end of the data.
    std::size_t read(char* buffer, std::size_t count);

    bool hasError() const { return file_.failed; }
    const std::string& errorText() const { return file_.errorText; }

private:
    bool refill();

    LockedFile& file_;
    std::array<char, 4096> buffer_{};
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};

} // namespace Metriva
