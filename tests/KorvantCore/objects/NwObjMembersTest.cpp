/*
 * Checks the members that model code reads, assigns or calls on an object by name, together with
 * their errors and their effect on the model. A test builds objects under the fixture's root,
 * forms an NwObjRequest with a member name, chains the arguments in order, and ends it with call
 * or assign; only then do error, result and ownership say anything. The fixtures build on each
 * other: the first puts the interpreter's static state back after a test, the next adds a
 * temporary folder and the frame of a running method, and the last exchanges the root for that of
 * a model palette. The file-writing members look at that frame, so those tests set it up before
 * they expect a file.
 */
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/ParamName.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Binary mode keeps line ends as they are, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An object whose icon is 100 pixels wide and 50 high, its top-left corner at the position.
class IconObject : public TestObject {
public:
    using TestObject::TestObject;
    // The rectangle is worked out from the current position on each call, so its far edges move
    // with the object: at x 31900 the right edge is 32000.
    std::optional<Rect> getIconRect(bool) const override {
        return Rect{positionX(), positionY(), positionX() + 100, positionY() + 50};
    }
};

// An object that stores its dialog's position and size.
class DialogObject : public TestObject {
public:
    using TestObject::TestObject;
    // Without this override a clone would not be a DialogObject, and the cast in the setXYWH test
    // would be wrong. The clone starts with both optionals empty, which is what lets it inherit.
    NwObj* cloneObject(int mode) override { return new DialogObject(this, mode); }
    std::optional<Pair> dialogPosition() const override { return position; }
    std::optional<Pair> dialogSize() const override { return size; }
    void setDialogPosition(std::optional<Pair> value) override { position = value; }
    void setDialogSize(std::optional<Pair> value) override { size = value; }

    // Empty means that this object stores no value of its own. The members then fall back on the
    // origin's value, or on -1 where no origin has one.
    std::optional<Pair> position;
    std::optional<Pair> size;
};

// Base of the tests here; it carries no model of its own beyond what ObjectModelTest provides.
class NwObjMembersTest : public ObjectModelTest {
protected:
    // The current frame and the ban on statements are static in the interpreter, so a test that
    // stops early at an ASSERT would otherwise hand them on to the next test.
    void TearDown() override {
        Interpreter::setCurrentFrame(nullptr);
        Interpreter::setStatementsForbidden(false);
        ObjectModelTest::TearDown();
    }
    ComputerAccessSwitch computerAccess;
};

TEST_F(NwObjMembersTest, SetPositionPlacesInsideTheFrameOrRefuses) {
    struct Case {
        std::int32_t x, y;
        std::uint32_t error;
        std::int32_t placedX, placedY;
    };
    // Refused rows expect 1, 2, the place given before the request, so they also show that a
    // refusal moves neither coordinate. On both axes 31999 is the last value taken and 32000 the
    // first refused. A minus sign is dropped only when both values have one: -10, -20 becomes 10,
    // 20, but -10, 20 is refused.
    const Case cases[] = {
        {-10, -20, 0, 10, 20}, // both negative: the absolute values, without repainting
        {5, 7, 0, 5, 7},        {0, 0, 0, 0, 0},        {31999, 31999, 0, 31999, 31999},
        {-10, 20, 8512, 1, 2}, // one negative coordinate is outside
        {32000, 5, 8512, 1, 2}, {5, 32000, 8512, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        TestObject* station = object(root, "Station");
        station->setPosition(1, 2, false, true);
        NwObjRequest request("setPosition");
        // The call answers true for the refused rows too: true means that the member was found and
        // dealt with, and the refusal itself is carried by the error number.
        EXPECT_TRUE(request.integer(c.x).integer(c.y).call(*station));
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(station->positionX(), c.placedX);
        EXPECT_EQ(station->positionY(), c.placedY);
        // Each round removes its object, so the next one begins again with a fresh Station at a
        // known place.
        station->destroyNow();
    }
}

TEST_F(NwObjMembersTest, XPosRefusesValuesOutsideTheFrameAndChecksTheIconRectangle) {
    struct Case {
        std::int32_t value;
        bool withIcon;
        std::uint32_t error;
    };
    // With an icon it is the far edge that has to stay below 32000, not the position alone: 31899
    // + 100 = 31999 is taken, 31900 + 100 = 32000 is refused. Without an icon 31999 itself is
    // still taken. Unlike setPosition, a lone negative value is never turned positive here.
    const Case cases[] = {
        {32001, false, 8512}, {-1, false, 8512},   {32000, false, 8512},
        {31999, false, 0},    {32001, true, 8512}, {31950, true, 8512},
        {31900, true, 8512},  {31899, true, 0},    {0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.withIcon ? " with icon" : ""));
        // Both branches end up as a TestObject pointer, so the member reaches the icon's rectangle
        // only through the virtual getIconRect.
        auto* station = c.withIcon ? new IconObject("Station") : new TestObject("Station");
        root->adopt(station, false);
        station->setPosition(10, 10, false, true);
        NwObjRequest request("XPos");
        EXPECT_TRUE(request.integer(c.value).assign(*station));
        EXPECT_EQ(request.error(), c.error);
        // A refused assignment must leave the 10 set before it; storing first and checking
        // afterwards would show here.
        EXPECT_EQ(station->positionX(), c.error ? 10 : c.value);
        EXPECT_EQ(station->positionY(), 10) << "the other coordinate stays";
        NwObjRequest read("YPos");
        EXPECT_TRUE(read.call(*station));
        EXPECT_EQ(read.result().getInteger(), 10);
        station->destroyNow();
    }
}

