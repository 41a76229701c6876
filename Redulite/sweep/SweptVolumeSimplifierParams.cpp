// What serves the whole run: the grid's size and box from the gauge, the render context, the
// memory admission and the progress phases.
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"

#include <algorithm>
#include <cmath>

namespace Jt {

// Sizes the grid so that one step equals the gauge on every axis, with a layer of margin around
// the swept box. An extent of 10 at gauge 0.5 gives 20 cells, 21 points and, with the margin, 23.
bool SweptVolumeSimplifier::_computeGridParamsFromGauge() {
    // Written as a negation so that a gauge that is not a number is refused as well.
    if (!(_fGridGauge > 0.0f))
        return refuse("_computeGridParamsFromGauge", "_fGridGauge > 0.0f", 5);
    // Without a swept box there is nothing to size the grid by.
    {
        const QuietErrors quiet;
        // The return value is ignored, because the validity test on the box below decides.
        _ensureRawSweepBbox();
    }
    if (!_xRawBbox.isValid())
        return refuse("_computeGridParamsFromGauge", "!_xRawBbox.isIndeterminate()", 5);
    GridSize cells;
    for (int i = 0; i < 3; ++i) {
        // The range is tested before the cast, since converting a float that does not fit an int
        // is undefined.
        const float c = std::ceil((_xRawBbox.max()[i] - _xRawBbox.min()[i]) / _fGridGauge);
        // A cell count beyond the ints, or not a number, is as much too large as 2048.
        cells[i] = std::isfinite(c) && c < 2048.0f ? static_cast<int>(c) : 2048;
    }
    if (!(cells[0] < 2048 && cells[1] < 2048 && cells[2] < 2048))
        return refuse("_computeGridParamsFromGauge",
                      "(JtInt32(viCellSize[0]) < 2048) && (JtInt32(viCellSize[1]) < 2048) && "
                      "(JtInt32(viCellSize[2]) < 2048)",
                      31);
    GridSize n;
    for (int i = 0; i < 3; ++i) {
        // A flat axis has 0 cells and would get a single point; two are needed for one interval.
        n[i] = std::max(cells[i] + 1, 2);
        if (_iLowResLevel >= 1) {
            const int L = _iLowResLevel;
            // Rounds the intervals up to a multiple of 2^L so that the coarse grid's points
            // coincide with full ones. With L = 2, 22 points become (24 >> 2) * 4 + 1 = 25.
            n[i] = (((n[i] - 2 + (1 << L)) >> L) << L) + 1;
        }
        _viGridSize[i] = n[i] + 2;
    }
    JtBox3<float>::Point minimum, maximum;
    for (int i = 0; i < 3; ++i) {
        // The box starts one step below the swept box, and its end follows from the point count,
        // not from the swept maximum. In the example above, with a minimum of 0, it runs from -0.5
        // to 10.5.
        minimum[i] = _xRawBbox.min()[i] - _fGridGauge;
        maximum[i] = minimum[i] + static_cast<float>(_viGridSize[i] - 1) * _fGridGauge;
    }
    _xGridBbox = Box(minimum, maximum);
    return true;
}

bool SweptVolumeSimplifier::_computeGridParamsFromChordal() {
    // A grid box equal to a default one counts as not yet computed; one already set is kept with
    // its size.
    if (_xGridBbox == Box() && !_computeGridParamsFromGauge())
        return false;
    return true;
}

// Times add up over repeated calls, while memory keeps the highest rise. The difference is signed
// because committed memory can fall below its starting figure.
void SweptVolumeSimplifier::notePhase(int phase, SweepClock::time_point start) {
    perfCounters_.phaseTimes[phase] += secondsSince(start);
    const auto rise = static_cast<std::int64_t>(memory_->committed()) - perfCounters_.memoryAtStart;
    perfCounters_.peakMemory[phase] = std::max(perfCounters_.peakMemory[phase], rise);
}

std::uint64_t SweptVolumeSimplifier::_numGeneratorPolygons() const {
    std::uint64_t sum = 0;
    for (const std::uint32_t polygons : _vnGenPolygons)
        sum += polygons;
    return sum;
}

// A request for 0 bytes asks whether the present state is still acceptable. Without a budget,
// physical memory must also exceed what is committed.
bool SweptVolumeSimplifier::_ensureMemoryUsage() const {
    if (!memory_->request(0))
        return refuse("_ensureMemoryUsage", "bGranted", 31);
    if (memory_->budget() == 0 && !(memory_->physical() > memory_->committed()))
        return refuse("_ensureMemoryUsage", "uPhysMem > uCommitMem", 31);
    return true;
}

bool SweptVolumeSimplifier::admitNothingMore(const char* function) const {
    return memory_->request(0) || refuse(function, "bGranted", 31);
}

// Null selects the process-wide figures, so memory_ can be used without a check elsewhere.
void SweptVolumeSimplifier::_setMemory(std::shared_ptr<const SweepMemory> memory) {
    memory_ = memory ? std::move(memory) : SweepMemory::process();
}

bool SweptVolumeSimplifier::setProgressCB(SweepProgress::Callback callback, void* data) {
    return progress_.setCallback(callback, data);
}

// With no progress callback enabled this and the next two succeed at once, so callers can treat
// false as a reason to end the run.
bool SweptVolumeSimplifier::_beginNewProgressPhase(int phase, const SweepProgress::Counts& totals) {
    return !progCBEnabled() || progress_.begin(phase, totals);
}

bool SweptVolumeSimplifier::_skipToProgressPhase(int phase, const SweepProgress::Counts& totals) {
    return !progCBEnabled() || progress_.skipTo(phase, totals);
}

bool SweptVolumeSimplifier::_tallyProgress(int phase, const SweepProgress::Counts& increments) {
    return !progCBEnabled() || progress_.tally(phase, increments);
}

bool SweptVolumeSimplifier::_createRC(int width, int height, JtRef<JtRenderContext>& context) {
    // Cleared first, so the caller's old context is not mistaken for a new one. It stays null
    // without a factory and takes the same refusal as a failed creation.
    context = nullptr;
    if (g_pInstanceJtRenderContextFactory) {
        // The factory reports a context it cannot make; the refusal below says what failed.
        const QuietErrors quiet;
        context = g_pInstanceJtRenderContextFactory->createOffScreenRC(
            width, height, JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
            JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL, nullptr, false);
    }
    if (!context)
        return refuse("_createRC", "Failed to create RC", 38);
    return true;
}

// May be called repeatedly, as a null context is skipped. The colour mask is restored only if the
// context can be activated, and this has to happen before the state is forgotten and the reference
// dropped.
bool SweptVolumeSimplifier::_destroyRC() {
    if (_pRC) {
        if (_pRC->isA(DaRIRRenderContext::classType()) && _pRC->activateContext())
            static_cast<DaRIRRenderContext&>(*_pRC).setColorMask(true, true, true, true);
        _pRC->forgetGAPIState();
        _pRC = nullptr;
    }
    return true;
}

} // namespace Jt
