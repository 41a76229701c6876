/*
 * Copies, sums and merges the cost records of sweep runs. Copy construction and clear both go
 * through the assignment operator, so its list of fields decides what they carry over.
 */
#include "Redulite/sweep/JtSweepPerfCounters.h"

#include <algorithm>
#include <numeric>

// Written out because atomic counters cannot be assigned as a whole. A field added to the struct
// must be added here too, or copies lose it and clear leaves its old value.
JtSweepPerfCounters& JtSweepPerfCounters::operator=(const JtSweepPerfCounters& other) {
    phaseTimes = other.phaseTimes;
    populationTimeOutsideRendering = other.populationTimeOutsideRendering;
    renderTime = other.renderTime;
    readBackTime = other.readBackTime;
    finalModelStageTimes = other.finalModelStageTimes;
    memoryAtStart = other.memoryAtStart;
    peakMemory = other.peakMemory;
    memoryChange = other.memoryChange;
    finalModelMemoryChange = other.finalModelMemoryChange;
    gridMemory = other.gridMemory;
    largestRuledSurfaceBatch = other.largestRuledSurfaceBatch;
    unused = other.unused;
    gridPopulations = other.gridPopulations;
    slicesRendered = other.slicesRendered;
    renderMode = other.renderMode;
    slicesPerBatch = other.slicesPerBatch;
    renderWidth = other.renderWidth;
    renderHeight = other.renderHeight;
    // Each counter is read on its own, so a copy made while workers are still counting does not
    // show one single moment.
    for (int i = 0; i < numDefects; ++i)
        defects[i].store(other.defects[i].load(std::memory_order_relaxed),
                         std::memory_order_relaxed);
    tessellationPositions = other.tessellationPositions;
    ruledSurfaceCounts = other.ruledSurfaceCounts;
    extractedTriangles = other.extractedTriangles;
    finalModelCount = other.finalModelCount;
    envelopesUsed = other.envelopesUsed;
    generatorsMerged = other.generatorsMerged;
    classificationCounts = other.classificationCounts;
    return *this;
}

double JtSweepPerfCounters::totalTime() const {
    // The last phase is the clean-up. The 0.0 makes the sum a double; an integer 0 would cut off
    // fractions at every step.
    return std::accumulate(phaseTimes.begin(), phaseTimes.end() - 1, 0.0);
}

std::uint64_t JtSweepPerfCounters::totalDefects() const {
    std::uint64_t sum = 0;
    for (const auto& defect : defects)
        sum += defect.load(std::memory_order_relaxed);
    return sum;
}

std::uint64_t JtSweepPerfCounters::totalNon0Defects() const {
    std::uint64_t sum = 0;
    // All counters but 1, 6 and 8, by their numbers from 1.
    for (const int counter : {2, 3, 4, 5, 7, 9})
        sum += defects[counter - 1].load(std::memory_order_relaxed);
    return sum;
}

void JtSweepPerfCounters::maxMemory(const JtSweepPerfCounters& other) {
    for (int i = 0; i < numPhases; ++i)
        peakMemory[i] = std::max(peakMemory[i], other.peakMemory[i]);
}
