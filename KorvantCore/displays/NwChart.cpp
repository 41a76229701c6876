#include "KorvantCore/displays/NwChart.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/InputChannel.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

XQHRuntimeClass NwChart::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwChart",
                                              sizeof(NwChart)};

const ClassFactory::Registration NwChart::factory = {
    "NwChart", "NwChart", [](int mode) -> NwObj* { return new NwChart(nullptr, mode); }};

const char* const NwChart::fontNames[fontNameCount] = {
    "Arial",          "Arial Narrow", "Comic Sans MS", "Courier New",     "Haettenschweiler",
    "Lucida Console", "MS UI Gothic", "Tahoma",        "Times New Roman", "Trebuchet MS",
    "Verdana"};

namespace {

constexpr std::uint32_t allOwn = 0xFFFFFFFF;

struct AnnotationColumn {
    std::uint8_t type;
    std::int32_t width;
    const char* english;
    const char* german;
};

constexpr AnnotationColumn annotationLayout[NwChart::annotationColumns] = {
    {ldtInteger, 15, "0=vertical/1=horizontal", "0=vertikal/1=horizontal"},
    {ldtReal, 9, "Value", "Wert"},
    {ldtReal, 9, "From", "Von"},
    {ldtReal, 9, "To", "Bis"},
    {ldtInteger, 5, "Color", "Farbe"},
    {ldtInteger, 9, "Style", "Art"},
    {ldtString, 11, "Text", "Text"},
};

const char* categoryIconName(std::uint8_t category) {
    switch (category) {
    case NwChart::plotter:
        return "plotter";
    case NwChart::histogram:
        return "histogram";
    default:
        return "chart";
    }
}

std::shared_ptr<PathVar> sharedPath(PathVar* value) {
    return std::shared_ptr<PathVar>(value, [](PathVar* path) { PathVar::destroy(path); });
}

Table* newChartTable(NwChart& owner) {
    auto* table = new Table(nullptr, List::copyMode);
    table->setOwner(&owner);
    return table;
}

// A shared table gets one holder more; an own one a copy of the table.
Table* takeTable(Table* table, bool copy, NwChart& owner) {
    if (!table)
        return nullptr;
    if (!copy) {
        table->addHolder();
        return table;
    }
    auto* copied = static_cast<Table*>(table->clone(NwObj::modeDuplicate));
    copied->setOwner(&owner);
    return copied;
}

void releaseTable(Table*& table) {
    if (table)
        std::exchange(table, nullptr)->releaseFrom(nullptr);
}

void switchColumnNamesOn(Table& table, std::uint8_t flags) {
    if (ListFormat* format = table.format())
        format->setFlags(format->flags() | flags);
}

} // namespace

NwChart::NwChart(NwChart* source, int mode) : NwIcon(source, mode) {
    if (!source) {
        if (mode == modeCopy)
            return;
        ownFlags_ = allOwn;
        ownFlags2_ = allOwn;
        dataTable_ = sharedPath(PathVar::create());
        colorTable_ = std::make_shared<ChartColorTable>();
        annotations_ = newChartTable(*this);
        inputChannels_ = newChartTable(*this);
        setIconByName(categoryIconName(category_));
        initChartTable();
        watchChannelTable();
        return;
    }
    ownFlags_ = mode == modeDuplicate ? source->ownFlags_ : mode == modeNewClass ? allOwn : 0;
    ownFlags2_ = mode == modeDuplicate ? source->ownFlags2_ : mode == modeNewClass ? allOwn : 0;
    copySettingsFrom(*source);
    dataTable_ = source->dataTable_;
    colorTable_ = source->colorTable_;
    annotations_ = takeTable(source->annotations_, false, *this);
    inputChannels_ = takeTable(source->inputChannels_, false, *this);
    makeOwnParts();
    watchChannelTable();
    // Channels are not copied: the next reset builds them.
    displayFlags_ |= channelsOutdated;
}

