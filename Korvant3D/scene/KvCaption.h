// One caption of a caption group, with the texture its text geometry is built on (may be none).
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
    // The copy shares the text geometry but makes a texture of its own for its next text, so
    // that the original keeps its picture.
    KvCaption(const KvCaption& other) : KvGroup(other) {}

private:
    JtRef<JtTexImage> textCache_;
};
