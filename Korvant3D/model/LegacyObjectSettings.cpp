#include "Korvant3D/model/LegacyObjectSettings.h"

#include "Korvant3D/model/AttrBoolArray.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedVector.h"
#include "Korvant3D/model/AttrIndexedVectors.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/LegacyAnimationPaths.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Conversion {
    splinePoints,
    pathPoints,
    pathRotations,
    cycleTimes,
    metaPaths,
    softClass,
    graphicsInheritance,
    position,
    rotation,
    relativeRotation,
    scale,
    visibleGraphics,
    usedGraphics,
    representation,
    origin,
};

struct LegacyName {
    const char* name;
    Conversion conversion;
};

// The names older texts stored settings under that need more than being read.
constexpr LegacyName legacyNames[] = {
    {"_AniSplineChild", Conversion::splinePoints},
    {"AniPathChild", Conversion::pathPoints},
    {"AniRotationChild", Conversion::pathRotations},
    {"AniCycleTimesChild", Conversion::cycleTimes},
    {"MUAniMetaPaths", Conversion::metaPaths},
    {"_SoftClass", Conversion::softClass},
    {"GeometryID", Conversion::graphicsInheritance},
    {"Graphic", Conversion::graphicsInheritance},
    {"Position", Conversion::position},
    {"Rotation", Conversion::rotation},
    {"RelRotation", Conversion::relativeRotation},
    {"Scale", Conversion::scale},
    {"VisibleGraphics", Conversion::visibleGraphics},
    {"UsedGraphics", Conversion::usedGraphics},
    {"InheritGraphics", Conversion::graphicsInheritance},
    {"Representation", Conversion::representation},
    {"Origin", Conversion::origin},
};

// The versions from which on a block of older texts reads as it stands.
constexpr TextVersion positionsWithoutUnsetMarker{1, 6, 8, 4};
constexpr TextVersion scaleCoordinatesWithoutMirror{1, 7, 1, 0};
constexpr TextVersion visibleGraphicsWithoutRepeats{1, 4, 0, 1};
constexpr TextVersion currentObstacleKinds{1, 6, 12, 1};
constexpr TextVersion framesShowingContent{1, 3, 0, 2};

// The kinds of obstacle for workers, as older and current texts number them.
constexpr int obstacleOfItsBoundParts = 3;
constexpr int obstacleOfItsOutline = 2;
constexpr int obstacleOfItsBox = 4;

// The marker of an unset coordinate.
constexpr double unsetCoordinate = -1e308;
constexpr double noAngle = 1e-6;
constexpr double smallestCentreSquare = 1e-12;
// The rotation of older texts: angle, axis x, y, z, centre x, y, z.
constexpr std::size_t rotationWithAxis = 4;
constexpr std::size_t rotationWithCentre = 7;

template <class Kind> const Kind* readOfKind(const Attribute& read) {
    return read.getMetaClass() == &Kind::myClass ? static_cast<const Kind*>(&read) : nullptr;
}

template <class Kind> Kind* legacySetting(const GraphObject& object, int index) {
    Attribute* setting = object.attribute(index);
    return setting && setting->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(setting)
                                                                : nullptr;
}

// As the reader takes a block: nothing is announced while the text is read.
void applyReadQuietly(Attribute* target, const Attribute& read) {
    if (!target)
        return;
    const bool wasAttached = target->hasFlag(Attribute::attached);
    target->setFlag(Attribute::attached, false);
    target->assignFrom(read);
    target->setFlag(Attribute::attached, wasAttached);
}

// The block with a converted value, applied to the setting as the reader would apply it.
template <class Kind>
void assignConverted(GraphObject& object, int index, const Kind& read,
                     const typename Kind::ValueType& value) {
    const std::unique_ptr<Attribute> converted = read.clone(0, &object);
    static_cast<Kind&>(*converted).setQuietly(value);
    converted->setFlag(Attribute::ownedByDefault, read.hasFlag(Attribute::ownedByDefault));
    applyReadQuietly(object.attribute(index), *converted);
}

