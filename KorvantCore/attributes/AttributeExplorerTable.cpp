/*
 * Moves the attribute list's content out into plain tables and text files and back in again. On
 * the way out, attribute values are first stored in the list's own cells, because a plain table
 * cannot read them live. On the way in, the given table becomes the new result list, its headers
 * rebuild the objects and attributes tables, and then its cells are written into the objects. That
 * order matters, because the write looks up the attribute names in the rebuilt attributes table.
 * The text file also has a label column and two rows for alias and read-only state, which export
 * inserts and import takes out again.
 */
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <string>
#include <string_view>

namespace {

constexpr std::int32_t aliasRow = 1;
constexpr std::int32_t readOnlyRow = 2;
// Files are read as UTF-8 unless they say otherwise.
constexpr int utf8CodePage = 65001;

// An empty string counts as no text, just like a cell of another kind.
bool hasText(const TransientObject& cell) {
    return cell.getKind() == TransientObject::kindString && cell.getString() && *cell.getString();
}

} // namespace

// The result is a new table with a copy of the values, so later changes to result_ do not reach
// it. While walking_ is set the list is not refilled, and the values come from the rows result_
// already has.
Table* AttributeExplorer::computeExplorerTable() {
    if (!walking_)
        fillResultList();
    result_->storeCellValues();
    auto* table = new Table(nullptr, List::copyMode);
    AttributeList::copyView(*result_, *table);
    table->setOwner(this);
    return table;
}

// Both checks come before any change, so a refused value leaves the explorer as it was. The table
// must have both index lines, because the row index supplies the objects and the column index the
// attribute names.
bool AttributeExplorer::writeExplorerTable(const TransientObject& value, TransientObject& error,
                                           const ZYQ_TableStringEntry* name) {
    const List* given = value.getList();
    if (!given || !given->isTwoDimensional()) {
        error.setWrongDataTypeError(name, &value, dtTable);
        return false;
    }
    const ListFormat* format = given->format();
    if (!format || !format->hasColumnIndex() || !format->hasRowIndex()) {
        error.setErrorId(tableIndexMessage);
        return false;
    }
    AttributeList* list = AttributeList::fromTable(*given);
    // The dialog position and column widths must be taken from the old list before
    // replaceResultList puts the new one in its place. Widths go over by column number, and one
    // below 1 is left out.
    if (result_) {
        const std::int16_t* rect = result_->dialogRect();
        list->setDialogRect(rect[0], rect[1], rect[2], rect[3]);
        if (ListFormat* old = result_->format())
            for (std::int32_t column = 1; column < result_->columnExtent(); ++column)
                if (const std::int16_t width = old->getColumnWidth(column); width >= 1)
                    list->setColumnWidth(column, width);
    }
    replaceResultList(list);
    if (ListFormat* own = list->format())
        own->setDefaultWidth(9);
    list->setColumnWidth(0, 15);
    // Must precede writeCellsToObjects, which finds a column's attribute through the explorer's
    // attributes table.
    adoptListSettings();
    result_->writeCellsToObjects();
    return true;
}

// The header of list row n goes to row n of the objects table. A void header leaves its row empty
// there, so the row numbers of both stay in step.
void AttributeExplorer::adoptObjects() {
    makeOwn(objects_, ownObjects);
    Table& objects = *objects_.get();
    for (std::int32_t row = objects.lastUsedRow(); row >= 1; --row)
        objects.clearCell(1, row, false);
    TransientObject header;
    for (std::int32_t row = 1; row < result_->rowExtent(); ++row) {
        result_->getCell(0, row, header);
        if (header.getKind() != TransientObject::kindVoid)
            objects.setCell(1, row, header, false);
    }
}

// Builds a new attributes table from the column headers: name in column 1, alias in 2, read-only
// flag in 3. With fromListRows the last two come from the list's own alias and read-only rows,
// otherwise from the old table's entry for the same name.
void AttributeExplorer::adoptAttributes(bool fromListRows) {
    auto* made = new Table(nullptr, List::copyMode);
    headTable(*made, ownAttributes);
    // The old table is read throughout the loop, so it may be replaced only after the loop has
    // ended.
    const Table* old = attributes_.get();
    TransientObject header;
    TransientObject cell;
    std::int32_t next = 0;
    for (std::int32_t column = 1; column < result_->columnExtent(); ++column) {
        result_->getCell(column, 0, header);
        if (!hasText(header))
            continue;
        made->setCell(1, ++next, header, false);
        if (fromListRows) {
            result_->getCell(column, aliasRow, cell);
            if (hasText(cell))
                made->setCell(2, next, cell, false);
            result_->getCell(column, readOnlyRow, cell);
            const bool readOnly = isTrue(cell);
            cell.setBoolean(readOnly);
            made->setCell(3, next, cell, false);
            if (ListFormat* format = result_->format())
                format->setColumnPermission(column, readOnly ? 2 : 1);
            continue;
        }
        // The first row with the same name supplies alias and flag, and a name new to the table
        // gets neither.
        for (std::int32_t row = 1; old && row <= old->lastUsedRow(); ++row) {
            old->getCell(1, row, cell);
            if (!old->cellEquals(header, cell, false))
                continue;
            for (std::int32_t taken : {2, 3}) {
                old->getCell(taken, row, cell);
                if (cell.getKind() != TransientObject::kindVoid)
                    made->setCell(taken, next, cell, false);
            }
            break;
        }
    }
    attributes_.replace(made);
    ownTables_ |= ownAttributes;
    attributes_.handDown();
    propagateToDerivatives();
}

