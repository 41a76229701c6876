// The graphics members of "_3D", run as methods against the engine: graphic groups, the solids
// and sets put into them, single graphics by their paths, and the 3D children an index path
// reaches.
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/GraphicPath.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"
#include "tests/support/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The tests paste a member call into script text behind .Press._3D, run it through the fixture and
// check the text that comes back, often beside what the facade reports for press3D. Script and
// facade act on the same 3D object, so a state set on one side can be read on the other. A
// statement that succeeds answers with an empty string and a refused one with its message. A null
// group name selects the default group, and places in a group count from 1.
class Access3DGraphics : public EngineModelTest {
protected:
    // The order matters: the 3D object is made last, from the Press object and after the engine
    // has started. If the start fails, the fatal assertion leaves SetUp with press3D still null,
    // and the test body is not run.
    void SetUp() override {
        EngineModelTest::SetUp();
        press = object(root, "Press");
        ASSERT_TRUE(startEngine());
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
    }

    // The call's answer as the type.
    std::string call(const std::string& member, const char* type) {
        // The first script line declares the result type and the second returns the member, so
        // call("NumObjects", "integer") runs "-> integer" and then "return .Press._3D.NumObjects".
        // The member text is pasted in unchanged, which lets callers append an index or chain a
        // further member.
        return run(std::string("-> ") + type + "\nreturn .Press._3D." + member);
    }
    // Runs the member as a bare statement with no result type. This suits both members that return
    // nothing and calls expected to be refused, whose message comes back as the answer.
    std::string perform(const std::string& member) { return run(".Press._3D." + member); }
    // The empty index path stands for the group itself, so only the graphics directly in it are
    // counted: two solids bundled into one group graphic count as 1. The path is fetched anew on
    // each call, so no reference to it is kept across a change.
    int count(const char* group = nullptr) {
        const GraphicPath& path = facade->getGraphicPath(press3D, std::vector<int>{}, group);
        return facade->countGraphics(press3D, path);
    }
    // Looks for a fragment, so the rest of a message may change freely. An empty answer contains
    // none of the expected words, so a call that succeeds when it should be refused still fails
    // the check.
    static bool says(const std::string& answer, const std::string& words) {
        return answer.find(words) != std::string::npos;
    }

    TestObject* press = nullptr;
    GraphObject* press3D = nullptr;
};

// One group passes through all its states in sequence, so each step relies on the ones before it.
// Changes made by script are checked on the facade or by a second script member, not by the answer
// of the call itself.
TEST_F(Access3DGraphics, AGroupIsAddedShownLockedRenamedAndDeleted) {
    // The arguments after the name are visible and internal, here false and true, as the two reads
    // below show. The fourth argument, left out here, is the lock, and without it the group starts
    // unlocked.
    EXPECT_EQ(perform("addGraphicGroup(\"Shell\", false, true)"), "");
    EXPECT_TRUE(facade->existsGraphicGroup(press3D, "Shell"));
    EXPECT_EQ(call("isGraphicGroupVisible(\"Shell\")", "boolean"), "false");
    EXPECT_EQ(call("isGraphicGroupInternal(\"Shell\")", "boolean"), "true");
    EXPECT_EQ(call("isGraphicGroupLocked(\"Shell\")", "boolean"), "false");
    EXPECT_EQ(perform("showGraphicGroup(\"Shell\")"), "");
    EXPECT_TRUE(facade->isGraphicGroupVisible(press3D, "Shell"));
    EXPECT_EQ(perform("setGraphicGroupExternal(\"Shell\")"), "");
    EXPECT_FALSE(facade->isGraphicGroupInternal(press3D, "Shell"));
    EXPECT_EQ(perform("lockGraphicGroup(\"Shell\")"), "");
    // The German member name must give the same answer as isGraphicGroupLocked.
    EXPECT_EQ(call("istGrafikgruppeGesperrt(\"Shell\")", "boolean"), "true");
    EXPECT_EQ(call("LockedGraphicGroups[1]", "string"), "Shell");
    EXPECT_EQ(perform("unlockGraphicGroup(\"Shell\")"), "");
    EXPECT_FALSE(facade->isGraphicGroupLocked(press3D, "Shell"));
    EXPECT_EQ(call("isGraphicGroupGenerated(\"Shell\")", "boolean"), "false");

    EXPECT_EQ(perform("renameGraphicGroup(\"Shell\", \"Hood\")"), "");
    EXPECT_FALSE(facade->existsGraphicGroup(press3D, "Shell"));
    // Other groups may stand earlier in the list, so the test reads the last entry, where the
    // renamed group is expected. Indices start at 1, which makes names.dim the last valid one.
    EXPECT_EQ(run("-> string\nvar names := .Press._3D.GraphicGroupNames\nreturn "
                  "names[names.dim]"),
              "Hood");
    EXPECT_EQ(perform("deleteGraphicGroup(\"Hood\")"), "");
    EXPECT_FALSE(facade->existsGraphicGroup(press3D, "Hood"));
}

