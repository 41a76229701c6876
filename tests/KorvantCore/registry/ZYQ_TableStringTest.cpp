#include "KorvantCore/registry/ZYQ_TableString.h"

#include "KorvantCore/registry/EntryBlockList.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Handles set up by static initialisers, as the core's own are.
ZYQ_TableString queuedSelf(ZYQ_TableString::queued, "self");
ZYQ_TableString queuedSelfCapitals(ZYQ_TableString::queued, "SELF");
ZYQ_TableString queuedRoot(ZYQ_TableString::queued, "root");
ZYQ_TableString queuedRootAgain(ZYQ_TableString::queued, "root");
ZYQ_TableString queuedEmpty(ZYQ_TableString::queued, "");
// More than the queue's first capacity of 16.
ZYQ_TableString queuedMany[] = {
    {ZYQ_TableString::queued, "queued00"}, {ZYQ_TableString::queued, "queued01"},
    {ZYQ_TableString::queued, "queued02"}, {ZYQ_TableString::queued, "queued03"},
    {ZYQ_TableString::queued, "queued04"}, {ZYQ_TableString::queued, "queued05"},
    {ZYQ_TableString::queued, "queued06"}, {ZYQ_TableString::queued, "queued07"},
    {ZYQ_TableString::queued, "queued08"}, {ZYQ_TableString::queued, "queued09"},
    {ZYQ_TableString::queued, "queued10"}, {ZYQ_TableString::queued, "queued11"},
    {ZYQ_TableString::queued, "queued12"}, {ZYQ_TableString::queued, "queued13"},
    {ZYQ_TableString::queued, "queued14"}, {ZYQ_TableString::queued, "queued15"},
    {ZYQ_TableString::queued, "queued16"}, {ZYQ_TableString::queued, "queued17"},
    {ZYQ_TableString::queued, "queued18"}, {ZYQ_TableString::queued, "queued19"},
};

// What the handles looked like while the test program loaded.
struct LoadTimeView {
    bool stillLoading;
    bool allOnPlaceholder;
};

const LoadTimeView atLoad = [] {
    bool allOnPlaceholder = true;
    for (const ZYQ_TableString* handle :
         {&queuedSelf, &queuedSelfCapitals, &queuedRoot, &queuedRootAgain, &queuedEmpty})
        allOnPlaceholder &= handle->getEntry() == &ZYQ_TableStringEntry::placeholder;
    for (const ZYQ_TableString& handle : queuedMany)
        allOnPlaceholder &= handle.getEntry() == &ZYQ_TableStringEntry::placeholder;
    return LoadTimeView{ZYQ_TableStringEntry::phase() == NameTablePhase::loading, allOnPlaceholder};
}();

class TableString : public testing::Test {
protected:
    void SetUp() override { startNames(); }
};

TEST(TableStringQueue, StaticInitialisersOnlyQueue) {
    EXPECT_TRUE(atLoad.stillLoading);
    EXPECT_TRUE(atLoad.allOnPlaceholder);
    EXPECT_STREQ(ZYQ_TableStringEntry::placeholder.getText(), "\xBF");
    EXPECT_GT(ZYQ_TableStringEntry::placeholder.getCount(), 9999990);
}

TEST_F(TableString, StartUpInternsTheQueuedNamesIntoTheirHandles) {
    // "self" is a member name: the queued handles receive the build's entry and its spelling.
    EXPECT_EQ(queuedSelf.getEntry(), memberSelf());
    EXPECT_EQ(queuedSelfCapitals.getEntry(), memberSelf());
    EXPECT_STREQ(queuedSelf.getText(), "Self");
    EXPECT_EQ(queuedRoot, queuedRootAgain);
    EXPECT_STREQ(queuedRoot.getText(), "root");
    EXPECT_EQ(queuedEmpty.getEntry(), &ZYQ_TableStringEntry::empty);
    for (int i = 0; i < 20; ++i) {
        std::string text = (i < 10 ? "queued0" : "queued") + std::to_string(i);
        EXPECT_EQ(queuedMany[i].getText(), text);
        EXPECT_EQ(ZYQ_TableStringEntry::find(text.c_str()), queuedMany[i].getEntry());
    }
}

TEST_F(TableString, EmptyNameIsOneSharedEntry) {
    std::int32_t before = ZYQ_TableStringEntry::empty.getCount();
    ZYQ_TableString made;
    ZYQ_TableString interned("");
    EXPECT_EQ(made.getEntry(), &ZYQ_TableStringEntry::empty);
    EXPECT_EQ(interned, made);
    EXPECT_STREQ(made.getText(), "");
    EXPECT_EQ(ZYQ_TableStringEntry::empty.getCount(), before + 2);
    EXPECT_EQ(ZYQ_TableStringEntry::hashName(""), 0u);
}

struct SameName {
    const char* label;
    const char* first;
    const char* second;
    bool same;
};

void PrintTo(const SameName& c, std::ostream* out) {
    *out << c.label;
}

