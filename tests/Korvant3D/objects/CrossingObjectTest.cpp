// The 3D object of crossings and converters: a new class's arms and elements, the graphic swept
// from the arms, connection points at the arms' outer ends, the box round the arms, the MU paths
// of a core crossing of tracks and of a converter, the text it is stored as, and the keywords of
// older texts.
#include "Korvant3D/objects/CrossingObject.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/objects/ClassFromScratch.h"
#include "Korvant3D/objects/ConnectorEnd.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Paths = CrossingObject::Paths;

// A crossing of four arms of 1.5 m round a centre piece of 1 m along x: arm 1 to +y, 2 to -x,
// 3 to +x, 4 to -y, as two clicks make them of a new crossing.
const Paths fourArms{{{-0.5, 0, 0}, {0.5, 0, 0}},
                     {{0, 2, 0}, {0, 0.5, 0}},
                     {{-2, 0, 0}, {-0.5, 0, 0}},
                     {{2, 0, 0}, {0.5, 0, 0}},
                     {{0, -2, 0}, {0, -0.5, 0}}};

// The label is printed with a failure, because many calls sit in loops where the line alone does
// not tell the case.
void expectPointNear(const DCoordinate3d& actual, const DCoordinate3d& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// A path entry holds more numbers than a position, eight in the lanes below. This takes out the
// point alone for comparing.
DCoordinate3d at(const std::vector<double>& entry) {
    return pointOfEntry(entry);
}

// Holds one crossing class under a root of its own. A test may bind a core object to it, and the
// kind of that object decides which MU paths the crossing makes.
class CrossingTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the root is made, so the root and everything under it must be gone again by
        // the end of TearDown.
        liveAtStart = GraphObject::liveObjectCount();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = top;
        crossing = CrossingObject::createCrossingClassFromScratch(top);
    }
    void TearDown() override {
        // The link is undone while both partners still exist. After that the 3D tree goes first
        // and the core objects follow.
        if (crossing->coreObject())
            crossing->unbindCoreObject();
        // A test that read a text may have left another root current, so it is set back before the
        // tree is deleted.
        currentRoot = top;
        top->deleteObject();
        for (NwObj* core : cores)
            core->destroyNow();
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // Creates the core object and links the crossing to it. It is noted in cores first, so
    // TearDown destroys it however the test ends.
    template <class Core> Core* bindTo() {
        auto* core = new Core(nullptr, NwObj::modeDerive);
        cores.push_back(core);
        crossing->linkCoreObject(core, false);
        return core;
    }
    // Gives null when the crossing has no path of that name, which several tests use to show that
    // nothing was generated.
    const NamedPointList* muPath(const char* name) const {
        return static_cast<const AttrIndexedAnimations*>(
                   crossing->attribute(GraphObject::muAniPathsAttribute))
            ->getAnimation(name);
    }
    // The data version goes in before the header's last character. Tests of older texts pass an
    // older version here.
    static std::string textHeader(const std::string& common = "1.7.1.1") {
        std::string header = KeywordTextFile::header("18.0.0");
        header.insert(header.size() - 1, " Common: " + common);
        return header;
    }

    int liveAtStart = 0;
    GraphObject* top = nullptr;
    CrossingObject* crossing = nullptr;
    // Core objects made by the tests. They are not part of the 3D tree, so TearDown destroys them
    // one by one.
    std::vector<NwObj*> cores;
};

// The first path is the centre piece, and each later one is an arm written from its outer end to
// the centre: the arm at -x runs from -2 to -0.5.
TEST_F(CrossingTree, ANewClassHasACentrePieceTwoArmsAndOneElementInEachConfiguration) {
    EXPECT_EQ(
        crossing->paths(),
        (Paths{{{-0.5, 0, 0}, {0.5, 0, 0}}, {{-2, 0, 0}, {-0.5, 0, 0}}, {{2, 0, 0}, {0.5, 0, 0}}}));
    for (const ExtrusionConfigurationList* elements :
         {&crossing->shanksConfiguration(), &crossing->plateConfiguration()}) {
        ASSERT_EQ(elements->size(), 1u);
        EXPECT_EQ(elements->front().name, "ExtrusionGroup1");
        EXPECT_NEAR(ExtrusionConfiguration::profileWidth(elements->front().profile), 1.0, 1e-9);
    }
    EXPECT_TRUE(static_cast<const Attribute_Bool*>(
                    crossing->attribute(GraphObject::autoGraphicsActiveAttribute))
                    ->value());
    // The attributes must be found under these names, since a lookup by name has to lead to the
    // same index as the constant.
    EXPECT_EQ(crossing->lookupAttributeIndex("ExtPaths"), CrossingObject::extPathsAttribute);
    EXPECT_EQ(crossing->lookupAttributeIndex("AnimationOffset"),
              CrossingObject::animationOffsetAttribute);
    EXPECT_EQ(crossing->lookupAttributeIndex("AniRotationAxis"),
              StationaryObject::aniRotationAxisAttribute);
}

