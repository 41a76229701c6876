#pragma once

#include <cstdint>
#include <string>

// The object behind a session handle: its tag, then the session's identifier.
struct MetrivaSession_s {
    std::uint32_t tag;
    std::string identifier;

    MetrivaSession_s();
    MetrivaSession_s(const MetrivaSession_s&) = delete;
    MetrivaSession_s& operator=(const MetrivaSession_s&) = delete;
    ~MetrivaSession_s();
};
