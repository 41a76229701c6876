#include "platform/paths/FileReplacement.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileReplacementTest : public testing::Test {
protected:
    void SetUp() override {
        target = folder / "m.tolv";
        writeText(target, "old");
    }
    void TearDown() override { FileReplacement::setStepObserver(nullptr); }

    // The new text written through a replacement of the path and committed.
    bool replace(const fs::path& path, const std::string& text, const fs::path& backup = {}) {
        FileReplacement file(path);
        writeText(file.temporary(), text);
        return file.commit(backup);
    }

    const TempFolder folder;
    fs::path target;
};

TEST_F(FileReplacementTest, AWriteThatIsNotCommittedLeavesTheOldFile) {
    {
        FileReplacement file(target);
        EXPECT_EQ(file.temporary(), folder / "m.tolv.~tmp~");
        writeText(file.temporary(), "half of the n");
    }
    EXPECT_EQ(textOf(target), "old");
    EXPECT_FALSE(fs::exists(folder / "m.tolv.~tmp~"));

    writeText(folder / "m.tolv.~tmp~", "left by a crash");
    FileReplacement again(target);
    EXPECT_FALSE(fs::exists(again.temporary())) << "an old temporary is not taken in";
}

TEST_F(FileReplacementTest, OnlyAMissingOrARegularFileCanBeReplaced) {
    fs::create_directory(folder / "sub");
    fs::create_symlink(target, folder / "link");
    const struct {
        fs::path path;
        bool replaceable;
    } cases[] = {
        {target, true},          {folder / "new.tolv", true}, {folder / "link", true},
        {folder / "sub", false}, {"/dev/null", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileReplacement::canReplace(c.path), c.replaceable) << c.path;
}

// A pipe stands for a device here: it takes the bytes as they are written and stays in place,
// and nothing is made beside it.
TEST_F(FileReplacementTest, APipeIsWrittenDirectlyAndStaysAPipe) {
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reading end opened first lets the writer open without waiting.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        FileReplacement file(pipe);
        EXPECT_EQ(file.temporary(), pipe);
        writeText(file.temporary(), "through");
        EXPECT_TRUE(file.commit());
    }
    char taken[16] = {};
    const ssize_t count = read(reader, taken, sizeof taken);
    close(reader);
    EXPECT_EQ(std::string(taken, count > 0 ? count : 0), "through");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "only the target and the pipe";
}

TEST_F(FileReplacementTest, TheNewFileTakesTheOldOnesPermissions) {
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, mode);
    ASSERT_TRUE(replace(target, "new"));
    EXPECT_EQ(textOf(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), mode);
}

TEST_F(FileReplacementTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    fs::create_directories(folder / "links");
    const fs::path link = folder / "links" / "near.tolv";
    const fs::path chain = folder / "far.tolv";
    const fs::path dangling = folder / "dangling.tolv";
    fs::create_symlink("../m.tolv", link);
    fs::create_symlink(link, chain);
    fs::create_symlink("later.tolv", dangling);
    struct Case {
        fs::path path;
        fs::path file;
    };
    for (const Case& c :
         {Case{link, target}, Case{chain, target}, Case{dangling, folder / "later.tolv"}}) {
        SCOPED_TRACE(c.path);
        FileReplacement probe(c.path);
        EXPECT_EQ(fs::weakly_canonical(probe.target()), fs::weakly_canonical(c.file));
        ASSERT_TRUE(replace(c.path, "through " + c.path.filename().string()));
        EXPECT_TRUE(fs::is_symlink(c.path));
        EXPECT_EQ(textOf(c.file), "through " + c.path.filename().string());
    }
}

std::vector<FileReplacement::Step> steps;
bool targetAlways = true;
bool backupFromItsStep = true;
fs::path watchedTarget;
fs::path watchedBackup;

void watch(FileReplacement::Step step) {
    steps.push_back(step);
    targetAlways = targetAlways && fs::exists(watchedTarget);
    if (step >= FileReplacement::Step::backupKept)
        backupFromItsStep = backupFromItsStep && textOf(watchedBackup) == "old";
}

// The backup is a second name for the old file, made before the one rename that puts the new
// file in place: the target's name exists at every step.
TEST_F(FileReplacementTest, TheBackupIsMadeBeforeTheRenameAndTheNameNeverGoesMissing) {
    const fs::path backup = folder / "m.tolv.bak";
    writeText(backup, "older");
    const fs::path witness = folder / "witness";
    fs::create_hard_link(target, witness);
    watchedTarget = target;
    watchedBackup = backup;
    steps.clear();
    FileReplacement::setStepObserver(watch);
    ASSERT_TRUE(replace(target, "new", backup));
    using Step = FileReplacement::Step;
    EXPECT_EQ(steps,
              (std::vector<Step>{Step::synced, Step::modeKept, Step::backupKept, Step::replaced}));
    EXPECT_TRUE(targetAlways);
    EXPECT_TRUE(backupFromItsStep);
    EXPECT_EQ(textOf(target), "new");
    EXPECT_EQ(textOf(backup), "old");
    EXPECT_TRUE(fs::equivalent(backup, witness)) << "the old file itself, not a copy";
    EXPECT_FALSE(fs::exists(folder / "m.tolv.bak.~tmp~"));
}

// The steps fail as the system refuses them; the old file and its backup stay as they were.
TEST_F(FileReplacementTest, ACommitThatFailsLeavesTheOldFileAndItsBackup) {
    const fs::path backup = folder / "m.tolv.bak";
    writeText(backup, "older");
    const fs::path occupied = folder / "occupied";
    fs::create_directories(occupied / "inside");
    {
        // A folder of that name cannot be replaced by a file.
        FileReplacement file(occupied);
        writeText(file.temporary(), "new");
        EXPECT_FALSE(file.commit());
        EXPECT_TRUE(file.error());
        EXPECT_TRUE(fs::is_directory(occupied / "inside"));
        EXPECT_FALSE(fs::exists(file.temporary()));
    }
    {
        // A backup name taken by a folder: the file is not replaced either.
        fs::create_directories(folder / "taken" / "inside");
        FileReplacement file(target);
        writeText(file.temporary(), "new");
        EXPECT_FALSE(file.commit(folder / "taken"));
        EXPECT_TRUE(file.error());
        EXPECT_EQ(textOf(target), "old");
        EXPECT_EQ(textOf(backup), "older");
        EXPECT_FALSE(fs::exists(file.temporary()));
    }
    {
        // Nothing was written where the temporary should be.
        FileReplacement file(folder / "missing" / "m.tolv");
        EXPECT_FALSE(file.commit());
        EXPECT_TRUE(file.error());
    }
}

} // namespace
