// Assembly stations in running models: a main part from one source, mounting parts from
// another, joined as the station's table asks.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

// Builds a small line in which two sources feed one assembly station that empties into a drain,
// and checks when main parts and bolts are created, joined and deleted. SetUp wires and times the
// line, a test fills the station's table before its first run, and run and runOn then drive the
// model clock. Results come from two logs of parts, from the station's members asked for by name,
// or from the drain's statistics. The later fixtures derive from this one and add table look-ups,
// copying between stations, saving and reading back, and parts loaded onto their main part.
// Pointers into the model hold only until a reload, after which they are looked up again.
class AssemblyModelTest : public ModelTest {
protected:
    // The base SetUp comes first because the controller, the root and the main part class used
    // below are its work.
    void SetUp() override {
        ModelTest::SetUp();
        boltLog.controller = controller;
        bolt = new LoggedPart(boltLog);
        bolt->setName("Bolt", 4);
        ASSERT_TRUE(root->adopt(bolt, false));
        mainSource = add<NwSource>("SourceM");
        partSource = add<NwSource>("SourceP");
        assembler = add<NwAssembler>("Assembly");
        auto* drain = add<Drain>("Drain");
        // The order of these two calls numbers the predecessors: the main source becomes 1 and the
        // bolt source 2. The tables and the statistics in the tests name the bolt source by that
        // 2, so swapping the calls would change what they ask for.
        connect(mainSource, assembler);
        connect(partSource, assembler);
        connect(assembler, drain);
        mainSource->path().assignObject(part);
        partSource->path().assignObject(bolt);
        // Bolts are due at 0, 20, 40 and so on, faster than the station uses them. A bolt that
        // finds no room waits at its source, and creations falling due meanwhile come later, which
        // is why some expected creation times appear twice.
        partSource->interval().setConstant(20);
        partSource->setBlocking(true);
        for (NwSource* source : {mainSource, partSource})
            source->setNumber(-1);
        // Work takes 30 once the needed parts are there, so a main part complete at 20 leaves at
        // 50. Most expected times in the tests rest on this number.
        static_cast<SingleCarrier*>(assembler->getCarrier())->procTime().setConstant(30);
    }

    // The log lets go of the controller before the base fixture takes the model down, so it keeps
    // no pointer to it while the remaining parts go.
    void TearDown() override {
        boltLog.controller = nullptr;
        ModelTest::TearDown();
    }

    // Part-list mode 2 asking for two parts from the second predecessor.
    void askTwoPartsFromSecond() {
        // The mode is set before the row is written, because setting it is what gives a station a
        // table of its own. If it is refused, the fatal assertion leaves only this helper, and the
        // calling test carries on.
        ASSERT_FALSE(assembler->setPartListMode(NwAssembler::byPredecessor));
        setRow(1, 2, 2);
    }

    // In modes 2 and 3 a row is a pair: column 1 says which predecessor or part name, column 2 how
    // many. Here setRow(1, 2, 2) reads as row 1, predecessor 2, two parts. Cells and rows count
    // from 1.
    void setRow(std::int32_t row, std::int32_t first, std::int32_t number) {
        TransientObject cell;
        cell.setInteger(first);
        assembler->assemblyTable()->setCell(1, row, cell, false);
        cell.setInteger(number);
        assembler->assemblyTable()->setCell(2, row, cell, false);
    }

    // Asks by member name, as a model's own code would, instead of calling the C++ getter. The
    // check inside is a non-fatal one because a fatal assertion can't be used in a function that
    // returns a value.
    double member(const char* name, std::int32_t argument) {
        NwObjRequest request(name);
        request.integer(argument);
        EXPECT_TRUE(request.call(*assembler));
        return request.result().getNumber();
    }

    // Counts the mounting parts now held that will be deleted with their main part; it is 0 once
    // that main part has left.
    std::int32_t partsToDelete() {
        NwObjRequest request("NumMUsToBeDeleted");
        EXPECT_TRUE(request.call(*assembler));
        return request.result().getInteger();
    }

