// The create/destroy benchmark: a source makes a part every millisecond straight into a drain,
// which deletes it. One part takes two events: the source's creation (type 30), after which
// the source inserts the part and gives it its move event (type 2, delay 0), whose arrival
// moves the part into the drain, which books and deletes it on entry. Reported: nanoseconds
// per part, the ratio against the yardstick's event and the memory per pending part.
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr double interval = 0.001;
constexpr int batchSteps = 4096;
constexpr double eventsPerPart = 2;

void BM_CreateDestroyAgainstHeap(benchmark::State& state) {
    // Never more than the next creation and the new part's move event are pending.
    Yardstick heap(2, interval, interval);
    BlockModel::startCore();
    const std::size_t before = heapBeforeModel();
    BlockModel model(interval, std::nullopt);

    measureAgainst(state, model, heap, batchSteps, batchSteps, eventsPerPart);
    reportMemoryPerPart(state, before, 1);
}

} // namespace

BENCHMARK(BM_CreateDestroyAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
