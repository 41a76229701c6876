/*
 * Checks how settings written by older versions are turned into their current form while an object
 * is read. A stored block is wrapped in a root and given a header with a chosen common version,
 * then read through the same root reader as a model, and the settings of the resulting object are
 * compared. Several tests read one block under two neighbouring versions, which pins down the
 * exact version at which the reading changes. The fixture owns the object tree read last, so a new
 * read ends the previous one.
 */
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "tests/Korvant3D/model/RootBlockText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One station's block of an older text, read as a model load reads it.
class LegacyObjectText : public ::testing::Test {
protected:
    void TearDown() override {
        if (fresh)
            fresh->deleteObject();
        currentRoot = nullptr;
    }
    // Returns the object of the block, the first child of the root. Each call deletes the tree of
    // the call before, so references from earlier calls, and those into their settings, must not
    // be used any more.
    GraphObject& readFixture(const char* name, const std::string& common) {
        if (fresh)
            fresh->deleteObject();
        std::ifstream in(std::filesystem::path(KORVANT_FIXTURES) / "object-legacy" / name);
        EXPECT_TRUE(in) << name;
        std::stringstream block;
        block << in.rdbuf();
        std::string header = KeywordTextFile::header("18.0.0");
        // Inserted ahead of the header's last character, so the common version becomes part of the
        // header and does not trail behind it.
        header.insert(header.size() - 1, " Common: " + common);
        KeywordTextFile file;
        file.writeText(header + "\nRoot {\n" + block.str() + "}\n");
        fresh = readRootBlock(file);
        // A non-fatal check, because GoogleTest's fatal ones cannot be used in a function that
        // returns a value. If the child is missing, the root itself is returned, so the caller
        // still has a valid reference and the test fails without following a null pointer.
        EXPECT_NE(fresh->firstChild(), nullptr) << name;
        return fresh->firstChild() ? *fresh->firstChild() : *fresh;
    }
    // The cast is unchecked: `Kind` has to be the actual type of the setting at this index, and
    // the setting has to exist. The result refers into the object and ends with it.
    template <class Kind>
    static const typename Kind::ValueType& value(const GraphObject& o, int i) {
        return static_cast<const Kind*>(o.attribute(i))->value();
    }
    static DCoordinate3d scale(const GraphObject& o) {
        return value<Attribute_Coordinate>(o, GraphObject::scaleAttribute);
    }
    static int mirror(const GraphObject& o) {
        return value<Attribute_Int>(o, GraphObject::mirrorAttribute);
    }
    static const AxisRotation& rotation(const GraphObject& o) {
        return value<Attribute_Rotation>(o, GraphObject::rotationAttribute);
    }
    static const std::vector<NamedPointList>& muPaths(const GraphObject& o) {
        return value<AttrIndexedAnimations>(o, GraphObject::muAniPathsAttribute);
    }
    static const std::vector<std::string>& visibleGraphics(const GraphObject& o) {
        return value<AttrStringArray>(o, GraphObject::visibleGraphicsAttribute);
    }

    GraphObject* fresh = nullptr;
};

