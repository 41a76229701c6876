#include "platform/process/LibraryUsers.h"

#include "platform/paths/ModuleFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The library this process has loaded is in use; a copy of it that nobody loaded, and a file
// that does not exist, are not.
TEST(LibraryUsersTest, OnlyALoadedLibraryIsInUse) {
    const fs::path loaded =
        ModuleFiles::containing(reinterpret_cast<const void*>(&LibraryUsers::anyMaps));
    ASSERT_FALSE(loaded.empty());
    EXPECT_TRUE(LibraryUsers::anyMaps(loaded));
    TempFolder temp;
    fs::copy_file(loaded, temp / "copy.so");
    EXPECT_FALSE(LibraryUsers::anyMaps(temp / "copy.so"));
    EXPECT_FALSE(LibraryUsers::anyMaps(temp / "missing.so"));
}

} // namespace
