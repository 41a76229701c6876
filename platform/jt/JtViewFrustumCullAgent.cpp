/*
 * Tests the eight corners of a node's box against the six clip planes in homogeneous coordinates
 * and leaves the node out when a single plane has them all outside.
 */
#include "platform/jt/JtViewFrustumCullAgent.h"

#include <algorithm>

const JtType* JtViewFrustumCullAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(206), "JtViewFrustumCullAgent",
                             JtStrategyAgent::classType(), sizeof(JtViewFrustumCullAgent),
                             Jt::createDefault<JtViewFrustumCullAgent>);
    return &type;
}

bool JtViewFrustumCullAgent::acceptNode(const JtNode&, const JtTraversalState& state) {
    JtTraversalState::Corners corners;
    // A box that yields no corners leaves its node out.
    if (!state.clipCorners(state.rawBox, corners))
        return false;
    // Outside when every corner lies beyond the same one of the six planes -w <= x, y, z <= w.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const auto below = [axis](const auto& c) { return c[axis] < -c[3]; };
        const auto above = [axis](const auto& c) { return c[axis] > c[3]; };
        // A box whose corners fail different planes is kept, even if it misses the frustum near an
        // edge.
        if (std::all_of(corners.begin(), corners.end(), below) ||
            std::all_of(corners.begin(), corners.end(), above))
            return false;
    }
    return true;
}

JtRef<JtBase> JtViewFrustumCullAgent::_virtualClone() const {
    return new JtViewFrustumCullAgent(*this);
}