TEST_F(LegacyObjectText, TheSignsOfAnOlderScaleBecomeTheMirroring) {
    struct Case {
        const char* fixture;
        const char* common;
        int mirror;
        DCoordinate3d scale;
    };
    const Case cases[] = {
        {"scale-vector.txt", "1.7.1.1", 1, {2, 1, 3}},
        {"scale-coordinate.txt", "1.7.0.9", 5, {2, 1, 3}},
        // A coordinate of today's texts is the scale as it stands.
        {"scale-coordinate.txt", "1.7.1.0", 0, {-2, 1, -3}},
        // Without a product, or of another kind: dropped.
        {"scale-zero.txt", "1.6.0.0", 0, {1, 1, 1}},
        {"scale-int.txt", "1.6.0.0", 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const GraphObject& old = readFixture(c.fixture, c.common);
        EXPECT_EQ(mirror(old), c.mirror) << c.fixture << " " << c.common;
        EXPECT_EQ(scale(old), c.scale) << c.fixture << " " << c.common;
    }
}

TEST_F(LegacyObjectText, AnOlderRotationTurnsAboutTheEnginesAxis) {
    const GraphObject& aboutZ = readFixture("rotation-z.txt", "1.6.0.0");
    // A turn by -0.5 about (0, 0, -1) is the same as one by 0.5 about (0, 0, 1): reversing the
    // axis reverses the sign of the angle.
    EXPECT_DOUBLE_EQ(rotation(aboutZ).angle, -0.5);
    EXPECT_EQ(rotation(aboutZ).axis, (DCoordinate3d{0, 0, -1}));
    // An angle without an axis is taken as a turn about (0, 0, -1) already, so its sign stays.
    // `aboutZ` is gone from here on.
    const GraphObject& angleOnly = readFixture("rotation-angle.txt", "1.6.0.0");
    EXPECT_DOUBLE_EQ(rotation(angleOnly).angle, 0.75);
    EXPECT_EQ(rotation(angleOnly).axis, (DCoordinate3d{0, 0, -1}));
}

TEST_F(LegacyObjectText, AnOlderTurnAboutACentreMovesThePosition) {
    // Half a turn about (1, 0, 0) takes the origin to (2, 0, 0).
    const GraphObject& old = readFixture("rotation-centre.txt", "1.6.0.0");
    const DCoordinate3d position = value<Attribute_Coordinate>(old, GraphObject::positionAttribute);
    // Compared with a tolerance because the sine of a rounded pi is not exactly zero. The step
    // itself is centre plus turned offset: (1, 0, 0) + (1, 0, 0).
    EXPECT_NEAR(position.x, 2, 1e-12);
    EXPECT_NEAR(position.y, 0, 1e-12);
    EXPECT_NEAR(position.z, 0, 1e-12);
    // The moved position has to count as the object's own value; a setting still marked as default
    // would not show that it was changed.
    EXPECT_FALSE(old.attribute(GraphObject::positionAttribute)->hasFlag(Attribute::ownedByDefault));
    EXPECT_NEAR(rotation(old).angle, 3.141592653589793, 1e-15);
    EXPECT_EQ(rotation(old).axis, (DCoordinate3d{0, 0, -1}));
}

TEST_F(LegacyObjectText, AnOlderRelativeTurnBecomesTheRotationAndMovesThePosition) {
    // Half a turn about the object's point (1, 0, 0), before no rotation: its origin moves by
    // (2, 0, 0).
    const GraphObject& old = readFixture("relative-rotation.txt", "1.6.0.0");
    // The expected (2, 3, 0) is the stored position (0, 3, 0) moved by (2, 0, 0).
    const DCoordinate3d position = value<Attribute_Coordinate>(old, GraphObject::positionAttribute);
    EXPECT_NEAR(position.x, 2, 1e-12);
    EXPECT_NEAR(position.y, 3, 1e-12);
    EXPECT_NEAR(position.z, 0, 1e-12);
    // Half a turn is the same in either direction and about either end of the axis, so the signs
    // of angle and axis are left open.
    EXPECT_NEAR(std::abs(rotation(old).angle), 3.141592653589793, 1e-9);
    EXPECT_NEAR(std::abs(rotation(old).axis.z), 1, 1e-9);
}

TEST_F(LegacyObjectText, AnUnsetCoordinateOfOlderTextsReadsAsZero) {
    EXPECT_EQ(value<Attribute_Coordinate>(readFixture("position-unset.txt", "1.6.8.3"),
                                          GraphObject::positionAttribute),
              (DCoordinate3d{0, 5, 0}));
    EXPECT_EQ(value<Attribute_Coordinate>(readFixture("position-unset.txt", "1.6.8.4"),
                                          GraphObject::positionAttribute),
              (DCoordinate3d{-1e308, 5, 0}));
}

TEST_F(LegacyObjectText, OlderPathListsBecomeTheMUPaths) {
    const GraphObject& points = readFixture("path-points.txt", "1.6.0.0");
    // The size is asserted first, since the lines after it index the list. The whole nested lists
    // are then compared, so the number of values per point counts too: eight for a path point,
    // four for a spline point.
    ASSERT_EQ(muPaths(points).size(), 1u);
    EXPECT_EQ(muPaths(points)[0].name, "Path");
    EXPECT_EQ(muPaths(points)[0].points,
              (std::vector<std::vector<double>>{{1, 2, 3, 0, 0, 0, -1.0, -99.99}}));
    const GraphObject& spline = readFixture("spline-points.txt", "1.6.0.0");
    ASSERT_EQ(muPaths(spline).size(), 1u);
    EXPECT_EQ(muPaths(spline)[0].name, "Spline");
    EXPECT_EQ(muPaths(spline)[0].points,
              (std::vector<std::vector<double>>{{1, 2, 0, -99.99}, {1, 2, 3, 4}}));
}

TEST_F(LegacyObjectText, AnOlderSoftClassMarksAStatisticsDisplay) {
    const GraphObject& chart = readFixture("soft-class.txt", "1.6.0.0");
    // Two separate flags: the class found here sets the one for statistics and must leave the one
    // for states alone.
    EXPECT_TRUE(chart.hasFlag(GraphObject::statisticsObject));
    EXPECT_FALSE(chart.hasFlag(GraphObject::stateObject));
}

TEST_F(LegacyObjectText, OlderGraphicGroupListsBecomeTheVisibleGroups) {
    EXPECT_EQ(visibleGraphics(readFixture("used-graphics.txt", "1.7.1.1")),
              (std::vector<std::string>{"default", "Frame"}));
    EXPECT_EQ(visibleGraphics(readFixture("visible-repeats.txt", "1.4.0.0")),
              (std::vector<std::string>{"Frame", "default"}));
    EXPECT_EQ(visibleGraphics(readFixture("visible-repeats.txt", "1.4.0.1")),
              (std::vector<std::string>{"Frame", "default", "Frame"}));
}

TEST_F(LegacyObjectText, AnOlderRepresentationWithoutItsSecondFlagHidesTheContent) {
    // The value must be false and also be the object's own, not one marked as owned by default.
    const GraphObject& shown = readFixture("representation.txt", "1.6.0.0");
    EXPECT_FALSE(value<Attribute_Bool>(shown, GraphObject::showContentAttribute));
    EXPECT_FALSE(
        shown.attribute(GraphObject::showContentAttribute)->hasFlag(Attribute::ownedByDefault));
}

TEST_F(LegacyObjectText, OlderObstacleKindsAndFrameContentsTakeTheirCurrentForm) {
    // Returns the number by value, so it stays valid although the next read deletes the object it
    // came from.
    const auto obstacle = [](const GraphObject& o) {
        return value<Attribute_Int>(o, StationaryObject::obstacleForWorkerAttribute);
    };
    EXPECT_EQ(obstacle(readFixture("obstacle-box.txt", "1.6.12.0")), 3);
    EXPECT_EQ(obstacle(readFixture("obstacle-box.txt", "1.6.12.1")), 4);
    const GraphObject& frame = readFixture("frame-content.txt", "1.3.0.1");
    ASSERT_TRUE(frame.isMemberOf(Network3D::myClass));
    EXPECT_FALSE(value<Attribute_Bool>(frame, GraphObject::showContentAttribute));
    EXPECT_TRUE(value<Attribute_Bool>(readFixture("frame-content.txt", "1.3.0.2"),
                                      GraphObject::showContentAttribute));
}

} // namespace
