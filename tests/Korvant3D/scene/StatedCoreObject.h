// A core object whose states the test sets, offering the state bits it was made with; it counts
// the renames asked of it.
#pragma once

#include "KorvantCore/objects/NwObj.h"

#include <cstdint>

class StatedCoreObject final : public NwObj {
public:
    explicit StatedCoreObject(std::uint32_t available)
        : NwObj(nullptr, modeDerive), available_(available) {}
    NwObj* cloneObject(int) override { return nullptr; }
    std::uint32_t stateBits() const override { return states; }
    std::uint32_t supportedStateBits() const override { return available_; }
    void rename() override { ++renames; }

    std::uint32_t states = 0;
    int renames = 0;

private:
    std::uint32_t available_;
};
