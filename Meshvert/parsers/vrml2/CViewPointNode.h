#pragma once

#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include <string>

namespace meshvert {

// A Viewpoint: where the eye stands and where it looks, saved as a model view of the scene.
class CViewPointNode final : public CNode {
public:
    static constexpr std::size_t kDescriptionLength = 255;
    static constexpr std::string_view kUnnamedView = "Unnamed View";

    CViewPointNode() { valid_ = true; }
    eNodeTypes nodeType() const override { return eViewpoint; }
    void reset() override { name_.assign(kUnnamed); }
    void setField(std::string_view name, std::string_view text) override;

    // The orientation applied to the default view along -z.
    Vector3f viewDirection() const;
    const Vector3f& position() const { return position_; }
    const std::string& description() const { return description_; }

private:
    int setBind_ = 0;
    int isBound_ = 0;
    int jump_ = 1;
    float fieldOfView_ = 0;
    float orientation_[4] = {0, 0, 1, 0};
    Vector3f position_{0, 0, 10};
    std::string description_{kUnnamedView};
};

} // namespace meshvert
