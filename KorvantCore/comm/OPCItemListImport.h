// The import of a PLC symbol list into an OPC DA interface's item table. Each line names a
// symbol, its address and its data type, separated by commas; inputs, outputs and flags of the
// types BOOL, BYTE, WORD and DWORD become items of the group named after the file, with the
// symbol as alias. Symbols the group already has are left alone, other lines skipped.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

class List;

class KORVANT_CORE_API OPCItemListImport {
public:
    // Reading stops at the first line of this many characters or more.
    static constexpr std::size_t longestLine = 150;

    // The item IDs become the prefix followed by the address; outputs call the method of the
    // path (an object reference when it begins with "*") when it is not empty.
    OPCItemListImport(std::string prefix, std::string methodPath)
        : prefix_(std::move(prefix)), methodPath_(std::move(methodPath)) {}

    // The group is the file's name up to its first "."; made after the last row when the item
    // table has none of that name. False when the file cannot be read (the table unchanged)
    // or the table cannot hold the group.
    bool importFile(List& items, const std::string& path) const;
    // The lines into the group's item table; the number of items added.
    std::int32_t importLines(List& group, std::istream& lines) const;
    static std::string groupNameOf(const std::string& path);

    // What a line of the list declares, when it declares an item.
    struct Symbol {
        std::string symbol;
        std::string address;
        const char* itemType;
    };
    // Double quotes dropped, the fields split at commas, the blanks of address and type dropped;
    // none for fewer than three fields or another address area or data type.
    static std::optional<Symbol> parseLine(std::string_view line);

private:
    bool importSymbol(List& group, const Symbol& symbol) const;

    std::string prefix_;
    std::string methodPath_;
};
