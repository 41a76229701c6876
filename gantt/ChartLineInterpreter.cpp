/*
 * Carries out one line of a chart at a time: a keyword line changes a setting or the load state,
 * and another line becomes a bar if it comes from the item source. interpret picks the way, and
 * interpretStatement passes dates and numbers on to its two helpers. The load state in the chart
 * links the lines: the period, the pending link and the count of items outlive a single call.
 * Order therefore matters, since an item is split, clipped and linked by the statements read
 * before it.
 */
#include "gantt/ChartLineInterpreter.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/ChartItemLine.h"
#include "gantt/ChartKeywords.h"
#include "gantt/ChartLineWords.h"
#include "gantt/DateTimeText.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/TimeScale.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gantt {

namespace {

// The limit counts bytes of the text behind the tab, not the keyword.
constexpr std::size_t longestComment = 255;
constexpr std::size_t longestScrollPosition = 512;

struct WordValue {
    std::string_view word;
    int value;
};

// The chart file writer's gridWord and snapWord produce these words, so both sides must change
// together.
constexpr std::array<WordValue, 6> gridWords{{{"MONTH", monthUnit},
                                              {"WEEK", weekUnit},
                                              {"DAY", dayUnit},
                                              {"HOUR", hourUnit},
                                              {"MINUTE", minuteUnit},
                                              {"AUTO", automaticUnit}}};
constexpr std::array<WordValue, 4> snapWords{
    {{"DAY", dayUnit}, {"HOUR", hourUnit}, {"MINUTE", minuteUnit}, {"SECOND", secondUnit}}};

template <std::size_t N>
void setFromWord(const std::array<WordValue, N>& table, std::string_view word, int& value) {
    // A word that is not in the table leaves the value as it was.
    for (const WordValue& row : table)
        if (row.word == word)
            value = row.value;
}

// The text after the first tab, up to the next tab or the line end; none without a tab.
std::optional<std::string_view> tabbedText(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = line.substr(tab + 1);
    // Without a second tab find gives npos, and substr then keeps the whole rest.
    return rest.substr(0, rest.find('\t'));
}

// The default serves $SCROLLPOS, the only other keyword that interpretDateStatement is called for.
const char* dateStatementMessage(int keyword) {
    switch (keyword) {
    case startDateKeyword:
        return "Fehlerhafte $STARTDATE Anweisung in Zeile %d";
    case endDateKeyword:
        return "Fehlerhafte $ENDDATE Anweisung in Zeile %d";
    case daylightSavingStartKeyword:
        return "Fehlerhafte $DST_STARTDATE Anweisung in Zeile %d";
    case daylightSavingEndKeyword:
        return "Fehlerhafte $DST_ENDDATE Anweisung in Zeile %d";
    default:
        return "Fehlerhafte $SCROLLPOS Anweisung in Zeile %d";
    }
}

bool strictlyWithinValidRange(std::string_view dateTime) {
    // compareDateTime gives 1 when its second argument is the later one. Both limits are excluded:
    // a moment equal to earliestDateTime or latestDateTime fails.
    return compareDateTime(earliestDateTime, dateTime) == 1 &&
           compareDateTime(dateTime, latestDateTime) == 1;
}

} // namespace

ChartLineInterpreter::Reporter ChartLineInterpreter::messageBoxes() {
    return [](std::string_view key, std::initializer_list<MessageArgument> arguments) {
        MessageTexts::showConvertedMessage(key, arguments);
    };
}

ChartLineInterpreter::ChartLineInterpreter(GanttChart& chart, Reporter report)
    : chart_(chart), report_(std::move(report)) {}

bool ChartLineInterpreter::interpret(std::string_view line, int lineNumber, bool isItemLine) {
    // The line ends at its first line break: the one that ends a line read from a file is never
    // part of a value, and one inside a line from the socket would be written as a line of its
    // own and read back as another statement.
    line = line.substr(0, line.find_first_of("\r\n"));
    // The keyword is tested before the kind of source, so statements work among the items as well,
    // while an item line among the settings is a fault.
    const int keyword = lookupKeyword(line);
    if (keyword != noKeyword) {
        // The tabbed copy is a temporary that lives until the call returns; the words split from
        // it are views and must not be kept longer.
        interpretStatement(keyword, withTabbedFirstWord(line), lineNumber);
    } else if (isItemLine) {
        interpretItem(line, lineNumber);
    } else if (!chart_.load.optionFaultShown) {
        // One message per load is enough: the flag keeps a settings file full of unreadable lines
        // from opening a message for each of them.
        report_("Fehlerhafte Zeile in Optionen-Tabelle", {});
        chart_.load.optionFaultShown = true;
    }
    return true;
}

