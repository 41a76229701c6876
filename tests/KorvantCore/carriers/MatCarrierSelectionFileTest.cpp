// Exit-strategy settings written as a block and read back, with the forms of older files and
// damaged data lines.
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/carriers/SelectionTestSupport.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = MatCarrierSelection::Kind;
using Settings = MatCarrierSelection;

class MatCarrierSelectionFileTest : public SelectionTest {
protected:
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
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "matCarrierSelection");
        reader.consumeKeyword();
        auto settings = std::make_unique<Settings>(*station, nullptr, NwObj::modeCopy);
        settings->readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "after") << "the block is read to its end";
        return settings;
    }

    ConsoleRecorder console;
    KeywordTextFile file;
};

TEST_F(MatCarrierSelectionFileTest, LocalSettingsWriteTheirDataAndInheritedOnesDoNot) {
    auto own = settings(Kind::absRatio, false);
    static_cast<Settings::NomRatioData&>(own->ownData()).percentages = {50, 30, 20};
    const std::string ownText = write(*own);
    EXPECT_EQ(ownText, "\nmatCarrierSelection {\n"
                       "ch_flags True True\n"
                       "blocking False\n"
                       "accepted True\n"
                       "strategy \"abs_ratio\"\n"
                       "percentage_list 3 50 30 20\n"
                       "}\n")
        << ownText;

    Settings derived(*station, own.get(), NwObj::modeDerive);
    const std::string derivedText = write(derived);
    EXPECT_NE(derivedText.find("ch_flags False False\n"), std::string::npos) << derivedText;
    EXPECT_EQ(derivedText.find("percentage_list"), std::string::npos) << derivedText;

    auto back = read(ownText);
    EXPECT_EQ(back->kind(), Kind::absRatio);
    EXPECT_EQ(back->localFlags(), Settings::allLocal);
    EXPECT_FALSE(back->blocking());
    EXPECT_EQ(write(*back), ownText) << "read and written again";
}

TEST_F(MatCarrierSelectionFileTest, SequencesAreSavedOneBasedAndStoredFromZero) {
    auto own = settings(Kind::cyclicSequence, true);
    static_cast<Settings::SequenceData&>(own->ownData()).entries = {1, 0, 1};
    const std::string text = write(*own);
    EXPECT_NE(text.find("sequence_list 3 2 1 2\n"), std::string::npos) << text;
    auto back = read(text);
    auto* data = dynamic_cast<Settings::SequenceData*>(back->data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->entries, (std::vector<std::int32_t>{1, 0, 1}));
}

// Older and damaged forms of the block: what is stored, and what the console says.
struct ReadCase {
    const char* name;
    const char* block;
    const char* version;
    std::uint8_t kind;
    std::uint8_t localFlags;
    bool blocking;
    std::vector<double> values; // percentages, weights or 1-based sequence entries
    const char* console;
};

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
    {"UnknownKeywordEndsTheBlock",
     "matCarrierSelection {\nblocking True\nnom_ratio 1 2\nblocking False\n}\n",
     "18.0.0",
     Kind::cyclic,
     Settings::blockingLocal,
     true,
     {},
     "Reading the exit strategy failed.\n"},
};

class SelectionReadTest : public MatCarrierSelectionFileTest,
                          public testing::WithParamInterface<ReadCase> {};

TEST_P(SelectionReadTest, StoresWhatTheBlockBacks) {
    const ReadCase& c = GetParam();
    auto settings = read(c.block, c.version);
    EXPECT_EQ(settings->kind(), c.kind);
    EXPECT_EQ(settings->localFlags(), c.localFlags);
    EXPECT_EQ(settings->blocking(), c.blocking);
    EXPECT_EQ(valuesOf(*settings), c.values);
    EXPECT_EQ(console.output, c.console);
}

INSTANTIATE_TEST_SUITE_P(Forms, SelectionReadTest, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatCarrierSelectionFileTest, IteratorPositionIsReadBack) {
    auto own = settings(Kind::cyclic, true);
    EXPECT_EQ(routeTimes(*own, 2), (std::vector<int>{1, 2}));
    const std::string text = write(*own);
    auto back = read(text);
    ASSERT_NE(back->iterator(), nullptr);
    back->afterLoad(0);
    back->afterLoad(1);
    EXPECT_EQ(routeTimes(*back, 2), (std::vector<int>{3, 1})) << text;
}

} // namespace
