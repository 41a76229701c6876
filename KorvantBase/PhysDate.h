// A date or date-time: seconds from 00:00 on 1 January of the base year, in standard time
// (during daylight saving the stored value is one hour less than the clock reading). Holds the
// calendar and the process-wide date settings: base year, date format, daylight-saving rule and
// the correction of dates read from files written under other settings.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/Object.h"

#include <cstddef>
#include <cstdint>

class KORVANT_BASE_API PhysDate : public Object {
public:
    // Broken-down time.
    struct dtStruct {
        double seconds;
        std::int32_t minute;
        std::int32_t hour;
        std::int32_t day;   // 1 to 31
        std::int32_t month; // 1 to 12
        std::int32_t year;  // full year
    };

    enum DateFormat : int {
        YearMonthDay12Hour = 0, // 2024/01/31 01:30:00.0000 p.m.
        YearMonthDay24Hour = 1, // 2024/01/31 13:30:00.0000
        DayMonthYear24Hour = 2, // 31.01.2024 13:30:00.0000
    };

    // Start and end of daylight saving, in the order models store it: month 1 to 12; week 1 to
    // 5 for the n-th occurrence of the weekday, -1 for the last (-2 the one before, at the
    // end); weekday 0 (Sunday) to 6; hour 0 to 24. The end hour is a daylight clock reading.
    // In a file, a start month of 0 means the file had no daylight saving.
    struct DayLightRule {
        std::int8_t monthFrom;
        std::int8_t weekFrom;
        std::int8_t dayFrom;
        std::int8_t hourFrom;
        std::int8_t monthTo;
        std::int8_t weekTo;
        std::int8_t dayTo;
        std::int8_t hourTo;
        bool operator==(const DayLightRule&) const = default;
    };

    static std::int32_t baseYear;
    static DateFormat dateFormat;
    static bool withDayLight;
    static std::int8_t dlMonthFrom, dlWeekFrom, dlDayFrom, dlHourFrom;
    static std::int8_t dlMonthTo, dlWeekTo, dlDayTo, dlHourTo;
    // Added to every date read from a file with another base year.
    static double diskRunningDayOffset;
    static bool mustAdjustReadDaylight;
    // The broken-down time the conversions return; valid until the next conversion.
    static dtStruct dtStr;
    // The value of the last successful parse.
    static double dtValue;

    PhysDate() = default;
    PhysDate(const PhysDate&) = default;
    PhysDate(double value) : value_(value) {}

    double inqValue() const { return value_; }
    void setValue(double value) { value_ = value; }
    operator double() const { return value_; }

    void printOn1(std::ostream& out) const override;
    void printOn2(char* buffer, std::size_t size) const override;
    using Object::printOn2;
    virtual PhysDate& operator=(double value);
    // Year (full), month and day of value + offset.
    virtual void inqShiftDate(double offset, int& year, int& month, int& day) const;
    // Time of day of value + offset, whole seconds; a null pointer is skipped.
    virtual void inqShiftTime(double offset, int* hour, int* minute, int* second) const;

    // The calendar of the clock reading.
    int inqYear() const; // years since 1900
    int inqMonth() const;
    int inqDay() const;
    int inqDayOfWeek() const; // 0 Sunday
    int inqDayOfYear() const; // 0 for 1 January
    // Weeks run Monday to Sunday; week 1 from 1 January to the first Sunday.
    int inqWeek() const;
    // ISO 8601.
    int inqCalendarWeek() const;
    // Seconds since midnight.
    double inqTime() const;
    // The stored value of the midnight that starts the day.
    double inqDate() const;

    // The date, with the time of day when asked, in the current date format; cut to the
    // buffer's size, 40 characters always suffice.
    void printOnAbs(char* buffer, bool withTime, std::size_t size) const;

    static bool isLeapYear(int year);
    static int inqDaysOfYear(int year);
    // month counted from 0 for January; 0 for a month outside the year.
    static int inqDaysOfMonth(int year, int month);
    // The stored value of a broken-down clock reading.
    static void mkTime(const dtStruct& time, double& value);
    // The clock reading of a stored value, in dtStr.
    static const dtStruct& mkTmStruct(double value);
    // The midnight of the day of value + 4000 s: a value shortly before midnight counts as the
    // next day.
    static void makeDate_adjustDaylightSaving(double& value);

    // Accepted from 1970 to 2099; stored values are not converted.
    static void setBaseYear(int year);
    static int getBaseYear() { return baseYear; }
    static void setDateFormat(DateFormat format) { dateFormat = format; }
    static DateFormat getDateFormat() { return dateFormat; }
    // True when a rule was installed, or (flag false) when daylight saving was on; an invalid
    // rule switches daylight saving off.
    static bool setDayLight(bool on, const DayLightRule& rule);
    static void getDayLight(DayLightRule& rule);
    static bool isDayLightSaving() { return withDayLight; }
    static double inqDTValue() { return dtValue; }
    static void setDTValue(double value) { dtValue = value; }
    void setDTValueToValue() { value_ = dtValue; }

    // Reading a file written under another base year or daylight-saving rule: set before its
    // dates are read (rule null when the file stores none), reset afterwards.
    static void setObjFileBaseYear(int fileBaseYear, const DayLightRule* fileRule);
    static double readFromDisk(double value);
    static void resetObjFileBaseYear();

    // Keeps the correction of dates read from files as it stands and puts it back when it ends,
    // however the reading ends: a file or a block with a base year of its own corrects its own
    // dates only, never those read after it. Given the file's base year and rule, it sets their
    // correction for its length.
    class KORVANT_BASE_API DiskCorrectionScope {
    public:
        DiskCorrectionScope();
        DiskCorrectionScope(int fileBaseYear, const DayLightRule* fileRule);
        ~DiskCorrectionScope();
        DiskCorrectionScope(const DiskCorrectionScope&) = delete;
        DiskCorrectionScope& operator=(const DiskCorrectionScope&) = delete;

    private:
        double offset_;
        bool adjustDaylight_;
        int mode_;
        DayLightRule fileRule_;
    };

protected:
    // Parses into dtStr: "d.m.y" or "y/m/d", optionally " h:m[:s[ am|pm]]".
    static bool stringToDateTime(const char* text);
    // Validates dtStr (expanding a two-digit year) and sets dtValue.
    static bool isValidAbsDate();
    // Validates a date, expanding a two-digit year in place.
    static bool isValidAbsDate(dtStruct& time);
    // Splits a stored value into dtStr, without daylight saving.
    static void valueToStruct(double value);
    static int getYearDay(const dtStruct& time);
    static int getWeekDay(const dtStruct& time);
    // Whether a value lies in the daylight-saving window of the year, ends included.
    static bool isDayLightTime(int year, double value);
    static double adjustDaylightFromDisk(double value);
    // Within 2147483647 days of the base date either way; anything else prints as overflow.
    static bool isPrintable(double value);

    double value_ = 0;
};
