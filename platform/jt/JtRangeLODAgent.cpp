/*
 * Measures from the eye to the centre of the LOD's world box, scales that distance by the quality
 * factor and lets the LOD pick the child.
 */
#include "platform/jt/JtRangeLODAgent.h"

#include "platform/jt/JtRangeLOD.h"

#include <cmath>

const JtType* JtRangeLODAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(209), "JtRangeLODAgent",
                             JtStrategyAgent::classType(), sizeof(JtRangeLODAgent),
                             Jt::createDefault<JtRangeLODAgent>);
    return &type;
}

bool JtRangeLODAgent::setLodQualityFactor(float factor) {
    // Written as a negation so that NaN fails too.
    if (!(factor >= 0) || !std::isfinite(factor))
        return false;
    factor_ = factor;
    return true;
}

int JtRangeLODAgent::selectLevel(const JtRangeLOD& lod, const JtTraversalState& state, int level) {
    const JtBBox box = state.worldBox(state.rawBox);
    // An empty box has no centre, so the level passed in stands.
    if (box.isEmpty())
        return level;
    double squared = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double offset = (box.min[axis] + box.max[axis]) / 2 - state.eye[axis];
        squared += offset * offset;
    }
    // Offsets 3, 4 and 0 give distance 5; factor 0.5 makes it 2.5.
    return lod.levelFor(std::sqrt(squared) * factor_);
}

JtRef<JtBase> JtRangeLODAgent::_virtualClone() const {
    return new JtRangeLODAgent(*this);
}
