/*
 * Keeps the reasons for moving a node apart as tagged transform attributes and moves transforms
 * between a node and its children. The setters for the placement, path tool, animation and
 * selection first check that the keys live, then merge untagged transforms, then let setLayer
 * change, add or remove one layer. Baking sets a reduced placement and hands the lost part down
 * through a temporary layer, which applyTransformToChildren takes off again. In every product the
 * left factor acts first on a point, and the translation sits in elements 12 to 14.
 */
#include "Korvant3D/scene/NodeTransforms.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

// A node's transforms compose as M_last × … × M_first for row vectors: the last attribute acts
// first on the node's points, the first one last, as a parent's would.

namespace {

JtRef<JtXform> makeLayer(NodeKey key, const Matrix4d& matrix) {
    JtRef<JtXform> layer(new JtXform(matrix));
    // A transform without its tag could not be found by key later, so it is given up instead of
    // returned.
    if (!setTag(*layer, key))
        return nullptr;
    // The permanent layer keeps the toolkit's default.
    if (key != NodeKey::PermanentTransform)
        layer->setOption(JtAttribute::Option::Third, true);
    return layer;
}

JtXform* layerOf(const JtNode& node, NodeKey key) {
    return findTransformAttribute(node, key);
}

// Takes the layers of the keys off and appends them in the given order, the new layer in its
// key's place; keys without a layer are skipped.
void appendInOrder(JtNode& node, JtXform* made, NodeKey madeKey,
                   std::initializer_list<NodeKey> order) {
    // These references keep the layers alive between removal and appending, when the node may have
    // held the only other one. Attributes outside the list are not moved and end up in front of
    // the listed ones, as the path tool layer does when setAnimationTransform leaves it out. With
    // a path tool and a selection layer present, a new permanent one lands between them.
    std::vector<JtRef<JtAttribute>> kept;
    for (NodeKey key : order) {
        JtXform* layer = key == madeKey ? made : layerOf(node, key);
        if (!layer)
            continue;
        kept.emplace_back(layer);
        node.removeAttribute(static_cast<const JtAttribute*>(layer));
    }
    for (const JtRef<JtAttribute>& layer : kept)
        node.appendAttribute(layer);
}

Matrix4d matrixOf(const JtXform* layer) {
    // A default matrix is the identity, so a missing layer has no effect in a product.
    return layer ? layer->matrix() : Matrix4d();
}

bool removeLayer(JtNode& node, NodeKey key) {
    JtXform* layer = layerOf(node, key);
    return layer && node.removeAttribute(static_cast<const JtAttribute*>(layer));
}

// The key's layer takes the matrix; a new one joins the node in the given order. An identity
// removes the layer instead, answering whether there was one; else true.
bool setLayer(JtNode& node, NodeKey key, const Matrix4d& matrix,
              std::initializer_list<NodeKey> order) {
    // No identity layer is stored by this path, so a missing layer and an identity matrix mean the
    // same to the readers.
    if (matrix.isIdentity())
        return removeLayer(node, key);
    // An existing layer is changed in place: its position in the list stays, and pointers to it
    // remain valid.
    if (JtXform* layer = layerOf(node, key)) {
        layer->setMatrix(matrix);
        return true;
    }
    const JtRef<JtXform> made = makeLayer(key, matrix);
    appendInOrder(node, made.get(), key, order);
    return true;
}

void setTranslation(Matrix4d& matrix, const DCoordinate3d& translation) {
    matrix[12] = translation.x;
    matrix[13] = translation.y;
    matrix[14] = translation.z;
}

// diag(scale) × rotation, moved by the translation.
Matrix4d composeTransform(const DCoordinate3d& translation, const Matrix4d& rotation,
                          const DCoordinate3d& scale) {
    Matrix4d diagonal;
    diagonal[0] = scale.x;
    diagonal[5] = scale.y;
    diagonal[10] = scale.z;
    // The scale acts before the rotation, and the translation is written afterwards so that
    // neither changes it. With scale (2, 1, 1) and a quarter turn taking x to y, the point (1, 0,
    // 0) goes to (2, 0, 0), then (0, 2, 0), and is then moved.
    Matrix4d matrix = diagonal.mult(rotation);
    setTranslation(matrix, translation);
    return matrix;
}

void pushIntoChildren(JtNode& node, const Matrix4d& difference) {
    // The temporary layer stands in front of the permanent one, so it acts after the placement.
    // For an identity difference no layer is made, and the null passed on changes nothing.
    applyTransformToChildren(node, addTemporaryTransform(node, difference));
}

// The children take over what the placement lost, an object node's through its graphic groups.
void handDown(JtNode& node, const Matrix4d& oldPlacement, const Matrix4d& newPlacement) {
    Matrix4d inverse = newPlacement;
    if (!inverse.invert())
        return;
    // The layer acts after the new placement N and has to lead to the old one O: N × D = O gives D
    // = N⁻¹ × O.
    const Matrix4d difference = inverse.mult(oldPlacement);
    if (difference.isIdentity())
        return;
    // An object node is recognised by its exact type. Its graphic groups pass the difference to
    // their own children, and its other children are left alone.
    if (node.type() != KvObject::classType()) {
        pushIntoChildren(node, difference);
        return;
    }
    auto& object = static_cast<JtGroup&>(node);
    for (int i = 0; i < object.numChildren(); ++i) {
        if (object.child(i)->isA(KvGraphic::classType()))
            pushIntoChildren(*object.child(i), difference);
    }
}

} // namespace

