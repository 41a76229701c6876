// The segments of each conveyor type built from its components' measures: where legs, rails,
// lanes and rollers stand, which segments a change of type drops, and which materials the
// components wear.
#include "Korvant3D/pages/ConveyorConfigurationBuilder.h"

#include "Korvant3D/scene/NodeMaterials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Gives the segment nothing but a name, which is enough for tests where segments are told apart by
// name alone.
ExtrusionConfiguration named(const char* name) {
    ExtrusionConfiguration segment;
    segment.name = name;
    return segment;
}

// The builder works on the two members declared before it, and a test reads the outcome back
// through names() and segment(). Members are initialised in the order of their declaration, so the
// builder has to stay last.
class ConveyorConfigurationBuilderTest : public testing::Test {
protected:
    // Keeps the order of the list, so comparing the result checks the order of the segments as
    // well as their presence. A segment without a name shows up as an empty string.
    Names names() const {
        Names result;
        for (const ExtrusionConfiguration& segment : segments)
            result.push_back(segment.name.value_or(""));
        return result;
    }
    // Finds the first segment of that name. A missing one is recorded as a failure and the first
    // segment stands in, since a reference must be returned. The reference belongs to the list, so
    // tests fetch it again after another build.
    const ExtrusionConfiguration& segment(const char* name) const {
        for (const ExtrusionConfiguration& s : segments)
            if (s.name == name)
                return s;
        ADD_FAILURE() << name << " missing";
        return segments.front();
    }
    static double centreX(const ExtrusionConfiguration& s) {
        return ExtrusionConfiguration::profileBoundsCentre(s.profile).x;
    }
    static JtRef<JtMaterial> material(std::uint32_t diffuse) {
        NodeMaterialRecord record;
        record.diffuse = diffuse;
        return createJtMaterial(record);
    }

    ExtrusionConfigurationList segments;
    ComponentMaterials materials;
    ConveyorConfigurationBuilder builder{segments, materials};
};

// Two ways of having no usable legs are kept apart: legs that are present but not valid leave the
// existing segments untouched, while legs that are not present take both the legs and their
// crossbars away. Lanes stay in either case.
TEST_F(ConveyorConfigurationBuilderTest, UndefinedLegsStayAndNoLegsGo) {
    segments = {named("Legs_1"), named("LegCrossbars"), named("Lanes")};
    LegSettings legs;
    legs.present = true;
    legs.valid = false;
    builder.buildLegs(legs, 0.1, 0);
    EXPECT_EQ(names(), (Names{"Legs_1", "LegCrossbars", "Lanes"}));
    // Default settings have no legs present, so this call removes what the one before it left
    // alone.
    legs = {};
    builder.buildLegs(legs, 0.1, 0);
    EXPECT_EQ(names(), (Names{"Lanes"}));
}

TEST_F(ConveyorConfigurationBuilderTest, LegsStandFlushWithTheEdgesAndTheirCrossbarsBetween) {
    LegSettings legs;
    legs.present = true;
    legs.kind = LegSettings::squareWithCrossbars;
    legs.diameter = 0.1;
    legs.multiplicity = LegSettings::equidistant;
    legs.distance = 2;
    // The second argument comes back negated as the start offset of the legs, the third as their
    // graphic group.
    builder.buildLegs(legs, 0.3, 1);
    ASSERT_EQ(names(), (Names{"Legs_1", "Legs_2", "LegCrossbars"}));
    // Profiles are laid out across a width of one, from -0.5 to 0.5. A leg 0.1 wide that ends
    // flush with the edge has its centre half its own width further in: 0.5 - 0.05 = 0.45.
    EXPECT_NEAR(centreX(segment("Legs_1")), -0.45, 1e-12);
    EXPECT_NEAR(centreX(segment("Legs_2")), 0.45, 1e-12);
    for (const char* leg : {"Legs_1", "Legs_2"}) {
        SCOPED_TRACE(leg);
        EXPECT_EQ(segment(leg).configurationType, 22);
        EXPECT_DOUBLE_EQ(segment(leg).startOffset, -0.3);
        EXPECT_DOUBLE_EQ(segment(leg).repetitionInterval, 2);
        EXPECT_EQ(segment(leg).graphicGroupId, 1);
        EXPECT_NEAR(ExtrusionConfiguration::profileWidth(segment(leg).profile), 0.1, 1e-12);
    }
    const ExtrusionConfiguration& crossbar = segment("LegCrossbars");
    EXPECT_EQ(crossbar.configurationType, 17);
    // A crossbar is extruded across the conveyor, so its offsets are positions on the width: it
    // runs from the centre of one leg to the centre of the other.
    EXPECT_DOUBLE_EQ(crossbar.startOffset, -0.45);
    EXPECT_DOUBLE_EQ(crossbar.endOffset, 0.45);
    // The distance of 2 is still set, but legs at the anchors ignore it and get an interval of 0.
    legs.multiplicity = LegSettings::anchors;
    legs.kind = LegSettings::round;
    // Building again replaces the earlier legs rather than adding to them, and takes away the
    // crossbars that the new kind does not have.
    builder.buildLegs(legs, 0.3, 0);
    EXPECT_EQ(names(), (Names{"Legs_1", "Legs_2"})) << "round legs carry no crossbars";
    EXPECT_EQ(segment("Legs_1").configurationType, 20);
    EXPECT_DOUBLE_EQ(segment("Legs_1").repetitionInterval, 0);
}

