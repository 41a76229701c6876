/*
 * Holds one table pointer that is either the block's property or borrowed, with the own-bit
 * telling which. Only an owned table is released, so bit and pointer have to change in the right
 * order. makeOwn() turns a borrowed table into an owned one, which assign() needs before it writes
 * cells, and followOrigin() goes back. Both end in handDown(), which keeps the following derived
 * blocks on the same pointer.
 */
#include "KorvantCore/blocks/InheritableTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"

InheritableTable::InheritableTable(NwObj& owner, std::uint8_t& ownFlags, std::uint8_t ownBit,
                                   Start start, HolderOf holderOf)
    : owner_(owner), ownFlags_(ownFlags), ownBit_(ownBit), start_(start), holderOf_(holderOf) {}

InheritableTable::~InheritableTable() {
    release();
}

std::size_t InheritableTable::memUsage() const {
    return isOwn() && table_ ? table_->memUsage() : 0;
}

void InheritableTable::takeFrom(const InheritableTable& templateTable) {
    table_ = templateTable.table_;
    // The bit tested is this block's, so its flags have to be taken from the template before this
    // call.
    if (isOwn() && table_) {
        table_ = static_cast<Table*>(table_->clone(List::copyMode));
        table_->setOwner(&owner_);
    }
}

Table* InheritableTable::emptyTable(std::span<const TableColumn> columns) const {
    auto* made = new Table(nullptr, List::copyMode);
    made->setOwner(&owner_);
    setUpTableColumns(*made, columns);
    return made;
}

void InheritableTable::startEmpty(std::span<const TableColumn> columns) {
    release();
    table_ = emptyTable(columns);
    ownFlags_ |= ownBit_;
}

void InheritableTable::shareOrigin() {
    if (table_)
        return;
    if (const InheritableTable* origin = holderOf_(owner_.origin()))
        table_ = origin->table_;
}

void InheritableTable::replace(Table* read) {
    release();
    table_ = read;
    table_->setOwner(&owner_);
}

void InheritableTable::afterLoad(int phase) {
    if (table_ && isOwn())
        table_->afterLoad(phase);
}

void InheritableTable::makeOwn(std::span<const TableColumn> columns) {
    if (isOwn())
        return;
    if (start_ == Start::copyOfShared && table_) {
        table_ = static_cast<Table*>(table_->clone(List::copyMode));
        table_->setOwner(&owner_);
    } else {
        table_ = emptyTable(columns);
    }
    ownFlags_ |= ownBit_;
    handDown();
}

bool InheritableTable::assign(const List& cells, std::span<const TableColumn> columns) {
    makeOwn(columns);
    if (&cells == table_)
        return false;
    // Clearing waits for makeOwn(), or it would empty the origin's table.
    for (std::int32_t column = table_->lastUsedColumn(); column >= 1; --column)
        for (std::int32_t row = table_->lastUsedRow(); row >= 1; --row)
            table_->clearCell(column, row, false);
    cells.copyCellsInto(*table_);
    return true;
}

void InheritableTable::copyMemberValuesFrom(NwObj* source, bool fromSource,
                                            std::span<const TableColumn> columns) {
    if (fromSource) {
        const InheritableTable* other = holderOf_(source);
        if (other && other != this && other->table_ && !isOwn() &&
            !sameTableCells(table_, other->table_))
            ownCopyOf(*other->table_, columns);
        return;
    }
    // The walk ends at the first owning origin, since ownCopyOf() sets the own-bit the loop tests.
    for (NwObj* above = owner_.origin(); above && above != source && !isOwn();
         above = above->origin())
        if (const InheritableTable* origin = holderOf_(above); origin && origin->isOwn() && table_)
            ownCopyOf(*table_, columns);
}

void InheritableTable::ownCopyOf(Table& other, std::span<const TableColumn> columns) {
    // Shared first, so that a table started as a copy starts as a copy of this one.
    if (!isOwn())
        table_ = &other;
    makeOwn(columns);
    // A table started as a copy already has these cells; one started empty gets them here. Derived
    // blocks see them too, as they hold the same pointer.
    if (table_ != &other && !sameTableCells(table_, &other))
        other.copyCellsInto(*table_);
}

void InheritableTable::followOrigin() {
    // Has to run while the own-bit is still set; with the bit cleared, release() would take the
    // table for a borrowed one and only drop the pointer.
    release();
    ownFlags_ &= static_cast<std::uint8_t>(~ownBit_);
    shareOrigin();
    handDown();
}

void InheritableTable::handDown() {
    // A derived block with its own table is passed over together with its followers, which share
    // that table instead.
    for (std::int32_t i = 0; i < owner_.derivativeCount(); ++i)
        if (InheritableTable* derived = holderOf_(owner_.derivativeAt(i));
            derived && !derived->isOwn()) {
            derived->table_ = table_;
            derived->handDown();
        }
}

void InheritableTable::release() {
    if (isOwn() && table_)
        table_->releaseFrom(nullptr);
    table_ = nullptr;
}
