/*
 * Edits a curve stored as a chain in which a segment holds its turn relative to the one before.
 * Changing one direction alone would swing the whole rest of the curve, so joining and moving
 * points put the balancing change into the following turn. Element 0 is the start record, and
 * splitting, joining and moving begin at element 1. Absolute heading and slope are worked out from
 * the chain on demand, so edits have no stored directions to update.
 */
#include "KorvantCore/graphics/PolycurveData.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

using CurveMath::foldOnce;
using CurveMath::pi;

namespace {

// The sharpest turn a moved point may give a segment: 165 degrees.
constexpr double sharpestTurn = 11 * pi / 12 + CurveMath::tolerance;

bool isZero(double value) {
    return std::fabs(value) < CurveMath::tolerance;
}

void addTurn(PolycurveSegment& segment, double delta) {
    segment.setTurn(foldOnce(segment.turn() + delta));
}

} // namespace

PolycurveData::PolycurveData(std::vector<PolycurveSegment> segments)
    : segments_(std::move(segments)) {}

PolycurveData::PolycurveData(const PolycurveData& other) {
    assign(other.segments_);
}

PolycurveData& PolycurveData::operator=(const PolycurveData& other) {
    if (this != &other)
        assign(other.segments_);
    return *this;
}

void PolycurveData::assign(const std::vector<PolycurveSegment>& segments) {
    std::vector<PolycurveSegment> exact;
    exact.reserve(segments.size());
    exact.assign(segments.begin(), segments.end());
    segments_ = std::move(exact);
}

void PolycurveData::resize(std::int32_t count) {
    segments_.resize(std::size_t(std::max(count, 0)));
}

void PolycurveData::append(const PolycurveSegment& segment) {
    if (segments_.size() == segments_.capacity())
        segments_.reserve(segments_.capacity() + segments_.capacity() / 4 + 4);
    segments_.push_back(segment);
}

bool PolycurveData::isVerticalAt(std::int32_t index) const {
    return index >= 0 && index < count() && (*this)[index].isVerticalArc();
}

double PolycurveData::headingAt(std::int32_t index) const {
    double heading = 0;
    for (std::int32_t i = 0; i < index && i < count(); ++i) {
        const PolycurveSegment& segment = (*this)[i];
        if (segment.isVerticalArc()) {
            const double start = slopeAt(i);
            const double end = start + segment.arcAngle;
            // A slope beyond 90 degrees means the curve runs backwards, which is counted as a
            // heading turned by pi. An arc of 60 degrees entered at slope 60 ends at 120 and so
            // flips it.
            if ((std::fabs(start) > pi / 2) != (std::fabs(end) > pi / 2))
                heading += pi;
        } else {
            heading += segment.turnAngle + (segment.isArc() ? segment.arcAngle : 0);
        }
    }
    if (index >= 0 && index < count())
        heading += (*this)[index].turn();
    return CurveMath::normalizeAngle(heading);
}

double PolycurveData::slopeAt(std::int32_t index) const {
    double slope = 0;
    std::int32_t i = std::min(index, count());
    // A vertical arc stores no slope of its own, so this goes back over the run of vertical arcs,
    // adding their angles, to the nearest other segment. After a straight that drops 10 over 10
    // metres and a vertical arc of 30 degrees, the end slope is 45 + 30 = 75. The start record
    // contributes no slope.
    if (i == count() || isVerticalAt(i)) {
        --i;
        while (i > 0 && isVerticalAt(i)) {
            slope += (*this)[i].arcAngle;
            --i;
        }
    }
    if (i > 0) {
        const PolycurveSegment& segment = (*this)[i];
        slope -= CurveMath::angleOfVector(segment.horizontalLength(), segment.heightDelta);
    }
    return CurveMath::normalizeAngle(slope);
}

DCoordinate3d PolycurveData::endPoint() const {
    double heading = 0;
    double slope = 0;
    DCoordinate3d end;
    for (const PolycurveSegment& segment : segments_)
        segment.walk(heading, slope, end.x, end.y, end.z);
    return end;
}

