// Each method text in tests/fixtures/korscript compiles to the listing (or the first message)
// written beside it in a file of the same name with the extension .listing; a text whose name
// begins with "old-" is in the old syntax. A missing listing fails and shows what the compiler
// produced.
#include "KorvantCore/script/ByteCodeListing.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path folder = fs::path(KORVANT_FIXTURES) / "korscript";

class KorscriptGolden : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { startObjectModel(); }
};

TEST_P(KorscriptGolden, CompilesToTheListingBesideIt) {
    fs::path source = folder / (GetParam() + ".ks");
    fs::path listing = folder / (GetParam() + ".listing");
    bool oldSyntax = GetParam().starts_with("old-");
    std::string produced = ByteCodeListing::compileAndList(fileText(source).c_str(), oldSyntax);
    ASSERT_TRUE(fs::exists(listing)) << "no " << listing << "; the compiler produced:\n"
                                     << produced;
    EXPECT_EQ(produced, fileText(listing)) << source;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KorscriptGolden, ::testing::ValuesIn(fileStems(folder, ".ks")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

} // namespace
