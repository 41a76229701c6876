/*
 * Runs the drawing of a poly-curve with the mouse, from the first click to the finished or
 * discarded object. begin installs the drawing as the current mouse grab; take turns input into
 * commands for the owner, and handle acts on those commands through move, click or abort. The
 * curve's points are pixels relative to the owner's position, and the last one carries the segment
 * still being drawn. state_ tells which value of that segment follows the pointer. Once ended_ is
 * set the drawing counts as dead, even while it is still the current grab.
 */
#include "KorvantCore/graphics/CurveDrawing.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/ConCtrlVisitor.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PendingSegmentFit.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <cmath>
#include <cstdlib>
#include <optional>

using Settings = PolyCurveDefaultsSettings;

namespace {

// A radius this large (pixels) means the pointer lay on the arc's tangent.
constexpr double tangentRadius = 40000;

bool held(const ObjCommand& event, std::uint32_t flag) {
    return (event.mouseFlags() & flag) != 0;
}

std::int32_t pixel(double value) {
    return CurveMath::roundToPixel(value);
}

void repaint(const Network& frame) {
    if (const FrameWindowRecord* record = frame.windowRecord())
        record->view->invalidate();
}

// The tolerance applies to the number of steps, not to the angle, so it is equally strict for
// small and large multiples. It also accepts a quotient just below a whole number, which a
// remainder would not.
bool isMultipleOf(double angle, double step) {
    const double steps = angle / step;
    return std::fabs(steps - std::round(steps)) < CurveMath::tolerance;
}

// The height in metres of a curve object's first or last point; none for other objects.
std::optional<double> curveEndHeight(const NwObj& object, bool first) {
    const auto* node = dynamic_cast<const NwPolyNode*>(&object);
    const PolyCurve* curve = node ? node->curve() : nullptr;
    if (!curve || curve->points().empty())
        return std::nullopt;
    const PolyCurvePointArray& points = curve->points();
    const PolyCurvePoint& end = first ? points[0] : points.back();
    // With a scale of 0.05, a base of 1 and z = 20 the height is 2. start and fixDrawnSegment go
    // the other way: (2 - 1) / 0.05 = 20.
    return end.coord.z * curve->frameScale() + curve->drawingBaseHeight();
}

} // namespace

// Null also when another kind of grab is running, or when this one has ended but has not been
// released yet.
CurveDrawing* CurveDrawing::current() {
    auto* drawing = dynamic_cast<CurveDrawing*>(MouseGrab::current());
    return drawing && drawing->isAlive() ? drawing : nullptr;
}

// take reports the end by its return value. A drawing ended through one of the static calls has no
// such return, so they release the grab here.
void CurveDrawing::releaseIfOver() {
    auto* drawing = dynamic_cast<CurveDrawing*>(MouseGrab::current());
    if (drawing && !drawing->isAlive())
        MouseGrab::cancelCurrent();
}

// The frame must have a window record; begin checks this before it constructs the drawing.
CurveDrawing::CurveDrawing(NwPolyNode& owner, Network& frame)
    : FrameMouseGrab(frame, *frame.windowRecord()->view), owner_(owner.getObjLink()) {}

CurveDrawing::~CurveDrawing() {
    owner_->forgetIt();
}

// The owner is asked from its link each time and may be null. Most methods below use it unchecked
// and rely on isAlive or on a check of curve() made before them.
NwPolyNode* CurveDrawing::owner() const {
    OLObject* object = owner_->getOLObject();
    return object ? static_cast<NwPolyNode*>(object) : nullptr;
}

PolyCurve* CurveDrawing::curve() const {
    NwPolyNode* node = owner();
    return node ? node->curve() : nullptr;
}

bool CurveDrawing::isAlive() const {
    return !ended_ && FrameMouseGrab::isAlive() && curve();
}

