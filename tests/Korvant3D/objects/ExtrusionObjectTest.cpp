/*
 * Exercises conveyor objects end to end: building them from scratch, giving them curves,
 * generating animation paths and belt graphics, writing and reading them as text, and linking them
 * to core lines and tracks. The fixture supplies a root object that the conveyors hang under and
 * checks at the end that no graph object is left over. A derived fixture reads text blocks from
 * disk under a chosen data version, so that the same reader can be seen converting older values.
 * Most tests set segments, width or base height first and then look at what follows from them:
 * path points, named animation paths, boxes or the linked core object.
 */
#include "Korvant3D/objects/ExtrusionObject.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace {

// Owns one root per test. Objects created under top go with it in TearDown, whereas a second tree
// that a test reads in has to be deleted by that test, or the final count is too high.
class ExtrusionTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is taken before top exists, so TearDown compares against a state without the
        // root. Taken one line later, it would be one too high after a complete cleanup.
        liveAtStart = GraphObject::liveObjectCount();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = top;
    }
    void TearDown() override {
        top->deleteObject();
        // currentRoot is cleared because the tree it pointed to has just been deleted.
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // A model's 3D text of the data version (today's unless given).
    static std::string textHeader(const std::string& common = "1.7.1.1") {
        std::string header = KeywordTextFile::header("18.0.0");
        // The version goes in ahead of the header's last character, not after it. The header must
        // not be empty, since size() - 1 would then wrap round and insert would throw.
        header.insert(header.size() - 1, " Common: " + common);
        return header;
    }

    int liveAtStart = 0;
    GraphObject* top = nullptr;
};

// A quarter circle of radius 2 to the right after a straight metre: it ends at (3, -2).
PolycurveData bentPath() {
    // The first segment is left at its defaults and the path starts at the origin. The second runs
    // 1 along x to (1, 0). The third turns through a quarter circle, its radius of -2 bending to
    // the right, so the centre is (1, -2) and the end (1 + 2, 0 - 2).
    return PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 1, 0},
                          PolycurveSegment{0, std::numbers::pi / 2, -2, 0}});
}

TEST_F(ExtrusionTree, ANewClassIsTwoMetresLongOneWideShowsSensorsAndHasOneBelt) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    EXPECT_EQ(conveyor->originLink(), nullptr);
    EXPECT_DOUBLE_EQ(conveyor->width(), 1.0);
    EXPECT_TRUE(static_cast<const Attribute_Bool*>(
                    conveyor->attribute(ExtrusionObject::showSensorsAttribute))
                    ->value());
    EXPECT_TRUE(static_cast<const Attribute_Bool*>(
                    conveyor->attribute(GraphObject::autoGraphicsActiveAttribute))
                    ->value());
    ASSERT_EQ(conveyor->configuration().size(), 1u);
    EXPECT_EQ(conveyor->configuration()[0].name, "ExtrusionGroup1");
    // Only the ends are fixed here, because the number of points between them is left to the
    // sampling. The ASSERT comes first since front() and back() need a point to refer to.
    ASSERT_GE(conveyor->pathPoints().size(), 2u);
    EXPECT_EQ(conveyor->pathPoints().front(), (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{2, 0, 0}));
    EXPECT_EQ(conveyor->lookupAttributeIndex("ExtSegments"), ExtrusionObject::extSegmentsAttribute);
    EXPECT_EQ(conveyor->lookupAttributeIndex("ShowSensors"), ExtrusionObject::showSensorsAttribute);
}

