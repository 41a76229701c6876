#include "install/PayloadCopy.h"

#include "install/InstallTexts.h"
#include "platform/ui/MessageBoxWindow.h"
#include "tests/install/ScriptedQuestions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using M = MessageBoxWindow;

class CountedProgress : public CopyProgress {
public:
    void fileStarted() override { ++files; }
    void folderDone() override { ++folders; }
    int files = 0;
    int folders = 0;
};

class PayloadCopyTest : public testing::Test {
protected:
    PayloadCopyTest() {
        fs::create_directories(pack / "bin" / "plugins");
        fs::create_directories(target / "bin");
        TempFolder::write(pack / "install", "the installer");
        TempFolder::write(pack / "ChangeLog.txt", "changes");
        TempFolder::write(pack / "bin" / "tool", "new tool");
        TempFolder::write(pack / "bin" / "install.exe", "other installer");
        TempFolder::write(pack / "bin" / "plugins" / "plugin.so", "plugin");
        fs::create_directories(pack / "fresh" / "deeper");
        TempFolder::write(pack / "fresh" / "deeper" / "data.txt", "data");
        TempFolder::write(target / "bin" / "tool", "old tool");
        TempFolder::write(target / "kept.txt", "kept");
    }

    void copy(ScriptedQuestions& questions) {
        PayloadCopy payload(questions, &progress);
        payload.copy(pack, target);
        failed = payload.failed();
        aborted = payload.aborted();
    }

    TempFolder temp;
    const fs::path pack = temp / "pack";
    const fs::path target = temp / "target";
    CountedProgress progress;
    bool failed = false;
    bool aborted = false;
};

// Every file but the installer's own moves into the installation, new folders are made, the
// pack keeps only the installer and its emptied folders, and what the pack does not hold stays.
TEST_F(PayloadCopyTest, ThePackMovesIntoTheInstallationButTheInstaller) {
    ScriptedQuestions questions;
    copy(questions);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
    EXPECT_EQ(TempFolder::read(target / "bin" / "plugins" / "plugin.so"), "plugin");
    EXPECT_EQ(TempFolder::read(target / "bin" / "install.exe"), "other installer");
    EXPECT_EQ(TempFolder::read(target / "ChangeLog.txt"), "changes");
    EXPECT_EQ(TempFolder::read(target / "kept.txt"), "kept");
    // A new folder that holds only a folder is made as its first file comes.
    EXPECT_EQ(TempFolder::read(target / "fresh" / "deeper" / "data.txt"), "data");
    EXPECT_FALSE(fs::exists(target / "install"));
    EXPECT_TRUE(fs::exists(pack / "install"));
    EXPECT_TRUE(fs::is_empty(pack / "bin" / "plugins"));
    EXPECT_EQ(std::distance(fs::directory_iterator(pack / "bin"), fs::directory_iterator()), 1);
    EXPECT_EQ(progress.files, 5);
    EXPECT_EQ(progress.folders, 5);
    for (const auto& entry : fs::recursive_directory_iterator(target))
        EXPECT_EQ(entry.path().string().find(".~tmp~"), std::string::npos) << entry.path();
}

