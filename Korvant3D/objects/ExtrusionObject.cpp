/*
 * Turns a polycurve, a width, a base height and a list of profile elements into a body extruded
 * along a path, with the MU paths, sensor barriers and worker outline that follow it. The curve is
 * sampled into pathPoints_, which these parts share, so it must be sampled before they are
 * rebuilt. A setting changed through the protocol reaches attributeChanged, which writes it to the
 * core object and then rebuilds what depends on it. Settings made quietly, as in the constructor
 * or while a text is read, need a call of samplePath afterwards.
 */
#include "Korvant3D/objects/ExtrusionObject.h"

#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/animation/VisualExtrusionPolycurve.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/GeneratedMUPaths.h"
#include "Korvant3D/model/LegacyBlocks.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "Korvant3D/model/TextVersion.h"
#include "Korvant3D/objects/LegacyExtrusionConfiguration.h"
#include "Korvant3D/objects/ProfileContours.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/ExtrusionElements.h"
#include "Korvant3D/scene/ExtrusionStations.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/ObstacleMap.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/transport/NwFootPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

XQHRuntimeClass ExtrusionObject::myClass{&StationaryObject::myClass, 0, 0, "ExtrusionObject",
                                         sizeof(ExtrusionObject)};
// Must stay above the name registration below, which uses it: within one source file the
// initialisers run from top to bottom.
const std::int32_t ExtrusionObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer extrusionObjectRecord(&ExtrusionObject::myClass);

// Kinds and names run in parallel, and entry i belongs to attribute index extSegmentsAttribute +
// i. The assertion below compares only the lengths, so a new setting has to go to the same place
// in both lists.
constexpr int extrusionAttributeKinds[] = {
    kindPolycurveData, kindIndexedExtrusionConfig, kindBool, kindVector, kindReal, kindReal,
    kindBool};
constexpr const char* extrusionAttributeNames[] = {
    "ExtSegments", "ExtConfiguration", "AniGravityMode", "AnimationOffset",
    "Width",       "BaseHeight",       "ShowSensors"};
constexpr int extrusionAttributeCount = static_cast<int>(std::size(extrusionAttributeKinds));
static_assert(std::size(extrusionAttributeNames) == std::size(extrusionAttributeKinds));

// The comma expression exists for its side effect: the names are registered during static
// initialisation, and the constant itself is merely true.
const bool extrusionAttributeNamesRegistered =
    (AttributeNames::registerNames(ExtrusionObject::classNumber, extrusionAttributeNames,
                                   ExtrusionObject::extSegmentsAttribute, extrusionAttributeCount),
     true);

// The belt of a new class: a flat rectangle of unit width just below the path.
constexpr double defaultBeltHeight = 0.2;
// With a height of 0.2 the rectangle reaches from -0.2 to 0, so the belt's upper face lies at the
// height of the path.
constexpr DCoordinate2d defaultBeltCentre{0, -0.1};
constexpr double defaultLength = 2;
constexpr double defaultWidth = 1;
const Material defaultBeltMaterial{0xFFCCCCCC, 0xFF292929, 0x33000000, 0};

using Version = TextVersion;
// Texts older than one of these versions are converted in readLegacyAttribute; the version named
// is the first that is read without conversion.
constexpr Version unitWidthConfigurations{1, 6, 6, 8};
constexpr Version relativeStartHeight{1, 6, 7, 0};
constexpr Version currentRotation{1, 4, 0, 1};

// The cast is unchecked: Kind must be the class that the kind table declares for this index. The
// reference is mutable even for a const object, which is how the const getters and the setters
// share it.
template <class Kind> Kind& settingOf(const ExtrusionObject& object, int index) {
    return *static_cast<Kind*>(object.attribute(index));
}

// As the reader takes a block: nothing is announced while the text is read.
void assignQuietly(Attribute& target, const Attribute& read) {
    // The earlier state is put back instead of simply setting the flag, so an attribute that was
    // detached before the call stays detached.
    const bool wasAttached = target.hasFlag(Attribute::attached);
    target.setFlag(Attribute::attached, false);
    target.assignFrom(read);
    target.setFlag(Attribute::attached, wasAttached);
}

} // namespace

