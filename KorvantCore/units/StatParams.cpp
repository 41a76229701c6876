#include "KorvantCore/units/StatParams.h"

#include <algorithm>
#include <cmath>

void StatParams::add(double value) {
    counter += 1;
    sumVal += value;
    sumSqr += value * value;
    minVal = std::min(minVal, value);
    maxVal = std::max(maxVal, value);
}

double StatParams::mean() const {
    return counter != 0 ? sumVal / counter : 0;
}

double StatParams::standardDeviation() const {
    if (counter <= 1)
        return 0;
    const double m = mean();
    return std::sqrt(std::fabs((sumSqr - counter * m * m) / (counter - 1)));
}
