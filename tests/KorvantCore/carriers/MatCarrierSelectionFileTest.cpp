// Exit-strategy settings written as a block and read back, with the forms of older files and
// damaged data lines.
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/carriers/SelectionTestSupport.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = MatCarrierSelection::Kind;
using Settings = MatCarrierSelection;

// Tests go through two helpers: write() turns settings into block text, and read() puts such text
// into a complete file and parses it into new settings. Both work on the same KeywordTextFile, so
// a test keeps the returned string when it needs the text later. read() stops after parsing; a
// test that needs the state after loading calls afterLoading() on the result.
class MatCarrierSelectionFileTest : public SelectionTest {
protected:
    // Returns the bare block as the writer produced it, starting with a line end and without a
    // file header. read() adds the header itself, so this text can be passed straight to it.
    std::string write(const Settings& settings) {
        return file.write(
            [&](ObjFileWriter& writer) { settings.writeTo(writer, "matCarrierSelection"); });
    }
    // The block read into settings made for reading, from a file of the version; the reader
    // must stand at "after" behind the block.
    std::unique_ptr<Settings> read(const std::string& block, const char* version = "18.0.0") {
        // Every keyword line of the writer's text begins with its line end.
        file.writeText(KeywordTextFile::header(version) + (block[0] == '\n' ? "" : "\n") + block +
                       "after 1\n");
        // readFrom() expects the block's keyword to be consumed already, so the helper checks it
        // with a peek and then steps over it.
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "matCarrierSelection");
        reader.consumeKeyword();
        // The settings get no origin, so whatever a block leaves out can come from an ancestor of
        // the owning node but not from an origin passed in here.
        auto settings =
            std::make_unique<Settings>(owner ? *owner : *station, nullptr, NwObj::modeCopy);
        settings->readFrom(reader);
        // This also holds for blocks that fail: a damaged line may end the settings early, but the
        // reader still has to get past the closing brace so that the rest of the file can be read.
        EXPECT_STREQ(reader.peekKeyword(), "after") << "the block is read to its end";
        return settings;
    }

    // Relocated and through both phases after loading.
    static void afterLoading(Settings& settings) {
        // Paths are relocated before the two load phases, which run in the order 0, 1. Tests that
        // check repairs or console messages depend on this full sequence.
        settings.relocate();
        settings.afterLoad(0);
        settings.afterLoad(1);
    }

    // Collects output over the whole test, so a test that loads twice must clear it in between or
    // know that the first load was quiet.
    ConsoleRecorder console;
    // Holds one text at a time: every read() replaces its content.
    KeywordTextFile file;
    // The node that reads the settings; the station unless a test sets another.
    Node* owner = nullptr;
};

TEST_F(MatCarrierSelectionFileTest, LocalSettingsWriteTheirDataAndInheritedOnesDoNot) {
    auto own = settings(Kind::absRatio, false);
    // The cast is unchecked and is valid because the settings were just made with the absRatio
    // kind. The values go straight into the data, past any setter, hence the rebuild that follows.
    static_cast<Settings::NomRatioData&>(own->ownData()).percentages = {50, 30, 20};
    // Brings the iterator in line with the new percentages before writing: the expected
    // Sel_sumWeights 100 is 50 + 30 + 20, and there is one Sel_RatioInfo line for each of the
    // three values.
    own->rebuildIterator();
    const std::string ownText = write(*own);
    // Comparing the whole text pins the order of the lines as well as their values. Lists carry
    // their count first, as in "3 50 30 20".
    EXPECT_EQ(ownText, "\nmatCarrierSelection {\n"
                       "ch_flags True True\n"
                       "blocking False\n"
                       "accepted True\n"
                       "strategy \"abs_ratio\"\n"
                       "percentage_list 3 50 30 20\n"
                       "Sel_starting True\n"
                       "Sel_sumWeights 100\n"
                       "Sel_totalVisits 1\n"
                       "Sel_Ratioinfos 3\n"
                       "Sel_RatioInfo 1 50\n"
                       "Sel_RatioInfo 1 30\n"
                       "Sel_RatioInfo 1 20\n"
                       "Sel_starting True\n"
                       "Sel_current 3\n"
                       "}\n")
        << ownText;

    // Derived from settings that own their percentages, so a list appearing in this text would
    // mean that inherited data had been saved as local.
    Settings derived(*station, own.get(), NwObj::modeDerive);
    const std::string derivedText = write(derived);
    EXPECT_NE(derivedText.find("ch_flags False False\n"), std::string::npos) << derivedText;
    EXPECT_EQ(derivedText.find("percentage_list"), std::string::npos) << derivedText;

    auto back = read(ownText);
    EXPECT_EQ(back->kind(), Kind::absRatio);
    EXPECT_EQ(back->localFlags(), Settings::allLocal);
    EXPECT_FALSE(back->blocking());
    // Nothing is run between reading and writing, so this also shows that the iterator state
    // survives readFrom() unchanged.
    EXPECT_EQ(write(*back), ownText) << "read and written again";
}

