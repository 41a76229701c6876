// Date-time texts of the chart as whole seconds and back, for the drawing layer's arithmetic:
// seconds from 01.01.1990 00:00:00, in a calendar without time zones or daylight saving. Only
// differences and comparisons of these seconds carry meaning.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gantt {

class DrawingDates {
public:
    // The seconds of "%d.%d.%d;%d:%d:%d" (time fields may be missing and count as 0); fields
    // beyond their ranges carry over as a calendar does (the 32nd of January is the first of
    // February). None when the date does not read or lies outside 1900 to 2100.
    static std::optional<long long> toSeconds(std::string_view text);
    // The date-time text "%02d.%02d.%04d;%02d:%02d:%02d;" of the seconds.
    static std::string toText(long long seconds);
};

} // namespace gantt
