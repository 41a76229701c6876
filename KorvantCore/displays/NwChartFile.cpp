// The chart's block in model and object files: what it owns, its window's place and its
// buffers; the reader also takes the keyword forms of older files.
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace NwChartKeyword {
// The reader's table, in this order.
enum Id : std::int32_t {
    // Ids start at 1 because 0 has two other uses: it marks the last row of the table, and
    // readFrom takes it as "not a chart keyword". The runs xlog to ygrid, labelFont to tableFont
    // and lfont to xfont must stay together and in order, since the reader subtracts the first id
    // of a run to get an index or a shift.
    active = 1,
    collects,
    dataList,
    wpos,
    category,
    type,
    order,
    range,
    network,
    legend,
    effect,
    showtable,
    xname,
    yname,
    zname,
    xlog,
    ylog,
    xgrid,
    ygrid,
    marks,
    colorTable,
    gridlines,
    mode,
    samplemode,
    sampleinterval,
    channellist,
    scale,
    xScaleIvl,
    maintitle,
    subtitle,
    labelFont,
    titleFont,
    subTtFont,
    tableFont,
    viewing,
    numVals,
    numIvls,
    scroll,
    xGridL,
    histTime,
    lastIdx,
    intervals,
    scrollTime,
    timesArr,
    yBuffer,
    viewIvl,
    szFrm,
    accumulate,
    stepCurve,
    gapIfNull,
    markerSize,
    metricPre,
    plottingTimes,
    classchecked,
    sortcriterion,
    subFrames,
    resourceTypes,
    statisticType,
    reApply,
    colors,
    colortab,
    lfont,
    tfont,
    sfont,
    xfont,
    nullValue,
    xscale,
    host,
};

// Each row pairs an id with its spelling in the file. The spelling can differ from the enumerator
// in case, as with "DataList" and the four new font keys. The row with 0 and a null text ends the
// table and has to stay last.
constinit const KeywordRow rows[] = {
    {active, "active"},
    {collects, "collects"},
    {dataList, "DataList"},
    {wpos, "wpos"},
    {category, "category"},
    {type, "type"},
    {order, "order"},
    {range, "range"},
    {network, "network"},
    {legend, "legend"},
    {effect, "effect"},
    {showtable, "showtable"},
    {xname, "xname"},
    {yname, "yname"},
    {zname, "zname"},
    {xlog, "xlog"},
    {ylog, "ylog"},
    {xgrid, "xgrid"},
    {ygrid, "ygrid"},
    {marks, "marks"},
    {colorTable, "colorTable"},
    {gridlines, "gridlines"},
    {mode, "mode"},
    {samplemode, "samplemode"},
    {sampleinterval, "sampleinterval"},
    {channellist, "channellist"},
    {scale, "scale"},
    {xScaleIvl, "xScaleIvl"},
    {maintitle, "maintitle"},
    {subtitle, "subtitle"},
    {labelFont, "LabelFont"},
    {titleFont, "TitleFont"},
    {subTtFont, "SubTtFont"},
    {tableFont, "TableFont"},
    {viewing, "viewing"},
    {numVals, "numVals"},
    {numIvls, "numIvls"},
    {scroll, "scroll"},
    {xGridL, "xGridL"},
    {histTime, "histTime"},
    {lastIdx, "lastIdx"},
    {intervals, "intervals"},
    {scrollTime, "scrollTime"},
    {timesArr, "timesArr"},
    {yBuffer, "yBuffer"},
    {viewIvl, "viewIvl"},
    {szFrm, "szFrm"},
    {accumulate, "accumulate"},
    {stepCurve, "stepCurve"},
    {gapIfNull, "gapIfNull"},
    {markerSize, "markerSize"},
    {metricPre, "metricPre"},
    {plottingTimes, "plottingTimes"},
    {classchecked, "classchecked"},
    {sortcriterion, "sortcriterion"},
    {subFrames, "subFrames"},
    {resourceTypes, "resourceTypes"},
    {statisticType, "statisticType"},
    {reApply, "reApply"},
    {colors, "colors"},
    {colortab, "colortab"},
    {lfont, "lfont"},
    {tfont, "tfont"},
    {sfont, "sfont"},
    {xfont, "xfont"},
    {nullValue, "nullValue"},
    {xscale, "xscale"},
    {host, "host"},
    {0, nullptr},
};

// Index i here goes with fonts_[i] and with the ownership bit ownLabelFont << i. A change of order
// would write a font under another font's keyword.
constexpr const char* fontKeys[4] = {"LabelFont", "TitleFont", "SubTtFont", "TableFont"};
} // namespace NwChartKeyword

constinit KeywordTable NwChart::keywords("NwChart", NwChartKeyword::rows);

