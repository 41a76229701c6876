/*
 * Packs the declared type of a list variable into one 64-bit number and takes it apart again for
 * its column types and its name. Short column lists fit into the number itself; longer ones go
 * into a table, and the number then carries only their index. The column count in byte 1 decides
 * which of the two forms a number has, so packing and reading must use the same limit. Equal
 * declarations give equal numbers, because a longer list already in the table is found again
 * instead of being added twice.
 */
#include "KorvantCore/lists/ListVarType.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

#include <vector>

namespace {

// Longer column-type lists; entries are never removed, so their indexes stay valid.
std::vector<std::string>& longColumnLists() {
    static std::vector<std::string> lists;
    return lists;
}

// The columns are kept as raw bytes with an explicit length, so a column code of 0 inside the list
// neither ends the text nor makes two different lists look equal.
std::uint32_t internColumns(const std::uint8_t* columns, int count) {
    std::string text(reinterpret_cast<const char*>(columns), static_cast<std::size_t>(count));
    std::vector<std::string>& lists = longColumnLists();
    // Counting down with the test before the decrement also handles an empty table, where the
    // unsigned index must not wrap.
    for (std::size_t i = lists.size(); i-- > 0;)
        if (lists[i] == text)
            return static_cast<std::uint32_t>(i);
    // The table grows by a quarter plus four: starting empty it asks for room for 4 lists, then 9,
    // then 15.
    if (lists.size() == lists.capacity())
        lists.reserve(lists.size() + lists.size() / 4 + 4);
    lists.push_back(std::move(text));
    return static_cast<std::uint32_t>(lists.size() - 1);
}

} // namespace

// For data type 7 with columns 2 and 4 the result is 0x04020207: type 7, count 2, then the columns
// from byte 2 upwards.
std::uint64_t ListVarType::make(std::uint8_t dataType, const std::uint8_t* columns, int count) {
    // The count has one byte; a count outside it gives a type without declared columns and leaves
    // `columns` unread.
    if (count < 0 || count > 255)
        count = 0;
    std::uint64_t type = dataType | static_cast<std::uint64_t>(count) << 8;
    if (count > inlineColumns)
        return type | static_cast<std::uint64_t>(internColumns(columns, count)) << 32;
    // The cast to 64 bits comes before the shift, which reaches 56 for the sixth column.
    for (int i = 0; i < count; ++i)
        type |= static_cast<std::uint64_t>(columns[i]) << (16 + 8 * i);
    return type;
}

std::uint8_t ListVarType::columnType(std::uint64_t type, int i) {
    int count = columnCount(type);
    if (i < 0 || i >= count)
        return 0;
    if (count <= inlineColumns)
        return (type >> (16 + 8 * i)) & 0xFF;
    const std::vector<std::string>& lists = longColumnLists();
    std::uint64_t index = type >> 32;
    // An index or column the table does not hold answers 0, like a column that was not declared.
    if (index >= lists.size() || static_cast<std::size_t>(i) >= lists[index].size())
        return 0;
    return static_cast<std::uint8_t>(lists[index][static_cast<std::size_t>(i)]);
}

const char* ListVarType::listTypeName(std::uint8_t dataType) {
    switch (dataType) {
    case ldtTable:
        return "Table";
    case ldtList:
        return "List";
    case ldtStack:
        return "Stack";
    case ldtQueue:
        return "Queue";
    case ldtSequence:
        return "Sequence";
    default:
        return nullptr;
    }
}

const char* ListVarType::columnTypeName(std::uint8_t code) {
    static const char* const names[] = {
        "",      "boolean", "integer",  "real",  "string",   "object", "table",
        "list",  "stack",   "queue",    "time",  "date",     "",       "",
        "money", "length",  "weight",   "",      "",         "",       "",
        "",      "trigger", "datetime", "speed", "sequence", "",       "acceleration",
    };
    // The position in the array is the code, so a name can be added only at its own code's place.
    return code < std::size(names) ? names[code] : "";
}

std::string ListVarType::name(std::uint64_t type) {
    const char* list = listTypeName(dataType(type));
    std::string text = list ? list : "";
    int count = columnCount(type);
    if (count == 0)
        return text;
    text += '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        // A column without a name still keeps its comma: codes 0 and 4 give "[,string]" after the
        // list name.
        text += columnTypeName(columnType(type, i));
    }
    text += ']';
    return text;
}

std::uint8_t ListVarType::listTypeOfValueKind(std::uint8_t kind, std::uint8_t listType) {
    using T = TransientObject;
    switch (kind) {
    case T::kindInteger:
        return ldtInteger;
    case T::kindReal:
    case T::kindMagnitude:
        return ldtReal;
    case T::kindLength:
        return ldtLength;
    case T::kindWeight:
        return ldtWeight;
    case T::kindSpeed:
        return ldtSpeed;
    case T::kindTime:
        return ldtTime;
    case T::kindAcceleration:
        return ldtAcceleration;
    case T::kindDate:
        return ldtDate;
    case T::kindDateTime:
        return ldtDateTime;
    case T::kindBoolean:
        return ldtBoolean;
    case T::kindString:
        return ldtString;
    case T::kindObject:
        return ldtObject;
    case T::kindListVar:
        // The value kind says only that it is a list, not which sort, so the caller has to supply
        // that.
        return listType;
    default:
        return ldtNone;
    }
}

std::uint8_t ListVarType::listTypeOfOldCode(std::int32_t code) {
    switch (code) {
    case 1:
    case 7:
        return ldtReal;
    case 2:
        return ldtLength;
    case 3:
        return ldtWeight;
    case 4:
        return ldtSpeed;
    case 5:
        return ldtTime;
    case 6:
        return ldtAcceleration;
    case 8:
        return ldtDate;
    case 9:
        return ldtDateTime;
    case 10:
        return ldtSequence;
    case 11:
        return ldtBoolean;
    case 12:
        return ldtString;
    case 13:
    case 14:
        return ldtObject;
    default:
        // Codes outside 1 to 14, zero and negative ones included, are taken as integer.
        return ldtInteger;
    }
}

std::size_t ListVarType::longColumnListCount() {
    return longColumnLists().size();
}
