/*
 * Merges separately stored lists of older texts into the one animation list of a target.
 * takePoints replaces the whole list, so it has to run before the others. takeRotations and
 * takeCycleTimes only fill in points of paths already there, while takeMetaPaths and
 * takeSplinePoints replace or append whole paths. These four work on a copy of the list and hand
 * it back once, quietly, at the end.
 */
#include "Korvant3D/model/LegacyAnimationPaths.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

namespace {

using Version = LegacyAnimationPaths::Version;

// Rotations about a centre moved the point from this version on no more.
constexpr Version rotationAboutCentreVersion{1, 6, 6, 5};
constexpr Version currentMetaPathVersion{1, 6, 7, 1};
constexpr Version lastMetaPathVersion{1, 6, 13, 0};
// A meta path point of the oldest form.
constexpr std::size_t oldMetaPointLength = 16;
// A complete point has x, y, z at 0 to 2, the angle at 3, the axis at 4 to 6 and the time at 7.
constexpr std::size_t rotationFirstValue = 3;
constexpr std::size_t rotationValueCount = 4;
constexpr std::size_t timeValue = 7;
// Compared with a squared length, so it stands for a distance of 1e-6 from the origin.
constexpr double minimumCentreSquare = 1e-12;
// A spline anchor: x, y, z and the time.
constexpr std::size_t splinePointLength = 4;

// The list as the object's own, changed quietly as the reading goes.
std::vector<NamedPointList> ownPaths(AttrIndexedAnimations& target) {
    // The caller gets a copy of the list; its changes reach the object only through setQuietly.
    target.makeOwn(false);
    return target.value();
}

// The last path of the name, letter case aside, as the list finds its animations.
NamedPointList* pathNamed(std::vector<NamedPointList>& paths, const std::string& name) {
    // The search runs from the back, so of two paths with the same name the later one is found.
    // The pointer returned holds only until the vector grows.
    const auto found = std::find_if(paths.rbegin(), paths.rend(), [&name](const auto& path) {
        return compareNamesNoCase(path.name.c_str(), name.c_str()) == 0;
    });
    return found == paths.rend() ? nullptr : &*found;
}

// A known path keeps its place and the spelling of its name; only its points are exchanged.
void storeUnderName(std::vector<NamedPointList>& paths, const NamedPointList& path) {
    if (NamedPointList* known = pathNamed(paths, path.name))
        known->points = path.points;
    else
        paths.push_back(path);
}

} // namespace

void LegacyAnimationPaths::moveAboutCentre(std::vector<double>& point,
                                           const std::vector<double>& rotation) {
    // Reads values 0 to 6, so the rotation must have at least seven; takeRotations checks this
    // before the call.
    const DCoordinate3d centre{rotation[4], rotation[5], rotation[6]};
    if (centre.x * centre.x + centre.y * centre.y + centre.z * centre.z < minimumCentreSquare)
        return;
    Matrix4d turn;
    rotateMatrix(turn, {rotation[1], rotation[2], rotation[3]}, rotation[0]);
    // The fourth component 0 makes this a direction, to which only the turn applies. With the
    // centre (1, 0, 0) and a half turn about z the result is (-1, 0, 0), so the point moves by (2,
    // 0, 0).
    const auto turned = turn.multVecLeft({centre.x, centre.y, centre.z, 0});
    point.resize(std::max(point.size(), std::size_t{3}), 0);
    point[0] += centre.x - turned[0];
    point[1] += centre.y - turned[1];
    point[2] += centre.z - turned[2];
}

bool LegacyAnimationPaths::heldOwnValue(const Attribute& read) {
    // False only for a block that is owned by default and lacks the keep flag.
    return !read.hasFlag(Attribute::ownedByDefault) || read.hasFlag(Attribute::keepOwnValue);
}