void ChartLineInterpreter::interpretStatement(int keyword, const std::string& line,
                                              int lineNumber) {
    GanttChart::LoadState& load = chart_.load;
    const std::vector<std::string_view> words = ChartLineWords::split(line);
    switch (keyword) {
    case noSaveKeyword:
        chart_.noSave = true;
        break;
    case noPartNumberKeyword:
        chart_.noPartNumber = true;
        break;
    case noModifyKeyword:
        chart_.noModify = true;
        break;
    case noChangeViewKeyword:
        chart_.noChangeView = true;
        break;
    case autoGroupKeyword:
        load.autoGroup = true;
        break;
    case plausibilityMethodKeyword:
        load.plausibilityMethod = true;
        break;
    case commentKeyword:
    case noStandaloneKeyword:
        break;
    case layerKeyword: {
        std::array<long long, 5> numbers{};
        // The keyword is words[0], so number i stands in words[i + 1]. All five must read;
        // otherwise the statement is dropped without a message and the layer keeps its look.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const auto value =
                i + 1 < words.size() ? ChartLineWords::integerOf(words[i + 1]) : std::nullopt;
            if (!value)
                return;
            numbers[i] = *value;
        }
        // The range is tested on the long long value, before the cast to int could turn a huge
        // number into a valid layer.
        if (numbers[0] < 1 || numbers[0] > GanttChart::layerCount)
            return;
        // Values outside the limits are pulled in rather than rejected: 250000 becomes 100000.
        const auto small = [](long long value) {
            return static_cast<int>(std::clamp<long long>(value, -100000, 100000));
        };
        chart_.setLayerLook(static_cast<int>(numbers[0]), {small(numbers[1]), small(numbers[2]),
                                                           small(numbers[3]), small(numbers[4])});
        break;
    }
    case startDateKeyword:
    case endDateKeyword:
    case daylightSavingStartKeyword:
    case daylightSavingEndKeyword:
    case scrollPositionKeyword:
        interpretDateStatement(keyword, words, lineNumber);
        break;
    case nonWorkIntervalKeyword:
        // The five words are the keyword and a date and time for each end; a shorter line is
        // ignored without a message.
        if (words.size() >= 5)
            chart_.defaultCalendar().addInterval(ChartLineWords::dateTimeOf(words[1], words[2]),
                                                 ChartLineWords::dateTimeOf(words[3], words[4]));
        break;
    case projectCommentKeyword: {
        const std::size_t tab = line.find('\t');
        // Unlike the titles, the comment keeps any further tabs. A statement without a tab clears
        // it.
        chart_.comment =
            tab == std::string::npos ? std::string() : line.substr(tab + 1, longestComment);
        break;
    }
    case firstTitleKeyword:
    case secondTitleKeyword: {
        (keyword == firstTitleKeyword ? load.firstTitleGiven : load.secondTitleGiven) = true;
        if (const auto title = tabbedText(line))
            (keyword == firstTitleKeyword ? chart_.numberTitle : chart_.nameTitle) =
                std::string(title->substr(0, ChartLineWords::longestWord));
        break;
    }
    case resourceKeyword:
        // The second argument tells a resource named by its own statement (false) from one that an
        // item line brings in (true).
        if (const auto name = tabbedText(line))
            chart_.findOrAddResource(*name, false);
        break;
    case orderKeyword:
        if (const auto name = tabbedText(line))
            chart_.findOrAddOrder(*name);
        break;
    case linkKeyword: {
        // The bar to link to does not exist yet, so the link is only noted here and made by the
        // next item that becomes a bar. "$LINK", tab, "3" gives style 2; a missing layer or one
        // outside 1 to layerCount gives style 0.
        load.linkPending = true;
        const auto layer = words.size() >= 2 ? ChartLineWords::intOf(words[1]) : std::nullopt;
        load.linkStyle = layer && *layer >= 1 && *layer <= GanttChart::layerCount ? *layer - 1 : 0;
        break;
    }
    default:
        interpretNumberStatement(keyword, words);
        break;
    }
}

