// Cells as text, text as cells, formula cells and searches over cells.
#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/locale/CharacterClass.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Value = TransientObject;

// Null until setFormulaEvaluator is called; until then evaluateFormula answers an error text
// instead of a result.
List::FormulaEvaluator formulaEvaluator = nullptr;

// Texts that the operations answer live here until the next call of the same operation.
std::string displayBuffer;
std::string conversionBuffer;
// Apart from displayBuffer, because getCellText fills this one from the text that cellDisplayText
// answers.
std::string cellTextBuffer;

// Room for a number in plain notation: the greatest double has 309 digits before the point, so
// with sign, point and the six decimals of "%f" it takes 317 characters.
constexpr std::size_t maxPrintedNumber = 512;
constexpr const char* formatErrorSuffix = " : ERROR FORMAT!";
constexpr const char* notEvaluatedMessage = "formulas cannot be evaluated yet";
constexpr std::uint32_t wrongCellTypeMessage = 8541;
constexpr std::uint32_t columnIndexTypeMessage = 8162;
constexpr std::uint32_t columnTypeMessage = 8163;

// Relies on the order of the value kinds: the ones up to kindDateTime hold a number, and
// kindMagnitude is left out. A new kind placed in that stretch would count as a number here.
bool isNumericKind(std::uint8_t kind) {
    return kind <= Value::kindDateTime && kind != Value::kindMagnitude;
}

bool isUnitKind(std::uint8_t kind) {
    return kind == Value::kindLength || kind == Value::kindWeight || kind == Value::kindSpeed ||
           kind == Value::kindAcceleration;
}

// An integer is read through its own getter, the other kinds as a double. The value must be of a
// numeric kind, which the callers check with isNumericKind first.
double numberOf(const Value& value) {
    return value.getKind() == Value::kindInteger ? value.getInteger() : value.getNumber();
}

// A station's production element, or the view of one of its places.
bool isProductionElement(const TolvaneObject& object) {
    if (object.isKindOf(ProdElement::Class()))
        return true;
    // A view counts only while it has an element behind it.
    return object.isKindOf(VirtualProdElement::Class()) &&
           static_cast<const VirtualProdElement&>(object).element();
}

// Null counts as the empty text, so two nulls are equal.
bool equalNoCase(const char* a, const char* b) {
    return compareNamesNoCase(a ? a : "", b ? b : "") == 0;
}

// A string column's format string may list the values it allows, separated by ";".
bool hasAlternatives(const char* formatString) {
    return formatString && std::strchr(formatString, ';');
}

// Whether the text is one of the ";"-separated alternatives (without letter case); the last one
// counts only when it is not empty.
bool isAlternative(const char* formatString, const char* text) {
    // The format string must not be null; callers ask hasAlternatives first. With "red;green;" the
    // piece after the last ";" is empty and does not count, while "red;;green" does allow an empty
    // text.
    std::string_view alternatives = formatString;
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = alternatives.find(';', begin);
        bool last = end == std::string_view::npos;
        std::string alternative(
            alternatives.substr(begin, last ? std::string_view::npos : end - begin));
        // The first match ends the search. An empty piece is skipped just when it is the last one.
        if ((!last || !alternative.empty()) && equalNoCase(alternative.c_str(), text))
            return true;
        if (last)
            return false;
        begin = end + 1;
    }
}

// The column format string as the parser reads it.
struct ParsedFormat {
    bool signAllowed = true;
    bool exponentAllowed = true;
    int width = 0;
    int decimals = 0;
    const char* mask = nullptr; // a text whose length is the width
};

// Reads at most nine digits; more would be no width that any cell can show.
int readCount(const char*& p) {
    int value = 0;
    int digits = 0;
    // Nine digits stay below the 32-bit limit, so value cannot overflow. Further digits are still
    // stepped over, so that p ends at the first character that is no digit: "1234567890." gives
    // 123456789 and stops at the point.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        if (++digits <= 9)
            value = value * 10 + (*p - '0');
    return value;
}

// Splits a format string into sign, width, decimals or mask. "-8.2" allows a sign and gives width
// 8 with 2 decimals; "UNN" is a mask of width 3. Null, an empty text and "color" keep the
// defaults: sign and exponent allowed, no limits.
ParsedFormat parseFormat(const char* text) {
    ParsedFormat format;
    if (!text || !*text || compareNamesNoCase(text, "color") == 0)
        return format;
    const char* p = text;
    // Once there is a format, a negative number needs its leading "-"; with "8.2" the number
    // parsers refuse a minus sign.
    format.signAllowed = *p == '-';
    if (format.signAllowed)
        ++p;
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        format.width = readCount(p);
        if (*p == '.') {
            ++p;
            format.decimals = readCount(p);
        }
    } else {
        // The mask points into the caller's format string, so a ParsedFormat must not outlive that
        // string.
        format.mask = p;
        format.width = utf8Length(p);
    }
    // An exponent would get round the digit limits, so it is allowed only where no width is set.
    format.exponentAllowed = format.width == 0;
    return format;
}

// Hands the result a new ErrorString made from the typed text and the kind of error, so that the
// cell still shows what was entered.
void setErrorCell(Value& result, const char* text, ErrorString::Kind kind) {
    result.setOwnedObject(Value::kindErrorCell, new ErrorString(text, kind), true);
}

// Answers a pointer into the same text, past spaces and tabs; on a text of blanks it points at the
// closing null.
const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// One UTF-8 character; malformed bytes stand for themselves.
char32_t decodeUtf8(const char*& p) {
    auto byte = static_cast<unsigned char>(*p++);
    // The lead byte tells how many bytes follow, and the shifted 0x3F keeps its payload bits. For
    // 0xC3 0xA4 one byte follows: 0x03 shifted by six bits plus 0x24 gives code 0xE4.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        auto next = static_cast<unsigned char>(*p);
        // The closing null is no continuation byte either, so a sequence cut off at the end of the
        // text does not read beyond it.
        if ((next & 0xC0) != 0x80)
            return byte;
        code = (code << 6) | (next & 0x3F);
        ++p;
    }
    return code;
}

// Decides one character against one mask letter. Mask characters without a case of their own
// accept every character.
bool maskAccepts(char maskChar, char32_t code) {
    switch (maskChar) {
    case 'A':
        return platform::isLetter(code);
    case 'U':
        return platform::isLetter(code) && platform::isUpperCaseLetter(code);
    case 'C':
        return platform::isDecimalDigit(code) ||
               (platform::isLetter(code) && platform::isUpperCaseLetter(code));
    case 'L':
        return platform::isLetter(code) || platform::isDecimalDigit(code);
    case 'N':
        return platform::isDecimalDigit(code);
    case 'I':
        // The range test must come before the cast: a code above 0xFFFF would lose its high bits
        // and could pass for a name character.
        return code <= 0xFFFF && isNameCharCode(static_cast<std::uint16_t>(code));
    default:
        return true;
    }
}

