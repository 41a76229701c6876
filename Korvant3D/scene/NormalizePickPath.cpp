#include "Korvant3D/scene/NormalizePickPath.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"

namespace {

constexpr int contentIndex = 2;
constexpr int firstObjectIndex = 3;

// The object node at the index, null for any other node or beyond the path.
const KvObject* objectAt(const JtPath& raw, int index) {
    const JtNode* node = index < raw.length() ? raw.node(index) : nullptr;
    return node && node->isA(KvObject::classType()) ? static_cast<const KvObject*>(node) : nullptr;
}

const KvObject* pickableObjectAt(const JtPath& raw, int index) {
    const KvObject* object = objectAt(raw, index);
    return object && object->isPickable() ? object : nullptr;
}

bool objectIs(const KvObject& node, const XQHRuntimeClass& kind) {
    const GraphObject* object = node.getGraphObject();
    return object && object->isKindOf(kind);
}

// The deepest of the objects from the first one on down whose model binding is as asked,
// stopping at the first that is not.
int deepestAlike(const JtPath& raw, int first, bool unbound) {
    int level = first;
    for (int index = first + 2; const KvObject* object = pickableObjectAt(raw, index); index += 2) {
        if (object->isUnbound() != unbound)
            break;
        level = index;
    }
    return level;
}

// A graphic of the shown object: its node, the group and the shape, or the state group alone.
void graphicOfShownObject(const JtPath& raw, KvPath& out) {
    JtNode* group = raw.node(contentIndex);
    KvObject* owner = group->isA(KvGraphic::classType()) ? findOwningKvObject(*group) : nullptr;
    const bool taken = owner && out.append(JtRef<JtNode>(owner)) &&
                       out.append(JtRef<JtNode>(group)) &&
                       (group->isA(KvStateGroup::classType()) ||
                        (raw.length() > firstObjectIndex &&
                         out.append(JtRef<JtNode>(raw.node(firstObjectIndex)))));
    if (!taken)
        out.clear();
}

} // namespace

void normalizePickPath(const JtPath& raw, KvPath& out, bool altHeld) {
    out.clear();
    if (raw.length() <= contentIndex)
        return;
    if (!raw.node(contentIndex)->isA(KvContent::classType())) {
        graphicOfShownObject(raw, out);
        return;
    }
    const KvObject* first = pickableObjectAt(raw, firstObjectIndex);
    if (!first)
        return;
    int level = firstObjectIndex;
    if (first->isUnbound())
        level = deepestAlike(raw, firstObjectIndex, true);
    else if (altHeld)
        level = deepestAlike(raw, firstObjectIndex, false);
    int chosen = level;
    if (const KvObject* below = pickableObjectAt(raw, level + 2);
        below && objectIs(*below, Sensor3D::myClass))
        chosen = level + 2;
    // What moves through an object is meant rather than the object it moves through.
    for (int index = level + 2; const KvObject* object = objectAt(raw, index); index += 2)
        if (object->isPickable() && objectIs(*object, MovableObject::myClass))
            chosen = index;
    out.append(JtRef<JtNode>(raw.node(chosen)));
}
