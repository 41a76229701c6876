// The hold model of event-list benchmarks: N events pending; each step takes the earliest and
// schedules it again after a delay drawn uniformly from [0, 2N] s, so the list keeps its size.
// The time of one iteration is the cost of one event.
#include "KorvantBase/OLObject.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Drawn ahead, so that the measurement holds only the work of the list.
constexpr std::size_t delayCount = std::size_t{1} << 20;

std::vector<double> drawDelays(double span) {
    std::mt19937_64 random(20240917);
    std::uniform_real_distribution<double> delay(0, span);
    std::vector<double> delays(delayCount);
    for (double& value : delays)
        value = delay(random);
    return delays;
}

class HoldModel {
public:
    explicit HoldModel(std::size_t size) : delays_(drawDelays(2.0 * static_cast<double>(size))) {
        for (std::size_t i = 0; i < size; ++i)
            schedule((new EventRecord)->init(nextDelay(), 6, receiver_, nullptr));
        // Until the times have the spread of the steady state.
        for (std::size_t i = 0; i < 10 * size; ++i)
            hold();
    }

    // Takes the earliest event and schedules the same record again.
    void hold() {
        EventRecord* record = list_.popEarliestEvent();
        now_ = record->time;
        record->time = nextDelay();
        schedule(record);
    }

    // As a run does it: the handled record is released, a new one comes from the free list.
    void holdWithNewRecord() {
        EventRecord* record = list_.popEarliestEvent();
        now_ = record->time;
        record->release();
        schedule((new EventRecord)->init(nextDelay(), 6, receiver_, nullptr));
    }

private:
    double nextDelay() {
        next_ = (next_ + 1) & (delayCount - 1);
        return delays_[next_];
    }

    void schedule(EventRecord* record) {
        benchmark::DoNotOptimize(list_.insertEvent(record, now_));
    }

    std::vector<double> delays_;
    std::size_t next_ = 0;
    OLObject receiver_;
    EventList list_;
    double now_ = 0;
};

void BM_HoldModel(benchmark::State& state) {
    HoldModel model(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        model.hold();
    state.SetItemsProcessed(state.iterations());
}

void BM_HoldModelWithNewRecords(benchmark::State& state) {
    HoldModel model(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        model.holdWithNewRecord();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_HoldModel)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_HoldModelWithNewRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);
