/*
 * Turns the lines of a symbol list into rows of a group's item table. importFile opens the file
 * before it touches the item table, finds or appends the group and passes the stream to
 * importLines. There parseLine makes a symbol of each usable line and importSymbol appends it as a
 * row. The group's table is also the record of what is already known, so of two lines with the
 * same symbol the first one wins.
 */
#include "KorvantCore/comm/OPCItemListImport.h"

#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace {

using Value = TransientObject;

struct SymbolType {
    std::string_view symbolType;
    const char* itemType;
};

// The item types must be names that OPCItemTypes::codeOf knows, otherwise the check of the item
// tables would turn the type cell grey.
constexpr std::array<SymbolType, 4> symbolTypes = {{
    {"BOOL", "Boolean"},
    {"BYTE", "Int1"},
    {"WORD", "Int2"},
    {"DWORD", "Int4"},
}};

// Inputs, outputs and flags.
constexpr std::string_view addressAreas = "AEM";
constexpr char outputArea = 'A';

// Blanks inside the text go too, so "A  4.0" becomes "A4.0"; tabs are kept.
std::string withoutBlanks(std::string_view text) {
    std::string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), ' '), kept.end());
    return kept;
}

// The comparison is exact: "bool" finds nothing. The result points to a literal and stays valid
// after the line is gone.
const char* itemTypeOf(std::string_view symbolType) {
    for (const SymbolType& row : symbolTypes)
        if (row.symbolType == symbolType)
            return row.itemType;
    return nullptr;
}

bool hasAlias(const List& group, const std::string& symbol) {
    Value cell;
    for (std::int32_t row = 1; row <= group.lastUsedRow(); ++row) {
        group.getCell(OPCItemTable::aliasColumn, row, cell);
        if (cell.getKind() == Value::kindString && cell.getString() && symbol == cell.getString())
            return true;
    }
    return false;
}

} // namespace

// A name without "." is taken whole, since substr then gets npos as its length. "plant.v2.txt"
// gives "plant".
std::string OPCItemListImport::groupNameOf(const std::string& path) {
    const std::string file = std::filesystem::path(path).filename().string();
    return file.substr(0, file.find('.'));
}

bool OPCItemListImport::importFile(List& items, const std::string& path) const {
    // With the error code a file system error ends in false instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    OPCItemTable::setGroupFormat(items);
    const std::string groupName = groupNameOf(path);
    const std::int32_t row = OPCItemTable::findGroupRow(items, groupName.c_str());
    List* group = row ? OPCItemTable::groupTableAt(items, row)
                      : OPCItemTable::appendGroup(items, groupName.c_str());
    if (!group)
        return false;
    importLines(*group, file);
    return true;
}

std::int32_t OPCItemListImport::importLines(List& group, std::istream& lines) const {
    std::int32_t added = 0;
    std::string line;
    while (std::getline(lines, line)) {
        // Binary mode keeps the "\r" of Windows line ends. It is removed before the length test,
        // so 149 characters plus "\r" still pass.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= longestLine)
            break;
        if (const std::optional<Symbol> symbol = parseLine(line))
            added += importSymbol(group, *symbol) ? 1 : 0;
    }
    return added;
}

// For example, "Motor 1","A  4.0","BOOL" gives the symbol Motor 1, the address A4.0 and the type
// Boolean. Quotes go before the split, so a comma within quotes separates fields as well; anything
// after a third comma is ignored.
std::optional<OPCItemListImport::Symbol> OPCItemListImport::parseLine(std::string_view line) {
    std::string unquoted(line);
    unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '"'), unquoted.end());
    std::array<std::string_view, 3> fields;
    std::string_view rest = unquoted;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos && i + 1 < fields.size())
            return std::nullopt;
        fields[i] = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    Symbol symbol{std::string(fields[0]), withoutBlanks(fields[1]),
                  itemTypeOf(withoutBlanks(fields[2]))};
    // The test for an empty address must come first, because front() is undefined on an empty
    // string.
    if (symbol.address.empty() || addressAreas.find(symbol.address.front()) == std::string::npos ||
        !symbol.itemType)
        return std::nullopt;
    return symbol;
}

bool OPCItemListImport::importSymbol(List& group, const Symbol& symbol) const {
    if (hasAlias(group, symbol.symbol))
        return false;
    // The row is fixed before the first cell is written, since writing it raises lastUsedRow and
    // the other cells belong in the same row.
    const std::int32_t row = group.lastUsedRow() + 1;
    OpcUaItemsTable::putString(group, OPCItemTable::itemIdColumn, row,
                               (prefix_ + symbol.address).c_str());
    OpcUaItemsTable::putString(group, OPCItemTable::typeColumn, row, symbol.itemType);
    OpcUaItemsTable::putString(group, OPCItemTable::aliasColumn, row, symbol.symbol.c_str());
    if (symbol.address.front() == outputArea && !methodPath_.empty()) {
        PathVar* control = PathVar::create();
        control->assignText(methodPath_.c_str());
        Value cell;
        cell.setPathVar(control, true);
        group.setCell(OPCItemTable::controlColumn, row, cell, false);
    }
    return true;
}