// Does nothing for a curve without an owner, for a frame without a window or while another curve
// is being drawn.
void CurveDrawing::begin(PolyCurve& curve, Network& frame, const ObjCommand& click) {
    NwPolyNode* node = curve.owner();
    if (!node || !frame.windowRecord() || current())
        return;
    auto drawing = std::make_unique<CurveDrawing>(*node, frame);
    // The reference is taken before the move, which leaves the unique_ptr empty; the grab then
    // owns the drawing.
    CurveDrawing& started = *drawing;
    MouseGrab::begin(std::move(drawing));
    started.start(click);
}

NwObj::Pair CurveDrawing::anchor() const {
    const NwPolyNode* node = owner();
    return {node->positionX(), node->positionY()};
}

// These classes are drawn with straight segments: start leaves them in that phase and
// switchArcMode returns at once for them. The class itself is compared, so a class derived from
// one of them does not count.
bool CurveDrawing::isSpecialClass() const {
    const XQHRuntimeClass* ownerClass = owner()->getClass();
    return ownerClass == NwCorner::Class() || ownerClass == NwTurnTable::Class() ||
           ownerClass == NwTurnplate::Class() || ownerClass == NwConverter::Class();
}

// For an owner that is not a pipe the object must be a node but neither a connector of class NwArc
// nor a frame. A pipe takes fluid objects and pipes, and one further class that depends on the
// end. The callers cast an accepted object to BaseNode, so a class added here must derive from it.
bool CurveDrawing::mayConnect(const NwObj& object, bool atStart) const {
    if (&object == owner())
        return false;
    if (!owner()->isKindOf(NwPipe::Class()))
        return object.isKindOf(BaseNode::Class()) && !object.isKindOf(NwArc::Class()) &&
               !object.isKindOf(Network::Class());
    const XQHRuntimeClass* objectClass = object.getClass();
    return object.isKindOf(NwFluidObj::Class()) || objectClass == NwPipe::Class() ||
           objectClass == (atStart ? NwDePortioner::Class() : NwPortioner::Class());
}

void CurveDrawing::start(const ObjCommand& click) {
    NwPolyNode& node = *owner();
    PolyCurve& drawn = *curve();
    Network& shown = *frame();
    Settings& settings = Settings::current();
    const double scale = drawn.frameScale();
    state_ = ArcEditingState::StraightSegment;
    connectAtEnd_ = true;
    // A curve without local segments gets empty ones of its own to draw into; those of a curve
    // that has them are replaced later, when a point is fixed.
    if (!drawn.isLocal(PolyCurve::localSegments))
        drawn.ownSegments() = PolycurveData();
    PolyCurvePointArray& points = drawn.editablePoints();
    // The drawing begins with a single point, which serves as the start of the first pending
    // segment.
    points.resize(1);
    points[0] = PolyCurvePoint();
    points[0].coord.z = (settings.height - drawn.drawingBaseHeight()) / scale;
    settings.startConnected = false;

    NwObj::Pair at = shown.snappedToGrid({click.x, click.y});
    NwObj* found = shown.objectAt(click.x, click.y, true, true, &node);
    if (found && mayConnect(*found, true)) {
        // The curve leaves the object at its exit.
        const std::optional<NwObj::Pair> exit = static_cast<BaseNode*>(found)->endPosition(2);
        if (exit) {
            at = *exit;
            settings.startConnected = true;
            // Stays 0 for a connected object that is not a curve; a curve replaces it below with
            // the heading in which it ends.
            settings.startHeading = 0;
            if (const std::optional<double> height = curveEndHeight(*found, false)) {
                // The cast holds because curveEndHeight gives a value just for an NwPolyNode whose
                // curve has points, so the last index is valid as well.
                const PolyCurvePointArray& theirs =
                    static_cast<const NwPolyNode*>(found)->curve()->points();
                settings.height = *height;
                // The first point was placed at the old height, so its z is worked out again for
                // the height taken over from the joined curve.
                points[0].coord.z = (settings.height - drawn.drawingBaseHeight()) / scale;
                settings.startHeading = theirs.leavingHeadingIn(theirs.lastIndex());
            }
        }
    }
    // The owner moves to the start of the curve, so the first point lies at (0, 0) and later
    // offsets count from here.
    node.setPosition(at.first, at.second, false, true);
    points[0].coord.x = 0;
    points[0].coord.y = 0;
    drawn.pointsEdited();
    // The first move turns this round in switchArcMode: with Ctrl held it goes from the straight
    // segment to an arc, without Ctrl from the arc's tangent back to a straight segment. Either
    // way the dialog is prepared on the way. The special classes simply stay straight.
    state_ = held(click, WindowMessage::controlFlag) || isSpecialClass()
                 ? ArcEditingState::StraightSegment
                 : ArcEditingState::ArcTangent;
    clearRubberBand();
    shown.windowRecord()->view->setCursor(EdgeRects::Cursor::drawing);
    repaint(shown);
}