namespace {

// Files from this product version on hold the range and the y scale as numbers.
constexpr std::int64_t numericRangeVersion = 8005000;
// Older files that did not yet save whether a chart collects, and what a 3D chart's effect was.
constexpr std::int64_t collectingOwnedVersion = 12002000;
constexpr std::int64_t effectOwnedVersion = 11005000;
// Files up to this version knew no frame size: a chart in the frame showed at its icon's size.
constexpr std::int64_t lastIconSizedVersion = 17000995;
// The marker rows the old colour forms select by their position.
constexpr std::int32_t oldMarkerMap[16] = {3, 5, 7, 9, 11, 4, 6, 8, 10, 12, 1, 2, 93, 97, 99, 95};
// The series colours an old colour table chose by number.
constexpr std::uint32_t oldSeriesColors[8] = {0xFF0000FF, 0xFF00EE00, 0xFFFF0000, 0xFF00E8F8,
                                              0xFFFFEE00, 0xFFFF00FF, 0xFFEE00CC, 0xFF00DDFF};
// The stored colours have their alpha byte inverted.
constexpr std::uint32_t alphaInversion = 0xFF000000;
// Buffers read from a file stay within what a chart keeps: a plotter's 100000 samples for
// each of 1000 channels.
constexpr std::int32_t maxReadValues = NwChart::maxNumValues * 1000;

// Callers often pass a masked flag word rather than a true bool. The conversion makes any nonzero
// value a '1', whichever bit was tested.
void writeDigit(ObjFileWriter& writer, bool set) {
    writer.writeSpacedChar(set ? '1' : '0');
}

// A null text from the reader becomes an empty string, so the titles and labels can be assigned
// without a check at the call.
std::u16string readWide(ObjFileReader& reader) {
    const char16_t* text = reader.readWideString();
    return text ? std::u16string(text) : std::u16string();
}

// Reads index, size, bold and italic in the order writeOwnKeywords puts them out, each in its own
// statement so that the order is fixed. The style byte packs the size in bits 0 to 2, bold as 8
// and italic as 16: size 3 in bold gives 11. The index is clamped, so a number beyond the known
// font names picks the last one.
void readFont(ObjFileReader& reader, NwChart::ChartFont& font) {
    const int index = reader.readInt();
    const int size = reader.readInt();
    const int bold = reader.readDigit();
    const int italic = reader.readDigit();
    font.index = static_cast<std::uint8_t>(std::clamp(index, 0, NwChart::fontNameCount - 1));
    font.style = static_cast<std::uint8_t>((size & 7) | (bold ? 8 : 0) | (italic ? 16 : 0));
}

// The old form: the font index in the low three bits (2 added unless 0, 3 with bit 2), the
// style in the bits above.
void readOldFont(ObjFileReader& reader, NwChart::ChartFont& font) {
    // For example 13 is binary 1101: the low three bits give 5, bit 2 is set, so 3 is added and
    // the index is 8 before the clamp. The style is 13 >> 3 = 1.
    const int value = reader.readInt();
    int index = value % 8;
    if (index != 0)
        index += (value & 4) ? 3 : 2;
    font.index = static_cast<std::uint8_t>(std::clamp(index, 0, NwChart::fontNameCount - 1));
    font.style = static_cast<std::uint8_t>((value >> 3) & 0x1F);
}

// The map counts marker rows from 1 and the colour table from 0, hence the subtraction. Positions
// past 15 start over: position 17 uses entry 1, which is 5, and gives marker 4.
std::int32_t oldMarker(std::uint32_t position) {
    return oldMarkerMap[position % 16] - 1;
}

} // namespace

// Writing

bool NwChart::writeTo(ObjFileWriter& writer) {
    // The icon's part goes first, inside the same block. The chart's own keywords must come before
    // the buffers: on reading, numVals sets the class count as well, and numIvls and timesArr from
    // the buffer part then put in the counts that belong to the stored buffers.
    writer.beginBlock("NwChart");
    if (!NwIcon::writeTo(writer))
        return false;
    writeOwnKeywords(writer);
    writeBuffers(writer);
    writer.endBlock();
    return true;
}

