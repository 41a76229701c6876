/*
 * Turns a list of paths, a centre piece followed by up to four arms, into everything a crossing
 * shows or offers: the swept graphic, the named MU paths, the connection points and the bounding
 * box. A change to the paths arrives in attributeChanged(), which has the adjacent connectors
 * redrawn and then renews graphic and MU paths through shapeChanged(). The core object's class
 * decides which MU paths are generated: twenty lanes for an NwCrossing, otherwise one path across,
 * plus a second one for an NwConverter. An arm runs from its outer end inwards, so its first point
 * is the one connectors meet. Attributes of older texts are converted into the same settings.
 */
#include "Korvant3D/objects/CrossingObject.h"

#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/animation/VisualCrossing.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/model/AttrVectorArrays.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/GeneratedMUPaths.h"
#include "Korvant3D/model/LegacyBlocks.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/ExtrusionElements.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/elements/PE_ConverterLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

XQHRuntimeClass CrossingObject::myClass{&StationaryObject::myClass, 0, 0, "CrossingObject",
                                        sizeof(CrossingObject)};
const std::int32_t CrossingObject::classNumber = ++uniqueClassIdCounter;

namespace {

namespace vec = VectorArithmetic;
using Paths = CrossingObject::Paths;

const MetaClassInitializer crossingObjectRecord(&CrossingObject::myClass);

// Kinds and names run in parallel and take consecutive indices from extPathsAttribute on. The
// assertion below compares only their number, so a new attribute must go to the same place in
// both.
constexpr int crossingAttributeKinds[] = {kindVectorArrays, kindIndexedExtrusionConfig,
                                          kindIndexedExtrusionConfig, kindBool, kindCoordinate};
constexpr const char* crossingAttributeNames[] = {"ExtPaths", "ExtShanksConfiguration",
                                                  "ExtPlateConfiguration", "AniGravityMode",
                                                  "AnimationOffset"};
constexpr int crossingAttributeCount = static_cast<int>(std::size(crossingAttributeKinds));
static_assert(std::size(crossingAttributeNames) == std::size(crossingAttributeKinds));

// Defined after classNumber because objects of one source file are initialised in order of
// definition, and the registration needs the final number.
const bool crossingAttributeNamesRegistered =
    (AttributeNames::registerNames(CrossingObject::classNumber, crossingAttributeNames,
                                   CrossingObject::extPathsAttribute, crossingAttributeCount),
     true);

// A new crossing: a centre piece of 1 m with an arm of 1.5 m at either end.
const Paths defaultPaths{
    {{-0.5, 0, 0}, {0.5, 0, 0}}, {{-2, 0, 0}, {-0.5, 0, 0}}, {{2, 0, 0}, {0.5, 0, 0}}};
constexpr const char* defaultElementName = "ExtrusionGroup1";
// The arm of each connection side: the side has its point while the crossing has that arm.
struct SideArm {
    int type;
    std::size_t path;
};
// path is an index into paths(). Index 0 is the centre piece and so belongs to no side.
constexpr SideArm sideArms[] = {
    {GraphObject::sideLowX, 3},
    {GraphObject::sideHighX, 1},
    {GraphObject::sideHighY, 4},
    {GraphObject::sideLowY, 2},
};
// The arms in the order of the directions of travel of a crossing's lanes.
constexpr std::size_t laneArms[] = {3, 4, 1, 2};
// In order: the lane in, the left turn, the way straight on, the right turn and the lane out. The
// four directions together make 4 * 5 = 20 lanes, numbered 0 to 19.
constexpr int lanesPerDirection = 5;
// The pitch the core gives a crossing of tracks.
constexpr double crossingTrackPitch = 1.0;
// A turn lane is drawn with this many pieces.
constexpr int turnSteps = 8;
// Half the width of the band round an arm's outer end in the bounding box.
constexpr double armHalfWidth = 0.5;
// The inner ends of an arm converted from an older straight path lie this far from its ends.
constexpr double legacyArmLength = 0.5;
// Compared with squares of lengths, so it stands for a length of 1e-6.
constexpr double leastSquaredLength = 1e-12;

// Neither the kind nor the presence of the attribute is checked: Kind must be the one declared for
// the index, and the attributes must have been declared on the object.
template <class Kind> Kind& settingOf(const CrossingObject& object, int index) {
    return *static_cast<Kind*>(object.attribute(index));
}

DCoordinate3d firstPoint(const CrossingObject::Path& path) {
    return path.empty() ? DCoordinate3d{} : pointOfEntry(path.front());
}

DCoordinate3d lastPoint(const CrossingObject::Path& path) {
    return path.empty() ? DCoordinate3d{} : pointOfEntry(path.back());
}

// Halfway between the two ends only; points in between have no influence.
DCoordinate3d centreOf(const CrossingObject::Path& path) {
    return vec::scaled(vec::plus(firstPoint(path), lastPoint(path)), 0.5);
}

std::vector<double> entryOf(const DCoordinate3d& point) {
    return {point.x, point.y, point.z};
}

// The inner end of an arm of an older straight path: `legacyArmLength` from the outer end
// towards the middle.
DCoordinate3d innerEnd(const DCoordinate3d& outer, const DCoordinate3d& middle) {
    const DCoordinate3d towards = vec::minus(middle, outer);
    const double length = vec::length(towards);
    if (length * length < leastSquaredLength)
        return outer;
    // The factor stops the arm legacyArmLength short of the middle. With the outer end at x = -2
    // and the middle at 0 the length is 2, the factor 1.5 / 2 = 0.75, and the inner end lies at
    // -0.5.
    return vec::plus(outer, vec::scaled(towards, (length - legacyArmLength) / length));
}

// The outer and inner end of an arm.
struct Arm {
    DCoordinate3d outer;
    DCoordinate3d inner;
};

// The plan direction from the inner to the outer end, of unit length; none for an arm of no
// length in the plan.
DCoordinate3d outwards(const Arm& arm) {
    // The height is left out so that a sloping arm compares with the others by its plan direction
    // alone. An arm without length in the plan must return early, as the scaling would divide by
    // zero.
    const DCoordinate3d d{arm.outer.x - arm.inner.x, arm.outer.y - arm.inner.y, 0};
    return vec::isZero(d) ? d : vec::scaled(d, 1 / vec::length(d));
}

// Where a unit that came in on an arm can go: the arm that leads on most nearly straight, and
// of the other two the one on the left of its travel and the one on its right.
struct ArmsAhead {
    std::size_t straight;
    std::size_t left;
    std::size_t right;
};

ArmsAhead armsAhead(const std::array<Arm, 4>& arms, std::size_t entry) {
    // A unit on its way in moves against the outward direction of its arm.
    const DCoordinate3d travel = vec::scaled(outwards(arms[entry]), -1);
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < arms.size(); ++i)
        if (i != entry)
            others.push_back(i);
    // Both values come from unit vectors and so lie between -1 and 1. For travel along +x, an arm
    // leading out along +x has straightness 1, and one leading out along +y has leftness 1.
    const auto straightness = [&](std::size_t i) { return vec::dot(travel, outwards(arms[i])); };
    const auto leftness = [&](std::size_t i) { return vec::cross(travel, outwards(arms[i])).z; };
    // On equal straightness the arm with the lowest index wins, so the choice is the same on each
    // run.
    const auto straight =
        std::max_element(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
            return straightness(a) < straightness(b);
        });
    // The index is copied out before the erase, which invalidates the iterator. Two arms remain
    // afterwards, and the 0s are placeholders for them.
    ArmsAhead ahead{*straight, 0, 0};
    others.erase(straight);
    // Only the comparison counts, not the sign: two arms on the same side of the travel still get
    // one turn each.
    const bool firstOnTheLeft = leftness(others[0]) >= leftness(others[1]);
    ahead.left = firstOnTheLeft ? others[0] : others[1];
    ahead.right = firstOnTheLeft ? others[1] : others[0];
    return ahead;
}

