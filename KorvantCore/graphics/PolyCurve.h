// The curve of a length-oriented object: its segments (the defining form, own or shared with the
// class's curve), the display points computed from them in the object's pose, the drawing
// settings, and for each inheritable value a held-locally mark. Owned by one NwPolyNode.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/registry/MemberTable.h"
#include "platform/ui/DeviceContext.h"

#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class List;
class MemberList;
class MemberTable;
class NwPolyNode;
struct MemberAccess;
struct ObjCommand;
class TransientObject;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API PolyCurve {
public:
    // The held-locally marks (bits 0 to 12), then the switches.
    enum Flag : std::uint32_t {
        localColor = 1u << 0,
        localPenColor = 1u << 1,
        localCurveWidth = 1u << 2,
        localPenWidth = 1u << 3,
        localMidLine = 1u << 4,
        localSegments = 1u << 5,
        localRotateMovables = 1u << 6,
        localTransferLength = 1u << 7,
        localAnimationDivider = 1u << 8,
        localTransparent = 1u << 9,
        localObjectAngle = 1u << 10,
        localObjectMirrored = 1u << 11,
        localBaseHeight = 1u << 12,
        allLocalFlags = (1u << 13) - 1,
        rotateMovables = 1u << 13,
        transferLengthToObject = 1u << 14,
        transparent = 1u << 15,
        objectMirrored = 1u << 16,
    };
    static constexpr double unsetBaseHeight = -DBL_MAX;
    // Mid-line styles: 1 none, from 2 on the pen style + 2.
    static constexpr std::int32_t noMidLine = 1;
    static constexpr std::int32_t dashedMidLine = 3;
    static constexpr std::int32_t lastMidLineStyle = 6;
    static constexpr std::int32_t widestPen = 100;
    static constexpr std::int16_t narrowestWidth = 2;
    static constexpr std::int32_t maxLegacyPoints = PolycurveData::maxSegments;
    // The attributes its node offers while the curve is active.
    static MemberTable members;
    static std::int32_t curveWidthMemberId();
    // Takes out of the list the members that give the curve's look (colours, widths, mid line),
    // which a station taking another's settings keeps as they are.
    static void removeAppearanceMembers(MemberList& list);

    // From the source in the construction mode: all marks for a new class, the source's for a
    // duplicate, none otherwise (segments then shared). Without a source the defaults, all
    // marks set, except for mode 3: an empty curve, nothing held, no segments.
    PolyCurve(NwPolyNode* owner, const PolyCurve* source, int mode);
    ~PolyCurve();
    PolyCurve(const PolyCurve&) = delete;
    PolyCurve& operator=(const PolyCurve&) = delete;

