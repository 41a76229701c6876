#include "platform/paths/SpecialFolders.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Points HOME and the XDG variables at a folder of the test's and restores them afterwards.
class SpecialFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home_ / "settings");
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", home_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / "settings").c_str(), 1);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }

    static constexpr const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                            "XDG_CACHE_HOME"};
    const TempFolder home_;
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SpecialFoldersTest, FolderNumbersFindTheUsersXdgFolders) {
    std::ofstream(home_ / "settings" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                         << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
                                                         << "XDG_MUSIC_DIR=\"/srv/music\"\n";
    struct Case {
        std::int32_t number;
        fs::path expected;
    };
    const Case cases[] = {
        {0x00, home_ / "Desktop"},
        {0x05, home_ / "Papers"},
        {0x0D, "/srv/music"},
        {0x1A, home_ / "settings"},
        {0x1C, home_ / ".local/share"},
        {0x20, home_ / ".cache"},
        {0x28, home_.path()},
        {0x14, home_ / ".local/share/fonts"},
        {0x3FF, fs::path()},
        {-1, fs::path()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecialFolders::path(c.number), c.expected) << "folder number " << c.number;
}

TEST_F(SpecialFoldersTest, WithoutAHomeTheUsersFoldersAreEmpty) {
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    for (std::int32_t number : {0x00, 0x05, 0x1C, 0x28})
        EXPECT_EQ(SpecialFolders::path(number), fs::path()) << "folder number " << number;
}

} // namespace