// The integer parser of integer cells; the error kind, or -1 when the value is set.
int parseInteger(const char* text, const ParsedFormat& format, std::int32_t& out) {
    // The steps are blanks, sign, digits, then an optional point with zeros. Text that does not
    // read so is a data type error; a number that reads well but is too long or too large is a
    // format error.
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '-') {
        if (!format.signAllowed)
            return ErrorString::dataType;
        negative = true;
        ++p;
    }
    int digits = 0;
    std::int64_t value = 0;
    bool overflow = false;
    // Past the 32-bit range the digits are only counted, so that no number of them overflows.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
        if (overflow)
            continue;
        value = value * 10 + (*p - '0');
        // One more than the greatest 32-bit integer is let through here, because 2147483648 is
        // valid after a minus sign. The range test below refuses it without one.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            overflow = true;
    }
    // A fraction of zeros is accepted and dropped: "12.00" gives 12, while "12.5" stops at the 5
    // and is refused as no integer.
    if (*p == '.')
        for (++p; *p == '0'; ++p) {
        }
    if (*p || digits == 0)
        return ErrorString::dataType;
    if (negative)
        value = -value;
    // The width counts digits without the sign, so "-1234" fits a width of 4. The overflow flag is
    // tested too, since value then holds just the digits read up to the overflow.
    if ((format.width && digits > format.width) || overflow ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return ErrorString::format;
    // The output is written only on success; on an error the caller's value stays as it was.
    out = static_cast<std::int32_t>(value);
    return -1;
}

// Length, weight, speed and acceleration texts; the error kind, or -1 when the value is set.
int parseUnitNumber(const char* text, const ParsedFormat& format, double& out) {
    // Works on a copy, because the decimal comma is replaced by a point. Only the first comma is
    // replaced; a second one is then refused as a data type error.
    std::string number = skipBlanks(text);
    if (std::size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    int before = 0;
    int after = 0;
    bool point = false;
    for (std::size_t i = 0; i < number.size(); ++i) {
        char c = number[i];
        if (c == '-' && i <= 1 && i == number.find('-')) {
            if (!format.signAllowed)
                return ErrorString::format;
        } else if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            (point ? after : before) += 1;
        } else {
            return ErrorString::dataType;
        }
    }
    // A text without a digit, such as "", "-" or ".", is no number.
    if (before + after == 0)
        return ErrorString::dataType;
    // The decimals are part of the width: with "6.2" up to 4 digits may stand before the point and
    // 2 after it, so "1234.56" fits and "12345" is a format error.
    if (format.width && (before > format.width - format.decimals || after > format.decimals))
        return ErrorString::format;
    out = std::strtod(number.c_str(), nullptr);
    return -1;
}

void stripLeadingBlanks(std::string& text) {
    // For a text of blanks find_first_not_of answers npos, and erase then removes the whole text.
    text.erase(0, text.find_first_not_of(' '));
}

void useDecimalComma(std::string& text) {
    // Takes the last point, and leaves a text without one unchanged.
    if (std::size_t point = text.rfind('.'); point != std::string::npos)
        text[point] = ',';
}

std::string standardTimeText(double seconds) {
    char buffer[64];
    PhysTime(seconds).printTime(buffer, sizeof buffer);
    return buffer;
}

// Writes a time in the list's time format. 3725.5 seconds are 62 whole minutes and a rest of 5.5:
// format 1 gives "1:02:05.5000", format 2 "62:05.5000" and format 3 "3725.5000". Other formats use
// the standard text.
std::string timeText(double seconds, int format) {
    char buffer[96];
    bool negative = seconds < 0;
    // Splitting works on the absolute value and the sign is printed in front, because floor would
    // round a negative time away from zero and give wrong minutes.
    double total = std::fabs(seconds);
    double wholeMinutes = std::floor(total / 60);
    double rest = total - wholeMinutes * 60;
    switch (format) {
    case 1:
        // Hours and minutes are printed as doubles with no decimals, so that a very long time does
        // not overflow an int; only the minutes below 60 are cast.
        std::snprintf(buffer, sizeof buffer, "%s%.0f:%02d:%07.4f", negative ? "-" : "",
                      std::floor(wholeMinutes / 60), static_cast<int>(std::fmod(wholeMinutes, 60)),
                      rest);
        return buffer;
    case 2:
        std::snprintf(buffer, sizeof buffer, "%s%.0f:%07.4f", negative ? "-" : "", wholeMinutes,
                      rest);
        return buffer;
    case 3:
        std::snprintf(buffer, sizeof buffer, "%.4f", seconds);
        return buffer;
    default:
        return standardTimeText(seconds);
    }
}

// The shared text of the kinds that need no number format. Objects and paths give their path, or
// an empty text when there is none; kinds without a case give an empty text.
std::string standardText(const Value& value) {
    char buffer[128] = {};
    switch (value.getKind()) {
    case Value::kindDate:
        Date(value.getNumber()).printOn2(buffer, sizeof buffer);
        return buffer;
    case Value::kindDateTime:
        DateTime(value.getNumber()).printOn2(buffer, sizeof buffer);
        return buffer;
    case Value::kindTime:
        return standardTimeText(value.getNumber());
    case Value::kindBoolean:
        return value.getBoolean() ? "true" : "false";
    case Value::kindObject:
        if (NwObj* object = value.getObjectIfObject())
            return object->getPath().value_or("");
        return "";
    case Value::kindString:
        return value.getString();
    case Value::kindPathVar:
        return value.getPathVar() ? value.getPathVar()->getPath().value_or("") : "";
    default:
        return "";
    }
}

// The value must be of kind kindErrorCell, since its pointer is cast unchecked. A null pointer
// gives an empty text.
const char* errorCellText(const Value& value) {
    const auto* error = static_cast<const ErrorString*>(value.getPointer());
    return error ? error->text() : "";
}

// As with error cells, the kind must be checked by the caller before the cast.
const char* formulaText(const Value& value) {
    const auto* formula = static_cast<const ListFormula*>(value.getPointer());
    return formula ? formula->text() : "";
}

} // namespace

void List::setFormulaEvaluator(FormulaEvaluator evaluator) {
    formulaEvaluator = evaluator;
}