void ChartLineInterpreter::interpretDateStatement(int keyword,
                                                  const std::vector<std::string_view>& words,
                                                  int lineNumber) {
    GanttChart::LoadState& load = chart_.load;
    if (words.size() < 3) {
        report_(dateStatementMessage(keyword), {static_cast<long long>(lineNumber)});
        return;
    }
    const std::string moment = ChartLineWords::dateTimeOf(words[1], words[2]);
    switch (keyword) {
    case startDateKeyword:
        // A moment outside the valid range leaves the period's start as it was, but the statement
        // still counts as given, so the writer will put out a start date. The end is treated
        // alike.
        if (strictlyWithinValidRange(moment))
            load.fileStart = moment;
        load.startGiven = true;
        break;
    case endDateKeyword:
        if (strictlyWithinValidRange(moment))
            load.fileEnd = moment;
        load.endGiven = true;
        break;
    case daylightSavingStartKeyword:
        chart_.setDaylightSavingStart(moment);
        load.daylightSavingStartGiven = true;
        break;
    case daylightSavingEndKeyword:
        chart_.setDaylightSavingEnd(moment);
        load.daylightSavingEndGiven = true;
        break;
    default:
        // The position is only stored in the load state; nothing is scrolled while lines are still
        // being read.
        load.scrollPosition = moment.substr(0, longestScrollPosition);
        load.scrollGiven = true;
        break;
    }
}

void ChartLineInterpreter::interpretNumberStatement(int keyword,
                                                    const std::vector<std::string_view>& words) {
    if (words.size() < 2)
        return;
    const std::string_view word = words[1];
    if (keyword == gridKeyword) {
        setFromWord(gridWords, word, chart_.gridUnit);
        return;
    }
    if (keyword == alignmentKeyword) {
        setFromWord(snapWords, word, chart_.snapUnit);
        return;
    }
    if (keyword == timeMarkKeyword) {
        // AUTO must be tested first, as it would otherwise be taken for a date. A date without a
        // time means midnight.
        if (word == "AUTO") {
            chart_.timeMarkAutomatic = true;
            return;
        }
        chart_.timeMarkAutomatic = false;
        chart_.setTimeMark(
            ChartLineWords::dateTimeOf(word, words.size() >= 3 ? words[2] : "00:00:00"));
        return;
    }
    // Colour needs four numbers, an index and three channels, and is handled before the
    // single-number statements below. A bad index drops the statement, while a channel is pulled
    // into range: 300 becomes 255 and -5 becomes 0.
    if (keyword == colourKeyword) {
        std::array<long long, 4> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto value =
                i + 1 < words.size() ? ChartLineWords::integerOf(words[i + 1]) : std::nullopt;
            if (!value)
                return;
            values[i] = *value;
        }
        const auto channel = [](long long v) {
            return static_cast<int>(std::clamp(v, 0LL, 255LL));
        };
        if (values[0] >= 0 && values[0] <= 255)
            chart_.drawing().setPaletteColour(
                static_cast<int>(values[0]),
                QColor(channel(values[1]), channel(values[2]), channel(values[3])));
        return;
    }
    // The remaining statements all need one whole number; if it does not read, the setting keeps
    // its value.
    const std::optional<int> number = ChartLineWords::intOf(word);
    if (!number)
        return;
    switch (keyword) {
    case plausibilityByResourceKeyword:
        // Any number other than 0 switches the check on, negative ones included;
        // $FIT_TEXT_INTO_BAR below differs and needs at least 1.
        chart_.plausibilityByResource = *number != 0;
        break;
    case plausibilityByOrderKeyword:
        chart_.plausibilityByOrder = *number != 0;
        break;
    case plausibilityAutomaticKeyword:
        chart_.plausibilityAutomatic = *number != 0;
        break;
    case numberWidthKeyword:
        chart_.numberColumnWidth = std::clamp(*number, 0, 10000);
        // The two column widths and the table's font size set layoutState; the bars' font size
        // does not.
        chart_.layoutState = 1;
        break;
    case nameWidthKeyword:
        chart_.nameColumnWidth = std::clamp(*number, 0, 10000);
        chart_.layoutState = 1;
        break;
    case tableFontSizeKeyword:
        chart_.tableFontSize = std::clamp(*number, 0, 50);
        chart_.layoutState = 1;
        break;
    case barFontSizeKeyword:
        chart_.barFontSize = std::clamp(*number, 0, 50);
        break;
    case fitTextKeyword:
        chart_.setFitTextIntoBar(*number >= 1);
        break;
    case zoomKeyword:
        chart_.zoom = TimeScale::clampZoom(*number);
        break;
    default:
        break;
    }
}

