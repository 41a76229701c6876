// The "_3D" members of model objects, run as methods on a model whose 3D side the engine has
// started: each reads and sets the setting of the object's 3D counterpart.
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Access3DViewer.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A station whose operating states can be shown.
class StatedObject final : public TestObject {
public:
    using TestObject::TestObject;
    // The low three bits are set here. The state display test relies on Press being of this class:
    // its state members answer, while Drill, a plain TestObject, gets "Unknown identifier" for the
    // same names.
    std::uint32_t supportedStateBits() const override { return 0x7; }
};

// Five model objects hang under the root, and four of them get a 3D counterpart: Hall as a frame,
// Cart as a movable unit, Press and Drill as stations. Plain is left without one on purpose, so
// that tests can ask for the 3D side of an object that has none.
class Access3DMembers : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        hall = object(root, "Hall");
        cart = object(root, "Cart");
        press = adopted(new StatedObject("Press"));
        drill = object(root, "Drill");
        plain = object(root, "Plain");
        // The 3D counterparts below need the running engine. If the start fails, ASSERT_TRUE
        // leaves SetUp at once, the 3D pointers stay null, and GoogleTest does not run the test
        // body.
        ASSERT_TRUE(startEngine());
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
        cart3D = made(GraphObject::create<MovableObject>(nullptr, nullptr, 4), "Cart", cart);
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
        drill3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Drill", drill);
    }

    // The check is an EXPECT because ASSERT macros cannot be used in a function that returns a
    // value. Inside this body the parameter hides the inherited helper made().
    TestObject* adopted(TestObject* made) {
        EXPECT_TRUE(root->adopt(made, false));
        return made;
    }

    TestObject* hall = nullptr;
    TestObject* cart = nullptr;
    TestObject* press = nullptr;
    TestObject* drill = nullptr;
    TestObject* plain = nullptr;
    GraphObject* hall3D = nullptr;
    GraphObject* cart3D = nullptr;
    GraphObject* press3D = nullptr;
    GraphObject* drill3D = nullptr;
};

// An object field that asks for ":3D" takes only objects the 3D side shows.
TEST_F(Access3DMembers, TheTypeFilterOf3DObjectsTakesWhatHasOne) {
    // The filter answers with the object itself or with null. Plain is found under its name like
    // the other two, but it has no 3D counterpart, so the expected answer is null.
    for (auto [path, expected] :
         {std::pair<const char*, NwObj*>{"Press", press}, {"Cart", cart}, {"Plain", nullptr}})
        EXPECT_EQ(NwObj::matchesTypeFilter(plain, path, ":3D"), expected) << path;
    // A leading "!" turns the filter round: Press, accepted by ":3D" in the loop above, must now
    // give null.
    EXPECT_EQ(NwObj::matchesTypeFilter(plain, "Press", "!:3D"), nullptr);
}

using Flag = bool (Vantrix3dAPI::*)(GraphObject*);

TEST_F(Access3DMembers, EachViewOptionOfAFrameIsSetAndReadBack) {
    // Each row pairs a member name with the facade getter that must show its effect. ZeigeRaster
    // is a second name of ShowGrid, so both rows use the same getter.
    const struct {
        const char* name;
        Flag get;
    } options[] = {
        {"ShowConnections", &Vantrix3dAPI::areConnectionsVisible},
        {"ShowGrid", &Vantrix3dAPI::isGridVisible},
        {"ShowPointClouds", &Vantrix3dAPI::isPointCloudVisible},
        {"PlanningView", &Vantrix3dAPI::isPlanningView},
        {"ShowNames", &Vantrix3dAPI::areNamesVisible},
        {"ShowExternalGraphics", &Vantrix3dAPI::areExternalGraphicsVisible},
        {"ShowShadows", &Vantrix3dAPI::areShadowsVisible},
        {"ShowLabels", &Vantrix3dAPI::areLabelsVisible},
        {"ZeigeRaster", &Vantrix3dAPI::isGridVisible},
    };
    for (const auto& option : options) {
        const std::string path = std::string(".Hall._3D.") + option.name;
        // Starting from the present state and writing its opposite keeps the test free of
        // assumptions about defaults. With the grid on, the ShowGrid row writes false, and the
        // later ZeigeRaster row finds it off and writes true again. A write without effect fails
        // at the EXPECT_NE.
        const bool before = (facade->*option.get)(hall3D);
        EXPECT_EQ(write(path, before ? "false" : "true"), "") << option.name;
        EXPECT_NE((facade->*option.get)(hall3D), before) << option.name;
        EXPECT_EQ(read(path, "boolean"), before ? "false" : "true") << option.name;
        // Ownership is asked of the frame and not of a single option: after a write through a
        // member, the view options count as the frame's own.
        EXPECT_TRUE(facade->areViewOptionsOwned(hall3D));
    }
}

TEST_F(Access3DMembers, TheBackgroundColourOfTheRootCannotBeNone) {
    EXPECT_EQ(write(".Hall._3D.BackgroundColor", "255"), "");
    EXPECT_EQ(facade->getBackgroundColor(hall3D), 255u);
    EXPECT_EQ(read(".Hall._3D.BackgroundColor", "integer"), "255");
    // On a frame, -1 is a legal value that stands for no colour. It must come back as -1 and not
    // as a large unsigned number. The read goes through the second name of the member.
    EXPECT_EQ(write(".Hall._3D.BackgroundColor", "-1"), "");
    EXPECT_EQ(read(".Hall._3D.Hintergrundfarbe", "integer"), "-1");
    EXPECT_EQ(write("basis._3D.BackgroundColor", "123"), "");
    EXPECT_EQ(facade->getBackgroundColor(currentRoot), 123u);
    // The root takes no -1, so its range starts at 0. The refusal names that range, and the 123
    // written before must still be in place afterwards.
    const std::string refused = write("basis._3D.BackgroundColor", "-1");
    EXPECT_NE(refused.find("[0, 16777215]"), std::string::npos) << refused;
    EXPECT_EQ(facade->getBackgroundColor(currentRoot), 123u);
    // 16777216 is one more than the largest 24-bit value, 16777215. The lower bound in the message
    // is -1 here because Hall is a frame and not the root.
    const std::string tooHigh = write(".Hall._3D.BackgroundColor", "16777216");
    EXPECT_NE(tooHigh.find("[-1, 16777215]"), std::string::npos) << tooHigh;
}