JtXform* findTransformAttribute(const JtNode& node, NodeKey key) {
    const JtRef<JtStringPropAtom>& atom = nodePropertyKey(key);
    if (!atom)
        return nullptr;
    // Scans from the front, so the first match wins if a key occurs twice. Untagged transforms are
    // passed over.
    for (int i = 0; i < node.numAttributes(); ++i) {
        JtAttribute* attribute = node.attribute(i);
        if (attribute->isA(JtXform::classType()) && attribute->propValue(atom.get()))
            return static_cast<JtXform*>(attribute);
    }
    return nullptr;
}

void normalizeNodeTransforms(JtNode& node) {
    // One of these four layers marks the node as already sorted into layers, and its untagged
    // transforms are then left alone. A temporary layer does not count: where it is the only one,
    // it is folded into the permanent layer.
    if (!layerOf(node, NodeKey::PathToolTransform) && !layerOf(node, NodeKey::PermanentTransform) &&
        !layerOf(node, NodeKey::SelectionTransform) && !layerOf(node, NodeKey::AnimationTransform))
        mergeNodeTransforms(node);
}

void mergeNodeTransforms(JtNode& node) {
    // Without the keys the product could not be kept as a layer.
    if (!propertyKeysAlive())
        return;
    // Taken before anything is removed. Selection, animation and temporary layers go into the
    // product too, so their separate meaning is lost.
    const Matrix4d product = node.transformsProduct();
    // Runs backwards so that a removal does not shift the indices still to come.
    for (int i = node.numAttributes() - 1; i >= 0; --i)
        if (node.attribute(i)->isA(JtXform::classType()))
            node.removeAttribute(i);
    if (!product.isIdentity())
        node.appendAttribute(makeLayer(NodeKey::PermanentTransform, product));
}

Matrix4d getNodeTransform(JtNode& node) {
    // Reading can therefore rewrite the node's attributes, which is why these getters take a node
    // that is not const.
    normalizeNodeTransforms(node);
    return matrixOf(layerOf(node, NodeKey::PermanentTransform));
}

bool setNodeTransform(JtNode& node, const Matrix4d& matrix) {
    if (!propertyKeysAlive())
        return false;
    normalizeNodeTransforms(node);
    // The answer of setLayer is dropped on purpose here: an identity on a node without a placement
    // still counts as success.
    setLayer(node, NodeKey::PermanentTransform, matrix,
             {NodeKey::PathToolTransform, NodeKey::PermanentTransform, NodeKey::SelectionTransform,
              NodeKey::AnimationTransform});
    return true;
}

