// The seize/release benchmark: two parts share a station of one place, each held there 1 s,
// and go round to it again through a buffer of no dwell time, which is where a part waits for
// the station. One cycle (one part through the station) takes three events: the end of the
// part's time at the station (its move event, type 2), whose arrival moves it into the buffer
// and wakes the part waiting there with a move event of its own (type 2, delay 0), whose
// arrival takes the station; and the first part's move event at the buffer's end (type 2,
// delay 0), whose arrival finds the station taken, so that the part waits. Reported:
// nanoseconds per cycle, the ratio against the yardstick's event and the memory per part.
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int batchSteps = 4096;
constexpr std::int32_t parts = 2;
constexpr double holdTime = 1;
constexpr double eventsPerCycle = 3;

void buildSeizeRelease(BlockModel& model, Piece& part) {
    auto* station = model.place<Place>("Station");
    model.circleThroughBuffer(station, part, parts);
    static_cast<SingleCarrier&>(*station->getCarrier()).procTime().setConstant(holdTime);
}

void BM_SeizeReleaseAgainstHeap(benchmark::State& state) {
    // One release pending at a time.
    Yardstick heap(1, holdTime, holdTime);
    BlockModel::startCore();
    const std::size_t before = heapBeforeModel();
    BlockModel model(buildSeizeRelease);

    measureAgainst(state, model, heap, batchSteps, batchSteps, eventsPerCycle);
    reportMemoryPerPart(state, before, parts);
}

} // namespace

BENCHMARK(BM_SeizeReleaseAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