// With these values at zero paintOver draws nothing.
void CurveDrawing::clearRubberBand() {
    bandX_ = 0;
    bandY_ = 0;
    bandPoint_ = PolyCurvePoint();
}

// Returns true while the drawing goes on. The mouse goes to the owner as commands, and so does
// Escape; Return and Backspace call the methods that the static functions use too.
bool CurveDrawing::take(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::mouseMove:
        sendToOwner(ObjCommand::otherInput, command, WindowMessage::mouseMove);
        break;
    case WindowMessage::leftButtonUp:
        sendToOwner(ObjCommand::drawConnector, command, WindowMessage::leftButtonUp);
        break;
    case WindowMessage::rightButtonDown:
        sendToOwner(ObjCommand::drawConnector, command, WindowMessage::rightButtonDown);
        break;
    case WindowMessage::keyDown:
        if (command.wParam == WindowMessage::escapeKey)
            sendToOwner(ObjCommand::cancelConnector, command, 0);
        else if (command.wParam == WindowMessage::returnKey)
            endFromOutside();
        else if (command.wParam == WindowMessage::backKey)
            removeLastPoint();
        break;
    default:
        // Presses and the other input wait until the curve is done.
        break;
    }
    return !ended_;
}

void CurveDrawing::sendToOwner(std::int32_t kind, const ObjCommand& from, std::uint32_t message) {
    // A copy is changed, so the caller's command keeps its kind and message.
    ObjCommand event = from;
    event.kind = kind;
    event.message = message;
    event.created = frame();
    owner()->executeCommand(event);
}

// After finishDrawing the object has to survive its grab. ended_ is set by then, so a late cancel
// does not reach abort, which would destroy it.
void CurveDrawing::cancel() {
    if (!ended_ && curve())
        abort();
}

void CurveDrawing::handle(ObjCommand& event) {
    switch (event.kind) {
    case ObjCommand::otherInput:
        move(event);
        break;
    case ObjCommand::drawConnector:
        // Clicks of another window than the drawing frame's are not the curve's.
        if (event.window == window())
            click(event);
        break;
    // Sent by removeLastPoint, since the phase and the band still belong to the segment that went
    // with the point.
    case returnToStraightSegment:
        state_ = ArcEditingState::StraightSegment;
        clearRubberBand();
        break;
    case ObjCommand::cancelConnector:
        abort();
        break;
    default:
        return;
    }
    // Kind 0 marks the command as dealt with, also for a click from another window that was
    // ignored; unknown kinds return above and keep theirs.
    event.kind = 0;
}

// Typed values are taken over first, so that the choice of the phase and the pending segment
// already follow them.
void CurveDrawing::move(const ObjCommand& event) {
    PolyCurveDefaultsWindow::takeTypedValues();
    PolyCurve& drawn = *curve();
    const NwObj::Pair origin = anchor();
    double x = event.x - origin.first;
    double y = event.y - origin.second;
    switchArcMode(x, y, held(event, WindowMessage::controlFlag));
    // With the pointer on the owner's position there is no offset to compute from, and the segment
    // keeps its last shape.
    if (pixel(x) != 0 || pixel(y) != 0)
        drawn.computePendingSegment(x, y, state_);
    showInDialog(state_);
    // The band keeps a copy of the last point with its centre, radius and angle, from which
    // paintOver draws without asking the curve.
    bandPoint_ = drawn.points().back();
    bandX_ = x;
    bandY_ = y;
    repaint(*frame());
}

