// The walked-path counters of the paths the route network keeps: per kept path a chain of one
// counter per flow group, found by the path's counter index (0: none yet). Walks of a path not
// kept go to the flow groups at once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/WalkCounter.h"
#include "KorvantCore/transport/WalkPath.h"

#include <cstdint>
#include <utility>
#include <vector>

class EventCtl;
class WalkFlowGroups;

class KORVANT_CORE_API WalkCounterTable {
public:
    explicit WalkCounterTable(const WalkFlowGroups& groups) : groups_(&groups) {}

    // A walk of the group along the whole path; group 0 counts for nothing.
    void countWalk(WalkPath& path, std::int32_t group, const EventCtl* owner);
    // A walk that ended at the share of the path; nothing for group 0 or share 0, a complete
    // walk from 1000 on.
    void countPartialWalk(WalkPath& path, std::int32_t group, std::int32_t thousandths,
                          const EventCtl* owner);
    // The group's counter of the path; null while nobody of the group walked it.
    const WalkCounter* counterOf(const WalkPath& path, std::int32_t group) const;
    // Counts were added since the last hand-over.
    bool pending() const { return pending_; }
    // The path's counts go to the flow groups and start again at 0.
    void handOver(const WalkPath& path, const EventCtl* owner);
    void handedOver() { pending_ = false; }
    // The counts go unseen: every counter starts again at 0, the paths keep their chains.
    void discardCounts();
    // Groups renumbered, each pair a new index and the old one it takes over (-1: none): a
    // counter of an old index takes the new one; one of a new index that takes over none
    // belonged to a group that is gone and goes with it.
    void renumberGroups(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
    // Every chain goes; kept paths hold none any more.
    void clear();

private:
    WalkCounter& counterFor(WalkPath& path, std::int32_t group);

    const WalkFlowGroups* groups_;
    // Slot 0 stands for no chain.
    std::vector<std::vector<WalkCounter>> chains_{1};
    bool pending_ = false;
};