NwChart::~NwChart() {
    forgetQueuedRedraw();
    leaveOpenCharts();
    if (window_)
        destroyChartWindow();
    if (EventCtl* controller = getEventCtl())
        controller->removeFromRecList(this);
    channels_.clear();
    tableChannel_.reset();
    unwatchDataList();
    unwatchChannelTable();
    releaseTable(annotations_);
    releaseTable(inputChannels_);
}

void NwChart::copySettingsFrom(const NwChart& source) {
    sampleInterval_ = source.sampleInterval_;
    classWidth_ = source.classWidth_;
    viewInterval_ = source.viewInterval_;
    yScaleMin_ = source.yScaleMin_;
    yScaleMax_ = source.yScaleMax_;
    yGridLineInterval_ = source.yGridLineInterval_;
    histogramStart_ = source.histogramStart_;
    std::copy_n(source.xScale_, 2, xScale_);
    std::copy_n(source.range_, 4, range_);
    firstInterval_ = source.firstInterval_;
    numIntervals_ = source.numIntervals_;
    numValues_ = source.numValues_;
    numClasses_ = source.numClasses_;
    statisticsClasses_ = source.statisticsClasses_;
    statisticsOptions_ = source.statisticsOptions_;
    displayFlags_ = source.displayFlags_;
    windowRect_ = source.windowRect_;
    nullValue_ = source.nullValue_;
    frameWidth_ = source.frameWidth_;
    frameHeight_ = source.frameHeight_;
    cameraRotation_ = source.cameraRotation_;
    cameraHeight_ = source.cameraHeight_;
    collectData_ = source.collectData_;
    displayInFrame_ = source.displayInFrame_;
    category_ = source.category_;
    chartType_ = source.chartType_;
    sampleMode_ = source.sampleMode_;
    feedRate_ = source.feedRate_;
    xGridLines_ = source.xGridLines_;
    std::copy_n(source.fonts_, 4, fonts_);
    mainTitle_ = source.mainTitle_;
    subtitle_ = source.subtitle_;
    xLabel_ = source.xLabel_;
    yLabel_ = source.yLabel_;
    zLabel_ = source.zLabel_;
}

// What the chart owns becomes its own copy of what it shares.
void NwChart::makeOwnParts() {
    if ((ownFlags_ & ownDataTable) && dataTable_)
        dataTable_ = sharedPath(PathVar::createCopy(*dataTable_));
    if ((ownFlags_ & ownColorTable) && colorTable_)
        colorTable_ = std::make_shared<ChartColorTable>(*colorTable_);
    if ((ownFlags_ & ownAnnotations) && annotations_ && annotations_->owner() != this) {
        Table* shared = annotations_;
        annotations_ = takeTable(shared, true, *this);
        shared->releaseFrom(nullptr);
    }
    if ((ownFlags_ & ownChannelTable) && inputChannels_ && inputChannels_->owner() != this) {
        Table* shared = inputChannels_;
        inputChannels_ = takeTable(shared, true, *this);
        shared->releaseFrom(nullptr);
    }
}

const XQHRuntimeClass* NwChart::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwChart::cloneObject(int mode) {
    return new NwChart(this, mode);
}

std::size_t NwChart::memUsage() const {
    std::size_t size = NwIcon::memUsage() + sizeof(NwChart) - sizeof(NwIcon);
    for (const std::u16string* text : {&mainTitle_, &subtitle_, &xLabel_, &yLabel_, &zLabel_})
        size += text->capacity() * sizeof(char16_t);
    if ((ownFlags_ & ownDataTable) && dataTable_)
        size += sizeof(PathVar) + dataTable_->contentSize();
    if ((ownFlags_ & ownColorTable) && colorTable_)
        size += colorTable_->memUsage();
    if ((ownFlags_ & ownAnnotations) && annotations_)
        size += annotations_->memUsage();
    if ((ownFlags_ & ownChannelTable) && inputChannels_)
        size += inputChannels_->memUsage();
    size += channels_.capacity() * sizeof(channels_[0]);
    for (const auto& channel : channels_)
        size += channel->memUsage();
    if (tableChannel_)
        size += tableChannel_->memUsage();
    size += sampleTimes_.capacity() * sizeof(double) + plotValues_.capacity() * sizeof(float) +
            classTimes_.capacity() * sizeof(double) + classIndex_.capacity() * sizeof(std::int32_t);
    if (window_)
        if (IChartWindows* windows = IChartWindows::installed())
            size += windows->memUsage(window_);
    return size;
}

