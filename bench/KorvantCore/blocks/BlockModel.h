// A block model for the benchmarks, built as the editor builds it in a frame with its
// controller and a part class beside it, started with an end that no benchmark reaches and run
// event by event as the batch host's pump runs it. The plain flow is a source making a part at
// a constant interval, optionally a place holding each part for a constant time, and a drain;
// other models are built by a function of their own.
#pragma once

#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/BlockPool.h"
#include "platform/memory/HeapUsage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class BlockModel {
public:
    using Builder = std::function<void(BlockModel& model, Piece& part)>;

    BlockModel(double interval, std::optional<double> processingTime)
        : BlockModel([interval, processingTime](BlockModel& model, Piece& part) {
              auto* source = model.place<NwSource>("Source");
              auto* drain = model.place<Drain>("Drain");
              if (processingTime) {
                  auto* station = model.place<Place>("Place");
                  model.connect(source, station);
                  model.connect(station, drain);
                  static_cast<SingleCarrier*>(station->getCarrier())
                      ->procTime()
                      .setConstant(*processingTime);
              } else
                  model.connect(source, drain);
              source->path().assignObject(&part);
              source->setNumber(-1);
              source->interval().setConstant(interval);
          }) {}

    explicit BlockModel(const Builder& build) {
        startCore();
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
        build(*this, *part);
        start();
    }
    // The core without message boxes, once; a benchmark that measures memory starts it first.
    static void startCore() {
        CommandLineOptions::setNoMessageBox(true);
        if (!CoreRegistration::started())
            CoreRegistration::start();
    }
    BlockModel(const BlockModel&) = delete;
    BlockModel& operator=(const BlockModel&) = delete;
    ~BlockModel() {
        controller_->requestReset();
        pumpCommands();
        root_->destroyNow();
    }

    // As the batch host's pump: pending method calls first, then a queued command, else the
    // next event.
    void step() {
        if (Interpreter::executionPending())
            Interpreter::runPending();
        else if (!executeNextCommand())
            eventStep();
    }
    std::uint32_t processedEvents() const { return controller_->processedEvents(); }
    // Set up by a builder before the model starts, such as a trace.
    EventCtl& controller() const { return *controller_; }

    template <class Block> Block* place(const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        frame_->insertChild(block, false);
        return block;
    }
    // A source that makes `parts` parts at once into the station.
    void feed(BaseNode* station, Piece& part, std::int32_t parts) {
        auto* source = place<NwSource>("Source");
        connect(source, station);
        source->path().assignObject(&part);
        source->setNumber(parts);
        source->interval().setConstant(0);
    }
    // `parts` parts fed into the station, which hands them to a buffer of that capacity and no
    // dwell time, which hands them back to the station: the parts circle for good.
    void circleThroughBuffer(BaseNode* station, Piece& part, std::int32_t parts) {
        feed(station, part, parts);
        auto* buffer = place<Buffer>("Buffer");
        connect(station, buffer);
        connect(buffer, station);
        auto& store = static_cast<SingleCarrier&>(*buffer->getCarrier());
        std::uint32_t refusal = 0;
        if (!store.changeCapacity(parts, true, refusal))
            throw std::runtime_error("the buffer's capacity is refused");
        store.procTime().setConstant(0);
    }
    void connect(BaseNode* from, BaseNode* to) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        frame_->insertChild(arc, false);
    }

private:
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

// The nanoseconds a batch of steps of the flow takes.
template <typename Flow> double timeBatch(Flow& flow, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        flow.step();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the model and its yardstick in alternating batches of the same number of events, so that
// both see the same load of the machine, after `warmSteps` of the model (and one batch of the
// yardstick) to get both past their start. Reports the model's nanoseconds per event and per
// unit of work (`eventsPerWork` events, as many as the model's blocks take for one), the
// yardstick's nanoseconds per event and the ratio per unit of work.
template <typename Yardstick>
void measureAgainst(benchmark::State& state, BlockModel& model, Yardstick& yardstick,
                    int batchSteps, int warmSteps, double eventsPerWork) {
    for (int done = 0; done < warmSteps; done += batchSteps)
        timeBatch(model, batchSteps);
    timeBatch(yardstick, batchSteps);
    const auto modelEventsAtStart = model.processedEvents();
    const auto yardstickEventsAtStart = yardstick.processedEvents();
    double modelNanos = 0;
    double yardstickNanos = 0;
    for (auto _ : state) {
        const double modelBatch = timeBatch(model, batchSteps);
        const double yardstickBatch = timeBatch(yardstick, batchSteps);
        modelNanos += modelBatch;
        yardstickNanos += yardstickBatch;
        state.SetIterationTime((modelBatch + yardstickBatch) * 1e-9);
    }
    const double modelEvents = model.processedEvents() - modelEventsAtStart;
    const auto yardstickEvents =
        static_cast<double>(yardstick.processedEvents() - yardstickEventsAtStart);
    const double heapNanos = yardstickNanos / yardstickEvents;
    state.counters["model_ns"] = modelNanos / modelEvents;
    state.counters["work_ns"] = modelNanos / modelEvents * eventsPerWork;
    state.counters["heap_ns"] = heapNanos;
    state.counters["ratio"] = modelNanos / modelEvents * eventsPerWork / heapNanos;
}

// The heap in use before a model is built, with the pools emptied: a model built before, in an
// earlier run of the benchmark, left its units and records pooled, and the next model would
// take them without growing the heap.
inline std::size_t heapBeforeModel() {
    BlockPool::trimAll(0);
    return HeapUsage::bytesInUse();
}

// The heap the model added since `heapBefore`, per part it holds.
inline void reportMemoryPerPart(benchmark::State& state, std::size_t heapBefore,
                                std::size_t parts) {
    const std::size_t now = HeapUsage::bytesInUse();
    state.counters["bytes_per_part"] =
        now > heapBefore ? static_cast<double>(now - heapBefore) / parts : 0;
}
