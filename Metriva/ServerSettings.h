#pragma once

#include <cstdint>
#include <limits>

namespace Metriva {

class ConfigManager;

// A number the configuration server may set: its key, the default without a stored value, and
// the least value the session takes from the server. A zero or negative time or size would
// make the session retry a failed send at once and for ever, wait for ever at termination, or
// keep an empty cache.
struct ServerSetting {
    const char* key;
    std::int32_t fallback;
    std::int32_t least = std::numeric_limits<std::int32_t>::min();
};

namespace serverSettings {
inline constexpr ServerSetting flushTime{"flush_time", 360, 1};
inline constexpr ServerSetting pauseTime{"pause_time", 1, 0};
inline constexpr ServerSetting recordSize{"max_record_size", 511800, 1024};
inline constexpr ServerSetting maximumMemory{"max_memory_size", 2097152, 0};
inline constexpr ServerSetting cacheFiles{"max_cache_size", 50, 1};
inline constexpr ServerSetting sendThreshold{"send_threshold", 1048576, 1};
inline constexpr ServerSetting terminateTime{"terminate_time", 10, 1};
inline constexpr ServerSetting resendTime{"resend_time", 300, 10};
inline constexpr ServerSetting resendDelta{"resend_delta", 900, 0};
inline constexpr ServerSetting perMinute{"max_event_per_minute", 0};
inline constexpr ServerSetting perHour{"max_event_per_hour", 0};
inline constexpr ServerSetting disabled{"disabled", 0};
} // namespace serverSettings

// The application's value when it set one (not -1); else the server's stored value, held to
// the setting's least; else the default.
std::int32_t resolveSetting(const ConfigManager& configuration, std::int32_t application,
                            const ServerSetting& setting);

} // namespace Metriva
