/*
 * Turns the elements of a station list into shapes, one per element, and gives each arm of a
 * crossing its own group of them. buildElementGeometry chooses by configuration type: up to 7 a
 * profile swept along the path, 8 to 19 cross pieces, 20 to 23 posts. For the last two, a line
 * function fills two end points and returns a length key; a zero key skips the station, and an
 * equal key reuses the shape swept at an earlier station, moved by a matrix. Materials are looked
 * up by child name, so the named children must exist first.
 */
#include "Korvant3D/scene/ExtrusionElements.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/ProfileSweep.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

using namespace VectorArithmetic;

namespace {

constexpr double elementTolerance = 1e-6;
// Piece keys count lengths in units of 1e-4 m.
constexpr double keyUnits = 10000;
constexpr DCoordinate3d upwards{0, 0, 1};

// Lengths beyond the key range are held to its ends: a cast of such a length is undefined.
// A length that is no number (offsets of NaN or infinity) makes no piece.
std::int32_t pieceKey(double length) {
    if (!std::isfinite(length))
        return 0;
    // Both ends have the same size, leaving out the type's minimum, so that verticalLine can
    // negate a key without overflow. The cast cuts towards zero: 0.25 m gives 2500, and anything
    // shorter than 1e-4 m gives 0 and so no piece.
    constexpr double largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(length * keyUnits, -largest, largest));
}

// A piece swept once and the station it was made at.
struct CachedPiece {
    JtRef<JtTriStripSet> shape;
    // Kept because the shape holds the absolute coordinates of this station: a reuse must first
    // undo its position, then make up the difference in heading and pitch.
    ExtrusionStation station;
};

Matrix4d identity() {
    return makeTranslation({0, 0, 0});
}

// The height factor of a cross piece's line.
double heightFactor(int kind) {
    // Kinds 14 to 19 repeat the factors of 8 to 13, in pairs: kind 17 gives (17 - 8) % 6 = 3, then
    // 3 / 2 = 1 and so 0.2.
    switch ((kind - 8) % 6 / 2) {
    case 0:
        return 1;
    case 1:
        return 0.2;
    default:
        return 0;
    }
}

DCoordinate3d atHeight(DCoordinate3d point, double z) {
    point.z = z;
    return point;
}

// The unit vector to the right of the heading.
DCoordinate3d acrossOf(const ExtrusionStation& station) {
    const double angle = station.heading - std::numbers::pi / 2;
    return {std::cos(angle), std::sin(angle), 0};
}

bool hasCrossPieceHeight(const ExtrusionStation& station, double b) {
    // A full-height line is made even where the path lies on the floor. A lowered one needs a path
    // above the floor, since 0.2 or 0 times a height of 0 is no lower.
    return std::fabs(b - 1) < elementTolerance || station.position.z >= elementTolerance;
}

std::int32_t fillLateralLine(const ExtrusionStation& station, double u, double v, double b,
                             PieceLine& line) {
    const DCoordinate3d across = acrossOf(station);
    const double z = station.position.z * b;
    line[0] = atHeight(plus(station.position, scaled(across, u)), z);
    line[1] = atHeight(plus(station.position, scaled(across, v)), z);
    // Height is not part of the key, so pieces of equal length at different heights share one
    // shape and addCrossPieces corrects the height. The key is negative when v lies to the left of
    // u; that still makes a piece there, as only 0 is skipped.
    return pieceKey(v - u);
}

// The path's points from distance `from` to `to`: each point inside, the stations at both ends.
std::vector<DCoordinate3d> lineAlong(const ExtrusionStations& stations, double from, double to) {
    std::vector<DCoordinate3d> line;
    const std::vector<DCoordinate3d>& points = stations.pathPoints();
    double previous = 0;
    double d = 0;
    // For path points at 0, 1, 2 and 3 with from = 0.5 and to = 2.5 the line gets the station at
    // 0.5, the points at 1 and 2, then the station at 2.5. Distances are horizontal, so the points
    // of a vertical rise share one d. A negative `from` starts at the first point and a `to` past
    // the end stops at the last one: the line is not carried on beyond the path.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            d += stations.horizontalSegmentLength(i - 1);
        if (d == from) {
            line.push_back(points[i]);
        } else if (to < d && previous < to) {
            if (previous < from)
                line.push_back(stations.stationAt(from).position);
            line.push_back(stations.stationAt(to).position);
        } else if (from < d && d <= to) {
            if (previous < from)
                line.push_back(stations.stationAt(from).position);
            line.push_back(points[i]);
        }
        if (d >= to)
            break;
        previous = d;
    }
    return line;
}

