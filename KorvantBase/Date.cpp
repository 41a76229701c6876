#include "KorvantBase/Date.h"

#include <ostream>

namespace {

double midnightOf(double value) {
    return PhysDate(value).inqDate();
}

} // namespace

Date::Date() : PhysDate(midnightOf(0)) {}

Date::Date(double value) : PhysDate(midnightOf(value)) {}

Date::Date(int day, int month, int yearsSince1900) {
    mkTime(dtStruct{0, 0, 0, day, month, yearsSince1900 + 1900}, value_);
}

Date::Date(const char* text) {
    setToString(text);
}

PhysDate& Date::operator=(double value) {
    value_ = midnightOf(value);
    return *this;
}

Object* Date::copy() const {
    return new Date(*this);
}

void Date::printOn1(std::ostream& out) const {
    char text[40];
    printOnAbs(text, false, sizeof text);
    out << text;
}

void Date::printOn2(char* buffer, std::size_t size) const {
    printOnAbs(buffer, false, size);
}

bool Date::setToString(const char* text) {
    bool valid = isValidString(text);
    value_ = valid ? dtValue : 0;
    return valid;
}

bool Date::isValidString(const char* text) {
    return stringToDateTime(text) && dtStr.hour == 0 && dtStr.minute == 0 && dtStr.seconds == 0 &&
           isValidAbsDate();
}
