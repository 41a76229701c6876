/*
 * Holds one process-wide set of property atoms and uses them to tag nodes and to store obstacle
 * classes and creation parameters. The set is filled by initPropertyKeys and emptied by
 * releasePropertyKeys, and the tagging functions reach their key through nodePropertyKey, which
 * yields null outside that span. Creation parameters stored on a node are read back, matched to
 * their kind and used to generate its geometry again. The unit functions use the toolkit's own key
 * and do not depend on the set.
 */
#include "Korvant3D/scene/NodePropertyKeys.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PlatformCreationParameters.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtPropBase.h"
#include "platform/jt/VisMetaDataNode.h"

#include <array>
#include <vector>

namespace {

// The order must match NodeKey, because nodePropertyKey uses the enumerator as the index:
// StateMaterial is 5 and picks "JT_MAT_STATE". A new key needs an entry in both places.
constexpr std::array<const char16_t*, 9> keyTexts = {
    u"JT_XFORM_UNI_TEMPORARY", u"JT_XFORM_UNI_PATHTOOL",  u"JT_XFORM_UNI_PERMANENT",
    u"JT_XFORM_UNI_SELECTION", u"JT_XFORM_UNI_ANIMATION", u"JT_MAT_STATE",
    u"JT_MAT_SELECTION",       u"KV_GRAPHIC_PARAMETERS",  u"KV_OBSTACLE_FOR_WORKER",
};

struct PropertyKeys {
    JtRef<JtStringPropAtom> emptyName;
    std::array<JtRef<JtStringPropAtom>, keyTexts.size()> keys;
    JtRef<JtPropAtom> one;
    // Every atom made, in the order made, so that the atoms are dropped the last first.
    std::vector<JtRef<JtPropAtom>> keepAlive;

    void release() {
        // The named members let go first, so that the references in keepAlive are the set's last
        // ones and the loop below decides the order.
        emptyName = nullptr;
        keys.fill(nullptr);
        one = nullptr;
        // Popping from the back gives a fixed order, which the vector's clear() does not promise.
        while (!keepAlive.empty())
            keepAlive.pop_back();
        keepAlive.shrink_to_fit();
    }
    // A process that ends without the engine's end still drops them in order.
    ~PropertyKeys() { release(); }
};

PropertyKeys& propertyKeys() {
    // Built on first use, so a caller that runs during static initialisation still finds a
    // constructed object.
    static PropertyKeys keys;
    return keys;
}

template <class Atom> JtRef<Atom> kept(JtRef<Atom> atom) {
    // The position in this list decides when the atom is dropped, so an atom has to be registered
    // as soon as it is made.
    propertyKeys().keepAlive.push_back(atom);
    return atom;
}

JtRef<JtStringPropAtom> stringAtom(const char16_t* text) {
    return kept(JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(text))));
}

} // namespace

void initPropertyKeys() {
    PropertyKeys& state = propertyKeys();
    // The value atom is made last, so its presence means that the whole set exists.
    // propertyKeysAlive relies on the same fact.
    if (state.one)
        return;
    state.emptyName = stringAtom(u"");
    for (std::size_t i = 0; i < keyTexts.size(); ++i)
        state.keys[i] = stringAtom(keyTexts[i]);
    state.one = kept(JtRef<JtPropAtom>(new JtInt32PropAtom(1)));
}

void releasePropertyKeys() {
    if (!propertyKeysAlive())
        return;
    // The selection materials are untagged while their key still exists, so this has to come
    // before the keys are dropped. A second call never gets here, since the value atom is already
    // null.
    releaseSelectionMaterials();
    propertyKeys().release();
}

bool propertyKeysAlive() {
    return static_cast<bool>(propertyKeys().one);
}

const JtRef<JtStringPropAtom>& nodePropertyKey(NodeKey key) {
    // The caller gets a reference to the slot itself, not a copy: after a release the same
    // reference reads null.
    return propertyKeys().keys[static_cast<std::size_t>(key)];
}

const JtRef<JtPropAtom>& tagValue() {
    return propertyKeys().one;
}

const JtRef<JtStringPropAtom>& emptyNameAtom() {
    return propertyKeys().emptyName;
}

bool setTag(JtPropBase& object, NodeKey key) {
    return object.addProp(nodePropertyKey(key), tagValue());
}

bool hasTag(const JtPropBase& object, NodeKey key) {
    const JtRef<JtStringPropAtom>& atom = nodePropertyKey(key);
    return atom && object.propValue(atom.get());
}

double getMeasureUnitScale(const JtNode* node) {
    if (!node || !node->isA(VisMetaDataNode::classType()))
        return 1;
    const JtPropAtom* unit = node->propValue(Jt::jtPropUnits().get());
    double scale = 1;
    // Only an integer unit is looked up; a unit stored as text leaves the scale at 1.
    if (unit && unit->type() == JtInt32PropAtom::classType())
        JtUnitsHolder::metresPerUnit(static_cast<const JtInt32PropAtom*>(unit)->value(), scale);
    return scale;
}

