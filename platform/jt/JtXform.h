// A transform attribute: a 4 x 4 matrix row by row, used with row vectors (translation in the
// last row). A mixed accumulation keeps scale, rotation and translation apart and composes them
// into the matrix (scale, then rotation, then translation) when the matrix is next read.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtBBox.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <cstdint>

class JT_API JtXform : public JtAttribute {
    JT_DECLARE_TYPE
public:
    using Matrix = JtSquareMatrix<double, 4>;
    using Vector = std::array<double, 3>;
    // A 3 x 3 rotation row by row.
    using Rotation = std::array<double, 9>;

    enum Flags : std::uint32_t { IS_MIXED_ACCUM = 1, MIXED_ACCUM_MODIFIED = 2 };

    JtXform() = default;
    explicit JtXform(const Matrix& matrix) : matrix_(matrix) {}

    // Ends a mixed accumulation: the matrix is used as given.
    void setMatrix(const Matrix& matrix);
    void setMixed(const Vector& scale, const Rotation& rotation, const Vector& translation);
    // Composes a modified mixed accumulation first.
    const Matrix& matrix() const;
    std::uint32_t flags() const { return flags_; }

    JtBBox transformBox(const JtBBox& box) const;

    JtRef<JtBase> _virtualClone() const override;

private:
    void compose() const;

    mutable Matrix matrix_;
    mutable std::uint32_t flags_ = 0;
    Vector scale_{1, 1, 1};
    Rotation rotation_{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector translation_{0, 0, 0};
};
