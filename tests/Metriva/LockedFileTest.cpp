/*
 * Pits LockedFile objects against each other over one path, from threads and from a forked
 * process, and checks what a failed open reports and what is left on disk. The tests read two
 * flags after a refusal: hardFailure stays false when another holder is the cause, and failed
 * tells a real error from mere contention. Folders come from TemporaryFolder, so the paths of one
 * test do not meet those of another.
 */
#include "LockedFile.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Metriva::LockedFile;

TEST(LockedFileTest, ASecondWriterInAnotherThreadBacksOffWhileTheLockIsHeld) {
    TemporaryFolder folder;
    const std::string path = folder.file("shared");
    LockedFile first;
    ASSERT_TRUE(first.openForUpdate(path));
    // Both flags start as true, so the false expected below proves that the thread ran and stored
    // its results.
    bool secondOpened = true;
    bool secondHard = true;
    std::thread([&] {
        LockedFile second;
        secondOpened = second.openForAppend(path);
        secondHard = second.hardFailure;
    }).join();
    EXPECT_FALSE(secondOpened);
    EXPECT_FALSE(secondHard);
    // The lock lasts until close, after which the third open of the same path succeeds.
    first.close();
    LockedFile third;
    EXPECT_TRUE(third.openForAppend(path));
}

TEST(LockedFileTest, AnotherProcessHoldingTheLockKeepsAWriterOut) {
    TemporaryFolder folder;
    const std::string path = folder.file("shared");
    // The ready pipe carries the child's report to the parent, and the release pipe tells the
    // child when it may end.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LockedFile held;
        // The child sends its result as a byte, because an expectation failing in a forked process
        // would not count in the parent.
        const char opened = held.openForUpdate(path) ? 'y' : 'n';
        (void)!write(ready[1], &opened, 1);
        // Blocks until the parent writes, which keeps the lock held during the parent's checks.
        char ignored;
        (void)!read(release[0], &ignored, 1);
        // Leaves without running destructors or exit handlers, which belong to the test program
        // copied by fork. The lock goes when the process ends.
        _exit(0);
    }
    char opened = 'n';
    // Waits for the child's attempt, so the opens below cannot run before the lock is taken.
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');
    LockedFile writer;
    EXPECT_FALSE(writer.openForAppend(path));
    EXPECT_FALSE(writer.hardFailure);
    LockedFile consumer;
    EXPECT_FALSE(consumer.openExclusive(path));
    EXPECT_FALSE(consumer.failed);
    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child must be gone before the writer tries again, otherwise the lock might still be
    // held.
    waitpid(child, &status, 0);
    EXPECT_TRUE(writer.openForAppend(path));
}

TEST(LockedFileTest, AnExclusiveOpenTakesTheFileOutOfTheFolderAndKeepsOthersOut) {
    TemporaryFolder folder;
    const std::string path = folder.file("cache");
    writeFile(path, "records");
    LockedFile consumer;
    ASSERT_TRUE(consumer.openExclusive(path));
    // The name disappears while the open file stays readable, so a second exclusive open finds
    // nothing to take.
    EXPECT_FALSE(Metriva::fileExists(path));
    LockedFile second;
    EXPECT_FALSE(second.openExclusive(path));
    // The zeroed buffer is longer than the 7 characters read, which leaves a terminator for the
    // text comparison.
    char text[16] = {};
    EXPECT_EQ(consumer.read(text, sizeof text), 7u);
    EXPECT_STREQ(text, "records");
}

TEST(LockedFileTest, FilesAreMadeForTheOwnerOnly) {
    TemporaryFolder folder;
    const std::string path = folder.file("private");
    LockedFile file;
    ASSERT_TRUE(file.openForAppend(path));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(LockedFileTest, OpenFailuresSayWhetherTheyAreHard) {
    TemporaryFolder folder;
    LockedFile missing;
    EXPECT_FALSE(missing.openForUpdate(folder.file("no/such/file")));
    // A missing folder fails the open without being hard, while opening a folder as a file is
    // hard.
    EXPECT_FALSE(missing.hardFailure);
    EXPECT_TRUE(missing.failed);
    EXPECT_EQ(missing.errorText.rfind("Open failed: ", 0), 0u);
    LockedFile folderAsFile;
    EXPECT_FALSE(folderAsFile.openForUpdate(folder.path()));
    EXPECT_TRUE(folderAsFile.hardFailure);
    // Deleting a file that does not exist counts as success.
    EXPECT_TRUE(LockedFile::deleteFile(folder.file("never-made")));
}

TEST(LockedFileTest, TruncateThenWriteRewritesTheFileFromItsStart) {
    TemporaryFolder folder;
    const std::string path = folder.file("storage");
    writeFile(path, "old and longer text");
    LockedFile file;
    ASSERT_TRUE(file.openForUpdate(path));
    // Without the cut, writing 3 characters over the 19 old ones would leave "new and longer
    // text".
    file.truncate();
    ASSERT_TRUE(file.write("new", 3));
    file.close();
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "new");
}

} // namespace