TEST_F(CrossingTree, TheGraphicHasTheCentrePieceAndEveryArmEachInAGroupOfItsOwn) {
    // The group is fetched once and used again after the arms change, so rebuilding has to fill
    // this same group and not replace it.
    KvGraphic* group = crossing->getGeneratedGroup(0);
    ASSERT_NE(group, nullptr);
    crossing->ensureDefaultGraphics();
    ASSERT_EQ(group->numChildren(), 3);
    JtBBox box;
    ASSERT_TRUE(crossing->getGraphicsBox(box));
    // The arms reach from -2 to 2 along x; the element is a metre wide and 0.2 high, below the
    // path.
    EXPECT_NEAR(box.min[0], -2, 1e-6);
    EXPECT_NEAR(box.max[0], 2, 1e-6);
    EXPECT_NEAR(box.min[1], -0.5, 1e-6);
    EXPECT_NEAR(box.max[1], 0.5, 1e-6);
    EXPECT_NEAR(box.min[2], -0.2, 1e-6);
    EXPECT_NEAR(box.max[2], 0, 1e-6);

    // Setting the paths only marks the graphic as out of date; ensureDefaultGraphics does the
    // rebuilding. The centre piece and four arms then give five children.
    crossing->setPaths(fourArms);
    EXPECT_FALSE(crossing->defaultGraphicValid());
    crossing->ensureDefaultGraphics();
    ASSERT_EQ(group->numChildren(), 5);
    ASSERT_TRUE(crossing->getGraphicsBox(box));
    EXPECT_NEAR(box.min[1], -2, 1e-6);
    EXPECT_NEAR(box.max[1], 2, 1e-6);
}

TEST_F(CrossingTree, AnInstanceFollowsItsClasssArmsUntilItHasArmsOfItsOwn) {
    CrossingObject* instance = CrossingObject::createCrossingObject(top, crossing, 0);
    ASSERT_TRUE(instance->isMemberOf(CrossingObject::myClass));
    // Built once so that the instance's graphic is valid. The invalid state checked below can then
    // only come from the change to its class.
    instance->ensureDefaultGraphics();
    crossing->setPaths(fourArms);
    EXPECT_EQ(instance->paths(), fourArms);
    EXPECT_FALSE(instance->defaultGraphicValid());
    instance->ensureDefaultGraphics();
    EXPECT_EQ(instance->getGeneratedGroup(0)->numChildren(), 5);

    // One arm fewer than the class has, so the two lists differ and an inherited value would be
    // noticed.
    Paths own = fourArms;
    own.pop_back();
    instance->setPaths(own);
    // Setting the class's paths again must not reach the instance any more, now that it has its
    // own.
    crossing->setPaths(fourArms);
    EXPECT_EQ(instance->paths(), own);
}

TEST_F(CrossingTree, AnArmOfNoLengthIsLeftOutOfTheGraphic) {
    Paths paths = fourArms;
    // Arm 2 starts and ends at the centre piece, which leaves nothing to sweep.
    paths[2] = {{-0.5, 0, 0}, {-0.5, 0, 0}};
    crossing->setPaths(paths);
    crossing->ensureDefaultGraphics();
    KvGraphic* group = crossing->getGeneratedGroup(0);
    // The count stays at five: the arm keeps its group, although nothing is drawn for it.
    ASSERT_EQ(group->numChildren(), 5);
    JtBBox box;
    ASSERT_TRUE(crossing->getGraphicsBox(box));
    // With arm 2 gone the graphic ends at x = -0.5, where it reached -2 before. That edge belongs
    // to the centre piece and the half metre of width of the arms along y.
    EXPECT_NEAR(box.min[0], -0.5, 1e-6);
}

