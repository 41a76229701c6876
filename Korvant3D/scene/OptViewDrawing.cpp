// Drawing a visual path in a view: the pointer object follows the mouse over the grid plane,
// each left click appends a point, a right click or the last point the defaults allow ends the
// drawing, and Backspace takes the last point back.
#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/PolycurvePath.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/InteractionExtend.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"

#include <cmath>

namespace {

// Into [-pi, pi]: the remainder of a whole turn, then one turn more or less.
double reduced(double angle) {
    // fmod keeps the sign of its first argument, so rest lies between minus and plus one whole
    // turn and a single correction is enough. For example 3 * pi / 2 becomes -pi / 2, the same
    // direction the other way round.
    double rest = std::fmod(angle, CurveMath::twoPi);
    if (rest > CurveMath::pi)
        rest -= CurveMath::twoPi;
    else if (rest < -CurveMath::pi)
        rest += CurveMath::twoPi;
    return rest;
}

// The largest turn the core allows the owner's curve; negative for none.
double maximumTurnOf(const GraphObject* owner) {
    // Callers test for a negative result, because 0 is a real limit that allows no turn.
    if (!owner || !owner->coreObject())
        return -1;
    return PolyCurveDefaultsWindow::restrictionOf(*owner->coreObject()).angle;
}

} // namespace

// Places a point at the distance of point from last, in a direction worked out from heading and
// maximumAngle, on the side of the heading on which point lies. Angles are in radians,
// counter-clockwise from the x axis.
DCoordinate3d OptView::limitTurnAngle(double heading, double maximumAngle,
                                      const DCoordinate3d& last, const DCoordinate3d& point) {
    const double dx = point.x - last.x;
    const double dy = point.y - last.y;
    // Length and direction are measured in the xy plane alone; the height of point passes through
    // unchanged.
    const double length = std::hypot(dx, dy);
    // A point on top of last has no usable direction, so pi stands in. The length is then close to
    // zero, which keeps the result next to last whatever the direction.
    const double direction = length < CurveMath::tolerance ? CurveMath::pi : std::atan2(dy, dx);
    // Reducing the difference picks the shorter way round. With a heading of 170 degrees and a
    // direction of -170, the raw difference of -340 becomes 20, a small turn to the left.
    const double turn = reduced(direction - heading);
    const double limited = reduced(turn >= 0 ? heading + maximumAngle : heading - maximumAngle);
    return {last.x + length * std::cos(limited), last.y + length * std::sin(limited), point.z};
}

// Ends the polycurve tool and settles the object made for the drawing: a profile with fewer than
// two points is deleted, another profile's pending object is reported to the core as finished.
void OptView::finishPathCreation() {
    VisualAttributesList* registry = VisualAttributesList::current();
    GraphObject* created = pendingCreatedObject();
    // Cleared ahead of the early return as well, so a later drawing can't finish this object by
    // mistake.
    setPendingCreatedObject(nullptr);
    if (!registry)
        return;
    // A profile that never left its start leaves no extrusion behind, in the model neither.
    PolycurvePath* polycurve = registry->currentPolycurve();
    // Both this and the link below are worked out while the polycurve is still current; after
    // endPolycurveTool nothing here reads the polycurve again.
    const bool profile = polycurve && polycurve->isProfile();
    const GenObjLink<GraphObject> unused(profile && polycurve->visualPath().pointCount() < 2
                                             ? polycurve->visualPath().getHandleParent()
                                             : nullptr);
    registry->endPolycurveTool(this);
    if (GraphObject* extrusion = unused.object()) {
        // An extrusion with a core object is deleted through the core, so that the model loses it
        // too; without one there is just the graph object to delete.
        if (NwObj* core = extrusion->coreObject())
            core->deleteObject();
        else
            extrusion->deleteObject();
    } else if (profile && created && created->coreObject()) {
        // This has to stay an alternative to the deletion above: startChosenExtrusion makes the
        // extrusion itself the pending object, so created may be the very object just deleted.
        VantrixAPI3D::finishObjectCreation(created->coreObject());
    }
    OptViewList::requestRedraw();
}

