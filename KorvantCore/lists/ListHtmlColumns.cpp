// The columns an HTML table of a list shows: the arguments of the HTML member and of the
// statistics tables name them by index name, number, "*" or range.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/util/Console.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t consoleCategory = consolePrint;
// A column number has at most this many digits.
constexpr std::size_t maxDigits = 12;

// One argument read as a column number, "*" or a range; `line` says why a text that looked like
// one is none.
struct ColumnChoice {
    enum Kind { none, number, last, range };
    Kind kind = none;
    // These two flags stand for ends that parsing cannot know; selectHtmlColumns replaces them
    // with the list's first and last column.
    bool fromFirst = false;
    bool toLast = false;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::string line;
};

std::size_t leadingDigits(std::string_view text) {
    std::size_t count = 0;
    // The cast matters: isdigit is undefined for a negative char, which bytes beyond ASCII can be.
    while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[count])))
        ++count;
    return count;
}

std::string quotedLine(const char* reason, std::string_view text) {
    return std::string("HTML generation: ") + reason + ": \"" + std::string(text) + "\"";
}

// The end of a range behind "..": empty or "*" the last column, else at most 12 digits.
void readRangeEnd(std::string_view end, std::string_view text, ColumnChoice& choice) {
    choice.kind = ColumnChoice::range;
    if (end.empty() || end == "*") {
        choice.toLast = true;
        return;
    }
    // A lone "*" was accepted above, so this catches an end such as "*5".
    if (end[0] == '*') {
        choice.kind = ColumnChoice::none;
        choice.line = quotedLine("invalid column range entry with asterisk at the end", text);
        return;
    }
    if (leadingDigits(end) != end.size() || end.size() > maxDigits) {
        choice.kind = ColumnChoice::none;
        choice.line = quotedLine("invalid column range entry with digits at the end", text);
        return;
    }
    // The end is known to be 1 to 12 digits here, so stoll neither throws nor overflows 64 bits.
    choice.to = std::stoll(std::string(end));
}

// Reads the form alone, without checking the list's bounds. "3" gives a number, "2..4" a range,
// "2.." a range to the last column, "*..3" one from the first, and "*" the last column. A text
// such as "Sales" gives none with an empty line, while "3rd" gives none with a line for the
// console, as it began like a number.
ColumnChoice parseColumnSpec(std::string_view text) {
    ColumnChoice choice;
    if (text.empty()) {
        choice.line = "HTML generation: invalid column entry: empty string";
        return choice;
    }
    if (text == "*") {
        choice.kind = ColumnChoice::last;
        return choice;
    }
    if (text.substr(0, 3) == "*..") {
        choice.fromFirst = true;
        readRangeEnd(text.substr(3), text, choice);
        return choice;
    }
    std::size_t digits = leadingDigits(text);
    if (digits == 0)
        return choice;
    std::string_view rest = text.substr(digits);
    // What follows the digits must be nothing or start with "..", so "3.5" is refused here.
    if (digits > maxDigits || (!rest.empty() && rest.substr(0, 2) != "..")) {
        choice.line =
            quotedLine("invalid column number or range entry with beginning digits", text);
        return choice;
    }
    choice.from = std::stoll(std::string(text.substr(0, digits)));
    if (rest.empty())
        choice.kind = ColumnChoice::number;
    else
        readRangeEnd(rest.substr(2), text, choice);
    return choice;
}

std::uint32_t refuse(const std::string& line, std::uint32_t message) {
    consoleWriteLine(line.c_str(), consoleCategory);
    return message;
}

} // namespace

// A leading "#" is enough, even if no column has that name. ListHtmlTable::write uses this to tell
// a caption from a selection, so it has to agree with the way selectHtmlColumns treats its first
// argument.
bool List::isHtmlColumnSelection(const std::string& text) {
    return (!text.empty() && text[0] == '#') || parseColumnSpec(text).kind != ColumnChoice::none;
}

// Returns 0 or the message of the first argument refused; after a refusal the columns may be
// partly filled. Columns come out in the order of the arguments and repeats are kept: "3", "1..3"
// gives 3, 1, 2, 3.
std::uint32_t List::selectHtmlColumns(const std::vector<std::string>& arguments,
                                      std::vector<std::int32_t>& columns) {
    columns.clear();
    const bool twoDimensional = isTwoDimensional();
    if (!arguments.empty() && !twoDimensional)
        return tooManyParametersMessage;
    // Column 0 can be chosen by number only where the format shows the row index. A
    // one-dimensional list has the single column 1.
    const std::int32_t first = twoDimensional && format_ && format_->hasRowIndex() ? 0 : 1;
    const std::int32_t last = twoDimensional ? columnExtent() - 1 : 1;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (!argument.empty() && argument[0] == '#') {
            const std::string name = argument.substr(1);
            std::int32_t column = findIndexByName(0, 0, name.c_str());
            if (column < 0)
                return refuse(quotedLine("invalid column index name", name), unknownIndexInMessage);
            columns.push_back(column);
            continue;
        }
        ColumnChoice choice = parseColumnSpec(argument);
        // Printed even when the text is then taken as a caption: a first argument "3rd quarter"
        // leaves a line on the console but does not fail.
        if (!choice.line.empty())
            consoleWriteLine(choice.line.c_str(), consoleCategory);
        switch (choice.kind) {
        case ColumnChoice::none:
            // The first argument that names no column is the table's caption.
            if (index == 0 && !argument.empty())
                continue;
            // Reached by an empty first argument and by any later one that is no selection.
            return refuse(
                quotedLine("not a valid column index name, column number or column number range",
                           argument),
                indexNotIntegerMessage);
        case ColumnChoice::last:
            columns.push_back(last);
            continue;
        case ColumnChoice::number:
            // The comparison is made in 64 bits, before the cast, so a 12-digit number is refused
            // rather than cut down to a valid column.
            if (choice.from < first || choice.from > last)
                return refuse("HTML generation: column number out of range: " + argument,
                              indexOutOfRangeMessage);
            columns.push_back(static_cast<std::int32_t>(choice.from));
            continue;
        case ColumnChoice::range: {
            std::int64_t from = choice.fromFirst ? first : choice.from;
            std::int64_t to = choice.toLast ? last : choice.to;
            // Without "*" in front, from is the typed number, so "0..2" fails here when the row
            // index is hidden.
            if (from < first)
                return refuse(
                    "HTML generation: first column number of column range out of range: " +
                        argument,
                    indexOutOfRangeMessage);
            // Also refuses a reversed range such as "4..2", which would otherwise add no columns.
            if (to > last || to < from)
                return refuse("HTML generation: last column number of column range out of range: " +
                                  argument,
                              indexOutOfRangeMessage);
            for (std::int64_t column = from; column <= to; ++column)
                columns.push_back(static_cast<std::int32_t>(column));
            continue;
        }
        }
    }
    // Without a selection, or with a caption alone, every column stands.
    if (columns.empty())
        for (std::int32_t column = first; column <= last; ++column)
            columns.push_back(column);
    return 0;
}
