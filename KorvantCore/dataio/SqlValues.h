// What the database objects share about the values of member calls and result tables.
#pragma once

#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <string>

class Table;

namespace SqlValues {

// The name under which the method reached the member, for messages.
inline const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// Reals, times and the unit kinds: the values that travel as doubles.
inline bool isRealValued(std::uint8_t kind) {
    return kind >= TransientObject::kindReal && kind <= TransientObject::kindMagnitude;
}

// A table about to receive a result set: its own copies of format and contents, the column
// names shown, no cells, and as many columns fixed as the result has from `firstColumn` on.
void prepareResultTable(Table& table, std::int32_t columns, std::int32_t firstColumn);

// The text that tells of a statement's failure or warning.
std::string statementLine(const char* member, const std::string& sql, const std::string& message);
// That text as a console line, under the message category.
void writeStatementLine(const char* member, const std::string& sql, const std::string& message);

} // namespace SqlValues
