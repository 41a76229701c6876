#include "platform/paths/VersionResource.h"

#include "KorvantCore/api/ProductVersion.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The core library carries the release it belongs to.
TEST(VersionResourceTest, TheCoreLibraryCarriesItsRelease) {
    const std::optional<VersionStamp> stamp = VersionResource::read(KORVANT_CORE_LIBRARY);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->major(), ProductVersion::major);
    EXPECT_EQ(stamp->minor(), ProductVersion::minor);
    EXPECT_EQ(stamp->release(), ProductVersion::patch);
    EXPECT_EQ(stamp->build(), ProductVersion::build);
}

// A file without a stamp, a file that is no ELF file, one cut short and none at all carry no
// version.
TEST(VersionResourceTest, FilesWithoutAWholeStampCarryNone) {
    TempFolder temp;
    std::ifstream core(KORVANT_CORE_LIBRARY, std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(core), {});
    TempFolder::write(temp / "cut.so", head.substr(0, head.size() / 2));
    TempFolder::write(temp / "text.so", "not a library\n");
    for (const fs::path& file :
         {fs::path(TEST_PROGRAM), temp / "cut.so", temp / "text.so", temp / "missing.so"})
        EXPECT_FALSE(VersionResource::read(file)) << file;
}

} // namespace
