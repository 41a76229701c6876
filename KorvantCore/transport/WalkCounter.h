// How many walkers of one flow group walked a path: entry 0 counts the complete walks, every
// further entry the walks that ended at its share of the path's length, in thousandths.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

struct WalkCount {
    std::int32_t threshold = 0;
    std::int32_t count = 0;
};

class KORVANT_CORE_API WalkCounter {
public:
    static constexpr std::int32_t completeWalk = 1000;

    WalkCounter(std::int32_t group, std::int32_t completeWalks);

    std::int32_t group() const { return group_; }
    void setGroup(std::int32_t group) { group_ = group; }
    const std::vector<WalkCount>& entries() const { return entries_; }
    void countCompleteWalk() { ++entries_.front().count; }
    // A walk that ended at the share of the path; below a complete walk.
    void countPartialWalk(std::int32_t thousandths);
    // The walkers that passed the point at the share of the path's length.
    std::int32_t passedAt(std::int32_t thousandths) const;
    void clear();

private:
    std::int32_t group_;
    std::vector<WalkCount> entries_;
};