bool List::evaluateFormula(ListFormula& formula, TransientObject& result) {
    // A formula that reads its own cell, directly or through other cells, comes back here while
    // its flag is still set.
    if (formula.evaluating()) {
        // Asked for itself while it runs: its last result, not a recursion.
        result.assign(formula.lastResult());
        return true;
    }
    if (!formulaEvaluator) {
        result.setError(notEvaluatedMessage);
        return false;
    }
    // The evaluator may run code that changes the list and deletes this very formula. The watch
    // notices that, and after it the formula must not be touched.
    Formula::DeletionWatch watch(formula);
    formula.setEvaluating(true);
    bool evaluated = formulaEvaluator(formula, *this, result);
    // The result is the caller's own object and stays valid, so the outcome can still be reported
    // when the formula is gone.
    if (watch.gone())
        return evaluated;
    // The flag is cleared after a failure as well; otherwise the formula would answer its last
    // result from then on and never run again.
    formula.setEvaluating(false);
    if (evaluated) {
        // Only a successful result is remembered; after a failure the earlier one stays for
        // recursive questions.
        formula.lastResult().assign(result);
        formula.lastResult().makeOwned();
    }
    return evaluated;
}

// Display and conversion texts

const char* List::cellDisplayText(const TransientObject& value, const char* formatString,
                                  bool* formatError) const {
    if (formatError)
        *formatError = false;
    // Builds the text in displayBuffer, and each return answers a pointer into it. A caller that
    // needs the text beyond the next call has to copy it, as getCellText does.
    std::uint8_t kind = value.getKind();
    std::string& text = displayBuffer;
    text.clear();
    // Integers are printed whole, without regard to the format string or the decimal comma.
    if (kind == Value::kindInteger) {
        text = std::to_string(value.getInteger());
        return text.c_str();
    }
    if (kind == Value::kindReal || isUnitKind(kind) || kind == Value::kindTime) {
        double number = value.getNumber();
        if (kind == Value::kindTime) {
            text = timeText(number, timeFormat());
        } else {
            // Unit values are stored in a base unit and shown divided by the display factor;
            // parseCellText multiplies by the same factor, so an entered number reads back in the
            // unit it was typed in.
            if (isUnitKind(kind))
                number /= Value::displayUnitFactor(kind);
            ParsedFormat format = parseFormat(formatString);
            char buffer[maxPrintedNumber];
            bool fits = true;
            // A mask says nothing about a number's digits, so a number in a column with a mask is
            // printed in the general form, as it is without a format string.
            if (formatString && *formatString && !format.mask) {
                // A width or a precision beyond the buffer is refused before printing anything.
                constexpr int limit = static_cast<int>(maxPrintedNumber) - 2;
                // The first snprintf prints nothing and only measures. With "8.2" the number 3.5
                // needs 8 characters, four of them padding; 510 or more as width or decimals is
                // not even measured.
                int length =
                    format.width < limit && format.decimals < limit
                        ? std::snprintf(nullptr, 0, "%*.*f", format.width, format.decimals, number)
                        : -1;
                fits = length >= 0 && static_cast<std::size_t>(length) < sizeof buffer;
                if (fits)
                    std::snprintf(buffer, sizeof buffer, "%*.*f", format.width, format.decimals,
                                  number);
            } else {
                std::snprintf(buffer, sizeof buffer, "%.15g", number);
            }
            // A number that does not fit is still shown, in the general form and followed by the
            // error suffix, and the caller learns it through formatError.
            if (!fits) {
                std::snprintf(buffer, sizeof buffer, "%.15g", number);
                text = buffer;
                text += formatErrorSuffix;
                if (formatError)
                    *formatError = true;
                return text.c_str();
            }
            text = buffer;
        }
        // The width pads on the left, so 3.5 printed with "8.2" starts with four blanks; they are
        // removed and "3.50" remains.
        stripLeadingBlanks(text);
        if (decimalComma())
            useDecimalComma(text);
        return text.c_str();
    }
    switch (kind) {
    case Value::kindBoolean:
        text = value.getBoolean() ? "true" : "false";
        break;
    case Value::kindString:
        text = value.getString();
        break;
    case Value::kindErrorCell: {
        // Shows what stands before the first colon, without the blank in front of that colon. A
        // text without a colon is shown whole.
        const char* whole = errorCellText(value);
        const char* colon = std::strchr(whole, ':');
        text.assign(whole, colon ? static_cast<std::size_t>(colon - whole) : std::strlen(whole));
        if (colon && !text.empty() && text.back() == ' ')
            text.pop_back();
        break;
    }
    case Value::kindFormula:
        text = formulaText(value);
        break;
    default:
        // Dates, paths and objects get their standard text. The test again relies on the order of
        // the kinds; lower ones without a case stay empty.
        if (kind > Value::kindMagnitude)
            text = standardText(value);
        break;
    }
    return text.c_str();
}

// The text used to convert a value, free of the list's number, time and comma settings. The answer
// points into conversionBuffer and is overwritten by the next call.
const char* List::cellConversionText(const TransientObject& value) {
    std::string& text = conversionBuffer;
    text.clear();
    char buffer[maxPrintedNumber];
    std::uint8_t kind = value.getKind();
    switch (kind) {
    case Value::kindInteger:
        text = std::to_string(value.getInteger());
        break;
    case Value::kindReal:
        std::snprintf(buffer, sizeof buffer, "%f", value.getNumber());
        text = buffer;
        // "%f" prints six decimals; trailing zeros go first, then a bare point. So 2.5 goes from
        // "2.500000" to "2.5" and 3 from "3.000000" to "3". The test for a point keeps the zeros
        // of a whole number from being cut.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
        break;
    case Value::kindLength:
    case Value::kindWeight:
    case Value::kindSpeed:
    case Value::kindAcceleration:
        // Seventeen significant digits are enough to read the same double back.
        std::snprintf(buffer, sizeof buffer, "%.17G",
                      value.getNumber() / Value::displayUnitFactor(kind));
        text = buffer;
        break;
    case Value::kindErrorCell: {
        std::string whole = errorCellText(value);
        // Cuts at the last colon, so that an entry with colons of its own survives: "12:30 : x"
        // gives "12:30". Without a colon substr takes the whole text.
        std::size_t colon = whole.rfind(':');
        text = whole.substr(0, colon);
        if (colon != std::string::npos && !text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.size() > 511)
            text.resize(511);
        break;
    }
    case Value::kindVoid:
        break;
    case Value::kindTime:
    case Value::kindDate:
    case Value::kindDateTime:
    case Value::kindBoolean:
    case Value::kindString:
    case Value::kindPathVar:
        text = standardText(value);
        break;
    default:
        // Kinds without a text here, among them formulas and objects, give this placeholder.
        text = "???";
        break;
    }
    return text.c_str();
}

// Parsing

bool List::matchesMask(const char* text, const char* mask) {
    // Each character, not each byte, uses up one mask letter. The text may be shorter than the
    // mask: "AB" matches "UUU", and an empty text matches every mask.
    const char* p = text ? text : "";
    const char* m = mask ? mask : "";
    while (*p) {
        if (!*m)
            return false; // longer than the mask
        char32_t code = decodeUtf8(p);
        if (!maskAccepts(*m, code))
            return false;
        ++m;
    }
    return true;
}