bool PolycurveData::splitSegment(std::int32_t index, double amount) {
    if (index <= 0 || index >= count())
        return false;
    PolycurveSegment rest = (*this)[index];
    const double whole = rest.isArc() ? rest.arcAngle : rest.lengthOrRadius;
    // The ratio makes the amount carry the sign of the whole: an arc of -60 degrees can be split
    // at -20 but not at 20. Both ends are excluded, so neither part is empty.
    if (isZero(whole) || !(amount / whole > 0 && amount / whole < 1))
        return false;
    PolycurveSegment first = rest;
    // Height is shared in proportion: 2.5 of 10 metres with a rise of 4 takes 1 and leaves 3.
    first.heightDelta = rest.heightDelta * amount / whole;
    if (rest.isArc()) {
        first.arcAngle = amount;
        rest.arcAngle = whole - amount;
    } else {
        first.lengthOrRadius = amount;
        rest.lengthOrRadius = whole - amount;
    }
    rest.heightDelta -= first.heightDelta;
    rest.setTurn(0);
    segments_[std::size_t(index)] = rest;
    segments_.insert(segments_.begin() + index, first);
    return true;
}

bool PolycurveData::canRemovePoint(std::int32_t index) const {
    if (index <= 0 || index >= count())
        return false;
    if (index == count() - 1)
        return true;
    const PolycurveSegment& current = (*this)[index];
    const PolycurveSegment& next = (*this)[index + 1];
    if (current.isStraight() && next.isStraight() && isZero(next.turn()))
        return true;
    const bool sameKind = current.isVerticalArc() == next.isVerticalArc();
    // Two such arcs can become one longer arc, as removePoint does. Vertical ones may together
    // span at most 90 degrees: 40 + 45 passes here, while 50 + 45 goes on to the checks below.
    if (sameKind && current.isArc() && next.isArc() &&
        isZero(current.lengthOrRadius - next.lengthOrRadius) &&
        (current.arcAngle > 0) == (next.arcAngle > 0)) {
        if (current.isHorizontalArc()
                ? isZero(next.turn())
                : std::fabs(current.arcAngle + next.arcAngle) - pi / 2 < CurveMath::tolerance)
            return true;
    }
    // Other pairs are replaced by a straight chord. With a net bend the chord leaves or arrives in
    // another direction than the pair did, so a join without a turn to an arc on either side would
    // become a corner.
    const double bend = std::fmod(next.turn() + (current.isHorizontalArc() ? current.arcAngle : 0) +
                                      (next.isHorizontalArc() ? next.arcAngle : 0),
                                  CurveMath::twoPi);
    if (isZero(current.turn()) && !isZero(bend) && index > 1 && (*this)[index - 1].isArc())
        return false;
    if (index < count() - 2 && isZero((*this)[index + 2].turn()) && !isZero(bend) &&
        (*this)[index + 2].isArc())
        return false;
    return true;
}

void PolycurveData::removePoint(std::int32_t index) {
    if (index <= 0 || index >= count())
        return;
    if (index == count() - 1) {
        segments_.pop_back();
        return;
    }
    const PolycurveSegment first = (*this)[index];
    const PolycurveSegment second = (*this)[index + 1];
    PolycurveSegment merged;
    double followingTurn = 0;
    if (first.isStraight() && second.isStraight()) {
        // Works in the frame of the first segment's heading. Lengths 3 and 4 with a turn of 90
        // degrees between them give x = 3, y = -4 and length 5. The joined segment turns 53.13
        // degrees further, and the remaining 36.87 go to the following segment, so its heading
        // stays.
        const double t = second.turnAngle;
        const double x = first.lengthOrRadius + second.lengthOrRadius * std::cos(t);
        const double y = -second.lengthOrRadius * std::sin(t);
        merged.turnAngle = first.turnAngle - CurveMath::angleOfVector(x, y);
        merged.lengthOrRadius = std::hypot(x, y);
        merged.heightDelta = first.heightDelta + second.heightDelta;
        followingTurn = t + first.turnAngle - merged.turnAngle;
    } else if (first.isHorizontalArc() && second.isHorizontalArc() &&
               isZero(first.lengthOrRadius - second.lengthOrRadius) &&
               (first.arcAngle > 0) == (second.arcAngle > 0) && isZero(second.turnAngle)) {
        merged = first;
        merged.arcAngle += second.arcAngle;
        merged.heightDelta += second.heightDelta;
    } else if (first.isVerticalArc() && second.isVerticalArc() &&
               isZero(first.lengthOrRadius - second.lengthOrRadius) &&
               (first.arcAngle > 0) == (second.arcAngle > 0) &&
               std::fabs(first.arcAngle + second.arcAngle) - pi / 2 < CurveMath::tolerance) {
        merged = {PolycurveSegment::verticalArcMarker, first.arcAngle + second.arcAngle,
                  first.lengthOrRadius, 0};
    } else {
        // Both segments are walked from heading 0, so the end point is relative to the incoming
        // direction. The final heading less the chord's own turn is what the following segment
        // must make up.
        double heading = 0;
        double slope = 0;
        DCoordinate3d end;
        first.walk(heading, slope, end.x, end.y, end.z);
        second.walk(heading, slope, end.x, end.y, end.z);
        merged.turnAngle = -CurveMath::angleOfVector(end.x, end.y);
        merged.lengthOrRadius = std::hypot(end.x, end.y);
        merged.heightDelta = end.z;
        followingTurn = heading - merged.turnAngle;
    }
    segments_[std::size_t(index)] = merged;
    segments_.erase(segments_.begin() + index + 1);
    if (index + 1 < count() && followingTurn != 0)
        addTurn(segments_[std::size_t(index + 1)], followingTurn);
}

