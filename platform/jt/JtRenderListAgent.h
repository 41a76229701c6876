// Puts every shape the traversal reaches into the render list, with its world matrix,
// material and light set.
#pragma once

#include "platform/jt/JtStrategyAgent.h"

class JT_API JtRenderListAgent : public JtStrategyAgent {
    JT_DECLARE_TYPE
public:
    JtRenderListAgent() = default;

    void addShape(const JtShape& shape, const JtTraversalState& state) override;

    JtRef<JtBase> _virtualClone() const override;
};
