/*
 * Turns the creation entries of a pool into table rows and back. The layout decides the columns in
 * both directions: efficiency follows speed, and the services begin two columns after speed.
 * fill() brings the table into shape, empties it and then writes, while read() builds new entries
 * and leaves the table as it is. The two are mirror images in the services: read() collects them
 * from the last column to the first and notes their columns as bits in usedServices, and fill()
 * goes through them in reverse to put them back, gaps included.
 */
#include "KorvantCore/transport/WorkerCreationTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <span>
#include <string>

namespace {

// clang-format off
constexpr TableColumnSpec::Row currentColumns[] = {
    {1, ldtObject, 20, "Werker", "Worker"},
    {2, ldtInteger, -1, "Anzahl", "Amount", {ldtReal}},
    {3, ldtString, -1, "Schicht", "Shift"},
    {4, ldtReal, -1, "Geschwindigkeit", "Speed"},
    {5, ldtReal, -1, "Effizienz", "Efficiency"},
    {6, ldtString, -1, "Zusätzliche Dienste", "Additional Services"},
    {7, ldtString, -1, nullptr, nullptr}, {8, ldtString, -1, nullptr, nullptr},
    {9, ldtString, -1, nullptr, nullptr}, {10, ldtString, -1, nullptr, nullptr},
    {11, ldtString, -1, nullptr, nullptr}, {12, ldtString, -1, nullptr, nullptr},
    {13, ldtString, -1, nullptr, nullptr}, {14, ldtString, -1, nullptr, nullptr},
    {15, ldtString, -1, nullptr, nullptr},
};
constexpr TableColumnSpec::Row olderColumns[] = {
    {1, ldtObject, 20, "Werker", "Worker"},
    {2, ldtInteger, -1, "Anzahl", "Amount", {ldtReal}},
    {3, ldtReal, -1, "Geschwindigkeit", "Speed"},
    {4, ldtReal, -1, "Effizienz", "Efficiency"},
    {5, ldtString, -1, "Zusätzliche Dienste", "Additional Services"},
    {6, ldtString, -1, " ", " "}, {7, ldtString, -1, " ", " "}, {8, ldtString, -1, " ", " "},
    {9, ldtString, -1, " ", " "}, {10, ldtString, -1, " ", " "}, {11, ldtString, -1, " ", " "},
    {12, ldtString, -1, " ", " "}, {13, ldtString, -1, " ", " "}, {14, ldtString, -1, " ", " "},
};
// clang-format on

std::span<const TableColumnSpec::Row> creationColumnsOf(WorkerCreationTable::Layout layout) {
    if (layout == WorkerCreationTable::olderLayout)
        return olderColumns;
    // The editor layout shares these columns; it differs from the current one in the check of the
    // worker in read().
    return currentColumns;
}

std::int32_t speedColumnOf(WorkerCreationTable::Layout layout) {
    // Speed, efficiency and first service are columns 3, 4 and 5 in the older layout, and 4, 5 and
    // 6 in the others.
    return layout == WorkerCreationTable::olderLayout ? 3 : 4;
}

std::uint32_t serviceColumnBit(std::int32_t offset) {
    // Shifting a 32-bit value by 32 or more is undefined, so the offset wraps around: offset 33
    // shares bit 1 with offset 1.
    return 1u << (static_cast<std::uint32_t>(offset) % 32u);
}

void setCreationNumberCell(List& table, std::int32_t column, std::int32_t row, double value) {
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, value);
    table.setCell(column, row, cell, false);
}

void setCreationTextCell(List& table, std::int32_t column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    table.setCell(column, row, cell, false);
}

// Only spaces count as blank, so a shift name of a single tab is kept as a name.
bool isBlankShift(const char* text) {
    for (; *text; ++text)
        if (*text != ' ')
            return false;
    return true;
}

} // namespace

bool WorkerCreationTable::fits(List& table, Layout layout) {
    return !TableColumnSpec(&table, creationColumnsOf(layout)).hasTypeMismatch();
}

void WorkerCreationTable::reportMismatch(List& table, Layout layout, TransientObject& result) {
    TableColumnSpec(&table, creationColumnsOf(layout)).reportTypeMismatch(result);
}

