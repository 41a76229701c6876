/*
 * Converts between stored seconds, counted in standard time from 1 January of the base year, and
 * calendar fields, and prints, parses and corrects such values. Both directions go through Julian
 * day numbers: splitValue turns seconds into fields and dateValue turns fields back, while
 * mkTmStruct and mkTime add or remove the daylight-saving hour around them. The settings, dtStr,
 * dtValue and a one-entry window cache are shared by the whole process, so a result in dtStr lasts
 * until the next conversion. Parsing runs in two steps, stringToDateTime and then isValidAbsDate,
 * with no other conversion in between.
 */
#include "KorvantBase/PhysDate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

std::int32_t PhysDate::baseYear = 1970;
PhysDate::DateFormat PhysDate::dateFormat = PhysDate::YearMonthDay12Hour;
bool PhysDate::withDayLight = false;
std::int8_t PhysDate::dlMonthFrom = 3;
std::int8_t PhysDate::dlWeekFrom = -1;
std::int8_t PhysDate::dlDayFrom = 0;
std::int8_t PhysDate::dlHourFrom = 2;
std::int8_t PhysDate::dlMonthTo = 10;
std::int8_t PhysDate::dlWeekTo = -1;
std::int8_t PhysDate::dlDayTo = 0;
std::int8_t PhysDate::dlHourTo = 3;
double PhysDate::diskRunningDayOffset = 0;
bool PhysDate::mustAdjustReadDaylight = false;
PhysDate::dtStruct PhysDate::dtStr = {};
double PhysDate::dtValue = 0;

namespace {

using dtStruct = PhysDate::dtStruct;
using DayLightRule = PhysDate::DayLightRule;

constexpr double secondsPerDay = 86400;

// Rounds down where plain division cuts toward zero: for -1 and 7 the quotient is 0, the remainder
// is -1 and the signs differ, so the result is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The Gregorian calendar repeats every 400 years, which are a whole number of days.
constexpr std::int64_t cycleYears = 400;
constexpr std::int64_t cycleDays = 146097;

// Julian day number (Fliegel and Van Flandern). The formula divides toward zero and holds from
// the year -4799 on; an earlier date is counted from its like whole cycles later.
std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    constexpr std::int64_t firstYear = -4799;
    std::int64_t cycles = year < firstYear ? (firstYear - year + cycleYears - 1) / cycleYears : 0;
    year += cycles * cycleYears;
    // Gives -1 for January and February and 0 for the other months, so those two count as the end
    // of the previous year and the leap day comes last.
    std::int64_t a = (month - 14) / 12;
    return day - 32075 + 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - a * 12) / 12 -
           3 * ((year + 4900 + a) / 100) / 4 - cycles * cycleDays;
}

// The inverse holds from day 0 on; an earlier day is taken from its like whole cycles later.
void fromDayNumber(std::int64_t jd, dtStruct& time) {
    std::int64_t cycles = jd < 0 ? (cycleDays - 1 - jd) / cycleDays : 0;
    jd += cycles * cycleDays;
    std::int64_t l = jd + 68569;
    std::int64_t n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    std::int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    std::int64_t j = 80 * l / 2447;
    time.day = static_cast<std::int32_t>(l - 2447 * j / 80);
    l = j / 11;
    time.month = static_cast<std::int32_t>(j + 2 - 12 * l);
    time.year = static_cast<std::int32_t>(100 * (n - 49) + i + l - cycles * cycleYears);
}

