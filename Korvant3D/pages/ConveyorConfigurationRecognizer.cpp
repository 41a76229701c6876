/*
 * Reads a segment list back into a conveyor type and its settings, the reverse of
 * ConveyorConfigurationBuilder. The names give a bit mask, the mask a candidate type, and
 * recognise() then has each component's reader compare profiles, configuration types and offsets
 * with what the builder makes. A reader writes its settings and materials only once its component
 * fits; the first misfit turns the type into a user-defined one and ends the reading. What earlier
 * readers wrote stays written, so the caller needs the bits of the recognised components to know
 * what is fresh.
 */
#include "Korvant3D/pages/ConveyorConfigurationRecognizer.h"

#include "Korvant3D/objects/ProfileContours.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// An absolute limit, suited to measures given as fractions of the object's width. It absorbs the
// rounding in profiles whose sizes are measured back from their points.
constexpr double tolerance = 1e-6;

bool near(double a, double b) {
    return std::abs(a - b) < tolerance;
}

bool nearZero(double value) {
    return std::abs(value) < tolerance;
}

// Takes a sum of profile centres: parts placed symmetrically cancel out, as legs at x -0.45 and
// 0.45 do. Squares are compared, which saves the root.
bool nearOrigin(DCoordinate2d sum) {
    return sum.x * sum.x + sum.y * sum.y < tolerance * tolerance;
}

// No name here is the beginning of another, so a segment sets one bit at most; a new name has to
// keep to that. "LaneMarkers" has no bit and is handled in componentMask().
constexpr std::array<std::pair<const char*, int>, 10> maskedComponents = {{
    {"Legs", ConveyorConfigurationRecognizer::legsBit},
    {"LegCrossbars", ConveyorConfigurationRecognizer::legCrossbarsBit},
    {"Suspensions", ConveyorConfigurationRecognizer::suspensionsBit},
    {"Rollers", ConveyorConfigurationRecognizer::rollersBit},
    {"Railbars", ConveyorConfigurationRecognizer::railbarsBit},
    {"RailbarCrossbars", ConveyorConfigurationRecognizer::railbarCrossbarsBit},
    {"Tube", ConveyorConfigurationRecognizer::tubeBit},
    {"Chute", ConveyorConfigurationRecognizer::chuteBit},
    {"Lanes", ConveyorConfigurationRecognizer::lanesBit},
    {"Frame", ConveyorConfigurationRecognizer::frameBit},
}};

int profileKind(const ExtrusionConfiguration& segment) {
    ProfileContours contours;
    return contours.classify(segment.profile);
}

double widthOf(const ExtrusionConfiguration& segment) {
    return segment.profile.empty() ? 0 : ExtrusionConfiguration::profileWidth(segment.profile);
}

double heightOf(const ExtrusionConfiguration& segment) {
    return segment.profile.empty() ? 0 : ExtrusionConfiguration::profileHeight(segment.profile);
}

// Unlike widthOf() this does not test for an empty profile; callers check the profile kind first.
DCoordinate2d centreOf(const ExtrusionConfiguration& segment) {
    return ExtrusionConfiguration::profileBoundsCentre(segment.profile);
}

double distance(DCoordinate2d a, DCoordinate2d b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool offsetsNearZero(const ExtrusionConfiguration& segment) {
    return nearZero(segment.startOffset) && nearZero(segment.endOffset);
}

// Used for materials only, and looser than belongsTo(): "legs_1" gives its material here but does
// not count as a leg. The copy supplies the terminating null that a string_view need not have.
bool nameStartsWithNoCase(const ExtrusionConfiguration& segment, std::string_view component) {
    const std::string prefix(component);
    return segment.name && compareNamePrefixNoCase(segment.name->c_str(), prefix.c_str()) == 0;
}

} // namespace