void WorkerCreationTable::fill(List& table, const std::vector<WorkerCreationDataEntry>& entries,
                               Layout layout, NwObj* context) {
    TableColumnSpec(&table, creationColumnsOf(layout), true).applyIfNeeded(0);
    table.deleteContents();
    const std::int32_t speedColumn = speedColumnOf(layout);
    const std::int32_t firstService = speedColumn + 2;
    std::int32_t row = 1;
    for (const WorkerCreationDataEntry& entry : entries) {
        TransientObject worker;
        // A void worker still gets its row, with a null object path, so the entry at index i
        // always stands in row i + 1.
        worker.setObjectPath(
            entry.templateWorker.isVoid() ? nullptr : entry.templateWorker.resolveObject(context));
        table.setCell(1, row, worker, false);
        TransientObject amount;
        amount.setInteger(entry.amountOfWorkers);
        table.setCell(2, row, amount, false);
        // In the older layout column 3 is the speed, so a shift written there would land in the
        // wrong column.
        if (layout != olderLayout && entry.shiftname)
            setCreationTextCell(table, 3, row, entry.shiftname->c_str());
        // A speed of 0 is written, but read() takes only values above 0 and makes it unset again.
        if (entry.speed >= 0)
            setCreationNumberCell(table, speedColumn, row, entry.speed);
        if (entry.efficiency >= 0)
            setCreationNumberCell(table, speedColumn + 1, row, entry.efficiency);
        // Read back last column first, the services go out in reverse into their columns.
        std::int32_t offset = 0;
        // Example: names in columns 6 and 8 of the current layout are read as bits 0 and 2, with
        // the name from column 8 first in the list. In reverse, the name from column 6 comes first
        // and takes offset 0; the next search starts at 1, skips the clear bit and stops at 2,
        // which is column 8 again.
        for (auto service = entry.services.rbegin(); service != entry.services.rend(); ++service) {
            std::int32_t column = offset;
            while (column < offset + 32 && !(entry.usedServices & serviceColumnBit(column)))
                ++column;
            // Any 32 successive offsets cover every bit, so the search comes up empty only when
            // the mask is 0, as for services added without columns. They are then placed side by
            // side.
            if (column == offset + 32)
                column = offset;
            setCreationTextCell(table, firstService + column, row, service->text());
            // Moving past the column just used keeps two services out of the same cell.
            offset = column + 1;
        }
        ++row;
    }
}

std::vector<WorkerCreationDataEntry> WorkerCreationTable::read(const List& table, Layout layout,
                                                               NwObj* context) {
    std::vector<WorkerCreationDataEntry> entries;
    const std::int32_t speedColumn = speedColumnOf(layout);
    const std::int32_t firstService = speedColumn + 2;
    const std::int32_t lastColumn = table.lastUsedColumn();
    bool reported = false;
    // An empty row between used ones yields an entry too, with an amount of 1 and no settings,
    // since each cell below changes its member only when its content qualifies.
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        WorkerCreationDataEntry& entry = entries.emplace_back();
        TransientObject cell;
        table.getCell(1, row, cell);
        entry.templateWorker = PathVar::fromValue(cell);
        if (NwObj* worker = entry.templateWorker.isVoid()
                                ? nullptr
                                : entry.templateWorker.resolveObject(context)) {
            // The object found replaces what the cell held; a path that leads nowhere stays as it
            // was read.
            entry.templateWorker.assignObject(worker);
            // Both tests are needed: an NwWorker that is not itself a class fails, and so does a
            // class of another kind.
            const bool workerClass = worker->getClass() == NwWorker::Class() && worker->isClass();
            if (layout == editorLayout && !workerClass && !reported) {
                reported = true;
                const std::string name = worker->getPath().value_or(worker->getName());
                const std::string pool = context ? context->getPath().value_or("") : "";
                ResMessage::loadUtf8With2(NwWorkerPool::notAWorkerClassMessage,
                                          MsgArg::fromString(name.c_str()),
                                          MsgArg::fromString(pool.c_str()))
                    .reportErrorUtf8();
            }
        }
        table.getCell(2, row, cell);
        // The range is checked before the cast because converting a double that does not fit the
        // integer is undefined. Any other content leaves the amount at 1.
        if (cell.getKind() == TransientObject::kindInteger)
            entry.amountOfWorkers = cell.getInteger();
        else if (cell.getKind() == TransientObject::kindReal &&
                 TransientObject::fitsInteger(cell.numericValue()))
            entry.amountOfWorkers = static_cast<std::int32_t>(cell.numericValue());
        if (layout != olderLayout) {
            table.getCell(3, row, cell);
            // A blank cell leaves the shift unset, so applyTo() does not touch the worker's shift.
            if (cell.getKind() == TransientObject::kindString && !isBlankShift(cell.getString()))
                entry.shiftname = cell.getString();
        }
        for (double* setting : {&entry.speed, &entry.efficiency}) {
            // The pointer tells which of the two settings is being read and so picks its column.
            table.getCell(setting == &entry.speed ? speedColumn : speedColumn + 1, row, cell);
            if (TransientObject::isPlainNumberKind(cell.getKind()) && cell.numericValue() > 0)
                *setting = cell.numericValue();
        }
        for (std::int32_t column = lastColumn; column >= firstService; --column) {
            table.getCell(column, row, cell);
            if (cell.getKind() != TransientObject::kindString || !*cell.getString())
                continue;
            entry.addService(cell.getString());
            // The bit is set even when addService() already had the name, so the mask can have
            // more bits than the list has services.
            entry.usedServices |= serviceColumnBit(column - firstService);
        }
    }
    return entries;
}
