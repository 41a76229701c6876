// A node that can lie along a poly-curve: the base of the length-oriented building blocks, whose
// behaviour lives in their carrier and element. With its curve active the node is drawn and
// placed along the curve instead of through its icon; it keeps the width it is drawn with, and
// hands the length of its line to the element and hears of its changes.
#pragma once

#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/Node.h"

#include <cstdint>
#include <memory>

class MatCarrier;
class MatToken;
class ObjFileReader;
class ObjFileWriter;
class PolyCurve;
class PolycurveData;
class ProdElement;
class Vantrix3dAPI;

class KORVANT_CORE_API NwPolyNode : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    static constexpr double defaultWidth = 1;
    // The width of an object read from a file until loading gives it one.
    static constexpr double unsetWidth = -1;
    // 9463 "Cannot change width."
    static constexpr std::uint32_t widthRefusedMessage = 9463;
    // Handles and the pen lie this far (pixels) outside the curve's bounding rectangle.
    static constexpr std::int32_t iconRectMargin = 5;
    // Outline colours (blue, green, red bytes from low to high) of a station that is blocked,
    // and of one its shift calendar pauses.
    static constexpr std::uint32_t blockedOutlineColor = 0x0000FF;
    static constexpr std::uint32_t pausedOutlineColor = 0xFF0000;

    // Without a template, mode 3 holds nothing and leaves the width unset; the other modes hold
    // both the width (1 m) and the curve switch. A template's curve is copied in the mode.
    NwPolyNode(NwPolyNode* templateObject, int mode);
    ~NwPolyNode() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    void afterLoad(int phase) override;
    // The curve takes the frame's events first: those of its drawing go no further.
    // The context menu's "Edit segments" opens the curve's segments table.
    static constexpr std::int32_t editSegmentsCommand = 34648;
    void executeCommand(ObjCommand& command) override;
    // CurveActive and Width, then Node's members.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // From another curve node its width (the curve switch stays); along the origins the width
    // and segments that a class between holds become this node's own. The look of the curve is
    // not taken from a source.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;
    // The curve's display points are recomputed, and the objects derived from this one gain,
    // keep or lose their curves with this one unless they hold the curve switch, and take its
    // curve's values and its width where they do not hold them.
    void propagateToDerivatives() override;
    // With a curve, the curve in place of the icon.
    void updateDisplay(const DrawRecord& record) override;
    // With a curve, the node is hit on its band.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    // With a curve: its bounding rectangle with the pen and the handles.
    std::optional<Rect> getIconRect(bool scaled) const override;

    // The width the curve is drawn with; own unless it follows the origin's.
    double width() const { return width_; }
    bool ownsWidth() const { return ownWidth_; }
    // A negative width is refused with the message's number.
    bool setWidth(double width, std::uint32_t& message);
    // A width as written or typed: the station's element must find room for its units, then
    // it takes the width, the curve is drawn with it and the derived nodes follow. False with
    // the refusal's message (0: none given).
    bool takeWidth(double width, std::uint32_t& message);
    // The length of the line: the element's, which keeps it.
    double lineLength() const;
    // The positions at which a unit is shown along the line: the curve's animation steps,
    // or without a curve one for each unit of the frame's coordinates that the line is long.
    int animationStepCount() const;
    // Units move along the icon's animation lines, in the events set for them.
    bool usesAnimationLines() const override { return true; }
    bool hasAnimationEvents() const override { return true; }

    // A unit dropped at the frame position: the station takes it at the curve's position
    // nearest to the point, or without a curve where it puts units. The station that took it;
    // null when it did not.
    MatCarrier* acceptUnitAt(MatToken& unit, std::int32_t x, std::int32_t y);

    using NwObj::takeOverFrom;
    // This node takes the place of another curve node: it has a curve exactly when the old one
    // had, and its curve takes what the old curve held and the old segments.
    void takeOverFrom(const NwObj& old);

    // Where connectors meet the curve: its first point for end 1, else its last, in whole pixels
    // from the node, or in the frame; none without a curve. The end position asks for
    // segments as well, and is the node's own without a curve.
    std::optional<Pair> connectorPoint(int end) const;
    using Node::connectorPoint;
    std::optional<Pair> connectorPosition(int end) const;
    std::optional<Pair> endPosition(int end) const override;

    // The curve, null while it is switched off.
    PolyCurve* curve() const { return curve_.get(); }
    bool ownsCurveActive() const { return ownCurveActive_; }
    // Switches the curve on, from the class's curve or with the defaults, or off; the switch
    // becomes the object's own.
    void setCurveActive(bool active);
    // The curve's own copy of the segments, which the derived nodes that share its segments
    // follow; the 3D engine is told.
    void setSegments(const PolycurveData& segments);
    // The 3D counterpart of a node with a curve takes its segments, or inherits its class's,
    // with the rotation centre, and its width and base height, each held or inherited.
    void notify3DEngine();
    // The curve's display points, headings and animation steps after a change of segments or
    // pose.
    void updateCurveGeometry();
    // The frame repaints the node's area with its next pass.
    void invalidateCurveArea();
    // Whether the curve's length gives the node its length; not while a model is read.
    bool transfersCurveLength() const;
    // Moves the position by whole pixels and, in a frame, the coordinates by as many metres,
    // along with the derived objects that share the curve's segments.
    void moveAnchor(double dx, double dy);
    // With a curve whose length goes to the node, the curve is drawn as wide as the node.
    void applyDrawWidth(double width);
    // The curve's angle, resp. mirroring, follows the class's curve again; nothing without one.
    void inheritRotation();
    void inheritMirroring();
    // The outline takes the pen colour, or shows the station blocked or paused (a pause wins).
    void updateOutlineColor();

    // The moved pose turned by the angle about the rotation centre; with `swap` the first two
    // points change places as well.
    virtual void turnBy(double angle, bool swap);
    // The heading at the first point; 0 without a curve.
    virtual double startHeading() const;
    // The point the curve turns about: its first point.
    virtual DCoordinate3d rotationCenter() const;
    // The colour the curve is filled with.
    virtual std::uint32_t fillColor() const;

    // The node's own keys inside its block.
    void writePolyKeys(ObjFileWriter& writer) const;
    bool readPolyKey(ObjFileReader& reader, const char* keyword);

protected:
    // The units the node holds, drawn over its curve: those of the carrier's place.
    virtual void refreshUnitAnimation(const DrawRecord& record);
    // The units on the place of the curve's lane, each with its reference point where its front
    // has come along that lane.
    void drawUnitsOnCurve(const ProdElement& place, std::int32_t lane, const DrawRecord& record);
    // Without its origin the node holds its width, its curve switch and every value of its
    // curve, which it had shared.
    void becomeIndependent() override;

private:
    bool accessPolyMember(std::int32_t id, MemberAccess& request);
    // The name and label at the first point, below the band where it starts across the view,
    // on the side away from the curve.
    void drawLabel(const DrawRecord& record);
    void activateCurve();
    void notify3DEngineOfWidth(Vantrix3dAPI& engine, double width);
    const PolyCurve* classCurve() const;
    void inheritCurveFrom(const NwPolyNode* origin);

    double width_ = defaultWidth;
    std::unique_ptr<PolyCurve> curve_;
    bool ownWidth_ = true;
    bool ownCurveActive_ = true;
};
