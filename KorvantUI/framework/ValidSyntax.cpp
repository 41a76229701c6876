/*
 * Judges a text against a set of rules and reports a code together with separate flags for syntax
 * and length. check picks one syntax path by the set, lets the range test run only on a valid
 * text, and lets the length and empty-text rules have the last word on the code. Floating-point
 * texts go through a state table, the other sets through a test per character. Nothing is stored
 * between calls; everything depends on the arguments and constant tables.
 */
#include "KorvantUI/framework/ValidSyntax.h"

#include "KorvantBase/TextConversion.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool isLetterOrBlank(char16_t character) {
    return character == u' ' || ValidSyntax::IsUnicodeLetter(character);
}

bool isLetterDigitOrBlank(char16_t character) {
    return isLetterOrBlank(character) || QChar::category(character) == QChar::Number_DecimalDigit;
}

// The rows stand in the order of the Set numbers, because row() uses the number as the index. A
// new set must take the same place in both. The boolean row lists each letter of "false" and
// "true" once; order is not checked by the characters.
constexpr std::array<ValidSyntax::SetRow, 15> setRows = {{
    {ValidSyntax::custom, nullptr, nullptr, 1012},
    {ValidSyntax::allCharacters, nullptr, nullptr, 1011},
    {ValidSyntax::lettersAndDigits, isLetterDigitOrBlank, nullptr, 1013},
    {ValidSyntax::letters, isLetterOrBlank, nullptr, 1193},
    {ValidSyntax::unsignedDecimal, nullptr, u"0123456789", 1194},
    {ValidSyntax::signedDecimal, nullptr, u"-+0123456789", 1195},
    {ValidSyntax::hexadecimal, nullptr, u"abcdefABCDEF0123456789", 1196},
    {ValidSyntax::octal, nullptr, u"01234567", 1197},
    {ValidSyntax::binary, nullptr, u"01", 1203},
    {ValidSyntax::floatingPoint, nullptr, u",0123456789+-.Ee", 1199},
    {ValidSyntax::time, nullptr, u",0123456789.:", 1200},
    {ValidSyntax::dateTime, nullptr, u" 0123456789.:/APMapm", 1201},
    {ValidSyntax::date, nullptr, u"0123456789./", 1202},
    {ValidSyntax::nonNegativeFloat, nullptr, u"0123456789+-.Ee", 1209},
    {ValidSyntax::boolean, nullptr, u"falsetru", 0},
}};

// What a character does to the reading of a number: the state it leads to, whether the same
// character is read again there, and the outcome so far.
struct FloatStep {
    // Index of the next row in floatSteps.
    int next;
    bool readAgain;
    // empty leaves the outcome reached so far as it is.
    ValidSyntax::Code code;
};

// The order is that of the columns in floatSteps, which are indexed by these values.
enum FloatClass { blank, sign, digit, point, comma, exponent, other };

FloatClass classOf(char16_t character) {
    switch (character) {
    case u' ':
    case u'\t':
        return blank;
    case u'+':
    case u'-':
        return sign;
    case u'.':
        return point;
    case u',':
        return comma;
    case u'E':
    case u'e':
        return exponent;
    default:
        return character >= u'0' && character <= u'9' ? digit : other;
    }
}

// The -1 is never used as an index, since checkFloat returns on invalid before it takes the next
// state.
constexpr FloatStep bad{-1, false, ValidSyntax::invalid};
constexpr FloatStep skip{0, false, ValidSyntax::empty};

// Rows: states 0 start, 1 integer part, 2 fraction, 3 after the exponent letter, 4 exponent.
// Columns: blank, sign, digit, point, comma (as the comma column when accepted), exponent,
// other. A comma that is not accepted is invalid in every state.
constexpr std::array<std::array<FloatStep, 7>, 5> floatSteps = {{
    {{skip,
      {1, false, ValidSyntax::incomplete},
      {1, true, ValidSyntax::incomplete},
      {2, false, ValidSyntax::incomplete},
      {2, false, ValidSyntax::incomplete},
      {3, false, ValidSyntax::incomplete},
      bad}},
    {{bad,
      bad,
      {1, false, ValidSyntax::valid},
      {2, false, ValidSyntax::valid},
      {2, false, ValidSyntax::valid},
      {3, false, ValidSyntax::incomplete},
      bad}},
    {{bad,
      bad,
      {2, false, ValidSyntax::valid},
      bad,
      bad,
      {3, false, ValidSyntax::incomplete},
      bad}},
    {{bad,
      {4, false, ValidSyntax::incomplete},
      {4, true, ValidSyntax::incomplete},
      bad,
      bad,
      bad,
      bad}},
    {{bad, bad, {4, false, ValidSyntax::valid}, bad, bad, bad, bad}},
}};

