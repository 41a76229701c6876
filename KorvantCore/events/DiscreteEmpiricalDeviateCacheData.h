// The cache of the discrete empirical kind: the values of column 1 with the cumulative
// frequencies of column 2, one pair a row.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicDeviateCacheData.h"

#include <cstdint>
#include <vector>

class RandomStream;

class KORVANT_CORE_API DiscreteEmpiricalDeviateCacheData : public BasicDeviateCacheData {
public:
    static constexpr std::uint8_t mark = 4;
    static constexpr std::int32_t valueColumn = 1;
    static constexpr std::int32_t frequencyColumn = 2;

    struct Pair {
        double cumulative;
        double value;
    };

    // 8263 for fewer than two columns, 9591 for a frequency column without rows, 8265 for a
    // negative frequency.
    int rebuild(Table& table) override;
    std::uint8_t changeMark() const override { return mark; }

    bool empty() const { return pairs_.empty(); }
    const std::vector<Pair>& pairs() const { return pairs_; }
    // The value of the first pair whose cumulative frequency reaches a uniform number.
    double draw(RandomStream& stream) const;

private:
    std::vector<Pair> pairs_;
};
