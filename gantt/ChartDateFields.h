// A bar's dates and durations as the fields of its item dialog: a date-time text split into a
// date and a time and joined again, a duration as days and a time of day.
#pragma once

#include <string>
#include <string_view>

namespace gantt {

struct DateAndTime {
    std::string date; // "dd.mm.yyyy"
    std::string time; // "hh:mm:ss"
};

// The text clamped to the valid range, its fields put in range (a day of 0 or above 31 and a
// month of 0 or above 12 become 1, an hour above 24 and a minute or second above 60 become 0),
// written with leading zeros.
DateAndTime splitDateTime(std::string_view text);
// "date;hh:mm:ss;" with the date unchanged; missing time fields count as 0.
std::string joinDateTime(std::string_view date, std::string_view time);

struct DurationFields {
    std::string days; // "%d"
    std::string time; // "%02d:%02d:%02d"
};
DurationFields durationText(long long seconds);
// days·86400 + h·3600 + m·60 + s; 0 when either does not read completely.
long long parseDuration(std::string_view days, std::string_view time);

} // namespace gantt