std::u16string_view skipLeading(std::u16string_view text, std::u16string_view skipped) {
    std::size_t first = text.find_first_not_of(skipped);
    return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

// Length of the run at the start made only of the given characters; the whole size when nothing
// else follows.
std::size_t leadingCount(std::u16string_view text, std::u16string_view characters) {
    std::size_t end = text.find_first_not_of(characters);
    return end == std::u16string_view::npos ? text.size() : end;
}

std::string narrow(std::u16string_view text) {
    return BaseDLL::toUtf8String(text);
}

// Leading zeros do not count towards the length: "0004294967296" is read as 4294967296, one above
// the unsigned limit. The length limit comes before the conversion, so strtoll never meets a
// number too long for it. A text of zeros alone leaves no digits, converts to 0 and is inside.
int decimalRange(std::u16string_view text, long long largest) {
    std::u16string_view digits = skipLeading(text, u"0-+ ");
    if (leadingCount(digits, u"-+0123456789") > 11)
        return 1;
    long long value = std::strtoll(narrow(digits).c_str(), nullptr, 10);
    if (value < 0)
        return -1;
    return value <= largest ? 0 : 1;
}

// Overflow shows as an infinite value: "1e999" gives 1. Underflow shows as a zero read from a text
// with a digit other than 0: "1e-400" gives -1, while "0.00" stays inside.
int floatRange(int set, std::u16string_view text) {
    std::string digits = narrow(skipLeading(text, u"0 "));
    char* rest = nullptr;
    double value = std::strtod(digits.c_str(), &rest);
    std::string unread(rest);
    std::transform(unread.begin(), unread.end(), unread.begin(), ::toupper);
    if (unread.find("INF") != std::string::npos || !std::isfinite(value))
        return 1;
    if (value != 0)
        return set == ValidSyntax::nonNegativeFloat && value < 0 ? -1 : 0;
    // Zero read from a text with a significant digit: too small to represent.
    return digits.find_first_of("123456789") == std::string::npos ? 0 : -1;
}

} // namespace

const ValidSyntax::SetRow* ValidSyntax::row(int set) {
    return set >= 0 && set < static_cast<int>(setRows.size()) ? &setRows[set] : nullptr;
}

// The first rule that applies decides: anyCharacter, then the test function, then the list. With a
// test set, the characters are not consulted.
bool ValidSyntax::Rules::accepts(char16_t character) const {
    if (anyCharacter)
        return true;
    if (test)
        return test(character);
    return characters.empty() || characters.find(character) != std::u16string::npos;
}