// Takes back a profile that is too short; otherwise selects the profile's owner and ends the
// drawing as the last click would.
void OptView::endDrawingByRightClick() {
    VisualAttributesList* registry = VisualAttributesList::current();
    PolycurvePath* polycurve = registry ? registry->currentPolycurve() : nullptr;
    // A profile short of the points its class needs is no profile: the drawing is taken back.
    if (polycurve && polycurve->isProfile() &&
        polycurve->visualPath().pointCount() <
            PolyCurveDefaultsSettings::current().restrictionCount) {
        // With a restrictionCount of 4 and three points placed the whole drawing is cancelled;
        // with four it goes on to finishPathCreation. A count of 0 lets a profile of any length
        // pass.
        registry->cancelPolycurve(this);
        OptViewList::requestRedraw();
        return;
    }
    // The owner is looked up and selected before finishPathCreation, because that call ends the
    // tool through which the polycurve is found.
    if (GraphObject* owner = polycurve && polycurve->isProfile()
                                 ? polycurve->visualPath().getHandleParent()
                                 : nullptr)
        selectObject(owner);
    finishPathCreation();
}

// Passes the state of the key on while a polycurve is being drawn; at other times the key has no
// effect here.
void OptView::followArcKey(bool controlHeld) {
    if (VisualAttributesList* registry = VisualAttributesList::current();
        registry && registry->currentPolycurve())
        registry->toggleArcMode(controlHeld);
}

// Switches to arcs as if the key had been reported held, whatever followArcKey passed on before.
void OptView::startArcByControlClick() {
    VisualAttributesList* registry = VisualAttributesList::current();
    PolycurvePath* polycurve = registry ? registry->currentPolycurve() : nullptr;
    if (!polycurve)
        return;
    registry->toggleArcMode(true);
    // The first arc leaves the start towards the pointer.
    if (polycurve->visualPath().pointCount() == 1)
        moveDrawingPointer();
}

// Returns whether a polycurve was there to bend. preTranslateKey hands this result on, so without
// a curve the arrow key counts as not handled.
bool OptView::bendDrawnPolycurve(bool down) {
    VisualAttributesList* registry = VisualAttributesList::current();
    if (!registry || !registry->currentPolycurve())
        return false;
    registry->toggleVerticalArc(down);
    // The pointer is placed again at the unchanged cursor position, so the bend shows without
    // waiting for the mouse to move.
    moveDrawingPointer();
    return true;
}

// Brings the pointer object and the free end of the polycurve to the cursor's point on the grid
// plane. It depends on cursorPosition_ alone, so it can be called again after a change of mode.
void OptView::moveDrawingPointer() {
    // This check is what permits the static_cast below: the top interaction must be an
    // InteractionExtend before its pointer is read.
    if (!interactions_.top().isMemberOf(InteractionExtend::myClass))
        return;
    GraphObject* pointer = static_cast<const InteractionExtend&>(interactions_.top()).pointer();
    DCoordinate3d point;
    if (!pointer || !getGridPlanePoint(cursorPosition_[0], cursorPosition_[1], point))
        return;
    snapPoint(point, {});
    // Set after snapping, so the drawing height from the settings replaces whatever z the grid
    // plane or the snap gave.
    point.z = PolyCurveDefaultsSettings::current().height;
    if (auto* position =
            dynamic_cast<Attribute_Coordinate*>(pointer->attribute(GraphObject::positionAttribute)))
        position->set(pointInFrameOf(pointer->parent(), point));
    VisualAttributesList* registry = VisualAttributesList::current();
    if (PolycurvePath* polycurve = registry ? registry->currentPolycurve() : nullptr) {
        // The same point is converted twice, since the pointer object is placed in its parent's
        // frame while the curve's points are kept in the frame of the curve's owner.
        const DCoordinate3d own = pointInFrameOf(polycurve->visualPath().getHandleParent(), point);
        PolycurveEditor(nullptr, nullptr, 0).snapStartDirection(own);
        polycurve->showPointer(own);
    }
    OptViewList::requestRedraw();
}