// Where the lines through a and b in the directions da and db meet in the ground plane; none
// for parallel lines.
std::optional<DCoordinate3d> meetingPoint(const DCoordinate3d& a, const DCoordinate3d& da,
                                          const DCoordinate3d& b, const DCoordinate3d& db) {
    // The cross product of the directions is zero when they are parallel. They are not of unit
    // length, so the limit below also depends on how long they are.
    const double denominator = da.x * db.y - da.y * db.x;
    if (std::fabs(denominator) < 1e-9)
        return std::nullopt;
    // For a = (0, 0) with da = (1, 0) and b = (2, 3) with db = (0, 1) the denominator is 1 and t
    // is 2, so the lines meet at (2, 0). The height is not solved for but set halfway between a
    // and b.
    const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / denominator;
    return DCoordinate3d{a.x + da.x * t, a.y + da.y * t, (a.z + b.z) / 2};
}

// The turn from the end of a lane in to the start of a lane out: a curve that leaves along the
// one and reaches the other along it, a straight line where they run parallel.
PolylinePoints turnLane(const PolylinePoints& in, const PolylinePoints& out) {
    // Both lanes need at least one point, since back() and front() are undefined on an empty list.
    const DCoordinate3d from = pointOfEntry(in.back());
    const DCoordinate3d to = pointOfEntry(out.front());
    const std::optional<DCoordinate3d> corner =
        meetingPoint(from, vec::minus(from, pointOfEntry(in.front())), to,
                     vec::minus(pointOfEntry(out.back()), to));
    // Parallel lanes have no corner to bend towards, and coinciding ends have no turn to draw. Two
    // points are enough for both.
    if (!corner || vec::isZero(vec::minus(to, from)))
        return {entryOf(from), entryOf(to)};
    PolylinePoints points;
    points.reserve(turnSteps + 1);
    for (int i = 0; i <= turnSteps; ++i) {
        const double t = static_cast<double>(i) / turnSteps;
        // A quadratic Bezier curve with the corner as control point, which is why it touches both
        // lanes along their directions. Halfway, at t = 0.5, the weights are 0.25, 0.5 and 0.25; t
        // = 0 and t = 1 give the lane ends exactly.
        const DCoordinate3d point = vec::plus(
            vec::plus(vec::scaled(from, (1 - t) * (1 - t)), vec::scaled(*corner, 2 * (1 - t) * t)),
            vec::scaled(to, t * t));
        points.push_back(entryOf(point));
    }
    return points;
}

} // namespace

