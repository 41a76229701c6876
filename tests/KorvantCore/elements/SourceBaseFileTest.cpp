// The source's block: the settings it owns, its admin with the entries and their creation
// times, and what a damaged count reads.
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Compares sources by their saved text. A test sets up the fixture's source or writes a block by
// hand, then looks at the text written, at a second source read from it, and in most cases at the
// text that second source writes in turn. Equal texts show that nothing was lost or added on the
// way. Reading plays the steps of a load in order, from the keyword to the phases after loading,
// so a test sees only a source that is fully loaded.
class SourceBaseFileTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        source = new NwSource(nullptr, NwObj::modeDerive);
        models->adopt(source, false);
        source->setNumber(-1);
    }
    std::string write(NwSource& from) {
        // A failed write is noted by the expectation, but the text written so far is still
        // returned to the test.
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(from.writeTo(writer)); });
    }
    // The text (header aside) read into a source made for reading.
    NwSource& read(const std::string& text) {
        file.writeText(KeywordTextFile::header("18.0.0") + text);
        // The table of saved objects is reached through the class and so outlives a single
        // reading. Releasing it first keeps this reading from meeting the objects of an earlier
        // one.
        ObjFileReader::savedObjects().release();
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "source");
        // The keyword is taken off here because readFrom starts behind it; the same word finds the
        // maker in the class factory.
        reader.consumeKeyword();
        auto* shell = static_cast<NwSource*>(ClassFactory::find("source")(NwObj::modeCopy));
        models->adopt(shell, false);
        EXPECT_EQ(shell->readFrom(reader), 1);
        // The order of a load: relocate comes first, then afterLoad with phase 0 and with phase 1.
        shell->relocate();
        for (int phase : {0, 1})
            shell->afterLoad(phase);
        return *shell;
    }

    NwSource* source = nullptr;
    KeywordTextFile file;
};

TEST_F(SourceBaseFileTest, ANewSourceWritesNoTableAndNoCount) {
    const std::string text = write(*source);
    EXPECT_EQ(text.find("generationTable"), std::string::npos) << text;
    EXPECT_EQ(text.find("numCreatedMU"), std::string::npos) << text;
    EXPECT_NE(text.find("\nchGenTab True"), std::string::npos) << text;
    // The number set in SetUp is saved under the keyword count.
    EXPECT_NE(text.find("\ncount -1"), std::string::npos) << text;

    NwSource& back = read(text);
    EXPECT_EQ(back.number(), -1);
    EXPECT_EQ(back.interval().getValue(), 60);
    EXPECT_TRUE(back.owns(SourceBase::ownNumber));
    EXPECT_EQ(write(back), text);
}

TEST_F(SourceBaseFileTest, TheGenerationTableIsWrittenWithItsRowsAndReadBack) {
    source->setGenerationTableActive(true);
    // The table is switched on before the creation is recorded. This one call gives the one row
    // expected after reading, with its time 42 in column 3; getCell takes the column before the
    // row.
    source->recordCreation(*source, *source, 42);
    const std::string text = write(*source);
    EXPECT_NE(text.find("\ngenerationTable {\nlist_2d {"), std::string::npos) << text;

    NwSource& back = read(text);
    ASSERT_NE(back.generationTable(), nullptr);
    EXPECT_EQ(back.generationTable()->lastUsedRow(), 1);
    TransientObject time;
    back.generationTable()->getCell(3, 1, time);
    EXPECT_EQ(time.getNumber(), 42);
    EXPECT_EQ(write(back), text);
}

