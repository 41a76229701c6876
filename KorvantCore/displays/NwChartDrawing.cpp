// The chart's pictures: its settings and values handed to its chart window, its picture in the
// frame, and the exports drawn by a windowless chart.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/ChartWindowCalls.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/ScreenMillimetres.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Marker held in scrollTime_ and tested for exact equality: drawPlotter() takes a sample first
// when it finds it, since the value is no usable right edge for the time axis.
constexpr double plotterJustReset = -1e300;
constexpr std::size_t maxLabel = 119;
constexpr std::size_t maxHeader = 48;
constexpr std::size_t maxAnnotationText = 47;
constexpr std::uint32_t annotationDefaultColour = 0xFF808000;
constexpr std::int32_t gridLineSteps = 12;

// A cell or channel value as a label: a text, an object's name, empty for void, else printed.
std::u16string labelOf(const TransientObject& value, std::size_t limit) {
    std::string text;
    if (value.getKind() == TransientObject::kindString)
        text = value.getString() ? value.getString() : "";
    else if (NwObj* object = value.getObjectIfObject())
        text = object->getName() ? object->getName() : "";
    else if (value.getKind() != TransientObject::kindVoid)
        value.printOn(text);
    std::u16string wide = BaseDLL::toUnicodeString(text.c_str());
    // The limit counts UTF-16 units after the conversion, not bytes of the narrow text, so an
    // accented letter that takes two bytes there counts once.
    if (wide.size() > limit)
        wide.resize(limit);
    return wide;
}

// Goes through a time value's own printing, so axis labels look like times printed elsewhere from
// a TransientObject.
std::u16string timeText(double seconds) {
    TransientObject time;
    time.setTime(seconds);
    std::string text;
    time.printOn(text);
    return BaseDLL::toUnicodeString(text.c_str());
}

// Turns values of the channels and cells into the chart's numbers, noting the largest value
// seen and whether the values are times.
struct ValueConversion {
    // Must stay the first member: the callers write ValueConversion{nullValue_}, and aggregate
    // initialisation gives that value to whatever stands first.
    float nullValue;
    // Starts at 0, so a data set of only negative numbers leaves it there.
    double precision = 0;
    bool sawTime = false;
    bool sawOtherNumber = false;

    // Called once per cell or channel on the same object, so that the notes gather over the whole
    // data set. A kind without a number yields nullValue.
    float operator()(const TransientObject& value) {
        const std::uint8_t kind = value.getKind();
        double number = nullValue;
        switch (kind) {
        case TransientObject::kindInteger:
            number = value.getInteger();
            // Whole numbers and booleans raise the precision to 1e9 at once, whatever their size,
            // so a single integer cell decides it for the whole data set.
            precision = std::max(precision, 1e9);
            break;
        case TransientObject::kindBoolean:
            number = value.getBoolean() ? 1 : 0;
            precision = std::max(precision, 1e9);
            break;
        case TransientObject::kindTime:
            number = value.getNumber();
            sawTime = true;
            break;
        case TransientObject::kindLength:
        case TransientObject::kindWeight:
        case TransientObject::kindSpeed:
        case TransientObject::kindAcceleration: {
            // Quantities are shown in the display unit: a length of 2500 with a factor of 1000
            // becomes 2.5. A factor of 0 would divide by zero and counts as 1.
            const double factor = TransientObject::displayUnitFactor(kind);
            number = value.getNumber() * (factor == 0 ? 1 : 1 / factor);
            break;
        }
        default:
            // Relies on the order of the kind constants: those up to kindDateTime carry a number,
            // and later ones keep the null value set above.
            if (kind <= TransientObject::kindDateTime)
                number = value.getNumber();
            break;
        }
        // One such value among times is enough to give up the time axis, because the callers ask
        // for sawTime without sawOtherNumber. A time sequence sets neither mark.
        if (kind != TransientObject::kindTime && kind <= TransientObject::kindBoolean &&
            kind != TransientObject::kindTimeSequence)
            sawOtherNumber = true;
        precision = std::max(precision, number);
        return static_cast<float>(number);
    }
};

// The style byte packs a number in its low three bits and two switches above them: 26 is 16 + 8 +
// 2, so it gives 2, true and true. An index beyond the name table takes the last name.
ChartWindowCalls::Font fontOf(const NwChart::ChartFont& font) {
    const std::int32_t index = std::min<std::int32_t>(font.index, NwChart::fontNameCount - 1);
    return {BaseDLL::toUnicodeString(NwChart::fontNames[index]),
            static_cast<std::uint8_t>(font.style & 7), (font.style & 8) != 0,
            (font.style & 16) != 0};
}

} // namespace

// Null when no window system is installed or the chart has no window, so callers have to test the
// result. During an export window_ is the offscreen copy, and the same calls then reach that copy.
ChartWindowCalls* NwChart::windowCalls() const {
    IChartWindows* windows = IChartWindows::installed();
    return windows && window_ ? windows->calls(window_) : nullptr;
}