// Settings

void NwChart::setCategory(std::uint8_t category) {
    if (category == xyChart) {
        ownFlags_ |= ownUseChannels;
        displayFlags_ &= ~useInputChannels;
    } else if (category == plotter || category == histogram) {
        ownFlags_ |= ownUseChannels;
        displayFlags_ |= useInputChannels;
    }
    if (category != category_) {
        freeBuffers();
        displayFlags_ |= channelsOutdated;
        category_ = category;
        if (category == plotter)
            scrollTime_ = -1e300;
        else if (category == histogram)
            numClasses_ = numIntervals_ > 0 ? numIntervals_ : 1;
        setIconByName(categoryIconName(category));
        scheduleSampling();
    }
}

void NwChart::setChartType(std::uint8_t type) {
    ownFlags_ |= ownChartType;
    chartType_ = type;
    propagateToDerivatives();
}

void NwChart::setSampleMode(std::uint8_t mode) {
    ownFlags_ |= ownSampleMode;
    if (mode != sampleMode_) {
        sampleMode_ = mode;
        displayFlags_ |= channelsOutdated;
        scheduleSampling();
    }
    propagateToDerivatives();
}

void NwChart::setSampleInterval(double seconds) {
    ownFlags_ |= ownSampleInterval;
    sampleInterval_ = seconds;
    propagateToDerivatives();
}

void NwChart::setHistogramClasses(std::int32_t first, std::int32_t count, double width) {
    count = std::clamp(count, 0, maxClasses);
    if (first == firstInterval_ && count == numIntervals_ && width == classWidth_)
        return;
    firstInterval_ = first;
    numIntervals_ = count;
    classWidth_ = width;
    if (ObjectFile::loadingObjectFile())
        return;
    freeBuffers();
    displayFlags_ |= channelsOutdated;
    if (category_ == histogram)
        numClasses_ = numIntervals_ > 0 ? numIntervals_ : 1;
}

void NwChart::setDisplayBits(std::uint32_t mask, bool on, std::uint32_t own, std::uint32_t own2) {
    ownFlags_ |= own;
    ownFlags2_ |= own2;
    displayFlags_ = on ? displayFlags_ | mask : displayFlags_ & ~mask;
    propagateToDerivatives();
}

void NwChart::setMainTitle(const std::u16string& text) {
    ownFlags_ |= ownMainTitle;
    mainTitle_ = text;
    propagateToDerivatives();
}

std::string NwChart::formatDataRange() const {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        text += i % 2 == 0 ? (i == 0 ? "{" : "}..{") : ",";
        text += range_[i] == 0 ? std::string("*") : std::to_string(range_[i]);
    }
    return text + "}";
}

namespace {

// The four corners of "{x,y}..{x,y}" or "`[x,y]..`[x,y]" with "*" for 0; false for any other
// text and for a number that no 32-bit integer holds.
bool readRangeCorners(std::string_view text, std::int32_t (&values)[4]) {
    const bool braces = text.starts_with('{');
    const std::string_view opening = braces ? "{" : "`[";
    const char closing = braces ? '}' : ']';
    const auto literal = [&text](std::string_view expected) {
        if (!text.starts_with(expected))
            return false;
        text.remove_prefix(expected.size());
        return true;
    };
    const auto number = [&text](std::int32_t& value) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        if (text.starts_with('*')) {
            value = 0;
            text.remove_prefix(1);
            return true;
        }
        if (text.starts_with('+'))
            text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        return error == std::errc();
    };
    for (int corner = 0; corner < 2; ++corner)
        if ((corner == 1 && !literal("..")) || !literal(opening) || !number(values[2 * corner]) ||
            !literal(",") || !number(values[2 * corner + 1]) || !literal({&closing, 1}))
            return false;
    return true;
}

} // namespace