// The order of the three moves matters. The first puts the object at 20, 30 with the control
// switched off, the second asks for the same place and so is no move, and the third changes only
// y, from 30 to 40, and is the one that queues the control.
TEST_F(NwObjMembersTest, AMoveRunsTheMoveInFrameControlOnlyWhenAskedAndMoved) {
    method(root, "Moved", {});
    TestObject* station = object(root, "Station");
    // The control is given by name, so the method Moved is created in the same folder beforehand.
    station->ensureControls().setControl(IntActList::moveInFrameControl, "Moved");
    station->setPosition(10, 10, false, true);

    EXPECT_TRUE(NwObjRequest("setPosition").integer(20).integer(30).boolean(false).call(*station));
    EXPECT_TRUE(queuedCalls().empty()) << "the control argument false suppresses the control";
    EXPECT_TRUE(NwObjRequest("setPosition").integer(20).integer(30).call(*station));
    EXPECT_TRUE(queuedCalls().empty()) << "no move, no control";
    EXPECT_TRUE(NwObjRequest("YPos").integer(40).assign(*station));
    // Comparing with a list of one entry also proves that the two earlier moves left nothing
    // behind. The moved object is passed to the method as its argument.
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Moved(Station)"});
    EXPECT_TRUE(station->hasFlag(NwObj::flagOwnPosition));
}

TEST_F(NwObjMembersTest, NameAndLocationAndTheirLimits) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* station = object(models, "Station");

    NwObjRequest name("Name");
    EXPECT_TRUE(name.call(*station));
    EXPECT_STREQ(name.result().getString(), "Station");
    EXPECT_EQ(name.ownership(), 1);
    EXPECT_TRUE(NwObjRequest("Name").text("Press").assign(*station));
    EXPECT_STREQ(station->getName(), "Press");

    NwObjRequest location("Location");
    EXPECT_TRUE(location.call(*station));
    EXPECT_EQ(location.result().getObjectIfObject(), models);
    // With more of the path still to follow, the request counts as handled but ends in an error.
    // The text names the member by the word it was called with, not the remaining Name.
    NwObjRequest deeper("Standort");
    EXPECT_TRUE(deeper.rest("Name").call(*station));
    EXPECT_EQ(deeper.error(), 9174u);
    EXPECT_EQ(deeper.errorText(), "Unknown identifier Standort");

    EXPECT_FALSE(NwObjRequest("NoSuchMember").call(*station)) << "left to the caller";
}

// The search starts at the object's origin chain: copy, instance, library. Only the library is a
// class, so the copy answers it from two steps up, while the library itself answers Void. Once no
// object in the chain is a class, the end of the chain is the answer, which is the library again.
TEST_F(NwObjMembersTest, ClassAnswersVoidForAClassElseTheFirstClassUpTheOrigins) {
    TestObject* library = object(root, "Library");
    library->setClass(true);
    NwObj* instance = library->cloneObject(NwObj::modeDerive);
    NwObj* copyOfInstance = instance->cloneObject(NwObj::modeDerive);

    NwObjRequest ofClass("Class");
    EXPECT_TRUE(ofClass.call(*library));
    EXPECT_EQ(ofClass.result().getKind(), TransientObject::kindVoid);
    NwObjRequest ofCopy("Klasse");
    EXPECT_TRUE(ofCopy.call(*copyOfInstance));
    EXPECT_EQ(ofCopy.result().getObjectIfObject(), library);

    library->setClass(false);
    NwObjRequest noClass("Class");
    EXPECT_TRUE(noClass.call(*copyOfInstance));
    EXPECT_EQ(noClass.result().getObjectIfObject(), library) << "no class: the last origin";
    // The clones were not adopted into a folder here, so the test destroys them itself, starting
    // with the one farthest from the library so that none outlives its origin.
    copyOfInstance->destroyNow();
    instance->destroyNow();
}

// The children counted here are the objects derived from this one, in the order they were made,
// and not the contents of a folder.
TEST_F(NwObjMembersTest, ChildNoCountsFromOneAndAnswersVoidOutside) {
    TestObject* library = object(root, "Library");
    NwObj* first = library->cloneObject(NwObj::modeDerive);
    NwObj* second = library->cloneObject(NwObj::modeDerive);
    NwObjRequest count("NumChildren");
    EXPECT_TRUE(count.call(*library));
    EXPECT_EQ(count.result().getInteger(), 2);
    struct Case {
        double index;
        NwObj* expected;
    };
    // With two children the valid numbers are 1 and 2, so 0 and 3 fall just outside on either
    // side. The number arrives as a real and is cut, not rounded: 1.5 picks the first child.
    for (const Case& c :
         {Case{0, nullptr}, Case{1, first}, Case{2, second}, Case{3, nullptr}, Case{1.5, first}}) {
        NwObjRequest child("childNo");
        EXPECT_TRUE(child.real(c.index).call(*library));
        EXPECT_EQ(child.result().getObjectIfObject(), c.expected) << c.index;
    }
    first->destroyNow();
    second->destroyNow();
}

// The ownership value tells whether the answer is the object's own: 1 for the library, which has
// no origin, and 0 for the instance, even while neither has a list of controls.
TEST_F(NwObjMembersTest, AControlReadWithoutListIsVoidAndTellsWhetherThereIsAnOrigin) {
    TestObject* library = object(root, "Library");
    NwObj* instance = library->cloneObject(NwObj::modeDerive);

    NwObjRequest ofBase("OpenCtrl");
    EXPECT_TRUE(ofBase.call(*library));
    EXPECT_EQ(ofBase.result().getKind(), TransientObject::kindVoid);
    EXPECT_EQ(ofBase.ownership(), 1);
    NwObjRequest ofDerived("ÖffnenSt");
    EXPECT_TRUE(ofDerived.call(*instance));
    EXPECT_EQ(ofDerived.ownership(), 0);

    // The method has to exist before its name is assigned, because reading the control back
    // answers the method object and not the text.
    TestMethod* open = method(root, "Open");
    EXPECT_TRUE(NwObjRequest("OpenCtrl").text("Open").assign(*library));
    ASSERT_NE(instance->controls(), nullptr) << "the write reaches the derived objects";
    // After the write the instance has a list too, yet it still reports 0: what it holds came from
    // the library and is not its own.
    NwObjRequest inherited("OeffnenSt");
    EXPECT_TRUE(inherited.call(*instance));
    EXPECT_EQ(inherited.result().getObjectIfObject(), open);
    EXPECT_EQ(inherited.ownership(), 0);
    instance->destroyNow();
}

