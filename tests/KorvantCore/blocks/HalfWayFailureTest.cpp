// One part from a source at 0 s for a station that takes 10 s over it and hands it to a drain:
// a place working 10 s, or a 10 m belt at 1 m/s. The station fails half-way, at 5 s, for 7 s;
// its part stands for the failure and takes the 5 s it still had afterwards, leaving at 17 s.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <vector>

namespace half_way_failure_test {

using Times = std::vector<double>;

constexpr double failsAt = 5;
constexpr double lasts = 7;
constexpr double stationSeconds = 10;

class HalfWayModel : public ModelTest {
public:
    // Public, so that the table of cases can name them.
    Node* addPlace() {
        auto* place = add<Place>("Station");
        static_cast<SingleCarrier&>(*place->getCarrier()).procTime().setConstant(stationSeconds);
        return place;
    }
    Node* addBelt() {
        auto* line = add<Line>("Station");
        // At the belt's own speed of 1 m/s.
        EXPECT_EQ(Request("Length")
                      .number(stationSeconds, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(line)->getElement())
                      .getErrorNumber(),
                  0u);
        return line;
    }
};

struct HalfWayCase {
    const char* name;
    Node* (HalfWayModel::*addStation)();
};

class HalfWayFailureTest : public HalfWayModel, public testing::WithParamInterface<HalfWayCase> {
protected:
    Node* addStation() { return (this->*GetParam().addStation)(); }
};

TEST_P(HalfWayFailureTest, ThePartLeavesAsLateAsTheFailureLasted) {
    auto* source = add<NwSource>("Source");
    Node* station = addStation();
    auto* drain = add<Drain>("Drain");
    connect(source, station);
    connect(station, drain);
    source->path().assignObject(part);
    source->setNumber(1);
    MatCarrier& carrier = *MatCarrier::carrierOf(station);
    Failure& failure = carrier.failures().addDefaultFailure();
    failure.changeMode(Failure::modeSimulationTime);
    failure.start().setConstant(failsAt);
    failure.interval().setConstant(1000);
    failure.duration().setConstant(lasts);

    Times failed;
    Times repaired;
    Times left;
    bool wasFailed = false;
    std::uint32_t held = 0;
    run(100, [&] {
        const double now = controller->absoluteTime();
        const bool isFailed = carrier.hasFlag(MatCarrier::anyFailed);
        if (isFailed != wasFailed)
            (isFailed ? failed : repaired).push_back(now);
        wasFailed = isFailed;
        if (carrier.unitCount() < held)
            left.push_back(now);
        held = carrier.unitCount();
    });
    EXPECT_EQ(failed, (Times{failsAt}));
    EXPECT_EQ(repaired, (Times{failsAt + lasts}));
    EXPECT_EQ(left, (Times{stationSeconds + lasts}));
}

INSTANTIATE_TEST_SUITE_P(Stations, HalfWayFailureTest,
                         testing::Values(HalfWayCase{"Place", &HalfWayModel::addPlace},
                                         HalfWayCase{"Belt", &HalfWayModel::addBelt}),
                         ParamName<&HalfWayCase::name>());

} // namespace half_way_failure_test