// One segment that belongs to no component sets foreignBit, which no type's mask contains, and so
// makes the whole list user-defined. An empty list gives 0, which is user-defined too.
int ConveyorConfigurationRecognizer::componentMask() const {
    int mask = 0;
    for (const ExtrusionConfiguration& segment : segments_) {
        // Lane markers are known but leave no trace in the mask; recogniseLanes() counts them for
        // the number of lanes.
        bool known = ConveyorConfigurationBuilder::belongsTo(segment, "LaneMarkers");
        for (const auto& [component, bit] : maskedComponents)
            if (ConveyorConfigurationBuilder::belongsTo(segment, component)) {
                mask |= bit;
                known = true;
            }
        if (!known)
            mask |= foreignBit;
    }
    return mask;
}

ConveyorType ConveyorConfigurationRecognizer::conveyorTypeFromMask(int mask) {
    // Legs may come or not (+1), their crossbars only with them (+3).
    const auto withLegs = [mask](int base) {
        return mask == base || mask == (base | legsBit) ||
               mask == (base | legsBit | legCrossbarsBit);
    };
    if (withLegs(lanesBit))
        return ConveyorType::track;
    if (withLegs(lanesBit | frameBit))
        return ConveyorType::beltConveyor;
    if (withLegs(rollersBit | frameBit))
        return ConveyorType::rollerConveyor;
    // The frame tells a rail conveyor from a suspension track: railbars without one, with or
    // without suspensions, fall through to the latter below.
    if (withLegs(railbarsBit | frameBit) || withLegs(railbarsBit | railbarCrossbarsBit | frameBit))
        return ConveyorType::railConveyor;
    if (withLegs(tubeBit))
        return ConveyorType::tubeConveyor;
    if (withLegs(chuteBit))
        return ConveyorType::chuteConveyor;
    if (mask == railbarsBit || mask == (railbarsBit | suspensionsBit))
        return ConveyorType::suspensionTrack;
    return ConveyorType::userDefined;
}

int ConveyorConfigurationRecognizer::countSegments(std::string_view component) const {
    return static_cast<int>(
        std::count_if(segments_.begin(), segments_.end(), [component](const auto& segment) {
            return ConveyorConfigurationBuilder::belongsTo(segment, component);
        }));
}

// 0 means no segments, an unknown profile or mixed kinds. Callers compare with the kinds they
// accept, so all three cases fail there alike.
int ConveyorConfigurationRecognizer::commonProfileKind(std::string_view component) const {
    int common = 0;
    for (const ExtrusionConfiguration& segment : segments_) {
        if (!ConveyorConfigurationBuilder::belongsTo(segment, component))
            continue;
        const int kind = profileKind(segment);
        if (kind == 0 || (common != 0 && kind != common))
            return 0;
        common = kind;
    }
    return common;
}

// Segments without material of their own are passed over, so one coloured leg beside a plain one
// still gives a common material. With requireCommon an empty result means either no own material
// or differing ones; a second call without it, which stops at the last own material, tells the two
// apart.
JtRef<JtMaterial> ConveyorConfigurationRecognizer::componentMaterial(std::string_view component,
                                                                     bool requireCommon) const {
    const Material* candidate = nullptr;
    for (auto segment = segments_.rbegin(); segment != segments_.rend(); ++segment) {
        if (!nameStartsWithNoCase(*segment, component) || !segment->material.isOwn())
            continue;
        if (!candidate) {
            candidate = &segment->material;
            if (!requireCommon)
                break;
        } else if (!(segment->material == *candidate)) {
            return {};
        }
    }
    return candidate ? jtMaterialOf(*candidate) : JtRef<JtMaterial>();
}

// A common material is stored, and no own material at all stores an empty entry, so that rebuilt
// segments get none either. When the materials differ the entry stays as it was. A component
// without segments, such as the markers of a single lane, ends up with an empty entry.
void ConveyorConfigurationRecognizer::writeKnownMaterial(std::string_view component,
                                                         ComponentMaterials& materials) const {
    if (JtRef<JtMaterial> common = componentMaterial(component, true))
        materials.insert_or_assign(std::string(component), std::move(common));
    else if (!componentMaterial(component, false))
        materials.insert_or_assign(std::string(component), JtRef<JtMaterial>());
}