// One pass over the window: properties if they changed, then the data of the category, then the
// closing call. propertiesChanged_ is still set while the data is drawn, because the drawing
// methods use it to decide on labels and x scale and clear it themselves.
void NwChart::refreshChart() {
    ChartWindowCalls* calls = windowCalls();
    if (!calls)
        return;
    // A three-dimensional chart gets all its properties again on every pass, not just after a
    // change.
    if (calls->is3DChart())
        propertiesChanged_ = true;
    if (propertiesChanged_)
        sendProperties(*calls);
    switch (category_) {
    case plotter:
        drawPlotter(*calls);
        break;
    case histogram:
        drawHistogram(*calls);
        break;
    default:
        if (displayFlags_ & useInputChannels)
            drawChannelData(*calls);
        else
            drawTableData(*calls);
        break;
    }
    calls->endPropertySetting();
    // With the chart shown in the frame, new contents become visible only when the frame repaints
    // this area; updateDisplay() then copies the bitmap.
    if (displayInFrame_)
        invalidateFrameArea();
}

// Hands over everything that does not depend on the data. It leaves propertiesChanged_ alone;
// labels and the x scale are still due and follow from the drawing methods.
void NwChart::sendProperties(ChartWindowCalls& calls) {
    calls.setType(chartType_, static_cast<int>((displayFlags_ & effectMask) >> 4),
                  category_ == xyChart || category_ == plotter);
    const char* name = getName();
    // A chart without a name is titled by its path, and by an empty text if it has no path either.
    calls.setWindowTitle(name && *name ? BaseDLL::toUnicodeString(name)
                                       : BaseDLL::toUnicodeString(getPath().value_or("").c_str()));
    calls.setTitle(mainTitle_);
    calls.setSubtitle(subtitle_);
    calls.setLegendLocation(static_cast<int>(displayFlags_ & legendMask));
    calls.setXAxisLabel(xLabel_);
    calls.setYAxisLabel(yLabel_);
    calls.setZAxisLabel(zLabel_);
    const bool german = modelLanguage == memberGerman;
    // The two lists differ in one letter, G in German models and B otherwise, each prefix being
    // followed by a space. Without the flag a null pointer is passed instead of a list.
    calls.setMetricPrefixes(!(displayFlags_ & metricPrefixes) ? nullptr
                            : german                          ? u"p n u m K M G T "
                                                              : u"p n u m K M B T ");
    calls.setXLogScale((displayFlags_ & xLogarithmic) != 0);
    calls.setYLogScale((displayFlags_ & yLogarithmic) != 0);
    calls.setYScale(yScaleMin_, yScaleMax_);
    calls.setCamera(cameraRotation_, cameraHeight_);
    calls.setGridEnable((displayFlags_ & xGrid) != 0, (displayFlags_ & yGrid) != 0);
    calls.setNumLabels(xGridLines_, yGridLineInterval_);
    // Without a colour table no colours, line styles or markers are sent, and the marker size is
    // left out with them; the choice of graph or table is sent in both cases.
    if (colorTable_) {
        const ChartColorTable& table = *colorTable_;
        std::uint32_t special[ChartColorTable::specialCount];
        for (std::int32_t i = 0; i < ChartColorTable::specialCount; ++i)
            special[i] = table.special(i);
        calls.setSpecialColors(special);
        calls.setShowGraphOrTable(static_cast<int>((displayFlags_ & graphOrTableMask) >> 8));
        const std::int32_t n = table.seriesCount();
        std::vector<std::uint32_t> colours(static_cast<std::size_t>(n));
        std::vector<int> styles(colours.size());
        std::vector<int> markers(colours.size());
        for (std::int32_t i = 0; i < n; ++i) {
            colours[i] = table.color(i);
            styles[i] = table.lineStyle(i);
            markers[i] = table.marker(i);
        }
        calls.setColors(colours);
        calls.setLineStyles(styles);
        calls.setPointTypes(markers, (displayFlags_ & markerSizeMask) >> 24);
    } else {
        calls.setShowGraphOrTable(static_cast<int>((displayFlags_ & graphOrTableMask) >> 8));
    }
    calls.setLabelFont(fontOf(fonts_[0]));
    calls.setTitleFont(fontOf(fonts_[1]));
    calls.setSubtitleFont(fontOf(fonts_[2]));
    calls.setTableFont(fontOf(fonts_[3]));
    calls.setNullData(nullValue_, (displayFlags_ & gapIfNull) != 0);
    if (annotations_ && annotations_->lastUsedRow() > 0)
        sendAnnotations(calls);
}

