/*
 * Turns a conveyor type and its measures into extrusion segments and fills in component materials.
 * build() picks the builders for the type; each drops the segments carrying its component's name
 * and appends new ones through appendSegment(), which puts on the material found in the shared map
 * at that moment. Default materials must therefore be in the map before the segments are built.
 * Profiles are drawn in units of the object's width, x from -0.5 to 0.5, with the path at the
 * origin.
 */
#include "Korvant3D/pages/ConveyorConfigurationBuilder.h"

#include "Korvant3D/objects/ProfileContours.h"
#include "Korvant3D/scene/NodeMaterials.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Configuration types of the segments made here.
enum : std::uint8_t {
    // The segments store these values, and ConveyorConfigurationRecognizer compares them as plain
    // numbers (14 for rollers, 20 to 23 for legs and suspensions), so a change here has to be made
    // there as well.
    alongPath = 0,
    onPath = 1,
    acrossPath = 2,
    inPlace = 3,
    acrossRange = 11,
    repeatedAcross = 14,
    repeatedMarker = 15,
    repeatedAcrossRange = 17,
    anchoredLeg = 20,
    anchoredSuspension = 21,
    repeatedLeg = 22,
    repeatedSuspension = 23,
};

struct Outline {
    int kind;
    double width;
    double height;
    DCoordinate2d centre;
    double spacing = 0.2;
    double thickness = 0.2;
    double startAngle = 0;
    double endAngle = 2 * pi;
};

ProfileContour contourOf(const Outline& outline) {
    ProfileContours generator;
    ProfileParameters& parameters = generator.parameters();
    parameters.arcStep = outline.spacing;
    parameters.wallThickness = outline.thickness;
    parameters.startAngle = outline.startAngle;
    parameters.endAngle = outline.endAngle;
    return generator.generate(outline.kind, outline.width, outline.height, outline.centre);
}

// The offsets depend on the type: for legs start is a height, negative below the path, while for
// types across the path both are x positions such as -0.45 and 0.45. The material is left for
// appendSegment().
ExtrusionConfiguration segmentOf(const std::string& name, const Outline& outline, std::uint8_t type,
                                 double start = 0, double end = 0, double interval = 0,
                                 int group = 0) {
    ExtrusionConfiguration segment;
    segment.profile = contourOf(outline);
    segment.configurationType = type;
    segment.startOffset = start;
    segment.endOffset = end;
    segment.repetitionInterval = interval;
    segment.graphicGroupId = group;
    segment.name = name;
    return segment;
}

std::string numbered(std::string_view component, int number) {
    return std::string(component) + "_" + std::to_string(number);
}

// Single and equidistant legs share a configuration type, so an interval of 0 is what tells a
// single pair when the segments are read back.
double intervalOf(const LegSettings& legs) {
    return legs.multiplicity == LegSettings::equidistant ? legs.distance : 0;
}

// Round legs are ellipses of ten points a diameter's spacing, square ones rectangles.
Outline legOutline(bool round, double d, DCoordinate2d centre) {
    Outline outline{round ? ProfileContours::ellipse : ProfileContours::rectangle, d, d, centre};
    outline.spacing = d * 0.1;
    return outline;
}

std::vector<std::string_view> componentsOf(ConveyorType type) {
    switch (type) {
    case ConveyorType::track:
        return {"Legs", "LegCrossbars", "Lanes", "LaneMarkers"};
    case ConveyorType::beltConveyor:
        return {"Legs", "LegCrossbars", "Lanes", "Frame"};
    case ConveyorType::rollerConveyor:
        return {"Legs", "LegCrossbars", "Rollers", "Frame"};
    case ConveyorType::railConveyor:
        return {"Legs", "LegCrossbars", "Railbars", "RailbarCrossbars", "Frame"};
    case ConveyorType::tubeConveyor:
        return {"Legs", "LegCrossbars", "Tube"};
    case ConveyorType::chuteConveyor:
        return {"Legs", "LegCrossbars", "Chute"};
    case ConveyorType::suspensionTrack:
        return {"Suspensions", "Railbars", "RailbarCrossbars"};
    case ConveyorType::userDefined:
        break;
    }
    return {};
}

struct DefaultMaterial {
    const char* component;
    std::uint32_t diffuse;
    std::uint32_t ambient;
    std::uint32_t specular;
    double shininess;
};

