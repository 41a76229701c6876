/*
 * Checks a PolyCurve from three sides: the display points it makes from its segments, the text it
 * writes and reads, and the conversion of older point lists into segments. Segments are the
 * lasting form; points are derived from them with a scale and can be posed by mirror and object
 * angle, and the way back has to undo that pose. The text tests wrap a string as the inside of a
 * block and read it into a curve made with modeCopy, which starts without segments, so whatever is
 * found there came from the text. An older point list is held after reading until
 * convertLegacyPoints is called.
 */
#include "KorvantCore/graphics/PolyCurve.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/objects/NwObj.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using CurveMath::pi;

// Segment lengths divided by this give display lengths: a segment of 2 is 40 long on display.
constexpr double scale = 0.05;

// A valid list: straight segments and arcs with height changes, and vertical arcs that start
// from a level straight segment.
PolycurveData randomSegments(std::mt19937& random) {
    std::uniform_real_distribution<double> turn(-2.5, 2.5);
    std::uniform_real_distribution<double> length(0.5, 6);
    std::uniform_real_distribution<double> height(-1, 1);
    std::uniform_real_distribution<double> sweep(0.2, 2.5);
    std::uniform_int_distribution<int> kind(0, 3);
    // Besides the start record a list gets one to six segments, or fewer when a vertical arc ends
    // it early.
    std::uniform_int_distribution<int> count(1, 6);
    PolycurveData data;
    data.append({});
    bool level = false;
    for (int i = count(random); i > 0; --i) {
        const int k = kind(random);
        // Kind 3 needs a level straight segment in front. Without one it falls through to the last
        // branch and becomes a straight segment with a height change, as kind 0 does.
        if (k == 3 && level) {
            const double change = std::uniform_real_distribution<double>(-0.7, 0.7)(random);
            // The change of slope stands where a flat arc has its sweep. Leaving the loop keeps
            // the vertical arc last, so no segment has to continue at its slope.
            data.append({PolycurveSegment::verticalArcMarker, change, -length(random), 0});
            break;
        }
        if (k == 2) {
            // The sweep stays at least 0.2 in size, so an arc never comes close to a straight
            // line, and the extra draw picks the side it bends to.
            const double swept = kind(random) % 2 ? sweep(random) : -sweep(random);
            // Values inside braces are evaluated from left to right, so the draws happen in a
            // fixed order and a seed gives the same list on every run of one build.
            data.append({turn(random), swept, -length(random), height(random)});
            level = false;
        } else {
            level = k == 1;
            data.append({turn(random), 0, length(random), level ? 0 : height(random)});
        }
    }
    return data;
}

// The same curve poses the points and reads them back, so its own angle and mirror switch are what
// has to be undone. The result is compared with the segments as they were before posing.
TEST(PolyCurve, SegmentsComeBackFromTheirDisplayPointsInAnyPose) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> angle(-3, 3);
    for (int round = 0; round < 300; ++round) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
        curve.ownSegments() = randomSegments(random);
        // Every third round stays unrotated and every second one is mirrored. Six rounds in a row
        // therefore meet each combination: round 0 has neither, round 3 only the mirror.
        curve.setObjectAngle(round % 3 == 0 ? 0 : angle(random));
        curve.setSwitch(PolyCurve::objectMirrored, round % 2 == 1);
        const PolycurveData back = curve.segmentsFromDisplayPoints(curve.posedPoints(scale), scale);
        const PolycurveData& segments = *curve.segments();
        ASSERT_EQ(back.count(), segments.count()) << round;
        // Starts at 1, as the start record holds no segment to recover.
        for (std::int32_t i = 1; i < segments.count(); ++i) {
            const PolycurveSegment& a = segments[i];
            const PolycurveSegment& b = back[i];
            // Turns are compared as directions: a result that is a full turn away from the
            // original still counts as equal.
            EXPECT_NEAR(CurveMath::normalizeAngle(b.turnAngle - a.turnAngle), 0, 1e-6)
                << round << " segment " << i;
            EXPECT_NEAR(b.arcAngle, a.arcAngle, 1e-6) << round << " segment " << i;
            EXPECT_NEAR(b.lengthOrRadius, a.lengthOrRadius, 1e-6) << round << " segment " << i;
            EXPECT_NEAR(b.heightDelta, a.heightDelta, 1e-6) << round << " segment " << i;
        }
    }
}

