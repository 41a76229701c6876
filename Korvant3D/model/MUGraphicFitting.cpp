/*
 * Stretches and shifts an MU's graphic so that its box coincides with the box of its core unit. A
 * scale and offset per axis are worked out once from the measured graphic box, and this one
 * transform is then applied in turn to the geometry, the position and scale of the state display,
 * and the free child objects, so that they stay together. MUGraphicMeasure supplies the box and
 * the scale it is shown under. The box it keeps is emptied once the geometry has moved, since it
 * describes the graphic before the fitting.
 */
#include "Korvant3D/model/MUGraphicFitting.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/units/TokenMeasurements.h"
#include "platform/jt/JtBBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// An absolute bound, shared by the identity test and the test for moved children; a difference of
// exactly this much already counts as one.
constexpr double tolerance = 1e-6;

DCoordinate3d times(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

bool differs(const DCoordinate3d& a, const DCoordinate3d& b) {
    return std::abs(a.x - b.x) >= tolerance || std::abs(a.y - b.y) >= tolerance ||
           std::abs(a.z - b.z) >= tolerance;
}

// Points are multiplied from the left as rows, so the offset stands in the last row. Only six
// elements are set; the others rely on a default Matrix4d being the identity.
Matrix4d fittingMatrix(const MUGraphicFitting::Transform& fit) {
    Matrix4d matrix;
    matrix(0, 0) = fit.scale.x;
    matrix(1, 1) = fit.scale.y;
    matrix(2, 2) = fit.scale.z;
    matrix(3, 0) = fit.offset.x;
    matrix(3, 1) = fit.offset.y;
    matrix(3, 2) = fit.offset.z;
    return matrix;
}

// Each piece of geometry in the graphic groups takes the fitting after its own placement.
void fitGeometry(const KvObject& node, const Matrix4d& fitting) {
    for (int i = 0; i < node.numChildren(); ++i) {
        JtNode* group = node.child(i);
        // Children of the node that are not graphic groups keep their transforms, and the cast
        // below rests on this test.
        if (!group || !group->isA(KvGraphic::classType()))
            continue;
        auto& graphic = static_cast<KvGraphic&>(*group);
        for (int j = 0; j < graphic.numChildren(); ++j)
            if (JtNode* piece = graphic.child(j))
                setNodeTransform(*piece, getNodeTransform(*piece).mult(fitting));
    }
}

// The state display in use stays where it stood on the graphic.
void fitStateDisplay(GraphObject& object, const MUGraphicFitting::Transform& fit) {
    auto* setting =
        dynamic_cast<Attr<StateSettings>*>(object.attribute(GraphObject::stateSettingsAttribute));
    // Type 0 means that no state display is in use. Leaving here also keeps the subtraction below
    // from wrapping around.
    if (!setting || setting->value().type == 0)
        return;
    StateSettings states = setting->value();
    // Types count from 1 and the lists from 0, so type 2 uses positions[1] and scales[1]. Each
    // list is checked on its own, as either may be too short.
    const std::size_t current = states.type - 1u;
    if (current < states.positions.size())
        states.positions[current] = fit.apply(states.positions[current]);
    if (current < states.scales.size())
        states.scales[current] = times(states.scales[current], fit.scale);
    setting->set(states);
}

// A value within the tolerance of the old one is not written, so children the fitting does not
// move see no change of their attributes.
void setWhenMoved(GraphObject& object, int index, const DCoordinate3d& value) {
    auto* setting = dynamic_cast<Attribute_Coordinate*>(object.attribute(index));
    if (setting && differs(setting->value(), value))
        setting->set(value);
}

// 3D objects of their own inside the MU (none of a core object, no path handles) go along.
void fitFreeChildren(GraphObject& object, const MUGraphicFitting::Transform& fit) {
    // Only direct children are visited: they take position and scale from the fitting, and their
    // rotation is left as it is.
    for (GraphObject* child = object.firstChild(); child; child = child->nextSibling()) {
        if (!child->sceneNode() || !child->sceneNode()->isUnbound() ||
            child->isKindOf(PathTool::myClass))
            continue;
        if (const auto* position = dynamic_cast<const Attribute_Coordinate*>(
                child->attribute(GraphObject::positionAttribute)))
            setWhenMoved(*child, GraphObject::positionAttribute, fit.apply(position->value()));
        if (const auto* scale = dynamic_cast<const Attribute_Coordinate*>(
                child->attribute(GraphObject::scaleAttribute)))
            setWhenMoved(*child, GraphObject::scaleAttribute, times(scale->value(), fit.scale));
    }
}

} // namespace

