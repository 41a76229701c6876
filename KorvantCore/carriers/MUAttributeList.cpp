/*
 * Moves attribute rows between three forms: the entries in memory, a table the user edits and the
 * keyword text of a saved model. Table rows and columns count from 1 and entries from 0, so row r
 * belongs to entry r - 1. Each entry owns its value, which is why copying the list rebuilds it
 * through append(). Two ways lead in from a table: assignFromTable() replaces the rows, while
 * readFromTable() updates them in place to learn whether anything differs.
 */
#include "KorvantCore/carriers/MUAttributeList.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

MUAttributeList::MUAttributeList(const MUAttributeList& other) {
    entries_.reserve(other.entries_.size());
    for (const Entry& entry : other.entries_)
        append(entry.name.getText(), *entry.value, entry.successor);
}

bool MUAttributeList::operator==(const MUAttributeList& other) const {
    // The four-iterator form also compares the lengths, so a list is not equal to a longer one
    // that begins with the same rows.
    return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(),
                      other.entries_.end(), [](const Entry& a, const Entry& b) {
                          return a.name == b.name && a.successor == b.successor &&
                                 a.value->getKind() == b.value->getKind() &&
                                 TransientObject::isEqual(*a.value, *b.value);
                      });
}

void MUAttributeList::append(const char* name, const TransientObject& value,
                             std::int32_t successor) {
    Entry& entry = entries_.emplace_back();
    entry.name.assign(name);
    entry.value = std::make_unique<TransientObject>();
    entry.value->assign(value);
    entry.successor = successor;
}

void MUAttributeList::assignFromTable(List& table, std::int32_t columns) {
    entries_.clear();
    TransientObject name;
    TransientObject value;
    TransientObject successor;
    std::string previousName;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, name);
        // Remembers the last name seen: names "Color", "", "Size" give Color, Color, Size. Empty
        // cells before the first name give an empty name.
        if (name.getKind() == TransientObject::kindString && *name.getString())
            previousName = name.getString();
        table.getCell(columns > 2 ? 2 : 1, row, value);
        table.getCell(columns, row, successor);
        append(previousName.c_str(), value,
               successor.getKind() == TransientObject::kindInteger
                   ? static_cast<std::int32_t>(successor.getInteger())
                   : missingSuccessor);
    }
}

bool MUAttributeList::readFromTable(List& table, std::int32_t minimumSuccessor) {
    const std::int32_t rows = table.lastUsedRow();
    const std::int32_t columns = table.columnCount();
    // A different number of rows is a change in itself. Resizing keeps the entries that remain, so
    // that the loop can compare them with the table.
    bool changed = static_cast<std::int32_t>(entries_.size()) != rows;
    entries_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    std::string current;
    TransientObject cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        Entry& entry = entries_[static_cast<std::size_t>(row) - 1];
        // Rows added by the resize have no value object yet, and the comparison below needs one.
        if (!entry.value)
            entry.value = std::make_unique<TransientObject>();
        // With two columns `current` stays empty, so each entry gets the empty name.
        if (columns > 2) {
            table.getEvaluatedCell(1, row, cell);
            // The first word of a text names the attribute; an empty cell repeats the last.
            const char* text =
                cell.getKind() == TransientObject::kindString ? cell.getString() : "";
            while (*text == ' ')
                ++text;
            // Cuts at the first space: "  Color of part" names Color. A cell of spaces counts as
            // empty.
            if (*text)
                current.assign(text, std::strcspn(text, " "));
        }
        if (std::strcmp(entry.name.getText(), current.c_str()) != 0) {
            entry.name.assign(current.c_str());
            changed = true;
        }
        table.getEvaluatedCell(columns - 1, row, cell);
        if (columns == 2 && cell.getKind() != TransientObject::kindString)
            cell.setString("");
        if (!entry.value->equals(cell)) {
            entry.value->assign(cell);
            changed = true;
        }
        // A text is read as a decimal number and one without digits gives 0, so with a minimum of
        // 1 the text "3" gives 3 and "abc" gives 1.
        table.getCell(columns, row, cell);
        const std::int32_t number =
            cell.getKind() == TransientObject::kindInteger
                ? cell.getInteger()
                : std::atoi(cell.getKind() == TransientObject::kindString ? cell.getString() : "");
        const std::int32_t successor = std::max(number, minimumSuccessor);
        changed = changed || entry.successor != successor;
        entry.successor = successor;
    }
    return changed;
}

void MUAttributeList::writeToTable(List& table, bool nameOncePerRun) const {
    const std::int32_t columns = table.columnCount();
    // The format of the first row decides for the whole column.
    const bool integerSuccessor = table.cellFormatType(columns, 1) == ldtInteger;
    TransientObject cell;
    for (std::int32_t row = 1; row <= count(); ++row) {
        const Entry& entry = entries_[static_cast<std::size_t>(row) - 1];
        // The row before has the index row - 2, as `row` counts from 1; the first row has none
        // before it.
        const bool repeated =
            row > 1 && std::strcmp(entry.name.getText(),
                                   entries_[static_cast<std::size_t>(row) - 2].name.getText()) == 0;
        // A name left out is not written at all, so column 1 of that row keeps what it held.
        if (columns > 2 && !(nameOncePerRun && repeated)) {
            cell.setString(entry.name.getText());
            table.setCell(1, row, cell, false);
        }
        table.setCell(columns - 1, row, *entry.value, false);
        if (integerSuccessor)
            cell.setInteger(entry.successor);
        else
            cell.setString(std::to_string(entry.successor).c_str());
        table.setCell(columns, row, cell, false);
    }
}

void MUAttributeList::keepTextValuesOnly() {
    for (Entry& entry : entries_)
        if (entry.value->getKind() != TransientObject::kindString)
            entry.value->setString("");
}

bool MUAttributeList::rowMatches(std::int32_t index, MatToken& unit) const {
    const Entry& entry = entries_[index];
    // Looks the attribute up by the name's table entry, not by its text.
    return unit.attributeEquals(entry.name.getEntry(), *entry.value);
}

void MUAttributeList::writeTo(ObjFileWriter& writer, const char* key) const {
    writer.beginNumberedBlock(key, count());
    for (const Entry& entry : entries_) {
        writer.writeKeyword("-");
        writer.writeString(entry.name.getText());
        entry.value->writeTo(writer);
        writer.writeSpacedInt(entry.successor);
    }
    writer.endBlock();
}

void MUAttributeList::readFrom(ObjFileReader& reader) {
    const int count = reader.readIntOpenBlock();
    // Stops at the first keyword that is not a row mark, even when the count promises more rows.
    // Rows read are added behind those already in the list.
    for (int i = 0; i < count && std::strcmp(reader.peekKeyword(), "-") == 0; ++i) {
        reader.consumeKeyword();
        const char* read = reader.readString();
        // The name is copied before the same reader goes on to the value.
        const std::string name = read ? read : "";
        auto value = std::make_unique<TransientObject>();
        if (!TransientObject::readFrom(*value, reader))
            continue;
        // The entry is added after its value has been read, so none is left without a value
        // object.
        Entry& entry = entries_.emplace_back();
        entry.name.assign(name.c_str());
        entry.value = std::move(value);
        entry.successor = reader.readInt();
    }
    reader.skipBlockKeywords();
}

void MUAttributeList::relocate() {
    for (Entry& entry : entries_)
        entry.value->relocate();
}