// Each point describes the segment that leaves it, so points[0] holds the length of 40, and its
// radius of -1 marks a straight segment.
TEST(PolyCurve, DisplayPointsOfTheDefaultCurveAndItsPose) {
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    PolyCurvePointArray points = curve.pointsFromSegments(scale);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].coord, (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(points[1].coord, (DCoordinate3d{40, 0, 0}));
    EXPECT_EQ(points[0].length, 40);
    EXPECT_EQ(points[0].radius, -1);

    curve.ownSegments() = PolycurveData({{}, {0.3, 0, 2, 0}, {0.5, 0, 1, 0}});
    curve.setSwitch(PolyCurve::objectMirrored, true);
    points = curve.posedPoints(scale);
    // Mirroring flips x. The first angle is a direction and becomes pi - 0.3, while the second is
    // a turn relative to the segment before and only changes its sign.
    EXPECT_NEAR(points[0].directionAngle, pi - 0.3, 1e-12);
    EXPECT_NEAR(points[1].directionAngle, -0.5, 1e-12);
    EXPECT_NEAR(points[1].coord.x, -40 * std::cos(0.3), 1e-9);

    curve.setSwitch(PolyCurve::objectMirrored, false);
    curve.setObjectAngle(pi / 2);
    points = curve.posedPoints(scale);
    // Turning (40 cos 0.3, 40 sin 0.3) by a quarter gives (-40 sin 0.3, 40 cos 0.3), about (-11.8,
    // 38.2). The heading takes up the object angle as well, 0.3 + pi / 2.
    EXPECT_NEAR(points[1].coord.x, -40 * std::sin(0.3), 1e-9);
    EXPECT_NEAR(points[1].coord.y, 40 * std::cos(0.3), 1e-9);
    EXPECT_NEAR(points[0].heading, 0.3 + pi / 2, 1e-12);
}

// The turn at a point lies between the vector that arrives and the one that leaves. At index 2 the
// leaving vector is null because two points coincide; indices 0 and 3 are the ends, where one
// vector is missing. All three give exactly 0.
TEST(PolyCurve, TheTurnBetweenSegmentsIsZeroWhereAVectorHasNoLength) {
    PolyCurvePoint first;
    PolyCurvePoint second;
    second.coord = {10, 0, 0};
    PolyCurvePoint third;
    third.coord = {10, 10, 0};
    PolyCurvePoint same = third;
    const PolyCurvePointArray points({first, second, third, same});
    EXPECT_NEAR(points.turnBetweenSegments(1), pi / 2, 1e-12);
    EXPECT_EQ(points.turnBetweenSegments(2), 0);
    EXPECT_EQ(points.turnBetweenSegments(3), 0);
    EXPECT_EQ(points.turnBetweenSegments(0), 0);
    PolyCurvePoint up;
    up.coord = {10, -10, 0};
    const PolyCurvePointArray left({first, second, up});
    EXPECT_NEAR(left.turnBetweenSegments(1), -pi / 2, 1e-12);
}

std::string writeCurve(KeywordTextFile& file, const PolyCurve& curve) {
    return file.write([&](ObjFileWriter& writer) { curve.writeTo(writer); });
}

// Reads the text as the inside of a curve's block.
ObjFileReader& readCurve(KeywordTextFile& file, const std::string& text, PolyCurve& curve) {
    // The closing brace ends the block for readFrom, so callers pass only the lines inside it.
    const std::string block = text + "\n}";
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(block.data(), block.size()); });
    ObjFileReader& reader = file.read();
    curve.readFrom(reader);
    return reader;
}

// Writes a curve, reads it into another and writes that one again. Colours, widths, angle and base
// height have no check of their own: a value lost in reading would make the second text differ
// from the first.
TEST(PolyCurve, HeldValuesAreWrittenAndReadBackAsTheyWere) {
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    curve.setColor(0x123456);
    curve.setPenColor(0xFF);
    curve.setCurveWidth(24);
    curve.setPenWidth(-1);
    curve.setMidLine(5);
    curve.setObjectAngle(0.25);
    curve.setBaseHeight(0.75);
    curve.setSwitch(PolyCurve::transparent, true);
    // This switch is on by default, so turning it off shows that an off state survives the text
    // too.
    curve.setSwitch(PolyCurve::rotateMovables, false);
    curve.ownSegments() = PolycurveData({{}, {0.5, 0, 2, 0.5}, {0, -1, -3, 0}});
    KeywordTextFile file;
    const std::string first = writeCurve(file, curve);
    PolyCurve read(nullptr, nullptr, NwObj::modeCopy);
    readCurve(file, first, read);
    EXPECT_EQ(read.flags(), curve.flags());
    EXPECT_EQ(*read.segments(), *curve.segments());
    KeywordTextFile again;
    EXPECT_EQ(writeCurve(again, read), first);
}

