#include "platform/paths/FolderListing.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(FolderListingTest, NamesMatchWindowsWildcardsWithoutLetterCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.txt", "*.txt", true},
        {"A.TXT", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"report", "*.*", true},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"x", "*", true},
        {"", "*", true},
        {"a", "", false},
        {"aXbXc", "a*b*c", true},
        {"Model.tolv", "mod*.T?LV", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderListing::nameMatches(c.name, c.pattern), c.matches)
            << c.name << " against " << c.pattern;
}

class FolderListingFolder : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "sub.txt");
        for (const char* name : {"a.txt", "b.TXT", "c.log"})
            std::ofstream(folder_ / name) << name;
    }

    std::vector<std::string> sortedMatches(const std::string& pattern) {
        std::error_code error;
        std::vector<std::string> names = FolderListing::matching(pattern, error);
        EXPECT_FALSE(error) << error.message();
        std::sort(names.begin(), names.end());
        return names;
    }

    const TempFolder folder_;
};

TEST_F(FolderListingFolder, ListsTheMatchingEntriesFoldersAndDotsIncluded) {
    std::string base = folder_.path().string() + "/";
    EXPECT_EQ(sortedMatches(base + "*.txt"),
              (std::vector<std::string>{"a.txt", "b.TXT", "sub.txt"}));
    EXPECT_EQ(sortedMatches(base + "*"),
              (std::vector<std::string>{".", "..", "a.txt", "b.TXT", "c.log", "sub.txt"}));
    EXPECT_TRUE(sortedMatches(base + "*.csv").empty());
    EXPECT_TRUE(sortedMatches(base + "missing/*").empty());
    // A Windows separator names the same folder.
    EXPECT_EQ(sortedMatches(folder_.path().string() + "\\c.*"),
              (std::vector<std::string>{"c.log"}));
}

} // namespace