// As lineAlong, each path point giving at most one point, all at height 0.
std::vector<DCoordinate3d> floorLineAlong(const ExtrusionStations& stations, double from,
                                          double to) {
    std::vector<DCoordinate3d> line;
    const std::vector<DCoordinate3d>& points = stations.pathPoints();
    double previous = 0;
    double d = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            d += stations.horizontalSegmentLength(i - 1);
        if (d == from)
            line.push_back(atHeight(points[i], 0));
        else if (to < d && previous < to)
            line.push_back(atHeight(stations.stationAt(to).position, 0));
        else if (from < d && d <= to)
            line.push_back(
                atHeight(previous < from ? stations.stationAt(from).position : points[i], 0));
        if (d >= to)
            break;
        previous = d;
    }
    return line;
}

void addSweptPiece(JtTriStripSet& shape, const ExtrusionStations& stations,
                   const ExtrusionConfiguration& element, bool onTheFloor) {
    const ProfileContour profile = element.widenProfile(stations.width());
    const double total = stations.totalLength();
    const double from = element.startOffset;
    const double to = total - element.endOffset;
    std::vector<DCoordinate3d> line;
    // A purely vertical path has a horizontal length of 0, so from < to would fail and nothing
    // would be swept; without offsets the whole path is taken instead. On the floor such a path
    // would shrink to one point, so it is left out there.
    if (!onTheFloor && std::fabs(from) < elementTolerance &&
        std::fabs(element.endOffset) < elementTolerance && std::fabs(total) < elementTolerance &&
        std::fabs(stations.pathPoints().front().z - stations.pathPoints().back().z) >=
            elementTolerance)
        line = stations.pathPoints();
    else if (from < to)
        line = onTheFloor ? floorLineAlong(stations, from, to) : lineAlong(stations, from, to);
    if (line.empty())
        return;
    appendMeshPrimitives(shape, *buildPieceShape(line, profile, line.front(), 0), identity());
}

// A cross piece made at its station follows the path's slope when it lies at full height along
// it (kinds 8 and 14); the others lie level.
bool followsPitch(int kind) {
    return kind == 8 || kind == 14;
}

void addCrossPieces(JtTriStripSet& shape, const ExtrusionStations& stations,
                    const ExtrusionConfiguration& element) {
    const int kind = element.configurationType;
    const ProfileContour& profile = element.profile;
    const double b = heightFactor(kind);
    const bool shifted = kind % 2 == 0;
    // Half the profile's width, by which the first and last pieces are pulled inwards so that they
    // do not stick out past the path's ends. The pieces at full height stay at their own distance.
    const double margin = (kind == 8 || kind == 9 || kind == 14 || kind == 15)
                              ? 0
                              : ExtrusionConfiguration::profileWidth(profile) / 2;
    // Kinds up to 13 stand at the corners, the others at even spacing; an interval of 0 means one
    // piece at the start.
    const std::vector<double> distances =
        kind <= 13 ? stations.cornerDistances()
        : element.repetitionInterval == 0
            ? std::vector<double>{0}
            : ExtrusionStations::evenDistances(element.repetitionInterval, stations.totalLength());
    const auto lineAt = [&](const ExtrusionStation& station, PieceLine& line) {
        return shifted ? lateralLineShifted(station, element, stations.width(), b, line)
                       : lateralLineScaled(station, element, stations.width(), b, line);
    };
    const auto makePiece = [&](const ExtrusionStation& station, const PieceLine& line) {
        return buildPieceShape(line, profile, line[0], followsPitch(kind) ? -station.pitch : 0);
    };

    PieceLine line;
    if (distances.size() == 1) {
        const ExtrusionStation station = stations.stationAt(distances[0]);
        if (lineAt(station, line) == 0)
            return;
        const Matrix4d place =
            margin < elementTolerance
                ? identity()
                : makeTranslation(minus(stations.stationAt(margin).position, station.position));
        appendMeshPrimitives(shape, *makePiece(station, line), place);
        return;
    }
    std::map<std::int32_t, CachedPiece> cache;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        const ExtrusionStation station = stations.stationAt(distances[k]);
        // The line is filled in every round, also when a shape is reused, because its ends give
        // the axis for the pitch turn below.
        const std::int32_t key = lineAt(station, line);
        if (key == 0)
            continue;
        auto cached = cache.find(key);
        if (cached == cache.end())
            cached = cache.emplace(key, CachedPiece{makePiece(station, line), station}).first;
        const ExtrusionStation& made = cached->second.station;
        Matrix4d place = makeTranslation(scaled(made.position, -1));
        // The shape is first brought to the origin by the position it was made at, then turned by
        // the difference in heading. Turning before that move would swing it about the world
        // origin.
        rotateMatrix(place, upwards, station.heading - made.heading);
        if (followsPitch(kind)) {
            // The piece already carries -made.pitch, and this adds made.pitch - station.pitch, so
            // -station.pitch remains. The axis is this station's line, which the piece lies along
            // only after the heading turn.
            rotateMatrix(place, minus(line[0], line[1]), made.pitch - station.pitch);
            appendTranslation(place, station.position);
        } else {
            const DCoordinate3d at = k == 0 ? stations.stationAt(distances[k] + margin).position
                                     : k + 1 == distances.size()
                                         ? stations.stationAt(distances[k] - margin).position
                                         : station.position;
            // The shape was swept at its own station's height times b and must end at this
            // station's height times b. With b = 0.2, made at 1 and placed at 2: 0.2 - 1 + 2 + (1
            // - 2) × 0.8 = 0.4, which is 2 × 0.2.
            appendTranslation(
                place, {at.x, at.y, at.z + (made.position.z - station.position.z) * (1 - b)});
        }
        appendMeshPrimitives(shape, *cached->second.shape, place);
    }
}