TEST_F(ConveyorConfigurationBuilderTest, RailBarsSpreadFromEdgeToEdge) {
    RailbarSettings rails;
    rails.width = 0.1;
    // A single rail has no pair of edges to spread between and stands in the middle. From two
    // rails on, the outer ones are flush with the edges, at 0.5 - 0.1 / 2 = 0.45 on either side.
    rails.count = 1;
    builder.buildRailbars(rails, false, 0);
    ASSERT_EQ(names(), (Names{"Railbars_1"}));
    EXPECT_NEAR(centreX(segment("Railbars_1")), 0, 1e-12);
    EXPECT_EQ(segment("Railbars_1").configurationType, 1);
    rails.count = 2;
    rails.crossbars = true;
    rails.crossbarDistance = 0.4;
    builder.buildRailbars(rails, false, 1);
    ASSERT_EQ(names(), (Names{"Railbars_1", "Railbars_2", "RailbarCrossbars"}));
    EXPECT_NEAR(centreX(segment("Railbars_1")), -0.45, 1e-12);
    EXPECT_NEAR(centreX(segment("Railbars_2")), 0.45, 1e-12);
    const ExtrusionConfiguration& crossbars = segment("RailbarCrossbars");
    EXPECT_EQ(crossbars.configurationType, 14);
    EXPECT_DOUBLE_EQ(crossbars.repetitionInterval, 0.4);
    EXPECT_NEAR(ExtrusionConfiguration::profileWidth(crossbars.profile), 0.2, 1e-12);
    EXPECT_EQ(crossbars.graphicGroupId, 1);
    // The second argument marks the rails as suspended, which shows in their configuration type: 3
    // in place of 1.
    builder.buildRailbars(rails, true, 0);
    EXPECT_EQ(segment("Railbars_1").configurationType, 3) << "suspended";
}

// Lanes share the width of one equally, so three lanes meet at -0.5 + 1/3 = -1/6 and at 1/6.
// Markers stand on inner borders only, which makes one fewer than there are lanes.
TEST_F(ConveyorConfigurationBuilderTest, ThreeLanesGetTwoMarkersOnTheirBorders) {
    LaneSettings lanes;
    lanes.count = 3;
    lanes.height = 0.1;
    builder.buildLanes(lanes, 0, 0);
    ASSERT_EQ(names(), (Names{"Lanes", "LaneMarkers_1", "LaneMarkers_2"}));
    for (auto [name, border] : {std::pair{"LaneMarkers_1", -1.0 / 6}, {"LaneMarkers_2", 1.0 / 6}}) {
        SCOPED_TRACE(name);
        const ExtrusionConfiguration& marker = segment(name);
        // A marker is extruded across the width, so its place is the middle between its offsets
        // and not the centre of its profile. The profile holds the length of the dash, here half
        // the interval of 1/3.
        EXPECT_NEAR((marker.startOffset + marker.endOffset) / 2, border, 1e-12);
        EXPECT_NEAR(marker.repetitionInterval, 1.0 / 3, 1e-12);
        EXPECT_NEAR(ExtrusionConfiguration::profileWidth(marker.profile), 1.0 / 6, 1e-12)
            << "the dash";
        EXPECT_EQ(marker.configurationType, 15);
    }
    // One lane has no inner border, so the markers of the previous build have to go.
    lanes.count = 1;
    builder.buildLanes(lanes, 0.1, 0);
    EXPECT_EQ(names(), (Names{"Lanes"}));
    // The second argument is taken off on both sides: 1 - 2 * 0.1 = 0.8.
    EXPECT_NEAR(ExtrusionConfiguration::profileWidth(segment("Lanes").profile), 0.8, 1e-12);
}

