#include "KorvantCore/registry/ClassFactory.h"

#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/ListFactory.h"
#include "tests/KorvantCore/registry/StartedNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Factories : public testing::Test {
protected:
    void SetUp() override { startNames(); }

    // The class name the creator stands for.
    template <class Creator, class... Arguments>
    static std::string creates(Creator creator, Arguments... arguments) {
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

TEST_F(Factories, ClassKeywordsAreFoundInAnyLetterCase) {
    EXPECT_EQ(creates(ClassFactory::find("comment"), 3), "Comment");
    EXPECT_EQ(TestClasses::created.mode, 3);
    EXPECT_EQ(creates(ClassFactory::find("COMMENT"), 3), "Comment");
    EXPECT_EQ(creates(ClassFactory::find("NwEnhancedDialog"), 3), "NwDialog");
    EXPECT_EQ(creates(ClassFactory::find("Comments"), 3), "none");
}

TEST_F(Factories, TheInternalClassListKnowsClassNamesExactly) {
    EXPECT_EQ(creates(ClassFactory::findInternalClass("NwDialog"), 2), "NwDialog");
    EXPECT_EQ(TestClasses::created.mode, 2);
    EXPECT_EQ(creates(ClassFactory::findInternalClass("NwEnhancedDialog"), 2), "none");
    EXPECT_EQ(creates(ClassFactory::findInternalClass("comment"), 2), "none");
    EXPECT_EQ(creates(ClassFactory::findInternalClass("Comment"), 2), "Comment");
}

TEST_F(Factories, SmallFactoriesCompareBytes) {
    EXPECT_EQ(creates(CarrierFactory::find("cross_carr"), nullptr), "CrossingCarrier");
    EXPECT_EQ(creates(CarrierFactory::find("Cross_carr"), nullptr), "none");
    EXPECT_EQ(creates(ElementFactory::find("pe_stack")), "PE_Stack");
    EXPECT_EQ(creates(ElementFactory::find("PE_STACK")), "none");
}

TEST_F(Factories, ListKindsAreFoundAsListsAndAsCarriers) {
    EXPECT_EQ(creates(ListFactory::find("list_2d"), nullptr), "Table");
    EXPECT_EQ(creates(CarrierFactory::find("list_2d"), nullptr), "Table");
    EXPECT_EQ(creates(ListFactory::find("cross_carr"), nullptr), "none");
}

} // namespace