JtRef<JtTriStripSet> makePost(const ExtrusionStation& station, const PieceLine& line,
                              std::span<const DCoordinate2d> profile) {
    return buildPieceShape(line, profile, line[0], station.heading);
}

void addPosts(JtTriStripSet& shape, const ExtrusionStations& stations,
              const ExtrusionConfiguration& element) {
    const int kind = element.configurationType;
    const ProfileContour profile = element.widenProfile(stations.width());
    const double margin = ExtrusionConfiguration::profileHeight(profile) / 2;
    PieceLine line;
    if (kind >= 22 && element.repetitionInterval == 0) {
        const ExtrusionStation station = stations.stationAt(0);
        if (verticalLine(station, element, line) == 0)
            return;
        appendMeshPrimitives(
            shape, *makePost(station, line, profile),
            makeTranslation(minus(stations.stationAt(margin).position, station.position)));
        return;
    }
    const std::vector<double> distances =
        kind <= 21
            ? stations.cornerDistances()
            : ExtrusionStations::evenDistances(element.repetitionInterval, stations.totalLength());
    // The profile's lower corner moves out with the mitre; for kinds 20 and 22 by the width.
    const double offsetScale = kind == 20 || kind == 22 ? stations.width() : 1;
    const double minX = ExtrusionConfiguration::profileMinimumX(profile);
    const double minY = ExtrusionConfiguration::profileMinimumY(profile);
    std::map<std::int32_t, CachedPiece> cache;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        const ExtrusionStation station = stations.stationAt(distances[k]);
        const std::int32_t key = verticalLine(station, element, line);
        if (key == 0)
            continue;
        // The line's second end has the same height for the whole element, so equal keys below the
        // key's limit mean equal path heights to within 1e-4 m. The placing therefore needs no
        // height correction like that of the cross pieces.
        auto cached = cache.find(key);
        if (cached == cache.end())
            cached =
                cache.emplace(key, CachedPiece{makePost(station, line, profile), station}).first;
        const ExtrusionStation& made = cached->second.station;
        Matrix4d place = makeTranslation(scaled(made.position, -1));
        // The shift is 0 on straight stretches, where the factor is 1; at a right-angled corner
        // the factor is √2 and the shift 0.414 times the profile's minima. It comes before the
        // turn, so it follows the directions of the post as it was made.
        appendTranslation(place, scaled(DCoordinate3d{minY * (station.factor - 1),
                                                      minX * (station.factor - 1), 0},
                                        offsetScale));
        rotateMatrix(place, upwards, station.heading - made.heading);
        const DCoordinate3d at = k == 0 ? stations.stationAt(distances[k] + margin).position
                                 : k + 1 == distances.size()
                                     ? stations.stationAt(distances[k] - margin).position
                                     : station.position;
        appendTranslation(place, at);
        appendMeshPrimitives(shape, *cached->second.shape, place);
    }
}

bool sameName(const JtNode& node, const std::string& name) {
    return compareNamesNoCase(getJtNodeNameUtf8(node).c_str(), name.c_str()) == 0;
}

} // namespace

JtRef<JtTriStripSet> buildPieceShape(std::span<const DCoordinate3d> line,
                                     std::span<const DCoordinate2d> profile,
                                     const DCoordinate3d& pivot, double angle) {
    JtRef<JtTriStripSet> swept = ProfileSweep(line, profile).buildClosedShape();
    if (line.size() < 2 || angle == 0)
        return swept;
    JtRef<JtTriStripSet> turned(new JtTriStripSet);
    appendMeshPrimitives(*turned, *swept,
                         makePivotRotation({0, 0, 0}, pivot, minus(line[0], line[1]), angle));
    return turned;
}