TEST_F(ExtrusionTree, ThePathFollowsTheSegmentsAtTheBaseHeightAndTheMUPathFollowsIt) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    // The height is set before the curve, so this also shows that new segments do not put the path
    // back on the ground.
    conveyor->setBaseHeight(0.75);
    conveyor->setSegments(bentPath());
    const auto& path = conveyor->pathPoints();
    // The arc is sampled: more points than corners.
    ASSERT_GT(path.size(), 3u);
    for (const DCoordinate3d& point : path)
        EXPECT_DOUBLE_EQ(point.z, 0.75);
    const DCoordinate3d end = bentPath().endPoint();
    EXPECT_NEAR(path.back().x, end.x, 1e-3);
    EXPECT_NEAR(path.back().y, end.y, 1e-3);
    EXPECT_NEAR(path.back().x, 3, 1e-3);
    EXPECT_NEAR(path.back().y, -2, 1e-3);
    // Every sample lies on the line or on the circle about (1, -2).
    for (const DCoordinate3d& point : path) {
        // Only points beyond the corner at x = 1 belong to the arc. The start (0, 0) lies sqrt(1 +
        // 4), about 2.24, from the centre and would fail the radius check. The small margin keeps
        // rounding at the corner from mattering.
        if (point.x > 1 + 1e-9) {
            EXPECT_NEAR(std::hypot(point.x - 1, point.y + 2), 2, 1e-3);
        }
    }

    const auto* paths = static_cast<const AttrIndexedAnimations*>(
        conveyor->attribute(GraphObject::muAniPathsAttribute));
    const NamedPointList* generated = paths->getAnimation("Default");
    ASSERT_NE(generated, nullptr);
    // The animation path has one point for each path point, so it reuses the sampling instead of
    // making its own.
    ASSERT_EQ(generated->points.size(), path.size());
    // A generated point holds eight numbers, of which the first three are the path point's
    // coordinates. They are compared exactly, so the coordinates must be carried over without
    // recomputing.
    EXPECT_EQ(generated->points.back(),
              (std::vector<double>{path.back().x, path.back().y, 0.75, 0, 0, 0, 0, -99.99}));
    EXPECT_TRUE(conveyor->isGeneratedAnimationPathName("Default"));
    // The name A counts as generated only where lanes exist, as on an object linked to a two-lane
    // track; this conveyor has no core object.
    EXPECT_FALSE(conveyor->isGeneratedAnimationPathName("A"));
}

TEST_F(ExtrusionTree, ANewCurveTakesThePathsShownAlongTheOldOne) {
    const OwnEngineStateBesideRoot engine;
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    conveyor->createAnimation(0, 0, "Shown");
    VisualAttributesList* paths = VisualAttributesList::current();
    // The path has to be on display before the curve changes. Without this ASSERT a count of 0
    // further down would also be met if nothing had ever been shown.
    ASSERT_NE(paths->createAnimationPath(
                  0, 0, "Shown", PathTool::createPathTool(conveyor, nullptr, nullptr),
                  VisualAttributesList::muColour, conveyor->getAnimationsAttribute(0), false),
              nullptr);
    conveyor->setSegments(bentPath());
    // The new curve removes the displayed path from the list, but the animation called Shown stays
    // in the object's attribute. Display and stored data are separate, and only the display is
    // dropped.
    EXPECT_EQ(paths->count(), 0);
    EXPECT_NE(conveyor->getAnimationsAttribute(0)->getAnimation("Shown"), nullptr);
}

TEST_F(ExtrusionTree, TheGeneratedGraphicSweepsTheBeltAlongThePath) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    // The group exists before any graphics are built. Its one child appears only once
    // ensureDefaultGraphics has run, so the count is checked after that call.
    KvGraphic* group = conveyor->getGeneratedGroup(0);
    ASSERT_NE(group, nullptr);
    conveyor->ensureDefaultGraphics();
    ASSERT_EQ(group->numChildren(), 1);
    JtBBox box;
    conveyor->getGraphicsBox(box);
    EXPECT_NEAR(box.min[0], 0, 1e-6);
    EXPECT_NEAR(box.max[0], 2, 1e-6);
    // Only the difference in y is checked, which gives the width of 1 without saying where the
    // belt lies across the path.
    EXPECT_NEAR(box.max[1] - box.min[1], 1, 1e-6);

    conveyor->setSegments(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 5, 0}}));
    // Setting segments merely marks the graphics as out of date. The box has to be read after the
    // next ensureDefaultGraphics, which sweeps the belt anew to x = 5.
    EXPECT_FALSE(conveyor->defaultGraphicValid());
    conveyor->ensureDefaultGraphics();
    conveyor->getGraphicsBox(box);
    EXPECT_NEAR(box.max[0], 5, 1e-6);
}