    // Kept apart from the base fixture's log, so that the times of bolts and of main parts can be
    // compared separately.
    LoggedPart::Log boltLog;
    LoggedPart* bolt = nullptr;
    NwSource* mainSource = nullptr;
    NwSource* partSource = nullptr;
    NwAssembler* assembler = nullptr;
};

// A new-unit class given as an object is saved as a link to it and read back as that link.
TEST_F(AssemblyModelTest, ANewUnitClassGivenAsAnObjectSurvivesSavingAndOpening) {
    PathVar unit;
    unit.assignObject(bolt);
    ASSERT_EQ(assembler->setNewUnit(unit), std::nullopt);
    // The path is taken before reloading, since the model read back has new objects and the old
    // bolt pointer no longer stands for the one in it. The link is then compared with whatever
    // object has this path.
    const std::string boltPath = bolt->getPath().value_or("");
    boltLog.controller = nullptr; // the bolt read back is of a plain class
    // Saving what was just read must give the same text again; a link lost or changed on the way
    // would show as a difference between the two.
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    assembler = static_cast<NwAssembler*>(frame->findChild("Assembly"));
    ASSERT_NE(assembler, nullptr);
    ASSERT_EQ(assembler->newUnitPath().kind(), PathVar::kindLink) << first;
    EXPECT_EQ(assembler->newUnitPath().linkedObject(), PathVar::findObjectByPath(boltPath.c_str()));
}

TEST_F(AssemblyModelTest, MainPartsLeaveOnceTheirTwoPartsAreThere) {
    askTwoPartsFromSecond();
    // At 75 the second main part, begun at 60, is still being worked on and leaves at 90, so both
    // of its bolts are counted.
    run(75);
    EXPECT_EQ(partsToDelete(), 2) << "two parts are held with the second main part";
    runOn(200);
    EXPECT_DOUBLE_EQ(member("statWaitingTimePerPredecessor", 2), 20)
        << "the first main part waited from 0 to 20 for its second part";
    runOn(230);
    // Less the 30 of work, the main parts were complete at 20, 60, 120 and 180. The first used the
    // bolts of 0 and 20, the second those of 40 and 60, the third those of 80 and 120, and the
    // fourth those of 120 and 180. Nine bolts are created and eight deleted, so one is left over.
    EXPECT_EQ(log.deleted, (Times{50, 90, 150, 210}));
    // The blocking source makes up the creations it missed while its part waited.
    EXPECT_EQ(boltLog.created, (Times{0, 20, 40, 60, 80, 120, 120, 180, 180}));
    EXPECT_EQ(boltLog.deleted, (Times{50, 50, 90, 90, 150, 150, 210, 210}))
        << "the parts are deleted as their main part leaves";
}

TEST_F(AssemblyModelTest, PartsHeldAreCountedOnlyWhileTheirMainPartIsThere) {
    askTwoPartsFromSecond();
    std::vector<std::int32_t> counts;
    run(120, [&] {
        // Both bounds are strict because parts arrive at 60 and leave at 90, and a count taken at
        // those very moments depends on which events have already run.
        if (controller->now() > 60 && controller->now() < 90)
            counts.push_back(partsToDelete());
    });
    // Without this check the next one would prove nothing, as all_of is true for an empty list.
    ASSERT_FALSE(counts.empty());
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](std::int32_t n) { return n == 2; }));
    // The second main part took its bolts with it at 90, so nothing is left to count.
    EXPECT_EQ(partsToDelete(), 0);
}

// The station runs alike whichever way the plain moves take: in each run, every main part leaves
// with its two parts.
TEST_F(AssemblyModelTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    askTwoPartsFromSecond();
    const ShortWays taken = proveShortWays(1200);
    const std::size_t assembled = log.deletedBefore(1200).size();
    EXPECT_GE(assembled, 2u * 15);
    // Two bolts per main part, counted over the same span, so the ratio holds whatever the number
    // of main parts.
    EXPECT_EQ(boltLog.deletedBefore(1200).size(), 2 * assembled);
    // Makes sure the short way was taken at least once; otherwise the two ways would not have been
    // compared at all.
    EXPECT_GT(taken.singleEntries, 0u);
}

