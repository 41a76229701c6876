// The walks a Sankey diagram recorded on one height level: per direction class the bands of
// stretches that lie on one line, and the stretches whose ends lie at different heights.
// Coordinates are in decimetres.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SankeySegment {
    // The line the band lies on: its x at y = 0 for steep classes, else its y at x = 0.
    std::int32_t key = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t count = 0;
    bool operator==(const SankeySegment&) const = default;
};

struct SankeySlopedSegment {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    float z1 = 0;
    float z2 = 0;
    std::uint32_t count = 0;
    bool operator==(const SankeySlopedSegment&) const = default;
};

class KORVANT_CORE_API SankeyLevel {
public:
    static constexpr std::int32_t directionClasses = 256;

    explicit SankeyLevel(std::int32_t level) : level_(level) {}

    std::int32_t level() const { return level_; }
    std::vector<SankeySegment>& bucket(std::int32_t directionClass) {
        return buckets_[static_cast<std::size_t>(directionClass) % directionClasses];
    }
    const std::vector<SankeySegment>& bucket(std::int32_t directionClass) const {
        return buckets_[static_cast<std::size_t>(directionClass) % directionClasses];
    }
    std::vector<SankeySlopedSegment>& sloped() { return sloped_; }
    const std::vector<SankeySlopedSegment>& sloped() const { return sloped_; }

    // Classes 64 to 191 run closer to y than to x.
    static bool isSteep(std::int32_t directionClass) {
        return directionClass >= 64 && directionClass < 192;
    }
    static std::int32_t lineKey(std::int32_t directionClass, std::int32_t x, std::int32_t y,
                                std::int32_t dx, std::int32_t dy);

    // The walkers of a stretch that runs towards larger y (along x towards larger x) join the
    // band of its class whose line lies within the tolerance and whose extent overlaps it:
    // the bands are cut where their extents end, so that the walkers count on exactly the
    // stretch they walked; a stretch alone gets a band of its own.
    void addStretch(std::int32_t directionClass, std::int32_t x, std::int32_t y, std::int32_t dx,
                    std::int32_t dy, std::uint32_t walkers, std::int32_t tolerance);
    // The walkers of a stretch between heights join the entry with the same ends.
    void addSloped(const SankeySlopedSegment& stretch);

    bool empty() const;
    // Every band and sloped stretch goes; the level stays.
    void clear();
    // The largest count, 0 for an empty level.
    std::uint32_t maxCount() const;
    std::size_t memUsage() const;

private:
    std::int32_t level_;
    std::array<std::vector<SankeySegment>, directionClasses> buckets_;
    std::vector<SankeySlopedSegment> sloped_;
};
