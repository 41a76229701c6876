/*
 * Counts one group's walks on one path in a list whose entry 0 exists from construction and takes
 * the complete walks; each new share of a partial walk adds an entry, unsorted.
 */
#include "KorvantCore/transport/WalkCounter.h"

#include <algorithm>

WalkCounter::WalkCounter(std::int32_t group, std::int32_t completeWalks)
    : group_(group), entries_{{completeWalk, completeWalks}} {}

void WalkCounter::countPartialWalk(std::int32_t thousandths) {
    auto entry = std::find_if(entries_.begin() + 1, entries_.end(),
                              [&](const WalkCount& at) { return at.threshold == thousandths; });
    if (entry != entries_.end())
        ++entry->count;
    else
        entries_.push_back({thousandths, 1});
}

// With 2 complete walks, 1 ended at 300 and 3 at 600, the point 500 was passed by 2 + 3 = 5.
std::int32_t WalkCounter::passedAt(std::int32_t thousandths) const {
    std::int32_t passed = entries_.front().count;
    for (auto entry = entries_.begin() + 1; entry != entries_.end(); ++entry)
        if (entry->threshold >= thousandths)
            passed += entry->count;
    return passed;
}

void WalkCounter::clear() {
    for (WalkCount& entry : entries_)
        entry.count = 0;
}
