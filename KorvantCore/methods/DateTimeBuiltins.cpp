/*
 * Turns texts into times, dates and datetimes and back, and takes dates apart. Durations are read
 * by the public parseTime, which needs no script value; dates and datetimes are read by the base
 * library's classes, and each of the three failures has its own message. Both parseTime and
 * timeRepresentation ask PhysTime::getTimeScale at each call, so they work with the same scale.
 * The tables near the end tie script names to the callbacks, with one template behind the parts of
 * a date.
 */
#include "KorvantCore/methods/DateTimeBuiltins.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/script/Interpreter.h"

#include <cctype>

namespace {
namespace dates {

using T = TransientObject;

constexpr std::uint32_t invalidDateTimeMessage = 9207;
constexpr std::uint32_t invalidDateMessage = 9208;
constexpr std::uint32_t invalidTimeMessage = 9214;
// Sixty-three digits stay far below the largest double, so a field cannot overflow.
constexpr std::size_t longestField = 63;
constexpr int mostFields = 4;
constexpr std::size_t oldTextSize = 256;

// The blank itself, 32, counts too. The cast keeps bytes above 127, negative where char is signed,
// from passing as blanks.
bool isBelowBlank(char c) {
    return static_cast<unsigned char>(c) < 33;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void callStrToTime(T& result, BuiltinArguments a) {
    double seconds = 0;
    if (!DateTimeBuiltins::parseTime(a[0].getString(), seconds)) {
        result.setErrorId(invalidTimeMessage);
        return;
    }
    result.setTime(seconds);
}

void callStrToDate(T& result, BuiltinArguments a) {
    Date date;
    if (!date.setToString(a[0].getString())) {
        result.setErrorId(invalidDateMessage);
        return;
    }
    result.setDate(date.inqValue());
}

void callStrToDateTime(T& result, BuiltinArguments a) {
    DateTime dateTime;
    if (!dateTime.setToString(a[0].getString())) {
        result.setErrorId(invalidDateTimeMessage);
        return;
    }
    result.setDateTime(dateTime.inqValue());
}

// The first argument may be of any number kind, not just a time; a second one must be a boolean
// and picks the exact text.
void callTimeToStr(T& result, BuiltinArguments a) {
    const char* name = Interpreter::currentFunctionName();
    if (!T::isNumberKind(a[0].getKind())) {
        result.setArgTypeError(name, 1, "time");
        return;
    }
    if (a.count > 1 && a[1].getKind() != T::kindBoolean) {
        result.setArgTypeError(name, 2, "boolean");
        return;
    }
    PhysTime time(a[0].numericValue());
    if (a.count > 1 && a[1].getBoolean()) {
        result.setString(time.printExactTime());
        return;
    }
    char text[120];
    time.printTime(text, sizeof text);
    result.setString(text);
}

void callDateTimeToStr(T& result, BuiltinArguments a) {
    char text[oldTextSize];
    a[0].printOn(text, sizeof text);
    result.setString(text);
}

PhysDate dateOf(BuiltinArguments a) {
    return PhysDate(a[0].getNumber());
}

void callTimeOfDay(T& result, BuiltinArguments a) {
    result.setTime(dateOf(a).inqTime());
}

// A value that is a date already is passed on as it stands; others go through Date, which drops
// the time of day.
void callGetDate(T& result, BuiltinArguments a) {
    result.setDate(a[0].getKind() == T::kindDate ? a[0].getNumber()
                                                 : Date(a[0].getNumber()).inqValue());
}

// The accessor is a template argument, so each row gets its own callback without a written
// function. Its counting is handed on unaltered: 2024 comes out of "year" as 124.
template <int (PhysDate::*part)() const> void datePart(T& result, BuiltinArguments a) {
    result.setInteger((dateOf(a).*part)());
}

// The factor, seconds per minute, minutes per hour and hours per day, as a new list of reals.
void callTimeRepresentation(T& result, BuiltinArguments) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    double factor = 1;
    PhysTime::getTimeScale(hours, minutes, seconds, factor);
    auto* list = new List_1D(nullptr, List::copyMode, ldtList);
    list->setDataType(ldtReal);
    // The order is the reverse of getTimeScale's: for 24 hours, 60 minutes, 60 seconds and factor
    // 1, the rows hold 1, 60, 60, 24.
    const double parts[] = {factor, double(seconds), double(minutes), double(hours)};
    T value;
    for (std::int32_t row = 0; row < 4; ++row) {
        value.setNumber(T::kindReal, parts[row]);
        list->setCell(1, row + 1, value, false);
    }
    // The result takes over the new list, so nothing here deletes it.
    result.setOwnedObject(T::kindList, list, true);
}

using namespace BuiltinRows;

constexpr std::uint8_t timeToStrKinds[] = {kTime, kBoolean, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callTimeRepresentation, "timeRepresentation", both, kList, foldReadsState).describe("The factor, seconds per minute, minutes per hour and hours per day in force."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callStrToDateTime, "str_to_datetime", both, kDateTime, {kString}, foldConstant).describe("The date and time a text gives."),
    builtin(callStrToDate, "str_to_date", both, kDate, {kString}, foldConstant).describe("The date a text gives."),
    builtin(callStrToTime, "str_to_time", both, kTime, {kString}, foldConstant).describe("The duration a text \"[[[d:]h:]m:]s\" gives."),
    builtin(callTimeOfDay, "timeOfDay", both, kTime, {kDateTime}, foldConstant).describe("The time since midnight of a date and time."),
    builtin(datePart<&PhysDate::inqDayOfWeek>, "dayOfWeek", both, kInteger, {kDateTime}, foldConstant).describe("The day of the week, 0 for Sunday."),
    builtin(datePart<&PhysDate::inqDayOfYear>, "dayOfYear", both, kInteger, {kDateTime}, foldConstant).describe("The day of the year, 0 for 1 January."),
    builtin(datePart<&PhysDate::inqWeek>, "week", both, kInteger, {kDateTime}, foldConstant).describe("The week of the year whose week 1 holds 1 January."),
    builtin(datePart<&PhysDate::inqCalendarWeek>, "CalendarWeek", both, kInteger, {kDateTime}, foldConstant).describe("The ISO 8601 week of the year."),
    builtin(callGetDate, "getdate", both, kDate, {kDateTime}, foldConstant).describe("The date of a date and time."),
    builtin(datePart<&PhysDate::inqDay>, "day", both, kInteger, {kDateTime}, foldConstant).describe("The day of the month."),
    builtin(datePart<&PhysDate::inqMonth>, "month", both, kInteger, {kDateTime}, foldConstant).describe("The month, 1 to 12."),
    builtin(datePart<&PhysDate::inqYear>, "year", both, kInteger, {kDateTime}, foldConstant).describe("The year minus 1900."),
    builtin(callDateTimeToStr, "datetime_to_str", outdated, kString, {kDateTime}, foldReadsState).describe("The text of a date and time."),
};
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callTimeToStr, "time_to_str", both, kString, 1, 2, timeToStrKinds, foldConstant).describe("The time text of a duration, exact when asked."),
};
// clang-format on

} // namespace dates
} // namespace

