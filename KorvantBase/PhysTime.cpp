/*
 * Formats a time value as day, hour, minute and second fields and parses such text back.
 * scale_seconds times the value gives seconds, and timeScale sets the field lengths, so both
 * formatters and the parser follow setTimeScale at once. Both formatters pass the absolute value
 * through splitTime and write the sign and fields with TextOut, one template serving narrow and
 * wide text; formatTime has four fixed decimals, formatExactTime up to 15 significant digits. The
 * functions that return a text pointer share one buffer for each character width, so the text must
 * be used before the next such call.
 */
#include "KorvantBase/PhysTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

double PhysTime::scale_seconds = 1.0;
bool PhysTime::printTimeFormatDisabled = false;

namespace {

// The lengths of the time format's fields.
struct TimeScale {
    int hoursPerDay = 24;
    int minutesPerHour = 60;
    int secondsPerMinute = 60;
} timeScale;

char narrowText[64];
char16_t wideText[64];

// Day counts from here on print as the overflow mark: their digits would not fit the
// 32-character buffers the time format promises to stay within.
constexpr double dayCountLimit = 1e15;
constexpr const char* overflowMark = "#Ovrfl#";

struct Split {
    double days; // integer part only
    int hours;
    int minutes;
    double seconds;
};

// With the carry, seconds that the four decimals would round up to a full minute count as the
// next minute instead.
Split splitTime(double a, bool carry) {
    // Expects a value of 0 or more, which callers ensure with fabs. A value that is not finite
    // comes back in days and seconds with the other fields 0.
    if (!std::isfinite(a))
        return Split{a, 0, 0, a};
    const double spm = timeScale.secondsPerMinute;
    const int minutesPerHour = timeScale.minutesPerHour;
    Split split{};
    split.seconds = std::fmod(a, spm);
    // 59.99996 seconds would print as 60.0000. Instead the seconds become 0, and adding 1 to a,
    // giving 60.99996, moves the minutes, hours and days computed below past the boundary.
    if (carry && split.seconds + 0.00005 >= spm) {
        split.seconds = 0;
        a += 1;
    }
    split.minutes = static_cast<int>(std::fmod(a / spm, minutesPerHour));
    split.hours = static_cast<int>(std::fmod(a / spm / minutesPerHour, timeScale.hoursPerDay));
    split.days = std::floor(a / spm / minutesPerHour / timeScale.hoursPerDay);
    return split;
}

// Writes ASCII text (and the infinity sign) into a narrow or wide buffer.
template <class Char> class TextOut {
public:
    explicit TextOut(Char* buffer) : out_(buffer) {}

    void put(char c) { *out_++ = static_cast<Char>(c); }
    void put(const char* text) {
        while (*text)
            put(*text++);
    }
    void putInfinity();
    // Digits are produced from the right and written in reverse; 7 with minDigits 2 gives 07, and
    // 0 still gives one digit.
    void putNumber(std::uint64_t number, int minDigits) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number || count < minDigits);
        while (count)
            put(digits[--count]);
    }
    void finish() { *out_ = 0; }

private:
    Char* out_;
};

template <> void TextOut<char>::putInfinity() {
    put("\xE2\x88\x9E");
}

template <> void TextOut<char16_t>::putInfinity() {
    *out_++ = u'\u221E';
}

// Not-a-number and infinities print the same in both formats.
template <class Char> bool printSpecial(double value, TextOut<Char>& out) {
    if (std::isnan(value)) {
        out.put("NaN");
    } else if (std::isinf(value)) {
        if (value < 0)
            out.put('-');
        out.putInfinity();
    } else {
        return false;
    }
    out.finish();
    return true;
}

template <class Char> void formatTime(double value, Char* buffer) {
    TextOut<Char> out(buffer);
    if (printSpecial(value, out))
        return;
    Split split = splitTime(std::fabs(PhysTime::scale_seconds * value), true);
    // Below the limit the days take at most 15 digits, so with sign, fields and decimals the text
    // is at most 30 characters.
    if (split.days >= dayCountLimit) {
        out.put(overflowMark);
        out.finish();
        return;
    }
    if (value < 0)
        out.put('-');
    // Rounds to ten-thousandths; the carry in splitTime keeps this from reaching a full minute.
    // 75.5 seconds leave 15.5, or 155000 ticks, and print as 1:15.5000.
    auto ticks = static_cast<std::uint64_t>(split.seconds * 10000 + 0.5);
    if (split.days > 0) {
        out.putNumber(static_cast<std::uint64_t>(split.days), 1);
        out.put(':');
        out.putNumber(split.hours, 2);
        out.put(':');
        out.putNumber(split.minutes, 2);
        out.put(':');
        out.putNumber(ticks / 10000, 2);
    } else if (split.hours > 0) {
        out.putNumber(split.hours, 1);
        out.put(':');
        out.putNumber(split.minutes, 2);
        out.put(':');
        out.putNumber(ticks / 10000, 2);
    } else if (split.minutes > 0) {
        out.putNumber(split.minutes, 1);
        out.put(':');
        out.putNumber(ticks / 10000, 2);
    } else {
        out.putNumber(ticks / 10000, 1);
    }
    out.put('.');
    out.putNumber(ticks % 10000, 4);
    out.finish();
}

