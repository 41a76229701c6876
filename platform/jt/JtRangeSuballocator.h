// Stretches of records inside shared buffers ("arenas"): a request takes the smallest free
// stretch that holds it, and a stretch given back joins its free neighbours, so that an arena
// whose stretches are all back is whole again and leaves.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace Jt {

class JT_API RangeSuballocator {
public:
    struct Range {
        std::uint32_t arena = 0;
        std::uint32_t first = 0;
    };

    // A new arena of capacity records, all free; false for a known arena or no capacity.
    bool addArena(std::uint32_t arena, std::uint32_t capacity);
    // None when no arena has count free records in one stretch, or for count 0.
    std::optional<Range> allocate(std::uint32_t count);
    enum class Released {
        // Nothing changed: an unknown arena, no records, a stretch outside the arena or one
        // that is free already in part or whole.
        Refused,
        Returned,
        // The arena is whole again and was removed.
        ArenaWhole,
    };
    // Gives back what allocate handed out.
    Released release(std::uint32_t arena, std::uint32_t first, std::uint32_t count);
    bool hasArena(std::uint32_t arena) const { return arenas_.contains(arena); }

private:
    using BySize = std::multimap<std::uint32_t, Range>;
    struct FreeStretch {
        std::uint32_t count;
        BySize::iterator bySize;
    };
    struct Arena {
        std::uint32_t capacity;
        std::map<std::uint32_t, FreeStretch> byFirst;
    };
    void addFree(std::uint32_t arenaId, Arena& arena, std::uint32_t first, std::uint32_t count);

    BySize bySize_;
    std::unordered_map<std::uint32_t, Arena> arenas_;
};

} // namespace Jt