// Answers 0 when the number fits, -1 when it breaks the format (sign or digit counts) and -2 when
// it is no number. With 3 integer digits and 2 decimals "123,45" gives 0, "1234" gives -1 and
// "12x" gives -2.
int List::checkNumberText(const char* text, int integerDigits, int decimals, bool signAllowed,
                          bool exponentAllowed) {
    const char* start = skipBlanks(text ? text : "");
    int before = 0;
    int after = 0;
    bool point = false;
    bool sign = false;
    bool exponent = false;
    bool digit = false;
    for (const char* p = start; *p; ++p) {
        char c = *p;
        std::ptrdiff_t position = p - start;
        // Comma and point are equal as the decimal mark; a second one, or one in the exponent,
        // makes the text no number.
        if (c == ',' || c == '.') {
            if (point || exponent)
                return -2;
            point = true;
        } else if (c == '-' && position <= 1) {
            if (!signAllowed || sign)
                return -1;
            sign = true;
        } else if (c == '-') {
            // An exponent needs a digit before it and may appear once. Its sign is stepped over
            // here, because the branch for "-" would refuse it.
            return -2;
        } else if ((c == 'E' || c == 'e') && exponentAllowed && !exponent && digit) {
            exponent = true;
            if (p[1] == '+' || p[1] == '-')
                ++p;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            // Digits of the exponent do not count towards the limits.
            if (!exponent)
                (point ? after : before) += 1;
        } else {
            return -2;
        }
    }
    if (!digit)
        return -2;
    // Both limits at zero mean that there is no format, so the digit counts are not checked.
    if (integerDigits == 0 && decimals == 0)
        return 0;
    return before <= integerDigits && after <= decimals ? 0 : -1;
}

void List::parseCellText(const char* text, TransientObject& result,
                         const CellFormat& cellFormat) const {
    // Turns typed text into a value of the cell's type. Input that cannot be read becomes an error
    // cell holding the text in most branches, so the result has to be tested for kindErrorCell and
    // not for a failure code.
    const char* input = text ? text : "";
    ParsedFormat format = parseFormat(cellFormat.formatString);
    switch (cellFormat.dataType) {
    case ldtBoolean: {
        const char* p = input;
        while (*p && static_cast<unsigned char>(*p) <= ' ')
            ++p;
        if (equalNoCase(p, "t") || equalNoCase(p, "true"))
            result.setBoolean(true);
        else if (equalNoCase(p, "f") || equalNoCase(p, "false"))
            result.setBoolean(false);
        else
            setErrorCell(result, input, ErrorString::dataType);
        return;
    }
    case ldtInteger: {
        std::int32_t value = 0;
        int error = parseInteger(input, format, value);
        if (error >= 0)
            setErrorCell(result, input, static_cast<ErrorString::Kind>(error));
        else
            result.setInteger(value);
        return;
    }
    case ldtReal:
    case ldtMoney: {
        // The format's width includes the decimals: "-8.2" passes 6 integer digits and 2 decimals.
        // Without a format both are 0, which checkNumberText takes as no limit.
        int checked = checkNumberText(input, format.width - format.decimals, format.decimals,
                                      format.signAllowed, format.exponentAllowed);
        if (checked == -1) {
            setErrorCell(result, input, ErrorString::format);
            return;
        }
        if (checked == -2) {
            setErrorCell(result, input, ErrorString::dataType);
            return;
        }
        // strtod needs a point, so the comma is replaced in a copy. The check above has already
        // refused a second decimal mark.
        std::string number = skipBlanks(input);
        if (std::size_t comma = number.find(','); comma != std::string::npos)
            number[comma] = '.';
        result.setNumber(Value::kindReal, std::strtod(number.c_str(), nullptr));
        return;
    }
    case ldtString: {
        // Must come before the mask test, because parseFormat has read a list such as "red;green"
        // as a mask, which would then be applied to the text letter by letter.
        if (hasAlternatives(cellFormat.formatString)) {
            if (isAlternative(cellFormat.formatString, input))
                result.setString(input);
            else
                setErrorCell(result, input, ErrorString::value);
            return;
        }
        // Both conditions count characters, not bytes, so an umlaut takes one place of the width.
        bool fits = (!format.mask || matchesMask(input, format.mask)) &&
                    (format.width == 0 || utf8Length(input) <= format.width);
        if (fits)
            result.setString(input);
        else
            setErrorCell(result, input, ErrorString::format);
        return;
    }
    case ldtObject:
        // No error cell is set here for a path that names nothing; getCellText marks such a cell
        // when it fails to resolve the path.
        result.setPathFromText(skipBlanks(input));
        return;
    case ldtTime: {
        // The copy lets decimal commas be turned into points before the time is read.
        std::string time = input;
        for (char& c : time)
            if (c == ',')
                c = '.';
        result.setTime(PhysTime(time.c_str()));
        return;
    }
    case ldtDate: {
        Date date;
        if (date.setToString(input))
            result.setDate(date.inqValue());
        else
            setErrorCell(result, input, ErrorString::format);
        return;
    }
    case ldtDateTime: {
        DateTime dateTime;
        if (dateTime.setToString(input))
            result.setDateTime(dateTime.inqValue());
        else
            setErrorCell(result, input, ErrorString::format);
        return;
    }
    case ldtLength:
    case ldtWeight:
    case ldtSpeed:
    case ldtAcceleration: {
        double number = 0;
        int error = parseUnitNumber(input, format, number);
        if (error >= 0) {
            setErrorCell(result, input, static_cast<ErrorString::Kind>(error));
            return;
        }
        Value::Kind kind = cellFormat.dataType == ldtLength   ? Value::kindLength
                           : cellFormat.dataType == ldtWeight ? Value::kindWeight
                           : cellFormat.dataType == ldtSpeed  ? Value::kindSpeed
                                                              : Value::kindAcceleration;
        // The typed number is in the display unit and is brought to the base unit here, the
        // reverse of the division in cellDisplayText.
        result.setNumber(kind, number * Value::displayUnitFactor(kind));
        return;
    }
    default:
        // Lists in cells and triggers come with list variables and triggers.
        setErrorCell(result, input, ErrorString::dataType);
        return;
    }
}

// Cell text