// Writes just the properties whose ownership bit is set. A property without its bit is left out,
// and afterLoad takes it from the origin chart again. The window's place and a set plottingTimes
// flag are written without an ownership test.
void NwChart::writeOwnKeywords(ObjFileWriter& writer) {
    const std::uint32_t own = ownFlags_;
    const std::uint32_t own2 = ownFlags2_;
    // The bit alone is not enough: a chart can own the property and have no table, and then there
    // is nothing to write. The colour table, the annotations and the channel list are tested in
    // the same way.
    if ((own & ownDataTable) && dataTable_) {
        writer.writeKeyword("DataList");
        PathVar::writeTo(dataTable_.get(), writer);
    }
    if (own & ownRange) {
        writer.writeKeyword("range");
        writer.writeIntQuad(range_[0], range_[1], range_[2], range_[3]);
    }
    if (own2 & ownCollectData) {
        writer.writeKeyword("collects");
        writer.writeBool(collectData_);
    }
    if (own & ownDisplayInFrame) {
        writer.writeKeyword("network");
        writeDigit(writer, displayInFrame_);
    }
    // Both sizes share one hex number, the width in the low 16 bits and the height in the high 16.
    // A frame of 640 by 480 becomes 0x01E00280.
    if (own2 & ownFrameSize) {
        writer.writeKeyword("szFrm");
        writer.writeSpacedHex(frameWidth_ + frameHeight_ * 65536u);
    }
    // Noted only for a chart that has its own window open outside the frame. The reader keeps this
    // in activeInFile_, and afterLoad opens the window again in phase 1.
    if (window_ && !displayInFrame_) {
        writer.writeKeyword("active");
        writeDigit(writer, true);
    }
    // The stored rectangle is refreshed from the open window, so the file gets the place where the
    // user left it. With no window, or no window service installed, the last known rectangle is
    // written.
    if (window_ && !displayInFrame_)
        if (IChartWindows* windows = IChartWindows::installed())
            windowRect_ = windows->inqRect(window_);
    writer.writeKeyword("wpos");
    for (std::int32_t value : {windowRect_.x, windowRect_.y, windowRect_.width, windowRect_.height})
        writer.writeSpacedInt(value);
    if (own & ownCategory) {
        writer.writeKeyword("category");
        writer.writeSpacedInt(category_);
        // These two keywords have no value: their presence means on. They have no ownership bit of
        // their own and are written only together with an owned category.
        if (displayFlags_ & accumulate)
            writer.writeKeyword("accumulate");
        if (displayFlags_ & stepCurve)
            writer.writeKeyword("stepCurve");
    }
    if (own & ownChartType) {
        writer.writeKeyword("type");
        writer.writeSpacedInt(chartType_);
    }
    if (own & ownDataInColumns) {
        writer.writeKeyword("order");
        writeDigit(writer, displayFlags_ & dataInColumns);
    }
    if (own & ownMainTitle) {
        writer.writeKeyword("maintitle");
        writer.writeWideString(mainTitle_.c_str());
    }
    if (own & ownSubtitle) {
        writer.writeKeyword("subtitle");
        writer.writeWideString(subtitle_.c_str());
    }
    // The file holds the legend bits less one, so bits of 0 are written as -1. The reader adds the
    // one back.
    if (own & ownLegend) {
        writer.writeKeyword("legend");
        writer.writeSpacedInt(static_cast<int>(displayFlags_ & legendMask) - 1);
    }
    if (own & ownEffect) {
        writer.writeKeyword("effect");
        writer.writeSpacedInt(static_cast<int>((displayFlags_ & effectMask) >> 4));
    }
    if (own & ownGraphOrTable) {
        writer.writeKeyword("showtable");
        writer.writeSpacedInt(static_cast<int>((displayFlags_ & graphOrTableMask) >> 8));
    }
    // The two arrays run in parallel: labelTexts[i] must be the text for the bit and keyword in
    // labels[i].
    const std::pair<std::uint32_t, const char*> labels[] = {
        {ownXLabel, "xname"}, {ownYLabel, "yname"}, {ownZLabel, "zname"}};
    const std::u16string* labelTexts[] = {&xLabel_, &yLabel_, &zLabel_};
    for (int i = 0; i < 3; ++i)
        if (own & labels[i].first) {
            writer.writeKeyword(labels[i].second);
            writer.writeWideString(labelTexts[i]->c_str());
        }
    if (own & ownXLog) {
        writer.writeKeyword("xlog");
        writeDigit(writer, displayFlags_ & xLogarithmic);
    }
    if (own & ownYLog) {
        writer.writeKeyword("ylog");
        writeDigit(writer, displayFlags_ & yLogarithmic);
    }
    // One ownership bit covers both the grid switch and the number of lines, so both are written
    // together. On reading, either keyword sets the bit.
    if (own & ownXGrid) {
        writer.writeKeyword("xgrid");
        writeDigit(writer, displayFlags_ & xGrid);
        writer.writeKeyword("xGridL");
        writer.writeSpacedInt(xGridLines_);
    }
    if (own & ownYGrid) {
        writer.writeKeyword("ygrid");
        writeDigit(writer, displayFlags_ & yGrid);
        // The interval follows the digit on the same line and is left out when it is 0. The reader
        // tells the two cases apart by looking for a blank after the digit.
        if (yGridLineInterval_ != 0)
            writer.writeSpacedDouble(yGridLineInterval_);
    }
    // The digit is the reverse of the flag: 1 means that the chart does not use input channels.
    // The reader turns it round again.
    if (own & ownUseChannels) {
        writer.writeKeyword("mode");
        writeDigit(writer, !(displayFlags_ & useInputChannels));
    }
    if (own & ownSampleMode) {
        writer.writeKeyword("samplemode");
        writer.writeSpacedInt(sampleMode_);
    }
    if (own & ownSampleInterval) {
        writer.writeKeyword("sampleinterval");
        writer.writeSpacedDouble(sampleInterval_);
    }
    // After the series count come the special colours, then the colours of all series, then all
    // line styles, then all markers. The number of special colours is not stored, so the reader
    // depends on the same specialCount. The exclusive or turns 0xFF0000FF into 0x000000FF, and
    // applying it again on reading restores the colour.
    if ((own & ownColorTable) && colorTable_) {
        const ChartColorTable& table = *colorTable_;
        writer.writeKeyword("colorTable");
        writer.writeSpacedInt(table.seriesCount());
        for (std::int32_t i = 0; i < ChartColorTable::specialCount; ++i)
            writer.writeSpacedHex(table.special(i) ^ alphaInversion);
        for (std::int32_t i = 0; i < table.seriesCount(); ++i)
            writer.writeSpacedHex(table.color(i) ^ alphaInversion);
        for (std::int32_t i = 0; i < table.seriesCount(); ++i)
            writer.writeSpacedHex(static_cast<std::uint32_t>(table.lineStyle(i)));
        for (std::int32_t i = 0; i < table.seriesCount(); ++i)
            writer.writeSpacedHex(static_cast<std::uint32_t>(table.marker(i)));
    }
    if ((own & ownAnnotations) && annotations_) {
        writer.writeKeyword("gridlines");
        annotations_->writeTo(writer);
    }
    if ((own & ownChannelTable) && inputChannels_) {
        writer.writeKeyword("channellist");
        inputChannels_->writeTo(writer);
    }
    if (own & ownYScale) {
        writer.writeKeyword("scale");
        writer.writeDoublePair(yScaleMin_, yScaleMax_);
    }
    // Five numbers under one bit: the two ends of the x scale, the first interval and the number
    // of intervals, and the class width. The reader takes them in this order.
    if (own & ownXScaleAndClasses) {
        writer.writeKeyword("xScaleIvl");
        writer.writeIntPair(xScale_[0], xScale_[1]);
        writer.writeIntPair(firstInterval_, numIntervals_);
        writer.writeSpacedDouble(classWidth_);
    }
    // The scroll bar has no ownership bit of its own and travels with the number of values.
    if (own & ownNumValues) {
        writer.writeKeyword("numVals");
        writer.writeSpacedInt(numValues_);
        writer.writeKeyword("scroll");
        writeDigit(writer, displayFlags_ & scrollBar);
    }
    // The four ownership bits follow one another from ownLabelFont, so the shift by i finds the
    // bit for fonts_[i]. The style byte is taken apart here into the size and two digits, which
    // readFont packs again.
    for (int i = 0; i < 4; ++i)
        if (own & (ownLabelFont << i)) {
            writer.writeKeyword(NwChartKeyword::fontKeys[i]);
            writer.writeSpacedInt(fonts_[i].index);
            writer.writeSpacedInt(fonts_[i].style & 7);
            writeDigit(writer, fonts_[i].style & 8);
            writeDigit(writer, fonts_[i].style & 16);
        }
    if (own & ownCamera) {
        writer.writeKeyword("viewing");
        writer.writeSpacedInt(cameraRotation_);
        writer.writeSpacedInt(cameraHeight_);
    }
    if (own2 & ownNullHandling) {
        writer.writeKeyword("gapIfNull");
        writer.writeBool(displayFlags_ & gapIfNull);
        writer.writeSpacedFloat(nullValue_);
    }
    if (own2 & ownMarkerSize) {
        writer.writeKeyword("markerSize");
        writer.writeSpacedInt(static_cast<int>((displayFlags_ & markerSizeMask) >> 24));
    }
    if (own2 & ownMetricPrefixes) {
        writer.writeKeyword("metricPre");
        writeDigit(writer, displayFlags_ & metricPrefixes);
    }
    if (displayFlags_ & plottingTimes)
        writer.writeKeyword("plottingTimes");
    // One bit owns all six keywords. In statisticsOptions_ the sort criterion takes bits 0 to 3,
    // the resource types bits 4 to 6, subFrames bit 7, the statistic type bits 8 and 9, and
    // reApply bit 10. The value 0x5A3 is written as criterion 3, subFrames on, resource types 2,
    // statistic type 1 and reApply on.
    if (own2 & ownStatistics) {
        writer.writeKeyword("classchecked");
        writer.writeSpacedInt(statisticsClasses_);
        writer.writeKeyword("sortcriterion");
        writer.writeSpacedInt(static_cast<int>(statisticsOptions_ & 0xF));
        writer.writeKeyword("subFrames");
        writer.writeBool(statisticsOptions_ & 0x80);
        writer.writeKeyword("resourceTypes");
        writer.writeSpacedInt(static_cast<int>((statisticsOptions_ >> 4) & 7));
        writer.writeKeyword("statisticType");
        writer.writeSpacedInt(static_cast<int>((statisticsOptions_ >> 8) & 3));
        writer.writeKeyword("reApply");
        writer.writeBool(statisticsOptions_ & 0x400);
    }
}

