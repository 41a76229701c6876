// The viewer's date-time texts, day.month.year;hour:minute:second; as "%d.%d.%d;%d:%d:%d;"
// writes them, valid from "01.01.1990;00:00:00;" to "31.12.2035;23:59:59;": checked, compared,
// normalised and cut to a snap unit. UTF-16 forms follow the same rules.
#pragma once

#include <string>
#include <string_view>

namespace gantt {

inline constexpr std::string_view earliestDateTime = "01.01.1990;00:00:00;";
inline constexpr std::string_view latestDateTime = "31.12.2035;23:59:59;";

// Snap units of a chart; any other value snaps to the second.
enum SnapUnit : int { snapToDay = 5, snapToHour = 6, snapToMinute = 7 };

// Six unsigned numbers "%u.%u.%u;%u:%u:%u" within the valid range, both ends included; the
// single fields have no ranges of their own (a day of 45 passes when the whole compares within).
bool isValidDateTime(std::string_view text);
bool isValidDateTime(std::u16string_view text);

// 1 when a is earlier than b, -1 when later, 0 when equal; fields that do not read count as 0,
// compared as numbers from the year down to the second.
int compareDateTime(std::string_view a, std::string_view b);
int compareDateTime(std::u16string_view a, std::u16string_view b);

// "year/month/day" or else "day.month.year" as "%02d.%02d.%04d"; any other text unchanged.
std::string normaliseDate(std::string_view text);

// The text with the fields below the unit set to 0, rewritten with two-digit fields but the year;
// a text shorter than 8 characters unchanged.
std::string snapDateTime(std::string_view text, int unit);

} // namespace gantt
