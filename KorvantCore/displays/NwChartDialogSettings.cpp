/*
 * Converts between the chart's stored state and the plain settings record that its dialog edits,
 * and tells which chart types and effects a category offers. dialogSettings() unpacks flag bits,
 * pixels and tenths into the record. applyDialogSettings() goes the other way, group by group
 * under ownership bits: a chart with an origin takes just the groups marked as its own and then
 * calls takeInheritedFrom(). Redrawing in the frame, rebuilding the channels, sampling and
 * propagation to derivatives come last, once the values are settled. takeXRange() and
 * takePlotterWindow() are its steps for the x range and the plotter's time window.
 */
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace {

// As a pair these bounds are inverted, the minimum lying above the maximum, so no ascending range
// can look like them. applyDialogSettings() compares with the exact value, so it must be stored
// unrounded.
constexpr double automaticMinimum = 1e308;
constexpr double automaticMaximum = -1e308;

} // namespace

// For a histogram the two x fields are the lower bounds of the first and the last class; for the
// other categories they go straight into the x scale.
void NwChart::takeXRange(const DialogSettings& wanted) {
    if (category_ != histogram) {
        xScale_[0] = wanted.xFrom;
        xScale_[1] = wanted.xTo;
        return;
    }
    const double width = wanted.classWidth > 0 ? wanted.classWidth : 1.0;
    // xTo is the lower bound of the last class, hence the + 1: from 0 to 10 with width 2 gives
    // trunc(5) + 1 = 6 classes. The value -1 stands for no classes, as dialogSettings() reports
    // it.
    const double classes =
        wanted.xTo == -1 ? 0 : std::trunc((wanted.xTo - wanted.xFrom) / width) + 1;
    if (classes > maxClasses)
        ResMessage::load(xRangeTooLargeMessage).showError();
    // The message does not stop the change: a count above the limit is cut to maxClasses, and a
    // negative one, from an xTo well below xFrom, becomes 0.
    setHistogramClasses(wanted.xFrom,
                        static_cast<std::int32_t>(std::clamp(classes, 0.0, double(maxClasses))),
                        width);
}

void NwChart::takePlotterWindow(double viewInterval, double feedRate) {
    // The rate is kept in tenths, rounded to the nearest: 2.5 is stored as 25. The bounds 1 and
    // 120 stand for rates of 0.1 to 12.
    const double rate = std::trunc(feedRate * 10 + 0.5);
    feedRate_ = static_cast<std::uint8_t>(std::clamp(rate, 1.0, 120.0));
    const double interval = viewInterval > 0 ? viewInterval : 60.0;
    // The feed rate is already stored at this point. With an unchanged interval scrollTime_ stays
    // as it is, so confirming the dialog again does not shift the visible window.
    if (interval == viewInterval_)
        return;
    viewInterval_ = interval;
    // The window moves in steps of a twelfth of a grid unit's share of the window.
    const int units = feedRate_ / 10;
    // The greatest common divisor finds the coarsest step that suits the rate: 8 units give 12 / 4
    // = 3 steps per window, 5 units give 12. Rates below 1 have 0 units and take 12 directly.
    const int divisor = units == 0 ? 12 : 12 / std::gcd(units, 12);
    const double step = viewInterval_ / divisor;
    // The right edge is rounded up to a whole step: with 60 seconds and 12 steps, time 62 gives
    // 65. The maximum keeps the left edge from falling before time 0.
    scrollTime_ = std::max(std::ceil(now() / step) * step, viewInterval_);
}