// Ctrl turns a straight segment into an arc; releasing it turns the arc back as long as no click
// has settled part of it. x and y pass by reference through advanceArcState.
void CurveDrawing::switchArcMode(double& x, double& y, bool controlHeld) {
    if (isSpecialClass())
        return;
    PolyCurve& drawn = *curve();
    PolyCurvePointArray& points = drawn.editablePoints();
    const Settings& settings = Settings::current();
    using State = ArcEditingState;
    if (controlHeld) {
        if (state_ != State::StraightSegment)
            return;
        PendingSegmentFit(points, drawn.frameScale(), drawn.drawingBaseHeight(),
                          Settings::current(), KeyboardState::altHeld())
            .makeArcStart(points[points.lastIndex()]);
        // Starting at the tangent lets advanceArcState skip the phases whose values the dialog has
        // fixed.
        state_ = advanceArcState(State::ArcTangent, State::ArcTangent, x, y);
        return;
    }
    // An arc goes on without Ctrl once a click fixed one of its values.
    const bool tangentFixed = settings.isFixed(Settings::fixedArcTangentAngle);
    // A later phase goes back if fixed dialog values alone explain how it was reached. With a
    // fixed tangent, Ctrl leads straight to ArcRadius, so releasing Ctrl undoes it; with a free
    // tangent a click led there, and the arc stays.
    const bool back = state_ == State::ArcTangent || (state_ == State::ArcRadius && tangentFixed) ||
                      (state_ == State::ArcAngle && tangentFixed && settings.isRadiusFixed()) ||
                      (state_ == State::ArcDone && tangentFixed && settings.isRadiusFixed() &&
                       settings.isCenterAngleFixed());
    if (!back)
        return;
    PendingSegmentFit::resetToStraight(points[points.lastIndex()]);
    state_ = advanceArcState(State::StraightSegment, State::StraightSegment, x, y);
}

// Computes and shows the segment for the phase just finished, opens the dialog fields for the next
// one and returns the phase to go on with. A phase whose value is fixed is passed over by calling
// itself again. With tangent and radius fixed, ArcTangent leads to ArcRadius and then to ArcAngle,
// which is returned. The phases only move forward, so this ends at ArcDone at the latest.
ArcEditingState CurveDrawing::advanceArcState(ArcEditingState phase, ArcEditingState next,
                                              double& x, double& y) {
    using State = ArcEditingState;
    curve()->computePendingSegment(x, y, phase);
    showInDialog(phase);
    prepareDialogFor(next);
    const Settings& settings = Settings::current();
    if (next == State::ArcTangent && settings.isFixed(Settings::fixedArcTangentAngle))
        return advanceArcState(State::ArcTangent, State::ArcRadius, x, y);
    if (next == State::ArcRadius && settings.isRadiusFixed())
        return advanceArcState(State::ArcRadius, State::ArcAngle, x, y);
    if (next == State::ArcAngle && (settings.isCenterAngleFixed() || settings.isBowLengthFixed()))
        return advanceArcState(State::ArcAngle, State::ArcDone, x, y);
    return next;
}

