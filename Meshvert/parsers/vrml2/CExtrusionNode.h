#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

#include <vector>

namespace meshvert {

// A 2-D cross-section swept along a 3-D spine: one polygon set of the begin cap, a
// quadrilateral for each cross-section edge between neighbouring spine points, and the end cap.
// A sweep of more points than memory could hold gives no part, after a message.
class CExtrusionNode final : public CGeometryNode {
public:
    static constexpr std::string_view kUndefined = "UNDEFINED EXTRUSION";

    CExtrusionNode() { name_.assign(kUndefined); }
    eNodeTypes nodeType() const override { return eExtrusion; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

private:
    int beginCap_ = 1;
    int endCap_ = 1;
    // Kept for the clone; the output does not depend on them.
    int ccw_ = 1;
    int convex_ = 1;
    int solid_ = 1;
    float creaseAngle_ = 0;
    // (x, z) pairs, (sx, sz) pairs, xyz points and (x, y, z, angle) rotations, each with the
    // number of whole entries read.
    std::vector<float> crossSection_{1, 1, 1, -1, -1, -1, -1, 1, 1, 1};
    int crossSectionCount_ = 5;
    std::vector<float> scale_{1, 1};
    int scaleCount_ = 1;
    std::vector<float> spine_{0, 0, 0, 0, 1, 0};
    int spineCount_ = 2;
    std::vector<float> orientation_{0, 0, 1, 0};
    int orientationCount_ = 1;
};

} // namespace meshvert