CrossingObject::CrossingObject(GraphObject* parent, GraphObject* origin, int mode)
    : StationaryObject(parent, origin, mode) {
    declareAttributes(classNumber, extPathsAttribute, crossingAttributeKinds,
                      crossingAttributeCount, origin, mode);
    // An object made from an origin takes its settings from there. The defaults below would
    // otherwise fill in values that the origin deliberately or not left empty.
    if (origin)
        return;
    for (const int index : {extShanksConfigurationAttribute, extPlateConfigurationAttribute}) {
        auto& configuration = settingOf<AttrIndexedExtrusionConfig>(*this, index);
        // A configuration that is not the object's own, or that already has elements, is left
        // alone.
        if (configuration.hasFlag(Attribute::owned) && configuration.value().empty())
            configuration.setQuietly({ExtrusionObject::defaultElement(defaultElementName)});
    }
    auto& paths = settingOf<AttrVectorArrays>(*this, extPathsAttribute);
    if (paths.value().empty())
        paths.setQuietly(defaultPaths);
    auto& autoGraphics = settingOf<Attribute_Bool>(*this, autoGraphicsActiveAttribute);
    if (!autoGraphics.value())
        autoGraphics.setQuietly(true);
    // Comes last so that the paths, the configurations and the switch itself already hold their
    // starting values.
    applyAutoGraphicsSetting();
}

CrossingObject::~CrossingObject() {
    if (!crossingPointsEditor_)
        return;
    // The registry can be gone before the crossing, so it is asked for anew here and may be null.
    if (VisualAttributesList* registry = VisualAttributesList::current())
        registry->remove(crossingPointsEditor_);
    crossingPointsEditor_ = nullptr;
}

GraphObject* CrossingObject::createCopy(int mode, GraphObject* parent, int) {
    return createCrossingObject(parent, this, mode);
}

int CrossingObject::lookupAttributeIndex(const char* name) const {
    // Built once, on the first call, and shared by all crossings after that. It knows only the
    // names declared in this class; others go on to the base class.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(crossingAttributeNames, extPathsAttribute, crossingAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : StationaryObject::lookupAttributeIndex(name);
}

const Paths& CrossingObject::paths() const {
    return settingOf<AttrVectorArrays>(*this, extPathsAttribute).value();
}

const ExtrusionConfigurationList& CrossingObject::shanksConfiguration() const {
    return settingOf<AttrIndexedExtrusionConfig>(*this, extShanksConfigurationAttribute).value();
}

