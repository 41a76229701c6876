/*
 * Reads a number and an optional unit name from a text and converts the pair to SI units through
 * constant tables, one for each kind that has units. Both readers share the same scan and the same
 * exact name lookup. They differ in where the kind comes from: one is told the kind, the other
 * takes it from the table that holds the name.
 */
#include "KorvantCore/script/UnitText.h"

#include "KorvantCore/script/TransientObject.h"

#include <cstdio>
#include <cstring>

namespace {

using T = TransientObject;

// clang-format off
constexpr UnitText::Unit lengthUnits[] = {
    {"mm", 0.001}, {"cm", 0.01}, {"km", 1000}, {"in", 0.0254}, {"ft", 0.3048}, {"yd", 0.9144},
    {"mi", 1609.344}, {"m", 1},
};
constexpr UnitText::Unit weightUnits[] = {
    {"g", 0.001}, {"t", 1000}, {"oz", 0.028349523125}, {"lb", 0.45359237}, {"kg", 1},
};
// A mile is 1609.344 m, so one mile per hour is 0.44704 m/s, as the display unit "mph" takes it.
constexpr UnitText::Unit speedUnits[] = {
    {"mm/s", 0.001}, {"cm/s", 0.01}, {"km/h", 0.2777777777777778}, {"m/min", 0.016666666666666666},
    {"mph", 0.44704}, {"yd/s", 0.9144}, {"ft/s", 0.3048}, {"in/s", 0.0254}, {"m/s", 1},
};
// 1 km/h² is 1000 m / (3600 s)², or 1/12960 m/s², and 1 m/min² is 1/60² m/s². In UTF-8 "²" takes
// two bytes, so "m/min²" has 7 and just fits the name that scan reads.
constexpr UnitText::Unit accelerationUnits[] = {
    {"mm/s²", 0.001}, {"cm/s²", 0.01}, {"km/h²", 1 / 12960.0}, {"m/min²", 1 / 3600.0},
    {"yd/s²", 0.9144}, {"ft/s²", 0.3048}, {"in/s²", 0.0254}, {"m/s²", 1},
};
// clang-format on

constexpr std::uint8_t unitKinds[] = {T::kindLength, T::kindWeight, T::kindSpeed,
                                      T::kindAcceleration};

// The number and the name behind it; false when no number leads the text.
bool scan(const char* text, double& number, char (&name)[8]) {
    // sscanf leaves the name untouched when only a number matches, so it is emptied first. The
    // blank before a name is optional, as %s skips it: "5km" and "5 km" read alike. An empty or
    // null text matches nothing and gives false.
    name[0] = 0;
    return std::sscanf(text ? text : "", "%lf%7s", &number, name) >= 1;
}

const UnitText::Unit* findUnit(std::uint8_t kind, const char* name) {
    for (const UnitText::Unit& unit : UnitText::unitsOf(kind))
        if (std::strcmp(unit.name, name) == 0)
            return &unit;
    return nullptr;
}

} // namespace

std::span<const UnitText::Unit> UnitText::unitsOf(std::uint8_t kind) {
    switch (kind) {
    case T::kindLength:
        return lengthUnits;
    case T::kindWeight:
        return weightUnits;
    case T::kindSpeed:
        return speedUnits;
    case T::kindAcceleration:
        return accelerationUnits;
    default:
        return {};
    }
}

// These texts are kept apart from the tables and in another order, so a unit added to a table has
// to be added here by hand.
const char* UnitText::unitList(std::uint8_t kind) {
    switch (kind) {
    case T::kindLength:
        return "mm, m, cm, km, in, ft, yd, mi";
    case T::kindWeight:
        return "g, kg, t, lb, oz";
    case T::kindSpeed:
        return "mm/s, cm/s, m/s, km/h, m/min, in/s, ft/s, yd/s, mph";
    case T::kindAcceleration:
        return "mm/s², cm/s², m/s², km/h², m/min², in/s², ft/s², yd/s²";
    default:
        return "";
    }
}

UnitText::Reading UnitText::read(const char* text, std::uint8_t kind) {
    Reading reading;
    reading.kind = kind;
    double number = 0;
    char name[8];
    if (!scan(text, number, name))
        return reading;
    reading.name = name;
    // Without a name the number counts in the display unit of the kind, not in SI units.
    if (!name[0]) {
        reading.outcome = Outcome::read;
        reading.value = number * T::displayUnitFactor(kind);
    } else if (const Unit* unit = findUnit(kind, name)) {
        reading.outcome = Outcome::read;
        // "36 km/h" as a speed gives 36 * 0.2777777777777778, which is 10 m/s.
        reading.value = number * unit->factor;
    } else {
        // "5 kg" read as a length ends here, with the bare 5 as its value.
        reading.outcome = Outcome::unknownUnit;
        reading.value = number;
    }
    return reading;
}

UnitText::Reading UnitText::readAnyKind(const char* text) {
    Reading reading;
    double number = 0;
    char name[8];
    if (!scan(text, number, name))
        return reading;
    reading.name = name;
    reading.outcome = Outcome::read;
    reading.kind = T::kindReal;
    reading.value = number;
    // A number alone stays a real as typed; no display unit applies, since no kind is known.
    if (!name[0])
        return reading;
    // No name stands in two tables, so the order of the kinds does not affect the result.
    for (std::uint8_t kind : unitKinds) {
        if (const Unit* unit = findUnit(kind, name)) {
            reading.kind = kind;
            reading.value = number * unit->factor;
            return reading;
        }
    }
    reading.outcome = Outcome::unknownUnit;
    return reading;
}
