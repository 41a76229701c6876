// The format dialog's check of a format string typed for a column's data type: which characters
// each type allows, its default format string, and the shape a number's format must have.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class KORVANT_CORE_API FormatStringCheck {
public:
    static constexpr std::uint32_t formatErrorMessage = 8294;
    static constexpr std::uint32_t notLongEnoughMessage = 8295;
    static constexpr std::uint32_t invalidCharacterMessage = 8297;
    static constexpr std::uint32_t decimalsMissingMessage = 8299;

    // The characters a format string of the type may hold; empty for a type without one.
    static std::string_view formatCharacters(std::uint8_t dataType);
    // The format string a column of the type starts with.
    static std::string_view defaultFormat(std::uint8_t dataType);

    // The outcome: 0 or the number of the message that refuses the text, and the format string
    // to store (empty: none).
    struct Result {
        std::uint32_t message = 0;
        std::string formatString;
        bool operator==(const Result&) const = default;
    };
    static Result check(std::uint8_t dataType, std::string_view text);
};
