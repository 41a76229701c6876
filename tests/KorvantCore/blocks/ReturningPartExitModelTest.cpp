// A station that is its own first successor and has a drain as its second: its exit strategy
// sends each part back into the station once and then to the drain, so the strategy must learn
// of the part that went back as of any other that left, and the station must hold it once. The
// source makes a part every 10 s from 0, the station works on each for 1 s: the part goes back in
// at 1 s after it was made and into the drain at 2 s, while the station has room for it.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace returning_part_exit_model_test {

enum class Station { grid, place, buffer };

struct Case {
    const char* label;
    // A grid of three places, a place, or a buffer.
    Station block;
    const char* kind;
    bool blocking;
    // The percentages of the ratio rule.
    std::vector<double> percentages;
    // Whether the part's way back into the grid is a short way when plain moves are allowed.
    bool backByShortWay;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class ReturningPartExitModelTest : public ModelTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const Case& c = GetParam();
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        if (c.block == Station::grid) {
            station = add<Machine>("Station");
            std::string error;
            ASSERT_TRUE(static_cast<ArrayCarrier&>(*carrierOf(station)).setDimensions(3, 1, error))
                << error;
        } else if (c.block == Station::place) {
            station = add<Place>("Station");
        } else {
            station = add<Buffer>("Station");
        }
        drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, station);
        connect(station, drain);
        carrierOf(station)->procTime().setConstant(1);
        ASSERT_EQ(Request("ExitStrategy").text(c.kind).assign(*station).getErrorNumber(), 0u);
        ASSERT_EQ(
            Request("ExitStrategyBlocking").boolean(c.blocking).assign(*station).getErrorNumber(),
            0u);
        if (!c.percentages.empty()) {
            Request shares("ExitStrategyPercentageValues");
            ASSERT_EQ(shares.reals(c.percentages).assign(*station).getErrorNumber(), 0u);
        }
    }

    static MatCarrier* carrierOf(Node* node) { return MatCarrier::carrierOf(node); }
    std::int32_t entriesOf(Node* node) const { return carrierOf(node)->statistics()->entries(); }

    Node* station = nullptr;
    Node* drain = nullptr;
};

TEST_P(ReturningPartExitModelTest, EachPartGoesBackOnceAndThenIntoTheDrain) {
    std::vector<double> drained;
    std::int32_t counted = 0;
    const ShortWays taken = proveShortWays(
        95,
        [&] {
            for (; counted < entriesOf(drain); ++counted)
                drained.push_back(controller->absoluteTime());
        },
        [&] {
            reset();
            drained.clear();
            counted = 0;
        });
    EXPECT_EQ(drained, (std::vector<double>{2, 12, 22, 32, 42, 52, 62, 72, 82, 92}));
    // Each part came in from the source and came back once.
    EXPECT_EQ(entriesOf(station), 20);
    EXPECT_EQ(carrierOf(station)->unitCount(), 0u);
    EXPECT_EQ(taken.gridMoves > 0, GetParam().backByShortWay);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReturningPartExitModelTest,
    testing::Values(Case{"GridCyclicSkipping", Station::grid, "cyclic", false, {}, true},
                    Case{"GridCyclic", Station::grid, "cyclic", true, {}, false},
                    Case{"GridRatio", Station::grid, "abs_ratio", true, {50, 50}, false},
                    Case{"GridRatioSkipping", Station::grid, "abs_ratio", false, {50, 50}, false},
                    Case{"PlaceCyclicSkipping", Station::place, "cyclic", false, {}, false},
                    Case{"PlaceCyclic", Station::place, "cyclic", true, {}, false},
                    Case{"PlaceRatio", Station::place, "abs_ratio", true, {50, 50}, false},
                    Case{"BufferCyclicSkipping", Station::buffer, "cyclic", false, {}, false},
                    Case{"BufferCyclic", Station::buffer, "cyclic", true, {}, false}),
    ParamName<&Case::label>());

} // namespace returning_part_exit_model_test