TEST_F(CrossingTree, TheConnectionPointsAreTheArmsOuterEndsOrTheBoxWhileTheArmIsMissing) {
    crossing->ensureDefaultGraphics();
    const JtBBox box = crossing->getBoundingBox(false);
    struct Case {
        int type;
        DCoordinate3d point;
    };
    // Each side constant stands for one arm: sideHighX for arm 1, sideLowY for arm 2, sideLowX for
    // arm 3 and sideHighY for arm 4. A new class has two arms, so the last two sides fall back to
    // a point of the bounding box.
    const Case threePaths[] = {
        {GraphObject::sideHighX, {-2, 0, 0}},
        {GraphObject::sideLowY, {2, 0, 0}},
        {GraphObject::sideLowX,
         GraphObject::referencePointOfBox(box, GraphObject::sideLowX, nullptr)},
        {GraphObject::sideHighY,
         GraphObject::referencePointOfBox(box, GraphObject::sideHighY, nullptr)},
    };
    for (const Case& c : threePaths)
        expectPointNear(crossing->getReferencePoint(c.type, false, nullptr), c.point,
                        std::to_string(c.type).c_str());

    crossing->setPaths(fourArms);
    // The same assignment with all four arms. The constants name an arm and not a direction: arm 3
    // at x = 2 answers to sideLowX.
    const Case fivePaths[] = {
        {GraphObject::sideLowX, {2, 0, 0}},
        {GraphObject::sideHighX, {0, 2, 0}},
        {GraphObject::sideHighY, {0, -2, 0}},
        {GraphObject::sideLowY, {-2, 0, 0}},
    };
    for (const Case& c : fivePaths) {
        expectPointNear(crossing->getReferencePoint(c.type, false, nullptr), c.point,
                        std::to_string(c.type).c_str());
        // The extent has the same x and y as the point here, because the crossing has no scale of
        // its own.
        const GraphObject::Extent extent = crossing->getExtent(c.type, false);
        EXPECT_DOUBLE_EQ(extent.x, c.point.x) << c.type;
        EXPECT_DOUBLE_EQ(extent.y, c.point.y) << c.type;
    }
}

TEST_F(CrossingTree, TheEndsOfConnectorsMeetTheArmsOuterEndsWhereverTheCrossingStands) {
    // Entrance meets arm 3, exit arm 1, left arm 4 and right arm 2. With the crossing at (10, 5,
    // 0.5), the entrance is at 10 + 2 = 12 in x and the exit at 5 + 2 = 7 in y.
    crossing->setPaths(fourArms);
    static_cast<Attribute_Coordinate*>(crossing->attribute(GraphObject::positionAttribute))
        ->set({10, 5, 0.5});
    struct Case {
        std::int32_t kind;
        DCoordinate3d point;
    };
    const Case cases[] = {
        {ConnectorEnd::entrance, {12, 5, 0.5}},
        {ConnectorEnd::exit, {10, 7, 0.5}},
        {ConnectorEnd::left, {10, 3, 0.5}},
        {ConnectorEnd::right, {8, 5, 0.5}},
    };
    for (const Case& c : cases) {
        ConnectorEnd end;
        end.set(crossing, c.kind, nullptr);
        expectPointNear(end.endPosition(ConnectorEnd::leavingSide, nullptr), c.point,
                        ConnectorEnd::keywordOf(c.kind));
    }
}

TEST_F(CrossingTree, ConnectionPointsFollowTheScaleTheExtentDoesNot) {
    // Arm 1 ends at x = -2. Scaled by 2 its connection point is at -4, while the extent stays at
    // the unscaled -2.
    static_cast<Attribute_Coordinate*>(crossing->attribute(GraphObject::scaleAttribute))
        ->set({2, 3, 1});
    expectPointNear(crossing->getReferencePoint(GraphObject::sideHighX, false, nullptr), {-4, 0, 0},
                    "exit");
    EXPECT_DOUBLE_EQ(crossing->getExtent(GraphObject::sideHighX, false).x, -2);
}

