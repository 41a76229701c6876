/*
 * Keeps one statistics table per slot, shared by all callers and created when first asked for.
 * Closing a table empties its slot through a callback and saves its window rectangle, which the
 * slot's next table receives.
 */
#include "KorvantCore/elements/SharedStatisticsTables.h"

#include "KorvantCore/lists/Table.h"

#include <algorithm>

SharedStatisticsTables::Slot SharedStatisticsTables::slots_[slotCount];

SharedStatisticsTables::Slot& SharedStatisticsTables::slotOf(int kind) {
    // Kind 0 counts as 1; 7 and 8 share the last slot.
    return slots_[std::clamp(kind, 1, slotCount) - 1];
}

Table& SharedStatisticsTables::tableFor(int kind) {
    Slot& slot = slotOf(kind);
    // Kinds that share a slot get the open table as it was first formatted.
    if (slot.table)
        return *slot.table;
    Table* table = createTable();
    table->formatStatisticsTable(kind);
    slot.table = table;
    table->setDialogRect(slot.rect[0], slot.rect[1], slot.rect[2], slot.rect[3]);
    return *table;
}

Table* SharedStatisticsTables::createTable() {
    auto* table = new Table(nullptr, List::copyMode);
    // Without this callback the slot would keep pointing to a closed table.
    table->setChangeCallback(&SharedStatisticsTables::tableClosed, nullptr);
    table->setOwnershipFlag(List::deferredCallbackFlag, false);
    table->setOwnershipFlag(List::releaseOnCloseFlag, true);
    table->setEditMode(0);
    return table;
}

void SharedStatisticsTables::tableClosed(List& table, void*) {
    for (Slot& slot : slots_) {
        if (slot.table != &table)
            continue;
        // Emptied so that the next tableFor creates a new table.
        slot.table = nullptr;
        std::copy_n(table.dialogRect(), 4, slot.rect);
        return;
    }
}

const std::int16_t* SharedStatisticsTables::windowRect(int kind) {
    return slotOf(kind).rect;
}

// Null while no table of the slot is open; unlike tableFor it creates none.
Table* SharedStatisticsTables::current(int kind) {
    return slotOf(kind).table;
}