TEST_F(MatCarrierSelectionFileTest, SequencesAreSavedOneBasedAndStoredFromZero) {
    auto own = settings(Kind::cyclicSequence, true);
    // Stored entries count from zero and the file counts from one, so {1, 0, 1} is written as "2 1
    // 2" behind its count 3, and reading subtracts the one again.
    static_cast<Settings::SequenceData&>(own->ownData()).entries = {1, 0, 1};
    const std::string text = write(*own);
    EXPECT_NE(text.find("sequence_list 3 2 1 2\n"), std::string::npos) << text;
    auto back = read(text);
    // The checked cast also proves that the strategy line created data of the right type; the
    // assertion keeps a null result from being dereferenced.
    auto* data = dynamic_cast<Settings::SequenceData*>(back->data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->entries, (std::vector<std::int32_t>{1, 0, 1}));
}

// Older and damaged forms of the block: what is stored, and what the console says.
struct ReadCase {
    const char* name;
    const char* block;
    // Goes into the file header, so a case can have its block read by the rules for an older file.
    const char* version;
    std::uint8_t kind;
    // Expected bits for the parts that count as set by this block rather than inherited.
    std::uint8_t localFlags;
    bool blocking;
    std::vector<double> values; // percentages, weights or 1-based sequence entries
    // The exact output including line ends; an empty string demands a quiet read.
    const char* console;
};

// Finds the list by the actual type of the data and returns it in the file's numbering, so that a
// case can repeat the numbers of its block: stored sequence entries {1, 0} come back as {2, 1}.
// Kinds without a list, such as linear, give an empty vector.
std::vector<double> valuesOf(const Settings& settings) {
    if (auto* ratio = dynamic_cast<Settings::NomRatioData*>(settings.data()))
        return ratio->percentages;
    if (auto* weights = dynamic_cast<Settings::RandomData*>(settings.data()))
        return weights->weights;
    std::vector<double> values;
    if (auto* sequence = dynamic_cast<Settings::SequenceData*>(settings.data()))
        for (std::int32_t entry : sequence->entries)
            values.push_back(entry + 1);
    return values;
}

// A strategy line without flags and without a blocking line.
constexpr std::uint8_t kindAndData = Settings::kindLocal | Settings::dataOwned;

