/*
 * Checks how a table is laid out for the statistics kinds 0 to 8 and how it behaves afterwards.
 * prepareStatisticsTable or formatStatisticsTable gives a table its kind; from then on row 0 holds
 * the column names, data start in row 1, and the integer and real row setters translate a
 * statistic number into a column of that kind. The names depend on the global modelLanguage, so a
 * test that switches it relies on the fixture to switch it back. The last test leaves layouts
 * aside and follows the reference count of a heap table while its grid dialog is closed.
 */
#include "KorvantCore/elements/SharedStatisticsTables.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Value = TransientObject;

// Column names stand in row 0. A cell that holds no string reads as an empty text, so a column
// without a name can be compared like the others.
std::string header(const List& table, std::int32_t column) {
    Value value;
    table.getCell(column, 0, value);
    return value.getKind() == Value::kindString ? value.getString() : "";
}

// Asks for the format at row 1, the first data row, because row 0 is the name row and can carry a
// format of its own.
CellFormat formatOf(const List& table, std::int32_t column) {
    CellFormat format;
    table.getFormat(format, column, 1);
    return format;
}

class StatisticsTableTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }
    // modelLanguage is global and outlives the test. Without this reset the German test would
    // leave German names to whichever test runs next in the process.
    void TearDown() override { modelLanguage = memberEnglish; }
};

struct KindCase {
    int kind;
    const char* title;
    std::int32_t lastColumn;
    const char* third;
};

class KindLayoutTest : public StatisticsTableTest, public testing::WithParamInterface<KindCase> {};

