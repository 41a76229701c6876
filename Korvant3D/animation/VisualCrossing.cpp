/*
 * Edits the arms of a crossing through its list of paths, in which path 0 is the centre piece, so
 * point or handle i belongs to path i + 1. Each edit copies the list, changes the copy and hands
 * it back whole through writePaths. An added arm takes its place by the number of paths, and
 * discardAddedPoints relies on the same rule to undo clicks in reverse. Without a crossing the
 * edits do nothing.
 */
#include "Korvant3D/animation/VisualCrossing.h"

#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <cmath>

namespace {

namespace vec = VectorArithmetic;
using Paths = CrossingObject::Paths;

std::vector<double> entryOf(const DCoordinate3d& point) {
    return {point.x, point.y, point.z};
}

DCoordinate3d outerEnd(const CrossingObject::Path& path) {
    return path.empty() ? DCoordinate3d{} : pointOfEntry(path.front());
}

DCoordinate3d innerEnd(const CrossingObject::Path& path) {
    return path.empty() ? DCoordinate3d{} : pointOfEntry(path.back());
}

// The point of the arm across the centre piece on the side of the sign.
DCoordinate3d acrossCentre(const CrossingObject::Path& centrePiece, double sign) {
    const DCoordinate3d f = outerEnd(centrePiece);
    const DCoordinate3d l = innerEnd(centrePiece);
    const DCoordinate3d c = vec::scaled(vec::plus(f, l), 0.5);
    const DCoordinate3d d = vec::minus(l, f);
    DCoordinate3d u = vec::cross(d, {0, 0, -1});
    // A centre piece without length, or one along the z axis, gives a zero vector; it is not
    // divided by its length, and the result is then the middle itself.
    if (!vec::isZero(u))
        u = vec::scaled(u, 1 / vec::length(u));
    // For a centre piece from (0, 0, 0) to (2, 0, 0), u is (0, 1, 0) and h is 2, so the two signs
    // give (1, 2, 0) and (1, -2, 0).
    const double h = vec::dot(d, d) * 0.5;
    return vec::plus(c, vec::scaled(u, sign * h));
}

// The arm that the last click added to a crossing of that many paths: the arm across the centre
// piece inserted before the others, else the last.
std::size_t lastAddedArm(std::size_t pathCount) {
    return pathCount == 4 ? 1 : pathCount - 1;
}

} // namespace

VisualCrossing::VisualCrossing(CrossingObject& crossing)
    : VisualAttributes(pathKind, pathColour, pathName,
                       crossing.attribute(CrossingObject::extPathsAttribute)),
      crossing_(&crossing) {
    setLineWidth(2.0);
    commitPoints();
    crossing.setCrossingPointsEditor(this);
}

VisualCrossing::~VisualCrossing() {
    // The crossing may be gone or have another editor by now, whose entry must stay.
    if (CrossingObject* owner = crossing_.object(); owner && owner->crossingPointsEditor() == this)
        owner->setCrossingPointsEditor(nullptr);
}

const PolylinePoints* VisualCrossing::points() const {
    // The result points to this one buffer, which the next call overwrites, so a caller that edits
    // in between needs a copy. It is empty, not null, without crossing or attribute.
    crossingPoints_.clear();
    if (const CrossingObject* owner = crossing_.object(); owner && getAttribute()) {
        const Paths& paths = owner->paths();
        for (std::size_t i = 1; i < paths.size(); ++i)
            crossingPoints_.push_back(entryOf(outerEnd(paths[i])));
    }
    return &crossingPoints_;
}

PolylinePoints VisualCrossing::linePoints() const {
    const CrossingObject* owner = crossing_.object();
    if (!owner || owner->paths().size() < 2)
        return {};
    const Paths& paths = owner->paths();
    if (paths.size() < 3)
        return {entryOf(outerEnd(paths.back()))};
    const std::vector<double> centre =
        entryOf(vec::scaled(vec::plus(outerEnd(paths[0]), innerEnd(paths[0])), 0.5));
    PolylinePoints star;
    // Arms A, B and C with the middle M give A, M, B, M, C, so one unbroken line draws the whole
    // star.
    for (std::size_t i = 1; i < paths.size(); ++i) {
        if (i > 1)
            star.push_back(centre);
        star.push_back(entryOf(outerEnd(paths[i])));
    }
    return star;
}