// Only histograms and plotters have buffers to save; for other categories nothing is written. Each
// buffer is a count followed by its values from the last to the first, which readBackwards turns
// round again. The scroll time is saved in both branches, in a histogram as the second number of
// histTime.
void NwChart::writeBuffers(ObjFileWriter& writer) const {
    if (category_ == histogram) {
        writer.writeKeyword("numIvls");
        writer.writeSpacedInt(numClasses_);
        writer.writeKeyword("histTime");
        writer.writeSpacedDouble(histogramStart_);
        writer.writeSpacedDouble(scrollTime_);
        // This buffer has one entry for each channel, so its count also tells the reader how many
        // channels were saved.
        writer.writeKeyword("lastIdx");
        writer.writeSpacedInt(static_cast<int>(classIndex_.size()));
        for (auto index = classIndex_.rbegin(); index != classIndex_.rend(); ++index)
            writer.writeSpacedInt(*index);
        writer.writeKeyword("intervals");
        writer.writeSpacedInt(static_cast<int>(classTimes_.size()));
        for (auto time = classTimes_.rbegin(); time != classTimes_.rend(); ++time)
            writer.writeSpacedDouble(*time);
    } else if (category_ == plotter) {
        writer.writeKeyword("scrollTime");
        writer.writeSpacedDouble(scrollTime_);
        if (ownFlags2_ & ownViewInterval) {
            writer.writeKeyword("viewIvl");
            writer.writeSpacedDouble(viewInterval_);
            writer.writeSpacedInt(feedRate_);
        }
        // The count of times is the number of samples per channel. The reader takes it as
        // numValues_, and the plot values must later divide evenly by it.
        writer.writeKeyword("timesArr");
        writer.writeSpacedInt(static_cast<int>(sampleTimes_.size()));
        for (auto time = sampleTimes_.rbegin(); time != sampleTimes_.rend(); ++time)
            writer.writeSpacedDouble(*time);
        writer.writeKeyword("yBuffer");
        writer.writeSpacedInt(static_cast<int>(plotValues_.size()));
        for (auto value = plotValues_.rbegin(); value != plotValues_.rend(); ++value)
            writer.writeSpacedFloat(*value);
    }
}

// Reading

int NwChart::readFrom(ObjFileReader& reader) {
    // Kept beyond the reading because upgradeOlderFile needs the version in afterLoad, when the
    // reader is no longer at hand.
    readVersion_ = reader.fileVersion();
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // A keyword that is not in the chart's table is handed to the icon without being consumed,
        // so NwIcon finds it still in place. Chart keywords are consumed before their values are
        // read.
        if (id == 0) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        readOwnKeyword(id, reader);
    }
    return 0;
}

namespace {

// A count read before its values, within what the buffer may hold; a count that does not fit
// stops the reading of the text.
std::int32_t readCount(ObjFileReader& reader) {
    const int count = reader.readInt();
    if (count < 0 || count > maxReadValues) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        // After a refusal the caller sees an empty count. The buffer keywords then leave their
        // buffers untouched, and the colour forms build a table without series.
        return 0;
    }
    return count;
}

// The values were written from the last to the first. Only the values the line holds are
// taken, so that a damaged count costs no more memory than the text; afterLoad drops buffers
// whose size does not fit.
template <typename Value, typename Read>
void readBackwards(ObjFileReader& reader, std::vector<Value>& into, std::int32_t count, Read read) {
    // Clearing first makes a repeated keyword replace the earlier values instead of adding to
    // them. A line with 9 7 5 fills the vector in that order, and the reversal leaves 5 7 9.
    into.clear();
    for (std::int32_t i = 0; i < count && !reader.atLineEnd(); ++i)
        into.push_back(read());
    std::reverse(into.begin(), into.end());
}

} // namespace

