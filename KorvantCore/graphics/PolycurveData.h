// The defining form of a poly-curve: its segments in metres, element 0 the start record. The
// curve starts at its owner's position heading along +x; y grows upwards (the 3D engine's
// frame). Saved in object files, handed to the 3D engine and edited segment by segment.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/graphics/PolycurveSegment.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API PolycurveData {
public:
    // More segments than this in a file are a damaged text.
    static constexpr std::int32_t maxSegments = 65536;

    PolycurveData() = default;
    explicit PolycurveData(std::vector<PolycurveSegment> segments);
    // A copy holds exactly the source's segments, with no room to spare.
    PolycurveData(const PolycurveData& other);
    PolycurveData& operator=(const PolycurveData& other);
    PolycurveData(PolycurveData&&) = default;
    PolycurveData& operator=(PolycurveData&&) = default;

    std::int32_t count() const { return std::int32_t(segments_.size()); }
    std::size_t capacity() const { return segments_.capacity(); }
    bool isValid() const { return count() >= 2; }
    const PolycurveSegment& operator[](std::int32_t index) const {
        return segments_[std::size_t(index)];
    }
    PolycurveSegment& operator[](std::int32_t index) { return segments_[std::size_t(index)]; }
    const std::vector<PolycurveSegment>& segments() const { return segments_; }
    void resize(std::int32_t count);
    void append(const PolycurveSegment& segment);
    void assign(const std::vector<PolycurveSegment>& segments);

    // Heading and slope with which segment `index` leaves its start; `count()` gives those at
    // the end.
    double headingAt(std::int32_t index) const;
    double slopeAt(std::int32_t index) const;
    // The end of the curve walked from the origin with heading 0 and slope 0.
    DCoordinate3d endPoint() const;

    // Splits segment `index` in two: `amount` metres of a straight segment, or an angle of an
    // arc, go to the first part; the rest goes on tangentially. False when there is nothing to
    // split there.
    bool splitSegment(std::int32_t index, double amount);
    // Whether the vertex between segments `index` and `index + 1` may go without breaking a
    // tangent join with an arc.
    bool canRemovePoint(std::int32_t index) const;
    // Joins segments `index` and `index + 1`, so that what follows keeps its direction.
    void removePoint(std::int32_t index);
    // Whether the end of segment `index` may only move along its heading.
    bool isPointFixed(std::int32_t index) const;
    // Moves the end of segment `index` by `delta` (negated with `negate`); `delta` keeps what
    // could not be applied. False when the move was applied completely.
    bool movePoint(std::int32_t index, DCoordinate3d& delta, bool negate);
    // The curve runs the other way; `endOffset` is the old end from the old start.
    void reverse(DCoordinate3d& endOffset);

    // "PolycurveData <count> {", the segments, "}". A count out of range stops the reading as a
    // format error.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);

    bool operator==(const PolycurveData& other) const { return segments_ == other.segments_; }

private:
    bool moveAlongHeading(std::int32_t index, double heading, DCoordinate3d& delta);
    bool moveEndFreely(std::int32_t index, double heading, DCoordinate3d& delta);
    bool isVerticalAt(std::int32_t index) const;

    std::vector<PolycurveSegment> segments_;
};