// Each row is one mark: column 1 its kind, 2 its value, 3 and 4 its ends, 5 the colour number, 6
// the style, 7 the text. Kind 0 is a vertical line, 1 a horizontal one, 2 and 3 mark the axes, and
// any other number is a point.
void NwChart::sendAnnotations(ChartWindowCalls& calls) {
    const Table& table = *annotations_;
    // These four live outside the loop on purpose of the table's format: a cell without a number
    // leaves the field as the row before had it, so a run of like marks needs its kind or colour
    // once.
    std::int32_t kind = 1;
    double value = 0;
    // No colour number yet counts as an invalid one.
    std::int32_t colourNumber = -1;
    std::int32_t style = 0;
    bool lineGoesOn = false;
    const std::int32_t n = colorTable_ ? colorTable_->seriesCount() : 0;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        const auto number = [&](std::int32_t column, auto& field) {
            table.getCell(column, row, cell);
            const std::uint8_t cellKind = cell.getKind();
            if (cellKind == TransientObject::kindInteger)
                field = static_cast<std::remove_reference_t<decltype(field)>>(cell.getInteger());
            else if (cellKind <= TransientObject::kindDateTime)
                field = static_cast<std::remove_reference_t<decltype(field)>>(cell.getNumber());
        };
        // Stricter than number(): an end counts only if the cell holds a real. An integer there is
        // treated like an empty cell, and the end is not carried over from the row before.
        const auto real = [&](std::int32_t column, double& field) {
            table.getCell(column, row, cell);
            if (cell.getKind() != TransientObject::kindReal)
                return false;
            field = cell.getNumber();
            return true;
        };
        number(1, kind);
        number(2, value);
        number(5, colourNumber);
        number(6, style);
        double from = 0;
        double to = 0;
        const bool hasFrom = real(3, from);
        const bool hasTo = real(4, to);
        table.getCell(7, row, cell);
        std::u16string text;
        if (cell.getKind() == TransientObject::kindString)
            text = labelOf(cell, maxAnnotationText);
        std::uint32_t colour = annotationDefaultColour;
        // Colour numbers count from 1 and the table from 0, so 3 reads color(2). Number 0 picks
        // the last special colour; anything else out of range keeps the default.
        if (colourNumber >= 1 && colourNumber <= n)
            colour = colorTable_->color(colourNumber - 1);
        else if (colourNumber == 0 && colorTable_)
            colour = colorTable_->special(ChartColorTable::specialCount - 1);
        const bool vertical = kind == 0;
        bool drewLine = false;
        if (kind == 2) {
            calls.drawXAxisAnnotation(value, text, colour);
        } else if (kind == 3) {
            calls.drawYAxisAnnotation(value, text, colour);
        } else if (kind >= 4 || kind < 0) {
            // A point has its x in column 3 and its y in column 2; without a real in column 3 x is
            // 0.
            calls.drawPoint(from, value, text, colour, style);
        } else if (hasFrom && hasTo) {
            // The value is the fixed coordinate and the ends run along the other axis: value 5
            // from 0 to 10 is a level line from (0, 5) to (10, 5), or upright from (5, 0) to (5,
            // 10) for kind 0.
            if (vertical)
                calls.drawLine(value, from, value, to, text, colour, style);
            else
                calls.drawLine(from, value, to, value, text, colour, style);
            drewLine = true;
        } else if (hasFrom) {
            calls.beginLine(vertical ? value : from, vertical ? from : value, text, colour, style);
            drewLine = true;
        } else if (hasTo) {
            // A row with just an end continues the line of the row directly before. After a line
            // ending at (10, 5), value 8 with end 20 leads on to (20, 8). Without such a line the
            // row draws nothing.
            if (lineGoesOn) {
                calls.extndLine(vertical ? value : to, vertical ? to : value, text, colour);
                drewLine = true;
            }
        } else if (vertical) {
            calls.drawVerticalLine(value, text, colour, style);
        } else {
            calls.drawHorizntlLine(value, text, colour, style);
        }
        // Points, axis marks and lines across the whole chart leave drewLine false and so end the
        // chain.
        lineGoesOn = drewLine;
    }
}

// Common last step for table and channel data. The values lie series after series, so point p of
// series s is at s * points + p.
void NwChart::sendValues(ChartWindowCalls& calls, std::vector<float>& values, unsigned series,
                         unsigned points, double precision, bool allTimes) {
    calls.setPrecision(static_cast<float>(precision));
    if (allTimes)
        calls.setTimeYScale(yScaleMin_, yScaleMax_, values, static_cast<int>(series),
                            static_cast<int>(points));
    else if (calls.hasTimeYScale())
        calls.enableDefaultYScale();
    // The call stands on the left because || skips its right side: the other way round, the values
    // would not be sent whenever propertiesChanged_ was already set.
    propertiesChanged_ = calls.setYValues(values, series, points) || propertiesChanged_;
}

List2D* NwChart::resolvedDataTable() const {
    if (!dataTable_)
        return nullptr;
    // A directly linked list takes precedence over the path. If it is not a two-dimensional list
    // the result is null, without a try at resolving the path.
    if (List* list = dataTable_->linkedList())
        return dynamic_cast<List2D*>(list);
    NwObj* context = getLocation() ? getLocation() : nullptr;
    // The path is resolved relative to the chart's location and may lead to a list or to a node
    // that holds one; both cases are accepted.
    NwObj* object = dataTable_->resolveObject(context);
    const auto* node = dynamic_cast<ListNode*>(object);
    if (auto* list = dynamic_cast<List2D*>(object))
        return list;
    return node ? dynamic_cast<List2D*>(node->list()) : nullptr;
}

