// The cache of the continuous empirical kind: per row the interval between the bounds of
// columns 1 and 2 (in either order) with the cumulative frequency of column 3.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicDeviateCacheData.h"

#include <cstdint>
#include <vector>

class RandomStream;

class KORVANT_CORE_API ContinuousEmpiricalDeviateCacheData : public BasicDeviateCacheData {
public:
    static constexpr std::uint8_t mark = 8;
    static constexpr std::int32_t frequencyColumn = 3;

    struct Interval {
        double cumulative;
        double left;
        double width;
    };

    // 8263 for fewer than three columns, 9591 for a frequency column without rows, 8265 for a
    // negative frequency.
    int rebuild(Table& table) override;
    std::uint8_t changeMark() const override { return mark; }

    bool empty() const { return intervals_.empty(); }
    const std::vector<Interval>& intervals() const { return intervals_; }
    // The first uniform number places the point inside the interval that the second chooses.
    double draw(RandomStream& stream) const;

private:
    std::vector<Interval> intervals_;
};
