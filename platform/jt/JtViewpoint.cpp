/*
 * Keeps the two points and the up vector of a camera and builds its world-to-eye matrix from them
 * on request. Moving either point first notes the old viewing direction, then stores the point and
 * lets followDirection turn an unlocked up vector along.
 */
#include "platform/jt/JtViewpoint.h"

#include "platform/jt/JtVecMath.h"

#include <cmath>

const JtType* JtViewpoint::classType() {
    static const JtType type(Jt::toolkitTypeId(200), "JtViewpoint", JtBase::classType(),
                             sizeof(JtViewpoint), Jt::createDefault<JtViewpoint>);
    return &type;
}

bool JtViewpoint::setLookFrom(const Vec3& point) {
    if (!Jt::isFinite(point))
        return false;
    Vec3 before;
    // Must run before the point is overwritten. If both points coincided there is no old direction
    // to turn from, and the up vector stays.
    const bool hadDirection = direction(before);
    from_ = point;
    if (hadDirection)
        followDirection(before);
    return true;
}

bool JtViewpoint::setLookAt(const Vec3& point) {
    if (!Jt::isFinite(point))
        return false;
    Vec3 before;
    const bool hadDirection = direction(before);
    at_ = point;
    if (hadDirection)
        followDirection(before);
    return true;
}

bool JtViewpoint::setUpVec(const Vec3& up) {
    Vec3 unit;
    if (!Jt::normalised(up, unit))
        return false;
    up_ = unit;
    return true;
}

bool JtViewpoint::direction(Vec3& unit) const {
    return Jt::normalised(Jt::minus(at_, from_), unit);
}

void JtViewpoint::followDirection(const Vec3& before) {
    Vec3 after;
    if (upLocked_ || !direction(after))
        return;
    // The turn that takes the old direction into the new one turns the up vector alike
    // (Rodrigues' formula about their common normal); opposite directions leave it as it is.
    const Vec3 normal = Jt::cross(before, after);
    // Both directions have unit length, so the length of their cross product is the sine of the
    // angle.
    const float sine = std::sqrt(Jt::dot(normal, normal));
    const float cosine = Jt::dot(before, after);
    Vec3 axis;
    if (Jt::normalised(normal, axis)) {
        // Turning from (0, 0, -1) to (0, 1, 0) gives the axis (1, 0, 0) and takes up from (0, 1,
        // 0) to (0, 0, 1).
        const Vec3 turned = Jt::cross(axis, up_);
        const float along = Jt::dot(axis, up_) * (1 - cosine);
        for (std::size_t i = 0; i < 3; ++i)
            up_[i] = up_[i] * cosine + turned[i] * sine + axis[i] * along;
    }
    // Removing the part along the new direction keeps rounding from building up over many turns;
    // if nothing remains, up_ is not replaced.
    Vec3 across;
    if (Jt::normalised(Jt::minus(up_, Jt::scaled(after, Jt::dot(up_, after))), across))
        up_ = across;
}

bool JtViewpoint::viewMatrix(JtSquareMatrix<float, 4>& matrix) const {
    Vec3 forward;
    if (!direction(forward))
        return false;
    const Vec3 back = Jt::scaled(forward, -1.0f);
    Vec3 right;
    if (!Jt::normalised(Jt::cross(up_, back), right))
        return false;
    const Vec3 up = Jt::cross(back, right);
    const Vec3* axes[] = {&right, &up, &back};
    JtSquareMatrix<float, 4> view;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            view(row, column) = (*axes[column])[row];
        // This row takes the eye to the origin: from (0, 0, 1) looking at the origin, the z entry
        // is -1.
        view(3, column) = -Jt::dot(from_, *axes[column]);
    }
    matrix = view;
    return true;
}

JtRef<JtBase> JtViewpoint::_virtualClone() const {
    return new JtViewpoint(*this);
}
