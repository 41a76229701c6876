/*
 * Splits an item line at its tabs and reads the fields from left to right with one running index,
 * so that a missing order-number column shifts the later ones by itself. Too few columns or an
 * incomplete date and time reject the whole line, while an unreadable layer or lot size falls back
 * to a default.
 */
#include "gantt/ChartItemLine.h"

#include "gantt/ChartLineWords.h"

#include <vector>

namespace gantt {

namespace {

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // Empty fields are kept, so n tabs give n + 1 fields. The views point into the line and
        // are valid only as long as it is.
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos)
            return fields;
        at = tab + 1;
    }
}

std::string cut(std::string_view text) {
    return std::string(text.substr(0, ChartLineWords::longestWord));
}

// A date and a time as the first two words of the field.
bool readMoment(std::string_view field, std::string& date, std::string& time) {
    const std::vector<std::string_view> words = ChartLineWords::split(field);
    if (words.size() < 2)
        return false;
    date = words[0];
    time = words[1];
    return true;
}

} // namespace

std::optional<ChartItemLine> ChartItemLine::parse(std::string_view line, bool noPartNumber) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    // Every field up to the part number (the order number without part numbers) ends with a tab.
    const std::size_t tabbed = noPartNumber ? 5 : 6;
    // Six tabs make at least seven fields, so the layer's field exists from here on, though it may
    // be empty; only the lot size needs a test of its own.
    if (fields.size() < tabbed + 1)
        return std::nullopt;
    ChartItemLine item;
    std::size_t next = 0;
    item.resource = cut(fields[next++]);
    if (!noPartNumber)
        item.orderNumber = cut(fields[next++]);
    if (!readMoment(fields[next++], item.startDate, item.startTime) ||
        !readMoment(fields[next++], item.endDate, item.endTime))
        return std::nullopt;
    item.operation = fields[next++];
    if (noPartNumber)
        item.orderNumber = cut(fields[next++]);
    else
        item.partNumber = cut(fields[next++]);
    item.layer = ChartLineWords::intOf(fields[next++]).value_or(1);
    if (next < fields.size())
        item.lotSize = ChartLineWords::realOf(fields[next]).value_or(0);
    return item;
}

} // namespace gantt
