// A date without time of day: always the stored value of a midnight.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysDate.h"

class KORVANT_BASE_API Date : public PhysDate {
public:
    // The base date.
    Date();
    Date(const Date&) = default;
    // The midnight that starts the value's day.
    Date(double value);
    // Not validated: day 31 of February is the third or second of March.
    Date(int day, int month, int yearsSince1900);
    // A date text without time of day; 0 when the text is none.
    explicit Date(const char* text);

    Date& operator=(const Date&) = default;
    PhysDate& operator=(double value) override;

    Object* copy() const override;
    void printOn1(std::ostream& out) const override;
    void printOn2(char* buffer, std::size_t size) const override;
    using PhysDate::printOn2;

    // Stores the date and answers true, or stores 0 and answers false.
    bool setToString(const char* text);
    static bool isValidString(const char* text);
};