const ExtrusionConfigurationList& CrossingObject::plateConfiguration() const {
    return settingOf<AttrIndexedExtrusionConfig>(*this, extPlateConfigurationAttribute).value();
}

void CrossingObject::setPaths(const Paths& paths) {
    settingOf<AttrVectorArrays>(*this, extPathsAttribute).set(paths);
}

// Pads to two digits, so lane 7 is "Crossing07". isGeneratedAnimationPathName() recognises
// generated lanes by these names, so both must go through this method.
std::string CrossingObject::laneName(int lane) {
    char name[16];
    std::snprintf(name, sizeof name, "Crossing%02d", lane);
    return name;
}

void CrossingObject::attributeChanged(Attribute* changed, const void* source) {
    StationaryObject::attributeChanged(changed, source);
    // The upper 16 bits of the key tell which class declared the attribute. Changes to attributes
    // of other classes end here, after the base class has dealt with them.
    if (!changed || (changed->key() >> 16) != static_cast<std::uint32_t>(classNumber))
        return;
    switch (changed->index()) {
    case extPathsAttribute:
        // Connectors meet the crossing at the outer ends of its arms, which getReferencePoint()
        // takes from the paths, so they must follow a change. Without a core object there are no
        // connectors to ask for.
        if (NwObj* core = coreObject())
            VantrixAPI::Vantrix()->redrawAdjacentConnectors(core);
        shapeChanged();
        break;
    case extShanksConfigurationAttribute:
    case extPlateConfigurationAttribute:
        shapeChanged();
        break;
    case aniGravityModeAttribute:
        generateAnimationPaths();
        break;
    default:
        break;
    }
}

void CrossingObject::shapeChanged() {
    // With automatic graphics switched off the existing graphic stays, but the MU paths still
    // follow the shape.
    if (settingOf<Attribute_Bool>(*this, autoGraphicsActiveAttribute).value()) {
        invalidateDefaultGraphic();
        OptViewList::requestRedraw();
    }
    generateAnimationPaths();
}

// The generated graphic.

void CrossingObject::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    if (!group)
        return;
    // Holds one entry for each path, in the same order. A path that cannot be swept adds an empty
    // entry rather than none, or the pieces behind it would move up and the first arm could pass
    // for the centre.
    std::vector<std::vector<DCoordinate3d>> pieces;
    for (const Path& path : paths()) {
        std::vector<DCoordinate3d> points;
        for (const std::vector<double>& entry : path)
            points.push_back(pointOfEntry(entry));
        // A piece of no length has no direction to sweep along.
        if (points.size() >= 2 && !vec::isZero(vec::minus(points.back(), points.front())))
            pieces.push_back(std::move(points));
        else
            pieces.emplace_back();
    }
    rebuildCrossingArms(buildCrossingArms(pieces, shanksConfiguration(), plateConfiguration(), 1.0),
                        *group);
}

// MU paths.

bool CrossingObject::isGeneratedAnimationPathName(const char* name) const {
    if (!name)
        return false;
    // Counts as generated whatever the core object is, even when there is none.
    if (std::strcmp(name, defaultPathName) == 0)
        return true;
    const NwObj* core = coreObject();
    if (!core)
        return false;
    if (core->isMemberOf(NwConverter::Class()))
        return std::strcmp(name, crossPathName) == 0;
    if (!core->isMemberOf(NwCrossing::Class()))
        return false;
    // The same range of numbers that generateLanes() hands out; the two must change together.
    for (int lane = 0; lane < 4 * lanesPerDirection; ++lane)
        if (laneName(lane) == name)
            return true;
    return false;
}

void CrossingObject::generateAnimationPaths() {
    const NwObj* core = coreObject();
    auto* list = static_cast<AttrIndexedAnimations*>(attribute(muAniPathsAttribute));
    if (!core || !list)
        return;
    // Works on a copy, so paths with names that are not generated here are carried over, and the
    // result can be compared with the stored list.
    std::vector<NamedPointList> animations = list->value();
    if (core->isMemberOf(NwCrossing::Class()))
        generateLanes(animations, crossingTrackPitch);
    else
        generateConverterPaths(animations);
    // An unchanged list is not set again. One that is not the object's own is set even if equal.
    if (!list->hasFlag(Attribute::owned) || animations != list->value())
        list->set(animations);
}