NwChart::DialogSettings NwChart::dialogSettings() const {
    DialogSettings settings;
    settings.useInputChannels = (displayFlags_ & useInputChannels) != 0;
    settings.dataTable = dataTable_ ? dataTable_->getPath().value_or("") : std::string();
    settings.range = formatDataRange();
    settings.dataInColumns = (displayFlags_ & dataInColumns) != 0;
    settings.sampleMode = sampleMode_;
    settings.sampleInterval = sampleInterval_;
    settings.category = category_;
    settings.accumulate = (displayFlags_ & accumulate) != 0;
    settings.stepCurve = (displayFlags_ & stepCurve) != 0;
    settings.displayInFrame = displayInFrame_;
    settings.xGrid = (displayFlags_ & xGrid) != 0;
    settings.yGrid = (displayFlags_ & yGrid) != 0;
    settings.xLog = (displayFlags_ & xLogarithmic) != 0;
    settings.yLog = (displayFlags_ & yLogarithmic) != 0;
    settings.graphOrTable = static_cast<std::uint8_t>((displayFlags_ & graphOrTableMask) >> 8);
    settings.cameraRotation = cameraRotation_;
    settings.cameraHeight = cameraHeight_;
    settings.gapIfNull = (displayFlags_ & gapIfNull) != 0;
    settings.nullValue = nullValue_;
    settings.frameWidth = frameWidth_ * frameMetresPerPixel();
    settings.frameHeight = frameHeight_ * frameMetresPerPixel();
    settings.xGridLines = xGridLines_;
    settings.yGridInterval = yGridLineInterval_;
    if (category_ == histogram) {
        settings.xFrom = firstInterval_;
        // Counterpart of takeXRange(): 6 classes of width 2 starting at 0 report 10, the lower
        // bound of the last class, and an empty set of classes reports -1.
        settings.xTo =
            numIntervals_ == 0
                ? -1
                : firstInterval_ + static_cast<std::int32_t>((numIntervals_ - 1) * classWidth_);
    } else {
        settings.xFrom = xScale_[0];
        settings.xTo = xScale_[1];
    }
    settings.classWidth = classWidth_;
    settings.numValues = numValues_;
    settings.scrollBar = (displayFlags_ & scrollBar) != 0;
    settings.viewInterval = viewInterval_;
    settings.feedRate = feedRate_ * 0.1;
    settings.yMin = yScaleMin_;
    settings.yMax = yScaleMax_;
    const std::u16string* texts[5] = {&mainTitle_, &subtitle_, &xLabel_, &yLabel_, &zLabel_};
    for (int i = 0; i < 5; ++i)
        settings.texts[i] = *texts[i];
    std::copy_n(fonts_, 4, settings.fonts);
    settings.collectData = collectData_;
    // Without an origin every group is the chart's own.
    const bool derived = dynamic_cast<const NwChart*>(origin()) != nullptr;
    settings.own = derived ? ownFlags_ & dialogOwnBits : dialogOwnBits;
    settings.ownCollectData = !derived || (ownFlags2_ & ownCollectData) != 0;
    settings.ownViewInterval = !derived || (ownFlags2_ & ownViewInterval) != 0;
    settings.ownFrameSize = !derived || (ownFlags2_ & ownFrameSize) != 0;
    settings.ownNullHandling = !derived || (ownFlags2_ & ownNullHandling) != 0;
    settings.markerSize = static_cast<std::uint8_t>((displayFlags_ & markerSizeMask) >> 24);
    settings.ownMarkerSize = !derived || (ownFlags2_ & ownMarkerSize) != 0;
    if (colorTable_)
        settings.colors = *colorTable_;
    settings.ownColors = !derived || (ownFlags_ & ownColorTable) != 0;
    return settings;
}

