#include "platform/paths/FileSync.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(FileSync, FilesAndFoldersThatExistAreSynced) {
    const TempFolder folder;
    fs::path file = folder / "m.tolv";
    std::ofstream(file) << "model";
    EXPECT_TRUE(FileSync::syncFile(file));
    EXPECT_TRUE(FileSync::syncFolder(folder.path()));
    EXPECT_FALSE(FileSync::syncFile(folder / "missing.tolv"));
    EXPECT_FALSE(FileSync::syncFolder(file)); // a file is no folder
}

} // namespace
