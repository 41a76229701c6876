#include "KorvantCore/startup/CoreRegistration.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/Object.h"
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/registry/ComparisonTextPool.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ModelComparisonData.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/registry/StartedNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

class Registration : public testing::Test {
protected:
    void SetUp() override { startNames(); }
};

unsigned bits(const XQHRuntimeClass& record) {
    return static_cast<unsigned>(std::popcount(record.mask));
}

TEST_F(Registration, ChildrenTakeAsManyBitsAsTheirNumberNeeds) {
    const unsigned expected[] = {1, 2, 3, 4};
    for (int p = 0; p < TestClasses::parentCount; ++p) {
        const XQHRuntimeClass& parent = TestClasses::parents[p];
        std::set<std::uint32_t> codes;
        for (int c = 0; c < TestClasses::childCounts[p]; ++c) {
            const XQHRuntimeClass& child = TestClasses::children[TestClasses::firstChild(p) + c];
            EXPECT_EQ(bits(child), bits(parent) + expected[p]) << parent.name;
            EXPECT_TRUE(child.isKindOf(&parent));
            EXPECT_FALSE(parent.isKindOf(&child));
            codes.insert(child.id);
        }
        // Every child has a code of its own, none equal to the parent's.
        EXPECT_EQ(codes.size(), static_cast<std::size_t>(TestClasses::childCounts[p]));
        EXPECT_EQ(codes.count(parent.id), 0u);
    }
}

TEST_F(Registration, TheMaskTestAgreesWithTheWalkUpTheParents) {
    std::vector<const XQHRuntimeClass*> records = {&Object::myXQHRuntimeClass,
                                                   &OLObject::myXQHRuntimeClass};
    for (const ClassRegistration* registration : CoreRegistration::registered())
        if (registration->record)
            records.push_back(registration->record);
    ASSERT_GE(records.size(), 2u + 1 + 4 + 19);
    for (const XQHRuntimeClass* a : records)
        for (const XQHRuntimeClass* b : records)
            EXPECT_EQ(a->isKindOf(b), a->isKindOf_(b)) << a->name << " / " << b->name;
}

TEST_F(Registration, NumbersFollowTheListAndKeptNumbersFormMemberIds) {
    // The base library's classes hold 1 and 2 and the core's classes follow; then comes the
    // test program's frame, then the table without a record.
    std::int32_t core = 0;
    for (const ClassRegistration& registration : CoreRegistration::coreList())
        core += registration.takesClassNumber();
    EXPECT_EQ(TestClasses::frameNumber, 3 + core);
    EXPECT_EQ(TestClasses::calendarNumber, 4 + core);
    EXPECT_EQ(uniqueClassIdCounter, 4 + 4 + 19 + core);
    std::size_t coreCount = CoreRegistration::coreList().size();
    ASSERT_GT(CoreRegistration::registered().size(), coreCount);
    EXPECT_EQ(CoreRegistration::registered()[0], &CoreRegistration::coreList()[0]);
    EXPECT_EQ(CoreRegistration::registered()[coreCount]->classNumber, &TestClasses::frameNumber);
}

TEST_F(Registration, TablesHoldTheRowsTheyWereGiven) {
    EXPECT_EQ(MethodLanguageStatics::arrayMembers.rowCount(), 32u);
    EXPECT_EQ(MethodLanguageStatics::interpreterKeywords.rowCount(), 11);
    EXPECT_EQ(MethodLanguageStatics::frameKeywords.rowCount(), 16);
    EXPECT_EQ(ModelComparisonData::settingsKeywords.rowCount(), 12);
    EXPECT_EQ(KeywordHash::newSyntax().size(), 61u);
    // Tables are listed in the order of the core's list.
    auto firstTable =
        std::find_if(CoreRegistration::coreList().begin(), CoreRegistration::coreList().end(),
                     [](const ClassRegistration& r) { return r.members; });
    EXPECT_EQ(MemberTable::tableList()[0], firstTable->members);
    EXPECT_NE(std::find(MemberTable::tableList().begin(), MemberTable::tableList().end(),
                        &MethodLanguageStatics::arrayMembers),
              MemberTable::tableList().end());
}

TEST_F(Registration, InterpreterAndComparisonKeywords) {
    EXPECT_EQ(MethodLanguageStatics::interpreterKeywords.find("-"), 1);
    EXPECT_EQ(MethodLanguageStatics::interpreterKeywords.find("platform32"), 11);
    EXPECT_EQ(MethodLanguageStatics::frameKeywords.find("@"), 5);
    EXPECT_EQ(MethodLanguageStatics::frameKeywords.find("?"), 6);
    EXPECT_EQ(MethodLanguageStatics::frameKeywords.find("deletedcore"), 16);
    EXPECT_EQ(ModelComparisonData::settingsKeywords.find("RootFolder"), 4);
    EXPECT_EQ(ModelComparisonData::settingsKeywords.find("hostaccesslist"), 12);
}