void List::getCellText(CellText& record, bool raw, TransientObject& value) {
    // Flags and text are reset first, so that a void cell leaves an empty text and no flags from
    // an earlier use of the record.
    record.flags = 0;
    cellTextBuffer.clear();
    record.text = cellTextBuffer.c_str();
    getCell(record.column, record.row, value);
    if (value.getKind() == Value::kindVoid)
        return;
    CellFormat format;
    getFormat(format, record.column, record.row);
    // Relies on the order of the data types: the ones from ldtBoolean to ldtReal count as numeric.
    // The flag describes the column's type, not the value found in the cell.
    if (format.dataType >= ldtBoolean && format.dataType <= ldtReal)
        record.flags |= numericColumnFlag;
    if (value.getKind() == Value::kindFormula) {
        record.flags |= formulaFlag;
        auto* formula = static_cast<ListFormula*>(value.getPointer());
        // The raw text is the formula's source, as needed for editing; otherwise the formula is
        // evaluated and its result takes the place of the value.
        if (raw || !formula) {
            cellTextBuffer = formulaText(value);
            record.text = cellTextBuffer.c_str();
            return;
        }
        TransientObject result;
        // When evaluation fails, the source stays visible, followed by " : " and the error text if
        // there is one.
        if (!evaluateFormula(*formula, result)) {
            cellTextBuffer = std::string(formula->text()) + " : " +
                             (result.getErrorText() ? result.getErrorText() : "");
            record.text = cellTextBuffer.c_str();
            record.flags |= errorFlag | notPlainFlag;
            return;
        }
        // The result is a local object, so the value is made to own its content before the block
        // ends. The switch below then treats it like a plain cell.
        value.assign(result);
        value.makeOwned();
    }
    bool formatError = false;
    switch (value.getKind()) {
    case Value::kindPathVar: {
        const PathVar* path = value.getPathVar();
        cellTextBuffer = path ? path->getPath().value_or("") : "";
        NwObj* context = owner_ ? owner_->location() : nullptr;
        // The path text is shown even if the path leads to no object; the flags tell the caller
        // so, and whether the target it holds is a production element.
        if (path && !path->resolveObject(context)) {
            record.flags |= notPlainFlag;
            if (path->heldTargetSatisfies(context, isProductionElement))
                record.flags |= productionElementFlag;
        }
        break;
    }
    case Value::kindErrorCell:
        cellTextBuffer = errorCellText(value);
        record.flags |= errorFlag | notPlainFlag;
        break;
    default:
        cellTextBuffer = cellDisplayText(value, format.formatString, &formatError);
        if (formatError)
            record.flags |= errorFlag | notPlainFlag;
        break;
    }
    // The assignments above may have moved the buffer's memory, so the pointer taken at the start
    // has to be renewed.
    record.text = cellTextBuffer.c_str();
}

// Finds the object for a value of either object kind. Paths are resolved from the owner's
// location, or without a context when the list has no owner; other kinds give null.
NwObj* List::objectNamedBy(const TransientObject& value) const {
    if (value.getKind() == TransientObject::kindObject)
        return value.getObjectIfObject();
    const PathVar* path =
        value.getKind() == TransientObject::kindPathVar ? value.getPathVar() : nullptr;
    NwObj* context = owner_ ? owner_->location() : nullptr;
    return path ? path->resolveObject(context) : nullptr;
}

// Answers whether the call went through to the cell. Beyond a fixed size, on a void result or on a
// duplicate index name nothing is written and the answer is false.
bool List::setCellText(const CellText& record, bool asFormula, bool notify) {
    if (exceedsFixedSize(record.column, record.row))
        return false;
    CellFormat format;
    getFormat(format, record.column, record.row);
    TransientObject current;
    getCell(record.column, record.row, current);
    const char* text = record.text ? record.text : "";
    // Empty text clears the cell. Clearing a cell that is void already is no change, and so gives
    // false without a notification.
    if (!*text) {
        if (current.getKind() == Value::kindVoid)
            return false;
        clearCell(record.column, record.row, notify);
        return true;
    }
    TransientObject value;
    if (asFormula) {
        // A formula is stored unparsed with the cell's data type, and skips the index check below,
        // as its value is not known yet.
        value.setOwnedObject(Value::kindFormula, new ListFormula(text, format.dataType), true);
    } else {
        parseCellText(text, value, format);
        // Row 0 and column 0 hold the index names, which must be unique. An error cell is let
        // through, since it is not a usable name.
        bool indexCell = record.row == 0 || record.column == 0;
        if (indexCell && value.getKind() != Value::kindErrorCell) {
            std::int32_t found = findIndexByName(record.column, record.row, text);
            // The cell's own position along its index: finding the name there means it is typed
            // again unchanged, or with other letter case, and is no duplicate.
            std::int32_t own = record.row == 0 ? record.column : record.row;
            if (found >= 0 && found != own) {
                ResMessage::loadUtf8With1(duplicateKeyMessage, MsgArg::fromString(text))
                    .showError();
                return false;
            }
        }
    }
    if (value.getKind() == Value::kindVoid)
        return false;
    return setCell(record.column, record.row, value, notify);
}

// Values and types

namespace {

// The method-language type code a refused value is told it should have; 0 where every value
// passes.
std::uint8_t expectedTypeCode(std::uint8_t dataType) {
    switch (dataType) {
    case ldtBoolean:
        return 1;
    case ldtInteger:
        return 2;
    case ldtReal:
    // Attributes and paths have a real column: a value that is no number would read back as 0.
    case ldtAttribute:
    case ldtPath:
        return 3;
    case ldtString:
        return 4;
    case ldtObject:
        return 5;
    case ldtList:
        return 6;
    case ldtStack:
        return 8;
    case ldtQueue:
        return 9;
    case ldtTable:
        return 10;
    case ldtSequence:
        return 11;
    case ldtDate:
        return 13;
    case ldtDateTime:
        return 14;
    case ldtLength:
        return 20;
    case ldtWeight:
        return 21;
    case ldtSpeed:
        return 22;
    case ldtAcceleration:
        return 23;
    case ldtMoney:
        return 24;
    case ldtTime:
        return 25;
    default:
        return 0;
    }
}

// Whether a cell of the type may receive the value from a method.
bool acceptsForCell(const Value& value, std::uint8_t dataType) {
    // Tests the kind of the value, not its range: a number too great for an integer cell passes
    // here and is refused when it is stored.
    std::uint8_t kind = value.getKind();
    switch (dataType) {
    case ldtBoolean:
        return kind == Value::kindBoolean;
    case ldtInteger:
    case ldtReal:
    case ldtMoney:
    case ldtTime:
    case ldtLength:
    case ldtWeight:
    case ldtSpeed:
    case ldtAcceleration:
    case ldtAttribute:
    case ldtPath:
        // Numeric cells take the kinds up to kindDateTime, by the order of the kinds; converting
        // them is left to the storing step.
        return kind <= Value::kindDateTime;
    case ldtString:
        return kind == Value::kindString;
    case ldtObject:
        return kind == Value::kindObject || kind == Value::kindString || kind == Value::kindPathVar;
    case ldtDate:
    case ldtDateTime:
        return kind == Value::kindDate || kind == Value::kindDateTime;
    default:
        // A list, a list variable's list or the list an object carries, of the cell's type.
        const List* list = value.getList();
        return list && list->dataType() == dataType;
    }
}

} // namespace