class TableStringIdentity : public testing::TestWithParam<SameName> {
protected:
    void SetUp() override { startNames(); }
};

TEST_P(TableStringIdentity, NamesAreOneEntryWhateverTheirCase) {
    const SameName& c = GetParam();
    ZYQ_TableString first(c.first);
    ZYQ_TableString second(c.second);
    EXPECT_EQ(first == second, c.same);
    // The first spelling stays the entry's text.
    EXPECT_STREQ(first.getText(), c.first);
    EXPECT_STREQ(second.getText(), c.same ? c.first : c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableStringIdentity,
    testing::Values(SameName{"Ascii", "CaseProbe", "CASEPROBE", true},
                    SameName{"Umlaut", "\303\234berlauf", "\303\274BERLAUF", true},
                    SameName{"Greek", "\316\243\316\237\316\246", "\317\203\316\277\317\206", true},
                    SameName{"Cyrillic", "\320\224\320\236\320\234", "\320\264\320\276\320\274",
                             true},
                    // Capital theta is a name of its own.
                    SameName{"Theta", "\316\230eta", "\316\270eta", false},
                    SameName{"SharpS", "Stra\303\237e", "Strasse", false}),
    ParamName<&SameName::label>());

TEST_F(TableString, CopyAddsAReferenceAndDestructionDropsIt) {
    ZYQ_TableString name("CopyProbe");
    EXPECT_EQ(name.getEntry()->getCount(), 1);
    {
        ZYQ_TableString copy(name);
        EXPECT_EQ(copy, name);
        EXPECT_EQ(name.getEntry()->getCount(), 2);
        ZYQ_TableString other("OtherProbe");
        other = name;
        EXPECT_EQ(name.getEntry()->getCount(), 3);
        EXPECT_EQ(ZYQ_TableStringEntry::find("OtherProbe"), nullptr);
    }
    EXPECT_EQ(name.getEntry()->getCount(), 1);
    name = name;
    EXPECT_EQ(name.getEntry()->getCount(), 1);
    EXPECT_STREQ(name.getText(), "CopyProbe");
}

TEST_F(TableString, AssignTakesTheNewNameAndReleasesTheOld) {
    ZYQ_TableString name("AssignOld");
    ZYQ_TableStringEntry* entry = name.assign("AssignNew");
    EXPECT_EQ(entry, name.getEntry());
    EXPECT_STREQ(name.getText(), "AssignNew");
    EXPECT_EQ(ZYQ_TableStringEntry::find("AssignOld"), nullptr);
    // The new text may be the old entry's own.
    name.assign(name.getText());
    EXPECT_STREQ(name.getText(), "AssignNew");
    EXPECT_EQ(name.getEntry()->getCount(), 1);
}

TEST_F(TableString, ReleaseLeavesTheEmptyName) {
    ZYQ_TableString name("ReleaseProbe");
    name.release();
    EXPECT_EQ(name.getEntry(), &ZYQ_TableStringEntry::empty);
    EXPECT_EQ(ZYQ_TableStringEntry::find("ReleaseProbe"), nullptr);
}

TEST_F(TableString, InterningAgainAfterTheLastReleaseMakesAFreshEntry) {
    { ZYQ_TableString first("transient"); }
    EXPECT_EQ(ZYQ_TableStringEntry::find("TRANSIENT"), nullptr);
    ZYQ_TableString again("TRANSIENT");
    EXPECT_EQ(again.getEntry()->getCount(), 1);
    EXPECT_STREQ(again.getText(), "TRANSIENT");
}

// Each of these runs in a process of its own, started afresh.
class TableStringDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TableStringDeathTest, NothingIsInternedOrLookedUpBeforeStartUp) {
    EXPECT_DEATH(ZYQ_TableStringEntry::intern("early"), "interned before the core has started");
    EXPECT_DEATH(ZYQ_TableStringEntry::find("early"), "looked up before the core has started");
    EXPECT_DEATH(ZYQ_TableString(), "empty name is made before the core has started");
    EXPECT_DEATH(ZYQ_TableString{queuedSelf}, "queued name is used before the core has started");
}

TEST_F(TableStringDeathTest, NothingIsInternedWhileTheMemberHashesAreBuilt) {
    EXPECT_DEATH(
        {
            ZYQ_TableStringEntry::openTable();
            ZYQ_TableStringEntry::find("allowed");
            ZYQ_TableStringEntry::intern("early");
        },
        "interned before the core has started");
}

TEST_F(TableStringDeathTest, StartUpHappensOnce) {
    startNames();
    EntryBlockList none;
    EXPECT_DEATH(ZYQ_TableStringEntry::openTable(), "opened a second time");
    EXPECT_DEATH(ZYQ_TableString::internQueued(none), "twice");
    EXPECT_DEATH(ZYQ_TableString(ZYQ_TableString::queued, "late"),
                 "queued after the core has started");
}

} // namespace