TEST_F(Access3DGraphics, GroupNamesAndGroupsAreRefusedWithTheirMessages) {
    // The fourth argument locks the group at once. Shell also has to exist for the rows that add
    // it a second time or rename it.
    ASSERT_EQ(perform("addGraphicGroup(\"Shell\", true, false, true)"), "");
    EXPECT_TRUE(facade->isGraphicGroupLocked(press3D, "Shell"));
    // Each row carries a single fault, so its message has one possible cause: the rename to ".x"
    // starts from an existing group, and the rename of Nowhere uses a legal new name.
    const struct {
        const char* call;
        const char* words;
    } cases[] = {
        {"addGraphicGroup(\".hidden\", true, false)", "Illegal identifier \".hidden\""},
        {"addGraphicGroup(\"\", true, false)", "Illegal identifier"},
        {"addGraphicGroup(\"Shell\", true, false)", "already exists"},
        {"renameGraphicGroup(\"Shell\", \".x\")", "Illegal identifier \".x\""},
        {"renameGraphicGroup(\"Nowhere\", \"x\")", "'Nowhere' does not exist"},
        {"deleteGraphicGroup(\"Nowhere\")", "'Nowhere' does not exist"},
        {"hideGraphicGroup(\"Nowhere\")", "'Nowhere' does not exist"},
        {"isGraphicGroupVisible(\"Nowhere\")", "'Nowhere' does not exist"},
    };
    for (const auto& c : cases) {
        const std::string answer = perform(c.call);
        EXPECT_TRUE(says(answer, c.words)) << c.call << ": " << answer;
    }
    // The refused rename and the refused second add must leave the existing group in place.
    EXPECT_TRUE(facade->existsGraphicGroup(press3D, "Shell"));
    // A group the engine made cannot be renamed or deleted by a method.
    facade->getGraphicGroup(press3D, "Shell")->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_TRUE(says(perform("deleteGraphicGroup(\"Shell\")"),
                     "not allowed to modify the graphic group 'Shell'"));
    EXPECT_TRUE(says(perform("renameGraphicGroup(\"Shell\", \"Other\")"), "not allowed"));
    // A refusal has to come before any change, so the generated group still bears its old name
    // after both attempts.
    EXPECT_TRUE(facade->existsGraphicGroup(press3D, "Shell"));
}

TEST_F(Access3DGraphics, GroupListsAndContentAreReadAndSet) {
    ASSERT_EQ(perform("addGraphicGroup(\"A\", true, false)"), "");
    ASSERT_EQ(perform("addGraphicGroup(\"B\", true, false)"), "");
    // The list holds the names of the internal groups, and assigning it turns B, added as
    // external, into an internal one.
    EXPECT_EQ(run(".Press._3D.InternalGraphicGroups := makeArray(\"B\")"), "");
    EXPECT_TRUE(facade->isGraphicGroupInternal(press3D, "B"));
    EXPECT_FALSE(facade->isGraphicGroupInternal(press3D, "A"));
    EXPECT_EQ(call("InterneGraphiken[1]", "string"), "B");
    // Group names must be strings, so an array of integers is refused by its type before any name
    // is looked up.
    EXPECT_TRUE(says(run(".Press._3D.VisibleGraphicGroups := makeArray(1, 2)"), "array type"));
    // The assigned list is the complete set of visible groups, not an addition to it: B was added
    // visible and is hidden because the list leaves it out.
    EXPECT_EQ(run(".Press._3D.VisibleGraphicGroups := makeArray(\"A\")"), "");
    EXPECT_FALSE(facade->isGraphicGroupVisible(press3D, "B"));
    EXPECT_EQ(call("InheritGraphicVisibilities", "boolean"), "false");

    // The starting value is read rather than assumed, and the test assigns its opposite. If
    // content is shown at first, the script assigns false and the later read must answer "false".
    const bool shows = facade->doesShowContent(press3D);
    EXPECT_EQ(run(std::string(".Press._3D.ShowContent := ") + (shows ? "false" : "true")), "");
    EXPECT_NE(facade->doesShowContent(press3D), shows);
    EXPECT_EQ(call("InhaltAnzeigen", "boolean"), shows ? "false" : "true");
    // The outdated pair of flags carries the content display second.
    EXPECT_EQ(run(".Press._3D.Representation := makeArray(true, true)"), "");
    EXPECT_TRUE(facade->doesShowContent(press3D));
    EXPECT_EQ(call("Representation[2]", "boolean"), "true");
    EXPECT_TRUE(says(run(".Press._3D.Representation := makeArray(1, 2)"), "array type"));
    // The refused assignment must not disturb the value that the valid pair set just before.
    EXPECT_TRUE(facade->doesShowContent(press3D));
}