TEST_F(CrossingTree, TheBoxSpansHalfAMetreToEitherSideOfTheArmsOuterEnds) {
    crossing->ensureDefaultGraphics();
    JtBBox box;
    // Measured with the identity matrix, so the box is in the crossing's own coordinates.
    crossing->getBoundingBoxIn(GraphObject::Matrix4(), box);
    EXPECT_NEAR(box.min[0], -2, 1e-9);
    EXPECT_NEAR(box.max[0], 2, 1e-9);
    EXPECT_NEAR(box.min[1], -0.5, 1e-9);
    EXPECT_NEAR(box.max[1], 0.5, 1e-9);
    // The height comes from the swept element, which hangs 0.2 below the path, and is checked with
    // the same looser tolerance as the graphic's box.
    EXPECT_NEAR(box.min[2], -0.2, 1e-6);
    EXPECT_NEAR(box.max[2], 0, 1e-6);
}

// All four arms are there, so the missing core object is the only reason that no path exists.
TEST_F(CrossingTree, AnUnboundCrossingMakesNoMUPaths) {
    crossing->setPaths(fourArms);
    EXPECT_EQ(muPath("Default"), nullptr);
    EXPECT_EQ(muPath("Crossing00"), nullptr);
}

// The twenty lanes: in on each arm, the turns and straight on across the centre, out on the arm
// ahead; each lies half the pitch of 1 m to the right of its travel, so that every lane from the
// centre begins where the lane in ended and ends where a lane out begins. On a centre of a metre
// the right turn is no more than that point.
TEST_F(CrossingTree, ACoreCrossingOfTracksHasTwentyLanesThatJoinUp) {
    // Five lanes belong to each of the four directions d, numbered from 5 * d: in, left, straight,
    // right and out. Crossing05 is thus the lane in of the second direction and Crossing09 its
    // lane out. The link is made before the arms are set, so the lanes are generated for the four
    // arms.
    bindTo<NwCrossing>();
    crossing->setPaths(fourArms);
    // In on arm 3 (from +x, travelling along -x): its right is +y.
    const NamedPointList* in = muPath("Crossing00");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->points.size(), 2u);
    // Arm 3 runs from (2, 0, 0) to (0.5, 0, 0). Half the pitch to the right adds 0.5 in y to both
    // points.
    expectPointNear(at(in->points.front()), {2, 0.5, 0}, "in");
    expectPointNear(at(in->points.back()), {0.5, 0.5, 0}, "in");
    EXPECT_EQ(in->points.front().size(), 8u);
    EXPECT_DOUBLE_EQ(in->points.front()[7], -99.99);
    // Straight on, and out on arm 2 at -x.
    expectPointNear(at(muPath("Crossing02")->points.back()), {-0.5, 0.5, 0}, "straight");
    expectPointNear(at(muPath("Crossing04")->points.back()), {-2, 0.5, 0}, "out");
    // Turning left from -x travel leads out on arm 4 at -y, right on arm 1 at +y.
    expectPointNear(at(muPath("Crossing01")->points.back()), {-0.5, -0.5, 0}, "left");
    expectPointNear(at(muPath("Crossing03")->points.back()), {0.5, 0.5, 0}, "right");

    // The starts of all four lanes out are gathered first, as a turn may end at any of them.
    std::vector<DCoordinate3d> laneOutStarts;
    for (int d = 0; d < 4; ++d)
        laneOutStarts.push_back(at(muPath(CrossingObject::laneName(5 * d + 4).c_str())->points[0]));
    for (int d = 0; d < 4; ++d) {
        const NamedPointList* entry = muPath(CrossingObject::laneName(5 * d).c_str());
        ASSERT_NE(entry, nullptr) << d;
        for (int k = 1; k <= 3; ++k) {
            const std::string name = CrossingObject::laneName(5 * d + k);
            const NamedPointList* lane = muPath(name.c_str());
            ASSERT_NE(lane, nullptr) << name;
            expectPointNear(at(lane->points.front()), at(entry->points.back()), name.c_str());
            // The right turn has no length here, and dividing by that length would give values
            // that are not finite.
            for (const std::vector<double>& point : lane->points)
                EXPECT_TRUE(std::all_of(point.begin(), point.end(), [](double value) {
                    return std::isfinite(value);
                })) << name;
            const DCoordinate3d end = at(lane->points.back());
            // It is enough that some lane out begins here; which one belongs to which turn is
            // fixed by the single checks above. Only x and y are compared.
            EXPECT_TRUE(std::any_of(laneOutStarts.begin(), laneOutStarts.end(),
                                    [&end](const DCoordinate3d& start) {
                                        return std::hypot(start.x - end.x, start.y - end.y) < 1e-9;
                                    }))
                << name;
        }
    }
    EXPECT_TRUE(crossing->isGeneratedAnimationPathName("Default"));
    EXPECT_TRUE(crossing->isGeneratedAnimationPathName("Crossing19"));
    // Twenty lanes end at number 19, so 20 is no generated name. "Cross" is refused as well while
    // the core object is a crossing of tracks; a converter accepts it.
    EXPECT_FALSE(crossing->isGeneratedAnimationPathName("Crossing20"));
    EXPECT_FALSE(crossing->isGeneratedAnimationPathName("Cross"));
}

