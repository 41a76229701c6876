// The table of a station block that a derived block shares with its origin until it has one of
// its own: owned while the block's own-bit for it is set, else the nearest owning origin's. It
// makes the table the block's own and hands it on to the derived blocks that follow it.
#pragma once

#include "KorvantCore/blocks/TableColumns.h"

#include <cstddef>
#include <cstdint>
#include <span>

class List;
class NwObj;
class Table;

class InheritableTable {
public:
    // How a table the block makes its own starts: as a copy of the one it shared, or empty with
    // the block's columns.
    enum class Start { copyOfShared, empty };
    // The table of `block` when it is a block of the owner's kind; null otherwise.
    using HolderOf = InheritableTable* (*)(NwObj* block);

    // The own-bit lives in the block's own flags, beside its other settings.
    InheritableTable(NwObj& owner, std::uint8_t& ownFlags, std::uint8_t ownBit, Start start,
                     HolderOf holderOf);
    ~InheritableTable();
    InheritableTable(const InheritableTable&) = delete;
    InheritableTable& operator=(const InheritableTable&) = delete;

    Table* get() const { return table_; }
    Table* operator->() const { return table_; }
    explicit operator bool() const { return table_ != nullptr; }
    bool isOwn() const { return (ownFlags_ & ownBit_) != 0; }
    std::size_t memUsage() const;

    // A copy of a block: its own copy of the template's table when it owns it, else the
    // template's.
    void takeFrom(const InheritableTable& templateTable);
    // A new own table with the columns, for a fresh block or one read without a table.
    void startEmpty(std::span<const TableColumn> columns);
    // Without a table: the origin's.
    void shareOrigin();
    // A table read from a file replaces the own one.
    void replace(Table* read);
    void afterLoad(int phase);

    // Unless owned already, the table becomes the block's own, started as the block does it,
    // and the derived blocks that follow take it.
    void makeOwn(std::span<const TableColumn> columns);
    // The table becomes the block's own and takes the cells of the list; false when the list
    // is the table itself.
    bool assign(const List& cells, std::span<const TableColumn> columns);
    // A block that follows its origin's table takes another block's table as its own when its
    // cells differ, or, copying along its origins, owns a copy of the table an origin on the
    // way holds.
    void copyMemberValuesFrom(NwObj* source, bool fromSource, std::span<const TableColumn> columns);

    // An own table goes; the origin's is shared from now on and handed down.
    void followOrigin();
    // The derived blocks that follow the origin's table take this one, all the way down.
    void handDown();

private:
    Table* emptyTable(std::span<const TableColumn> columns) const;
    void ownCopyOf(Table& other, std::span<const TableColumn> columns);
    void release();

    NwObj& owner_;
    std::uint8_t& ownFlags_;
    const std::uint8_t ownBit_;
    const Start start_;
    const HolderOf holderOf_;
    Table* table_ = nullptr;
};