TEST_F(AssemblyModelTest, WithoutTableOnePartComesFromEachOtherPredecessor) {
    run(230);
    // Work starts at 0, 60, 120 and 180. One bolt is enough here, so the first main part leaves at
    // 30 and not at 50, as it does when the table asks for two.
    EXPECT_EQ(log.deleted, (Times{30, 90, 150, 210}));
    EXPECT_EQ(boltLog.deleted, (Times{30, 90, 150, 210}));
}

TEST_F(AssemblyModelTest, MainPartWithoutBlockInTheTableWaitsAndIsReportedOnce) {
    // Mode 4 with a block for another main part only: the station keeps its main part.
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::byMainPartAndName));
    TransientObject cell;
    // In mode 4 a row has three columns: main part, part name and number. This one asks for one
    // Bolt for a Cover, and the main part in this model has another name.
    for (auto [column, text] : {std::pair{1, "Cover"}, {2, "Bolt"}}) {
        cell.setString(text);
        assembler->assemblyTable()->setCell(column, 1, cell, false);
    }
    cell.setInteger(1);
    assembler->assemblyTable()->setCell(3, 1, cell, false);
    setConsoleFilter(consoleMessage);
    // Emptied just before the run, so that the count below covers only what the run itself
    // reports.
    console.output.clear();
    run(200);
    EXPECT_TRUE(log.deleted.empty()) << "no main part leaves without its parts";
    ASSERT_NE(assembler->assemblyElement(), nullptr);
    EXPECT_EQ(assembler->assemblyElement()->partCount(), 0);
    const std::string text = "There is no entry for the current main part in the assembly table.";
    std::size_t reports = 0;
    // Each search starts one character after the last hit, so repeated messages are counted one by
    // one. The main part waits for the whole run, yet the message must come only once.
    for (std::size_t at = console.output.find(text); at != std::string::npos;
         at = console.output.find(text, at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u);
}

} // namespace

// The look-ups of the assembly table: a part-list mode and its rows, and what they ask for.
struct LookupCase {
    const char* name;
    std::int32_t mode;
    // Each inner list is one table row, its columns from left to right, with the first list going
    // to row 1.
    std::vector<std::vector<const char*>> rows; // "" leaves a cell empty; digits are integers
    const char* mainPart;                       // the main part's name for mode 4
    std::int32_t fromFirst;                     // partsFromPredecessor(1)
    std::int32_t ofBolt;                        // partsOfName("BOLT")
    // The sum over the rows that apply, even where the look-up for a single part takes only one of
    // several matching rows; -1 where the main part has no block.
    std::int32_t required;                      // requiredPartCount()
    std::int32_t first, last;                   // the main part's block in mode 4 (0: none)
};

class AssemblyLookupTest : public AssemblyModelTest,
                           public testing::WithParamInterface<LookupCase> {
protected:
    // Puts the case's texts into the table by position. The type is chosen from the first
    // character alone, so "2" becomes the integer 2 and "Bolt" a string, and "*" goes in as text
    // too.
    void fill(const LookupCase& c) {
        ASSERT_FALSE(assembler->setPartListMode(c.mode));
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t column = 0; column < c.rows[r].size(); ++column) {
                const char* text = c.rows[r][column];
                if (!*text)
                    continue;
                TransientObject cell;
                if (std::isdigit(static_cast<unsigned char>(*text)))
                    cell.setInteger(std::stoi(text));
                else
                    cell.setString(text);
                // The vectors count from 0 and the table from 1, hence the added ones.
                assembler->assemblyTable()->setCell(static_cast<std::int32_t>(column + 1),
                                                    static_cast<std::int32_t>(r + 1), cell, false);
            }
    }
};