// Each of the four reals becomes one signed byte, with the first element in the lowest byte.
// Positive values are scaled by 127 and negative ones by 128: 1.0 gives 127, -1.0 gives -128
// (0x80), and -0.5 gives -64 (0xC0).
TEST_F(Access3DMembers, BrightnessCrossesAsFourSignedBytes) {
    EXPECT_EQ(write(".Hall._3D.BackgroundBrightness", "makeArray(1.0, -1.0, 0.0, -0.5)"), "");
    const auto mask = static_cast<std::uint32_t>(facade->getBackgroundColorBrightnessMask(hall3D));
    EXPECT_EQ(mask & 0xFF, 127u);
    EXPECT_EQ((mask >> 8) & 0xFF, 0x80u);
    EXPECT_EQ((mask >> 16) & 0xFF, 0u);
    EXPECT_EQ((mask >> 24) & 0xFF, 0xC0u);
    // The weights 1, 10 and 100 keep the elements apart within one number: 1 - 10 - 50 = -59. The
    // negative bytes have to be divided by 128 again, since -64 / 127 would give about -0.504 and
    // not -0.5. Running the expected sum as a method too gives both sides the same number format.
    EXPECT_EQ(run("-> real\nvar b := .Hall._3D.BackgroundBrightness\nreturn b[1] + 10 * b[2] + "
                  "100 * b[4]"),
              run("-> real\nreturn 1.0 - 10.0 - 50.0"));
    const std::string outside =
        write(".Hall._3D.BackgroundBrightness", "makeArray(1.5, 0.0, 0.0, 0.0)");
    EXPECT_NE(outside.find("[-1, 1]"), std::string::npos) << outside;
    const std::string three = write(".Hall._3D.BackgroundBrightness", "makeArray(1.0, 0.0, 0.0)");
    EXPECT_NE(three.find("array size"), std::string::npos) << three;
}

TEST_F(Access3DMembers, ThePointCloudIsPlacedAndTurnedInDegrees) {
    EXPECT_EQ(write(".Hall._3D.PointCloudPath", "\"Scans/hall.e57\""), "");
    EXPECT_STREQ(facade->getPointCloudPath(hall3D), "Scans/hall.e57");
    EXPECT_EQ(read(".Hall._3D.PointCloudPath", "string"), "Scans/hall.e57");
    EXPECT_EQ(write(".Hall._3D.PointCloudPosition", "makeArray(1, 2, 3)"), "");
    DCoordinate3d position{};
    facade->getPointCloudPosition(hall3D, position);
    EXPECT_EQ(position.x, 1);
    EXPECT_EQ(position.y, 2);
    EXPECT_EQ(position.z, 3);
    // The expected text comes from reading the literal 3 as a length, so the comparison does not
    // depend on how lengths are written out.
    EXPECT_EQ(read(".Hall._3D.PointCloudPosition[3]", "length"), read("3", "length"));

    // The array holds the angle first and then the axis. The member speaks degrees and the facade
    // radians, so 90 about the x axis must arrive as pi / 2 with the axis 1, 0, 0 unchanged.
    EXPECT_EQ(write(".Hall._3D.PointCloudRotation", "makeArray(90.0, 1.0, 0.0, 0.0)"), "");
    std::vector<double> rotation;
    facade->getPointCloudRotation(hall3D, rotation);
    ASSERT_EQ(rotation.size(), 4u);
    EXPECT_NEAR(rotation[0], std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(rotation[1], 1);
    // Indices in the script language start at 1, so element 1 is the angle, which rotation[0]
    // holds on the C++ side. It is turned back into degrees on the way out.
    EXPECT_EQ(read(".Hall._3D.PointCloudRotation[1]", "real"), "90");
    EXPECT_EQ(read(".Hall._3D.PointCloudRotationAngle", "real"), "90");
    // A single angle is not range-tested.
    EXPECT_EQ(write(".Hall._3D.PointCloudRotation", "400"), "");
    // 400 degrees must arrive as about 6.98 radians. A rotation reduced to one full turn would
    // show 40 here and fail.
    facade->getPointCloudRotation(hall3D, rotation);
    EXPECT_NEAR(rotation[0] * 180 / std::numbers::pi, 400, 1e-9);
    // The angle can also be written alone through its own member. It replaces the 400 from the
    // step before.
    EXPECT_EQ(write(".Hall._3D.PointCloudRotationAngle", "45"), "");
    facade->getPointCloudRotation(hall3D, rotation);
    EXPECT_NEAR(rotation[0], std::numbers::pi / 4, 1e-12);
}

TEST_F(Access3DMembers, ARotationArrayIsRefusedWithItsReason) {
    // The rows cover separate reasons for a refusal: an angle beyond a full turn, an axis of
    // length zero that gives no direction, a missing element, elements that are no numbers, and a
    // value that is neither a number nor an array.
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"makeArray(400.0, 0.0, 0.0, 1.0)", "[-360, 360]"},
        {"makeArray(30.0, 0.0, 0.0, 0.0)", "incompatible"},
        {"makeArray(30.0, 0.0, 1.0)", "array size"},
        {"makeArray(\"a\", \"b\", \"c\", \"d\")", "array type"},
        {"\"a\"", "incompatible"},
    };
    for (const auto& c : cases) {
        const std::string answer = write(".Hall._3D.PointCloudRotation", c.value);
        EXPECT_NE(answer.find(c.reason), std::string::npos) << c.value << ": " << answer;
    }
    // After the refusals the rotation must still be untouched. The facade may report that as an
    // empty vector or as an angle of 0, and both are accepted.
    std::vector<double> rotation;
    facade->getPointCloudRotation(hall3D, rotation);
    EXPECT_EQ(rotation.empty() ? 0.0 : rotation[0], 0.0);
}

TEST_F(Access3DMembers, TheObstacleOfAStationIsOneOfItsNames) {
    // The member takes and returns names, while the facade keeps a number: "boundingBox" is 1 and
    // "geometrie" is 3.
    EXPECT_EQ(write(".Drill._3D.ObstacleForWorker", "\"boundingBox\""), "");
    EXPECT_EQ(facade->getObstacleSetting(drill3D), 1);
    EXPECT_EQ(read(".Drill._3D.ObstacleForWorker", "string"), "boundingBox");
    // Both the member and its value are given in German here, and the value in capitals as well,
    // yet it is recognised and stored as 3.
    EXPECT_EQ(write(".Drill._3D.Werkerhindernis", "\"GEOMETRIE\""), "");
    EXPECT_EQ(facade->getObstacleSetting(drill3D), 3);
    // A name that is not in the list is refused, and the setting must keep the 3 from the write
    // before.
    const std::string unknown = write(".Drill._3D.ObstacleForWorker", "\"wall\"");
    EXPECT_NE(unknown.find("out of allowed range"), std::string::npos) << unknown;
    EXPECT_EQ(facade->getObstacleSetting(drill3D), 3);
    // A frame has no box of its own to stand in the way with.
    const std::string frameBox = write(".Hall._3D.ObstacleForWorker", "\"boundingBox\"");
    EXPECT_NE(frameBox.find("out of allowed range"), std::string::npos) << frameBox;
}

