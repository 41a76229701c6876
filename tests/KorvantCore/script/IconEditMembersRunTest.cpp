// Methods that turn and mirror an object's icon, change its picture and edit its animation
// structures, as a user's method calls them.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs short script bodies against an icon object named N and compares each outcome, turned into
// text by result(), with the expected text. Most tests keep their bodies in a table whose rows run
// in order on the same object, so what one row changes is the starting point of the next, and rows
// cannot be reordered or dropped freely. Afterwards the native icon table is often examined
// directly, where coordinates count from 0 while scripts count from 1. English and German method
// names are mixed in the tables so that both spellings are exercised.
class IconEditMembersRunTest : public ScriptRunTest {
protected:
    // The base set-up has to come first, because the object is adopted by the root folder it
    // provides. Scripts then find the object from there by its name N.
    void SetUp() override {
        ScriptRunTest::SetUp();
        object = new TestIcon("N");
        root->adopt(object, false);
    }

    // Runs a method of the result type: its result as text, or the error text of its failure.
    std::string result(const char* type, const std::string& body) {
        // The declared result type becomes the first line of the source, so every body has to end
        // in a return that fits it, even when only a side effect is of interest ("return 0").
        RunOutcome outcome = runSource(std::string("-> ") + type + "\n" + body + "\n");
        if (!outcome.compiled)
            return "does not compile";
        // A missing result means the run failed, so the error text is handed back with a prefix.
        // Tables can therefore expect a failure in the same column as a value.
        if (!outcome.result)
            return "error: " + outcome.error;
        // Strings are recognised by a non-null text pointer before the kind is looked at, since
        // the switch below has no case for them and would read them as integers.
        if (const char* text = outcome.result->getString())
            return text;
        switch (outcome.result->getKind()) {
        case TransientObject::kindBoolean:
            return outcome.result->getBoolean() ? "true" : "false";
        case TransientObject::kindReal:
            // Rounding to a whole number lets an angle be compared as "90" without trailing
            // decimals. A deviation of less than a half goes unnoticed.
            return std::to_string(std::lround(outcome.result->getNumber()));
        default:
            return std::to_string(outcome.result->getInteger());
        }
    }

    // Looks the icon up afresh on each call, so a check made after a script sees the icon that is
    // current by then.
    const IconTable::Icon& currentIcon() const { return object->icons().currentIcon(); }

    TestIcon* object = nullptr;
};

// One row: the type to declare, the statements to run, and the text result() must give, including
// the "error: " prefix for a failure.
struct Case {
    const char* type;
    std::string body;
    std::string expected;
};