// The exact format keeps up to 15 significant digits, so that a time that is shown and typed
// back in keeps its value.
template <class Char> void formatExactTime(double value, Char* buffer) {
    TextOut<Char> out(buffer);
    if (PhysTime::printTimeFormatDisabled) {
        char number[32];
        std::snprintf(number, sizeof number, "%.15g", value);
        out.put(number);
        out.finish();
        return;
    }
    if (printSpecial(value, out))
        return;
    double a = std::fabs(PhysTime::scale_seconds * value);
    if (a == 0) {
        out.put('0');
        out.finish();
        return;
    }
    Split split = splitTime(a, false);
    if (split.days >= dayCountLimit) {
        out.put(overflowMark);
        out.finish();
        return;
    }
    char integerPart[32];
    int integerDigits =
        a < 1 ? 0 : std::snprintf(integerPart, sizeof integerPart, "%.0f", std::floor(a));
    // 3661.5 has four integer digits, which leaves 11 decimals, and prints as 1:01:01.5 once
    // trailing zeros are dropped. However large the value, one decimal is considered.
    int decimals = std::max(1, 15 - integerDigits);

    // "SS.fffffffffffffff": seconds stay below 100, so two digits and fifteen decimals.
    char secondsText[40];
    std::snprintf(secondsText, sizeof secondsText, "%018.15f", split.seconds);
    int seconds = (secondsText[0] - '0') * 10 + (secondsText[1] - '0');
    char* fraction = secondsText + 3;
    auto days = static_cast<std::uint64_t>(split.days);
    int hours = split.hours;
    int minutes = split.minutes;
    // Round half up on the first dropped decimal and carry to the left, field by field.
    if (decimals < 15 && fraction[decimals] >= '5') {
        // A 59 followed by thirteen nines and a 6 keeps 13 decimals: all of them turn to 0, the
        // seconds reach 60 and wrap, and the result is 1:00.
        int i = decimals - 1;
        while (i >= 0 && fraction[i] == '9')
            fraction[i--] = '0';
        if (i >= 0)
            ++fraction[i];
        else if (++seconds >= timeScale.secondsPerMinute) {
            seconds = 0;
            if (++minutes >= timeScale.minutesPerHour) {
                minutes = 0;
                if (++hours >= timeScale.hoursPerDay) {
                    hours = 0;
                    ++days;
                }
            }
        }
    }
    while (decimals > 0 && fraction[decimals - 1] == '0')
        --decimals;

    if (value < 0)
        out.put('-');
    // Leading zero fields are dropped, but "M:SS" always remains.
    if (days > 0) {
        out.putNumber(days, 1);
        out.put(':');
        out.putNumber(hours, 2);
        out.put(':');
        out.putNumber(minutes, 2);
    } else if (hours > 0) {
        out.putNumber(hours, 1);
        out.put(':');
        out.putNumber(minutes, 2);
    } else {
        out.putNumber(minutes, 1);
    }
    out.put(':');
    out.putNumber(seconds, 2);
    if (decimals > 0) {
        out.put('.');
        for (int i = 0; i < decimals; ++i)
            out.put(fraction[i]);
    }
    out.finish();
}

bool isTimeTextCharacter(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
           c == ':';
}

// The last colon in [begin, end), or null.
const char* lastColon(const char* begin, const char* end) {
    for (const char* p = end; p != begin; --p)
        if (p[-1] == ':')
            return p - 1;
    return nullptr;
}

