#pragma once

#include "Meshvert/parsers/vrml2/CNode.h"

namespace meshvert {

// The 2-D transform of a texture's coordinates: a rotation about the centre, a scale and a
// translation. Attached to the texture of the Appearance it stands in.
class CTextureTransformNode final : public CNode {
public:
    CTextureTransformNode() { valid_ = true; }
    eNodeTypes nodeType() const override { return eTextureTransform; }
    // Its fields keep what they were given.
    void reset() override {}
    void setField(std::string_view name, std::string_view text) override;

    const float* center() const { return center_; }
    float rotation() const { return rotation_; }
    const float* scale() const { return scale_; }
    const float* translation() const { return translation_; }

private:
    float center_[2] = {0, 0};
    float rotation_ = 0;
    float scale_[2] = {1, 1};
    float translation_[2] = {0, 0};
};

} // namespace meshvert
