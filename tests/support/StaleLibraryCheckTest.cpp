// A program older than a library of its build folder is refused; libraries elsewhere, older
// ones and a program that cannot be found refuse nothing.
#include "tests/support/StaleLibraryCheck.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder with a program file in build/tests. The members depend on
// their order: program is made by file(), which reads built, inside folder, so both must be
// declared before it.
class StaleLibraryCheckTest : public testing::Test {
protected:
    // A file written `age` seconds before the program.
    fs::path file(const fs::path& path, int age) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        // A negative age lies in the future: -5 makes the file five seconds newer than the
        // program. Set times spare the tests any waiting.
        fs::last_write_time(path, built - std::chrono::seconds(age));
        return path;
    }

    TempFolder folder;
    fs::file_time_type built = fs::file_time_type::clock::now();
    fs::path program = file(folder / "build/tests/Program", 0);
};

TEST_F(StaleLibraryCheckTest, OnlyLibrariesOfTheBuildWrittenAfterTheProgramAreNamed) {
    struct Case {
        const char* library;
        int age;
        bool named;
    };
    // The first two rows use one file, whose time file() sets anew. Age 0 covers equal times, and
    // build2 a folder whose name merely begins like the build folder's.
    const Case cases[] = {
        {"build/core/libCore.so", -5, true}, {"build/core/libCore.so", 5, false},
        {"build/libSame.so", 0, false},      {"elsewhere/libOther.so", -5, false},
        {"build2/libPrefix.so", -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const fs::path library = file(folder / c.library, c.age);
        const std::vector<fs::path> newer =
            StaleLibraryCheck::newerLibraries(program, {library}, folder / "build");
        EXPECT_EQ(newer.size(), c.named ? 1u : 0u);
        // The size check above does not stop the test, so front() is guarded against an empty
        // list.
        if (c.named && !newer.empty()) {
            EXPECT_EQ(newer.front(), fs::weakly_canonical(library));
        }
    }
    // The library is newer and inside the build, so only the missing program can make the result
    // empty.
    const fs::path newer = file(folder / "build/libNew.so", -5);
    EXPECT_TRUE(
        StaleLibraryCheck::newerLibraries(folder / "build/missing", {newer}, folder / "build")
            .empty());
}

TEST_F(StaleLibraryCheckTest, TheRunningProgramSeesItsLoadedLibrariesAndIsCurrent) {
    const std::vector<fs::path> loaded = StaleLibraryCheck::loadedLibraries();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const fs::path& path) {
        // Matches by prefix, as the file name usually carries a version after libc.so.
        return path.filename().string().rfind("libc.so", 0) == 0;
    }));
    EXPECT_TRUE(StaleLibraryCheck::programIsCurrent());
}

TEST_F(StaleLibraryCheckTest, TheBuildFolderIsTheNearestOneWithACMakeCache) {
    // The program lies in build/tests, so the search has to climb one folder to find this file.
    file(folder / "build/CMakeCache.txt", 0);
    EXPECT_EQ(StaleLibraryCheck::buildFolderOf(program), folder / "build");
    // Only the path is given, as the program file need not exist. The search climbs to the root,
    // so no folder above the temporary one may hold a CMakeCache.txt.
    EXPECT_EQ(StaleLibraryCheck::buildFolderOf(folder / "elsewhere/Program"), fs::path());
}

} // namespace
