// A configuration the builder made is recognised as its conveyor type with its measures and
// materials; one that breaks the builder's rules is user-defined.
#include "Korvant3D/pages/ConveyorConfigurationRecognizer.h"

#include "Korvant3D/objects/ProfileContours.h"
#include "Korvant3D/scene/NodeMaterials.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using R = ConveyorConfigurationRecognizer;

// Fills in measures for each component, whichever type is to be built. The builder takes those its
// type needs, so one set of settings serves all the round trips.
ConveyorSettings sampleSettings() {
    ConveyorSettings settings;
    settings.legs.present = true;
    settings.legs.kind = LegSettings::roundWithCrossbars;
    settings.legs.diameter = 0.08;
    settings.legs.multiplicity = LegSettings::equidistant;
    settings.legs.distance = 1.5;
    settings.suspensions.present = true;
    settings.suspensions.kind = 1;
    settings.suspensions.diameter = 0.06;
    settings.suspensions.multiplicity = LegSettings::anchors;
    settings.suspensions.endOffset = 4;
    settings.rollers.diameter = 0.05;
    settings.railbars.count = 3;
    settings.railbars.width = 0.04;
    settings.railbars.crossbars = true;
    settings.railbars.crossbarDistance = 0.3;
    settings.tube.thickness = 0.03;
    settings.chute.thickness = 0.04;
    settings.chute.kind = ChuteSettings::rails;
    settings.chute.count = 3;
    settings.lanes.count = 3;
    settings.lanes.height = 0.07;
    settings.frame.height = 0.09;
    settings.frame.width = 0.06;
    return settings;
}

// The builder writes into the same list that the recogniser reads. The results go to separate
// settings and materials, so a value found there was read from the segments and not left over from
// the input.
class ConveyorConfigurationRecognizerTest : public testing::Test {
protected:
    // Only the settings are reset before reading. The materials stay from call to call, so a test
    // that recognises twice and looks at them must clear them itself.
    ConveyorType recognised() {
        read = ConveyorSettings{};
        return R(segments).recognise(read, readMaterials);
    }

    ExtrusionConfigurationList segments;
    ComponentMaterials materials;
    ConveyorConfigurationBuilder builder{segments, materials};
    ConveyorSettings read;
    ComponentMaterials readMaterials;
};

// A round trip for each type: build from the sample, recognise, and compare the measures that the
// type's segments carry.
TEST_F(ConveyorConfigurationRecognizerTest, EveryBuiltTypeIsRecognisedWithItsMeasures) {
    struct Case {
        ConveyorType type;
        bool railCrossbars;
        ChuteSettings::Kind chute;
    };
    // Rail and chute conveyors come twice, as the rails may go without crossbars and a solid chute
    // is made differently from one of rails.
    for (const Case& c : {Case{ConveyorType::track, false, ChuteSettings::rails},
                          Case{ConveyorType::beltConveyor, false, ChuteSettings::rails},
                          Case{ConveyorType::rollerConveyor, false, ChuteSettings::rails},
                          Case{ConveyorType::railConveyor, true, ChuteSettings::rails},
                          Case{ConveyorType::railConveyor, false, ChuteSettings::rails},
                          Case{ConveyorType::tubeConveyor, false, ChuteSettings::rails},
                          Case{ConveyorType::chuteConveyor, false, ChuteSettings::rails},
                          Case{ConveyorType::chuteConveyor, false, ChuteSettings::solidRectangular},
                          Case{ConveyorType::suspensionTrack, false, ChuteSettings::rails}}) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " chute " << int(c.chute));
        ConveyorSettings settings = sampleSettings();
        settings.railbars.crossbars = c.railCrossbars;
        settings.chute.kind = c.chute;
        // Lane markers are no part of a belt conveyor, and a single lane builds none.
        if (c.type == ConveyorType::beltConveyor)
            settings.lanes.count = 1;
        // build() leaves the segments of other components standing, so the remains of the previous
        // case would make this one unrecognisable.
        segments.clear();
        builder.build(c.type, settings, false);
        // Stops the test at once on a wrong type, since the measures below are only worth
        // comparing when the type is right.
        ASSERT_EQ(recognised(), c.type);
        // A suspension track hangs instead of standing, so the leg checks that follow do not
        // apply, although the sample settings do have legs.
        if (c.type == ConveyorType::suspensionTrack) {
            EXPECT_EQ(read.suspensions.kind, 1);
            EXPECT_NEAR(read.suspensions.diameter, 0.06, 1e-9);
            EXPECT_EQ(read.suspensions.multiplicity, LegSettings::anchors);
            EXPECT_NEAR(read.suspensions.endOffset, 4, 1e-9);
            EXPECT_EQ(read.railbars.count, 3);
            EXPECT_FALSE(read.railbars.crossbars);
            continue;
        }
        EXPECT_TRUE(read.legs.present);
        EXPECT_EQ(read.legs.kind, LegSettings::roundWithCrossbars);
        EXPECT_NEAR(read.legs.diameter, 0.08, 1e-9);
        EXPECT_EQ(read.legs.multiplicity, LegSettings::equidistant);
        // The distance is stored as the repetition interval of the legs and comes back as it was,
        // so it is compared more strictly than the diameter.
        EXPECT_DOUBLE_EQ(read.legs.distance, 1.5);
        switch (c.type) {
        case ConveyorType::track:
            EXPECT_EQ(read.lanes.count, 3);
            EXPECT_NEAR(read.lanes.height, 0.07, 1e-9);
            break;
        case ConveyorType::rollerConveyor:
            EXPECT_NEAR(read.rollers.diameter, 0.05, 1e-9);
            EXPECT_NEAR(read.frame.width, 0.06, 1e-9);
            break;
        case ConveyorType::railConveyor:
            EXPECT_EQ(read.railbars.count, 3);
            EXPECT_NEAR(read.railbars.width, 0.04, 1e-9);
            EXPECT_EQ(read.railbars.crossbars, c.railCrossbars);
            // The distance is carried by the crossbar segment alone; without crossbars there is
            // nothing to read it from.
            if (c.railCrossbars) {
                EXPECT_NEAR(read.railbars.crossbarDistance, 0.3, 1e-9);
            }
            EXPECT_NEAR(read.frame.height, 0.09, 1e-9);
            break;
        case ConveyorType::tubeConveyor:
            // Tubes and chutes are allowed a wider tolerance than the other measures, 1e-6 instead
            // of 1e-9.
            EXPECT_NEAR(read.tube.thickness, 0.03, 1e-6);
            break;
        case ConveyorType::chuteConveyor:
            EXPECT_EQ(read.chute.kind, c.chute);
            EXPECT_NEAR(read.chute.thickness, 0.04, 1e-6);
            // A solid chute is one piece: the count of 3 in the settings is not built and reads
            // back as 1.
            EXPECT_EQ(read.chute.count, c.chute == ChuteSettings::rails ? 3 : 1);
            break;
        // Only the belt conveyor gets here; its type and legs have been checked above.
        default:
            break;
        }
    }
}

