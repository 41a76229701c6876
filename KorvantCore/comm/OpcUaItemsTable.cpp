/*
 * Converts between a client's groups with their items and nested tables, in both directions, and
 * keeps the item tables formatted and checked while they are edited. Writing builds one item table
 * per group and puts it into the group's row when it is complete. Reading back deactivates the
 * client, then matches usable rows to existing groups and items by position, reusing those objects
 * and cutting off the surplus at the end. Both directions and the change callback share the same
 * rules for identifier types and cell colours. Errors found while reading do not stop the pass;
 * they are collected in the result and the output window.
 */
#include "KorvantCore/comm/OpcUaItemsTable.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListCellTexts.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <strings.h>

namespace {

using Value = TransientObject;

// Only spaces and tabs count as blank here; a text of nothing else becomes empty.
std::string trimmedLeft(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimmedRight(const std::string& text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// The first letter decides, in either case: "Numeric", "n" and "NUM" are all Numeric. An empty
// text and any other first letter, a leading blank included, mean String.
std::uint8_t identifierTypeOf(const std::string& text) {
    // The cast to unsigned char matters for UTF-8 text: std::tolower has no defined result for the
    // negative values that a signed char can give.
    const char first = static_cast<char>(
        std::tolower(static_cast<unsigned char>(text.empty() ? '\0' : text.front())));
    if (first == 'n')
        return OpcUa_IdentifierType_Numeric;
    if (first == 'g')
        return OpcUa_IdentifierType_Guid;
    return OpcUa_IdentifierType_String;
}

// Gives the words that identifierTypeOf reads back by their first letter. A type other than
// Numeric and Guid is written as "String".
const char* identifierTypeText(std::uint8_t type) {
    switch (type) {
    case OpcUa_IdentifierType_Numeric:
        return "Numeric";
    case OpcUa_IdentifierType_Guid:
        return "Guid";
    default:
        return "String";
    }
}

// An integer cell as it is, a real within the 32-bit range truncated, anything else 0.
std::int32_t integerOf(const Value& cell) {
    if (cell.getKind() == Value::kindInteger)
        return cell.getInteger();
    if (Value::isNumberKind(cell.getKind())) {
        const double number = cell.getNumber();
        // Checked before the cast, as converting a double outside the integer's range is
        // undefined. 2.9 gives 2 and -2.9 gives -2, while 3e9 falls through to 0.
        if (std::isfinite(number) && number >= INT_MIN && number <= INT_MAX)
            return static_cast<std::int32_t>(number);
    }
    return 0;
}

// Negative intervals count as 0, which applyItems takes as not subscribed for reading and not
// deferred for writing.
std::int32_t intervalOf(const List& table, std::int32_t column, std::int32_t row) {
    Value cell;
    table.getCell(column, row, cell);
    return std::max(integerOf(cell), 0);
}

// Reports of one pass of setItems: the first error is the result, later ones go to the output
// window.
struct ItemErrors {
    NwOPC_UA& client;
    Value& result;

    void add(const std::string& text) {
        // An error already in the result is not overwritten. The result therefore stays void only
        // as long as nothing was reported, which apply tests before it adds its note.
        if (result.getKind() != Value::kindError) {
            result.setError(text.c_str());
            return;
        }
        consoleWriteLine((client.getPath().value_or("") + ": " + text).c_str(), consoleMessage);
    }
};

const char* groupName(const OpcUaItemGroup& group) {
    return group.name.getEntry() ? group.name.getText() : "";
}

// The group's name and both intervals must be set before this call: the messages quote the name,
// and the item flags follow from the intervals. The flag controlWithoutReads is only ever raised
// here, so the caller has to clear it first.
void applyItems(OpcUaItemGroup& group, const List& items, ItemErrors& errors,
                bool& controlWithoutReads) {
    std::int32_t rows = items.lastUsedRow();
    if (static_cast<std::size_t>(rows) > OpcUaItemGroup::maxItems) {
        errors.add(std::string("Too many items in the group '") + groupName(group) + "'.");
        rows = OpcUaItemGroup::maxItems;
    }
    // Counts items, not rows. With a blank identifier in row 2, rows 1 and 3 fill items 0 and 1.
    std::size_t next = 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const std::string identifier = trimmedLeft(ListCellTexts::stringText(items, 2, row));
        if (identifier.empty())
            continue;
        if (next == group.items.size())
            group.items.emplace_back();
        // A reused item keeps the members that are not assigned below, such as its data type.
        OpcUaItem& item = group.items[next++];
        item.subscribed = group.readInterval != 0;
        item.writeDeferred = group.writeInterval != 0;
        const std::string trimmed = trimmedRight(identifier);
        if (trimmed != item.identifier)
            item.identifier = trimmed;
        const std::string typeText = ListCellTexts::stringText(items, 1, row);
        item.identifierType = identifierTypeOf(typeText);
        // An invalid identifier is reported with its table row, but the item stays in the group.
        if (!OpcUaItemsTable::identifierValid(typeText.c_str(), item.identifier))
            errors.add(std::string("Error in group '") + groupName(group) +
                       "': " + OpcUaItemsTable::invalidCellText(2, row));
        const std::string alias = ListCellTexts::stringText(items, 4, row);
        const char* current = item.alias.getEntry() ? item.alias.getText() : "";
        // The comparison ignores case, so changing "Pump" to "PUMP" leaves the stored alias as it
        // is.
        if (strcasecmp(alias.c_str(), current) != 0) {
            if (alias.empty())
                item.alias = ZYQ_TableString();
            else
                item.alias.assign(alias.c_str());
        }
        Value cell;
        items.getCell(5, row, cell);
        // A path stays a path: the object it names may come later.
        const PathVar control = cell.getKind() == Value::kindPathVar && cell.getPathVar()
                                    ? *cell.getPathVar()
                                    : PathVar::fromValue(cell);
        if (control.isVoid()) {
            item.control.clear();
        } else if (!(control == item.control)) {
            // Only a new or changed control raises the flag, so applying an unchanged table again
            // does not bring the note back.
            item.control = control;
            controlWithoutReads = controlWithoutReads || group.readInterval == 0;
        }
    }
    // Drops items left over from a longer earlier table.
    group.items.resize(next);
}

} // namespace

void OpcUaItemsTable::putString(List& table, std::int32_t column, std::int32_t row,
                                const char* text) {
    Value cell;
    cell.setString(text);
    table.setCell(column, row, cell, false);
}

void OpcUaItemsTable::putInteger(List& table, std::int32_t column, std::int32_t row,
                                 std::int32_t number) {
    Value cell;
    cell.setInteger(number);
    table.setCell(column, row, cell, false);
}

// Used by both the setItems pass and the edit check, so the two name a faulty cell in the same
// words.
std::string OpcUaItemsTable::invalidCellText(std::int32_t column, std::int32_t row) {
    return "Invalid value in cell (column " + std::to_string(column) + ", row " +
           std::to_string(row) + ").";
}

// A null type text is treated like an empty one, as String, and String accepts every identifier,
// even an empty one. For a Guid only the success of the parse counts; the parsed value is dropped.
bool OpcUaItemsTable::identifierValid(const char* typeText, const std::string& identifier) {
    switch (identifierTypeOf(typeText ? typeText : "")) {
    case OpcUa_IdentifierType_Numeric:
        return !identifier.empty() && OpcUaItem::digitsOnly(identifier);
    case OpcUa_IdentifierType_Guid: {
        OpcUa_Guid guid{};
        return OpcUaStackBinding::parseGuid(identifier.c_str(), guid);
    }
    default:
        return true;
    }
}

// Does nothing when the cell already has the colour, which keeps repeated checks of a whole table
// from changing its format.
void OpcUaItemsTable::setCellColour(List& table, std::int32_t column, std::int32_t row,
                                    std::uint32_t colour) {
    ListFormat* format = table.format();
    if (format && static_cast<std::uint32_t>(format->getAttribute(
                      column, row, FormatChange::cellFieldColour, false)) == colour)
        return;
    FormatChange change;
    change.mask = FormatChange::cellFieldColour;
    change.columnNumber = column;
    change.rowNumber = row;
    change.levels[FormatChange::cell].fieldColour = colour;
    // The format is asked for again after makeOwn, because the pointer read above may be null.
    table.makeOwn(List::formatPart);
    table.format()->applyChange(change);
}

ListVar* OpcUaItemsTable::newItemTable(const char* name) {
    ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, name);
    List& items = *variable->list();
    TableColumnSpec(&items, itemColumns).apply();
    items.setColumnFormatString(1, identifierTypeChoices);
    // Column 3 is grey as a display column: showDataType fills it, and applyItems does not read
    // it.
    FormatChange grey;
    grey.mask = FormatChange::columnFieldColour;
    grey.columnNumber = 3;
    grey.levels[FormatChange::column].fieldColour = lightGrey;
    items.makeOwn(List::formatPart);
    items.format()->applyChange(grey);
    items.setChangeCallback(checkIdentifiers, nullptr);
    return variable;
}