TEST_F(NwObjMembersTest, ChannelIdSwitchesTheThreeDDisplayByTheFirstCharacter) {
    struct Case {
        const char* text;
        bool shown;
    };
    TestObject* station = object(root, "Station");
    // One object goes through all rows, which alternate between shown and not shown, so from the
    // second row on each write has to change the flag and cannot pass by leaving it alone.
    for (const Case& c : {Case{"3d", true}, Case{"", false}, Case{"3", true}, Case{"x3", false},
                          Case{"3D-view", true}, Case{"2d", false}}) {
        EXPECT_TRUE(NwObjRequest("ChannelID").text(c.text).assign(*station));
        EXPECT_EQ(station->hasFlag(NwObj::flagShownIn3D), c.shown) << c.text;
        NwObjRequest read("KanalID");
        EXPECT_TRUE(read.call(*station));
        // What is read back is not the text that was written but one of two fixed answers: 3D-view
        // reads as 3d, the same as 3 does.
        EXPECT_STREQ(read.result().getString(), c.shown ? "3d" : "");
        EXPECT_EQ(read.ownership(), 1);
        NwObjRequest created("CreateIn3D");
        EXPECT_TRUE(created.call(*station));
        EXPECT_EQ(created.result().getInteger() != 0, c.shown);
    }
}

// An object made from another holds its place in space with it until one of them moves: a move
// of either leaves the other where it was.
TEST_F(NwObjMembersTest, AnObjectMadeFromAnotherMovesInSpaceOnItsOwn) {
    TestObject* station = object(root, "Station");
    station->setCoordinates(1, 2, 3);
    NwObj* derived = station->cloneObject(NwObj::modeDerive);
    EXPECT_EQ(derived->coordinateZ(), 3);
    // Until this line both objects answer the same place. The write must give the derived object a
    // place of its own first, or the station's 1, 2, 3 would change with it.
    derived->setCoordinates(4, 5, 6);
    EXPECT_EQ(station->coordinateX(), 1);
    EXPECT_EQ(station->coordinateY(), 2);
    EXPECT_EQ(station->coordinateZ(), 3);

    NwObj* copy = derived->cloneObject(NwObj::modeCopy);
    // Setting the height by its member changes z alone: 20 pixels become 1.0, while x keeps the 4
    // taken over from the derived object, whose own height stays 6.
    EXPECT_TRUE(NwObjRequest("ZPos").integer(20).assign(*copy));
    EXPECT_DOUBLE_EQ(copy->coordinateZ(), 1.0);
    EXPECT_EQ(copy->coordinateX(), 4);
    EXPECT_EQ(derived->coordinateZ(), 6);
    // The same holds in the other direction: a move of the origin no longer reaches a derived
    // object that has moved, so its height stays 6 and does not become 2.
    EXPECT_TRUE(NwObjRequest("ZPos").integer(40).assign(*station));
    EXPECT_EQ(derived->coordinateZ(), 6);
    copy->destroyNow();
    derived->destroyNow();
}

// The object lies directly in a folder, where 20 pixels make one unit of height: 40 / 20 is stored
// as 2.0, and reading multiplies back to 40.
TEST_F(NwObjMembersTest, ZPosConvertsPixelsAtTheScaleOutsideFrames) {
    TestObject* station = object(root, "Station");
    NwObj* derived = station->cloneObject(NwObj::modeDerive);
    EXPECT_TRUE(NwObjRequest("ZPos").integer(40).assign(*station));
    EXPECT_DOUBLE_EQ(station->coordinateZ(), 2.0);
    NwObjRequest read("ZPos");
    EXPECT_TRUE(read.call(*station));
    EXPECT_EQ(read.result().getInteger(), 40);
    derived->destroyNow();
}

// A height read back in pixels is cut toward zero, held at the ends of the 32-bit range beyond
// them, and outside any frame when it is no number, as other pixel positions are.
struct HeightCase {
    // Also used as the name of the test instance, so it must be unique and consist of letters,
    // digits or underscores, as GoogleTest demands.
    const char* what;
    // In pixels, as a real, so that fractions, infinities and values that are no number can be
    // passed to the member.
    double written;
    std::int32_t read;
};

// The base fixture already is a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ZPosReadTest : public NwObjMembersTest, public ::testing::WithParamInterface<HeightCase> {};

