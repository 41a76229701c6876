#include "KorvantCore/displays/SankeyLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A segment's extent along its main axis (y for steep classes, else x), low end first.
struct Extent {
    std::int32_t low;
    std::int32_t high;
};

Extent extentOf(const SankeySegment& segment, bool steep) {
    const std::int32_t start = steep ? segment.y : segment.x;
    const std::int32_t length = steep ? segment.dy : segment.dx;
    return length < 0 ? Extent{start + length, start} : Extent{start, start + length};
}

std::int32_t roundedHalfAway(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

// The part of the segment between two places on its main axis, in its own direction; the
// cross position taken on the segment's line.
SankeySegment partOf(const SankeySegment& segment, bool steep, std::int32_t from, std::int32_t to) {
    const double start = steep ? segment.y : segment.x;
    const double along = steep ? segment.dy : segment.dx;
    const double crossStart = steep ? segment.x : segment.y;
    const double across = steep ? segment.dx : segment.dy;
    auto crossAt = [&](std::int32_t place) {
        return roundedHalfAway(crossStart + (place - start) * across / along);
    };
    // Keep the direction: a segment running towards lower main values starts at the high end.
    const std::int32_t first = along < 0 ? to : from;
    const std::int32_t last = along < 0 ? from : to;
    SankeySegment part = segment;
    const std::int32_t crossFirst = crossAt(first);
    const std::int32_t crossLast = crossAt(last);
    if (steep) {
        part.x = crossFirst;
        part.y = first;
        part.dx = crossLast - crossFirst;
        part.dy = last - first;
    } else {
        part.x = first;
        part.y = crossFirst;
        part.dx = last - first;
        part.dy = crossLast - crossFirst;
    }
    return part;
}

} // namespace

std::int32_t SankeyLevel::lineKey(std::int32_t directionClass, std::int32_t x, std::int32_t y,
                                  std::int32_t dx, std::int32_t dy) {
    // In 64 bits: the products of coordinates far out leave 32; the key is cut back to them.
    if (isSteep(directionClass))
        return dy == 0 ? x : static_cast<std::int32_t>(x - static_cast<std::int64_t>(y) * dx / dy);
    return dx == 0 ? y : static_cast<std::int32_t>(y - static_cast<std::int64_t>(x) * dy / dx);
}

void SankeyLevel::addStretch(std::int32_t directionClass, std::int32_t x, std::int32_t y,
                             std::int32_t dx, std::int32_t dy, std::uint32_t walkers,
                             std::int32_t tolerance) {
    if (walkers == 0 || (dx == 0 && dy == 0))
        return;
    std::vector<SankeySegment>& bands = bucket(directionClass);
    const bool steep = isSteep(directionClass);
    const SankeySegment stretch{lineKey(directionClass, x, y, dx, dy), x, y, dx, dy, walkers};
    const Extent wanted = extentOf(stretch, steep);
    std::size_t found = bands.size();
    for (std::size_t i = bands.size(); i-- > 0;) {
        const SankeySegment& band = bands[i];
        const Extent have = extentOf(band, steep);
        if (std::abs(static_cast<std::int64_t>(band.key) - stretch.key) <= tolerance &&
            have.low < wanted.high && wanted.low < have.high) {
            found = i;
            break;
        }
    }
    if (found == bands.size()) {
        bands.push_back(stretch);
        return;
    }
    const SankeySegment band = bands[found];
    const Extent have = extentOf(band, steep);
    const std::int32_t low = std::max(have.low, wanted.low);
    const std::int32_t high = std::min(have.high, wanted.high);
    // The band keeps the shared part with both counts; its parts beyond become bands of their
    // own with its count alone.
    SankeySegment shared = partOf(band, steep, low, high);
    shared.count = band.count + walkers;
    bands[found] = shared;
    if (have.low < low)
        bands.push_back(partOf(band, steep, have.low, low));
    if (high < have.high)
        bands.push_back(partOf(band, steep, high, have.high));
    // The stretch's parts beyond the band look for bands of their own.
    for (const auto& [from, to] : {Extent{wanted.low, low}, Extent{high, wanted.high}}) {
        if (from >= to)
            continue;
        const SankeySegment rest = partOf(stretch, steep, from, to);
        addStretch(directionClass, rest.x, rest.y, rest.dx, rest.dy, walkers, tolerance);
    }
}

void SankeyLevel::addSloped(const SankeySlopedSegment& stretch) {
    auto same = std::find_if(sloped_.begin(), sloped_.end(), [&](const SankeySlopedSegment& s) {
        return s.x1 == stretch.x1 && s.y1 == stretch.y1 && s.x2 == stretch.x2 &&
               s.y2 == stretch.y2 && s.z1 == stretch.z1 && s.z2 == stretch.z2;
    });
    if (same != sloped_.end())
        same->count += stretch.count;
    else
        sloped_.push_back(stretch);
}

bool SankeyLevel::empty() const {
    return sloped_.empty() && std::all_of(buckets_.begin(), buckets_.end(),
                                          [](const auto& bands) { return bands.empty(); });
}

void SankeyLevel::clear() {
    for (std::vector<SankeySegment>& bands : buckets_)
        bands.clear();
    sloped_.clear();
}

std::uint32_t SankeyLevel::maxCount() const {
    std::uint32_t most = 0;
    for (const std::vector<SankeySegment>& bands : buckets_)
        for (const SankeySegment& band : bands)
            most = std::max(most, band.count);
    for (const SankeySlopedSegment& stretch : sloped_)
        most = std::max(most, stretch.count);
    return most;
}

std::size_t SankeyLevel::memUsage() const {
    std::size_t bytes = sloped_.capacity() * sizeof(SankeySlopedSegment);
    for (const std::vector<SankeySegment>& bands : buckets_)
        bytes += bands.capacity() * sizeof(SankeySegment);
    return bytes;
}