// 0 for Sunday.
int weekDayOf(std::int64_t jd) {
    // Day 2440588, 1 January 1970, gives 2440589 % 7 = 4, a Thursday. A negative day leaves a
    // negative remainder, which the added 7 brings back to 0 to 6.
    std::int64_t weekday = (jd + 1) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

std::int64_t baseDayNumber() {
    return dayNumber(PhysDate::baseYear, 1, 1);
}

// The stored value of a clock reading, before daylight saving.
double dateValue(const dtStruct& time) {
    // With base year 1970, 2 January 1970 at 01:00 gives 86400 + 3600 = 90000.
    return static_cast<double>(dayNumber(time.year, time.month, time.day) - baseDayNumber()) *
               secondsPerDay +
           time.hour * 3600.0 + time.minute * 60.0 + time.seconds;
}

dtStruct splitValue(double value) {
    constexpr double lowestDay = -2147483648.0;
    constexpr double highestDay = 2147483647.0;
    // Rounding down keeps the time of day from going negative before the base date: -1 gives day
    // -1 and 86399 seconds, which is 23:59:59 on 31 December.
    double days = std::floor(value / secondsPerDay);
    double timeOfDay = value - days * secondsPerDay;
    // Beyond the range of day numbers (and for not-a-number) hold the day at its bound, so
    // that the calendar of nonsense stays defined.
    if (!(days >= lowestDay && days <= highestDay)) {
        days = days > highestDay ? highestDay : lowestDay;
        timeOfDay = 0;
    }
    if (timeOfDay >= secondsPerDay) { // rounding of a value just below a midnight
        days += 1;
        timeOfDay -= secondsPerDay;
    }
    dtStruct time{};
    fromDayNumber(baseDayNumber() + static_cast<std::int64_t>(days), time);
    double whole = std::floor(timeOfDay);
    auto secondOfDay = static_cast<int>(whole);
    time.hour = secondOfDay / 3600;
    time.minute = secondOfDay % 3600 / 60;
    time.seconds = secondOfDay % 60 + (timeOfDay - whole);
    return time;
}

bool validDate(dtStruct& time) {
    // Years 0 to 69 become 2000 to 2069 and 70 to 99 become 1970 to 1999. The expanded year stays
    // in the caller's struct even when the month or day then fails.
    if (time.year < 0 || (time.year >= 100 && time.year < 1900))
        return false;
    if (time.year < 100)
        time.year += time.year < 70 ? 2000 : 1900;
    return time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= PhysDate::inqDaysOfMonth(time.year, time.month - 1);
}

// The day of the month on which the rule's weekday occurs for the given week; may lie outside
// the month, which then makes the date invalid.
int occurrence(int year, int month, int weekday, int week, bool atEnd) {
    if (month < 1 || month > 12)
        return 0;
    int first = weekDayOf(dayNumber(year, month, 1));
    // For Sunday (0) in March 2024, whose first day is a Friday (5), d is -4 and becomes 3, the
    // first Sunday.
    int d = weekday - first + 1;
    if (d <= 0)
        d += 7;
    if (week >= 1)
        return d + 7 * (week - 1);
    auto lastWeek = static_cast<int>(floorDiv(PhysDate::inqDaysOfMonth(year, month - 1) - d, 7));
    // In the same month lastWeek is (31 - 3) / 7 = 4, so week -1 gives 3 + 28 = 31. With atEnd, -2
    // gives the 24th; a start rule takes the last occurrence for any week below 1.
    return atEnd ? d + 7 * (week + 1 + lastWeek) : d + 7 * lastWeek;
}

struct Window {
    bool valid;
    double dlFrom;
    double dlTo;
};

// Both ends are stored values relative to the base year. A day or year that validDate refuses
// makes the window invalid, which inWindow treats as no daylight saving in that year.
Window computeWindow(const DayLightRule& rule, int year) {
    dtStruct start{0,
                   0,
                   0,
                   occurrence(year, rule.monthFrom, rule.dayFrom, rule.weekFrom, false),
                   rule.monthFrom,
                   year};
    dtStruct end{
        0, 0, 0, occurrence(year, rule.monthTo, rule.dayTo, rule.weekTo, true), rule.monthTo, year};
    if (!validDate(start) || !validDate(end))
        return {false, 0, 0};
    // The end hour is read on the daylight clock, one hour ahead of the stored time.
    return {true, dateValue(start) + rule.hourFrom * 3600.0,
            dateValue(end) + rule.hourTo * 3600.0 - 3600.0};
}

// The window of the most recently asked year; keyed by everything it depends on, so that a
// change of rule or base year can never hand out a stale window.
struct WindowCache {
    bool filled = false;
    int currYear = 0;
    std::int32_t baseYear = 0;
    DayLightRule rule{};
    Window window{};
} windowCache;

bool inWindow(const DayLightRule& rule, int year, double value) {
    WindowCache& cache = windowCache;
    // A run of dates in one year reuses the window, while dates alternating between two years
    // compute it each time.
    if (!cache.filled || cache.currYear != year || cache.baseYear != PhysDate::baseYear ||
        !(cache.rule == rule))
        cache = {true, year, PhysDate::baseYear, rule, computeWindow(rule, year)};
    const Window& window = cache.window;
    if (!window.valid)
        return false;
    // A rule that ends before it starts in the year saves daylight over the turn of the year.
    if (window.dlFrom > window.dlTo)
        return value >= window.dlFrom || value <= window.dlTo;
    return value >= window.dlFrom && value <= window.dlTo;
}

DayLightRule currentRule() {
    return {PhysDate::dlMonthFrom, PhysDate::dlWeekFrom, PhysDate::dlDayFrom, PhysDate::dlHourFrom,
            PhysDate::dlMonthTo,   PhysDate::dlWeekTo,   PhysDate::dlDayTo,   PhysDate::dlHourTo};
}

bool validRule(const DayLightRule& rule) {
    auto month = [](int m) { return m >= 1 && m <= 12; };
    auto week = [](int w) { return w >= -5 && w <= 5; };
    auto weekday = [](int d) { return d >= 0 && d <= 6; };
    auto hour = [](int h) { return h >= 0 && h <= 24; };
    return month(rule.monthFrom) && month(rule.monthTo) && week(rule.weekFrom) &&
           week(rule.weekTo) && weekday(rule.dayFrom) && weekday(rule.dayTo) &&
           hour(rule.hourFrom) && hour(rule.hourTo);
}

// How dates of the file being read are corrected for daylight saving.
enum class ReadCorrection { CurrentOnly = 0, FileOnly = 1, BothDiffer = 2 };
ReadCorrection readCorrection = ReadCorrection::CurrentOnly;
DayLightRule fileRule{};

// An unsigned decimal number; larger numbers than an int holds saturate (and then fail
// validation).
bool readNumber(const char*& p, std::int32_t& number) {
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    // The value is clamped after each digit, so the next multiplication by 10 cannot overflow
    // however long the number is.
    std::int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        value = std::min<std::int64_t>(value * 10 + (*p - '0'), INT32_MAX);
    number = static_cast<std::int32_t>(value);
    return true;
}

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}