constexpr DefaultMaterial trackLanes{"Lanes", 0xA4A0A0, 0x292929, 0, 0};
constexpr DefaultMaterial laneMarkers{"LaneMarkers", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0.05};
constexpr DefaultMaterial beltLanes{"Lanes", 0x2D2D2D, 0x292929, 0, 0.05};
constexpr DefaultMaterial frame{"Frame", 0xCC6633, 0xCC6633, 0x595959, 0.25};
constexpr DefaultMaterial rollers{"Rollers", 0x8A8A8A, 0x333333, 0xDCF5F5, 0.1};
constexpr DefaultMaterial railbars{"Railbars", 0x424552, 0x333333, 0, 0.1};
constexpr DefaultMaterial railbarCrossbars{"RailbarCrossbars", 0x004080, 0, 0, 0.1};
constexpr DefaultMaterial tube{"Tube", 0x8A8A8A, 0x333333, 0xDCF5F5, 0.1};
constexpr DefaultMaterial chute{"Chute", 0x8A8A8A, 0x333333, 0xDCF5F5, 0.1};

struct TypeMaterials {
    std::vector<DefaultMaterial> own;
    // The component the legs (or suspensions) take their material from.
    const char* carried;
};

// The carried component is also among the type's own ones, so supplyDefaultMaterials() has given
// it an entry before legs or suspensions ask for it. Without that they would get an entry holding
// no material.
TypeMaterials materialsOf(ConveyorType type) {
    switch (type) {
    case ConveyorType::track:
        return {{trackLanes, laneMarkers}, "Lanes"};
    case ConveyorType::beltConveyor:
        return {{beltLanes, frame}, "Frame"};
    case ConveyorType::rollerConveyor:
        return {{rollers, frame}, "Frame"};
    case ConveyorType::railConveyor:
        return {{railbars, railbarCrossbars, frame}, "Frame"};
    case ConveyorType::tubeConveyor:
        return {{tube}, "Tube"};
    case ConveyorType::chuteConveyor:
        return {{chute}, "Chute"};
    case ConveyorType::suspensionTrack:
        return {{railbars}, "Railbars"};
    case ConveyorType::userDefined:
        break;
    }
    return {{}, nullptr};
}

} // namespace

// Letter case counts, and a segment without a name belongs to no component. A segment the user
// named "Legs spare" counts as a leg and goes when the legs are rebuilt.
bool ConveyorConfigurationBuilder::belongsTo(const ExtrusionConfiguration& segment,
                                             std::string_view component) {
    return segment.name && segment.name->starts_with(component);
}

void ConveyorConfigurationBuilder::removeComponent(std::string_view component) {
    std::erase_if(segments_, [component](const ExtrusionConfiguration& segment) {
        return belongsTo(segment, component);
    });
}

// component is the key into the materials and not always the start of the segment's name: leg
// crossbars come with "Legs". Without an entry under the key the segment keeps the material it
// came with.
void ConveyorConfigurationBuilder::appendSegment(ExtrusionConfiguration segment,
                                                 std::string_view component) {
    if (const auto entry = materials_.find(component); entry != materials_.end()) {
        if (entry->second)
            segment.material = packedMaterialOf(entry->second.get(), segment.material);
        else
            segment.material.setOwn(false);
    }
    segments_.push_back(std::move(segment));
}

