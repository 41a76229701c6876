// The library's texts: the language folder's table before the built-in ones, chained in once.
#include "KorvantUI/framework/DialogIF.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Numbers that no built-in table has, so that the chain stays as other tests expect it.
constexpr std::uint32_t folderOnly = 9998;

std::u16string folderWithTable(const std::filesystem::path& folder, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "KorvantUIRes.txt", std::ios::binary)
        << "# test table\n"
        << folderOnly << '\t' << text << '\n';
    return (folder / "").u16string();
}

std::u16string textOf(std::uint32_t number) {
    const std::u16string* text = DialogIF::LoadString(number);
    return text ? *text : u"<none>";
}

TEST(DialogIF, TheLanguageFolderIsChainedInOnceBeforeTheBuiltInTexts) {
    const TempFolder root;
    std::u16string first = folderWithTable(root / "first", "from the first folder");
    std::u16string second = folderWithTable(root / "second", "from the second folder");
    ASSERT_EQ(DialogIF::resourceChainEntries(), 0);
    EXPECT_EQ(textOf(folderOnly), u"<none>");

    DialogIF::InitResourceChain(first.c_str());
    DialogIF::InitResourceChain(second.c_str());

    EXPECT_EQ(DialogIF::resourceChainEntries(), 1);
    EXPECT_EQ(textOf(folderOnly), u"from the first folder");
    EXPECT_EQ(textOf(1011), u"All characters are allowed in any combination.");
}

} // namespace