TEST(PolyCurve, WhatACurveWritesAndReadsByItsMarks) {
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    // With no value marked as local the curve has nothing to write. The two switches left in the
    // flags are on by default, and being on does not bring them into the text.
    curve.setAllLocalFlags(false);
    EXPECT_EQ(curve.flags(), PolyCurve::rotateMovables | PolyCurve::transferLengthToObject);
    KeywordTextFile file;
    // The yardstick is what the file holds when nothing is written into it, so anything the file
    // adds by itself does not count.
    const std::string nothing = file.write([](ObjFileWriter&) {});
    EXPECT_EQ(writeCurve(file, curve), nothing);
    const PolyCurve empty(nullptr, nullptr, NwObj::modeCopy);
    EXPECT_EQ(empty.segments(), nullptr);
    EXPECT_EQ(empty.baseHeight(), PolyCurve::unsetBaseHeight);

    struct Case {
        const char* what;
        const char* text;
        std::int16_t curveWidth;
        std::uint32_t flags;
    };
    // The flags of a curve that has read nothing. Each case adds the local mark of the value it
    // took, so a value that was turned down shows by its missing mark.
    const std::uint32_t switches = PolyCurve::rotateMovables | PolyCurve::transferLengthToObject;
    // A width is pulled into range and still marked local: 1 becomes 2, and 99999 becomes 32767,
    // the largest 16 bit value. Where no width is read it stays at 20.
    const Case cases[] = {
        {"a width of 1 reads as 2", "\npc_width 1", 2, switches | PolyCurve::localCurveWidth},
        {"a huge width stays in range", "\npc_width 99999", 32767,
         switches | PolyCurve::localCurveWidth},
        {"an unknown keyword is skipped", "\npc_other 5\npc_transparent True", 20,
         switches | PolyCurve::localTransparent | PolyCurve::transparent},
        {"a base height is held", "\npc_baseHeight -2.5", 20,
         switches | PolyCurve::localBaseHeight},
        {"an infinite base height is not taken", "\npc_baseHeight inf", 20, switches},
        {"nor one infinitely low", "\npc_baseHeight -inf", 20, switches},
    };
    for (const Case& c : cases) {
        PolyCurve read(nullptr, nullptr, NwObj::modeCopy);
        KeywordTextFile text;
        readCurve(text, c.text, read);
        EXPECT_EQ(read.curveWidth(), c.curveWidth) << c.what;
        EXPECT_EQ(read.flags(), c.flags) << c.what;
        // Holds for the cases without a base height too, so the value for an unset one must be
        // finite as well.
        EXPECT_TRUE(std::isfinite(read.baseHeight())) << c.what;
    }
}

