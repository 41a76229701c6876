/*
 * Pins down how the name hash picks a bucket, matches items and counts references to names. An
 * item pairs an interned name entry with a value pointer, and the entry's address selects the
 * bucket, so the tests look items up by entry and not by text. A new hash has one bucket; resize
 * picks a power of two and drops the items, so it belongs before the first add. Names held by the
 * tests keep one reference of their own, against which the hash's references are counted.
 */
#include "KorvantCore/objects/TableStringHash.h"

#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class NameHash : public testing::Test {
protected:
    // Names are interned once the core has started; the program's other tests start it the
    // same way, in whatever order they run.
    void SetUp() override { startObjectModel(); }

    // Looks only in the bucket that the name selects, so an item filed in a wrong bucket counts as
    // missing. Name and value are both compared as pointers.
    static bool holds(const TableStringHash& hash, const ZYQ_TableString& name, const void* value) {
        for (const TableStringHash::Item& item : hash.bucketOf(name.getEntry()))
            if (item.name == name.getEntry() && item.value == value)
                return true;
        return false;
    }

    // Only the addresses matter: they serve as distinct value pointers, and the numbers in them
    // are not read.
    int values[8] = {};
};

struct ResizeCase {
    std::int32_t expected;
    std::uint64_t buckets;
};

class NameHashResize : public NameHash, public testing::WithParamInterface<ResizeCase> {};

TEST_P(NameHashResize, TakesTheSmallestPowerOfTwoAboveTheExpectedCount) {
    TableStringHash hash;
    hash.resize(GetParam().expected);
    EXPECT_EQ(hash.bucketCount(), GetParam().buckets);
}

// The bucket count lies strictly above the expected count: 3 gives 4, but 4 gives 8. It does not
// fall below 2, so 0 and the negative count -3 give 2 as well.
INSTANTIATE_TEST_SUITE_P(Cases, NameHashResize,
                         testing::Values(ResizeCase{-3, 2}, ResizeCase{0, 2}, ResizeCase{1, 2},
                                         ResizeCase{2, 4}, ResizeCase{3, 4}, ResizeCase{4, 8},
                                         ResizeCase{15, 16}, ResizeCase{16, 32},
                                         ResizeCase{1023, 1024}, ResizeCase{1024, 2048}));

