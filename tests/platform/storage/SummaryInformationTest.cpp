/*
 * Encodes summary properties into the bytes of a property set, decodes them and compares the whole
 * struct. PrintTo() stands outside the unnamed namespace because GoogleTest finds it by
 * argument-dependent lookup, in the namespace of SummaryInformation.
 */
#include "platform/storage/SummaryInformation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Read in test failures.
void PrintTo(const SummaryInformation& s, std::ostream* out) {
    *out << "title '" << s.title << "' subject '" << s.subject << "' author '" << s.author
         << "' keywords '" << s.keywords << "' comments '" << s.comments << "' last '"
         << s.lastAuthor << "' application '" << s.applicationName << "' revision " << s.revision;
}

namespace {

TEST(SummaryInformation, EveryPropertyComesBack) {
    SummaryInformation written;
    // Each text differs from the others, so two properties swapped on the way would fail the
    // comparison.
    written.title = "Line 1";
    written.subject = "Body shop";
    written.author = "Planner";
    written.keywords = "welding, paint";
    // The last two bytes are one letter in UTF-8 and must come back as the same two bytes.
    written.comments = "Second shift \xC3\xA4";
    written.lastAuthor = "batch";
    written.applicationName = "Quandrel Korvant 14";
    written.revision = 17;
    std::vector<unsigned char> bytes = written.encode();
    ASSERT_FALSE(bytes.empty());
    // The property-set stream begins with its byte-order mark.
    EXPECT_EQ(bytes[0], 0xFE);
    // The mark is the number 0xFFFE stored low byte first, hence FE before FF.
    EXPECT_EQ(bytes[1], 0xFF);
    std::optional<SummaryInformation> read = SummaryInformation::decode(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
}

TEST(SummaryInformation, EmptyTextsStayAway) {
    SummaryInformation written;
    written.applicationName = "Quandrel Korvant 14";
    written.revision = 1;
    std::optional<SummaryInformation> read = SummaryInformation::decode(written.encode());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
    // A text that was never set decodes as empty and does not make decode() fail.
    EXPECT_TRUE(read->title.empty());
}

TEST(SummaryInformation, BytesThatAreNoPropertySetAreRefused) {
    EXPECT_FALSE(SummaryInformation::decode({}).has_value());
    // These bytes are refused for their content, where the line above covers having none.
    EXPECT_FALSE(SummaryInformation::decode({'n', 'o', 't', ' ', 'a', ' ', 's', 'e', 't'}));
}

} // namespace
