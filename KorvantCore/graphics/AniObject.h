// One animation structure of an icon: an animation point (one pixel position) or an animation
// line (a polyline of two or more), in image pixels. Units are shown at the points and moved
// along the lines.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API AniObject {
public:
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    struct PointF {
        double x = 0.0;
        double y = 0.0;
        bool operator==(const PointF&) const = default;
    };
    // A structure holds at most this many points; a file with more is damaged.
    static constexpr std::size_t maxPoints = 256;

    AniObject() = default;
    explicit AniObject(std::vector<Point> points) : points_(std::move(points)) {}

    const std::vector<Point>& points() const { return points_; }
    void setPoints(std::vector<Point> points) { points_ = std::move(points); }
    // The object inside the frame whose animation point this structure of the frame's icon
    // shows, and that point's index in the object's current icon; none while unlinked.
    NwObj* link() const { return link_; }
    std::int16_t linkIndex() const { return linkIndex_; }
    void setLink(NwObj* object, std::int16_t index) {
        link_ = object;
        linkIndex_ = index;
        linkNumber_ = 0;
    }
    // A link read from a file names its object by the number it was saved under until that
    // object is looked up, once every object of the file is read.
    bool awaitsLink() const { return linkNumber_ != 0; }
    void resolveLink();
    // Points at or beyond the width or height move onto its last column or row.
    void clampInto(std::int32_t width, std::int32_t height);

    // The point at the fraction (0 to 1) of the line's length. Each step along a segment covers
    // its length plus one pixel, so the end of a segment running right lies one pixel beyond
    // its last point.
    PointF pointAtFraction(double fraction) const;
    // The squared distance to the first point, or, when smaller, one more than the squared
    // distance to a segment: at equal distance a point lies nearer than a line.
    std::int64_t distanceTo(std::int32_t x, std::int32_t y) const;

    // The "aniObject" block, after its keyword: "coords" and "aniLink" (the object's saved
    // number in hexadecimal and the point's index; a negative index links nothing). False,
    // with the reader stopped at a format error, for a structure of more than maxPoints points.
    bool readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;

    // The structure nearest to the image point, the lower index on ties; -1 when none.
    static std::int32_t nearestStructure(std::span<const AniObject> structures, std::int32_t x,
                                         std::int32_t y);

private:
    bool readCoords(ObjFileReader& reader);

    std::vector<Point> points_;
    NwObj* link_ = nullptr;
    std::uint32_t linkNumber_ = 0;
    std::int16_t linkIndex_ = -1;
};