// Handles a left click. A plain path takes the snapped point at once. A polycurve first looks for
// an object to end at, then checks the number of points, then the turn, inserts the point and
// finishes if this was the last one.
void OptView::appendDrawnPoint() {
    VisualAttributesList* registry = VisualAttributesList::current();
    VisualAttributes* path = registry ? registry->currentPath() : nullptr;
    DCoordinate3d point;
    if (!path || !getGridPlanePoint(cursorPosition_[0], cursorPosition_[1], point))
        return;
    snapPoint(point, {});
    GraphObject* owner = path->getHandleParent();
    const auto* polycurve = dynamic_cast<PolycurvePath*>(path);
    if (!polycurve) {
        // Paths that aren't polycurves know no limit of points or turn and don't end at objects;
        // they go on until the drawing is ended elsewhere.
        path->insertPoint(pointInFrameOf(owner, point));
        OptViewList::requestRedraw();
        return;
    }
    // Values typed into the defaults window are taken over before the settings are read, so that
    // the click already obeys them.
    PolyCurveDefaultsWindow::takeTypedValues();
    PolyCurveDefaultsSettings& settings = PolyCurveDefaultsSettings::current();
    const int limit = settings.restrictionCount;
    // Counted before the new point goes in; the checks below rely on that, while the last one
    // counts afresh.
    const int points = path->pointCount();
    // A click on another object ends the curve at the side by which it may enter that object,
    // when one more point is allowed, at the object's height when it is a curve object too.
    GraphObject* target = objectAtCursor();
    const bool endsAtTarget = endsDrawingAt(target, owner);
    if (endsAtTarget) {
        settings.startConnected = false;
        const int side = connectionSide(*target, true, point);
        const double height = getConnectionPoint(side, true, *target, object_, point);
        if (target->isKindOf(ExtrusionObject::myClass) || target->isKindOf(CrossingObject::myClass))
            settings.height = height;
        // An end at an object must make up the exact number. With a limit of 4 the click counts
        // when three points exist; with two it is ignored and the drawing goes on. A limit of 0
        // means no limit.
        if (limit > 0 && points + 1 != limit)
            return;
    } else if (limit > 0 && points >= limit) {
        // The curve is already full, so the click ends the drawing without adding its point.
        finishPathCreation();
        return;
    }
    // The segments' headings turn clockwise; the limit counts counter-clockwise.
    const DCoordinate3d own = pointInFrameOf(owner, point);
    const double maximumTurn = maximumTurnOf(owner);
    DCoordinate3d placed = own;
    // At least two points are needed, because a lone start has no segment whose heading the turn
    // could be measured from. A negative maximum means the owner has no restriction.
    if (maximumTurn >= 0 && points > 1) {
        const PolycurveData segments(polycurve->segments());
        placed = limitTurnAngle(-segments.headingAt(segments.count()), maximumTurn,
                                segments.endPoint(), own);
    }
    path->insertPoint(placed);
    // pointCount now includes the new point. With a limit of 4 the fourth click therefore finishes
    // the curve at once, without a fifth.
    if (!endsAtTarget && !(limit > 0 && path->pointCount() >= limit)) {
        OptViewList::requestRedraw();
        return;
    }
    // The finished curve's object stays selected.
    if (owner)
        selectObject(owner);
    finishPathCreation();
}

// Height above the base, rounded to thousandths where that merely removes floating-point residue.
// 0.3 - 0.1 gives 0.19999999999999998 and returns 0.2, while 0.12345 differs from 0.123 by far
// more than 1e-9 and is returned as it is.
double OptView::startHeightAbove(double height, double baseHeight) {
    const double above = height - baseHeight;
    const double thousandths = std::round(above * 1000) / 1000;
    if (std::fabs(thousandths - above) >= 1e-9)
        return above;
    // A tiny negative difference rounds to -0.0, which compares equal to 0 and is returned as
    // plain 0.0.
    return thousandths == 0 ? 0.0 : thousandths;
}