// Each case makes one change to a freshly built track. The legs must be exactly two, mirror each
// other and have identical intervals: a difference of 1e-10 there is too much, while end offsets
// may differ by 1e-7.
TEST_F(ConveyorConfigurationRecognizerTest, LegsOffTheRulesMakeItUserDefined) {
    ConveyorSettings settings = sampleSettings();
    settings.legs.kind = LegSettings::round;
    // Collects pointers into the list, which hold only until the list grows or shrinks. It is
    // therefore called after each build, and a case that changes the list does not use them
    // afterwards.
    const auto legsOf = [this] {
        std::vector<ExtrusionConfiguration*> legs;
        for (ExtrusionConfiguration& segment : segments)
            if (ConveyorConfigurationBuilder::belongsTo(segment, "Legs"))
                legs.push_back(&segment);
        return legs;
    };
    using Legs = std::vector<ExtrusionConfiguration*>;
    struct Case {
        const char* name;
        // A plain function pointer, so the cases can only be lambdas without captures; all they
        // need comes in as arguments.
        void (*change)(ExtrusionConfigurationList& all, Legs legs);
        ConveyorType expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"as built", [](ExtrusionConfigurationList&, Legs) {}, ConveyorType::track},
             {"off centre",
              [](ExtrusionConfigurationList&, Legs legs) {
                  // Moves the second leg from 0.46 to 0.41 while the first stays at -0.46, so the
                  // pair is no longer symmetrical.
                  for (DCoordinate2d& point : legs[1]->profile)
                      point.x -= 0.05;
              },
              ConveyorType::userDefined},
             {"three legs",
              [](ExtrusionConfigurationList&all, Legs legs) { all.push_back(*legs[0]); },
              ConveyorType::userDefined},
             {"one leg", [](ExtrusionConfigurationList&all, Legs) { all.erase(all.begin()); },
              ConveyorType::userDefined},
             {"intervals a hair apart",
              [](ExtrusionConfigurationList&, Legs legs) { legs[1]->repetitionInterval += 1e-10; },
              ConveyorType::userDefined},
             {"end offsets a hair apart",
              [](ExtrusionConfigurationList&, Legs legs) { legs[1]->endOffset += 1e-7; },
              ConveyorType::track},
             {"a foreign segment",
              [](ExtrusionConfigurationList&all, Legs) {
                  // A track has no component of this name, and one such segment is enough to spoil
                  // the type.
                  all.emplace_back();
                  all.back().name = "Profile";
              },
              ConveyorType::userDefined},
         }) {
        SCOPED_TRACE(c.name);
        segments.clear();
        builder.build(ConveyorType::track, settings, false);
        c.change(segments, legsOf());
        EXPECT_EQ(recognised(), c.expected);
    }
}

