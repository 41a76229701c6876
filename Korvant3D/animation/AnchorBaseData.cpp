/*
 * Writes anchor positions and compares anchors for equality; the operators share one helper for
 * positions and one for optional times and lengths. Doubles are compared exactly, without a
 * tolerance, and segmentFixed takes no part in a comparison.
 */
#include "Korvant3D/animation/AnchorBaseData.h"

namespace {

bool sameAnchorPosition(const AnchorBaseData& one, const AnchorBaseData& other) {
    return one.x == other.x && one.y == other.y && one.z == other.z;
}

// Any two unset values are equal, whatever negative number each holds.
bool sameOptionalValue(double one, double other) {
    // Only the sign tells unset from set: -99.99 and -1 are equal, while -99.99 and 0 differ,
    // since 0 is a given value.
    if (one < 0 || other < 0)
        return (one < 0) == (other < 0);
    return one == other;
}

} // namespace

void AnchorBaseData::setPosition(const DCoordinate3d& position) {
    x = position.x;
    y = position.y;
    z = position.z;
}

void AnimationAnchorBaseData::setPosition(const DCoordinate3d& position) {
    // A fixed segment must keep its length here, because recomputeAnchors later places the next
    // anchor at that distance from the new position.
    AnchorBaseData::setPosition(position);
    if (!segmentFixed)
        segmentLength = notSet;
}

bool sameAnimationAnchor(const AnimationAnchorBaseData& one, const AnimationAnchorBaseData& other) {
    return sameAnchorPosition(one, other) &&
           sameOptionalValue(one.segmentTime, other.segmentTime) &&
           sameOptionalValue(one.segmentLength, other.segmentLength);
}

bool AnchorData_Coordinate::operator==(const AnchorData_Coordinate& other) const {
    return sameAnchorPosition(*this, other);
}

bool AnchorData_Profile::operator==(const AnchorData_Profile& other) const {
    return sameAnchorPosition(*this, other);
}

bool AnchorData_Spline::operator==(const AnchorData_Spline& other) const {
    return sameAnimationAnchor(*this, other);
}

bool AnchorData_Lines::operator==(const AnchorData_Lines& other) const {
    return sameAnimationAnchor(*this, other) && rotationAxis == other.rotationAxis &&
           rotationAngle == other.rotationAngle;
}