// The first point becomes the offset (30, 10, 0) and the curve starts at zero from there. Its
// length of 40 turns into 2 and the next 20 into 1. The text also mixes both ways of writing
// coordinates, once with only two numbers, and has an unknown keyword inside a point.
TEST(PolyCurve, OlderPointsBecomeSegmentsFromTheFirstPoint) {
    const std::string text = "\npc_relative_points_array 3 {\n"
                             "pc_point {\npc_point_coord 30 10 0\npc_point_radius -1\n"
                             "pc_point_direction_angle 0\npc_point_length 40\n}\n"
                             "pc_point {\npc_point_coord (70,10)\npc_point_radius -1\n"
                             "pc_point_direction_angle 1.5707963267948966\n"
                             "pc_point_length 20\npc_point_unknown 4\n}\n"
                             "pc_point {\npc_point_coord 70 30 0\n}\n}";
    PolyCurve curve(nullptr, nullptr, NwObj::modeCopy);
    KeywordTextFile file;
    readCurve(file, text, curve);
    ASSERT_TRUE(curve.hasLegacyPoints());
    const std::optional<DCoordinate3d> offset = curve.convertLegacyPoints();
    ASSERT_TRUE(offset);
    EXPECT_EQ(*offset, (DCoordinate3d{30, 10, 0}));
    EXPECT_TRUE(curve.isLocal(PolyCurve::localSegments));
    const PolycurveData& segments = *curve.segments();
    ASSERT_EQ(segments.count(), 3);
    EXPECT_EQ(segments[0], PolycurveSegment{});
    EXPECT_NEAR(segments[1].lengthOrRadius, 2, 1e-12);
    EXPECT_NEAR(segments[2].lengthOrRadius, 1, 1e-12);
    EXPECT_NEAR(segments[2].turnAngle, pi / 2, 1e-12);
    // Points are made anew from the segments and no longer carry the offset: the last one, at y =
    // 30 in the text, is now at 30 - 10 = 20.
    curve.displayPointsFromSegments();
    EXPECT_EQ(curve.points()[0].coord, (DCoordinate3d{0, 0, 0}));
    EXPECT_NEAR(curve.points()[2].coord.y, 20, 1e-9);

    PolyCurve single(nullptr, nullptr, NwObj::modeCopy);
    readCurve(file, "\npc_relative_points_array 1 {\npc_point {\npc_point_coord 5 5 0\n}\n}",
              single);
    // A single point spans no segment. The conversion returns no offset and gives the curve a
    // start record and one straight segment of 2, with the transfer of its length switched off as
    // a value of its own.
    EXPECT_FALSE(single.convertLegacyPoints());
    EXPECT_EQ(single.segments()->count(), 2);
    EXPECT_NEAR((*single.segments())[1].lengthOrRadius, 2, 1e-12);
    EXPECT_FALSE(single.hasSwitch(PolyCurve::transferLengthToObject));
    EXPECT_TRUE(single.isLocal(PolyCurve::localTransferLength));
}

// A point of an older file with a value that lies nowhere gives no start height or segment
// beyond every number: it is reported and keeps the coordinates it had.
TEST(PolyCurve, AnOlderPointLyingNowhereIsReportedAndLeftWhereItWas) {
    struct Case {
        const char* what;
        const char* first;
        const char* note;
    };
    const Case cases[] = {
        {"an infinite height", "pc_point_coord 0 0 inf", "pc_point_coord"},
        {"one infinitely low, in parentheses", "pc_point_coord (0,0,-inf)", "pc_point_coord"},
        {"an undefined x", "pc_point_coord nan 0 1", "pc_point_coord"},
        {"an infinite centre", "pc_point_radius 20\npc_point_arc_angle 1\npc_point_center 0 inf 0",
         "pc_point_center"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, made before the reading, so a message from one case cannot
        // satisfy the next.
        ConsoleRecorder console;
        const std::string text = std::string("\npc_relative_points_array 2 {\npc_point {\n") +
                                 c.first + "\npc_point_length 40\n}\n" +
                                 "pc_point {\npc_point_coord 40 0 0\n}\n}";
        PolyCurve curve(nullptr, nullptr, NwObj::modeCopy);
        KeywordTextFile file;
        readCurve(file, text, curve);
        ASSERT_TRUE(curve.hasLegacyPoints()) << c.what;
        curve.convertLegacyPoints();
        // In the case of the undefined x the line also names a height of 1. The base height still
        // has to be 0, so the point is turned down as a whole.
        EXPECT_EQ(curve.baseHeight(), 0) << c.what;
        ASSERT_NE(curve.segments(), nullptr) << c.what;
        for (std::int32_t i = 0; i < curve.segments()->count(); ++i) {
            const PolycurveSegment& segment = (*curve.segments())[i];
            EXPECT_TRUE(std::isfinite(segment.lengthOrRadius) &&
                        std::isfinite(segment.heightDelta) && std::isfinite(segment.turnAngle))
                << c.what << " " << i;
        }
        // The message has to name the keyword of the bad value, which is the centre and not the
        // coordinates in the last case.
        EXPECT_NE(console.output.find(std::string("Read error. Last Keyword was ") + c.note),
                  std::string::npos)
            << c.what << ": " << console.output;
    }
}

// Both ends of the range are tried. The reader keeps the error, and the curve must not be left
// with a half-made point list.
TEST(PolyCurve, APointCountOutOfRangeIsAFormatError) {
    for (const char* count : {"-1", "70000"}) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeCopy);
        KeywordTextFile file;
        const std::string text = std::string("\npc_relative_points_array ") + count + " {\n}";
        EXPECT_EQ(readCurve(file, text, curve).formatError(),
                  ObjFileReader::FormatError::countOutOfRange)
            << count;
        EXPECT_FALSE(curve.hasLegacyPoints()) << count;
    }
}

} // namespace
