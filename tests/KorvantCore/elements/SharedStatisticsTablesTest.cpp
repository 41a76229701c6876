// The shared statistics tables: one table a kind while its window is open, and where the
// kind's next window opens after the last one closed.
#include "KorvantCore/elements/SharedStatisticsTables.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Rect = std::array<std::int16_t, 4>;

// Copies the four numbers, so rectangles compare by value and a saved one stays as it was when the
// slot or the table changes later.
Rect rectOf(const std::int16_t* rect) {
    return {rect[0], rect[1], rect[2], rect[3]};
}

class SharedStatisticsTablesTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }
    // The slots outlive a test: every kind's window closes where every window starts.
    void TearDown() override {
        // Asking for a kind creates its table if the slot is empty, so there is a window to close
        // for each kind, including those the test did not touch.
        for (int kind = 1; kind <= SharedStatisticsTables::slotCount; ++kind)
            closeWindow(*List::prepareStatisticsTable(nullptr, kind), {100, 100, 700, 200});
    }
    // The window stores where it stood, then the table hears that it closed.
    static bool closeWindow(List& table, Rect rect) {
        // The rectangle has to be stored first: the close takes the slot's next position from it
        // and may release the table.
        table.setDialogRect(rect[0], rect[1], rect[2], rect[3]);
        // True means that the last reference went with the window, so the caller must not use the
        // table afterwards.
        return table.closeGridDialog();
    }
    // The result is dereferenced unchecked, so this suits only kinds that have a table. The
    // request for kind 9, which yields null, goes to prepareStatisticsTable directly.
    static Table& shared(int kind) {
        return static_cast<Table&>(*List::prepareStatisticsTable(nullptr, kind));
    }
    // A caller's row after the last filled one.
    static void appendRow(Table& table, const char* name) {
        // A table without a store takes its first row at 1. With one row filled the next goes to
        // 2, which is how "Sink" lands below "Drain".
        table.setCellString(table.store() ? table.store()->maxUsedRowsOfColumns() + 1 : 1, name);
    }
    // A cell that holds no string reads as empty text, so a missing row shows up as a failed
    // comparison of names.
    static std::string nameIn(const Table& table, std::int32_t row) {
        TransientObject value;
        table.getCell(1, row, value);
        return value.getKind() == TransientObject::kindString ? value.getString() : "";
    }
};

TEST_F(SharedStatisticsTablesTest, TheFirstTypeTableIsLaidOutReadOnlyAndOpensAtTheStartRect) {
    Table& table = shared(7);
    EXPECT_EQ(table.statisticsKind(), 7);
    EXPECT_STREQ(table.name(), "Type Statistics");
    EXPECT_EQ(rectOf(table.dialogRect()), (Rect{100, 100, 700, 200}));
    EXPECT_EQ(table.editMode(), 0);
    EXPECT_TRUE(table.ownershipFlags() & List::releaseOnCloseFlag);
    EXPECT_EQ(table.refCount(), 1);
    EXPECT_TRUE(table.isDataEmpty());
}

TEST_F(SharedStatisticsTablesTest, AfterItsWindowClosedANewEmptyTableOpensWhereTheOldOneStood) {
    Table& first = shared(7);
    appendRow(first, "Part");
    // Copied before the close, because windowRect hands out a pointer to the slot and would show a
    // changed value on both sides of the later comparison.
    const Rect before = rectOf(SharedStatisticsTables::windowRect(2));
    EXPECT_TRUE(closeWindow(first, {40, 60, 900, 350})) << "its only reference goes";
    EXPECT_EQ(SharedStatisticsTables::current(7), nullptr);

    Table& next = shared(7);
    EXPECT_TRUE(next.isDataEmpty());
    EXPECT_EQ(rectOf(next.dialogRect()), (Rect{40, 60, 900, 350}));
    // No other kind's window moved.
    EXPECT_EQ(rectOf(SharedStatisticsTables::windowRect(2)), before);
    // Kind 1 was not closed in this test, so it still opens at the start rectangle that TearDown
    // leaves in the slots.
    EXPECT_EQ(rectOf(shared(1).dialogRect()), (Rect{100, 100, 700, 200}));
}

TEST_F(SharedStatisticsTablesTest, KindZeroIsKindOneAndTheCumulatedKindSharesTheTypeTable) {
    EXPECT_EQ(&shared(0), &shared(1));
    Table& perType = shared(7);
    // The row goes in through kind 7 and is read back through kind 8, which shows that the second
    // request neither clears the table nor lays it out anew.
    appendRow(perType, "Part");
    Table& cumulated = shared(8);
    EXPECT_EQ(&cumulated, &perType);
    EXPECT_EQ(cumulated.statisticsKind(), 7) << "handed out unchanged";
    EXPECT_EQ(nameIn(cumulated, 1), "Part");
    // Kinds above the last have no table.
    EXPECT_EQ(List::prepareStatisticsTable(nullptr, 9), nullptr);
}

TEST_F(SharedStatisticsTablesTest, RowsOfLaterRequestsComeAfterThoseAlreadyThere) {
    appendRow(shared(2), "Drain");
    appendRow(shared(2), "Sink");
    Table& table = shared(2);
    EXPECT_EQ(nameIn(table, 1), "Drain");
    EXPECT_EQ(nameIn(table, 2), "Sink");
}

TEST_F(SharedStatisticsTablesTest, AGivenTableIsNeverSharedAndItsWindowChangesNoSlot) {
    Table own(nullptr, List::copyMode);
    EXPECT_EQ(List::prepareStatisticsTable(&own, 7), &own);
    EXPECT_EQ(SharedStatisticsTables::current(7), nullptr);
    // The table lives on the stack, so a further holder is added to keep the close from giving up
    // its last reference.
    own.addHolder();
    EXPECT_FALSE(closeWindow(own, {1, 2, 3, 4}));
    EXPECT_EQ(rectOf(SharedStatisticsTables::windowRect(7)), (Rect{100, 100, 700, 200}));
}

TEST_F(SharedStatisticsTablesTest, ATableKeptAliveAfterItsWindowClosedIsInNoSlot) {
    Table& table = shared(5);
    // With this second reference the first close returns false and the table stays usable. The
    // second close below gives up the last one and returns true, after which the table is not
    // touched again.
    table.addHolder();
    EXPECT_FALSE(closeWindow(table, {10, 20, 300, 400}));
    EXPECT_EQ(SharedStatisticsTables::current(5), nullptr);
    // A later window of the kept table leaves the registry alone.
    Table& next = shared(5);
    // Both tables are alive here, so different addresses really mean different tables.
    EXPECT_NE(&next, &table);
    EXPECT_TRUE(closeWindow(table, {50, 50, 50, 50}));
    EXPECT_EQ(SharedStatisticsTables::current(5), &next);
    // The new table opened at the rectangle of the first close. The later close at 50, 50, 50, 50
    // must change neither this table nor the slot.
    EXPECT_EQ(rectOf(next.dialogRect()), (Rect{10, 20, 300, 400}));
    EXPECT_EQ(rectOf(SharedStatisticsTables::windowRect(5)), (Rect{10, 20, 300, 400}));
}

} // namespace