GraphObject* VisualCrossing::getHandleParent() const {
    return getAttribute() ? crossing_.object() : nullptr;
}

bool VisualCrossing::describe(std::string& text) const {
    text += "Crossing Points";
    return true;
}

void VisualCrossing::writePaths(const Paths& paths) {
    // The crossing is used without a test here; each caller has checked it before.
    const WritingHandle writing(*this);
    crossing_.object()->setPaths(paths);
}

int VisualCrossing::appendPoint(const DCoordinate3d& position) {
    CrossingObject* owner = crossing_.object();
    if (!owner || !getAttribute() || owner->paths().empty())
        return -1;
    Paths paths = owner->paths();
    // This refers into the copy, whose elements push_back and insert may move, so it is read only
    // to build the new arm and not afterwards.
    const CrossingObject::Path& centrePiece = paths.front();
    switch (paths.size()) {
    case 1:
        paths.push_back({entryOf(position), entryOf(outerEnd(centrePiece))});
        break;
    case 2:
        paths.push_back({entryOf(position),
                         centrePiece.size() > 1 ? centrePiece[1] : entryOf(outerEnd(centrePiece))});
        break;
    case 3:
        paths.insert(paths.begin() + 1, {entryOf(position), entryOf(acrossCentre(centrePiece, 1))});
        break;
    case 4:
        paths.push_back({entryOf(position), entryOf(acrossCentre(centrePiece, -1))});
        break;
    default:
        return -1;
    }
    writePaths(paths);
    return static_cast<int>(paths.size()) - 1;
}

void VisualCrossing::insertPoint(const DCoordinate3d& position) {
    const int index = appendPoint(position);
    if (index < 0)
        return;
    // With three paths the new arm becomes path 1, yet appendPoint returns 3 and the new handle is
    // number 2, at the end. Only the resync puts handles 0 to 2 at the arms they now stand for.
    createHandle(index - 1, nullptr);
    resyncPositions();
}

void VisualCrossing::discardAddedPoints() {
    CrossingObject* owner = crossing_.object();
    if (!owner)
        return;
    Paths paths = owner->paths();
    // One is added to turn the last index into a number of arms, one more for the centre piece:
    // last index 1 keeps three paths.
    const std::size_t committedPaths = static_cast<std::size_t>(committedLastIndex() + 2);
    if (paths.size() <= committedPaths)
        return;
    // The place is worked out anew for each size: from five paths back to three, path 4 goes first
    // and then path 1, which leaves the committed arms in their old order.
    while (paths.size() > committedPaths)
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(lastAddedArm(paths.size())));
    writePaths(paths);
    resyncPositions();
}

void VisualCrossing::removeDataPoint(int index) {
    CrossingObject* owner = crossing_.object();
    if (!owner || index < 0 || static_cast<std::size_t>(index) + 1 >= owner->paths().size())
        return;
    Paths paths = owner->paths();
    paths.erase(paths.begin() + index + 1);
    writePaths(paths);
}

void VisualCrossing::setPoint(int index, const DCoordinate3d& position) {
    CrossingObject* owner = crossing_.object();
    if (!owner || index < 0 || static_cast<std::size_t>(index) + 1 >= owner->paths().size())
        return;
    Paths paths = owner->paths();
    CrossingObject::Path& arm = paths[static_cast<std::size_t>(index) + 1];
    // An arm without entries has no front to write to, so it gets one first.
    if (arm.empty())
        arm.emplace_back();
    VectorArithmetic::setLeadingCoordinate(arm.front(), position);
    writePaths(paths);
}
