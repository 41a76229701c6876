// The conveyor benchmark: a source makes a part each second onto a line of N metres, parts 1 m
// long, and a place at its end takes one every 2 s, so parts queue at the line's exit. Each part
// that leaves the line lets the queue behind it move up, close up again and wait. Reported for
// N = 10 and 1,000: nanoseconds per event and the ratio against the yardstick's event; the cost
// of an event does not grow with the length of the line.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "bench/KorvantCore/blocks/BlockModel.h"
#include "bench/KorvantCore/blocks/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int batchSteps = 4096;

void BM_LineQueueAgainstHeap(benchmark::State& state) {
    const auto metres = static_cast<double>(state.range(0));
    // A close-up per queued part pending at a time, at most.
    Yardstick heap(static_cast<std::size_t>(metres), 1, 1);
    BlockModel model([metres](BlockModel& m, Piece& part) {
        auto* line = m.place<Line>("Line");
        auto* station = m.place<Place>("Station");
        auto* drain = m.place<Drain>("Drain");
        auto* source = m.place<NwSource>("Source");
        m.connect(source, line);
        source->path().assignObject(&part);
        source->setNumber(-1);
        source->interval().setConstant(1);
        m.connect(line, station);
        m.connect(station, drain);
        static_cast<SingleCarrier&>(*station->getCarrier()).procTime().setConstant(2);
        static_cast<PE_Line&>(*static_cast<SingleCarrier&>(*line->getCarrier()).getElement())
            .setLength(metres);
    });

    // The line fills before the measurement: a part more each 2 s.
    measureAgainst(state, model, heap, batchSteps, static_cast<int>(16 * metres), 1);
}

} // namespace

BENCHMARK(BM_LineQueueAgainstHeap)
    ->Arg(10)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
