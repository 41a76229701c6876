#include "KorvantCore/registry/MemberNameIndex.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/util/NameCompare.h"
#include "tests/KorvantCore/registry/StartedNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr MemberRow row(std::int32_t id, const char* name) {
    return MemberRow{id, name,        memberBothLanguages, dtInteger,       {},    0,        0,
                     0,  memberValue, memberStandard,      categoryGeneral, false, {nullptr}};
}

// Tables for indexes of their own: never registered with the core.
extern MemberTable localA, localB, localC, localD, localSingle;
const MemberRow rowsA[] = {row(1, "name"), row(2, "size"), row(3, "own"), endOfRows(localA)};
const MemberRow rowsB[] = {row(1, "Name"), row(2, "SIZE"), endOfRows(localB)};
const MemberRow rowsC[] = {row(1, "NAME"), row(2, "Size"), row(3, "other"), endOfRows(localC)};
const MemberRow rowsD[] = {row(1, "other"), endOfRows(localD)};
const MemberRow rowsSingle[] = {row(1, "alone"), endOfRows(localSingle)};
MemberTable localA("A", rowsA), localB("B", rowsB), localC("C", rowsC), localD("D", rowsD),
    localSingle("Single", rowsSingle);

class LocalIndex : public testing::Test {
protected:
    void SetUp() override {
        for (MemberTable* table : {&localA, &localB, &localC, &localD, &localSingle})
            index.add(*table);
    }
    MemberNameIndex index;
};

TEST_F(LocalIndex, NamesOfSeveralTablesFormOneGroupWhateverTheirCase) {
    ASSERT_EQ(index.groupCount(), 3);
    std::int32_t name = index.groupOf("nAmE");
    ASSERT_GE(name, 0);
    // The third table joined the group of the first two.
    const SharedNameGroup& group = index.group(name);
    EXPECT_EQ(group.tables, (std::vector<MemberTable*>{&localA, &localB, &localC}));
    // The text of the row that found the name a second time.
    EXPECT_STREQ(group.name, "Name");
    EXPECT_EQ(index.groupOf("own"), -1);
    EXPECT_EQ(index.groupOf("absent"), -1);
}

TEST_F(LocalIndex, SharedNamesHeldTogetherAreLinkedBothWaysOnce) {
    std::int32_t name = index.groupOf("name");
    std::int32_t size = index.groupOf("size");
    std::int32_t other = index.groupOf("other");
    // "name" and "size" are held together by three tables, yet linked once.
    EXPECT_THAT(index.group(name).links, testing::UnorderedElementsAre(size, other));
    EXPECT_THAT(index.group(size).links, testing::UnorderedElementsAre(name, other));
    EXPECT_THAT(index.group(other).links, testing::UnorderedElementsAre(size, name));
}

TEST_F(LocalIndex, RegistrationRecordsRowsAndHighestSlot) {
    EXPECT_EQ(localSingle.rowCount(), 1u);
    EXPECT_EQ(localSingle.getHighestSlot(), 0u);
    EXPECT_EQ(localC.rowCount(), 3u);
    EXPECT_EQ(localC.getHighestSlot(), 2u);
    for (const MemberTable* table : {&localA, &localB, &localC, &localD, &localSingle})
        EXPECT_EQ(table->getRows()[table->rowCount()].table, table) << table->getName();
}

TEST_F(LocalIndex, LinkedGroupsGetDifferentSlotsAndTablesGrowToTheirSlots) {
    index.assignSharedSlots();
    std::vector<std::int32_t> slots;
    for (std::int32_t g = 0; g < index.groupCount(); ++g) {
        const SharedNameGroup& group = index.group(g);
        EXPECT_FALSE(group.pending);
        ASSERT_GE(group.slot, 0);
        EXPECT_LT(group.slot, 256);
        slots.push_back(group.slot);
        for (const MemberTable* table : group.tables)
            EXPECT_GE(table->getHighestSlot(), static_cast<std::uint32_t>(group.slot));
    }
    // All three are linked with each other.
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<std::int32_t>{0, 1, 2}));
    // D holds one row but its shared name's slot.
    EXPECT_EQ(localD.getHighestSlot(),
              static_cast<std::uint32_t>(index.group(index.groupOf("other")).slot));
}

struct SizeCase {
    std::uint32_t highest;
    std::uint32_t slots;
};

TEST(MemberNameIndexSizes, SmallestPowerOfTwoAboveTheHighestSlot) {
    for (SizeCase c : {SizeCase{0, 1}, SizeCase{1, 2}, SizeCase{2, 4}, SizeCase{3, 4},
                       SizeCase{4, 8}, SizeCase{255, 256}, SizeCase{256, 512}, SizeCase{449, 512}})
        EXPECT_EQ(MemberNameIndex::slotsFor(c.highest), c.slots) << c.highest;
}