// group reaches legs, suspensions, frame, lane markers and rail crossbars; lanes, rollers, rails,
// tube and chute stay in group 0.
void ConveyorConfigurationBuilder::build(ConveyorType type, const ConveyorSettings& settings,
                                         bool fluids) {
    const int group = fluids ? 1 : 0;
    switch (type) {
    case ConveyorType::track:
        buildLegs(settings.legs, settings.lanes.height, group);
        buildLanes(settings.lanes, 0, group);
        break;
    case ConveyorType::beltConveyor:
        // The frame sides are centred at half the lane height, so with lanes 0.1 and frame 0.3
        // high they reach 0.2 below the path. Legs starting at the smaller height, 0.1, leave no
        // gap.
        buildLegs(settings.legs, std::min(settings.lanes.height, settings.frame.height), group);
        buildLanes(settings.lanes, settings.frame.width, group);
        buildFrame(settings.frame, true, settings.lanes.height, group);
        break;
    case ConveyorType::rollerConveyor:
        buildLegs(settings.legs, std::min(settings.rollers.diameter, settings.frame.height), group);
        buildRollers(settings.rollers, settings.frame.width);
        buildFrame(settings.frame, true, settings.rollers.diameter, group);
        break;
    case ConveyorType::railConveyor: {
        // How far the rails reach below the path. Bars are centred on it and take half their
        // width; crossbars, as high as a bar is wide, hang directly under them. Width 0.1 gives
        // 0.05 or 0.15, where the frame plate begins, and a plate 0.2 high puts the legs at 0.25
        // or 0.35.
        const double rails = settings.railbars.width * (settings.railbars.crossbars ? 1.5 : 0.5);
        buildLegs(settings.legs, settings.frame.height + rails, group);
        buildRailbars(settings.railbars, false, group);
        buildFrame(settings.frame, false, rails, group);
        break;
    }
    case ConveyorType::tubeConveyor:
        // The ring is centred on the path and widest there, so legs flush with the object's edges
        // meet it at height 0.
        buildLegs(settings.legs, 0, group);
        buildTube(settings.tube);
        break;
    case ConveyorType::chuteConveyor:
        buildLegs(settings.legs, settings.chute.thickness * 0.01, group);
        buildChute(settings.chute);
        break;
    case ConveyorType::suspensionTrack: {
        buildSuspensions(settings.suspensions, group);
        // Suspended rails carry no crossbars.
        RailbarSettings rails = settings.railbars;
        rails.crossbars = false;
        buildRailbars(rails, true, group);
        break;
    }
    case ConveyorType::userDefined:
        break;
    }
}

// Legs that are present but not valid leave the existing segments as they are; legs that are not
// present have theirs removed.
void ConveyorConfigurationBuilder::buildLegs(const LegSettings& legs, double x, int group) {
    if (legs.present && !legs.valid)
        return;
    removeComponent("Legs");
    removeComponent("LegCrossbars");
    if (!legs.present)
        return;
    // With d 0.1 the legs are centred at x -0.45 and 0.45, their outer sides at -0.5 and 0.5, and
    // the crossbar runs between the same two centres.
    const double d = legs.diameter;
    const bool round =
        legs.kind == LegSettings::round || legs.kind == LegSettings::roundWithCrossbars;
    const bool anchored = legs.multiplicity == LegSettings::anchors;
    const std::uint8_t type = anchored ? anchoredLeg : repeatedLeg;
    const double interval = intervalOf(legs);
    // Flush with the object's edges.
    for (auto [number, x0] : {std::pair{1, (d - 1) / 2}, {2, (1 - d) / 2}})
        appendSegment(segmentOf(numbered("Legs", number), legOutline(round, d, {x0, 0}), type, -x,
                                legs.endOffset, interval, group),
                      "Legs");
    if (legs.kind == LegSettings::roundWithCrossbars ||
        legs.kind == LegSettings::squareWithCrossbars)
        appendSegment(segmentOf("LegCrossbars", legOutline(round, d, {0, 0}),
                                anchored ? acrossRange : repeatedAcrossRange, (d - 1) / 2,
                                (1 - d) / 2, interval, group),
                      "Legs");
}

// A single segment in the middle, starting on the path. Invalid measures leave the old one alone,
// as with legs, and a kind other than round makes it square.
void ConveyorConfigurationBuilder::buildSuspensions(const LegSettings& suspensions, int group) {
    if (suspensions.present && !suspensions.valid)
        return;
    removeComponent("Suspensions");
    if (!suspensions.present)
        return;
    const bool round = suspensions.kind == LegSettings::round;
    appendSegment(segmentOf("Suspensions", legOutline(round, suspensions.diameter, {0, 0}),
                            suspensions.multiplicity == LegSettings::anchors ? anchoredSuspension
                                                                             : repeatedSuspension,
                            0, suspensions.endOffset, intervalOf(suspensions), group),
                  "Suspensions");
}

