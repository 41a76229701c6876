/*
 * Reads and formats numbers with a full stop as the decimal mark. The guard changes LC_NUMERIC of
 * the C runtime for a scope, the stream functions give a single stream the classic numeric facets,
 * and the two readers parse ASCII characters by hand and so need neither. As setlocale acts on the
 * whole process, nested guards must be destroyed in reverse order, or an outdated category is put
 * back.
 */
#include "Meshvert/frontend/NumericLocale.h"

#include "Meshvert/AsciiChars.h"

#include <clocale>
#include <cstring>
#include <limits>
#include <locale>
#include <stdexcept>

namespace meshvert {

namespace {

// The value of c as a digit of any base up to 36, or 36 when it is none.
int digitValue(char c) {
    if (isAsciiDigit(c))
        return c - '0';
    if (isAsciiLower(c))
        return c - 'a' + 10;
    if (isAsciiUpper(c))
        return c - 'A' + 10;
    // 36 is at or above every base allowed, so the digit loop in readUnsigned ends here, also at
    // the terminating zero.
    return 36;
}

// Two halves of nine digits each: 999999999 still fits 32 bits, so readDecimal can gather both in
// std::uint32_t.
constexpr int maxDigitsUsed = 18;
constexpr int maxExponent = 511;
// Entry i is ten to the power 2^i; the nine entries match the nine bits of maxExponent.
constexpr double powersOfTen[] = {10.0, 100.0, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};

} // namespace

NumericLocaleGuard::NumericLocaleGuard(const char* name) {
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) {
        // The name is copied because a later setlocale call may overwrite the returned string. One
        // too long is refused before the category changes, since the destructor does not run when
        // the constructor throws.
        if (std::strlen(current) >= sizeof saved_)
            throw std::runtime_error("");
        std::strncpy(saved_, current, sizeof saved_ - 1);
    }
    std::setlocale(LC_NUMERIC, name ? name : "C");
}

NumericLocaleGuard::~NumericLocaleGuard() {
    // Empty when the current category could not be read; then there is nothing to put back.
    if (saved_[0] != '\0')
        std::setlocale(LC_NUMERIC, saved_);
}