ExtrusionObject::ExtrusionObject(GraphObject* parent, GraphObject* origin, int mode)
    : StationaryObject(parent, origin, mode) {
    // Runs for new objects and copies alike; the early return below relies on the origin having
    // been handed over here.
    declareAttributes(classNumber, extSegmentsAttribute, extrusionAttributeKinds,
                      extrusionAttributeCount, origin, mode);
    // A copy takes over the sampled points instead of walking the curve again. An origin of
    // another class has none, and the path then stays empty until it is sampled.
    if (origin) {
        if (origin->isKindOf(myClass))
            pathPoints_ = static_cast<const ExtrusionObject*>(origin)->pathPoints_;
        return;
    }
    auto& configuration = settingOf<AttrIndexedExtrusionConfig>(*this, extConfigurationAttribute);
    if (configuration.value().empty())
        configuration.setQuietly({defaultElement("ExtrusionGroup1")});
    // A start segment without length, followed by a straight one of length 2. Existing segments
    // are kept, and so is a configuration that already has elements.
    auto& segments = settingOf<Attr<PolycurveData>>(*this, extSegmentsAttribute);
    if (segments.value().count() == 0)
        segments.setQuietly(
            PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, defaultLength, 0}}));
    // Workers walk round the path, widened to the object's width.
    settingOf<Attribute_Int>(*this, obstacleForWorkerAttribute).setQuietly(pathObstacle);
    settingOf<Attribute_Real>(*this, widthAttribute).setQuietly(defaultWidth);
    settingOf<Attribute_Bool>(*this, showSensorsAttribute).setQuietly(true);
    // Quiet settings do not run through the change handling, so the automatic graphics have to be
    // applied and the path sampled by hand below.
    auto& autoGraphics = settingOf<Attribute_Bool>(*this, autoGraphicsActiveAttribute);
    if (!autoGraphics.value())
        autoGraphics.setQuietly(true);
    applyAutoGraphicsSetting();
    samplePath();
}

// The profile is made for width 1, since the object's width is applied separately when the graphic
// is built. Putting the real width in here would count it twice.
ExtrusionConfiguration ExtrusionObject::defaultElement(const char* name) {
    ExtrusionConfiguration belt;
    ProfileContours contours;
    belt.profile = contours.generate(ProfileContours::rectangle, defaultWidth, defaultBeltHeight,
                                     defaultBeltCentre);
    belt.material = defaultBeltMaterial;
    belt.name = name;
    belt.normalize();
    return belt;
}

GraphObject* ExtrusionObject::createCopy(int mode, GraphObject* parent, int) {
    return createExtrusionObject(parent, this, mode);
}

// The index is built once, at the first call, and shared by the objects of the class. Names it
// does not hold go on to the base class.
int ExtrusionObject::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(extrusionAttributeNames, extSegmentsAttribute, extrusionAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : StationaryObject::lookupAttributeIndex(name);
}

const PolycurveData& ExtrusionObject::segments() const {
    return settingOf<Attr<PolycurveData>>(*this, extSegmentsAttribute).value();
}

const ExtrusionConfigurationList& ExtrusionObject::configuration() const {
    return settingOf<AttrIndexedExtrusionConfig>(*this, extConfigurationAttribute).value();
}

double ExtrusionObject::width() const {
    return settingOf<Attribute_Real>(*this, widthAttribute).value();
}

double ExtrusionObject::baseHeight() const {
    return settingOf<Attribute_Real>(*this, baseHeightAttribute).value();
}

bool ExtrusionObject::showsSensors() const {
    return settingOf<Attribute_Bool>(*this, showSensorsAttribute).value();
}

// The source travels with the change so that writeBackToCore can tell a curve that came from the
// core object from one edited in 3D, and does not send it back to where it came from.
void ExtrusionObject::setSegments(const PolycurveData& segments, const void* source) {
    // Handles placed along the old curve have nothing to stand for; the profile's own path
    // follows the new curve.
    if (VisualAttributesList* paths = VisualAttributesList::current())
        paths->removeByLineTarget(this, polycurvePath_);
    settingOf<Attr<PolycurveData>>(*this, extSegmentsAttribute).set(segments, source);
}

void ExtrusionObject::setWidth(double width, const void* source) {
    settingOf<Attribute_Real>(*this, widthAttribute).set(width, source);
}

void ExtrusionObject::setBaseHeight(double height, const void* source) {
    settingOf<Attribute_Real>(*this, baseHeightAttribute).set(height, source);
}

// Gives the curve's points without the sampling done in samplePath; createDefaultGraphic hands
// both lists to the stations. The segments are copied because the editor takes a pointer to a list
// it may change.
std::vector<DCoordinate3d> ExtrusionObject::cornerPoints() const {
    std::vector<PolycurveSegment> walked = segments().segments();
    PolylinePoints corners;
    PolycurveEditor(&walked, nullptr, baseHeight()).absolutePoints(corners);
    std::vector<DCoordinate3d> points;
    points.reserve(corners.size());
    for (const auto& corner : corners)
        points.push_back(pointOfEntry(corner));
    return points;
}

