/*
 * Turns the chart into text records and puts them either into the two files or onto the core's
 * connection, from one loop over the bars. writeChart builds a record for each bar, adds a link
 * record where the next bar is its successor, and ends with the lines of settingsLines, which both
 * targets share. Keywords, column order and the offset of link styles mirror what the line
 * interpreter reads, so a change here needs its counterpart there. A failed send does not stop the
 * run and shows only in the final result.
 */
#include "gantt/ChartFileWriter.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/ChartDateFields.h"
#include "gantt/ChartFileReader.h"
#include "gantt/CommandTransport.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/ProgressWindow.h"
#include "gantt/TimeScale.h"
#include "gantt/ValueWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace gantt {

namespace {

// The arguments are all long long, so a format may use only %lld; arguments beyond those the
// format names are ignored. Text of more than 127 characters is cut.
std::string printed(const char* format, long long a, long long b = 0, long long c = 0,
                    long long d = 0, long long e = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d, e);
    return text;
}

// The words must match gridWords in the line interpreter, which ignores a word it does not know. A
// unit without a case here is written as AUTO.
const char* gridWord(int unit) {
    switch (unit) {
    case monthUnit:
        return "MONTH";
    case weekUnit:
        return "WEEK";
    case dayUnit:
        return "DAY";
    case hourUnit:
        return "HOUR";
    case minuteUnit:
        return "MINUTE";
    default:
        return "AUTO";
    }
}

// SECOND also covers units that have no snap word, such as weekUnit and monthUnit.
const char* snapWord(int unit) {
    switch (unit) {
    case dayUnit:
        return "DAY";
    case hourUnit:
        return "HOUR";
    case minuteUnit:
        return "MINUTE";
    default:
        return "SECOND";
    }
}

// The sixth field: the part number, or the order number without part numbers.
std::string sixthField(const GanttChart& chart, const Bar& bar) {
    // A bar without a part number gives an empty field, so the layer and lot size behind it keep
    // their columns.
    return chart.noPartNumber ? bar.orderNumber() : bar.partNumber().value_or(std::string());
}

} // namespace

ChartFileWriter::ChartFileWriter(GanttChart& chart) : chart_(chart) {}

// Only the date part is put into the language's form; the time goes out as it was split off.
std::string ChartFileWriter::dateAndTime(const std::string& dateTime) {
    const DateAndTime split = splitDateTime(dateTime);
    return MessageTexts::localDateText(split.date) + " " + split.time;
}

