/*
 * Shows a rectangular area as five handles, the corners 0 to 3 and the centre, and turns their
 * moves back into the area's value. Both directions go through MUAnimationAreaGeometry, which
 * converts between the stored value and absolute positions using the measure of the owner. A moved
 * handle leads to a new attribute value, after which all handles are lined up with it. The
 * rotation of the centre handle is the value's muRotation, while corners are kept unrotated. The
 * attribute holds the only lasting state; the point list is computed on each request.
 */
#include "Korvant3D/animation/VisualMUAnimationArea.h"

#include "Korvant3D/animation/VisualAnimationPath.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// The axes of the plane that carry the width and the height.
std::pair<int, int> planeAxes(int plane) {
    // Plane 0 is yz and plane 1 is xz, the width's axis first; any other number counts as xy.
    switch (plane) {
    case 0:
        return {1, 2};
    case 1:
        return {0, 2};
    default:
        return {0, 1};
    }
}

double component(const DCoordinate3d& point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

DCoordinate3d along(int axis, double value) {
    return {axis == 0 ? value : 0, axis == 1 ? value : 0, axis == 2 ? value : 0};
}

// The corners' offsets from the centre, in the units of half the width and half the height.
constexpr std::array<std::array<int, 2>, 4> cornerSigns{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

} // namespace

VisualMUAnimationArea::VisualMUAnimationArea(Attr<MUAnimationArea>* attribute)
    : VisualAttributes(pathKind, pathColour, pathName, attribute) {
    commitPoints();
}

Attr<MUAnimationArea>* VisualMUAnimationArea::area() const {
    // The cast needs no check, because the constructor accepts no other type of attribute; null
    // stays null.
    return static_cast<Attr<MUAnimationArea>*>(getAttribute());
}

const PolylinePoints* VisualMUAnimationArea::points() const {
    const Attr<MUAnimationArea>* attribute = area();
    const GraphObject* owner = getTarget();
    if (!attribute || !owner)
        return nullptr;
    MUAnimationArea value = attribute->value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*owner);
    const MUAnimationAreaGeometry geometry(value, measure);
    const DCoordinate3d centre = geometry.toAbsoluteCenter();
    const DCoordinate2d size = geometry.toAbsoluteSize();
    const auto [first, second] = planeAxes(value.orientation);
    points_.clear();
    // The corners run around the rectangle, so corner i lies opposite i + 2, which handlesMoved
    // depends on. A 4 by 2 area in the xy plane centred on the origin gives (2, 1), (2, -1), (-2,
    // -1), (-2, 1).
    for (const auto& signs : cornerSigns) {
        const double u = component(centre, first) + signs[0] * size.x / 2;
        const double v = component(centre, second) + signs[1] * size.y / 2;
        // Starting from the centre keeps the coordinate across the plane, as only the two axes in
        // it are replaced.
        DCoordinate3d corner = centre;
        (first == 0 ? corner.x : first == 1 ? corner.y : corner.z) = u;
        (second == 0 ? corner.x : second == 1 ? corner.y : corner.z) = v;
        // An entry is the position, an angle, its axis and a time; a corner has angle 0 about (0,
        // 0, -1).
        points_.push_back(
            {corner.x, corner.y, corner.z, 0, 0, 0, -1.0, VisualAnimationPath::unsetTime});
    }
    const AxisRotation& turn = value.muRotation;
    points_.push_back({centre.x, centre.y, centre.z, turn.angle, turn.axis.x, turn.axis.y,
                       turn.axis.z, VisualAnimationPath::unsetTime});
    return &points_;
}

bool VisualMUAnimationArea::describe(std::string& text) const {
    text += "MU Animation Area";
    return true;
}