// Takes the values that stand after one keyword and, for most properties, sets the ownership bit,
// so that inheritance in afterLoad leaves the value alone. Limits are applied here where one value
// can be judged alone; checks between several values wait for afterLoad, since keywords may come
// in any order. An id without a case gives false.
bool NwChart::readOwnKeyword(std::int32_t id, ObjFileReader& reader) {
    namespace K = NwChartKeyword;
    // The new value is masked too, so a number too large for its field cannot change the
    // neighbouring flags in displayFlags_.
    const auto setBits = [this](std::uint32_t mask, std::uint32_t value) {
        displayFlags_ = (displayFlags_ & ~mask) | (value & mask);
    };
    const auto setFlag = [this](std::uint32_t bit, bool on) {
        displayFlags_ = on ? displayFlags_ | bit : displayFlags_ & ~bit;
    };
    switch (id) {
    case K::active:
        // Only remembered here. The window cannot open yet, because the channels are not built and
        // the keyword that puts the chart in the frame may still follow.
        activeInFile_ = reader.readDigit() == 1;
        break;
    case K::collects:
        collectData_ = reader.readBool();
        ownFlags2_ |= ownCollectData;
        break;
    case K::dataList:
        // The path comes from PathVar::create and so has to go back through PathVar::destroy. The
        // deleter travels with the shared pointer and runs when the last holder lets go.
        dataTable_ = std::shared_ptr<PathVar>(PathVar::create(),
                                              [](PathVar* path) { PathVar::destroy(path); });
        dataTable_->readFrom(reader);
        ownFlags_ |= ownDataTable;
        break;
    case K::wpos:
        windowRect_.x = reader.readInt();
        windowRect_.y = reader.readInt();
        windowRect_.width = reader.readInt();
        windowRect_.height = reader.readInt();
        break;
    case K::category:
        category_ = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 1, 4));
        ownFlags_ |= ownCategory;
        break;
    case K::type: {
        const int read = reader.readInt();
        chartType_ = static_cast<std::uint8_t>(std::clamp(read, 0, 24));
        ownFlags_ |= ownChartType;
        // Types 6 to 9 imply an xy chart. Up to major version 9 they are also renumbered, 6 to 16,
        // 7 to 4, 8 to 8 and 9 to 10, and the category becomes the chart's own. In later files the
        // number stays as read and the category's ownership bit is not set here.
        if (read >= 6 && read <= 9) {
            category_ = xyChart;
            if (reader.majorVersion() <= 9) {
                constexpr std::uint8_t newTypes[4] = {16, 4, 8, 10};
                ownFlags_ |= ownCategory;
                chartType_ = newTypes[read - 6];
            }
        }
        break;
    }
    case K::order:
        setFlag(dataInColumns, reader.readDigit() != 0);
        ownFlags_ |= ownDataInColumns;
        break;
    case K::range:
        // The keyword is the same for both forms, so only the file version tells whether four
        // numbers or a text follows.
        if (reader.fileVersion() >= numericRangeVersion) {
            int values[4] = {0, 0, 0, 0};
            reader.readIntQuad(values);
            std::copy_n(values, 4, range_);
        } else {
            parseDataRange(reader.readString());
        }
        ownFlags_ |= ownRange;
        break;
    case K::network:
        // Only the lowest bit counts: 1 and 3 put the chart in the frame, 0 and 2 do not.
        displayInFrame_ = (reader.readInt() & 1) != 0;
        ownFlags_ |= ownDisplayInFrame;
        break;
    case K::legend:
        setBits(legendMask, static_cast<std::uint32_t>(reader.readInt() + 1));
        ownFlags_ |= ownLegend;
        break;
    case K::effect:
        setBits(effectMask, static_cast<std::uint32_t>(reader.readInt()) << 4);
        ownFlags_ |= ownEffect;
        break;
    case K::showtable:
        setBits(graphOrTableMask, static_cast<std::uint32_t>(reader.readInt()) << 8);
        ownFlags_ |= ownGraphOrTable;
        break;
    case K::xname:
        xLabel_ = readWide(reader);
        ownFlags_ |= ownXLabel;
        break;
    case K::yname:
        yLabel_ = readWide(reader);
        ownFlags_ |= ownYLabel;
        break;
    case K::zname:
        zLabel_ = readWide(reader);
        ownFlags_ |= ownZLabel;
        break;
    case K::xlog:
    case K::ylog:
    case K::xgrid:
    case K::ygrid: {
        // Works only while the flags for xlog, ylog, xgrid and ygrid are neighbouring bits in the
        // same order as their ids. For ygrid the difference is 3, so xLogarithmic is shifted by
        // three. The ownership bits come from a list and need no such order.
        const std::uint32_t bit = xLogarithmic << (id - K::xlog);
        setFlag(bit, reader.readDigit() != 0);
        constexpr std::uint32_t owns[4] = {ownXLog, ownYLog, ownXGrid, ownYGrid};
        ownFlags_ |= owns[id - K::xlog];
        // A blank after the digit means that an interval follows. Without one the field keeps its
        // value, and the digit alone is the whole entry.
        if (id == K::ygrid && reader.peekByte() == ' ')
            yGridLineInterval_ = reader.readDouble();
        break;
    }
    case K::marks:
        // The number is read and dropped, since the chart no longer keeps it. It still has to be
        // taken from the text so that reading goes on at the next keyword. The host keyword is
        // treated the same way.
        reader.readInt();
        break;
    case K::colorTable: {
        const int count = readCount(reader);
        // A new table is filled and then put in place, rather than changing the one held: colour
        // tables are shared pointers, and another chart may hold the same one. The parts are read
        // in the order in which the writer puts them out.
        auto table = std::make_shared<ChartColorTable>(count);
        for (std::int32_t i = 0; i < ChartColorTable::specialCount; ++i)
            table->setSpecial(i, reader.readHex() ^ alphaInversion);
        for (std::int32_t i = 0; i < count; ++i)
            table->setColor(i, reader.readHex() ^ alphaInversion);
        for (std::int32_t i = 0; i < count; ++i)
            table->setLineStyle(i, static_cast<std::int32_t>(reader.readHex()));
        for (std::int32_t i = 0; i < count; ++i)
            table->setMarker(i, static_cast<std::int32_t>(reader.readHex()));
        colorTable_ = std::move(table);
        ownFlags_ |= ownColorTable;
        break;
    }
    case K::gridlines:
    case K::channellist: {
        Table* read = Table::createFromStream(reader);
        // If no table could be made, the held table and its ownership bit stay as they were.
        if (!read)
            break;
        if (!read->owner())
            read->setOwner(this);
        // The watch on the present channel list has to end before that list is released below.
        // afterLoad starts watching again, with whichever list the chart then has.
        if (id == K::channellist)
            unwatchChannelTable();
        // A reference to the member pointer, so that the release and the assignment below act on
        // annotations_ or inputChannels_ itself.
        Table*& held = id == K::gridlines ? annotations_ : inputChannels_;
        if (held)
            held->releaseFrom(nullptr);
        held = read;
        ownFlags_ |= id == K::gridlines ? ownAnnotations : ownChannelTable;
        break;
    }
    case K::mode:
        setFlag(useInputChannels, reader.readDigit() == 0);
        ownFlags_ |= ownUseChannels;
        break;
    case K::samplemode:
        sampleMode_ = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 2));
        ownFlags_ |= ownSampleMode;
        break;
    case K::sampleinterval:
        sampleInterval_ = reader.readDouble();
        ownFlags_ |= ownSampleInterval;
        break;
    case K::scale:
        if (reader.fileVersion() >= numericRangeVersion) {
            reader.readDoublePair(yScaleMin_, yScaleMax_);
        } else if (const char* text = reader.readString();
                   !text || std::sscanf(text, "%lf..%lf", &yScaleMin_, &yScaleMax_) != 2) {
            // Both ends are set, because sscanf may already have stored the first number before it
            // failed. A minimum above the maximum is the empty range, which afterLoad uses as
            // well.
            yScaleMin_ = 1e308;
            yScaleMax_ = -1e308;
        }
        ownFlags_ |= ownYScale;
        break;
    case K::xScaleIvl:
        reader.readIntPair(xScale_[0], xScale_[1]);
        reader.readIntPair(firstInterval_, numIntervals_);
        // The clamp keeps a number from the file within the classes a chart can have.
        numIntervals_ = std::clamp(numIntervals_, 0, maxClasses);
        classWidth_ = reader.readDouble();
        ownFlags_ |= ownXScaleAndClasses;
        break;
    case K::maintitle:
        mainTitle_ = readWide(reader);
        ownFlags_ |= ownMainTitle;
        break;
    case K::subtitle:
        subtitle_ = readWide(reader);
        ownFlags_ |= ownSubtitle;
        break;
    case K::labelFont:
    case K::titleFont:
    case K::subTtFont:
    case K::tableFont:
        readFont(reader, fonts_[id - K::labelFont]);
        ownFlags_ |= ownLabelFont << (id - K::labelFont);
        break;
    case K::viewing:
        cameraRotation_ = static_cast<std::uint16_t>(reader.readInt());
        cameraHeight_ = static_cast<std::int8_t>(reader.readInt());
        ownFlags_ |= ownCamera;
        break;
    case K::numVals:
        // The one number serves as sample count and as class count, because the category may not
        // be known yet. A histogram's numIvls, written later, replaces the class count. numValues_
        // is brought within its limits only in afterLoad.
        numValues_ = reader.readInt();
        numClasses_ = std::clamp(numValues_, 0, maxClasses);
        ownFlags_ |= ownNumValues;
        break;
    case K::numIvls:
        numClasses_ = std::clamp(reader.readInt(), 0, maxClasses);
        break;
    case K::scroll:
        setFlag(scrollBar, reader.readDigit() != 0);
        break;
    case K::xGridL:
        xGridLines_ = static_cast<std::uint8_t>(reader.readInt());
        ownFlags_ |= ownXGrid;
        break;
    case K::histTime:
        histogramStart_ = reader.readDouble();
        scrollTime_ = reader.readDouble();
        break;
    case K::lastIdx: {
        const std::int32_t count = readCount(reader);
        // A count of 0 leaves the buffer alone. Otherwise there is one index for each channel;
        // dropBuffersThatDoNotFit sets the channel count anew from what was really read.
        if (count > 0) {
            loadedChannelCount_ = count;
            readBackwards(reader, classIndex_, count, [&reader] { return reader.readInt(); });
        }
        break;
    }
    case K::intervals: {
        const std::int32_t count = readCount(reader);
        if (count > 0)
            readBackwards(reader, classTimes_, count, [&reader] { return reader.readDouble(); });
        break;
    }
    case K::scrollTime:
        scrollTime_ = reader.readDouble();
        break;
    case K::timesArr: {
        const std::int32_t count = readCount(reader);
        if (count > 0) {
            // The stored buffer decides the sample count, over an earlier numVals. The announced
            // count is kept even when the line holds fewer values: with 500 announced and 300
            // present, the sizes differ and afterLoad drops the buffers.
            numValues_ = count;
            readBackwards(reader, sampleTimes_, count, [&reader] { return reader.readDouble(); });
        }
        break;
    }
    case K::yBuffer: {
        const std::int32_t count = readCount(reader);
        if (count > 0) {
            // For a plotter this is at first the number of all values, not of channels.
            // dropBuffersThatDoNotFit divides by the samples per channel: 1500 values at 500 times
            // give 3 channels.
            loadedChannelCount_ = count;
            readBackwards(reader, plotValues_, count,
                          [&reader] { return reader.readFloatValue(); });
        }
        break;
    }
    case K::viewIvl: {
        // As the plotter's dialog takes them: a window that does not move on would never scroll.
        const double interval = reader.readDouble();
        // Zero, negative, infinite and not-a-number intervals all become 60; not-a-number fails
        // the comparison with 0.
        viewInterval_ = interval > 0 && std::isfinite(interval) ? interval : 60;
        feedRate_ = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 1, 120));
        ownFlags2_ |= ownViewInterval;
        break;
    }
    case K::szFrm: {
        // The reverse of the writer's packing: 0x01E00280 gives a width of 0x280 = 640 and a
        // height of 0x1E0 = 480.
        const std::uint32_t size = reader.readHex();
        frameWidth_ = static_cast<std::uint16_t>(size & 0xFFFF);
        frameHeight_ = static_cast<std::uint16_t>(size >> 16);
        ownFlags2_ |= ownFrameSize;
        break;
    }
    case K::accumulate:
        // The keyword can only switch the flag on. When it is missing, the flag stays as it was
        // before the reading.
        displayFlags_ |= accumulate;
        break;
    case K::stepCurve:
        displayFlags_ |= stepCurve;
        break;
    case K::gapIfNull:
        setFlag(gapIfNull, reader.readBool());
        nullValue_ = reader.readFloatValue();
        ownFlags2_ |= ownNullHandling;
        break;
    case K::markerSize:
        setBits(markerSizeMask, static_cast<std::uint32_t>(reader.readInt() & 3) << 24);
        ownFlags2_ |= ownMarkerSize;
        break;
    case K::metricPre:
        setFlag(metricPrefixes, reader.readDigit() != 0);
        ownFlags2_ |= ownMetricPrefixes;
        break;
    case K::plottingTimes:
        displayFlags_ |= plottingTimes;
        break;
    case K::classchecked:
        statisticsClasses_ = reader.readInt();
        ownFlags2_ |= ownStatistics;
        break;
    case K::sortcriterion:
        // Each statistics keyword replaces only its own bits of statisticsOptions_, so they may
        // come in any order and a missing one leaves its bits unchanged.
        statisticsOptions_ =
            (statisticsOptions_ & ~0xFu) | (static_cast<std::uint32_t>(reader.readInt()) & 0xF);
        ownFlags2_ |= ownStatistics;
        break;
    case K::subFrames:
        statisticsOptions_ = (statisticsOptions_ & ~0x80u) | (reader.readBool() ? 0x80u : 0u);
        ownFlags2_ |= ownStatistics;
        break;
    case K::resourceTypes: {
        // Blanks must go first: a blank sorts below 'F' and would select the number form even when
        // booleans follow.
        reader.skipBlanks();
        std::uint32_t types = 0;
        // Two forms share this keyword. Digits sort below 'F' and mean one number with all three
        // bits; any byte from 'F' on starts three booleans for the bits 1, 2 and 4. True, false,
        // true gives 1 + 4 = 5.
        if (reader.peekByte() < 'F') {
            types = static_cast<std::uint32_t>(reader.readInt());
        } else {
            for (std::uint32_t bit = 1; bit <= 4; bit <<= 1)
                types |= reader.readBool() ? bit : 0u;
        }
        statisticsOptions_ = (statisticsOptions_ & ~0x70u) | ((types & 7) << 4);
        ownFlags2_ |= ownStatistics;
        break;
    }
    case K::statisticType:
        statisticsOptions_ = (statisticsOptions_ & ~0x300u) |
                             ((static_cast<std::uint32_t>(reader.readInt()) & 3) << 8);
        ownFlags2_ |= ownStatistics;
        break;
    case K::reApply:
        statisticsOptions_ = (statisticsOptions_ & ~0x400u) | (reader.readBool() ? 0x400u : 0u);
        ownFlags2_ |= ownStatistics;
        break;
    case K::colors:
        readOldColors(reader, true, false);
        break;
    case K::colortab:
        // Below this version the keyword brings a whole table object, from then on a row of
        // decimal numbers. The old table is needed only while its colours are copied and is
        // released at once.
        if (reader.fileVersion() < numericRangeVersion) {
            // The old table of colour numbers and line widths, one series a row.
            if (Table* old = Table::createFromStream(reader)) {
                setColorsFromTable(*old);
                old->releaseFrom(nullptr);
            }
        } else {
            readOldColors(reader, false, true);
        }
        break;
    case K::lfont:
    case K::tfont:
    case K::sfont:
    case K::xfont:
        // The four old keywords fill the same fonts and ownership bits as the new ones, so a chart
        // read from an old file is saved in the new form.
        readOldFont(reader, fonts_[id - K::lfont]);
        ownFlags_ |= ownLabelFont << (id - K::lfont);
        break;
    case K::nullValue:
        nullValue_ = static_cast<float>(reader.readDouble());
        break;
    case K::xscale:
        reader.readIntPair(xScale_[0], xScale_[1]);
        ownFlags_ |= ownXScaleAndClasses;
        break;
    case K::host:
        reader.readString();
        break;
    default:
        return false;
    }
    return true;
}

