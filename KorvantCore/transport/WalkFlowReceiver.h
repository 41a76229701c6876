// What takes the walked-path counts of a flow group: a flow diagram of the walks in the frame
// of its event controller. Coordinates arrive in tenths of a world unit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class EventCtl;

class KORVANT_CORE_API WalkFlowReceiver {
public:
    virtual ~WalkFlowReceiver() = default;
    virtual EventCtl* flowController() const = 0;
    // A stretch on the path's level, running towards larger y (along x towards larger x), in
    // its direction bin: 0 along x, 128 along y, the angle to x in 256ths of half a turn.
    virtual void addBandFlow(std::int32_t bin, std::int32_t x, std::int32_t y, std::int32_t dx,
                             std::int32_t dy, std::int32_t walkers, std::int32_t level) = 0;
    // A stretch off the path's level: a stair or another level.
    virtual void addLevelFlow(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                              std::int32_t endY, float startZ, float endZ, std::int32_t walkers,
                              std::int32_t level) = 0;
};