TEST_F(ExtrusionTree, ElementsOfAGraphicGroupNumberGoIntoTheGroupOfThatNumber) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    // This is a copy, so changing it does nothing to the conveyor until it is handed back through
    // set on the attribute.
    ExtrusionConfigurationList elements = conveyor->configuration();
    elements.push_back(elements.front());
    elements.back().name = "Side";
    // The number 1 is skipped on purpose of the case: group 2 gets the new element, group 1 still
    // exists but stays empty, and the original element remains in the generated group 0.
    elements.back().graphicGroupId = 2;
    static_cast<AttrIndexedExtrusionConfig*>(
        conveyor->attribute(ExtrusionObject::extConfigurationAttribute))
        ->set(elements);
    conveyor->ensureDefaultGraphics();
    KvObject& node = *conveyor->sceneNode();
    KvGraphic* second = findGraphicGroup(node, JtString::fromUtf8("extrusion2"));
    KvGraphic* first = findGraphicGroup(node, JtString::fromUtf8("extrusion1"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(second->hasGraphicFlag(KvGraphic::generated));
    EXPECT_EQ(second->numChildren(), 1);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(conveyor->getGeneratedGroup(0)->numChildren(), 1);

    // With the only element of group 2 gone, the next rebuild removes both numbered groups, the
    // empty one included. The pointers first and second are therefore not used again; the groups
    // are looked up afresh on the node.
    elements.pop_back();
    static_cast<AttrIndexedExtrusionConfig*>(
        conveyor->attribute(ExtrusionObject::extConfigurationAttribute))
        ->set(elements);
    conveyor->ensureDefaultGraphics();
    EXPECT_EQ(findGraphicGroup(node, JtString::fromUtf8("extrusion1")), nullptr);
    EXPECT_EQ(findGraphicGroup(node, JtString::fromUtf8("extrusion2")), nullptr);
}

TEST_F(ExtrusionTree, AConveyorReadBackWritesTheSameText) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    conveyor->setName("Conveyor");
    conveyor->setSegments(bentPath());
    conveyor->setWidth(0.8);
    conveyor->setBaseHeight(0.6);
    KeywordTextFile first;
    // The text is kept without its header, so that it can be compared directly with the second
    // writing, which has none either.
    const std::string written = writeRootBlock(first, *top);
    first.writeText(textHeader() + written);
    GraphObject* fresh = readRootBlock(first);
    ASSERT_NE(fresh->firstChild(), nullptr);
    ASSERT_TRUE(fresh->firstChild()->isMemberOf(ExtrusionObject::myClass)) << written;
    const auto* readBack = static_cast<const ExtrusionObject*>(fresh->firstChild());
    // The segments are compared exactly, not within a tolerance, so π / 2 must survive being
    // written as text and read again.
    EXPECT_EQ(readBack->segments().segments(), bentPath().segments());
    EXPECT_DOUBLE_EQ(readBack->width(), 0.8);
    EXPECT_DOUBLE_EQ(readBack->baseHeight(), 0.6);
    EXPECT_EQ(readBack->configuration(), conveyor->configuration());
    EXPECT_EQ(readBack->pathPoints(), conveyor->pathPoints());
    KeywordTextFile second;
    EXPECT_EQ(writeRootBlock(second, *fresh), written);
    // currentRoot goes back to top before the tree that was read is deleted, so it cannot be left
    // pointing into that tree. The deletion is needed here because TearDown deletes only top.
    currentRoot = top;
    fresh->deleteObject();
}

