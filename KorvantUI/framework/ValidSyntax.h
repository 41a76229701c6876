// The rules by which a validating field judges its text: the character sets with their
// characters and info texts, the check of the whole text (syntax, sign, range, length), the
// reading of floating-point numbers and the range of each set. Data and logic without a window.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class KORVANT_UI_API ValidSyntax {
public:
    enum Set : int {
        custom = 0,
        allCharacters = 1,
        lettersAndDigits = 2,
        letters = 3,
        unsignedDecimal = 4,
        signedDecimal = 5,
        hexadecimal = 6,
        octal = 7,
        binary = 8,
        floatingPoint = 9,
        time = 10,
        dateTime = 11,
        date = 12,
        nonNegativeFloat = 13,
        boolean = 14,
    };
    // The outcome of a check, which also chooses the field's colour.
    enum Code : int {
        empty = 1,
        valid = 2,
        invalid = 3,
        incomplete = 4,
        tooShort = 5,
        tooLong = 6,
        outOfRange = 7,
    };
    // A test of one character, and of the whole text when asked with a null character.
    using CharacterTest = bool (*)(char16_t character);
    // A test of the whole text, for rules that depend on a character's place.
    using TextTest = bool (*)(std::u16string_view text);

    // How a set checks: its function or its characters (neither: no check) and its info text.
    struct SetRow {
        Set set;
        CharacterTest test;
        const char16_t* characters;
        std::uint32_t infoTextId; // 0: none
    };
    // The row of a set; null for a number that is none.
    static const SetRow* row(int set);

    struct Rules {
        Set set = allCharacters;
        CharacterTest test = nullptr;
        TextTest textTest = nullptr;
        std::u16string characters; // empty with no test: any character
        bool anyCharacter = true;
        bool emptyValid = false;
        bool lengthCheck = false;
        int minimumLength = 0;
        int maximumLength = 65535;
        bool rangeChecking = false;
        bool acceptCommaAsPoint = false;
        // The character passes the set's test or is one of its characters.
        bool accepts(char16_t character) const;
    };
    struct Result {
        Code code;
        bool validSyntax;
        bool validLength;
        bool valid() const { return validSyntax && validLength; }
    };
    static Result check(const Rules& rules, std::u16string_view text);
    // The reading of sets 9 and 13: empty, valid, incomplete or invalid.
    static Code checkFloat(std::u16string_view text, bool acceptCommaAsPoint);
    // -1 below, 0 inside, 1 above the set's range.
    static int checkRange(int set, std::u16string_view text);
    static int checkRange(int set, double value);

    // Letters of every script (general categories Lu, Ll, Lt, Lm, Lo).
    static bool IsUnicodeLetter(char16_t character);
};
