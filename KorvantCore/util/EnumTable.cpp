#include "KorvantCore/util/EnumTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

namespace EnumTableMember {
enum Id : std::int32_t { isSet = 1, putValuesIntoTable = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(isSet, "isSet", english, dtBoolean).args({dtString}, 1),
    member(isSet, "istGesetzt", german, dtBoolean).args({dtString}, 1),
    member(putValuesIntoTable, "putValuesIntoTable", english, dtVoid).args({dtList}, 1),
    member(putValuesIntoTable, "setzeWerteInTabelle", german, dtVoid).args({dtList}, 1),
    endOfRows(EnumTable::members),
};
// clang-format on
} // namespace EnumTableMember

constinit MemberTable EnumTable::members("EnumTable", EnumTableMember::rows);

namespace {

bool rowHasName(const EnumTable::Row& row, const char* name) {
    if (!row.german)
        return compareNamesNoCase(row.name, name) == 0;
    return equalsIgnoringAsciiCase(row.name, name) || equalsIgnoringAsciiCase(row.german, name);
}

} // namespace

const EnumTable::Row* EnumTable::rowNamed(const char* name) const {
    if (!name)
        return nullptr;
    for (const Row& row : rows_)
        if (isOffered(row) && rowHasName(row, name))
            return &row;
    return nullptr;
}

std::int32_t EnumTable::findByName(const char* name) const {
    const Row* row = rowNamed(name);
    return row ? row->value : 0;
}

const char* EnumTable::nameOf(std::int32_t value) const {
    for (const Row& row : rows_)
        if (row.value == value)
            return row.german && modelLanguage == memberGerman ? row.german : row.name;
    return nullptr;
}

void EnumTable::putNamesInto(List& list) const {
    if (list.cellFormatType(1, 1) != ldtString) {
        list.deleteContents();
        list.setColumnDataType(1, ldtString);
    }
    list.deleteContents();
    std::int32_t line = 0;
    TransientObject name;
    for (const Row& row : rows_)
        if (isOffered(row)) {
            name.setStringShared(nameOf(row.value));
            list.setCell(1, ++line, name, true);
        }
}

bool EnumTable::accessAttribute(std::int32_t value, MemberAccess& request) const {
    TransientObject& result = *request.result;
    if (!request.rest) {
        const char* name = nameOf(value);
        result.setString(name ? name : "");
        return true;
    }
    const ZYQ_TableString member(request.rest);
    const MemberRow* row = members.find(member.getEntry());
    if (!row)
        return false;
    // The arguments belong to the value's member, which the errors name.
    MemberAccess call = request;
    call.name = member.getEntry();
    call.rest = nullptr;
    if (!MemberDescriptor::checkArguments(*row, call))
        return true;
    const TransientObject& argument = *request.arguments[0];
    switch (row->id) {
    case EnumTableMember::isSet:
        result.setBoolean(value == findByName(argument.getString()));
        return true;
    case EnumTableMember::putValuesIntoTable:
        if (List* list = argument.getList())
            putNamesInto(*list);
        result.setVoid();
        return true;
    default:
        return false;
    }
}

std::int32_t EnumTable::assignFromName(MemberAccess& request) const {
    TransientObject& result = *request.result;
    if (request.rest) {
        result.setNotAssignableError();
        return 0;
    }
    const std::int32_t value = findByName(request.assigned->getString());
    if (value == 0)
        result.setOutOfRangeError();
    return value;
}

namespace {

// The language in which choices show bilingual rows.
bool choicesInGerman() {
    const int language =
        Preferences::live().listboxLanguage ? modelLanguage : Preferences::GetUILanguage();
    return language == memberGerman;
}

const char* shownText(const EnumTable::Row& row, bool german) {
    return row.german && german ? row.german : row.name;
}

} // namespace

const char* EnumTable::displayNameOf(std::int32_t value) const {
    const bool german = choicesInGerman();
    for (const Row& row : rows_)
        if (row.value == value)
            return shownText(row, german);
    return nullptr;
}

std::int32_t EnumTable::offeredCount() const {
    return static_cast<std::int32_t>(std::count_if(
        rows_.begin(), rows_.end(), [this](const Row& row) { return isOffered(row); }));
}

const EnumTable::Row* EnumTable::offeredAt(std::int32_t position) const {
    for (const Row& row : rows_)
        if (isOffered(row) && position-- == 0)
            return &row;
    return nullptr;
}

std::int32_t EnumTable::valueAtChoice(std::int32_t position) const {
    const Row* row = offeredAt(std::max(position, 0));
    return row ? row->value : 0;
}

std::int32_t EnumTable::choiceOf(std::int32_t value) const {
    std::int32_t position = 0;
    for (const Row& row : rows_) {
        if (!isOffered(row))
            continue;
        if (row.value == value)
            return position;
        ++position;
    }
    return -1;
}

const char* EnumTable::choiceText(std::int32_t position) const {
    const Row* row = offeredAt(position);
    return row ? shownText(*row, choicesInGerman()) : nullptr;
}

std::string EnumTable::choiceList() const {
    const bool german = choicesInGerman();
    std::string list;
    for (const Row& row : rows_)
        if (isOffered(row)) {
            if (!list.empty())
                list += ';';
            list += shownText(row, german);
        }
    return list;
}

void EnumTable::sortByName(std::span<Row> rows) {
    const bool german = choicesInGerman();
    std::stable_sort(rows.begin(), rows.end(), [german](const Row& left, const Row& right) {
        return compareNamesNoCase(shownText(left, german), shownText(right, german)) < 0;
    });
}
