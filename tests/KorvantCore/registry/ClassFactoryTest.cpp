/*
 * Checks how keywords lead to creators in the class, carrier, element and list factories and in
 * the hash beneath them. The fixture calls startNames() before each lookup test; creates() then
 * runs the creator found and reads the class name it left in the shared TestClasses::created. The
 * bucket tests need no registered names, as they work on the hash functions and on a hash of their
 * own.
 */
#include "KorvantCore/registry/ClassFactory.h"

#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/FactoryHash.h"
#include "KorvantCore/registry/ListFactory.h"
#include "tests/KorvantCore/registry/StartedNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Factories : public testing::Test {
protected:
    void SetUp() override { startNames(); }

    // The class name the creator stands for.
    template <class Creator, class... Arguments>
    static std::string creates(Creator creator, Arguments... arguments) {
        // A failed lookup gives a null creator, reported as "none". Otherwise the call overwrites
        // TestClasses::created, so the mode has to be read before the next creation.
        if (!creator)
            return "none";
        creator(arguments...);
        return TestClasses::created.className;
    }
};

TEST(FactoryBuckets, AsTheFactoriesHashTheirKeywords) {
    for (const char* comment : {"Comment", "comment", "COMMENT", "cOMMENT"})
        EXPECT_EQ(ClassFactory::bucketOf(comment), 13u) << comment;
    EXPECT_EQ(ClassFactory::bucketOf("NwEnhancedDialog"), 53u);
    EXPECT_EQ(CarrierFactory::bucketOf("cross_carr"), 10u);
    EXPECT_EQ(ElementFactory::bucketOf("pe_stack"), 14u);
    EXPECT_EQ(CarrierFactory::bucketOf("list_2d"), 16u);
    EXPECT_EQ(ListFactory::bucketOf("list_2d"), 16u);
}

// The two functions return different numbers so that they stay distinct and their addresses can be
// told apart.
int firstCreator() {
    return 1;
}

int laterCreator() {
    return 2;
}

TEST(FactoryBuckets, GrowByAQuarterPlusFourAndTheFirstEntryWins) {
    // With a single bucket, all entries land in bucket(0), whose capacity can be followed.
    FactoryHash<int (*)()> hash(1, CarrierFactory::byteHash, CarrierFactory::equalBytes);
    std::vector<std::size_t> capacities;
    for (std::uint32_t count = 1; count <= 16; ++count) {
        EXPECT_EQ(hash.add("same", count == 1 ? firstCreator : laterCreator), count);
        std::size_t capacity = hash.bucket(0).capacity();
        if (capacities.empty() || capacities.back() != capacity)
            capacities.push_back(capacity);
    }
    // Each step adds a quarter, rounded down, plus 4: 0 to 4, 4+1+4 = 9, 9+2+4 = 15, 15+3+4 = 22.
    // The sixteenth entry forces the last one.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{4, 9, 15, 22}));
    EXPECT_EQ(hash.find("same"), firstCreator);
    EXPECT_EQ(hash.find("Same"), nullptr);
}

TEST_F(Factories, ClassKeywordsAreFoundInAnyLetterCase) {
    EXPECT_EQ(creates(ClassFactory::find("testnote"), 3), "TestNote");
    EXPECT_EQ(TestClasses::created.mode, 3);
    EXPECT_EQ(creates(ClassFactory::find("TESTNOTE"), 3), "TestNote");
    // Keyword and class name may differ; the internal list below knows just the class name.
    EXPECT_EQ(creates(ClassFactory::find("TestEnhancedDialog"), 3), "NwDialog");
    EXPECT_EQ(creates(ClassFactory::find("TestNotes"), 3), "none");
}

TEST_F(Factories, TheInternalClassListKnowsClassNamesExactly) {
    EXPECT_EQ(creates(ClassFactory::findInternalClass("NwDialog"), 2), "NwDialog");
    EXPECT_EQ(TestClasses::created.mode, 2);
    EXPECT_EQ(creates(ClassFactory::findInternalClass("TestEnhancedDialog"), 2), "none");
    EXPECT_EQ(creates(ClassFactory::findInternalClass("testnote"), 2), "none");
    EXPECT_EQ(creates(ClassFactory::findInternalClass("TestNote"), 2), "TestNote");
}

TEST_F(Factories, SmallFactoriesCompareBytes) {
    EXPECT_EQ(creates(CarrierFactory::find("test_carr"), nullptr), "CrossingCarrier");
    EXPECT_EQ(creates(CarrierFactory::find("Test_carr"), nullptr), "none");
    EXPECT_EQ(creates(ElementFactory::find("test_stack")), "PE_Stack");
    EXPECT_EQ(creates(ElementFactory::find("TEST_STACK")), "none");
}

TEST_F(Factories, ListKindsAreFoundAsListsAndAsCarriers) {
    EXPECT_EQ(creates(ListFactory::find("test_2d"), nullptr), "Table");
    EXPECT_EQ(creates(CarrierFactory::find("test_2d"), nullptr), "Table");
    // The sharing goes one way: carriers include the list kinds, lists do not include other
    // carriers.
    EXPECT_EQ(creates(ListFactory::find("test_carr"), nullptr), "none");
}

} // namespace
