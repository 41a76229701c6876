#include "KorvantCore/registry/MemberList.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const MemberTable& arrays = MethodLanguageStatics::arrayMembers;

// The array members' table is registered when the core starts.
class MemberLists : public testing::Test {
protected:
    void SetUp() override { startNames(); }
};

std::vector<std::string> names(const MemberList& list) {
    std::vector<std::string> made;
    for (const MemberRow* row : list.rows())
        made.emplace_back(row->name);
    return made;
}

// Sets the list settings for one collection and puts them back.
std::unique_ptr<MemberList> collect(const MemberTable& table, std::int32_t language,
                                    std::int32_t writableOnly = 0) {
    memberListLanguage = language;
    memberListWritableOnly = writableOnly;
    auto list = table.collectVisibleMembers();
    memberListLanguage = memberEnglish;
    memberListWritableOnly = 0;
    return list;
}

TEST_F(MemberLists, CollectingTakesTheLanguageAndBothLanguages) {
    std::vector<std::string> english = names(*collect(arrays, memberEnglish));
    EXPECT_EQ(english.size(), 19u);
    EXPECT_EQ(english.front(), "append");
    EXPECT_NE(std::find(english.begin(), english.end(), "Dim"), english.end());
    EXPECT_EQ(std::find(english.begin(), english.end(), "XDim"), english.end());
    EXPECT_EQ(std::find(english.begin(), english.end(), "finde"), english.end());
    EXPECT_EQ(std::find(english.begin(), english.end(), "anhängen"), english.end());

    std::vector<std::string> german = names(*collect(arrays, memberGerman));
    EXPECT_EQ(german.size(), 19u);
    EXPECT_EQ(german.front(), "anhängen");

    // Every flag, hidden and outdated names included.
    EXPECT_EQ(collect(arrays, memberBothLanguages)->count(), 32u);
    // Only what can be assigned: X, Y and Z.
    EXPECT_EQ(names(*collect(arrays, memberEnglish, 1)), (std::vector<std::string>{"X", "Y", "Z"}));
}

MemberRow value(std::int32_t id, const char* name, std::uint8_t type = dtInteger) {
    return MemberRow{id,          name,           memberEnglish,   type,  {},       0, 0, 0,
                     memberValue, memberStandard, categoryGeneral, false, {nullptr}};
}

TEST_F(MemberLists, MergingKeepsTheFirstRowOfANameAndLeavesHiddenNamesOut) {
    MemberRow own[] = {value(1, "Name"), value(2, "Speed")};
    MemberRow base[] = {value(1, "name"), value(2, "Label"), value(3, "Hidden"), value(4, "Color")};
    const char* const hidden[] = {"HIDDEN", nullptr};
    MemberList list(hidden);
    for (const MemberRow& row : own)
        list.append(&row);
    auto other = std::make_unique<MemberList>();
    for (const MemberRow& row : base)
        other->append(&row);
    list.mergeAndFree(other);
    EXPECT_EQ(other, nullptr);
    // The other list goes from its last row to its first.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Name", "Speed", "Color", "Label"}));
    EXPECT_EQ(list.at(0), &own[0]);
}

TEST_F(MemberLists, SortedMergeIgnoresHiddenNames) {
    MemberRow own[] = {value(1, "b"), value(2, "a")};
    MemberRow base[] = {value(1, "C"), value(2, "A"), value(3, "hidden")};
    const char* const hidden[] = {"hidden", nullptr};
    MemberList list(hidden);
    list.append(&own[0]);
    list.append(&own[1]);
    auto other = std::make_unique<MemberList>();
    for (const MemberRow& row : base)
        other->append(&row);
    list.mergeSorted(other);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "C", "hidden"}));
}

TEST_F(MemberLists, RemovingIntersectingCopyingAndFinding) {
    MemberList list;
    arrays.appendRowById(11, list);
    arrays.appendRowById(1, list);
    arrays.appendRowById(16, list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"find", "append", "min"}));

    MemberRow other[] = {value(1, "MIN", dtReal), value(2, "find", dtReal)};
    MemberList common;
    common.append(&other[0]);
    common.append(&other[1]);
    MemberList kept = list;
    kept.keepCommon(common);
    // "find" has another result type.
    EXPECT_EQ(names(kept), (std::vector<std::string>{"min"}));

    EXPECT_EQ(names(*list.copyReversed()), (std::vector<std::string>{"min", "append", "find"}));
    list.removeById(arrays, 11);
    EXPECT_EQ(names(list), (std::vector<std::string>{"min", "append"}));
    // Only a row of the table itself goes; another table's row of the same id stays.
    MemberRow foreign = value(1, "append");
    list.append(&foreign);
    list.removeById(arrays, 1);
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(1), &foreign);
    EXPECT_EQ(list.findByName("APPEND"), &foreign);
    EXPECT_EQ(list.findByName("absent"), nullptr);
}

TEST(MemberNames, ByIdInALanguageWithEnglishFallback) {
    EXPECT_STREQ(arrays.nameById(5, memberGerman), "löschen");
    EXPECT_STREQ(arrays.nameById(5, memberEnglish), "delete");
    EXPECT_STREQ(arrays.nameById(3, memberGerman), "Dim");
    EXPECT_STREQ(arrays.nameById(5, 99), "delete");
    EXPECT_EQ(arrays.nameById(40, memberEnglish), nullptr);
    {
        ScopedSetting german(modelLanguage, memberGerman);
        EXPECT_STREQ(arrays.nameInModelLanguage(19), "sortieren");
        EXPECT_EQ(arrays.qualifiedMemberName(".Models.Frame.Data", 1),
                  ".Models.Frame.Data.anhängen");
    }
    EXPECT_EQ(arrays.qualifiedMemberName(".Models.Frame.Data", 1), ".Models.Frame.Data.append");
    EXPECT_EQ(arrays.qualifiedMemberName(".Models", 77), ".Models");
}

TEST(MemberNames, DisplayOrderSortsUmlautsWithTheirLetters) {
    std::vector<std::string> texts = {"Zeit", "\303\226ffnen", "oben"};
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return compareNamesForDisplay(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"oben", "\303\226ffnen", "Zeit"}));
    EXPECT_EQ(compareNamesForDisplay("Stra\303\237e", "Strasse"), 1);
    EXPECT_EQ(compareNamesForDisplay("Strasse", "Stra\303\237e"), -1);
    EXPECT_LT(compareNamesForDisplay("Stra\303\237e", "Strat"), 0);
    EXPECT_EQ(compareNamesForDisplay("ABC", "abc"), 0);
    EXPECT_LT(compareNamesForDisplay("ab", "abc"), 0);
}

} // namespace