// A centre half a diameter down puts the rollers' top on the path. x is the frame's width: with
// 0.1 they run from -0.45 to 0.45, the middles of the two frame sides.
void ConveyorConfigurationBuilder::buildRollers(const RollerSettings& rollers, double x) {
    removeComponent("Rollers");
    const double d = rollers.diameter;
    Outline outline{ProfileContours::ellipse, d, d, {0, -d / 2}};
    outline.spacing = d * 0.1;
    // Rollers are always spaced one and a half diameters apart.
    appendSegment(segmentOf("Rollers", outline, repeatedAcross, (x - 1) / 2, (1 - x) / 2, 1.5 * d),
                  "Rollers");
}

void ConveyorConfigurationBuilder::buildRailbars(const RailbarSettings& railbars, bool suspended,
                                                 int group) {
    removeComponent("Railbars");
    removeComponent("RailbarCrossbars");
    const int kind = railbars.profileStyle == 1   ? ProfileContours::invertedTee
                     : railbars.profileStyle == 2 ? ProfileContours::hSection
                                                  : ProfileContours::rectangle;
    // Three bars of width 0.1 are centred at -0.45, 0 and 0.45, in steps of (1 - 0.1) / 2. A
    // single bar skips the step, whose divisor would be 0, and a count of 0 makes no bars.
    const int n = railbars.count;
    const double w = railbars.width;
    // Spread evenly from one edge to the other; a single bar in the middle.
    DCoordinate2d centre{n < 2 ? 0 : (w - 1) / 2, 0};
    for (int i = 1; i <= n; ++i) {
        Outline outline{kind, w, w, centre};
        outline.thickness = w / 2;
        appendSegment(segmentOf(numbered("Railbars", i), outline, suspended ? inPlace : onPath),
                      "Railbars");
        if (n > 1)
            centre.x += (1 - w) / (n - 1);
    }
    if (!railbars.crossbars)
        return;
    // Crossbars half the distance wide, repeated at the full distance, leave gaps as wide as
    // themselves. recogniseRailbars() gets the distance back as twice the width, so the ratio has
    // to stay.
    const double f = railbars.crossbarDistance;
    appendSegment(segmentOf("RailbarCrossbars", {ProfileContours::rectangle, f / 2, w, {0, -w}},
                            repeatedAcross, -0.5, 0.5, f, group),
                  "RailbarCrossbars");
}

void ConveyorConfigurationBuilder::buildTube(const TubeSettings& tube) {
    removeComponent("Tube");
    Outline ring{ProfileContours::ring, 1, 1, {0, 0}};
    ring.spacing = 0.01;
    ring.thickness = tube.thickness;
    appendSegment(segmentOf("Tube", ring, inPlace), "Tube");
}

void ConveyorConfigurationBuilder::buildChute(const ChuteSettings& chute) {
    removeComponent("Chute");
    const double t = chute.thickness;
    switch (chute.kind) {
    case ChuteSettings::solidRectangular: {
        // A height of 1 centred at 0.5 - t reaches from -t to 1 - t: with t 0.05 the channel's
        // underside is 0.05 below the path and its top 0.95 above.
        Outline channel{ProfileContours::uSection, 1, 1, {0, 0.5 - t}};
        channel.thickness = t;
        appendSegment(segmentOf(numbered("Chute", 1), channel, inPlace), "Chute");
        break;
    }
    case ChuteSettings::solidRound: {
        // The lower half of a ring.
        Outline ring{ProfileContours::ring, 1, 1, {0, 0}};
        ring.spacing = 0.01;
        ring.thickness = t;
        ring.startAngle = pi;
        ring.endAngle = 2 * pi;
        appendSegment(segmentOf(numbered("Chute", 1), ring, inPlace), "Chute");
        break;
    }
    case ChuteSettings::rails: {
        const int n = chute.count;
        // The rails' centres, not their outer sides, lie on the edges: three rails go to -0.5, 0
        // and 0.5. A single one goes to the middle.
        double x = n == 1 ? 0 : -0.5;
        for (int i = 1; i <= n; ++i) {
            Outline rail{ProfileContours::ellipse, t, t, {x, -t / 2}};
            rail.spacing = 0.1;
            appendSegment(segmentOf(numbered("Chute", i), rail, onPath), "Chute");
            if (n > 1)
                x += 1.0 / (n - 1);
        }
        break;
    }
    }
}