void NwChart::parseDataRange(const char* text) {
    std::int32_t values[4] = {0, 0, 0, 0};
    if (text && !readRangeCorners(text, values))
        std::fill_n(values, 4, 0);
    std::copy_n(values, 4, range_);
}

// Inheritance

void NwChart::setTableOwn(bool channels, bool own) {
    const auto* from = dynamic_cast<const NwChart*>(origin());
    const std::uint32_t bit = channels ? ownChannelTable : ownAnnotations;
    if (!from || own == ((ownFlags_ & bit) != 0))
        return;
    if (channels)
        unwatchChannelTable();
    Table*& table = channels ? inputChannels_ : annotations_;
    releaseTable(table);
    table = takeTable(channels ? from->inputChannels_ : from->annotations_, own, *this);
    ownFlags_ = own ? ownFlags_ | bit : ownFlags_ & ~bit;
    if (channels) {
        watchChannelTable();
        statisticsOptions_ &= ~reApplyStatisticsBit;
        ownFlags2_ |= ownStatistics;
    }
}

void NwChart::startOwnChannelTable() {
    if ((ownFlags_ & ownChannelTable) && inputChannels_)
        return;
    unwatchChannelTable();
    releaseTable(inputChannels_);
    inputChannels_ = newChartTable(*this);
    ownFlags_ |= ownChannelTable;
    initChartTable();
    watchChannelTable();
}

void NwChart::propagateToDerivatives() {
    propertiesChanged_ = true;
    if (!ObjectFile::loadingObjectFile())
        refreshChart();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwChart*>(derivativeAt(i));
        if (!derived)
            continue;
        derived->takeInheritedFrom(*this);
        if (!ObjectFile::loadingObjectFile() && (derived->displayFlags_ & useInputChannels))
            derived->rebuildChannels(false);
    }
    // The icon's part, after which each derived chart passes it on.
    NwIcon::propagateToDerivatives();
}

