/*
 * Answers questions about a picked or selected path from the types and positions of its nodes.
 * Node 0 leads to the graph object, node 1 tells graphic groups from the state group, and the
 * nodes behind the last engine node are geometry. The small shape tests are the base on which the
 * validity check, the path text and the attribute match are built. Matrices and boxes are gathered
 * by walking the path from one end to the other, and index lists let a path be rebuilt below its
 * first node.
 */
#include "Korvant3D/scene/KvPath.h"

#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"

namespace {

// Compares the type itself and not its ancestry: KvStateGroup derives from KvGraphic, so isA would
// take a state group for a graphic group.
bool isExactly(const JtNode* node, const JtType* type) {
    return node && node->type() == type;
}

bool isEngineNode(const JtNode* node) {
    return node && node->isA(KvGroup::classType());
}

// Geometry is whatever does not derive from KvGroup; null counts as neither geometry nor engine
// node.
bool isGeometryNode(const JtNode* node) {
    return node && !isEngineNode(node);
}

} // namespace

KvPath::~KvPath() = default;

GraphObject* KvPath::graphObject() const {
    const JtNode* first = node(0);
    return isExactly(first, KvObject::classType())
               ? static_cast<const KvObject*>(first)->getGraphObject()
               : nullptr;
}

bool isGraphicGroupPath(const KvPath& path) {
    return path.length() == 2 && isExactly(path.node(1), KvGraphic::classType());
}

bool pathRunsThroughGraphicGroup(const KvPath& path) {
    return isExactly(path.node(1), KvGraphic::classType());
}

bool hasGraphicGroupNode(const KvPath& path) {
    return path.length() >= 2 && isExactly(path.node(1), KvGraphic::classType());
}

bool isStateGroupPath(const KvPath& path) {
    return path.length() == 2 && isExactly(path.node(1), KvStateGroup::classType());
}

bool hasStateGroupNode(const KvPath& path) {
    return path.length() >= 2 && isExactly(path.node(1), KvStateGroup::classType());
}

bool isInsideStateGroupPath(const KvPath& path) {
    return path.length() > 2 && isExactly(path.node(1), KvStateGroup::classType());
}

bool isStateGeometryPath(const KvPath& path) {
    return isInsideStateGroupPath(path) && isGeometryNode(path.last());
}

// At least four nodes are needed, so a path that ends at the state node itself (object, state
// group, state) does not count.
bool isStatePath(const KvPath& path) {
    return path.length() > 3 && isExactly(path.node(2), KvState::classType());
}

bool isGeometryPath(const KvPath& path) {
    return path.length() > 2 && isGeometryNode(path.last());
}

bool isNestedGeometryPath(const KvPath& path) {
    return path.length() > 3 && isGeometryNode(path.node(path.length() - 2));
}

bool isNotCopiedChildPath(const KvPath& path) {
    const GraphObject* object = path.graphObject();
    return path.length() == 1 && object && object->hasFlag(GraphObject::notCopiedWithParent);
}

// Nodes in a path can outlive their place in the scene, so each link is checked again against the
// children of the node above. An empty path passes, but a path whose object is gone does not.
bool isLinkedObjectPath(const KvPath& path) {
    if (path.length() == 0)
        return true;
    if (!path.graphObject())
        return false;
    for (int i = 1; i < path.length(); ++i) {
        const JtNode* above = path.node(i - 1);
        if (!above->isA(JtGroup::classType()) ||
            static_cast<const JtGroup*>(above)->findChild(path.node(i)) < 0)
            return false;
    }
    return true;
}

bool isValidGraphicPath(const KvPath& path) {
    if (path.length() == 0)
        return true;
    if (!isLinkedObjectPath(path))
        return false;
    // isA is meant here, unlike in the exact tests, so the state group passes as well.
    if (path.length() > 1 && !path.node(1)->isA(KvGraphic::classType()))
        return false;
    // A state is an engine node too, so below a state group the geometry starts one step later:
    // object, state group, state, geometry gives 3. Geometry directly in the state group, such as
    // a tower's frame, starts at 2.
    const int geometryStart = isExactly(path.node(1), KvStateGroup::classType()) &&
                                      isExactly(path.node(2), KvState::classType())
                                  ? 3
                                  : 2;
    for (int i = geometryStart; i < path.length(); ++i)
        if (isEngineNode(path.node(i)))
            return false;
    return true;
}

int firstGeometryIndex(const KvPath& path) {
    if (!isGeometryPath(path))
        return path.length();
    // Walks back from the last node until the node above is an engine node. For object, group,
    // part, shape it goes from 3 to 2 and stops there, since node 1 is an engine node.
    int index = path.length() - 1;
    while (index > 0 && !isEngineNode(path.node(index - 1)))
        --index;
    return index;
}