void ConveyorConfigurationBuilder::buildLanes(const LaneSettings& lanes, double x, int group) {
    removeComponent("Lanes");
    removeComponent("LaneMarkers");
    // x comes off both sides, so a frame of width 0.1 leaves lanes 0.8 wide. Centred half its
    // height down, the lane has its surface on the path.
    const double width = 1 - 2 * x;
    const double h = lanes.height;
    appendSegment(
        segmentOf("Lanes", {ProfileContours::rectangle, width, h, {0, -h / 2}}, acrossPath),
        "Lanes");
    const int n = lanes.count;
    if (n < 2)
        return;
    // A dash half a lane long, repeated every lane's length, on each border between lanes; its
    // top a tenth of its height above the lane.
    const double b = width / n;
    // c is the breadth of the marking, a sixteenth of a lane. Two lanes over a width of 1 give b
    // 0.5 and c 0.03125: dashes of 0.25 every 0.5, from -0.015625 to 0.015625 around the border at
    // 0. recogniseLanes() expects the interval to be twice the dash.
    const double c = b * 0.0625;
    const double m = c * 0.1;
    for (int i = 1; i < n; ++i) {
        const double border = -width / 2 + i * b;
        appendSegment(segmentOf(numbered("LaneMarkers", i),
                                {ProfileContours::rectangle, 8 * c, m, {0, -0.4 * m}},
                                repeatedMarker, border - c / 2, border + c / 2, 16 * c, group),
                      "LaneMarkers");
    }
}

void ConveyorConfigurationBuilder::buildFrame(const FrameSettings& frame, bool twoSides, double x,
                                              int group) {
    removeComponent("Frame");
    const double fh = frame.height;
    const double fw = frame.width;
    // The single plate spans the whole object, so the frame's width has no part in it. Its top
    // lies x below the path, right under the rails.
    if (!twoSides) {
        appendSegment(segmentOf("Frame", {ProfileContours::rectangle, 1, fh, {0, -x - fh / 2}},
                                alongPath, 0, 0, 0, group),
                      "Frame");
        return;
    }
    // The sides are centred on the middle of lanes or rollers x high and stand out equally above
    // and below: with x 0.1 and height 0.2 they reach from -0.15 to 0.05.
    for (auto [number, x0] : {std::pair{2, (1 - fw) / 2}, {1, (fw - 1) / 2}})
        appendSegment(segmentOf(numbered("Frame", number),
                                {ProfileContours::rectangle, fw, fh, {x0, -x / 2}}, alongPath, 0, 0,
                                0, group),
                      "Frame");
}

// Segments without a name go too. The early return matters: a user-defined type has no components,
// and against an empty list every segment would count as foreign.
void ConveyorConfigurationBuilder::removeForeignSegments(ConveyorType type) {
    if (type == ConveyorType::userDefined)
        return;
    const std::vector<std::string_view> kept = componentsOf(type);
    std::erase_if(segments_, [&kept](const ExtrusionConfiguration& segment) {
        return std::none_of(kept.begin(), kept.end(), [&segment](std::string_view component) {
            return belongsTo(segment, component);
        });
    });
}

std::vector<std::string> ConveyorConfigurationBuilder::supplyDefaultMaterials(ConveyorType type) {
    std::vector<std::string> supplied;
    const TypeMaterials defaults = materialsOf(type);
    for (const DefaultMaterial& made : defaults.own) {
        // An entry holding no material counts as present: it stands for segments without material
        // of their own, and no default may replace it.
        if (materials_.contains(made.component))
            continue;
        NodeMaterialRecord record;
        record.diffuse = made.diffuse;
        record.ambient = made.ambient;
        record.specular = made.specular;
        record.emissive = 0;
        record.transparency = 0;
        record.shininess = made.shininess;
        record.overrideVertexColors = true;
        materials_.emplace(made.component, createJtMaterial(record));
        supplied.emplace_back(made.component);
    }
    if (!defaults.carried)
        return supplied;
    const char* carrier = type == ConveyorType::suspensionTrack ? "Suspensions" : "Legs";
    if (materials_.contains(carrier))
        return supplied;
    const auto carried = materials_.find(defaults.carried);
    // The carrier takes over whatever the carried part's entry holds, which may be a material from
    // before or none, and is reported as supplied either way. Leg crossbars need no entry, being
    // appended under "Legs".
    materials_.emplace(carrier,
                       carried != materials_.end() ? carried->second : JtRef<JtMaterial>());
    supplied.emplace_back(carrier);
    return supplied;
}