std::vector<std::string> ChartFileWriter::settingsLines() const {
    std::vector<std::string> lines;
    for (int layer = 1; layer <= GanttChart::layerCount; ++layer) {
        const GanttChart::LayerLook& look = chart_.layerLook(layer);
        lines.push_back(printed("$LAYER\t%lld\t%lld\t%lld\t%lld\t%lld", layer, look.colour,
                                look.pattern, look.height, look.shownOffset()));
    }
    for (int index = 1; index <= 255; ++index) {
        const QColor colour = chart_.drawing().paletteColour(index);
        if (index <= 16 || (colour.red() != 0 && colour.green() != 0 && colour.blue() != 0))
            lines.push_back(printed("$COLOR\t%lld\t%lld\t%lld\t%lld", index, colour.red(),
                                    colour.green(), colour.blue()));
    }
    const Calendar& calendar = chart_.defaultCalendar();
    // Intervals are counted from 1, as are resources and bars, so the last index equals the count.
    for (int n = 1; n <= calendar.intervalCount(); ++n) {
        const auto interval = calendar.intervalAt(n);
        lines.push_back("$NONWORKINTERVAL\t" + dateAndTime(interval->first) + "\t" +
                        dateAndTime(interval->second));
    }
    for (int r = 1; r <= chart_.lastResource(); ++r)
        if (!chart_.resourceAt(r)->declared)
            lines.push_back("$RESOURCE\t" + chart_.resourceAt(r)->name);
    // These keywords carry no value: on reading, the presence of the line sets the option. An
    // option that is off must therefore have no line at all, since a 0 behind the keyword would
    // still switch it on.
    const std::pair<bool, const char*> options[] = {{chart_.noPartNumber, "$NOPARTNO\t"},
                                                    {chart_.noSave, "$NOSAVE\t"},
                                                    {chart_.noModify, "$NOMODIFY\t"},
                                                    {chart_.noChangeView, "$NOCHANGEVIEW\t"}};
    for (const auto& [set, line] : options)
        if (set)
            lines.emplace_back(line);
    const GanttChart::LoadState& load = chart_.load;
    // A date is written only when a statement for it was read, so a chart whose file named no
    // period does not gain one by being saved.
    const std::pair<bool, std::pair<const char*, std::string>> dates[] = {
        {load.startGiven, {"$STARTDATE\t", load.fileStart}},
        {load.endGiven, {"$ENDDATE\t", load.fileEnd}},
        {load.daylightSavingStartGiven, {"$DST_STARTDATE\t", chart_.daylightSavingStart()}},
        {load.daylightSavingEndGiven, {"$DST_ENDDATE\t", chart_.daylightSavingEnd()}}};
    for (const auto& [given, line] : dates)
        if (given)
            lines.push_back(line.first + dateAndTime(line.second));
    lines.push_back(printed("$PLAUSIBILITY_RES\t%lld", chart_.plausibilityByResource));
    lines.push_back(printed("$PLAUSIBILITY_ORD\t%lld", chart_.plausibilityByOrder));
    lines.push_back(printed("$PLAUSIBILITY_AUTO\t%lld", chart_.plausibilityAutomatic));
    lines.push_back("$PROJECT_COMMENT\t" + chart_.comment);
    lines.push_back(printed("$TABLE_NUM_WIDTH\t%lld", chart_.numberColumnWidth));
    lines.push_back(printed("$TABLE_NAME_WIDTH\t%lld", chart_.nameColumnWidth));
    lines.push_back(printed("$FONT_SIZE_TABLE\t%lld", chart_.tableFontSize));
    lines.push_back(printed("$FONT_SIZE_BAR\t%lld", chart_.barFontSize));
    lines.push_back(std::string("$GRID\t") + gridWord(chart_.gridUnit));
    lines.push_back(std::string("$ALIGNMENT\t") + snapWord(chart_.snapUnit));
    // AUTO stands in the place of the date, and the interpreter tests for that word before it
    // tries to read a date.
    lines.push_back("$TIME_MARK\t" +
                    (chart_.timeMarkAutomatic ? "AUTO" : dateAndTime(chart_.timeMarkDate())));
    lines.push_back(std::string("$FIT_TEXT_INTO_BAR\t") + (chart_.fitTextIntoBar() ? "1" : "0"));
    lines.push_back(printed("$ZOOM\t%lld", chart_.zoom));
    // The scroll position is saved as the date at the left edge of the view, not as a pixel
    // offset. Where dateAtX gives no date, the start of the period is saved instead.
    std::string left = chart_.dateAtX(chart_.leftEdge + chart_.scrollX);
    lines.push_back("$SCROLLPOS\t" + dateAndTime(left.empty() ? chart_.periodStart() : left));
    if (load.plausibilityMethod)
        lines.emplace_back("$PLAUSIBILITY_METHOD\t");
    // Like the dates, the titles are written only when their statement was read; each is cut to
    // 255 bytes.
    if (load.firstTitleGiven)
        lines.push_back("$TABLE_TITLE1\t" + chart_.numberTitle.substr(0, 255));
    if (load.secondTitleGiven)
        lines.push_back("$TABLE_TITLE2\t" + chart_.nameTitle.substr(0, 255));
    return lines;
}

