// A running count, sum, sum of squares, minimum and maximum of one quantity.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <algorithm>
#include <cmath>
#include <limits>

struct KORVANT_CORE_API StatParams {
    double counter = 0;
    double sumVal = 0;
    double sumSqr = 0;
    double minVal = std::numeric_limits<double>::max();
    double maxVal = -std::numeric_limits<double>::max();

    // Inline: a drain books dozens of these for every unit it deletes.
    void add(double value) {
        counter += 1;
        sumVal += value;
        sumSqr += value * value;
        minVal = std::min(minVal, value);
        maxVal = std::max(maxVal, value);
    }
    // 0 without values.
    double mean() const;
    // 0 below two values, and 0 once the sum of squares is not known.
    double standardDeviation() const;
    // Sums read without their squares, as older files keep them, give no standard deviation,
    // also after more values are added: the squares stay unknown (NaN) rather than taken as 0.
    void forgetSquares() { sumSqr = std::numeric_limits<double>::quiet_NaN(); }
    bool knowsSquares() const { return !std::isnan(sumSqr); }
    // Reported from `least` values on (two for cycle times), else 0; also 0 for a count read
    // without its extremes, as older files keep it, rather than the unset extremes.
    double minimum(double least = 1) const { return hasExtremes(least) ? minVal : 0; }
    double maximum(double least = 1) const { return hasExtremes(least) ? maxVal : 0; }

private:
    bool hasExtremes(double least) const { return counter >= least && minVal <= maxVal; }
};