TEST_P(AssemblyLookupTest, TheTableAnswersForItsMode) {
    const LookupCase& c = GetParam();
    fill(c);
    // The main part class is renamed before the run because mode 4 finds the rows by the name of
    // the main part held at that moment.
    part->setName(c.mainPart, 4);
    // The first main part is held from 0 on: nothing arrives before the second creation.
    partSource->setNumber(0);
    run(1);
    ASSERT_NE(assembler->assemblyElement()->mainUnit(), nullptr);
    EXPECT_EQ(assembler->partsFromPredecessor(1), c.fromFirst);
    EXPECT_EQ(assembler->partsOfName("BOLT"), c.ofBolt);
    EXPECT_EQ(assembler->requiredPartCount(), c.required);
    // These two go in as the whole used range and come back narrowed to the main part's block. For
    // Housing in a table of four rows, 0 and 4 become 3 and 4. They are compared only when a block
    // was found.
    std::int32_t first = 0;
    std::int32_t last = assembler->assemblyTable()->lastUsedRow();
    EXPECT_EQ(assembler->findMainPartRows(first, last), c.first != 0);
    if (c.first != 0) {
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// Repeated rows differ by mode: with 2 and then 5, the predecessor look-up gives the last, 5, and
// the name look-up the first, 2, while both total 7. In mode 4 an empty first cell continues the
// block above. Housing has rows 3 and 4, so 4 + 8 = 12; Cover has no block of its own and takes
// the "*" rows 1 and 2, so 1 + 2 = 3. With neither its own block nor a "*" one, the answer is -1.
INSTANTIATE_TEST_SUITE_P(
    Modes, AssemblyLookupTest,
    testing::Values(
        LookupCase{"NoTable", NwAssembler::noTable, {}, "Part", 0, 0, 1, 0, 0},
        LookupCase{"LastPredecessorRowWins",
                   NwAssembler::byPredecessor,
                   {{"1", "2"}, {"1", "5"}},
                   "Part",
                   5,
                   0,
                   7,
                   0,
                   0},
        LookupCase{"FirstNameRowWinsWhateverTheCase",
                   NwAssembler::byName,
                   {{"Bolt", "2"}, {"Bolt", "5"}},
                   "Part",
                   0,
                   2,
                   7,
                   0,
                   0},
        LookupCase{
            "NamedBlockRunsToTheEnd",
            NwAssembler::byMainPartAndName,
            {{"*", "Nut", "1"}, {"", "Bolt", "2"}, {"Housing", "Bolt", "4"}, {"", "Nut", "8"}},
            "Housing",
            0,
            4,
            12,
            3,
            4},
        LookupCase{
            "OtherMainPartsTakeTheAnyBlock",
            NwAssembler::byMainPartAndName,
            {{"*", "Nut", "1"}, {"", "Bolt", "2"}, {"Housing", "Bolt", "4"}, {"", "Nut", "8"}},
            "Cover",
            0,
            2,
            3,
            1,
            2},
        LookupCase{"NoBlockForTheMainPart",
                   NwAssembler::byMainPartAndName,
                   {{"Housing", "Bolt", "4"}},
                   "Cover",
                   0,
                   -1,
                   -1,
                   0,
                   0}),
    ParamName<&LookupCase::name>());

TEST_F(AssemblyModelTest, ANewStationNeedsOnePartFromEachOtherPredecessor) {
    auto* alone = add<NwAssembler>("Alone");
    EXPECT_EQ(alone->partListMode(), NwAssembler::noTable);
    // The count is one less than the number of predecessors, as one of them brings the main part:
    // 0 - 1 = -1 for the unconnected station and 2 - 1 = 1 for the fixture's.
    EXPECT_EQ(alone->requiredPartCount(), -1);
    EXPECT_EQ(assembler->requiredPartCount(), 1);
}

TEST_F(AssemblyModelTest, ModesAreSetByTheirNames) {
    NwObjRequest toName("PartListMode");
    toName.text("MU Names");
    ASSERT_TRUE(toName.assign(*assembler));
    EXPECT_EQ(assembler->partListMode(), NwAssembler::byName);
    NwObjRequest toNo("PartListMode");
    // The fixture's station has no table to begin with, so the mode is moved to names first;
    // otherwise this would pass even if the word had no effect.
    toNo.text("NO");
    ASSERT_TRUE(toNo.assign(*assembler));
    EXPECT_EQ(toNo.error(), 0u);
    EXPECT_EQ(assembler->partListMode(), NwAssembler::noTable);
    NwObjRequest unknown("AssemblyMode");
    unknown.text("sideways");
    // The assignment counts as handled even when its value is refused. The refusal shows only in
    // the error, and the mode stays as it was.
    ASSERT_TRUE(unknown.assign(*assembler));
    EXPECT_EQ(unknown.error(), CommonMessages::outOfRange);
    EXPECT_EQ(assembler->assemblyMode(), NwAssembler::deleteParts);
}

TEST_F(AssemblyModelTest, AModeChangeIsRefusedWhileAMainPartIsHeld) {
    askTwoPartsFromSecond();
    // Without bolts the main part can't be completed, so it is certain to be in the station when
    // the change is tried.
    partSource->setNumber(0);
    run(1);
    NwObjRequest request("PartListMode");
    request.text("None");
    // True here means only that the member was found and the request handled; whether the change
    // was refused has to be read from the error text.
    ASSERT_TRUE(request.assign(*assembler));
    EXPECT_NE(request.errorText().find("Changes are only possible if 'Assembly'"),
              std::string::npos)
        << request.errorText();
    EXPECT_EQ(assembler->partListMode(), NwAssembler::byPredecessor);
}

// Stations taking the member values of another station, or of their origins.
class AssemblyCopyTest : public AssemblyModelTest {
protected:
    // The mode goes first so that the row lands in the station's own table. The parameter named
    // part hides the fixture's main part class inside this helper.
    NwAssembler* namedTable(const char* name, const char* part, std::int32_t number) {
        auto* station = add<NwAssembler>(name);
        EXPECT_FALSE(station->setPartListMode(NwAssembler::byName));
        fillRow(*station, part, number);
        return station;
    }
    // Writes row 1 each time, so a second call replaces the first entry instead of adding one.
    static void fillRow(NwAssembler& station, const char* part, std::int32_t number) {
        TransientObject cell;
        cell.setString(part);
        station.assemblyTable()->setCell(1, 1, cell, false);
        cell.setInteger(number);
        station.assemblyTable()->setCell(2, 1, cell, false);
    }
    // A derived station has no table of its own at first: it uses the very table of its origin, so
    // the two pointers are equal until it is made an owner.
    NwAssembler* derivedFrom(NwAssembler* origin, const char* name) {
        auto* derived = static_cast<NwAssembler*>(origin->cloneObject(NwObj::modeDerive));
        place(derived, name);
        return derived;
    }
};

TEST_F(AssemblyCopyTest, AStationFollowingItsClassTakesTheTableOfAnotherAsItsOwn) {
    NwAssembler* origin = namedTable("Class", "Nut", 1);
    NwAssembler* follower = derivedFrom(origin, "Follower");
    NwAssembler* other = namedTable("Other", "Bolt", 2);
    std::unique_ptr<MemberList> rows = NwAssembler::members.collectVisibleMembers();
    // The station copies the table itself and takes that member out of the list, so the general
    // copying of the remaining members doesn't touch it again. This is why the list is looked at
    // after the call.
    follower->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(follower->partsOfName("Bolt"), 2);
    EXPECT_NE(follower->assemblyTable(), other->assemblyTable()) << "a copy";
    EXPECT_TRUE(follower->ownFlags() & NwAssembler::ownPartListMode);
    EXPECT_EQ(origin->partsOfName("Nut"), 1) << "the class keeps its table";
    EXPECT_EQ(rows->findByName("AssemblyList"), nullptr) << "handled by the station";
}

TEST_F(AssemblyCopyTest, AStationWithATableOfItsOwnKeepsIt) {
    NwAssembler* own = namedTable("Own", "Nut", 1);
    NwAssembler* other = namedTable("Other", "Bolt", 2);
    std::unique_ptr<MemberList> rows = NwAssembler::members.collectVisibleMembers();
    // The only difference from the test before is that this station already owns its table,
    // through the mode set in namedTable; that ownership is what keeps the copy out.
    own->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(own->partsOfName("Nut"), 1);
    EXPECT_EQ(own->partsOfName("Bolt"), 0);
}

TEST_F(AssemblyCopyTest, CopyingAlongTheOriginsOwnsACopyOfTheTableAnOriginHolds) {
    NwAssembler* origin = namedTable("Class", "Nut", 3);
    NwAssembler* middle = derivedFrom(origin, "Middle");
    NwAssembler* last = derivedFrom(middle, "Last");
    // Last reaches the table through Middle, which owns none, so the copy has to look two steps up
    // to find it.
    ASSERT_EQ(last->assemblyTable(), origin->assemblyTable());
    std::unique_ptr<MemberList> rows = NwAssembler::members.collectVisibleMembers();
    // With no source station given, the values come from the station's own origins, and the table
    // found there is copied and becomes its own.
    last->copyMemberValuesFrom(nullptr, *rows, false);
    EXPECT_NE(last->assemblyTable(), origin->assemblyTable());
    EXPECT_TRUE(last->ownFlags() & NwAssembler::ownPartListMode);
    EXPECT_EQ(last->partsOfName("Nut"), 3);
    EXPECT_EQ(middle->assemblyTable(), origin->assemblyTable()) << "the middle one follows still";
}

// Writing its part-list mode, even the one it has, makes the table a station's own; the
// stations derived from it, which follow it, follow that table from then on.
TEST_F(AssemblyCopyTest, AStationMadeOwnerHandsItsTableToTheStationsFollowingIt) {
    NwAssembler* origin = namedTable("Class", "Nut", 1);
    NwAssembler* middle = derivedFrom(origin, "Middle");
    NwAssembler* last = derivedFrom(middle, "Last");
    EXPECT_FALSE(middle->setPartListMode(NwAssembler::byName));
    ASSERT_TRUE(middle->ownFlags() & NwAssembler::ownPartListMode);
    ASSERT_NE(middle->assemblyTable(), origin->assemblyTable());
    // Row 1 is overwritten only after Middle owns its table. Written earlier, the same call would
    // have changed the table of the origin.
    fillRow(*middle, "Bolt", 2);
    EXPECT_EQ(last->assemblyTable(), middle->assemblyTable());
    EXPECT_EQ(last->partsOfName("Bolt"), 2);
    EXPECT_EQ(origin->partsOfName("Bolt"), 0);
}

// The station read back from a text written while it held a main part and two parts.
class AssemblyReloadTest : public AssemblyModelTest {
protected:
    // The parts read back are of a plain class.
    std::string reloadModel() {
        boltLog.controller = nullptr;
        return reload();
    }

    // Finds the station and the drain's element anew by name. It has to run after a reload and
    // before member, partsToDelete or deletedAtDrain, which go through these pointers.
    void relink() {
        assembler = static_cast<NwAssembler*>(frame->findChild("Assembly"));
        ASSERT_NE(assembler, nullptr);
        auto* drain = frame->findChild("Drain");
        ASSERT_NE(drain, nullptr);
        drainPlace =
            static_cast<SingleCarrier*>(static_cast<Node*>(drain)->getCarrier())->getElement();
    }

    // Bolts read back no longer write to the log, so departures after a reload are read from the
    // drain's own statistics.
    std::int32_t deletedAtDrain() { return Request("StatDeleted").call(*drainPlace).getInteger(); }

    ProdElement* drainPlace = nullptr;
};

TEST_F(AssemblyReloadTest, ModelSavedWithPartsHeldGoesOnAsBefore) {
    askTwoPartsFromSecond();
    // At 70 the second main part has been in work since 60 with both bolts, so the text written
    // holds a station with its contents and a running job.
    run(70);
    const std::string during = reloadModel();
    for (const char* held : {"PE_Assembly {", "content", "contents 2", "enteredToken",
                             "waitingStatistics 2", "assemblytable"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    // Reading must lose nothing: the model just read back is written once more and compared with
    // the first text.
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    relink();
    EXPECT_EQ(partsToDelete(), 2);
    Times leaving;
    // Taken before the run goes on, so that the main part that left at 50 isn't noted as a new
    // departure.
    std::int32_t deleted = deletedAtDrain();
    runOn(200, [&] {
        // The drain gives only a total, so a time is noted whenever the total differs from the
        // last one seen.
        if (const std::int32_t now = deletedAtDrain(); now != deleted) {
            deleted = now;
            leaving.push_back(controller->now());
        }
    });
    EXPECT_DOUBLE_EQ(member("statWaitingTimePerPredecessor", 2), 20);
    // The same times as in the run that was never saved: the work begun at 60 still ends at 90,
    // not 30 after the reading.
    EXPECT_EQ(leaving, (Times{90, 150}));
}

// Settings read from a file: an older keyword, and values outside their ranges, which take a
// new station's value with a note.
struct ReadSettingCase {
    const char* name;
    // Must match the text written by the station as the test sets it up, character for character,
    // since it is searched for and replaced.
    const char* written;
    const char* read;
    // A pointer to the getter, so that one test body can check different settings.
    std::int32_t (NwAssembler::*setting)() const;
    std::int32_t expected;
    bool noted;
};

class AssemblyReadSettingTest : public AssemblyModelTest,
                                public testing::WithParamInterface<ReadSettingCase> {};

TEST_P(AssemblyReadSettingTest, SettingReadIsWithinItsRange) {
    const ReadSettingCase& c = GetParam();
    askTwoPartsFromSecond();
    // Sets the value that the order sequence case looks for in the text, "orderSequence 3".
    ASSERT_FALSE(assembler->setOrderSequence(3));
    setConsoleFilter(consoleMessage);
    console.output.clear();
    boltLog.controller = nullptr;
    // The function given to reload changes the text after it is written and before it is read. A
    // failed assertion in it leaves only that function, so the reading still takes place.
    reload([&](std::string& text) {
        const std::size_t at = text.find(c.written);
        ASSERT_NE(at, std::string::npos) << c.written << " in\n" << text;
        text.replace(at, std::strlen(c.written), c.read);
    });
    assembler = static_cast<NwAssembler*>(frame->findChild("Assembly"));
    ASSERT_NE(assembler, nullptr);
    EXPECT_EQ((assembler->*c.setting)(), c.expected);
    EXPECT_EQ(console.output.find("is out of range") != std::string::npos, c.noted)
        << console.output;
    // The table must have survived the edit. In mode 2 its row gives two parts from predecessor 2;
    // where the mode fell back to 1, the table isn't used and each predecessor other than the main
    // part's gives one.
    EXPECT_EQ(assembler->partsFromPredecessor(2), assembler->partListMode() == 2 ? 2 : 1);
}

// The older keyword counts differently: its 1 is read as mode 2, without a note. The other cases
// lie just outside or well beyond a range, such as 9 for the part-list mode, which becomes 1 with
// a note.
INSTANTIATE_TEST_SUITE_P(
    Keywords, AssemblyReadSettingTest,
    testing::Values(ReadSettingCase{"OlderPartListKeyword", "assemblyModeList 2",
                                    "assembyPartlist 1", &NwAssembler::partListMode, 2, false},
                    ReadSettingCase{"PartListModeAbove", "assemblyModeList 2", "assemblyModeList 9",
                                    &NwAssembler::partListMode, 1, true},
                    ReadSettingCase{"AssemblyModeBelow", "assemblymode 2", "assemblymode 0",
                                    &NwAssembler::assemblyMode, 2, true},
                    ReadSettingCase{"OrderSequenceAbove", "orderSequence 3", "orderSequence 4",
                                    &NwAssembler::orderSequence, 1, true},
                    ReadSettingCase{"ExitingUnitBelow", "leavingmode 1", "leavingmode -3",
                                    &NwAssembler::exitingUnit, 1, true}),
    ParamName<&ReadSettingCase::name>());

// Parts loaded onto their main part travel with it and go with it at the drain.
class AssemblyAttachTest : public AssemblyReloadTest {
protected:
    void SetUp() override {
        AssemblyReloadTest::SetUp();
        askTwoPartsFromSecond();
        ASSERT_TRUE(NwObjRequest("AssemblyMode").text("Attach MUs").assign(*assembler));
        ASSERT_EQ(assembler->assemblyMode(), NwAssembler::attachParts);
        // The main parts are containers with room for their two parts.
        auto* tray = new Goods(nullptr, NwObj::modeDerive);
        tray->setName("Tray", 4);
        ASSERT_TRUE(root->adopt(tray, false));
        std::string error;
        // Two places along x, one for each bolt the table asks for.
        ASSERT_TRUE(static_cast<ArrayCarrier*>(tray->getCarrier())->setXDim(2, error)) << error;
        // Replaces the class set in the base SetUp, so the main parts are now trays. The log of
        // the fixture's main part class doesn't see them, and the drain's count is used instead.
        mainSource->path().assignObject(tray);
    }

    std::int32_t deletedMainParts() {
        return Request("StatDeleted").call(*drainPlace).getInteger();
    }

    // Gives -1 when the main part can't carry anything, or there is none, to tell that from an
    // empty carrier, which gives 0.
    std::int32_t loadedOnMain() {
        auto* element = static_cast<PE_Assembly*>(
            static_cast<SingleCarrier*>(assembler->getCarrier())->getElement());
        const MatCarrier* load = MatCarrier::carrierOf(element->mainUnit());
        return load ? static_cast<std::int32_t>(load->unitCount()) : -1;
    }
};

TEST_F(AssemblyAttachTest, TheMainPartLeavesWithItsTwoPartsLoaded) {
    // Nothing was reloaded here; the call is needed because it is what sets the drain's element.
    relink();
    run(75);
    EXPECT_EQ(loadedOnMain(), 2) << "the second main part holds its two parts";
    runOn(230);
    // Four trays leave by 230, at 50, 90, 150 and 210. Their eight bolts go with them but don't
    // raise this count.
    EXPECT_EQ(deletedMainParts(), 4);
    EXPECT_EQ(boltLog.deleted, (Times{50, 50, 90, 90, 150, 150, 210, 210}))
        << "the parts go with their main part at the drain";
}

TEST_F(AssemblyAttachTest, ModelSavedWithPartsLoadedGoesOnAsBefore) {
    run(70);
    const std::string during = reloadModel();
    // Loaded bolts sit on the tray and not in the station, and the station's text refers to them
    // by this keyword.
    EXPECT_NE(during.find("enteredTokenPtr"), std::string::npos) << during;
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    relink();
    // The load is counted on the tray read back, which shows that the bolts returned to their main
    // part and not to the station.
    EXPECT_EQ(loadedOnMain(), 2);
    Times leaving;
    std::int32_t deleted = deletedAtDrain();
    runOn(200, [&] {
        if (const std::int32_t now = deletedAtDrain(); now != deleted) {
            deleted = now;
            leaving.push_back(controller->now());
        }
    });
    EXPECT_DOUBLE_EQ(member("statWaitingTimePerPredecessor", 2), 20);
    // The same departures as for the station that deletes its parts, so loading them changes
    // neither the waiting nor the work.
    EXPECT_EQ(leaving, (Times{90, 150}));
}