// The core's conveyor lines and tracks and their 3D objects: a new curve of the core object
// reaches its 3D object, and the 3D object's curve, width and base height reach the core.
TEST_F(ExtrusionTree, ACoreConveyorOrTrackAndItsObjectKeepTheirCurvesInStep) {
    // The installed engine interface is shared by the whole process, so the previous one is
    // remembered and put back after the loop for the tests that follow.
    Vantrix3dAPI* engineBefore = Vantrix3dAPI::installed();
    Vantrix3dAPI::install(GetVantrix3dAPI());
    NwPolyNode* cores[] = {new Line(nullptr, NwObj::modeDerive),
                           new NW_Way(nullptr, NwObj::modeDerive)};
    for (NwPolyNode* core : cores) {
        core->setCurveActive(true);
        ExtrusionObject* object = ExtrusionObject::createExtrusionClassFromScratch(top);
        // The link has to be in place before either side changes, since the checks below depend on
        // changes being passed across it.
        object->linkCoreObject(core, false);
        EXPECT_TRUE(Vantrix3dAPI::installed()->isExtrusionObject(core));
        core->setSegments(bentPath());
        EXPECT_EQ(object->segments().segments(), bentPath().segments());
        EXPECT_NEAR(object->pathPoints().back().x, 3, 1e-3);
        EXPECT_NEAR(object->pathPoints().back().y, -2, 1e-3);

        const PolycurveData straight({PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}});
        // Now the other direction: the straight curve is set on the 3D object and must arrive in
        // the core's curve, replacing the bent one that came from the core.
        object->setSegments(straight);
        ASSERT_NE(core->curve(), nullptr);
        ASSERT_NE(core->curve()->segments(), nullptr);
        EXPECT_EQ(core->curve()->segments()->segments(), straight.segments());
        EXPECT_EQ(object->pathPoints().back(), (DCoordinate3d{4, 0, 0}));
        object->setWidth(0.7);
        EXPECT_DOUBLE_EQ(core->width(), 0.7);
        object->setBaseHeight(0.3);
        EXPECT_DOUBLE_EQ(core->curve()->baseHeight(), 0.3);
        // The height alone lifts the path already there: the end moves from (4, 0, 0) to (4, 0,
        // 0.3) without the segments being set again.
        EXPECT_EQ(object->pathPoints().back(), (DCoordinate3d{4, 0, 0.3}));

        // The two are separated while both still exist, and only then deleted one by one. After
        // the unbinding the engine no longer reports the core as having an extrusion object.
        object->unbindCoreObject();
        EXPECT_FALSE(Vantrix3dAPI::installed()->isExtrusionObject(core));
        object->deleteObject();
        core->destroyNow();
    }
    Vantrix3dAPI::install(engineBefore);
}

TEST_F(ExtrusionTree, ATwoLaneTracksLanesLieHalfThePitchToEitherSide) {
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    std::uint32_t message = 0;
    // The pitch is the distance between the lanes, so 0.8 puts each of them 0.4 from the path. It
    // is set before the link and the curve, from which the lanes are generated.
    ASSERT_TRUE(track->setPitch(0.8, message));
    ExtrusionObject* object = ExtrusionObject::createExtrusionClassFromScratch(top);
    object->linkCoreObject(track, false);
    object->setSegments(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 3, 0}}));
    const auto* paths = static_cast<const AttrIndexedAnimations*>(
        object->attribute(GraphObject::muAniPathsAttribute));
    const NamedPointList* laneA = paths->getAnimation("A");
    const NamedPointList* laneB = paths->getAnimation("B");
    ASSERT_NE(laneA, nullptr);
    ASSERT_NE(laneB, nullptr);
    // A runs along the path on its right, B back on its left.
    EXPECT_EQ(laneA->points.front(), (std::vector<double>{0, -0.4, 0, 0, 0, 0, 0, -99.99}));
    EXPECT_EQ(laneA->points.back(), (std::vector<double>{3, -0.4, 0, 0, 0, 0, 0, -99.99}));
    EXPECT_EQ(laneB->points.front(), (std::vector<double>{3, 0.4, 0, 0, 0, 0, 0, -99.99}));
    EXPECT_EQ(laneB->points.back(), (std::vector<double>{0, 0.4, 0, 0, 0, 0, 0, -99.99}));
    EXPECT_TRUE(object->isGeneratedAnimationPathName("A"));
    EXPECT_TRUE(object->isGeneratedAnimationPathName("B"));
    // The two lanes take the place of the single path Default that an unlinked conveyor has, so
    // that name is no longer a generated one.
    EXPECT_FALSE(object->isGeneratedAnimationPathName("Default"));
    object->unbindCoreObject();
    track->destroyNow();
}