bool List::checkValueForCell(TransientObject& errorTarget, const TransientObject& value,
                             std::int32_t column, std::int32_t row) const {
    // The short way for method writes: a kind that the column has already taken needs no second
    // full check. Debug builds repeat the check to catch a format change that did not reset what
    // was learned. Row 0 goes the full way each time.
    if (row > 0 && format_ && format_->knownToTake(column, value.getKind())) {
#ifndef NDEBUG
        Value refused;
        assert(checkValueByFormat(refused, value, column, row) && "a format change was missed");
#endif
        return true;
    }
    return checkValueByFormat(errorTarget, value, column, row);
}

bool List::checkValueByFormat(TransientObject& errorTarget, const TransientObject& value,
                              std::int32_t column, std::int32_t row) const {
    // A shell before its reader gave it a format holds strings.
    ListFormat::CellType format =
        format_ ? format_->getCellType(column, row) : ListFormat::CellType{ldtString, nullptr};
    if (format.dataType == ldtNone)
        return refuseCellType(errorTarget, value, dataTypeName(ldtNone));
    // This is the method language's code, passed to the global dataTypeName; the member function
    // of the same name takes the list's data type. Mixing the two would name the wrong type in the
    // message.
    std::uint8_t expected = expectedTypeCode(format.dataType);
    if (expected == 0)
        return true;
    if (!acceptsForCell(value, format.dataType))
        return refuseCellType(errorTarget, value, ::dataTypeName(expected));
    // Here the text decides and not just the kind, so this branch returns before anything is
    // learned; a learned column would let values outside the list through.
    if (format.dataType == ldtString && hasAlternatives(format.formatString)) {
        if (isAlternative(format.formatString, value.getString()))
            return true;
        errorTarget.setOutOfRangeError();
        return false;
    }
    // Only the kind decided, unless the cell takes lists of its own type.
    if (row > 0 && format_ && !isListTyped(format.dataType))
        format_->learnTakes(column, value.getKind());
    return true;
}

bool List::refuseCellType(TransientObject& errorTarget, const TransientObject& value,
                          const char* expectedName) const {
    // The path is text built from the owners' names: only a refusal needs it.
    std::string path = getPath().value_or("");
    // Reports the list's path, the type of the value and the expected type, and answers false so
    // that a check can return the call directly.
    errorTarget.setErrorIdArgs3(wrongCellTypeMessage, MsgArg::fromString(path.c_str()),
                                MsgArg::fromString(value.typeName()),
                                MsgArg::fromString(expectedName));
    return false;
}

bool List::checkColumnTypes(TransientObject& result, std::uint8_t passed, std::uint8_t expected,
                            std::int32_t column, const char* listName) {
    if (passed == expected)
        return true;
    MsgArg passedName = MsgArg::fromString(dataTypeName(passed));
    MsgArg expectedName = MsgArg::fromString(dataTypeName(expected));
    // A negative column stands for the column index, which has a message of its own without a
    // column number.
    if (column < 0)
        result.setErrorIdArgs3(columnIndexTypeMessage, MsgArg::fromString(listName), passedName,
                               expectedName);
    else
        result.setErrorIdArgs4(columnTypeMessage, MsgArg::fromInt(column),
                               MsgArg::fromString(listName), passedName, expectedName);
    return false;
}

bool List::putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                   const TransientObject& value) {
    // The check goes first, so that a refused value leaves the cell untouched. Storing can still
    // fail after it, for example for a number outside the integer range, and then the error is set
    // afterwards.
    if (!checkValueForCell(error, value, column, row))
        return false;
    if (storeWrittenValue(column, row, value))
        return true;
    refuseUnstoredValue(error, value, column, row);
    return false;
}

bool List::storeWrittenValue(std::int32_t column, std::int32_t row, const TransientObject& value) {
    return setCell(column, row, value, true);
}

bool List::confirmReformat() const {
    // A list without data has nothing to lose, so no question is asked. Otherwise only a clear yes
    // lets the caller go on.
    if (isDataEmpty())
        return true;
    ResMessage question = ResMessage::loadUtf8With1(TableColumnSpec::reformatQuestion,
                                                    MsgArg::fromString(displayName()));
    return showMessageUtf8(question.formatUtf8(), buttonsYesNo, iconQuestion) == answerYes;
}

bool List::languageMayWrite() const {
    // Permission 2 is the one value that closes the list to methods; a list without a format is
    // open.
    return !format_ || format_->interfacePermission() != 2;
}

bool List::admitsLanguageWrite(TransientObject& error, const char* listName) const {
    if (languageMayWrite())
        return true;
    error.setErrorIdArg(illegalWriteMessage, MsgArg::fromString(listName));
    return false;
}

void List::refuseUnstoredValue(TransientObject& errorTarget, const TransientObject& value,
                               std::int32_t column, std::int32_t row) const {
    std::uint8_t dataType =
        format_ ? format_->getCellType(column, row).dataType : std::uint8_t{ldtString};
    // The kind of such a value was acceptable, so the failure lies in its size and is reported as
    // out of range. Other failures are reported as a wrong type.
    if (dataType == ldtInteger && value.getKind() <= Value::kindMagnitude) {
        errorTarget.setOutOfRangeError();
        return;
    }
    std::uint8_t expected = expectedTypeCode(dataType);
    // Types without a method-language code are named by the list's own type name.
    refuseCellType(errorTarget, value,
                   expected ? ::dataTypeName(expected) : dataTypeName(dataType));
}

TransientObject& List::storableCopy(const TransientObject& value, TransientObject& copy) {
    // Plain numbers are answered themselves, which saves a copy; other kinds are answered as the
    // caller's copy. The reference is good only as long as both arguments live, and the caller
    // must not change the value through it.
    if (Value::isPlainNumberKind(value.getKind()))
        return const_cast<TransientObject&>(value);
    copy.assign(value);
    return copy;
}