void CurveDrawing::click(const ObjCommand& event) {
    using State = ArcEditingState;
    PolyCurve& drawn = *curve();
    Network& shown = *frame();
    Settings& settings = Settings::current();
    const NwObj::Pair origin = anchor();
    // Copies, because switchArcMode takes them by reference and the stored band is not to change
    // here.
    double bandX = bandX_;
    double bandY = bandY_;
    // Ctrl may have changed since the last move, so the phase is brought up to date before the
    // click is judged.
    switchArcMode(bandX, bandY, held(event, WindowMessage::controlFlag));
    bool finish = false;
    bool appended = false;
    const bool rightClick = event.message == WindowMessage::rightButtonDown;
    if (rightClick) {
        // A right click ends the curve at its last fixed point and adds none.
        finish = true;
    } else {
        const DCoordinate3d& last = drawn.points().back().coord;
        const NwObj::Pair lastAt = {origin.first + pixel(last.x), origin.second + pixel(last.y)};
        if (held(event, WindowMessage::shiftFlag) &&
            (state_ == State::StraightSegment || state_ == State::ArcRadius)) {
            // Shift binds the segment to the nearer axis through the last point.
            const bool horizontal =
                std::abs(event.x - lastAt.first) >= std::abs(event.y - lastAt.second);
            // From a last point at (100, 100) a click at (150, 120) is 50 across and 20 down, so
            // it becomes (150, 100). Such a point is not snapped to the grid.
            const NwObj::Pair bound = horizontal ? NwObj::Pair{event.x, lastAt.second}
                                                 : NwObj::Pair{lastAt.first, event.y};
            appended = fixDrawnSegment(bound.first - origin.first, bound.second - origin.second);
        } else {
            NwObj::Pair point = {event.x, event.y};
            // Only a straight segment can join an object at its entry; an arc's end is taken where
            // it falls.
            if (state_ == State::StraightSegment)
                if (NwObj* found = shown.objectAt(event.x, event.y, true, true, owner());
                    found && mayConnect(*found, false))
                    if (const std::optional<NwObj::Pair> entry =
                            static_cast<BaseNode*>(found)->endPosition(1)) {
                        settings.startConnected = false;
                        point = *entry;
                        // Joining ends the curve, and it also makes snapDrawPoint move the entry
                        // by no more than a pixel.
                        finish = true;
                        // The last segment climbs to the joined curve's start.
                        if (const std::optional<double> height = curveEndHeight(*found, true))
                            settings.height = *height;
                    }
            point = snapDrawPoint(point, finish);
            // A click on the last point would make a segment without length, so no point is added;
            // the drawing still ends if finish is set.
            if (point == lastAt)
                clearRubberBand();
            else
                appended =
                    fixDrawnSegment(point.first - origin.first, point.second - origin.second);
        }
    }
    const std::int32_t count = drawn.points().size();
    const XQHRuntimeClass* ownerClass = owner()->getClass();
    // A turntable, a turnplate or a converter is complete with one segment, which is two points,
    // and a corner with two segments, which is three. The count is taken after the click, so a
    // point just added is included.
    if (finish ||
        (count == 2 && (ownerClass == NwTurnTable::Class() || ownerClass == NwTurnplate::Class() ||
                        ownerClass == NwConverter::Class())) ||
        (count == 3 && ownerClass == NwCorner::Class())) {
        finishDrawing(appended, rightClick);
        return;
    }
    if (appended) {
        clearRubberBand();
        repaint(shown);
        // The next segment: a corner's second one runs at the corner's angle.
        if (ownerClass == NwCorner::Class())
            PolyCurveDefaultsWindow::fixCornerLine();
        else
            prepareDialogFor(State::StraightSegment);
        return;
    }
    // Only a value of the arc was fixed: the band follows the pointer on from there.
    ObjCommand moved = event;
    move(moved);
}

void CurveDrawing::showInDialog(ArcEditingState state) const {
    const PolyCurve& drawn = *curve();
    const PolyCurvePoint& last = drawn.points().back();
    const double scale = drawn.frameScale();
    // Scaled to metres like the rise below: a length of 5 with a rise of 3 is shown as 4 over
    // ground.
    double length = last.length * scale;
    // Below the base as above it: a negative rise must not leave a root of a negative number.
    const double rise = std::fabs(Settings::current().height - drawn.drawingBaseHeight());
    // The dialog shows the length over ground.
    if (length > rise)
        length = std::sqrt(length * length - rise * rise);
    // A straight segment has no radius, and -1 is passed in its place.
    const double radius = state == ArcEditingState::StraightSegment ? -1 : last.radius * scale;
    PolyCurveDefaultsWindow::showSegment(length, last.directionAngle, radius, last.arcAngle, state);
}