void CrossingObject::generateLanes(std::vector<NamedPointList>& animations, double pitch) const {
    const Paths& all = paths();
    // Every lane runs between arms: without all four there are none to generate.
    if (all.size() < maximumPathCount)
        return;
    std::array<Arm, 4> arms;
    // laneArms reaches up to index 4, so the size check above must guarantee five paths.
    for (std::size_t d = 0; d < arms.size(); ++d) {
        const Path& path = all[laneArms[d]];
        arms[d].outer = firstPoint(path);
        // Takes the second point, not the last: of an arm with bends only the outermost stretch
        // carries lanes. A single point gives an arm of no length.
        arms[d].inner = path.size() >= 2 ? pointOfEntry(path[1]) : arms[d].outer;
    }
    // Each arm carries a lane in and a lane out, each half the pitch to the right of its travel.
    std::array<PolylinePoints, 4> laneIn;
    std::array<PolylinePoints, 4> laneOut;
    for (std::size_t d = 0; d < arms.size(); ++d) {
        // Swapping the two ends reverses the travel and with it the right-hand side. That puts the
        // lanes on opposite sides of the arm, a full pitch apart, from the same negative offset.
        offsetPolyline({entryOf(arms[d].outer), entryOf(arms[d].inner)}, laneIn[d], -pitch / 2);
        offsetPolyline({entryOf(arms[d].inner), entryOf(arms[d].outer)}, laneOut[d], -pitch / 2);
    }
    for (std::size_t d = 0; d < arms.size(); ++d) {
        const ArmsAhead ahead = armsAhead(arms, d);
        // The entries stand in the order of the lane numbers. The last one is the lane out of the
        // arm straight ahead, not of the arm the unit came in on, so the straight route is made up
        // of the entries 0, 2 and 4.
        const PolylinePoints lanes[lanesPerDirection] = {
            laneIn[d],
            turnLane(laneIn[d], laneOut[ahead.left]),
            {laneIn[d].back(), laneOut[ahead.straight].front()},
            turnLane(laneIn[d], laneOut[ahead.right]),
            laneOut[ahead.straight],
        };
        // Direction d owns the numbers 5 * d to 5 * d + 4. The right turn from the third arm, d =
        // 2 and k = 3, is "Crossing13".
        for (int k = 0; k < lanesPerDirection; ++k)
            setGeneratedPath(animations,
                             laneName(lanesPerDirection * static_cast<int>(d) + k).c_str(),
                             lanes[k]);
    }
}

void CrossingObject::generateConverterPaths(std::vector<NamedPointList>& animations) const {
    const Paths& all = paths();
    // Without an arm there is nothing to cross from.
    if (all.size() < 2)
        return;
    const std::size_t count = all.size();
    const auto outerOf = [&all](std::size_t path) {
        return entryOf(path < all.size() ? firstPoint(all[path]) : DCoordinate3d{});
    };
    const std::vector<double> middle = entryOf(centreOf(all[0]));
    // The default paths give (-2, 0, 0), (0, 0, 0) and (2, 0, 0). With two arms the path leaves by
    // the second; with the full number it leaves by the third, which is opposite the first when
    // the arms are numbered round the crossing. With other counts it ends in the middle.
    PolylinePoints across{outerOf(1), middle};
    if (count == 3)
        across.push_back(outerOf(2));
    else if (count == maximumPathCount)
        across.push_back(outerOf(3));
    setGeneratedPath(animations, defaultPathName, across);

    const NwObj* core = coreObject();
    if (!core || !core->isMemberOf(NwConverter::Class()))
        return;
    // The class test above is what permits the static cast. The station element may be missing; w
    // is then 0 and the last point of the cross path falls on the origin.
    const auto* line = static_cast<const PE_ConverterLine*>(BlockFrame::stationElement(
        *static_cast<const NwConverter*>(core), PE_ConverterLine::Class()));
    const double w = line ? line->relPointW() * line->width() : 0;
    const DCoordinate3d f = firstPoint(all[0]);
    const DCoordinate3d l = lastPoint(all[0]);
    const std::vector<double> converting = entryOf(vec::scaled(vec::plus(f, l), w));
    // With two arms the ends of the centre piece serve as stops between and after the arms. With
    // four, their outer ends are visited in index order.
    PolylinePoints cross;
    if (count == 3)
        cross = {outerOf(1), entryOf(f), outerOf(2), entryOf(l), converting};
    else if (count == maximumPathCount)
        cross = {outerOf(1), outerOf(2), outerOf(3), outerOf(4), converting};
    setGeneratedPath(animations, crossPathName, cross);
}

