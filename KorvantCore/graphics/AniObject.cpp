/*
 * Holds the points of an animation structure, finds positions along it, measures how near it lies
 * to an image point, and reads and writes it. Positions come from the summed segment lengths,
 * distances from squared values that avoid a square root. A link read from a file is first only a
 * saved number; resolveLink turns it into an object pointer, which must happen after the objects
 * are loaded and before link or writeTo is relied on.
 */
#include "KorvantCore/graphics/AniObject.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

double squared(double value) {
    return value * value;
}

double segmentLength(const AniObject::Point& a, const AniObject::Point& b) {
    return std::sqrt(squared(b.x - a.x) + squared(b.y - a.y));
}

// Along one axis at parameter t: a pixel more than the distance, none on an unmoving axis.
double stepAlong(std::int32_t from, std::int32_t to, double t) {
    // From 0 to 10, t 0.5 gives 5.5 and t 1 gives 11.
    return to == from ? from : from + t * (to - from + 1);
}

double squaredDistanceToSegment(const AniObject::Point& a, const AniObject::Point& b, double x,
                                double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double toA = squared(x - a.x) + squared(y - a.y);
    const double toB = squared(x - b.x) + squared(y - b.y);
    // `length` is the squared length. With whole coordinates it is below the limit only when both
    // ends coincide, and the division below would then be by zero.
    if (length < 1e-4)
        return std::min(toA, toB);
    // t is where the perpendicular from the point meets the line, 0 at a and 1 at b; outside that
    // range the nearer end counts.
    const double t = ((x - a.x) * dx + (y - a.y) * dy) / length;
    if (t < 0.0 || t > 1.0)
        return std::min(toA, toB);
    return squared(x - (a.x + t * dx)) + squared(y - (a.y + t * dy));
}

} // namespace

AniObject::PointF AniObject::pointAtFraction(double fraction) const {
    if (points_.empty())
        return {};
    // A single point has no segment, so points_[segment + 1] below would not exist.
    if (points_.size() < 2 || fraction == 0.0)
        return {double(points_.front().x), double(points_.front().y)};
    std::size_t segment = 0;
    double t = fraction;
    if (points_.size() > 2) {
        // Lengths are summed in single precision, in a buffer of the most segments a structure
        // holds: this runs for every unit shown on a line.
        std::array<float, maxPoints> lengths;
        // The constructor and setPoints do not limit the count, so points past maxPoints are
        // ignored here to stay within the buffer.
        const std::size_t segments = std::min(points_.size(), maxPoints) - 1;
        float total = 0.0f;
        for (std::size_t i = 0; i < segments; ++i)
            lengths[i] = total += float(segmentLength(points_[i], points_[i + 1]));
        // For (0,0), (10,0), (10,30) the running lengths are 10 and 40. Fraction 0.5 gives target
        // 20, which falls in segment 1 with t = (20 - 10) / 30, so the result is x 10 and y about
        // 10.33.
        const double target = double(lengths[segments - 1]) * fraction;
        // The last segment is the default, so a fraction above 1 runs on past the end of the line.
        segment = segments - 1;
        for (std::size_t k = 0; k < segments; ++k)
            if (target <= lengths[k]) {
                segment = k;
                break;
            }
        const double before = segment == 0 ? 0.0 : lengths[segment - 1];
        const double divisor = lengths[segment] - before;
        // The divisor is zero when all points coincide; t 0 then gives that point.
        t = divisor == 0.0 ? 0.0 : (target - before) / divisor;
    }
    const Point& a = points_[segment];
    const Point& b = points_[segment + 1];
    return {stepAlong(a.x, b.x, t), stepAlong(a.y, b.y, t)};
}

void AniObject::clampInto(std::int32_t width, std::int32_t height) {
    for (Point& point : points_) {
        // Only the upper side is limited: with width 32, x 40 becomes 31, while a negative x
        // stays.
        point.x = std::min(point.x, width - 1);
        point.y = std::min(point.y, height - 1);
    }
}

std::int64_t AniObject::distanceTo(std::int32_t x, std::int32_t y) const {
    if (points_.empty())
        return std::numeric_limits<std::int64_t>::max();
    const Point& first = points_.front();
    // Distances are cut to whole numbers. On a line from (0,0) to (10,0), the point (5,0) has 25
    // here and 1 from the segment, so the answer is 1.
    std::int64_t best = std::int64_t(squared(x - first.x) + squared(y - first.y));
    for (std::size_t i = 1; i < points_.size(); ++i)
        best = std::min(
            best, 1 + std::int64_t(squaredDistanceToSegment(points_[i - 1], points_[i], x, y)));
    return best;
}

std::int32_t AniObject::nearestStructure(std::span<const AniObject> structures, std::int32_t x,
                                         std::int32_t y) {
    std::int32_t nearest = -1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    // Running backwards with <= lets the lower index win a tie. Even a structure without points
    // passes the test, so -1 is left only for an empty span.
    for (std::int32_t i = std::int32_t(structures.size()) - 1; i >= 0; --i) {
        const std::int64_t distance = structures[std::size_t(i)].distanceTo(x, y);
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

bool AniObject::readFrom(ObjFileReader& reader) {
    bool valid = true;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "aniLink") {
            reader.consumeKeyword();
            const std::uint32_t number = reader.readHex();
            // The number precedes the index in the file, so the two reads must keep this order.
            // The index is limited to what 16 bits hold: 40000 becomes 32767 and -5 becomes -1.
            linkIndex_ = std::int16_t(std::clamp(reader.readInt(), -1, 0x7FFF));
            linkNumber_ = linkIndex_ < 0 ? 0 : number;
            return true;
        }
        if (keyword != "coords")
            return false;
        reader.consumeKeyword();
        // After one refused block no further coordinates are read, and the result stays false.
        valid = valid && readCoords(reader);
        return true;
    });
    return valid;
}

void AniObject::resolveLink() {
    if (!linkNumber_)
        return;
    Object* saved = ObjFileReader::lookupSavedObject(std::int32_t(linkNumber_));
    // An unknown number or an object of another type leaves the structure unlinked. The number is
    // cleared either way, so a second call changes nothing.
    link_ = dynamic_cast<NwObj*>(saved);
    linkNumber_ = 0;
}

bool AniObject::readCoords(ObjFileReader& reader) {
    std::vector<Point> read;
    int x = 0;
    int y = 0;
    while (!reader.atLineEnd() && reader.readIntPair(x, y)) {
        // Tested before adding, so 256 points are accepted and the 257th is refused. The points
        // gather in a local vector, so a refusal leaves the old ones untouched.
        if (read.size() == maxPoints) {
            reader.refuseFormat(ObjFileReader::FormatError::tooManyPoints);
            return false;
        }
        read.push_back({x, y});
    }
    points_ = std::move(read);
    return true;
}

void AniObject::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("aniObject");
    writer.writeKeyword("coords");
    for (const Point& point : points_)
        writer.writeIntPair(point.x, point.y);
    // Only a resolved link is written; one still waiting for its lookup has a null pointer and
    // would be left out.
    if (link_) {
        writer.writeKeyword("aniLink");
        writer.writeObjectRef(link_);
        writer.writeSpacedInt(linkIndex_);
    }
    writer.endBlock();
}