// A data type of 0 leaves the cell untouched, so fill colours such cells itself.
void OpcUaItemsTable::showDataType(OpcUaItem& item, List& table, std::int32_t row) {
    if (item.dataType == 0)
        return;
    putString(table, 3, row, OpcUaItem::typeName(item.dataType));
    std::uint32_t colour = lightGrey;
    // Tested first, so an unrecognized type shows red even after a change, and typeChanged then
    // stays set for a later call.
    if (item.dataType > OpcUaType_DateTime) {
        colour = red;
    } else if (item.typeChanged) {
        colour = yellow;
        item.typeChanged = false;
    }
    setCellColour(table, 3, row, colour);
}

// The callback is not told which cell changed, so it goes through all rows. The identifier is
// trimmed as in applyItems, so both judge the same text.
void OpcUaItemsTable::checkIdentifiers(List& table, void*) {
    bool reported = false;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        const std::string typeText = ListCellTexts::stringText(table, 1, row);
        const std::uint8_t type = identifierTypeOf(typeText);
        const std::string identifier =
            trimmedRight(trimmedLeft(ListCellTexts::stringText(table, 2, row)));
        if (type == OpcUa_IdentifierType_String) {
            // Resets a cell that turned red while the row had another type.
            setCellColour(table, 2, row, white);
            continue;
        }
        // An empty identifier keeps its colour and causes no message, so a type can be chosen
        // before the identifier is typed.
        if (identifier.empty())
            continue;
        const bool valid = identifierValid(typeText.c_str(), identifier);
        setCellColour(table, 2, row, valid ? white : red);
        if (!valid && !reported) {
            reported = true;
            showMessageUtf8(invalidCellText(2, row).c_str(), buttonsOk, iconError);
        }
    }
}

