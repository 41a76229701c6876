/*
 * Shows and edits the anchors of one named animation without keeping a copy: every access finds
 * the animation in the list by name. Edits copy the anchors, change the copy and hand it back
 * through storePoints. Turns travel both ways between anchors and handles, handleRotated taking
 * them from a handle and resyncOrientations giving them back, so both must use the same order of
 * values.
 */
#include "Korvant3D/animation/VisualAnimationPath.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/VectorArithmetic.h"

// The default anchor has eight values: the origin, angle 0, the axis (0, 0, -1) and the unset
// time.
VisualAnimationPath::VisualAnimationPath(int kind, std::uint32_t colour, const char* name,
                                         AttrIndexedAnimations* attribute)
    : VisualAnimationPath(kind, colour, name, attribute, {0, 0, 0, 0, 0, 0, -1.0, unsetTime}) {}

VisualAnimationPath::VisualAnimationPath(int kind, std::uint32_t colour, const char* name,
                                         AttrIndexedAnimations* attribute,
                                         const std::vector<double>& firstAnchor)
    : VisualAttributes(kind, colour, name, attribute) {
    // Only an existing animation with an empty list is filled; a missing list or name leaves
    // everything as it is.
    if (const PolylinePoints* list = anchors(); list && list->empty())
        storePoints({firstAnchor});
    // Virtual calls made from here still reach this class's versions, not those of a derived class
    // under construction.
    commitPoints();
}

// The cast is unchecked and relies on the constructors accepting no other attribute type.
AttrIndexedAnimations* VisualAnimationPath::animations() const {
    return static_cast<AttrIndexedAnimations*>(getAttribute());
}

int VisualAnimationPath::animationIndex() const {
    const AttrIndexedAnimations* list = animations();
    return list ? list->animationIndex(name().c_str()) : -1;
}

// The pointer leads into the list's own animation, so what it shows can change with the next
// storePoints.
const PolylinePoints* VisualAnimationPath::anchors() const {
    const AttrIndexedAnimations* list = animations();
    const NamedPointList* animation = list ? list->getAnimation(name().c_str()) : nullptr;
    return animation ? &animation->points : nullptr;
}

// Does nothing when the name is no longer in the list. The whole point list is replaced, so
// callers pass all anchors and not just the changed one.
void VisualAnimationPath::storePoints(const PolylinePoints& anchors) {
    if (const int index = animationIndex(); index >= 0)
        animations()->setAnimationPoints(index, anchors);
}

GraphObject* VisualAnimationPath::getHandleParent() const {
    GraphObject* owner = getTarget();
    return owner && isSelfAnimationKind(kind()) ? owner->parent() : owner;
}

// Answers the index of the new anchor, so a fourth one gives 3, or -1 without an animation. Unlike
// removeDataPoint it announces nothing.
int VisualAnimationPath::appendPoint(const DCoordinate3d& position) {
    const PolylinePoints* anchors = this->anchors();
    if (!anchors)
        return -1;
    PolylinePoints changed = *anchors;
    changed.push_back({position.x, position.y, position.z, 0, 0, 0, -1.0, unsetTime});
    storePoints(changed);
    return static_cast<int>(changed.size()) - 1;
}

// An index out of range is ignored. The last remaining anchor can go too, which leaves an empty
// list, since the default anchor is given only on construction.
void VisualAnimationPath::removeDataPoint(int index) {
    const PolylinePoints* anchors = this->anchors();
    if (!anchors || index < 0 || index >= static_cast<int>(anchors->size()))
        return;
    PolylinePoints changed = *anchors;
    changed.erase(changed.begin() + index);
    storePoints(changed);
    announceChange();
}

void VisualAnimationPath::setPoint(int index, const DCoordinate3d& position) {
    const PolylinePoints* anchors = this->anchors();
    if (!anchors || index < 0 || index >= static_cast<int>(anchors->size()))
        return;
    PolylinePoints changed = *anchors;
    VectorArithmetic::setLeadingCoordinate(changed[static_cast<std::size_t>(index)], position);
    storePoints(changed);
}

bool VisualAnimationPath::handleRotated(GraphObject* handle) {
    const int index = handleIndex(handle);
    const PolylinePoints* anchors = this->anchors();
    const auto* rotation = handle ? dynamic_cast<const Attribute_Rotation*>(
                                        handle->attribute(GraphObject::rotationAttribute))
                                  : nullptr;
    if (index < 0 || !anchors || index >= static_cast<int>(anchors->size()) || !rotation)
        return false;
    PolylinePoints changed = *anchors;
    std::vector<double>& anchor = changed[static_cast<std::size_t>(index)];
    // Shorter anchors grow with zeros so that the writes to indices 3 to 6 stay in range; an
    // eighth value, the time, is kept.
    if (anchor.size() < 7)
        anchor.resize(7);
    const AxisRotation& turn = rotation->value();
    anchor[3] = turn.angle;
    anchor[4] = turn.axis.x;
    anchor[5] = turn.axis.y;
    anchor[6] = turn.axis.z;
    storePoints(changed);
    announceChange();
    rebuild();
    return true;
}

void VisualAnimationPath::resyncOrientations() {
    {
        // Both guards end with this block, before rebuild runs.
        const UpdateLock lock(*this);
        const WritingHandle writing(*this);
        const PolylinePoints* anchors = this->anchors();
        for (int i = 0; anchors && i < static_cast<int>(anchors->size()); ++i) {
            GraphObject* object = handle(i);
            auto* rotation = object ? dynamic_cast<Attribute_Rotation*>(
                                          object->attribute(GraphObject::rotationAttribute))
                                    : nullptr;
            if (!rotation)
                continue;
            // Padding a copy leaves the stored anchor at its own length: one with just x, y and z
            // reads as angle 0 about a zero axis.
            std::vector<double> anchor = (*anchors)[static_cast<std::size_t>(i)];
            anchor.resize(std::max<std::size_t>(anchor.size(), 7), 0.0);
            const AxisRotation turn{{anchor[4], anchor[5], anchor[6]}, anchor[3]};
            // Handles that already have the turn are not set again.
            if (!(rotation->value() == turn))
                rotation->set(turn);
        }
    }
    rebuild();
}

DCoordinate3d VisualAnimationPath::drawnPoint(const std::vector<double>& point) const {
    const DCoordinate3d at = pointOfEntry(point);
    const GraphObject* owner = getTarget();
    if (!owner)
        return at;
    // The first three entries are factors and the last three offsets: x = 2 with factor 3 and
    // offset 10 is drawn at 16. Without an owner the point stays unscaled.
    GraphObject::WorldScale scale = GraphObject::neutralWorldScale;
    owner->accumulateWorldScale(scale);
    return {scale[0] * at.x + scale[3], scale[1] * at.y + scale[4], scale[2] * at.z + scale[5]};
}
