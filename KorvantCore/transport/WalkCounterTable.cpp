/*
 * Sorts walks by whether their path is kept: those of a kept path add up in the path's chain until
 * handOver passes them on, the others go straight to the flow groups. The path carries its chain's
 * index, assigned when its first walk is stored. Stored walks set pending_, which handOver leaves
 * set, as other paths may still hold counts; handedOver() ends the round.
 */
#include "KorvantCore/transport/WalkCounterTable.h"

#include "KorvantCore/transport/WalkFlowGroups.h"

#include <algorithm>

// The reference holds only until the chain next grows; both callers use it at once.
WalkCounter& WalkCounterTable::counterFor(WalkPath& path, std::int32_t group) {
    if (path.counterIndex <= 0 || static_cast<std::size_t>(path.counterIndex) >= chains_.size()) {
        path.counterIndex = static_cast<std::int32_t>(chains_.size());
        chains_.emplace_back();
    }
    std::vector<WalkCounter>& chain = chains_[path.counterIndex];
    auto found = std::find_if(chain.begin(), chain.end(),
                              [&](const WalkCounter& counter) { return counter.group() == group; });
    if (found != chain.end())
        return *found;
    return chain.emplace_back(group, 0);
}

void WalkCounterTable::countWalk(WalkPath& path, std::int32_t group, const EventCtl* owner) {
    if (group == 0)
        return;
    if (!path.kept) {
        groups_->handOverWalk(group, WalkCounter::completeWalk, path, owner);
        return;
    }
    counterFor(path, group).countCompleteWalk();
    pending_ = true;
}

void WalkCounterTable::countPartialWalk(WalkPath& path, std::int32_t group,
                                        std::int32_t thousandths, const EventCtl* owner) {
    if (group == 0 || thousandths == 0)
        return;
    // Keeps shares of 1000 out of the partial entries, so that complete walks are counted in entry
    // 0 alone.
    if (thousandths >= WalkCounter::completeWalk) {
        countWalk(path, group, owner);
        return;
    }
    if (!path.kept) {
        groups_->handOverWalk(group, thousandths, path, owner);
        return;
    }
    counterFor(path, group).countPartialWalk(thousandths);
    pending_ = true;
}

const WalkCounter* WalkCounterTable::counterOf(const WalkPath& path, std::int32_t group) const {
    if (path.counterIndex <= 0 || static_cast<std::size_t>(path.counterIndex) >= chains_.size())
        return nullptr;
    for (const WalkCounter& counter : chains_[path.counterIndex])
        if (counter.group() == group)
            return &counter;
    return nullptr;
}

void WalkCounterTable::handOver(const WalkPath& path, const EventCtl* owner) {
    if (path.counterIndex <= 0 || static_cast<std::size_t>(path.counterIndex) >= chains_.size())
        return;
    // Each counter is cleared once handed over, or the next hand-over would add the same walks
    // again.
    for (WalkCounter& counter : chains_[path.counterIndex]) {
        groups_->handOver(counter, path, owner);
        counter.clear();
    }
}

void WalkCounterTable::discardCounts() {
    for (std::vector<WalkCounter>& chain : chains_)
        for (WalkCounter& counter : chain)
            counter.clear();
    pending_ = false;
}

void WalkCounterTable::renumberGroups(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    // Old numbers are tested first: with the pairs (1, 2) and (2, -1), counter 2 becomes 1 and the
    // former counter 1 is erased. Emptied chains stay in place because paths refer to them by
    // position.
    for (std::vector<WalkCounter>& chain : chains_) {
        std::erase_if(chain, [&](WalkCounter& counter) {
            const std::int32_t group = counter.group();
            auto moved = std::find_if(pairs.begin(), pairs.end(),
                                      [group](const auto& pair) { return pair.second == group; });
            if (moved != pairs.end()) {
                counter.setGroup(moved->first);
                return false;
            }
            return std::any_of(pairs.begin(), pairs.end(),
                               [group](const auto& pair) { return pair.first == group; });
        });
    }
}

void WalkCounterTable::clear() {
    // Slot 0 must survive, or the next new chain would get index 0, which means none.
    chains_.resize(1);
    pending_ = false;
}