// Returns false for a curve without segments and leaves the earlier points as they were. The
// density of the points depends on the model's curve precision, so the same curve can yield
// another number of points under another setting.
bool ExtrusionObject::samplePath() {
    std::vector<PolycurveSegment> walked = segments().segments();
    if (walked.empty())
        return false;
    PolylinePoints sampled;
    PolycurveEditor(&walked, nullptr, baseHeight())
        .tessellate(sampled, VantrixAPI3D::getModelSettings3D().curvePrecision);
    pathPoints_.clear();
    pathPoints_.reserve(sampled.size());
    // The walk starts at the origin and the start segment ends there too: a point that
    // repeats its predecessor would give the path a direction of no length.
    for (const auto& entry : sampled) {
        const DCoordinate3d point = pointOfEntry(entry);
        if (pathPoints_.empty() ||
            !VectorArithmetic::isZero(VectorArithmetic::minus(point, pathPoints_.back())))
            pathPoints_.push_back(point);
    }
    return true;
}

// An empty curve stops here, so the graphic and the MU paths keep the shape of the last curve that
// could be sampled.
void ExtrusionObject::rebuildPath() {
    if (!samplePath())
        return;
    regenerateGraphic();
    generateAnimationPaths();
}

// Without automatic graphics the object keeps the graphic it has. The default graphic is only
// marked as out of date here and made again later; ensureDefaultGraphics forces it where it is
// needed at once.
void ExtrusionObject::regenerateGraphic() {
    if (!settingOf<Attribute_Bool>(*this, autoGraphicsActiveAttribute).value())
        return;
    invalidateDefaultGraphic();
    OptViewList::requestRedraw();
}

// Works from pathPoints_, not from the segments, so samplePath must have run after the last change
// of the curve. Unlike the graphic, the MU paths are renewed without regard to the automatic
// graphics setting.
void ExtrusionObject::generateAnimationPaths() {
    auto* paths = static_cast<AttrIndexedAnimations*>(attribute(muAniPathsAttribute));
    if (!paths)
        return;
    PolylinePoints centre;
    centre.reserve(pathPoints_.size());
    for (const DCoordinate3d& point : pathPoints_)
        centre.push_back({point.x, point.y, point.z});
    // The changes are made on a copy, which allows the comparison at the end: the attribute is
    // set, and the change announced, only when the result differs.
    std::vector<NamedPointList> animations = paths->value();
    if (const Nw2Way* track = twoLaneTrack()) {
        PolylinePoints laneA;
        PolylinePoints laneB;
        // The lanes lie half the pitch to either side of the centre line: a pitch of 3 gives
        // offsets of -1.5 and 1.5. Lane B is reversed, so its points run from the end of the path
        // to its start, against lane A.
        offsetPolyline(centre, laneA, -track->pitch() / 2);
        offsetPolyline(centre, laneB, track->pitch() / 2);
        std::reverse(laneB.begin(), laneB.end());
        setGeneratedPath(animations, laneAPathName, laneA);
        setGeneratedPath(animations, laneBPathName, laneB);
    } else {
        setGeneratedPath(animations, defaultPathName, centre);
    }
    if (animations != paths->value())
        paths->set(animations);
}

// Changes only the list passed in; storing it is left to the caller. The animation offset is added
// to the points here, so callers pass them without it.
void ExtrusionObject::setGeneratedPath(std::vector<NamedPointList>& animations, const char* name,
                                       const PolylinePoints& points) const {
    const DCoordinate3d offset =
        pointOfEntry(settingOf<Attribute_Vector>(*this, animationOffsetAttribute).value());
    // Only the position: the path's points keep no turn.
    PolylinePoints positions;
    positions.reserve(points.size());
    for (const std::vector<double>& point : points) {
        const DCoordinate3d at = pointOfEntry(point);
        positions.push_back({at.x, at.y, at.z});
    }
    GeneratedMUPaths::put(animations, name, GeneratedMUPaths::placed(positions, offset));
}

