/*
 * Manages what a scene-graph node carries: its attributes, the plain back pointers to its parent
 * groups, and its bounding boxes. Changes to the attributes go through setModifiedFlag, which
 * raises the global scene change count; currentBoxes compares that count with the one it kept and
 * boxes the node again when they differ. The order of the attributes matters, because the
 * transforms among them are applied from last to first.
 */
#include "platform/jt/JtNode.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtXform.h"

#include <algorithm>

const JtType* JtNode::classType() {
    static const JtType type(Jt::toolkitTypeId(4), "JtNode", JtPropBase::classType(),
                             sizeof(JtNode), nullptr);
    return &type;
}

// Parents, context and kept boxes are left at their defaults, so the copy belongs to no scene and
// makes its own boxes on first use. Cloning each attribute lets a transform of the copy change
// without moving the source.
JtNode::JtNode(const JtNode& other) : JtPropBase(other), travMask_(other.travMask_) {
    for (const JtRef<JtAttribute>& attribute : other.attributes_)
        attributes_.push_back(jtClone(*attribute));
}

// Groups hold their children, so a node that dies has no parents left.
JtNode::~JtNode() = default;

JtGroup* JtNode::parent(int index) const {
    return index >= 0 && index < numParents() ? parents_[index] : nullptr;
}

int JtNode::findParent(const JtGroup* group) const {
    auto found = std::find(parents_.begin(), parents_.end(), group);
    return found == parents_.end() ? -1 : static_cast<int>(found - parents_.begin());
}

void JtNode::removeParent(JtGroup* group) {
    // Only one entry goes per call: for a node held twice by G, the parents G, H, G become H, G,
    // and G still counts as a parent.
    auto found = std::find(parents_.begin(), parents_.end(), group);
    if (found != parents_.end())
        parents_.erase(found);
}

// A plain node has no geometry and gives a default box; a derived node with geometry must override
// this for bBox and cachedBBoxRaw to see it.
JtBBox JtNode::bBoxRaw() const {
    return {};
}

JtBBox JtNode::bBox() const {
    return currentBoxes().placed;
}

JtBBox JtNode::cachedBBoxRaw() const {
    return currentBoxes().raw;
}

JtNode::Boxes JtNode::currentBoxes() const {
    std::unique_lock lock(boxes_.mutex);
    // Read before boxing: a change during the boxing leaves the boxes stale, to be made again.
    const std::uint64_t now = JtNotifyBase::sceneChangeCount();
    // The count is shared by all toolkit objects, so a change anywhere makes these boxes stale,
    // and no node has to tell its parents that it changed.
    if (boxes_.sceneChangeCount == now)
        return boxes_.boxes;
    // The children are boxed without this node's lock: another walk may box a shared node at
    // the same time.
    lock.unlock();
    const JtBBox raw = bBoxRaw();
    const Boxes boxes{raw, throughTransforms(raw)};
    // Two walks may both have made the boxes by now, and the later store wins. If that one carries
    // the older count, the next caller merely makes them again.
    lock.lock();
    boxes_.boxes = boxes;
    boxes_.sceneChangeCount = now;
    return boxes;
}

JtBBox JtNode::throughTransforms(JtBBox box) const {
    // The last transform acts first, as a node's placement layers are composed.
    for (auto attribute = attributes_.rbegin(); attribute != attributes_.rend(); ++attribute) {
        // Only the exact type JtXform counts; an attribute of a subtype is passed over here and in
        // transformsProduct, so the two agree.
        if ((*attribute)->type() == JtXform::classType())
            box = static_cast<const JtXform&>(**attribute).transformBox(box);
    }
    return box;
}

// With attributes X1, a material and X2, the loop gives X2·X1: a row vector multiplied from the
// left meets X2 first, as in throughTransforms. Without transforms the default matrix is returned.
JtSquareMatrix<double, 4> JtNode::transformsProduct() const {
    JtSquareMatrix<double, 4> product;
    for (auto attribute = attributes_.rbegin(); attribute != attributes_.rend(); ++attribute) {
        if ((*attribute)->type() == JtXform::classType())
            product = product.mult(static_cast<const JtXform&>(**attribute).matrix());
    }
    return product;
}

bool JtNode::appendAttribute(const JtRef<JtAttribute>& attribute) {
    if (!attribute ||
        std::find(attributes_.begin(), attributes_.end(), attribute) != attributes_.end())
        return false;
    attributes_.push_back(attribute);
    setModifiedFlag(true);
    return true;
}

bool JtNode::removeAttribute(const JtAttribute* attribute) {
    auto found =
        std::find_if(attributes_.begin(), attributes_.end(),
                     [&](const JtRef<JtAttribute>& held) { return held.get() == attribute; });
    if (found == attributes_.end())
        return false;
    attributes_.erase(found);
    setModifiedFlag(true);
    return true;
}

void JtNode::removeAllAttributes() {
    if (!attributes_.empty())
        setModifiedFlag(true);
    attributes_.clear();
}

JtAttribute* JtNode::attribute(int index) const {
    return index >= 0 && index < numAttributes() ? attributes_[index].get() : nullptr;
}

Jt::ModelContext* JtNode::modelContext() const {
    // Groups refuse cycles, so the walk up ends at a root.
    const JtNode* node = this;
    // A node's own context wins over that of its parents. Only the first parent is followed, so a
    // node shared by two scenes reports the one of the group that stands first in its parent list.
    while (!node->context_ && !node->parents_.empty())
        node = node->parents_.front();
    return node->context_;
}

std::size_t JtNode::_memSize(bool withOwned) const {
    // Adds the storage reserved by the two vectors, by capacity and not by size; the attribute
    // objects they refer to are not counted here.
    return JtPropBase::_memSize(withOwned) +
           (withOwned ? parents_.capacity() * sizeof(JtGroup*) +
                            attributes_.capacity() * sizeof(JtRef<JtAttribute>)
                      : 0);
}

// Attributes by place.
bool JtNode::insertAttribute(int index, const JtRef<JtAttribute>& attribute) {
    if (index < 0 || index > numAttributes() || !attribute ||
        std::find(attributes_.begin(), attributes_.end(), attribute) != attributes_.end())
        return false;
    // Later attributes move up one place. The place decides the result for transforms: one
    // inserted at 0 acts after all the others of the node.
    attributes_.insert(attributes_.begin() + index, attribute);
    setModifiedFlag(true);
    return true;
}

bool JtNode::replaceAttribute(int index, const JtRef<JtAttribute>& attribute) {
    if (index < 0 || index >= numAttributes() || !attribute)
        return false;
    auto found = std::find(attributes_.begin(), attributes_.end(), attribute);
    // With attributes A and B, putting A at 1 is refused, as the node would carry it twice.
    // Putting B at 1 again succeeds and still counts as a change.
    if (found != attributes_.end() && found != attributes_.begin() + index)
        return false;
    attributes_[index] = attribute;
    setModifiedFlag(true);
    return true;
}

bool JtNode::removeAttribute(int index) {
    if (index < 0 || index >= numAttributes())
        return false;
    attributes_.erase(attributes_.begin() + index);
    setModifiedFlag(true);
    return true;
}

int JtNode::findAttribute(const JtType* attributeType, int start) const {
    // A negative start searches from 0 and one past the end finds nothing, so a caller can visit
    // each match by passing the last result plus one.
    for (int i = std::max(start, 0); i < numAttributes(); ++i) {
        if (attributes_[i]->isA(attributeType))
            return i;
    }
    return -1;
}
