// The buffer-queue benchmark: N parts share a station of one place, each held there 1 s, and
// go round to it again through a buffer of N places and no dwell time, where N - 1 parts stand
// in a queue. A cycle takes the events of the seize/release benchmark, whatever N is, but the
// buffer still books and flags every standing part when the front part leaves, so the cost of
// an event grows with N. Reported for N = 2, 1,000 and 10,000: nanoseconds per event and the
// ratio against the yardstick's event.
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int batchSteps = 4096;
constexpr double holdTime = 1;

void BM_BufferQueueAgainstHeap(benchmark::State& state) {
    const auto parts = static_cast<std::int32_t>(state.range(0));
    // One release pending at a time.
    Yardstick heap(1, holdTime, holdTime);
    BlockModel model([parts](BlockModel& m, Piece& part) {
        auto* station = m.place<Place>("Station");
        m.circleThroughBuffer(station, part, parts);
        static_cast<SingleCarrier&>(*station->getCarrier()).procTime().setConstant(holdTime);
    });

    // The source's parts fill the buffer's queue first.
    measureAgainst(state, model, heap, batchSteps, 4 * parts, 1);
}

} // namespace

BENCHMARK(BM_BufferQueueAgainstHeap)
    ->Arg(2)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