// Reads the two number forms, which differ in base and in the source of the marker: either the top
// four bits of the value or the position of the series. The result is a new table that the chart
// owns.
void NwChart::readOldColors(ObjFileReader& reader, bool hex, bool mapByPosition) {
    const int count = readCount(reader);
    // The count includes the special colours, which come first. A count smaller than that gives a
    // table without series.
    const std::int32_t series = std::max(0, count - ChartColorTable::specialCount);
    auto table = std::make_shared<ChartColorTable>(series);
    for (std::int32_t i = 0; i < series + ChartColorTable::specialCount; ++i) {
        const auto value = hex ? reader.readHex() : static_cast<std::uint32_t>(reader.readInt());
        // The low 24 bits are the colour, and full alpha is put on top because the old byte there
        // holds other data: bits 24 to 27 the line style, bits 28 to 31 the marker position. From
        // 0x23112233 come colour 0xFF112233, line style 3 and position 2, which the map turns into
        // marker 6.
        const std::uint32_t color = (value & 0xFFFFFF) | 0xFF000000;
        if (i < ChartColorTable::specialCount) {
            table->setSpecial(i, color);
            continue;
        }
        const std::int32_t s = i - ChartColorTable::specialCount;
        table->setColor(s, color);
        table->setLineStyle(s, static_cast<std::int32_t>((value >> 24) & 0xF));
        table->setMarker(
            s, oldMarker(mapByPosition ? static_cast<std::uint32_t>(s) : (value >> 28) & 0xF));
    }
    colorTable_ = std::move(table);
    ownFlags_ |= ownColorTable;
}

