/*
 * Implements the nodes of a product structure and the length units they carry. Parts gather shapes
 * by level, assemblies inherit their children from the group, and instances refer to a node held
 * elsewhere. Setters check their input first and change nothing when they answer false, and a node
 * that did change is flagged as modified. Boxes are computed on request from the shapes or the
 * placed node.
 */
#include "platform/jt/JtHierarchy.h"

#include <algorithm>

bool JtUnitsHolder::setUnits(std::int32_t units) {
    if (units < 0 || units > lastUnits)
        return false;
    units_ = units;
    return true;
}

// Scale of a unit.
bool JtUnitsHolder::metresPerUnit(std::int32_t units, double& scale) {
    // Indexed directly by unit code, so the order must follow the codes: 8, for feet, gives
    // 0.3048. Entry 0 only keeps the places aligned and is never read, since the check below
    // starts at 1.
    static constexpr double metres[lastUnits + 1] = {
        0, 1e-6, 1e-3, 1e-2, 0.1, 1, 1000, 0.0254, 0.3048, 0.9144, 1609.344, 2.54e-5};
    if (units < 1 || units > lastUnits)
        return false;
    scale = metres[units];
    return true;
}

const JtType* JtAssemblyNode::classType() {
    static const JtType type(Jt::toolkitTypeId(20), "JtAssemblyNode", JtGroup::classType(),
                             sizeof(JtAssemblyNode), Jt::createDefault<JtAssemblyNode>);
    return &type;
}

JtRef<JtBase> JtAssemblyNode::_virtualClone() const {
    return new JtAssemblyNode(*this);
}

const JtType* JtPartNode::classType() {
    static const JtType type(Jt::toolkitTypeId(21), "JtPartNode", JtNode::classType(),
                             sizeof(JtPartNode), Jt::createDefault<JtPartNode>);
    return &type;
}

bool JtPartNode::addShape(const JtRef<JtShape>& shape, std::int32_t level) {
    // Only the pair of shape and level must be unique: one shape may stand at levels 0 and 1, but
    // not twice at level 1.
    if (!shape || level < 0 || level > lastLevel ||
        std::any_of(shapes_.begin(), shapes_.end(), [&](const LevelShape& held) {
            return held.shape == shape && held.level == level;
        }))
        return false;
    shapes_.push_back({shape, level});
    setModifiedFlag(true);
    return true;
}

JtPartNode::LevelShape JtPartNode::shape(int index) const {
    if (index < 0 || index >= numShapes())
        return {nullptr, 0};
    return shapes_[index];
}

JtBBox JtPartNode::bBoxRaw() const {
    JtBBox box;
    // Coarser levels are left out, so a part without a level 0 shape keeps the default box.
    for (const LevelShape& held : shapes_)
        if (held.level == 0)
            box.extendBy(held.shape->bBox());
    return box;
}

JtRef<JtBase> JtPartNode::_virtualClone() const {
    return new JtPartNode(*this);
}

const JtType* JtInstanceNode::classType() {
    static const JtType type(Jt::toolkitTypeId(22), "JtInstanceNode", JtNode::classType(),
                             sizeof(JtInstanceNode), Jt::createDefault<JtInstanceNode>);
    return &type;
}

bool JtInstanceNode::setOriginal(const JtRef<JtNode>& original) {
    // The type is settled here because the cast below relies on it.
    if (!original ||
        !(original->isA(JtPartNode::classType()) || original->isA(JtAssemblyNode::classType()) ||
          original->isA(JtInstanceNode::classType())))
        return false;
    // An instance of an instance places what that one places.
    const JtRef<JtNode>& placed = original->isA(JtInstanceNode::classType())
                                      ? static_cast<const JtInstanceNode&>(*original).original_
                                      : original;
    // Placing what holds this instance would make the scene hold itself.
    if (placed && JtGroup::reaches(*placed, *this))
        return false;
    // Since an instance is replaced by what it places at this moment, setting another original on
    // it later does not reach this one. If it places nothing yet, null is stored and the call
    // still succeeds.
    original_ = placed;
    setModifiedFlag(true);
    return true;
}

JtBBox JtInstanceNode::bBoxRaw() const {
    return original_ ? original_->bBox() : JtBBox{};
}

JtRef<JtBase> JtInstanceNode::_virtualClone() const {
    return new JtInstanceNode(*this);
}
