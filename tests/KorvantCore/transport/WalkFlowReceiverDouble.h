// A flow receiver that keeps every stretch handed to it.
#pragma once

#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/transport/WalkFlowReceiver.h"

#include <cstdint>
#include <vector>

// One stretch as addBandFlow gets it: a start and an extent. The members stand in the order of
// that method's parameters, as the braces there fill them by position.
struct BandFlow {
    std::int32_t bin, x, y, dx, dy, walkers, level;
    bool operator==(const BandFlow&) const = default;
};

// One stretch with both ends and their heights. The defaulted comparison is exact, for the float
// heights too.
struct LevelFlow {
    std::int32_t startX, startY, endX, endY;
    float startZ, endZ;
    std::int32_t walkers, level;
    bool operator==(const LevelFlow&) const = default;
};

class WalkFlowReceiverDouble : public WalkFlowReceiver {
public:
    explicit WalkFlowReceiverDouble(EventCtl* controller = nullptr) : controller(controller) {}
    EventCtl* flowController() const override { return controller; }
    void addBandFlow(std::int32_t bin, std::int32_t x, std::int32_t y, std::int32_t dx,
                     std::int32_t dy, std::int32_t walkers, std::int32_t level) override {
        bands.push_back({bin, x, y, dx, dy, walkers, level});
    }
    void addLevelFlow(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                      std::int32_t endY, float startZ, float endZ, std::int32_t walkers,
                      std::int32_t level) override {
        levels.push_back({startX, startY, endX, endY, startZ, endZ, walkers, level});
    }
    // The walkers handed over for all stretches.
    std::int32_t walkers() const {
        // Adds up the bands only, not the levels. A walker counts once for each stretch: one walk
        // over three stretches gives 3.
        std::int32_t sum = 0;
        for (const BandFlow& band : bands)
            sum += band.walkers;
        return sum;
    }

    // Not owned; it may be null.
    EventCtl* controller;
    // In the order of the calls, so tests can compare by index.
    std::vector<BandFlow> bands;
    std::vector<LevelFlow> levels;
};

// Registered with the route network's flow group for the scope.
class ScopedFlowReceiver : public WalkFlowReceiverDouble {
public:
    ScopedFlowReceiver(std::int32_t group, EventCtl* controller)
        : WalkFlowReceiverDouble(controller), group_(group) {
        // Runs once the base is complete, as the network is given a reference to this object.
        RouteNetwork::shared().flowGroups().add(group_, *this);
    }
    ~ScopedFlowReceiver() override { RouteNetwork::shared().flowGroups().remove(group_, *this); }
    // The registration belongs to this one object's address, and a copy's destructor would remove
    // a receiver that was never added.
    ScopedFlowReceiver(const ScopedFlowReceiver&) = delete;
    ScopedFlowReceiver& operator=(const ScopedFlowReceiver&) = delete;

private:
    std::int32_t group_;
};