// Stricter than acceptsForCell: it tells whether a column of the type can hold an equal value, so
// that findValue may skip columns. An integer fits an integer column but no real one, while a real
// number fits the unit columns too.
bool List::valueFitsType(const TransientObject& value, std::uint8_t dataType) {
    std::uint8_t kind = value.getKind();
    switch (dataType) {
    case ldtBoolean:
        return kind == Value::kindBoolean;
    case ldtInteger:
        return kind == Value::kindInteger;
    case ldtReal:
    case ldtMoney:
        return kind == Value::kindReal;
    case ldtString:
        return kind == Value::kindString;
    case ldtObject:
        return kind == Value::kindObject || kind == Value::kindPathVar;
    case ldtTime:
        return kind == Value::kindTime;
    case ldtDate:
        return kind == Value::kindDate;
    case ldtDateTime:
        return kind == Value::kindDateTime;
    case ldtLength:
        return kind == Value::kindReal || kind == Value::kindLength;
    case ldtWeight:
        return kind == Value::kindReal || kind == Value::kindWeight;
    case ldtSpeed:
        return kind == Value::kindReal || kind == Value::kindSpeed;
    case ldtAcceleration:
        return kind == Value::kindReal || kind == Value::kindAcceleration;
    case ldtTrigger:
        return kind == Value::kindTrigger;
    default:
        // Cells holding lists can be searched by a list variable or by its text.
        return isListTyped(dataType) && (kind == Value::kindListVar || kind == Value::kindString);
    }
}

std::uint8_t List::dataTypeOfValue(const TransientObject& value) {
    switch (value.getKind()) {
    case Value::kindInteger:
        return ldtInteger;
    case Value::kindReal:
        return ldtReal;
    case Value::kindLength:
        return ldtLength;
    case Value::kindWeight:
        return ldtWeight;
    case Value::kindSpeed:
        return ldtSpeed;
    case Value::kindTime:
        return ldtTime;
    case Value::kindAcceleration:
        return ldtAcceleration;
    case Value::kindDate:
        return ldtDate;
    case Value::kindDateTime:
        return ldtDateTime;
    case Value::kindBoolean:
        return ldtBoolean;
    case Value::kindString:
        return ldtString;
    case Value::kindObject:
    case Value::kindPathVar:
        return ldtObject;
    case Value::kindList: {
        auto* list = static_cast<const List*>(value.getPointer());
        // A list value answers the type of the list itself; a null list has none.
        return list ? list->dataType() : std::uint8_t{ldtNone};
    }
    case Value::kindTrigger:
        return ldtTrigger;
    default:
        return ldtNone;
    }
}

void List::defaultValue(TransientObject& value, std::uint8_t dataType) {
    // Types without a case leave the value as the caller passed it, so it should be void
    // beforehand.
    switch (dataType) {
    case ldtBoolean:
        value.setBoolean(false);
        break;
    case ldtInteger:
        value.setInteger(0);
        break;
    case ldtReal:
    case ldtMoney:
        value.setNumber(Value::kindReal, 0);
        break;
    case ldtString:
        value.setString("");
        break;
    case ldtTime:
        value.setTime(0);
        break;
    case ldtDate:
        value.setDate(Value::defaultDateValue());
        break;
    case ldtDateTime:
        value.setDateTime(Value::defaultDateValue());
        break;
    case ldtLength:
        value.setLength(0);
        break;
    case ldtWeight:
        value.setWeight(0);
        break;
    case ldtSpeed:
        value.setSpeed(0);
        break;
    case ldtAcceleration:
        value.setAcceleration(0);
        break;
    default:
        break;
    }
}

bool List::cellEquals(const TransientObject& value, const TransientObject& cell,
                      bool exactCase) const {
    std::uint8_t kind = value.getKind();
    std::uint8_t cellKind = cell.getKind();
    // Paths on both sides are resolved from the location of the list's owner.
    NwObj* context = owner_ ? owner_->location() : nullptr;
    switch (kind) {
    case Value::kindInteger: {
        if (!isNumericKind(cellKind))
            return false;
        double number = numberOf(cell);
        // The range is tested before the cast, since converting a double outside the 32-bit range
        // is undefined. NaN passes both comparisons and needs its own test.
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max() || std::isnan(number))
            return false;
        // The cell's number loses its fraction before comparing, so a real cell of 3.7 equals the
        // integer 3.
        return static_cast<std::int32_t>(number) == value.getInteger();
    }
    case Value::kindDate: {
        double date = 0;
        return cell.getDate(date) && date == value.getNumber();
    }
    case Value::kindDateTime:
        return (cellKind == Value::kindDate || cellKind == Value::kindDateTime) &&
               cell.getNumber() == value.getNumber();
    case Value::kindBoolean:
        return cellKind == Value::kindBoolean && cell.getBoolean() == value.getBoolean();
    case Value::kindString:
        if (cellKind != Value::kindString)
            return false;
        return exactCase ? std::strcmp(value.getString(), cell.getString()) == 0
                         : equalNoCase(value.getString(), cell.getString());
    case Value::kindObject:
    case Value::kindPathVar: {
        NwObj* wanted =
            kind == Value::kindObject
                ? value.getObjectIfObject()
                : (value.getPathVar() ? value.getPathVar()->resolveObject(context) : nullptr);
        NwObj* found = cellKind == Value::kindObject ? cell.getObjectIfObject()
                       : cellKind == Value::kindPathVar && cell.getPathVar()
                           ? cell.getPathVar()->resolveObject(context)
                           : nullptr;
        // The objects are compared, not the path texts, so two spellings of a path match. Two
        // paths that lead nowhere are not equal.
        return wanted && wanted == found;
    }
    default:
        // The remaining numeric kinds compare as exact doubles in their stored unit, whatever the
        // kind: a real 3 equals an integer cell of 3.
        if (isNumericKind(kind))
            return isNumericKind(cellKind) && numberOf(cell) == numberOf(value);
        return false;
    }
}

void List::getEvaluatedCell(std::int32_t column, std::int32_t row, TransientObject& out) {
    getCell(column, row, out);
    // An error cell counts as void, so that searches do not compare its text.
    if (out.getKind() == Value::kindErrorCell) {
        out.setVoid();
    } else if (out.getKind() == Value::kindFormula) {
        auto* formula = static_cast<ListFormula*>(out.getPointer());
        TransientObject result;
        if (formula)
            evaluateFormula(*formula, result);
        // Owned before the local result goes out of scope. After a failed evaluation the result
        // carries whatever the evaluation left in it.
        out.assign(result);
        out.makeOwned();
    }
}

// Does for a value already read what getEvaluatedCell does for a cell, and turns paths into
// objects as well.
void List::resolveCellValue(TransientObject& value) {
    switch (value.getKind()) {
    case Value::kindErrorCell:
        value.setVoid();
        return;
    case Value::kindFormula: {
        TransientObject result;
        if (auto* formula = static_cast<ListFormula*>(value.getPointer()))
            evaluateFormula(*formula, result);
        value.assign(result);
        value.makeOwned();
        return;
    }
    case Value::kindPathVar: {
        TransientObject path;
        // The path is moved out first, because setting the object overwrites the value while the
        // path is still being read.
        path.moveFrom(value);
        value.setObjectFromPath(path.getPathVar(), owner_);
        // A path without an object behind it becomes void instead of a null object.
        if (value.getKind() != Value::kindObject || !value.getPointer())
            value.setVoid();
        return;
    }
    case Value::kindListVar:
    case Value::kindDetachedListVar:
        // A variable taken out of a cell knows the list that holds it (its location and path).
        if (auto* held = static_cast<Object*>(value.getPointer());
            held && held->isKindOf(ListVar::Class()))
            static_cast<ListVar*>(held)->setContainer(
                static_cast<ListVar*>(held)->containingColumn(), this);
        return;
    default:
        return;
    }
}

