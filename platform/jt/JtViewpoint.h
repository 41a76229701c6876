// Where a camera stands and looks: the point it looks from, the point it looks at and its up
// vector. A locked up vector stays as it was set (the world's up) and the camera's up is its
// part across the viewing direction, so that the camera cannot look along it; an unlocked one
// turns with every change of the viewing direction as the camera turns (it may look anywhere).
#pragma once

#include "platform/jt/JtBase.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtSquareMatrix.h"

class JT_API JtViewpoint : public JtBase {
    JT_DECLARE_TYPE
public:
    using Vec3 = JtFixedVec<float, 3>;

    JtViewpoint() = default;

    // False, and nothing changes, for a component that is not finite.
    bool setLookFrom(const Vec3& point);
    bool setLookAt(const Vec3& point);
    // False, and nothing changes, for a zero or non-finite vector.
    bool setUpVec(const Vec3& up);
    void setUpVecLock(bool locked) { upLocked_ = locked; }
    const Vec3& lookFrom() const { return from_; }
    const Vec3& lookAt() const { return at_; }
    const Vec3& upVec() const { return up_; }
    bool upVecLock() const { return upLocked_; }

    // The viewing direction of unit length; false when both points coincide.
    bool direction(Vec3& unit) const;
    // World to eye coordinates for row vectors: the eye sits at the origin, looks along -z with
    // y up. False, with the matrix unchanged, when both points coincide or the up vector runs
    // along the viewing direction.
    bool viewMatrix(JtSquareMatrix<float, 4>& matrix) const;

    JtRef<JtBase> _virtualClone() const override;

private:
    // An unlocked up vector turned from the old viewing direction to the new one.
    void followDirection(const Vec3& before);

    Vec3 from_{0, 0, 1};
    Vec3 at_{0, 0, 0};
    Vec3 up_{0, 1, 0};
    bool upLocked_ = false;
};