const char* skipBlanks(const char* p) {
    while (isBlank(*p))
        ++p;
    return p;
}

// Seconds: at most 31 characters, "," standing for the decimal point.
bool readSeconds(const char*& p, double& seconds) {
    char text[32];
    std::size_t length = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == ','; ++p) {
        if (length == 31)
            return false;
        text[length++] = *p == ',' ? '.' : *p;
    }
    // from_chars reads a point as the decimal sign whatever the locale. Comparing end with the
    // full length refuses text such as 1.2.3, where the conversion stops at the second point.
    auto [end, error] = std::from_chars(text, text + length, seconds);
    return length > 0 && error == std::errc() && end == text + length && seconds >= 0 &&
           seconds < 60;
}

// "am", "a.m.", "PM", ... followed by nothing but blanks.
bool readMarker(const char* p, bool& pm) {
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (letter != 'a' && letter != 'p')
        return false;
    pm = letter == 'p';
    ++p;
    if (*p == '.')
        ++p;
    if (std::tolower(static_cast<unsigned char>(*p)) != 'm')
        return false;
    ++p;
    if (*p == '.')
        ++p;
    return *skipBlanks(p) == '\0';
}

} // namespace

void PhysDate::printOn1(std::ostream& out) const {
    out << value_;
}

void PhysDate::printOn2(char* buffer, std::size_t size) const {
    printDoubleOn(buffer, size, value_);
}

PhysDate& PhysDate::operator=(double value) {
    value_ = value;
    return *this;
}

void PhysDate::inqShiftDate(double offset, int& year, int& month, int& day) const {
    const dtStruct& time = mkTmStruct(value_ + offset);
    year = time.year;
    month = time.month;
    day = time.day;
}

void PhysDate::inqShiftTime(double offset, int* hour, int* minute, int* second) const {
    const dtStruct& time = mkTmStruct(value_ + offset);
    if (hour)
        *hour = time.hour;
    if (minute)
        *minute = time.minute;
    if (second)
        *second = static_cast<int>(time.seconds);
}

int PhysDate::inqYear() const {
    return mkTmStruct(value_).year - 1900;
}

int PhysDate::inqMonth() const {
    return mkTmStruct(value_).month;
}