void CurveDrawing::prepareDialogFor(ArcEditingState next) const {
    const PolyCurvePointArray& points = curve()->points();
    // With two points the first one describes the segment before the pending one, so this tells
    // whether the second segment follows an arc.
    const bool lineAfterArc = points.size() == 2 && points[0].isArc();
    PolyCurveDefaultsWindow::prepareFields(next, points.size(), lineAfterArc);
}

// Takes a click at an offset from the owner and returns true when it completes the segment and
// adds a point. A straight segment needs one click. An arc needs up to three, for its tangent, its
// radius and its angle, and fewer when the dialog has fixed some of them; false means that the
// phase moved on or stayed.
bool CurveDrawing::fixDrawnSegment(double x, double y) {
    using State = ArcEditingState;
    PolyCurve& drawn = *curve();
    switch (state_) {
    case State::StraightSegment:
        drawn.computePendingSegment(x, y, State::StraightSegment);
        showInDialog(State::StraightSegment);
        prepareDialogFor(State::ArcDone);
        state_ = State::ArcDone;
        break;
    case State::ArcTangent:
        state_ = advanceArcState(State::ArcTangent, State::ArcRadius, x, y);
        break;
    case State::ArcRadius:
        state_ = advanceArcState(State::ArcRadius, State::ArcAngle, x, y);
        // Such an arc is practically straight, so the click is refused with a beep. Setting the
        // phase back also overrides an ArcDone that a fixed angle may have brought, and no point
        // is added.
        if (drawn.points().back().radius >= tangentRadius) {
            UiApplication::beep();
            state_ = State::ArcRadius;
            prepareDialogFor(State::ArcTangent);
        }
        break;
    case State::ArcAngle:
    case State::ArcDone:
        drawn.computePendingSegment(x, y, state_);
        showInDialog(state_);
        prepareDialogFor(State::ArcDone);
        state_ = State::ArcDone;
        break;
    case State::NoEditing:
        break;
    }
    // Checked after the switch because an arc phase can jump here too: with radius and angle
    // fixed, the click that sets the tangent already completes the arc.
    if (state_ != State::ArcDone)
        return false;
    const double scale = drawn.frameScale();
    PolyCurvePointArray& points = drawn.editablePoints();
    PolyCurvePoint next;
    // The new point takes its height from the settings, so a height typed for this segment applies
    // at its end.
    next.coord = {x, y, (Settings::current().height - drawn.drawingBaseHeight()) / scale};
    points.append(next);
    const std::int32_t previous = points.lastIndex() - 1;
    // A segment's shape is kept in the point it starts from, so the heading goes to the point
    // before the new one.
    points[previous].setHeading(points.segmentStartHeading(previous));
    // The stored segments are derived again from the whole list of points, so points and segments
    // must not be changed apart from each other.
    drawn.ownSegments() = drawn.segmentsFromDisplayPoints(points, scale);
    drawn.pointsEdited();
    // The next segment starts out straight; the next move with Ctrl held makes it an arc.
    state_ = State::StraightSegment;
    return true;
}

