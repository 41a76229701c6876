#include "KorvantUI/grid/GridCharSet.h"

#include <array>

namespace {

struct CharSetRule {
    std::wstring_view accepted; // besides the digits
    bool digits;
    // A minus only right behind the first exponent mark and only once.
    bool minusInExponentOnly;
};

// By character set 0 to 6; any other set is read as 5.
constexpr std::array<CharSetRule, 7> kRules{{
    {{}, false, false},      // 0: everything, not looked at
    {L"+-.Ee", true, false}, // 1: a number
    {L"+-", true, false},    // 2: a whole number
    {{}, true, false},       // 3: digits
    {L".:", true, false},    // 4: a time
    {L"+-.Ee", true, false}, // 5: a number
    {L"+-.Ee", true, true},  // 6: a number whose only minus is the exponent's
}};
constexpr std::size_t kFallbackRule = 5;

bool MinusFollowsFirstExponent(std::wstring_view text, std::size_t caret) {
    if (text.find(L'-') != std::wstring_view::npos)
        return false;
    const std::size_t exponent = text.find_first_of(L"Ee");
    return exponent != std::wstring_view::npos && exponent + 1 == caret;
}

} // namespace

std::optional<wchar_t> GridCharSet::Accepted(std::uint8_t charSet, wchar_t typed,
                                             std::wstring_view text, std::size_t caret) {
    if (charSet == All || typed < 32)
        return typed;
    const CharSetRule& rule = kRules[charSet < kRules.size() ? charSet : kFallbackRule];
    const wchar_t character = typed == L',' ? L'.' : typed;
    if (rule.digits && character >= L'0' && character <= L'9')
        return character;
    if (rule.accepted.find(character) == std::wstring_view::npos)
        return std::nullopt;
    if (character == L'-' && rule.minusInExponentOnly && !MinusFollowsFirstExponent(text, caret))
        return std::nullopt;
    return character;
}
