// One indicator of a state display: it shows the single state bit it stands for.
#pragma once

#include "Korvant3D/scene/KvGroup.h"

#include <string_view>

class KORVANT_3D_API KvState : public KvGroup {
    JT_DECLARE_TYPE
public:
    // As read from a stored scene: without bit until the group's states are assigned again.
    KvState() : KvGroup(pickable), stateBit_(0) {}
    // Hidden until the animation shows its state.
    explicit KvState(std::uint32_t stateBit) : KvGroup(pickable), stateBit_(stateBit) {
        setTravMask(0);
    }

    std::uint32_t stateBit() const { return stateBit_; }
    void setStateBit(std::uint32_t stateBit) { stateBit_ = stateBit; }

    JtRef<JtBase> _virtualClone() const override;

    // Names.
    // The name of the state the indicator shows, from the style of its bit.
    std::u16string stateName() const;

protected:
    KvState(const KvState&) = default;

private:
    std::uint32_t stateBit_;
};
