#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

#include <vector>

namespace meshvert {

struct ILS;

// Indexed polylines, emitted as a line-strip set with the colours the index lists allow.
class CIndexedLineSetNode final : public CGeometryNode {
public:
    CIndexedLineSetNode() { valid_ = true; }
    eNodeTypes nodeType() const override { return eIndexedLineSet; }
    void reset() override;
    bool isValid() const override { return !coordIndex_.empty(); }
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;
    // Collapsing: the node's polylines appended to the entry, coloured from the node or, without
    // colours, in the material's unlit colour.
    void collectLines(ILS& entry, const MshkMaterial* material) const;

private:
    // The colour check with its trace and the dummy colour of the material.
    bool checkLineData(const MshkMaterial* material, float* dummy) const;
    // onPolyline(points, colours) for each polyline of two or more points, coloured as the
    // line set colours them; false when the first index lies outside the points.
    template <class OnPolyline>
    bool walkPolylines(bool hasColors, const float* dummy, OnPolyline&& onPolyline) const;

    std::vector<int> colorIndex_;
    std::vector<int> coordIndex_;
    int colorPerVertex_ = 1;
    int convex_ = 1;
};

} // namespace meshvert
