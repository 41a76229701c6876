/*
 * Checks the byte layout of a build stamp: three 32-character markers, each with its field
 * directly behind it, so that the fields can be found by searching raw bytes.
 */
#include "platform/jt/JtBuildStamp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string text(const JtBuildStamp::Marker& marker) {
    // The length is passed along because the marker fills its array without a closing null.
    return std::string(marker.data(), marker.size());
}

TEST(JtBuildStamp, MarkersNameLibraryAndFieldPaddedWithUnderscoresTo32Characters) {
    // Two underscores, the library, the field and MARKER take 22 characters here, so 10
    // underscores follow.
    EXPECT_EQ(text(JtBuildStamp::marker("DARIR", "VERSION")), "__DARIR_VERSION_MARKER__________");
    EXPECT_EQ(text(JtBuildStamp::marker("DARIR", "BUILD")), "__DARIR_BUILD_MARKER____________");
    EXPECT_EQ(text(JtBuildStamp::marker("DUVAROVI", "STATUS")), "__DUVAROVI_STATUS_MARKER________");
}

TEST(JtBuildStamp, EachFieldLiesDirectlyBehindItsMarker) {
    static JtBuildStamp stamp("TESTLIB");
    const char* bytes = reinterpret_cast<const char*>(&stamp);
    const std::string version = text(JtBuildStamp::marker("TESTLIB", "VERSION"));
    const std::string build = text(JtBuildStamp::marker("TESTLIB", "BUILD"));
    const std::string status = text(JtBuildStamp::marker("TESTLIB", "STATUS"));
    EXPECT_EQ(std::memcmp(bytes, version.data(), 32), 0);
    // The version field takes 112 bytes and the build field 104, which puts the status marker at
    // 280 and the status at 312.
    EXPECT_EQ(stamp.version(), bytes + 32);
    EXPECT_EQ(std::memcmp(bytes + 32 + 112, build.data(), 32), 0);
    EXPECT_EQ(stamp.build(), bytes + 32 + 112 + 32);
    EXPECT_EQ(std::memcmp(bytes + 32 + 112 + 32 + 104, status.data(), 32), 0);
    EXPECT_EQ(bytes[32 + 112 + 32 + 104 + 32], 'N');
    EXPECT_STREQ(stamp.version(), "");
    EXPECT_STREQ(stamp.build(), "");
    // 78 is the ASCII code of 'N'.
    EXPECT_EQ(stamp.status(), 78);
}

} // namespace
