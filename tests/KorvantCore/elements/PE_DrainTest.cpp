// The drain's type statistics: when a drain gathers them, what its members answer, how the
// switch reaches derived drains, and the drain's block.
#include "KorvantCore/elements/PE_Drain.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/units/DrainTypeStatistics.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds stations that hold a drain and feeds them units by hand, without a line in front. A test
// first moves the clock with advanceTo and then hands over a unit with deleteAtDrain, because the
// life span and the exit interval follow from the time at which the unit reaches the drain.
class PE_DrainTest : public StationTest {
protected:
    // The drain is built with a raw pointer to its carrier, which stays valid when the carrier
    // moves into the node: the move hands over ownership and leaves the object where it is.
    TestNode* drainStation(const char* name) {
        auto* node = new TestNode(name);
        models->adopt(node, false);
        auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
        carrier->setElement(std::make_unique<PE_Drain>(carrier.get()));
        node->setCarrier(std::move(carrier));
        return node;
    }
    TestNode* derivedFrom(TestNode* origin) {
        auto* node = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
        models->adopt(node, false);
        return node;
    }
    // The cast is unchecked, so the node has to come from drainStation or derivedFrom, whose
    // carriers hold a PE_Drain.
    static PE_Drain& drainOf(TestNode* node) {
        return static_cast<PE_Drain&>(*carrierOf(node).getElement());
    }
    // A unit made at the time reaches the drain now.
    void deleteAtDrain(PE_Drain& drain, double created, Piece* unitClass = nullptr) {
        // The life span is the current time less `created`: at time 100 a unit created at 40
        // counts with 60 s. Without a class given, the unit is a Part.
        Piece* unit = unitOf(unitClass ? unitClass : part);
        unit->setCreationTime(created);
        drain.unitReachedEnd(*unit, controller);
    }
    // The ASSERT in this helper leaves the helper and not the calling test; a run that fails to
    // reach the time is reported, and the test goes on.
    void advanceTo(double time) {
        tickAt(time);
        ASSERT_TRUE(runUntil(time));
    }
    // Parts deleted at 100 and 1000 after 60 and 400 seconds, a bolt at 400 after 200.
    void deletePartsAndABolt(PE_Drain& drain) {
        // The tables below rest on these sums: the parts lived 60 + 400 = 460 s, a mean of 230,
        // and all three units 660 s, a mean of 220. The parts leave 900 s apart, with the bolt in
        // between.
        Piece* bolt = pieceClass("Bolt");
        advanceTo(100);
        deleteAtDrain(drain, 40);
        advanceTo(400);
        deleteAtDrain(drain, 200, bolt);
        advanceTo(1000);
        deleteAtDrain(drain, 600);
    }
    // Takes integer and real cells alike, so that an expectation need not know in which of the two
    // kinds a column stores its figure.
    static double number(const List& table, std::int32_t column, std::int32_t row) {
        TransientObject value;
        table.getCell(column, row, value);
        return value.getKind() == TransientObject::kindInteger ? value.getInteger()
                                                               : value.getNumber();
    }
    // A cell that holds no string answers "(none)", which keeps it apart from a cell holding an
    // empty string.
    static std::string text(const List& table, std::int32_t column, std::int32_t row) {
        TransientObject value;
        table.getCell(column, row, value);
        return value.getKind() == TransientObject::kindString ? value.getString() : "(none)";
    }
};

TEST_F(PE_DrainTest, NewDrainsGatherAndDrainsMadeForReadingWaitForTheirBlock) {
    PE_Drain& made = drainOf(drainStation("Drain"));
    EXPECT_NE(made.typeStatistics(), nullptr);
    EXPECT_TRUE(made.flags() & PE_Drain::gatherTypeStatisticsChanged);

    // The factory's object has had no block read into it yet. It has neither statistics nor flags,
    // so both can come from the file, while a drain made for a station starts with the statistics
    // and the mark.
    std::unique_ptr<TolvaneObject> shell(ElementFactory::find("pe_drain")());
    ASSERT_TRUE(shell->isKindOf(PE_Drain::Class()));
    EXPECT_EQ(static_cast<PE_Drain&>(*shell).typeStatistics(), nullptr);
    EXPECT_EQ(static_cast<PE_Drain&>(*shell).flags(), 0u);
}