TEST_F(ExtrusionTree, TheConnectionPointsAreThePathsEndsAndTheMiddlesOfTheLongSides) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(top);
    conveyor->setWidth(0.6);
    conveyor->setBaseHeight(0.5);
    conveyor->setSegments(bentPath());
    struct Case {
        int type;
        DCoordinate3d point;
    };
    // The chord from (0, 0) to (3, -2); its left normal is (2, 3) / sqrt(13), and the belt
    // reaches half the width to each side.
    const double s = 0.3 / std::sqrt(13.0);
    // The middles are those of the chord, not of the arc. The chord's middle is (1.5, -1) and s is
    // about 0.083, so sideHighY lies near (1.67, -0.75) and sideLowY near (1.33, -1.25). The ends
    // are the path's own first and last points.
    const Case cases[] = {
        {GraphObject::sideLowX, {0, 0, 0.5}},
        {GraphObject::sideHighX, {3, -2, 0.5}},
        {GraphObject::sideHighY, {1.5 + 2 * s, -1 + 3 * s, 0.5}},
        {GraphObject::sideLowY, {1.5 - 2 * s, -1 - 3 * s, 0.5}},
    };
    // The reference point and the extent are reached by different methods and must agree in x and
    // y for each side.
    for (const Case& c : cases) {
        const DCoordinate3d point = conveyor->getReferencePoint(c.type, false, nullptr);
        EXPECT_NEAR(point.x, c.point.x, 1e-3) << c.type;
        EXPECT_NEAR(point.y, c.point.y, 1e-3) << c.type;
        EXPECT_NEAR(point.z, c.point.z, 1e-3) << c.type;
        const GraphObject::Extent extent = conveyor->getExtent(c.type, false);
        EXPECT_NEAR(extent.x, c.point.x, 1e-3) << c.type;
        EXPECT_NEAR(extent.y, c.point.y, 1e-3) << c.type;
    }
}

// Extrusion objects of older texts: each fixture holds the object's block.
class LegacyExtrusionText : public ExtrusionTree {
protected:
    // The tree that was read goes first, because the base class compares the number of live
    // objects at its end. A test that has already deleted its tree sets fresh to null, which skips
    // the deletion here.
    void TearDown() override {
        currentRoot = top;
        if (fresh)
            fresh->deleteObject();
        ExtrusionTree::TearDown();
    }
    // The returned reference points into the tree held by fresh and is good only until that tree
    // is deleted. The version given goes into the header, and so decides which conversions the
    // reader applies. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    const ExtrusionObject& readFixture(const char* name, const std::string& common) {
        std::ifstream in(std::filesystem::path(KORVANT_FIXTURES) / "extrusion-legacy" / name);
        EXPECT_TRUE(in) << name;
        std::stringstream block;
        block << in.rdbuf();
        KeywordTextFile file;
        file.writeText(textHeader(common) + "\nRoot {\n" + block.str() + "}\n");
        fresh = readRootBlock(file);
        EXPECT_NE(fresh->firstChild(), nullptr);
        EXPECT_TRUE(fresh->firstChild() &&
                    fresh->firstChild()->isMemberOf(ExtrusionObject::myClass));
        return *static_cast<const ExtrusionObject*>(fresh->firstChild());
    }
    static std::vector<int> kinds(const ExtrusionObject& object) {
        std::vector<int> found;
        for (const ExtrusionConfiguration& element : object.configuration())
            found.push_back(element.configurationType);
        return found;
    }

    GraphObject* fresh = nullptr;
};

TEST_F(LegacyExtrusionText, TwoChutesOfAnOlderFileEndAsKindOneAndTheirSpanOfOneIsTheWidth) {
    const ExtrusionObject& chutes = readFixture("two-chutes.txt", "1.6.6.0");
    EXPECT_EQ(kinds(chutes), (std::vector<int>{1, 1}));
    EXPECT_DOUBLE_EQ(chutes.width(), 1.0);
    // Profiles are stored for a belt of width 1, centred on the path, so their edges are at -0.5
    // and 0.5.
    EXPECT_DOUBLE_EQ(chutes.configuration()[0].profile.front().x, -0.5);
    EXPECT_DOUBLE_EQ(chutes.configuration()[1].profile[1].x, 0.5);
}

