#pragma once

#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include <string>

class MshkAssembly;

namespace meshvert {

// A Transform's fields, turned into one matrix that places the assembly opened for it.
class CTransformNode final : public CNode {
public:
    CTransformNode() { valid_ = true; }

    eNodeTypes nodeType() const override { return eTransform; }
    // The fields stay as they are.
    void reset() override {}
    void setField(std::string_view name, std::string_view text) override;

    // Scale about the centre in the scale orientation, then rotation about the centre, then
    // the translation.
    Matrix4f matrix() const;
    // Names the assembly (given name, else "Transform%ld"), gives it the unit code and the
    // matrix as its transform, after a transform it has already when keepEarlier is set. An
    // assembly is made when none is given; the result then holds its one reference.
    MshkAssembly* buildAssembly(std::string_view name, MshkAssembly* assembly, int targetUnits,
                                bool keepEarlier) const;

private:
    Vector3f center_{0, 0, 0};
    float rotation_[4] = {0, 0, 1, 0};
    Vector3f scale_{1, 1, 1};
    float scaleOrientation_[4] = {0, 0, 1, 0};
    Vector3f translation_{0, 0, 0};
    Vector3f boxCenter_{0, 0, 0};
    Vector3f boxSize_{-1, -1, -1};
};

} // namespace meshvert