// Reads legs (two segments, repeatedType 22) and suspensions (one, 23) alike. startOffset is not
// compared, since the builder derives it from the other parts' measures. out is replaced as a
// whole, and only on success.
bool ConveyorConfigurationRecognizer::readLegSegments(std::string_view component, int count,
                                                      int repeatedType, LegSettings& out) const {
    if (countSegments(component) != count)
        return false;
    const int kind = commonProfileKind(component);
    if (kind != ProfileContours::ellipse && kind != ProfileContours::rectangle)
        return false;
    const ExtrusionConfiguration* first = nullptr;
    LegSettings read;
    read.present = true;
    DCoordinate2d sum{0, 0};
    for (const ExtrusionConfiguration& segment : segments_) {
        if (!ConveyorConfigurationBuilder::belongsTo(segment, component))
            continue;
        const double d = widthOf(segment);
        const int type = segment.configurationType;
        if (!near(heightOf(segment), d) || type < 20 || type > 23)
            return false;
        // With repeatedType 22, type 20 reads as anchors, type 22 with interval 1.5 as equidistant
        // and type 22 with interval 0 as single, matching what the builder writes.
        const auto multiplicity = type != repeatedType              ? LegSettings::anchors
                                  : segment.repetitionInterval != 0 ? LegSettings::equidistant
                                                                    : LegSettings::single;
        // The first segment sets the measures that the others have to repeat.
        if (!first) {
            first = &segment;
            read.diameter = d;
            read.multiplicity = multiplicity;
            read.distance =
                multiplicity == LegSettings::equidistant ? segment.repetitionInterval : 0;
            read.endOffset = segment.endOffset;
        } else if (!near(d, read.diameter) || multiplicity != read.multiplicity ||
                   (multiplicity == LegSettings::equidistant &&
                    segment.repetitionInterval != first->repetitionInterval) ||
                   !near(segment.endOffset, first->endOffset)) {
            return false;
        }
        sum.x += centreOf(segment).x;
        sum.y += centreOf(segment).y;
    }
    // Two legs have to mirror each other about the path; a single suspension has to sit on it.
    if (!nearOrigin(sum))
        return false;
    read.kind = kind == ProfileContours::ellipse ? LegSettings::round : LegSettings::square;
    out = read;
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseLegs(LegSettings& legs,
                                                    ComponentMaterials& materials) const {
    // Having no legs is a valid reading. With present false, a later buildLegs() clears the
    // component instead of returning early.
    if (countSegments("Legs") == 0) {
        legs.present = false;
        legs.valid = true;
        return true;
    }
    LegSettings read = legs;
    if (!readLegSegments("Legs", 2, 22, read))
        return false;
    // Crossbars show only in the kind; their own profile and offsets are not compared.
    const bool crossbars = countSegments("LegCrossbars") > 0;
    if (crossbars)
        read.kind = read.kind == LegSettings::round ? LegSettings::roundWithCrossbars
                                                    : LegSettings::squareWithCrossbars;
    legs = read;
    if (!crossbars) {
        writeKnownMaterial("Legs", materials);
        return true;
    }
    // Legs and their crossbars wear one material.
    const JtRef<JtMaterial> own = componentMaterial("Legs", true);
    const JtRef<JtMaterial> bars = componentMaterial("LegCrossbars", true);
    // Packing both over the same blank Material compares their values and not the identity of the
    // two objects. If the materials differ, or only one of the two parts has its own, the entry
    // stays unchanged.
    if (own && bars &&
        packedMaterialOf(own.get(), Material{}) == packedMaterialOf(bars.get(), Material{}))
        materials.insert_or_assign("Legs", own);
    else if (!componentMaterial("Legs", false) && !componentMaterial("LegCrossbars", false))
        materials.insert_or_assign("Legs", JtRef<JtMaterial>());
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseSuspensions(LegSettings& suspensions,
                                                           ComponentMaterials& materials) const {
    if (countSegments("Suspensions") == 0) {
        suspensions.present = false;
        suspensions.valid = true;
        return true;
    }
    LegSettings read = suspensions;
    if (!readLegSegments("Suspensions", 1, 23, read))
        return false;
    // Suspensions are round (0) or square (1).
    read.kind = read.kind == LegSettings::round ? 0 : 1;
    suspensions = read;
    writeKnownMaterial("Suspensions", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseRollers(RollerSettings& rollers,
                                                       ComponentMaterials& materials) const {
    if (countSegments("Rollers") != 1)
        return false;
    const auto roller = std::find_if(segments_.begin(), segments_.end(), [](const auto& segment) {
        return ConveyorConfigurationBuilder::belongsTo(segment, "Rollers");
    });
    // With d 0.1 the centre has to be at y -0.05, so that 2 * y + d is 0. The offsets need only
    // cancel each other, as -0.45 and 0.45 do, because they depend on the frame's width.
    const double d = widthOf(*roller);
    // Its top at the path.
    if (profileKind(*roller) != ProfileContours::ellipse || !near(heightOf(*roller), d) ||
        !nearZero(2 * centreOf(*roller).y + d) || roller->configurationType != 14 ||
        !nearZero(roller->startOffset + roller->endOffset))
        return false;
    rollers.diameter = d;
    writeKnownMaterial("Rollers", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseRailbars(RailbarSettings& railbars,
                                                        ComponentMaterials& materials) const {
    // 0, for missing or mixed bars, ends in the default case below.
    const int kind = commonProfileKind("Railbars");
    RailbarSettings read = railbars;
    switch (kind) {
    case ProfileContours::rectangle:
        read.profileStyle = 0;
        break;
    case ProfileContours::invertedTee:
        read.profileStyle = 1;
        break;
    case ProfileContours::hSection:
        read.profileStyle = 2;
        break;
    default:
        return false;
    }
    read.count = countSegments("Railbars");
    read.crossbars = false;
    bool firstBar = true;
    DCoordinate2d sum{0, 0};
    for (const ExtrusionConfiguration& segment : segments_) {
        if (ConveyorConfigurationBuilder::belongsTo(segment, "RailbarCrossbars")) {
            // The builder makes crossbars half as wide as their distance: 0.5 gives width 0.25 and
            // interval 0.5, so twice the width is the distance again. A second crossbar segment
            // fails, as read.crossbars is set by then.
            const double width = widthOf(segment);
            if (read.crossbars || profileKind(segment) != ProfileContours::rectangle ||
                !nearZero(centreOf(segment).x) || segment.configurationType != 14 ||
                !nearZero(segment.startOffset + segment.endOffset) ||
                !near(segment.repetitionInterval, 2 * width))
                return false;
            read.crossbars = true;
            read.crossbarDistance = 2 * width;
        } else if (ConveyorConfigurationBuilder::belongsTo(segment, "Railbars")) {
            const double w = widthOf(segment);
            if (firstBar)
                read.width = w;
            firstBar = false;
            // Both placements are accepted, 1 from a rail conveyor and 3 from a suspension track;
            // the type itself was settled by the mask.
            if (!near(heightOf(segment), w) || !near(w, read.width) ||
                (segment.configurationType != 1 && segment.configurationType != 3) ||
                !offsetsNearZero(segment))
                return false;
            sum.x += centreOf(segment).x;
            sum.y += centreOf(segment).y;
        }
    }
    // Bars at -0.45, 0 and 0.45 add up to 0. This proves balance about the path, not even spacing.
    if (!nearOrigin(sum))
        return false;
    railbars = read;
    writeKnownMaterial("Railbars", materials);
    writeKnownMaterial("RailbarCrossbars", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseTube(TubeSettings& tube,
                                                    ComponentMaterials& materials) const {
    if (countSegments("Tube") != 1)
        return false;
    const auto found = std::find_if(segments_.begin(), segments_.end(), [](const auto& segment) {
        return ConveyorConfigurationBuilder::belongsTo(segment, "Tube");
    });
    const ExtrusionConfiguration& segment = *found;
    if (profileKind(segment) != ProfileContours::ring || !nearOrigin(centreOf(segment)) ||
        !nearZero(heightOf(segment) - 1) || segment.configurationType != 3 ||
        !offsetsNearZero(segment))
        return false;
    // The outer circle closes on the first point; the inner one starts behind it.
    const ProfileContour& points = segment.profile;
    // Say point 32 repeats point 0 at (0.5, 0) and point 33 lies at (0.45, 0): the wall is 0.05
    // thick. The comparison is exact, so the closing point has to be a true copy of the first;
    // without one the thickness stays 0.
    tube.thickness = 0;
    for (std::size_t i = 2; i + 3 <= points.size(); ++i)
        if (points[i].x == points[0].x && points[i].y == points[0].y) {
            tube.thickness = distance(points[i], points[i + 1]);
            break;
        }
    writeKnownMaterial("Tube", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseChute(ChuteSettings& chute,
                                                     ComponentMaterials& materials) const {
    const int count = countSegments("Chute");
    const int kind = commonProfileKind("Chute");
    ChuteSettings read = chute;
    // The number of segments counts as well as the profile: a ring or channel has to stand alone,
    // round rails have to be several.
    if (count == 1 && kind == ProfileContours::ring)
        read.kind = ChuteSettings::solidRound;
    else if (count == 1 && kind == ProfileContours::uSection)
        read.kind = ChuteSettings::solidRectangular;
    else if (count > 1 && kind == ProfileContours::ellipse)
        read.kind = ChuteSettings::rails;
    else
        return false;
    read.count = read.kind == ChuteSettings::rails ? count : 1;
    const ExtrusionConfiguration* first = nullptr;
    double sumX = 0;
    for (const ExtrusionConfiguration& segment : segments_) {
        if (!ConveyorConfigurationBuilder::belongsTo(segment, "Chute"))
            continue;
        if (!first)
            first = &segment;
        const ProfileContour& points = segment.profile;
        if (!near(heightOf(segment), heightOf(*first)) || !offsetsNearZero(segment))
            return false;
        switch (read.kind) {
        case ChuteSettings::solidRound:
            if (segment.configurationType != 3)
                return false;
            read.thickness = 0;
            for (std::size_t i = 2; i + 1 < points.size(); ++i)
                if (points[i].x == points[0].x) {
                    read.thickness = distance(points[i], points[i + 1]);
                    break;
                }
            break;
        case ChuteSettings::rails:
            if (segment.configurationType != 1 || !near(widthOf(segment), widthOf(*first)))
                return false;
            read.thickness = widthOf(*first);
            break;
        case ChuteSettings::solidRectangular:
            // With a single point the unsigned points.size() - 2 below would wrap around.
            if (segment.configurationType != 3 || points.size() < 2)
                return false;
            read.thickness = std::min(distance(points[0], points[1]),
                                      distance(points[points.size() - 2], points.back()));
            break;
        }
        sumX += centreOf(segment).x;
    }
    // Only x has to balance, as rails at -0.5, 0 and 0.5 do. Vertically the builder centres rails
    // and channel off the path.
    if (!nearZero(sumX))
        return false;
    chute = read;
    writeKnownMaterial("Chute", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseLanes(LaneSettings& lanes,
                                                     ComponentMaterials& materials) const {
    if (countSegments("Lanes") != 1)
        return false;
    LaneSettings read = lanes;
    // n lanes have n - 1 borders with a marker row each, so no markers means one lane.
    read.count = countSegments("LaneMarkers") + 1;
    for (const ExtrusionConfiguration& segment : segments_) {
        if (ConveyorConfigurationBuilder::belongsTo(segment, "LaneMarkers")) {
            if (segment.configurationType != 15 ||
                !near(segment.repetitionInterval, 2 * widthOf(segment)))
                return false;
        } else if (ConveyorConfigurationBuilder::belongsTo(segment, "Lanes")) {
            // A lane 0.1 high has to be centred at y -0.05. Its width is not read back, since it
            // follows from the frame's width.
            const double h = heightOf(segment);
            // Its surface at the path.
            if (profileKind(segment) != ProfileContours::rectangle ||
                !nearZero(2 * centreOf(segment).y + h) || segment.configurationType != 2 ||
                !offsetsNearZero(segment))
                return false;
            read.height = h;
        }
    }
    lanes = read;
    writeKnownMaterial("Lanes", materials);
    writeKnownMaterial("LaneMarkers", materials);
    return true;
}

bool ConveyorConfigurationRecognizer::recogniseFrame(FrameSettings& frame,
                                                     ComponentMaterials& materials) const {
    const int count = countSegments("Frame");
    // No frame passes and leaves the settings untouched; otherwise one plate or two equal sides
    // are accepted.
    if (count == 0)
        return true;
    if (count > 2)
        return false;
    const ExtrusionConfiguration* first = nullptr;
    for (const ExtrusionConfiguration& segment : segments_) {
        if (!ConveyorConfigurationBuilder::belongsTo(segment, "Frame"))
            continue;
        if (!first)
            first = &segment;
        if (!near(heightOf(segment), heightOf(*first)) ||
            !near(widthOf(segment), widthOf(*first)) || segment.configurationType != 0 ||
            !offsetsNearZero(segment))
            return false;
    }
    // first is set here: the count above was not 0 and used the same name test as the loop.
    frame.height = heightOf(*first);
    frame.width = widthOf(*first);
    writeKnownMaterial("Frame", materials);
    return true;
}

// written, which may be null, receives the bits of the components whose settings are now up to
// date, also when the result is user-defined. A track whose lanes fail still reports legsBit, and
// its leg settings have been replaced.
ConveyorType ConveyorConfigurationRecognizer::recognise(ConveyorSettings& settings,
                                                        ComponentMaterials& materials,
                                                        int* written) const {
    ConveyorType type = conveyorTypeFromMask(componentMask());
    int recognised = 0;
    // Setting type here is what stops the reading: the switch and the frame test further down look
    // at it again and find nothing left to do.
    const auto check = [&type, &recognised](bool valid, int component) {
        if (valid)
            recognised |= component;
        else
            type = ConveyorType::userDefined;
    };
    switch (type) {
    case ConveyorType::userDefined:
        break;
    case ConveyorType::suspensionTrack:
        check(recogniseSuspensions(settings.suspensions, materials), suspensionsBit);
        break;
    default:
        // legsBit is also reported when there are no legs, because their absence has then been
        // written to the settings. Leg crossbars never add their own bit; they are part of the
        // legs' kind.
        check(recogniseLegs(settings.legs, materials), legsBit);
        break;
    }
    switch (type) {
    case ConveyorType::rollerConveyor:
        check(recogniseRollers(settings.rollers, materials), rollersBit);
        break;
    case ConveyorType::railConveyor:
    case ConveyorType::suspensionTrack:
        check(recogniseRailbars(settings.railbars, materials), railbarsBit);
        break;
    case ConveyorType::tubeConveyor:
        check(recogniseTube(settings.tube, materials), tubeBit);
        break;
    case ConveyorType::chuteConveyor:
        check(recogniseChute(settings.chute, materials), chuteBit);
        break;
    case ConveyorType::track:
    case ConveyorType::beltConveyor:
        check(recogniseLanes(settings.lanes, materials), lanesBit);
        break;
    case ConveyorType::userDefined:
        break;
    }
    // Comes last, so a frame is read only when the legs and the type's main component have both
    // fitted.
    if (type == ConveyorType::beltConveyor || type == ConveyorType::rollerConveyor ||
        type == ConveyorType::railConveyor)
        check(recogniseFrame(settings.frame, materials), frameBit);
    if (written)
        *written = recognised;
    return type;
}