void clearNodeTransform(JtNode& node) {
    // Folds untagged transforms into the permanent layer first; otherwise they would survive the
    // removal.
    normalizeNodeTransforms(node);
    removeLayer(node, NodeKey::PermanentTransform);
}

bool setPathToolTransform(JtNode& node, const Matrix4d& matrix) {
    if (!propertyKeysAlive())
        return false;
    normalizeNodeTransforms(node);
    setLayer(
        node, NodeKey::PathToolTransform, matrix,
        {NodeKey::PathToolTransform, NodeKey::PermanentTransform, NodeKey::SelectionTransform});
    return true;
}

bool setAnimationTransform(JtNode& node, const Matrix4d& matrix) {
    if (!propertyKeysAlive())
        return false;
    normalizeNodeTransforms(node);
    // Here the answer of setLayer is passed on, so clearing an animation that was not there gives
    // false.
    return setLayer(
        node, NodeKey::AnimationTransform, matrix,
        {NodeKey::PermanentTransform, NodeKey::SelectionTransform, NodeKey::AnimationTransform});
}

Matrix4d getAnimationTransform(JtNode& node) {
    normalizeNodeTransforms(node);
    return matrixOf(layerOf(node, NodeKey::AnimationTransform));
}

bool setSelectionTransform(JtNode& node, const Matrix4d& combined) {
    if (!propertyKeysAlive())
        return false;
    normalizeNodeTransforms(node);
    Matrix4d inversePlacement = matrixOf(layerOf(node, NodeKey::PermanentTransform));
    // Inverts in place, and fails before the selection layer is touched.
    if (!inversePlacement.invert())
        return false;
    // The selection acts before the placement, so combined = S × P is solved for S. With the
    // placement at x = 10 and a combined position of x = 13, the layer holds a shift of 3.
    setLayer(node, NodeKey::SelectionTransform, combined.mult(inversePlacement),
             {NodeKey::PathToolTransform, NodeKey::PermanentTransform, NodeKey::SelectionTransform,
              NodeKey::AnimationTransform});
    return true;
}

Matrix4d getPlacementWithSelection(JtNode& node) {
    normalizeNodeTransforms(node);
    // Without a selection layer this is the placement alone. Path tool and animation layers are
    // left out.
    return matrixOf(layerOf(node, NodeKey::SelectionTransform))
        .mult(matrixOf(layerOf(node, NodeKey::PermanentTransform)));
}

void clearSelectionTransform(JtNode& node) {
    normalizeNodeTransforms(node);
    removeLayer(node, NodeKey::SelectionTransform);
}

JtXform* addTemporaryTransform(JtNode& node, const Matrix4d& matrix) {
    if (matrix.isIdentity() || !propertyKeysAlive())
        return nullptr;
    normalizeNodeTransforms(node);
    // An earlier temporary layer is not looked up or updated, so a caller that wants just one has
    // to remove the old one first, as setYAxisUpPreview does.
    const JtRef<JtXform> made = makeLayer(NodeKey::TemporaryTransform, matrix);
    appendInOrder(node, made.get(), NodeKey::TemporaryTransform,
                  {NodeKey::TemporaryTransform, NodeKey::PermanentTransform,
                   NodeKey::SelectionTransform, NodeKey::AnimationTransform});
    // The local reference ends here; the pointer stays valid because the node now holds the layer.
    return made.get();
}

void setYAxisUpPreview(JtNode& node, bool on) {
    // Removing first keeps a second call with `on` from adding another 120° to the turn.
    removeLayer(node, NodeKey::TemporaryTransform);
    if (!on)
        return;
    Matrix4d turn;
    rotateMatrix(turn, {1, 1, 1}, 2 * std::numbers::pi / 3);
    addTemporaryTransform(node, turn);
}

