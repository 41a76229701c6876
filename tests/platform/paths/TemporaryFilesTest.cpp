#include "platform/paths/TemporaryFiles.h"

#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFilesTest, EachFileIsNewEmptyAndTheUsersAlone) {
    std::set<fs::path> made;
    for (int i = 0; i < 3; ++i) {
        const fs::path path = TemporaryFiles::createUnique("QVR_", ".txt");
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(made.insert(path).second) << path;
        EXPECT_TRUE(std::regex_match(path.filename().string(),
                                     std::regex("QVR_[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-"
                                                "[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.txt")))
            << path;
        EXPECT_EQ(fs::file_size(path), 0u);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    for (const fs::path& path : made)
        fs::remove(path);
}

TEST(TemporaryFilesTest, AnOpenFileIsWrittenThroughTheHandleThatMadeIt) {
    TemporaryFiles::OpenFile made = TemporaryFiles::createOpen("QVR_", ".bin");
    ASSERT_TRUE(made.file);
    EXPECT_TRUE(made.path.filename().string().starts_with("QVR_")) << made.path;
    EXPECT_EQ(made.path.extension(), ".bin");
    struct stat status {};
    ASSERT_EQ(::stat(made.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_GE(std::fputs("written", made.file.get()), 0);
    made.file.reset();
    std::ifstream in(made.path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "written");
    fs::remove(made.path);
}

// The temporary folder is a folder of the test's own while it lives.
class OwnTemporaryFolder : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv("TMPDIR"))
            saved = value;
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved)
            setenv("TMPDIR", saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    TempFolder folder;
    std::optional<std::string> saved;
};

using TemporaryFilesOwnTest = OwnTemporaryFolder;

TEST_F(TemporaryFilesOwnTest, AFileOfAFixedNameIsMadeOrEmptied) {
    const fs::path path = folder.path() / "fixed.log";
    for (const char* text : {"first, the longer", "second"}) {
        TemporaryFiles::OpenFile opened = TemporaryFiles::openOwn("fixed.log");
        ASSERT_TRUE(opened.file) << std::strerror(errno);
        EXPECT_EQ(opened.path, path);
        EXPECT_GE(std::fputs(text, opened.file.get()), 0);
        opened.file.reset();
        EXPECT_EQ(fileText(path), text);
    }
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// What another put under the name is neither written nor emptied through it, nor waited on.
TEST_F(TemporaryFilesOwnTest, ALinkOrAPipeUnderTheNameIsNotWrittenThrough) {
    const fs::path kept = folder.path() / "kept.txt";
    std::ofstream(kept) << "kept";
    const fs::path name = folder.path() / "fixed.log";
    const std::function<void()> plants[] = {
        [&] { fs::create_symlink(kept, name); },
        [&] { fs::create_hard_link(kept, name); },
        [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
    };
    for (const auto& plant : plants) {
        plant();
        TemporaryFiles::OpenFile opened = TemporaryFiles::openOwn("fixed.log");
        EXPECT_FALSE(opened.file);
        EXPECT_TRUE(opened.path.empty());
        EXPECT_EQ(fileText(kept), "kept");
        fs::remove(name);
    }
}

} // namespace