bool ValidSyntax::IsUnicodeLetter(char16_t character) {
    switch (QChar::category(character)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

// Trace of "1e5": the 1 moves from state 0 to 1 and is read again there, giving valid; the e leads
// to state 3, incomplete; the 5 moves to state 4 and is read again, giving valid. So "1e" stays
// incomplete, "5." is valid and "1.2." is invalid. A text of blanks alone ends as empty.
ValidSyntax::Code ValidSyntax::checkFloat(std::u16string_view text, bool acceptCommaAsPoint) {
    Code code = empty;
    int state = 0;
    for (std::size_t i = 0; i < text.size();) {
        FloatClass kind = classOf(text[i]);
        if (kind == comma && !acceptCommaAsPoint)
            return invalid;
        const FloatStep& step = floatSteps[state][kind];
        if (step.code == invalid)
            return invalid;
        if (step.code != empty)
            code = step.code;
        state = step.next;
        // Reading again ends after one extra round, because states 1 and 4 consume the digit that
        // led to them.
        if (!step.readAgain)
            ++i;
    }
    return code;
}

int ValidSyntax::checkRange(int set, std::u16string_view text) {
    switch (set) {
    case unsignedDecimal:
        return decimalRange(text, 4294967295LL);
    case hexadecimal:
        // Eight hexadecimal digits fill 32 bits, so a ninth after the leading zeros is too many:
        // "00FFFFFFFF" is inside, "100000000" above.
        return leadingCount(skipLeading(text, u"0 "), u"0123456789abcdefABCDEF") >= 9 ? 1 : 0;
    case octal: {
        std::u16string_view digits = skipLeading(text, u"0 ");
        std::size_t count = leadingCount(digits, u"01234567");
        if (count <= 10)
            return 0;
        // Eleven octal digits can exceed 32 bits. At equal length the comparison as text orders
        // like the numbers: 37777777777 is 4294967295, and "40000000000" is above it.
        return count > 11 || digits.substr(0, 11) > u"37777777777" ? 1 : 0;
    }
    case binary:
        return leadingCount(skipLeading(text, u"0 "), u"01") > 32 ? 1 : 0;
    case floatingPoint:
    case nonNegativeFloat:
        return floatRange(set, text);
    default:
        return decimalRange(text, 2147483647LL);
    }
}

int ValidSyntax::checkRange(int set, double value) {
    // Infinities of either sign and NaN count as above, whatever the set.
    if (!std::isfinite(value))
        return 1;
    switch (set) {
    case unsignedDecimal:
    case hexadecimal:
    case octal:
    case binary:
        return value > 4294967295.0 ? 1 : value < 0 ? -1 : 0;
    case nonNegativeFloat:
        return value < 0 ? -1 : 0;
    case floatingPoint:
        return 0;
    default:
        return value < -2147483648.0 ? -1 : value > 2147483647.0 ? 1 : 0;
    }
}

ValidSyntax::Result ValidSyntax::check(const Rules& rules, std::u16string_view text) {
    Code code = valid;
    // These sets do not consult the character rules or textTest; the state table alone decides,
    // and it answers empty for an empty text.
    if (rules.set == floatingPoint || rules.set == nonNegativeFloat) {
        code = checkFloat(text, rules.acceptCommaAsPoint);
    } else if (text.empty() && !rules.emptyValid) {
        code = invalid;
    } else if (!std::all_of(text.begin(), text.end(),
                            [&rules](char16_t c) { return rules.accepts(c); }) ||
               (rules.textTest && !text.empty() && !rules.textTest(text))) {
        code = invalid;
    } else if (rules.set == signedDecimal) {
        // A sign may stand only in front: "-" is incomplete because a digit can still follow,
        // "+-5" and "5-3" are invalid.
        std::u16string_view number = skipLeading(text, u" \t");
        if (number.size() == 1 && (number[0] == u'+' || number[0] == u'-'))
            code = incomplete;
        else if (number.size() > 1 && number.substr(1).find_first_of(u"+-") != number.npos)
            code = invalid;
    }
    if (rules.rangeChecking && code == valid && checkRange(rules.set, text) != 0)
        code = outOfRange;

    // Only valid and empty count as valid syntax here, so incomplete and outOfRange clear the flag
    // as well.
    Result result{code, code == valid || code == empty, true};
    int length = static_cast<int>(text.size());
    Code lengthCode = valid;
    if (rules.lengthCheck && length < rules.minimumLength)
        lengthCode = tooShort;
    else if (rules.lengthCheck && length > rules.maximumLength)
        lengthCode = tooLong;
    // A permitted empty text is exempt from the minimum length. Otherwise a length fault replaces
    // the code found so far, but validSyntax keeps the earlier finding.
    if (!text.empty() || !rules.emptyValid) {
        result.validLength = lengthCode == valid;
        if (!result.validLength && (result.validSyntax || rules.lengthCheck))
            result.code = lengthCode;
    }
    // An empty text can carry the code empty and still fail: under the default rules the code is
    // empty, but validLength is false, so valid() is false. With emptyValid set, it passes.
    if (text.empty()) {
        if (rules.minimumLength == 0 || rules.emptyValid)
            result.code = empty;
        if (!rules.emptyValid)
            result.validLength = false;
    }
    return result;
}