TEST_F(CrossingTree, ACrossingOfTracksLackingAnArmHasNoLanes) {
    bindTo<NwCrossing>();
    // Leaves out the last path, arm 4. With three arms no lanes are made at all, not even those
    // between the arms that exist.
    crossing->setPaths(Paths(fourArms.begin(), fourArms.end() - 1));
    EXPECT_EQ(muPath("Crossing00"), nullptr);
}

TEST_F(CrossingTree, TheAnimationOffsetMovesTheLanesButDoesNotRegenerateThem) {
    bindTo<NwCrossing>();
    crossing->setPaths(fourArms);
    auto& offset = *static_cast<Attribute_Coordinate*>(
        crossing->attribute(CrossingObject::animationOffsetAttribute));
    // The value is stored, but the lanes keep their height of 0 until something else causes them
    // to be made anew.
    offset.set({0, 0, 0.7});
    expectPointNear(at(muPath("Crossing00")->points.front()), {2, 0.5, 0}, "not yet");
    // Changing this attribute regenerates the lanes, and only then does the offset lift them to z
    // = 0.7.
    static_cast<Attribute_Bool*>(crossing->attribute(CrossingObject::aniGravityModeAttribute))
        ->set(true);
    expectPointNear(at(muPath("Crossing00")->points.front()), {2, 0.5, 0.7}, "with the offset");
}

TEST_F(CrossingTree, AConverterHasItsPathAcrossTheCentreAndThePathCross) {
    bindTo<NwConverter>();
    // The centre piece with arms 1 and 2, which stand at a right angle: the path comes in from +y,
    // passes the middle and leaves towards -x.
    crossing->setPaths(Paths(fourArms.begin(), fourArms.begin() + 3));
    const NamedPointList* across = muPath("Default");
    ASSERT_NE(across, nullptr);
    ASSERT_EQ(across->points.size(), 3u);
    expectPointNear(at(across->points[0]), {0, 2, 0}, "arm 1");
    expectPointNear(at(across->points[1]), {0, 0, 0}, "middle");
    expectPointNear(at(across->points[2]), {-2, 0, 0}, "arm 2");
    const NamedPointList* cross = muPath("Cross");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->points.size(), 5u);
    // The same name is refused for a crossing of tracks above, so the answer depends on the core
    // object bound to the crossing.
    EXPECT_TRUE(crossing->isGeneratedAnimationPathName("Cross"));
}

TEST_F(CrossingTree, TheCoreCrossingOfTracksGetsACrossingObjectMadeFromScratch) {
    auto* core = new NwCrossing(nullptr, NwObj::modeDerive);
    // Noted so that TearDown destroys it. The 3D object is made under the current root and is
    // deleted together with top.
    cores.push_back(core);
    GraphObject* made = ClassFromScratch::createFor(*core);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isMemberOf(CrossingObject::myClass));
    EXPECT_EQ(made->parent(), top);
}

