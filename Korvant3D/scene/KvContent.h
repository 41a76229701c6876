// The last child of an object node: it holds the object nodes of the object's child objects,
// in no kept order.
#pragma once

#include "Korvant3D/scene/KvGroup.h"

class KORVANT_3D_API KvContent : public KvGroup {
    JT_DECLARE_TYPE
public:
    KvContent() : KvGroup(0) {}

    // The object of the first parent that is an object node.
    GraphObject* getGraphObject() const override;
    std::uint64_t memUsage() const override { return ownSize(*this); }
    bool isPickable() const override { return false; }
    void setPickable(bool) override {}

    // The last child takes the removed one's place.
    bool removeChild(int index) override;
    // Nothing happens for a node that is no child; true either way.
    bool removeChild(JtNode* node) override;

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvContent(const KvContent&) = default;
};