// Walks the segments and uses up the distance. On the points (0,0,0), (2,0,0), (2,1,0) a distance
// of 2.5 leaves 0.5 after the first segment and ends at (2,0.5,0) with a heading of a quarter
// turn. A negative distance gives the start, one beyond the length the end. Without a path the
// place is the origin at base height.
ExtrusionObject::PathPlace ExtrusionObject::pointAtDistance(double distance,
                                                            double lateralOffset) const {
    PolylinePoints line;
    line.reserve(pathPoints_.size());
    for (const DCoordinate3d& p : pathPoints_)
        line.push_back({p.x, p.y, p.z});
    // The distance is measured along the shifted line, so in a bend it differs from the same
    // distance on the centre line.
    if (std::fabs(lateralOffset) >= 1e-6) {
        PolylinePoints moved;
        offsetPolyline(line, moved, lateralOffset);
        line = std::move(moved);
    }
    PathPlace place;
    if (line.empty()) {
        place.position = {0, 0, baseHeight()};
        return place;
    }
    place.position = pointOfEntry(line.front());
    // A distance that is no number counts as the start.
    double remaining = std::isnan(distance) ? 0 : distance;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const DCoordinate3d a = pointOfEntry(line[i]);
        const DCoordinate3d b = pointOfEntry(line[i + 1]);
        const DCoordinate3d d{b.x - a.x, b.y - a.y, b.z - a.z};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A segment this short has no usable direction, and dividing by its length would spoil the
        // result. If the last one is skipped, the place stays at the end of the segment before it.
        if (length < 1e-6)
            continue;
        place.heading = std::atan2(d.y, d.x);
        place.slope = std::atan2(d.z, std::hypot(d.x, d.y));
        const bool last = i + 2 == line.size();
        // A distance that falls on a corner goes on to the next segment and takes its heading: 2
        // in the example above ends at (2,0,0), facing along y. The last segment takes whatever is
        // left, and the clamp holds it at the end.
        if (remaining < length - 1e-6 || last) {
            const double t = std::clamp(remaining / length, 0.0, 1.0);
            place.position = {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
            return place;
        }
        remaining -= length;
        place.position = b;
    }
    return place;
}

// The beam's ends are measured across the path from the place. With a width of 4 and a pitch of 2,
// the negative track gets a beam from -2 to 0 at a lateral offset of 1. Without a two-lane track
// the pitch is 0 and the place lies on the centre line, but a single side still gets half the
// beam.
ExtrusionObject::SensorPlace ExtrusionObject::sensorPlace(int side, double distance) const {
    const double half = width() / 2;
    // A lane's barrier stands on the lane, half the track pitch to the side.
    double pitch = 0;
    if (const Nw2Way* track = twoLaneTrack())
        pitch = track->pitch();
    switch (side) {
    case Sensor3D::negativeTrack:
        return {-half, 0, pointAtDistance(distance, 0.5 * pitch)};
    case Sensor3D::positiveTrack:
        return {0, half, pointAtDistance(distance, -0.5 * pitch)};
    default:
        return {-half, half, pointAtDistance(distance, 0)};
    }
}

Sensor3D* ExtrusionObject::addSensorObject(std::int32_t number, int side, double distance) {
    const SensorPlace at = sensorPlace(side, distance);
    // The barrier's turn about (0, 0, -1) is the heading's other way round.
    return Sensor3D::create(*this, number, side, at.beamStart, at.beamEnd, at.place.position,
                            -at.place.heading, at.place.slope);
}

// Only the place is renewed; the beam keeps the length it was created with. A change of width
// therefore goes through recreateSensors instead. Returns false when there is no such barrier.
bool ExtrusionObject::moveSensorObject(std::int32_t number, int side, double distance) {
    Sensor3D* sensor = findSensor(number, side);
    if (!sensor)
        return false;
    const SensorPlace at = sensorPlace(side, distance);
    sensor->setPlacement(at.place.position, -at.place.heading, at.place.slope);
    // Moved off its line or back onto it, it hides or shows.
    sensor->updateViewVisibility();
    return true;
}

bool ExtrusionObject::removeSensorObject(std::int32_t number, int side) {
    Sensor3D* sensor = findSensor(number, side);
    if (!sensor)
        return false;
    sensor->deleteObject();
    return true;
}

// A barrier is identified by its number and side together, so one number can have a barrier on
// either track. Only direct children are searched.
Sensor3D* ExtrusionObject::findSensor(std::int32_t number, int side) const {
    const std::int32_t id = Sensor3D::makeId(number, side);
    for (GraphObject* child = firstChild(); child; child = child->nextSibling())
        if (child->isMemberOf(Sensor3D::myClass) && static_cast<Sensor3D*>(child)->id() == id)
            return static_cast<Sensor3D*>(child);
    return nullptr;
}

// The barriers are made from the core's sensors, not from the deleted ones, so the core must
// already know the new curve or width.
void ExtrusionObject::recreateSensors() {
    for (GraphObject* child = firstChild(); child;) {
        // The successor is fetched first, because the child can no longer be asked for it once it
        // is deleted.
        GraphObject* next = child->nextSibling();
        if (child->isMemberOf(Sensor3D::myClass))
            child->deleteObject();
        child = next;
    }
    VantrixAPI::createAllSensorsIn3D(coreObject());
}