TEST_F(PE_DrainTest, MembersReadTheTotalsOfTheDeletedUnits) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    EXPECT_EQ(Request("StatDeleted").call(drain).getInteger(), 0);
    advanceTo(100);
    deleteAtDrain(drain, 40);
    advanceTo(400);
    deleteAtDrain(drain, 200);
    EXPECT_EQ(Request("StatDeleted").call(drain).getInteger(), 2);
    // The life spans are 100 - 40 = 60 and 400 - 200 = 200, so the mean is 130; the single
    // interval between the exits is 400 - 100 = 300.
    EXPECT_EQ(Request("StatAvgLifeSpan").call(drain).getNumber(), 130);
    EXPECT_EQ(Request("StatMittAustrittsAbstand").call(drain).getNumber(), 300);
    // Two units in the first hour, of which 400 s have passed.
    EXPECT_DOUBLE_EQ(Request("StatThroughputPerHour").call(drain).getNumber(), 18);
    // Two units in 400 s make 2 / (400 / 3600) = 18 an hour, and 18 / 60 = 0.3 a minute.
    EXPECT_DOUBLE_EQ(Request("StatThroughputPerMinute").call(drain).getNumber(), 0.3);
}

// A unit without a name counts once among all units: in the members, in the cumulated row and
// in the share of the named units.
TEST_F(PE_DrainTest, AUnitWithoutANameCountsOnceAmongAllUnits) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    // Does the work of deleteAtDrain itself, since the name has to be set between making the unit
    // and handing it to the drain.
    const auto deleteNameless = [&](double created) {
        Piece* unit = unitOf(part);
        ASSERT_TRUE(unit->setName("", 4));
        unit->setCreationTime(created);
        drain.unitReachedEnd(*unit, controller);
    };
    advanceTo(100);
    deleteNameless(40);
    advanceTo(400);
    deleteAtDrain(drain, 200);
    advanceTo(1000);
    deleteNameless(600);
    EXPECT_EQ(Request("StatDeleted").call(drain).getInteger(), 3);
    // The nameless units count in full here: (60 + 200 + 400) / 3 = 220. Left out, they would
    // leave a mean of 200; counted twice, (2 * 60 + 200 + 2 * 400) / 5 = 224.
    EXPECT_NEAR(Request("StatAvgLifeSpan").call(drain).getNumber(), 220, 1e-9);

    Request perType("typeStatistics");
    const TransientObject& result = perType.call(drain);
    ASSERT_EQ(result.getKind(), TransientObject::kindList);
    auto& table = *static_cast<List*>(result.getPointer());
    ASSERT_EQ(table.lastUsedRow(), 1) << "the nameless units have no row of their own";
    EXPECT_EQ(text(table, 1, 1), "Part");
    // The share is taken of all three units, so the one named part has a third and not 100
    // percent, although its row is the only one.
    EXPECT_NEAR(number(table, 4, 1), 100.0 / 3, 1e-9);
    Request cumulated("typeStatisticsCumulated");
    cumulated.list(&table).call(drain);
    ASSERT_EQ(table.lastUsedRow(), 2);
    EXPECT_EQ(number(table, 3, 2), 3);
    EXPECT_NEAR(number(table, 5, 2), 220, 1e-9);
}

TEST_F(PE_DrainTest, WithoutTypeStatisticsTheFiguresAreRefused) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    ASSERT_EQ(Request("TypeStatOn").boolean(false).assign(drain).getErrorNumber(), 0u);
    EXPECT_EQ(drain.typeStatistics(), nullptr);
    EXPECT_FALSE(Request("TypeStatOn").call(drain).getBoolean());
    // The request stays in a variable while its answer is read through a reference, so that the
    // two checks below do not depend on a temporary.
    Request read("StatAvgLifeSpan");
    const TransientObject& refused = read.call(drain);
    EXPECT_EQ(refused.getErrorNumber(), PE_Drain::statisticNotGatheredMessage);
    EXPECT_EQ(refused.getKind(), TransientObject::kindError) << "and no value";
}