TEST_F(ConveyorConfigurationBuilderTest, ABeltConveyorIsBuiltInItsOrderAndRollersKeepTheirSpacing) {
    segments = {named("Rollers"), named("Chute_1")};
    // An interval unlike the one the builder works out, to show below which of the two the rollers
    // end up with.
    segments[0].repetitionInterval = 0.7;
    ConveyorSettings settings;
    settings.legs.present = true;
    settings.lanes.height = 0.08;
    settings.frame.height = 0.12;
    settings.frame.width = 0.05;
    builder.build(ConveyorType::beltConveyor, settings, false);
    EXPECT_EQ(names(),
              (Names{"Rollers", "Chute_1", "Legs_1", "Legs_2", "Lanes", "Frame_2", "Frame_1"}))
        << "a rebuilt component ends up at the end; dropping others is the type change's job";
    // Lanes are 0.08 high and the frame 0.12; the legs start below the smaller of the two.
    EXPECT_DOUBLE_EQ(segment("Legs_1").startOffset, -0.08) << "the lower of lane and frame";
    // The frame is flush with the edge like the legs: 0.5 - 0.05 / 2 = 0.475.
    EXPECT_NEAR(centreX(segment("Frame_2")), 0.475, 1e-12);
    settings.rollers.diameter = 0.06;
    builder.build(ConveyorType::rollerConveyor, settings, true);
    // The interval follows from the diameter, 1.5 * 0.06 = 0.09, and the 0.7 set at the start is
    // gone.
    EXPECT_NEAR(segment("Rollers").repetitionInterval, 0.09, 1e-12);
    // The last argument of build() moves the legs to graphic group 1 but leaves the rollers in
    // group 0.
    EXPECT_EQ(segment("Legs_1").graphicGroupId, 1) << "fluids shown";
    EXPECT_EQ(segment("Rollers").graphicGroupId, 0);
}

TEST_F(ConveyorConfigurationBuilderTest, AChangeOfTypeDropsTheSegmentsOfOtherComponents) {
    struct Case {
        ConveyorType type;
        Names kept;
    };
    // Names with and without a number are mixed, because a segment belongs to its component either
    // way.
    const Names all{"Legs_1",     "LegCrossbars",     "Suspensions", "Rollers",
                    "Railbars_1", "RailbarCrossbars", "Tube",        "Chute_1",
                    "Lanes",      "LaneMarkers_1",    "Frame",       "Profile"};
    // Lane markers go with a track but not with a belt, although both have lanes. A user-defined
    // conveyor has no foreign segments, so it keeps everything.
    for (const Case& c :
         {Case{ConveyorType::userDefined, all},
          Case{ConveyorType::track, {"Legs_1", "LegCrossbars", "Lanes", "LaneMarkers_1"}},
          Case{ConveyorType::beltConveyor, {"Legs_1", "LegCrossbars", "Lanes", "Frame"}},
          Case{ConveyorType::railConveyor,
               {"Legs_1", "LegCrossbars", "Railbars_1", "RailbarCrossbars", "Frame"}},
          Case{ConveyorType::suspensionTrack, {"Suspensions", "Railbars_1", "RailbarCrossbars"}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        segments.clear();
        for (const std::string& name : all)
            segments.push_back(named(name.c_str()));
        builder.removeForeignSegments(c.type);
        EXPECT_EQ(names(), c.kept);
    }
}

TEST_F(ConveyorConfigurationBuilderTest, SegmentsWearTheirComponentsMaterial) {
    materials["Lanes"] = material(0x0000FF);
    // An entry that holds no material differs from a missing entry in the map, but neither gives
    // the segment a material of its own.
    materials["LaneMarkers"] = JtRef<JtMaterial>();
    LaneSettings lanes;
    lanes.count = 2;
    builder.buildLanes(lanes, 0, 0);
    const Material& lane = segment("Lanes").material;
    EXPECT_TRUE(lane.isOwn());
    EXPECT_EQ(Material::colourOf(lane.diffuse), 0x0000FFu);
    EXPECT_FALSE(segment("LaneMarkers_1").material.isOwn()) << "an entry without material";
    builder.buildTube({});
    EXPECT_EQ(segment("Tube").material, ExtrusionConfiguration::notOwnMaterial())
        << "no entry: the default grey";
}

// The returned names are the components that were given a material by this call. The calls share
// one map, so each later type only fills what the earlier ones left open.
TEST_F(ConveyorConfigurationBuilderTest, TheTypesComponentsGetDefaultMaterialsAndLegsBorrow) {
    EXPECT_EQ(builder.supplyDefaultMaterials(ConveyorType::track),
              (Names{"Lanes", "LaneMarkers", "Legs"}));
    ASSERT_TRUE(materials.at("Lanes"));
    EXPECT_EQ(materials.at("Legs").get(), materials.at("Lanes").get()) << "the same material";
    EXPECT_EQ(Material::colourOf(packedMaterialOf(materials.at("Lanes").get(), {}).diffuse),
              0xA4A0A0u);
    // Kept to show that the next call leaves an existing material in place instead of making an
    // equal one.
    const JtMaterial* lanes = materials.at("Lanes").get();
    EXPECT_EQ(builder.supplyDefaultMaterials(ConveyorType::beltConveyor), (Names{"Frame"}))
        << "lanes and legs have theirs";
    EXPECT_EQ(materials.at("Lanes").get(), lanes);
    EXPECT_EQ(builder.supplyDefaultMaterials(ConveyorType::suspensionTrack),
              (Names{"Railbars", "Suspensions"}));
    // Without lanes to borrow from, the suspensions share the material of the rails, as the legs
    // share that of the lanes above.
    EXPECT_EQ(materials.at("Suspensions").get(), materials.at("Railbars").get());
    EXPECT_TRUE(builder.supplyDefaultMaterials(ConveyorType::userDefined).empty());
}

} // namespace
