#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Metriva {

// Inflates one gzip member held in memory. The text decoded before a failure is kept.
class GzipReader {
public:
    // Output beyond the limit is a failure, so a small record cannot unpack into a huge text.
    static constexpr std::size_t largestText = 64u << 20;

    bool inflate(const std::uint8_t* bytes, std::size_t size, std::string& text);
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

} // namespace Metriva