// The assignment takes even the extreme values, and the limits show when the height is read.
// Cutting toward zero is what turns -40.5 into -40, where rounding down would give -41. Infinity
// ends at the same limit as 1e300, and a value that is no number reads as -1.
TEST_P(ZPosReadTest, ReadsTheHeightAsAPixelPosition) {
    TestObject* station = object(root, "Station");
    EXPECT_TRUE(NwObjRequest("ZPos").real(GetParam().written).assign(*station));
    NwObjRequest read("ZPos");
    EXPECT_TRUE(read.call(*station));
    EXPECT_EQ(read.result().getInteger(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Heights, ZPosReadTest,
                         ::testing::Values(HeightCase{"fraction", 40.5, 40},
                                           HeightCase{"negativeFraction", -40.5, -40},
                                           HeightCase{"huge", 1e300, INT32_MAX},
                                           HeightCase{"hugeNegative", -1e300, INT32_MIN},
                                           HeightCase{"infinite", HUGE_VAL, INT32_MAX},
                                           HeightCase{"negativeInfinite", -HUGE_VAL, INT32_MIN},
                                           HeightCase{"notANumber", std::nan(""), -1}),
                         ParamName<&HeightCase::what>());

TEST_F(NwObjMembersTest, MembersThatChangeTheModelAreRefusedInFormulas) {
    TestObject* station = object(root, "Station");
    {
        // The ban lasts for this block only. The deletions after it need the earlier setting back,
        // which is why the current value is passed along as the one to restore.
        ScopedSetting forbidden(Interpreter::setStatementsForbidden, true,
                                Interpreter::statementsForbidden());
        NwObjRequest doomed("deleteObject");
        EXPECT_TRUE(doomed.call(*station));
        EXPECT_EQ(doomed.error(), 8518u);
        EXPECT_EQ(doomed.errorText(), "The statement 'deleteObject' is not allowed in formulas.");
        // The refusal has to come before anything is destroyed, since the same object is deleted
        // for real further down.
        EXPECT_TRUE(station->checkNotDeleted(false));
        NwObjRequest movables("vernichteBEs");
        EXPECT_TRUE(movables.call(*station));
        EXPECT_EQ(movables.error(), 8518u);
    }
    // Taken just before the deletion, so the difference of one shows that the object itself is
    // gone and not merely detached from its folder. The station pointer must not be used after the
    // call.
    std::int64_t live = NwObj::liveCount();
    NwObjRequest deleted("deleteObject");
    EXPECT_TRUE(deleted.call(*station));
    EXPECT_EQ(deleted.result().getInteger(), 1);
    EXPECT_EQ(NwObj::liveCount(), live - 1);
    // Deleting the root is no error for the caller: the member answers 0 and the root stays
    // usable.
    NwObjRequest rootDeleted("deleteObject");
    EXPECT_TRUE(rootDeleted.call(*root));
    EXPECT_EQ(rootDeleted.result().getInteger(), 0) << "the root folder stays";
}

// Position and size are compared with the origin's as two separate pairs. Here 10, 20 equals the
// base's position and is left unset, while 400, 300 differs from 300, 200 and is stored.
TEST_F(NwObjMembersTest, SetXYWHStoresWhatDiffersFromTheOriginsDialog) {
    auto* base = new DialogObject("Base");
    root->adopt(base, false);
    base->position = NwObj::Pair{10, 20};
    base->size = NwObj::Pair{300, 200};
    // The cast is valid because DialogObject clones into its own type.
    auto* derived = static_cast<DialogObject*>(base->cloneObject(NwObj::modeDerive));
    EXPECT_TRUE(
        NwObjRequest("setXYWH").integer(10).integer(20).integer(400).integer(300).call(*derived));
    EXPECT_EQ(derived->position, std::nullopt) << "equal to the origin's: inherited";
    EXPECT_EQ(derived->size, (NwObj::Pair{400, 300}));
    // The base has no origin to compare with, so even the size it already had is passed and kept
    // as its own.
    EXPECT_TRUE(
        NwObjRequest("setzeXYWH").integer(5).integer(6).integer(300).integer(200).call(*base));
    EXPECT_EQ(base->position, (NwObj::Pair{5, 6})) << "without origin everything is stored";
    derived->destroyNow();
}

TEST_F(NwObjMembersTest, GetXYWHWritesTheInheritedDialogPlaceIntoVariables) {
    auto* base = new DialogObject("Base");
    root->adopt(base, false);
    base->size = NwObj::Pair{300, 200};
    auto* derived = new DialogObject(base, NwObj::modeDerive);
    // The code below reaches this object by its path, so it needs a name and a place in the root,
    // unlike the clones of the other tests.
    derived->setName("Derived", 4);
    root->adopt(derived, false);
    derived->position = NwObj::Pair{10, 20};
    // The first answer is put into t before the second call, because both calls fill the same four
    // variables. The base has a size but no position and gives -1,-1,300,200; the derived object
    // has only a position and gives 10,20 with the base's size.
    const char* source =
        "-> string\nvar x, y: integer\nvar w, h: real\nvar t: string\n"
        ".Base.holeXYWH(x, y, w, h)\n"
        "t := to_str(x) + \",\" + to_str(y) + \",\" + to_str(w) + \",\" + to_str(h)\n"
        ".Derived.getXYWH(x, y, w, h)\n"
        "return t + \"/\" + to_str(x) + \",\" + to_str(y) + \",\" + to_str(w) + \",\" + "
        "to_str(h)";
    Answer answer = evaluate(source);
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.text, "-1,-1,300,200/10,20,300,200") << "-1 where unset; the size inherited";
    // The arguments are places to write to, so the constant 1 as the second one is refused with an
    // error instead of being skipped.
    EXPECT_NE(evaluate("var x: integer\n.Base.getXYWH(x, 1, x, x)\n")
                  .error.find("Expecting a local variable"),
              std::string::npos);
}

TEST_F(NwObjMembersTest, MembersByNameReadAndWriteOtherMembers) {
    TestObject* station = object(root, "Station");
    // The first argument names the member, and the one after it becomes the value assigned to that
    // member.
    EXPECT_TRUE(NwObjRequest("setAttribute").text("XPos").integer(40).call(*station));
    EXPECT_EQ(station->positionX(), 40);
    NwObjRequest name("getAttribute");
    EXPECT_TRUE(name.text("Name").call(*station));
    EXPECT_STREQ(name.result().getString(), "Station");
    NwObjRequest unknown("holeAttribut");
    EXPECT_TRUE(unknown.text("Nope").call(*station));
    EXPECT_EQ(unknown.errorText(), "Unknown identifier Nope");
    // The inner assignment applies its own rules: 32001 lies outside the frame, so the error is
    // that of XPos and not one of setAttribute.
    NwObjRequest refused("setAttribute");
    EXPECT_TRUE(refused.text("XPos").integer(32001).call(*station));
    EXPECT_EQ(refused.error(), 8512u) << "the member's own refusal comes through";
    // The two names are joined with a dot in the error text, so the message shows the whole path
    // that was asked for.
    NwObjRequest unknownSub("getSubAttribute");
    EXPECT_TRUE(unknownSub.text("Nope").text("Deeper").call(*station));
    EXPECT_EQ(unknownSub.errorText(), "Unknown identifier Nope.Deeper");

    struct Case {
        const char* name;
        bool watchable;
    };
    // Being readable is not enough to be watchable: Origin is refused where Location is accepted.
    // A method such as setPosition and an unknown name both simply answer false.
    for (const Case& c : {Case{"XPos", true}, Case{"Location", true}, Case{"Origin", false},
                          Case{"setPosition", false}, Case{"Nope", false}}) {
        NwObjRequest watchable("attributeWatchable");
        EXPECT_TRUE(watchable.text(c.name).call(*station));
        EXPECT_EQ(watchable.result().getInteger() != 0, c.watchable) << c.name;
    }
}

TEST_F(NwObjMembersTest, ClassNamesPathsAndNameScopes) {
    NwObjFolder* library = folder(root, "Library");
    // The flag makes this folder the answer to RootFolder for whatever lies below it. The station
    // is two levels down, and the search stops here instead of going on to the model's root.
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    NwObjFolder* parts = folder(library, "Parts");
    TestObject* station = object(parts, "Station");
    station->setClass(true);
    TestObject* other = object(parts, "Other");

    NwObjRequest className("InternalClassName");
    EXPECT_TRUE(className.call(*station));
    EXPECT_STREQ(className.result().getString(), "TestObject");
    NwObjRequest rootFolder("RootFolder");
    EXPECT_TRUE(rootFolder.call(*station));
    EXPECT_EQ(rootFolder.result().getObjectIfObject(), library);
    // The comparison is by the kind of object: two TestObjects match although they are different
    // objects, while an object and a folder do not.
    NwObjRequest sameClass("typeOf");
    EXPECT_TRUE(sameClass.object(other).call(*station));
    EXPECT_EQ(sameClass.result().getInteger(), 1);
    NwObjRequest otherClass("typgleich");
    EXPECT_TRUE(otherClass.object(parts).call(*station));
    EXPECT_EQ(otherClass.result().getInteger(), 0);
    // The name is looked up from the folder the member is called on, so the plain Station is
    // enough without the path in front.
    NwObjRequest extended("extendPath");
    EXPECT_TRUE(extended.text("Station").call(*parts));
    EXPECT_EQ(extended.result().getObjectIfObject(), station);
    // No object here is called XPos; the name is taken because it belongs to a member. Unique
    // therefore means free of both.
    NwObjRequest taken("isNameUnique");
    EXPECT_TRUE(taken.text("XPos").call(*station));
    EXPECT_EQ(taken.result().getInteger(), 0);
    NwObjRequest free("isNameUnique");
    EXPECT_TRUE(free.text("Fresh").call(*station));
    EXPECT_EQ(free.result().getInteger(), 1);
}

TEST_F(NwObjMembersTest, OutdatedThreeDMembersSucceedWithoutEffect) {
    TestObject* station = object(root, "Station");
    station->setPosition(3, 4, false, true);
    for (const char* name : {"update3D", "open3DWindow"}) {
        NwObjRequest request(name);
        EXPECT_TRUE(request.call(*station)) << name;
        EXPECT_EQ(request.result().getKind(), TransientObject::kindVoid);
    }
    // An argument is taken and dropped in the same way, and the position read at the end is still
    // the 3 set at the start.
    NwObjRequest message("sendMessage");
    EXPECT_TRUE(message.text("hello").call(*station));
    EXPECT_EQ(message.result().getKind(), TransientObject::kindVoid);
    EXPECT_EQ(station->positionX(), 3);
}

TEST_F(NwObjMembersTest, DuplicateAndDeriveCopyIntoFolders) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* target = folder(root, "Target");
    TestObject* station = object(library, "Station");
    station->setClass(false);

    // Only a class can be derived from. For any other object the member answers Void and makes
    // nothing.
    NwObjRequest notAClass("derive");
    EXPECT_TRUE(notAClass.object(target).call(*station));
    EXPECT_EQ(notAClass.result().getKind(), TransientObject::kindVoid);

    // From here on the station is a class, which both the derive call and the duplicate without
    // destination depend on.
    station->setClass(true);
    NwObjRequest derived("ableiten");
    EXPECT_TRUE(derived.object(target).text("Copy").call(*station));
    NwObj* copy = derived.result().getObjectIfObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->location(), target);
    EXPECT_EQ(copy->origin(), station);
    EXPECT_STREQ(copy->getName(), "Copy");

    // A duplicate keeps no tie to its source, so its origin is null, where the derived object
    // above has the station as its origin.
    NwObjRequest duplicated("duplicate");
    EXPECT_TRUE(duplicated.call(*station));
    NwObj* twin = duplicated.result().getObjectIfObject();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->location(), library) << "a class without destination stays beside itself";
    EXPECT_EQ(twin->origin(), nullptr);

    // The destination is the station itself, which is no folder, so the member refuses with an
    // error number.
    NwObjRequest elsewhere("duplicate");
    EXPECT_TRUE(elsewhere.object(station).call(*station));
    EXPECT_EQ(elsewhere.error(), 8381u);
}