// Width and height are packed into one integer to check both at once: 40 * 1000 + 40 gives 40040.
// For the reference point (3, 4) the sum is 3 * 100 + 4 = 304. The last row still expects 304,
// which shows that neither the two refused points nor the change of size to 20 by 30 moved it.
TEST_F(IconEditMembersRunTest, SizeAndReferencePointAreWrittenIntoVariables) {
    const std::string notVariable =
        "error: Expecting a local variable into which the function can write the result.";
    const std::string outside = "error: Coordinate is outside of the image.";
    const Case cases[] = {
        {"integer", "var w, h: integer\nN.getIconSize(w, h)\nreturn w * 1000 + h", "40040"},
        {"integer", "var w: integer\nN.getIconSize(w, 3)\nreturn w", notVariable},
        {"integer", "var x, y: integer\nN.getRefPoint(x, y)\nreturn x * 100 + y", "101"},
        {"integer",
         "var x, y: integer\nN.setRefPoint(3, 4)\nN.holeRefPunkt(x, y)\nreturn x * 100 + y", "304"},
        {"integer", "N.setRefPoint(41, 1)\nreturn 0", outside},
        {"integer", "N.setRefPoint(0, 1)\nreturn 0", outside},
        {"integer",
         "var w, h: integer\nN.setIconSize(20, 30)\nN.holeBildGröße(w, h)\nreturn w * 1000 + h",
         "20030"},
        {"integer", "var x, y: integer\nN.getRefPoint(x, y)\nreturn x * 100 + y", "304"},
    };
    for (const Case& c : cases) {
        // Names the script in the failure message, as all rows share one EXPECT line. A failed row
        // does not stop the loop, so rows after it may fail only because they build on it.
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
    EXPECT_EQ(currentIcon().width, 20);
    // The script set x to 3, which is stored as 3 - 1 = 2.
    EXPECT_EQ(currentIcon().refX, 2) << "the icon keeps the reference point counted from 0";
}

// The value 1193046 is 18 * 65536 + 52 * 256 + 86, three different bytes, so a channel lost or
// swapped on one side only would change it. Reading (3, 2) afterwards checks that the write to (2,
// 3) left the transposed position alone. Valid coordinates run from 1 to 40, hence the errors at 0
// and 41.
TEST_F(IconEditMembersRunTest, PixelsAreReadAndWrittenAsRedGreenBlue) {
    const std::string outside = "error: Coordinate is outside of the image.";
    const Case cases[] = {
        {"integer", "return N.getPixel(1, 1)", "0"},
        {"integer", "N.setPixel(2, 3, 1193046)\nreturn N.getPixel(2, 3)", "1193046"},
        {"integer", "return N.holePixel(3, 2)", "0"},
        {"integer", "return N.getPixel(0, 1)", outside},
        {"integer", "return N.getPixel(1, 41)", outside},
        {"integer", "N.setzePixel(41, 1, 0)\nreturn 0", outside},
        {"boolean", "return N.CurrIconTransparent", "true"},
        {"boolean", "N.BildTransparent := false\nreturn N.CurrIconTransparent", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
}

TEST_F(IconEditMembersRunTest, ADerivedObjectKeepsItsOriginsPictureWhenItsOwnChanges) {
    // Derived before any pixel is set, so at this point it has no picture of its own.
    auto* derived = static_cast<TestIcon*>(object->cloneObject(NwObj::modeDerive));
    // Both objects are called N, so the derived one goes into a folder of its own and scripts
    // reach it as Derived.N.
    NwObjFolder* place = folder(root, "Derived");
    place->adopt(derived, false);
    // This first write to the derived object gives it its own copy of the icons; the next check
    // shows that the origin's pixel stayed 0.
    EXPECT_EQ(result("integer", "Derived.N.setPixel(1, 1, 255)\nreturn Derived.N.getPixel(1, 1)"),
              "255");
    EXPECT_EQ(result("integer", "return N.getPixel(1, 1)"), "0");
    EXPECT_EQ(result("integer", "N.setPixel(2, 2, 65280)\nreturn 0"), "0");
    EXPECT_EQ(result("integer", "return Derived.N.getPixel(2, 2)"), "0")
        << "an own copy of the icons follows no longer";
}

// Turning adds to the present angle: 90 without an argument, then 45 more gives 135. Mirroring
// toggles, so a second mirrorY undoes the first. In the overflow row 1e308 * 10 exceeds the range
// of a real and that turn is refused, but the turn by 30 before it stays in force, as the last row
// confirms.
TEST_F(IconEditMembersRunTest, TheIconIsTurnedMirroredAndResetByMethods) {
    const Case cases[] = {
        {"real", "N.turnIcon\nreturn N.ObjectAngle", "90"},
        {"real", "N.dreheBild(45)\nreturn N.ObjectAngle", "135"},
        {"real", "N.resetIcon\nreturn N.ObjectAngle", "0"},
        {"boolean", "N.mirrorY\nreturn N.ObjectMirrored", "true"},
        {"boolean", "N.spiegelnY\nreturn N.ObjectMirrored", "false"},
        {"boolean", "N.mirrorX\nreturn N.ObjectMirrored", "true"},
        {"boolean", "N.rücksetzen\nreturn N.ObjectMirrored", "false"},
        {"real", "var big: real := 1e308\nN.turnIcon(30)\nN.turnIcon(big * 10)\nreturn N.ObjectAngle",
         "error: Value is out of allowed range."},
        {"real", "return N.ObjectAngle", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
}

TEST_F(IconEditMembersRunTest, ADerivedObjectTakesItsOriginsPlacementAgain) {
    auto* derived = static_cast<TestIcon*>(object->cloneObject(NwObj::modeDerive));
    folder(root, "Derived")->adopt(derived, false);
    // Once turned itself, the derived object keeps its 30 although its origin is turned to 60
    // afterwards. Only the explicit call below makes it take the origin's angle.
    EXPECT_EQ(
        result("real", "Derived.N.turnIcon(30)\nN.turnIcon(60)\nreturn Derived.N.ObjectAngle"),
        "30");
    EXPECT_EQ(result("real", "Derived.N.inheritSizeAndOrientation\nreturn Derived.N.ObjectAngle"),
              "60");
    EXPECT_EQ(result("real", "N.erbeGrößeUndAusrichtung\nreturn N.ObjectAngle"), "60")
        << "without an origin nothing changes";
}

// Adding returns the number of the new structure, counted from 1. A number that is too high gives
// false, whereas 0 is an error. A point takes its number and one coordinate pair, so five
// arguments are refused where three are expected.
TEST_F(IconEditMembersRunTest, AnimationPointsAreAddedMovedAndDeleted) {
    const std::string outside = "error: Coordinate is outside of the image.";
    const std::string fromOne = "error: Enumeration of animation points begins with 1.";
    const Case cases[] = {
        {"integer", "return N.setAniPoint(5, 6)", "1"},
        {"integer", "return N.setzeAniPunkt(40, 40)", "2"},
        {"integer", "return N.setAniPoint(41, 1)", outside},
        {"boolean", "return N.moveAniPoint(2, 7, 8)", "true"},
        {"boolean", "return N.moveAniPoint(3, 7, 8)", "false"},
        {"boolean", "return N.moveAniPoint(0, 7, 8)", fromOne},
        {"boolean", "return N.moveAniPoint(1, 1, 1, 2, 2)",
         "error: Wrong number of parameters in moveAniPoint: 5 passed, 3 expected."},
        {"boolean", "return N.unlinkAniPoint(1)", "true"},
        {"boolean", "return N.löseAniPunkt(9)", "false"},
        {"boolean", "return N.delAniPoint(0)", fromOne},
        {"boolean", "return N.delAniPoint(3)", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
    // Still two, so the refused point at (41, 1) left nothing behind. The assertion also guards
    // the indexing below.
    ASSERT_EQ(currentIcon().structures.size(), 2u);
    EXPECT_EQ(currentIcon().structures[0].points(), (std::vector<AniObject::Point>{{4, 5}}));
    EXPECT_EQ(currentIcon().structures[1].points(), (std::vector<AniObject::Point>{{6, 7}}));

    // An error does not mean that nothing changed here: the pair outside the picture replaces the
    // stored (4, 5), while the earlier calls refused for their number or argument count left it
    // alone.
    EXPECT_EQ(result("boolean", "return N.moveAniPoint(1, 50, 1)"), outside);
    EXPECT_EQ(currentIcon().structures[0].points(), (std::vector<AniObject::Point>{{0, 0}}))
        << "a pair outside the picture is reported and stored at the corner";
    // Deleting the first structure moves the second one up, so the former number 2 answers to
    // number 1 from now on.
    EXPECT_EQ(result("boolean", "return N.löscheAniPunkt(1)"), "true");
    ASSERT_EQ(currentIcon().structures.size(), 1u);
    EXPECT_EQ(currentIcon().structures[0].points(), (std::vector<AniObject::Point>{{6, 7}}));
    EXPECT_EQ(result("boolean", "return N.delAniPoints"), "true");
    EXPECT_TRUE(currentIcon().structures.empty());
}

TEST_F(IconEditMembersRunTest, TheCountOfAnimationEventsIsLimitedAndGoesBackToTheInheritedOne) {
    const Case cases[] = {
        {"integer", "return N.NumAnimationEvents", "1"},
        {"integer", "N.NumAnimationEvents := 7\nreturn N.AnzahlAnimationsereignisse", "7"},
        {"integer", "N.NumAnimationEvents := 300\nreturn N.NumAnimationEvents", "250"},
        {"integer", "N.NumAnimationEvents := -1\nreturn N.NumAnimationEvents", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
    // The last row's 1 could equally be a clamp to a lower bound. The cleared flag shows that the
    // object's own setting was dropped, unlike 300, which is cut to 250.
    EXPECT_FALSE(currentIcon().numEventsSet);
}

TEST_F(IconEditMembersRunTest, WhatMethodsChangedIsWrittenAndReadBackAlike) {
    ASSERT_EQ(result("integer", "N.setPixel(1, 2, 16711680)\nN.setRefPoint(5, 6)\n"
                                "N.NumAnimationEvents := 9\nN.CurrIconTransparent := false\n"
                                "return N.setAniPoint(3, 4)"),
              "1");
    KeywordTextFile file;
    const std::string first =
        file.write([&](ObjFileWriter& writer) { object->icons().writeTo(writer); });
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "MultIcn");
    // The block's keyword is taken by the caller; readFrom starts behind it.
    reader.consumeKeyword();
    IconTable read(nullptr, 3);
    read.readFrom(reader);
    ASSERT_EQ(read.count(), 1);
    const IconTable::Icon& icon = read.at(0);
    EXPECT_EQ(icon.refX, 4);
    EXPECT_EQ(icon.numEvents, 9);
    EXPECT_FALSE(icon.transparent);
    ASSERT_EQ(icon.structures.size(), 1u);
    EXPECT_EQ(icon.structures[0].points(), (std::vector<AniObject::Point>{{2, 3}}));
    KeywordTextFile again;
    const std::string second = again.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    // Writing the table just read must give the same text, which covers whatever writeTo puts out
    // beyond the fields checked above.
    EXPECT_EQ(second, first);
}

TEST_F(IconEditMembersRunTest, IconsAreSavedToPictureFilesAndTakenFromThem) {
    // Within this test the name hides the folder() helper that other tests use to make script
    // folders.
    TempFolder folder;
    // Has the right extension but no picture data, so it tests a failed decoding, as opposed to
    // the file that does not exist.
    TempFolder::write(folder / "text.png", "not a picture");
    const std::string saved = (folder / "red.png").string();
    const std::string noPicture = (folder / "text.png").string();
    const std::string missing = (folder / "missing.png").string();
    // The subfolder "none" is never created, so saving there has to fail.
    const std::string unwritable = (folder / "none" / "red.png").string();
    // Prepares a 3 by 2 icon with its last pixel coloured, then returns to icon 0 and sets a point
    // at (30, 30), which fits only the larger picture.
    ASSERT_EQ(result("integer", "N.createIcon(\"small\", 3, 2)\nN.CurrIcon := \"small\"\n"
                                "N.setPixel(3, 2, 16711680)\nN.setRefPoint(3, 2)\n"
                                "N.CurrIconNo := 0\nreturn N.setAniPoint(30, 30)"),
              "1");
    // The first row writes the file that the later rows load. Icons are given by name or by index
    // from 0, so with two icons index 2 does not exist. These failures return false instead of
    // raising an error.
    const Case cases[] = {
        {"boolean", ("return N.saveIconToFile(\"small\", \"" + saved + "\")"), "true"},
        {"boolean", ("return N.sichereBildInDatei(2, \"" + saved + "\")"), "false"},
        {"boolean", ("return N.saveIconToFile(1, \"" + unwritable + "\")"), "false"},
        {"boolean", ("return N.saveIconToFile(1, \"" + saved + "\", \"nothing\")"), "false"},
        {"boolean", ("return N.setIconFromFile(0, \"" + noPicture + "\")"), "false"},
        {"boolean", ("return N.setIconFromFile(0, \"" + missing + "\")"), "false"},
        {"boolean", ("return N.setIconFromFile(\"nothing\", \"" + saved + "\")"), "false"},
        {"boolean", ("return N.setzeBildAusDatei(\"Default\", \"" + saved + "\")"), "true"},
        {"integer", "var w, h: integer\nN.getIconSize(w, h)\nreturn w * 1000 + h", "3002"},
        {"integer", "return N.getPixel(3, 2)", "16711680"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
    EXPECT_EQ(object->icons().current(), 0) << "the icon read became current";
    // Stored as (29, 29), the point lies outside a 3 by 2 picture and is pulled to its last column
    // and row, (2, 1).
    EXPECT_EQ(currentIcon().structures[0].points(), (std::vector<AniObject::Point>{{2, 1}}))
        << "the point moved into the smaller picture";
}

// Creating "copy" does not make it current, so the pixel goes to icon 0 and from there to the
// clipboard. Taking it back makes "copy" current and replaces its 4 by 4 picture with the 40 by 40
// one, while its name stays.
TEST_F(IconEditMembersRunTest, TheClipboardCarriesAnIconToAnother) {
    const Case cases[] = {
        {"integer", "return N.createIcon(\"copy\", 4, 4)", "1"},
        {"boolean", "N.setPixel(2, 2, 255)\nreturn N.putIconToClipboard(0)", "true"},
        {"boolean", "return N.legeBildInZwischenablage(5)", "false"},
        {"boolean", "return N.setCurrIconFromClipboard(\"copy\")", "true"},
        {"integer", "var w, h: integer\nN.getIconSize(w, h)\nreturn w * 1000 + h", "40040"},
        {"integer", "return N.getPixel(2, 2)", "255"},
        {"string", "return N.CurrIcon", "copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
}

TEST_F(IconEditMembersRunTest, TheBoundingBoxIsTheRectangleOfTheIconAsPlaced) {
    object->setPosition(100, 50, false, true);
    ASSERT_EQ(result("integer", "N.createIcon(\"wide\", 30, 20)\nN.CurrIcon := \"wide\"\n"
                                "N.turnIcon\nreturn 0"),
              "0");
    const NwObj::Rect area = object->getIconRect(true).value();
    ASSERT_EQ(area.right - area.left, 20) << "turned by a quarter";
    // Height and width come out as 30 and 20 after the quarter turn, giving 20 * 100 + 30 = 2030
    // for the last two parts. The position near 100 keeps the packed sum around 100 million,
    // within a 32-bit integer.
    EXPECT_EQ(result("integer", "var x, y, w, h: integer\nN.holeUmgebendesRechteck(x, y, w, h)\n"
                                "return x * 1000000 + y * 10000 + w * 100 + h"),
              std::to_string(area.left * 1000000 + area.top * 10000 + 2030));
    EXPECT_EQ(result("integer", "var x, y, h: integer\nN.getBoundingBox(x, y, 3, h)\nreturn 0"),
              "error: Expecting a local variable into which the function can write the result.");
}

TEST_F(IconEditMembersRunTest, AFrameTakesLinesAndLinksItsPointsToTheObjectsInIt) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("F", 4);
    root->adopt(frame, false);
    auto* inner = new TestIcon("Inner");
    ASSERT_TRUE(frame->insertChild(inner, false));
    const std::string refused = "error: This kind of animation structure cannot be added.";
    const std::string notInside = "error: 'linkAniPoint' is only applicable for editable icons.";
    // N takes points but no lines; the frame takes both. Five coordinates leave a pair incomplete,
    // so six are expected. Points 1 and 2 are linked to the same point of Inner in turn, and the
    // second link takes it from the first. Linking fails with an error if the target is not in the
    // frame, or if the caller is not a frame.
    const Case cases[] = {
        {"integer", "return N.setAniLine(1, 1, 10, 1)", refused},
        {"integer", "return F.setAniPoint(2, 2)", "1"},
        {"integer", "return F.setzeAniLinie(1, 1, 10, 1, 10, 10)", "2"},
        {"integer", "return F.setAniLine(1, 1, 10, 1, 10)",
         "error: Wrong number of parameters in setAniLine: 5 passed, 6 expected."},
        {"integer", "return F.setAniLine(1, 1, 41, 1)",
         "error: Coordinate is outside of the image."},
        {"boolean", "return F.moveAniPoint(2, 5, 5, 6, 6, 7, 7)", "true"},
        {"boolean", "return F.linkAniPoint(1, F.Inner, 1)", "true"},
        {"boolean", "return F.verbindeAniPunkt(2, F.Inner, 1)", "true"},
        {"boolean", "return F.linkAniPoint(3, F.Inner, 1)", "false"},
        {"boolean", "return F.linkAniPoint(1, F.Inner, 0)",
         "error: Enumeration of animation points begins with 1."},
        {"boolean", "return F.linkAniPoint(1, N, 1)", notInside},
        {"boolean", "N.setAniPoint(1, 1)\nreturn N.linkAniPoint(1, F.Inner, 1)", notInside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.type, c.body), c.expected);
    }
    // This reference is used again after the unlinking script below, so it relies on that run
    // changing the icon in place.
    const IconTable::Icon& icon = frame->icons().currentIcon();
    ASSERT_EQ(icon.structures.size(), 2u);
    EXPECT_EQ(icon.structures[1].points(), (std::vector<AniObject::Point>{{4, 4}, {5, 5}, {6, 6}}));
    EXPECT_EQ(icon.structures[0].link(), nullptr) << "the point went to the second structure";
    EXPECT_EQ(icon.structures[1].link(), inner);
    // Point 1 in the script is index 0 here.
    EXPECT_EQ(icon.structures[1].linkIndex(), 0);
    EXPECT_EQ(result("boolean", "return F.unlinkAniPoint(2)"), "true");
    EXPECT_EQ(icon.structures[1].link(), nullptr);
}

} // namespace
