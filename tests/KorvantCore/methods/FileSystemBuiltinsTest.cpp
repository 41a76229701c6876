// Files, folders and special folders as methods reach them, and the computer-access check for
// paths outside the model's folder.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A model saved in a folder of its own, beside another folder outside it.
class FileSystemBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        fs::create_directories(modelFolder());
        fs::create_directories(outside());
        // The path belongs to the whole process and not to this fixture, so TearDown has to clear
        // it or the next test would start with a saved model. No model file is written: tests that
        // count the entries of the model's folder rely on finding just their own.
        ModelState::setPath(modelFolder() / "model.tolv", true);
    }
    void TearDown() override {
        ModelState::clearPath();
        ScriptRunTest::TearDown();
    }

    fs::path modelFolder() const { return base_ / "model"; }
    fs::path outside() const { return base_ / "elsewhere"; }
    // Makes a string literal of the method language. Nothing is escaped, so the path must hold no
    // quotation mark.
    static std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

    // The names of the list the call answers, sorted, since the system decides their order.
    std::vector<std::string> listedNames(const std::string& call) {
        RunOutcome outcome = runSource("-> list\nreturn " + call + "\n");
        std::vector<std::string> names;
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded here and the guard below leaves with no names instead of reading a missing
        // list.
        EXPECT_TRUE(outcome.result && outcome.result->getList()) << outcome.error;
        if (!outcome.result || !outcome.result->getList())
            return names;
        const List& list = *outcome.result->getList();
        // One cell serves all rows, and its text is copied into names before the next row
        // overwrites it. Rows count from 1, and the names stand in column 1.
        TransientObject cell;
        for (std::int32_t row = 1; row <= list.lastUsedRow(); ++row) {
            list.getCell(1, row, cell);
            names.push_back(cell.getString());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    const TempFolder base_;
    ComputerAccessSwitch computerAccess;
};

TEST_F(FileSystemBuiltinsTest, AFolderListingHoldsTheMatchingNamesOrNone) {
    for (const char* name : {"a.txt", "b.txt", "notes.log"})
        std::ofstream(modelFolder() / name) << name;
    // The pattern is the last part of the path, so the folder has to end in a slash. Of the three
    // files *.txt takes two and leaves notes.log out; *.csv matches none and gives an empty list,
    // not an error.
    std::string folder = modelFolder().string() + "/";
    EXPECT_EQ(listedNames("getFilesOfFolder(\"" + folder + "*.txt\")"),
              (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(listedNames("getFilesOfFolder(\"" + folder + "*.csv\")").empty());
}

TEST_F(FileSystemBuiltinsTest, AFolderExistsAsAFileDoes) {
    std::ofstream(modelFolder() / "data.txt") << "1";
    struct Case {
        fs::path path;
        bool exists;
    };
    // The folder itself counts as existing, although the function's name speaks of a file. A
    // missing path answers false and raises no error.
    for (const Case& c : {Case{modelFolder(), true}, Case{modelFolder() / "data.txt", true},
                          Case{modelFolder() / "missing.txt", false}}) {
        RunOutcome outcome = runSource("-> boolean\nreturn existsFile(" + quoted(c.path) + ")\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getBoolean(), c.exists) << c.path;
    }
}

// Testing, dating and listing files outside the model's folder reach the computer: the
// setting refuses them, while the model's own files stay open to it.
TEST_F(FileSystemBuiltinsTest, PathsOutsideTheModelsFolderPassTheComputerAccessCheck) {
    std::ofstream(modelFolder() / "own.txt") << "1";
    std::ofstream(outside() / "other.txt") << "1";
    Interpreter::setComputerAccessProhibited(true);
    // The expected reason is loaded from the same resource text the program uses, so a changed
    // wording or another language does not break the comparison.
    const std::string reason = loadResourceStringUtf8(9811);
    struct Case {
        const char* function;
        std::string argument;
        const char* result;
    };
    // The second path begins with the model's folder but leaves it again:
    // model/../elsewhere/other.txt is elsewhere/other.txt. A check that compared only the
    // beginning of the path would let it through. For the listing it is the folder of the pattern
    // that counts.
    const Case cases[] = {
        {"existsFile", quoted(outside() / "other.txt"), "boolean"},
        {"existsFile", quoted(base_ / "model" / ".." / "elsewhere" / "other.txt"), "boolean"},
        {"getFileModificationDateTime", quoted(outside() / "other.txt"), "datetime"},
        {"getFilesOfFolder", quoted(outside() / "*.txt"), "list"},
        {"getLibraryVersionFromFile", quoted(outside() / "other.txt"), "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        RunOutcome outcome = runSource(std::string("-> ") + c.result + "\nreturn " + c.function +
                                       "(" + c.argument + ")\n");
        // A refused call ends the method, so there is no result at all, not even false or an empty
        // list.
        EXPECT_EQ(outcome.result, nullptr);
        EXPECT_EQ(outcome.error, std::string("Error in '") + c.function + "':\n" + reason);
    }
    // The setting is still on here: the same functions must answer for the model's own folder, so
    // the check goes by the path and not by the function.
    RunOutcome own =
        runSource("-> boolean\nreturn existsFile(" + quoted(modelFolder() / "own.txt") + ")\n");
    ASSERT_NE(own.result, nullptr) << own.error;
    EXPECT_TRUE(own.result->getBoolean());
    EXPECT_EQ(listedNames("getFilesOfFolder(" + quoted(modelFolder() / "*.txt") + ")"),
              (std::vector<std::string>{"own.txt"}));
}

TEST_F(FileSystemBuiltinsTest, TheModificationTimeIsTheLocalClockReadingOfTheLastWrite) {
    fs::path file = modelFolder() / "dated.txt";
    std::ofstream(file) << "1";
    // A whole number of seconds, since the text compared below has no fractions; in UTC it reads
    // 2024/03/10 12:00:30.
    auto written = std::chrono::sys_seconds(std::chrono::seconds(1710072030)); // 2024-03-10
    fs::last_write_time(file, std::chrono::file_clock::from_sys(written));
    std::time_t seconds = std::chrono::system_clock::to_time_t(written);
    std::tm local{};
    // The expected reading is made with the time zone of the running process, so the test holds in
    // any zone.
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    char reading[40];
    std::strftime(reading, sizeof reading, "%Y/%m/%d %H:%M:%S", &local);
    // The comparison is made by the method itself, which turns the reading back into a datetime;
    // the test sees just the boolean.
    RunOutcome outcome = runSource("-> boolean\nreturn getFileModificationDateTime(" +
                                   quoted(file) + ") = str_to_datetime(\"" + reading + "\")\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_TRUE(outcome.result->getBoolean()) << reading;

    fs::path missing = modelFolder() / "missing.txt";
    RunOutcome failed =
        runSource("-> datetime\nreturn getFileModificationDateTime(" + quoted(missing) + ")\n");
    EXPECT_EQ(failed.result, nullptr);
    // This message begins with the path and has no "Error in" line, unlike a refusal by the
    // computer-access setting.
    EXPECT_EQ(failed.error, missing.string() + ": No such file or directory");
}

TEST_F(FileSystemBuiltinsTest, TheCurrentFolderIsSetAndReadBackInBothLanguages) {
    WorkingFolder restored(fs::current_path());
    // The system reports the current folder with its links resolved. Without the canonical form
    // the comparisons would fail where the temporary folder is reached by way of a link.
    fs::path target = fs::canonical(outside());
    // The method sets the folder by the English name, then tries a missing one by the German name,
    // which must answer false and leave the first in force. If either condition fails, the empty
    // text comes back and the comparison with the target shows it.
    RunOutcome outcome =
        runSource("-> string\nif setCurrentDirectory(" + quoted(target) +
                  ") and not setzeAktuellesVerzeichnis(" + quoted(base_ / "missing") +
                  ") then\n\treturn holeAktuellesVerzeichnis\nend\nreturn \"\"\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getString(), target.string());
    EXPECT_EQ(fs::current_path(), target);
}

std::string contentOf(const fs::path& path) {
    // A file that can't be opened gives the empty text, which the row for the missing source below
    // counts on.
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A copy overwrites what is there, makes the target's folders, fills a folder named as target,
// takes a folder whole and finds relative paths in the current folder.
TEST_F(FileSystemBuiltinsTest, FilesAndFoldersAreCopied) {
    std::ofstream(outside() / "a.txt") << "new";
    fs::create_directories(outside() / "tree" / "inner");
    std::ofstream(outside() / "tree" / "inner" / "b.txt") << "deep";
    fs::create_directories(modelFolder() / "box");
    std::ofstream(modelFolder() / "old.txt") << "old";
    // The sources a.txt and tree are given without a folder, so they are found only while
    // outside() is the current folder.
    WorkingFolder here(outside());
    struct Case {
        std::string from;
        std::string to;
        bool copied;
        fs::path written;
        const char* content;
    };
    // In turn: "old" is replaced by "new"; the folder made does not exist before; box exists, so
    // the copy keeps its name and becomes box/a.txt; tree arrives with its inner folder; and the
    // missing source makes no file. Each row names the file where the content must turn up, which
    // need not be the target given.
    const Case cases[] = {
        {"a.txt", (modelFolder() / "old.txt").string(), true, modelFolder() / "old.txt", "new"},
        {"a.txt", (modelFolder() / "made" / "c.txt").string(), true,
         modelFolder() / "made" / "c.txt", "new"},
        {"a.txt", (modelFolder() / "box").string(), true, modelFolder() / "box" / "a.txt", "new"},
        {"tree", (modelFolder() / "tree").string(), true,
         modelFolder() / "tree" / "inner" / "b.txt", "deep"},
        {"missing.txt", (modelFolder() / "m.txt").string(), false, modelFolder() / "m.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        RunOutcome outcome = runSource("-> boolean\nreturn copyFile(" + quoted(c.from) + ", " +
                                       quoted(c.to) + ")\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getBoolean(), c.copied);
        EXPECT_EQ(fs::exists(c.written), c.copied);
        EXPECT_EQ(contentOf(c.written), c.content);
    }
}

// Links inside a copied folder are copied as links, so that one naming the folder itself is no
// copy without end; a second copy replaces the links the first made.
TEST_F(FileSystemBuiltinsTest, LinksInACopiedFolderStayLinks) {
    const fs::path tree = outside() / "tree";
    fs::create_directories(tree / "inner");
    std::ofstream(tree / "inner" / "b.txt") << "deep";
    // self names the folder that holds it, so a copy that followed links would go on through
    // self/self/self. The link alias has a relative target, so in the copy it leads to the copied
    // inner/b.txt and not back to the source.
    fs::create_directory_symlink(".", tree / "self");
    fs::create_symlink(fs::path("inner") / "b.txt", tree / "alias");
    const fs::path copy = modelFolder() / "tree";
    // The first round makes the target folder, the second meets it already filled. The contents
    // must then be merged into it and not put into a further folder tree/tree.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        RunOutcome outcome =
            runSource("-> boolean\nreturn copyFile(" + quoted(tree) + ", " + quoted(copy) + ")\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_TRUE(outcome.result->getBoolean());
        // This has to be fatal: read_symlink throws for anything that is not a link.
        ASSERT_TRUE(fs::is_symlink(copy / "self"));
        EXPECT_EQ(fs::read_symlink(copy / "self"), ".");
        ASSERT_TRUE(fs::is_symlink(copy / "alias"));
        EXPECT_EQ(contentOf(copy / "alias"), "deep");
        EXPECT_EQ(contentOf(copy / "inner" / "b.txt"), "deep");
        // The three entries are inner, self and alias. A link written under a passing name and not
        // renamed would be a fourth.
        EXPECT_EQ(std::distance(fs::directory_iterator(copy), fs::directory_iterator()), 3)
            << "no temporary is left";
    }
}

// A folder copied into itself or a folder inside it, also by way of a link, is false and makes
// nothing, instead of copying its own copy again and again.
TEST_F(FileSystemBuiltinsTest, AFolderIsNotCopiedIntoItself) {
    const fs::path tree = outside() / "tree";
    fs::create_directories(tree / "inner");
    std::ofstream(tree / "inner" / "b.txt") << "deep";
    fs::create_directory_symlink(tree, modelFolder() / "link");
    // In turn: a target in an existing inner folder, one whose parent new would first have to be
    // made, the source itself, and model/link/copy, which is really tree/copy. The last shows that
    // paths have to be compared with their links resolved.
    for (const fs::path& target : {tree / "inner" / "copy", tree / "inner" / "new" / "copy", tree,
                                   modelFolder() / "link" / "copy"}) {
        SCOPED_TRACE(target);
        RunOutcome outcome = runSource("-> boolean\nreturn copyFile(" + quoted(tree) + ", " +
                                       quoted(target) + ")\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_FALSE(outcome.result->getBoolean());
        // The two entries are inner and inner/b.txt. Counting through all levels also finds an
        // empty folder such as inner/new, made before the copy was refused.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(tree),
                                fs::recursive_directory_iterator()),
                  2)
            << "nothing is made";
    }
}

// A missing source is false, also when the target lies beneath it: the folder made for the
// target is not taken for a source folder to copy into itself.
TEST_F(FileSystemBuiltinsTest, AMissingSourceIsNotCopiedIntoTheFolderMadeForTheTarget) {
    const fs::path missing = outside() / "missing";
    // Making the folders for missing/copy creates missing itself. If the source were looked up
    // after that, it would exist as an empty folder and be copied into its own inside, so its
    // absence has to be noticed first.
    RunOutcome outcome = runSource("-> boolean\nreturn copyFile(" + quoted(missing) + ", " +
                                   quoted(missing / "copy") + ")\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_FALSE(outcome.result->getBoolean());
    EXPECT_FALSE(fs::exists(missing / "copy"));
}

// A copy that the disk refuses, of a file or of a folder over the old file's folder, or a file
// copied onto itself, is false and leaves the old file.
TEST_F(FileSystemBuiltinsTest, ACopyThatFailsLeavesTheOldFile) {
    const char* longText = "the new text, longer than the disk takes";
    std::ofstream(outside() / "a.txt") << longText;
    fs::create_directories(outside() / "tree");
    std::ofstream(outside() / "tree" / "old.txt") << longText;
    std::ofstream(modelFolder() / "old.txt") << "old";
    const fs::path old = modelFolder() / "old.txt";
    struct Case {
        fs::path from;
        fs::path to;
        bool diskFull;
    };
    // The text of 40 characters exceeds the limit of 8, so writing breaks off partway and an old
    // file written in place would be lost. Copying old.txt onto itself needs no limit: opening the
    // target for writing would already empty the source. The folder tree holds an old.txt too, so
    // copying it over the model's folder aims at the same old file.
    for (const Case& c : {Case{outside() / "a.txt", old, true}, Case{old, old, false},
                          Case{outside() / "tree", modelFolder(), true}}) {
        SCOPED_TRACE(c.from);
        std::optional<FileSizeLimit> limit;
        if (c.diskFull)
            limit.emplace(8);
        RunOutcome outcome = runSource("-> boolean\nreturn copyFile(" + quoted(c.from) + ", " +
                                       quoted(c.to) + ")\n");
        // The limit is lifted as soon as the method has run, so the checks below and the next
        // round work without it.
        limit.reset();
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_FALSE(outcome.result->getBoolean());
        EXPECT_EQ(contentOf(old), "old");
        // The one entry is old.txt; a half-written file under another name would be a second.
        EXPECT_EQ(std::distance(fs::directory_iterator(modelFolder()), fs::directory_iterator()), 1)
            << "no temporary is left";
    }
}

// A path longer than a copy accepts is refused before anything is made.
TEST_F(FileSystemBuiltinsTest, ACopyToATooLongPathIsNotTried) {
    std::ofstream(outside() / "a.txt") << "x";
    const std::string part(100, 'n');
    // Each folder name has 100 characters and is acceptable by itself; together the three pass
    // 300, so it is the length of the whole path that is refused.
    fs::path target = modelFolder() / part / part / part / "a.txt";
    RunOutcome outcome = runSource("-> boolean\nreturn copyFile(" + quoted(outside() / "a.txt") +
                                   ", " + quoted(target) + ")\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_FALSE(outcome.result->getBoolean());
    // Not even the first of the three folders may be there, so the length has to be tested before
    // the target's folders are made.
    EXPECT_TRUE(fs::is_empty(modelFolder()));
}

// Both paths lie in the model's folder, where existsFile and the listing still work under the
// setting. Copying is refused wherever the files are.
TEST_F(FileSystemBuiltinsTest, TheSettingRefusesCopies) {
    std::ofstream(modelFolder() / "a.txt") << "x";
    Interpreter::setComputerAccessProhibited(true);
    RunOutcome outcome =
        runSource("-> boolean\nreturn copyFile(" + quoted(modelFolder() / "a.txt") + ", " +
                  quoted(modelFolder() / "b.txt") + ")\n");
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_EQ(outcome.error, std::string("Error in 'copyFile':\n") + loadResourceStringUtf8(9811));
    EXPECT_FALSE(fs::exists(modelFolder() / "b.txt"));
}

// Chooses the file in the file dialog that shows next, or cancels it for the empty name, and
// records the filters it offers.
void whenFileDialogShows(const std::string& file, QStringList* offered) {
    // The timer has to be set before the method runs, because the call blocks while its dialog is
    // open; the dialog's own event loop then fires it. The file name is captured as a copy, but
    // offered is a pointer and must live until the dialog has closed.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        // A folder dialog records nothing, so the list stays empty, as the browseForFolder rows
        // expect.
        if (dialog->fileMode() != QFileDialog::Directory)
            *offered = dialog->nameFilters();
        if (file.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(file));
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// A filter list must end in "||" to be taken; any other text shows all files. A folder is chosen
// in the same way.
TEST_F(FileSystemBuiltinsTest, TheUserChoosesAFileUnderTheFiltersGivenOrAFolder) {
    ASSERT_TRUE(UiApplication::ensure());
    const fs::path chosen = modelFolder() / "plan.txt";
    std::ofstream(chosen) << "x";
    // Turned off so that the dialogs really show. The setting holds for the whole process and is
    // put back after the loop, so nothing in between may leave the test early.
    CommandLineOptions::setNoMessageBox(false);
    struct Case {
        std::string call;
        std::string file;
        std::string answer;
        QStringList filters;
    };
    // "Texts|*.txt||" becomes the filter "Texts (*.txt)"; without the closing bars the same text
    // is dropped for "All Files (*.*)". An empty file name cancels the dialog, and the call then
    // answers the empty text. The file to save does not exist yet and is answered all the same.
    const Case cases[] = {
        {"selectFileForOpen(\"Texts|*.txt||\")",
         chosen.string(),
         chosen.string(),
         {"Texts (*.txt)"}},
        {"selectFileForOpen(\"Texts|*.txt\")",
         chosen.string(),
         chosen.string(),
         {"All Files (*.*)"}},
        {"selectFileForSave(\"\", " + quoted(modelFolder() / "new.txt") + ")",
         (modelFolder() / "new.txt").string(),
         (modelFolder() / "new.txt").string(),
         {"All Files (*.*)"}},
        {"selectFileForOpen", "", "", {"All Files (*.*)"}},
        {"browseForFolder(\"Where?\", " + quoted(base_.path()) + ")",
         outside().string(),
         outside().string(),
         {}},
        {"browseForFolder(\"Where?\")", "", "", {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each round, or a folder row would still show the filters of the row
        // before.
        QStringList offered;
        whenFileDialogShows(c.file, &offered);
        RunOutcome outcome = runSource("-> string\nreturn " + c.call + "\n");
        if (outcome.result) {
            EXPECT_EQ(outcome.result->getString(), c.answer) << c.call;
        } else {
            // A fatal assertion would return here and leave message boxes on for the tests that
            // follow, so the failure is only recorded.
            ADD_FAILURE() << c.call << ": " << outcome.error;
        }
        EXPECT_EQ(offered, c.filters) << c.call;
    }
    CommandLineOptions::setNoMessageBox(true);
}

TEST_F(FileSystemBuiltinsTest, WithoutBoxesNoFileIsChosen) {
    struct Case {
        const char* call;
        const char* answer;
    };
    // Arguments are checked although no dialog opens: a number or a boolean in place of a text
    // still ends in an error. The name proposed for saving, a.txt, is not taken as the user's
    // choice; the answer is empty.
    const Case cases[] = {
        {"selectFileForOpen(\"Texts|*.txt||\")", ""},
        {"selectFileForSave(\"\", \"a.txt\")", ""},
        {"selectFileForSave(\"\", 3)",
         "Incompatible types in selectFileForSave, argument 2: string expected."},
        {"selectFileForOpen(true)",
         "Incompatible types in selectFileForOpen, argument 1: string expected."},
        {"browseForFolder(\"Where?\")", ""},
        {"browseForFolder(\"Where?\", 1)",
         "Incompatible types in browseForFolder, argument 2: string expected."},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string("-> string\nreturn ") + c.call + "\n");
        // One column serves for both outcomes: the text returned if the method ran through,
        // otherwise its error.
        std::string answer = outcome.result ? outcome.result->getString() : outcome.error;
        EXPECT_EQ(answer, c.answer) << c.call;
    }
}

} // namespace
