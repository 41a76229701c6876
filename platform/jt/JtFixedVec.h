// A vector of a fixed number of values, such as the three coordinates of a point.
#pragma once

#include <array>
#include <cstddef>

template <class T, std::size_t N> using JtFixedVec = std::array<T, N>;