void moveTransformIntoChildren(JtNode& group) {
    // After the merge the permanent layer is the only transform left, so it reaches the children
    // without a change of basis. If the product is the identity there is no layer, and the next
    // call does nothing.
    mergeNodeTransforms(group);
    applyTransformToChildren(group, findTransformAttribute(group, NodeKey::PermanentTransform));
}

bool applyTransformToChildren(JtNode& node, JtXform* layer) {
    if (!layer)
        return false;
    // Holds the layer until the function ends, since the node may own the last other reference.
    const JtRef<JtXform> keep(layer);
    // Without children there is nothing to take the transform over, so it is simply dropped. Past
    // this test the node has children, which the cast to a group below relies on.
    if (numChildrenOf(node) == 0 || layer->matrix().isIdentity()) {
        node.removeAttribute(static_cast<const JtAttribute*>(layer));
        return true;
    }
    // Q: the transforms that act on the node's points before the layer does.
    Matrix4d inner;
    int at = node.numAttributes() - 1;
    // Walks from the back because later attributes act first, which builds the product in the
    // order in which it acts. The index outlives the loop to show whether the layer was found.
    for (; at >= 0 && node.attribute(at) != layer; --at) {
        if (node.attribute(at)->isA(JtXform::classType()))
            inner = inner.mult(static_cast<const JtXform*>(node.attribute(at))->matrix());
    }
    if (at < 0)
        return false;
    // Q × T × Q⁻¹ in front of each child keeps its points where Q × T put them.
    Matrix4d childTransform = layer->matrix();
    if (!inner.isIdentity()) {
        Matrix4d inverse = inner;
        if (!inverse.invert())
            return false;
        // The change of basis matters once Q scales or turns. If Q doubles sizes and the layer
        // shifts by 10, the child gets a shift of 5, which Q then doubles to 10.
        childTransform = inner.mult(childTransform).mult(inverse);
    }
    const JtRef<JtAttribute> pushed(new JtXform(childTransform));
    auto& group = static_cast<JtGroup&>(node);
    for (int i = group.numChildren() - 1; i >= 0; --i) {
        JtNode& child = *group.child(i);
        // At the front it acts last on the child's points, as the parent's transform did. All
        // children receive the same attribute object, but the merge that follows replaces it with
        // a layer of the child's own.
        child.insertAttribute(0, pushed);
        mergeNodeTransforms(child);
    }
    // Removed only after the children have taken it over; the failures above return with the node
    // unchanged.
    node.removeAttribute(static_cast<const JtAttribute*>(layer));
    return true;
}

void translateNode(JtNode& node, const DCoordinate3d& offset) {
    if (offset == DCoordinate3d{0, 0, 0})
        return;
    Matrix4d placement = getNodeTransform(node);
    // Added behind scale and rotation, so the offset is measured in the parent's space: 5 along x
    // moves the node by 5 even if it is scaled by 2.
    placement[12] += offset.x;
    placement[13] += offset.y;
    placement[14] += offset.z;
    setNodeTransform(node, placement);
}

void setNodePosition(JtNode& node, const DCoordinate3d& point) {
    Matrix4d placement = getNodeTransform(node);
    setTranslation(placement, point);
    setNodeTransform(node, placement);
}

void scaleNode(JtNode& node, const DCoordinate3d& factors) {
    if (factors == DCoordinate3d{1, 1, 1})
        return;
    DCoordinate3d translation;
    DCoordinate3d scale = factors;
    Matrix4d rotation;
    // The factors go in as the initial scale and choose the signs of the split. A placement that
    // cannot be split stays as it was.
    if (!decomposeMatrix(getNodeTransform(node), translation, rotation, scale))
        return;
    // Scale (2, 2, 2) with factors (1, 1, 3) becomes (2, 2, 6).
    scale = {scale.x * factors.x, scale.y * factors.y, scale.z * factors.z};
    setNodeTransform(node, composeTransform(translation, rotation, scale));
}