void ChartLineInterpreter::interpretItem(std::string_view line, int lineNumber) {
    GanttChart::LoadState& load = chart_.load;
    ++load.itemLines;
    const long long shownLine = lineNumber != 0 ? lineNumber : load.itemLines;
    // The number of columns expected depends on noPartNumber, so $NOPARTNO works only for the
    // items that follow it.
    std::optional<ChartItemLine> item = ChartItemLine::parse(line, chart_.noPartNumber);
    if (!item) {
        report_("Zu wenig Spalten in Zeile %d", {shownLine});
        return;
    }
    std::string start = ChartLineWords::dateTimeOf(item->startDate, item->startTime);
    std::string end = ChartLineWords::dateTimeOf(item->endDate, item->endTime);
    // A result of 1 means that the start is the later moment, so a reversed pair is put in order
    // before it is held against the period.
    if (compareDateTime(end, start) == 1)
        std::swap(start, end);
    // Items that lie wholly outside the period are dropped without a message. Touching does not
    // count as overlap: an item that ends exactly at fileStart is left out.
    if (compareDateTime(start, load.fileEnd) != 1 || compareDateTime(end, load.fileStart) != -1)
        return;
    // An item that reaches over the edge is shortened: in a period from 1 to 31 March, one from 25
    // February to 5 March starts on 1 March.
    if (compareDateTime(start, load.fileStart) == 1)
        start = load.fileStart;
    if (compareDateTime(end, load.fileEnd) == -1)
        end = load.fileEnd;
    // Layer 0 is valid and marks a non-working interval; a number outside the range is reported
    // and the bar goes to layer 1.
    if (item->layer < 0 || item->layer > GanttChart::layerCount) {
        report_("Unzulässige Layer-Nr %d in Zeile %d\n",
                {static_cast<long long>(item->layer), shownLine});
        item->layer = 1;
    }

    const int resourceIndex = chart_.findOrAddResource(item->resource, true);
    const int orderIndex = chart_.findOrAddOrder(item->orderNumber);
    chart_.findOrAddPart(item->partNumber.value_or(std::string()));

    Bar& bar = chart_.newBar(nullptr);
    bar.setResource(item->resource);
    bar.setOrderNumber(item->orderNumber);
    // The row is the index of the order or of the resource, depending on the view, and missing
    // rows are added up to it: with 3 rows and index 5, two are added.
    const int row = chart_.view == GanttChart::ordersView ? orderIndex : resourceIndex;
    while (chart_.rowCount() < row)
        chart_.addRow();
    bar.setRow(row);
    bar.setStart(start);
    bar.setEnd(end);
    bar.setOperation(item->operation);
    bar.setLotSize(item->lotSize);
    bar.setLayer(item->layer);
    // Start and end must be set before this. Layer 0 is itself non-working time, so it gets the
    // plain duration and not the working one.
    if (item->layer == 0)
        bar.computePlainDuration();
    else
        bar.computeWorkingDuration();
    bar.setPlaced(true);
    bar.updatePosition();
    if (!chart_.noPartNumber)
        bar.setPartNumber(item->partNumber);
    // The shortened span also enters the resource's own calendar, and the bar keeps what
    // addInterval returns as its link to that interval.
    if (item->layer == 0)
        bar.setNonWorkingInterval(
            chart_.resourceAt(resourceIndex)->calendar->addInterval(start, end));

    // These two widen as bars arrive, so in the end they enclose all bars taken from item lines.
    if (compareDateTime(start, chart_.earliestStart) == 1)
        chart_.earliestStart = start;
    if (compareDateTime(chart_.latestEnd, end) == 1)
        chart_.latestEnd = end;

    // The new bar is already the last one, so its predecessor is at barCount() - 1, and a link
    // needs at least two bars.
    if (load.linkPending && chart_.barCount() >= 2) {
        Bar* previous = chart_.barAt(chart_.barCount() - 1);
        DrawingLink* link =
            chart_.drawing().createLink(previous->graphic(), bar.graphic(), load.linkStyle);
        previous->setSuccessor(&bar, link, load.linkStyle);
    }
    // Cleared even when no link was made, so a $LINK ahead of the very first bar does not carry
    // over to the second.
    load.linkPending = false;
}

} // namespace gantt