TEST_F(SourceBaseFileTest, TheAdminKeepsItsEntriesAndTheirTimes) {
    // The stop is set before paramFromSettings builds the entry's settings, so the 500 has to come
    // back from the entry's own sourceparam block. The 0 passed to addEntry is the one creation
    // time kept.
    source->stop().setConstant(500);
    source->admin().addEntry(source->paramFromSettings(), 0);
    const std::string text = write(*source);
    EXPECT_NE(text.find("\nsrcadmin\nsourceadmin {"), std::string::npos) << text;
    EXPECT_NE(text.find("\nsourceparam {"), std::string::npos) << text;
    EXPECT_NE(text.find("\nse_mult {"), std::string::npos) << text;

    NwSource& back = read(text);
    ASSERT_EQ(back.admin().entryCount(), 1u);
    const auto& entry = static_cast<const SE_Mult&>(*back.admin().front());
    EXPECT_EQ(entry.times().times(), (std::vector<double>{0}));
    EXPECT_EQ(entry.param().stopValue(), 500);
    EXPECT_EQ(write(back), text) << "read and written again";
}

TEST_F(SourceBaseFileTest, CreationTimesAreReadAsFarAsTheLineHoldsThem) {
    // The line announces 1000000 times but holds two, so the list read is 120 and 60, in the order
    // of the line. The announced count alone must not decide the size.
    NwSource& back = read("\nsource {\nsourceadmin {\nsourceparam {\n}\nse_mult {\nphystime {\n"
                          "detPhyst {\ntimeArray 1000000 120 60\n}\n}\n}\n}\nnumCreatedMU 3\n}\n");
    ASSERT_EQ(back.admin().entryCount(), 1u);
    const auto& entry = static_cast<const SE_Mult&>(*back.admin().front());
    EXPECT_EQ(entry.times().times(), (std::vector<double>{120, 60}));
    EXPECT_EQ(back.createdCount(), 3);
    // A count other than 0 is written, while a new source leaves the keyword out.
    EXPECT_NE(write(back).find("\nnumCreatedMU 3"), std::string::npos);
}

TEST_F(SourceBaseFileTest, TheTriggerListIsReadAsFarAsTheLineHoldsIt) {
    // A new source owns its empty list.
    EXPECT_NE(write(*source).find("\ntriggerVec 0\n"), std::string::npos);

    // Three triggers are announced and one path follows: one trigger is read, and the count is
    // written back as 1.
    NwSource& back = read("\nsource {\ntriggerVec 3 \".Models.Trigger\"\n}\n");
    ASSERT_EQ(back.triggers().size(), 1u);
    EXPECT_EQ(back.triggers()[0].getPath(), std::optional<std::string>(".Models.Trigger"));
    EXPECT_TRUE(back.owns(SourceBase::ownTriggers));
    EXPECT_NE(write(back).find("\ntriggerVec 1 \".Models.Trigger\"\n"), std::string::npos);
}

TEST_F(SourceBaseFileTest, AnOlderTriggerTableBecomesTheTriggerList) {
    // The older form: a table of objects, one trigger a row (a text cell is no trigger).
    Table table(nullptr, List::copyMode);
    table.setColumnDataType(1, ldtObject);
    TransientObject cell;
    for (const char* path : {".Models.First", ".Models.Second"}) {
        cell.setPathFromText(path);
        // Appends a row: the empty table gives row 1 for the first path, then row 2 for the
        // second.
        table.setCell(1, table.lastUsedRow() + 1, cell, false);
    }
    KeywordTextFile tableFile;
    const std::string tableText =
        tableFile.write([&](ObjFileWriter& writer) { EXPECT_TRUE(table.writeTo(writer)); });
    ASSERT_NE(tableText.find("list_2d {"), std::string::npos) << tableText;

    NwSource& back = read("\nsource {\ntriggerTable" + tableText + "}\n");
    ASSERT_EQ(back.triggers().size(), 2u);
    EXPECT_EQ(back.triggers()[0].getPath(), std::optional<std::string>(".Models.First"));
    EXPECT_EQ(back.triggers()[1].getPath(), std::optional<std::string>(".Models.Second"));
    // Triggers taken over from the table count as the source's own setting, just like those read
    // from a triggerVec line.
    EXPECT_TRUE(back.owns(SourceBase::ownTriggers));
    // Written in the present form.
    const std::string text = write(back);
    EXPECT_EQ(text.find("triggerTable"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntriggerVec 2 \".Models.First\" \".Models.Second\"\n"), std::string::npos)
        << text;
}

} // namespace