// The order matters: first the old state needed for later comparisons, then ownership bits, owned
// values, inheritance, and finally redrawing and channels. Without an origin the own marks in the
// record are ignored and every group counts as own.
void NwChart::applyDialogSettings(const DialogSettings& wanted) {
    const auto* from = dynamic_cast<const NwChart*>(origin());
    const std::uint32_t own = from ? wanted.own & dialogOwnBits : dialogOwnBits;
    const bool ownCollect = !from || wanted.ownCollectData;
    const bool wasInFrame = displayInFrame_;
    // Has to be read before ownFlags_ is overwritten. Afterwards the bit shows the wanted state,
    // and a path shared with the origin would pass for an own one and be edited in place.
    const bool heldTable = (ownFlags_ & ownDataTable) && dataTable_;
    ownFlags_ = (ownFlags_ & ~dialogOwnBits) | own;
    ownFlags2_ = ownCollect ? ownFlags2_ | ownCollectData : ownFlags2_ & ~ownCollectData;
    // Records the ownership in ownFlags2_ and returns it, so one call both stores the mark and
    // decides whether the values of that group are taken.
    const auto own2 = [&](std::uint32_t bit, bool wantedOwn) {
        const bool isOwn = !from || wantedOwn;
        ownFlags2_ = isOwn ? ownFlags2_ | bit : ownFlags2_ & ~bit;
        return isOwn;
    };
    const bool ownWindow = own2(ownViewInterval, wanted.ownViewInterval);
    const std::uint16_t oldWidth = frameWidth_;
    const std::uint16_t oldHeight = frameHeight_;
    if (own2(ownFrameSize, wanted.ownFrameSize)) {
        // Metres become whole pixels, rounded and held between 10 and 3000: at 0.05 metres per
        // pixel, 12.52 metres are 250.4 and give 250.
        const auto pixels = [mpp = frameMetresPerPixel()](double metres) {
            return static_cast<std::uint16_t>(
                std::clamp(std::trunc(metres / mpp + 0.5), 10.0, 3000.0));
        };
        frameWidth_ = pixels(wanted.frameWidth);
        frameHeight_ = pixels(wanted.frameHeight);
    }
    if (own2(ownNullHandling, wanted.ownNullHandling)) {
        setDisplayFlag(gapIfNull, wanted.gapIfNull);
        nullValue_ = wanted.nullValue;
    }
    if ((own & ownGraphOrTable) && wanted.graphOrTable >= 1 && wanted.graphOrTable <= 3)
        displayFlags_ =
            (displayFlags_ & ~graphOrTableMask) | (std::uint32_t(wanted.graphOrTable) << 8);
    if (own & ownCamera) {
        cameraRotation_ = static_cast<std::uint16_t>(wanted.cameraRotation);
        cameraHeight_ = static_cast<std::int8_t>(std::clamp(wanted.cameraHeight, -50, 50));
    }
    if ((own & ownSampleInterval) && wanted.sampleInterval > 0)
        sampleInterval_ = wanted.sampleInterval;
    if (own & ownDataTable) {
        // An own path is never the origin's shared one.
        if (!heldTable)
            dataTable_ = std::shared_ptr<PathVar>(PathVar::create(),
                                                  [](PathVar* path) { PathVar::destroy(path); });
        if (wanted.dataTable.empty())
            dataTable_->clear();
        else
            dataTable_->assignText(wanted.dataTable.c_str());
    }
    if (own & ownRange)
        parseDataRange(wanted.range.c_str());
    if (own & ownUseChannels)
        setDisplayFlag(useInputChannels, wanted.useInputChannels);
    if (own & ownDataInColumns)
        setDisplayFlag(dataInColumns, wanted.dataInColumns);
    if ((own & ownSampleMode) && wanted.sampleMode <= afterEveryEvent &&
        wanted.sampleMode != sampleMode_) {
        sampleMode_ = wanted.sampleMode;
        displayFlags_ |= channelsOutdated;
    }
    if (own & ownCategory) {
        setDisplayFlag(accumulate, wanted.accumulate);
        setDisplayFlag(stepCurve, wanted.stepCurve);
        if (wanted.category != category_) {
            statisticsOptions_ &= ~reApplyStatisticsBit;
            setCategory(wanted.category);
        }
    }
    if (own & ownDisplayInFrame)
        displayInFrame_ = wanted.displayInFrame;
    const struct {
        std::uint32_t ownBit, bit;
        bool on;
    } switches[] = {{ownXGrid, xGrid, wanted.xGrid},
                    {ownYGrid, yGrid, wanted.yGrid},
                    {ownXLog, xLogarithmic, wanted.xLog},
                    {ownYLog, yLogarithmic, wanted.yLog}};
    for (const auto& entry : switches)
        if (own & entry.ownBit)
            setDisplayFlag(entry.bit, entry.on);
    if (own & ownXGrid)
        xGridLines_ = static_cast<std::uint8_t>(std::clamp(wanted.xGridLines, 0, 255));
    if (own & ownYGrid)
        yGridLineInterval_ = std::max(wanted.yGridInterval, 0.0);
    if (own & ownXScaleAndClasses)
        takeXRange(wanted);
    // Held in a local because setNumValues() is to run only after rebuildChannels() near the end.
    std::int32_t values = numValues_;
    if (own & ownNumValues) {
        values = wanted.numValues;
        if (values > maxNumValues)
            ResMessage::load(tooManyValuesMessage).showError();
        setDisplayFlag(scrollBar, wanted.scrollBar);
    }
    if (ownWindow)
        takePlotterWindow(wanted.viewInterval, wanted.feedRate);
    if (own & ownYScale) {
        yScaleMin_ = wanted.yMin;
        yScaleMax_ = wanted.yMax;
        // A maximum not above the minimum, such as 5 to 3, turns automatic while the minimum
        // stays. If the minimum is automatic, the given maximum is kept.
        if (yScaleMax_ <= yScaleMin_ && yScaleMin_ != automaticMinimum)
            yScaleMax_ = automaticMaximum;
    }
    std::u16string* texts[5] = {&mainTitle_, &subtitle_, &xLabel_, &yLabel_, &zLabel_};
    for (int i = 0; i < 5; ++i)
        if (own & textOwnBits[i])
            *texts[i] = wanted.texts[i];
    for (int i = 0; i < 4; ++i)
        if (own & fontOwnBits[i])
            fonts_[i] = wanted.fonts[i];
    if (ownCollect)
        setCollectData(wanted.collectData);
    if (own2(ownMarkerSize, wanted.ownMarkerSize))
        displayFlags_ = (displayFlags_ & ~markerSizeMask) |
                        (std::uint32_t(std::min<std::uint8_t>(wanted.markerSize, 3)) << 24);
    if (!from || wanted.ownColors) {
        // An own table is changed in place; an inherited one is never the origin's to change.
        if ((ownFlags_ & ownColorTable) && colorTable_)
            *colorTable_ = wanted.colors;
        else
            colorTable_ = std::make_shared<ChartColorTable>(wanted.colors);
        ownFlags_ |= ownColorTable;
    } else {
        ownFlags_ &= ~ownColorTable;
    }
    // Comes after all ownership bits are settled and before the checks below, which must judge the
    // flags, bounds and frame size as they stand after inheritance.
    if (from)
        takeInheritedFrom(*from);
    if (!(displayFlags_ & useInputChannels)) {
        statisticsOptions_ &= ~reApplyStatisticsBit;
        ownFlags2_ |= ownStatistics;
    }
    // A logarithmic axis has no place for 0 or negative values, so such a minimum falls back to
    // automatic.
    if ((displayFlags_ & yLogarithmic) && yScaleMin_ <= 0)
        yScaleMin_ = automaticMinimum;
    if (displayInFrame_ != wasInFrame) {
        destroyChartWindow();
        invalidateFrameArea();
    } else if (displayInFrame_ && (frameWidth_ != oldWidth || frameHeight_ != oldHeight)) {
        // The old area goes, the new one is drawn.
        const std::uint16_t newWidth = frameWidth_;
        const std::uint16_t newHeight = frameHeight_;
        // invalidateFrameArea() reads the size from the members, so the old size is put back for
        // one call; otherwise a shrinking chart would leave its outer strip unpainted.
        frameWidth_ = oldWidth;
        frameHeight_ = oldHeight;
        invalidateFrameArea();
        frameWidth_ = newWidth;
        frameHeight_ = newHeight;
        frameBitmapSized_ = false;
        invalidateFrameArea();
    }
    rebuildChannels(true);
    if (own & ownNumValues)
        setNumValues(values);
    scheduleSampling();
    propagateToDerivatives();
}

