// How a poly-curve is drawn and hit: the band around its centre line, built as a path of offset
// lines and arcs joined where they meet.
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>

using CurveMath::pi;
using CurveMath::PlanePoint;

namespace {

// A turn up to this joins two pieces of the band plainly.
constexpr double plainTurn = 0.06;
// A turn within this of a half turn is a U-turn.
constexpr double uTurnWidth = 0.3;
// Farther (squared pixels) from the next piece, the corner of an outer join is cut.
constexpr double farJoin = 36;
// Also the brush of the probe in intersects(), where it must differ from the empty colour.
constexpr std::uint32_t black = 0;

// One piece of the band: a centre-line segment moved half the width to its right.
struct BandPiece {
    bool arc = false;
    PlanePoint start;
    PlanePoint end;
    // Directions of travel in radians; as y grows downwards on the screen, a growing heading turns
    // clockwise.
    double startHeading = 0;
    double endHeading = 0;
    // Centre, radius and clockwise are set for arcs only, and the radius is that of the moved arc,
    // not of the centre line.
    PlanePoint centre;
    double radius = 0;
    bool clockwise = true;
    // Sweeps at least once all round.
    bool wholeTurn = false;
};

// With y growing downwards, heading 0 moves the point down: (10, 10) at distance 3 becomes (10,
// 13).
PlanePoint offsetRight(const DCoordinate3d& point, double heading, double distance) {
    return {point.x - std::sin(heading) * distance, point.y + std::cos(heading) * distance};
}

double directionOf(const DCoordinate3d& from, const DCoordinate3d& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

// The pieces of the band along points first to last, or back from last to first.
std::vector<BandPiece> bandPieces(const PolyCurvePointArray& points, std::int32_t first,
                                  std::int32_t last, double half, bool backwards) {
    std::vector<BandPiece> pieces;
    for (std::int32_t k = 0; k < last - first; ++k) {
        // Backwards the segments come in reverse order: first 0 and last 3 give 2, 1, 0.
        const std::int32_t i = backwards ? last - 1 - k : first + k;
        const PolyCurvePoint& p = points[i];
        const PolyCurvePoint& q = points[i + 1];
        // An arc whose next point does not lie on its circle is treated as a straight line;
        // drawMidLine() makes the same choice, so both agree.
        const bool onCircle = p.isArc() && !p.isArcOffCircle(q.coord.x, q.coord.y);
        // Segments without length are left out, as they have no direction to offset by. Equal end
        // points on a circle are kept, since that may be a whole turn.
        if (std::fabs(p.length) < CurveMath::tolerance ||
            (!onCircle && p.coord.x == q.coord.x && p.coord.y == q.coord.y))
            continue;
        const DCoordinate3d& from = backwards ? q.coord : p.coord;
        const DCoordinate3d& to = backwards ? p.coord : q.coord;
        BandPiece piece;
        if (onCircle) {
            // Walking back reverses the sweep, so the same offset to the right yields the other
            // edge of the band.
            const double arcAngle = backwards ? -p.sweep() : p.sweep();
            // The tangent is a quarter turn from the direction centre to point, on the side the
            // arc sweeps to. A clockwise arc starting to the right of its centre has direction 0
            // and so starts with heading pi / 2, straight down.
            const double side = arcAngle > 0 ? pi / 2 : -pi / 2;
            piece.arc = true;
            piece.centre = {p.center.x, p.center.y};
            piece.startHeading = directionOf(p.center, from) + side;
            piece.endHeading = directionOf(p.center, to) + side;
            piece.clockwise = arcAngle >= CurveMath::tolerance;
            piece.wholeTurn = std::fabs(arcAngle) > CurveMath::twoPi - CurveMath::tolerance;
            // The right of a clockwise arc faces its centre, so the radius shrinks there and grows
            // on the other walk: radius 10 with half width 2 gives 8 and 12.
            piece.radius = piece.clockwise ? p.radius - half : p.radius + half;
            // An inner edge shrunk to nothing is dropped, and its neighbours in the list are then
            // joined directly.
            if (piece.radius < CurveMath::tolerance)
                continue;
        } else {
            piece.startHeading = piece.endHeading = directionOf(from, to);
        }
        piece.start = offsetRight(from, piece.startHeading, half);
        piece.end = offsetRight(to, piece.endHeading, half);
        pieces.push_back(piece);
    }
    return pieces;
}

// The line through a piece as a x + b y + c = 0.
struct LineEquation {
    double a;
    double b;
    double c;
};

LineEquation lineOf(const BandPiece& piece) {
    // From (0, 2) to (4, 2) this gives a = 0, b = -4, c = 8, that is y = 2. The factors are not
    // normalised; they grow with the length of the piece.
    const double a = piece.end.y - piece.start.y;
    const double b = piece.start.x - piece.end.x;
    return {a, b, -(a * piece.start.x + b * piece.start.y)};
}

std::optional<PlanePoint> lineIntersection(const BandPiece& first, const BandPiece& second) {
    const LineEquation l1 = lineOf(first);
    const LineEquation l2 = lineOf(second);
    const double determinant = l1.a * l2.b - l2.a * l1.b;
    // Parallel lines have a determinant of 0, and dividing by it would give no usable point.
    if (std::fabs(determinant) < CurveMath::tolerance)
        return std::nullopt;
    return PlanePoint{(l1.b * l2.c - l2.b * l1.c) / determinant,
                      (l2.a * l1.c - l1.a * l2.c) / determinant};
}

std::optional<PlanePoint> lineMeetsArc(const BandPiece& line, const BandPiece& arc,
                                       PlanePoint reference) {
    // The line is taken without ends, so the meeting may lie beyond the piece. It can cross the
    // circle twice, hence the reference point passed along.
    const LineEquation l = lineOf(line);
    const double centre[2] = {arc.centre.x, arc.centre.y};
    const PlanePoint meeting = CurveMath::lineCircleIntersection(l.a, l.b, l.c, centre, arc.radius,
                                                                 reference.x, reference.y);
    if (meeting.x == CurveMath::noPoint)
        return std::nullopt;
    return meeting;
}

double squaredDistanceToPiece(PlanePoint point, const BandPiece& piece) {
    const double dx = piece.end.x - piece.start.x;
    const double dy = piece.end.y - piece.start.y;
    const double squared = dx * dx + dy * dy;
    // t is the place of the nearest point along the piece, held between its ends: for a piece from
    // (0, 0) to (10, 0) and the point (13, 4), t is cut from 1.3 to 1 and the result is 9 + 16 =
    // 25. A piece without length is measured from its start. For an arc this is the distance to
    // its chord.
    const double t =
        squared > 0 ? std::clamp(((point.x - piece.start.x) * dx + (point.y - piece.start.y) * dy) /
                                     squared,
                                 0.0, 1.0)
                    : 0;
    const double ex = piece.start.x + t * dx - point.x;
    const double ey = piece.start.y + t * dy - point.y;
    return ex * ex + ey * ey;
}

// Turns pieces into path elements in whole pixels. A piece is not written when it is met but when
// the next one is known, because the join decides where it ends; at_ remembers the unrounded point
// reached so far.
class BandPath {
public:
    BandPath(PolyCurve::Path& path, DeviceContext::Point origin) : path_(path), origin_(origin) {}

    void moveTo(const DCoordinate3d& point) {
        add(DeviceContext::PathElement::moveTo, {point.x, point.y});
    }
    void lineTo(const DCoordinate3d& point) {
        add(DeviceContext::PathElement::lineTo, {point.x, point.y});
    }

    void addPieces(const std::vector<BandPiece>& pieces) {
        // Points into the vector being walked, which stays unchanged meanwhile.
        const BandPiece* pending = nullptr;
        for (const BandPiece& piece : pieces) {
            if (pending)
                join(*pending, piece);
            else
                line(piece.start);
            pending = &piece;
        }
        // The last piece has no follower and runs to its own end. Without pieces nothing is added.
        if (pending)
            finish(*pending, pending->end);
    }

private:
    void add(DeviceContext::PathElement::Kind kind, PlanePoint to) {
        DeviceContext::PathElement element;
        element.kind = kind;
        element.to = pixel(to);
        path_.push_back(element);
        at_ = to;
    }
    void line(PlanePoint to) { add(DeviceContext::PathElement::lineTo, to); }
    void arcTo(const BandPiece& arc, PlanePoint to) {
        if (arc.wholeTurn) {
            // An arc ending where it starts sweeps nothing: go round once in two halves first.
            const PlanePoint from = at_;
            // The point opposite on the circle: with centre (5, 5), (5, 1) leads to (5, 9).
            arcStep(arc, {2 * arc.centre.x - from.x, 2 * arc.centre.y - from.y});
            arcStep(arc, from);
        }
        arcStep(arc, to);
    }
    void arcStep(const BandPiece& arc, PlanePoint to) {
        DeviceContext::PathElement element;
        element.kind = DeviceContext::PathElement::arcTo;
        element.to = pixel(to);
        element.centre = pixel(arc.centre);
        element.radius = CurveMath::roundToPixel(arc.radius);
        element.clockwise = arc.clockwise;
        path_.push_back(element);
        at_ = to;
    }
    void finish(const BandPiece& piece, PlanePoint to) {
        if (piece.arc)
            arcTo(piece, to);
        else
            line(to);
    }
    DeviceContext::Point pixel(PlanePoint point) const {
        return {CurveMath::roundToPixel(point.x + origin_.x),
                CurveMath::roundToPixel(point.y + origin_.y)};
    }

    // Writes the previous piece up to the join and leaves the path where the next one begins. A
    // positive turn bends towards the side the pieces were moved to, so this is the inner edge of
    // the bend; a negative turn makes it the outer edge.
    void join(const BandPiece& previous, const BandPiece& next) {
        const double turn = CurveMath::normalizeAngle(next.startHeading - previous.endHeading);
        const bool uTurn = std::fabs(std::fabs(turn) - pi) < uTurnWidth;
        const bool plain = std::fabs(turn) <= plainTurn;
        if (!previous.arc) {
            if (plain) {
                line(next.start);
            } else if (uTurn && turn < 0) {
                // On the outer edge of a U-turn the extended pieces would meet far out or not at
                // all, so the band is closed off straight between the two ends. A turn of -3 is
                // 0.14 from a half turn and falls here.
                line(previous.end);
                line(next.start);
            } else if (!next.arc) {
                // For width 4 and a centre line (0, 0), (10, 0), (10, 10), the inner edges meet at
                // (8, 2) on the way out and the outer ones at (12, -2) on the way back. Without a
                // usable corner no point is added, and the path runs on from where it was to the
                // next join.
                const std::optional<PlanePoint> corner = lineIntersection(previous, next);
                if (corner && !(turn >= 0 && squaredDistanceToPiece(*corner, next) >= farJoin))
                    line(*corner);
            } else if (const auto meeting = lineMeetsArc(previous, next, next.start)) {
                // The line is lengthened or cut to end on the circle, and the arc then starts from
                // there.
                line(*meeting);
            } else {
                // The line misses the circle, so the gap is bridged by a straight step.
                line(previous.end);
                line(next.start);
            }
            return;
        }
        if (!next.arc) {
            // The roles are swapped here: the next line is extended back to the circle of the
            // previous arc.
            const std::optional<PlanePoint> meeting =
                plain ? std::nullopt : lineMeetsArc(next, previous, next.start);
            // With no meeting, or on the outer edge of a U-turn, the arc keeps its own end and a
            // line bridges to the next piece.
            if (!meeting || (uTurn && turn <= 0)) {
                arcTo(previous, previous.end);
                line(next.start);
            } else {
                arcTo(previous, *meeting);
            }
            return;
        }
        // Two arcs get no line between them: the previous one runs to the start of the next on a
        // plain turn, else to a crossing of the two moved circles.
        arcTo(previous,
              plain ? next.start
                    : CurveMath::circleIntersection(previous.centre, previous.radius, next.centre,
                                                    next.radius, next.start.x, next.start.y));
    }

    PolyCurve::Path& path_;
    DeviceContext::Point origin_;
    PlanePoint at_;
};

// Two strokes of 6 pixels back from the point on either side of the angle.
void drawArrowHead(DeviceContext& dc, std::int32_t x, std::int32_t y, double angle) {
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double size = 3 * std::sqrt(2.0);
    // At angle 0 the strokes end at (x - 4, y - 4) and (x - 4, y + 4), as 3 times the root of 2 is
    // 4.24 and the casts cut towards zero.
    dc.line({x, y}, {x + std::int32_t((s - c) * size), y + std::int32_t(-(s + c) * size)});
    dc.line({x, y}, {x + std::int32_t(-(s + c) * size), y + std::int32_t((c - s) * size)});
}

DeviceContext::Point pixelOf(const DCoordinate3d& point, DeviceContext::Point origin) {
    return {CurveMath::roundToPixel(point.x) + origin.x,
            CurveMath::roundToPixel(point.y) + origin.y};
}

} // namespace

PolyCurve::Path PolyCurve::buildOutlinePath(DeviceContext::Point origin, std::int32_t first,
                                            std::int32_t last) const {
    Path path;
    const PolyCurvePointArray& points = drawnPoints();
    // Both are indices of points, and at least one segment must lie between them; otherwise the
    // path stays empty, which measureBoundingBox() tests for.
    if (first < 0 || last > points.lastIndex() || first >= last)
        return path;
    const double half = curveWidth_ / 2.0;
    BandPath band(path, origin);
    // The outline goes from the centre line to the right edge, along it, across the end and back
    // along the other edge. A line from (0, 0) to (10, 0) of width 4 gives (0, 0), (0, 2), (10,
    // 2), (10, 0), (10, -2), (0, -2).
    band.moveTo(points[first].coord);
    band.addPieces(bandPieces(points, first, last, half, false));
    band.lineTo(points[last].coord);
    band.addPieces(bandPieces(points, first, last, half, true));
    return path;
}

DeviceContext::Point PolyCurve::ownerOrigin() const {
    if (!owner_)
        return {};
    return {owner_->positionX(), owner_->positionY()};
}

PolyCurve::Clip PolyCurve::boundingBox() const {
    const DeviceContext::Point origin = ownerOrigin();
    // The box is measured again only when there is none or when the origin or width changed. A
    // change of the points does not show in this test, so it has to empty measuredBox_ itself.
    if (!measuredBox_ || !(measuredBox_->origin == origin) ||
        measuredBox_->curveWidth != curveWidth_)
        measuredBox_ = MeasuredBox{origin, curveWidth_, measureBoundingBox(origin)};
    return measuredBox_->box;
}

PolyCurve::Clip PolyCurve::measureBoundingBox(DeviceContext::Point origin) const {
    const Path path = buildOutlinePath(origin, 0, drawnPoints().lastIndex());
    if (path.empty())
        return {origin.x, origin.y, 0, 0};
    double left = path[0].to.x;
    double right = left;
    double top = path[0].to.y;
    double bottom = top;
    const auto include = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // An arc element holds only its end, so the end of the element before it is carried along as
    // its start.
    DeviceContext::Point at = path[0].to;
    for (const DeviceContext::PathElement& element : path) {
        if (element.kind == DeviceContext::PathElement::arcTo && element.radius > 0) {
            // An arc reaches beyond its ends where it passes an axis direction of its circle;
            // screen angles grow clockwise.
            const double cx = element.centre.x;
            const double cy = element.centre.y;
            const double start = std::atan2(at.y - cy, at.x - cx);
            // The difference of two angles can have the wrong sign for the arc's direction, and a
            // whole turn is then added or taken off: clockwise from 3 pi / 4 to -3 pi / 4 gives -3
            // pi / 2, corrected to pi / 2.
            double sweep = std::atan2(element.to.y - cy, element.to.x - cx) - start;
            if (element.clockwise && sweep < 0)
                sweep += CurveMath::twoPi;
            else if (!element.clockwise && sweep > 0)
                sweep -= CurveMath::twoPi;
            for (int quarter = 0; quarter < 4; ++quarter) {
                const double axis = quarter * pi / 2;
                // How far the arc travels from its start to this axis. A clockwise arc from pi / 4
                // over pi / 2 reaches the axis pi / 2 after pi / 4, so its lowest point counts;
                // the axis 0 would need 7 pi / 4 and is skipped.
                double along =
                    std::fmod(element.clockwise ? axis - start : start - axis, CurveMath::twoPi);
                // fmod keeps the sign of its first operand, so a negative result is moved into the
                // range from 0 to 2 pi.
                if (along < 0)
                    along += CurveMath::twoPi;
                if (along <= std::fabs(sweep))
                    include(cx + element.radius * std::cos(axis),
                            cy + element.radius * std::sin(axis));
            }
        }
        include(element.to.x, element.to.y);
        at = element.to;
    }
    const auto x = std::int32_t(std::floor(left));
    const auto y = std::int32_t(std::floor(top));
    const auto width = std::int32_t(std::ceil(right)) - x;
    const auto height = std::int32_t(std::ceil(bottom)) - y;
    // A box under 2 pixels both ways is reported like an empty path, with no size at the origin.
    if (width < 2 && height < 2)
        return {origin.x, origin.y, 0, 0};
    return {x, y, width, height};
}

// Finds the next run of segments near the clip and returns its first point, or -1 for none.
// lastIndex goes in as the end of the run before, -1 at the start, and comes out as the last point
// of this run.
std::int32_t PolyCurve::visibleRange(const Clip& clip, std::int32_t& lastIndex) const {
    const PolyCurvePointArray& points = drawnPoints();
    // A clip of all zeros means no clipping and yields the whole curve as one run; one without
    // size elsewhere shows nothing.
    if (clip.width == 0 && clip.height == 0) {
        if (clip.x != 0 || clip.y != 0)
            return -1;
        lastIndex = points.lastIndex();
        return points.lastIndex() > 0 ? 0 : -1;
    }
    // The points give only the centre line, so the test is widened by half the band, the pen and 5
    // pixels: width 4 and pen 1 make 8.
    const double margin = curveWidth_ / 2.0 + std::max<std::int32_t>(penWidth_, 0) + 5;
    const DeviceContext::Point origin = ownerOrigin();
    const double ox = origin.x;
    const double oy = origin.y;
    std::int32_t first = -1;
    // The segment starting at the old lastIndex is the one that ended the last run, so the search
    // can begin after it.
    for (std::int32_t i = lastIndex + 1; i < points.lastIndex(); ++i) {
        const PolyCurvePoint& p = points[i];
        const PolyCurvePoint& q = points[i + 1];
        double left = std::min(p.coord.x, q.coord.x);
        double right = std::max(p.coord.x, q.coord.x);
        double top = std::min(p.coord.y, q.coord.y);
        double bottom = std::max(p.coord.y, q.coord.y);
        if (p.isArc()) {
            // The box of the whole circle stands in for the arc. It may let through an arc that
            // misses the clip, but never drops one that touches it.
            left = p.center.x - p.radius;
            right = p.center.x + p.radius;
            top = p.center.y - p.radius;
            bottom = p.center.y + p.radius;
        }
        const bool overlaps =
            left + ox - margin < clip.x + clip.width && right + ox + margin > clip.x &&
            top + oy - margin < clip.y + clip.height && bottom + oy + margin > clip.y;
        if (overlaps) {
            if (first < 0)
                first = i;
            lastIndex = i + 1;
        } else if (first >= 0) {
            // The run ends at the first miss; later segments are left to the next call.
            break;
        }
    }
    if (first < 0)
        lastIndex = points.lastIndex();
    return first;
}

void PolyCurve::draw(DeviceContext& dc, DeviceContext::Point origin, const Clip& clip,
                     bool selected) const {
    if (drawnPoints().size() < 2)
        return;
    std::int32_t lastIndex = -1;
    // A curve may leave the clip and come back, so each visible run is drawn by itself.
    while (lastIndex < drawnPoints().lastIndex()) {
        const std::int32_t first = visibleRange(clip, lastIndex);
        if (first < 0)
            break;
        drawRun(dc, origin, first, lastIndex, selected);
    }
}

void PolyCurve::drawRun(DeviceContext& dc, DeviceContext::Point origin, std::int32_t first,
                        std::int32_t last, bool selected) const {
    // A negative pen width means no outline, and then neither middle line nor start arrow is
    // drawn.
    const bool outline = penWidth_ >= 0;
    const bool filled = !hasSwitch(transparent);
    dc.setPen(outline ? DeviceContext::solid : DeviceContext::noPen, std::max<int>(penWidth_, 0),
              outlineColor_);
    dc.setBrush(owner_ ? owner_->fillColor() : color_);
    dc.path(buildOutlinePath(origin, first, last), outline, filled);
    const bool midLineDrawn = midLine_ != noMidLine && outline;
    if (midLineDrawn)
        drawMidLine(dc, origin, first, last);
    // Only the run holding the first point draws the arrow, so it appears at most once.
    if (first == 0 && outline) {
        dc.setPen(DeviceContext::solid, midLineDrawn ? 0 : penWidth_, penColor_);
        drawStartArrow(dc, origin);
    }
    const PolyCurvePointArray& points = drawnPoints();
    if (selected && !movedPoints_) {
        const std::int32_t size = std::max<std::int32_t>(penWidth_, 0) + 4;
        for (std::int32_t i = first; i <= last; ++i) {
            const DeviceContext::Point at = pixelOf(points[i].coord, origin);
            // Adding the full size to the left edge keeps odd sizes whole: size 5 reaches from 2
            // before the point to 3 after it.
            dc.fillRect(at.x - size / 2, at.y - size / 2, at.x - size / 2 + size,
                        at.y - size / 2 + size, black);
        }
    }
    drawHeightMarkers(dc, origin, first, last);
}

void PolyCurve::drawMidLine(DeviceContext& dc, DeviceContext::Point origin, std::int32_t first,
                            std::int32_t last) const {
    const PolyCurvePointArray& points = drawnPoints();
    dc.setBackgroundTransparent(true);
    dc.setPen(midLine_ - 2, 0, penColor_);
    for (std::int32_t i = first; i < last; ++i) {
        const PolyCurvePoint& p = points[i];
        const PolyCurvePoint& q = points[i + 1];
        const DeviceContext::Point from = pixelOf(p.coord, origin);
        const DeviceContext::Point to = pixelOf(q.coord, origin);
        if (!p.isArc() || p.isArcOffCircle(q.coord.x, q.coord.y)) {
            dc.line(from, to);
            continue;
        }
        const DeviceContext::Point centre = pixelOf(p.center, origin);
        const std::int32_t r = CurveMath::roundToPixel(p.radius);
        // The context draws arcs counter-clockwise on the screen.
        const bool counterClockwise = p.arcAngle <= -CurveMath::tolerance;
        // An arc running clockwise is handed over from its end to its start, which draws the same
        // stretch. The extra 1 makes the box 2 r + 1 wide, so that the centre pixel is its middle.
        dc.arc(centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1,
               counterClockwise ? from : to, counterClockwise ? to : from);
    }
}

// Reads the first two points unchecked, which the size test in draw() allows.
void PolyCurve::drawStartArrow(DeviceContext& dc, DeviceContext::Point origin) const {
    const PolyCurvePointArray& points = drawnPoints();
    const PolyCurvePoint& p = points[0];
    const PolyCurvePoint& q = points[1];
    double heading = p.heading == -pi ? pi : p.heading;
    DCoordinate3d head = p.coord;
    if (!p.isArc()) {
        if (p.coord.x != q.coord.x || p.coord.y != q.coord.y) {
            // The arrow sits halfway along the segment; if both points coincide it stays at the
            // first.
            head.x += std::cos(heading) * p.length / 2;
            head.y += std::sin(heading) * p.length / 2;
        }
    } else if (!p.isArcOffCircle(q.coord.x, q.coord.y)) {
        // Turns the start about the centre by half the sweep, and the heading with it: start (10,
        // 0) about (0, 0) with an arc angle of pi / 2 gives about (7.07, 7.07).
        const double turn = p.arcAngle / 2;
        const double dx = p.coord.x - p.center.x;
        const double dy = p.coord.y - p.center.y;
        head.x = p.center.x + dx * std::cos(turn) - dy * std::sin(turn);
        head.y = p.center.y + dx * std::sin(turn) + dy * std::cos(turn);
        heading += turn;
    }
    const DeviceContext::Point at = pixelOf(head, origin);
    drawArrowHead(dc, at.x, at.y, heading);
}

void PolyCurve::drawHeightMarkers(DeviceContext& dc, DeviceContext::Point origin,
                                  std::int32_t first, std::int32_t last) const {
    const PolyCurvePointArray& points = drawnPoints();
    const double half = curveWidth_ / 2.0;
    dc.setPen(DeviceContext::solid, 0, black);
    // Starts at 1 and stops before last, so that a point exists on both sides.
    for (std::int32_t i = std::max(first, 1); i < last; ++i) {
        const PolyCurvePoint& previous = points[i - 1];
        const PolyCurvePoint& point = points[i];
        // Only points where the height changes on either side are marked: heights 0, 0, 1, 1 mark
        // the two middle points.
        if (point.coord.z == previous.coord.z && point.coord.z == points[i + 1].coord.z)
            continue;
        double h = previous.heading == -pi ? pi : previous.heading;
        if (previous.isArc() && !previous.isArcOffCircle(point.coord.x, point.coord.y))
            h += previous.arcAngle;
        // The heading on arrival plus half the change of direction halves the bend, so the marker
        // lies evenly between both segments: arriving at 0 and turning by pi / 2 gives pi / 4.
        h += point.directionAngle / 2;
        const double dx = half * std::sin(h);
        const double dy = -half * std::cos(h);
        dc.line({CurveMath::roundToPixel(point.coord.x + dx) + origin.x,
                 CurveMath::roundToPixel(point.coord.y + dy) + origin.y},
                {CurveMath::roundToPixel(point.coord.x - dx) + origin.x,
                 CurveMath::roundToPixel(point.coord.y - dy) + origin.y});
    }
}

void PolyCurve::drawTransferMarker(DeviceContext& dc, DeviceContext::Point origin, bool across,
                                   double position) const {
    const PolyCurvePointArray& points = drawnPoints();
    // A lengthwise marker at 0.5 would fall on the centre line and is left out.
    if (points.size() < 2 || (!across && position == 0.5))
        return;
    const DCoordinate3d& from = points[0].coord;
    const DCoordinate3d& to = points[1].coord;
    const double heading = directionOf(from, to);
    // Across the band, towards the edge to the right of its direction.
    const double rightX = -std::sin(heading);
    const double rightY = std::cos(heading);
    const double half = curveWidth_ / 2.0;
    DCoordinate3d start = from;
    DCoordinate3d end = to;
    if (across) {
        // Here position is the fraction of the way along the first segment: 0.25 from (0, 0) to
        // (40, 0) with width 4 draws from (10, -2) to (10, 2).
        const double x = from.x + (to.x - from.x) * position;
        const double y = from.y + (to.y - from.y) * position;
        start.x = x - rightX * half;
        start.y = y - rightY * half;
        end.x = x + rightX * half;
        end.y = y + rightY * half;
    } else {
        const double offset = (position - 0.5) * curveWidth_;
        start.x += rightX * offset;
        start.y += rightY * offset;
        end.x += rightX * offset;
        end.y += rightY * offset;
    }
    dc.setPen(DeviceContext::solid, 0, penColor_);
    dc.line(pixelOf(start, origin), pixelOf(end, origin));
}

bool PolyCurve::hitTest(std::int32_t x, std::int32_t y) const {
    return intersects({x, y, 1, 1});
}

bool PolyCurve::intersects(const Clip& rectangle) const {
    const PolyCurvePointArray& points = drawnPoints();
    if (points.size() < 2 || rectangle.width <= 0 || rectangle.height <= 0)
        return false;
    // The band filled into pixels of the rectangle's size shows where it lies.
    constexpr std::uint32_t empty = 0xFFFFFF;
    DeviceContext probe(rectangle.width, rectangle.height, empty);
    // Moves the top left corner of the rectangle to pixel (0, 0), so the probe needs no more than
    // the rectangle's own size.
    probe.setViewportOrigin({-rectangle.x, -rectangle.y});
    probe.setPen(DeviceContext::noPen, 0, black);
    probe.setBrush(black);
    const DeviceContext::Point origin = ownerOrigin();
    // Filled whatever the transparent switch says, so a curve drawn without filling can still be
    // hit inside its band. Without a pen the width of the outline does not count.
    probe.path(buildOutlinePath(origin, 0, points.lastIndex()), false, true);
    for (std::int32_t py = 0; py < rectangle.height; ++py)
        for (std::int32_t px = 0; px < rectangle.width; ++px)
            if (probe.pixel(px, py) != empty)
                return true;
    return false;
}