TEST_F(Access3DGraphics, SolidsGoIntoTheGroupAndBadMeasuresAreRefused) {
    // Letters need the fonts of an application.
    ASSERT_TRUE(UiApplication::ensure());
    // Counts are taken relative to this value because the default group may already hold graphics.
    // Each create member answers with the place of its new graphic, so starting from 0 the cuboid
    // gets 1, the frustum 2, the sphere 3 and the text 4.
    const int before = count();
    EXPECT_EQ(call("createCuboid(makeArray(0, 0, 0), makeArray(1, 2, 3))", "integer"),
              std::to_string(before + 1));
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(call("createConeFrustum(makeArray(1, 0, 0), 1, 0.5, 1)", "integer"),
              std::to_string(before + 2));
    EXPECT_EQ(call("createSphere(makeArray(0, 0, 1), 0.5)", "integer"), std::to_string(before + 3));
    // The value -1 is accepted as the third argument, while -2 is refused in the table below, so
    // the lower bound is not simply zero.
    EXPECT_EQ(call("createText(makeArray(0, 0, 0), \"A\", -1)", "integer"),
              std::to_string(before + 4));
    ASSERT_EQ(perform("addGraphicGroup(\"Extra\", true, false)"), "");
    // The optional last argument names the target group. Places are counted per group, so the
    // cylinder is number 1 in Extra however many graphics the default group holds, and the default
    // count stays the same.
    EXPECT_EQ(call("createCylinder(makeArray(0, 0, 0), 1, 2, \"Extra\")", "integer"), "1");
    EXPECT_EQ(count("Extra"), 1);
    EXPECT_EQ(count(), before + 4);

    // The argument numbers in the messages count the position as 1. An array of the wrong length
    // is reported as a size error, while one of the right length with a bad value is a range
    // error: makeArray(1, 1) against makeArray(1, 0, 1). For the frustum with two zeros the blame
    // falls on argument 3, so zero in argument 2 is not itself the fault.
    const struct {
        const char* call;
        const char* words;
    } refused[] = {
        {"createCone(makeArray(0, 0, 0), 0, 1)", "argument 2 is out of"},
        {"createCone(makeArray(0, 0, 0), 1, 0)", "argument 3 is out of"},
        {"createConeFrustum(makeArray(0, 0, 0), 0, 0, 1)", "argument 3 is out of"},
        {"createConeFrustum(makeArray(0, 0, 0), -1, 1, 1)", "argument 2 is out of"},
        {"createText(makeArray(0, 0, 0), \"A\", -2)", "argument 3 is out of"},
        {"createText(makeArray(0, 0, 0), \"\", 1)", "argument 2 is out of"},
        {"createCuboid(makeArray(0, 0, 0), makeArray(1, 0, 1))", "argument 2 is out of"},
        {"createCuboid(makeArray(0, 0), makeArray(1, 1, 1))", "array size"},
        {"createBox(makeArray(0, 0, 0), makeArray(1, 1))", "array size"},
        {"createSphere(makeArray(0, 0, 0), 1, \"Nowhere\")", "'Nowhere' does not exist"},
        {"createPicture(makeArray(0, 0, 0), \"p.png\", 4, makeArray(1, 1), true)",
         "argument 3 is out of"},
        {"createPicture(makeArray(0, 0, 0), \"p.png\", 1, makeArray(0, 0), true)",
         "argument 4 is out of"},
        {"importGraphics(makeArray(0, 0, 0), \"\", false, false)", "argument 2 is out of"},
    };
    for (const auto& c : refused) {
        const std::string answer = perform(c.call);
        EXPECT_TRUE(says(answer, c.words)) << c.call << ": " << answer;
    }
    // No refused call may leave a half-made graphic behind, in the default group or in the named
    // one.
    EXPECT_EQ(count(), before + 4);
    EXPECT_EQ(count("Extra"), 1);
}