// The expected flags follow from the lines present: a strategy line gives kindLocal and dataOwned,
// a blocking line adds blockingLocal, and percentages alone give just dataOwned. Without a
// blocking line, blocking stays true. A list holds the values found on its line whatever its count
// claims, so "1000000 50 30" yields two percentages. When a block fails, what was read before the
// bad line is kept and what follows is ignored: after the unknown nom_ratio, "blocking False" has
// no effect and blocking stays true.
const ReadCase readCases[] = {
    {"WithoutFlagsEverythingIsLocal",
     "matCarrierSelection {\nblocking False\nstrategy \"linear\"\n}\n",
     "18.0.0",
     Kind::linear,
     Settings::allLocal,
     false,
     {},
     ""},
    {"OldPercentagesWithoutStrategyAreARatio",
     "matCarrierSelection {\npercentage_list 3 50 30 20\n}\n",
     "18.0.0",
     Kind::absRatio,
     Settings::dataOwned,
     true,
     {50, 30, 20},
     ""},
    {"SequenceCountBeyondItsLineSizesNothing",
     "matCarrierSelection {\nstrategy \"cyclic_sequence\"\nsequence_list 2000000000 2 1\n}\n",
     "18.0.0",
     Kind::cyclicSequence,
     kindAndData,
     true,
     {2, 1},
     ""},
    {"PercentageCountBeyondItsLineSizesNothing",
     "matCarrierSelection {\nstrategy \"abs_ratio\"\npercentage_list 1000000 50 30\n}\n",
     "18.0.0",
     Kind::absRatio,
     kindAndData,
     true,
     {50, 30},
     ""},
    {"OldStreamNumberIsReadAndDropped",
     "matCarrierSelection {\nstrategy \"random\"\nstream 4\ndenominal_values 2 1 3\n}\n",
     "14.0.0",
     Kind::random,
     kindAndData,
     true,
     {1, 3},
     ""},
    {"SequenceOfAnotherKindsDataIsSkipped",
     "matCarrierSelection {\nstrategy \"abs_ratio\"\nsequence_list 3 2 1 2\n}\n",
     "18.0.0",
     Kind::absRatio,
     kindAndData,
     true,
     {},
     "Keyword sequence_list skipped.\n"},
    {"WaitingUnitsBeforeAWorkerStrategyAreSkipped",
     "matCarrierSelection {\nMUsWaiting 2 1a 1b\nstrategy \"linear\"\n}\n",
     "18.0.0",
     Kind::linear,
     kindAndData,
     true,
     {},
     "Keyword MUsWaiting skipped.\n"},
    {"KindWithoutARuleLoads",
     "matCarrierSelection {\nch_flags True True\nblocking True\nstrategy \"max_num_out\"\n}\n",
     "18.0.0",
     Kind::maxNumOut,
     Settings::allLocal,
     true,
     {},
     ""},
    {"RatioTotalsWithoutTheirCountFailTheBlock",
     "matCarrierSelection {\nblocking True\nstrategy \"abs_ratio\"\nSel_starting True\n"
     "Sel_sumWeights 100\nSel_Ratioinfos 3\n}\n",
     "18.0.0",
     Kind::absRatio,
     Settings::allLocal,
     true,
     {},
     "Reading the exit strategy failed.\n"},
    {"RatioEntriesBeyondAnyStationFailTheBlock",
     "matCarrierSelection {\nblocking True\nstrategy \"abs_ratio\"\nSel_starting True\n"
     "Sel_sumWeights 100\nSel_totalVisits 1\nSel_Ratioinfos 2000000000\n}\n",
     "18.0.0",
     Kind::absRatio,
     Settings::allLocal,
     true,
     {},
     "Reading the exit strategy failed.\n"},
    // A ratio state without entries: settings may follow it while the unit waits for its
    // successor; otherwise the block must end there.
    {"RatioStateWithoutEntriesGoesOnWhenWaiting",
     "matCarrierSelection {\nblocking True\nstrategy \"abs_ratio\"\nSel_starting True\n"
     "blocking False\n}\n",
     "18.0.0",
     Kind::absRatio,
     Settings::allLocal,
     false,
     {},
     ""},
    {"RatioStateWithoutEntriesEndsTheBlockWhenNotWaiting",
     "matCarrierSelection {\nblocking False\nstrategy \"abs_ratio\"\nSel_starting True\n"
     "blocking True\n}\n",
     "18.0.0",
     Kind::absRatio,
     Settings::allLocal,
     false,
     {},
     "Reading the exit strategy failed.\n"},
    {"UnknownKeywordEndsTheBlock",
     "matCarrierSelection {\nblocking True\nnom_ratio 1 2\nblocking False\n}\n",
     "18.0.0",
     Kind::cyclic,
     Settings::blockingLocal,
     true,
     {},
     "Reading the exit strategy failed.\n"},
};

// Joins the fixture's helpers with the case parameter, so the parameterised tests can use read()
// and the console like the plain ones.
class SelectionReadTest : public MatCarrierSelectionFileTest,
                          public testing::WithParamInterface<ReadCase> {};

