// Leaves out every node whose world box lies wholly outside the channel's view frustum, and
// every node without geometry.
#pragma once

#include "platform/jt/JtStrategyAgent.h"

class JT_API JtViewFrustumCullAgent : public JtStrategyAgent {
    JT_DECLARE_TYPE
public:
    JtViewFrustumCullAgent() = default;

    bool acceptNode(const JtNode& node, const JtTraversalState& state) override;

    JtRef<JtBase> _virtualClone() const override;
};
