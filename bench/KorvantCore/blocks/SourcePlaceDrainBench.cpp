// The unit-move benchmark: a source that makes a part every 60 s, a place that holds each for
// 150 s and a drain, in a frame with its controller, run event by event as the simulation pump
// runs them. The place is the bottleneck, so every part waits at the source and is woken when
// the place frees: creation, entry, processing, blocking, release and deletion all take part.
//
// The yardstick is the same flow done by a plain loop over a std::priority_queue of (time,
// sequence, kind): the same events at the same times, with the parts kept as slots of a vector.
// Both run in alternating batches, so that they see the same load of the machine. The
// benchmark reports the nanoseconds per event of each and their ratio.
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr double interval = 60;
constexpr double processingTime = 150;
constexpr int batchSteps = 4096;

// The same flow on a binary heap: the source holds one part, the place one, the drain deletes.
class HeapFlow {
public:
    HeapFlow() { schedule(0, creation, noPart); }

    void step() {
        const Event event = heap_.top();
        heap_.pop();
        now_ = std::get<0>(event);
        const int kind = std::get<2>(event);
        const std::int32_t part = std::get<3>(event);
        ++processedEvents_;
        switch (kind) {
        case creation:
            atSource_ = makePart();
            schedule(now_, arrival, atSource_);
            break;
        case arrival:
            if (part == atPlace_)
                leavePlace();
            else
                leaveSource();
            break;
        }
    }
    std::uint64_t processedEvents() const { return processedEvents_; }

private:
    enum Kind { creation, arrival };
    static constexpr std::int32_t noPart = -1;
    // Time, sequence (first in, first out among equal times), kind, part.
    using Event = std::tuple<double, std::uint64_t, int, std::int32_t>;

    void schedule(double time, Kind kind, std::int32_t part) {
        heap_.emplace(time, sequence_++, kind, part);
    }
    std::int32_t makePart() {
        if (freeParts_.empty()) {
            parts_.push_back(0);
            return static_cast<std::int32_t>(parts_.size() - 1);
        }
        const std::int32_t part = freeParts_.back();
        freeParts_.pop_back();
        return part;
    }
    // The part at the source goes on when the place is free; the next creation is due at the
    // later of its time and now, as a blocking source makes up a missed time.
    void leaveSource() {
        if (atPlace_ != noPart)
            return;
        atPlace_ = atSource_;
        atSource_ = noPart;
        schedule(now_ + processingTime, arrival, atPlace_);
        nextCreation_ = std::max(nextCreation_ + interval, now_);
        schedule(nextCreation_, creation, noPart);
    }
    // The drain deletes the part; a part waiting at the source is released.
    void leavePlace() {
        freeParts_.push_back(atPlace_);
        atPlace_ = noPart;
        if (atSource_ != noPart)
            schedule(now_, arrival, atSource_);
    }

    std::priority_queue<Event, std::vector<Event>, std::greater<>> heap_;
    std::vector<std::int32_t> parts_;
    std::vector<std::int32_t> freeParts_;
    std::int32_t atSource_ = noPart;
    std::int32_t atPlace_ = noPart;
    double now_ = 0;
    double nextCreation_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint64_t processedEvents_ = 0;
};

void BM_SourcePlaceDrainAgainstHeap(benchmark::State& state) {
    BlockModel model(interval, processingTime);
    HeapFlow heap;

    measureAgainst(state, model, heap, batchSteps, batchSteps, 1);
}

} // namespace

BENCHMARK(BM_SourcePlaceDrainAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