// Does nothing for texts of firstPlacedSensorsVersion or later. Objects without a core object are
// passed over, as the core is the source of the new barriers.
void ExtrusionObject::convertLegacySensors(GraphObject& top, const TextVersion& dataVersion) {
    if (!olderThan(dataVersion, firstPlacedSensorsVersion))
        return;
    // Collected first: making the sensors anew removes children under the walk.
    std::vector<ExtrusionObject*> owners;
    visitChildren(
        &top,
        [&owners](GraphObject* object) {
            if (object->isKindOf(myClass) && object->coreObject())
                owners.push_back(static_cast<ExtrusionObject*>(object));
            return true;
        },
        true);
    for (ExtrusionObject* owner : owners)
        owner->recreateSensors();
}

// Each barrier decides for itself whether it shows. A redraw is requested only when there was a
// barrier to update and the views do not follow by themselves.
void ExtrusionObject::applySensorVisibility() {
    if (!coreObject())
        return;
    bool any = false;
    for (GraphObject* child = firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(Sensor3D::myClass)) {
            child->updateViewVisibility();
            any = true;
        }
    if (any && VantrixAPI::Vantrix()->isExplicit3DViewsUpdateNeeded())
        OptViewList::requestRedraw();
}

// The result is a squared length, as the outline compares it with a squared distance; the least
// value of 0.04 thus stands for points 0.2 apart.
double ExtrusionObject::obstacleOutlineSpacing() const {
    constexpr double least = 0.04;
    const std::vector<PolycurveSegment>& all = segments().segments();
    // The first two segments are passed over: a turn there comes before there is a path to bend. A
    // turn at any later segment makes a corner, and the least spacing keeps the outline close to
    // it.
    for (std::size_t i = 2; i < all.size(); ++i)
        if (std::fabs(all[i].turn()) >= 1e-6)
            return least;
    double radius = std::numeric_limits<double>::max();
    for (const PolycurveSegment& segment : all)
        if (segment.isHorizontalArc())
            radius = std::min(radius, segment.radius());
    if (radius == std::numeric_limits<double>::max())
        return least;
    // The squared chord of a circle of radius r with rise s is 4(2rs - s²), here with s = 0.14. A
    // radius of 1 gives 1.0416, points about 1.02 apart; a radius of 0.1 gives 0.0336 and is
    // raised to 0.04.
    return std::max(4 * (0.28 * radius - 0.0196), least);
}

void ExtrusionObject::addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world) {
    if (obstacleForWorker() != pathObstacle) {
        StationaryObject::addWorkerObstacleOutline(map, world);
        return;
    }
    // The band test measures the generated graphic, which may wait to be made.
    ensureDefaultGraphics();
    if (KvObject* node = sceneNode()) {
        // Groups that are not generated enter the map with their own shape. The generated ones are
        // left out, because the outline along the path stands for them.
        for (int i = 0; KvGraphic* group = graphicGroupAt(*node, i); ++i)
            if (!group->hasGraphicFlag(KvGraphic::generated))
                map.collectNode(*group, world);
        // When the object's box misses the height band, the path gets no outline; the groups
        // collected above are not affected.
        if (!map.boxOverlapsBand(node->bBoxRaw(), world))
            return;
    }
    const std::size_t n = pathPoints_.size();
    if (n < 2)
        return;
    const double half = width() / 2;
    const double spacing = obstacleOutlineSpacing();
    // The horizontal left normal of the direction from a to b.
    const auto normalOf = [](const DCoordinate3d& a, const DCoordinate3d& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        return length > 0 ? DCoordinate2d{-dy / length, dx / length} : DCoordinate2d{};
    };
    // Shifts the path sideways by the offset, to the left when positive, and returns it as floor
    // points in world coordinates. At a left corner from x to y the normals (0,1) and (-1,0)
    // average to a diagonal with cosine 0.707, so an offset of 0.5 is stretched to 0.707 and lands
    // at (-0.5, 0.5) from the corner, on both shifted lines.
    const auto side = [&](double offset) {
        FloorPolygon line;
        for (std::size_t i = 0; i < n; ++i) {
            DCoordinate2d normal;
            double factor = 1;
            if (i == 0) {
                normal = normalOf(pathPoints_[0], pathPoints_[1]);
            } else if (i + 1 == n) {
                normal = normalOf(pathPoints_[n - 2], pathPoints_[n - 1]);
            } else {
                const DCoordinate2d in = normalOf(pathPoints_[i - 1], pathPoints_[i]);
                const DCoordinate2d out = normalOf(pathPoints_[i], pathPoints_[i + 1]);
                const double length = std::hypot(in.x + out.x, in.y + out.y);
                normal = length > 0
                             ? DCoordinate2d{(in.x + out.x) / length, (in.y + out.y) / length}
                             : in;
                // The offset meets the segment's shifted line at the mitre.
                const double cosine = normal.x * in.x + normal.y * in.y;
                // Where the path nearly turns back on itself the cosine approaches 0 and the mitre
                // would run far out, so the plain offset is used.
                factor = std::fabs(cosine) < 1e-6 ? 1 : 1 / cosine;
            }
            const DCoordinate3d& p = pathPoints_[i];
            const Matrix4::Row placed = world.multVecLeft(
                {p.x + normal.x * offset * factor, p.y + normal.y * offset * factor, p.z, 1});
            const DCoordinate2d point{placed[0], placed[1]};
            // Only inner points are thinned out. The first and the last point stay however close
            // they lie, so that the outline covers the full length of the path.
            const bool inner = i > 0 && i + 1 < n;
            if (inner && !line.empty()) {
                const double dx = point.x - line.back().x;
                const double dy = point.y - line.back().y;
                if (dx * dx + dy * dy < spacing + 1e-12)
                    continue;
            }
            line.push_back(point);
        }
        return line;
    };
    FloorPolygon outline = side(half);
    const FloorPolygon right = side(-half);
    // The edges across the path's end and across its start (the one closing the outline).
    ObstacleMap::OpenEdges ends;
    const NwObj* core = coreObject();
    if (core && core->isKindOf(NwFootPath::Class()))
        ends = {outline.size(), 0};
    // The right side is appended backwards to close the ring. The size had to be read before this,
    // while it was still the index of the first right-hand point: for a path of two points the
    // edge across the end is 2 and the closing one 0.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    map.addOutline(outline, ends);
}

