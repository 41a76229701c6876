#include "platform/paths/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>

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

} // namespace
