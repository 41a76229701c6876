/*
 * Builds places of one class and hands each out as a PE_Stack, whichever array holds it.
 */
#include "KorvantCore/carriers/PlaceBlock.h"

#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/elements/PE_WorkerPoint.h"

PlaceBlock::PlaceBlock() = default;

PlaceBlock::PlaceBlock(Kind kind, std::uint32_t count) {
    if (kind == Kind::workerPoints)
        workerPoints_ = std::make_unique<PE_WorkerPoint[]>(count);
    else
        stacks_ = std::make_unique<PE_Stack[]>(count);
}

// Indexing happens on the array's own type, so the step matches the element size. The block must
// hold places and slot must be below its count.
PE_Stack& PlaceBlock::operator[](std::uint32_t slot) const {
    return stacks_ ? stacks_[slot] : workerPoints_[slot];
}

PlaceBlock::PlaceBlock(PlaceBlock&& other) noexcept = default;
PlaceBlock& PlaceBlock::operator=(PlaceBlock&& other) noexcept = default;
PlaceBlock::~PlaceBlock() = default;
