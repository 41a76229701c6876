#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include "KorvantCore/registry/InternedNameTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/NameCompare.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/support/ExactText.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t buckets = InternedNameTable::bucketCount;

struct HashCase {
    const char* label;
    const char* text;
    std::uint32_t expected;
};

void PrintTo(const HashCase& c, std::ostream* out) {
    *out << c.label;
}

class NameHash : public testing::TestWithParam<HashCase> {};

// The text lies on the heap in exactly its bytes: the sanitizer sees a read behind it.
TEST_P(NameHash, FollowsTheRuleOfTheTable) {
    ExactText text(GetParam().text);
    EXPECT_EQ(ZYQ_TableStringEntry::hashName(text.get()), GetParam().expected);
}

// Two ASCII characters enter unreduced, every further character after a reduction; a two-byte
// character enters folded, a three-byte one as its first two bytes' bits plus its third byte, a
// four-byte one plus its third and fourth bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameHash,
    testing::Values(HashCase{"Empty", "", 0}, HashCase{"One", "a", 'a'},
                    HashCase{"Two", "ab", 'a' * 128 + 'b'},
                    HashCase{"TwoCapitals", "AB", 'a' * 128 + 'b'},
                    HashCase{"Three", "abc", (('a' * 128 + 'b') * 128 + 'c') % buckets},
                    HashCase{"TwoByteFirst", "\303\251", 0xE9},
                    HashCase{"TwoByteCapitalFirst", "\303\211", 0xE9},
                    HashCase{"AsciiThenTwoByte", "a\303\211", ('a' * 128 + 0xE9) % buckets},
                    HashCase{"ThreeByte", "\342\202\254", (2 << 6 | 2) + 0xAC},
                    HashCase{"CapitalThetaUnfolded", "\316\230", 0x398},
                    HashCase{"FourByte", "\xF0\x9F\x98\x80", (16 << 6 | 0x1F) + 0x98 + 0x80},
                    HashCase{"FourByteThenAscii", "\xF0\x9F\x98\x80S",
                             (((16 << 6 | 0x1F) + 0x98 + 0x80) * 128 + 's') % buckets},
                    HashCase{"CutShort", "a\303", ('a' * 128 + 0xE0) % buckets},
                    HashCase{"CutThreeByte", "\xE2\x82", 2 << 6 | 2},
                    HashCase{"CutFourByteAfterTwo", "\xF0\x9F", 16 << 6 | 0x1F},
                    HashCase{"CutFourByteAfterThree", "\xF0\x9F\x98", (16 << 6 | 0x1F) + 0x98}),
    ParamName<&HashCase::label>());

TEST(NameHash, NamesThatCompareEqualHashAlike) {
    const char* pairs[][2] = {{"Frame", "FRAME"},
                              {"\303\234ber", "\303\274ber"},
                              {"\316\243\316\243", "\317\203\317\203"},
                              {"x\342\202\254y", "X\342\202\254Y"},
                              {"\xF0\x9F\x98\x80Station", "\xF0\x9F\x98\x80station"},
                              {"longer_name_with_digits_123", "LONGER_Name_with_DIGITS_123"}};
    for (const auto& pair : pairs) {
        ASSERT_EQ(compareNamesNoCase(pair[0], pair[1]), 0);
        EXPECT_EQ(ZYQ_TableStringEntry::hashName(pair[0]), ZYQ_TableStringEntry::hashName(pair[1]))
            << pair[0];
    }
}

class TableStringEntry : public testing::Test {
protected:
    void SetUp() override { startNames(); }
};

TEST_F(TableStringEntry, InternCountsReferencesAndFindTakesNone) {
    ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::intern("CountProbe");
    EXPECT_EQ(entry->getCount(), 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry) % 16, 0u);
    EXPECT_EQ(ZYQ_TableStringEntry::intern("countprobe"), entry);
    EXPECT_EQ(ZYQ_TableStringEntry::find("COUNTprobe"), entry);
    EXPECT_EQ(entry->getCount(), 2);
    EXPECT_STREQ(entry->getText(), "CountProbe");
    entry->release();
    entry->release();
    EXPECT_EQ(ZYQ_TableStringEntry::find("CountProbe"), nullptr);
}

TEST_F(TableStringEntry, EntriesOfTheBuildAreInsertedAsTheyAre) {
    ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::newEntry();
    EXPECT_EQ(entry->getCount(), 0);
    EXPECT_EQ(entry->getText(), nullptr);
    static const char memberName[] = "PermanentProbe";
    entry->initPermanent(memberName);
    ZYQ_TableStringEntry::insert(entry);
    EXPECT_EQ(ZYQ_TableStringEntry::find("permanentprobe"), entry);
    ZYQ_TableString handle("PERMANENTPROBE");
    EXPECT_EQ(handle.getEntry(), entry);
    EXPECT_EQ(handle.getText(), memberName);
}

// Names of one bucket of the global table that is empty now.
std::vector<std::string> namesOfOneEmptyBucket(std::size_t count) {
    std::map<std::uint32_t, std::vector<std::string>> byBucket;
    const InternedNameTable& table = ZYQ_TableStringEntry::table();
    for (int i = 0;; ++i) {
        std::string name = "bucketProbe" + std::to_string(i);
        std::uint32_t bucket = ZYQ_TableStringEntry::hashName(name.c_str());
        if (table.size(bucket) != 0)
            continue;
        std::vector<std::string>& names = byBucket[bucket];
        names.push_back(name);
        if (names.size() == count)
            return names;
    }
}

TEST_F(TableStringEntry, BucketsOverflowAndCloseTheirGaps) {
    std::vector<std::string> names = namesOfOneEmptyBucket(5);
    std::uint32_t bucket = ZYQ_TableStringEntry::hashName(names[0].c_str());
    const InternedNameTable& table = ZYQ_TableStringEntry::table();
    std::list<ZYQ_TableString> handles;
    for (const std::string& name : names)
        handles.emplace_back(name.c_str());
    ASSERT_EQ(table.size(bucket), 5);
    EXPECT_EQ(table.overflowCapacity(bucket), InternedNameTable::overflowGrowth);
    std::vector<ZYQ_TableStringEntry*> entries;
    for (const ZYQ_TableString& handle : handles)
        entries.push_back(handle.getEntry());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(table.at(bucket, i), entries[i]);

    // The second inline slot's name goes: the last overflow slot moves into its place.
    handles.erase(std::next(handles.begin()));
    ASSERT_EQ(table.size(bucket), 4);
    EXPECT_EQ(table.at(bucket, 1), entries[4]);
    EXPECT_EQ(table.at(bucket, 3), entries[3]);
    for (const std::string& name : names) {
        ZYQ_TableStringEntry* found = ZYQ_TableStringEntry::find(name.c_str());
        EXPECT_EQ(found == nullptr, name == names[1]) << name;
    }

    handles.clear();
    EXPECT_EQ(table.size(bucket), 0);
    EXPECT_EQ(table.overflowCapacity(bucket), InternedNameTable::overflowGrowth);
    ZYQ_TableStringEntry::compact();
    EXPECT_EQ(table.overflowCapacity(bucket), 0);
}

} // namespace
