// The hold benchmark: N parts circle through a station of N places, each held for a time drawn
// uniformly from [0, 2N] s, and a buffer that passes them straight back, so the event list
// always holds about N events. It reports the nanoseconds per event and the events per second
// for N = 1,000 and N = 100,000.
//
// The yardstick is the classic hold loop on a std::priority_queue of N pending times: take the
// earliest, schedule it again a uniform draw later. Both run in alternating batches, so that
// they see the same load of the machine.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int batchSteps = 4096;

void buildHold(BlockModel& model, Piece& part, std::int32_t n) {
    auto* station = model.place<Machine>("Station");
    model.circleThroughBuffer(station, part, n);
    auto& grid = static_cast<ArrayCarrier&>(*station->getCarrier());
    std::string error;
    if (!grid.setDimensions(n, 1, error))
        throw std::runtime_error(error);
    std::string uniform = "0, ";
    uniform += std::to_string(2 * n);
    if (grid.procTime().setKindAndParameters(2, uniform.c_str()) != 0)
        throw std::runtime_error("the station's time is refused");
}

class HeapHold {
public:
    explicit HeapHold(std::int32_t n) : draw_(0, 2.0 * n) {
        for (std::int32_t i = 0; i < n; ++i)
            heap_.push(draw_(random_));
    }

    void step() {
        const double now = heap_.top();
        heap_.pop();
        heap_.push(now + draw_(random_));
        ++processedEvents_;
    }
    std::uint64_t processedEvents() const { return processedEvents_; }

private:
    std::priority_queue<double, std::vector<double>, std::greater<>> heap_;
    std::mt19937_64 random_{42};
    std::uniform_real_distribution<double> draw_;
    std::uint64_t processedEvents_ = 0;
};

void BM_HoldAgainstHeap(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    BlockModel model([n](BlockModel& m, Piece& part) { buildHold(m, part, n); });
    HeapHold heap(n);

    measureAgainst(state, model, heap, batchSteps, 4 * n);
}

} // namespace

BENCHMARK(BM_HoldAgainstHeap)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
