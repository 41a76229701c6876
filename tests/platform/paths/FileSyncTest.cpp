#include "platform/paths/FileSync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(FileSync, FilesAndFoldersThatExistAreSynced) {
    std::random_device seed;
    fs::path folder = fs::temp_directory_path() / ("korvant-sync-" + std::to_string(seed()));
    fs::create_directories(folder);
    fs::path file = folder / "m.tolv";
    std::ofstream(file) << "model";
    EXPECT_TRUE(FileSync::syncFile(file));
    EXPECT_TRUE(FileSync::syncFolder(folder));
    EXPECT_FALSE(FileSync::syncFile(folder / "missing.tolv"));
    EXPECT_FALSE(FileSync::syncFolder(file)); // a file is no folder
    fs::remove_all(folder);
}

} // namespace
