// One step of a strategy's traversal. The strategy asks its agents in order at every node it
// reaches: whether to go on with the node, which level of a range LOD to take, and what to do
// with a shape.
#pragma once

#include "platform/jt/JtBase.h"
#include "platform/jt/JtTraversalState.h"

class JtNode;
class JtRangeLOD;
class JtShape;

class JT_API JtStrategyAgent : public JtBase {
    JT_DECLARE_TYPE
public:
    // False leaves the node and what lies below it out.
    virtual bool acceptNode(const JtNode& node, const JtTraversalState& state);
    // The level to take; `level` is what the agents before chose (0 at first).
    virtual int selectLevel(const JtRangeLOD& lod, const JtTraversalState& state, int level);
    virtual void addShape(const JtShape& shape, const JtTraversalState& state);

protected:
    JtStrategyAgent() = default;
    JtStrategyAgent(const JtStrategyAgent&) = default;
};
