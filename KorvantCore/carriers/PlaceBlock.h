// A block of a grid carrier's places, all of one place class: plain stacks, or the points at
// which the workers of a pool stand. The block owns its places; the grid reaches each through
// the place interface alone, so the carrier's code does not depend on the class.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>

class PE_Stack;
class PE_WorkerPoint;

class KORVANT_CORE_API PlaceBlock {
public:
    enum class Kind : std::uint8_t { stacks, workerPoints };

    // An empty block: no places made yet.
    PlaceBlock();
    // The places, empty, in place order.
    PlaceBlock(Kind kind, std::uint32_t count);
    PlaceBlock(PlaceBlock&& other) noexcept;
    PlaceBlock& operator=(PlaceBlock&& other) noexcept;
    // The places go from the highest down.
    ~PlaceBlock();

    explicit operator bool() const { return stacks_ || workerPoints_; }
    PE_Stack& operator[](std::uint32_t slot) const;

private:
    // One of the two holds the places.
    std::unique_ptr<PE_Stack[]> stacks_;
    std::unique_ptr<PE_WorkerPoint[]> workerPoints_;
};
