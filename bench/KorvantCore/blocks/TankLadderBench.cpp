// The fluid benchmark: a source feeds a chain of 64 pipes, each pipe feeding the next and a tank
// of 4 l that lets 1 l/s out through a pipe of its own into a drain. The tanks fill, are left out
// of the source's flow while full, drain and fill again: each one left out takes back its route
// and the dead ends behind it over the whole chain. Reported: nanoseconds per event over a fixed
// number of batches, so that instruction counts of two builds compare.
#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/fluids/NwFluidSource.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int batchSteps = 256;
constexpr int pipes = 64;

// Out of line, so that an instruction count can be taken of the measured steps alone
// (valgrind --tool=callgrind --toggle-collect='*measuredBatch*').
[[gnu::noinline]] double measuredBatch(BlockModel& model) {
    return timeBatch(model, batchSteps);
}

void addWater(BlockModel& m) {
    auto* materials = m.place<NwList2D>("Materials");
    List& table = *materials->list();
    for (auto [column, type] :
         {std::pair{1, ldtString}, std::pair{2, ldtReal}, std::pair{3, ldtReal}})
        table.setColumnDataType(column, type);
    TransientObject cell;
    cell.setString("Water");
    table.setCell(1, 1, cell, false);
    cell.setNumber(TransientObject::kindReal, 1);
    table.setCell(2, 1, cell, false);
    cell.setNumber(TransientObject::kindReal, 255);
    table.setCell(3, 1, cell, false);
}

void BM_TankLadder(benchmark::State& state) {
    BlockModel model([](BlockModel& m, Piece&) {
        addWater(m);
        auto* source = m.place<NwFluidSource>("Source");
        source->setMaterialsTable(".Model.Materials");
        source->setMaterial("Water");
        auto* drain = m.place<NwFluidDrain>("Drain");
        if (source->setOutflowRate(pipes) != 0)
            throw std::runtime_error("the source's rate is refused");
        BaseNode* before = source;
        for (int i = 0; i < pipes; ++i) {
            const std::string number = std::to_string(i);
            auto* pipe = m.place<NwPipe>(("P" + number).c_str());
            auto* tank = m.place<NwTank>(("T" + number).c_str());
            auto* out = m.place<NwPipe>(("Q" + number).c_str());
            m.connect(before, pipe);
            m.connect(pipe, tank);
            m.connect(tank, out);
            m.connect(out, drain);
            if (tank->setVolume(4) != 0 || tank->setOutflowRate(1) != 0)
                throw std::runtime_error("a tank's volume or rate is refused");
            before = pipe;
        }
    });
    const auto eventsAtStart = model.processedEvents();
    double nanos = 0;
    for (auto _ : state)
        nanos += measuredBatch(model);
    state.counters["event_ns"] = nanos / (model.processedEvents() - eventsAtStart);
}

} // namespace

BENCHMARK(BM_TankLadder)->Iterations(8)->Unit(benchmark::kMillisecond);