// Collects up to four fields from the left and weighs them from the right once their number is
// known. On failure, seconds is left as it was. With the usual scale and factor 1, "-1:30:15.5"
// gives the fields 1, 30 and 15, then 0.5 + 15 + 1800 + 3600 = 5415.5, and the sign makes it
// -5415.5.
bool DateTimeBuiltins::parseTime(const char* text, double& seconds) {
    using namespace dates;
    const char* p = text ? text : "";
    while (*p && isBelowBlank(*p))
        ++p;
    bool negative = *p == '-';
    if (negative) {
        ++p;
        while (*p && isBelowBlank(*p))
            ++p;
    }
    double fields[mostFields] = {};
    int count = 0;
    // A field without digits counts as 0, so "1::30" is 3630 seconds and an empty or null text is
    // 0.
    while (true) {
        double field = 0;
        std::size_t digits = 0;
        for (; isDigit(*p); ++p, ++digits) {
            if (digits == longestField)
                return false;
            field = field * 10 + (*p - '0');
        }
        fields[count++] = field;
        if (*p != ':')
            break;
        // A fifth field would be written past the end of the array, so "1:2:3:4:5" stops here.
        if (count == mostFields)
            return false;
        ++p;
    }
    double fraction = 0;
    // Only the last field can have a fraction, as the point ends the fields. ".25" adds 2 * 0.1
    // and 5 * 0.01.
    if (*p == '.') {
        double scale = 1;
        for (++p; isDigit(*p); ++p) {
            scale /= 10;
            fraction += (*p - '0') * scale;
        }
    }
    while (*p && isBelowBlank(*p))
        ++p;
    // Anything left over makes the whole text invalid, as in "12 s" or "1.5:30".
    if (*p)
        return false;
    int hoursPerDay = 24;
    int minutesPerHour = 60;
    int secondsPerMinute = 60;
    double factor = 1;
    PhysTime::getTimeScale(hoursPerDay, minutesPerHour, secondsPerMinute, factor);
    // The fields count from the right: seconds, minutes, hours, days.
    const double units[mostFields] = {1.0, double(secondsPerMinute),
                                      double(secondsPerMinute) * minutesPerHour,
                                      double(secondsPerMinute) * minutesPerHour * hoursPerDay};
    double value = fraction;
    // "2:30" has count 2: i = 0 takes 30 times 1 and i = 1 takes 2 times 60, in all 150.
    for (int i = 0; i < count; ++i)
        value += fields[count - 1 - i] * units[i];
    value /= factor;
    // The sign waits until here because it covers all fields and the fraction; in "-0:30" the
    // first field, 0, could not carry it.
    seconds = negative ? -value : value;
    return true;
}

constinit const std::span<const BuiltinRow<0>> DateTimeBuiltins::rows0{dates::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> DateTimeBuiltins::rows1{dates::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> DateTimeBuiltins::rowsVar{dates::variadicRows};