void NwChart::drawTableData(ChartWindowCalls& calls) {
    List2D* table = resolvedDataTable();
    if (!table)
        return;
    const std::int32_t columns = table->lastUsedColumn();
    const std::int32_t rows = table->lastUsedRow();
    // Negative bounds count from the end: with 10 columns -1 is 10 and -3 is 8. An end before the
    // start or past the table means up to the last entry, and an empty table still yields the
    // range 1 to 1.
    const auto clampRange = [](std::int32_t from, std::int32_t to, std::int32_t count,
                               std::int32_t& first, std::int32_t& last) {
        if (from < 0)
            from += count + 1;
        if (to < 0)
            to += count + 1;
        first = std::max(1, std::min(count, from));
        last = to < first || to > count ? std::max(count, 1) : to;
    };
    std::int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    clampRange(range_[0], range_[2], columns, c1, c2);
    clampRange(range_[1], range_[3], rows, r1, r2);
    const bool inColumns = (displayFlags_ & dataInColumns) != 0;
    // In an xy chart the first column or row holds the x values, which sendXValuesFromTable()
    // reads, so the series begin at 2 at the earliest.
    if (category_ == xyChart) {
        if (inColumns && c1 <= 1)
            c1 = 2;
        if (!inColumns && r1 <= 1)
            r1 = 2;
    }
    const auto series = static_cast<unsigned>(inColumns ? c2 - c1 + 1 : r2 - r1 + 1);
    const auto points = static_cast<unsigned>(inColumns ? r2 - r1 + 1 : c2 - c1 + 1);
    // Must come before the vector is made: the counts are unsigned, and a reversed range would
    // give nothing to draw or a huge size. It happens when an xy chart has no column or row
    // besides its x values.
    if (c2 < c1 || r2 < r1)
        return;
    std::vector<float> values(static_cast<std::size_t>(series) * points);
    ValueConversion convert{nullValue_};
    TransientObject cell;
    for (unsigned s = 0; s < series; ++s)
        for (unsigned p = 0; p < points; ++p) {
            const std::int32_t column =
                inColumns ? c1 + static_cast<std::int32_t>(s) : c1 + static_cast<std::int32_t>(p);
            const std::int32_t row =
                inColumns ? r1 + static_cast<std::int32_t>(p) : r1 + static_cast<std::int32_t>(s);
            // Reached when the table has no columns, as the range is then still 1 to 1; the entry
            // becomes a null value without reading the table.
            if (column > columns) {
                values[s * points + p] = nullValue_;
                continue;
            }
            table->getCell(column, row, cell);
            values[s * points + p] = convert(cell);
        }
    sendValues(calls, values, series, points, convert.precision,
               convert.sawTime && !convert.sawOtherNumber);
    // Has to run before the labels: for a time axis it sends labels and scale itself and clears
    // propertiesChanged_, which keeps sendSeriesLabels() from replacing that scale.
    if (category_ == xyChart)
        sendXValuesFromTable(calls, *table, c1, r1, series, points);
    if (propertiesChanged_)
        sendSeriesLabels(calls, *table, c1, c2, r1, r2);
}

void NwChart::sendXValuesFromTable(ChartWindowCalls& calls, const List& table, std::int32_t c1,
                                   std::int32_t r1, unsigned series, unsigned points) {
    const bool inColumns = (displayFlags_ & dataInColumns) != 0;
    std::vector<float> xValues(static_cast<std::size_t>(series) * points);
    double smallest = 1e101;
    double largest = -1e101;
    TransientObject cell;
    for (unsigned p = 0; p < points; ++p) {
        const auto point = static_cast<std::int32_t>(p);
        // The x values come from the first column or row even if the chosen range starts further
        // on; only the position along the points follows the range.
        table.getCell(inColumns ? 1 : c1 + point, inColumns ? r1 + point : 1, cell);
        const std::uint8_t kind = cell.getKind();
        const double x = kind == TransientObject::kindInteger    ? cell.getInteger()
                         : kind <= TransientObject::kindDateTime ? cell.getNumber()
                                                                 : 0.0;
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
        // All series share one set of x values, but the window takes them per series, so each is
        // repeated in the layout of the y values.
        for (unsigned s = 0; s < series; ++s)
            xValues[s * points + p] = static_cast<float>(x);
    }
    calls.setXValues(xValues);
    // The rest concerns time axes only. With another format in the first cell, the scale comes
    // from xScale_ when the labels are sent.
    if (table.cellFormatType(1, 1) != ldtTime)
        return;
    if (smallest >= 1e100)
        smallest = 0;
    // A single point, or points at one moment, would leave an axis of no length; it is widened to
    // an hour.
    if (largest <= smallest)
        largest = smallest + 3600;
    const double span = largest - smallest;
    // For 100 to 5100 seconds the span is 5000 and the step 60. The start rounds down to 1 step,
    // (85 - 1) / 6 gives 14 steps per division, and the axis runs from 60 to 5100. Spans under 0.1
    // keep their bounds.
    if (span >= 0.1) {
        // A step that gives six round divisions of the span.
        constexpr struct {
            double below;
            double step;
        } steps[] = {{2, 0.01},  {15, 0.5},     {120, 1},      {900, 30},
                     {7200, 60}, {54000, 1800}, {172800, 3600}};
        double step = 43200;
        for (const auto& row : steps)
            if (span < row.below) {
                step = row.step;
                break;
            }
        smallest = std::floor(smallest / step);
        const double divisions = std::ceil((largest / step - smallest) / 6);
        largest = (6 * divisions + smallest) * step;
        smallest *= step;
    }
    calls.setXScale(smallest, largest, smallest);
    const double gridStep = (largest - smallest) / gridLineSteps;
    for (std::int32_t i = 0; i <= gridLineSteps; ++i) {
        // Computed from the right edge each time instead of by repeated subtraction, so rounding
        // errors do not add up. The 13 lines include both edges.
        const double x = largest - i * gridStep;
        calls.drawVerticalGridLine(x, timeText(x));
    }
    for (unsigned s = 0; s < series; ++s) {
        const auto index = static_cast<std::int32_t>(s);
        table.getCell(inColumns ? c1 + index : 0, inColumns ? 0 : r1 + index, cell);
        calls.setSubsetLabel(labelOf(cell, maxLabel), s);
    }
    // Tells drawTableData() that labels and scale are done; without it sendSeriesLabels() would
    // set the x scale from xScale_ over the one chosen here.
    propertiesChanged_ = false;
}