void CrossingObject::setGeneratedPath(std::vector<NamedPointList>& animations, const char* name,
                                      const PolylinePoints& points) const {
    const DCoordinate3d offset =
        settingOf<Attribute_Coordinate>(*this, animationOffsetAttribute).value();
    // Reduces the entries to x, y and z, so the orientation step starts from bare positions
    // whatever else an entry held.
    PolylinePoints oriented;
    oriented.reserve(points.size());
    for (const std::vector<double>& point : points)
        oriented.push_back(entryOf(pointOfEntry(point)));
    // Along slopes with the gravity mode, else level.
    if (settingOf<Attribute_Bool>(*this, aniGravityModeAttribute).value())
        orientVertices3D(oriented);
    else
        orientVerticesPlanar(oriented);
    // The offset is applied after the orientation, which is thus worked out on the path as it lies
    // on the crossing.
    GeneratedMUPaths::put(animations, name, GeneratedMUPaths::placed(oriented, offset));
}

// Connection points and the box.

std::optional<DCoordinate3d> CrossingObject::armEnd(int type) const {
    const auto* side = std::find_if(std::begin(sideArms), std::end(sideArms),
                                    [type](const SideArm& arm) { return arm.type == type; });
    // The order matters: the size must be checked before the path is looked up. With the three
    // default paths sideHighX gives (-2, 0, 0) and sideLowY gives (2, 0, 0), while sideLowX and
    // sideHighY have no arm and give none.
    if (side == std::end(sideArms) || paths().size() <= side->path || paths()[side->path].empty())
        return std::nullopt;
    return firstPoint(paths()[side->path]);
}

DCoordinate3d CrossingObject::getReferencePoint(int type, bool flag,
                                                const DCoordinate3d* towards) const {
    const std::optional<DCoordinate3d> end = armEnd(type);
    // Other reference points, and sides without an arm, are left to the base class.
    if (!end)
        return StationaryObject::getReferencePoint(type, flag, towards);
    // The origin stays where it is, whatever the scale.
    if (vec::dot(*end, *end) < leastSquaredLength)
        return *end;
    // Entries 0 to 2 are factors and 3 to 5 are shifts added after scaling. An end at x = 2 with
    // factor 2 and shift 0.5 lands at 2 * 2 + 0.5 = 4.5.
    WorldScale record = neutralWorldScale;
    accumulateWorldScale(record);
    if (record == neutralWorldScale)
        return *end;
    return {end->x * record[0] + record[3], end->y * record[1] + record[4],
            end->z * record[2] + record[5]};
}

GraphObject::Extent CrossingObject::getExtent(int type, bool flag) const {
    Extent extent = StationaryObject::getExtent(type, flag);
    // Only x and y move to the arm's end; the other values stay as the base class gave them.
    if (const std::optional<DCoordinate3d> end = armEnd(type)) {
        extent.x = end->x;
        extent.y = end->y;
    }
    return extent;
}

void CrossingObject::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    const Paths& all = paths();
    std::vector<DCoordinate3d> arms;
    // Runs from the last path down to index 1 and leaves out the centre piece: with three paths i
    // takes the values 2 and 1. The test comes before the decrement, so an empty list does not
    // enter the loop.
    for (std::size_t i = all.size(); i-- > 1;)
        if (!all[i].empty())
            arms.push_back(firstPoint(all[i]));
    // A single arm has no neighbour to give the band a direction, and the lookup of arms[i - 1]
    // below relies on there being two.
    if (arms.size() < 2) {
        StationaryObject::getBoundingBoxIn(matrix, out);
        return;
    }
    // The paths give the plan extent, the object's own box gives the heights. An empty box has no
    // usable limits, so the band is then flat at z = 0.
    const JtBBox& own = getBoundingBox(false);
    const double low = own.isEmpty() ? 0 : own.min[2];
    const double high = own.isEmpty() ? 0 : own.max[2];
    for (std::size_t i = 0; i < arms.size(); ++i) {
        // The last arm has no successor and looks back at the one before it.
        const DCoordinate3d& other = i + 1 < arms.size() ? arms[i + 1] : arms[i - 1];
        const DCoordinate3d along = vec::minus(other, arms[i]);
        const double length = std::hypot(along.x, along.y);
        // At right angles to the line between the two arms, in the plan. For ends at (2, 0) and
        // (-2, 0), along is (-4, 0) and side is (0, -0.5), so the box reaches from y = -0.5 to
        // 0.5. Coinciding ends add just their point.
        const DCoordinate3d side = length * length < leastSquaredLength
                                       ? DCoordinate3d{}
                                       : DCoordinate3d{-along.y / length * armHalfWidth,
                                                       along.x / length * armHalfWidth, 0};
        for (const DCoordinate3d& point :
             {arms[i], vec::plus(arms[i], side), vec::minus(arms[i], side)})
            for (const double z : {low, high})
                extendBoxByTransformedPoint(matrix, out, {point.x, point.y, z});
    }
}

