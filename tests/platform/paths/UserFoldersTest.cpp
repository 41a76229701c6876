#include "platform/paths/UserFolders.h"

#include "tests/support/ParamName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the variables a case names, clears the others, and restores them all afterwards.
class Environment {
public:
    Environment() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    static constexpr const char* names[] = {"KORVANT_CONFIG_DIR", "XDG_CONFIG_HOME",
                                            "XDG_STATE_HOME", "HOME"};

private:
    std::vector<std::optional<std::string>> saved_;
};

struct FolderCase {
    const char* name;
    const char* configDir;
    const char* xdgConfig;
    const char* home;
    const char* expected;
};

class ConfigFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ConfigFolder, FollowsTheEnvironment) {
    Environment environment;
    const FolderCase& c = GetParam();
    for (auto [name, value] :
         {std::pair{"KORVANT_CONFIG_DIR", c.configDir}, std::pair{"XDG_CONFIG_HOME", c.xdgConfig},
          std::pair{"HOME", c.home}})
        if (value)
            setenv(name, value, 1);
    EXPECT_EQ(UserFolders::config(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ConfigFolder,
    testing::Values(FolderCase{"OwnFolderFirst", "/tmp/k", "/xdg", "/home/u", "/tmp/k"},
                    FolderCase{"EmptyOwnFolderIgnored", "", "/xdg", "/home/u", "/xdg/Quandrel"},
                    FolderCase{"Xdg", nullptr, "/xdg", "/home/u", "/xdg/Quandrel"},
                    FolderCase{"RelativeXdgIgnored", nullptr, "xdg", "/home/u",
                               "/home/u/.config/Quandrel"},
                    FolderCase{"Home", nullptr, nullptr, "/home/u", "/home/u/.config/Quandrel"},
                    FolderCase{"Nothing", nullptr, nullptr, nullptr, ""}),
    ParamName<&FolderCase::name>());

class StateFolder : public testing::Test {
protected:
    Environment environment;
    const TempFolder base;
};

TEST_F(StateFolder, IsMadeForTheUserAlone) {
    setenv("XDG_STATE_HOME", base.path().c_str(), 1);
    std::filesystem::path folder = UserFolders::state();
    EXPECT_EQ(folder, base / "Quandrel");
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(StateFolder, FallsBackToHomeWhenXdgIsRelative) {
    setenv("XDG_STATE_HOME", "state", 1);
    setenv("HOME", base.path().c_str(), 1);
    EXPECT_EQ(UserFolders::state(), base / ".local" / "state" / "Quandrel");
    EXPECT_TRUE(std::filesystem::is_directory(base / ".local" / "state" / "Quandrel"));
}

TEST_F(StateFolder, IsEmptyWithoutHome) {
    EXPECT_EQ(UserFolders::state(), "");
}

} // namespace
