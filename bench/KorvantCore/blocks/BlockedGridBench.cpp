// The blocked-grid benchmark: a machine of N places is full of finished parts that wait for a
// gate, a place that holds each part for 1 s before a drain deletes it. Each time the gate
// frees, one finished part moves on, the source puts a new part into the freed place, and that
// part works for 1 ms and then waits among the others. Every change asks the machine for its
// state (waiting, working or blocked), so the cost of an event must not grow with the parts
// that stand in the machine. Reported for N = 1,000 and 100,000: nanoseconds per event and
// the ratio against the yardstick's event.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr int batchSteps = 4096;
constexpr double gateTime = 1;
constexpr double workTime = 0.001;

void buildBlockedGrid(BlockModel& model, Piece& part, std::int32_t n) {
    auto* grid = model.place<Machine>("Grid");
    auto* gate = model.place<Place>("Gate");
    auto* drain = model.place<Drain>("Drain");
    auto* source = model.place<NwSource>("Source");
    model.connect(source, grid);
    model.connect(grid, gate);
    model.connect(gate, drain);
    source->path().assignObject(&part);
    source->setNumber(-1);
    source->interval().setConstant(0);
    auto& places = static_cast<ArrayCarrier&>(*grid->getCarrier());
    std::string error;
    if (!places.setDimensions(n, 1, error))
        throw std::runtime_error(error);
    places.procTime().setConstant(workTime);
    static_cast<SingleCarrier&>(*gate->getCarrier()).procTime().setConstant(gateTime);
}

void BM_BlockedGridAgainstHeap(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    // One gate release pending at a time.
    Yardstick heap(1, gateTime, gateTime);
    BlockModel model([n](BlockModel& m, Piece& part) { buildBlockedGrid(m, part, n); });

    // The grid fills with parts that finish and stand.
    measureAgainst(state, model, heap, batchSteps, 4 * n, 1);
}

} // namespace

BENCHMARK(BM_BlockedGridAgainstHeap)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