int PhysDate::inqDay() const {
    return mkTmStruct(value_).day;
}

int PhysDate::inqDayOfWeek() const {
    return getWeekDay(mkTmStruct(value_));
}

int PhysDate::inqDayOfYear() const {
    return getYearDay(mkTmStruct(value_));
}

int PhysDate::inqWeek() const {
    dtStruct time = mkTmStruct(value_);
    // Shifts the weekday of 1 January so that Monday is 0. In 2023 it is a Sunday, 6, so 1 January
    // gives (0 + 6) / 7 + 1 = 1 and 2 January gives (1 + 6) / 7 + 1 = 2.
    int mondayBased = (weekDayOf(dayNumber(time.year, 1, 1)) + 6) % 7;
    return (getYearDay(time) + mondayBased) / 7 + 1;
}

int PhysDate::inqCalendarWeek() const {
    dtStruct time = mkTmStruct(value_);
    // Weeks with 53 weeks begin on a Thursday, or in a leap year on a Wednesday.
    auto weeksIn = [](int year) {
        int january1 = weekDayOf(dayNumber(year, 1, 1));
        return january1 == 4 || (january1 == 3 && isLeapYear(year)) ? 53 : 52;
    };
    int isoWeekday = (getWeekDay(time) + 6) % 7 + 1; // Monday 1 to Sunday 7
    // 1 January 2023, a Sunday, gives (0 + 1 - 7 + 10) / 7 = 0 and so belongs to week 52 of 2022.
    // 31 December 2024, a Tuesday, gives 374 / 7 = 53, but that year has 52 weeks, so it is in
    // week 1 of the next.
    int week = (getYearDay(time) + 1 - isoWeekday + 10) / 7;
    if (week < 1)
        return weeksIn(time.year - 1);
    if (week > weeksIn(time.year))
        return 1;
    return week;
}

double PhysDate::inqTime() const {
    const dtStruct& time = mkTmStruct(value_);
    return time.hour * 3600.0 + time.minute * 60.0 + time.seconds;
}

double PhysDate::inqDate() const {
    // A copy, because the fields are changed. Going back through mkTime takes the daylight-saving
    // hour off again, so on a day within daylight saving the result is one hour below the plain
    // midnight value.
    dtStruct midnight = mkTmStruct(value_);
    midnight.hour = midnight.minute = 0;
    midnight.seconds = 0;
    double value = 0;
    mkTime(midnight, value);
    return value;
}

void PhysDate::printOnAbs(char* buffer, bool withTime, std::size_t size) const {
    if (size == 0)
        return;
    char text[40];
    if (!isPrintable(value_)) {
        std::strcpy(text, "#Ovrfl#");
    } else {
        // Printed with four decimals: a time that rounds up to the next minute shows it.
        dtStruct time = mkTmStruct(value_ + 0.00005);
        // Takes the half unit off again so that printing does not round twice. For 12:34:59.99996
        // the sum is 12:35:00.00001; the difference would be slightly negative and is held at 0,
        // giving 12:35:00.0000.
        double seconds = std::max(0.0, time.seconds - 0.00005);
        bool dayFirst = dateFormat == DayMonthYear24Hour;
        if (dayFirst)
            std::snprintf(text, sizeof text, "%02d.%02d.%d", time.day, time.month, time.year);
        else
            std::snprintf(text, sizeof text, "%d/%02d/%02d", time.year, time.month, time.day);
        if (withTime) {
            std::size_t length = std::strlen(text);
            if (dateFormat == YearMonthDay12Hour) {
                // Hours 0 and 12 both show as 12, as a.m. and p.m.; 13 shows as 01.
                int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
                std::snprintf(text + length, sizeof text - length, " %02d:%02d:%07.4f %s", hour,
                              time.minute, seconds, time.hour < 12 ? "a.m." : "p.m.");
            } else {
                std::snprintf(text + length, sizeof text - length, " %02d:%02d:%07.4f", time.hour,
                              time.minute, seconds);
            }
        }
    }
    std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

bool PhysDate::isPrintable(double value) {
    constexpr double limit = 1.855425871008e14; // 2147483647 days
    return std::fabs(value) <= limit;
}

bool PhysDate::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int PhysDate::inqDaysOfYear(int year) {
    return isLeapYear(year) ? 366 : 365;
}

int PhysDate::inqDaysOfMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month counts from 0 here but from 1 in dtStruct, so callers with a dtStruct pass month -
    // 1.
    if (month < 0 || month > 11)
        return 0;
    return month == 1 && isLeapYear(year) ? 29 : days[month];
}