bool MUGraphicFitting::Transform::isIdentity() const {
    return !differs(scale, {1, 1, 1}) && !differs(offset, {});
}

DCoordinate3d MUGraphicFitting::Transform::apply(const DCoordinate3d& point) const {
    return {scale.x * point.x + offset.x, scale.y * point.y + offset.y,
            scale.z * point.z + offset.z};
}

// Each axis is solved on its own. With a graphic from -1 to 3 along x, a unit of length 2, a
// booking point fraction of 0.5 and a measuring scale of 1, the scale is 2 / 4 = 0.5 and the
// offset -1 - 0.5 * -1 = -0.5; so -1 lands at -1 and 3 at 1, the ends of the unit's box.
MUGraphicFitting::Transform MUGraphicFitting::fitBox(const JtBBox& graphic,
                                                     const TokenMeasurements& unit,
                                                     const DCoordinate3d& measuringScale) {
    // The unit's box, from its booking point at the origin: x runs back from the front, y and z
    // up from the booking point's fractions.
    const std::array<double, 3> sizes{unit.length, unit.width, unit.height};
    // This reverses MUGraphicMeasure::fromBox: the length fraction there is high / size, so the
    // low end is (fraction - 1) * length, while the fractions of y and z are -low / size.
    const std::array<double, 3> unitLow{(unit.bookPntLRel - 1) * unit.length,
                                        -unit.bookPntWRel * unit.width,
                                        -unit.bookPntHRel * unit.height};
    const std::array<double, 3> shown{measuringScale.x, measuringScale.y, measuringScale.z};
    std::array<double, 3> scale{};
    std::array<double, 3> offset{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Widened to the origin just as fromBox does it; otherwise a graphic measured as the
        // unit's size would not come out as fitting.
        const double low = std::min(graphic.min[axis], 0.0);
        const double extent = std::max(graphic.max[axis], 0.0) - low;
        // A scale of 0 cannot be divided out and is taken as 1.
        const double divisor = shown[axis] != 0 ? shown[axis] : 1;
        scale[axis] = extent > 0 ? sizes[axis] / divisor / extent : 1;
        // Chosen so that the low end of the graphic lands on the low end of the unit, also on a
        // flat axis with scale 1.
        offset[axis] = unitLow[axis] / divisor - scale[axis] * low;
    }
    return {{scale[0], scale[1], scale[2]}, {offset[0], offset[1], offset[2]}};
}

// On failure the caller's transform is untouched. On the way the measured box may be stored in the
// object's settings.
bool MUGraphicFitting::getMUFittingTransform(GraphObject& object, Transform& out) {
    const TokenMeasurements* unit = VantrixAPI::getMUMeasurements(object.coreObject());
    JtBBox box;
    if (!unit || !MUGraphicMeasure::currentGraphicBox(object, box))
        return false;
    out = fitBox(box, *unit, MUGraphicMeasure::measuringScale(object));
    return true;
}

bool MUGraphicFitting::fitGraphicToMUSize(GraphObject& object) {
    Transform fit;
    if (!getMUFittingTransform(object, fit) || fit.isIdentity() || !object.sceneNode())
        return false;
    // Once the object has taken its own graphics it has changed, so the result is true even if the
    // second calculation finds nothing left to fit.
    if (!object.hasOwnGraphics()) {
        object.takeOwnGraphics();
        // Taking them is a change of the graphic, which may have fitted the copy already.
        if (!getMUFittingTransform(object, fit) || fit.isIdentity())
            return true;
    }
    fitGeometry(*object.sceneNode(), fittingMatrix(fit));
    if (Attribute_GraphicSettings* settings = MUGraphicMeasure::graphicSettings(object))
        settings->storeBox({});
    OptViewList::rebuildObjectScenes(object);
    OptViewList::requestRedraw();
    fitStateDisplay(object, fit);
    fitFreeChildren(object, fit);
    return true;
}