// afterLoading() is deliberately absent from the steps: the checks see what readFrom() alone left
// behind, before any repair could change it.
TEST_P(SelectionReadTest, StoresWhatTheBlockBacks) {
    const ReadCase& c = GetParam();
    auto settings = read(c.block, c.version);
    EXPECT_EQ(settings->kind(), c.kind);
    EXPECT_EQ(settings->localFlags(), c.localFlags);
    EXPECT_EQ(settings->blocking(), c.blocking);
    EXPECT_EQ(valuesOf(*settings), c.values);
    EXPECT_EQ(console.output, c.console);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, SelectionReadTest, testing::ValuesIn(readCases),
                         ParamName<&ReadCase::name>());

TEST_F(MatCarrierSelectionFileTest, IteratorPositionIsReadBack) {
    auto own = settings(Kind::cyclic, true);
    // Moves the iterator on before saving. With two units routed to 1 and 2, the restored iterator
    // must continue with 3 and then wrap to 1; one that started afresh would give 1 and 2 again.
    EXPECT_EQ(routeTimes(*own, 2), (std::vector<int>{1, 2}));
    const std::string text = write(*own);
    auto back = read(text);
    // The iterator must exist straight after reading, before the load phases run, since it carries
    // the saved position.
    ASSERT_NE(back->iterator(), nullptr);
    back->afterLoad(0);
    back->afterLoad(1);
    EXPECT_EQ(routeTimes(*back, 2), (std::vector<int>{3, 1})) << text;
}

// Settings that cannot stand as they were saved are repaired after loading, with a console
// line each; saved again and read, they load quietly.
struct RepairCase {
    // Base name of two files: ".txt" holds the block and ".console" the messages expected while
    // loading it.
    const char* fixture;
    // Zero also means that the settings are expected not to own a dwell time generator.
    double dwellTime;      // worker strategies: the dwell time after loading
    bool targetLocal;      // worker strategies: the target set locally
    std::int32_t listRows; // attribute strategies: the rows of the list; -1 for none
};

std::string fixtureText(const std::string& name) {
    return fileText(std::string(KORVANT_FIXTURES) + "/exitstrategy/" + name);
}

// Worker rows put -1 in the last column, and attribute rows leave the two worker columns at 0 and
// false. A list of 0 rows, as for "attributes-missing", still means that a list exists.
const RepairCase repairCases[] = {
    {"worker-dwell-not-own", 60, true, -1},  {"worker-target-missing", 30, true, -1},
    {"worker-kind-inherited", 0, false, -1}, {"attributes-missing", 0, false, 0},
    {"attributes-listed", 0, false, 3},      {"attributes-older-forms", 0, false, 2},
};

class SelectionRepairTest : public MatCarrierSelectionFileTest,
                            public testing::WithParamInterface<RepairCase> {};