void LegacyAnimationPaths::takePoints(AttrIndexedAnimations& target,
                                      const std::vector<NamedPointList>& read) {
    std::vector<NamedPointList> paths;
    for (const NamedPointList& path : read) {
        if (path.name.empty())
            continue;
        NamedPointList converted{path.name, path.points};
        for (std::vector<double>& point : converted.points) {
            // Longer points are cut to six as well, so that the two values pushed next land at
            // places 6 and 7, the latter being the time. The point 1, 2, 3 becomes 1, 2, 3, 0, 0,
            // 0, -1, -99.99: no turn, about the axis (0, 0, -1).
            point.resize(6, 0);
            point.push_back(-1);
            point.push_back(noTime);
        }
        paths.push_back(std::move(converted));
    }
    // Replaces whatever the target held, even when no named path was read.
    target.set(paths);
    target.setFlag(Attribute::ownedByDefault, false);
}

void LegacyAnimationPaths::takeRotations(AttrIndexedAnimations& target,
                                         const std::vector<NamedPointList>& read,
                                         const Version& version) {
    std::vector<NamedPointList> paths = ownPaths(target);
    for (const NamedPointList& rotations : read) {
        NamedPointList* path = pathNamed(paths, rotations.name);
        if (!path)
            continue;
        // Pairs go by position and the surplus on either side is ignored: with five points and
        // three rotations the last two points keep theirs.
        const std::size_t count = std::min(path->points.size(), rotations.points.size());
        for (std::size_t j = 0; j < count; ++j) {
            std::vector<double>& point = path->points[j];
            const std::vector<double>& rotation = rotations.points[j];
            if (olderThan(version, rotationAboutCentreVersion) && rotation.size() > 6)
                moveAboutCentre(point, rotation);
            // At most the angle and axis are copied, to places 3 to 6; a stored centre is left
            // out. A point of three values grows to seven and so still has no time.
            const std::size_t taken = std::min(rotation.size(), rotationValueCount);
            point.resize(std::max(point.size(), rotationFirstValue + taken), 0);
            std::copy_n(rotation.begin(), taken, point.begin() + rotationFirstValue);
        }
    }
    target.setQuietly(paths);
}

void LegacyAnimationPaths::takeCycleTimes(AttrIndexedAnimations& target,
                                          const std::vector<NamedVector>& read) {
    std::vector<NamedPointList> paths = ownPaths(target);
    for (const NamedVector& times : read) {
        NamedPointList* path = pathNamed(paths, times.name);
        if (!path)
            continue;
        const std::size_t count = std::min(path->points.size(), times.values.size());
        for (std::size_t j = 0; j < count; ++j) {
            std::vector<double>& point = path->points[j];
            // A point that is too short gets zeros up to the time's place; a longer one keeps its
            // further values.
            point.resize(std::max(point.size(), pointLength), 0);
            point[timeValue] = times.values[j];
        }
    }
    target.setQuietly(paths);
}

void LegacyAnimationPaths::takeMetaPaths(AttrIndexedAnimations& target,
                                         const std::vector<NamedPointList>& read,
                                         const Version& version) {
    if (!olderThan(version, lastMetaPathVersion))
        return;
    std::vector<NamedPointList> paths = ownPaths(target);
    const bool oldest = olderThan(version, currentMetaPathVersion);
    for (const NamedPointList& path : read) {
        // The first point's length decides for the whole path. Empty paths are dropped too, but
        // only in these oldest texts.
        if (oldest && (path.points.empty() || path.points.front().size() == oldMetaPointLength))
            continue;
        storeUnderName(paths, path);
    }
    target.setQuietly(paths);
}

void LegacyAnimationPaths::takeSplinePoints(AttrIndexedAnimations& target,
                                            const std::vector<NamedPointList>& read) {
    std::vector<NamedPointList> paths = ownPaths(target);
    for (const NamedPointList& path : read) {
        if (path.name.empty())
            continue;
        NamedPointList converted{path.name, path.points};
        for (std::vector<double>& point : converted.points) {
            // The point 1, 2 becomes 1, 2, 0, -99.99. A point with four or more values keeps its
            // fourth as the time and loses the rest.
            if (point.size() < splinePointLength) {
                point.resize(splinePointLength - 1, 0);
                point.push_back(noTime);
            }
            point.resize(splinePointLength);
        }
        // When the list read repeats a name, the last path of that name wins.
        storeUnderName(paths, converted);
    }
    target.setQuietly(paths);
}
