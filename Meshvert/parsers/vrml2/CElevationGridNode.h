/*
 * Holds the fields of a height grid with their defaults, for emit to turn into a part.
 */
#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

#include <vector>

namespace meshvert {

// A height field over a regular x-z grid: one triangle strip per pair of neighbouring rows.
class CElevationGridNode final : public CGeometryNode {
public:
    static constexpr std::string_view kUndefined = "UNDEFINED ELEVATION GRID";

    CElevationGridNode() { name_.assign(kUndefined); }
    eNodeTypes nodeType() const override { return eElevationGrid; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

private:
    int ccw_ = 1;
    int colorPerVertex_ = 1;
    int normalPerVertex_ = 1;
    int solid_ = 1;
    // Both start at 0, so a node whose dimensions are not set gives a part without strips.
    int xDimension_ = 0;
    int zDimension_ = 0;
    float creaseAngle_ = 0;
    float xSpacing_ = 1.0f;
    float zSpacing_ = 1.0f;
    // Stored row by row: column i of row j is at i + j * xDimension_. The list may be shorter than
    // the dimensions call for.
    std::vector<float> heights_;
};

} // namespace meshvert