bool convertPaths(GraphObject& object, const Attribute& read, Conversion conversion,
                  const TextVersion& version) {
    auto* paths = legacySetting<AttrIndexedAnimations>(object, GraphObject::muAniPathsAttribute);
    const auto* lists = readOfKind<AttrIndexedVectors>(read);
    const auto* times = readOfKind<AttrIndexedVector>(read);
    const bool consumed = conversion == Conversion::splinePoints;
    const bool fitting = conversion == Conversion::cycleTimes ? times != nullptr : lists != nullptr;
    if (!paths || !fitting || !LegacyAnimationPaths::heldOwnValue(read))
        return consumed;
    switch (conversion) {
    case Conversion::splinePoints:
        LegacyAnimationPaths::takeSplinePoints(*paths, lists->value());
        break;
    case Conversion::pathPoints:
        LegacyAnimationPaths::takePoints(*paths, lists->value());
        break;
    case Conversion::pathRotations:
        LegacyAnimationPaths::takeRotations(*paths, lists->value(), version);
        break;
    case Conversion::cycleTimes:
        LegacyAnimationPaths::takeCycleTimes(*paths, times->value());
        break;
    case Conversion::metaPaths:
        LegacyAnimationPaths::takeMetaPaths(*paths, lists->value(), version);
        break;
    default:
        break;
    }
    return consumed;
}

// The kinds of object older texts marked by a class word of their own.
void markSoftClass(GraphObject& object, const Attribute& read) {
    const auto* words = readOfKind<AttrStringArray>(read);
    if (!words)
        return;
    for (auto word = words->value().rbegin(); word != words->value().rend(); ++word) {
        if (compareNamesNoCase(word->c_str(), "StateObject") == 0)
            object.setFlag(GraphObject::stateObject, true);
        else if (compareNamesNoCase(word->c_str(), "StatisticObj") == 0)
            object.setFlag(GraphObject::statisticsObject, true);
    }
}

// Older texts marked an unset coordinate.
bool convertPosition(GraphObject& object, const Attribute& read, const TextVersion& version) {
    if (!olderThan(version, positionsWithoutUnsetMarker))
        return false;
    const auto unmarked = [](double value) { return value == unsetCoordinate ? 0 : value; };
    if (const auto* coordinate = readOfKind<Attribute_Coordinate>(read)) {
        const DCoordinate3d p = coordinate->value();
        assignConverted(object, GraphObject::positionAttribute, *coordinate,
                        DCoordinate3d{unmarked(p.x), unmarked(p.y), unmarked(p.z)});
    } else if (const auto* vector = readOfKind<Attribute_Vector>(read)) {
        std::vector<double> values = vector->value();
        std::transform(values.begin(), values.end(), values.begin(), unmarked);
        assignConverted(object, GraphObject::positionAttribute, *vector, values);
    } else {
        return false;
    }
    return true;
}

bool isNoAxis(double x, double y, double z) {
    return x == 0 && y == 0 && z == 0;
}

// A turn about a centre became a turn about the object's origin and a move of its position.
void movePositionAboutCentre(GraphObject& object, const std::vector<double>& rotation) {
    auto* position = legacySetting<Attribute_Coordinate>(object, GraphObject::positionAttribute);
    const double centreSquare =
        rotation[4] * rotation[4] + rotation[5] * rotation[5] + rotation[6] * rotation[6];
    if (!position || std::abs(rotation[0]) <= noAngle || centreSquare < smallestCentreSquare)
        return;
    const DCoordinate3d p = position->value();
    std::vector<double> moved{p.x, p.y, p.z};
    LegacyAnimationPaths::moveAboutCentre(moved, rotation);
    position->setQuietly(DCoordinate3d{moved[0], moved[1], moved[2]});
    position->setFlag(Attribute::ownedByDefault, false);
}

