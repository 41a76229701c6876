#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>

namespace {

constexpr double automaticMinimum = 1e308;
constexpr double automaticMaximum = -1e308;

} // namespace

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
    return settings;
}

void NwChart::applyDialogSettings(const DialogSettings& wanted) {
    const auto* from = dynamic_cast<const NwChart*>(origin());
    const std::uint32_t own = from ? wanted.own & dialogOwnBits : dialogOwnBits;
    const bool ownCollect = !from || wanted.ownCollectData;
    const bool wasInFrame = displayInFrame_;
    const bool heldTable = (ownFlags_ & ownDataTable) && dataTable_;
    ownFlags_ = (ownFlags_ & ~dialogOwnBits) | own;
    ownFlags2_ = ownCollect ? ownFlags2_ | ownCollectData : ownFlags2_ & ~ownCollectData;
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
    if (own & ownYScale) {
        yScaleMin_ = wanted.yMin;
        yScaleMax_ = wanted.yMax;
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
    if (from)
        takeInheritedFrom(*from);
    if (!(displayFlags_ & useInputChannels)) {
        statisticsOptions_ &= ~reApplyStatisticsBit;
        ownFlags2_ |= ownStatistics;
    }
    if ((displayFlags_ & yLogarithmic) && yScaleMin_ <= 0)
        yScaleMin_ = automaticMinimum;
    if (displayInFrame_ != wasInFrame) {
        destroyChartWindow();
        invalidateFrameArea();
    }
    rebuildChannels(true);
    scheduleSampling();
    propagateToDerivatives();
}