std::int32_t lateralLineShifted(const ExtrusionStation& station,
                                const ExtrusionConfiguration& element, double width, double b,
                                PieceLine& line) {
    if (!hasCrossPieceHeight(station, b))
        return 0;
    // Element ends are given for a width of 1. With width 2 and factor 1, e is 0.5: ends at -0.5
    // and 0.5 become -1 and 1, and 0.4 becomes 0.9, keeping its 0.1 from the edge, where
    // lateralLineScaled would give 0.8. An end on the centre line has no outer side and stays.
    const double e = (width * station.factor - 1) / 2;
    const auto outward = [e](double end) {
        return std::fabs(end) < elementTolerance ? end : end < 0 ? end - e : end + e;
    };
    return fillLateralLine(station, outward(element.startOffset), outward(element.endOffset), b,
                           line);
}

std::int32_t lateralLineScaled(const ExtrusionStation& station,
                               const ExtrusionConfiguration& element, double width, double b,
                               PieceLine& line) {
    if (!hasCrossPieceHeight(station, b))
        return 0;
    const double scale = width * station.factor;
    return fillLateralLine(station, element.startOffset * scale, element.endOffset * scale, b,
                           line);
}

std::int32_t verticalLine(const ExtrusionStation& station, const ExtrusionConfiguration& element,
                          PieceLine& line) {
    const double top = station.position.z + element.startOffset;
    const double bottom = element.endOffset;
    std::int32_t key = pieceKey(top - bottom);
    // With the path at 1 and no startOffset, an endOffset of 0 gives a line from 1 down to 0 with
    // key 10000. An endOffset above the floor turns the sign, so the line must then run upwards: 3
    // gives one from 1 to 3 with key 20000, while a path at 4 gives none.
    if (bottom >= elementTolerance)
        key = -key;
    if (key <= 0)
        return 0;
    line[0] = atHeight(station.position, top);
    line[1] = atHeight(station.position, bottom);
    return key;
}

void buildElementGeometry(const ExtrusionStations& stations, JtGroup& group,
                          const ExtrusionConfiguration& element) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    // Each call leaves one shape in the group, even for an element without a name or without any
    // piece, so after rebuildElementGroup the children match the element list in order and number.
    setJtNodeName(*shape, JtString(element.name.value_or("").c_str()));
    const int kind = element.configurationType;
    if (kind <= 7)
        addSweptPiece(*shape, stations, element, kind >= 4);
    else if (kind <= 19)
        addCrossPieces(*shape, stations, element);
    else if (kind <= 23)
        addPosts(*shape, stations, element);
    group.appendChild(shape);
}

void rebuildElementGroup(const ExtrusionStations& stations, JtGroup& group) {
    group.removeAllChildren();
    for (const ExtrusionConfiguration& element : stations.elements())
        buildElementGeometry(stations, group, element);
}

void ensureElementGroups(JtGroup& group, const ExtrusionConfigurationList& elements) {
    for (const ExtrusionConfiguration& element : elements) {
        if (!element.name)
            continue;
        bool present = false;
        // Groups added for earlier elements are searched too, so elements whose names differ only
        // in case share one group.
        for (int i = 0; i < group.numChildren() && !present; ++i)
            present = sameName(*group.child(i), *element.name);
        if (present)
            continue;
        JtRef<JtGroup> child(new JtGroup);
        setJtNodeName(*child, JtString(element.name->c_str()));
        group.appendChild(child);
    }
}

void applyElementMaterials(JtGroup& group, const ExtrusionConfigurationList& elements) {
    for (int i = 0; i < group.numChildren(); ++i) {
        JtNode& child = *group.child(i);
        const std::string name = getJtNodeNameUtf8(child);
        if (name.empty())
            continue;
        const int found = findExtrusionConfiguration(elements, name.c_str());
        if (found < 0)
            continue;
        const Material& material = elements[static_cast<std::size_t>(found)].material;
        // Removed before the test, because a child whose element has no material of its own must
        // lose an earlier one. Children without a name or a matching element keep theirs.
        removeUserMaterials(child);
        if (material.isOwn())
            setNodeMaterial(child,
                            createJtMaterial(NodeMaterialRecord::fromMaterial(material)).get());
    }
}

std::vector<ExtrusionStations> buildCrossingArms(std::span<const std::vector<DCoordinate3d>> paths,
                                                 const ExtrusionConfigurationList& otherArmElements,
                                                 const ExtrusionConfigurationList& firstArmElements,
                                                 double width) {
    std::vector<ExtrusionStations> arms;
    for (std::size_t k = 0; k < paths.size(); ++k)
        arms.emplace_back(paths[k], paths[k], k == 0 ? firstArmElements : otherArmElements, width);
    return arms;
}

void rebuildCrossingArms(std::span<const ExtrusionStations> arms, JtGroup& group) {
    group.removeAllChildren();
    for (const ExtrusionStations& arm : arms) {
        JtRef<JtGroup> armGroup(new JtGroup);
        rebuildElementGroup(arm, *armGroup);
        applyElementMaterials(*armGroup, arm.elements());
        group.appendChild(armGroup);
    }
}