    NwPolyNode* owner() const { return owner_; }
    // A two-way track tells the curve that its base made while the track was still a plain
    // curve node: the curve knows its owner's kind from then on without asking at every place.
    void ownerIsTwoWay() { twoWayOwner_ = true; }
    std::uint32_t flags() const { return flags_; }
    bool isLocal(Flag mark) const { return (flags_ & mark) != 0; }
    void setLocal(Flag mark, bool local);
    bool hasAnyLocal() const { return (flags_ & allLocalFlags) != 0; }
    void setAllLocalFlags(bool value);
    bool hasSwitch(Flag flag) const { return (flags_ & flag) != 0; }
    void setSwitch(Flag flag, bool on);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color) { color_ = color; }
    std::uint32_t penColor() const { return penColor_; }
    void setPenColor(std::uint32_t color);
    std::uint32_t outlineColor() const { return outlineColor_; }
    void setOutlineColor(std::uint32_t color) { outlineColor_ = color; }
    std::int16_t curveWidth() const { return curveWidth_; }
    void setCurveWidth(std::int16_t width) { curveWidth_ = width; }
    std::int16_t penWidth() const { return penWidth_; }
    void setPenWidth(std::int16_t width) { penWidth_ = width; }
    std::int32_t midLine() const { return midLine_; }
    void setMidLine(std::int32_t style) { midLine_ = style; }
    std::int32_t animationStep() const { return animationStep_; }
    std::int32_t animationDivider() const { return animationDivider_; }
    void setAnimationDivider(std::int32_t divider) { animationDivider_ = divider; }
    double objectAngle() const { return objectAngle_; }
    void setObjectAngle(double angle) { objectAngle_ = angle; }
    double baseHeight() const { return baseHeight_; }
    void setBaseHeight(double height) { baseHeight_ = height; }

    // The segments; null while the curve has none.
    const PolycurveData* segments() const { return segments_.get(); }
    // The own list, made a copy of the shared one first; the mark is set.
    PolycurveData& ownSegments();
    bool sharesSegmentsWith(const PolyCurve& other) const { return segments_ == other.segments_; }
    // The default list of the owner's class, in place of what the list held.
    void makeDefaultSegments();

    const PolyCurvePointArray& points() const { return points_; }
    // The points as drawing and editing by hand change them; pointsEdited() afterwards.
    PolyCurvePointArray& editablePoints() { return points_; }
    void pointsEdited() { drawnPointsChanged(); }
    // The base height in metres, 0 while it is unset.
    double drawingBaseHeight() const { return baseHeight_ == unsetBaseHeight ? 0 : baseHeight_; }
    // The segment of the last point fitted to the pointer (pixels from the owner, moved onto
    // the segment's end) for the drawing state, with the defaults' values.
    void computePendingSegment(double& x, double& y, ArcEditingState state);
    // The frame's events while the curve is drawn; a consumed event gets kind 0.
    void editInteractively(ObjCommand& event);
    const PolyCurvePointArray* movedPoints() const { return movedPoints_.get(); }
    // The moved points when there are any, else the points.
    const PolyCurvePointArray& drawnPoints() const;
    const PolyCurvePointArray* forwardLane() const { return forwardLane_.get(); }
    const PolyCurvePointArray* backwardLane() const { return backwardLane_.get(); }

    // Metres per pixel of the owner's frame; 0.05 outside frames.
    double frameScale() const;
    // Display points in the curve's own frame (pixels, y downwards) from the segments, and the
    // segments back from such points, at the scale.
    PolyCurvePointArray pointsFromSegments(double scale) const;
    static PolycurveData segmentsFromPoints(const PolyCurvePointArray& points, double scale);
    // The display points with the pose (mirroring, then the object angle about the first point),
    // and the segments back from display points in the pose.
    void displayPointsFromSegments();
    PolyCurvePointArray posedPoints(double scale) const;
    PolycurveData segmentsFromDisplayPoints(PolyCurvePointArray points, double scale) const;
    void recomputeHeadings();
    // Moving units are animated on every n-th pixel of the curve.
    void updateAnimationStep();
    // The moved pose: the points turned about the owner's rotation centre; none for 0.
    void buildTurnedPoints(double angle);
    // Turns the whole curve about its first point; the object angle stays within one turn.
    // Nothing for a turn below 1e-6 or a curve without a segment. The owner and its derived
    // objects follow, the 3D engine is told and the frame repaints.
    void rotateBy(double angle);
    // Mirrors across the vertical (axis 0) or the horizontal line (axis 1) through the first
    // point: the mirroring toggles and the angle is reflected; followed and told as a turn.
    void mirror(int axis);
    // Swaps the first two moved points (a turntable turned end for end).
    void swapMovedEnds();

    // With the length going to the object: the curve's length in metres becomes the length of
    // the owner's line element.
    void applyLengthToObject() const;
    // The sum of the segments' lengths in metres of the curve's frame; 0 below two points.
    double lengthInMetres() const;
    // Every value whose mark is clear from the class's curve, the segments shared; without a
    // class curve everything becomes held locally.
    void inheritFrom(const PolyCurve* classCurve);
    // The values another curve holds locally become this one's own (widths and the mid line only
    // within their ranges, the drawn width only from a curve that keeps its length), and so does
    // an own copy of its segments, held or not; the display points follow.
    void takeHeldAttributes(const PolyCurve& source);

    // Only the values held locally, "pc_segments" last.
    void writeTo(ObjFileWriter& writer) const;
    // The keywords up to the closing brace of the owner's block.
    void readFrom(ObjFileReader& reader);
    // Points read in the older form wait for the end of loading; false without any.
    bool hasLegacyPoints() const { return legacyPoints_.has_value(); }
    // The older points become the segments: a first point off (0, 0) comes back as the offset
    // by which the owner moves.
    std::optional<DCoordinate3d> convertLegacyPoints();

    // A place on a lane: pixels relative to the owner's position, rounded to whole pixels, the
    // heading there and the index of the point whose segment holds it.
    struct Position {
        double x = 0;
        double y = 0;
        double heading = 0;
        std::int32_t segment = 0;
    };
    // A lane position found from a window position; length -1 when none.
    struct LanePosition {
        double length = -1;
        std::int32_t lane = 0;
    };
    // The place at a fraction of the lane's pixel length; beyond 1 an arc goes on along its
    // circle and a line along its direction. A two-way track's lane 1 is its backward lane and
    // every other lane its forward lane; other curves have the one lane of their drawn points.
    Position pointAtFraction(std::int32_t lane, double fraction) const;
    // Where a unit's picture stands at the fraction of the lane: the place at that fraction, as
    // long as no curve turns its units by an element's state.
    Position animationPosition(std::int32_t lane, double fraction) const;
    // Metres, as the owner's element keeps them: with two lanes lane 0 the first element's and
    // any other the second's.
    double laneLength(std::int32_t lane) const;
    // The lane position, in steps of two pixels' worth of metres, whose mark across the curve
    // lies nearest to the window position, on both lanes of a station with two; the earlier one
    // on a tie.
    LanePosition nearestPoint(double x, double y) const;
    // The window position of a lane position in a frame, (-1, -1) beyond the lane's end; none
    // outside a frame.
    std::optional<CurveMath::PixelPoint> coordinatesOfPosition(double length,
                                                               std::int32_t lane) const;
    // The stretch of the lane between two lane positions (metres) as vector graphics of the
    // frame the owner lies in: a line per straight segment (with the arrow kind: 1 open, 2
    // closed), an arc per arc. Nothing where the stretch lies off the lane; an end beyond the
    // lane ends at its last point.
    void drawLaneStretch(double from, double to, std::uint32_t color, std::int32_t layer,
                         std::int32_t width, std::int32_t lane, std::int32_t arrow) const;

    // Drawing, in frame pixels: a clip of all zeros is the whole frame.
    struct Clip {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    using Path = std::vector<DeviceContext::PathElement>;
    // The band of points `first` to `last`, `curveWidth` wide, as one closed figure.
    Path buildOutlinePath(DeviceContext::Point origin, std::int32_t first, std::int32_t last) const;
    // The box of the whole band in frame pixels; the owner's position with no size when the
    // band is smaller than 2 pixels both ways.
    Clip boundingBox() const;
    // The first point of the next run of segments, after point `lastIndex`, that the clip shows;
    // `lastIndex` becomes the run's last point. -1 when nothing more is visible.
    std::int32_t visibleRange(const Clip& clip, std::int32_t& lastIndex) const;
    // Band, mid line, start arrow, height markers and, when selected, the handles.
    void draw(DeviceContext& dc, DeviceContext::Point origin, const Clip& clip,
              bool selected) const;
    // A converter's transfer marker over the first segment: a line across the band at the
    // fraction of the segment's length (`across`), or along it at the fraction of its width
    // from its left edge; along the middle none.
    void drawTransferMarker(DeviceContext& dc, DeviceContext::Point origin, bool across,
                            double position) const;
    // The centre lines of the lane travelled from the first point to the last and of the one
    // travelled back, each a quarter of the width to the right of its direction.
    void computeLanes();
    // Whether the frame position lies on the side of a two-way track that its lane A takes:
    // the right of the curve's direction, the left with left-hand traffic. The nearest segment
    // decides, the earlier one on a tie. Other curves have but one side, which answers true.
    bool laneSideAt(double x, double y) const;
    // Whether the frame position lies on the band, and whether the rectangle meets it.
    bool hitTest(std::int32_t x, std::int32_t y) const;
    bool intersects(const Clip& rectangle) const;

    // One of the curve's attributes read or written; a write holds the value.
    bool accessCurveMember(std::int32_t id, MemberAccess& request);
    // The points as a new table, one row per point in ten real columns (window positions and
    // heights in pixels): in the pose with angles in degrees, or without it in radians. The
    // held-locally answer is the segments'.
    void readPointTable(bool posed, MemberAccess& request) const;
    void writePointsToTable(List& table, const PolyCurvePointArray& points, bool degrees) const;
    // The segments from a point table (in the pose: the first row moves the anchor there, and
    // a table of points with arc flags and turns is taken too); false with 8755 and nothing
    // changed for a table of another layout or of a number of points the owner cannot have.
    bool writePointTable(bool posed, const TransientObject& value, TransientObject& error);
    // Point `index` read from a table: its segment's turn and length, or an arc's centre,
    // radius and angle, fitted to reach the next point (a corner stays square).
    void recomputeSegment(PolyCurvePointArray& points, std::int32_t index) const;

    std::size_t memUsage() const;
    // The 3D engine takes the segments of an extrusion object and the rotation centre.
    void notify3DEngine() const;

private:
    // Where the owner's anchor lies in its frame's window, and its height, in pixels; all 0
    // outside a frame.
    struct Anchor {
        double x = 0;
        double y = 0;
        double height = 0;
    };
    // The columns of a numeric point table (0: none); X and Y are the first two.
    struct PointColumns {
        std::int32_t z = 0;
        std::int32_t angle = 0;
        std::int32_t length = 0;
        std::int32_t radius = 0;
        std::int32_t centerX = 0;
        std::int32_t centerZ = 0;
        std::int32_t arcAngle = 0;
    };
    static std::optional<PointColumns> numericColumns(std::int32_t columns);
    Anchor anchorInWindow() const;
    // Corners, converters, turnplates and turntables have straight segments only, and a fixed
    // number of points (-1: any).
    bool hasRestrictedShape() const;
    std::int32_t requiredPointCount() const;
    void readCornerPointsTable(const List& table, PolyCurvePointArray& points, bool degrees,
                               const PointColumns& layout, std::int32_t count) const;
    void readSegmentsTable(const List& table, PolyCurvePointArray& points, std::int32_t columns,
                           std::int32_t count) const;
    void keepCornerSquare(PolyCurvePointArray& points) const;
    // The owner and the objects sharing its segments move; the 3D counterpart follows.
    void moveOwnerAnchor(double dx, double dy);
    // The owner's position, where the points' coordinates start; 0,0 without owner.
    DeviceContext::Point ownerOrigin() const;
    void applyDefaults(bool empty);
    void readLegacyPoints(ObjFileReader& reader);
    void useDefaultLegacyPoints();
    Clip measureBoundingBox(DeviceContext::Point origin) const;
    void drawRun(DeviceContext& dc, DeviceContext::Point origin, std::int32_t first,
                 std::int32_t last, bool selected) const;
    void drawMidLine(DeviceContext& dc, DeviceContext::Point origin, std::int32_t first,
                     std::int32_t last) const;
    void drawStartArrow(DeviceContext& dc, DeviceContext::Point origin) const;
    void drawHeightMarkers(DeviceContext& dc, DeviceContext::Point origin, std::int32_t first,
                           std::int32_t last) const;
    // After a turn or a mirroring: the owner's geometry and its derived objects follow, the 3D
    // counterpart takes the mirroring and the angle as asked, and the frame repaints.
    void poseChanged(bool mirroring, bool angle);
    void turnPoints(PolyCurvePointArray& points, double angle, const DCoordinate3d& about) const;
    // Every change of the drawn points ends here, so that what is kept about them follows.
    void drawnPointsChanged();
    // The points of a lane and the pixel length of their segments before each point.
    struct LanePoints {
        const PolyCurvePointArray& points;
        const std::vector<double>& lengthsBefore;
    };
    LanePoints lanePoints(std::int32_t lane) const;

    NwPolyNode* owner_;
    // Units of a two-way track travel on the lanes beside the centre line.
    bool twoWayOwner_;
    std::uint32_t flags_ = 0;
    std::unique_ptr<PolyCurvePointArray> forwardLane_;
    std::unique_ptr<PolyCurvePointArray> backwardLane_;
    std::unique_ptr<PolyCurvePointArray> movedPoints_;
    PolyCurvePointArray points_;
    std::shared_ptr<PolycurveData> segments_;
    double baseHeight_ = unsetBaseHeight;
    double objectAngle_ = 0;
    std::uint32_t color_ = 0xC0C0C0;
    std::uint32_t penColor_ = 0;
    std::int16_t curveWidth_ = 20;
    std::int16_t penWidth_ = 1;
    std::int32_t midLine_ = dashedMidLine;
    std::int32_t animationStep_ = 1;
    std::int32_t animationDivider_ = 2;
    std::uint32_t outlineColor_ = 0;
    std::optional<PolyCurvePointArray> legacyPoints_;
    // The length in pixels of the drawn points' segments before each point, so that a place
    // along a long curve is found without adding its segments up again.
    std::vector<double> lengthsBefore_;
    // The same for the forward and the backward lane.
    std::vector<double> forwardLengthsBefore_;
    std::vector<double> backwardLengthsBefore_;
    // The band's box as last measured, with the origin and width it was measured at; it is
    // measured again when either differs or the drawn points change.
    struct MeasuredBox {
        DeviceContext::Point origin;
        std::int16_t curveWidth = 0;
        Clip box;
    };
    mutable std::optional<MeasuredBox> measuredBox_;
};
