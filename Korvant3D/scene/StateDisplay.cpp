/*
 * Builds and updates the group of state indicators that hangs behind an object node's graphics. A
 * rebuild drops the old group, makes a new one from the object's state settings, places it under
 * the object's world scale and can fill it from another node's group. Indicators take their
 * geometry from one engine-wide display kind, so that kind has to be set before they are made.
 * Showing and hiding works through each indicator's traversal mask and leaves the tower frame
 * alone.
 */
#include "Korvant3D/scene/StateDisplay.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"

#include <bit>
#include <vector>

namespace {

// Kept between calls and shared by all objects: getOrCreateStateGroup sets it from an object's
// settings, and makeStateIndicator reads it at the moment of making. A change leaves existing
// geometry as it is.
int displayType = noStateDisplay;

// A row's slots stand side by side along x, each a box of this size.
constexpr DCoordinate3d rowCell{2.0 / 7, 0.15, 0.5};
// A tower's slots are discs of this diameter and height in a column, slot 1 at the top.
constexpr DCoordinate3d towerCell{0.08, 0.08, 0.04};
constexpr double towerTop = 0.5;
// The discs stand a little proud of their slot's floor.
constexpr double towerDiscLift = 0.002;
constexpr DCoordinate3d towerPole{0.02, 0.02, 0.498};
// Seven cells high, a little narrower than the discs so that they show round it.
constexpr double towerColumnRadius = 0.039;
constexpr double towerColumnHeight = 0.28;
constexpr std::uint32_t towerFrameColor = 0xCCCCCC;

// Null for a null object, a missing attribute or one of another type, so callers need a single
// test. The pointer leads into the attribute and must not outlive it.
const StateSettings* stateSettingsOf(const GraphObject* object) {
    const auto* settings = object ? dynamic_cast<const Attr<StateSettings>*>(
                                        object->attribute(GraphObject::stateSettingsAttribute))
                                  : nullptr;
    return settings ? &settings->value() : nullptr;
}

// The slot of the bit's style; without the engine's state, which holds the styles, the first.
int styleGroupOf(std::uint32_t stateBit) {
    const int style = SpecInterface::styleIndexOf(stateBit);
    return currentSpec ? currentSpec->stateStyle(style).group : 1;
}

JtRef<JtNode> placed(JtRef<JtNode> node, const DCoordinate3d& offset) {
    setNodeTransform(*node, makeTranslation(offset));
    return node;
}

KvState* stateAt(const KvStateGroup& group, int index) {
    JtNode* node = group.child(index);
    // The type must match exactly before the cast; other children, such as the tower frame, give
    // null.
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
    // Starts true, so a group without indicators counts as shown.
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
    // Cutting the mask to 17 bits also lets the loop below end: with bit 31 set, the shifted bit
    // would become 0 and never pass the mask.
    stateMask &= allStateBits;
    std::vector<KvState*> states;
    forEachState(group, [&states](KvState& state) { states.push_back(&state); });
    if (states.size() < static_cast<std::size_t>(std::popcount(stateMask)))
        return false;
    auto next = states.begin();
    // A mask of 0x16 gives the first three indicators 0x2, 0x4 and 0x10. Indicators beyond the
    // mask's bits keep their bit and visibility. The count test above keeps next inside the list.
    for (std::uint32_t bit = 1; bit <= stateMask; bit <<= 1) {
        if ((stateMask & bit) == 0)
            continue;
        KvState& state = **next++;
        state.setStateBit(bit);
        state.setTravMask(0);
        applyStateStyle(state);
    }
    return true;
}

KvStateGroup* getOrCreateStateGroup(KvObject& node, bool onlyWithStates) {
    // An existing group comes back as it is, whatever it holds; rebuildStateDisplay therefore
    // removes the old one first.
    if (KvStateGroup* found = getStateGroup(node))
        return found;
    const int lastGraphic = lastGraphicGroupIndex(node);
    if (lastGraphic < 0)
        return nullptr;
    const GraphObject* object = node.getGraphObject();
    std::uint32_t mask = 0;
    if (onlyWithStates) {
        mask = object ? VantrixAPI::getAvailableStates(object->coreObject()) & allStateBits : 0;
        if (mask == 0)
            return nullptr;
    }
    // Has to come before the group is constructed with the mask, as indicators take the kind in
    // force when they are made. Settings that choose no display leave the earlier kind in force.
    if (const StateSettings* settings = stateSettingsOf(object); settings && mask != 0)
        setStateDisplayType(settings->type);
    JtRef<KvStateGroup> group(new KvStateGroup(mask));
    if (!node.insertChild(lastGraphic + 1, group))
        return nullptr;
    // The state display shows the state: a state colour on the whole object would hide it.
    removeStateMaterial(node);
    return group.get();
}

bool rebuildStateDisplay(KvObject& node, const KvObject* source, bool share) {
    bool changed = false;
    if (KvStateGroup* old = getStateGroup(node))
        changed = node.removeChild(old);
    const GraphObject* object = node.getGraphObject();
    const StateSettings* settings = stateSettingsOf(object);
    // A node without object ends here too, as it has no settings, so object is not null further
    // down. The result still tells whether an old group was removed.
    if (!settings || settings->type == noStateDisplay)
        return changed;
    KvStateGroup* group = getOrCreateStateGroup(node, source == nullptr);
    if (!group)
        return changed;
    GraphObject::WorldScale worldScale = GraphObject::neutralWorldScale;
    object->accumulateWorldScale(worldScale);
    // Works only once the group hangs under the node, since placeStateGroup finds the settings
    // through the group's owner.
    placeStateGroup(*group, worldScale);
    if (const KvStateGroup* from = source ? getStateGroup(*source) : nullptr)
        copyGroupChildren(*from, *group, share);
    return true;
}

void setStateDisplayType(int type) {
    if (type == stateRowDisplay || type == stateTowerDisplay)
        displayType = type;
}

int stateDisplayType() {
    return displayType;
}

JtRef<JtNode> makeStateIndicator(std::uint32_t stateBit) {
    // In a row, slot 1 lies at x = 1/7 and slot 7 at 13/7. In a tower, slot 1 stands at z = 0.5 -
    // 0.04 + 0.002 = 0.462 and slot 7 at 0.222.
    const double slot = styleGroupOf(stateBit);
    if (displayType == stateTowerDisplay)
        return placed(JtRef<JtNode>(createCylinderPrimitive(towerCell.x / 2, towerCell.z)),
                      {0, 0, towerTop - towerCell.z * slot + towerDiscLift});
    if (displayType == stateRowDisplay)
        return placed(JtRef<JtNode>(createBoxPrimitive(rowCell)),
                      {(slot - 0.5) * rowCell.x, -rowCell.y / 2, 0});
    return nullptr;
}

JtRef<JtGroup> makeStateTowerFrame() {
    JtRef<JtGroup> frame(new JtGroup);
    frame->appendChild(JtRef<JtNode>(createBoxPrimitive(towerPole)));
    frame->appendChild(
        placed(JtRef<JtNode>(createCylinderPrimitive(towerColumnRadius, towerColumnHeight)),
               {0, 0, towerTop - towerColumnHeight}));
    NodeMaterialRecord grey;
    grey.diffuse = towerFrameColor;
    grey.ambient = grey.specular = grey.emissive = 0;
    grey.shininess = 0;
    frame->appendAttribute(createJtMaterial(grey));
    return frame;
}

JtRef<KvState> makeState(std::uint32_t stateBit) {
    JtRef<KvState> state(new KvState(stateBit));
    if (JtRef<JtNode> indicator = makeStateIndicator(stateBit))
        state->appendChild(indicator);
    applyStateStyle(*state);
    return state;
}

void applyStateStyle(KvState& state) {
    if (!currentSpec)
        return;
    const StateStyle& style =
        currentSpec->stateStyle(SpecInterface::styleIndexOf(state.stateBit()));
    if (style.material)
        setNodeMaterialAttribute(state, style.material);
}

std::u16string getStateName(const KvState& state) {
    return state.stateName();
}

bool placeStateGroup(KvStateGroup& group, const std::array<double, 6>& worldScale) {
    const KvObject* owner = findOwningKvObject(group);
    const StateSettings* settings = stateSettingsOf(owner ? owner->getGraphObject() : nullptr);
    if (!settings || settings->type == noStateDisplay)
        return false;
    const DCoordinate3d position = settings->position();
    const DCoordinate3d scale = settings->scale();
    Matrix4d matrix;
    // The offset sits in row 3. Entries 0 to 2 of worldScale are factors, 3 to 5 offsets: factor
    // 2, offset 1 and position 3 give 1 + 3 * 2 = 7. The settings' own scale sizes the group
    // without shifting its position.
    matrix(0, 0) = worldScale[0] * scale.x;
    matrix(1, 1) = worldScale[1] * scale.y;
    matrix(2, 2) = worldScale[2] * scale.z;
    matrix(3, 0) = worldScale[3] + position.x * worldScale[0];
    matrix(3, 1) = worldScale[4] + position.y * worldScale[1];
    matrix(3, 2) = worldScale[5] + position.z * worldScale[2];
    return setNodeTransform(group, matrix);
}

void moveStateGeometry(KvStateGroup& group, const DCoordinate3d& offset) {
    for (int i = 0; i < group.numChildren(); ++i) {
        JtNode& child = *group.child(i);
        // A child that is no indicator, such as the tower frame, moves as a whole. For an
        // indicator only the nodes below it move, and the KvState itself is not translated.
        if (child.type() != KvState::classType()) {
            translateNode(child, offset);
            continue;
        }
        auto& state = static_cast<KvState&>(child);
        for (int k = state.numChildren() - 1; k >= 0; --k)
            translateNode(*state.child(k), offset);
    }
}
