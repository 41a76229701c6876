// What one swept-volume run cost: the time and memory of each of its ten phases and the counts
// its stages leave behind. The defect counters are raised by several worker threads at once.
#pragma once

#include "Redulite/ReduliteExport.h"

#include <array>
#include <atomic>
#include <cstdint>

struct REDULITE_API JtSweepPerfCounters {
    static constexpr int numPhases = 10;
    static constexpr int numDefects = 9;

    // In seconds: initial-model simplification, path set-up, ruled surfaces, preparation of
    // renderable geometry, grid population, grid post-processing, classification,
    // triangulation, final-model post-processing, clean-up.
    std::array<double, numPhases> phaseTimes{};
    double populationTimeOutsideRendering = 0;
    double renderTime = 0;
    double readBackTime = 0;
    std::array<double, 4> finalModelStageTimes{};
    std::int64_t memoryAtStart = 0;
    // The largest rise over the start of the run during each phase.
    std::array<std::int64_t, numPhases> peakMemory{};
    std::array<std::int64_t, numPhases> memoryChange{};
    std::array<std::int64_t, 2> finalModelMemoryChange{};
    std::uint64_t gridMemory = 0;
    std::uint64_t largestRuledSurfaceBatch = 0;
    std::uint32_t unused = 0;
    std::uint32_t gridPopulations = 0;
    std::uint16_t slicesRendered = 0;
    std::uint8_t renderMode = 0;
    std::uint8_t slicesPerBatch = 0;
    std::uint16_t renderWidth = 0;
    std::uint16_t renderHeight = 0;
    // Grid repairs 1 to 9; 1, 6 and 8 count those that produced the distance 0 or 254.
    std::array<std::atomic<std::uint32_t>, numDefects> defects{};
    std::uint32_t tessellationPositions = 0;
    std::array<std::uint32_t, 2> ruledSurfaceCounts{};
    std::uint32_t extractedTriangles = 0;
    std::uint32_t finalModelCount = 0;
    std::uint32_t envelopesUsed = 0;
    std::uint32_t generatorsMerged = 0;
    std::array<std::uint32_t, 2> classificationCounts{};

    JtSweepPerfCounters() = default;
    JtSweepPerfCounters(const JtSweepPerfCounters& other) { *this = other; }
    JtSweepPerfCounters& operator=(const JtSweepPerfCounters& other);

    void clear() { *this = JtSweepPerfCounters(); }
    // The phases without the clean-up.
    double totalTime() const;
    std::uint64_t totalDefects() const;
    // The repairs that did not produce the distance 0 or 254.
    std::uint64_t totalNon0Defects() const;
    // Raises each phase's peak memory to the other record's where that is larger.
    void maxMemory(const JtSweepPerfCounters& other);
};