bool hasChildAtPosition(JtNode& node, const DCoordinate3d& point, int count) {
    // A count of 0 or less still examines the first child, and a count of 10 with three children
    // examines three. Without children the result is 0, so the cast in the loop is never reached.
    const int examined = std::min(std::max(count, 1), numChildrenOf(node));
    for (int i = 0; i < examined; ++i) {
        const Matrix4d placement = getNodeTransform(*static_cast<JtGroup&>(node).child(i));
        // The comparison is exact, so a rounding difference counts as another position.
        if (placement[12] == point.x && placement[13] == point.y && placement[14] == point.z)
            return true;
    }
    return false;
}

void bakeNodeTranslation(JtNode& node) {
    const Matrix4d placement = getNodeTransform(node);
    Matrix4d baked = placement;
    setTranslation(baked, {});
    // Must come before handDown, which works out the children's share with the new placement
    // already on the node.
    setNodeTransform(node, baked);
    handDown(node, placement, baked);
}

void bakeNodeRotation(JtNode& node) {
    const Matrix4d placement = getNodeTransform(node);
    DCoordinate3d translation;
    // Positive ones ask for a split with positive scale factors.
    DCoordinate3d scale{1, 1, 1};
    Matrix4d rotation;
    if (!decomposeMatrix(placement, translation, rotation, scale))
        return;
    const Matrix4d baked = composeTransform(translation, Matrix4d(), scale);
    setNodeTransform(node, baked);
    handDown(node, placement, baked);
}

void moveNodeToZero(JtNode& node) {
    const Matrix4d placement = getNodeTransform(node);
    DCoordinate3d translation;
    DCoordinate3d scale{1, 1, 1};
    Matrix4d rotation;
    if (!decomposeMatrix(placement, translation, rotation, scale))
        return;
    // The box is measured under the scale and rotation the node keeps: the offset that centres
    // it there is the one the children take over, whatever the scale.
    const Matrix4d kept = composeTransform({}, rotation, scale);
    // Taking the translation off before measuring makes the box below independent of where the
    // node stood.
    setNodeTransform(node, kept);
    const JtBBox box = node.bBox();
    // With nothing to measure, the original placement is put back, since it was already replaced
    // above.
    if (box.isEmpty()) {
        setNodeTransform(node, placement);
        return;
    }
    Matrix4d moved = kept;
    // A box from (2, 4, 1) to (6, 8, 9) gives the translation (-4, -6, -1), which puts it at (-2,
    // -2, 0) to (2, 2, 8).
    setTranslation(moved,
                   {-(box.min[0] + box.max[0]) / 2, -(box.min[1] + box.max[1]) / 2, -box.min[2]});
    setNodeTransform(node, moved);
    // Hands this translation to the children and leaves the node with scale and rotation only.
    bakeNodeTranslation(node);
}

void liftPartTransform(JtRef<JtGroup> parent, int index) {
    // This reference keeps the child alive when replaceChild takes it out of the parent.
    const JtRef<JtNode> child(parent ? parent->child(index) : nullptr);
    if (!child)
        return;
    // Runs for any child, so one that is no metadata node still has its transforms merged, though
    // not lifted.
    mergeNodeTransforms(*child);
    const Matrix4d placement = getNodeTransform(*child);
    if (!child->isA(VisMetaDataNode::classType()) || placement.isIdentity())
        return;
    if (parent->isA(JtInstance::classType())) {
        // Appended last, the child's placement acts before the parent's own transforms, as it did
        // one level lower.
        parent->appendAttribute(
            JtRef<JtAttribute>(findTransformAttribute(*child, NodeKey::PermanentTransform)));
        // Leaves the parent with one permanent layer of its own, the product of both, instead of
        // two under the same key.
        mergeNodeTransforms(*parent);
    } else {
        JtRef<JtInstance> instance(new JtInstance);
        instance->appendChild(child);
        setNodeTransform(*instance, placement);
        // The instance takes over the child's index, so the order of the siblings stays.
        parent->replaceChild(index, instance);
    }
    // Cleared last, because the instance branch above still takes the layer from the child. Left
    // in place, the placement would act twice.
    clearNodeTransform(*child);
}