double parseTime(const char* text) {
    const char* start = text;
    while (std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    // The sign is taken off first so that it applies to the whole time: -1:30 gives -90, not -60 +
    // 30.
    bool negative = *start == '-';
    if (negative)
        ++start;
    // Colons count only within this unbroken run: in "5 at 10:30" the run is just 5, so the result
    // is 5 seconds before scaling.
    const char* runEnd = start;
    while (isTimeTextCharacter(*runEnd))
        ++runEnd;

    const double spm = timeScale.secondsPerMinute;
    const double sph = spm * timeScale.minutesPerHour;
    const double spd = sph * timeScale.hoursPerDay;
    double total = 0;
    const char* secondsColon = lastColon(start, runEnd);
    if (!secondsColon) {
        total = std::strtod(start, nullptr);
    } else {
        // Fields are found from the right, so a single colon separates minutes from seconds, and
        // hours and days are optional. strtol and strtod stop by themselves at the next colon.
        total = std::strtod(secondsColon + 1, nullptr);
        const char* minutesColon = lastColon(start, secondsColon);
        if (!minutesColon) {
            total += std::strtol(start, nullptr, 10) * spm;
        } else {
            total += std::strtol(minutesColon + 1, nullptr, 10) * spm;
            const char* hoursColon = lastColon(start, minutesColon);
            if (!hoursColon) {
                total += std::strtol(start, nullptr, 10) * sph;
            } else {
                total += std::strtol(hoursColon + 1, nullptr, 10) * sph;
                // Days are read as floating point, so they may exceed the range of long and may
                // have a fraction: 1.5:00:00:00 is 129600 seconds with the default lengths.
                total += std::strtod(start, nullptr) * spd;
            }
        }
    }
    // Undoes the multiplication in the formatters: with a scale of 60, 1:30 gives 90 / 60 = 1.5.
    total /= PhysTime::scale_seconds;
    return negative ? -total : total;
}

} // namespace

// The text must not be null; an empty text, or one such as abc with no number at its start, gives
// 0 and no error.
PhysTime::PhysTime(const char* text) : value_(parseTime(text)) {}

Object* PhysTime::copy() const {
    return new PhysTime(*this);
}

void PhysTime::printOn1(std::ostream& out) const {
    char text[32];
    printTime_(text);
    out << text;
}

void PhysTime::printOn2(char* buffer, std::size_t size) const {
    printTime(buffer, size);
}

void PhysTime::printTime(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    char text[32];
    printTime_(text);
    std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// Writes without a bound: the buffer must hold 32 characters.
void PhysTime::printTime_(char* buffer) const {
    formatTime(value_, buffer);
}

void PhysTime::printTime_(char16_t* buffer) const {
    formatTime(value_, buffer);
}

const char* PhysTime::getTimeString() const {
    printTime_(narrowText);
    return narrowText;
}

const char16_t* PhysTime::getTimeStringW() const {
    printTime_(wideText);
    return wideText;
}

const char* PhysTime::printExactTime() const {
    formatExactTime(value_, narrowText);
    return narrowText;
}

const char16_t* PhysTime::printExactTimeW() const {
    formatExactTime(value_, wideText);
    return wideText;
}

void PhysTime::getDHMSC(int& days, int& hours, int& minutes, double& seconds) const {
    // The sign is lost here, so callers that need it must ask the value itself. Seconds just below
    // a full minute are carried as in the printed text.
    Split split = splitTime(std::fabs(scale_seconds * value_), true);
    // Days beyond the int range, and not-a-number, which fails the comparison, give -1.
    days =
        split.days <= std::numeric_limits<std::int32_t>::max() ? static_cast<int>(split.days) : -1;
    hours = split.hours;
    minutes = split.minutes;
    seconds = split.seconds;
}

void PhysTime::setTimeScale(int hoursPerDay, int minutesPerHour, int secondsPerMinute,
                            double scale) {
    // The upper bound keeps the hour, minute and second fields within two digits, 0 to 99, which
    // formatExactTime and the buffer sizes rely on.
    auto inRange = [](int count) { return count >= 2 && count <= 100; };
    // Written as a negation so that a not-a-number scale is refused too. One bad argument leaves
    // all four settings unchanged.
    if (!(scale > 0 && scale <= 86400) || !inRange(hoursPerDay) || !inRange(minutesPerHour) ||
        !inRange(secondsPerMinute))
        return;
    timeScale = TimeScale{hoursPerDay, minutesPerHour, secondsPerMinute};
    scale_seconds = scale;
}

void PhysTime::getTimeScale(int& hoursPerDay, int& minutesPerHour, int& secondsPerMinute,
                            double& scale) {
    hoursPerDay = timeScale.hoursPerDay;
    minutesPerHour = timeScale.minutesPerHour;
    secondsPerMinute = timeScale.secondsPerMinute;
    scale = scale_seconds;
}