// Types 8, 17 and 18 are the exceptions: the first needs an xy chart or plotter, the other two
// exclude plotter and histogram. A number not listed is accepted for chart and histogram, even an
// unknown one.
bool NwChart::showsChartType(std::uint8_t category, std::uint8_t type) {
    const bool barsOrHistogram = category == chart || category == histogram;
    switch (type) {
    case 4:
    case 10:
    case 14:
    case 15:
    case 16:
    case 19:
        return true;
    case 8:
        return !barsOrHistogram;
    case 17:
    case 18:
        return category != plotter && category != histogram;
    default:
        return barsOrHistogram;
    }
}

// Effects 2 and 5 exclude each other: type 3 in a histogram offers 5, while the same type in a
// plotter does not count as three-dimensional and offers 2. Effects 1 and 3 always pass; 0 and
// numbers above 5 are refused.
bool NwChart::offersEffect(std::uint8_t category, std::uint8_t type, std::uint8_t effect) {
    const bool threeD =
        (category == chart || category == histogram) && (type == 3 || type == 23 || type == 24);
    switch (effect) {
    case 2:
        return !threeD;
    case 4: {
        // The gradient only suits bars and areas.
        constexpr std::uint8_t gradientTypes[] = {0, 1, 2, 10, 13, 20, 21, 22};
        return std::find(std::begin(gradientTypes), std::end(gradientTypes), type) !=
               std::end(gradientTypes);
    }
    case 5:
        return threeD;
    default:
        return effect >= 1 && effect <= 5;
    }
}
