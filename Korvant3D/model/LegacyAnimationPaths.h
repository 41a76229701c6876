// Animation lists as older texts kept them: the points, the rotations at the points, the cycle
// times and the meta paths of every animation in lists of their own, merged here into one
// animation list whose points hold x, y, z, the rotation (angle, axis) and the time.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/NamedVector.h"
#include "Korvant3D/model/TextVersion.h"

#include <vector>

class Attribute;
class AttrIndexedAnimations;

class KORVANT_3D_API LegacyAnimationPaths {
public:
    using Version = TextVersion;
    // The length of a complete point, and the time of one without.
    static constexpr std::size_t pointLength = 8;
    static constexpr double noTime = -99.99;

    // Whether the block read held a value of its own in the text; only such blocks convert.
    static bool heldOwnValue(const Attribute& read);
    // The named paths become the list, announced: each point padded with 0 to six values, then
    // -1 and the missing time.
    static void takePoints(AttrIndexedAnimations& target, const std::vector<NamedPointList>& read);
    // For every path the list knows, the rotation stored for each point (angle, axis, centre)
    // becomes the point's rotation; a rotation about a centre of texts before 1.6.6.5 also
    // moves the point.
    static void takeRotations(AttrIndexedAnimations& target,
                              const std::vector<NamedPointList>& read, const Version& version);
    // For every path the list knows, value j becomes the time of point j.
    static void takeCycleTimes(AttrIndexedAnimations& target, const std::vector<NamedVector>& read);
    // Texts before 1.6.13.0 kept whole paths here: each is stored under its name. Points in the
    // 16-value form of texts before 1.6.7.1 are not taken.
    static void takeMetaPaths(AttrIndexedAnimations& target,
                              const std::vector<NamedPointList>& read, const Version& version);
    // Spline anchors of older texts: every named path is stored under its name, each point
    // exactly x, y, z and the missing time.
    static void takeSplinePoints(AttrIndexedAnimations& target,
                                 const std::vector<NamedPointList>& read);
    // p + c - c·R for the rotation (angle, axis x, y, z, centre x, y, z): a turn about the
    // centre expressed as a turn about the frame's origin and a move.
    static void moveAboutCentre(std::vector<double>& point, const std::vector<double>& rotation);
};