TEST_F(NwObjMembersTest, MoveToFolderMovesOnlyBetweenFolders) {
    NwObjFolder* from = folder(root, "From");
    NwObjFolder* to = folder(root, "To");
    TestObject* station = object(from, "Station");
    NwObjRequest moved("moveToFolder");
    EXPECT_TRUE(moved.object(to).call(*station));
    EXPECT_EQ(moved.result().getObjectIfObject(), station);
    EXPECT_EQ(station->location(), to);
    // The object must leave its old folder as it enters the new one; it may not be listed in both.
    EXPECT_EQ(from->childCount(), 0);
    EXPECT_EQ(station->getPath(), ".To.Station");

    // A target that is not a folder gives Void, and the object stays where the move before had put
    // it.
    NwObjRequest intoItself("verschiebeInOrdner");
    EXPECT_TRUE(intoItself.object(station).call(*station));
    EXPECT_EQ(intoItself.result().getKind(), TransientObject::kindVoid);
    EXPECT_EQ(station->location(), to);
}

// Members that write files named by model code.

class NwObjFileMembersTest : public NwObjMembersTest {
protected:
    std::filesystem::path path(const char* name) const { return folder_ / name; }

    // Runs the test's member calls inside a running method.
    // A method of the folder runs.
    void runInMethod(NwObjFolder* location = nullptr) {
        // Nothing of the method is executed. The members look at the current frame and at where
        // its method lies, so building the frame and making it current is enough. The folder
        // decides which library's rules apply.
        TestMethod* running = method(location ? location : root, "Running");
        frame_.emplace(running->core(), running, nullptr, CallFrame::Form::ordinary,
                       std::vector<TransientObject*>{}, nullptr);
        // The interpreter keeps a bare pointer, so the frame lives in the fixture and not in a
        // local variable that would be gone when this function returns.
        Interpreter::setCurrentFrame(&*frame_);
    }
    // The pointer is cleared before the frame it points at is destroyed, and the frame, which
    // refers to a method of the model, goes before the base fixture cleans up.
    void TearDown() override {
        Interpreter::setCurrentFrame(nullptr);
        frame_.reset();
        NwObjMembersTest::TearDown();
    }