void NwChart::takeInheritedFrom(const NwChart& origin) {
    const std::uint32_t own = ownFlags_;
    const std::uint32_t own2 = ownFlags2_;
    const auto copyBits = [this, &origin](std::uint32_t bits) {
        displayFlags_ = (displayFlags_ & ~bits) | (origin.displayFlags_ & bits);
    };
    if (!(own & ownDataTable))
        dataTable_ = origin.dataTable_;
    if (!(own & ownColorTable))
        colorTable_ = origin.colorTable_;
    if (!(own & ownAnnotations) && annotations_ != origin.annotations_) {
        releaseTable(annotations_);
        annotations_ = takeTable(origin.annotations_, false, *this);
    }
    if (!(own & ownChannelTable) && inputChannels_ != origin.inputChannels_) {
        unwatchChannelTable();
        releaseTable(inputChannels_);
        inputChannels_ = takeTable(origin.inputChannels_, false, *this);
        watchChannelTable();
        if (own2 & ownStatistics)
            statisticsOptions_ &= ~reApplyStatisticsBit;
    }
    if (!(own & ownRange))
        std::copy_n(origin.range_, 4, range_);
    if (!(own & ownDisplayInFrame))
        displayInFrame_ = origin.displayInFrame_;
    if (!(own & ownCategory)) {
        if (origin.category_ != category_ && (own2 & ownStatistics))
            statisticsOptions_ &= ~reApplyStatisticsBit;
        setCategory(origin.category_);
        ownFlags_ = (ownFlags_ & ~(ownCategory | ownUseChannels)) | (own & ownUseChannels);
        copyBits(accumulate | stepCurve);
    }
    if (!(own & ownChartType))
        chartType_ = origin.chartType_;
    if (!(own & ownDataInColumns))
        copyBits(dataInColumns);
    if (!(own & ownLegend))
        copyBits(legendMask);
    if (!(own & ownEffect))
        copyBits(effectMask);
    if (!(own & ownGraphOrTable))
        copyBits(graphOrTableMask);
    if (!(own & ownMainTitle))
        mainTitle_ = origin.mainTitle_;
    if (!(own & ownSubtitle))
        subtitle_ = origin.subtitle_;
    if (!(own & ownXLabel))
        xLabel_ = origin.xLabel_;
    if (!(own & ownYLabel))
        yLabel_ = origin.yLabel_;
    if (!(own & ownZLabel))
        zLabel_ = origin.zLabel_;
    if (!(own & ownXLog))
        copyBits(xLogarithmic);
    if (!(own & ownYLog))
        copyBits(yLogarithmic);
    if (!(own & ownXGrid)) {
        copyBits(xGrid);
        xGridLines_ = origin.xGridLines_;
    }
    if (!(own & ownYGrid)) {
        copyBits(yGrid);
        yGridLineInterval_ = origin.yGridLineInterval_;
    }
    if (!(own & ownUseChannels)) {
        if ((own2 & ownStatistics) && !(origin.displayFlags_ & useInputChannels))
            statisticsOptions_ &= ~reApplyStatisticsBit;
        copyBits(useInputChannels);
    }
    if (!(own & ownSampleMode))
        sampleMode_ = origin.sampleMode_;
    if (!(own & ownSampleInterval))
        sampleInterval_ = origin.sampleInterval_;
    if (!(own & ownXScaleAndClasses)) {
        std::copy_n(origin.xScale_, 2, xScale_);
        setHistogramClasses(origin.firstInterval_, origin.numIntervals_, origin.classWidth_);
    }
    if (!(own & ownYScale)) {
        yScaleMin_ = origin.yScaleMin_;
        yScaleMax_ = origin.yScaleMax_;
    }
    if (!(own & ownCamera)) {
        cameraRotation_ = origin.cameraRotation_;
        cameraHeight_ = origin.cameraHeight_;
    }
    for (int i = 0; i < 4; ++i)
        if (!(own & (ownLabelFont << i)))
            fonts_[i] = origin.fonts_[i];
    if (!(own & ownNumValues)) {
        setNumValues(origin.numValues_);
        copyBits(scrollBar);
    }
    if (!(own2 & ownViewInterval)) {
        viewInterval_ = origin.viewInterval_;
        feedRate_ = origin.feedRate_;
    }
    if (!(own2 & ownNullHandling)) {
        nullValue_ = origin.nullValue_;
        copyBits(gapIfNull);
    }
    if (!(own2 & ownMarkerSize))
        copyBits(markerSizeMask);
    if (!(own2 & ownMetricPrefixes))
        copyBits(metricPrefixes);
    if (!(own2 & ownCollectData)) {
        if (ObjectFile::loadingObjectFile())
            collectData_ = origin.collectData_;
        else
            setCollectData(origin.collectData_);
    }
    if (!(own2 & ownStatistics)) {
        statisticsClasses_ = origin.statisticsClasses_;
        statisticsOptions_ = origin.statisticsOptions_;
    }
    if (!(own2 & ownFrameSize)) {
        // The same size in metres where the two frames' scales differ.
        const double ratio = origin.frameMetresPerPixel() / frameMetresPerPixel();
        const auto scaled = [ratio](std::uint16_t pixels) {
            return ratio == 1 ? pixels
                              : static_cast<std::uint16_t>(
                                    std::clamp(std::lround(pixels * ratio), 0L, 65535L));
        };
        if (scaled(origin.frameWidth_) != frameWidth_ ||
            scaled(origin.frameHeight_) != frameHeight_)
            frameBitmapSized_ = false;
        frameWidth_ = scaled(origin.frameWidth_);
        frameHeight_ = scaled(origin.frameHeight_);
    }
}