void imbueClassicNumeric(std::ios_base& stream) {
    stream.imbue(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

void applyPrintfFormat(std::ostream& stream, const char* format, bool integral) {
    imbueClassicNumeric(stream);
    std::ios_base::fmtflags flags = stream.flags();
    if (!format) {
        if (!integral) {
            flags &= ~std::ios_base::scientific;
            flags |= std::ios_base::fixed;
        }
        stream.flags(flags);
        return;
    }
    int number = 0;
    bool accumulated = false;
    bool point = false;
    bool minus = false;
    // Example "%08.3f": the percent sign matches no branch, 0 sets the fill, 8 is gathered and
    // becomes the width at the point, 3 becomes the precision at the f, which also selects fixed
    // and ends the loop.
    for (const char* p = format; *p; ++p) {
        const char c = *p;
        if (c == '#') {
            if (integral)
                flags |= std::ios_base::showbase;
        } else if (c == '+') {
            flags |= std::ios_base::showpos;
        } else if (c == '-') {
            if (!accumulated && !point) {
                flags |= std::ios_base::left;
                minus = true;
            }
        } else if (c == '0' && !accumulated && !point && !minus) {
            // Only a zero ahead of the width is the fill flag; in "%10d" the 1 has set
            // accumulated, so the zero is a digit.
            stream.fill('0');
        } else if (isAsciiDigit(c)) {
            // A width beyond any stream's reach is not accumulated further.
            if (number < std::numeric_limits<int>::max() / 10 - 9)
                number = number * 10 + (c - '0');
            accumulated = true;
        } else if (c == '.') {
            if (point)
                return;
            if (number > 0)
                stream.width(number);
            number = 0;
            accumulated = false;
            point = true;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (number > 0) {
                if (point && !integral)
                    stream.precision(number);
                else if (!point)
                    stream.width(number);
            }
            const char lower = static_cast<char>(c | 0x20);
            if (lower == 'x' || lower == 'p')
                flags |= std::ios_base::hex;
            else if (lower == 'o')
                flags |= std::ios_base::oct;
            else if (lower == 'e' || lower == 'g')
                flags |= std::ios_base::scientific;
            else if (lower == 'f')
                flags |= std::ios_base::fixed;
            if (c >= 'A' && c <= 'Z')
                flags |= std::ios_base::uppercase;
            break;
        }
    }
    stream.flags(flags);
}

double readDecimal(const char* s, char** end) {
    const char* p = s;
    while (isAsciiSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    // Leading zeros carry no digits of the value: skipped, they only move the point, so that
    // a long run of them cannot use up the digits that count.
    char used[maxDigitsUsed];
    int usedCount = 0;
    int digits = 0;
    int pointPosition = 0;
    bool anyDigit = false;
    bool point = false;
    for (;; ++p) {
        if (isAsciiDigit(*p)) {
            anyDigit = true;
            if (*p == '0' && digits == 0) {
                if (point)
                    --pointPosition;
                continue;
            }
            // Digits after the eighteenth are dropped but still counted, so that before the point
            // they raise the exponent: twenty digits use 18 and leave exponent 2.
            if (usedCount < maxDigitsUsed)
                used[usedCount++] = *p;
            ++digits;
            if (!point)
                ++pointPosition;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        if (end)
            *end = const_cast<char*>(s);
        return 0.0;
    }
    // The used digits, read as a whole number, need this shift. "0.00125" uses 125 with
    // pointPosition -2, so the exponent is -5 and the result 125 / 1e5.
    int exponent = pointPosition - usedCount;
    // The digits used beyond the last nine form the high part.
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    for (int i = 0; i < usedCount; ++i) {
        if (i < usedCount - 9)
            high = high * 10 + static_cast<std::uint32_t>(used[i] - '0');
        else
            low = low * 10 + static_cast<std::uint32_t>(used[i] - '0');
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool exponentNegative = false;
        if (*p == '-' || *p == '+')
            exponentNegative = *p++ == '-';
        int written = 0;
        while (isAsciiDigit(*p) && written < maxExponent)
            written = written * 10 + (*p++ - '0');
        exponent += exponentNegative ? -written : written;
    }
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude > maxExponent)
        magnitude = maxExponent;
    double scale = 1.0;
    // Each set bit multiplies in one table entry: 5 is binary 101, giving 10 * 1e4.
    for (int bit = 0; bit < 9; ++bit)
        if (magnitude & (1 << bit))
            scale *= powersOfTen[bit];
    double fraction = 1e9 * high + low;
    fraction = exponent < 0 ? fraction / scale : fraction * scale;
    if (end)
        *end = const_cast<char*>(p);
    return negative ? -fraction : fraction;
}

std::uint64_t readUnsigned(const char* s, char** end, int base) {
    if (!s || base < 0 || base == 1 || base > 36)
        throw std::invalid_argument("");
    const char* p = s;
    while (isAsciiSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = *p == '0' ? 8 : 10;
    }
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    bool overflow = false;
    bool anyDigit = false;
    for (; digitValue(*p) < base; ++p) {
        anyDigit = true;
        const auto digit = static_cast<std::uint64_t>(digitValue(*p));
        // Digits after an overflow are still passed over, so end lands behind the whole number.
        if (overflow)
            continue;
        // Tested before multiplying, as value * base + digit could already have wrapped. For base
        // 10, value may be at most (largest - digit) / 10.
        if (value > (largest - digit) / static_cast<std::uint64_t>(base))
            overflow = true;
        else
            value = value * static_cast<std::uint64_t>(base) + digit;
    }
    if (end)
        *end = const_cast<char*>(anyDigit ? p : s);
    if (overflow)
        return negative ? (std::uint64_t{1} << 63) + 1 : largest;
    // Unsigned negation wraps as in strtoull: "-1" gives the largest value.
    return negative ? 0 - value : value;
}

} // namespace meshvert
