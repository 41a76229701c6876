/*
 * Converts system-time records to a count of milliseconds and back, leaving month lengths and leap
 * years to std::chrono. Both directions count from the same first day, so a clock can be moved by
 * converting, adding and converting back.
 */
#include "KorvantCore/comm/PlcemuClock.h"

#include <chrono>

namespace {

constexpr std::int64_t millisecondsPerDay = 86400000;

std::chrono::sys_days firstDay() {
    return std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
}

} // namespace

// One second and a half into 2 January of the year 1 gives 86400000 + 1500 = 86401500. The month
// must be 1 to 12, otherwise the day count is unspecified.
std::int64_t PlcemuClock::milliseconds(const PlcemuSystemTime& clock) {
    using namespace std::chrono;
    const sys_days day(year(clock.year) / month(clock.month) / std::chrono::day(clock.day));
    const std::int64_t days = (day - firstDay()).count();
    return days * millisecondsPerDay +
           ((clock.hour * 60 + clock.minute) * 60 + clock.second) * std::int64_t{1000} +
           clock.millisecond;
}

PlcemuSystemTime PlcemuClock::fromMilliseconds(std::int64_t total) {
    using namespace std::chrono;
    std::int64_t days = total / millisecondsPerDay;
    std::int64_t rest = total % millisecondsPerDay;
    // Division truncates towards zero, so a negative total needs a borrowed day: -1 becomes day -1
    // with 86399999 left, which is 23:59:59.999.
    if (rest < 0) {
        rest += millisecondsPerDay;
        --days;
    }
    const sys_days day = firstDay() + std::chrono::days(days);
    const year_month_day date(day);
    PlcemuSystemTime clock{};
    clock.year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    clock.month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    clock.day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    clock.dayOfWeek = static_cast<std::uint16_t>(weekday(day).c_encoding());
    clock.millisecond = static_cast<std::uint16_t>(rest % 1000);
    rest /= 1000;
    clock.second = static_cast<std::uint16_t>(rest % 60);
    rest /= 60;
    clock.minute = static_cast<std::uint16_t>(rest % 60);
    clock.hour = static_cast<std::uint16_t>(rest / 60);
    return clock;
}
