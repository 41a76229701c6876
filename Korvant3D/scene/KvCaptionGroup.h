// The captions of an object node (its name, its labels), behind the state group or, without
// one, behind the last graphic group. It has no name, shows in every view and is never picked;
// with its last caption it leaves the object node.
#pragma once

#include "Korvant3D/scene/KvGraphic.h"

class KORVANT_3D_API KvCaptionGroup : public KvGraphic {
    JT_DECLARE_TYPE
public:
    // With its first caption, the name caption, shown as the open views show names.
    KvCaptionGroup();

    bool isPickable() const override { return false; }
    void setPickable(bool) override {}
    void applyVisibility(bool objectShowsContent) override;
    // The order of the captions is not kept; removing the last one removes the group.
    bool removeChild(JtNode* node) override;
    using KvGraphic::removeChild;

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvCaptionGroup(const KvCaptionGroup&) = default;
};
