// A date with time of day.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysDate.h"

#include <cstddef>

class KORVANT_BASE_API DateTime : public PhysDate {
public:
    DateTime() = default;
    DateTime(const DateTime&) = default;
    DateTime(double value) : PhysDate(value) {}
    // A date text with or without time of day; 0 when the text is none.
    explicit DateTime(const char* text);

    DateTime& operator=(const DateTime&) = default;
    using PhysDate::operator=;
    bool operator==(const DateTime& other) const { return value_ == other.value_; }
    bool operator!=(const DateTime& other) const { return value_ != other.value_; }

    Object* copy() const override;
    void printOn1(std::ostream& out) const override;
    void printOn2(char* buffer, std::size_t size) const override;
    using PhysDate::printOn2;

    // Stores the date-time and answers true, or stores 0 and answers false.
    bool setToString(const char* text);
    static bool isValidString(const char* text);

    // "Mon, " and the date-time text, cut to the buffer's size in units; the weekday name is
    // the user's locale's.
    void printWithWeekday(char16_t* buffer, std::size_t size) const;
};
