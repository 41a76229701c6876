/*
 * Checks a typed format string against its data type's row in one table, which also holds the
 * allowed characters and the default format. The check takes special texts first, then tests the
 * characters, and last the shape of a number's format. A refusal carries a message number and an
 * empty format string, while an accepted text comes back unchanged. A type without a row passes
 * with an empty format string, whatever was typed.
 */
#include "KorvantCore/tableedit/FormatStringCheck.h"

#include "KorvantCore/lists/ListDataType.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

struct TypeFormat {
    std::uint8_t dataType;
    std::string_view characters;
    std::string_view defaultFormat;
};

constexpr std::string_view numberCharacters = "-.*1234567890";

// The integer row lists the letters of "color" so that they pass the character test; any other mix
// of them still fails in checkNumberFormat.
constexpr TypeFormat typeFormats[] = {
    {ldtInteger, "-1234567890color", ""}, {ldtReal, numberCharacters, "-15.2"},
    {ldtString, "AUXLCIN", ""},           {ldtMoney, numberCharacters, "-15.2"},
    {ldtLength, numberCharacters, ""},    {ldtWeight, numberCharacters, ""},
    {ldtSpeed, numberCharacters, ""},     {ldtAcceleration, numberCharacters, ""},
};

const TypeFormat* formatOf(std::uint8_t dataType) {
    const auto* found =
        std::find_if(std::begin(typeFormats), std::end(typeFormats),
                     [dataType](const TypeFormat& row) { return row.dataType == dataType; });
    return found == std::end(typeFormats) ? nullptr : found;
}

bool isDigit(char character) {
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    // For a run of zeros only, the search finds nothing and the minimum takes the whole length, so
    // "00" becomes empty and ranks as the smallest number.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;
}

// An optional "-", a width, and optionally "." with "*" or a precision below the width.
std::uint32_t checkNumberFormat(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t widthStart = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == widthStart)
        return FormatStringCheck::formatErrorMessage;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (at < text.size() && text[at] == '*') {
            ++at;
        } else if (at < text.size() && isDigit(text[at])) {
            const std::size_t precisionStart = at;
            while (at < text.size() && isDigit(text[at]))
                ++at;
            // Compared as digit texts without leading zeros (lengths first), so that no digit
            // run overflows.
            const std::string_view precision =
                withoutLeadingZeros(text.substr(precisionStart, at - precisionStart));
            const std::string_view width =
                withoutLeadingZeros(text.substr(widthStart, precisionStart - 1 - widthStart));
            // "15.2" passes because one digit is shorter than two; "5.5" is refused because the
            // lengths match and 5 is not below 5.
            if (precision.size() > width.size() ||
                (precision.size() == width.size() && precision >= width))
                return FormatStringCheck::notLongEnoughMessage;
        } else {
            return FormatStringCheck::decimalsMissingMessage;
        }
    }
    // Whatever follows the width or the precision refuses the text, as in "10*" or "10.2-".
    return at == text.size() ? 0 : FormatStringCheck::formatErrorMessage;
}

bool equalsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               // Only the typed text is lowered, so `word` must be given in lower case.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

std::string_view FormatStringCheck::formatCharacters(std::uint8_t dataType) {
    const TypeFormat* format = formatOf(dataType);
    return format ? format->characters : std::string_view{};
}

std::string_view FormatStringCheck::defaultFormat(std::uint8_t dataType) {
    const TypeFormat* format = formatOf(dataType);
    return format ? format->defaultFormat : std::string_view{};
}

FormatStringCheck::Result FormatStringCheck::check(std::uint8_t dataType, std::string_view text) {
    const TypeFormat* format = formatOf(dataType);
    if (!format)
        return {0, std::string(defaultFormat(dataType))};
    // An emptied field means no format string; the type's default is not put in its place.
    if (text.empty())
        return {};
    // A string column's choices are taken as they are.
    if (dataType == ldtString && text.find(';') != std::string_view::npos)
        return {0, std::string(text)};
    // This must come before the character test, which knows the letters in lower case only and
    // would refuse "Color".
    if (dataType == ldtInteger && equalsNoCase(text, "color"))
        return {0, std::string(text)};
    // Digits in a string format get the format message; the character test below would report them
    // as invalid characters.
    if (dataType == ldtString && std::any_of(text.begin(), text.end(), isDigit))
        return {formatErrorMessage, {}};
    if (std::any_of(text.begin(), text.end(), [format](char character) {
            return format->characters.find(character) == std::string_view::npos;
        }))
        return {invalidCharacterMessage, {}};
    if (dataType == ldtString)
        return {0, std::string(text)};
    const std::uint32_t message = checkNumberFormat(text);
    return {message, message ? std::string() : std::string(text)};
}