bool PolycurveData::isPointFixed(std::int32_t index) const {
    const auto fixedBy = [&](std::int32_t i) {
        const PolycurveSegment& segment = (*this)[i];
        return isZero(segment.turn()) && (!isZero(segment.heightDelta) || segment.isArc());
    };
    // Where a segment joins an arc without a turn, or has a height change and no turn, moving its
    // end sideways would put a corner at its start. Index 1 is exempt because only the start
    // record precedes it.
    if (index > 1 && index < count()) {
        const PolycurveSegment& segment = (*this)[index];
        if (isZero(segment.turn()) && (!isZero(segment.heightDelta) || (*this)[index - 1].isArc()))
            return true;
    }
    return index >= 0 && index < count() - 1 && fixedBy(index + 1);
}

bool PolycurveData::movePoint(std::int32_t index, DCoordinate3d& delta, bool negate) {
    if (index < 1 || index >= count())
        return true;
    if (isVerticalAt(index) || isVerticalAt(index - 1) || isVerticalAt(index + 1))
        return true;
    // The sign is applied on the way in and again on the way out, so the remainder comes back in
    // the caller's own sense.
    const double sign = negate ? -1 : 1;
    DCoordinate3d move = {sign * delta.x, sign * delta.y, sign * delta.z};
    const double heading = headingAt(index);
    const bool refused = (*this)[index].isArc() || isPointFixed(index)
                             ? moveAlongHeading(index, heading, move)
                             : moveEndFreely(index, heading, move);
    delta = {sign * move.x, sign * move.y, sign * move.z};
    return refused;
}

bool PolycurveData::moveAlongHeading(std::int32_t index, double heading, DCoordinate3d& delta) {
    PolycurveSegment& segment = segments_[std::size_t(index)];
    if (segment.isArc()) {
        if (!isZero(delta.z)) {
            segment.heightDelta = CurveMath::snapped(segment.heightDelta + delta.z);
            delta.z = 0;
        }
    } else {
        // Projects the move onto the heading; y is subtracted because a positive heading points
        // towards smaller y. With heading 0, length 5 and a move of (2, 1, 0), the length becomes
        // 7 and (0, 1, 0) is left over.
        const double along = delta.x * std::cos(heading) - delta.y * std::sin(heading);
        const double length = segment.lengthOrRadius + along;
        const double height = segment.heightDelta + delta.z;
        if (length < 0 || (isZero(length) && isZero(height)))
            return true;
        segment.lengthOrRadius = CurveMath::snapped(length);
        segment.heightDelta = CurveMath::snapped(height);
        delta.x -= along * std::cos(heading);
        delta.y += along * std::sin(heading);
        delta.z = 0;
    }
    // True can accompany a change already made: the part along the heading is kept and only the
    // rest is reported.
    return std::fabs(delta.x) >= CurveMath::tolerance ||
           std::fabs(delta.y) >= CurveMath::tolerance || std::fabs(delta.z) >= CurveMath::tolerance;
}

