#include "KorvantBase/DateTime.h"

#include "KorvantBase/TextConversion.h"
#include "platform/locale/UserLocale.h"

#include <array>
#include <ostream>
#include <string>

namespace {

// Copies up to the terminator or until one unit is left for it; answers the end.
char16_t* copyCut(const char* text, char16_t* out, char16_t* last) {
    while (*text && out != last)
        *out++ = static_cast<unsigned char>(*text++);
    *out = u'\0';
    return out;
}

char16_t* copyCut(const char16_t* text, char16_t* out, char16_t* last) {
    while (*text && out != last)
        *out++ = *text++;
    *out = u'\0';
    return out;
}

// Fetched from the locale once and kept for the process.
const std::array<std::u16string, 7>& weekdayNames() {
    static const std::array<std::u16string, 7> names = [] {
        std::array<std::u16string, 7> wide;
        std::array<std::string, 7> narrow = platform::abbreviatedWeekdayNames();
        for (std::size_t day = 0; day < wide.size(); ++day)
            wide[day] = BaseDLL::ConvertToUnicode(narrow[day].c_str());
        return wide;
    }();
    return names;
}

} // namespace

DateTime::DateTime(const char* text) {
    setToString(text);
}

Object* DateTime::copy() const {
    return new DateTime(*this);
}

void DateTime::printOn1(std::ostream& out) const {
    char text[40];
    printOnAbs(text, true, sizeof text);
    out << text;
}

void DateTime::printOn2(char* buffer, std::size_t size) const {
    printOnAbs(buffer, true, size);
}

bool DateTime::setToString(const char* text) {
    bool valid = isValidString(text);
    value_ = valid ? dtValue : 0;
    return valid;
}

bool DateTime::isValidString(const char* text) {
    return stringToDateTime(text) && isValidAbsDate();
}

void DateTime::printWithWeekday(char16_t* buffer, std::size_t size) const {
    if (size == 0)
        return;
    char16_t* last = buffer + size - 1;
    if (!isPrintable(value_)) {
        copyCut("#Overflow#", buffer, last);
        return;
    }
    char16_t* out = copyCut(weekdayNames()[inqDayOfWeek()].c_str(), buffer, last);
    out = copyCut(", ", out, last);
    char text[40];
    printOnAbs(text, true, sizeof text);
    copyCut(text, out, last);
}
