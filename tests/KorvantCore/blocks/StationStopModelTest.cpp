// Stopping a working place in a running model: the stop requests nest, the unit's processing
// stands while any is outstanding, and the stopped period is booked once.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <vector>

namespace station_stop_model_test {

struct StopCase {
    const char* name;
    // Times of the requests, in the order given; a negative time is a resume at its magnitude.
    std::vector<double> requests;
    // When the place lets the unit go; -1 when it still holds it at 100.
    double left;
    std::int32_t stoppedCount;
    double stoppedTime;
};

class StationStopModelTest : public ModelTest, public testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        place = addSourcePlaceDrain("Place", 1, 60);
        // A second source feeding a drain directly keeps events coming, so that a run reaches
        // its end while the place stands.
        auto* clock = add<NwSource>("Clock");
        auto* sink = add<Drain>("Sink");
        connect(clock, sink);
        clock->path().assignObject(part);
        clock->setNumber(-1);
        clock->interval().setConstant(5);
    }

    // Runs on to the time and notes when the place lets its unit go.
    void runTo(double end) {
        runOn(end, [&] {
            if (left < 0 && carrier().unitCount() == 0 && controller->absoluteTime() > 0)
                left = controller->absoluteTime();
        });
    }

    SingleCarrier& carrier() { return static_cast<SingleCarrier&>(*place->getCarrier()); }

    Place* place = nullptr;
    double left = -1;
};

TEST_P(StationStopModelTest, TheUnitStandsUntilTheLastStopIsTakenBack) {
    const StopCase& c = GetParam();
    reset();
    for (double request : c.requests) {
        const double at = request < 0 ? -request : request;
        runTo(at);
        ASSERT_DOUBLE_EQ(controller->absoluteTime(), at);
        if (request < 0)
            carrier().resume(controller);
        else
            carrier().stop(controller);
    }
    runTo(100);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(Request("StatStoppedCount").call(*place).getInteger(), c.stoppedCount);
    EXPECT_DOUBLE_EQ(Request("StatStoppedTime").call(*place).getNumber(), c.stoppedTime);
}

const StopCase stopCases[] = {
    {"NestedStops", {20, 30, -40, -50}, 90, 1, 30},
    {"OneStop", {20, -35}, 75, 1, 15},
    {"OneStopLeftOutstanding", {20, 30, -40}, -1, 1, 80},
    {"StopAfterTheUnitLeft", {70, -80}, 60, 1, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, StationStopModelTest, testing::ValuesIn(stopCases),
                         ParamName<&StopCase::name>());

} // namespace station_stop_model_test