// Small differences decide: 259 is a track but 258, without the lowest bit, is not, and 20 is a
// suspension track but 52, with 32 added, is not. The foreign bit turns even a plain track into a
// user-defined conveyor.
TEST_F(ConveyorConfigurationRecognizerTest, TheMaskTellsTheType) {
    struct Case {
        int mask;
        ConveyorType type;
    };
    for (const Case& c :
         {Case{256, ConveyorType::track}, Case{259, ConveyorType::track},
          Case{258, ConveyorType::userDefined}, Case{1283, ConveyorType::beltConveyor},
          Case{1035, ConveyorType::rollerConveyor}, Case{1075, ConveyorType::railConveyor},
          Case{67, ConveyorType::tubeConveyor}, Case{129, ConveyorType::chuteConveyor},
          Case{20, ConveyorType::suspensionTrack}, Case{52, ConveyorType::userDefined},
          Case{2, ConveyorType::userDefined},
          Case{256 | R::foreignBit, ConveyorType::userDefined}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(R::conveyorTypeFromMask(c.mask), c.type);
    }
    segments.resize(2);
    segments[0].name = "LegCrossbars";
    segments[1].name = "LaneMarkers_1";
    // The marker adds neither a bit of its own nor the foreign bit, so the mask is that of the
    // crossbars alone.
    EXPECT_EQ(R(segments).componentMask(), R::legCrossbarsBit) << "markers have no bit";
}

// No segment stores the number of lanes. Five lanes are built with four markers, and the count is
// read back as 4 + 1.
TEST_F(ConveyorConfigurationRecognizerTest, TheLaneCountIsTheMarkersAndOne) {
    ConveyorSettings settings = sampleSettings();
    settings.lanes.count = 5;
    builder.build(ConveyorType::track, settings, false);
    ASSERT_EQ(recognised(), ConveyorType::track);
    EXPECT_EQ(read.lanes.count, 5);
}

TEST_F(ConveyorConfigurationRecognizerTest, RailsOfEveryStyleAreRecognised) {
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        ConveyorSettings settings = sampleSettings();
        settings.railbars.profileStyle = style;
        segments.clear();
        builder.build(ConveyorType::railConveyor, settings, false);
        if (style == 2) // H sections as the user makes them: their webs as thick as their flanges
            for (ExtrusionConfiguration& segment : segments)
                if (ConveyorConfigurationBuilder::belongsTo(segment, "Railbars")) {
                    ProfileContours contours;
                    // With rails 0.04 wide the walls become 0.01 thick.
                    contours.parameters().wallThickness = settings.railbars.width / 4;
                    // The new profile keeps the width and the centre of the old one; otherwise the
                    // rails would leave their places between the edges and the type would be lost
                    // along with the style.
                    segment.profile = contours.generate(
                        ProfileContours::hSection, settings.railbars.width, settings.railbars.width,
                        ExtrusionConfiguration::profileBoundsCentre(segment.profile));
                }
        ASSERT_EQ(recognised(), ConveyorType::railConveyor);
        EXPECT_EQ(read.railbars.profileStyle, style);
    }
}

// The map of materials read has three states: an entry with a material, an empty entry when the
// segments are known to have none of their own, and no entry when they disagree.
TEST_F(ConveyorConfigurationRecognizerTest, OnlyAMaterialTheSegmentsAgreeOnIsKnown) {
    NodeMaterialRecord blue;
    blue.diffuse = 0xFF0000;
    materials["Legs"] = createJtMaterial(blue);
    materials["Lanes"] = JtRef<JtMaterial>();
    ConveyorSettings settings = sampleSettings();
    settings.legs.kind = LegSettings::round;
    builder.build(ConveyorType::track, settings, false);
    ASSERT_EQ(recognised(), ConveyorType::track);
    ASSERT_TRUE(readMaterials.contains("Legs"));
    EXPECT_EQ(Material::colourOf(packedMaterialOf(readMaterials.at("Legs").get(), {}).diffuse),
              0xFF0000u);
    ASSERT_TRUE(readMaterials.contains("Lanes"));
    EXPECT_FALSE(readMaterials.at("Lanes")) << "known to be none";
    // Flips one colour byte on one leg only, so that Legs_1 and Legs_2 no longer agree.
    for (ExtrusionConfiguration& segment : segments)
        if (segment.name == "Legs_2")
            segment.material.diffuse ^= 0x00FF00;
    // The entry from the first reading must not be mistaken for a result of the second.
    readMaterials.clear();
    ASSERT_EQ(recognised(), ConveyorType::track) << "still recognised";
    EXPECT_FALSE(readMaterials.contains("Legs")) << "not known: the button keeps its own";
}

} // namespace
