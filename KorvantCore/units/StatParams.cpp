/*
 * Derives mean and sample deviation from running sums; fabs stops a difference rounded below zero
 * reaching sqrt.
 */
#include "KorvantCore/units/StatParams.h"

#include <cmath>

double StatParams::mean() const {
    return counter != 0 ? sumVal / counter : 0;
}

double StatParams::standardDeviation() const {
    if (counter <= 1 || !knowsSquares())
        return 0;
    const double m = mean();
    return std::sqrt(std::fabs((sumSqr - counter * m * m) / (counter - 1)));
}