bool PolycurveData::moveEndFreely(std::int32_t index, double heading, DCoordinate3d& delta) {
    PolycurveSegment& segment = segments_[std::size_t(index)];
    const PolycurveSegment before = segment;
    // Adds the move to the segment's own vector and reads length and direction back from the sum.
    // At heading 0, length 3 moved by y = 4 becomes length 5 at -53.13 degrees; the change of
    // 53.13 is taken from this turn and added to the next.
    const double x = segment.lengthOrRadius * std::cos(heading) + delta.x;
    const double y = -segment.lengthOrRadius * std::sin(heading) + delta.y;
    const double newHeading = -CurveMath::angleOfVector(x, y);
    const double change = foldOnce(heading - newHeading);
    segment.lengthOrRadius = CurveMath::snapped(std::hypot(x, y));
    segment.heightDelta = CurveMath::snapped(segment.heightDelta + delta.z);
    segment.turnAngle = CurveMath::snapped(foldOnce(segment.turnAngle - change));
    // A turn that was too sharp before stays editable; only a newly sharp one is refused. The
    // first drawn segment may take any direction.
    const bool keepsShape = !(isZero(segment.lengthOrRadius) && isZero(segment.heightDelta)) &&
                            (index < 2 || std::fabs(before.turnAngle) >= sharpestTurn ||
                             std::fabs(segment.turnAngle) < sharpestTurn);
    if (!keepsShape) {
        segment = before;
        return true;
    }
    if (index + 1 < count()) {
        PolycurveSegment& next = segments_[std::size_t(index + 1)];
        const double turn = foldOnce(next.turn() + change);
        // This segment has been changed by now, so refusing has to restore it; the next one is
        // written only after the test.
        if (std::fabs(turn) >= sharpestTurn && std::fabs(next.turn()) < sharpestTurn) {
            segment = before;
            return true;
        }
        next.setTurn(CurveMath::snapped(turn));
    }
    delta = {};
    return false;
}

void PolycurveData::reverse(DCoordinate3d& endOffset) {
    const DCoordinate3d end = endPoint();
    DCoordinate3d start;
    if (count() > 0) {
        double heading = 0;
        double slope = 0;
        (*this)[0].walk(heading, slope, start.x, start.y, start.z);
    }
    endOffset = {CurveMath::snapped(end.x - start.x), CurveMath::snapped(end.y - start.y), 0};
    std::vector<PolycurveSegment> reversed;
    reversed.reserve(segments_.size());
    reversed.push_back({0, 0, 0, end.z});
    double endHeading = headingAt(count());
    // Travelling back starts opposite to the old end heading, and later segments take the negated
    // turn of the one that used to follow them. Old turns of 0 and 30 degrees end at heading 30;
    // the new turns are -150 and -30, so the last segment heads for -180.
    double turn = endHeading > 0 ? endHeading - pi : endHeading + pi;
    for (std::int32_t i = count() - 1; i >= 1; --i) {
        PolycurveSegment segment = (*this)[i];
        const double ownTurn = -segment.turn();
        // Seen from the other end a horizontal bend changes sides, but a crest stays a crest:
        // slopes from s to s + c run back from -(s + c) to -s, again a change of c.
        if (segment.isHorizontalArc())
            segment.arcAngle = -segment.arcAngle;
        segment.heightDelta = -segment.heightDelta;
        segment.setTurn(turn);
        turn = ownTurn;
        reversed.push_back(segment);
    }
    for (std::size_t i = 0; i < reversed.size() && i < segments_.size(); ++i)
        segments_[i] = reversed[i];
}

void PolycurveData::writeTo(ObjFileWriter& writer) const {
    writer.beginNumberedBlock("PolycurveData", count());
    for (const PolycurveSegment& segment : segments_)
        segment.writeTo(writer);
    writer.endBlock();
}

bool PolycurveData::readFrom(ObjFileReader& reader) {
    const int read = reader.readIntOpenBlock();
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation; the
    // curve keeps its old segments.
    if (read < 0 || read > maxSegments) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    std::vector<PolycurveSegment> segments(static_cast<std::size_t>(read));
    std::size_t next = 0;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (next == segments.size())
            return false;
        if (keyword == "PolycurveSegment") {
            reader.consumeKeyword();
            segments[next].readFrom(reader);
        }
        ++next;
        return keyword == "PolycurveSegment";
    });
    segments_ = std::move(segments);
    return true;
}
