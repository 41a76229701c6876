// The seize/release benchmark: two parts share a station of one place, each held there 1 s,
// and circle back to it through a buffer, so every event hands the station from one part to
// the other. It reports the nanoseconds per event and the events per second.
//
// The yardstick is the same flow on a std::priority_queue with a first-in, first-out queue of
// parts waiting for the station. Both run in alternating batches, so that they see the same
// load of the machine.
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int batchSteps = 4096;
constexpr std::int32_t parts = 2;
constexpr double holdTime = 1;

void buildSeizeRelease(BlockModel& model, Piece& part) {
    auto* station = model.place<Place>("Station");
    model.circleThroughBuffer(station, part, parts);
    static_cast<SingleCarrier&>(*station->getCarrier()).procTime().setConstant(holdTime);
}

// The station's releases on a heap; a released part queues again and the first waiting one
// seizes the station.
class HeapSeizeRelease {
public:
    HeapSeizeRelease() {
        heap_.emplace(holdTime, 0);
        for (int part = 1; part < parts; ++part)
            waiting_.push_back(part);
    }

    void step() {
        const auto [time, part] = heap_.top();
        heap_.pop();
        waiting_.push_back(part);
        heap_.emplace(time + holdTime, waiting_.front());
        waiting_.pop_front();
        ++processedEvents_;
    }
    std::uint64_t processedEvents() const { return processedEvents_; }

private:
    using Event = std::pair<double, int>;
    std::priority_queue<Event, std::vector<Event>, std::greater<>> heap_;
    std::deque<int> waiting_;
    std::uint64_t processedEvents_ = 0;
};

void BM_SeizeReleaseAgainstHeap(benchmark::State& state) {
    BlockModel model(buildSeizeRelease);
    HeapSeizeRelease heap;

    measureAgainst(state, model, heap, batchSteps, batchSteps);
}

} // namespace

BENCHMARK(BM_SeizeReleaseAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