    TempFolder folder_;
    // Empty until runInMethod fills it, since a frame can only be built around a method that
    // exists.
    std::optional<CallFrame> frame_;
};

// Two separate reasons for refusal are tested one after the other. First no method is running;
// then one is, and the general prohibition is switched on. The error number is the same, so only
// the text tells them apart.
TEST_F(NwObjFileMembersTest, FileWritingMembersAreRefusedOutsideMethodsAndWhenProhibited) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* station = object(library, "Station");
    std::string file = path("out.txt").string();
    const char* refusal = "Error in '%s':\nAccess to the computer is prohibited.";
    for (const char* member : {"writeObject", "statistics", "print"}) {
        SCOPED_TRACE(member);
        NwObjRequest request(member);
        EXPECT_TRUE(request.text(file.c_str()).call(*station));
        EXPECT_EQ(request.error(), 9679u);
        char expected[200];
        // The message names the member by the word it was called with, so the expected text is
        // built anew for each one.
        std::snprintf(expected, sizeof expected, refusal, member);
        EXPECT_EQ(request.errorText(), expected);
        EXPECT_FALSE(std::filesystem::exists(file));
    }

    // With a method running the first reason no longer applies, so a refusal from here on can only
    // come from the prohibition.
    runInMethod();
    Interpreter::setComputerAccessProhibited(true);
    for (const char* member : {"sichereBaustein", "statistik", "drucken"}) {
        SCOPED_TRACE(member);
        NwObjRequest request(member);
        EXPECT_TRUE(request.text(file.c_str()).call(*station));
        EXPECT_EQ(request.error(), 9679u);
        EXPECT_NE(request.errorText().find("Prohibit access to the computer"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// What counts is where the running method lies, not the object: the station is in the root,
// outside the library, and is refused all the same. The library is found from the folder Methods
// below it.
TEST_F(NwObjFileMembersTest, MethodsOfALibraryThatProhibitsAccessAreRefusedNamingIt) {
    NwObjFolder* library = folder(root, "Conveyors");
    // Nothing here sets a prohibition, yet the first call is refused: a new record prohibits
    // access until told otherwise.
    auto record = std::make_unique<LibraryInfo>();
    record->setName("Conveyor library");
    library->setLibraryInfo(std::move(record));
    TestObject* station = object(root, "Station");
    runInMethod(folder(library, "Methods"));
    std::string file = path("out.txt").string();
    NwObjRequest refused("writeObject");
    EXPECT_TRUE(refused.text(file.c_str()).call(*station));
    EXPECT_EQ(refused.error(), 9679u);
    EXPECT_EQ(refused.errorText(), "Error in 'writeObject':\nAccess to the computer for the "
                                   "library 'Conveyor library' is prohibited.");
    EXPECT_FALSE(std::filesystem::exists(file));

    // The accessor hands out a const pointer, but the record was created as a non-const object, so
    // casting the const away to change it is allowed.
    const_cast<LibraryInfo*>(library->libraryInfo())->setProhibitsAccess(false);
    NwObjRequest allowed("writeObject");
    // Quotation marks around the name are taken off; the file is then looked for under the name
    // without them.
    EXPECT_TRUE(allowed.text(("\"" + file + "\"").c_str()).call(*station));
    EXPECT_EQ(allowed.result().getInteger(), 1) << allowed.errorText();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(NwObjFileMembersTest, WriteObjectWritesTheObjectOfAFolderInsideAMethod) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* parts = folder(library, "Parts");
    runInMethod();
    std::string file = path("parts.obj").string();
    NwObjRequest written("writeObject");
    EXPECT_TRUE(written.text(("\"" + file + "\"").c_str()).call(*parts));
    EXPECT_EQ(written.result().getInteger(), 1) << written.errorText();
    ASSERT_TRUE(std::filesystem::exists(file));
    // An object file, as loading an object takes it: the saved object's block holds the
    // folders on its path, the folder itself inside them.
    ObjFileReader reader("Tolvane");
    // Assertions that stop the test are used while opening and starting, since the steps after
    // them would read from a stream that is not ready.
    ASSERT_EQ(reader.stream().openForReading(file, "CoreData", nullptr, false),
              CompressedStream::opened);
    ASSERT_EQ(reader.start(), 0);
    EXPECT_STREQ(reader.peekKeyword(), "macro");
    reader.consumeKeyword();
    EXPECT_STREQ(reader.peekKeyword(), "SavedObject");
    reader.consumeKeyword();
    reader.skipToNextLine();
    // Lines before the folder's block are passed over without a look at their contents. The check
    // for the end of the text keeps the loop from running forever when no folder follows, and the
    // assertion after it then reports that.
    while (std::string_view(reader.peekKeyword()) != "NwObjFolder" && !reader.textEnded()) {
        reader.consumeKeyword();
        reader.skipToNextLine();
    }
    ASSERT_STREQ(reader.peekKeyword(), "NwObjFolder");
    reader.consumeKeyword();
    // An empty folder without an origin takes up the block. Its keyword has to be consumed first,
    // as readFrom starts behind it.
    NwObjFolder read(nullptr, NwObj::modeCopy);
    read.readFrom(reader);
    EXPECT_STREQ(read.getName(), "Library");
    ASSERT_EQ(read.childCount(), 1);
    EXPECT_STREQ(read.childAt(0)->getName(), "Parts");
    reader.close();
    // The table is reached through a static function and so outlives this reader; it is released
    // so that later tests do not find entries of this one.
    ObjFileReader::savedObjects().release();

    // This object lies in no folder, so there is no path to save with it, and the member refuses
    // with an error number.
    TestObject loose("Loose");
    NwObjRequest outside("writeObject");
    EXPECT_TRUE(outside.text(file.c_str()).call(loose));
    EXPECT_EQ(outside.error(), 8776u);
    // A file name that cannot be used, here because of the colon after two letters, makes the
    // member answer 0.
    NwObjRequest stream("writeObject");
    EXPECT_TRUE(stream.text("ab:c").call(*parts));
    EXPECT_EQ(stream.result().getInteger(), 0);
}

// A folder saved as a library by a method becomes one, and the model tree shows it anew.
class NwObjLibraryFileTest : public NwObjFileMembersTest {
protected:
    // The model tree shows what the palette holds, so the palette's root takes the place of the
    // one the base fixture made. That one is destroyed first, as its only pointer here is
    // overwritten.
    void SetUp() override {
        NwObjFileMembersTest::SetUp();
        root->destroyNow();
        root = Palete::createModelPalette()->rootFolder();
    }
    void TearDown() override {
        // The running method's frame goes before the palette that holds the method.
        Interpreter::setCurrentFrame(nullptr);
        frame_.reset();
        Palete::setModelState(Palete::modelEmpty);
        Palete::destroyModelPalette();
        // The old root went with the palette. Without this the base fixture would find a pointer
        // to an object that no longer exists.
        root = nullptr;
        NwObjFileMembersTest::TearDown();
    }
};

TEST_F(NwObjLibraryFileTest, WriteObjectAsALibraryGivesTheFolderLibraryInformation) {
    NwObjFolder* conveyors = folder(root, "Conveyors");
    object(conveyors, "Line");
    // The state is set before the refresh, so that the tree is filled with the folders the
    // assertions below look up.
    Palete::setModelState(Palete::modelLoaded);
    Palete::refreshAll();
    ASSERT_NE(ModelTree::shown().itemOf(conveyors), nullptr);
    ASSERT_FALSE(ModelTree::shown().itemOf(conveyors)->expanded);
    // Seen in the tree only once the tree is filled again.
    conveyors->setFolderFlag(NwObjFolder::folderOpened, true);
    // The method lies in the root and not in the folder being saved, so the rules of the library
    // that the folder becomes do not bear on the second save.
    runInMethod();
    std::string file = path("conveyors.lib").string();
    NwObjRequest written("writeObject");
    // The second argument asks for a library; the folder had no library record before and receives
    // one with default values.
    EXPECT_TRUE(written.text(file.c_str()).boolean(true).call(*conveyors));
    EXPECT_EQ(written.result().getInteger(), 1) << written.errorText();
    ASSERT_NE(conveyors->libraryInfo(), nullptr);
    EXPECT_EQ(conveyors->libraryInfo()->name(), "no-name");
    EXPECT_EQ(conveyors->libraryInfo()->version(), "1.0.0");
    // The item is looked up again here, because filling the tree anew may leave an item fetched
    // earlier invalid.
    EXPECT_TRUE(ModelTree::shown().itemOf(conveyors)->expanded) << "the tree was filled anew";

    // A library keeps the information it has.
    const_cast<LibraryInfo*>(conveyors->libraryInfo())->setName("Conveyor library");
    // The second save must find the record that is already there. Creating a new one would bring
    // the name back to no-name.
    NwObjRequest again("writeObject");
    EXPECT_TRUE(again.text(file.c_str()).boolean(true).call(*conveyors));
    EXPECT_EQ(conveyors->libraryInfo()->name(), "Conveyor library");
}

TEST_F(NwObjFileMembersTest, StatisticsToAFileChecksTheCodePage) {
    TestObject* station = object(root, "Station");
    runInMethod();
    std::string file = path("stats.txt").string();
    NwObjRequest wrong("statistics");
    // The code page is the second argument, and the message repeats it just as it was given.
    EXPECT_TRUE(wrong.text(file.c_str()).text("klingon").call(*station));
    EXPECT_EQ(wrong.errorText(), "Invalid code page 'klingon'.");
    // A code page may be given by name or by its number written as text.
    for (const char* codePage : {"ansi", "UTF-8", "1252"}) {
        NwObjRequest request("statistics");
        EXPECT_TRUE(request.text(file.c_str()).text(codePage).call(*station));
        EXPECT_EQ(request.error(), 0u) << codePage;
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    NwObjRequest unopenable("statistics");
    // The folder missing is never created, and the member does not create it either, so opening
    // the file fails with an error of its own.
    EXPECT_TRUE(unopenable.text(path("missing/stats.txt").string().c_str()).call(*station));
    EXPECT_EQ(unopenable.error(), 8369u);
}

// A member's file is written beside the old one and replaces it whole: a second name of the old
// file keeps the old text, a link stays a link, the permissions stay.
TEST_F(NwObjFileMembersTest, AFileWrittenByAMemberReplacesTheOldOneWhole) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* parts = folder(library, "Parts");
    TestObject* station = object(root, "Station");
    runInMethod();
    namespace fs = std::filesystem;
    // The group has no rights while others may read, a mix that a newly created file would hardly
    // get by default. Finding it again shows that it was taken over from the old file.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    struct Case {
        const char* member;
        NwObj* object;
    };
    for (const Case& c : {Case{"writeObject", parts}, Case{"statistics", station}}) {
        SCOPED_TRACE(c.member);
        const fs::path file = path(c.member);
        const fs::path secondName = path((std::string(c.member) + ".old").c_str());
        const fs::path link = path((std::string(c.member) + ".link").c_str());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the links are made.
        std::ofstream(file) << "old";
        fs::permissions(file, mode);
        // A second name for the same contents: had the member written into the old file, the new
        // text would appear here too.
        fs::create_hard_link(file, secondName);
        // The link holds just the file name, which is resolved in the link's own folder, where the
        // file lies.
        fs::create_symlink(file.filename(), link);
        NwObjRequest request(c.member);
        // The member is given the link, so it has to follow it to the file and replace that, not
        // the link.
        EXPECT_TRUE(request.text(link.string().c_str()).call(*c.object));
        EXPECT_EQ(request.error(), 0u) << request.errorText();
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(readText(file), "old");
        EXPECT_EQ(readText(secondName), "old") << "the old file was not written over";
        EXPECT_EQ(fs::status(file).permissions(), mode);
        // The temporary name beside the target must be gone again once the new file has taken its
        // place.
        EXPECT_FALSE(fs::exists(path((std::string(c.member) + ".~tmp~").c_str())));
    }
}

// An object that cannot be written whole (an encrypted method while the cipher is refused)
// leaves the file of its last save as it was.
TEST_F(NwObjFileMembersTest, AnObjectThatFailsHalfwayLeavesTheOldFile) {
    NwObjFolder* parts = folder(folder(root, "Library"), "Parts");
    TestMethod* secret = method(parts, "Secret");
    // The source is set before encrypting, so that the method has contents which the save needs
    // the cipher for.
    secret->core().setSource("print 1");
    ASSERT_TRUE(secret->core().encrypt("pw"));
    runInMethod();
    const std::string file = path("parts.obj").string();
    NwObjRequest first("writeObject");
    EXPECT_TRUE(first.text(file.c_str()).call(*parts));
    ASSERT_EQ(first.result().getInteger(), 1) << first.errorText();
    // Kept from a save that succeeded, as the measure for the file after the one that fails.
    const std::string saved = readText(file);
    {
        CipherRefused refused;
        // If the cipher were not refused, the save below would succeed and the test would show
        // nothing.
        ASSERT_TRUE(refused.active());
        NwObjRequest halfway("writeObject");
        EXPECT_TRUE(halfway.text(file.c_str()).call(*parts));
        EXPECT_EQ(halfway.result().getInteger(), 0);
    }
    EXPECT_EQ(readText(file), saved);
    // After a failure as well, no half-written file may stay behind beside the old one.
    EXPECT_FALSE(std::filesystem::exists(file + ".~tmp~"));
}

} // namespace

namespace {

// Names of members, attribute names and type filters.

TEST_F(NwObjMembersTest, ControlMemberNamesAreKnownInBothLanguagesAndAsAliases) {
    struct Case {
        const char* name;
        bool control;
    };
    // The same control is known under its English name and under the German one, the latter with
    // the umlaut or with Oe. XPos and Name are members too, but not controls, and so answer false.
    for (const Case& c :
         {Case{"ConstructorCtrl", true}, Case{"ÖffnenSt", true}, Case{"OeffnenSt", true},
          Case{"BreakCtrl", true}, Case{"UnplannedCtrl", true}, Case{"Name", false},
          Case{"XPos", false}, Case{"NoSuchName", false}})
        EXPECT_EQ(NwObj::isControlMemberName(c.name), c.control) << c.name;
}

TEST_F(NwObjMembersTest, TypeFiltersAcceptRejectAndRequireByWord) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* station = object(library, "Station");
    TestMethod* run = method(library, "Run");
    struct Case {
        const char* path;
        const char* filter;
        NwObj* expected;
    };
    // Words are separated by semicolons, and one plain word that fits is enough: Method;TestObject
    // accepts the station. A word with ! rejects, and when only such words are given, whatever
    // they do not name passes. A word with & must fit in addition: NwObj;&Method fails, although
    // NwObj alone would accept. A path that finds nothing answers null.
    const Case cases[] = {
        {"Station", "", station},
        {"Station", "TestObject", station},
        {"Station", "NwObj", station}, // a base class's name
        {"Station", "Method", nullptr},
        {"Run", "Method", run},
        {"Station", "Method;TestObject", station},
        {"Station", "!TestObject", nullptr},
        {"Station", "!Method", station},
        {"Station", "NwObj;&:Class", station},
        {"Station", "NwObj;&Method", nullptr},
        {"Station", ":Table;:MatCarrier;:3D", nullptr},
        {"Nowhere", "", nullptr},
    };
    // Each path is resolved from the station, so Run is found as its neighbour in the same folder.
    for (const Case& c : cases)
        EXPECT_EQ(NwObj::matchesTypeFilter(station, c.path, c.filter), c.expected)
            << c.path << " / " << c.filter;
}

TEST_F(NwObjMembersTest, ANewAttributeNameMustBeFreeInTheScopeAndWhereDerivedObjectsLie) {
    NwObjFolder* library = folder(root, "Library");
    object(library, "Taken");
    TestObject* base = object(library, "Base");
    ZYQ_TableString taken("Taken");
    ZYQ_TableString free("Free");
    // Taken is the name of a neighbour in the base's folder, so the name is refused and the reason
    // is written to the console.
    EXPECT_FALSE(base->confirmNewAttributeName(taken.getEntry(), true));
    EXPECT_NE(
        console.output.find("The name 'Taken' already exists in the name scope of the folder."),
        std::string::npos);
    EXPECT_TRUE(base->confirmNewAttributeName(free.getEntry(), true));

    // A derived object with its own name is passed over; what derives from it is not.
    NwObjFolder* first = folder(root, "First");
    NwObjFolder* second = folder(root, "Second");
    object(first, "Busy");
    object(second, "Deep");
    // A chain across folders: the first derived object lies beside Busy, and the one derived from
    // it lies beside Deep. Neither name is used in the base's own folder.
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    first->adopt(derived, false);
    NwObj* below = derived->cloneObject(NwObj::modeDerive);
    second->adopt(below, false);
    ZYQ_TableString busy("Busy");
    ZYQ_TableString deep("Deep");
    // Busy would clash only at the first derived object, which is passed over, so nothing is
    // found. Deep clashes one step further down, and the object found there is the answer.
    EXPECT_EQ(base->findDerivedUsing(busy.getEntry()), nullptr);
    EXPECT_EQ(base->findDerivedUsing(deep.getEntry()), below);
    // The confirmation follows the same search: Busy is allowed, and Deep is refused because of
    // the object further down the chain.
    EXPECT_TRUE(base->confirmNewAttributeName(busy.getEntry(), false));
    EXPECT_FALSE(base->confirmNewAttributeName(deep.getEntry(), false));
}

} // namespace