// Column heads come from row 0 and row heads from column 0. Which of them name the series and
// which the points depends on dataInColumns. Indices count from the start of the range, so column
// c1 is 0.
void NwChart::sendSeriesLabels(ChartWindowCalls& calls, const List& table, std::int32_t c1,
                               std::int32_t c2, std::int32_t r1, std::int32_t r2) {
    propertiesChanged_ = false;
    const bool inColumns = (displayFlags_ & dataInColumns) != 0;
    TransientObject cell;
    std::u16string label;
    for (std::int32_t column = c1; column <= c2; ++column) {
        table.getCell(column, 0, cell);
        // A head that is empty repeats the one before it: heads A, void, B give the labels A, A,
        // B.
        if (cell.getKind() != TransientObject::kindVoid)
            label = labelOf(cell, maxHeader);
        const auto index = static_cast<unsigned>(column - c1);
        inColumns ? calls.setSubsetLabel(label, index) : calls.setPointLabel(label, index);
    }
    // Keeps the last column label from being repeated for rows that start without a head.
    label.clear();
    for (std::int32_t row = r1; row <= r2; ++row) {
        table.getCell(0, row, cell);
        if (cell.getKind() != TransientObject::kindVoid)
            label = labelOf(cell, maxHeader);
        const auto index = static_cast<unsigned>(row - r1);
        inColumns ? calls.setPointLabel(label, index) : calls.setSubsetLabel(label, index);
    }
    calls.setXScale(xScale_[0], xScale_[1]);
}

// Draws the current values of the input channels, arranged like the list that names them. Nothing
// is sent without that list.
void NwChart::drawChannelData(ChartWindowCalls& calls) {
    if (!inputChannels_)
        return;
    const std::int32_t columns = inputChannels_->lastUsedColumn();
    const std::int32_t rows = inputChannels_->lastUsedRow();
    const bool inColumns = (displayFlags_ & dataInColumns) != 0;
    const auto series = static_cast<unsigned>(inColumns ? columns : rows);
    const auto points = static_cast<unsigned>(inColumns ? rows : columns);
    std::vector<float> values(static_cast<std::size_t>(series) * points);
    ValueConversion convert{nullValue_};
    for (unsigned s = 0; s < series; ++s)
        for (unsigned p = 0; p < points; ++p) {
            const unsigned column = inColumns ? s : p;
            const unsigned row = inColumns ? p : s;
            // channels_ runs column by column: with 3 rows, column 1 and row 2, both counted from
            // 0, give channel 5. A place with no channel yet becomes a null value.
            const std::size_t channel = static_cast<std::size_t>(column) * rows + row;
            values[s * points + p] = channel < channels_.size()
                                         ? convert(channels_[channel]->channelValue())
                                         : nullValue_;
        }
    sendValues(calls, values, series, points, convert.precision,
               convert.sawTime && !convert.sawOtherNumber);
    if (propertiesChanged_)
        sendSeriesLabels(calls, *inputChannels_, 1, columns, 1, rows);
}

void NwChart::sendChannelLabels(ChartWindowCalls& calls) {
    TransientObject cell;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // Series names come from the row heads, where channel 0 belongs to row 1. The cell is
        // reused, so without a list it must be made void to give an empty label.
        if (inputChannels_)
            inputChannels_->getCell(0, static_cast<std::int32_t>(i) + 1, cell);
        else
            cell.setVoid();
        calls.setSubsetLabel(labelOf(cell, maxLabel), static_cast<unsigned>(i));
    }
}

void NwChart::drawPlotter(ChartWindowCalls& calls) {
    // Has to precede the counts below, because sampling may change the number of sample times and
    // sets the right edge used for the axis.
    if (scrollTime_ == plotterJustReset)
        samplePlotter();
    const auto channels = static_cast<unsigned>(channels_.size());
    const auto samples = static_cast<unsigned>(sampleTimes_.size());
    // Works on a copy, so the collected values themselves are not handed to the window. If their
    // number does not fit channels times samples, null values of the right number take their
    // place.
    std::vector<float> values = plotValues_;
    if (values.size() != static_cast<std::size_t>(channels) * samples)
        values.assign(static_cast<std::size_t>(channels) * samples, nullValue_);
    if (displayFlags_ & plottingTimes)
        calls.setTimeYScale(yScaleMin_, yScaleMax_, values, static_cast<int>(channels),
                            static_cast<int>(samples));
    else if (calls.hasTimeYScale())
        calls.enableDefaultYScale();
    // Copied afresh, so nothing that setTimeYScale() did to its argument reaches the y values.
    values = plotValues_;
    if (values.size() != static_cast<std::size_t>(channels) * samples)
        values.assign(static_cast<std::size_t>(channels) * samples, nullValue_);
    propertiesChanged_ = calls.setYValues(values, channels, samples) || propertiesChanged_;
    if (propertiesChanged_) {
        propertiesChanged_ = false;
        const double right = scrollTime_;
        const double span = viewInterval_;
        // The visible part is the last interval before the right edge. With a scroll bar the axis
        // reaches back to the first sample, but at most 300 intervals: 18000 seconds for an
        // interval of 60.
        double start = right - span;
        if ((displayFlags_ & scrollBar) && samples > 0)
            start = std::max(right - 300 * span, sampleTimes_.front());
        calls.setXScale(right - span, right, start);
        const double step = span / gridLineSteps;
        // A step of 0 would never move x and the loop would not end.
        if (step > 0)
            for (double x = right; x >= start; x -= step)
                calls.drawVerticalGridLine(x, timeText(x));
        sendChannelLabels(calls);
    }
    // Sent on every pass, not just after a property change, since new samples move the points. The
    // sample times are repeated for each channel.
    std::vector<float> xValues(static_cast<std::size_t>(channels) * samples, 0.0F);
    for (unsigned c = 0; c < channels; ++c)
        for (unsigned i = 0; i < samples; ++i)
            xValues[c * samples + i] = static_cast<float>(sampleTimes_[i]);
    calls.setXValues(xValues);
}

