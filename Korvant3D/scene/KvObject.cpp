/*
 * Ties a scene node to its graph object and guards the graphic groups among its children.
 * Inserting, removing and replacing treat only nodes whose type is exactly KvGraphic in a special
 * way and hand the rest to KvGroup. A replacement is a removal followed by insertChild, so names
 * are settled in one place.
 */
#include "Korvant3D/scene/KvObject.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"

const JtType* KvObject::classType() {
    static const JtType type(JtTypeId::fromGuid(0x51B8A9B4, 0x1363, 0x432D,
                                                {0x90, 0x2E, 0x0A, 0xDF, 0x4E, 0x05, 0x4E, 0xC8}),
                             "KvObject", KvGroup::classType(), sizeof(KvObject),
                             Jt::createDefault<KvObject>);
    return &type;
}

// The link is not copied, so a clone starts without an object, while both flags carry over from
// the source.
KvObject::KvObject(const KvObject& other)
    : KvGroup(other), unbound_(other.unbound_), graphicsLoaded_(other.graphicsLoaded_) {}

KvObject::KvObject(GraphObject* object) {
    linkGraphObject(object);
}

void KvObject::linkGraphObject(GraphObject* object) {
    link_ = object ? std::make_unique<GenObjLink<GraphObject>>(object) : nullptr;
}

void KvObject::setGraphObjectLink(std::unique_ptr<GenObjLink<GraphObject>> link) {
    link_ = std::move(link);
}

GraphObject* KvObject::getGraphObject() const {
    return link_ ? link_->object() : nullptr;
}

bool KvObject::insertChild(int index, const JtRef<JtNode>& node) {
    if (!node || node->type() != KvGraphic::classType())
        return KvGroup::insertChild(index, node);
    auto& group = static_cast<KvGraphic&>(*node);
    const JtString name = group.name();
    // Looked up before the insertion, because afterwards the search could find the group itself
    // and take its own name for a duplicate.
    const bool nameTaken = findGraphicGroup(*this, name) != nullptr;
    if (!KvGroup::insertChild(index, node))
        return false;
    if (nameTaken) {
        group.setName(makeUniqueGraphicGroupName(*this, name));
        group.setGraphicFlag(KvGraphic::generated, false);
    }
    return true;
}

bool KvObject::removeChild(JtNode* node) {
    if (!node || node->type() != KvGraphic::classType())
        return KvGroup::removeChild(node);
    const int index = findChild(node);
    if (index < 0)
        return false;
    // The result is true although the default group stays in place, so callers cannot take it to
    // mean that the node has left.
    if (index == 0) {
        static_cast<KvGraphic*>(node)->removeAllChildren();
        return true;
    }
    return KvGroup::removeChild(index);
}

JtRef<JtBase> KvObject::_virtualClone() const {
    return new KvObject(*this);
}

// Replacing children.
bool KvObject::replaceChild(int index, const JtRef<JtNode>& node) {
    if (!node || node->type() != KvGraphic::classType())
        return KvGroup::replaceChild(index, node);
    // Checked before the old group is taken out, so a refusal here leaves the children as they
    // were.
    if (index < 0 || index >= numChildren() || !canAdopt(node.get()))
        return false;
    // The replaced group keeps living until the new one holds its place.
    const JtRef<JtNode> replaced(child(index));
    // The base method is called by index to pass over the rule for the default group, so group 0
    // can be replaced too. It also frees the old name: a new "A" in the place of the only "A"
    // keeps its name.
    KvGroup::removeChild(index);
    return insertChild(index, node);
}
