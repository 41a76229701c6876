#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Metriva {

// One record ready to cache or send: a gzip member holding the record's compact JSON text.
struct JsonRecord {
    std::vector<std::uint8_t> data;
    std::unique_ptr<JsonRecord> next;

    std::size_t length() const { return data.size(); }
};

} // namespace Metriva
