// A grid whose parts move from place to place while observers watch its states and contents:
// the observers are told the same, in the same order, with plain moves and the general way, and
// the runs stay the same.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

class ObservedGridMoveWaysTest : public ModelTest {
protected:
    // The hold model: four parts fed at once into a machine of five places that is its own
    // successor, each held a time drawn from [0, 20] s.
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        station = add<Machine>("Station");
        connect(source, station);
        connect(station, station);
        source->path().assignObject(part);
        source->setNumber(4);
        source->interval().setConstant(0);
        auto& grid = static_cast<ArrayCarrier&>(*station->getCarrier());
        std::string error;
        ASSERT_TRUE(grid.setDimensions(5, 1, error)) << error;
        ASSERT_EQ(grid.procTime().setKindAndParameters(2, "0, 20"), 0);
    }
    void TearDown() override {
        for (TolvaneObject* subject : subjects)
            subject->removeObserver(&observer, 0);
        ModelTest::TearDown();
    }

    void watch(TolvaneObject& of, const char* member) {
        TolvaneObject* subject = observer.watch(of, member);
        ASSERT_NE(subject, nullptr) << member;
        subjects.push_back(subject);
    }
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*station->getCarrier()); }

    // Runs the model both ways; the observers must be told the same, in the same order, and
    // more than `least` times of `often`.
    void expectToldTheSameBothWays(const char* often, long least) {
        // What the observers are told during each way's run, by the way, from its first event
        // on: what they hear before it, of the reset and the units of the run before deleted,
        // is not the run's.
        std::array<std::vector<std::string>, 2> told;
        int way = -1;
        const std::vector<std::string> trace = runBothWays(300, [&] {
            const int now = EventCtl::plainMovesEnabled() ? 1 : 0;
            if (now == way)
                told[now].insert(told[now].end(), observer.told.begin(), observer.told.end());
            way = now;
            observer.told.clear();
        });
        EXPECT_GT(trace.size(), 20u);
        EXPECT_GT(std::count(told[0].begin(), told[0].end(), often), least);
        const auto parted =
            std::mismatch(told[0].begin(), told[0].end(), told[1].begin(), told[1].end());
        EXPECT_TRUE(parted.first == told[0].end() && parted.second == told[1].end())
            << "the notices part at " << parted.first - told[0].begin() << " of " << told[0].size()
            << " and " << told[1].size() << ": general way "
            << (parted.first == told[0].end() ? "(end)" : *parted.first) << ", plain moves "
            << (parted.second == told[1].end() ? "(end)" : *parted.second);
    }

    Machine* station = nullptr;
    RecordingObserver observer;
    std::vector<TolvaneObject*> subjects;
};

TEST_F(ObservedGridMoveWaysTest, ObserversOfTheStationAreToldTheSameBothWays) {
    for (const char* member :
         {"ResWorking", "ResWaiting", "ResBlocked", "Occupied", "Empty", "Full", "NumMU"})
        watch(*station, member);
    // The parts' moves are seen: each entry and exit changes the number held.
    expectToldTheSameBothWays("NumMU", 20);
}

TEST_F(ObservedGridMoveWaysTest, ObserversOfThePlacesAreToldTheSameBothWays) {
    for (std::int32_t x = 1; x <= 5; ++x) {
        PE_Stack* place = grid().placeAt(x, 1);
        ASSERT_NE(place, nullptr) << x;
        for (const char* member : {"Cont", "NumMUParts", "Empty", "Occupied", "Full"})
            watch(*place, member);
    }
    // Each entry and exit tells the place's contents.
    expectToldTheSameBothWays("Cont", 20);
}

} // namespace
