#include "gantt/GanttCommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace gantt {

namespace {

// "-p" takes the digits behind it as an unsigned 32-bit number: none give 0, a value beyond
// 65535 (a negative one wraps there) gives 65535.
unsigned short portOf(const std::string& digits) {
    std::size_t at = 0;
    bool negative = false;
    if (at < digits.size() && (digits[at] == '-' || digits[at] == '+'))
        negative = digits[at++] == '-';
    unsigned long long value = 0;
    bool any = false;
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) {
        any = true;
        value = std::min<unsigned long long>(value * 10 + unsigned(digits[at] - '0'), 1ULL << 40);
    }
    if (!any)
        return 0;
    if ((negative && value != 0) || value > 65535)
        return 65535;
    return static_cast<unsigned short>(value);
}

// The number the text starts with as atoi reads it, but one beyond int is held at its bound.
int languageCodeOf(const std::string& text) {
    const long code = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(code, INT_MIN, INT_MAX));
}

bool isOption(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-';
}

} // namespace

GanttCommandLine GanttCommandLine::parse(const std::vector<std::string>& arguments) {
    GanttCommandLine line;
    // First pass: the port and the language, which start-up needs before any window.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!isOption(argument))
            continue;
        if (argument[1] == 'l') {
            line.languageCode = i + 1 < arguments.size() ? languageCodeOf(arguments[i + 1]) : 0;
            if (line.languageCode < 1)
                line.languageCode = 2;
        } else if (argument[1] == 'p') {
            line.port = portOf(argument.substr(2));
        }
    }
    // Second pass: the code page, the chart files and the version box.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!isOption(argument))
            continue;
        switch (argument[1]) {
        case 'C':
            if (strcasecmp(argument.c_str() + 2, "odePage") == 0 && i + 1 < arguments.size()) {
                unsigned value = 0;
                line.codePage =
                    std::sscanf(arguments[i + 1].c_str(), "%u", &value) == 1 ? value : 0;
                ++i;
            } else {
                line.codePage = 0;
            }
            break;
        case 'f':
            if (i + 1 < arguments.size())
                line.chartFiles.push_back(arguments[++i]);
            break;
        case 'v':
            line.showVersion = true;
            break;
        case 'r':
            line.startedByLink = argument.size() == 2;
            break;
        default:
            break;
        }
    }
    return line;
}

LanguageChoice GanttCommandLine::languageOf(int languageCode) {
    switch (languageCode) {
    case 1:
        return {0, "Korvant/Languages/DEU/"};
    case 3:
        return {1, "Korvant/Languages/JPN/"};
    case 4:
        return {1, "Korvant/Languages/CHS/"};
    case 5:
        return {1, "Korvant/Languages/RUS/"};
    case 9:
        return {1, "Korvant/Languages/HUN/"};
    default:
        return {1, ""};
    }
}

} // namespace gantt