TEST_F(Registration, PseudoNamesAreInternedAndCompareByIdentity) {
    const ZYQ_TableString* names[] = {
        &MethodLanguageStatics::selfName,         &MethodLanguageStatics::callerName,
        &MethodLanguageStatics::unitName,         &MethodLanguageStatics::rootName,
        &MethodLanguageStatics::absolutePathName, &MethodLanguageStatics::upName,
        &MethodLanguageStatics::unitPositionName};
    const char* texts[] = {"SELF", "?", "@", "Root", ".", "~", ":"};
    std::set<const ZYQ_TableStringEntry*> entries;
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(names[i]->getEntry(), &ZYQ_TableStringEntry::placeholder);
        ZYQ_TableString same(texts[i]);
        EXPECT_EQ(same, *names[i]) << texts[i];
        EXPECT_EQ(ZYQ_TableStringEntry::find(texts[i]), names[i]->getEntry());
        entries.insert(names[i]->getEntry());
    }
    EXPECT_EQ(entries.size(), 7u);
    EXPECT_FALSE(MethodLanguageStatics::rootName == MethodLanguageStatics::rootFolderName);
    // The German spelling of "unshare" is a name of its own.
    EXPECT_STREQ(MethodLanguageStatics::unshareGermanName.getText(), "hebeGemeinsameVerwendungAuf");
}

TEST(MethodLanguageValues, ConstantsAndNegation) {
    const TransientObject& yes = MethodLanguageStatics::trueValue;
    const TransientObject& no = MethodLanguageStatics::falseValue;
    EXPECT_EQ(yes.getKind(), TransientObject::kindBoolean);
    EXPECT_EQ(yes.getInteger(), 1);
    EXPECT_EQ(no.getInteger(), 0);
    EXPECT_EQ(MethodLanguageStatics::negate(&yes), &no);
    EXPECT_EQ(MethodLanguageStatics::negate(&no), &yes);
    EXPECT_EQ(MethodLanguageStatics::piValue.getKind(), TransientObject::kindReal);
    EXPECT_EQ(MethodLanguageStatics::piValue.getNumber(), std::numbers::pi);
}

TEST_F(Registration, ReservedWordsAreFoundInAnyLetterCaseInTheirBucket) {
    const KeywordHash& words = KeywordHash::newSyntax();
    ASSERT_NE(words.find("WaitExpired"), nullptr);
    EXPECT_EQ(words.find("waitexpired")->token, 336);
    EXPECT_EQ(words.find("local")->token, 271);
    EXPECT_EQ(words.find("VAR")->token, 271);
    EXPECT_EQ(words.find("selfish"), nullptr);
    EXPECT_EQ(KeywordHash::bucketOf("div"), static_cast<std::uint32_t>(('d' + 'i' + 'v') & 31));
    EXPECT_EQ(KeywordHash::bucketOf("DIV"), KeywordHash::bucketOf("div"));
}

TEST(ComparisonTextPool, LongTextsGetAllocationsOfTheirOwn) {
    ComparisonTextPool pool;
    std::string small(100, 's');
    EXPECT_EQ(std::string(pool.copy(small.c_str())), small);
    EXPECT_EQ(pool.pieceCount(), 1u);
    EXPECT_EQ(pool.roomLeft(), 8192u - 101);
    // More than 200 bytes free: a text that does not fit gets its own allocation.
    std::string fill(7800, 'f');
    pool.copy(fill.c_str());
    EXPECT_EQ(pool.roomLeft(), 8192u - 101 - 7801);
    std::string longer(8191, 'l');
    EXPECT_EQ(std::string(pool.copy(longer.c_str())), longer);
    EXPECT_EQ(pool.pieceCount(), 2u);
    EXPECT_EQ(pool.roomLeft(), 290u);
    // 200 or fewer free: a text of 8191 characters starts a new block and fills it.
    pool.copy(small.c_str());
    EXPECT_EQ(pool.roomLeft(), 189u);
    pool.copy(longer.c_str());
    EXPECT_EQ(pool.pieceCount(), 3u);
    EXPECT_EQ(pool.roomLeft(), 0u);
    // 8192 characters never fit a block.
    std::string longest(8192, 'x');
    EXPECT_EQ(std::string(pool.copy(longest.c_str())), longest);
    EXPECT_EQ(pool.pieceCount(), 4u);
    EXPECT_EQ(pool.roomLeft(), 0u);
    pool.clear();
    EXPECT_EQ(pool.pieceCount(), 0u);
}

} // namespace