void PhysDate::mkTime(const dtStruct& time, double& value) {
    // With daylight saving starting at 02:00, a reading of 03:30 has both 03:30 and 02:30 inside
    // the window and is stored as 02:30; a reading of 02:30 has 01:30 outside and is stored
    // unchanged. Readings past the window's end also stay standard time.
    value = dateValue(time);
    // The clock skips the window's first hour: a reading in it counts as standard time, so that
    // a day whose daylight saving starts at midnight begins on that day, not an hour before it.
    if (withDayLight && isDayLightTime(time.year, value) && isDayLightTime(time.year, value - 3600))
        value -= 3600;
}

const PhysDate::dtStruct& PhysDate::mkTmStruct(double value) {
    // The first split gives the standard-time year that selects the window; inside it the value is
    // split again one hour later, which replaces dtStr.
    valueToStruct(value);
    if (withDayLight && isDayLightTime(dtStr.year, value))
        valueToStruct(value + 3600);
    return dtStr;
}

void PhysDate::makeDate_adjustDaylightSaving(double& value) {
    // On a day within daylight saving, midnight is stored as 23:00 of the day before. Adding 4000
    // seconds, more than that hour, puts the value on the right day: 82800 becomes 86800, whose
    // midnight is 86400 without daylight saving.
    dtStruct midnight = mkTmStruct(value + 4000);
    midnight.hour = midnight.minute = 0;
    midnight.seconds = 0;
    mkTime(midnight, value);
}

void PhysDate::setBaseYear(int year) {
    if (year >= 1970 && year <= 2099)
        baseYear = year;
}

bool PhysDate::setDayLight(bool on, const DayLightRule& rule) {
    if (!on) {
        bool wasOn = withDayLight;
        withDayLight = false;
        return wasOn;
    }
    if (withDayLight && rule == currentRule())
        return false;
    if (!validRule(rule)) {
        withDayLight = false;
        return false;
    }
    dlMonthFrom = rule.monthFrom;
    dlWeekFrom = rule.weekFrom;
    dlDayFrom = rule.dayFrom;
    dlHourFrom = rule.hourFrom;
    dlMonthTo = rule.monthTo;
    dlWeekTo = rule.weekTo;
    dlDayTo = rule.dayTo;
    dlHourTo = rule.hourTo;
    withDayLight = true;
    return true;
}

void PhysDate::getDayLight(DayLightRule& rule) {
    rule = currentRule();
}

void PhysDate::setObjFileBaseYear(int fileBaseYear, const DayLightRule* rule) {
    // A file from base year 1970 read under base year 2000 gets -10957 days, or -946684800
    // seconds, which moves its 1 January 2000 to 0. The offset is fixed here, so the process's own
    // base year must be set first.
    diskRunningDayOffset =
        static_cast<double>(dayNumber(fileBaseYear, 1, 1) - baseDayNumber()) * secondsPerDay;
    if (!rule)
        return;
    bool fileHasDayLight = rule->monthFrom != 0;
    if ((!fileHasDayLight && !withDayLight) ||
        (fileHasDayLight && withDayLight && *rule == currentRule()))
        return;
    mustAdjustReadDaylight = true;
    // When neither side saves daylight, or both by the same rule, the function has returned
    // already, so a file without daylight saving implies that the process has it.
    readCorrection = !fileHasDayLight ? ReadCorrection::CurrentOnly
                     : withDayLight   ? ReadCorrection::BothDiffer
                                      : ReadCorrection::FileOnly;
    fileRule = *rule;
}

double PhysDate::readFromDisk(double value) {
    // The offset comes first because the daylight windows are computed relative to the process's
    // base year.
    value += diskRunningDayOffset;
    return mustAdjustReadDaylight ? adjustDaylightFromDisk(value) : value;
}

void PhysDate::resetObjFileBaseYear() {
    diskRunningDayOffset = 0;
    mustAdjustReadDaylight = false;
}

