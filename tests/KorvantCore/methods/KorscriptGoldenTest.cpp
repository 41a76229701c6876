// Each method text in tests/fixtures/korscript compiles to the listing (or the first message)
// written beside it in a file of the same name with the extension .listing. A missing listing
// fails and shows what the compiler produced.
#include "KorvantCore/script/ByteCodeListing.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path folder = fs::path(KORVANT_FIXTURES) / "korscript";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> methodFiles() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ks")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KorscriptGolden : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { startObjectModel(); }
};

TEST_P(KorscriptGolden, CompilesToTheListingBesideIt) {
    fs::path source = folder / (GetParam() + ".ks");
    fs::path listing = folder / (GetParam() + ".listing");
    std::string produced = ByteCodeListing::compileAndList(readFile(source).c_str());
    ASSERT_TRUE(fs::exists(listing)) << "no " << listing << "; the compiler produced:\n"
                                     << produced;
    EXPECT_EQ(produced, readFile(listing)) << source;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KorscriptGolden, ::testing::ValuesIn(methodFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

} // namespace