TEST_F(PE_DrainTest, TheSwitchReachesDerivedDrainsThatFollowIt) {
    TestNode* origin = drainStation("Drain");
    // Both drains are derived while the origin still gathers. They start out following it, without
    // the mark that tells a setting of their own.
    TestNode* follower = derivedFrom(origin);
    TestNode* ownSetting = derivedFrom(origin);
    EXPECT_NE(drainOf(follower).typeStatistics(), nullptr) << "derived from a gathering drain";
    EXPECT_EQ(drainOf(follower).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
    // The value it already has: only the mark.
    ASSERT_EQ(Request("TypeStatOn").boolean(true).assign(drainOf(ownSetting)).getErrorNumber(), 0u);
    EXPECT_TRUE(drainOf(ownSetting).flags() & PE_Drain::gatherTypeStatisticsChanged);

    // Switching off at the origin takes the statistics from the drain without the mark; the marked
    // one keeps its own, although its value was the same as the origin's when it was set.
    Request("TypeStatOn").boolean(false).assign(drainOf(origin));
    EXPECT_EQ(drainOf(origin).typeStatistics(), nullptr);
    EXPECT_EQ(drainOf(follower).typeStatistics(), nullptr);
    EXPECT_NE(drainOf(ownSetting).typeStatistics(), nullptr);
}

TEST_F(PE_DrainTest, TheBlockKeepsTheSwitchAndTheFigures) {
    TestNode* node = drainStation("Drain");
    PE_Drain& drain = drainOf(node);
    advanceTo(100);
    deleteAtDrain(drain, 40);
    // The local `text` below hides the fixture's helper of that name. It is a copy, so it can
    // still be compared after the file has been written again.
    KeywordTextFile file;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(drain.writeTo(writer)); });
    EXPECT_NE(text.find("gatherTypeStatisticsChanged True"), std::string::npos) << text;
    EXPECT_NE(text.find("typeStatistics {"), std::string::npos) << text;

    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readElement(file.read()));
    ASSERT_NE(read, nullptr);
    auto& back = static_cast<PE_Drain&>(*read);
    ASSERT_NE(back.typeStatistics(), nullptr);
    ASSERT_NE(back.typeStatistics()->totals(), nullptr);
    EXPECT_EQ(back.typeStatistics()->totals()->throughputTimes().sumVal, 60);
    EXPECT_TRUE(back.flags() & PE_Drain::gatherTypeStatisticsChanged);
    // Writing the drain read back has to give the same text, which also covers the keys that are
    // not checked one by one above.
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(back.writeTo(writer)); }), text);
}

TEST_F(PE_DrainTest, BeforeTheFirstDeletionTheCumulatedTableHasNoRows) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    Request request("typeStatisticsCumulated");
    const TransientObject& result = request.call(drain);
    ASSERT_EQ(result.getKind(), TransientObject::kindList);
    const auto& table = *static_cast<const List*>(result.getPointer());
    // Kind 8 marks the cumulated table and kind 7 the one by type. Row 0 holds the headings, so a
    // last used row of 0 means a table with headings and no figures.
    EXPECT_EQ(table.statisticsKind(), 8);
    EXPECT_STREQ(table.name(), "Type Statistics");
    EXPECT_EQ(text(table, 117, 0), "Co_Mean");
    EXPECT_EQ(table.lastUsedRow(), 0);
}

