// Unit values typed with the name of their unit: "1.5 m", "5km", "36 km/h". A number followed
// by a name of the kind's table is converted to SI units by the name's factor; a number alone
// is taken in the kind's display unit; a text without a number reads 0.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>
#include <string>

class KORVANT_CORE_API UnitText {
public:
    // A unit name and its size in SI units.
    struct Unit {
        const char* name;
        double factor;
    };
    enum class Outcome : std::uint8_t {
        read,        // a number, with a known unit or none
        noNumber,    // nothing to read: the value is 0
        unknownUnit, // the name after the number is none of the kind's
    };
    struct Reading {
        Outcome outcome = Outcome::noNumber;
        double value = 0;
        // The kind of the unit found: the kind asked for, or, for any kind, the kind whose
        // table names it (real for a number alone).
        std::uint8_t kind = 0;
        // The name found after the number (at most 7 bytes).
        std::string name;
    };

    // The names of length, weight, speed and acceleration (value kinds 2, 3, 4 and 6); other
    // kinds have none.
    static std::span<const Unit> unitsOf(std::uint8_t kind);
    // The names as message 9635 lists them: "mm, m, cm, km, in, ft, yd, mi".
    static const char* unitList(std::uint8_t kind);
    // The text as a value of the unit kind; names compare exactly.
    static Reading read(const char* text, std::uint8_t kind);
    // The text as a value of the kind whose table names its unit.
    static Reading readAnyKind(const char* text);
};
