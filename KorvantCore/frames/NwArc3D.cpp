// The connector's 3D counterpart: what the engine is told when the connector is made, changed
// and deleted.
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

namespace {

GraphObject* counterpartOf(const NwObj* object) {
    return object ? GraphObjectRecord::find(object) : nullptr;
}

} // namespace

// Among existing nodes only a NwPolyNode with a curve gives false; a node of another class gives
// true. No node gives false as well.
bool NwArc::endFollowsApproach(const BaseNode* node) {
    if (!node)
        return false;
    return !node->isKindOf(NwPolyNode::Class()) || !static_cast<const NwPolyNode*>(node)->curve();
}

void NwArc::fillArcParam(NwArcParam& param) const {
    param = NwArcParam{};
    param.predecessor = drawPredNode_;
    param.successor = drawSuccNode_;
    // The interface fields are filled only when the connector is attached to a different node from
    // the one it is drawn at, as when it is attached to an interface and drawn at the frame. Null
    // means both are the same node.
    param.predecessorInterface = predNode_ != drawPredNode_ ? predNode_ : nullptr;
    param.successorInterface = succNode_ != drawSuccNode_ ? succNode_ : nullptr;
    param.predecessorFlipped = hasFlag(flipPred);
    param.successorFlipped = hasFlag(flipSucc);
    param.predecessorVertical = hasFlag(predVertical);
    param.successorVertical = hasFlag(succVertical);
    param.predecessorAngleDependent = endFollowsApproach(drawPredNode_);
    param.successorAngleDependent = endFollowsApproach(drawSuccNode_);
}

void NwArc::update3D() {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (!engine)
        return;
    NwArcParam param;
    fillArcParam(param);
    // A known connector gets its parameters alone; name, frame and origin are passed only at
    // creation.
    if (GraphObject* counterpart = counterpartOf(this)) {
        engine->updateConnector(counterpart, param);
        return;
    }
    GraphObject* frame = counterpartOf(location());
    // A connector of no class starts a 3D connector class of its own.
    GraphObject* origin = counterpartOf(this->origin());
    // Creation needs counterparts of the frame, of both drawn nodes and of the origin when there
    // is one. If one is absent nothing is sent, so they have to exist before this call.
    if (!frame || (this->origin() && !origin) || !counterpartOf(drawPredNode_) ||
        !counterpartOf(drawSuccNode_))
        return;
    engine->createConnectorInstance(hasLabel() ? getName() : nullptr, this, param, frame, origin,
                                    origin, 0);
}
