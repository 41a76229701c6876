/*
 * Hands out best-fit stretches and merges them again on return. Each free stretch is recorded
 * twice: by size across all arenas, to serve allocate, and by first record within its arena, to
 * find neighbours in release. The two records must be added and erased together, and free
 * stretches of an arena never touch, since release joins them.
 */
#include "platform/jt/JtRangeSuballocator.h"

#include <iterator>

namespace Jt {

bool RangeSuballocator::addArena(std::uint32_t arena, std::uint32_t capacity) {
    if (capacity == 0 || arenas_.contains(arena))
        return false;
    Arena& added = arenas_[arena];
    added.capacity = capacity;
    addFree(arena, added, 0, capacity);
    return true;
}

// The by-first entry keeps the iterator into bySize_, so that release can erase exactly that entry
// among others of equal size. Multimap iterators stay valid while other entries come and go.
void RangeSuballocator::addFree(std::uint32_t arenaId, Arena& arena, std::uint32_t first,
                                std::uint32_t count) {
    const auto bySize = bySize_.emplace(count, Range{arenaId, first});
    arena.byFirst.emplace(first, FreeStretch{count, bySize});
}

std::optional<RangeSuballocator::Range> RangeSuballocator::allocate(std::uint32_t count) {
    if (count == 0)
        return std::nullopt;
    const auto best = bySize_.lower_bound(count);
    if (best == bySize_.end())
        return std::nullopt;
    const std::uint32_t available = best->first;
    const Range range = best->second;
    Arena& arena = arenas_.at(range.arena);
    bySize_.erase(best);
    arena.byFirst.erase(range.first);
    // The front is handed out and the rest stays free: 10 of a stretch of 30 at 100 leaves 20 at
    // 110.
    if (available > count)
        addFree(range.arena, arena, range.first + count, available - count);
    return range;
}

RangeSuballocator::Released RangeSuballocator::release(std::uint32_t arenaId, std::uint32_t first,
                                                       std::uint32_t count) {
    const auto found = arenas_.find(arenaId);
    if (found == arenas_.end() || count == 0 ||
        std::uint64_t{first} + count > found->second.capacity)
        return Released::Refused;
    Arena& arena = found->second;
    auto& byFirst = arena.byFirst;
    auto next = byFirst.lower_bound(first);
    // A stretch that is partly free already was given back before or never handed out: taking
    // it in would hand the same records out twice.
    const bool overlapsNext = next != byFirst.end() && next->first < first + count;
    const bool overlapsPrevious =
        next != byFirst.begin() &&
        std::prev(next)->first + std::uint64_t{std::prev(next)->second.count} > first;
    if (overlapsNext || overlapsPrevious)
        return Released::Refused;
    // The free neighbours before and after join the stretch.
    if (next != byFirst.begin()) {
        auto previous = std::prev(next);
        // Free 0 to 9 and returned 10 to 14 become one stretch of 15 at 0.
        if (previous->first + previous->second.count == first) {
            first = previous->first;
            count += previous->second.count;
            bySize_.erase(previous->second.bySize);
            byFirst.erase(previous);
        }
    }
    if (next != byFirst.end() && first + count == next->first) {
        count += next->second.count;
        bySize_.erase(next->second.bySize);
        byFirst.erase(next);
    }
    // The merged stretch is in neither map at this point, so the arena can go without leaving an
    // entry in bySize_.
    if (first == 0 && count == arena.capacity) {
        arenas_.erase(found);
        return Released::ArenaWhole;
    }
    addFree(arenaId, arena, first, count);
    return Released::Returned;
}

} // namespace Jt
