/*
 * Saves units to keyword text and loads them from such text, mostly comparing the second text
 * written with the first. Tests feed in a short block, a fixture or a text they have just written,
 * look at the loaded unit, and write it again. Objects outside the text are found by number
 * through the reader's static table of saved objects, so a test registers them before reading, and
 * releases the table when the numbers change. Loading runs in a fixed order: read, relocate, then
 * two phases after loading.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "tests/KorvantCore/blocks/BlockingTestObjects.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

class MatTokenFileTest : public UnitTest {
protected:
    // A failed write is reported here, but the text is still returned. A test that expects the
    // write to fail calls the file directly instead.
    std::string write(MatToken& unit) {
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(unit.writeTo(writer)); });
    }
    // Reads a unit as an element does, then relocates it and runs both phases after loading;
    // `beforeChecks` runs between relocation and the checks.
    MatToken* read(const std::string& text,
                   const std::function<void(MatToken&)>& beforeChecks = {}) {
        // The text goes into the file unformatted, so that it meets the same reader as a saved
        // unit, even where no writer would produce it.
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        MatToken* unit = file.read().readUnit();
        EXPECT_NE(unit, nullptr);
        if (!unit)
            return nullptr;
        // Relocation turns the saved numbers into pointers. The phases after loading need them,
        // for instance to take a length from the unit's origin.
        unit->relocate();
        if (beforeChecks)
            beforeChecks(*unit);
        unit->afterLoad(0);
        unit->afterLoad(1);
        return unit;
    }
    // A text this test wrote, read back: the writer saved the unit's class as number 2.
    MatToken* readAgain(Piece* part, const std::string& written) {
        // The numbers of the former reading no longer hold: a class registered as 0x40 for a
        // handwritten text is number 2 in the text written from it, after the unit itself as 1.
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(part, 2);
        return read(written);
    }
    static std::string fixture(const char* name) {
        return fileText(std::string(KORVANT_TEST_FIXTURES) + "/units/" + name);
    }

    // Both write() and read() go through this one file, so a test keeps the returned text and
    // hands it in again.
    KeywordTextFile file;
};

// The keywords of the unit's own table that the text holds.
std::vector<std::string> unitKeywordsIn(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The keyword ends at the first space; a line without one is taken whole, since find()
        // then gives npos. "statistics" is asked for separately from the table. The result keeps
        // the order of the text and any repeats, so tests compare whole lists.
        const std::string keyword = line.substr(0, line.find(' '));
        if (MatToken::keywords.find(keyword.c_str()) || keyword == "statistics")
            found.push_back(keyword);
    }
    return found;
}

TEST_F(MatTokenFileTest, UnitAtItsDefaultsWritesNoUnitKey) {
    // A bare unit of a class, as an element reads it: it holds no state the file does not give,
    // so that a unit saved during a run goes on as it was.
    Piece* part = pieceClass("Part");
    // Object numbers in the text are hexadecimal: "Origin 40" refers to the object registered as
    // 0x40.
    ObjFileReader::registerSavedObject(part, 0x40);
    MatToken* unit = read("\nfhm {\nOrigin 40\n}");
    const std::string text = write(*unit);
    EXPECT_EQ(unitKeywordsIn(text), std::vector<std::string>{}) << text;
    EXPECT_EQ(unit->statistics(), nullptr);
    unit->destroyNow();

    MatToken* again = readAgain(part, text);
    EXPECT_EQ(again->statistics(), nullptr);
    EXPECT_EQ(write(*again), text);
    again->destroyNow();
}

TEST_F(MatTokenFileTest, EntryTimeZeroIsLeftOutAndRemainingTimeZeroKept) {
    ObjFileReader::registerSavedObject(pieceClass("Part"), 0x40);
    // Both keys give zero, but only the remaining time comes back in the text: there zero is a
    // value of its own, while an entry time of zero is the default.
    MatToken* unit = read("\nfhm {\nOrigin 40\nentryTime 0\nremainingTime 0\n}");
    EXPECT_EQ(unit->entryTime(), 0);
    EXPECT_EQ(unit->remainingTime(), 0);
    const std::string text = write(*unit);
    EXPECT_EQ(unitKeywordsIn(text), std::vector<std::string>{"remainingTime"}) << text;
    unit->destroyNow();
}

TEST_F(MatTokenFileTest, OlderAbsoluteBookingPointBecomesRelative) {
    MatToken* unit = read("\nfhm {\nLength 1.2\nBookPnt 0.3\n}");
    // The older key holds a distance, which is divided by the length: 0.3 / 1.2 = 0.25. The unit
    // then owns the value, as if the relative key had been read.
    EXPECT_DOUBLE_EQ(unit->bookPntLRel(), 0.25);
    EXPECT_TRUE(unit->hasFlag(MatToken::ownBookPntL));
    delete unit;
    // An older booking point of 0 does not replace the relative one read before it, so 0.5 stays.
    unit = read("\nfhm {\nLength 1.2\nBookPntLRel 0.5\nBookPnt 0\n}");
    EXPECT_EQ(unit->bookPntLRel(), 0.5);
    delete unit;
}

TEST_F(MatTokenFileTest, BookingPointsBeyondTheUnitArePutOnItsEdgeWithAConsoleLine) {
    struct Case {
        const char* text;
        double (MatToken::*read)() const;
        double expected;
    };
    // A relative 1.5 is cut to 1, and so is the distance 3 on a length of 1.2, which would be 2.5.
    // A height of 0 leaves nothing to divide by, and its booking point becomes 0.
    const Case cases[] = {
        {"\nfhm {\nLength 1\nBookPntLRel 1.5\n}", &MatToken::bookPntLRel, 1},
        {"\nfhm {\nLength 1.2\nBookPnt 3\n}", &MatToken::bookPntLRel, 1},
        {"\nfhm {\nWidth 2\nBookPntWRel 4\n}", &MatToken::bookPntWRel, 1},
        {"\nfhm {\nHeight 0\nBookPntH 0.5\n}", &MatToken::bookPntHRel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that the comparison below finds exactly one line and not those
        // of earlier cases.
        console.output.clear();
        MatToken* unit = read(c.text);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ((unit->*c.read)(), c.expected);
        EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                       "The booking point of '" + std::string(unit->getName()) +
                                       ":0' lay outside of the MU and was moved onto its "
                                       "edge."}));
        delete unit;
    }
}

TEST_F(MatTokenFileTest, OlderBookingPointTakesTheLengthOfTheOriginOwningIt) {
    Piece* part = pieceClass("Part");
    part->setDimensions(2, 1, 1);
    ObjFileReader::registerSavedObject(part, 0x40);
    // The text gives no length, so the distance has to be measured against the class's length of
    // 2: 0.5 / 2 = 0.25. Dividing before the origin is known would miss this.
    MatToken* unit = read("\nfhm {\nOrigin 40\nBookPnt 0.5\n}");
    EXPECT_DOUBLE_EQ(unit->bookPntLRel(), 0.25);
    EXPECT_EQ(unit->getPath(), ".Models.Part:0") << "a bare unit names its class";
    unit->destroyNow();
}

// A unit written before its class holds none of the values it inherits; it takes them from
// the class once everything is read.
TEST_F(MatTokenFileTest, AUnitTakesTheDimensionsItInheritsFromItsClassAfterLoading) {
    Piece* part = pieceClass("Part");
    part->setDimensions(2, 3, 1);
    MatToken::Refusal refusal;
    ASSERT_TRUE(part->changeBookPntLRel(0.25, part->bookPntLRel(), true, refusal));
    ASSERT_TRUE(part->changeBookPntWRel(0.5, part->bookPntWRel(), true, refusal));
    ObjFileReader::registerSavedObject(part, 0x40);
    // Only the width is the unit's own. The length and both booking points are missing from the
    // text and have to come from the class.
    MatToken* unit = read("\nfhm {\nOrigin 40\nWidth 4\n}");
    EXPECT_DOUBLE_EQ(unit->length(), 2);
    EXPECT_DOUBLE_EQ(unit->width(), 4) << "its own value stays";
    EXPECT_DOUBLE_EQ(unit->bookPntLRel(), 0.25);
    EXPECT_DOUBLE_EQ(unit->bookPntWRel(), 0.5);
    unit->destroyNow();
    // The table is static and would keep the number of this test's class for whatever is read
    // next.
    ObjFileReader::savedObjects().release();
}

TEST_F(MatTokenFileTest, HeldEventBlockersAndStatisticsRoundTrip) {
    Piece* part = pieceClass("Part");
    TestBlocker blocker;
    const std::string text = fixture("held-event.txt");
    ASSERT_FALSE(text.empty());
    // The second pass reads the same text after the first unit was destroyed, which shows that
    // destroying it left nothing in the blocker or the console that changes the result.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The file's numbers: the unit 1, its class 2, its folder 3, the blocker 4.
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(part, 2);
        ObjFileReader::registerSavedObject(units, 3);
        ObjFileReader::registerSavedObject(&blocker, 4);
        // The text names the blocker on the unit's side only. The blocker's own list gets the unit
        // before the phases after loading, so that both sides agree when they are checked.
        MatToken* read = this->read(text, [&](MatToken& loaded) { blocker.list.append(&loaded); });
        ASSERT_NE(read->pendingEvent(), nullptr);
        EXPECT_TRUE(read->hasFlag(MatToken::rememberedEv));
        EXPECT_EQ(read->pendingEvent()->type, MatToken::workerEventType);
        EXPECT_EQ(read->pendingEvent()->time, 3.5);
        EXPECT_EQ(read->pendingEvent()->receiverObject(), read);
        EXPECT_EQ(read->pendingEvent()->sender->getOLObject(), &blocker);
        EXPECT_EQ(read->blockers().count(), 1u);
        EXPECT_EQ(read->blockBegin(), 12.5);
        EXPECT_EQ(read->origin(), part);
        ASSERT_NE(read->statistics(), nullptr);
        EXPECT_EQ(read->statistics()->setUpCount(UnitStatistics::production), 1);
        EXPECT_EQ(read->statistics()->of(UnitStatistics::transport).wait, 2.25);
        EXPECT_EQ(console.output, "");
        // The comparison is exact, so the fixture has to keep the writer's own order, spacing and
        // numbering.
        EXPECT_EQ(write(*read), text);
        read->destroyNow();
        EXPECT_TRUE(blocker.list.empty()) << "the deleted unit released its blocker";
    }
}

// Statistics on and not yet booked into save the record they stand for, as they do once the
// record is made.
TEST_F(MatTokenFileTest, StatisticsNotYetBookedIntoSaveAsTheRecordMade) {
    Piece* unit = unitOf(pieceClass("Part"));
    ASSERT_TRUE(unit->statisticsOn());
    // madeStatistics() shows that no record exists yet, although statistics are on; without this
    // the test would compare a made record with itself.
    ASSERT_EQ(unit->madeStatistics(), nullptr);
    const std::string deferred = write(*unit);
    const std::vector<std::string> keywords = unitKeywordsIn(deferred);
    EXPECT_NE(std::find(keywords.begin(), keywords.end(), "statistics"), keywords.end())
        << deferred;
    // Asked for only after the first text was taken, because from here on the record exists. Both
    // texts have to be equal, so a save does not reveal whether it was made.
    ASSERT_NE(unit->statistics(), nullptr);
    EXPECT_EQ(write(*unit), deferred);
}

TEST_F(MatTokenFileTest, UnresolvedReferencesAreReportedAndDropped) {
    // Nothing is registered under these numbers. The console gives them in decimal, 0x34 as 52 and
    // 0x33 as 51, and reports the previous location before the blocker although the text names
    // them the other way round.
    MatToken* unit = read("\nfhm {\nblkListBy 1 33\nprevParent 34\nbeingPulled 0\n}");
    EXPECT_TRUE(unit->blockers().empty());
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "Internal error: Could not find new pointer for 52",
                                   "Internal error: Could not find new pointer for 51",
                               }));
    const std::string text = write(*unit);
    EXPECT_NE(text.find("\nbeingPulled "), std::string::npos) << "the anonymous puller stays";
    EXPECT_EQ(text.find("prevParent"), std::string::npos);
    delete unit;
}

// A previous location the file names is the unit's member until it goes, and is saved again.
TEST_F(MatTokenFileTest, APreviousLocationReadIsTheMemberAndRoundTrips) {
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(units, 3);
    MatToken* unit = read("\nfhm {\nprevParent 3\n}");
    EXPECT_EQ(Request("PreviousLocation").call(*unit).getObjectIfObject(), units);
    const std::string first = write(*unit);
    // The writer numbers objects afresh, so the location read as 3 is saved as 2. The second
    // reading therefore has to register the folder under the new number.
    EXPECT_NE(first.find("\nprevParent 2\n"), std::string::npos) << first;
    // The file written numbers the unit 1 and the location 2.
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(units, 2);
    MatToken* again = read(first);
    EXPECT_EQ(write(*again), first);
    again->destroyNow();
    unit->destroyNow();
    ObjFileReader::savedObjects().release();

    // The counterpart: a unit that has not been moved has no previous location, answers with no
    // object and writes no key.
    Piece* fresh = unitOf(pieceClass("Part"));
    EXPECT_EQ(Request("PreviousLocation").call(*fresh).getObjectIfObject(), nullptr);
    EXPECT_EQ(write(*fresh).find("prevParent"), std::string::npos);
}

TEST_F(MatTokenFileTest, FailedKeysFailThePieceAndLeaveItsBlockOpen) {
    // A carrier that cannot be written makes the node's keys fail.
    struct FailingCarrier : TolvaneObject {
        bool writeTo(ObjFileWriter&) override { return false; }
    };
    Piece* unit = unitOf(pieceClass("Part"));
    unit->setCarrier(std::make_unique<FailingCarrier>());
    // Starts as true, so that false can only come from writeTo().
    bool written = true;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { written = unit->writeTo(writer); });
    EXPECT_FALSE(written);
    const auto opened = std::count(text.begin(), text.end(), '{');
    const auto closed = std::count(text.begin(), text.end(), '}');
    // Exactly one brace stays open, that of the unit's block: the write stops at the failed keys
    // and does not close the block as if it were complete.
    EXPECT_EQ(opened, closed + 1) << text;
}

TEST_F(MatTokenFileTest, OwnVectorGraphicsKeepTheKeysReadAndRoundTrip) {
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    ObjFileReader::registerSavedObject(part, 0x40);
    MatToken* unit = read(fixture("own-vector-graphics.txt"));
    const MatTokenVectorGraphics* settings = unit->vectorGraphics();
    // The class has settings too, so a pointer that is not null proves little; it also has to
    // differ from the class's pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings, part->vectorGraphics()) << "the unit's own copy";
    EXPECT_EQ(settings->fillColor, 255u);
    EXPECT_EQ(settings->borderWidth, MatTokenVectorGraphics::noBorder);
    EXPECT_FALSE(settings->showState);
    // Equality, not a test of single bits: the three keys read are marked as the unit's own and no
    // others, so the rest can still follow the class.
    EXPECT_EQ(settings->ownBits, MatTokenVectorGraphics::ownFillColor |
                                     MatTokenVectorGraphics::ownBorderWidth |
                                     MatTokenVectorGraphics::ownShowState);
    const std::string first = write(*unit);
    unit->destroyNow();
    MatToken* again = readAgain(part, first);
    EXPECT_EQ(write(*again), first);
    again->destroyNow();
}

// A unit read with some vector-graphics settings of its own takes the others from its class
// when the class hands its values down after loading.
TEST_F(MatTokenFileTest, AUnitOwningSomeVectorGraphicsSettingsTakesTheOthersFromItsClass) {
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    // The class gets values that differ from the unit's before the unit is read. The arrow is
    // switched to the opposite of its current value, so the test does not depend on the default.
    ASSERT_EQ(Request("VectorgraphicsBorderColor").integer(0x123456).assign(*part).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("VectorgraphicsShowDirectionArrow")
                  .boolean(!part->vectorGraphics()->directionArrow)
                  .assign(*part)
                  .getErrorNumber(),
              0u);
    ObjFileReader::registerSavedObject(part, 0x40);
    MatToken* unit = read(fixture("own-vector-graphics.txt"));
    ASSERT_NE(unit->vectorGraphics(), nullptr);

    // Hands the class's values down to the loaded unit. Settings whose own bit is set are passed
    // over, which is why the fill colour and the border width below stay as read.
    part->propagateToDerivatives();
    const MatTokenVectorGraphics& settings = *unit->vectorGraphics();
    const MatTokenVectorGraphics& classSettings = *part->vectorGraphics();
    EXPECT_EQ(settings.borderColor, 0x123456u);
    EXPECT_EQ(settings.directionArrow, classSettings.directionArrow);
    EXPECT_EQ(settings.anilineDirection, classSettings.anilineDirection);
    EXPECT_EQ(settings.fillColor, 255u) << "its own colour stays";
    EXPECT_EQ(settings.borderWidth, MatTokenVectorGraphics::noBorder);
    // Taking a value from the class must not make it the unit's own. Were penColor written, the
    // unit would no longer follow the class's border colour after the next load.
    EXPECT_EQ(write(*unit).find("penColor"), std::string::npos) << "still not its own";
    unit->destroyNow();
}

TEST_F(MatTokenFileTest, AUnitWithoutVectorGraphicsKeysSharesItsClasssSettings) {
    Piece* part = pieceClass("Part");
    part->setVectorGraphicsActive(true);
    ObjFileReader::registerSavedObject(part, 0x40);
    MatToken* unit = read("\nfhm {\nOrigin 40\n}");
    // The same pointer, not an equal copy: a unit without settings of its own uses the class's
    // object.
    EXPECT_EQ(unit->vectorGraphics(), part->vectorGraphics());
    EXPECT_EQ(write(*unit).find("vectorgraphic"), std::string::npos);
    unit->destroyNow();
    // A switch the unit owns wins over the class, whose vector graphics are on. It is written even
    // though it is 0, or the unit would inherit the class's setting when read again.
    MatToken* off = read("\nfhm {\nOrigin 40\nvectorgraphicActive 0\n}");
    EXPECT_EQ(off->vectorGraphics(), nullptr) << "its own switch is off";
    EXPECT_NE(write(*off).find("vectorgraphicActive 0"), std::string::npos);
    off->destroyNow();
}

TEST_F(MatTokenFileTest, AVectorGraphicsValueOutOfRangeIsRefusedAsDamagedText) {
    const char* const texts[] = {
        "\nfhm {\nvectorgraphic {\npenWidth 101\n}\n}",
        "\nfhm {\nvectorgraphic {\npenWidth -2\n}\n}",
        "\nfhm {\nvectorgraphic {\nanilineDirection 3\n}\n}",
    };
    for (const char* text : texts) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text, std::strlen(text)); });
        // The reader is used directly because read() expects a unit and goes on to load it. After
        // damaged text there may be a unit or none, and both are accepted as long as the error is
        // set.
        ObjFileReader& reader = file.read();
        MatToken* unit = reader.readUnit();
        EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::numberOutOfRange) << text;
        if (unit) {
            if (const MatTokenVectorGraphics* settings = unit->vectorGraphics()) {
                // A refused width must not be marked as the unit's own, or it would keep the
                // class's width from being taken.
                EXPECT_EQ(settings->ownBits & MatTokenVectorGraphics::ownBorderWidth, 0) << text;
            }
            delete unit;
        }
    }
}

// Angle and height with content are written only where they differ from the defaults, read
// back as written, and taken by a copy of the unit.
TEST_F(MatTokenFileTest, AngleAndHeightWithContentRoundTripWhereNotDefaultAndPassToACopy) {
    Piece* part = pieceClass("Part");
    struct Case {
        const char* stored;
        double angle;
        double heightWithContent;
        std::vector<std::string> written;
    };
    // The defaults are an angle of 0 and a height of -1, so a height of 0 is a value to save. When
    // a key is repeated the last one counts: "angle 0.5" and then "angle 0" leaves 0 and writes
    // nothing.
    const Case cases[] = {
        {"", 0, -1, {}},
        {"angle 0.5\n", 0.5, -1, {"angle"}},
        {"HeightWCont 2.5\n", 0, 2.5, {"HeightWCont"}},
        {"angle -1.25\nHeightWCont 0\n", -1.25, 0, {"angle", "HeightWCont"}},
        // Read back to the defaults: nothing to write.
        {"angle 0.5\nangle 0\nHeightWCont 3\nHeightWCont -1\n", 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // readAgain() leaves the class registered as 2, so each case starts from an empty table
        // and registers it as 0x40 again.
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(part, 0x40);
        MatToken* unit = read(std::string("\nfhm {\nOrigin 40\n") + c.stored + "}");
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->angle(), c.angle);
        EXPECT_EQ(unit->heightWithContent(), c.heightWithContent);
        // The copy is made from the loaded unit, so values that came from the text have to pass on
        // just like values set in the program.
        auto* copy = static_cast<MatToken*>(unit->cloneObject(NwObj::modeDerive));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->angle(), c.angle);
        EXPECT_EQ(copy->heightWithContent(), c.heightWithContent);
        copy->destroyNow();
        const std::string first = write(*unit);
        std::vector<std::string> written = unitKeywordsIn(first);
        EXPECT_EQ(written, c.written) << first;
        unit->destroyNow();

        MatToken* again = readAgain(part, first);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(write(*again), first);
        again->destroyNow();
    }
}

TEST_F(MatTokenFileTest, AnIconTurnedRelativelyStartsFromTheStoredAngleAndMirroring) {
    ObjFileReader::registerSavedObject(pieceClass("Part"), 0x40);
    constexpr double quarter = std::numbers::pi / 2;
    struct Case {
        const char* what;
        const char* stored;
        bool mirror;
        bool relative;
        double angle;
        bool mirrored;
    };
    // An absolute turn ignores the stored 0.5. A relative one adds it, about 1.57 + 0.5 = 2.07, or
    // subtracts it when mirroring is asked for, giving about 1.07. Mirroring an icon stored as
    // mirrored cancels out, yet the angle is still subtracted.
    const Case cases[] = {
        {"absolute", "", false, false, quarter, false},
        {"absolute, mirrored", "angle 0.5\n", true, false, quarter, true},
        {"relative", "angle 0.5\n", false, true, quarter + 0.5, false},
        {"relative while mirrored turns the other way", "angle 0.5\n", true, true, quarter - 0.5,
         true},
        {"relative, mirrored twice", "angle 0.5\nmirrored\n", true, true, quarter - 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatToken* unit = read(std::string("\nfhm {\nOrigin 40\n") + c.stored + "}");
        ASSERT_NE(unit, nullptr);
        // Twice the size, which a turn keeps.
        unit->changePlacement(NwIcon::doubleSize);
        unit->setIconAngle(quarter, c.mirror, c.relative);
        const auto [m11, m12, m21, m22] = unit->icons().matrix();
        // Mirroring changes the sign of m11 and m21 only. For the plain absolute quarter turn the
        // matrix is about (0, -2, 2, 0), and mirrored (0, -2, -2, 0). The tolerance is needed as
        // the cosine of a quarter turn is not exactly 0 in floating point.
        const double sign = c.mirrored ? -1 : 1;
        EXPECT_NEAR(m11, sign * 2 * std::cos(c.angle), 1e-6);
        EXPECT_NEAR(m12, -2 * std::sin(c.angle), 1e-6);
        EXPECT_NEAR(m21, sign * 2 * std::sin(c.angle), 1e-6);
        EXPECT_NEAR(m22, 2 * std::cos(c.angle), 1e-6);
        unit->destroyNow();
    }
}

// A class read with its units and a next number below theirs, as a damaged file gives it, and
// not yet asked for a unit by number: the next unit made passes over the numbers the units
// read hold.
TEST_F(MatTokenFileTest, AClassReadWithANextNumberBelowItsUnitsPassesOverTheirNumbers) {
    MatToken* partClass = read("\nfhm {\nlastInstNo 2\n}");
    ASSERT_NE(partClass, nullptr);
    // The reader gives a plain unit, which has to be made a class and placed among the models
    // before other units can name it as their origin.
    partClass->setClass(true);
    models->adopt(partClass, false);
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(partClass, 0x40);
    std::vector<MatToken*> readUnits;
    for (const char* text : {"\nfhm {\nOrigin 40\nNo 2\n}", "\nfhm {\nOrigin 40\nNo 3\n}"}) {
        readUnits.push_back(read(text));
        ASSERT_NE(readUnits.back(), nullptr);
        ASSERT_EQ(readUnits.back()->origin(), partClass);
        units->adopt(readUnits.back(), false);
    }
    // Collects the units read, now that all of them are in place. It does not raise the next
    // number, which the check after it confirms is still 2, so the case stays the damaged one.
    partClass->rebuildInstanceIndex();
    ASSERT_EQ(partClass->nextInstanceNumber(), 2);
    Piece* made = unitOf(static_cast<Piece*>(partClass));
    // Counting starts at 2, finds 2 and 3 taken and stops at 4.
    EXPECT_EQ(made->number(), 4);
    // Looked up only after the new unit was made, as an earlier request by number would spoil the
    // case. Each number still leads to the unit that held it, so the new one displaced none.
    EXPECT_EQ(partClass->findInstance(2), readUnits[0]);
    EXPECT_EQ(partClass->findInstance(3), readUnits[1]);
    EXPECT_EQ(partClass->findInstance(4), made);
}

} // namespace
