// The traced-sensor benchmark: a source makes a part each second onto a conveyor line of 10 m
// with a sensor at 5 m, whose control is a method taking the sensor's id and whether the front
// passed, and a drain takes each part at the line's end; the event controller traces every
// event to a file beside the benchmark. Each event writes its receiver's and sender's paths into
// the trace line, and each part that passes the sensor queues its control. Reported: nanoseconds
// per event over a fixed number of batches, so that instruction counts of two builds compare.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int batchSteps = 4096;

// Out of line, so that an instruction count can be taken of the measured steps alone
// (valgrind --tool=callgrind --toggle-collect='*measuredBatch*').
[[gnu::noinline]] double measuredBatch(BlockModel& model) {
    return timeBatch(model, batchSteps);
}

void BM_TracedSensorLine(benchmark::State& state) {
    BlockModel model([](BlockModel& m, Piece& part) {
        m.controller().setTraceFile("traced-sensor-line.txt");
        m.controller().setTraceActive(true);
        auto* control = m.place<Method>("SensorControl");
        control->core().setSource("param SensorID: integer, Front: boolean\n"
                                  "var n: integer\n"
                                  "n := SensorID\n");
        auto* source = m.place<NwSource>("Source");
        auto* line = m.place<Line>("Line");
        auto* drain = m.place<Drain>("Drain");
        m.connect(source, line);
        m.connect(line, drain);
        source->path().assignObject(&part);
        source->setNumber(-1);
        source->interval().setConstant(1);
        auto& conveyor =
            static_cast<PE_Line&>(*static_cast<SingleCarrier&>(*line->getCarrier()).getElement());
        conveyor.setLength(10);
        auto* sensor = new Sensor(&conveyor.sensors());
        sensor->setPosition(5, false);
        sensor->setFlag(Sensor::front, true);
        TransientObject method;
        method.setObject(control);
        sensor->setControl(method);
        conveyor.sensors().add(sensor);
        conveyor.sensors().refresh();
    });
    // The line fills before the measurement.
    for (int i = 0; i < batchSteps; ++i)
        model.step();
    const auto eventsAtStart = model.processedEvents();
    double nanos = 0;
    for (auto _ : state)
        nanos += measuredBatch(model);
    state.counters["event_ns"] = nanos / (model.processedEvents() - eventsAtStart);
}

} // namespace

BENCHMARK(BM_TracedSensorLine)->Iterations(32)->Unit(benchmark::kMillisecond);