// Copies all four pieces of correction state. The mode is held as an int because its enum is local
// to this file.
PhysDate::DiskCorrectionScope::DiskCorrectionScope()
    : offset_(diskRunningDayOffset), adjustDaylight_(mustAdjustReadDaylight),
      mode_(static_cast<int>(readCorrection)), fileRule_(fileRule) {}

PhysDate::DiskCorrectionScope::DiskCorrectionScope(int fileBaseYear, const DayLightRule* fileRule)
    : DiskCorrectionScope() {
    setObjFileBaseYear(fileBaseYear, fileRule);
}

PhysDate::DiskCorrectionScope::~DiskCorrectionScope() {
    diskRunningDayOffset = offset_;
    mustAdjustReadDaylight = adjustDaylight_;
    readCorrection = static_cast<ReadCorrection>(mode_);
    fileRule = fileRule_;
}

double PhysDate::adjustDaylightFromDisk(double value) {
    if (readCorrection != ReadCorrection::CurrentOnly) {
        // The file stored standard time under its own rule: back to the clock reading.
        if (inWindow(fileRule, splitValue(value).year, value))
            value += 3600;
        if (readCorrection == ReadCorrection::FileOnly)
            return value;
    }
    // CurrentOnly starts here, taking the file's value as the clock reading. The year is split
    // anew, since an added hour may have moved the value into the next year.
    if (isDayLightTime(splitValue(value).year, value))
        value -= 3600;
    return value;
}

bool PhysDate::stringToDateTime(const char* text) {
    const char* p = text;
    while (*p && static_cast<unsigned char>(*p) < '!')
        ++p;
    std::int32_t parts[3];
    char separator = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*p != '.' && *p != '/')
                return false;
            if (separator && *p != separator)
                return false;
            separator = *p++;
        }
        if (!readNumber(p, parts[i]))
            return false;
    }
    dtStruct time{};
    if (separator == '.') {
        time.day = parts[0];
        time.month = parts[1];
        time.year = parts[2];
    } else {
        time.year = parts[0];
        time.month = parts[1];
        time.day = parts[2];
    }
    if (*p) {
        if (!isBlank(*p))
            return false;
        p = skipBlanks(p);
        // Anything after the date must be a blank and then at least h:m. The tests stop at the
        // first failure, so nothing is read after *p++ has passed a terminator.
        if (!readNumber(p, time.hour) || time.hour > 23 || *p++ != ':' ||
            !readNumber(p, time.minute) || time.minute > 59)
            return false;
        if (*p) {
            // An am or pm marker is looked for only after seconds, so 1:30:00 pm is accepted and
            // 1:30 pm is not.
            if (*p++ != ':' || !readSeconds(p, time.seconds))
                return false;
            p = skipBlanks(p);
            if (*p) {
                bool pm = false;
                if (!readMarker(p, pm) || time.hour < 1 || time.hour > 12)
                    return false;
                // 1 to 11 p.m. become 13 to 23, 12 p.m. stays 12 and 12 a.m. becomes 0.
                if (pm && time.hour != 12)
                    time.hour += 12;
                else if (!pm && time.hour == 12)
                    time.hour = 0;
            }
        }
    }
    // dtStr changes only on success. Year, month and day are still unchecked, which is left to
    // isValidAbsDate.
    dtStr = time;
    return true;
}

bool PhysDate::isValidAbsDate() {
    if (!validDate(dtStr))
        return false;
    // dtStr already holds the expanded year here. After a failed validation dtValue keeps its
    // earlier value.
    mkTime(dtStr, dtValue);
    return true;
}

bool PhysDate::isValidAbsDate(dtStruct& time) {
    return validDate(time);
}

void PhysDate::valueToStruct(double value) {
    dtStr = splitValue(value);
}

int PhysDate::getYearDay(const dtStruct& time) {
    return static_cast<int>(dayNumber(time.year, time.month, time.day) -
                            dayNumber(time.year, 1, 1));
}

int PhysDate::getWeekDay(const dtStruct& time) {
    return weekDayOf(dayNumber(time.year, time.month, time.day));
}

bool PhysDate::isDayLightTime(int year, double value) {
    // Does not look at withDayLight; mkTime and mkTmStruct test it before they call.
    return inWindow(currentRule(), year, value);
}
