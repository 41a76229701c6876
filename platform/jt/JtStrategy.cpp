/*
 * Walks a model context's scene graphs depth first and leaves it to the agents what becomes of
 * each shape. traverse() empties the render list, fills a starting state from the camera and the
 * context and hands it to visit(), which calls itself for the children. Each node works on its own
 * copy of the parent's state, so what it sets reaches its descendants but not its siblings. The
 * order of the agents matters: the first refusal ends a node, and each level choice is passed on
 * to the next agent.
 */
#include "platform/jt/JtStrategy.h"

#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtViewingPlatform.h"

#include <algorithm>

const JtType* JtStrategy::classType() {
    static const JtType type(Jt::toolkitTypeId(211), "JtStrategy", JtBase::classType(),
                             sizeof(JtStrategy), Jt::createDefault<JtStrategy>);
    return &type;
}

bool JtStrategy::addAgent(const JtRef<JtStrategyAgent>& agent, bool append) {
    // No null agent gets in, which is why the loops over the agents call them without a test.
    if (!agent || std::find(agents_.begin(), agents_.end(), agent) != agents_.end())
        return false;
    agents_.insert(append ? agents_.end() : agents_.begin(), agent);
    return true;
}

bool JtStrategy::removeAgent(const JtStrategyAgent* agent) {
    const auto found = std::find_if(agents_.begin(), agents_.end(),
                                    [agent](const auto& held) { return held.get() == agent; });
    if (found == agents_.end())
        return false;
    agents_.erase(found);
    return true;
}

JtStrategyAgent* JtStrategy::agent(int index) const {
    return index >= 0 && index < numAgents() ? agents_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
}

JtStrategyAgent* JtStrategy::findAgent(const JtType* type) const {
    for (const auto& held : agents_)
        if (held->isA(type))
            return held.get();
    return nullptr;
}

namespace {
// The attribute of exactly the type that the node carries first; null if none.
template <class T> const T* ownAttribute(const JtNode& node) {
    const int index = node.findAttribute(T::classType());
    return index < 0 ? nullptr : static_cast<const T*>(node.attribute(index));
}
} // namespace

bool JtStrategy::traverse(const Jt::ModelContext& context, const JtViewingPlatform& camera,
                          int channel, JtRenderList& renderList) const {
    renderList.clear();
    JtSquareMatrix<float, 4> view;
    JtSquareMatrix<float, 4> projection;
    // The list is already empty here, so a failure leaves no shapes of an earlier traversal
    // behind.
    if (!camera.viewMatrix(channel, view) || !camera.projectionMatrix(channel, projection))
        return false;
    JtTraversalState state;
    // Row vectors: the view matrix acts first, then the projection.
    const JtSquareMatrix<float, 4> viewProjection = view.mult(projection);
    for (std::size_t i = 0; i < 16; ++i)
        state.viewProjection[i] = viewProjection[i];
    const auto& from = camera.viewpoint()->lookFrom();
    state.eye = {from[0], from[1], from[2]};
    // The context's light set holds until a node on the way down carries its own.
    state.lights = static_cast<const JtLightSet*>(context.findAttribute(JtLightSet::classType()));
    state.renderList = &renderList;
    for (int i = 0; i < context.numLogicalSceneGraphs(); ++i)
        visit(*context.logicalSceneGraph(i), state);
    return true;
}

void JtStrategy::visit(const JtNode& node, const JtTraversalState& parent) const {
    // Each bit of the strategy must be in the node's mask: a strategy with 5 skips a node with 4,
    // whole subtree included, and visits one with 7.
    if ((node.travMask() & travMask_) != travMask_)
        return;
    JtTraversalState state = parent;
    // The node's own transforms act first, then those of its ancestors.
    state.world = node.transformsProduct().mult(parent.world);
    state.rawBox = node.cachedBBoxRaw();
    // A forced material of an ancestor wins over the node's own.
    if (const JtMaterial* material = ownAttribute<JtMaterial>(node);
        material && !(parent.material && parent.material->forceFlag()))
        state.material = material;
    if (const JtDrawStyle* style = ownAttribute<JtDrawStyle>(node)) {
        // Unlit is set here and not taken back: below a style without lighting, a style that
        // enables it brings no lights back.
        state.drawStyle = style;
        if (!style->lightingEnable())
            state.unlit = true;
    }
    if (const JtLightSet* lights = ownAttribute<JtLightSet>(node))
        state.lights = lights;
    if (state.unlit)
        state.lights = nullptr;
    // Asked once the state is complete, so agents judge the node by its own matrix, material and
    // lights. After a refusal the later agents are not asked.
    for (const auto& agent : agents_)
        if (!agent->acceptNode(node, state))
            return;
    if (node.isA(JtShape::classType())) {
        for (const auto& agent : agents_)
            agent->addShape(static_cast<const JtShape&>(node), state);
        return;
    }
    if (!node.isA(JtGroup::classType()))
        return;
    const auto& group = static_cast<const JtGroup&>(node);
    if (group.isA(JtRangeLOD::classType())) {
        const auto& lod = static_cast<const JtRangeLOD&>(group);
        // Without children the choice starts at -1. Each agent gets the level the one before
        // returned, and a final level outside the children draws nothing of the LOD.
        int level = group.numChildren() > 0 ? 0 : -1;
        for (const auto& agent : agents_)
            level = agent->selectLevel(lod, state, level);
        if (level >= 0 && level < group.numChildren())
            visit(*group.child(level), state);
        return;
    }
    for (int i = 0; i < group.numChildren(); ++i)
        visit(*group.child(i), state);
}

JtRef<JtBase> JtStrategy::_virtualClone() const {
    return new JtStrategy(*this);
}