TEST_P(SelectionRepairTest, LoadsConsistentSettingsAndSaysWhatItRepaired) {
    const RepairCase& c = GetParam();
    auto settings = read(fixtureText(std::string(c.fixture) + ".txt"));
    afterLoading(*settings);
    std::string expected = fixtureText(std::string(c.fixture) + ".console");
    // The messages name the node by its path, which the fixture leaves open as "{owner}". The 7 is
    // the length of that marker, and just its first occurrence is replaced, so a console file can
    // use it once.
    if (const auto at = expected.find("{owner}"); at != std::string::npos)
        expected.replace(at, 7, station->getPath().value_or(""));
    EXPECT_EQ(console.output, expected);

    // The type of the loaded data selects the checks. Worker data is compared with the dwell time
    // and target columns, anything else must be attribute data with a list.
    if (auto* workers = dynamic_cast<Settings::RequestWorkerData*>(settings->data())) {
        EXPECT_EQ(workers->maxDwellTime.getValue(), c.dwellTime);
        EXPECT_EQ(workers->maxDwellTime.ownsGenerator(), c.dwellTime != 0)
            << "a local kind's dwell time is its own";
        EXPECT_EQ(workers->targetLocal, c.targetLocal);
        // There is no origin here, so a target that is not local has nothing to follow and stays
        // null. A derived one does have a target object although targetLocal is false.
        EXPECT_EQ(workers->target != nullptr, c.targetLocal);
    } else {
        auto* rows = dynamic_cast<Settings::MUAttributeData*>(settings->data());
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(rows->list, nullptr) << "an empty list replaces the missing one";
        EXPECT_EQ(rows->list->count(), c.listRows);
        EXPECT_NE(settings->iterator(), nullptr);
    }

    const std::string saved = write(*settings);
    // The messages of the first load would otherwise still be in the recorder and hide whether the
    // second load was quiet.
    console.output.clear();
    auto again = read(saved);
    afterLoading(*again);
    EXPECT_EQ(console.output, "") << "the repaired settings were saved:\n" << saved;
    // Saving must reach a fixed point: loading repaired settings changes nothing more, so the
    // second text equals the first.
    EXPECT_EQ(write(*again), saved);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SelectionRepairTest, testing::ValuesIn(repairCases),
                         [](const testing::TestParamInfo<RepairCase>& info) {
                             std::string name = info.param.fixture;
                             // Test names may not contain dashes, so "worker-target-missing"
                             // becomes "workertargetmissing". Two fixtures that differ only in
                             // their dashes would collide.
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(MatCarrierSelectionFileTest, AttributeRowsKeepTheirValuesAndSuccessors) {
    auto settings = read(fixtureText("attributes-listed.txt"));
    afterLoading(*settings);
    auto& rows = static_cast<Settings::MUAttributeData&>(*settings->data());
    // Stops the test if rows are missing, because the lines below access indexes 1 and 2. Indexes
    // count from zero, so at(1) is the second row.
    ASSERT_EQ(rows.list->count(), 3);
    const MUAttributeList::Entry& second = rows.list->at(1);
    EXPECT_STREQ(second.name.getText(), "Colour");
    EXPECT_STREQ(second.value->getString(), "blue");
    EXPECT_EQ(second.successor, 2);
    const MUAttributeList::Entry& third = rows.list->at(2);
    EXPECT_STREQ(third.name.getText(), "Speed");
    // The value keeps its type as well as its number: a speed must not come back as a plain
    // number.
    EXPECT_EQ(third.value->getKind(), TransientObject::kindSpeed);
    EXPECT_EQ(third.value->getNumber(), 2.5);
    EXPECT_EQ(third.successor, 3);
    EXPECT_EQ(rows.attributeType, 4);
    EXPECT_EQ(rows.defaultSuccessor, 2);
    EXPECT_EQ(rows.own, Settings::MUAttributeData::allOwn);
}

// A derived interface whose list is not its own takes it from an ancestor of the same kind
// that has one; without such an ancestor its missing list is repaired.
TEST_F(MatCarrierSelectionFileTest, AnInheritedAttributeListComesFromTheOriginThatHasOne) {
    auto* origin = new Interface(nullptr, NwObj::modeNewClass);
    root->adopt(origin, false);
    auto* derived = static_cast<Interface*>(origin->cloneObject(NwObj::modeDerive));
    root->adopt(derived, false);
    // Has to be set before read(), which otherwise makes the settings for the station, and then
    // the search for an ancestor's list would not start at the derived interface.
    owner = derived;
    const std::string block = "matCarrierSelection {\nch_flags False False\ninherit_data True\n"
                              "strategy \"mu_attribute\"\n}\n";

    // Setting the kind gives the origin an attribute list, which the derived settings can then
    // find.
    origin->exitStrategy().setKind(Kind::muAttribute);
    auto settings = read(block);
    afterLoading(*settings);
    EXPECT_EQ(console.output, "") << "the origin has a list";

    // With another kind the origin no longer qualifies, so the same block now ends in the repair.
    origin->exitStrategy().setKind(Kind::cyclic);
    auto alone = read(block);
    afterLoading(*alone);
    // No clearing is needed, since the first load was just shown to be quiet.
    EXPECT_EQ(console.output, "Attribute list in exit strategy of '" +
                                  derived->getPath().value_or("") + "' is missing.\n");
    auto& rows = static_cast<Settings::MUAttributeData&>(*alone->data());
    // The replacement list becomes the settings' own while the other attribute data stays
    // inherited; settings that own everything show allOwn instead.
    EXPECT_EQ(rows.own, Settings::MUAttributeData::listLocal);
}

// A worker strategy's target and dwell time: a derived one follows its origin's until it sets
// its own; a new class and a duplicate of one that set them keep them as their own.
TEST_F(MatCarrierSelectionFileTest, WorkerTargetAndDwellTimeFollowTheOriginUntilSetLocally) {
    auto origin = settings(Kind::requestWorker, true);
    auto& theirs = static_cast<Settings::RequestWorkerData&>(*origin->data());
    theirs.target->assignText("Drain");
    theirs.maxDwellTime.setConstant(45);

    Settings derived(*station, origin.get(), NwObj::modeDerive);
    auto& mine = static_cast<Settings::RequestWorkerData&>(*derived.data());
    // Even derived worker settings have a data object of their own, so target and dwell time have
    // to be handed down by value rather than shared.
    EXPECT_NE(&mine, &theirs) << "the waiting units are the station's own";
    EXPECT_FALSE(mine.targetLocal);
    EXPECT_EQ(mine.target->getPath().value_or(""), "Drain");
    EXPECT_FALSE(mine.maxDwellTime.ownsGenerator());
    EXPECT_EQ(mine.maxDwellTime.getValue(), 45);
    const std::string derivedText = write(derived);
    EXPECT_EQ(derivedText.find("MUTargetPath"), std::string::npos) << derivedText;
    // The two are saved differently when inherited: the target's line is left out, but the dwell
    // time is still written with its current value.
    EXPECT_NE(derivedText.find("maxDwellTime 45 0"), std::string::npos) << derivedText;

    theirs.target->assignText("Store");
    theirs.maxDwellTime.setConstant(90);
    // Hands the origin's changed values down. The test goes on using the reference "mine", so
    // inheritFrom() must update the data object in place and not replace it.
    derived.inheritFrom(*origin);
    EXPECT_EQ(mine.target->getPath().value_or(""), "Store");
    EXPECT_EQ(mine.maxDwellTime.getValue(), 90);

    // The kind is already requestWorker, yet setting it again detaches both values from the
    // origin. They keep what they last inherited, "Store" and 90, and the data object must again
    // survive.
    derived.setKind(Kind::requestWorker);
    EXPECT_TRUE(mine.targetLocal) << "setting the kind makes target and dwell time local";
    EXPECT_TRUE(mine.maxDwellTime.ownsGenerator());
    theirs.target->assignText("Elsewhere");
    derived.inheritFrom(*origin);
    // The origin now says "Elsewhere", but the local target is left alone by inheritFrom().
    EXPECT_EQ(mine.target->getPath().value_or(""), "Store");

    // Taken from the origin after its last changes, so it starts with "Elsewhere" and 90 and owns
    // both at once, unlike a derived one.
    Settings newClass(*station, origin.get(), NwObj::modeNewClass);
    auto& own = static_cast<Settings::RequestWorkerData&>(*newClass.data());
    EXPECT_TRUE(own.targetLocal);
    EXPECT_TRUE(own.maxDwellTime.ownsGenerator());
    EXPECT_EQ(own.maxDwellTime.getValue(), 90);
    // Made from the derived settings after they became local, so the duplicate has to carry over
    // that ownership.
    Settings duplicate(*station, &derived, NwObj::modeDuplicate);
    auto& copy = static_cast<Settings::RequestWorkerData&>(*duplicate.data());
    EXPECT_TRUE(copy.targetLocal);
    EXPECT_TRUE(copy.maxDwellTime.ownsGenerator());

    auto back = read(write(newClass));
    afterLoading(*back);
    // This name hides the read() helper for the rest of the test, so any further reading has to
    // happen above it.
    auto& read = static_cast<Settings::RequestWorkerData&>(*back->data());
    EXPECT_EQ(read.target->getPath().value_or(""), "Elsewhere");
    EXPECT_TRUE(read.targetLocal);
    EXPECT_EQ(read.maxDwellTime.getValue(), 90);
    EXPECT_EQ(console.output, "");
}

} // namespace