// Column 1 of the table holds a colour number and column 2 a line width, with one row for each
// series. Table rows count from 1 and series from 0, hence the row - 1 in the calls below.
void NwChart::setColorsFromTable(const Table& table) {
    const std::int32_t series = table.lastUsedRow();
    // The table is changed in place only if the chart owns it and nobody else holds it. Otherwise
    // a new one is made, so that charts sharing the old table keep their colours.
    if ((ownFlags_ & ownColorTable) && colorTable_ && colorTable_.use_count() == 1)
        colorTable_->resize(series);
    else
        colorTable_ = std::make_shared<ChartColorTable>(series);
    ownFlags_ |= ownColorTable;
    for (std::int32_t row = 1; row <= series; ++row) {
        TransientObject cell;
        table.getCell(1, row, cell);
        std::int64_t number = 0;
        // A cell that is neither an integer nor a real leaves the number at 0. Reals are brought
        // into the 32-bit range first, because converting a double too large for the integer type
        // is undefined.
        if (cell.getKind() == TransientObject::kindInteger)
            number = cell.getInteger();
        else if (cell.getKind() == TransientObject::kindReal)
            number = static_cast<std::int64_t>(
                std::clamp(cell.getNumber(), double{std::numeric_limits<std::int32_t>::min()},
                           double{std::numeric_limits<std::int32_t>::max()}));
        // Maps any number onto the eight colours, starting from 1 and wrapping round: 1 and 9 both
        // give entry 0. The remainder of a negative number is negative in C++, so 8 is added: for
        // 0 it is -1, which becomes entry 7.
        const std::int64_t entry = ((number - 1) % 8 + 8) % 8;
        colorTable_->setColor(row - 1, oldSeriesColors[entry]);
        table.getCell(2, row, cell);
        const double width = cell.getKind() == TransientObject::kindInteger ? cell.getInteger()
                             : cell.getKind() == TransientObject::kindReal  ? cell.getNumber()
                                                                            : 0;
        // Only two line styles come out of the width: 0 below 2 and 6 from 2 on. A cell without a
        // number counts as width 0.
        colorTable_->setLineStyle(row - 1, width < 2 ? 0 : 6);
        colorTable_->setMarker(row - 1, 0);
    }
}

