// One caption of a caption group, with the cache its text geometry is built into (shared by
// copies, may be none).
#pragma once

#include "Korvant3D/scene/KvGroup.h"
#include "platform/jt/JtTexImage.h"

class KORVANT_3D_API KvCaption : public KvGroup {
    JT_DECLARE_TYPE
public:
    KvCaption() : KvGroup(pickable) {}

    // The texture its text geometry shows, kept so that a new text replaces its pixels.
    JtRef<JtTexImage>& textCache() { return textCache_; }
    const JtRef<JtTexImage>& textCache() const { return textCache_; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvCaption(const KvCaption&) = default;

private:
    JtRef<JtTexImage> textCache_;
};