// Comparing the two texts covers whatever is written, also values without a check of their own
// here. The paths and both configurations are compared directly as well, so a difference there is
// easier to find.
TEST_F(CrossingTree, ACrossingReadBackWritesTheSameText) {
    crossing->setName("Cross");
    crossing->setPaths(fourArms);
    KeywordTextFile first;
    const std::string written = writeRootBlock(first, *top);
    first.writeText(textHeader() + written);
    GraphObject* fresh = readRootBlock(first);
    ASSERT_NE(fresh->firstChild(), nullptr);
    ASSERT_TRUE(fresh->firstChild()->isMemberOf(CrossingObject::myClass)) << written;
    const auto* readBack = static_cast<const CrossingObject*>(fresh->firstChild());
    EXPECT_EQ(readBack->paths(), fourArms);
    EXPECT_EQ(readBack->shanksConfiguration(), crossing->shanksConfiguration());
    EXPECT_EQ(readBack->plateConfiguration(), crossing->plateConfiguration());
    KeywordTextFile second;
    EXPECT_EQ(writeRootBlock(second, *fresh), written);
    // The root goes back to the first tree before the read one is deleted, so currentRoot does not
    // point at a deleted object.
    currentRoot = top;
    fresh->deleteObject();
}

// Crossings of older texts: each fixture holds the object's block.
class LegacyCrossingText : public CrossingTree {
protected:
    // The read tree is deleted before the base class counts the live objects, or it would be
    // reported as left over.
    void TearDown() override {
        currentRoot = top;
        if (fresh)
            fresh->deleteObject();
        CrossingTree::TearDown();
    }
    // Null when the text holds no crossing.
    const CrossingObject* readFixture(const char* name) {
        // Wraps the fixture's block in a root and a header with an older data version, which makes
        // the text a whole model. The crossing returned belongs to the read tree and lives until
        // TearDown.
        std::ifstream in(std::filesystem::path(KORVANT_FIXTURES) / "crossing-legacy" / name);
        EXPECT_TRUE(in) << name;
        std::stringstream block;
        block << in.rdbuf();
        KeywordTextFile file;
        file.writeText(textHeader("1.5.0.0") + "\nRoot {\n" + block.str() + "}\n");
        fresh = readRootBlock(file);
        // Only the first object of the text is looked at, and its type is tested before the cast.
        GraphObject* read = fresh->firstChild();
        return read && read->isMemberOf(CrossingObject::myClass)
                   ? static_cast<const CrossingObject*>(read)
                   : nullptr;
    }

    GraphObject* fresh = nullptr;
};

TEST_F(LegacyCrossingText, AStraightPathBecomesACentrePieceOfAMetreWithAnArmAtEitherEnd) {
    const CrossingObject* old = readFixture("straight-path.txt");
    ASSERT_NE(old, nullptr);
    // The centre piece takes the middle metre, from -0.5 to 0.5, and each arm covers the remaining
    // half metre out to -1 or 1.
    EXPECT_EQ(
        old->paths(),
        (Paths{{{-0.5, 0, 0}, {0.5, 0, 0}}, {{-1, 0, 0}, {-0.5, 0, 0}}, {{1, 0, 0}, {0.5, 0, 0}}}));
    EXPECT_EQ(static_cast<const Attribute_Coordinate*>(
                  old->attribute(CrossingObject::animationOffsetAttribute))
                  ->value(),
              (DCoordinate3d{0, 0, 0.25}));
}

TEST_F(LegacyCrossingText, AProfileOfOlderTextsIsTheFirstElementOfBothConfigurations) {
    const CrossingObject* old = readFixture("profile.txt");
    ASSERT_NE(old, nullptr);
    // Has to stop the test when the list is empty, because front is called on it below.
    ASSERT_FALSE(old->shanksConfiguration().empty());
    // One profile in the text fills both lists alike, so the checks of width and height on the
    // first one hold for the other too.
    EXPECT_EQ(old->shanksConfiguration(), old->plateConfiguration());
    const ProfileContour& profile = old->shanksConfiguration().front().profile;
    EXPECT_NEAR(ExtrusionConfiguration::profileWidth(profile), 0.8, 1e-9);
    EXPECT_NEAR(ExtrusionConfiguration::profileHeight(profile), 0.1, 1e-9);
}

} // namespace