void NwChart::drawHistogram(ChartWindowCalls& calls) {
    if (collectData_)
        sampleHistogram();
    const std::size_t channels = channels_.size();
    // Each channel has numClasses_ + 2 entries: one below the first class, the classes, and one
    // from the upper end on. If the array does not match, nothing is drawn and propertiesChanged_
    // stays as it is.
    if (classTimes_.size() != channels * (static_cast<std::size_t>(numClasses_) + 2))
        return;
    // Here the class is the outer index, c + channels * k, unlike the values sent to the window,
    // where the channel is.
    const auto hasTime = [&](std::size_t k) {
        for (std::size_t c = 0; c < channels; ++c)
            if (classTimes_[c + channels * k] > 0)
                return true;
        return false;
    };
    const std::size_t lastClass = static_cast<std::size_t>(numClasses_) + 1;
    const bool lower = hasTime(0);
    const bool upper = hasTime(lastClass);
    // The two outer classes appear only if some channel spent time in them. With 5 classes and
    // time only below the range, entries 0 to 5 are shown, which makes 6 points.
    const std::size_t first = lower ? 0 : 1;
    const std::size_t end = upper ? lastClass + 1 : lastClass;
    const auto points = static_cast<unsigned>(end - first);
    const double counted = scrollTime_ - histogramStart_;
    std::vector<float> values(channels * points);
    for (std::size_t c = 0; c < channels; ++c) {
        double sum = 0;
        for (std::size_t p = 0; p < points; ++p) {
            // The share is a percentage of the counted time: 15 of 60 seconds give 25. Right after
            // the start no time has been counted, and the share is 0 instead of a division by
            // zero.
            const double share =
                counted == 0 ? 0 : classTimes_[c + channels * (first + p)] * 100 / counted;
            // When accumulating, shares of 10, 20 and 30 are shown as 10, 30 and 60; the entry
            // below the range is included if it is shown.
            sum = (displayFlags_ & accumulate) ? sum + share : share;
            values[c * points + p] = static_cast<float>(sum);
        }
    }
    propertiesChanged_ =
        calls.setYValues(values, static_cast<unsigned>(channels), points) || propertiesChanged_;
    if (!propertiesChanged_)
        return;
    propertiesChanged_ = false;
    char text[64];
    unsigned index = 0;
    // Labels have to follow the same choice of outer classes as the values, so index runs on over
    // all three parts. Five classes of width 2 from 0 can give <0, 0, 2, 4, 6, 8 and >=10.
    if (lower) {
        std::snprintf(text, sizeof text, "<%.15g", static_cast<double>(firstInterval_));
        calls.setPointLabel(BaseDLL::toUnicodeString(text), index++);
    }
    for (std::int32_t j = 0; j < numClasses_; ++j) {
        std::snprintf(text, sizeof text, "%.15g", firstInterval_ + j * classWidth_);
        calls.setPointLabel(BaseDLL::toUnicodeString(text), index++);
    }
    if (upper) {
        std::snprintf(text, sizeof text, ">=%.15g", firstInterval_ + numClasses_ * classWidth_);
        calls.setPointLabel(BaseDLL::toUnicodeString(text), index++);
    }
    sendChannelLabels(calls);
    calls.setXScale(xScale_[0], xScale_[1]);
}

// The picture in the frame

Network* NwChart::displayingFrame() const {
    return dynamic_cast<Network*>(getLocation());
}

// A chart that lies in no frame still needs a scale to express its size in metres and takes the
// default factor.
double NwChart::frameMetresPerPixel() const {
    const Network* frame = displayingFrame();
    return frame ? frame->metresPerPixel() : Network::defaultScaleFactor;
}

