/*
 * Checks a list of names that finds a name by its text, counts references on the names' table
 * entries and grows in steps. Copying a list takes one more reference on each entry, and clearing
 * or destroying the copy returns it. The table of names is shared by the whole program, so the
 * tests compare counts with one read beforehand.
 */
#include "KorvantCore/attributes/NameList.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NameListTest : public testing::Test {
protected:
    // The program also runs model tests, whose classes join the one start of the core.
    static void SetUpTestSuite() { startObjectModel(); }
};

TEST_F(NameListTest, NamesMatchByTheirTextsLetterCaseAside) {
    NameList names;
    names.append("Drilling");
    names.append("Welding");
    EXPECT_EQ(names.count(), 2);
    EXPECT_EQ(names.indexOf("welding"), 1);
    EXPECT_EQ(names.indexOf("DRILLING"), 0);
    EXPECT_EQ(names.indexOf("Painting"), -1);
    EXPECT_LT(NameList::compare(names.at(0), names.at(1)), 0);
    EXPECT_EQ(NameList::compare(names.at(1), ZYQ_TableString("WELDING")), 0);
}

// Each list holds its own reference on every name; clearing lets them go.
TEST_F(NameListTest, ACopyHoldsEveryNameOnceMoreAndClearingLetsThemGo) {
    NameList names;
    names.append("Assembling");
    const ZYQ_TableStringEntry* entry = names.at(0).getEntry();
    const std::int32_t held = entry->getCount();
    {
        NameList copy(names);
        EXPECT_EQ(entry->getCount(), held + 1);
        EXPECT_EQ(copy.indexOf("assembling"), 0);
        copy.clear();
        EXPECT_EQ(copy.count(), 0);
        EXPECT_EQ(entry->getCount(), held);
        copy = names;
        EXPECT_EQ(entry->getCount(), held + 1);
    }
    // The copy's destructor gives its references back just as clear does.
    EXPECT_EQ(entry->getCount(), held);
}

TEST_F(NameListTest, AFullListGrowsByAnEighthAndFour) {
    NameList names;
    // A full list of capacity c grows to c + c/8 + 4 in whole numbers: 4 + 0 + 4 = 8, 8 + 1 + 4 =
    // 13, 13 + 1 + 4 = 18.
    const std::int32_t expected[] = {4, 8, 13, 18};
    std::int32_t filled = 0;
    for (std::int32_t capacity : expected) {
        while (names.count() < capacity)
            names.append(("name" + std::to_string(filled++)).c_str());
        EXPECT_EQ(names.capacity(), capacity);
    }
}

} // namespace
