// An axis-aligned box of reals: minimum and maximum corner. A new box is indeterminate (the
// largest float as minima, its negative as maxima), so that the first point extended by makes
// it the box of that point; a box is valid when its maximum is nowhere below its minimum.
#pragma once

#include "platform/jt/JtFixedVec.h"

#include <algorithm>
#include <cmath>
#include <limits>

template <class T> class JtBox3 {
public:
    using Point = JtFixedVec<T, 3>;

    JtBox3() = default;
    JtBox3(const Point& minimum, const Point& maximum) : min_(minimum), max_(maximum) {}

    const Point& min() const { return min_; }
    const Point& max() const { return max_; }

    // A coordinate that is not a number makes no box.
    bool isValid() const { return max_[0] >= min_[0] && max_[1] >= min_[1] && max_[2] >= min_[2]; }
    // The point c of the eight corners: bit k of c picks the maximum on axis k.
    Point corner(int c) const {
        return {(c & 1) ? max_[0] : min_[0], (c & 2) ? max_[1] : min_[1],
                (c & 4) ? max_[2] : min_[2]};
    }
    Point size() const { return {max_[0] - min_[0], max_[1] - min_[1], max_[2] - min_[2]}; }
    T diagonal() const {
        const Point s = size();
        return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    }

    void extend(const Point& point) {
        for (int axis = 0; axis < 3; ++axis) {
            min_[axis] = std::min(min_[axis], point[axis]);
            max_[axis] = std::max(max_[axis], point[axis]);
        }
    }
    void extend(const JtBox3& box) {
        if (!box.isValid())
            return;
        extend(box.min_);
        extend(box.max_);
    }

    friend bool operator==(const JtBox3&, const JtBox3&) = default;

private:
    static constexpr T largest = std::numeric_limits<float>::max();
    Point min_{largest, largest, largest};
    Point max_{-largest, -largest, -largest};
};