bool ChartFileWriter::writeChart(const std::string& path, bool toCore) {
    ValueWriter items, settings;
    // With toCore neither writer is opened. Otherwise both files must open before the first record
    // is written, and the settings file is not tried when the item file fails.
    if (!toCore && (!items.open(path) || !settings.open(ChartFileReader::settingsPathOf(path))))
        return false;
    const int count = chart_.barCount();
    if (count == 0)
        return false;
    std::unique_ptr<ProgressWindow> progress;
    if (showsProgress_) {
        progress = std::make_unique<ProgressWindow>();
        progress->open(MessageTexts::messageText("Schreibe Datei: %S", {std::string_view(path)}));
    }
    const std::string& name = chart_.name();
    bool sent = true;
    const auto send = [&](std::string message) {
        if (message.size() > longestMessage)
            message.resize(longestMessage);
        // sendText stands before && so that later messages still go out after one has failed; in
        // the other order the first failure would suppress all the rest.
        sent = CommandTransport::sendText(chart_.clientSocket, message) && sent;
    };
    if (toCore) {
        send("dummy");
        send(name + ";4;");
    }
    int row = 0;
    for (int i = 1; i <= count; ++i) {
        if (progress)
            progress->setPosition(static_cast<int>(float(i) / float(count) * 100));
        const Bar& bar = *chart_.barAt(i);
        const DateAndTime start = splitDateTime(bar.start());
        const DateAndTime end = splitDateTime(bar.end());
        const std::string startDate = MessageTexts::localDateText(start.date);
        const std::string endDate = MessageTexts::localDateText(end.date);
        if (toCore) {
            // Link records use up row numbers too: when the first bar is linked to the second, the
            // first bar gets row 1, its link row 2 and the second bar row 3.
            std::string message =
                name + ";2;" + std::to_string(++row) + "\t" + bar.resource() + "\t";
            // Without part numbers the order number travels in sixthField's column, so its own
            // column must be left out here or the later columns would shift.
            if (!chart_.noPartNumber)
                message += bar.orderNumber() + "\t";
            char lot[64];
            // The format gives six decimals: a lot size of 2.5 is sent as 2.500000.
            std::snprintf(lot, sizeof lot, "%f", bar.lotSize());
            message += startDate + " " + start.time + "\t" + endDate + " " + end.time + "\t" +
                       bar.operation() + "\t" + sixthField(chart_, bar) + "\t" +
                       std::to_string(bar.layer()) + "\t" + lot + "\t";
            send(std::move(message));
        } else {
            items.putValue(ValueWriter::textType, bar.resource());
            items.tab();
            if (!chart_.noPartNumber) {
                items.putValue(ValueWriter::textType, bar.orderNumber());
                items.tab();
            }
            // Date and time share one field with a blank between them, because the item parser
            // takes the first two words of that field.
            for (const auto* moment : {&start, &end}) {
                items.putValue(ValueWriter::textType, moment == &start ? startDate : endDate);
                items.blank();
                items.putValue(ValueWriter::textType, moment->time);
                items.tab();
            }
            items.putValue(ValueWriter::textType, bar.operation());
            items.tab();
            items.putValue(ValueWriter::textType, sixthField(chart_, bar));
            items.tab();
            items.putValue(ValueWriter::intType, static_cast<long long>(bar.layer()));
            items.tab();
            items.putValue(ValueWriter::doubleType, bar.lotSize());
            items.putValue(ValueWriter::lineType, std::string_view());
        }
        // A link record has no target of its own: on reading, it joins the next item to the bar
        // just before it. So it can only express a successor that directly follows in the bar
        // order. The style is written plus 1 and read back minus 1, so style 2 becomes 3 in the
        // record.
        if (i < count && bar.successor() && bar.successor() == chart_.barAt(i + 1)) {
            const long long layer = bar.successorLinkStyle() + 1;
            if (toCore) {
                // Six blank fields follow the layer, which gives the record eight columns, as many
                // as an item record with part numbers has.
                send(name + ";2;" + std::to_string(++row) + "\t$LINK\t" + std::to_string(layer) +
                     "\t \t \t \t \t \t \t");
            } else {
                items.putValue(ValueWriter::textType, "$LINK");
                items.tab();
                items.putValue(ValueWriter::intType, layer);
                items.putValue(ValueWriter::lineType, std::string_view());
            }
        }
    }
    // The core gets the settings after the last item, on the same connection; in the file case
    // they go to a file of their own, so their place in this run does not matter.
    for (const std::string& line : settingsLines()) {
        if (toCore)
            send(name + ";3\t" + line);
        else
            settings.putValue(ValueWriter::lineType, line);
    }
    if (progress)
        progress->close();
    // Both results are fetched before they are combined, so a failed close of the item file cannot
    // keep the settings file from being closed.
    const bool itemsWritten = items.close();
    const bool settingsWritten = settings.close();
    return sent && itemsWritten && settingsWritten;
}

} // namespace gantt
