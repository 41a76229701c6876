#include "KorvantCore/carriers/PlaceBlock.h"

#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/elements/PE_WorkerPoint.h"

PlaceBlock::PlaceBlock() = default;

PlaceBlock::PlaceBlock(Kind kind, std::uint32_t count)
    : places_(std::make_unique<PE_Stack*[]>(count)) {
    if (kind == Kind::workerPoints) {
        workerPoints_ = std::make_unique<PE_WorkerPoint[]>(count);
        for (std::uint32_t slot = 0; slot < count; ++slot)
            places_[slot] = &workerPoints_[slot];
        return;
    }
    stacks_ = std::make_unique<PE_Stack[]>(count);
    for (std::uint32_t slot = 0; slot < count; ++slot)
        places_[slot] = &stacks_[slot];
}

PlaceBlock::PlaceBlock(PlaceBlock&& other) noexcept = default;
PlaceBlock& PlaceBlock::operator=(PlaceBlock&& other) noexcept = default;
PlaceBlock::~PlaceBlock() = default;
