// An axis-aligned box: minimum and maximum corner. The empty box holds the largest double as
// minima and its negative as maxima, so that any point extends it.
#pragma once

#include "platform/jt/JtExport.h"

#include <array>
#include <limits>

struct JT_API JtBBox {
    using Point = std::array<double, 3>;

    Point min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
              std::numeric_limits<double>::max()};
    Point max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
              -std::numeric_limits<double>::max()};

    bool isEmpty() const { return min[0] > max[0] || min[1] > max[1] || min[2] > max[2]; }
    void extend(const Point& point);
    void extendBy(const JtBBox& box);
    friend bool operator==(const JtBBox&, const JtBBox&) = default;
};