// A read-only installed file is replaced and loses its mark; a new file keeps the pack's mode.
TEST_F(PayloadCopyTest, AReadOnlyInstalledFileIsReplaced) {
    fs::permissions(target / "bin" / "tool", fs::perms::owner_read);
    fs::permissions(pack / "bin" / "plugins" / "plugin.so",
                    fs::perms::owner_all | fs::perms::group_read);
    ScriptedQuestions questions;
    copy(questions);
    EXPECT_FALSE(failed);
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
    EXPECT_NE(fs::status(target / "bin" / "tool").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_EQ(fs::status(target / "bin" / "plugins" / "plugin.so").permissions(),
              fs::perms::owner_all | fs::perms::group_read);
}

// Links in the pack, and installed links that lead out of the installation, are refused with
// their reason; ignored, the rest is still copied, the refused entries stay where they were and
// nothing outside the installation is written.
TEST_F(PayloadCopyTest, LinksThatWouldLeadOutAreRefused) {
    const fs::path outside = temp / "outside";
    fs::create_directory(outside);
    TempFolder::write(outside / "victim", "outside");
    fs::create_symlink(outside / "victim", pack / "link");
    fs::create_directory_symlink(outside, pack / "linkedFolder");
    TempFolder::write(pack / "victim", "payload");
    fs::create_symlink(outside / "victim", target / "victim");
    ScriptedQuestions questions({M::idIgnore, M::idIgnore, M::idIgnore});
    copy(questions);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(aborted);
    ASSERT_EQ(questions.asked.size(), 3u);
    std::sort(questions.asked.begin(), questions.asked.end());
    EXPECT_EQ(questions.asked[0],
              u"Copying link failed.\nA service pack may hold no symbolic link.");
    EXPECT_EQ(questions.asked[1],
              u"Copying linkedFolder failed.\nA service pack may hold no symbolic link.");
    EXPECT_EQ(questions.asked[2],
              u"Copying victim failed.\nIts place would lie outside the installation folder.");
    EXPECT_EQ(questions.styles[0], M::abortRetryIgnore | M::iconStop);
    EXPECT_EQ(TempFolder::read(outside / "victim"), "outside");
    EXPECT_EQ(TempFolder::read(pack / "victim"), "payload");
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
    EXPECT_TRUE(fs::is_symlink(pack / "link"));
}

// A file that cannot be put in place leaves the installed entry as it was; Retry tries again,
// Ignore goes on with the rest, Abort stops the walk in the enclosing folders too: of two
// failing files, one in a subfolder, only the first met is asked about.
TEST_F(PayloadCopyTest, AFailedCopyLeavesTheInstalledEntryAndTheAnswerDecides) {
    for (const fs::path& taken : {target / "bin" / "tool", target / "other"}) {
        fs::remove_all(taken);
        fs::create_directory(taken); // no file can take a folder's place
        TempFolder::write(taken / "inside", "installed");
    }
    struct Case {
        std::deque<int> answers;
        std::size_t asked;
        bool aborted;
    };
    for (const Case& c :
         {Case{{M::idIgnore, M::idIgnore}, 2, false},
          Case{{M::idRetry, M::idIgnore, M::idIgnore}, 3, false}, Case{{M::idAbort}, 1, true}}) {
        TempFolder::write(pack / "bin" / "tool", "new tool");
        TempFolder::write(pack / "other", "new other");
        ScriptedQuestions questions(c.answers);
        copy(questions);
        EXPECT_TRUE(failed);
        EXPECT_EQ(aborted, c.aborted);
        ASSERT_EQ(questions.asked.size(), c.asked);
        for (const std::u16string& text : questions.asked)
            EXPECT_TRUE(text == u"Copying tool failed.\nIt is no regular file or folder." ||
                        text == u"Copying other failed.\nIt is no regular file or folder.");
        EXPECT_EQ(TempFolder::read(target / "bin" / "tool" / "inside"), "installed");
        EXPECT_EQ(TempFolder::read(target / "other" / "inside"), "installed");
        EXPECT_EQ(TempFolder::read(pack / "bin" / "tool"), "new tool");
        EXPECT_EQ(TempFolder::read(pack / "other"), "new other");
    }
}

// A folder whose place is taken by an installed file fails with the system's reason.
TEST_F(PayloadCopyTest, AFolderWhosePlaceIsAFileFailsWithTheSystemsReason) {
    fs::remove_all(target / "bin");
    TempFolder::write(target / "bin", "a file");
    ScriptedQuestions questions({M::idIgnore, M::idIgnore, M::idIgnore});
    copy(questions);
    EXPECT_TRUE(failed);
    ASSERT_FALSE(questions.asked.empty());
    EXPECT_EQ(questions.asked[0].rfind(u"Copying ", 0), 0u);
    EXPECT_NE(questions.asked[0].find(u"Not a directory."), std::u16string::npos);
    EXPECT_EQ(TempFolder::read(target / "bin"), "a file");
}

// An installation that is no folder (it went since it was found) is refused before anything is
// made: no new tree holding only the pack's files, the pack as it was.
TEST_F(PayloadCopyTest, AnInstallationThatIsNoFolderIsRefused) {
    fs::remove_all(target);
    ScriptedQuestions questions({M::idRetry, M::idIgnore});
    copy(questions);
    EXPECT_TRUE(failed);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], u"Copying " + target.u16string() +
                                      u" failed.\nThe installation folder does not exist.");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(TempFolder::read(pack / "bin" / "tool"), "new tool");
}

// A pack folder that cannot be listed is a failed copy, with its retry.
TEST_F(PayloadCopyTest, APackThatCannotBeListedFails) {
    ScriptedQuestions questions({M::idRetry, M::idIgnore});
    PayloadCopy payload(questions, &progress);
    payload.copy(temp / "gone", target);
    EXPECT_TRUE(payload.failed());
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], u"Copying gone failed.\nThe folder cannot be read.");
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "old tool");
}

} // namespace
