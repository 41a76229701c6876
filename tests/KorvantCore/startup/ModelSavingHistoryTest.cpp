/*
 * Checks the table of past saves that a model file carries in a stream of its own. A save reads
 * the rows of the earlier file, adds one for itself and writes them into the new file before that
 * file takes the model's name. ModelSavingHistory keeps one table, one pending comment and one
 * remembered answer for the whole process, so the fixture clears table and answer around each
 * test. The helpers rowsOf and historyText read the result back from the disk, as cells or as raw
 * keyword text.
 */
#include "KorvantCore/startup/ModelSavingHistory.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CrashHandler.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/UserAccount.h"
#include "platform/paths/FileReplacement.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/startup/AccountNameDouble.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A model that stays open with the saving-history setting of the test.
class ModelSavingHistoryTest : public ModelOpenTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the lines below work on the palette and on its
        // folder.
        ModelOpenTest::SetUp();
        // Other tests of the run may have written an emergency copy.
        copyWritten = CrashHandler::emergencyCopyWritten();
        CrashHandler::setEmergencyCopyWritten(false);
        useSetting(ModelSavingHistory::withoutComment);
        Palete::modelPalette()->rootFolder()->appendChild(new NwObjFolder("Models", false));
        Palete::setModelState(Palete::modelLoaded);
        ModelState::setPath(model, true);
        // An answer remembered from another test's file would otherwise be taken for this model's.
        ModelSavingHistory::forgetAnswer();
    }
    void TearDown() override {
        ModelSavingHistory::deleteTable();
        ModelSavingHistory::forgetAnswer();
        // Put back to what the run had before, so that tests after this one see the real state of
        // the emergency copy.
        CrashHandler::setEmergencyCopyWritten(copyWritten);
        ModelOpenTest::TearDown();
    }
    // Changes the one field in a copy of the settings in effect, so the other settings keep their
    // values.
    static void useSetting(std::int32_t setting) {
        PredestSettings settings = PredestSettings::inEffect();
        settings.savingHistory = setting;
        PredestSettings::applyModelSettings(settings);
    }
    // The rows of the file's history, each as its five texts; none without a history.
    static std::vector<std::vector<std::string>> rowsOf(const fs::path& path) {
        // Loads the file into the one shared table and deletes that table at the end, so a table
        // the test still needs must be written out before this is called.
        ModelSavingHistory::readModelSavingHistory(path);
        std::vector<std::vector<std::string>> rows;
        Table* table = ModelSavingHistory::table();
        // Rows and columns count from 1, and the column comes first in getCell. The returned texts
        // count from 0: time, path, product, user and comment stand at 0 to 4, so column 5 is
        // rows[i][4].
        for (std::int32_t row = 1; table && row <= table->lastUsedRow(); ++row) {
            std::vector<std::string>& texts = rows.emplace_back();
            for (std::int32_t column = 1; column <= 5; ++column) {
                TransientObject cell;
                table->getCell(column, row, cell);
                // A cell without a string becomes an empty text, as building a std::string from a
                // null pointer is not allowed.
                texts.emplace_back(cell.getString() ? cell.getString() : "");
            }
        }
        ModelSavingHistory::deleteTable();
        return rows;
    }
    static std::string historyText(const fs::path& path) {
        return keywordStreamText(path, ModelSavingHistory::streamName);
    }

    fs::path model = folder / "m.tolv";
    bool copyWritten = false;
};

// The first save writes one row into m.tolv. The second goes to another file, takes that row along
// and adds its own, so copy.tolv has two rows with two different paths while m.tolv keeps its one.
TEST_F(ModelSavingHistoryTest, EachSaveAddsItsRowBehindTheRowsOfTheFileBefore) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    fs::path copy = folder / "copy.tolv";
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::given, copy));

    EXPECT_EQ(rowsOf(model).size(), 1u);
    std::vector<std::vector<std::string>> rows = rowsOf(copy);
    ASSERT_EQ(rows.size(), 2u);
    // The expected name is cut as the column cuts it, and an account without a login name is
    // expected to leave the cell empty.
    std::string user = UserAccount::loginName().value_or("");
    user.resize(std::min(user.size(), ModelSavingHistory::longestUserName));
    const std::regex time(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)");
    const fs::path written[] = {model, copy};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(std::regex_match(rows[i][0], time)) << rows[i][0];
        EXPECT_EQ(rows[i][1], fs::absolute(written[i]).lexically_normal().string());
        EXPECT_EQ(rows[i][2], "Korvant 14.0.2");
        EXPECT_EQ(rows[i][3], user);
        EXPECT_EQ(rows[i][4], "");
    }
    EXPECT_NE(historyText(copy).find("Model Saving History"), std::string::npos);
}

