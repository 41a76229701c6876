// The declarations of a method core: one table for the parameters, one for the locals. A table
// that grows by append carries a two-byte end mark behind its last record (read as a record:
// kind 255, by reference), to which no argument binds: a surplus argument is caught there.
// Copies for the debugger hold the records alone.
#pragma once

#include "KorvantCore/script/TypeSpec.h"

class KORVANT_CORE_API TypeSpecTable {
public:
    static constexpr std::uint16_t endMark = 0x01FF;

    TypeSpecTable() = default;
    TypeSpecTable(const TypeSpecTable&) = delete;
    TypeSpecTable& operator=(const TypeSpecTable&) = delete;
    ~TypeSpecTable() { free(); }

    // n new records at the end, not filled in; the first of them.
    TypeSpec* append(std::uint32_t n);
    // Destroys the records from the last and frees the block; an empty table stays as it is.
    void clear();
    // Destroys the records and frees the block, for a table that goes away.
    void free();
    // A copy of every record (from the last to the first), without end mark; `extra` unset.
    void copyFrom(const TypeSpecTable& source);
    void copyFromPointers(const TypeSpec* const* records, std::uint32_t n);
    // The first record whose name equals the name ignoring case, or null.
    TypeSpec* find(const char* name) const;
    // 16 + the records' use + 2 for the end mark; 16 when empty.
    std::size_t memUsage() const;

    std::uint32_t count() const { return count_; }
    // Of a parameters table: the records before the first with a default, which every call passes.
    std::uint32_t requiredCount() const;
    TypeSpec* records() const { return records_; }
    TypeSpec& operator[](std::uint32_t i) const { return records_[i]; }
    bool hasEndMark() const;
    // The locals table keeps the slot of waitExpired here once it is declared.
    std::uint32_t extra() const { return extra_; }
    void setExtra(std::uint32_t extra) { extra_ = extra; }

private:
    void copyRecords(const TypeSpec* const* records, const TypeSpec* block, std::uint32_t n);

    TypeSpec* records_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t extra_ = 0;
    bool endMarked_ = false;
};

// The slot of the implicit local waitExpired, declared on its first use in a compile: a boolean
// appended to the locals, its slot the number of parameters and locals after appending.
KORVANT_CORE_API std::int32_t declareWaitExpired(const TypeSpecTable& parameters,
                                                 TypeSpecTable& locals, std::int32_t line);
