// The create/destroy benchmark: a source makes a part every millisecond straight into a drain,
// which deletes it, so each event creates or deletes a unit. It reports the nanoseconds per
// event and the events per second.
//
// The yardstick is the same flow done by a plain loop over a std::priority_queue: each creation
// allocates a part of a unit's size, schedules its arrival and the next creation; the arrival
// frees it. Both run in alternating batches, so that they see the same load of the machine.
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr double interval = 0.001;
constexpr int batchSteps = 4096;

// The same flow on a binary heap, with a part allocated and freed as a unit is.
class HeapFlow {
public:
    HeapFlow() { heap_.emplace(0, sequence_++, nullptr); }

    void step() {
        auto [time, sequence, part] = heap_.top();
        heap_.pop();
        ++processedEvents_;
        if (part) {
            delete part;
            return;
        }
        heap_.emplace(time, sequence_++, new Part{});
        heap_.emplace(time + interval, sequence_++, nullptr);
    }
    std::uint64_t processedEvents() const { return processedEvents_; }

private:
    // About the size of a unit object.
    struct Part {
        unsigned char bytes[512];
    };
    // Time, sequence (first in, first out among equal times), the part arriving or none for a
    // creation.
    using Event = std::tuple<double, std::uint64_t, Part*>;

    std::priority_queue<Event, std::vector<Event>, std::greater<>> heap_;
    std::uint64_t sequence_ = 0;
    std::uint64_t processedEvents_ = 0;
};

void BM_CreateDestroyAgainstHeap(benchmark::State& state) {
    BlockModel model(interval, std::nullopt);
    HeapFlow heap;

    measureAgainst(state, model, heap, batchSteps, batchSteps);
}

} // namespace

BENCHMARK(BM_CreateDestroyAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