TEST_F(ModelSavingHistoryTest, AHistoryReadBackIsWrittenAsItWasRead) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const std::string first = historyText(model);
    ASSERT_FALSE(first.empty());

    ModelSavingHistory::readModelSavingHistory(model);
    // A new file, so its text can only come from the table that was just read.
    fs::path other = folder / "other.tolv";
    ASSERT_TRUE(ModelSavingHistory::writeModelSavingHistory(other));
    EXPECT_EQ(historyText(other), first);
}

// What stands behind the table's block in the stream is the table's too: written back with it,
// nothing of it is lost, and a second reading writes the same text.
TEST_F(ModelSavingHistoryTest, KeywordsBehindTheTableAreWrittenBackWithIt) {
    {
        // No save has run, so the history stream is written by hand from a fixture text that has
        // keywords behind the table.
        CompressedStream stream;
        ASSERT_TRUE(stream.openForWriting(model, ModelSavingHistory::streamName, nullptr, nullptr));
        const std::string text =
            fileText(fs::path(KORVANT_FIXTURES) / "savinghistory/keywords-behind-the-table.txt");
        stream.deflateChunk(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        ASSERT_TRUE(stream.finish());
    }
    console.output.clear();
    ModelSavingHistory::readModelSavingHistory(model);
    const fs::path once = folder / "once.tolv";
    ASSERT_TRUE(ModelSavingHistory::writeModelSavingHistory(once));
    // Reading and writing the extra keywords must not print a message either.
    EXPECT_EQ(console.output, "");
    const std::string first = historyText(once);
    EXPECT_NE(first.find("comment \"Kept beside the rows\""), std::string::npos) << first;
    EXPECT_NE(first.find("showComment"), std::string::npos) << first;
    EXPECT_EQ(rowsOf(once),
              (std::vector<std::vector<std::string>>{
                  {"01/02/27 10:00:00", "/models/a.tolv", "Korvant 14.0.2", "ann", "first save"}}));

    // The rowsOf call above deleted the table, so the second round starts with a fresh reading.
    ModelSavingHistory::readModelSavingHistory(once);
    const fs::path twice = folder / "twice.tolv";
    ASSERT_TRUE(ModelSavingHistory::writeModelSavingHistory(twice));
    EXPECT_EQ(historyText(twice), first);
}

TEST_F(ModelSavingHistoryTest, NoSettingNoHistory) {
    useSetting(ModelSavingHistory::none);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_TRUE(historyText(model).empty());
    EXPECT_FALSE(ModelSavingHistory::hasModelSavingHistory());
}

// With comments asked for, the comment dialog decides: OK adds the row with its text, Cancel
// adds none and keeps the rows of the file before. Without message boxes nobody is asked.
TEST_F(ModelSavingHistoryTest, TheCommentDialogGivesTheRowItsTextOrNoRow) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    useSetting(ModelSavingHistory::withComment);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    // The one row comes from the save made before comments were asked for.
    EXPECT_EQ(rowsOf(model).size(), 1u) << "boxes off: saved without a row";

    // The dialog can only come up with message boxes allowed, and it needs a running application
    // object.
    CommandLineOptions::setNoMessageBox(false);
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        const char* typed; // null: cancelled
        // Counts build on the rows already there: 1 before the loop, 2 after the first text, still
        // 2 after Cancel, 3 after the last text. That one has letters beyond ASCII, so it also
        // shows that the comment survives as UTF-8.
        std::size_t rows;
    } answers[] = {{"Rework of the buffer", 2}, {nullptr, 2}, {"Grüße", 3}};
    for (const auto& answer : answers) {
        // Queued before the save, because the save does not return until the dialog is closed; the
        // timer fires inside the dialog's own event loop. The captured answer outlives that call,
        // being an element of the array.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QInputDialog*>(widget);
                    dialog && dialog->isVisible()) {
                    EXPECT_EQ(dialog->windowTitle().toStdString(),
                              loadResourceStringUtf8(ModelSavingHistory::titleText));
                    if (!answer.typed)
                        return dialog->reject();
                    dialog->setTextValue(QString::fromUtf8(answer.typed));
                    return dialog->accept();
                }
            // Reached when no visible input dialog was found, as the branches for OK and Cancel
            // both return.
            ADD_FAILURE() << "no comment asked for";
        });
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        std::vector<std::vector<std::string>> rows = rowsOf(model);
        ASSERT_EQ(rows.size(), answer.rows) << (answer.typed ? answer.typed : "cancelled");
        if (answer.typed) {
            EXPECT_EQ(rows.back()[4], answer.typed);
        }
    }
    // Boxes go off again for whatever runs next.
    CommandLineOptions::setNoMessageBox(true);
}

