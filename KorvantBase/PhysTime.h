// A time in seconds, printed and read in the day-hour-minute-second format whose lengths
// (hours per day, minutes per hour, seconds per minute) and scale are process-wide settings.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/Object.h"

#include <cstddef>

class KORVANT_BASE_API PhysTime : public Object {
public:
    // Applied to a time before it is split into days, hours, minutes and seconds.
    static double scale_seconds;
    // The exact format then gives the plain number.
    static bool printTimeFormatDisabled;

    PhysTime() = default;
    PhysTime(const PhysTime&) = default;
    PhysTime(double seconds) : value_(seconds) {}
    // "[-][[[days:]hours:]minutes:]seconds" or a plain number of seconds.
    explicit PhysTime(const char* text);

    operator double() const { return value_; }
    PhysTime& operator=(const PhysTime& other) {
        value_ = other.value_;
        return *this;
    }
    PhysTime& operator=(double seconds) {
        value_ = seconds;
        return *this;
    }
    PhysTime& operator+=(double seconds) {
        value_ += seconds;
        return *this;
    }
    PhysTime& operator+=(const PhysTime& other) { return *this += other.value_; }
    PhysTime& operator-=(double seconds) {
        value_ -= seconds;
        return *this;
    }
    PhysTime& operator-=(const PhysTime& other) { return *this -= other.value_; }

    Object* copy() const override;
    void printOn1(std::ostream& out) const override;
    void printOn2(char* buffer, std::size_t size) const override;
    using Object::printOn2;

    // The time format, cut to the buffer's size; 32 characters always suffice.
    void printTime(char* buffer, std::size_t size) const;
    // The time format and the exact format in a buffer shared per width: valid until the next
    // call of any of these that uses the same width.
    const char* getTimeString() const;
    const char16_t* getTimeStringW() const;
    const char* printExactTime() const;
    const char16_t* printExactTimeW() const;
    // The split that the time format shows; days beyond the 32-bit range become -1.
    void getDHMSC(int& days, int& hours, int& minutes, double& seconds) const;

    // Ignored unless 0 < scale <= 86400 and each count lies from 2 to 100.
    static void setTimeScale(int hoursPerDay, int minutesPerHour, int secondsPerMinute,
                             double scale);
    static void getTimeScale(int& hoursPerDay, int& minutesPerHour, int& secondsPerMinute,
                             double& scale);
    static void disablePrintingInTimeFormat(bool disabled) { printTimeFormatDisabled = disabled; }

protected:
    // The time format into a buffer of at least 32 units.
    void printTime_(char* buffer) const;
    void printTime_(char16_t* buffer) const;

private:
    double value_ = 0;
};