Matrix4d getPathMatrix(const KvPath& path, const GraphObject* ancestor, bool includeFirst,
                       bool withoutTranslation) {
    const GraphObject* object = path.graphObject();
    // Innermost first: the picked node, up to the object's node and, when the ancestor lies
    // further up, the object nodes of the objects between.
    std::vector<const JtNode*> nodes;
    for (int i = path.length() - 1; i >= 0; --i)
        nodes.push_back(path.node(i));
    if (nodes.empty())
        return Matrix4d();
    // The ancestor's own node must not contribute, as the result is in the ancestor's frame. When
    // the path's object is the ancestor, its node is the last one listed and is dropped.
    if (object == ancestor) {
        nodes.pop_back();
    } else {
        // The climb stops before the ancestor's node is added. With a null ancestor it runs past
        // the topmost object, so all object nodes above take part.
        const GraphObject* above = object ? object->parent() : nullptr;
        for (; above && above != ancestor; above = above->parent())
            nodes.push_back(above->sceneNode());
        if (above != ancestor || !object)
            return Matrix4d();
    }
    Matrix4d matrix;
    // Runs from the outermost node inwards and puts each new matrix on the left, as points are row
    // vectors. Picked node, group and object node give picked * group * object. Entry 0 is the
    // picked node, which counts only with includeFirst; objects without a scene node are skipped.
    for (std::size_t i = nodes.size(); i-- > 0;)
        if (nodes[i] && (i > 0 || includeFirst))
            matrix = multiplyMatrices(nodes[i]->transformsProduct(), matrix);
    // The translation stands in row 3 of the matrix.
    if (withoutTranslation)
        for (int column = 0; column < 3; ++column)
            matrix(3, column) = 0;
    return matrix;
}

JtBBox getPathBox(const JtPath& prefix, const KvPath& path) {
    if (prefix.length() > path.length())
        return {};
    // The prefix must consist of the very same nodes, not just of equal ones.
    for (int i = 0; i < prefix.length(); ++i)
        if (prefix.node(i) != path.node(i))
            return {};
    // Starts with the last node's box before its own transforms, which the loop then applies from
    // the inside out. With a prefix of two nodes and a path of four, nodes 3 and 2 are applied;
    // with equal lengths the raw box stays as it is.
    JtBBox box = path.last() ? path.last()->bBoxRaw() : JtBBox{};
    for (int i = path.length() - 1; i >= prefix.length(); --i)
        box = path.node(i)->throughTransforms(box);
    if (box.isEmpty())
        return JtBBox{{0, 0, 0}, {0, 0, 0}};
    return box;
}

// An unnamed second child in group "Body" of an object with the path "Hall.Robot" gives
// "Hall.Robot.Body.(2)". Engine nodes between the group and the geometry are left out of the text.
std::string getPathText(const KvPath& path) {
    const GraphObject* object = path.graphObject();
    std::string text = object ? object->getPath() : "";
    if (path.length() <= 1)
        return text;
    text += '.';
    if (!isExactly(path.node(1), KvStateGroup::classType())) {
        text += getJtNodeName(*path.node(1)).toUtf8();
    } else {
        text += stateGroupDisplayName().toUtf8();
        // A pick on a state's indicator is named by the state alone.
        if (isStatePath(path)) {
            text += '.';
            text += JtString(static_cast<const KvState*>(path.node(2))->stateName()).toUtf8();
            return text;
        }
    }
    if (!isGeometryPath(path))
        return text;
    for (int i = firstGeometryIndex(path); i < path.length(); ++i) {
        text += '.';
        const std::string name = getJtNodeName(*path.node(i)).toUtf8();
        if (!name.empty()) {
            text += name;
            continue;
        }
        // Without a group above, the place is -1 and the text shows "(0)".
        const JtNode* above = path.node(i - 1);
        const int place = above->isA(JtGroup::classType())
                              ? static_cast<const JtGroup*>(above)->findChild(path.node(i))
                              : -1;
        text += '(' + std::to_string(place + 1) + ')';
    }
    return text;
}

// The path must reach below the object node: a path to the whole object matches no attribute, even
// one of that object.
bool pathMatchesAttribute(const KvPath& path, const Attribute& attribute) {
    if (path.length() < 2 || path.graphObject() != attribute.owner())
        return false;
    return attribute.getMetaClass()->isKindOf(&Attribute_GraphicSettings::myClass)
               ? hasGraphicGroupNode(path)
               : hasStateGroupNode(path);
}

// A path of four nodes gives three indices, since the first node is not recorded. The caller has
// to supply it again for indicesToPath.
std::vector<std::int32_t> pathToIndices(const KvPath& path) {
    std::vector<std::int32_t> indices;
    // The lower bound of 0 matters for an empty path, where -1 would turn into a huge size.
    indices.reserve(static_cast<std::size_t>(std::max(path.length() - 1, 0)));
    for (int i = 1; i < path.length(); ++i) {
        const JtNode* above = path.node(i - 1);
        indices.push_back(above->isA(JtGroup::classType())
                              ? static_cast<const JtGroup*>(above)->findChild(path.node(i))
                              : -1);
    }
    return indices;
}

// Indices {0, 2} lead to child 0 of the first node and then to child 2 of that one. If a step
// fails, the path keeps the nodes reached so far and nothing is reported, so callers must compare
// lengths to notice it.
void indicesToPath(KvPath& path, const std::vector<std::int32_t>& indices) {
    while (path.length() > 1)
        path.pop();
    for (const std::int32_t index : indices) {
        JtNode* last = path.last();
        if (!last || !last->isA(JtGroup::classType()))
            return;
        JtNode* next = static_cast<JtGroup*>(last)->child(index);
        if (!next || !path.append(JtRef<JtNode>(next)))
            return;
    }
}
