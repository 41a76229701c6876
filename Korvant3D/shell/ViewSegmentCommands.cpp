/*
 * Offers commands on the poly-curve of one selected extrusion: opening its segments table and
 * reversing its direction. The command table links each id to a handler and a state function, and
 * both look the selection up again through the same helper, so a handler does nothing when the
 * selection no longer fits. Reversal changes the curve's data and also shifts the object's
 * position, because the curve then starts from its former end.
 */
#include "Korvant3D/shell/ViewSegmentCommands.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/ExtrusionSegmentsOwner.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"

#include <cmath>
#include <memory>

namespace {

using State = CSrcView::CommandState;

// One selected whole object with a core object that is a length-oriented object.
ExtrusionObject* selectedExtrusion(const CSrcView& window) {
    // The class check must come before the cast below, which is unchecked.
    GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    if (!selected || !selected->coreObject() || !selected->isKindOf(ExtrusionObject::myClass))
        return nullptr;
    return static_cast<ExtrusionObject*>(selected);
}

State reverseState(const CSrcView& window, unsigned) {
    // The first value enables the command, the second is its check mark, which neither command
    // uses. Reversing also needs a selection without locked objects.
    return {selectedExtrusion(window) && !window.view()->selectionHasLockedObject(), false};
}

State editState(const CSrcView& window, unsigned) {
    return {selectedExtrusion(window) != nullptr, false};
}

void edit(CSrcView& window, unsigned) {
    if (ExtrusionObject* object = selectedExtrusion(window))
        ViewSegmentCommands::editSegments(window, *object);
}

void reverse(CSrcView& window, unsigned) {
    if (ExtrusionObject* object = selectedExtrusion(window))
        ViewSegmentCommands::reverseSegments(*object);
}

// Each row gives the first and last id of a range, then handler and state function. The qualified
// names are the class's ids, the plain ones the functions above.
constexpr View3DCommand segmentCommands[] = {
    {ViewSegmentCommands::reverse, ViewSegmentCommands::reverse, reverse, reverseState},
    {ViewSegmentCommands::edit, ViewSegmentCommands::edit, edit, editState},
    // Append and show the segments; show a connector's corner points.
    {35208, 35209, nullptr, nullptr},
    {35212, 35212, nullptr, nullptr},
};

} // namespace

std::span<const View3DCommand> ViewSegmentCommands::table() {
    return segmentCommands;
}

DCoordinate3d ViewSegmentCommands::placedOffset(const DCoordinate3d& offset,
                                                const DCoordinate3d& scale, int mirror,
                                                double angle, const DCoordinate3d& axis) {
    // Bits 1, 2 and 4 of the mirror value negate x, y and z; 5 mirrors x and z.
    const DCoordinate3d m{(mirror & 1) ? -scale.x : scale.x, (mirror & 2) ? -scale.y : scale.y,
                          (mirror & 4) ? -scale.z : scale.z};
    const DCoordinate3d v{m.x * offset.x, m.y * offset.y, m.z * offset.z};
    // Rodrigues' formula with the axis as stored.
    const double c = std::cos(angle);
    // For offset (2, 0, 0), scale 1, no mirroring and 90 degrees about (0, 0, 1), the cross
    // product is (0, 2, 0) and the result (0, 2, 0). The axis is not normalised here, so it must
    // have length 1 for a pure rotation.
    const double s = std::sin(angle);
    const DCoordinate3d& u = axis;
    const double along = (1 - c) * (u.x * v.x + u.y * v.y + u.z * v.z);
    const DCoordinate3d cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    return {c * v.x + along * u.x + s * cross.x, c * v.y + along * u.y + s * cross.y,
            c * v.z + along * u.z + s * cross.z};
}

void ViewSegmentCommands::reverseSegments(ExtrusionObject& object) {
    PolycurveData segments = object.segments();
    DCoordinate3d offset;
    // Reverses the local copy and fills in the offset; the object gets the new curve only at the
    // end.
    segments.reverse(offset);
    const ObjectSetting<Attribute_Coordinate> position(&object, GraphObject::positionAttribute);
    const ObjectSetting<Attribute_Coordinate> scale(&object, GraphObject::scaleAttribute);
    const ObjectSetting<Attribute_Rotation> rotation(&object, GraphObject::rotationAttribute);
    const ObjectSetting<Attribute_Int> mirror(&object, GraphObject::mirrorAttribute);
    if (position) {
        // Without a rotation, scale or mirror setting the defaults stand in: a default
        // AxisRotation, scale 1 on each axis, and no mirroring.
        const AxisRotation turn = rotation ? rotation.value() : AxisRotation{};
        const DCoordinate3d moved =
            placedOffset(offset, scale ? scale.value() : DCoordinate3d{1, 1, 1},
                         mirror ? mirror.value() : 0, turn.angle, turn.axis);
        const DCoordinate3d& at = position.value();
        position.set({at.x + moved.x, at.y + moved.y, at.z + moved.z});
    }
    object.setSegments(segments);
}

CPolyCurveSegments* ViewSegmentCommands::editSegments(CSrcView& window, ExtrusionObject& object) {
    if (!object.coreObject())
        return nullptr;
    // The owner object is handed over to the table.
    return CPolyCurveSegments::openFor(&window, *object.coreObject(),
                                       std::make_unique<ExtrusionSegmentsOwner>(object), true);
}
