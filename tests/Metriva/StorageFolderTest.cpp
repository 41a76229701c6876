#include "StorageFolder.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeFolder(const std::string& path, mode_t mode) {
    ::mkdir(path.c_str(), 0700);
    ::chmod(path.c_str(), mode);
}

// The per-user folder is computed once per process, so each case runs in a process of its own.
TEST(StorageFolderTest, OnlyFoldersOfTheUserThatNobodyElseMayWriteAreTaken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        void (*prepare)(const std::string& velmora);
        bool taken;
    } cases[] = {
        {"missing folders are made", [](const std::string&) {}, true},
        {"the user's own folders",
         [](const std::string& velmora) {
             makeFolder(velmora, 0700);
             makeFolder(velmora + "/Metriva", 0755);
         },
         true},
        {"a link to a folder",
         [](const std::string& velmora) {
             makeFolder(velmora + "-elsewhere", 0700);
             ::symlink((velmora + "-elsewhere").c_str(), velmora.c_str());
         },
         false},
        {"a folder the group may write",
         [](const std::string& velmora) { makeFolder(velmora, 0770); }, false},
        {"an inner folder others may write",
         [](const std::string& velmora) {
             makeFolder(velmora, 0700);
             makeFolder(velmora + "/Metriva", 0702);
         },
         false},
        {"a file", [](const std::string& velmora) { writeFile(velmora, "x"); }, false},
    };
    int index = 0;
    for (const auto& [what, prepare, taken] : cases) {
        TemporaryFolder folder;
        const std::string base = folder.file(std::to_string(index++));
        makeFolder(base, 0700);
        prepare(base + "/Velmora");
        const auto outcome = [&] {
            Metriva::setAlternateFolder(std::string());
            ::setenv("LOCALAPPDATA", base.c_str(), 1);
            const std::string chosen = Metriva::storageFolder();
            struct stat status {};
            const bool made = ::lstat(chosen.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
            std::filesystem::remove_all(folder.path());
            return chosen == base + "/Velmora/Metriva" && made ? 0 : chosen.empty() ? 1 : 2;
        };
        EXPECT_EXIT(::_exit(outcome()), ::testing::ExitedWithCode(taken ? 0 : 1), "") << what;
    }
}

} // namespace