TEST_F(LegacyExtrusionText, TheSameConfigurationOfTodayIsReadAsItStands) {
    for (const char* common : {"1.6.6.8", "0.0.0.0"}) {
        const ExtrusionObject& chutes = readFixture("two-chutes-current.txt", common);
        EXPECT_EQ(kinds(chutes), (std::vector<int>{2, 2})) << common;
        currentRoot = top;
        fresh->deleteObject();
        // Each pass reads a tree of its own. Clearing fresh keeps TearDown from deleting the last
        // one a second time.
        fresh = nullptr;
    }
}

TEST_F(LegacyExtrusionText, AnOlderFrameTwoMetresWideIsRescaledToUnitWidth) {
    const ExtrusionObject& wide = readFixture("two-metre-frame.txt", "1.6.6.0");
    // The width moves to the object and the coordinates are divided by it: a point 1 from the
    // middle becomes 1 / 2 = 0.5. The rollers' offsets are scaled in the same way.
    EXPECT_DOUBLE_EQ(wide.width(), 2.0);
    // The frame's kind 2 became 0; the rollers' 15 became 14.
    EXPECT_EQ(kinds(wide), (std::vector<int>{0, 14}));
    const ExtrusionConfiguration& frame = wide.configuration()[0];
    for (const DCoordinate2d& point : frame.profile)
        EXPECT_DOUBLE_EQ(std::fabs(point.x), 0.5);
    const ExtrusionConfiguration& rollers = wide.configuration()[1];
    EXPECT_DOUBLE_EQ(rollers.startOffset, -0.5);
    EXPECT_DOUBLE_EQ(rollers.endOffset, 0.5);
}

TEST_F(LegacyExtrusionText, AnOlderCurveGivesTheBaseHeightAndTheOffsetAndRotationGoToday) {
    const ExtrusionObject& old = readFixture("old-curve.txt", "1.3.0.0");
    EXPECT_DOUBLE_EQ(old.baseHeight(), 0.4);
    ASSERT_EQ(old.segments().count(), 2);
    // The start segment is all zeros after reading, because its height of 0.4 now lives in the
    // base height. The path then gets it back as z, as its end at (3, 0, 0.4) shows.
    EXPECT_EQ(old.segments()[0], (PolycurveSegment{0, 0, 0, 0}));
    EXPECT_EQ(old.segments()[1], (PolycurveSegment{0, 0, 3, 0}));
    EXPECT_EQ(old.pathPoints().back(), (DCoordinate3d{3, 0, 0.4}));
    EXPECT_EQ(static_cast<const Attribute_Vector*>(
                  old.attribute(ExtrusionObject::animationOffsetAttribute))
                  ->value(),
              (std::vector<double>{0, 0, 0.25}));
    // The older automatic-graphics switch is ignored: the class's is on.
    EXPECT_TRUE(
        static_cast<const Attribute_Bool*>(old.attribute(GraphObject::autoGraphicsActiveAttribute))
            ->value());
    EXPECT_DOUBLE_EQ(
        static_cast<const Attribute_Rotation*>(old.attribute(GraphObject::rotationAttribute))
            ->value()
            .angle,
        0.0);
}

TEST_F(LegacyExtrusionText, ARotationOfVersionOnePointFourPointZeroPointOneOrLaterIsReadAsUsual) {
    const ExtrusionObject& old = readFixture("old-curve.txt", "1.4.0.1");
    EXPECT_DOUBLE_EQ(
        static_cast<const Attribute_Rotation*>(old.attribute(GraphObject::rotationAttribute))
            ->value()
            .angle,
        1.5);
    // From 1.6.7.0 on the start segment is relative: below it, the height still moves over.
    EXPECT_DOUBLE_EQ(old.baseHeight(), 0.4);
}

} // namespace