TEST_F(Access3DMembers, TheNameLabelOfAStationIsSwitchedPlacedTurnedAndScaled) {
    EXPECT_EQ(write(".Drill._3D.NameLabelEnabled", "true"), "");
    EXPECT_TRUE(facade->areCaptionsEnabled(drill3D));
    EXPECT_EQ(read(".Drill._3D.NameEtikettAktiv", "boolean"), "true");
    EXPECT_EQ(write(".Drill._3D.NameLabelPosition", "makeArray(1, 2, 3)"), "");
    DCoordinate3d position{};
    facade->getCaptionPosition(drill3D, position);
    EXPECT_EQ(position.y, 2);
    // The label's rotation follows the same rule as the other rotations: angle and axis in one
    // array, degrees in the member, radians in the facade. 180 arrives as pi and is read back as
    // 180.
    EXPECT_EQ(write(".Drill._3D.NameLabelRotation", "makeArray(180.0, 0.0, 0.0, 1.0)"), "");
    std::vector<double> rotation;
    facade->getCaptionRotation(drill3D, rotation);
    ASSERT_EQ(rotation.size(), 4u);
    EXPECT_NEAR(rotation[0], std::numbers::pi, 1e-12);
    EXPECT_EQ(read(".Drill._3D.NameLabelRotation[1]", "real"), "180");
    EXPECT_EQ(write(".Drill._3D.NameLabelScale", "makeArray(1, 2, 3)"), "");
    DCoordinate3d scale{};
    facade->getCaptionScale(drill3D, scale);
    EXPECT_EQ(scale.z, 3);
    // Unlike the state display's scale, a negative one is refused too.
    const std::string negative = write(".Drill._3D.NameLabelScale", "-1");
    EXPECT_NE(negative.find("Non-positive"), std::string::npos) << negative;
    // The same -1 is accepted as a scale of the state display, which belongs to Press. The label
    // scale of Drill is then read again: its z must still be 3, so the refused number has changed
    // nothing.
    EXPECT_EQ(write(".Press._3D.StatesScale", "-1"), "");
    facade->getCaptionScale(drill3D, scale);
    EXPECT_EQ(scale.z, 3);
}

TEST_F(Access3DMembers, TheStateDisplayBelongsToObjectsWithStates) {
    // The orientation crosses to the facade as a number: "vertical" is 2 and "none" is 0.
    // StatesVertical is a boolean view of the same setting and must be true while the orientation
    // is vertical.
    EXPECT_EQ(write(".Press._3D.StatesOrientation", "\"vertical\""), "");
    EXPECT_EQ(facade->getStatesType(press3D), 2);
    EXPECT_EQ(read(".Press._3D.StatesOrientation", "string"), "vertical");
    EXPECT_EQ(read(".Press._3D.StatesVertical", "boolean"), "true");
    EXPECT_EQ(write(".Press._3D.StatesOrientation", "\"none\""), "");
    EXPECT_EQ(facade->getStatesType(press3D), 0);
    // "none" is accepted on writing, but the value 0 is always read back as "off" in this
    // sequence. A script that compares the answer with what it wrote has to allow for that.
    EXPECT_EQ(read(".Press._3D.StatesOrientation", "string"), "off");
    EXPECT_EQ(write(".Press._3D.StatesPosition", "makeArray(1, 2, 3)"), "");
    DCoordinate3d position{};
    facade->getStatesPosition(press3D, position);
    EXPECT_EQ(position.z, 3);
    // A single number stands for all directions of the scale, so 2 must show up in x as well as in
    // z. An array has to give the three values itself, which is why two elements are refused
    // below.
    EXPECT_EQ(write(".Press._3D.StatesScale", "2"), "");
    DCoordinate3d scale{};
    facade->getStatesScale(press3D, scale);
    EXPECT_EQ(scale.x, 2);
    EXPECT_EQ(scale.z, 2);
    const std::string zero = write(".Press._3D.StatesScale", "0");
    EXPECT_NE(zero.find("must not be zero"), std::string::npos) << zero;
    const std::string two = write(".Press._3D.StatesScale", "makeArray(1, 2)");
    EXPECT_NE(two.find("array size"), std::string::npos) << two;
    // Drill does have a 3D counterpart, so the refusal comes from its lack of states. The member
    // then counts as not existing, rather than answering "off".
    const std::string stateless = read(".Drill._3D.StatesOrientation", "string");
    EXPECT_NE(stateless.find("Unknown identifier"), std::string::npos) << stateless;
}

TEST_F(Access3DMembers, TheMaterialOfAUnitAnswersOnlyWhileItIsActive) {
    // The material is switched off first, because both directions must be refused in that state:
    // the read of the transparency and the write of the ambient colour. The same kind of access
    // succeeds once the material is active.
    EXPECT_EQ(write(".Cart._3D.MaterialActive", "false"), "");
    EXPECT_FALSE(facade->hasOwnMaterial(cart3D));
    const std::string inactive = read(".Cart._3D.MaterialTransparency", "real");
    EXPECT_NE(inactive.find("material is not active"), std::string::npos) << inactive;
    const std::string colorless = write(".Cart._3D.MaterialAmbientColor", "255");
    EXPECT_NE(colorless.find("material is not active"), std::string::npos) << colorless;
    EXPECT_EQ(write(".Cart._3D.MaterialActive", "true"), "");
    EXPECT_TRUE(facade->hasOwnMaterial(cart3D));
    EXPECT_EQ(write(".Cart._3D.MaterialTransparency", "0.5"), "");
    // The tolerance of 0.01 leaves room for rounding in the stored transparency. Colours are whole
    // numbers and are compared exactly.
    EXPECT_NEAR(facade->getMaterialTransparency(cart3D), 0.5, 0.01);
    const std::string outside = write(".Cart._3D.MaterialShininess", "2.0");
    EXPECT_NE(outside.find("out of allowed range"), std::string::npos) << outside;
    EXPECT_EQ(write(".Cart._3D.MaterialDiffuseColor", "255"), "");
    EXPECT_EQ(facade->getMaterialDiffuseColor(cart3D), 255u);
    // The diffuse colour has a second member name, which must give the value written through the
    // first one.
    EXPECT_EQ(read(".Cart._3D.AutoGraphicsDiffuseColor", "integer"), "255");
    // The method sets the diffuse colour as part of activating the material: 65280 must replace
    // the 255 written before, although the material is already active at this point.
    EXPECT_EQ(run(".Cart._3D.activateMaterialWithColor(65280)"), "");
    EXPECT_EQ(facade->getMaterialDiffuseColor(cart3D), 65280u);
    EXPECT_EQ(write(".Cart._3D.ScaleAutomatically", "true"), "");
    EXPECT_TRUE(facade->isAutoScalingActive(cart3D));
    EXPECT_EQ(read(".Cart._3D.ScaleAutomatically", "boolean"), "true");
    // A frame's view options are no unit's.
    const std::string noGrid = read(".Cart._3D.ShowGrid", "boolean");
    EXPECT_NE(noGrid.find("Unknown identifier"), std::string::npos) << noGrid;
}