// The rows follow the order of the client's groups and items, which apply relies on when it
// matches them by position.
void OpcUaItemsTable::fill(NwOPC_UA& client, Table& table) {
    TableColumnSpec(&table, groupColumns, true).applyIfNeeded(0);
    table.deleteContents();
    std::int32_t row = 0;
    for (auto& group : client.groups()) {
        ++row;
        ListVar* variable = newItemTable(groupName(*group));
        List& items = *variable->list();
        std::int32_t itemRow = 0;
        for (OpcUaItem& item : group->items) {
            ++itemRow;
            putString(items, 1, itemRow, identifierTypeText(item.identifierType));
            putString(items, 2, itemRow, item.identifier.c_str());
            putString(items, 4, itemRow, item.alias.getEntry() ? item.alias.getText() : "");
            if (!item.control.isVoid()) {
                Value control;
                // The cell receives a copy of the path, so the item's own control is not handed to
                // the table.
                control.setPathVar(PathVar::createCopy(item.control), true);
                items.setCell(5, itemRow, control, false);
            }
            const bool badIdentifier =
                item.identifier.empty() || (item.identifierType == OpcUa_IdentifierType_Numeric &&
                                            !OpcUaItem::digitsOnly(item.identifier));
            setCellColour(items, 2, itemRow, badIdentifier ? red : white);
            if (item.dataType != 0)
                showDataType(item, items, itemRow);
            else
                setCellColour(items, 3, itemRow, lightGrey);
        }
        Value cell;
        cell.setOwnedObject(Value::kindListVar, variable, true);
        table.setCell(1, row, cell, false);
        putInteger(table, 2, row, group->namespaceIndex);
        putInteger(table, 3, row, group->readInterval);
        putInteger(table, 4, row, group->writeInterval);
    }
    // One notification covers the whole fill, after the last group is in place.
    table.notifyChanged(-1, -1, List::cellWriteKinds);
}

void OpcUaItemsTable::apply(NwOPC_UA& client, Table& table, Value& result) {
    // Comes first because the groups and items are changed in place below.
    client.deactivate();
    ItemErrors errors{client, result};
    std::int32_t rows = table.lastUsedRow();
    if (static_cast<std::size_t>(rows) > NwOPC_UA::maxGroups) {
        errors.add("Too many groups.");
        rows = NwOPC_UA::maxGroups;
    }
    auto& groups = client.groups();
    std::size_t next = 0;
    std::string unreadGroup;
    for (std::int32_t row = 1; row <= rows; ++row) {
        Value cell;
        table.getCell(1, row, cell);
        const List* items = cell.getKind() == Value::kindListVar ? cell.getList() : nullptr;
        if (!items)
            continue;
        // Rows without an item table are skipped and use up no group. A new group is added only
        // when the existing ones are used up.
        if (next == groups.size())
            groups.push_back(std::make_unique<OpcUaItemGroup>(&client));
        OpcUaItemGroup& group = *groups[next++];
        Value number;
        table.getCell(2, row, number);
        // The index keeps its low 16 bits: 65537 becomes 1.
        group.namespaceIndex = number.getKind() == Value::kindInteger
                                   ? static_cast<std::uint16_t>(number.getInteger())
                                   : static_cast<std::uint16_t>(integerOf(number));
        group.readInterval = intervalOf(table, 3, row);
        group.writeInterval = intervalOf(table, 4, row);
        const char* name = static_cast<const ListVar*>(cell.getPointer())->name();
        if (name && *name)
            group.name.assign(name);
        else
            group.name = ZYQ_TableString();
        bool controlWithoutReads = false;
        applyItems(group, *items, errors, controlWithoutReads);
        if (controlWithoutReads && unreadGroup.empty())
            unreadGroup = groupName(group);
    }
    groups.resize(next);
    // Errors take precedence over this note, and only the first group concerned is named.
    if (!unreadGroup.empty() && result.getKind() == Value::kindVoid)
        result.setString(("The changed-value controls of the items of the group '" + unreadGroup +
                          "' will not be called because the read interval is 0.")
                             .c_str());
}
