// A square matrix of N × N reals stored row by row and used with row vectors: a point p is
// transformed as p × M, so a 4 × 4 transform keeps its translation in the last row (elements 12,
// 13 and 14) and element 15 is 1. A product A × B applies A first, then B.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

template <typename T, std::size_t N> class JtSquareMatrix {
    static_assert(std::is_floating_point_v<T>, "the elements are reals");
    static_assert(N > 0, "a matrix has at least one row");

public:
    using Row = std::array<T, N>;
    using Elements = std::array<T, N * N>;

    // The identity.
    constexpr JtSquareMatrix() {
        for (std::size_t i = 0; i < N; ++i)
            elements_[i * N + i] = 1;
    }
    // The elements row by row.
    constexpr explicit JtSquareMatrix(const Elements& elements) : elements_(elements) {}

    static constexpr std::size_t size() { return N; }

    constexpr T& operator()(std::size_t row, std::size_t column) {
        return elements_[row * N + column];
    }
    constexpr const T& operator()(std::size_t row, std::size_t column) const {
        return elements_[row * N + column];
    }
    // Element `index` of the row-by-row order.
    constexpr T& operator[](std::size_t index) { return elements_[index]; }
    constexpr const T& operator[](std::size_t index) const { return elements_[index]; }
    constexpr const Elements& elements() const { return elements_; }

    constexpr bool operator==(const JtSquareMatrix&) const = default;
    constexpr bool isIdentity() const { return *this == JtSquareMatrix(); }

    // This × right.
    constexpr JtSquareMatrix mult(const JtSquareMatrix& right) const {
        JtSquareMatrix product(Elements{});
        for (std::size_t r = 0; r < N; ++r)
            for (std::size_t c = 0; c < N; ++c) {
                T sum = 0;
                for (std::size_t k = 0; k < N; ++k)
                    sum += (*this)(r, k) * right(k, c);
                product(r, c) = sum;
            }
        return product;
    }

    // The row vector times this matrix.
    constexpr Row multVecLeft(const Row& row) const {
        Row result{};
        for (std::size_t c = 0; c < N; ++c) {
            T sum = 0;
            for (std::size_t k = 0; k < N; ++k)
                sum += row[k] * (*this)(k, c);
            result[c] = sum;
        }
        return result;
    }

    // Replaces the matrix by its inverse: Gauss-Jordan elimination with a search for the largest
    // pivot of each column. Each row is first divided by its largest magnitude, so that a large
    // translation beside a small scale does not pass for singular. False, with the matrix left as
    // it was, when it is singular (a pivot that vanishes against its row's scale) or holds or
    // would yield a value that is not finite.
    [[nodiscard]] bool invert() {
        JtSquareMatrix work = *this;
        JtSquareMatrix inverse;
        for (std::size_t r = 0; r < N; ++r) {
            T largest = 0;
            for (std::size_t c = 0; c < N; ++c) {
                if (!std::isfinite(work(r, c)))
                    return false;
                largest = std::max(largest, std::abs(work(r, c)));
            }
            if (largest == 0)
                return false;
            for (std::size_t c = 0; c < N; ++c)
                work(r, c) /= largest;
            inverse(r, r) = 1 / largest;
        }
        constexpr T singular = std::numeric_limits<T>::epsilon() * N;
        for (std::size_t column = 0; column < N; ++column) {
            std::size_t pivotRow = column;
            for (std::size_t r = column + 1; r < N; ++r)
                if (std::abs(work(r, column)) > std::abs(work(pivotRow, column)))
                    pivotRow = r;
            const T pivot = work(pivotRow, column);
            if (!(std::abs(pivot) > singular))
                return false;
            if (pivotRow != column)
                for (std::size_t c = 0; c < N; ++c) {
                    std::swap(work(pivotRow, c), work(column, c));
                    std::swap(inverse(pivotRow, c), inverse(column, c));
                }
            for (std::size_t c = 0; c < N; ++c) {
                work(column, c) /= pivot;
                inverse(column, c) /= pivot;
            }
            for (std::size_t r = 0; r < N; ++r) {
                const T factor = work(r, column);
                if (r == column || factor == 0)
                    continue;
                for (std::size_t c = 0; c < N; ++c) {
                    work(r, c) -= factor * work(column, c);
                    inverse(r, c) -= factor * inverse(column, c);
                }
            }
        }
        for (const T value : inverse.elements_)
            if (!std::isfinite(value))
                return false;
        *this = inverse;
        return true;
    }

private:
    Elements elements_{};
};
