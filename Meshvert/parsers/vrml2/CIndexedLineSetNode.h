#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

#include <vector>

namespace meshvert {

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

private:
    std::vector<int> colorIndex_;
    std::vector<int> coordIndex_;
    int colorPerVertex_ = 1;
    int convex_ = 1;
};

} // namespace meshvert
