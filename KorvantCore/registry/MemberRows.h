// The builders of member rows: one row per line, each naming its id by an enumerator.
//
// How a class declares its tables. Its member ids and keyword ids are named once each, in
// namespaces named after the class; rows and logic use them by name:
//
//     namespace NwArcMember {
//     enum Id : std::int32_t { color = 1, width = 2 };
//     using namespace MemberRows;
//
//     // clang-format off
//     constinit const MemberRow rows[] = {
//         member(color, "Color", english, dtInteger).writable(),
//         member(color, "Farbe", german, dtInteger).writable(),
//         member(width, "setWidth", english, dtVoid).expert().args({dtInteger}, 1),
//         endOfRows(NwArc::members),
//     };
//     // clang-format on
//     } // namespace NwArcMember
//
//     constinit MemberTable NwArc::members("NwArc", NwArcMember::rows);
//
//     namespace NwArcKeyword {
//     // 1 to n in row order, which the table checks when the core starts.
//     enum Id : std::int32_t { predNode = 1, succNode };
//
//     constinit const KeywordRow rows[] = {{predNode, "pred_node"}, {succNode, "succ_node"},
//                                          {0, nullptr}};
//     } // namespace NwArcKeyword
//
// The logic reads `case NwArcMember::color:`. `member` takes an enumerator as the id, never a
// number, so no row carries an id the logic does not know by name. A row starts with id, name,
// language and result type and reads as a read-only value member of standard level and general
// category without arguments; its modifiers say what differs, in this order: method() or
// observable(), writable(), expert(), in(category), args(...), help(...), notInThisVersion().
// Rows stay one line each, however long, between the clang-format markers.
//
// A short table opens the class's source file. A long one lives beside it, so that X.cpp opens
// with its logic: the ids in XMembers.h, included by both, the rows in XMembers.cpp (as
// NwObjMembers.h and NwObjMembers.cpp do).
#pragma once

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRow.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace MemberRows {

inline constexpr MemberLanguage english = memberEnglish;
inline constexpr MemberLanguage german = memberGerman;
inline constexpr MemberLanguage both = memberBothLanguages;
inline constexpr MemberLanguage unlisted = memberUnlisted;
inline constexpr MemberLanguage outdated = memberOutdated;

class Row {
public:
    constexpr Row(std::int32_t id, const char* name, MemberLanguage language, DataType type)
        : row_{id,          name,           language,        type,  {},       0, 0, 0,
               memberValue, memberStandard, categoryGeneral, false, {nullptr}} {}

    constexpr Row observable() const {
        Row copy = *this;
        copy.row_.kind = memberObservable;
        return copy;
    }
    constexpr Row method() const {
        Row copy = *this;
        copy.row_.kind = memberMethod;
        return copy;
    }
    constexpr Row writable() const {
        Row copy = *this;
        copy.row_.writable = 1;
        return copy;
    }
    constexpr Row expert() const {
        Row copy = *this;
        copy.row_.level = memberExpert;
        return copy;
    }
    constexpr Row in(MemberCategory category) const {
        Row copy = *this;
        copy.row_.category = category;
        return copy;
    }
    // `count` arguments exactly when `minimum` is 0, else from `minimum` to -count
    // (openArgumentCount and below: no upper bound).
    constexpr Row args(std::initializer_list<DataType> parameters, std::int32_t count,
                       std::int32_t minimum = 0) const {
        Row copy = *this;
        int slot = 0;
        for (DataType code : parameters)
            copy.row_.parameterTypes[slot++] = code;
        copy.row_.argumentCount = count;
        copy.row_.minimumCount = minimum;
        return copy;
    }
    // The parameter list as users read it, or a whole signature; in an outdated row the name
    // that replaced it.
    constexpr Row help(const char* text) const {
        Row copy = *this;
        copy.row_.help = text;
        return copy;
    }

    // A member whose object or subsystem this version lacks: compiling a use of it and every
    // access say so, instead of a member that compiles and then does not exist.
    constexpr Row notInThisVersion() const {
        Row copy = *this;
        copy.row_.notInThisVersion = true;
        return copy;
    }

    constexpr operator MemberRow() const { return row_; }

private:
    MemberRow row_;
};

// A row of a value member, read-only, standard level, general category, without arguments;
// the modifiers above change that. The id is an enumerator, never a number.
template <class Id>
requires std::is_enum_v<Id>
constexpr Row member(Id id, const char* name, MemberLanguage language, DataType type) {
    return Row(static_cast<std::int32_t>(id), name, language, type);
}

} // namespace MemberRows