TEST_F(PE_DrainTest, TheTypeTableHasARowANameAndTheCumulatedRowFollowsInAGivenTable) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    deletePartsAndABolt(drain);
    Request perType("typeStatistics");
    const TransientObject& result = perType.call(drain);
    ASSERT_EQ(result.getKind(), TransientObject::kindList);
    auto& table = *static_cast<List*>(result.getPointer());
    EXPECT_EQ(table.statisticsKind(), 7);
    ASSERT_EQ(table.lastUsedRow(), 2) << "no row of the totals";
    // Bolt comes before Part although a part was deleted first: the rows do not follow the order
    // of the deletions.
    EXPECT_EQ(text(table, 1, 1), "Bolt");
    EXPECT_EQ(text(table, 1, 2), "Part");
    EXPECT_EQ(number(table, 2, 1), 400) << "its last deletion";
    EXPECT_EQ(number(table, 2, 2), 1000);
    EXPECT_EQ(number(table, 3, 2), 2);
    EXPECT_NEAR(number(table, 4, 1), 100.0 / 3, 1e-9);
    EXPECT_NEAR(number(table, 4, 2), 200.0 / 3, 1e-9);
    EXPECT_EQ(number(table, 5, 2), 230) << "mean life span";
    EXPECT_EQ(number(table, 7, 2), 60);
    EXPECT_EQ(number(table, 8, 2), 400);
    // The interval is counted within the type: the parts left at 100 and 1000, and the bolt at 400
    // does not split the 900 s. The bolt itself left once and so has no interval.
    EXPECT_EQ(number(table, 17, 2), 900) << "exit interval";
    EXPECT_EQ(number(table, 19, 1), 0) << "no minimum from one bolt";
    // Two parts in the first 1000 s of the running hour.
    EXPECT_DOUBLE_EQ(number(table, 9, 2), 2 / (1000.0 / 3600));
    EXPECT_EQ(number(table, 10, 2), 0);

    // The cumulated row goes behind the rows there, and the call answers false.
    Request cumulated("typeStatisticsCumulated");
    // With a table passed in, the figures go into that table and the answer is a boolean; without
    // one, the answer is the list itself, as in the tests above.
    const TransientObject& answer = cumulated.list(&table).call(drain);
    EXPECT_EQ(answer.getKind(), TransientObject::kindBoolean);
    EXPECT_FALSE(answer.getBoolean());
    EXPECT_EQ(table.statisticsKind(), 8);
    ASSERT_EQ(table.lastUsedRow(), 3);
    EXPECT_EQ(text(table, 1, 2), "Part") << "rows there stay";
    EXPECT_EQ(text(table, 1, 3), "");
    EXPECT_EQ(number(table, 2, 3), 1000);
    EXPECT_EQ(number(table, 3, 3), 3);
    // The cumulated row covers both types: its share is 33.3 + 66.7 = 100 percent, and its mean
    // 660 / 3 = 220 weighs each unit and not each type, which would give (200 + 230) / 2 = 215.
    EXPECT_EQ(number(table, 4, 3), 100);
    EXPECT_NEAR(number(table, 5, 3), 220, 1e-9);
}

TEST_F(PE_DrainTest, TheProductRowTakesTheDeletedUnitsTheirLifeSpanAndPortions) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    deletePartsAndABolt(drain);
    Table table(nullptr, List::copyMode);
    List::prepareStatisticsTable(&table, 2);
    // The second argument is the row to fill. The count in column 23 and the mean life span in
    // column 24 come from the totals over both types.
    EXPECT_TRUE(drain.writeStatistics(table, 1));
    EXPECT_EQ(text(table, 23, 0), "Deleted");
    EXPECT_EQ(number(table, 23, 1), 3);
    EXPECT_NEAR(number(table, 24, 1), 220, 1e-9);
    TransientObject portion;
    for (std::int32_t column = 4; column <= 21; ++column) {
        table.getCell(column, 1, portion);
        EXPECT_EQ(portion.getKind(), TransientObject::kindReal) << column;
    }
    table.getCell(22, 1, portion);
    EXPECT_EQ(portion.getKind(), TransientObject::kindVoid) << "the count is left to others";

    // Without type statistics nothing is written, and the station adds its own.
    Table empty(nullptr, List::copyMode);
    List::prepareStatisticsTable(&empty, 2);
    Request("TypeStatOn").boolean(false).assign(drain);
    // The answer is true here as well, so it does not tell whether a row was written; the last
    // used row does.
    EXPECT_TRUE(drain.writeStatistics(empty, 1));
    EXPECT_EQ(empty.lastUsedRow(), 0);
    EXPECT_EQ(Request("typeStatistics").call(drain).getErrorNumber(),
              PE_Drain::statisticNotGatheredMessage);
}

} // namespace
