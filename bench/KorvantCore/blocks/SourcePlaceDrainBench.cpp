// The unit-move benchmark: a source that makes a part every 60 s, a place that holds each for
// 150 s and a drain, in a frame with its controller, run event by event as the simulation pump
// runs them. The place is the bottleneck, so every part waits at the source and is woken when
// the place frees: creation, entry, processing, blocking, release and deletion all take part.
//
// The yardstick is the same flow done by a plain loop over a std::priority_queue of (time,
// sequence, kind): the same events at the same times, with the parts kept as slots of a vector.
// Both run in alternating batches, so that they see the same load of the machine. The
// benchmark reports the nanoseconds per event of each and their ratio.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/CoreRegistration.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/units/Piece.h"

#include <queue>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

constexpr double interval = 60;
constexpr double processingTime = 150;
constexpr int batchSteps = 4096;

// The model, built as the editor builds it, started with an end that no benchmark reaches.
class Model {
public:
    Model() {
        CommandLineOptions::setNoMessageBox(true);
        if (!CoreRegistration::started())
            CoreRegistration::start();
        root_ = new NwObjFolder("Basis", false);
        NwObjFolder::setRootFolder(root_);
        auto* part = new Piece(nullptr, NwObj::modeDerive);
        part->setName("Part", 4);
        root_->adopt(part, false);
        frame_ = new Network(nullptr, NwObj::modeDerive);
        frame_->setName("Model", 4);
        root_->adopt(frame_, false);
        controller_ = new EventCtl(0);
        controller_->setClass(false);
        controller_->setName("EventController", 4);
        // Full speed: no pause between events.
        controller_->setSpeed(100);
        frame_->insertChild(controller_, false);
        auto* source = place<NwSource>("Source");
        auto* station = place<Place>("Place");
        auto* drain = place<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(processingTime);
        start();
    }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model() {
        controller_->requestReset();
        pumpCommands();
        root_->destroyNow();
    }

    // As the batch host's pump: a queued command first, else the next event.
    void step() {
        if (!executeNextCommand())
            eventStep();
    }
    std::uint32_t processedEvents() const { return controller_->processedEvents(); }

private:
    template <class Block> Block* place(const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        frame_->insertChild(block, false);
        return block;
    }
    void connect(BaseNode* from, BaseNode* to) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        frame_->insertChild(arc, false);
    }
    static void pumpCommands() {
        while (executeNextCommand()) {
        }
    }
    void start() {
        controller_->requestReset();
        pumpCommands();
        controller_->setEnd(EventCtl::maxAbsoluteTime / 2);
        controller_->requestStart(true);
        pumpCommands();
        if (!EventCtl::active())
            throw std::runtime_error("the model does not start");
    }

    NwObjFolder* root_ = nullptr;
    Network* frame_ = nullptr;
    EventCtl* controller_ = nullptr;
};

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

template <typename Flow> double timeBatch(Flow& flow) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batchSteps; ++i)
        flow.step();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_SourcePlaceDrainAgainstHeap(benchmark::State& state) {
    Model model;
    HeapFlow heap;

    // Until both are past their start.
    timeBatch(model);
    timeBatch(heap);
    const auto modelEventsAtStart = model.processedEvents();
    const auto heapEventsAtStart = heap.processedEvents();
    double modelNanos = 0;
    double heapNanos = 0;
    for (auto _ : state) {
        const double modelBatch = timeBatch(model);
        const double heapBatch = timeBatch(heap);
        modelNanos += modelBatch;
        heapNanos += heapBatch;
        state.SetIterationTime((modelBatch + heapBatch) * 1e-9);
    }
    const double modelEvents = model.processedEvents() - modelEventsAtStart;
    const auto heapEvents = static_cast<double>(heap.processedEvents() - heapEventsAtStart);
    state.counters["model_ns"] = modelNanos / modelEvents;
    state.counters["heap_ns"] = heapNanos / heapEvents;
    state.counters["ratio"] = (modelNanos / modelEvents) / (heapNanos / heapEvents);
}

} // namespace

BENCHMARK(BM_SourcePlaceDrainAgainstHeap)->UseManualTime()->Unit(benchmark::kMillisecond);