TEST_P(KindLayoutTest, LaysOutTheKindsColumnsUnderItsTitle) {
    const KindCase& c = GetParam();
    Table table(nullptr, List::copyMode);
    ASSERT_EQ(List::prepareStatisticsTable(&table, c.kind), &table);
    // Kind 0 is a request that the table does not keep: it is stored as kind 1, which is why both
    // share one title and one layout in the cases below.
    EXPECT_EQ(table.statisticsKind(), c.kind == 0 ? 1 : c.kind);
    ASSERT_NE(table.name(), nullptr);
    EXPECT_STREQ(table.name(), c.title);
    EXPECT_EQ(table.format()->maxColumn(), c.lastColumn);
    EXPECT_EQ(header(table, 2), "Time");
    EXPECT_EQ(header(table, 3), c.third);
    // The column behind the last one must have no name. Together with the check of maxColumn this
    // catches a layout whose names run past its fixed width.
    EXPECT_EQ(header(table, c.lastColumn + 1), "");
    EXPECT_TRUE(table.isDataEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindLayoutTest,
                         testing::Values(KindCase{0, "Complete Statistics", 119, "Start(R)"},
                                         KindCase{1, "Complete Statistics", 119, "Start(R)"},
                                         KindCase{2, "Product Statistics", 24, "Start(P)"},
                                         KindCase{3, "Resource Statistics", 82, "Start(R)"},
                                         KindCase{4, "Driving Statistics", 17, "OrderOcc"},
                                         KindCase{5, "Exporter Statistics", 44, "Start"},
                                         KindCase{6, "Broker Statistics", 17, "Start"},
                                         KindCase{7, "Type Statistics", 117, "Total throughput"},
                                         KindCase{8, "Type Statistics", 117, "Total throughput"}));

TEST_F(StatisticsTableTest, TypeLayoutTypesWidthsAndFormatsItsColumns) {
    Table table(nullptr, List::copyMode);
    table.formatStatisticsTable(7);
    EXPECT_EQ(header(table, 1), "Type");
    EXPECT_EQ(header(table, 94), "IP_S_StdDev");
    EXPECT_EQ(header(table, 117), "Co_Mean");
    struct Column {
        std::int32_t column;
        std::uint8_t type;
        std::int16_t width;
        const char* format;
    };
    for (const Column& c : {Column{1, ldtString, 25, nullptr}, Column{2, ldtTime, 9, nullptr},
                            Column{3, ldtInteger, 9, "9"}, Column{4, ldtReal, 9, "-5.2"},
                            Column{5, ldtTime, 9, nullptr}, Column{16, ldtReal, 9, "-5.2"},
                            Column{17, ldtTime, 9, nullptr}, Column{117, ldtTime, 9, nullptr}}) {
        SCOPED_TRACE(c.column);
        const CellFormat format = formatOf(table, c.column);
        EXPECT_EQ(format.dataType, c.type);
        EXPECT_EQ(format.width, c.width);
        // A column without a format string may deliver null or an empty text. Both are mapped to
        // null here, because EXPECT_STREQ treats a null pointer and an empty string as different.
        EXPECT_STREQ(format.formatString && *format.formatString ? format.formatString : nullptr,
                     c.format);
    }
    // The resource figures have their wider columns.
    Table resources(nullptr, List::copyMode);
    resources.formatStatisticsTable(3);
    EXPECT_EQ(formatOf(resources, 11).width, 12);
    EXPECT_EQ(formatOf(resources, 60).width, 15);
}

TEST_F(StatisticsTableTest, ColumnNamesFollowTheModelsLanguage) {
    modelLanguage = memberGerman;
    Table table(nullptr, List::copyMode);
    table.formatStatisticsTable(7);
    EXPECT_EQ(header(table, 1), "Typ");
    EXPECT_EQ(header(table, 3), "Teilezahl");
    EXPECT_EQ(header(table, 94), "IB_L_StdAbw");
    EXPECT_EQ(header(table, 117), "Co_Mittel");
}

TEST_F(StatisticsTableTest, RowSettersWriteInTheKindsNumbering) {
    Table product(nullptr, List::copyMode);
    product.formatStatisticsTable(2);
    EXPECT_EQ(header(product, 22), "Count");
    product.setCellString(1, "Drain");
    product.setCellTime(1, 12.5);
    // The numbers 102 and 84 are statistic numbers in the complete layout, not columns of this
    // table. In kind 2 they land in columns 22 and 4, where the reads below find 7 and 0.25.
    product.setCellInteger(1, 102, 7);
    product.setCellReal(1, 84, 0.25);
    Value value;
    product.getCell(22, 1, value);
    EXPECT_EQ(value.getInteger(), 7);
    product.getCell(4, 1, value);
    EXPECT_DOUBLE_EQ(value.getNumber(), 0.25);
    product.getCell(1, 1, value);
    EXPECT_STREQ(value.getString(), "Drain");
    product.getCell(2, 1, value);
    EXPECT_EQ(value.getKind(), Value::kindTime);
    EXPECT_DOUBLE_EQ(value.getNumber(), 12.5);

    Table complete(nullptr, List::copyMode);
    complete.formatStatisticsTable(1);
    complete.setCellInteger(1, 102, 7);
    // In kind 1 the statistic number is the column itself, so 102 stays 102 and column 22, the
    // product table's place for it, stays void.
    complete.getCell(102, 1, value);
    EXPECT_EQ(value.getInteger(), 7);
    complete.getCell(22, 1, value);
    EXPECT_EQ(value.getKind(), Value::kindVoid);

    // Outside the statistics kinds everything goes to column 0.
    Table plain(nullptr, List::copyMode);
    plain.setCellInteger(1, 102, 7);
    plain.getCell(0, 1, value);
    EXPECT_EQ(value.getInteger(), 7);
}

TEST_F(StatisticsTableTest, AGivenTableOfTheKindKeepsItsLayoutAndRows) {
    Table table(nullptr, List::copyMode);
    table.formatStatisticsTable(7);
    table.setCellString(1, "Part");
    // The changed name serves as a marker: a fresh layout of kind 7 would write "Type" over it, so
    // finding "Kind" afterwards proves that the layout was left alone.
    Value renamed;
    renamed.setString("Kind");
    table.setCell(1, 0, renamed, false);
    EXPECT_EQ(List::prepareStatisticsTable(&table, 7), &table);
    EXPECT_EQ(header(table, 1), "Kind");
    Value value;
    table.getCell(1, 1, value);
    EXPECT_STREQ(value.getString(), "Part");
    // Another kind lays it out anew; rows stay.
    List::prepareStatisticsTable(&table, 2);
    EXPECT_EQ(table.statisticsKind(), 2);
    EXPECT_EQ(header(table, 1), "Name");
    table.getCell(1, 1, value);
    EXPECT_STREQ(value.getString(), "Part");
}

TEST_F(StatisticsTableTest, ClosingTheGridDialogRunsTheCallbackAndReleasesOnlyWhenAsked) {
    struct Calls {
        int count = 0;
        List* list = nullptr;
    } calls;
    auto callback = [](List& list, void* data) {
        auto* c = static_cast<Calls*>(data);
        ++c->count;
        c->list = &list;
    };
    // The table lives on the heap because closing can drop its last reference. It starts with one
    // reference and addHolder makes it two, which the count after the first close confirms.
    auto* table = new Table(nullptr, List::copyMode);
    table->addHolder();
    table->setChangeCallback(callback, &calls);
    table->setStateFlag(List::gridDialogFlag, true);
    EXPECT_FALSE(table->closeGridDialog());
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.list, table);
    EXPECT_FALSE(table->stateFlags() & List::gridDialogFlag);
    EXPECT_EQ(table->refCount(), 2);

    // A callback that waits for written-back cells does not run on closing.
    table->setOwnershipFlag(List::deferredCallbackFlag, true);
    table->setOwnershipFlag(List::releaseOnCloseFlag, true);
    EXPECT_FALSE(table->closeGridDialog());
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(table->refCount(), 1);
    // The last reference goes with the next close.
    EXPECT_TRUE(table->closeGridDialog());
}

} // namespace