TEST_F(NameHash, ANewHashHoldsEverythingInItsOneBucket) {
    TableStringHash hash;
    EXPECT_EQ(hash.bucketCount(), 1u);
    std::vector<ZYQ_TableString> names;
    for (int i = 0; i < 8; ++i)
        names.emplace_back(("oneBucket" + std::to_string(i)).c_str());
    for (int i = 0; i < 8; ++i)
        hash.add(names[i].getEntry(), &values[i]);
    // With a single bucket, asking by the first name shows the items of all eight.
    EXPECT_EQ(hash.bucketOf(names[0].getEntry()).size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(holds(hash, names[i], &values[i]));
}

TEST_F(NameHash, TheEntryAddressSelectsTheBucket) {
    TableStringHash hash(8);
    ZYQ_TableString name("addressProbe");
    hash.add(name.getEntry(), &values[0]);
    // Bits 4 to 6 of the address are the bucket number: an address ending in 0xb0 gives 11 after
    // the shift and 3 after the mask.
    auto bucket = reinterpret_cast<std::uintptr_t>(name.getEntry()) >> 4 & 7;
    std::size_t found = 0;
    for (std::uintptr_t b = 0; b < 8; ++b) {
        // An address with bucket b: the entry's own bits from bit 4 up replaced.
        auto* probe = reinterpret_cast<const ZYQ_TableStringEntry*>(
            (reinterpret_cast<std::uintptr_t>(name.getEntry()) & ~std::uintptr_t{0x70}) | b << 4);
        // bucketOf has to work from the address alone, because seven of the eight probes do not
        // point at an entry.
        found += hash.bucketOf(probe).size();
        EXPECT_EQ(hash.bucketOf(probe).size(), b == bucket ? 1u : 0u);
    }
    EXPECT_EQ(found, 1u);
}

TEST_F(NameHash, TheSameNameTwiceKeepsTheOtherValue) {
    TableStringHash hash;
    ZYQ_TableString name("twiceProbe");
    hash.add(name.getEntry(), &values[0]);
    hash.add(name.getEntry(), &values[1]);
    EXPECT_TRUE(hash.remove(name.getEntry(), &values[0]));
    EXPECT_FALSE(holds(hash, name, &values[0]));
    EXPECT_TRUE(holds(hash, name, &values[1]));
    // A second removal of the same pair finds nothing and must leave the item with the other value
    // in place.
    EXPECT_FALSE(hash.remove(name.getEntry(), &values[0]));
    EXPECT_EQ(hash.bucketOf(name.getEntry()).size(), 1u);
}

TEST_F(NameHash, RemovalMatchesTheNameAsWellAsTheValue) {
    TableStringHash hash;
    ZYQ_TableString oldName("renamedFrom");
    ZYQ_TableString newName("renamedTo");
    hash.add(oldName.getEntry(), &values[0]);
    // One value now stands under two names in the same bucket, so a removal that went by the value
    // alone could take the wrong item.
    hash.add(newName.getEntry(), &values[0]);
    EXPECT_TRUE(hash.remove(oldName.getEntry(), &values[0]));
    EXPECT_TRUE(holds(hash, newName, &values[0]));
    EXPECT_FALSE(holds(hash, oldName, &values[0]));
    EXPECT_FALSE(hash.remove(oldName.getEntry(), &values[0]));
}

TEST_F(NameHash, ItemsHoldOneReferenceEach) {
    ZYQ_TableString name("referenceProbe");
    {
        TableStringHash hash(4);
        hash.add(name.getEntry(), &values[0]);
        hash.add(name.getEntry(), &values[1]);
        // One reference is held by name and one by each of the two items.
        EXPECT_EQ(name.getEntry()->getCount(), 3);
        hash.remove(name.getEntry(), &values[1]);
        EXPECT_EQ(name.getEntry()->getCount(), 2);
        // By text: the hash ends up with exactly one new reference.
        hash.add("REFERENCEPROBE", &values[2]);
        EXPECT_EQ(name.getEntry()->getCount(), 3);
        EXPECT_TRUE(holds(hash, name, &values[2]));
    }
    // The hash is gone and has released its two remaining items, which leaves the reference of
    // name.
    EXPECT_EQ(name.getEntry()->getCount(), 1);
}

TEST_F(NameHash, AddingByTextInternsTheName) {
    TableStringHash hash;
    hash.add("onlyInTheHash", &values[0]);
    // The lookup ignores case: the lower-case text finds the entry interned with capitals.
    ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find("onlyinthehash");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getCount(), 1);
    // The item held the last reference, so its removal takes the entry out of the name table as
    // well; entry is not followed after this.
    EXPECT_TRUE(hash.remove(entry, &values[0]));
    EXPECT_EQ(ZYQ_TableStringEntry::find("onlyInTheHash"), nullptr);
}

TEST_F(NameHash, ResizeEmptiesTheHashAndReleasesItsNames) {
    TableStringHash hash;
    std::vector<ZYQ_TableString> names;
    for (int i = 0; i < 5; ++i)
        names.emplace_back(("resizeProbe" + std::to_string(i)).c_str());
    for (int i = 0; i < 5; ++i)
        hash.add(names[i].getEntry(), &values[i]);
    // More than 5 buckets are needed, so 8 are made, and the five items are not carried over.
    hash.resize(5);
    EXPECT_EQ(hash.bucketCount(), 8u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(hash.bucketOf(names[i].getEntry()).empty());
        // The reference left is the one held in names.
        EXPECT_EQ(names[i].getEntry()->getCount(), 1);
    }
    EXPECT_FALSE(hash.remove(names[0].getEntry(), &values[0]));
}

} // namespace
