// The drain's type statistics: when a drain gathers them, what its members answer, how the
// switch reaches derived drains, and the drain's block.
#include "KorvantCore/elements/PE_Drain.h"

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

class PE_DrainTest : public StationTest {
protected:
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
    static PE_Drain& drainOf(TestNode* node) {
        return static_cast<PE_Drain&>(*carrierOf(node).getElement());
    }
    // A unit made at the time reaches the drain now.
    void deleteAtDrain(PE_Drain& drain, double created) {
        Piece* unit = unitOf(part);
        unit->setCreationTime(created);
        drain.unitReachedEnd(*unit, controller);
    }
    void advanceTo(double time) {
        tickAt(time);
        ASSERT_TRUE(runUntil(time));
    }
};

TEST_F(PE_DrainTest, NewDrainsGatherAndDrainsMadeForReadingWaitForTheirBlock) {
    PE_Drain& made = drainOf(drainStation("Drain"));
    EXPECT_NE(made.typeStatistics(), nullptr);
    EXPECT_TRUE(made.flags() & PE_Drain::gatherTypeStatisticsChanged);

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
    EXPECT_EQ(Request("StatAvgLifeSpan").call(drain).getNumber(), 130);
    EXPECT_EQ(Request("StatMittAustrittsAbstand").call(drain).getNumber(), 300);
    // Two units in the first hour, of which 400 s have passed.
    EXPECT_DOUBLE_EQ(Request("StatThroughputPerHour").call(drain).getNumber(), 18);
    EXPECT_DOUBLE_EQ(Request("StatThroughputPerMinute").call(drain).getNumber(), 0.3);
}

TEST_F(PE_DrainTest, WithoutTypeStatisticsTheFiguresAreRefused) {
    PE_Drain& drain = drainOf(drainStation("Drain"));
    ASSERT_EQ(Request("TypeStatOn").boolean(false).assign(drain).getErrorNumber(), 0u);
    EXPECT_EQ(drain.typeStatistics(), nullptr);
    EXPECT_FALSE(Request("TypeStatOn").call(drain).getBoolean());
    Request read("StatAvgLifeSpan");
    const TransientObject& refused = read.call(drain);
    EXPECT_EQ(refused.getErrorNumber(), PE_Drain::statisticNotGatheredMessage);
    EXPECT_EQ(refused.getKind(), TransientObject::kindError) << "and no value";
}

TEST_F(PE_DrainTest, TheSwitchReachesDerivedDrainsThatFollowIt) {
    TestNode* origin = drainStation("Drain");
    TestNode* follower = derivedFrom(origin);
    TestNode* ownSetting = derivedFrom(origin);
    EXPECT_NE(drainOf(follower).typeStatistics(), nullptr) << "derived from a gathering drain";
    EXPECT_EQ(drainOf(follower).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
    // The value it already has: only the mark.
    ASSERT_EQ(Request("TypeStatOn").boolean(true).assign(drainOf(ownSetting)).getErrorNumber(), 0u);
    EXPECT_TRUE(drainOf(ownSetting).flags() & PE_Drain::gatherTypeStatisticsChanged);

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
    EXPECT_EQ(back.typeStatistics()->totals()->throughputTimes.sumVal, 60);
    EXPECT_TRUE(back.flags() & PE_Drain::gatherTypeStatisticsChanged);
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(back.writeTo(writer)); }), text);
}

} // namespace