void AttributeExplorer::resetQuery() {
    if (!query_ || query_->lastUsedRow() < 1)
        return;
    makeOwn(query_, ownQuery);
    // Clearing runs from the far end towards row 1, so a used area that shrinks meanwhile cannot
    // make the loop miss a cell.
    for (std::int32_t column = query_->lastUsedColumn(); column >= 1; --column)
        for (std::int32_t row = query_->lastUsedRow(); row >= 1; --row)
            query_->clearCell(column, row, false);
}

void AttributeExplorer::adoptListSettings() {
    if (!result_)
        return;
    adoptObjects();
    adoptAttributes(false);
    resetQuery();
    setObjectRepresentation(result_->objectRepresentation());
    setAttributeRepresentation(result_->attributeRepresentation());
    setModeValue(result_->mode());
}

// Works on a temporary list instead of result_. That list needs this explorer as its owner, since
// it finds its attribute names through the owner.
bool AttributeExplorer::exportView(const char16_t* path, int codePage) {
    AttributeList view(nullptr, List::copyMode);
    view.setOwner(this);
    fill(view, 0);
    view.storeCellValues();
    Table table(nullptr, List::copyMode);
    AttributeList::copyView(view, table);
    table.setOwner(this);
    const std::int32_t columns = table.columnExtent() - 1;
    for (std::int32_t column = 1; column <= columns; ++column)
        table.setColumnDataType(column, ldtString);
    // The new column 1 moves the attributes one to the right. It takes an icon's label, or the
    // path for a row that names no icon, and stays empty where there is neither.
    table.insertColumn(1);
    table.setColumnDataType(1, ldtString);
    TransientObject cell;
    std::string text;
    for (std::int32_t row = 1; row < table.rowExtent(); ++row) {
        table.getCell(0, row, cell);
        NwObj* object = table.objectNamedBy(cell);
        if (object && object->isKindOf(NwIcon::Class())) {
            const char16_t* label = static_cast<NwIcon*>(object)->label();
            text = label ? BaseDLL::toUtf8String(label) : std::string();
        } else {
            const PathVar* shown =
                cell.getKind() == TransientObject::kindPathVar ? cell.getPathVar() : nullptr;
            text = shown ? shown->getPath().value_or("") : std::string();
        }
        if (!text.empty()) {
            cell.setString(text.c_str());
            table.setCell(1, row, cell, false);
        }
    }
    // Inserted after the labels are written, while object rows still began at 1. From here on the
    // first object is in row 3.
    table.insertRow(aliasRow);
    table.insertRow(readOnlyRow);
    const Table* attributes = attributes_.get();
    for (std::int32_t row = 1; attributes && row <= attributes->lastUsedRow(); ++row) {
        attributes->getCell(2, row, cell);
        // Attribute n stands in column n + 1 because of the label column: attribute 3 has its
        // alias in column 4.
        if (hasText(cell))
            table.setCell(row + 1, aliasRow, cell, false);
        attributes->getCell(3, row, cell);
        cell.setString(isTrue(cell) ? "true" : "false");
        table.setCell(row + 1, readOnlyRow, cell, false);
    }
    return ListTextFile::save(table, path, codePage);
}

// A file that cannot be read returns false before the current list is replaced.
bool AttributeExplorer::importExplorerFile(const char16_t* path) {
    Table read(nullptr, List::copyMode);
    read.setColumnDataType(0, ldtObject);
    read.setOwner(this);
    if (!ListTextFile::read(read, path, utf8CodePage))
        return false;
    AttributeList* list = AttributeList::fromTable(read);
    // Closing the old window clears Active: the new view shows once the explorer is activated.
    replaceResultList(list);
    adoptObjects();
    // The label column has to go before adoptAttributes, so that column 1 is the first attribute
    // again. The alias and read-only rows must stay until then, because adoptAttributes(true)
    // reads them.
    list->removeColumn(1);
    adoptAttributes(true);
    resetQuery();
    // The higher row goes first. Removing row 1 before it would move the read-only row up to 1,
    // and removing row 2 would then hit the first object.
    list->removeRow(readOnlyRow);
    list->removeRow(aliasRow);
    list->writeCellsToObjects();
    return true;
}
