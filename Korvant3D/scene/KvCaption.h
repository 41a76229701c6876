// One caption of a caption group, with the cache its text geometry is built into (shared by
// copies, may be none).
#pragma once

#include "Korvant3D/scene/KvGroup.h"

class KORVANT_3D_API KvCaption : public KvGroup {
    JT_DECLARE_TYPE
public:
    KvCaption() : KvGroup(pickable) {}

    const JtRef<JtBase>& textCache() const { return textCache_; }
    void setTextCache(const JtRef<JtBase>& cache) { textCache_ = cache; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvCaption(const KvCaption&) = default;

private:
    JtRef<JtBase> textCache_;
};
