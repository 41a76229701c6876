// Leaves out nodes too small to matter: those whose world box covers less than a share of the
// image (the coverage threshold), and those whose world box has a smaller diagonal than the
// box-size threshold. A threshold of 0 (the default) is off.
#pragma once

#include "platform/jt/JtStrategyAgent.h"

class JT_API JtCullAgent : public JtStrategyAgent {
    JT_DECLARE_TYPE
public:
    JtCullAgent() = default;

    // A share of the image from 0 to 1; false, and nothing changes, outside.
    bool setCoverageThreshold(float share);
    float coverageThreshold() const { return coverage_; }
    // World units, 0 or more; false, and nothing changes, otherwise.
    bool setWCSBBoxSizeThreshold(double size);
    double wcsBBoxSizeThreshold() const { return boxSize_; }

    bool acceptNode(const JtNode& node, const JtTraversalState& state) override;

    JtRef<JtBase> _virtualClone() const override;

private:
    // The share of the image that the box's projection covers; 1 for a box reaching behind the
    // eye.
    static double coverage(const JtTraversalState::Corners& corners);

    float coverage_ = 0;
    double boxSize_ = 0;
};
