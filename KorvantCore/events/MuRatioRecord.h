// The count of one row of a percentage selection: its target share of the units and how many
// it has made, against the weight sum and total count of its strategy.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API MuRatioRecord {
public:
    std::int32_t row = 0;
    std::int32_t number = 0;
    // The portion per choice.
    double weight = 0;
    // weight / weight sum.
    double share = 0;
    // Units counted per choice.
    std::int32_t step = 1;
    // 1 plus the units made for the row.
    std::int32_t produced = 1;
    const double* weightSum = nullptr;
    const std::int32_t* totalCount = nullptr;

    // The weight per choice of an entry: with batches the portion itself, else the portion of
    // one of its units; 0 for no units.
    static double weightOf(double portion, std::int32_t number, bool batch) {
        if (number == 0)
            return 0;
        return batch || number < 1 ? portion : portion / number;
    }

    // This row lies further below its share than the other: a smaller produced share minus
    // target share, then a larger target share, then fewer units made.
    bool isFurtherBehind(const MuRatioRecord& other) const;
    void setShare() { share = *weightSum != 0 ? weight / *weightSum : 0; }

private:
    double lag() const {
        const double made = *totalCount != 0 ? static_cast<double>(produced) / *totalCount : 0;
        return made - share;
    }
};
