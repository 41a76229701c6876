/*
 * Runs the two grid repair passes by giving commands to worker threads through one atomic command
 * word per worker. For each pass, run waits until a worker is idle, resets its progress and stores
 * the command; the worker walks its share of the blocks, publishes the z layer it is in and sets
 * the word back to idle. The calling thread follows worker 0 to time the ticks, and a refused tick
 * reaches the workers through their abort flags.
 */
#include "Redulite/sweep/GridBlockPasses.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace Jt {
namespace {

enum Command : int { idle = 0, runPass1 = 1, runPass2 = 2, quit = 3 };

// What the calling thread and one worker share; nothing else passes between them.
struct alignas(64) WorkerRecord {
    std::atomic<int> command{idle};
    std::atomic<bool> abort{false};
    std::atomic<int> currentZBlock{0};
};

void waitUntilIdle(const WorkerRecord& record) {
    while (record.command.load(std::memory_order_acquire) != idle)
        std::this_thread::yield();
}

} // namespace

// Rounds up: 70 points give (70 + 31) >> 5 = 3 blocks. With 33 points the second block is empty,
// because run ends it at size - 1 = 32, which is also where it begins.
GridBlockPasses::Size GridBlockPasses::blockCounts(const Size& size) {
    const int round = (1 << blockShift) - 1;
    return {(size[0] + round) >> blockShift, (size[1] + round) >> blockShift,
            (size[2] + round) >> blockShift};
}

GridBlockPasses::GridBlockPasses(const GridConsistency& consistency, const Size& size, int threads)
    : consistency_(consistency), size_(size), blocks_(blockCounts(size)),
      threads_(std::clamp(threads, 1, maxThreads)) {}

bool GridBlockPasses::run(const Tick& tick) const {
    // Sized once and never grown, because the workers hold references into it until they are
    // joined.
    std::vector<WorkerRecord> records(static_cast<std::size_t>(threads_));
    const int count = threads_;
    const long numBlocks = long{blocks_[0]} * blocks_[1] * blocks_[2];
    const auto worker = [&](int index) {
        WorkerRecord& record = records[static_cast<std::size_t>(index)];
        for (;;) {
            int command;
            while ((command = record.command.load(std::memory_order_acquire)) == idle)
                std::this_thread::yield();
            if (command != runPass1 && command != runPass2)
                return;
            const long layer = long{blocks_[0]} * blocks_[1];
            for (long A = index; A < numBlocks; A += count) {
                if (record.abort.load(std::memory_order_relaxed))
                    break;
                // Takes the block number apart with x running fastest. With 4 x 3 x 2 blocks, A =
                // 17 gives bz = 17 / 12 = 1, by = 5 / 4 = 1 and bx = 17 - 4 * (3 + 1) = 1.
                const int bz = static_cast<int>(A / layer);
                const int by = static_cast<int>((A % layer) / blocks_[0]);
                const int bx = static_cast<int>(A - blocks_[0] * (long{bz} * blocks_[1] + by));
                record.currentZBlock.store(bz, std::memory_order_release);
                const Size block{bx, by, bz};
                Size begin, end;
                for (int axis = 0; axis < 3; ++axis) {
                    begin[axis] = block[axis] << blockShift;
                    end[axis] = std::min(begin[axis] + (1 << blockShift), size_[axis] - 1);
                }
                if (command == runPass1)
                    consistency_.pass1(begin, end);
                else
                    consistency_.pass2(begin, end);
            }
            // Past the last layer, so that the calling thread stops waiting for a layer even if
            // this worker had no block in it or broke off. It comes before idle, after which the
            // caller may reset the value.
            record.currentZBlock.store(blocks_[2], std::memory_order_release);
            record.command.store(idle, std::memory_order_release);
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(records.size());
    for (int i = 0; i < count; ++i)
        workers.emplace_back(worker, i);

    bool cancelled = false;
    const auto runPass = [&](Command command) {
        for (WorkerRecord& record : records) {
            waitUntilIdle(record);
            record.currentZBlock.store(0, std::memory_order_relaxed);
            record.command.store(command, std::memory_order_release);
        }
        for (int j = 0; j < blocks_[2] && !cancelled; ++j) {
            // With more workers than blocks in a layer, worker 0 can skip layers, so the wait asks
            // for a later layer rather than the next one.
            while (records[0].currentZBlock.load(std::memory_order_acquire) <= j &&
                   records[0].command.load(std::memory_order_acquire) != idle)
                std::this_thread::yield();
            if (tick && !tick()) {
                cancelled = true;
                for (WorkerRecord& record : records)
                    record.abort.store(true, std::memory_order_relaxed);
            }
        }
    };
    runPass(runPass1);
    // Also handed out after a refused tick: abort was stored before this command, so the workers
    // leave at their first block and go idle again.
    runPass(runPass2);
    for (WorkerRecord& record : records) {
        waitUntilIdle(record);
        record.command.store(quit, std::memory_order_release);
    }
    for (std::thread& thread : workers)
        thread.join();
    return !cancelled;
}

} // namespace Jt