void setMeasureUnitsToMeters(JtNode& node) {
    // Done before the type test, so any other node ends up with no unit at all.
    node.removeProp(Jt::jtPropUnits().get());
    if (!node.isA(VisMetaDataNode::classType()))
        return;
    constexpr std::int32_t metres = 5;
    // This integer is the property getMeasureUnitScale reads; the text added next is a separate
    // property under its own key.
    node.addProp(Jt::jtPropUnits(), JtRef<JtPropAtom>(new JtInt32PropAtom(metres)));
    node.addProp(
        JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(u"JT_PROP_MEASUREMENT_UNITS"))),
        JtRef<JtPropAtom>(new JtStringPropAtom(JtString(u"Meters"))));
}

bool setObstacleClass(JtNode& node, int obstacleClass) {
    return node.addProp(nodePropertyKey(NodeKey::ObstacleForWorker),
                        JtRef<JtPropAtom>(new JtInt32PropAtom(obstacleClass)));
}

int getObstacleClass(const JtNode& node) {
    // The cast gives null both for a missing property and for a value that is no integer, so the
    // two read alike. A stored 3 is also indistinguishable from no class.
    const auto* value = dynamic_cast<const JtInt32PropAtom*>(
        node.propValue(nodePropertyKey(NodeKey::ObstacleForWorker).get()));
    return value ? value->value() : inheritedObstacleClass;
}

void removeObstacleClass(JtNode& node) {
    node.removeProp(nodePropertyKey(NodeKey::ObstacleForWorker).get());
}

bool setGraphicCreationParameters(JtNode& node, const GraphicCreationParameters* parameters) {
    const JtRef<JtStringPropAtom>& key = nodePropertyKey(NodeKey::GraphicParameters);
    // Without this test, a call with null parameters would answer true although no key exists.
    if (!key)
        return false;
    node.removeProp(key.get());
    // Removing answers true even when nothing was stored.
    return !parameters || node.addProp(key, parameters->makePropertyAtom());
}

JtRef<GraphicCreationParameters> getGraphicCreationParameters(const JtNode& node) {
    return readGraphicCreationParameters(
        node.propValue(nodePropertyKey(NodeKey::GraphicParameters).get()));
}

namespace {

template <class Kind> const Kind* asKind(const GraphicCreationParameters& parameters) {
    // Casting the pointer gives null for another kind instead of throwing, which lets the
    // generators below try one kind after another.
    return dynamic_cast<const Kind*>(&parameters);
}

// The mesh a strip-set kind generates, or null for another kind or a failed generation.
JtRef<JtTriStripSet> generateStripSet(const GraphicCreationParameters& parameters) {
    if (const auto* box = asKind<BoxCreationParameters>(parameters))
        return box->createGraphic();
    if (const auto* area = asKind<ExclusionAreaCreationParameters>(parameters))
        return area->createGraphic();
    return nullptr;
}

JtRef<JtGroup> generateGroup(const GraphicCreationParameters& parameters) {
    // The first kind that matches decides: if its generator gives null, that null is the answer
    // and no later kind is tried.
    if (const auto* fence = asKind<FenceCreationParameters>(parameters))
        return fence->createGraphic();
    if (const auto* platform = asKind<PlatformCreationParameters>(parameters))
        return platform->createGraphic();
    if (const auto* rack = asKind<RackCreationParameters>(parameters))
        return rack->createGraphic();
    if (const auto* stairs = asKind<StairsCreationParameters>(parameters))
        return stairs->createGraphic();
    if (const auto* walls = asKind<FactoryWallsCreationParameters>(parameters))
        return walls->createGraphic();
    return nullptr;
}

} // namespace

JtRef<JtNode> generateGraphicFromParameters(const GraphicCreationParameters& parameters) {
    // A box or an area whose generation failed falls through to generateGroup, which knows neither
    // kind and gives null as well.
    if (JtRef<JtTriStripSet> strips = generateStripSet(parameters))
        return strips;
    return generateGroup(parameters);
}

void rebuildGraphicFromCreationParameters(JtNode& node) {
    const JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(node);
    if (!parameters)
        return;
    // The node's type picks the generator. A strip set that stores fence parameters gets null from
    // generateStripSet and keeps its old mesh.
    if (node.isA(JtTriStripSet::classType())) {
        // Only the mesh is exchanged, so the node keeps its identity, attributes and properties.
        // The counted reference keeps the mesh alive after the generated strip set is gone.
        if (const JtRef<JtTriStripSet> built = generateStripSet(*parameters))
            static_cast<JtTriStripSet&>(node).setMesh(JtRef<JtTopoMesh>(&built->mesh()));
        return;
    }
    if (!node.isA(JtGroup::classType()))
        return;
    // Generated before the old children are removed, so a failed generation leaves the graphic as
    // it was.
    const JtRef<JtGroup> built = generateGroup(*parameters);
    if (!built)
        return;
    auto& group = static_cast<JtGroup&>(node);
    group.removeAllChildren();
    // The generated group keeps its own references while the children are appended, so its count
    // stays fixed during the loop. Attributes on that group itself are not carried over.
    for (int i = 0; i < built->numChildren(); ++i)
        group.appendChild(JtRef<JtNode>(built->child(i)));
}
