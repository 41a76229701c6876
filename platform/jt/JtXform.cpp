/*
 * Holds a transform as a matrix or as scale, rotation and translation. setMixed only marks the
 * matrix as stale; matrix() composes it on the next read, so even a const read may write matrix_
 * and flags_. transformBox goes through matrix() for that reason.
 */
#include "platform/jt/JtXform.h"

const JtType* JtXform::classType() {
    static const JtType type(Jt::toolkitTypeId(10), "JtXform", JtAttribute::classType(),
                             sizeof(JtXform), Jt::createDefault<JtXform>);
    return &type;
}

void JtXform::setMatrix(const Matrix& matrix) {
    matrix_ = matrix;
    // Without this, a pending composition would overwrite the new matrix on the next read.
    flags_ = 0;
    setModifiedFlag(true);
}

void JtXform::setMixed(const Vector& scale, const Rotation& rotation, const Vector& translation) {
    scale_ = scale;
    rotation_ = rotation;
    translation_ = translation;
    flags_ = IS_MIXED_ACCUM | MIXED_ACCUM_MODIFIED;
    setModifiedFlag(true);
}

const JtXform::Matrix& JtXform::matrix() const {
    if ((flags_ & IS_MIXED_ACCUM) && (flags_ & MIXED_ACCUM_MODIFIED))
        compose();
    return matrix_;
}

void JtXform::compose() const {
    // Row vectors: p' = p × S × R + T, so row i of the upper part is scale i times rotation row i.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix_[row * 4 + column] = scale_[row] * rotation_[row * 3 + column];
        matrix_[row * 4 + 3] = 0;
    }
    for (int column = 0; column < 3; ++column)
        matrix_[12 + column] = translation_[column];
    matrix_[15] = 1;
    // Only the stale mark goes; the other flag still records that the matrix came from the parts.
    flags_ &= ~MIXED_ACCUM_MODIFIED;
}

JtBBox JtXform::transformBox(const JtBBox& box) const {
    if (box.isEmpty())
        return box;
    const Matrix& m = matrix();
    JtBBox result;
    // All eight corners are needed, since a rotation can make any of them the outermost. The
    // result may be larger than the shape: a square of side 2 turned by 45 degrees gives a side of
    // about 2.83.
    for (int corner = 0; corner < 8; ++corner) {
        const JtBBox::Point p{corner & 1 ? box.max[0] : box.min[0],
                              corner & 2 ? box.max[1] : box.min[1],
                              corner & 4 ? box.max[2] : box.min[2]};
        const Matrix::Row image = m.multVecLeft({p[0], p[1], p[2], 1});
        JtBBox::Point moved{image[0], image[1], image[2]};
        // A fourth component of 1 needs no division and 0 allows none.
        if (image[3] != 0 && image[3] != 1) {
            for (double& coordinate : moved)
                coordinate /= image[3];
        }
        result.extend(moved);
    }
    return result;
}

JtRef<JtBase> JtXform::_virtualClone() const {
    return new JtXform(*this);
}
