// Chooses the level of a range LOD by the distance from the eye to the centre of its world box,
// scaled by the quality factor: 1 (the default) takes the ranges as they are, a smaller factor
// keeps finer levels farther away, 0 always the finest.
#pragma once

#include "platform/jt/JtStrategyAgent.h"

class JT_API JtRangeLODAgent : public JtStrategyAgent {
    JT_DECLARE_TYPE
public:
    JtRangeLODAgent() = default;

    // 0 or more; false, and nothing changes, otherwise.
    bool setLodQualityFactor(float factor);
    float lodQualityFactor() const { return factor_; }

    int selectLevel(const JtRangeLOD& lod, const JtTraversalState& state, int level) override;

    JtRef<JtBase> _virtualClone() const override;

private:
    float factor_ = 1;
};
