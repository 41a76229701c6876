// How a view finds what to draw: a traversal of the model context's scene that visits a node
// when its traversal mask holds all of the strategy's bits (a strategy without bits visits
// every node), accumulates world matrices, materials and light sets down the graph and asks its
// agents, in order, what to keep. The shapes the agents keep make a channel's render list.
#pragma once

#include "platform/jt/JtStrategyAgent.h"

#include <cstdint>
#include <vector>

class JtNode;
class JtRenderList;
class JtViewingPlatform;

namespace Jt {
class ModelContext;
}

class JT_API JtStrategy : public JtBase {
    JT_DECLARE_TYPE
public:
    JtStrategy() = default;

    void setTravMask(std::uint32_t mask) { travMask_ = mask; }
    std::uint32_t travMask() const { return travMask_; }

    // At the end, or with `append` false at the front; false for none or one already there.
    bool addAgent(const JtRef<JtStrategyAgent>& agent, bool append = true);
    bool removeAgent(const JtStrategyAgent* agent);
    int numAgents() const { return static_cast<int>(agents_.size()); }
    JtStrategyAgent* agent(int index) const;
    // The first agent of the type or a subtype; null when there is none.
    JtStrategyAgent* findAgent(const JtType* type) const;

    // Fills the render list anew with what the channel of the camera shows of the context's
    // scene. False, with the list emptied, when the camera gives the channel no matrices.
    bool traverse(const Jt::ModelContext& context, const JtViewingPlatform& camera, int channel,
                  JtRenderList& renderList) const;

    // The copy shares the agents.
    JtRef<JtBase> _virtualClone() const override;

protected:
    JtStrategy(const JtStrategy&) = default;

private:
    void visit(const JtNode& node, const JtTraversalState& parent) const;

    std::uint32_t travMask_ = 0;
    std::vector<JtRef<JtStrategyAgent>> agents_;
};
