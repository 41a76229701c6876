// The tables a trigger may share with its origin: the combination table and the tables of
// triggered attributes and methods. Each is the origin's (held once more) while inherited and
// the trigger's own copy once changed; the dialog's inherit buttons and closing, and a new
// origin, move them between the two.
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"

// What differs between the shared tables: the member that holds the table, its bit in ownFlags_,
// and the functions that make an empty one and give it its titles. The methods below work on any
// of them through this.
struct Trigger::TableSlot {
    Table* Trigger::*table;
    std::uint8_t ownBit;
    Table* (*make)();
    void (*title)(Table&);
};

const Trigger::TableSlot& Trigger::slotOf(TableSetting which) {
    // Indexed by the value of TableSetting, so the entries must stand in the order of its
    // enumerators.
    static const TableSlot slots[] = {
        {&Trigger::connectList_, ownCombinationTable, &Trigger::newCombinationTable,
         &Trigger::titleCombinationTable},
        {&Trigger::triggerAttr_, ownTriggeredAttributes, &Trigger::newAttributeTable,
         &Trigger::titleTriggeredAttributes},
        {&Trigger::triggerMeth_, ownTriggeredMethods, &Trigger::newMethodTable,
         &Trigger::titleTriggeredMethods},
    };
    return slots[static_cast<int>(which)];
}

Table* Trigger::table(TableSetting which) const {
    return this->*slotOf(which).table;
}

bool Trigger::ownsTable(TableSetting which) const {
    return (ownFlags_ & slotOf(which).ownBit) != 0;
}

Table& Trigger::tableToChange(TableSetting which) {
    const TableSlot& slot = slotOf(which);
    Table*& table = this->*slot.table;
    // An owned table may still be missing, as setTableInherited and dropUnusedTable leave the bit
    // set without a table; an empty one is made then. An inherited table is cloned before the hold
    // on it is given up, so its rows carry over.
    if (!(ownFlags_ & slot.ownBit) || !table) {
        Table* own = table ? static_cast<Table*>(table->clone(List::copyMode)) : slot.make();
        share(table, nullptr);
        table = own;
        table->setOwner(holder_);
        slot.title(*table);
        ownFlags_ |= slot.ownBit;
        // The derived triggers that inherit the table see the new one.
        handDown();
    }
    return *table;
}

void Trigger::setTableInherited(TableSetting which, bool inherited) {
    if (!origin_)
        return;
    const TableSlot& slot = slotOf(which);
    Table*& table = this->*slot.table;
    Table* originTable = origin_->*slot.table;
    if (inherited) {
        share(table, originTable);
        ownFlags_ &= static_cast<std::uint8_t>(~slot.ownBit);
        return;
    }
    if (ownsTable(which))
        return;
    share(table, nullptr);
    // Set even when the origin has no rows to copy: the trigger then owns an empty setting, held
    // as no table at all, and tableToChange makes the table when it is needed.
    ownFlags_ |= slot.ownBit;
    if (!originTable || originTable->lastUsedRow() == 0)
        return;
    table = static_cast<Table*>(originTable->clone(List::copyMode));
    table->setOwner(holder_);
    slot.title(*table);
}

// An inherited table is opened as it is, without a copy; the trigger gets its own here only when
// there is none to show.
Table& Trigger::tableToOpen(TableSetting which) {
    return table(which) ? *table(which) : tableToChange(which);
}

void Trigger::dropUnusedTable(TableSetting which) {
    const TableSlot& slot = slotOf(which);
    Table*& table = this->*slot.table;
    if (!table)
        return;
    const bool own = ownsTable(which);
    // An own table is unused when it has no used row, an inherited one when there is no origin or
    // the origin has no such table, whatever rows it still holds.
    const bool unused = own ? table->lastUsedRow() == 0 : !origin_ || !(origin_->*slot.table);
    if (!unused)
        return;
    share(table, nullptr);
    // The own bit stays set, so the missing table is now the trigger's own setting and is handed
    // down as such.
    if (own)
        handDown();
}

void Trigger::ownWhatIsOwnedBy(const Trigger& above) {
    if (!(ownFlags_ & ownYAxis) && (above.ownFlags_ & ownYAxis))
        ownFlags_ |= ownYAxis;
    for (TableSetting which : {TableSetting::attributes, TableSetting::methods})
        if (!ownsTable(which) && above.ownsTable(which)) {
            // A table still inherited becomes a copy with its present rows; without one, the bit
            // alone records the ownership.
            if (table(which))
                tableToChange(which);
            else
                ownFlags_ |= slotOf(which).ownBit;
        }
}

void Trigger::valueContentsOwnershipChanged(bool own) {
    if (own)
        ownFlags_ |= ownYAxis;
    else if (origin_)
        ownFlags_ &= static_cast<std::uint8_t>(~ownYAxis);
    else
        return;
    handDown();
}