const Nw2Way* ExtrusionObject::twoLaneTrack() const {
    const NwObj* core = coreObject();
    return core && core->isKindOf(Nw2Way::Class()) ? static_cast<const Nw2Way*>(core) : nullptr;
}

// Answers for the object as it is now: on a two-lane track the name "Default" does not count as
// generated, and elsewhere the two lane names do not.
bool ExtrusionObject::isGeneratedAnimationPathName(const char* name) const {
    if (!name)
        return false;
    if (twoLaneTrack())
        return std::strcmp(name, laneAPathName) == 0 || std::strcmp(name, laneBPathName) == 0;
    return std::strcmp(name, defaultPathName) == 0;
}

// Connection points.

DCoordinate3d ExtrusionObject::getReferencePoint(int type, bool flag,
                                                 const DCoordinate3d* towards) const {
    const std::optional<DCoordinate3d> point = pathReferencePoint(type);
    return point ? *point : StationaryObject::getReferencePoint(type, flag, towards);
}

// Only x and y come from the path; the rest of the extent stays as the base class gives it.
GraphObject::Extent ExtrusionObject::getExtent(int type, bool flag) const {
    Extent extent = StationaryObject::getExtent(type, flag);
    if (const std::optional<DCoordinate3d> point = pathReferencePoint(type)) {
        extent.x = point->x;
        extent.y = point->y;
    }
    return extent;
}

// An object without points of its own borrows those of the nearest origin that has some; the
// search ends at an origin of another class. Width and configuration are still this object's own.
// No value means that the caller falls back on the base class.
std::optional<DCoordinate3d> ExtrusionObject::pathReferencePoint(int type) const {
    const auto* withPath = this;
    while (withPath && withPath->pathPoints_.empty()) {
        GraphObject* origin = withPath->originLink();
        withPath = origin && origin->isKindOf(myClass) ? static_cast<const ExtrusionObject*>(origin)
                                                       : nullptr;
    }
    if (!withPath)
        return std::nullopt;
    const DCoordinate3d& first = withPath->pathPoints_.front();
    const DCoordinate3d& last = withPath->pathPoints_.back();
    switch (type) {
    case sideLowX:
        return first;
    case sideHighX:
        return last;
    case sideHighY:
    case sideLowY: {
        DCoordinate3d chord = VectorArithmetic::minus(last, first);
        chord.z = 0;
        // A degenerate chord runs along x.
        chord = VectorArithmetic::isZero(chord)
                    ? DCoordinate3d{1, 0, 0}
                    : VectorArithmetic::scaled(chord, 1 / VectorArithmetic::length(chord));
        const double side = width() * (type == sideHighY ? highestExtrusionEnd(configuration())
                                                         : lowestExtrusionStart(configuration()));
        const DCoordinate3d middle =
            VectorArithmetic::scaled(VectorArithmetic::plus(first, last), 0.5);
        // The chord turned a quarter to the left gives the sideways direction. For a path from
        // (0,0,0) to (2,0,0) the point is (1, side, 0). On a curved path it starts from the middle
        // of the chord, which need not lie on the path.
        return VectorArithmetic::plus(middle, DCoordinate3d{-chord.y * side, chord.x * side, 0});
    }
    default:
        return std::nullopt;
    }
}