// The answer is kept: a history that appears behind the program's back is only seen after the
// next save or close.
TEST_F(ModelSavingHistoryTest, TheAnswerWhetherTheFileHasAHistoryIsKeptUntilTheNextSave) {
    useSetting(ModelSavingHistory::none);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_FALSE(ModelSavingHistory::hasModelSavingHistory());

    // Writes a one-row history straight into the model file, past the save that would renew the
    // remembered answer.
    ModelSavingHistory::createSavingHistoryTable();
    ModelSavingHistory::appendSavingHistoryRecord("x");
    ASSERT_TRUE(ModelSavingHistory::writeModelSavingHistory(model));
    ModelSavingHistory::deleteTable();
    EXPECT_FALSE(ModelSavingHistory::hasModelSavingHistory());

    useSetting(ModelSavingHistory::withoutComment);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_TRUE(ModelSavingHistory::hasModelSavingHistory());
    // One row from the direct write and one from the save: the save read the file itself and did
    // not rely on the remembered "no history".
    EXPECT_EQ(rowsOf(model).size(), 2u);
}

// The first row appended uses up the pending comment, so the second one stays without.
TEST_F(ModelSavingHistoryTest, TheCommentOfTheNextRowIsUsedOnce) {
    ModelSavingHistory::createSavingHistoryTable();
    ModelSavingHistory::setPendingComment("first");
    ModelSavingHistory::appendSavingHistoryRecord("a");
    ModelSavingHistory::appendSavingHistoryRecord("b");
    fs::path other = folder / "other.tolv";
    ASSERT_TRUE(ModelSavingHistory::writeModelSavingHistory(other));
    ModelSavingHistory::deleteTable();
    std::vector<std::vector<std::string>> rows = rowsOf(other);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4], "first");
    EXPECT_EQ(rows[1][4], "");
}

// What the new file holds when it is on the disk and about to take the model's name.
std::string historyBeforeTheRename;
// Path of the temporary file to look into; a test sets it before it installs the observer.
fs::path savedTemporary;

// Reads the temporary file at the synced step, while it still lies beside the model under its own
// name. Later steps are ignored, as the rename takes that name away.
void keepTheTemporaryHistory(FileReplacement::Step step) {
    if (step == FileReplacement::Step::synced)
        historyBeforeTheRename = keywordStreamText(savedTemporary, ModelSavingHistory::streamName);
}

// An edited history goes into the model file through a copy renamed over it: the model's own
// streams stay as they were.
TEST_F(ModelSavingHistoryTest, AnEditedHistoryIsStoredIntoTheModelFile) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    // Taken before the edit, to show afterwards that storing the history left the model's own
    // stream alone.
    const std::string coreData = coreDataText(model);
    ModelSavingHistory::readModelSavingHistory(model);
    ASSERT_NE(ModelSavingHistory::table(), nullptr);
    TransientObject comment;
    comment.setString("edited");
    // Column 5 of row 1, the comment of the only save so far.
    ModelSavingHistory::table()->setCell(5, 1, comment, false);

    savedTemporary = model.string() + FileReplacement::temporarySuffix;
    // Emptied so that text left by another test cannot pass for this one's.
    historyBeforeTheRename.clear();
    {
        ScopedSetting observer(FileReplacement::setStepObserver, &keepTheTemporaryHistory, nullptr);
        // Takes no path: the table goes into the file that ModelState names.
        ASSERT_TRUE(ModelSavingHistory::storeSavingHistoryTable());
    }
    ModelSavingHistory::deleteTable();
    // Equal texts show that the history was complete before the rename and was not touched after
    // it.
    EXPECT_EQ(historyBeforeTheRename, historyText(model)) << "written beside, then renamed";
    EXPECT_EQ(coreDataText(model), coreData);
    std::vector<std::vector<std::string>> rows = rowsOf(model);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][4], "edited");
    EXPECT_FALSE(fs::exists(model.string() + ".~tmp~"));
}

// The row goes into the new file with the save itself: the file that replaces the model already
// holds it, and nothing is written into the model file after it took its name.
TEST_F(ModelSavingHistoryTest, TheRowIsInTheNewFileBeforeItTakesTheModelsName) {
    savedTemporary = model.string() + FileReplacement::temporarySuffix;
    // The first round creates the file and the second replaces an existing one; the row must be in
    // the temporary file both times.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        historyBeforeTheRename.clear();
        ScopedSetting observer(FileReplacement::setStepObserver, &keepTheTemporaryHistory, nullptr);
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        // Without this check two empty texts would compare as equal.
        EXPECT_FALSE(historyBeforeTheRename.empty());
        EXPECT_EQ(historyBeforeTheRename, historyText(model));
    }
    EXPECT_EQ(rowsOf(model).size(), 2u);
}

