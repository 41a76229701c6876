#include "KorvantCore/registry/OutdatedNameIndex.h"

#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/util/NameCompare.h"
#include "tests/KorvantCore/registry/StartedNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class OutdatedNames : public testing::Test {
protected:
    void SetUp() override {
        startNames();
        index.build();
    }

    const OutdatedNameIndex::Item* item(const char* name) {
        ZYQ_TableString handle(name);
        return index.find(handle.getEntry());
    }

    OutdatedNameIndex index;
};

TEST_F(OutdatedNames, AnOutdatedNameFindsItsRow) {
    const OutdatedNameIndex::Item* finde = item("FINDE");
    ASSERT_NE(finde, nullptr);
    EXPECT_STREQ(finde->row->name, "finde");
    EXPECT_EQ(finde->row->owningTable(), &MethodLanguageStatics::arrayMembers);
    EXPECT_TRUE(finde->ambiguities.empty());
    EXPECT_EQ(item("find"), nullptr);
}

TEST_F(OutdatedNames, TablesThatReplacedANameDifferentlyMakeItAmbiguous) {
    // "Breit" stood for "Color" in the label and for "Width" in the part.
    const OutdatedNameIndex::Item* breit = item("breit");
    ASSERT_NE(breit, nullptr);
    std::vector<std::string> meant;
    for (const MemberRow* row : breit->ambiguities)
        meant.emplace_back(row->name);
    EXPECT_EQ(meant, (std::vector<std::string>{"Breit", "Width"}));
    EXPECT_EQ(breit->ambiguities[0]->owningTable(), &TestClasses::labelMembers);
    EXPECT_EQ(breit->ambiguities[1]->owningTable(), &TestClasses::partMembers);
}

TEST_F(OutdatedNames, NamesThatAreCurrentSomewhereAreLeftOut) {
    // The frame's outdated "Farbe" is the label's current German name.
    EXPECT_EQ(item("Farbe"), nullptr);
    // Every registered table counts: the outdated names, letter case aside, that no table
    // carries as a current name.
    std::set<std::string> current;
    std::set<std::string> outdated;
    auto folded = [](const char* name) {
        std::string text = name;
        toLowerUtf8InPlace(text.data());
        return text;
    };
    for (const MemberTable* table : MemberTable::tableList())
        for (const MemberRow* row = table->getRows(); !row->isEnd(); ++row)
            (row->language == memberOutdated ? outdated : current).insert(folded(row->name));
    std::size_t expected = 0;
    for (const std::string& name : outdated)
        expected += current.count(name) == 0;
    EXPECT_EQ(index.size(), expected);
}

} // namespace