TEST_F(Access3DMembers, ExistsSelectionAndLocationOfTheObject) {
    EXPECT_EQ(read(".Hall._3D.Exists", "boolean"), "true");
    // Exists can be asked of an object without a 3D counterpart and then answers false. Other
    // members, such as ShowGrid below, report the missing 3D object as an error, so a script can
    // test Exists first.
    EXPECT_EQ(read(".Plain._3D.Exists", "boolean"), "false");
    const std::string none = read(".Plain._3D.ShowGrid", "boolean");
    EXPECT_NE(none.find("does not have a 3D object"), std::string::npos) << none;
    // The location names the place that holds the object. Hall lies directly under the root, whose
    // path is a single dot.
    EXPECT_EQ(read(".Hall._3D.Location", "string"), ".");
    EXPECT_EQ(write(".Hall._3D.Selected", "true"), "");
    // The member is compared with what the facade reports and not with a fixed true, so the check
    // is that both agree on the selection.
    EXPECT_EQ(read(".Hall._3D.Selected", "boolean"),
              facade->isObjectSelected(hall3D) ? "true" : "false");
}

// Without a main window nothing opens; the method is a member in both languages.
TEST_F(Access3DMembers, OpenWindowIsAMethodOfEveryObject) {
    EXPECT_EQ(run(".Hall._3D.openWindow"), "");
    EXPECT_EQ(run(".Press._3D.öffneFenster"), "");
}

TEST_F(Access3DMembers, MembersNotOfThisObjectOrNotBuiltAreUnknownIdentifiers) {
    // Hall has a 3D counterpart and the engine is running, so neither of those can be the reason
    // for a refusal. The name itself has to be turned down as unknown.
    for (const char* member : {"Name", "Glaze", "GraphicsWhenCarrying", "RobotArmAnimations"}) {
        const std::string answer = read(std::string(".Hall._3D.") + member, "any");
        EXPECT_NE(answer.find("Unknown identifier"), std::string::npos) << member << ": " << answer;
    }
}

TEST_F(Access3DMembers, WithoutTheEngineOnlyExistsAnswersAndAssignmentsAreTakenWithoutEffect) {
    // This takes the engine away from the members, but the fixture's facade pointer still works.
    // The test can therefore look at the 3D object directly and see whether the assignment reached
    // it.
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(read(".Hall._3D.Exists", "boolean"), "false");
    const std::string off = read(".Hall._3D.ShowGrid", "boolean");
    EXPECT_NE(off.find("3D Viewer is not active"), std::string::npos) << off;
    const bool grid = facade->isGridVisible(hall3D);
    // Unlike the read above, the assignment reports no error, and yet the grid must stay as it
    // was: if it was on, "false" is written and the facade still answers true.
    EXPECT_EQ(write(".Hall._3D.ShowGrid", grid ? "false" : "true"), "");
    EXPECT_EQ(facade->isGridVisible(hall3D), grid);
    // The engine has to be installed again before the fixture is torn down, because the null set
    // above would otherwise stay in force beyond this test.
    Vantrix3dAPI::install(facade);
}

TEST_F(Access3DMembers, TheAccessObjectsPathFollowsItsObject) {
    Access3D* access = Access3D::of(hall);
    EXPECT_EQ(access->getPath().value_or(""), ".Hall._3D");
    // The access object is used after its model object has been deleted, so the test holds a
    // reference of its own. It is dropped at the end, after the last use.
    access->addReference();
    hall->deleteObject();
    EXPECT_EQ(access->getPath().value_or(""), "<DELETED>");
    // A script path can no longer lead to the deleted object, so the request is built by hand and
    // handed straight to the access object.
    TransientObject result;
    ZYQ_TableString name("ShowGrid");
    MemberAccess request;
    request.result = &result;
    request.name = name.getEntry();
    // The return value says that the request was answered, not that it succeeded. The failure
    // itself is found in the result, as an error with its text.
    EXPECT_TRUE(access->accessMember(request));
    ASSERT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_STREQ(result.getErrorText(), "The object was already deleted!");
    access->dropReference();
}

TEST_F(Access3DMembers, EachPlacementTableReadsWritesAndRefuses) {
    // The rows run in order on the same object, so accepted values stay for the rows and checks
    // that follow. A refused row must leave the earlier value alone.
    const struct {
        const char* path;
        const char* value;  // empty: a read only
        const char* answer; // the read after the write, or a part of the refusal
    } cases[] = {
        {".Drill._3D.Scale", "2", "2"},
        {".Drill._3D.Scale", "makeArray(1.0, 2.0, 3.0)", "2"},
        {".Drill._3D.Scale", "0", "Non-positive"},
        {".Drill._3D.Skalierung", "makeArray(1.0, 2.0)", "array size"},
        {".Drill._3D.Mirror", "makeArray(true, false, true)", "false"},
        {".Drill._3D.Mirror", "makeArray(true, false)", "array size"},
        {".Drill._3D.Mirror", "makeArray(1, 2, 3)", "array type"},
        {".Drill._3D.Mirror", "\"x\"", "incompatible"},
        {".Drill._3D.Position", "makeArray(1, 2, 3)", "2"},
        {".Drill._3D.Position", "makeArray(1, 2)", "array size"},
        {".Drill._3D.BoundingBoxSize", "", "0"},
        {".Drill._3D.TransformationMatrix", "makeArray(1.0, 2.0, 3.0)", "Invalid value"},
    };
    for (const auto& c : cases) {
        std::string answer;
        if (*c.value)
            answer = write(c.path, c.value);
        // An empty answer means that the write was accepted or that the row has none. Element 2 is
        // then read: Mirror with true, false, true gives "false", and the Scale 2 gives "2"
        // because one number fills the whole scale. Otherwise the answer is the refusal, and its
        // text is searched.
        if (answer.empty())
            answer = read(std::string(c.path) + "[2]", "any");
        EXPECT_NE(answer.find(c.answer), std::string::npos)
            << c.path << " := " << c.value << ": " << answer;
    }
    // These are the last accepted values of the table: the scale 1, 2, 3 has survived the refused
    // 0 and the array that was too short.
    DCoordinate3d scale{};
    facade->getScale(drill3D, scale);
    EXPECT_EQ(scale.z, 3);
    // Mirroring is kept as one bit for each axis, with x as 1, y as 2 and z as 4. The row with
    // true, false, true therefore gives 1 + 4 = 5.
    EXPECT_EQ(facade->getMirroring(drill3D), 5);
    DCoordinate3d position{};
    facade->getCoord(drill3D, position);
    EXPECT_EQ(position.y, 2);
    EXPECT_TRUE(facade->isPositionOwned(drill3D));
}

