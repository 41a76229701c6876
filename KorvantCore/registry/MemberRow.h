// One member of a class as the method language, attribute lists, dialogs and observers reach it
// by name: a row of the class's constant member array, one row per spelling. The array ends
// with a row without name that names the array's table record (endOfRows).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class MemberTable;

// Which names are listed and shown; lookups accept every name whatever its flag.
enum MemberLanguage : std::int32_t {
    memberEnglish = 7,
    memberGerman = 10,
    memberBothLanguages = 30,
    memberUnlisted = 31, // accepted in either language, never listed
    memberOutdated = 32, // accepted, never listed; its help names the replacement
};

enum MemberKind : std::uint8_t {
    memberValue = 0,
    memberObservable = 1,
    memberMethod = 2,
    memberNone = 3, // what member-kind queries answer for a name that is no member
};

enum MemberLevel : std::uint8_t {
    memberStandard = 0,
    memberExpert = 1,
};

enum MemberCategory : std::uint8_t {
    categoryGeneral = 0,
    categoryUserInterface = 1,
    categoryAnimation = 2,
    categoryControls = 3,
    categorySimulation = 4,
    categoryStatistics = 5,
    categoryEnergy = 6,
    category3D = 7,
};

// The argument counts at or below this one have no upper bound (-99, -512, -513, -999, -32767).
inline constexpr std::int32_t openArgumentCount = -99;

// The language of the model's method texts (7 or 10): which name of a member is shown.
KORVANT_CORE_API extern std::int32_t modelLanguage;

struct KORVANT_CORE_API MemberRow {
    static constexpr int parameterSlots = 11; // at most eight used, ended by 0

    std::int32_t id; // 1 upward; 0 in the end row
    const char* name;
    std::int32_t language;
    std::uint8_t resultType;
    std::uint8_t parameterTypes[parameterSlots];
    std::int32_t writable;
    std::int32_t argumentCount; // n exactly, -n at most n and at least minimumCount
    std::int32_t minimumCount;
    std::uint8_t kind;
    std::uint8_t level;
    std::uint8_t category;
    // A member of the product that this version does not have yet: its row is listed and
    // accepted by name so that methods and files naming it stay readable, but compiling a use
    // of it and every access are refused with a message that says so.
    bool notInThisVersion;
    union {
        const char* help;         // the parameter list as users read it, or a whole signature
        const MemberTable* table; // in the end row: the table record of the array
    };

    bool isEnd() const { return name == nullptr; }
    // The table record of the array this row belongs to.
    const MemberTable* owningTable() const;
    // "name(parameters) -> result" as the method editor shows it, with the note that the
    // member is not available in this version when it is not.
    std::string formatSignature() const;

private:
    std::string formatCall() const;
};

// The row that ends an array of member rows and names its table record.
constexpr MemberRow endOfRows(const MemberTable& table) {
    MemberRow row{};
    row.table = &table;
    return row;
}
