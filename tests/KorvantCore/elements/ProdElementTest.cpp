// What every element does for the units that it holds: a unit put down elsewhere by whoever
// carried it leaves the station's books, and the time a unit has spent in the station.
#include "KorvantCore/carriers/StationStatistics.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProdElementTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
    }
    // Lets the controller's time reach the moment.
    void advanceTo(double time) {
        tickAt(time);
        ASSERT_TRUE(runUntil(time));
    }

    TestNode* node = nullptr;
};

TEST_F(ProdElementTest, AUnitHandedOverLeavesTheStationsBooks) {
    for (const bool gathering : {true, false}) {
        SCOPED_TRACE(gathering ? "statistics on" : "statistics off");
        SingleCarrier& carrier = carrierOf(node);
        carrier.setStatistics(gathering, true);
        carrier.resetStatistics(*controller);
        Piece* carried = unitAt(node);
        ASSERT_EQ(carrier.unitCount(), 1u);
        RecordingObserver record;
        ASSERT_NE(record.watch(placeOf(node), "NumMU"), nullptr);

        placeOf(node).handOverUnit(*carried, controller);
        EXPECT_EQ(carrier.unitCount(), 0u);
        EXPECT_EQ(record.told, std::vector<std::string>{"NumMU"});
        if (gathering)
            EXPECT_EQ(carrier.statistics()->exits(), 1);
        else
            EXPECT_EQ(carrier.statistics(), nullptr);
        placeOf(node).removeObserver(&record, 0);
        carried->destroyNow();
    }
}

TEST_F(ProdElementTest, TheDwellTimeIsTheTimeSinceTheUnitEntered) {
    struct Case {
        double entered;
        double asked;
        double expected;
    };
    double now = 0;
    for (const Case& c : {Case{0, 0, 0}, Case{10, 25, 15}, Case{30, 30, 0}, Case{40, 47.5, 7.5}}) {
        SCOPED_TRACE(c.entered);
        ASSERT_GE(c.entered, now);
        advanceTo(c.entered);
        Piece* unit = unitAt(node);
        advanceTo(c.asked);
        now = c.asked;
        bool valid = false;
        EXPECT_EQ(placeOf(node).dwellTime(*unit, valid), c.expected);
        EXPECT_TRUE(valid);
        unit->destroyNow();
    }
}

} // namespace