TEST_F(Access3DMembers, ARotationNumberIsNotRangeTestedButAnArrayIs) {
    facade->configureObjectDataConnection(drill3D, 0, 1);
    EXPECT_EQ(write(".Drill._3D.Rotation", "400"), "");
    std::vector<double> rotation;
    facade->getRotation(drill3D, rotation);
    ASSERT_EQ(rotation.size(), 4u);
    EXPECT_NEAR(rotation[0] * 180 / std::numbers::pi, 400, 1e-9);
    // The same 400 is refused as soon as it comes with an axis in an array, and so is an axis of
    // length zero. A single number passes without this test and keeps its full size.
    const std::string outside = write(".Drill._3D.Rotation", "makeArray(400.0, 0.0, 0.0, 1.0)");
    EXPECT_NE(outside.find("[-360, 360]"), std::string::npos) << outside;
    const std::string zeroAxis = write(".Drill._3D.Rotation", "makeArray(30.0, 0.0, 0.0, 0.0)");
    EXPECT_NE(zeroAxis.find("incompatible"), std::string::npos) << zeroAxis;
    // An outdated centre behind the axis is left out.
    EXPECT_EQ(write(".Drill._3D.RelRotation", "makeArray(90.0, 1.0, 0.0, 0.0, 5.0, 5.0, 5.0)"), "");
    // Of the seven elements the first four count: 90 degrees about the x axis. The three fives
    // behind them must neither cause a refusal nor appear in the rotation.
    facade->getRotation(drill3D, rotation);
    EXPECT_NEAR(rotation[0], std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(rotation[1], 1);
    EXPECT_EQ(read(".Drill._3D.Drehung[1]", "real"), "90");
}

TEST_F(Access3DMembers, TheTransformationMatrixReadsAsFourByFour) {
    // Both sizes are checked with one number: 4 * 10 + 4 = 44. A flat list of sixteen values would
    // not give this result.
    EXPECT_EQ(run("-> integer\nvar m := .Drill._3D.TransformationMatrix\nreturn m.Dim * 10 + "
                  "m.YDim"),
              "44");
    // Nine values, enough for a matrix of three by three, are refused. The write takes the sixteen
    // values of the full matrix as a flat array.
    const std::string square = write(".Drill._3D.TransformationMatrix",
                                     "makeArray(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0)");
    EXPECT_NE(square.find("argument 2"), std::string::npos) << square;
    EXPECT_EQ(write(".Drill._3D.TransformationMatrix",
                    "makeArray(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 4.0, "
                    "5.0, 6.0, 1.0)"),
              "");
    // The matrix written above turns and scales nothing. Its last four values are 4, 5, 6 and 1,
    // so elements 13 to 15 hold the shift, and x must be 4 and z must be 6.
    DCoordinate3d position{};
    facade->getCoord(drill3D, position);
    EXPECT_EQ(position.x, 4);
    EXPECT_EQ(position.z, 6);
}

TEST_F(Access3DMembers, AUnitsPositionIsWritableOnlyForItsClass) {
    // As an instance the unit can still be asked for its position, but an assignment is refused.
    // The transformation matrix is not even a member of it.
    cart->setClass(false);
    const std::string instance = write(".Cart._3D.Position", "makeArray(1, 2, 3)");
    EXPECT_NE(instance.find("cannot assign"), std::string::npos) << instance;
    // The answer must not begin with "error". The position itself is not compared, since this step
    // is about whether the member can be read.
    EXPECT_NE(read(".Cart._3D.Position", "any").find("error"), 0u);
    const std::string matrix = read(".Cart._3D.TransformationMatrix", "any");
    EXPECT_NE(matrix.find("Unknown identifier"), std::string::npos) << matrix;
    // Once the unit is a class again, the assignment refused above goes through and reaches the 3D
    // object.
    cart->setClass(true);
    EXPECT_EQ(write(".Cart._3D.Position", "makeArray(1, 2, 3)"), "");
    DCoordinate3d position{};
    facade->getCoord(cart3D, position);
    EXPECT_EQ(position.z, 3);
}

TEST_F(Access3DMembers, PositionsAndRotationsAreCoupledAndReleased) {
    EXPECT_EQ(write(".Drill._3D.PositionsConnected", "true"), "");
    EXPECT_TRUE(facade->arePositionsConnected(drill3D));
    EXPECT_EQ(read(".Drill._3D.PositionenVerbunden", "boolean"), "true");
    EXPECT_EQ(write(".Drill._3D.RotationsConnected", "true"), "");
    EXPECT_TRUE(facade->areRotationsConnected(drill3D));
    // Both couplings are on at this point. Releasing the rotations must leave the positions
    // connected, which shows that the two are kept apart.
    EXPECT_EQ(run(".Drill._3D.disconnectRotations"), "");
    EXPECT_FALSE(facade->areRotationsConnected(drill3D));
    EXPECT_TRUE(facade->arePositionsConnected(drill3D));
    // The combined method runs with the rotations already released and must still release the
    // positions.
    EXPECT_EQ(run(".Drill._3D.disconnectPositionsAndRotations"), "");
    EXPECT_FALSE(facade->arePositionsConnected(drill3D));
    EXPECT_EQ(read(".Drill._3D.DrehungenVerbunden", "boolean"), "false");
    EXPECT_EQ(run(".Drill._3D.acceptScale"), "");
}

TEST_F(Access3DMembers, ThePositionOfAnotherObjectIsTakenInThisOnesFrame) {
    // The places are set through the facade so that the differences are known. Seen from Press at
    // 4, 6, 8, Drill at 1, 2, 3 lies at 2 - 6 = -4 in the second direction and at 3 - 8 = -5 in
    // the third.
    facade->setCoord(drill3D, {1, 2, 3}, false, true);
    facade->setCoord(press3D, {4, 6, 8}, false, true);
    EXPECT_EQ(read(".Press._3D.getPositionOfObject(.Drill)[2]", "length"), read("-4", "length"));
    // The argument may be the model object or its "_3D" access object. Plain has no 3D counterpart
    // to measure from, so it is refused as argument 1.
    EXPECT_EQ(read(".Press._3D.getPositionOfObject(.Drill._3D)[3]", "length"),
              read("-5", "length"));
    const std::string none = read(".Press._3D.getPositionOfObject(.Plain)", "any");
    EXPECT_NE(none.find("argument 1"), std::string::npos) << none;
}

TEST_F(Access3DMembers, TheCurvePrecisionOfTheModelIsTheRootsMember) {
    // The setting belongs to the model settings and not to an object of this fixture. Its old
    // value is kept here and put back at the end, so that later tests do not start with 0.25.
    const double before = VantrixAPI3D::getModelSettings3D().curvePrecision;
    EXPECT_EQ(write("basis._3D.CurvePrecision", "0.25"), "");
    EXPECT_EQ(VantrixAPI3D::getModelSettings3D().curvePrecision, 0.25);
    EXPECT_EQ(read("basis._3D.Kurvengenauigkeit", "length"), read("0.25", "length"));
    const std::string zero = write("basis._3D.CurvePrecision", "0");
    EXPECT_NE(zero.find("Non-positive"), std::string::npos) << zero;
    const std::string frame = read(".Hall._3D.CurvePrecision", "length");
    EXPECT_NE(frame.find("Unknown identifier"), std::string::npos) << frame;
    VantrixAPI3D::getModelSettings3D().curvePrecision = before;
}

TEST_F(Access3DMembers, AGridStationSpreadsItsUnitsOverItsArea) {
    auto* machine = new Machine(nullptr, NwObj::modeDerive);
    machine->setName("Grid", 4);
    ASSERT_TRUE(root->adopt(machine, false));
    // These two are preconditions. If the machine offered no carrier for units, the members below
    // would be unknown identifiers and the failures would hide the real reason.
    ASSERT_TRUE(Access3DPlacement::offersArrayCarrier(*machine));
    ASSERT_TRUE(Access3DPlacement::carriesUnits(*machine));
    GraphObject* grid3D =
        made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Grid", machine);
    EXPECT_EQ(write(".Grid._3D.MUAnimationAreaEnabled", "false"), "");
    // With the area switched off its points cannot be asked for, and the error says so. The same
    // question must work after the area is switched on.
    const std::string inactive = read(".Grid._3D.getAnimationPoint(1, 1)", "any");
    EXPECT_NE(inactive.find("not active"), std::string::npos) << inactive;
    EXPECT_EQ(write(".Grid._3D.MUAnimationAreaEnabled", "true"), "");
    EXPECT_TRUE(facade->isAnimationAreaEnabled(grid3D));
    EXPECT_EQ(read(".Grid._3D.getAnimationPoint(1, 1)", "any").find("error"), std::string::npos);
    // Places on the grid are counted from 1, so 0 is refused, and the message points to the first
    // argument.
    const std::string outside = read(".Grid._3D.getAnimationPoint(0, 1)", "any");
    EXPECT_NE(outside.find("argument 1"), std::string::npos) << outside;
    // The orientation is a name for the script and a number for the facade, here 1. Reading
    // through the German name of the member still gives the value "frontWall".
    EXPECT_EQ(write(".Grid._3D.MUAnimationAreaOrientation", "\"frontWall\""), "");
    EXPECT_EQ(facade->getAnimationAreaOrientation(grid3D), 1);
    EXPECT_EQ(read(".Grid._3D.BEAnimationsflächenausrichtung", "string"), "frontWall");
    const std::string plane = write(".Grid._3D.MUAnimationAreaOrientation", "\"roof\"");
    EXPECT_NE(plane.find("out of allowed range"), std::string::npos) << plane;
    // The area lies in a plane, so three values are refused as the wrong array size.
    const std::string size = write(".Grid._3D.MUAnimationAreaSize", "makeArray(0.5, 0.5, 0.5)");
    EXPECT_NE(size.find("array size"), std::string::npos) << size;

    // The side is stored as a number, and "top" is 6. Writing it also marks the setting as the
    // station's own and no longer inherited.
    EXPECT_EQ(write(".Grid._3D.MUSideToAttach", "\"top\""), "");
    EXPECT_EQ(facade->getAttachedMUSide(grid3D), 6);
    EXPECT_TRUE(facade->isMUSideToAttachOwned(grid3D));
    EXPECT_EQ(read(".Grid._3D.AnzuhängendeBESeite", "string"), "top");
    const std::string side = write(".Grid._3D.MUSideToAttach", "\"inside\"");
    EXPECT_NE(side.find("out of allowed range"), std::string::npos) << side;
    EXPECT_EQ(write(".Grid._3D.AnimationObject", "\"Drill\""), "");
    EXPECT_STREQ(facade->getAnimationObject(grid3D), "Drill");
    EXPECT_EQ(read(".Grid._3D.Animationsobjekt", "string"), "Drill");
    EXPECT_EQ(write(".Grid._3D.AnimationObject", "\"\""), "");
    EXPECT_EQ(facade->getAnimationObject(grid3D), nullptr);
    // The unit paths are a collection of their own, counting the area's points made above.
    EXPECT_EQ(run(".Grid._3D.MUAnimations.createAnimationPoint(1, 1, makeArray(0.0, 0.0, 0.0))"),
              "");
    EXPECT_EQ(read(".Grid._3D.BEAnimationen.Count", "integer"), "1");
    // A station without a carrier has none of them.
    const std::string plain = read(".Drill._3D.MUSideToAttach", "string");
    EXPECT_NE(plain.find("Unknown identifier"), std::string::npos) << plain;
    const std::string paths = read(".Drill._3D.MUAnimations", "any");
    EXPECT_NE(paths.find("Unknown identifier"), std::string::npos) << paths;
}

TEST_F(Access3DMembers, TheListLeavesOutWhatTheObjectDoesNotHave) {
    // The access object is held while its table is read. The names are copied into strings, so the
    // returned list depends neither on the table nor on the reference dropped here.
    const auto names = [](NwObj* object) {
        Access3D* access = Access3D::of(object);
        access->addReference();
        std::vector<std::string> listed;
        const std::unique_ptr<MemberList> list = access->memberTable();
        for (const MemberRow* row : list->rows())
            listed.emplace_back(row->name);
        access->dropReference();
        return listed;
    };
    const auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    // The local list hides the fixture's pointer of the same name, so the pointer has to be
    // reached through this.
    const std::vector<std::string> drill = names(this->drill);
    EXPECT_TRUE(has(drill, "Scale"));
    EXPECT_TRUE(has(drill, "PositionsConnected"));
    EXPECT_TRUE(has(drill, "RotationsConnected"));
    EXPECT_FALSE(has(drill, "MUSideToAttach"));
    EXPECT_FALSE(has(drill, "CurvePrecision"));
    // For an instance the position is still listed, because it can be read even though it cannot
    // be assigned. The matrix is missing from the list, just as asking for it is refused.
    cart->setClass(false);
    const std::vector<std::string> unit = names(cart);
    EXPECT_TRUE(has(unit, "Position"));
    EXPECT_FALSE(has(unit, "TransformationMatrix"));
    // While automatic scaling is on, Scale disappears from the list of the unit, and reading it is
    // refused as unknown. The list and the access have to follow the same conditions.
    facade->setAutoScalingActive(cart3D, true);
    EXPECT_FALSE(has(names(cart), "Scale"));
    const std::string hidden = read(".Cart._3D.Scale", "any");
    EXPECT_NE(hidden.find("Unknown identifier"), std::string::npos) << hidden;
    EXPECT_EQ(names(plain), std::vector<std::string>{"Exists"});
}

TEST_F(Access3DMembers, PlacementNamesHaveTheirKindWhateverTheObject) {
    // The kind is looked up by name alone, without running the member: Position is a value and
    // connectPositions a method. Code that asks for the kind therefore gets an answer before any
    // request is made.
    Access3D* access = Access3D::of(hall);
    access->addReference();
    ZYQ_TableString position("Position");
    ZYQ_TableString connect("connectPositions");
    EXPECT_EQ(access->memberKind(position.getEntry()), memberValue);
    EXPECT_EQ(access->memberKind(connect.getEntry()), memberMethod);
    access->dropReference();
}

TEST_F(Access3DMembers, AnExtrusionsPathIsSetFromTheMethod) {
    // The shared fixture has no extrusion, so this test adds its own pair of model object and 3D
    // object. The engine is already running when it does.
    TestObject* track = object(root, "Track");
    GraphObject* track3D =
        made(GraphObject::create<ExtrusionObject>(nullptr, nullptr, 4), "Track", track);
    EXPECT_EQ(write(".Track._3D.Width", "2.5"), "");
    EXPECT_EQ(facade->getWidth(track3D), 2.5);
    EXPECT_TRUE(facade->isWidthOwned(track3D));
    EXPECT_EQ(read(".Track._3D.Breite", "length"), read("2.5", "length"));
    EXPECT_EQ(write(".Track._3D.BaseHeight", "0.75"), "");
    EXPECT_EQ(facade->getBaseHeight(track3D), 0.75);
    EXPECT_EQ(write(".Track._3D.AnimationOffset", "makeArray(0, 0, 0.5)"), "");
    DCoordinate3d offset{};
    facade->getAnimationOffset(track3D, offset);
    EXPECT_EQ(offset.z, 0.5);
    const std::string two = write(".Track._3D.AnimationOffset", "makeArray(0, 0)");
    EXPECT_NE(two.find("array size"), std::string::npos) << two;
    EXPECT_EQ(write(".Track._3D.AniGravityMode", "true"), "");
    EXPECT_TRUE(facade->getGravityMode(track3D));
    EXPECT_EQ(write(".Track._3D.ShowSensors", "false"), "");
    EXPECT_FALSE(facade->doesShowSensors(track3D));
    EXPECT_EQ(read(".Track._3D.ZeigeSensoren", "boolean"), "false");
    // No points have been given to this track, so its curve must read as an empty table and not as
    // an error.
    EXPECT_EQ(read(".Track._3D.ExtPolycurve.Dim", "integer"), "0");
    EXPECT_EQ(run(".Track._3D.connectLengths"), "");
    // A station is no extrusion.
    const std::string station = read(".Drill._3D.Width", "length");
    EXPECT_NE(station.find("Unknown identifier"), std::string::npos) << station;
}

// The viewer is reached through the palette's "_3D"; its members are asked as a method does.
class Access3DViewerMembers : public Access3DMembers {
protected:
    // The base fixture comes first, since the members of the viewer need the running engine. The
    // local answer hides the field of the same name and lives until the end of this method.
    void SetUp() override {
        Access3DMembers::SetUp();
        palette = new Palete();
        TransientObject answer;
        ZYQ_TableString name("_3D");
        MemberAccess request;
        request.result = &answer;
        request.name = name.getEntry();
        ASSERT_TRUE(palette->accessMember(request));
        ASSERT_EQ(answer.getKind(), TransientObject::kindAccess);
        // The cast relies on the kind checked just before, and the class comparison after it
        // confirms that this is the viewer's access object.
        viewer = static_cast<TolvaneObjectAccess*>(answer.getPointer());
        ASSERT_EQ(viewer->getClass(), Access3DViewer::Class());
        // The answer that delivered the viewer goes away with this method, so the fixture takes a
        // reference of its own. TearDown gives it back before the palette is destroyed.
        viewer->addReference();
    }
    void TearDown() override {
        viewer->dropReference();
        palette->destroyNow();
        Access3DMembers::TearDown();
    }
    // The member's answer, kept by the fixture until the next question; an assignment when
    // `assigned` is given.
    const TransientObject& ask(const char* member, std::vector<TransientObject*> arguments = {},
                               const TransientObject* assigned = nullptr) {
        // Clearing the answer first keeps the result of an earlier question from passing for a new
        // one. The caller gets a reference to this same field, so values must be taken out before
        // the next call.
        answer.setVoid();
        ZYQ_TableString name(member);
        MemberAccess request;
        request.result = &answer;
        request.name = name.getEntry();
        request.arguments = arguments.empty() ? nullptr : arguments.data();
        request.argumentCount = static_cast<std::int32_t>(arguments.size());
        if (assigned) {
            request.mode = MemberAccess::assignment;
            request.assigned = assigned;
        }
        EXPECT_TRUE(viewer->accessMember(request)) << member;
        return answer;
    }
    // Gives the error text, or an empty string for an answer of another kind. Comparing it with an
    // empty string thus checks for success, and a failing test shows the message.
    static std::string errorOf(const TransientObject& answer) {
        return answer.getKind() == TransientObject::kindError ? answer.getErrorText() : "";
    }

    Palete* palette = nullptr;
    TolvaneObjectAccess* viewer = nullptr;
    TransientObject answer;
};

void setReals(TransientObject& array, std::vector<double> values) {
    array.setScalarArray(TransientObject::kindReal, sizeof(double), values.data(),
                         static_cast<std::int32_t>(values.size()));
}

TEST_F(Access3DViewerMembers, TheGridOfNewWindowsIsTheFirstBitOfTheViewModes) {
    // The preferences are shared beyond this test, and the reference changes them directly. The
    // old value is written back at the end.
    std::int32_t& modes = Preferences::live().modes3D;
    const std::int32_t before = modes;
    TransientObject off;
    off.setBoolean(false);
    EXPECT_EQ(errorOf(ask("GridVisibleInNewWindows", {}, &off)), "");
    EXPECT_EQ(modes & 1, 0);
    // The remaining bits must come through unchanged: the member may clear bit 0 but must not
    // overwrite the whole number.
    EXPECT_EQ(modes & ~1, before & ~1);
    EXPECT_FALSE(ask("RasterSichtbarInNeuenFenstern").getBoolean());
    TransientObject on;
    on.setBoolean(true);
    // This name acts on the same bit. After the grid was switched off above, setting it must make
    // GridVisibleInNewWindows answer true.
    EXPECT_EQ(errorOf(ask("InsertMode", {}, &on)), "");
    EXPECT_EQ(modes & 1, 1);
    EXPECT_TRUE(ask("GridVisibleInNewWindows").getBoolean());
    modes = before;
}

TEST_F(Access3DViewerMembers, RotationsAreConcatenatedInDegrees) {
    TransientObject first;
    setReals(first, {30, 0, 0, 1});
    TransientObject second;
    setReals(second, {60, 0, 0, 1});
    const TransientObject& both = ask("concatenateRotations", {&first, &second});
    std::vector<double> out;
    ASSERT_TRUE(both.getRealVector(out)) << errorOf(both);
    ASSERT_EQ(out.size(), 4u);
    // Turning by 30 and then by 60 degrees about the same axis gives 90. The signs are left out
    // because 90 about z and -90 about the opposite axis are the same rotation.
    EXPECT_NEAR(std::abs(out[0]), 90, 1e-9);
    EXPECT_NEAR(std::abs(out[3]), 1, 1e-9);
    TransientObject zero;
    // An axis of length zero gives no direction to turn about, so it is refused, and the message
    // names the position of the faulty argument.
    setReals(zero, {90, 0, 0, 0});
    EXPECT_NE(errorOf(ask("verketteDrehungen", {&zero, &second})).find("argument 1"),
              std::string::npos);
    TransientObject three;
    setReals(three, {90, 0, 1});
    EXPECT_NE(errorOf(ask("concatenateRotations", {&first, &three})).find("array size"),
              std::string::npos);
}

TEST_F(Access3DViewerMembers, ProfilesAreTwoRowsOfLengthsAndTheirMeasuresMustBePositive) {
    TransientObject base;
    setReals(base, {0, 0});
    TransientObject width;
    width.setNumber(TransientObject::kindLength, 2);
    TransientObject height;
    height.setNumber(TransientObject::kindLength, 1);
    const TransientObject& profile = ask("generateRectangle", {&base, &width, &height});
    ASSERT_EQ(profile.getKind(), TransientObject::kindArray) << errorOf(profile);
    // The first row holds one coordinate of the points and the second row the other, with a column
    // for each point. A rectangle needs at least its four corners, and more columns are allowed.
    EXPECT_EQ(profile.firstSize(), 2);
    EXPECT_GE(profile.secondSize(), 4);
    TransientObject none;
    // A height of 0 is refused as argument 3, and a precision of -1 as argument 4, so the message
    // leads to the measure at fault. The base point is checked by its size: it must have two
    // coordinates.
    none.setNumber(TransientObject::kindLength, 0);
    EXPECT_NE(errorOf(ask("generateRectangle", {&base, &width, &none})).find("argument 3"),
              std::string::npos);
    TransientObject precision;
    precision.setNumber(TransientObject::kindLength, -1);
    EXPECT_NE(
        errorOf(ask("erzeugeEllipse", {&base, &width, &height, &precision})).find("argument 4"),
        std::string::npos);
    TransientObject point;
    setReals(point, {0, 0, 0});
    EXPECT_NE(errorOf(ask("generateRectangle", {&point, &width, &height})).find("array size"),
              std::string::npos);
}

TEST_F(Access3DViewerMembers, OnlyTheViewersTableAnswersAndNothingWithoutTheEngine) {
    EXPECT_NE(errorOf(ask("ShowGrid")).find("Unknown identifier"), std::string::npos);
    EXPECT_FALSE(ask("ShowPlainGraphics").getBoolean());
    EXPECT_EQ(errorOf(ask("closeAllWindows")), "");
    const double before = VantrixAPI3D::getModelSettings3D().curvePrecision;
    TransientObject precision;
    // An integer is accepted for the precision and must be stored as the real number 1.0.
    precision.setInteger(1);
    EXPECT_EQ(errorOf(ask("CurvePrecision", {}, &precision)), "");
    EXPECT_EQ(VantrixAPI3D::getModelSettings3D().curvePrecision, 1.0);
    EXPECT_EQ(ask("Kurvengennauigkeit").getKind(), TransientObject::kindReal);
    VantrixAPI3D::getModelSettings3D().curvePrecision = before;
    std::vector<std::string> listed;
    const std::unique_ptr<MemberList> list = viewer->memberTable();
    for (const MemberRow* row : list->rows())
        listed.emplace_back(row->name);
    // The list holds the viewer's own methods. Exists is a member of model objects, even of those
    // without a 3D counterpart, and must not turn up here.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "generateHollowRectangle"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Exists"), listed.end());
    // The method that ran without complaint above now has to report the inactive viewer. The
    // facade is installed again afterwards so that the teardown finds the engine in place.
    Vantrix3dAPI::install(nullptr);
    EXPECT_NE(errorOf(ask("closeAllWindows")).find("3D Viewer is not active"), std::string::npos);
    Vantrix3dAPI::install(facade);
}

} // namespace