// The old rotation (angle, axis, centre) as the current one: about the engine's axis (0, 0, -1)
// where the axis was missing, zero or (0, 0, 1).
bool convertRotation(GraphObject& object, const Attribute& read) {
    const auto* vector = readOfKind<Attribute_Vector>(read);
    if (!vector || !vector->hasFlag(Attribute::owned))
        return false;
    std::vector<double> values = vector->value();
    const double angle = values.empty() ? 0 : values[0];
    if (values.size() < rotationWithAxis || isNoAxis(values[1], values[2], values[3])) {
        values = {angle, 0, 0, -1};
    } else if (isNoAxis(values[1], values[2], 0) && values[3] == 1) {
        values[0] = -angle;
        values[3] = -1;
    }
    if (values.size() > rotationWithAxis) {
        if (values.size() >= rotationWithCentre)
            movePositionAboutCentre(object, vector->value());
        values.resize(rotationWithAxis);
    }
    assignConverted(object, GraphObject::rotationAttribute, *vector, values);
    return true;
}

// Older texts turned an object about a centre of its own before its rotation: the two become
// one rotation, and the move the turn about the centre implies goes into the position.
void takeRelativeRotation(GraphObject& object, const Attribute& read) {
    const auto* relative = readOfKind<Attribute_Vector>(read);
    auto* rotation = legacySetting<Attribute_Rotation>(object, GraphObject::rotationAttribute);
    auto* position = legacySetting<Attribute_Coordinate>(object, GraphObject::positionAttribute);
    if (!relative || !rotation || !position ||
        !(relative->hasFlag(Attribute::keepOwnValue) || rotation->hasFlag(Attribute::keepOwnValue)))
        return;
    const std::vector<double>& v = relative->value();
    if (v.empty() || std::abs(v[0]) <= noAngle)
        return;
    const DCoordinate3d axis =
        v.size() >= rotationWithAxis ? DCoordinate3d{v[1], v[2], v[3]} : DCoordinate3d{0, 0, -1};
    const DCoordinate3d centre =
        v.size() >= rotationWithCentre ? DCoordinate3d{v[4], v[5], v[6]} : DCoordinate3d{};
    Matrix4d turn;
    rotateMatrix(turn, axis, v[0]);
    const auto turnedCentre = turn.multVecLeft({centre.x, centre.y, centre.z, 0});
    const Matrix4d aboutCentre = makeAxisAngleTransform(
        {centre.x - turnedCentre[0], centre.y - turnedCentre[1], centre.z - turnedCentre[2]}, 0,
        axis, v[0]);
    const AxisRotation current = rotation->value();
    const Matrix4d combined =
        aboutCentre.mult(makeAxisAngleTransform({}, 0, current.axis, current.angle));
    AxisRotation result = current;
    if (!getMatrixAxisAngleOf(combined, result.axis, result.angle))
        return;
    rotation->setQuietly(result);
    const DCoordinate3d p = position->value();
    position->setQuietly(
        DCoordinate3d{p.x + combined(3, 0), p.y + combined(3, 1), p.z + combined(3, 2)});
}

// Older texts kept the mirroring in the signs of the scale.
bool convertScale(GraphObject& object, const Attribute& read, const TextVersion& version) {
    std::vector<double> factors;
    if (const auto* vector = readOfKind<Attribute_Vector>(read)) {
        factors = vector->value();
    } else if (const auto* coordinate = readOfKind<Attribute_Coordinate>(read)) {
        if (!olderThan(version, scaleCoordinatesWithoutMirror))
            return false;
        factors = {coordinate->value().x, coordinate->value().y, coordinate->value().z};
    } else {
        return true;
    }
    if (factors.size() < 3 || factors[0] * factors[1] * factors[2] == 0 ||
        !read.hasFlag(Attribute::owned))
        return true;
    auto* mirror = legacySetting<Attribute_Int>(object, GraphObject::mirrorAttribute);
    auto* scale = legacySetting<Attribute_Coordinate>(object, GraphObject::scaleAttribute);
    if (mirror) {
        int bits = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (factors[static_cast<std::size_t>(axis)] < 0)
                bits |= 1 << axis;
        mirror->setQuietly(bits);
        mirror->setFlag(Attribute::ownedByDefault, false);
    }
    if (scale)
        scale->setQuietly(
            DCoordinate3d{std::abs(factors[0]), std::abs(factors[1]), std::abs(factors[2])});
    return true;
}