TEST_F(Access3DGraphics, TextWithoutAnApplicationIsNoneRatherThanACrash) {
    // A process of its own, in which no application was made: letters cannot be measured.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child process starts the test program again and runs this test
    // from SetUp, so an application made by an earlier test does not exist there. Both conditions
    // are folded into the exit code, which is 0 only if there are no fonts and the answer is -1.
    // Leaving through _Exit skips destructors and exit handlers, so teardown cannot alter that
    // code.
    EXPECT_EXIT(
        std::_Exit(!UiApplication::hasFonts() &&
                           call("createText(makeArray(0, 0, 0), \"A\", 1)", "integer") == "-1"
                       ? 0
                       : 1),
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Access3DGraphics, APictureLiesOnAPlateOfItsSize) {
    const TempFolder folder;
    const std::string file = (folder / "sign.png").string();
    // Four by two pixels give a ratio of 2 to 1. The call with makeArray(2, -1) leaves one measure
    // open, and by that ratio it comes to 1.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    const int before = count();
    // One measure of 0 or less follows from the picture's proportions.
    EXPECT_EQ(call("createPicture(makeArray(0, 0, 0), \"" + file + "\", 2, makeArray(2, -1), true)",
                   "integer"),
              std::to_string(before + 1));
    // The sixth argument must hold measures above zero, as the refused call below shows with
    // makeArray(0, 0). That call also leaves out the seventh argument.
    EXPECT_EQ(call("createTiledPlate(makeArray(0, 0, 0), \"" + file +
                       "\", 1, makeArray(2, 2), false, makeArray(0.5, 0.5), 0.01)",
                   "integer"),
              std::to_string(before + 2));
    EXPECT_TRUE(says(perform("createTiledPlate(makeArray(0, 0, 0), \"" + file +
                             "\", 1, makeArray(2, 2), false, makeArray(0, 0))"),
                     "argument 6 is out of"));
    // A file without a picture makes nothing.
    EXPECT_EQ(call("createPicture(makeArray(0, 0, 0), \"" + (folder / "none.png").string() +
                       "\", 1, makeArray(1, 1), true)",
                   "integer"),
              "-1");
    // Only the two successful calls count; neither the refused plate nor the missing file adds a
    // graphic.
    EXPECT_EQ(count(), before + 2);
}

// The graphics come from the single object of an ".s3d" file: its groups replace the object's
// own. A file without such an object answers with the reason and changes nothing.
TEST_F(Access3DGraphics, TheGraphicsOfASavedObjectReplaceTheObjectsOwn) {
    const TempFolder folder;
    const std::string file = (folder / "drill.s3d").string();
    auto* drill = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    drill->setName("Drill");
    static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(drill, true);
    // The uneven measures 5, 2 and 3 make this box recognizable later by its extents, when the
    // loaded graphics are checked.
    ASSERT_EQ(facade->createPGCuboid(drill, nullptr, {0, 0, 0}, {5, 2, 3}), 1);
    facade->createGraphicGroup(drill, "Parts", true, false, false);
    ASSERT_EQ(facade->createPGCuboid(drill, "Parts", {6, 0, 0}, {1, 1, 1}), 1);
    // The object is written out and then deleted, so from here on its graphics can come only from
    // the file.
    ASSERT_TRUE(ObjectFile3D::saveObject3D(file, true, drill));
    drill->deleteObject();

    // Press gets two graphics of its own, so that a replacement, which leaves one, can be told
    // from an addition.
    ASSERT_NE(call("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1))", "integer"), "-1");
    ASSERT_NE(call("createSphere(makeArray(3, 0, 0), 1)", "integer"), "-1");
    // Taken after the drill is gone and just before the exchange, so an equal count afterwards
    // shows that the object loaded from the file was released again.
    const int live = GraphObject::liveObjectCount();
    EXPECT_EQ(call("exchangeGraphic(\"" + file + "\")", "boolean"), "true");
    EXPECT_EQ(count(), 1) << "the two graphics went for the drill's box";
    // A count of 1 does not say which graphic remained. The extents do: 5 in the first axis and 3
    // in the third fit the drill's box and not the unit cube made above.
    const JtBBox box = facade->getGraphicGroup(press3D, nullptr)->bBox();
    EXPECT_NEAR(box.max[0] - box.min[0], 5, 1e-6);
    EXPECT_NEAR(box.max[2] - box.min[2], 3, 1e-6);
    EXPECT_EQ(count("Parts"), 1);
    EXPECT_EQ(GraphObject::liveObjectCount(), live) << "the loaded object went";
    // Repeating the exchange under the German name, with the optional second argument, must still
    // leave one graphic, so a second load replaces the first instead of adding to it.
    EXPECT_EQ(call("tauscheGrafikAus(\"" + file + "\", true)", "boolean"), "true");
    EXPECT_EQ(count(), 1);

    const std::string missing = (folder / "none.s3d").string();
    // The file is missing, so the answer names the reason, and both groups keep what the earlier
    // exchange put there.
    EXPECT_TRUE(says(perform("exchangeGraphic(\"" + missing + "\")"), "holds no 3D object"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count("Parts"), 1);
}

TEST_F(Access3DGraphics, AGeneratedGroupTakesNoNewGraphicsButMaterials) {
    ASSERT_EQ(perform("addGraphicGroup(\"Made\", true, false)"), "");
    // The cuboid has to go in before the flag is set, because a generated group refuses new
    // graphics. It also gives the name and material calls below a graphic that exists at place 1.
    ASSERT_EQ(call("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1), \"Made\")", "integer"),
              "1");
    facade->getGraphicGroup(press3D, "Made")->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_TRUE(says(perform("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1), \"Made\")"),
                     "not allowed to modify the graphic group 'Made'"));
    EXPECT_TRUE(
        says(perform("setGraphicName(makeArray(1), \"Lid\", \"Made\")"), "not allowed to modify"));
    // Setting and removing a material are the exceptions to the refusal, so both succeed on the
    // same group that has just refused a new name.
    EXPECT_EQ(perform("setGraphicMaterial(makeArray(1), 255, 0, 0, 0, 0.5, 0.5, \"Made\")"), "");
    EXPECT_EQ(perform("removeGraphicMaterial(makeArray(1), \"Made\")"), "");
    EXPECT_EQ(count("Made"), 1);
    // Automatic graphics generate the default group.
    facade->setAutographicsActive(press3D, true);
    // The null name asks about the default group, which is why the sphere below is refused
    // although its call names no group.
    ASSERT_TRUE(facade->isGraphicGroupGenerated(press3D, nullptr));
    EXPECT_TRUE(says(perform("createSphere(makeArray(0, 0, 0), 1)"), "not allowed to modify"));
}

TEST_F(Access3DGraphics, AGraphicIsAddressedByPlacesOrNames) {
    // The answer is the place of the new cuboid and serves as its path. If the call were refused,
    // stoi would throw on the message text and the test would fail here.
    const int first =
        std::stoi(call("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1))", "integer"));
    const std::string path = "makeArray(" + std::to_string(first) + ")";
    EXPECT_EQ(perform("setGraphicName(" + path + ", \"Lid\")"), "");
    EXPECT_EQ(call("getGraphicName(" + path + ")", "string"), "Lid");
    EXPECT_EQ(call("getGraphicIndex(makeArray(\"Lid\"))", "integer"), std::to_string(first));
    EXPECT_EQ(perform("setGraphicPosition(makeArray(\"Lid\"), makeArray(1, 2, 3))"), "");
    // Folds the three coordinates into one number: 1 + 10 * 2 + 100 * 3 is 321, and swapped axes
    // would give another value, such as 123 for the reverse order. The expected side is run as a
    // length too, so both are formatted alike.
    EXPECT_EQ(run("-> length\nvar p := .Press._3D.getGraphicPosition(makeArray(\"Lid\"))\n"
                  "return p[1] + 10 * p[2] + 100 * p[3]"),
              run("-> length\nreturn 321"));
    // A single number scales all three axes, which is why the third entry reads 2.
    EXPECT_EQ(perform("setGraphicScale(makeArray(\"Lid\"), 2)"), "");
    EXPECT_EQ(call("getGraphicScale(makeArray(\"Lid\"))[3]", "real"), "2");
    EXPECT_EQ(perform("setGraphicRotation(makeArray(\"Lid\"), 90, makeArray(0, 0, 1))"), "");
    // The rotation comes back as the angle followed by the axis, so the product is 90 * 1. It
    // stays 90 if the engine reports the same turn as -90 about the opposite axis, and round
    // absorbs small floating-point errors.
    EXPECT_EQ(run("-> real\nvar r := .Press._3D.getGraphicRotation(makeArray(\"Lid\"))\n"
                  "return round(r[1] * r[4])"),
              "90");
    // Sets position, rotation and scale in one call. The last array is the scale, so the read
    // below goes from 2 back to 1.
    EXPECT_EQ(perform("setGraphicTransformation(makeArray(\"Lid\"), makeArray(0, 0, 0), 0, "
                      "makeArray(0, 0, 1), makeArray(0, 0, 0), makeArray(1, 1, 1))"),
              "");
    EXPECT_EQ(call("getGraphicScale(makeArray(\"Lid\"))[1]", "real"), "1");
    // Deletes by place a graphic that was last addressed by name. It was the last one in the
    // group, so the count falls to one less than its place.
    EXPECT_EQ(perform("deleteGraphic(" + path + ")"), "");
    EXPECT_EQ(count(), first - 1);
}

TEST_F(Access3DGraphics, PathsThatLeadNowhereAreRefused) {
    const std::string made =
        call("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1))", "integer");
    const int graphics = count();
    // Confirms that the group holds at least one graphic. Rows with makeArray(1) therefore find
    // their target, and the refusal comes from the other argument.
    ASSERT_EQ(made, std::to_string(graphics));
    // An index of 0 or less is a fault of its own, while 99 is a valid index that finds nothing.
    // Path entries may be integers or strings, so a boolean is refused by its type. A scale may be
    // a number or an array of three, but no factor may be zero.
    const struct {
        const char* call;
        const char* words;
    } refused[] = {
        {"getGraphicName(makeArray(0))", "indices <= 0"},
        {"getGraphicName(makeArray(99))", "no graphic at the specified graphic path"},
        {"getGraphicName(makeArray(\"Nobody\"))", "no graphic at the specified graphic path"},
        {"getGraphicName(makeArray(true))", "array type"},
        {"deleteGraphic(makeArray())", "must not be empty"},
        {"getGraphicName(makeArray(1), \"Nowhere\")", "'Nowhere' does not exist"},
        {"setGraphicScale(makeArray(1), 0)", "argument 2 is out of"},
        {"setGraphicScale(makeArray(1), makeArray(1, 0, 1))", "argument 2 is out of"},
        {"setGraphicScale(makeArray(1), \"x\")", "expecting array or real"},
        {"setGraphicScale(makeArray(1), makeArray(1, 1))", "array size"},
        {"setGraphicRotation(makeArray(1), 400, makeArray(0, 0, 1))", "argument 2 is out of"},
        {"setGraphicMaterial(makeArray(1), 0, 0, 0, 0, 1.5, 0)", "argument 6 is out of"},
        {"setGraphicTransformationMatrix(makeArray(1), makeArray(1, 0, 0))", "argument 2"},
        {"optimizeByVisibilityFilter(makeArray(1), 1, 4)", "argument 3 is out of"},
        {"optimizeByVisibilityFilter(makeArray(1), 1, -1)", "argument 3 is out of"},
        {"optimizeByVisibilityFilter(makeArray(1), 4, 1)", "argument 2 is out of"},
        {"optimizeByVisibilityFilter(makeArray(1), 1, 1, \"Nowhere\")", "'Nowhere' does not exist"},
    };
    for (const auto& c : refused) {
        const std::string answer = perform(c.call);
        EXPECT_TRUE(says(answer, c.words)) << c.call << ": " << answer;
    }
    // The empty path is refused for deletion but valid for counting, where it means the whole
    // group. The unchanged number also shows that none of the refused calls took effect.
    EXPECT_EQ(call("countGraphics(makeArray())", "integer"), std::to_string(graphics));
}

TEST_F(Access3DGraphics, GraphicsAreGroupedAndUngrouped) {
    const int before = count();
    perform("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1))");
    perform("createSphere(makeArray(2, 0, 0), 1)");
    const std::string children =
        "makeArray(" + std::to_string(before + 1) + ", " + std::to_string(before + 2) + ")";
    // The empty first path groups the children at the top level. Starting from 0 graphics, places
    // 1 and 2 become one group graphic at place 1, the top level counts 1 and the group itself
    // counts 2.
    EXPECT_EQ(call("groupGraphics(makeArray(), " + children + ")", "integer"),
              std::to_string(before + 1));
    EXPECT_EQ(count(), before + 1);
    const std::string group = "makeArray(" + std::to_string(before + 1) + ")";
    EXPECT_EQ(call("countGraphics(" + group + ")", "integer"), "2");
    EXPECT_EQ(perform("ungroupGraphic(" + group + ")"), "");
    // Ungrouping puts both children back on the level where the group graphic stood, so none is
    // lost.
    EXPECT_EQ(count(), before + 2);
}

TEST_F(Access3DGraphics, FaceAndLineSetsTakeNodesByColumnsOfThree) {
    const int before = count();
    // Each column is one node and each row one coordinate. With unset entries as 0, the nodes are
    // (0, 0, 0), (1, 0, 0) and (0, 1, 0), a triangle.
    const std::string nodes = "var n: real[3, 3]\nn[1, 2] := 1\nn[2, 3] := 1\n";
    EXPECT_EQ(run("-> integer\n" + nodes +
                  "return .Press._3D.createIndexedFaceSet(makeArray(0, 0, 0), n, "
                  "makeArray(makeArray(1, 2, 3)), 255)"),
              std::to_string(before + 1));
    // The line repeats index 1 at its end to close the triangle, whereas the face above lists each
    // node once.
    EXPECT_EQ(run("-> integer\n" + nodes +
                  "return .Press._3D.createIndexedLineSet(makeArray(0, 0, 0), n, "
                  "makeArray(makeArray(1, 2, 3, 1)))"),
              std::to_string(before + 2));
    // Two rows leave the nodes without a third coordinate, so the array is refused by its size.
    EXPECT_TRUE(says(run("var n: real[2, 3]\n.Press._3D.createIndexedFaceSet(makeArray(0, 0, "
                         "0), n, makeArray(makeArray(1, 2, 3)))"),
                     "array size"));
    // The faces must be an array of index arrays. A flat makeArray(1, 2, 3) is refused by its type
    // even though it describes a single face.
    EXPECT_TRUE(says(run(nodes + ".Press._3D.createIndexedFaceSet(makeArray(0, 0, 0), n, "
                                 "makeArray(1, 2, 3))"),
                     "array type"));
    // Colours that are neither a number nor integers make nothing, and that is no error.
    EXPECT_EQ(run(nodes + ".Press._3D.createIndexedFaceSet(makeArray(0, 0, 0), n, "
                          "makeArray(makeArray(1, 2, 3)), \"red\")"),
              "");
    EXPECT_EQ(count(), before + 2);
}

TEST_F(Access3DGraphics, OptimizeGraphicNamesItsOperation) {
    perform("createCuboid(makeArray(0, 0, 0), makeArray(1, 1, 1))");
    // The message repeats the member name as it was called together with the unknown operation, so
    // the German call below has to be answered with its German name.
    const std::string unknown = perform("optimizeGraphic(makeArray(), \"shrink\", makeArray())");
    EXPECT_TRUE(says(unknown, "optimizeGraphic(..., shrink, ...)")) << unknown;
    EXPECT_TRUE(says(perform("optimiereGrafik(makeArray(), \"wegdamit\", makeArray())"),
                     "optimiereGrafik(..., wegdamit, ...)"));
    EXPECT_EQ(perform("optimizeGraphic(makeArray(), \"flattenStructure\", makeArray())"), "");
    EXPECT_EQ(perform("optimizeGraphic(makeArray(), \"pruneTinyGraphics\", makeArray(0.001))"), "");
    EXPECT_FALSE(
        perform("optimizeGraphic(makeArray(), \"pruneTinyGraphics\", makeArray(\"x\"))").empty());
    // This operation takes two integers and a boolean. The call below passes only two values, with
    // the boolean in second place, and must be refused.
    EXPECT_EQ(perform("optimizeGraphic(makeArray(), \"VisibilityFilter\", makeArray(1, 1, false))"),
              "");
    EXPECT_FALSE(
        perform("optimizeGraphic(makeArray(), \"VisibilityFilter\", makeArray(1, true))").empty());
    // These operations also exist as members of their own, with their parameters passed directly
    // instead of in an array. The checks here cover only that the calls run without an error.
    EXPECT_EQ(perform("optimizeByStructureFlattening(makeArray(), true)"), "");
    EXPECT_EQ(perform("optimizeByPruningTinyGraphics(makeArray(), 0.001)"), "");
    EXPECT_EQ(perform("flattenGraph"), "");
    EXPECT_EQ(perform("optimizeByVisibilityFilter(makeArray(), 1, 1)"), "");
}

TEST_F(Access3DGraphics, AnIndexPathAddressesAFree3DChild) {
    // Passing press3D as the first argument makes the tool its child, which is what NumObjects
    // counts below.
    GraphObject* tool = GraphObject::create<StationaryObject>(press3D, nullptr, 4);
    tool->setName("Tool");
    EXPECT_EQ(call("NumObjects", "integer"), "1");
    EXPECT_EQ(call("existsObject(1)", "boolean"), "true");
    // The lookup by name ignores case: "tool" finds the child named Tool.
    EXPECT_EQ(call("existsObject(\"tool\")", "boolean"), "true");
    EXPECT_EQ(call("existsObject(2)", "boolean"), "false");
    EXPECT_TRUE(says(perform("getObject(2)"), "The object '2' does not exist"));
    EXPECT_TRUE(says(perform("getObject(true)"), "expecting integer or string"));
    // The child answers the graphics members for its own graphics, but not whether it exists.
    const GraphicPath& top = facade->getGraphicPath(tool, std::vector<int>{}, nullptr);
    const int before = facade->countGraphics(tool, top);
    EXPECT_EQ(call("getObject(\"Tool\").createSphere(makeArray(0, 0, 0), 1)", "integer"),
              std::to_string(before + 1));
    const GraphicPath& after = facade->getGraphicPath(tool, std::vector<int>{}, nullptr);
    EXPECT_EQ(facade->countGraphics(tool, after), before + 1);
    // Exists is unknown on an access reached through getObject, while the same member on Press
    // itself answers true at the end of this test.
    EXPECT_TRUE(says(call("getObject(1).Exists", "boolean"), "Unknown identifier"));
    // A grandchild lets the index path go two levels deep, with each getObject step counting only
    // the children of the object before it.
    GraphObject::create<StationaryObject>(tool, nullptr, 4);
    EXPECT_EQ(call("getObject(1).getObject(1).NumObjects", "integer"), "0");

    // The child's access names the way to it.
    TransientObject face;
    // The same getObject(1) is now made directly in C++, so that the test keeps hold of the
    // child's access after the tool is deleted.
    face.setAccessObject(Access3D::of(press));
    TransientObject index;
    index.setInteger(1);
    TransientObject* arguments[] = {&index};
    TransientObject child;
    const ZYQ_TableString getObject("getObject");
    MemberAccess request;
    // The request holds plain pointers to the result and the arguments, so these locals must stay
    // alive until accessMember has returned.
    request.result = &child;
    request.arguments = arguments;
    request.argumentCount = 1;
    request.name = getObject.getEntry();
    ASSERT_TRUE(static_cast<TolvaneObject*>(face.getPointer())->accessMember(request));
    // A true return says only that the member was handled, since the read after the deletion also
    // returns true with an error as its result. The kind has to be checked before the pointer is
    // used.
    ASSERT_EQ(child.getKind(), TransientObject::kindAccess);
    const std::optional<std::string> path =
        static_cast<TolvaneObject*>(child.getPointer())->getPath();
    // The path is optional, and this assertion ends the test before an empty one could be
    // dereferenced.
    ASSERT_TRUE(path);
    EXPECT_TRUE(says(*path, "Press._3D.getObject(1)")) << *path;
    // Once the child is gone its access answers as for a deleted object.
    delete tool;
    TransientObject answer;
    const ZYQ_TableString numObjects("NumObjects");
    MemberAccess read;
    read.result = &answer;
    read.name = numObjects.getEntry();
    // The access object outlives the 3D object it was made for and must answer with an error value
    // instead of reaching into the deleted tool.
    ASSERT_TRUE(static_cast<TolvaneObject*>(child.getPointer())->accessMember(read));
    ASSERT_EQ(answer.getKind(), TransientObject::kindError);
    EXPECT_TRUE(says(answer.getString(), "already deleted")) << answer.getString();
    // The deletion also took the tool out of its parent, so Press has no children left.
    EXPECT_EQ(call("NumObjects", "integer"), "0");
    // Both held accesses are dropped before the last check, which shows that Press still answers
    // through its own access afterwards.
    child.setVoid();
    face.setVoid();
    EXPECT_EQ(call("Exists", "boolean"), "true");
}

} // namespace