// After an emergency copy of this run the row tells so, with the first line of the model's
// exceptions, and the save records it without asking for a comment.
TEST_F(ModelSavingHistoryTest, ASaveAfterAnEmergencyCopyRecordsTheException) {
    // With this setting and boxes off a save normally adds no row, as the comment dialog test
    // shows. A row here therefore comes from the emergency copy.
    useSetting(ModelSavingHistory::withComment);
    CrashHandler::setEmergencyCopyWritten(true);
    ScopedSetting exceptions(ModelState::exceptionsText(),
                             std::string("Access Violation: step\nsecond line\n"));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    std::vector<std::vector<std::string>> rows = rowsOf(model);
    ASSERT_EQ(rows.size(), 1u);
    // The text ends at the first line break, and "second line" is dropped.
    EXPECT_EQ(rows[0][4], "Exception: Access Violation: step");
}

// The user column takes at most 62 characters of the account's login name; a shorter name
// stands whole.
TEST_F(ModelSavingHistoryTest, AUserNameLongerThanItsColumnIsCut) {
    const std::string longName(70, 'u');
    {
        // 61 letters u and nine different ones make 70 characters. A cut after 62 leaves the 61
        // and just the "a", so a limit off by one in either direction would show.
        AccountNameDouble account(longName.substr(0, 61) + "abcdefghi");
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    }
    std::vector<std::vector<std::string>> rows = rowsOf(model);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], longName.substr(0, 61) + "a");
    {
        AccountNameDouble account("operator");
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    }
    // The table grows with each save, so the row to check is the last one: index 1 here and 2 for
    // the next name.
    rows = rowsOf(model);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][3], "operator");
    // Letters beyond ASCII count as one character each and are never cut in two.
    const std::string letters = "\u00fc\u00e9\u00df\u00fc";
    {
        // 58 letters u and the four others make 62 characters, and the final one is the 63rd and
        // goes. The part that stays takes 66 bytes in UTF-8, so a limit counted in bytes would cut
        // it shorter.
        AccountNameDouble account(longName.substr(0, 58) + letters + "\u00e9");
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    }
    rows = rowsOf(model);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][3], longName.substr(0, 58) + letters);
}

// Each damage works on the model file after a good save, and the name appears in the trace of a
// failing case.
struct DamagedHistory {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// A history that cannot be read is named when the next save reads it; the model opens all the
// same, and the save starts a new history with its own row.
TEST_F(ModelSavingHistoryTest, ADamagedHistoryIsNamedAndTheModelStillOpens) {
    const DamagedHistory cases[] = {
        {"not keyword text",
         [](const fs::path& path) {
             writeCompoundStream(path, ModelSavingHistory::streamName, {'x', 'y', 'z', 1, 2, 3});
         }},
        {"no table",
         [](const fs::path& path) {
             // Well-formed keyword text with an empty block, so reading it succeeds as text but
             // yields no table.
             ObjFileWriter writer("Tolvane");
             // An ASSERT in here leaves only the lambda, not the test, and needs the lambda to
             // return void.
             ASSERT_TRUE(writer.open(path, ModelSavingHistory::streamName));
             writer.beginBlock("palete");
             writer.endBlock();
             ASSERT_TRUE(writer.close());
         }},
        {"cut off",
         [](const fs::path& path) {
             std::vector<std::uint8_t> bytes =
                 readCompoundStream(path, ModelSavingHistory::streamName);
             // Drops the last 6 bytes, so the start of the stream is still good and the fault
             // shows only at its end.
             bytes.resize(bytes.size() - 6);
             writeCompoundStream(path, ModelSavingHistory::streamName, bytes);
         }},
        {"one bit changed",
         [](const fs::path& path) {
             std::vector<std::uint8_t> bytes =
                 readCompoundStream(path, ModelSavingHistory::streamName);
             // Flips a single bit in the last byte but one; the length stays the same, so the size
             // alone cannot give the damage away.
             bytes[bytes.size() - 2] ^= 0x08;
             writeCompoundStream(path, ModelSavingHistory::streamName, bytes);
         }},
    };
    const std::string named = "The file \"" + model.string() + "\" is not a model file.";
    for (const DamagedHistory& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a readable history for the damage to work on. From the second round on it adds to
        // the row that the round before left.
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        c.damage(model);
        // Closed and loaded again, so the next save has to take the history from the damaged file
        // and not from memory.
        closeModel();
        ASSERT_TRUE(ModelOpen::loadModel(model));
        EXPECT_EQ(ModelState::path(), model);

        console.output.clear();
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        std::vector<std::string> lines = console.lines();
        // Searched among all lines, since the save may print others around it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), named), lines.end()) << console.output;
        // Just the save's own row: nothing from the damaged history is taken over, though some of
        // its rows might still have been readable.
        EXPECT_EQ(rowsOf(model).size(), 1u);
    }
}

} // namespace