// Older texts.

bool CrossingObject::readLegacyAttribute(const Attribute& read, const char* keyword,
                                         const std::array<int, 4>& commonVersion) {
    auto& shanks = settingOf<AttrIndexedExtrusionConfig>(*this, extShanksConfigurationAttribute);
    auto& plate = settingOf<AttrIndexedExtrusionConfig>(*this, extPlateConfigurationAttribute);
    // In this and the following branches true means that the keyword is dealt with. It is returned
    // even when the attribute has no value of its own of the expected kind, and the settings then
    // stay as they were.
    if (isLegacyKeyword(keyword, "_ExtrusionProfile")) {
        const auto* profile = ownValueOfKind<AttrVectorArray>(read);
        if (!profile)
            return true;
        ExtrusionConfigurationList elements = shanks.value();
        if (elements.empty())
            elements.push_back(ExtrusionObject::defaultElement("1"));
        // Only the profile of the first element is replaced; its other settings and any further
        // elements remain. The plate receives the same list as the shanks.
        elements.front().profile.clear();
        for (const std::vector<double>& point : profile->value())
            elements.front().profile.push_back(
                {point.size() > 0 ? point[0] : 0, point.size() > 1 ? point[1] : 0});
        shanks.setQuietly(elements);
        plate.setQuietly(elements);
        return true;
    }
    if (isLegacyKeyword(keyword, "_ExtrusionPath") || isLegacyKeyword(keyword, "ExtPath")) {
        const auto* stored = ownValueOfKind<AttrVectorArray>(read);
        if (!stored)
            return true;
        const std::vector<std::vector<double>>& points = stored->value();
        Paths converted;
        // Two points have their midpoint as the middle, three bring their own. The points (-2, 0,
        // 0) and (2, 0, 0) turn into exactly the default paths. Any other number of points leaves
        // converted empty, and the empty list is stored.
        if (points.size() == 2 || points.size() == 3) {
            const DCoordinate3d a = pointOfEntry(points.front());
            const DCoordinate3d b = pointOfEntry(points.back());
            const DCoordinate3d m =
                points.size() == 3 ? pointOfEntry(points[1]) : vec::scaled(vec::plus(a, b), 0.5);
            const DCoordinate3d ia = innerEnd(a, m);
            const DCoordinate3d ib = innerEnd(b, m);
            converted = {
                {entryOf(ia), entryOf(ib)}, {entryOf(a), entryOf(ia)}, {entryOf(b), entryOf(ib)}};
        }
        settingOf<AttrVectorArrays>(*this, extPathsAttribute).setQuietly(converted);
        return true;
    }
    if (isLegacyKeyword(keyword, "_AnipathDefineDistance")) {
        auto& offset = settingOf<Attribute_Coordinate>(*this, animationOffsetAttribute);
        // The distance may be stored as a coordinate or as a vector; either ends up as a
        // coordinate.
        if (const auto* coordinate = ownValueOfKind<Attribute_Coordinate>(read))
            offset.setQuietly(coordinate->value());
        else if (const auto* vector = ownValueOfKind<Attribute_Vector>(read))
            offset.setQuietly(pointOfEntry(vector->value()));
        return true;
    }
    if (isLegacyKeyword(keyword, "ExtConfiguration")) {
        // The older text has one configuration for the whole crossing, so it goes to shanks and
        // plate alike.
        if (const auto* stored = ownValueOfKind<AttrIndexedExtrusionConfig>(read)) {
            shanks.setQuietly(stored->value());
            plate.setQuietly(stored->value());
        }
        return true;
    }
    return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
}