void NwChart::initChartTable() {
    const bool german = modelLanguage == memberGerman;
    if (annotations_) {
        for (std::int32_t column = 1; column <= annotationColumns; ++column) {
            const AnnotationColumn& layout = annotationLayout[column - 1];
            annotations_->setColumnDataType(column, layout.type);
            annotations_->setColumnWidth(column, layout.width);
            TransientObject header;
            header.setStringShared(german ? layout.german : layout.english);
            annotations_->setCell(column, 0, header, false);
        }
        switchColumnNamesOn(*annotations_, ListFormat::columnIndexFlag);
    }
    if (inputChannels_) {
        inputChannels_->setColumnDataType(1, ldtString);
        switchColumnNamesOn(*inputChannels_,
                            ListFormat::columnIndexFlag | ListFormat::rowIndexFlag);
    }
}

void NwChart::watchChannelTable() {
    if (!inputChannels_ || channelListObserverKey_ != 0)
        return;
    const ZYQ_TableString changed("Changed");
    // Watching clears the table's Changed mark, which is the model's to read.
    const std::uint8_t marks = inputChannels_->changeMarks();
    if (!inputChannels_->addObserver(channelListObserverKey_, this, changed.getEntry()))
        channelListObserverKey_ = 0;
    inputChannels_->setChangeMarks(marks);
}

void NwChart::watchDataList(List& list) {
    const ZYQ_TableString changed("Changed");
    // Watching clears the table's Changed mark, which is the model's to read.
    const std::uint8_t marks = list.changeMarks();
    if (list.addObserver(dataListObserverKey_, this, changed.getEntry()))
        watchedDataList_ = list.getObjLink();
    else
        dataListObserverKey_ = 0;
    list.setChangeMarks(marks);
}

void NwChart::unwatchDataList() {
    if (watchedDataList_) {
        // A table that went took its observers with it.
        if (OLObject* list = watchedDataList_->getOLObject())
            static_cast<List*>(list)->removeObserver(this, dataListObserverKey_);
        watchedDataList_->forgetIt();
        watchedDataList_ = nullptr;
    }
    dataListObserverKey_ = 0;
}

void NwChart::unwatchChannelTable() {
    if (inputChannels_ && channelListObserverKey_ != 0)
        inputChannels_->removeObserver(this, channelListObserverKey_);
    channelListObserverKey_ = 0;
}

// The window

void NwChart::openChartWindow() {
    IChartWindows* windows = IChartWindows::installed();
    if (!window_ && windows) {
        window_ = windows->create(
            *this,
            displayInFrame_ ? IChartWindows::DisplayKind::frameBitmap
                            : IChartWindows::DisplayKind::window,
            displayInFrame_ ? IChartWindows::Rect{0, 0, frameWidth_, frameHeight_} : windowRect_);
        if (!window_)
            return;
        enterOpenCharts();
        propertiesChanged_ = true;
        scheduleSampling();
        notifyObservers((classNumber << 16) + activeMemberId);
    }
    refreshChart();
}

bool NwChart::handleMenuCommand(std::int32_t command) {
    if (command == statisticsWizardCommand) {
        runStatisticsWizard();
        return true;
    }
    if (command != showCommand)
        return NwIcon::handleMenuCommand(command);
    if (IChartWindows* windows = IChartWindows::installed(); windows && window_) {
        windows->bringToTop(window_);
    } else {
        openChartWindow();
        scheduleSampling();
    }
    return true;
}

void NwChart::closeChartWindow() {
    if (!window_)
        return;
    if (!displayInFrame_)
        windowRect_ = IChartWindows::installed()->inqRect(window_);
    destroyChartWindow();
    notifyObservers((classNumber << 16) + activeMemberId);
}

