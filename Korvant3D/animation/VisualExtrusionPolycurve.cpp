/*
 * Edits the profile of an extrusion on a working copy of its segments, which the editor changes in
 * place. announceChange gives the copy to the extrusion, and resyncPositions fetches the
 * extrusion's segments back unless the path itself is writing. Handle directions are computed from
 * the copy, so they are set after it has been refreshed. Point 0 is the exception among the
 * points: moving it changes the extrusion's position and leaves the segments alone.
 */
#include "Korvant3D/animation/VisualExtrusionPolycurve.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "KorvantCore/graphics/PolycurveData.h"

namespace {

// Moves closer than this are no moves.
constexpr double leastSquaredMove = 1e-12;

} // namespace

// The editor keeps working on segments_ by its address, so segments_ must stay declared before
// editor_, which is built from it.
VisualExtrusionPolycurve::VisualExtrusionPolycurve(ExtrusionObject& extrusion)
    : VisualAttributes(profileKind, profileColour, pathName,
                       extrusion.attribute(ExtrusionObject::extSegmentsAttribute)),
      extrusion_(&extrusion), segments_(extrusion.segments().segments()),
      editor_(&segments_, nullptr, extrusion.baseHeight()) {
    setLineWidth(2.0);
    commitPoints();
    extrusion.setPolycurvePath(this);
}

VisualExtrusionPolycurve::~VisualExtrusionPolycurve() {
    // Only the path's own entry is cleared; the extrusion may already have a newer path.
    if (ExtrusionObject* extrusion = extrusion_.object();
        extrusion && extrusion->polycurvePath() == this)
        extrusion->setPolycurvePath(nullptr);
}

const PolylinePoints* VisualExtrusionPolycurve::points() const {
    points_.clear();
    editor_.absolutePoints(points_);
    return &points_;
}

PolylinePoints VisualExtrusionPolycurve::linePoints() const {
    return drawnPoints(editor_);
}

PolylinePoints VisualExtrusionPolycurve::markerPoints() const {
    return *points();
}

GraphObject* VisualExtrusionPolycurve::getHandleParent() const {
    return extrusion_.object();
}

bool VisualExtrusionPolycurve::handlesMoved(std::span<GraphObject* const> objects) {
    return takeMovedHandles(editor_, objects);
}

int VisualExtrusionPolycurve::appendPoint(const DCoordinate3d& pointer) {
    return extrusion_.object() ? click(editor_, pointer) : -1;
}

void VisualExtrusionPolycurve::removeDataPoint(int index) {
    // When the join is refused nothing is announced; the resync reloads the extrusion's segments
    // and brings the handles back in line with them.
    if (!join(editor_, index)) {
        resyncPositions();
        return;
    }
    announceChange();
}

void VisualExtrusionPolycurve::setPoint(int index, const DCoordinate3d& position) {
    if (index != 0) {
        moveEnd(editor_, index, position);
        return;
    }
    const DCoordinate3d at = editor_.pointAt(0);
    const DCoordinate3d shift{position.x - at.x, position.y - at.y, position.z - at.z};
    // The squared length is compared, so a shift of 1e-7 (squared 1e-14) is ignored and the
    // extrusion's position is not written for mere rounding.
    if (shift.x * shift.x + shift.y * shift.y + shift.z * shift.z >= leastSquaredMove)
        moveExtrusion(shift);
}

void VisualExtrusionPolycurve::moveExtrusion(const DCoordinate3d& shift) {
    ExtrusionObject* extrusion = extrusion_.object();
    auto* position = extrusion ? dynamic_cast<Attribute_Coordinate*>(
                                     extrusion->attribute(GraphObject::positionAttribute))
                               : nullptr;
    if (!position)
        return;
    // The shift is in the profile's frame; the position in that of the extrusion's parent.
    const GraphObject::Matrix4& local = extrusion->getLocalMatrix();
    const DCoordinate3d from = position->value();
    // The shift is multiplied as a row vector, and the matrix's translation is left out because a
    // shift has no place. With local(0, 1) = 1 and the rest of row 0 zero, a shift of (2, 0, 0)
    // adds 2 to y.
    position->set({from.x + shift.x * local(0, 0) + shift.y * local(1, 0) + shift.z * local(2, 0),
                   from.y + shift.x * local(0, 1) + shift.y * local(1, 1) + shift.z * local(2, 1),
                   from.z + shift.x * local(0, 2) + shift.y * local(1, 2) + shift.z * local(2, 2)});
}

void VisualExtrusionPolycurve::createHandle(int index, GraphObject* prototype) {
    // The handle has to exist before it can be turned, as turnHandle looks it up by its index.
    VisualAttributes::createHandle(index, prototype);
    turnHandle(index);
}

double VisualExtrusionPolycurve::leavingDirection(int index) const {
    return PolycurveData(segments_).headingAt(index + 1);
}

void VisualExtrusionPolycurve::turnHandle(int index) {
    GraphObject* object = handle(index);
    auto* rotation =
        object
            ? dynamic_cast<Attribute_Rotation*>(object->attribute(GraphObject::rotationAttribute))
            : nullptr;
    if (!rotation || index >= editor_.pointCount())
        return;
    const AxisRotation turn{AxisRotation::defaultAxis, leavingDirection(index)};
    // An equal rotation is not written again, so a resync that changes no direction sets no
    // attribute.
    if (!(rotation->value() == turn))
        rotation->set(turn);
}

void VisualExtrusionPolycurve::resyncOrientations() {
    const UpdateLock lock(*this);
    const WritingHandle writing(*this);
    for (int i = handleCount() - 1; i >= 0; --i)
        turnHandle(i);
}

bool VisualExtrusionPolycurve::removeLastPoint() {
    if (!editor_.removeLastPoint())
        return false;
    // The extrusion gets the shortened profile before the handles are lined up. The guard below
    // makes resyncPositions keep the working copy instead of loading it again.
    announceChange();
    {
        const WritingHandle writing(*this);
        resyncPositions();
    }
    return true;
}

void VisualExtrusionPolycurve::resyncPositions() {
    // During the path's own write the copy is the newer of the two, and loading the extrusion's
    // segments would undo the edit being announced.
    if (const ExtrusionObject* extrusion = extrusion_.object(); extrusion && !writingHandle())
        segments_ = extrusion->segments().segments();
    VisualAttributes::resyncPositions();
    resyncOrientations();
}

void VisualExtrusionPolycurve::announceChange() {
    ExtrusionObject* extrusion = extrusion_.object();
    if (!extrusion)
        return;
    // The extrusion announces the new profile itself; this path keeps its handles.
    const WritingHandle writing(*this);
    extrusion->setSegments(PolycurveData(segments_));
}