// Creates an object of the class held in clipboardObject_ and starts drawing its curve at point,
// or at the exit of target when one is given. A false result means that no drawing was started.
bool OptView::startChosenExtrusion(const DCoordinate3d& point, GraphObject* target) {
    NwObj* objectClass = clipboardObject_ ? clipboardObject_->coreObject() : nullptr;
    NwObj* shown = object_ ? object_->coreObject() : nullptr;
    VisualAttributesList* registry = VisualAttributesList::current();
    if (!objectClass || !shown || !registry || !VantrixAPI3D::canAdopt(shown, objectClass))
        return false;
    NwObj* receiver = target ? target->coreObject() : nullptr;
    // object_ can't be null here, as shown was read from it. The clicked position goes to the core
    // when the view shows a Network3D; otherwise the core gets none.
    const bool inFrame = object_->isKindOf(Network3D::myClass);
    NwObj* made =
        VantrixAPI3D::createObject(shown, objectClass, receiver, inFrame ? &point : nullptr);
    auto* extrusion =
        dynamic_cast<ExtrusionObject*>(made ? GraphObjectRecord::find(made) : nullptr);
    if (!extrusion)
        return false;
    PolyCurveDefaultsSettings& settings = PolyCurveDefaultsSettings::current();
    // The window is opened before the typed values are taken, with the new extrusion's base height
    // as its starting value.
    if (!settings.dialogOpen)
        PolyCurveDefaultsWindow::open(extrusion->baseHeight(), {}, 0, true);
    PolyCurveDefaultsWindow::takeTypedValues();
    DCoordinate3d start = point;
    // Reset first, so a heading left from an earlier curve doesn't steer this one. It becomes true
    // again below if the target gives a direction.
    settings.startConnected = false;
    if (target) {
        // The curve goes on from the target's exit, in its direction when the target is turned
        // about the vertical alone.
        const int side = connectionSide(*target, false, point);
        const double height = getConnectionPoint(side, false, *target, object_, start);
        const auto* extrudedTarget = dynamic_cast<const ExtrusionObject*>(target);
        // Other kinds of target decide where the curve starts but leave the drawing height as set.
        if (extrudedTarget)
            settings.height = height;
        const auto* rotation = dynamic_cast<const Attribute_Rotation*>(
            target->attribute(GraphObject::rotationAttribute));
        const AxisRotation turn = rotation ? rotation->value() : AxisRotation{};
        // With an axis tilted away from the vertical, one heading in the plane can't describe the
        // target's direction, so the start stays unconnected though its position is still used.
        if (std::fabs(turn.axis.x) <= 1e-6 && std::fabs(turn.axis.y) <= 1e-6) {
            // Headings count clockwise, so a turn about the upward axis is subtracted: 90 degrees
            // about +z gives -pi / 2. About a downward axis the same angle is added.
            double direction = turn.axis.z > 0 ? -turn.angle : turn.angle;
            if (extrudedTarget)
                direction +=
                    extrudedTarget->segments().headingAt(extrudedTarget->segments().count());
            // The side turns the heading clockwise from the high x side, which adds nothing.
            // Leaving by the low y side adds a quarter turn, by the low x side a half, by the high
            // y side three quarters.
            if (side == GraphObject::sideLowX)
                direction += CurveMath::pi;
            else if (side == GraphObject::sideHighY)
                direction += 3 * CurveMath::pi / 2;
            else if (side == GraphObject::sideLowY)
                direction += CurveMath::pi / 2;
            settings.startConnected = true;
            // The sums above can exceed a turn; 3 * pi / 2 is stored as -pi / 2.
            settings.startHeading = reduced(direction);
        }
    }
    if (auto* position = dynamic_cast<Attribute_Coordinate*>(
            extrusion->attribute(GraphObject::positionAttribute)))
        position->set(pointInFrameOf(extrusion->parent(), start));
    // The curve begins as a single segment. The settings hold the height from the same origin as
    // the base height, the segment holds it above the base: 1.5 over a base of 1 is stored as 0.5.
    extrusion->setSegments(PolycurveData(
        {PolycurveSegment{0, 0, 0, startHeightAbove(settings.height, extrusion->baseHeight())}}));
    extrusion->rebuildPath();
    registry->createExtrusionPolycurve(*extrusion);
    registry->startPolycurveTool(object_, 0);
    clearSelection();
    // Remembered so that finishPathCreation can report the object as finished, or leave it alone
    // once it has been deleted as unused.
    setPendingCreatedObject(extrusion);
    OptViewList::requestRedraw();
    return true;
}
