// A stream of a compound file, open for reading or for writing. A stream being written may be
// read back, and written anywhere up to its end (a header filled in last).
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <cstdint>

struct CompoundNode;

class KORVANT_PLATFORM_API CompoundStream {
public:
    CompoundStream(CompoundNode* node, bool writable) : node_(node), writable_(writable) {}

    std::uint64_t size() const;
    std::uint64_t position() const { return position_; }
    bool seek(std::uint64_t position);
    // Up to `count` bytes from the position; fewer only at the end of the stream. Errors: 0 and
    // failed() is true.
    std::size_t read(void* buffer, std::size_t count);
    bool write(const void* bytes, std::size_t count);
    bool failed() const { return failed_; }

private:
    CompoundNode* node_;
    bool writable_;
    bool failed_ = false;
    std::uint64_t position_ = 0;
};
