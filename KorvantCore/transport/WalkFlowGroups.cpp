/*
 * Keeps the receivers of each group and turns walked paths into flows for them. Both hand-over
 * methods look up the group and run the same loop over the stretches, differing only in the
 * function that tells how many walkers reached a stretch's end. The receivers are not owned, so
 * one has to be removed before it is destroyed.
 */
#include "KorvantCore/transport/WalkFlowGroups.h"

#include "KorvantCore/transport/WalkCounter.h"
#include "KorvantCore/transport/WalkFlowReceiver.h"
#include "KorvantCore/transport/WalkGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

std::int32_t inTenths(float value) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * 10));
}

// Each stretch with the walkers that passed its end, as the counts say.
template <class PassedAt>
void handOverStretches(const std::vector<WalkFlowReceiver*>& receivers, const WalkPath& path,
                       const EventCtl* owner, PassedAt passedAt) {
    if (path.points.size() < 2)
        return;
    const double length = path.totalLength();
    const float levelZ = path.points.front().z;
    const std::int32_t level = WalkGeometry::levelKey(levelZ);
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const WalkPoint& a = path.points[i - 1];
        const WalkPoint& b = path.points[i];
        // The share of the path at the stretch's end: at 10 of a length of 40 it is 250, so a walk
        // that ended at 300 counts here and one that ended at 200 does not.
        const std::int32_t reach =
            length > 0 ? static_cast<std::int32_t>(1000.0 / length * b.distance) : 0;
        const std::int32_t walkers = passedAt(reach);
        if (walkers == 0)
            continue;
        std::int32_t x = inTenths(a.x);
        std::int32_t y = inTenths(a.y);
        // Taken between the rounded ends, not rounded separately, so that consecutive stretches
        // meet exactly.
        std::int32_t dx = inTenths(b.x) - x;
        std::int32_t dy = inTenths(b.y) - y;
        const bool onLevel = b.z == levelZ;
        if (onLevel && dx == 0 && dy == 0)
            continue;
        // Both directions of a stretch fill the same band.
        if (onLevel && (dy < 0 || (dy == 0 && dx < 0))) {
            // The start moves to the other end before the direction flips: (50, 80) with (-20,
            // -30) becomes (30, 50) with (20, 30).
            x += dx;
            y += dy;
            dx = -dx;
            dy = -dy;
        }
        for (WalkFlowReceiver* receiver : receivers) {
            if (receiver->flowController() != owner)
                continue;
            if (onLevel)
                receiver->addBandFlow(WalkFlowGroups::directionBin(dx, dy), x, y, dx, dy, walkers,
                                      level);
            else
                receiver->addLevelFlow(x, y, x + dx, y + dy, a.z, b.z, walkers, level);
        }
    }
}

} // namespace

void WalkFlowGroups::add(std::int32_t group, WalkFlowReceiver& receiver) {
    std::vector<WalkFlowReceiver*>& receivers = groups_[group];
    if (std::find(receivers.begin(), receivers.end(), &receiver) == receivers.end())
        receivers.push_back(&receiver);
}

void WalkFlowGroups::remove(std::int32_t group, WalkFlowReceiver& receiver) {
    auto found = groups_.find(group);
    if (found == groups_.end())
        return;
    std::erase(found->second, &receiver);
    // hasReceivers only asks whether the group has an entry, so an empty list must not stay
    // behind.
    if (found->second.empty())
        groups_.erase(found);
}

void WalkFlowGroups::setReceivers(std::int32_t group, std::vector<WalkFlowReceiver*> receivers) {
    if (receivers.empty())
        groups_.erase(group);
    else
        groups_[group] = std::move(receivers);
}

bool WalkFlowGroups::hasReceivers(std::int32_t group) const {
    return groups_.contains(group);
}

std::int32_t WalkFlowGroups::directionBin(std::int32_t dx, std::int32_t dy) {
    if (dy == 0)
        return 0;
    if (dx == 0)
        return 128;
    // The arc cosine covers half a turn and ignores the sign of dy, which is why stretches are
    // turned beforehand: (-10, 10) gives 192, but (10, -10) would give 64 just like (10, 10).
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return static_cast<std::int32_t>(std::acos(dx / length) * 256 / std::numbers::pi + 0.5);
}

void WalkFlowGroups::handOver(const WalkCounter& counter, const WalkPath& path,
                              const EventCtl* owner) const {
    if (auto found = groups_.find(counter.group()); found != groups_.end())
        handOverStretches(found->second, path, owner,
                          [&](std::int32_t reach) { return counter.passedAt(reach); });
}

void WalkFlowGroups::handOverWalk(std::int32_t group, std::int32_t thousandths,
                                  const WalkPath& path, const EventCtl* owner) const {
    if (auto found = groups_.find(group); found != groups_.end())
        handOverStretches(found->second, path, owner,
                          [&](std::int32_t reach) { return thousandths >= reach ? 1 : 0; });
}