// A change that the core object itself caused is not written back, which would set the same value
// there again. Objects whose core object is not a poly node are left alone.
void ExtrusionObject::writeBackToCore(int index, const void* source) const {
    NwObj* core = coreObject();
    if (!core || core == source || !core->isKindOf(NwPolyNode::Class()))
        return;
    auto* node = static_cast<NwPolyNode*>(core);
    switch (index) {
    case extSegmentsAttribute:
        node->setSegments(segments());
        break;
    case widthAttribute: {
        std::uint32_t message = 0;
        node->setWidth(width(), message);
        break;
    }
    case baseHeightAttribute:
        // The base height belongs to the curve and not to the node, so without a curve there is
        // nothing to write.
        if (PolyCurve* curve = node->curve()) {
            curve->setBaseHeight(baseHeight());
            curve->setLocal(PolyCurve::localBaseHeight, true);
        }
        break;
    default:
        break;
    }
}

// The base class sees the change first, also when the attribute is null or belongs to another
// class.
void ExtrusionObject::attributeChanged(Attribute* changed, const void* source) {
    StationaryObject::attributeChanged(changed, source);
    if (!changed)
        return;
    // The upper 16 bits of the key hold the class number. Indexes alone would not do, since the
    // switch is meant for the settings declared in this class.
    if ((changed->key() >> 16) != static_cast<std::uint32_t>(classNumber))
        return;
    switch (changed->index()) {
    case extSegmentsAttribute:
    case baseHeightAttribute:
        // The order matters: the core gets the new curve first, because recreateSensors asks it
        // for the sensors, and the path is sampled before they are placed along it.
        writeBackToCore(changed->index(), source);
        rebuildPath();
        // The barriers stand where the core's sensors lie along the new path.
        recreateSensors();
        break;
    case widthAttribute:
        writeBackToCore(changed->index(), source);
        // The width does not alter the centre line, so pathPoints_ stays valid and only what is
        // built from it is renewed.
        regenerateGraphic();
        generateAnimationPaths();
        recreateSensors();
        break;
    case extConfigurationAttribute:
        regenerateGraphic();
        generateAnimationPaths();
        break;
    case aniGravityModeAttribute:
    case animationOffsetAttribute:
        generateAnimationPaths();
        break;
    case showSensorsAttribute:
        applySensorVisibility();
        break;
    default:
        break;
    }
}

// Sorts the elements by group number and builds one graphic group for each number from 0 to the
// highest in use. Elements of groups 0 and 2 thus also give a group 1 without elements.
void ExtrusionObject::createDefaultGraphic() {
    KvGraphic* defaultGroup = getGeneratedGroup(0);
    KvObject* node = sceneNode();
    if (!defaultGroup || !node)
        return;
    const ExtrusionConfigurationList& elements = configuration();
    // Starting from 0 keeps the default group in the loop when there are no elements, so that it
    // is rebuilt then too.
    std::int32_t lastGroup = 0;
    for (const ExtrusionConfiguration& element : elements)
        lastGroup = std::max(lastGroup, element.graphicGroupId);
    const std::vector<DCoordinate3d> corners = cornerPoints();
    for (std::int32_t number = 0; number <= lastGroup; ++number) {
        KvGraphic* group =
            number == 0 ? defaultGroup : getOrCreateGraphicGroup(*node, extrusionGroupName(number));
        if (!group)
            continue;
        group->setGraphicFlag(KvGraphic::generated, true);
        ExtrusionConfigurationList ofGroup;
        std::copy_if(elements.begin(), elements.end(), std::back_inserter(ofGroup),
                     [number](const ExtrusionConfiguration& element) {
                         return element.graphicGroupId == number;
                     });
        // Fewer than two points have no direction to extrude along. The group is emptied, so that
        // no old shape remains, but it is kept.
        if (pathPoints_.size() < 2) {
            group->removeAllChildren();
            continue;
        }
        rebuildElementGroup(ExtrusionStations(pathPoints_, corners, ofGroup, width()), *group);
    }
    // Groups of numbers no element uses any more go.
    for (std::int32_t number = lastGroup + 1;; ++number) {
        // The walk stops at the first number without a group. If the highest number falls from 3
        // to 1, the groups 2 and 3 go.
        KvGraphic* unused = findGraphicGroup(*node, extrusionGroupName(number));
        if (!unused)
            break;
        // The node's first child is emptied and stays in its place; any other unused group is
        // taken out of the node.
        if (node->child(0) == unused)
            unused->removeAllChildren();
        else
            node->removeChild(unused);
    }
}

