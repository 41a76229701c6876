#include "platform/paths/PathContainment.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder itself and what lies below it are within; a sibling that only begins with the
// folder's name, a ".." that climbs out and a link that leads out are not.
TEST(PathContainmentTest, OnlyTheFolderAndWhatLiesBelowItAreWithin) {
    TempFolder temp;
    const fs::path folder = temp.path() / "model";
    fs::create_directories(folder / "data");
    fs::create_directories(temp.path() / "modelx");
    fs::create_directory_symlink(temp.path() / "modelx", folder / "out");
    struct Case {
        fs::path path;
        bool within;
    };
    const Case cases[] = {
        {folder, true},
        {folder / "data" / "table.txt", true},
        {folder / "new" / "file.txt", true},
        {folder / "data" / ".." / "file.txt", true},
        {folder / ".." / "modelx" / "file.txt", false},
        {temp.path() / "modelx", false},
        {folder / "out" / "file.txt", false},
        {temp.path(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathContainment::liesWithin(c.path, folder), c.within) << c.path;
        EXPECT_EQ(PathContainment::liesWithin(c.path, folder.string() + "/"), c.within)
            << c.path << ", the folder with a trailing separator";
    }
}

} // namespace