NwObj::Pair CurveDrawing::snapDrawPoint(NwObj::Pair point, bool nearOnly) const {
    const Settings& settings = Settings::current();
    // A fixed length would be changed by snapping, and Alt switches the grid off for the moment.
    if (settings.isFixed(Settings::fixedLineLength) || KeyboardState::altHeld())
        return point;
    const Network& shown = *frame();
    const NwObj::Pair snapped = shown.snappedToGrid(point);
    const auto snap = [&](NwObj::Pair at) {
        // Each axis is judged for itself: if the grid gives (20, 20) for (21, 27), the result is
        // (20, 27), because only x is within one pixel.
        if (!nearOnly)
            return snapped;
        // Only a point within a pixel of the grid goes onto it.
        return NwObj::Pair{std::abs(snapped.first - at.first) <= 1 ? snapped.first : at.first,
                           std::abs(snapped.second - at.second) <= 1 ? snapped.second : at.second};
    };
    const PolyCurvePointArray& points = curve()->points();
    const std::int32_t last = points.lastIndex();
    // A segment after an arc or after a joined object has its direction given by what comes before
    // it, as a fixed line angle gives it.
    const bool afterArc = last > 0 && points[last - 1].isArc();
    const bool onConnector = last == 0 && settings.startConnected;
    if (!settings.isFixed(Settings::fixedLineAngle) && !afterArc && !onConnector)
        return snap(point);
    // A segment whose direction is given snaps only when it runs along the grid.
    const PredestSettings& grid = Preferences::record();
    const NwObj::Pair origin = anchor();
    const std::int32_t lastX = origin.first + pixel(points[last].coord.x);
    const std::int32_t lastY = origin.second + pixel(points[last].coord.y);
    // The remainder is 0 when the last point lies on a grid line. A grid width of 0 or less also
    // gives 0 and avoids the division.
    const std::int32_t f = grid.gridX > 0 ? lastX % grid.gridX : 0;
    const std::int32_t g = grid.gridY > 0 ? lastY % grid.gridY : 0;
    const double heading = points.leavingHeadingIn(last);
    // With a grid of 20, a last point at (37, 40) and heading 0 the row fits, since 40 % 20 = 0,
    // and the point snaps. At (37, 45) the remainders are 17 and 5, and the point stays on its
    // line. A diagonal needs both remainders to be 0.
    const bool alongGrid = (isMultipleOf(heading, CurveMath::pi) && g == 0) ||
                           (isMultipleOf(heading, CurveMath::pi / 2) && f == 0) ||
                           (isMultipleOf(heading, CurveMath::pi / 4) && f == 0 && g == 0);
    return alongGrid ? snap(point) : point;
}

void CurveDrawing::finishDrawing(bool appended, bool rightClick) {
    NwPolyNode& node = *owner();
    PolyCurve& drawn = *curve();
    Network& shown = *frame();
    PolyCurvePointArray& points = drawn.editablePoints();
    // The last point still carries the pending segment that followed the pointer. No segment
    // starts there in the finished curve, so that shape is dropped.
    PendingSegmentFit::resetToStraight(points[points.lastIndex()]);
    drawn.pointsEdited();
    // Ended before the derived objects and the constructor controls are reached: for code they
    // run, current() is already null and a cancel no longer destroys the object.
    endGrab();
    node.propagateToDerivatives();
    // connectAtEnd_ is cleared after the pass, so the controls run once for a drawing.
    if (connectAtEnd_) {
        ConCtrlVisitor().visitWithDerivatives(node);
        connectAtEnd_ = false;
    }
    if (appended || rightClick)
        node.invalidateCurveArea();
    drawn.notify3DEngine();
    // The window record is asked for again, since a constructor control may have closed the
    // window.
    if (shown.windowRecord())
        shown.windowRecord()->view->setCursor(EdgeRects::Cursor::arrow);
    repaint(shown);
    PolyCurveDefaultsWindow::closeAfterDrawing();
}

void CurveDrawing::endGrab() {
    ended_ = true;
}

void CurveDrawing::abort() {
    Network* shown = frame();
    if (shown && shown->windowRecord())
        shown->windowRecord()->view->setCursor(EdgeRects::Cursor::arrow);
    // Set before the owner is destroyed, so that a cancel arriving meanwhile does not start a
    // second abort. Afterwards owner() must not be used unchecked.
    endGrab();
    // The object was made for this drawing: it goes with it.
    if (NwPolyNode* node = owner())
        node->destroyNow();
    if (shown)
        repaint(*shown);
    PolyCurveDefaultsWindow::closeAfterDrawing();
}

void CurveDrawing::deleteLastDrawnPoint() {
    if (CurveDrawing* drawing = current())
        drawing->removeLastPoint();
    // Removing the first point aborts the drawing outside take, so the dead grab is released here.
    releaseIfOver();
}