JtString ExtrusionObject::extrusionGroupName(std::int32_t number) {
    return JtString::fromUtf8(std::string(extrusionGroupPrefix) + std::to_string(number));
}

// Older texts.

int ExtrusionObject::readFromStream(ObjFileReader& reader) {
    const int result = StationaryObject::readFromStream(reader);
    // The settings were read without announcement; the stored MU paths stay as they are.
    samplePath();
    return result;
}

// Returning true means that the keyword is dealt with, even where its value is dropped. Settings
// are made quietly, and readFromStream samples the path once the whole text is read.
bool ExtrusionObject::readLegacyAttribute(const Attribute& read, const char* keyword,
                                          const Version& commonVersion) {
    auto& configuration = settingOf<AttrIndexedExtrusionConfig>(*this, extConfigurationAttribute);
    auto& segments = settingOf<Attr<PolycurveData>>(*this, extSegmentsAttribute);
    if (isLegacyKeyword(keyword, "_ExtrusionProfile")) {
        GraphObject* origin = originLink();
        configuration.inheritFrom(origin ? origin->attribute(extConfigurationAttribute) : nullptr,
                                  false, 0);
        ExtrusionConfigurationList elements = configuration.value();
        if (elements.empty())
            elements.push_back(defaultElement("1"));
        // Only the contour of the first element is replaced; its other settings and any further
        // elements stay as inherited. A missing coordinate counts as 0.
        if (const auto* profile = ownValueOfKind<AttrVectorArray>(read)) {
            elements.front().profile.clear();
            for (const auto& point : profile->value())
                elements.front().profile.push_back(
                    {point.size() > 0 ? point[0] : 0, point.size() > 1 ? point[1] : 0});
        }
        configuration.setQuietly(elements);
        return true;
    }
    if (isLegacyKeyword(keyword, "_ExtrusionPolycurve")) {
        if (const auto* curve = ownValueOfKind<Attr<PolycurveData>>(read))
            segments.setQuietly(curve->value());
        return true;
    }
    if (isLegacyKeyword(keyword, "ExtPolycurve")) {
        const auto* curve = ownValueOfKind<Attr<PolycurveData>>(read);
        if (!curve)
            return true;
        PolycurveData converted = curve->value();
        // In these texts the start segment carried the height of the path. Its end height z
        // becomes the base height and is taken off the segment: with a height delta of 1 and z = 1
        // the base height is 1 and the delta 0. Without this split the height would count twice.
        if (olderThan(commonVersion, relativeStartHeight) && converted.count() > 0) {
            double heading = 0, slope = 0, x = 0, y = 0, z = 0;
            converted[0].walk(heading, slope, x, y, z);
            settingOf<Attribute_Real>(*this, baseHeightAttribute).setQuietly(z);
            const double heightDelta = converted[0].heightDelta - z;
            converted[0] = {0, 0, 0, heightDelta};
        }
        segments.setQuietly(converted);
        return true;
    }
    if (isLegacyKeyword(keyword, "_AnipathDefineDistance")) {
        assignQuietly(*attribute(animationOffsetAttribute), read);
        return true;
    }
    // The stored value is dropped, and the object keeps the setting it already has.
    if (isLegacyKeyword(keyword, "AutoGraphicsActive"))
        return true;
    if (isLegacyKeyword(keyword, "Rotation")) {
        if (!olderThan(commonVersion, currentRotation) || !read.hasFlag(Attribute::owned))
            return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
        // The old rotation itself is not converted: the attribute gets the value of a freshly made
        // one. A rotation that the object does not own, or one from a later text, is left to the
        // base class.
        const std::unique_ptr<Attribute> defaultRotation =
            createAttributeOfKind(kindRotation, 0, rotationAttribute, nullptr, nullptr, 0);
        assignQuietly(*attribute(rotationAttribute), *defaultRotation);
        return true;
    }
    if (isLegacyKeyword(keyword, "ExtConfiguration") &&
        olderThan(commonVersion, unitWidthConfigurations)) {
        const auto* stored = ownValueOfKind<AttrIndexedExtrusionConfig>(read);
        if (!stored)
            return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
        ExtrusionConfigurationList elements = stored->value();
        // The elements are converted in place, and the width they spanned, where there is one,
        // moves to the object's width. Both must be stored together, since the new profiles are
        // relative to that width.
        if (const std::optional<double> spanned = LegacyExtrusionConfiguration::convert(elements))
            settingOf<Attribute_Real>(*this, widthAttribute).setQuietly(*spanned);
        configuration.setQuietly(elements);
        return true;
    }
    return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
}