class MemberHash : public testing::Test {
protected:
    void SetUp() override { startNames(); }
};

// Letter-case variants of a name: as written, ASCII and Latin-1 letters raised and lowered.
std::vector<std::string> caseVariants(const char* name) {
    std::string upper = name;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        auto c = static_cast<unsigned char>(upper[i]);
        if (c >= 'a' && c <= 'z')
            upper[i] = static_cast<char>(c - 32);
        else if (c == 0xC3 && i + 1 < upper.size()) {
            auto next = static_cast<unsigned char>(upper[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                upper[++i] = static_cast<char>(next - 0x20);
        }
    }
    std::string lower = name;
    toLowerUtf8InPlace(lower.data());
    return {name, upper, lower};
}

TEST_F(MemberHash, EveryMemberNameIsFoundWithOneProbeInAnyLetterCase) {
    std::size_t names = 0;
    for (const MemberTable* table : MemberTable::tableList()) {
        ASSERT_NE(table->getHash(), nullptr);
        for (const MemberRow* row = table->getRows(); !row->isEnd(); ++row) {
            for (const std::string& variant : caseVariants(row->name)) {
                ZYQ_TableString name(variant.c_str());
                EXPECT_EQ(table->find(name.getEntry()), row) << table->getName() << " " << variant;
                // The one slot the entry's address selects holds the row.
                auto address = reinterpret_cast<std::uintptr_t>(name.getEntry());
                std::uint32_t slot = (address / 16) & (table->slotCount() - 1);
                EXPECT_EQ(table->getHash()[slot].row, row);
                // The member's entry carries a row's text: its own, or a shared name's.
                EXPECT_EQ(compareNamesNoCase(name.getText(), row->name), 0);
            }
            ++names;
        }
    }
    // The core's array members, and the test program's tables.
    EXPECT_GE(names, 32u + 7 + 4 + 4 + 1);
}

TEST_F(MemberHash, GermanAndEnglishNamesOfAMemberFindTheirRows) {
    const MemberTable& frame = TestClasses::frameMembers;
    ZYQ_TableString english("LENGTH");
    ZYQ_TableString german("LÄNGE");
    ASSERT_NE(frame.find(english.getEntry()), nullptr);
    ASSERT_NE(frame.find(german.getEntry()), nullptr);
    EXPECT_EQ(frame.find(english.getEntry())->id, 3);
    EXPECT_EQ(frame.find(german.getEntry())->id, 3);
    EXPECT_EQ(frame.find(german.getEntry())->language, memberGerman);
}

TEST_F(MemberHash, ANameInternedAfterStartUpMissesEverywhere) {
    ZYQ_TableString late("userAttributeAddedLater");
    ZYQ_TableString another("Zwischenablage");
    for (const MemberTable* table : MemberTable::tableList()) {
        EXPECT_EQ(table->find(late.getEntry()), nullptr) << table->getName();
        EXPECT_EQ(table->find(another.getEntry()), nullptr) << table->getName();
        EXPECT_EQ(table->memberKind(late.getEntry()), memberNone);
        EXPECT_EQ(table->memberId(late.getEntry(), 7), 0);
    }
}

TEST_F(MemberHash, ASharedNameHasOneSlotInAllItsTablesAndMissesElsewhere) {
    ZYQ_TableString length("length");
    const ZYQ_TableStringEntry* entry = length.getEntry();
    const MemberTable& frame = TestClasses::frameMembers;
    const MemberTable& part = TestClasses::partMembers;
    ASSERT_NE(frame.find(entry), nullptr);
    ASSERT_NE(part.find(entry), nullptr);
    auto slot = [entry](const MemberTable& table) {
        return (reinterpret_cast<std::uintptr_t>(entry) / 16) & (table.slotCount() - 1);
    };
    EXPECT_EQ(slot(frame), slot(part));
    const MemberTable& label = TestClasses::labelMembers;
    EXPECT_EQ(label.find(entry), nullptr);
    // A name whose slot in the label table holds another member misses there. Which names
    // share a slot depends on where the names were interned, so every member name is tried.
    int sharedSlots = 0;
    for (const MemberTable* table : MemberTable::tableList())
        for (const MemberRow* row = table->getRows(); row && !row->isEnd(); ++row) {
            ZYQ_TableString name(row->name);
            const ZYQ_TableStringEntry* other = name.getEntry();
            std::uintptr_t at =
                (reinterpret_cast<std::uintptr_t>(other) / 16) & (label.slotCount() - 1);
            const ZYQ_TableStringEntry* held = label.getHash()[at].entry;
            if (!held || held == other)
                continue;
            ++sharedSlots;
            EXPECT_EQ(label.find(other), nullptr) << row->name;
        }
    EXPECT_GT(sharedSlots, 0);
}

TEST_F(MemberHash, AOneRowTableHasOneSlotAndOnlyItsNameHits) {
    const MemberTable& width = TestClasses::widthMembers;
    EXPECT_EQ(width.slotCount(), 1u);
    ZYQ_TableString own("THICKNESS");
    ZYQ_TableString other("Color");
    EXPECT_EQ(width.find(own.getEntry()), width.getRows());
    EXPECT_EQ(width.find(other.getEntry()), nullptr);
}

TEST_F(MemberHash, KindsAndIdsComeFromTheRowAndTheClassNumber) {
    const MemberTable& frame = TestClasses::frameMembers;
    ZYQ_TableString count("anzahl");
    ZYQ_TableString unknown("NoSuchMember");
    std::int32_t number = TestClasses::frameNumber;
    ASSERT_GT(number, 2);
    EXPECT_EQ(frame.memberId(count.getEntry(), number), (number << 16) + 4);
    EXPECT_EQ(frame.memberKind(count.getEntry()), memberObservable);
    EXPECT_EQ(frame.memberId(unknown.getEntry(), number), 0);
    EXPECT_EQ(frame.memberKind(unknown.getEntry()), memberNone);
}

TEST_F(MemberHash, QueuedNamesThatAreMemberNamesTakeTheMembersEntry) {
    ASSERT_NE(memberSelf(), nullptr);
    EXPECT_EQ(TestClasses::frameMembers.find(memberSelf()), TestClasses::frameMembers.getRows());
    EXPECT_STREQ(memberSelf()->getText(), "Self");
}

// Each of these runs in a process of its own, started afresh.
class MemberHashDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A table of generated rows; built by code, as only a test needs such tables.
struct GeneratedTable {
    explicit GeneratedTable(std::vector<std::string> rowNames)
        : names(std::move(rowNames)), rows(makeRows()), table("Generated", rows.data()) {}
    explicit GeneratedTable(int count) : GeneratedTable(numbered(count)) {}

    static std::vector<std::string> numbered(int count) {
        std::vector<std::string> made;
        for (int i = 0; i < count; ++i)
            made.push_back("n" + std::to_string(i));
        return made;
    }
    std::vector<MemberRow> makeRows() {
        std::vector<MemberRow> made;
        for (std::size_t i = 0; i < names.size(); ++i)
            made.push_back(row(static_cast<std::int32_t>(i + 1), names[i].c_str()));
        made.push_back(endOfRows(table));
        return made;
    }

    std::vector<std::string> names;
    std::vector<MemberRow> rows;
    MemberTable table;
};

TEST_F(MemberHashDeathTest, ATableOfMoreThan450RowsStopsTheStart) {
    EXPECT_DEATH(
        {
            static GeneratedTable large(451);
            ClassRegistration registration{.members = &large.table};
            CoreRegistration::start({&registration, 1});
        },
        "member table \"Generated\" has 451 rows; a member table holds at most 450");
}

// 257 names held together by two tables: each is linked with the 256 others.
void startWithTooManySharedNames() {
    static GeneratedTable first(257);
    static GeneratedTable second(257);
    static const ClassRegistration registrations[] = {{.members = &first.table},
                                                      {.members = &second.table}};
    CoreRegistration::start(registrations);
}

TEST_F(MemberHashDeathTest, SharedNamesThatNeedMoreThan256SlotsStopTheStart) {
    EXPECT_DEATH(startWithTooManySharedNames(),
                 "the 257 shared member names left cannot be given slots below 256");
}

TEST_F(MemberHashDeathTest, TablesAreRegisteredOnlyBeforeTheBuild) {
    startNames();
    static GeneratedTable late(3);
    EXPECT_DEATH(late.table.registerRows(), "registered after the member hashes were built");
    EXPECT_DEATH(CoreRegistration::start(), "started a second time");
}

void registerDoubledName() {
    static GeneratedTable doubled(std::vector<std::string>{"Twice", "other", "TWICE"});
    MemberNameIndex index;
    index.add(doubled.table);
}

void registerForeignEndRow() {
    static const MemberRow rows[] = {row(1, "one"), endOfRows(localD)};
    static MemberTable table("Foreign", rows);
    MemberNameIndex index;
    index.add(table);
}

TEST_F(MemberHashDeathTest, TwoRowsOfOneNameOrAForeignEndRowStopTheStart) {
    EXPECT_DEATH(registerDoubledName(),
                 "member table \"Generated\" holds the name \"TWICE\" twice");
    EXPECT_DEATH(registerForeignEndRow(),
                 "the end row of member table \"Foreign\" names another table");
}

} // namespace