void CurveDrawing::removeLastPoint() {
    Network* shown = frame();
    if (!curve() || !shown || !shown->windowRecord())
        return;
    PolyCurve& drawn = *curve();
    PolyCurvePointArray& points = drawn.editablePoints();
    // There is at least one point while the drawing lives, so the size does not fall below 0. The
    // pending segment has no point of its own; this removes the last fixed one.
    points.resize(points.size() - 1);
    // Without a start point there is nothing left to draw from, so the object is discarded as with
    // Escape.
    if (points.empty()) {
        drawn.pointsEdited();
        abort();
        return;
    }
    // This point began the segment that was just removed, and it now begins the pending one, which
    // starts straight.
    PendingSegmentFit::resetToStraight(points[points.lastIndex()]);
    ObjCommand back;
    back.kind = returnToStraightSegment;
    back.window = shown->windowRecord()->view;
    owner()->executeCommand(back);
    drawn.ownSegments() = drawn.segmentsFromDisplayPoints(points, drawn.frameScale());
    drawn.pointsEdited();
    repaint(*shown);
}

void CurveDrawing::endCurveDrawing() {
    if (CurveDrawing* drawing = current())
        drawing->endFromOutside();
    releaseIfOver();
}

// Ends the drawing as a right click would if the curve has enough points, else as Escape would,
// which destroys the object. A corner needs 3 points, other curves 2.
void CurveDrawing::endFromOutside() {
    Network* shown = frame();
    if (!curve() || !shown || !shown->windowRecord())
        return;
    const bool corner = owner()->getClass() == NwCorner::Class();
    ObjCommand end;
    // handle ignores clicks of another window, so the command has to name the drawing frame's
    // view.
    end.window = shown->windowRecord()->view;
    end.created = shown;
    if (curve()->points().size() < (corner ? 3 : 2)) {
        end.kind = ObjCommand::cancelConnector;
    } else {
        end.kind = ObjCommand::drawConnector;
        end.message = WindowMessage::rightButtonDown;
    }
    owner()->executeCommand(end);
}

void CurveDrawing::paintOver(DeviceContext& dc) const {
    const PolyCurvePoint& from = bandPoint_;
    // This is the state that clearRubberBand leaves. While the first segment is drawn its start is
    // (0, 0) as well, so the pointer's offset has to be tested too.
    if (pixel(bandX_) == 0 && pixel(bandY_) == 0 && pixel(from.coord.x) == 0 &&
        pixel(from.coord.y) == 0)
        return;
    const NwObj::Pair origin = anchor();
    const DeviceContext::Point start = {origin.first + pixel(from.coord.x),
                                        origin.second + pixel(from.coord.y)};
    const DeviceContext::Point end = {origin.first + pixel(bandX_), origin.second + pixel(bandY_)};
    // Inverting keeps the band visible on light and dark ground alike.
    dc.setMixMode(DeviceContext::invertPixels);
    dc.setPen(DeviceContext::solid, 1, 0x000000);
    dc.setNoBrush();
    if (state_ == ArcEditingState::StraightSegment || state_ == ArcEditingState::ArcTangent) {
        dc.line(start, end);
    } else {
        // The centre is an offset from the owner like the points, and the circle is passed as the
        // box from centre minus radius to centre plus radius.
        const std::int32_t cx = origin.first + pixel(from.center.x);
        const std::int32_t cy = origin.second + pixel(from.center.y);
        const std::int32_t r = pixel(from.radius);
        // While the radius follows the pointer there is no swept angle yet, and more than a full
        // turn cannot be told from a circle. The same point as start and end then stands for the
        // whole circle.
        const bool whole =
            state_ == ArcEditingState::ArcRadius || std::fabs(from.arcAngle) > CurveMath::twoPi;
        // The context draws counter-clockwise on the screen; a clockwise arc runs back from
        // its end.
        if (whole)
            dc.arc(cx - r, cy - r, cx + r, cy + r, start, start);
        else if (from.arcAngle <= -CurveMath::tolerance)
            dc.arc(cx - r, cy - r, cx + r, cy + r, start, end);
        else
            dc.arc(cx - r, cy - r, cx + r, cy + r, end, start);
    }
    // The mode stays set in the context, so it is put back for whatever is drawn next.
    dc.setMixMode(DeviceContext::copyPen);
}