void dropRepeatedGraphics(GraphObject& object, const Attribute& read) {
    const auto* list = readOfKind<AttrStringArray>(read);
    if (!list)
        return applyReadQuietly(object.attribute(GraphObject::visibleGraphicsAttribute), read);
    std::vector<std::string> names;
    for (const std::string& name : list->value())
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    assignConverted(object, GraphObject::visibleGraphicsAttribute, *list, names);
}

void takeRepresentation(GraphObject& object, const Attribute& read) {
    const auto* shown = readOfKind<AttrBoolArray>(read);
    auto* showContent = legacySetting<Attribute_Bool>(object, GraphObject::showContentAttribute);
    if (!shown || !shown->hasFlag(Attribute::owned) || !showContent)
        return;
    showContent->setQuietly(shown->value().size() >= 2 && shown->value()[1] != 0);
    showContent->setFlag(Attribute::ownedByDefault, false);
}

void takeOriginPath(GraphObject& object, const Attribute& read) {
    if (const auto* link = readOfKind<Attribute_ObjectLink>(read)) {
        if (link->value())
            object.setPendingOriginPath(*link->value());
    } else if (const auto* text = readOfKind<Attribute_String>(read)) {
        object.setPendingOriginPath(text->value());
    }
}

} // namespace

bool LegacyObjectSettings::read(GraphObject& object, const Attribute& read, const char* name,
                                const TextVersion& version) {
    if (!name)
        return false;
    const auto* row =
        std::find_if(std::begin(legacyNames), std::end(legacyNames),
                     [name](const LegacyName& n) { return compareNamesNoCase(n.name, name) == 0; });
    if (row == std::end(legacyNames))
        return false;
    switch (row->conversion) {
    case Conversion::splinePoints:
    case Conversion::pathPoints:
    case Conversion::pathRotations:
    case Conversion::cycleTimes:
    case Conversion::metaPaths:
        return convertPaths(object, read, row->conversion, version);
    case Conversion::softClass:
        markSoftClass(object, read);
        return true;
    case Conversion::graphicsInheritance:
        if (Attribute* settings = object.attribute(GraphObject::graphicSettingsAttribute))
            settings->takeStateFrom(read);
        return true;
    case Conversion::position:
        return convertPosition(object, read, version);
    case Conversion::rotation:
        return convertRotation(object, read);
    case Conversion::relativeRotation:
        takeRelativeRotation(object, read);
        return true;
    case Conversion::scale:
        return convertScale(object, read, version);
    case Conversion::visibleGraphics:
        if (!olderThan(version, visibleGraphicsWithoutRepeats))
            return false;
        dropRepeatedGraphics(object, read);
        return true;
    case Conversion::usedGraphics:
        if (readOfKind<AttrStringArray>(read))
            applyReadQuietly(object.attribute(GraphObject::visibleGraphicsAttribute), read);
        return true;
    case Conversion::representation:
        takeRepresentation(object, read);
        return true;
    case Conversion::origin:
        takeOriginPath(object, read);
        return true;
    }
    return false;
}

void LegacyObjectSettings::finishBlock(GraphObject& object, const TextVersion& version) {
    if (olderThan(version, currentObstacleKinds))
        if (auto* obstacle =
                legacySetting<Attribute_Int>(object, StationaryObject::obstacleForWorkerAttribute);
            obstacle && obstacle->hasFlag(Attribute::owned)) {
            const int kind = obstacle->value();
            if (object.isKindOf(ExtrusionObject::myClass) && kind != obstacleOfItsOutline &&
                kind != obstacleOfItsBox)
                obstacle->setQuietly(obstacleOfItsBox);
            else if (object.isMemberOf(StationaryObject::myClass) && kind == obstacleOfItsBox)
                obstacle->setQuietly(obstacleOfItsBoundParts);
        }
    if (olderThan(version, framesShowingContent) && object.isKindOf(Network3D::myClass))
        if (auto* showContent =
                legacySetting<Attribute_Bool>(object, GraphObject::showContentAttribute);
            showContent && showContent->hasFlag(Attribute::owned))
            showContent->setQuietly(false);
}