void VisualMUAnimationArea::rebuild() {
    if (isUpdateLocked() || !area() || !getTarget())
        return;
    MUAnimationArea value = area()->value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*getTarget());
    const DCoordinate2d size = MUAnimationAreaGeometry(value, measure).toAbsoluteSize();
    const auto [first, second] = planeAxes(value.orientation);
    for (int i = 0; i < 4; ++i) {
        GraphObject* corner = handle(i);
        if (!corner)
            continue;
        const auto& signs = cornerSigns[static_cast<std::size_t>(i)];
        // Both edges point from the corner towards the centre.
        const DCoordinate3d toWidth = along(first, -signs[0] * size.x / 2);
        const DCoordinate3d toHeight = along(second, -signs[1] * size.y / 2);
        // Each corner handle draws a quarter of the area. With a size of 4 by 2, corner 0 has the
        // edges (-2, 0, 0) and (0, -1, 0), which end at the centre lines, and the four quarters
        // fill the rectangle.
        corner->replaceDefaultGraphic(*createParallelogram({0, 0, 0}, toWidth, toHeight, meshGrey));
    }
}

bool VisualMUAnimationArea::handlesMoved(std::span<GraphObject* const> objects) {
    const PolylinePoints* list = points();
    if (!list)
        return false;
    // A copy is needed because points() refills its buffer on the next call, while the old corner
    // positions are still used below.
    const PolylinePoints before = *list;
    std::vector<std::pair<int, DCoordinate3d>> moved;
    for (GraphObject* object : objects) {
        const int index = handleIndex(object);
        // Objects that are no handles of this path have a negative index and are passed over, and
        // so are handles that stand exactly where the area puts them.
        const auto* position = index >= 0 ? dynamic_cast<const Attribute_Coordinate*>(
                                                object->attribute(GraphObject::positionAttribute))
                                          : nullptr;
        if (position && index < static_cast<int>(before.size()) &&
            !(position->value() == pointOfEntry(before[static_cast<std::size_t>(index)])))
            moved.emplace_back(index, position->value());
    }
    // Without a real move the attribute is not written.
    if (moved.empty())
        return false;
    MUAnimationArea value = area()->value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*getTarget());
    // The geometry writes its results into `value`, so that is what is stored once all moves are
    // applied.
    MUAnimationAreaGeometry geometry(value, measure);
    const auto [first, second] = planeAxes(value.orientation);
    const auto handleAt = [&](int index) {
        // A corner moved in the same batch counts with its new position, so opposite corners
        // dragged together are both respected.
        for (const auto& [movedIndex, position] : moved)
            if (movedIndex == index)
                return position;
        return pointOfEntry(before[static_cast<std::size_t>(index)]);
    };
    for (const auto& [index, position] : moved) {
        if (index == centreHandle) {
            geometry.fromAbsoluteCenter(position);
            continue;
        }
        // The corner spans the rectangle with the opposite one, which stays.
        const DCoordinate3d a = handleAt(index % 2);
        const DCoordinate3d b = handleAt(index % 2 + 2);
        geometry.fromAbsoluteCenter({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
        geometry.fromAbsoluteSize({std::abs(component(a, first) - component(b, first)),
                                   std::abs(component(a, second) - component(b, second))});
    }
    area()->set(value);
    // One moved handle changes where the others belong, so all are lined up with the new value.
    resyncPositions();
    return true;
}

bool VisualMUAnimationArea::handleRotated(GraphObject* handle) {
    const int index = handleIndex(handle);
    auto* rotation =
        index >= 0
            ? dynamic_cast<Attribute_Rotation*>(handle->attribute(GraphObject::rotationAttribute))
            : nullptr;
    if (!rotation || !area())
        return false;
    // A corner's turn has no meaning for the area and is reset; the comparison avoids a write when
    // the rotation is already the default.
    if (index != centreHandle) {
        if (!(rotation->value() == AxisRotation{}))
            rotation->set(AxisRotation{});
        return true;
    }
    MUAnimationArea value = area()->value();
    value.muRotation = rotation->value();
    area()->set(value);
    return true;
}

void VisualMUAnimationArea::resyncOrientations() {
    GraphObject* centre = handle(centreHandle);
    auto* rotation =
        centre
            ? dynamic_cast<Attribute_Rotation*>(centre->attribute(GraphObject::rotationAttribute))
            : nullptr;
    if (!rotation || !area())
        return;
    // The rotation is written as the path's own change, and only when it differs from the area's.
    const WritingHandle writing(*this);
    if (!(rotation->value() == area()->value().muRotation))
        rotation->set(area()->value().muRotation);
}