bool List::findValue(const TransientObject& value, std::int32_t& column, std::int32_t& row) {
    std::int32_t columns = columnExtent();
    std::int32_t rows = rowExtent();
    // Scans column by column from cell (1, 1), without the index row and column, and stops at the
    // first match. The outputs are written only then.
    for (std::int32_t c = 1; c <= columns; ++c) {
        // The type in row 1 stands for the whole column, so a column that cannot hold the value is
        // skipped without evaluating its formulas.
        if (!valueFitsType(value, cellFormatType(c, 1)))
            continue;
        for (std::int32_t r = 1; r <= rows; ++r) {
            TransientObject cell;
            getEvaluatedCell(c, r, cell);
            if (cellEquals(value, cell, false)) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

// Answers how the cell stands to the value: -1 smaller, 0 equal, 1 greater, and 2 when they cannot
// be compared. For the value 5 a cell of 3 gives -1, and a void cell gives 2.
int List::compareForSearch(const TransientObject& value, const TransientObject& cell) {
    std::uint8_t kind = value.getKind();
    std::uint8_t cellKind = cell.getKind();
    auto sign = [](auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; };
    if (kind == cellKind) {
        if (kind == Value::kindInteger)
            return sign(cell.getInteger(), value.getInteger());
        if (kind == Value::kindString) {
            int order = compareNamesNoCase(cell.getString(), value.getString());
            return sign(order, 0);
        }
        if (kind == Value::kindBoolean)
            return sign(cell.getBoolean(), value.getBoolean());
    }
    // Numbers of different kinds are compared by their stored doubles. NaN has no order, and
    // without the test it would come out as equal.
    if (isNumericKind(kind) && isNumericKind(cellKind)) {
        double a = numberOf(cell);
        double b = numberOf(value);
        if (std::isnan(a) || std::isnan(b))
            return 2;
        return sign(a, b);
    }
    if ((kind == Value::kindString || kind == Value::kindObject) &&
        cellKind == Value::kindPathVar && cell.getPathVar()) {
        std::string path = cell.getPathVar()->getPath().value_or("");
        std::string wanted;
        if (kind == Value::kindString) {
            wanted = value.getString();
        } else if (NwObj* object = value.getObjectIfObject()) {
            wanted = object->getPath().value_or("");
        }
        // A leading "*" is no part of the path for this comparison, so "*.A" and ".A" are equal.
        auto bare = [](const std::string& text) {
            return text.c_str() + (text.starts_with('*') ? 1 : 0);
        };
        return sign(compareNamesNoCase(bare(path), bare(wanted)), 0);
    }
    return 2;
}

bool List::findBest(const TransientObject& value, const std::vector<Range>& ranges, bool floor) {
    // The search starts in the first range that holds the cursor; earlier ranges are passed over.
    // If no range holds it, the answer is false and the cursor stays.
    std::size_t first = 0;
    while (first < ranges.size() && !ranges[first].contains(cursorColumn_, cursorRow_))
        ++first;
    if (first == ranges.size())
        return false;
    bool found = false;
    std::int32_t bestColumn = 0;
    std::int32_t bestRow = 0;
    TransientObject best;
    for (std::size_t i = first; i < ranges.size(); ++i) {
        // Void compares with nothing, so no cell beyond the extents is a candidate.
        const Range range = cellsIn(ranges[i]);
        bool startsAtCursor = i == first;
        // Only the first range starts at the cursor, and in it only the first column starts at the
        // cursor's row; later columns and ranges are read from their beginning. A cursor part of
        // -1 means the range's own start.
        std::int32_t startColumn =
            startsAtCursor && cursorColumn_ != -1 ? cursorColumn_ : range.column1;
        for (std::int32_t column = startColumn; column <= range.column2; ++column) {
            std::int32_t startRow = startsAtCursor && column == startColumn && cursorRow_ != -1
                                        ? cursorRow_
                                        : range.row1;
            for (std::int32_t row = startRow; row <= range.row2; ++row) {
                TransientObject cell;
                getEvaluatedCell(column, row, cell);
                int order = compareForSearch(value, cell);
                // For the floor, cells greater than the value drop out; for the ceiling, smaller
                // ones do.
                if (order == 2 || (floor ? order > 0 : order < 0))
                    continue;
                if (found) {
                    int against = compareForSearch(best, cell);
                    // Keeps the closest cell, and the first one among equals. The floor of 5 in 3,
                    // 7, 4, 4 takes 3, skips 7, moves on to the first 4 and leaves the second.
                    if (against == 2 || (floor ? against <= 0 : against >= 0))
                        continue;
                }
                found = true;
                best.assign(cell);
                // The cell is gone after this pass, while the best value is needed for later
                // comparisons.
                best.makeOwned();
                bestColumn = column;
                bestRow = row;
            }
        }
    }
    // The cursor moves to the hit only after the loops, because they read its old position as
    // their start.
    if (found)
        setCursor(bestColumn, bestRow);
    return found;
}

bool List::findFloor(const TransientObject& value, const std::vector<Range>& ranges) {
    return findBest(value, ranges, true);
}

bool List::findCeil(const TransientObject& value, const std::vector<Range>& ranges) {
    return findBest(value, ranges, false);
}

// Looks for an equal value in the other cells of an index: down the column for a row index, along
// row 0 for the column index. The cell's own place is skipped, so that writing its present value
// again is no clash.
bool List::indexValueTaken(const TransientObject& value, std::int32_t column, std::int32_t row) {
    if (row != 0) {
        const std::int32_t rows = rowExtent();
        for (std::int32_t r = 1; r <= rows; ++r) {
            if (r == row)
                continue;
            TransientObject cell;
            // Compares the cells as stored, without evaluating formulas, and without letter case.
            getCell(column, r, cell);
            if (cellEquals(value, cell, false))
                return true;
        }
        return false;
    }
    const std::int32_t columns = columnExtent();
    for (std::int32_t c = 1; c <= columns; ++c) {
        if (c == column)
            continue;
        TransientObject cell;
        getCell(c, 0, cell);
        if (cellEquals(value, cell, false))
            return true;
    }
    return false;
}
