// A place between a source and a drain whose settings change while the model runs: the exit
// after the change does what the new setting asks, though the exits before it had nothing to
// do but let the unit go. The source makes a part every minute from 0, the place works on each
// for 10 s, so nobody waits when a part leaves.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace station_exit_model_test {

class StationExitModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = addSourcePlaceDrain("Station", -1, 10);
    }

    SingleCarrier& carrier() const { return static_cast<SingleCarrier&>(*station->getCarrier()); }

    Place* station = nullptr;
};

struct ExitCase {
    const char* name;
    // Sets the station as a method would, between the exits at 70 s and at 130 s.
    std::function<void(Place&)> change;
    // Looks at the station at 135 s, after the exit at 130 s.
    std::function<void(SingleCarrier&)> check;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class NextExitTest : public StationExitModelTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(NextExitTest, FollowsASettingChangedAfterTheFirstExits) {
    run(100);
    ASSERT_EQ(log.deleted, (std::vector<double>{10, 70}));
    GetParam().change(*station);
    runOn(135);
    ASSERT_EQ(log.deleted, (std::vector<double>{10, 70, 130}));
    GetParam().check(carrier());
}

void assign(Place& station, const char* member, double seconds) {
    ASSERT_EQ(
        Request(member).number(seconds, TransientObject::kindTime).assign(station).getErrorNumber(),
        0u)
        << member;
}

// The entrance opens again only when the element's unblock event comes.
void opensAt(SingleCarrier& carrier, double time) {
    const EventRecord* opening = carrier.getElement()->unblockEvent();
    ASSERT_NE(opening, nullptr) << "the exit leaves the entrance shut until its time";
    EXPECT_EQ(opening->time, time);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextExitTest,
                         testing::Values(
                             // Counted from the entry at 120 s.
                             ExitCase{"recoveryTime",
                                      [](Place& s) { assign(s, "RecoveryTime", 30); },
                                      [](SingleCarrier& c) { opensAt(c, 150); }},
                             // The next multiple of 40 s after 130 s.
                             ExitCase{"cycleTime", [](Place& s) { assign(s, "CycleTime", 40); },
                                      [](SingleCarrier& c) { opensAt(c, 160); }}),
                         ParamName<&ExitCase::name>());

} // namespace station_exit_model_test
