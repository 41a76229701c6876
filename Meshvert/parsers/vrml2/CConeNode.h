#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

// A cone standing on the x-z plane's origin, emitted as one cylinder-set entry of top radius 0.
class CConeNode : public CGeometryNode {
public:
    CConeNode() = default;
    eNodeTypes nodeType() const override { return eCone; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

    float bottomRadius() const { return radius_; }
    float height() const { return height_; }

protected:
    CConeNode(const CConeNode&) = default;

    // The solid of top radius topRadius (0 for the cone), tagged and named by the class.
    MshkHold<MshkPart> emitSolid(std::string_view name, MshkMaterial* material, int targetUnits,
                                 std::string_view tag, std::string_view base, float topRadius);

    int bottom_ = 1;
    int side_ = 1;
    float radius_ = 1.0f;
    float height_ = 2.0f;
};

} // namespace meshvert