void NwChart::destroyChartWindow() {
    leaveOpenCharts();
    if (IChartWindows* windows = IChartWindows::installed(); windows && window_)
        windows->destroy(window_);
    window_ = nullptr;
    frameBitmapSized_ = false;
    scheduleSampling();
}

namespace {

// The charts waiting for the redraw timer, each once.
std::vector<NwChart*> pendingChartRedraws;
// The charts that show a chart window or a picture, each once.
std::vector<NwChart*> openCharts;

// False when the chart is listed already. The list grows by a quarter plus 4, so that a run
// adds to it without allocating.
bool appendOnce(std::vector<NwChart*>& list, NwChart* chart) {
    if (std::find(list.begin(), list.end(), chart) != list.end())
        return false;
    if (list.size() == list.capacity())
        list.reserve(list.size() * 5 / 4 + 4);
    list.push_back(chart);
    return true;
}

} // namespace

void NwChart::queueRedraw() {
    if (appendOnce(pendingChartRedraws, this) && pendingChartRedraws.size() == 1)
        if (IChartWindows* windows = IChartWindows::installed())
            windows->startRedrawTimer();
}

void NwChart::enterOpenCharts() {
    appendOnce(openCharts, this);
}

void NwChart::leaveOpenCharts() {
    const auto listed = std::find(openCharts.begin(), openCharts.end(), this);
    if (listed == openCharts.end())
        return;
    // The last chart takes the place of the one that leaves.
    *listed = openCharts.back();
    openCharts.pop_back();
}

void NwChart::redrawChartsOfFrameLeftIn3D(const Network& frame) {
    if (frame.windowRecord())
        return;
    for (std::int32_t i = 0; i < frame.childCount(); ++i) {
        NwObj* child = frame.childAt(i);
        if (auto* chart = dynamic_cast<NwChart*>(child)) {
            if (chart->window_) {
                chart->refreshChart();
                chart->invalidate3DGraphic();
            }
        } else if (const auto* inner = dynamic_cast<const Network*>(child)) {
            redrawChartsOfFrameLeftIn3D(*inner);
        }
    }
}

void NwChart::redrawAllCharts() {
    pendingChartRedraws.clear();
    for (std::size_t i = openCharts.size(); i-- > 0;) {
        NwChart* chart = openCharts[i];
        if (!chart->window_ || !chart->collectData_)
            continue;
        chart->refreshChart();
        chart->invalidate3DGraphic();
    }
}

bool NwChart::redrawQueuedCharts() {
    if (pendingChartRedraws.empty())
        return false;
    for (std::size_t i = pendingChartRedraws.size(); i-- > 0;) {
        pendingChartRedraws[i]->refreshChart();
        pendingChartRedraws[i]->invalidate3DGraphic();
    }
    pendingChartRedraws.clear();
    return true;
}

void NwChart::forgetQueuedRedraw() {
    std::erase(pendingChartRedraws, this);
}

// The run

void NwChart::simReset(EventCtl& controller) {
    resetValues();
    NwIcon::simReset(controller);
}

void NwChart::resetStatistics(EventCtl& controller) {
    NwIcon::resetStatistics(controller);
    resetValues();
}

void NwChart::simInit(EventCtl& controller) {
    NwIcon::simInit(controller);
    if (statisticsOptions_ & reApplyStatisticsBit)
        applyStatisticsSetup();
    else
        scheduleSampling();
}

void NwChart::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != sampleEventType) {
        NwIcon::onEvent(record, controller);
        return;
    }
    if (!collectData_)
        return;
    if (sampleMode_ == atIntervals && sampleInterval_ > 0 &&
        !controller.eventList().onlyEventsOfType(sampleEventType))
        controller.insertEvent(
            (new EventRecord)->init(sampleInterval_, sampleEventType, *this, this));
    if (category_ == histogram)
        sampleHistogram();
    else if (category_ == plotter)
        samplePlotter();
    if (window_)
        queueRedraw();
}
