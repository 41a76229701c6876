// The hold benchmark: N parts in one machine of N + 1 places that is its own successor, each
// part held for a time drawn uniformly from [0, 2N] s and then taking the machine's first free
// place again, so the event list always holds N events. One cycle of a part is one event: the
// end of its time at its place is the part's own move event (type 2), whose arrival moves it
// to the free place and starts its next time. Reported for N = 1,000, 100,000 and 1,000,000:
// nanoseconds per cycle, the ratio against the yardstick's event, and the memory per part.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr int batchSteps = 4096;
constexpr double eventsPerCycle = 1;

void buildHold(BlockModel& model, Piece& part, std::int32_t n) {
    auto* station = model.place<Machine>("Station");
    model.feed(station, part, n);
    model.connect(station, station);
    auto& grid = static_cast<ArrayCarrier&>(*station->getCarrier());
    std::string error;
    if (!grid.setDimensions(n + 1, 1, error))
        throw std::runtime_error(error);
    const std::string uniform = "0, " + std::to_string(2 * n);
    if (grid.procTime().setKindAndParameters(2, uniform.c_str()) != 0)
        throw std::runtime_error("the station's time is refused");
}

void BM_HoldAgainstHeap(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    Yardstick heap(n, 0, 2.0 * n);
    BlockModel::startCore();
    const std::size_t before = heapBeforeModel();
    BlockModel model([n](BlockModel& m, Piece& part) { buildHold(m, part, n); });

    // The source's creations and entries, then a round of cycles.
    measureAgainst(state, model, heap, batchSteps, 3 * n, eventsPerCycle);
    reportMemoryPerPart(state, before, n);
}

} // namespace

BENCHMARK(BM_HoldAgainstHeap)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
