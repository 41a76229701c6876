// The flow groups: per group index the receivers registered for it, and the hand-over of a
// walked path's counts to them, stretch by stretch.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/WalkPath.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class EventCtl;
class WalkCounter;
class WalkFlowReceiver;

class KORVANT_CORE_API WalkFlowGroups {
public:
    void add(std::int32_t group, WalkFlowReceiver& receiver);
    void remove(std::int32_t group, WalkFlowReceiver& receiver);
    bool hasReceivers(std::int32_t group) const;
    // The group's receivers become these, in their order and as often as listed; none ends
    // the group.
    void setReceivers(std::int32_t group, std::vector<WalkFlowReceiver*> receivers);

    // The walkers the counter saw on each stretch of the path go to the receivers of its group
    // that belong to the controller.
    void handOver(const WalkCounter& counter, const WalkPath& path, const EventCtl* owner) const;
    // One walk of the group that ended at the share of the path (a complete one at 1000).
    void handOverWalk(std::int32_t group, std::int32_t thousandths, const WalkPath& path,
                      const EventCtl* owner) const;

    // The direction bin of a stretch that runs towards larger y (or along x towards larger x).
    static std::int32_t directionBin(std::int32_t dx, std::int32_t dy);

private:
    std::unordered_map<std::int32_t, std::vector<WalkFlowReceiver*>> groups_;
};
