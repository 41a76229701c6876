// The drawing of a new poly-curve in a frame window, point by point: a rubber band shows the
// pending segment from the last point to the pointer, a left click fixes it, Ctrl draws arcs in
// up to three clicks (start direction, radius, swept angle), a click on an object the curve may
// join ends it at that object's connector, and a right click ends it at its last point. Classes
// with a fixed number of segments end by themselves. One drawing at a time; it holds the mouse
// of the frame window, so no simulation event runs between the clicks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"
#include "KorvantCore/graphics/ArcEditingState.h"
#include "KorvantCore/graphics/PolyCurvePoint.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstdint>

class NwPolyNode;
class ObjLink;
class PolyCurve;

class KORVANT_CORE_API CurveDrawing final : public FrameMouseGrab {
public:
    // The event with which the drawn curve goes on with a straight segment; the clicks come as
    // ObjCommand::drawConnector (122) and the abort as ObjCommand::cancelConnector (150).
    static constexpr std::int32_t returnToStraightSegment = 128;

    // The drawing in progress, or null; also null once its frame or its curve went.
    static CurveDrawing* current();
    // The first click on the new owner of the curve, in the frame: the drawing begins there.
    static void begin(PolyCurve& curve, Network& frame, const ObjCommand& click);
    // The last point goes; without points left the new object goes as well.
    static void deleteLastDrawnPoint();
    // Ends the drawing from outside: too short a curve is given up (and its object with it),
    // a longer one finishes at its last point.
    static void endCurveDrawing();

    CurveDrawing(NwPolyNode& owner, Network& frame);
    ~CurveDrawing() override;
    CurveDrawing(const CurveDrawing&) = delete;
    CurveDrawing& operator=(const CurveDrawing&) = delete;

    // Null once the owner is gone.
    PolyCurve* curve() const;
    ArcEditingState state() const { return state_; }
    // An event the owner's curve received while it is drawn: a move (7), a click (122), the
    // return to a straight segment (128) or the abort (150).
    void handle(ObjCommand& event);

    // The window's input becomes the curve's events: moves, left releases and right presses;
    // Escape gives up, Return ends the drawing, Backspace takes the last point back.
    bool take(ObjCommand& command) override;
    void cancel() override;
    bool isAlive() const override;
    // The rubber band, with its pixels inverted.
    void paintOver(DeviceContext& dc) const override;

private:
    NwPolyNode* owner() const;
    // A drawing that ended, or whose frame or curve went, lets go of the mouse.
    static void releaseIfOver();
    // The poly-curve defaults dialog shows the pending segment for the state...
    void showInDialog(ArcEditingState state) const;
    // ... and opens its fields for the next state.
    void prepareDialogFor(ArcEditingState next) const;
    void start(const ObjCommand& click);
    void move(const ObjCommand& event);
    void click(const ObjCommand& event);
    void abort();
    void removeLastPoint();
    void endFromOutside();
    // The owner's position: where the curve's points start.
    NwObj::Pair anchor() const;
    void switchArcMode(double& x, double& y, bool controlHeld);
    ArcEditingState advanceArcState(ArcEditingState phase, ArcEditingState next, double& x,
                                    double& y);
    bool fixDrawnSegment(double x, double y);
    NwObj::Pair snapDrawPoint(NwObj::Pair point, bool nearOnly) const;
    void finishDrawing(bool appended, bool rightClick);
    void endGrab();
    void sendToOwner(std::int32_t kind, const ObjCommand& from, std::uint32_t message);
    void clearRubberBand();
    bool isSpecialClass() const;
    // Whether the owner's curve may start (end) at the object.
    bool mayConnect(const NwObj& object, bool atStart) const;

    ObjLink* owner_;
    ArcEditingState state_ = ArcEditingState::StraightSegment;
    // The pointer relative to the anchor where the rubber band was last shown, and the last
    // point as it was then.
    double bandX_ = 0;
    double bandY_ = 0;
    PolyCurvePoint bandPoint_;
    bool connectAtEnd_ = true;
    bool ended_ = false;
};
