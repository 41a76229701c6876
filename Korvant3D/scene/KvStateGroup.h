// The state display of an object node: the group of its state indicators, directly behind the
// last graphic group. It has no name and shows in every view; its states choose themselves.
#pragma once

#include "Korvant3D/scene/KvGraphic.h"

class KORVANT_3D_API KvStateGroup : public KvGraphic {
    JT_DECLARE_TYPE
public:
    // Without states.
    KvStateGroup();
    // An indicator for each state bit of the mask from 0x1 to 0x10000, in rising order, of the
    // display kind in use; a tower's frame stands before them.
    explicit KvStateGroup(std::uint32_t stateMask);

    bool isPickable() const override { return false; }
    void applyVisibility(bool objectShowsContent) override;

    JtRef<JtBase> _virtualClone() const override;
    // Memory use.
    // As a plain engine group while the owning object owns its state settings (or there is no
    // owning object); else the group and its state nodes alone, their geometry being the
    // class's.
    std::uint64_t memUsage() const override;

protected:
    KvStateGroup(const KvStateGroup&) = default;
};
