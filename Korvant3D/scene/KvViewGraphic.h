// Graphics that belong to a view rather than to an object (flow diagrams, say): never picked,
// counted by nobody.
#pragma once

#include "Korvant3D/scene/KvGroup.h"

class KORVANT_3D_API KvViewGraphic : public KvGroup {
    JT_DECLARE_TYPE
public:
    KvViewGraphic() : KvGroup(0) {}

    std::uint64_t memUsage() const override { return 0; }
    bool isPickable() const override { return false; }
    void setPickable(bool) override {}

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvViewGraphic(const KvViewGraphic&) = default;
};