// Width and height are returned in metres and are set even if the result is false; the picture
// counts only if it is true.
bool NwChart::getChartBitmap(double& width, double& height, ImageFile::Picture& picture) {
    const double scale = frameMetresPerPixel();
    width = frameWidth_ * scale;
    height = frameHeight_ * scale;
    IChartWindows* windows = IChartWindows::installed();
    // A chart without a window gets one made for this purpose, filled once and entered among the
    // open charts. It is not destroyed here, so later calls find it and reuse its contents.
    if (!window_ && windows) {
        window_ = windows->create(*this, IChartWindows::DisplayKind::bitmapFor3D,
                                  IChartWindows::Rect{0, 0, frameWidth_, frameHeight_});
        if (window_)
            enterOpenCharts();
        if (ChartWindowCalls* made = windowCalls()) {
            made->resizeMemBitmap(frameWidth_, frameHeight_, 1.0F);
            propertiesChanged_ = true;
            refreshChart();
        }
    }
    ChartWindowCalls* calls = windowCalls();
    if (!calls)
        return false;
    DeviceContext dc(frameWidth_, frameHeight_, 0xFFFFFF);
    if (!calls->drawMemPicture(dc, 0, 0, frameWidth_, frameHeight_))
        return false;
    picture = dc.picture();
    return picture.width > 0 && picture.height > 0;
}

// Does nothing unless the frame has a window. It takes position and size from the members, so a
// caller that changes them must call it before and after.
void NwChart::invalidateFrameArea() {
    Network* frame = displayingFrame();
    if (frame && frame->windowRecord())
        frame->addToUpdateRect(
            static_cast<std::int16_t>(positionX()), static_cast<std::int16_t>(positionY()),
            static_cast<std::int16_t>(frameWidth_), static_cast<std::int16_t>(frameHeight_));
}

void NwChart::updateDisplay(const DrawRecord& record) {
    if (!displayInFrame_) {
        NwIcon::updateDisplay(record);
        return;
    }
    // Without a device context, or on a full repaint, the area is only reported; the drawing
    // happens in a later call that brings a context.
    if (!record.dc || record.kind == DrawRecord::fullRepaint) {
        invalidateFrameArea();
        return;
    }
    const std::int32_t x = positionX();
    const std::int32_t y = positionY();
    const DrawRecord::Clip& clip = record.clip;
    // A clip of width and height 0 means no restriction. Otherwise a chart entirely outside the
    // clip is skipped; merely touching its edge counts as outside.
    if ((clip.width | clip.height) != 0 &&
        (x >= clip.x + clip.width || y >= clip.y + clip.height || x + frameWidth_ <= clip.x ||
         y + frameHeight_ <= clip.y))
        return;
    Network* frame = displayingFrame();
    const float zoom = frame ? frame->zoom() : 1.0F;
    // The bitmap is rebuilt only if its size is outdated or the zoom changed. Other passes just
    // copy it, which also lets the repaint requested by refreshChart() end instead of starting
    // another refresh.
    if (!frameBitmapSized_ || zoom != frameBitmapZoom_) {
        if (ChartWindowCalls* calls = windowCalls()) {
            calls->resizeMemBitmap(frameWidth_, frameHeight_, zoom);
            propertiesChanged_ = true;
            refreshChart();
        } else if (frame) {
            openChartWindow();
            if (ChartWindowCalls* opened = windowCalls()) {
                opened->resizeMemBitmap(frameWidth_, frameHeight_, zoom);
                propertiesChanged_ = true;
                refreshChart();
            }
        }
        // Stays false if no window could be opened, so the next drawing tries again.
        frameBitmapSized_ = windowCalls() != nullptr;
        frameBitmapZoom_ = zoom;
    }
    // Asked for anew, because the window may have been opened just above.
    if (ChartWindowCalls* calls = windowCalls())
        calls->drawMemPicture(*record.dc, x, y, frameWidth_, frameHeight_);
    if (hasFlag(flagSelected))
        drawSelectionMark(record, x, y, {frameWidth_, frameHeight_});
}

std::optional<NwObj::Rect> NwChart::getIconRect(bool scaled) const {
    if (!displayInFrame_)
        return NwIcon::getIconRect(scaled);
    return Rect{positionX(), positionY(), positionX() + frameWidth_, positionY() + frameHeight_};
}

// A class, or a chart not shown in the frame, resizes its icon instead. Otherwise the old area is
// reported first, then size and position change, then the new area is reported.
void NwChart::fitInto(const Rect& rect) {
    if (!displayInFrame_ || isClass()) {
        NwIcon::fitInto(rect);
        return;
    }
    invalidateFrameArea();
    constexpr std::int32_t smallestSide = 10;
    frameWidth_ = static_cast<std::uint16_t>(std::max(rect.right - rect.left, smallestSide));
    frameHeight_ = static_cast<std::uint16_t>(std::max(rect.bottom - rect.top, smallestSide));
    // The size now belongs to this chart; the mark is set before the change is passed on to its
    // derivatives.
    ownFlags2_ |= ownFrameSize;
    frameBitmapSized_ = false;
    propagateToDerivatives();
    if (rect.left != positionX() || rect.top != positionY())
        setPosition(rect.left, rect.top, true, true);
    invalidateFrameArea();
}

// Exports

