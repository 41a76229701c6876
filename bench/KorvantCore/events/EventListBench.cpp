// The hold model of event-list benchmarks: N events pending; each step takes the earliest and
// schedules it again after a drawn delay, so the list keeps its size. The time of one step is the
// cost of one event.
//
// Each case runs the event list and, as the yardstick, a plain binary heap of (time, sequence)
// pairs through the same steps with the same delays, in alternating batches, so that both see the
// same load of the machine. It reports the nanoseconds per event of each and their ratio.
#include "KorvantBase/OLObject.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

// Drawn ahead, so that the measurement holds only the work of the list.
constexpr std::size_t delayCount = std::size_t{1} << 20;
constexpr int batchSteps = 4096;

// Uniform in [0, 2N] s: all times differ. With `wholeValues`, one of the whole seconds 1 .. that
// many: few times, each with a long chain of equal times.
std::vector<double> drawDelays(std::size_t size, int wholeValues) {
    std::mt19937_64 random(20240917);
    std::uniform_real_distribution<double> spread(0, 2.0 * static_cast<double>(size));
    std::uniform_int_distribution<int> whole(1, wholeValues > 0 ? wholeValues : 1);
    std::vector<double> delays(delayCount);
    for (double& value : delays)
        value = wholeValues > 0 ? whole(random) : spread(random);
    return delays;
}

class Delays {
public:
    explicit Delays(const std::vector<double>& values) : values_(values) {}
    double next() {
        next_ = (next_ + 1) & (delayCount - 1);
        return values_[next_];
    }

private:
    const std::vector<double>& values_;
    std::size_t next_ = 0;
};

class ListHold {
public:
    ListHold(std::size_t size, const std::vector<double>& delays) : delays_(delays) {
        for (std::size_t i = 0; i < size; ++i)
            schedule((new EventRecord)->init(delays_.next(), 6, receiver_, nullptr));
        // Until the times have the spread of the steady state.
        for (std::size_t i = 0; i < 10 * size; ++i)
            hold();
    }

    // Takes the earliest event and schedules the same record again.
    void hold() {
        EventRecord* record = list_.popEarliestEvent();
        now_ = record->time;
        record->time = delays_.next();
        schedule(record);
    }

    // As a run does it: the handled record is released, a new one comes from the free list.
    void holdWithNewRecord() {
        EventRecord* record = list_.popEarliestEvent();
        now_ = record->time;
        record->release();
        schedule((new EventRecord)->init(delays_.next(), 6, receiver_, nullptr));
    }

private:
    // The drawn delays are numbers of 0 or more: the due time needs none of the controller's
    // checks.
    void schedule(EventRecord* record) {
        benchmark::DoNotOptimize(list_.insertDueEvent(record, now_ + record->time, now_));
    }

    Delays delays_;
    OLObject receiver_;
    EventList list_;
    double now_ = 0;
};

// The yardstick: the same steps on a binary heap of (time, sequence), ties in first-in order.
class HeapHold {
public:
    HeapHold(std::size_t size, const std::vector<double>& delays) : delays_(delays) {
        for (std::size_t i = 0; i < size; ++i)
            heap_.emplace(delays_.next(), sequence_++);
        for (std::size_t i = 0; i < 10 * size; ++i)
            hold();
    }

    void hold() {
        now_ = heap_.top().first;
        heap_.pop();
        heap_.emplace(now_ + delays_.next(), sequence_++);
    }

private:
    using Entry = std::pair<double, std::uint64_t>;
    Delays delays_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
    std::uint64_t sequence_ = 0;
    double now_ = 0;
};

template <typename Model, typename Step> double timeBatch(Model& model, Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batchSteps; ++i)
        (model.*step)();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

// Arguments: N, and the count of whole delay values (0: spread delays).
void BM_HoldAgainstHeap(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::vector<double> delays = drawDelays(size, static_cast<int>(state.range(1)));
    ListHold list(size, delays);
    HeapHold heap(size, delays);
    double listNanos = 0;
    double heapNanos = 0;
    for (auto _ : state) {
        const double listBatch = timeBatch(list, &ListHold::hold);
        const double heapBatch = timeBatch(heap, &HeapHold::hold);
        listNanos += listBatch;
        heapNanos += heapBatch;
        state.SetIterationTime((listBatch + heapBatch) * 1e-9);
    }
    const double steps = static_cast<double>(state.iterations()) * batchSteps;
    state.counters["list_ns"] = listNanos / steps;
    state.counters["heap_ns"] = heapNanos / steps;
    state.counters["ratio"] = listNanos / heapNanos;
}

void BM_HoldWithNewRecords(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::vector<double> delays = drawDelays(size, 0);
    ListHold model(size, delays);
    for (auto _ : state)
        model.holdWithNewRecord();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_HoldAgainstHeap)
    ->ArgNames({"N", "whole"})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({100000, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldWithNewRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);