// After loading

void NwChart::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0) {
        if ((ownFlags_ & ownAnnotations) && annotations_)
            annotations_->afterLoad(phase);
        if ((ownFlags_ & ownChannelTable) && inputChannels_)
            inputChannels_->afterLoad(phase);
        auto* from = dynamic_cast<NwChart*>(origin());
        // A chart without an origin chart has nothing to inherit from, so it owns every property
        // and will write them all when saved.
        if (!from) {
            ownFlags_ = 0xFFFFFFFF;
            ownFlags2_ = 0xFFFFFFFF;
        } else {
            // The category of the nearest chart on the origin chain that owns one.
            const NwChart* owner = this;
            // Stops at the first chart that owns its category or whose origin is not a chart. The
            // category is needed this early because the next test depends on it. The static_cast
            // can rely on the dynamic_cast that has just succeeded in the condition.
            while (!(owner->ownFlags_ & ownCategory) && dynamic_cast<NwChart*>(owner->origin()))
                owner = static_cast<NwChart*>(owner->origin());
            category_ = owner->category_;
            // Loaded samples keep their length.
            if (category_ == plotter && !sampleTimes_.empty() && numValues_ != from->numValues_)
                ownFlags_ |= ownNumValues;
            takeInheritedFrom(*from);
        }
        // Runs after inheritance, since it decides by category, chart type and flags that may come
        // from the origin.
        upgradeOlderFile();
        watchChannelTable();
        // Two zero ends are replaced by -1 and -1, just as equal ends of the y scale below are
        // replaced by the empty range.
        if (xScale_[0] == 0 && xScale_[1] == 0)
            xScale_[0] = xScale_[1] = -1;
        if (yScaleMin_ == yScaleMax_) {
            yScaleMin_ = 1e308;
            yScaleMax_ = -1e308;
        }
        // Must come before the buffer check, which compares the number of loaded times with this
        // value. A buffer shorter than minNumValues no longer matches after the clamp and is
        // dropped.
        numValues_ = std::clamp(numValues_, minNumValues, maxNumValues);
        dropBuffersThatDoNotFit();
        return;
    }
    if ((ownFlags_ & ownAnnotations) && annotations_)
        annotations_->afterLoad(phase);
    if ((ownFlags_ & ownChannelTable) && inputChannels_)
        inputChannels_->afterLoad(phase);
    if (phase == 1) {
        // The channels have to exist before the window opens. The remembered flag is cleared
        // afterwards, so a later pass does not open the window again.
        rebuildChannels(false);
        if (activeInFile_ && !displayInFrame_)
            openChartWindow();
        activeInFile_ = false;
    }
}

void NwChart::upgradeOlderFile() {
    // A version of 0 means that no file was read or that the changes are already made. The last
    // line sets it to 0, because the switch of dataInColumns would undo itself on a second run.
    if (readVersion_ == 0)
        return;
    // Comparing the two truth values works as an exclusive or. The order is switched for a chart
    // with input channels that is no xy chart, and for an xy chart without them; with both or
    // neither it stays.
    if (readVersion_ < numericRangeVersion &&
        ((displayFlags_ & useInputChannels) != 0) != (category_ == xyChart))
        displayFlags_ ^= dataInColumns;
    // The value the chart now has, read or inherited, becomes its own, so the next save writes it.
    if (readVersion_ < collectingOwnedVersion)
        ownFlags2_ |= ownCollectData;
    // Chart type 3 gets effect 3, stored as 0x30 since the effect bits start at bit 4. It becomes
    // an owned value and so appears in the next file.
    if (readVersion_ < effectOwnedVersion && chartType_ == 3) {
        displayFlags_ = (displayFlags_ & ~effectMask) | (3u << 4);
        ownFlags_ |= ownEffect;
    }
    if (readVersion_ <= lastIconSizedVersion && icons().hasCurrent() &&
        icons().currentIcon().bitmap) {
        const IconTable::Icon& icon = icons().currentIcon();
        const auto scaled = [](std::int32_t pixels, double zoom) {
            // A width of 200 at zoom 1.5 gives 300. The result is rounded and clamped because the
            // frame sizes have only 16 bits; a larger number would wrap round.
            return static_cast<std::uint16_t>(std::clamp(std::lround(pixels * zoom), 0L, 65535L));
        };
        frameWidth_ = scaled(icon.width, icons().zoomX());
        frameHeight_ = scaled(icon.height, icons().zoomY());
        ownFlags2_ |= ownFrameSize;
    }
    readVersion_ = 0;
}

void NwChart::dropBuffersThatDoNotFit() {
    bool fits = true;
    if (category_ == plotter) {
        const std::size_t n = sampleTimes_.size();
        // Every channel needs one value for each sample time: 500 times with 1500 values make 3
        // channels, while 1400 values leave a remainder and do not fit. The test n > 0 must stand
        // before the remainder, which would otherwise divide by zero.
        fits = n == static_cast<std::size_t>(numValues_) && n > 0 && plotValues_.size() % n == 0;
        loadedChannelCount_ = fits ? static_cast<std::int32_t>(plotValues_.size() / n) : 0;
    } else if (category_ == histogram) {
        const std::size_t count = classIndex_.size();
        // Each channel has two times more than there are classes. With 10 classes and 3 channels,
        // 36 times are expected.
        fits =
            count > 0 && classTimes_.size() == count * (static_cast<std::size_t>(numClasses_) + 2);
        // The index has to point at one of the channel's numClasses_ + 2 entries. One outside that
        // range is set to 0 and does not by itself cause the buffers to be dropped.
        for (std::int32_t& index : classIndex_)
            if (index < 0 || index > numClasses_ + 1)
                index = 0;
        loadedChannelCount_ = fits ? static_cast<std::int32_t>(count) : 0;
    } else {
        // Other categories keep no samples, so buffers that a file brought along are freed here.
        fits = false;
    }
    if (!fits) {
        // The buffers go together, as times without matching values cannot be used. The chart then
        // starts with no loaded channels.
        freeBuffers();
        loadedChannelCount_ = 0;
    }
}