IChartWindows::Rect NwChart::beginOffscreenCopy(const IChartWindows::Rect* size) {
    IChartWindows* windows = IChartWindows::installed();
    if (!windows)
        return {};
    // In this case offscreenCopy_ stays null, so endOffscreenCopy() leaves the open window alone.
    if (window_ && (!size || (size->width == 0 && size->height == 0))) {
        // The open window draws the copy itself.
        if (size && !displayInFrame_)
            windowRect_ = windows->inqRect(window_);
        return displayInFrame_ ? IChartWindows::Rect{0, 0, frameWidth_, frameHeight_}
                               : windows->inqRect(window_);
    }
    // The lower bound of 1 keeps the proportions computed below free of a division by zero.
    const std::int32_t defaultWidth = std::max(windowRect_.width - 6, 1);
    const std::int32_t defaultHeight = std::max(windowRect_.height - 22, 1);
    std::int32_t width = size ? size->width : 0;
    std::int32_t height = size ? size->height : 0;
    if (width == 0 && height == 0) {
        width = defaultWidth;
        height = defaultHeight;
    } else if (width == 0) {
        // A missing side follows the proportions of the default size: for 400 by 300, a height of
        // 600 alone gives a width of 800, and a width of 800 alone a height of 600.
        width =
            static_cast<std::int32_t>(std::lround(double(height) * defaultWidth / defaultHeight));
    } else if (height == 0) {
        height =
            static_cast<std::int32_t>(std::lround(double(width) * defaultHeight / defaultWidth));
    }
    const IChartWindows::Rect picture{0, 0, width, height};
    ChartWindow* copy = windows->create(*this, IChartWindows::DisplayKind::frameBitmap, picture);
    if (!copy)
        return {};
    // window_ must point to the copy before refreshChart(), which finds its target through
    // windowCalls(). The chart's own window waits in setAsideWindow_.
    setAsideWindow_ = window_;
    offscreenCopy_ = copy;
    window_ = copy;
    windows->calls(copy)->resizeMemBitmap(width, height, 1.0F);
    propertiesChanged_ = true;
    const bool inFrame = displayInFrame_;
    // The copy's pass must not ask the frame to repaint.
    displayInFrame_ = false;
    refreshChart();
    displayInFrame_ = inFrame;
    return picture;
}

void NwChart::endOffscreenCopy() {
    if (!offscreenCopy_)
        return;
    if (IChartWindows* windows = IChartWindows::installed())
        windows->destroy(offscreenCopy_);
    // Puts the chart's own window back, which may be null if it had none.
    window_ = setAsideWindow_;
    offscreenCopy_ = nullptr;
    setAsideWindow_ = nullptr;
    // Drawing the copy may have cleared the flag, although the chart's own window has not received
    // a pending change; it therefore gets all properties on its next pass.
    propertiesChanged_ = true;
}

bool NwChart::copyChartToFile(const std::u16string& path, std::int32_t width, std::int32_t height) {
    // No size is given, so an open window is used directly, or a copy in the default size is made.
    // The wanted size goes to copyToFile().
    beginOffscreenCopy(nullptr);
    ChartWindowCalls* calls = windowCalls();
    const bool written = calls && calls->copyToFile(path, width, height);
    endOffscreenCopy();
    return written;
}

// Appends to the buffer and returns the size actually drawn, which htmlFigure() needs when a side
// was given as 0.
IChartWindows::Rect NwChart::appendSvg(std::int32_t width, std::int32_t height,
                                       std::string& buffer) {
    const IChartWindows::Rect size{0, 0, width, height};
    const IChartWindows::Rect picture = beginOffscreenCopy(&size);
    ChartWindowCalls* calls = windowCalls();
    // The text is fetched before endOffscreenCopy() destroys the copy it comes from.
    const std::string svg = calls ? calls->getSvg(picture.width, picture.height) : std::string();
    endOffscreenCopy();
    std::size_t start = 0;
    // Drops a leading XML declaration and the white space after it, as the text is placed inside
    // an HTML page. If the declaration has no end, nothing is appended.
    if (svg.starts_with("<?")) {
        const std::size_t close = svg.find('>');
        start = close == std::string::npos ? svg.size() : close + 1;
        while (start < svg.size() && std::isspace(static_cast<unsigned char>(svg[start])))
            ++start;
    }
    buffer.append(svg, start);
    return picture;
}

std::string NwChart::htmlFigure(const std::string* caption, IChartWindows::Rect size,
                                bool inMillimetres) {
    // Drawing needs pixels, while size keeps the caller's figures for the image attributes below.
    IChartWindows::Rect pixels = size;
    if (inMillimetres)
        millimetresToPixels(pixels.width, pixels.height);
    std::string svg;
    const IChartWindows::Rect drawn = appendSvg(pixels.width, pixels.height, svg);
    // Pixel texts name the size drawing chose; millimetres stand as given.
    const auto sideText = [&](std::int32_t given, std::int32_t chosen) {
        // A width given as 0 and drawn as 400 becomes 400px; 100 millimetres stay 100, without a
        // unit. If nothing was drawn, the given number is used.
        return inMillimetres ? std::to_string(given)
                             : std::to_string(chosen > 0 ? chosen : given) + "px";
    };
    HtmlTextBuffer::ImageSize imageSize;
    imageSize.width = sideText(size.width, drawn.width);
    imageSize.height = sideText(size.height, drawn.height);
    imageSize.widthHasUnit = imageSize.heightHasUnit = !inMillimetres;
    const std::string path = getPath().value_or(std::string());
    HtmlTextBuffer html;
    html.append("<figure>\n");
    // Without a caption the image is described by the chart's path, while the visible caption
    // below stays empty.
    html.appendSvgImage("NwChart", svg, imageSize, caption ? *caption : path);
    html.appendFigureCaption(caption ? *caption : std::string());
    html.append("\n</figure>");
    return html.takeText();
}
