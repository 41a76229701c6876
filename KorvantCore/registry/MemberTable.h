// The record of one class's member rows: the rows, the names of base members the class hides,
// and the one-probe hash that the start-up build lays out. A lookup takes the interned entry of
// a name and reads the one slot that the entry's address selects: the member exists when that
// slot holds the same entry.
//
// Records are static data of their classes, registered in the order of the core's registration
// list when the core starts; from the build on they are read-only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberRow.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class MemberList;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API MemberTable {
public:
    // The most rows one table may hold: the build's size table ends there.
    static constexpr std::uint32_t maxRows = 450;

    struct Slot {
        const ZYQ_TableStringEntry* entry;
        const MemberRow* row;
    };

    // `name` names the table in fault messages. `rows` ends with endOfRows(*this); null rows
    // make a record that only carries hidden names and is never registered.
    constexpr MemberTable(const char* name, const MemberRow* rows,
                          const char* const* hiddenNames = nullptr)
        : rows_(rows), hiddenNames_(hiddenNames), name_(name) {}
    MemberTable(const MemberTable&) = delete;
    MemberTable& operator=(const MemberTable&) = delete;

    // Enters the table into the member-name index; only while the core starts, before the
    // member hashes are built. A table of more than 450 rows, two rows of one name or an end
    // row that names another record stop the start.
    void registerRows();
    // Every registered table, in registration order.
    static std::span<MemberTable* const> tableList();
    // True when the name is a member of some registered table and every row of that name is
    // one this version does not have, so that no object can answer it; false before the
    // member hashes are built.
    static bool onlyNotInThisVersion(const char* name);

    // The one probe: the row of an interned name, null when the name is no member here.
    const MemberRow* find(const ZYQ_TableStringEntry* name) const {
        auto* slot =
            reinterpret_cast<const Slot*>(reinterpret_cast<const char*>(hash_) +
                                          (reinterpret_cast<std::uintptr_t>(name) & mask_));
        return slot->entry == name ? slot->row : nullptr;
    }
    // The row's kind, or memberNone.
    std::uint8_t memberKind(const ZYQ_TableStringEntry* name) const;
    // classNumber << 16 plus the row's id, or 0.
    std::int32_t memberId(const ZYQ_TableStringEntry* name, std::int32_t classNumber) const;

    // A new list of the rows that memberListLanguage and memberListWritableOnly select.
    std::unique_ptr<MemberList> collectVisibleMembers() const;

    // The chain a class's member functions follow: its own table first, else its base class,
    // which `base` asks.

    // The visible rows with the base class's list merged behind them: own rows win.
    std::unique_ptr<MemberList> collectVisibleMembers(std::unique_ptr<MemberList> base) const;
    template <class Base> int memberKindOr(const ZYQ_TableStringEntry* name, Base base) const {
        std::uint8_t kind = memberKind(name);
        return kind != memberNone ? kind : base();
    }
    template <class Base>
    std::int32_t memberIdOr(const ZYQ_TableStringEntry* name, std::int32_t classNumber,
                            Base base) const {
        std::int32_t id = memberId(name, classNumber);
        return id != 0 ? id : base();
    }
    // A user attribute may not take an own member's name.
    template <class Base>
    bool allowsUserAttribute(const ZYQ_TableStringEntry* name, Base base) const {
        return !find(name) && base();
    }
    // Performs an own member as `own(id)` once its arguments pass the check; a failed check has
    // left its error in the result and counts as handled.
    template <class Request, class Own, class Base>
    bool accessMember(Request& request, Own own, Base base) const {
        const MemberRow* row = find(request.name);
        if (!row)
            return base();
        if (!MemberDescriptor::checkArguments(*row, request))
            return true;
        return own(row->id);
    }

    // Appends the first row of the id; the id must exist.
    void appendRowById(std::int32_t id, MemberList& list) const;
    // The first row of the id in the language or in both, else the last English one, else null.
    const char* nameById(std::int32_t id, std::int32_t language) const;
    const char* nameInModelLanguage(std::int32_t id) const;
    // The object's path, a point and the member's name in the model language.
    std::string qualifiedMemberName(const char* objectPath, std::int32_t id) const;

    const char* getName() const { return name_; }
    const MemberRow* getRows() const { return rows_; }
    std::uint32_t rowCount() const { return rowBytes_ / sizeof(MemberRow); }
    bool holds(const MemberRow* row) const { return row >= rows_ && row < rows_ + rowCount(); }
    const char* const* getHiddenNames() const { return hiddenNames_; }
    // Slots of the hash: 1, or a power of two above the highest slot index.
    std::uint32_t slotCount() const { return mask_ / sizeof(Slot) + 1; }
    const Slot* getHash() const { return hash_; }
    std::uint32_t getHighestSlot() const { return highestSlot_; }

private:
    friend class MemberNameIndex;

    // Before the build every lookup reads this one empty slot and misses.
    static const Slot unbuilt;

    const Slot* hash_ = &unbuilt;
    std::uint32_t mask_ = 0;
    std::uint32_t rowBytes_ = 0;
    const MemberRow* rows_;
    const char* const* hiddenNames_;
    std::uint32_t highestSlot_ = 0;
    const char* name_;
};
