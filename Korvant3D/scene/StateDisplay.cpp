#include "Korvant3D/scene/StateDisplay.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <bit>
#include <vector>

namespace {

KvState* stateAt(const KvStateGroup& group, int index) {
    JtNode* node = group.child(index);
    return node && node->type() == KvState::classType() ? static_cast<KvState*>(node) : nullptr;
}

// The indicators, passing over the tower frame that stands before them in a tower display.
template <class Visit> void forEachState(const KvStateGroup& group, Visit visit) {
    for (int i = 0; i < group.numChildren(); ++i) {
        if (KvState* state = stateAt(group, i))
            visit(*state);
    }
}

} // namespace

void showStates(KvStateGroup& group, std::uint32_t stateMask) {
    forEachState(group, [stateMask](KvState& state) {
        state.setTravMask((state.stateBit() & stateMask) != 0 ? JtNode::allViews : 0);
    });
}

void setAllStatesShown(KvStateGroup& group, bool shown) {
    forEachState(group,
                 [shown](KvState& state) { state.setTravMask(shown ? JtNode::allViews : 0); });
}

bool areAllStatesShown(const KvStateGroup& group) {
    bool all = true;
    forEachState(
        group, [&all](const KvState& state) { all = all && state.travMask() == JtNode::allViews; });
    return all;
}

std::uint32_t getStateGroupStates(const KvStateGroup& group) {
    std::uint32_t bits = 0;
    forEachState(group, [&bits](const KvState& state) { bits |= state.stateBit(); });
    return bits;
}

bool reassignStates(KvStateGroup& group, std::uint32_t stateMask) {
    stateMask &= allStateBits;
    std::vector<KvState*> states;
    forEachState(group, [&states](KvState& state) { states.push_back(&state); });
    if (states.size() < static_cast<std::size_t>(std::popcount(stateMask)))
        return false;
    auto next = states.begin();
    for (std::uint32_t bit = 1; bit <= stateMask; bit <<= 1) {
        if ((stateMask & bit) == 0)
            continue;
        KvState& state = **next++;
        state.setStateBit(bit);
        state.setTravMask(0);
    }
    return true;
}

KvStateGroup* getOrCreateStateGroup(KvObject& node, bool onlyWithStates) {
    if (KvStateGroup* found = getStateGroup(node))
        return found;
    const int lastGraphic = lastGraphicGroupIndex(node);
    if (lastGraphic < 0)
        return nullptr;
    std::uint32_t mask = 0;
    if (onlyWithStates) {
        const GraphObject* object = node.getGraphObject();
        mask = object ? VantrixAPI::getAvailableStates(object->coreObject()) & allStateBits : 0;
        if (mask == 0)
            return nullptr;
    }
    JtRef<KvStateGroup> group(new KvStateGroup(mask));
    return node.insertChild(lastGraphic + 1, group) ? group.get() : nullptr;
}

bool rebuildStateDisplay(KvObject& node) {
    bool changed = false;
    if (KvStateGroup* old = getStateGroup(node))
        changed = node.removeChild(old);
    const GraphObject* object = node.getGraphObject();
    const auto* settings = object ? dynamic_cast<const Attr<StateSettings>*>(
                                        object->attribute(GraphObject::stateSettingsAttribute))
                                  : nullptr;
    if (settings && settings->value().type != 0 && getOrCreateStateGroup(node, true))
        changed = true;
    return changed;
}
