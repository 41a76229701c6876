// How an icon's animation structures follow the loading bay of the unit that carries on it: a
// matrix shows each of its places on a point, a line its units along one line. What still fits
// stays, so that structures the user drew are kept where they can be.
#include "KorvantCore/graphics/TolvaneImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Point = AniObject::Point;
using Wide = __int128;

bool isPoint(const AniObject& structure) {
    return structure.points().size() == 1;
}

bool isLine(const AniObject& structure) {
    return structure.points().size() > 1;
}

// The line through the points when they lie in a row: from the point farthest back to the one
// farthest on, in the direction from the first point to the next one apart from it. None when
// fewer than two points lie apart or one lies off the row.
std::optional<AniObject> lineOfRow(const std::vector<AniObject>& structures) {
    const Point* first = nullptr;
    const Point* next = nullptr;
    for (const AniObject& structure : structures) {
        if (!isPoint(structure))
            continue;
        const Point& point = structure.points().front();
        if (!first) {
            first = &point;
        } else if (point != *first) {
            next = &point;
            break;
        }
    }
    if (!next)
        return std::nullopt;
    // Points read from a file may lie anywhere: differences take 33 bits, products 66.
    const std::int64_t dx = std::int64_t{next->x} - first->x;
    const std::int64_t dy = std::int64_t{next->y} - first->y;
    Point back = *first;
    Point on = *first;
    Wide least = 0;
    Wide most = 0;
    for (const AniObject& structure : structures) {
        if (!isPoint(structure))
            continue;
        const Point& point = structure.points().front();
        const std::int64_t px = std::int64_t{point.x} - first->x;
        const std::int64_t py = std::int64_t{point.y} - first->y;
        if (Wide{dx} * py != Wide{dy} * px)
            return std::nullopt;
        const Wide along = Wide{dx} * px + Wide{dy} * py;
        if (along < least) {
            least = along;
            back = point;
        } else if (along > most) {
            most = along;
            on = point;
        }
    }
    return AniObject({back, on});
}

} // namespace

std::int32_t TolvaneImage::laneCount() const {
    return std::any_of(structures.begin(), structures.end(), isLine)
               ? -1
               : std::int32_t(structures.size());
}

bool TolvaneImage::fitsLoadBay(int type, std::size_t places) const {
    if (type != matrixLoadBay)
        return structures.size() == 1 && isLine(structures.front());
    return structures.size() == std::min(places, maxStructures) &&
           std::all_of(structures.begin(), structures.end(), isPoint);
}

void TolvaneImage::fitToLoadBay(int type, std::size_t places) {
    if (fitsLoadBay(type, places))
        return;
    const auto firstLine = std::find_if(structures.begin(), structures.end(), isLine);
    // From the left edge to the right one, halfway down.
    const AniObject across({{0, height / 2}, {std::max(width - 1, 0), height / 2}});
    if (type != matrixLoadBay) {
        std::optional<AniObject> line;
        if (firstLine != structures.end())
            line = *firstLine;
        else
            line = lineOfRow(structures);
        // Only a line in front can still be the origin's.
        const bool inherited = numInherited > 0 && firstLine == structures.begin();
        structures.assign(1, line ? std::move(*line) : across);
        numInherited = std::uint16_t(inherited ? 1 : 0);
        return;
    }
    const AniObject guide = firstLine != structures.end() ? *firstLine : across;
    places = std::min(places, maxStructures);
    std::vector<AniObject> points;
    points.reserve(places);
    // The inherited points in front of the first structure left out stay in line with the
    // origin's.
    std::uint16_t unchanged = 0;
    bool inLine = true;
    for (std::size_t i = 0; i < structures.size() && points.size() < places; ++i) {
        if (!isPoint(structures[i])) {
            inLine = false;
            continue;
        }
        if (inLine && i < numInherited)
            ++unchanged;
        points.push_back(std::move(structures[i]));
    }
    // Each missing place in the middle of its share of the guide.
    const std::int32_t lastX = std::max(width - 1, 0);
    const std::int32_t lastY = std::max(height - 1, 0);
    for (std::size_t k = points.size(); k < places; ++k) {
        const AniObject::PointF at =
            guide.pointAtFraction((2.0 * double(k) + 1.0) / (2.0 * double(places)));
        points.emplace_back(
            std::vector<Point>{{std::clamp(std::int32_t(std::lround(at.x)), 0, lastX),
                                std::clamp(std::int32_t(std::lround(at.y)), 0, lastY)}});
    }
    structures = std::move(points);
    numInherited = unchanged;
}
