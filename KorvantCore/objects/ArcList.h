// The ordered list of connectors on one side of a node. Most nodes have one or two connectors a
// side, so two entries live inline and nothing is allocated until a third arrives; a heap array
// then starts at 4 entries and grows by a quarter plus 4. The inline entries share their place
// with the heap array's address: every node and every unit has two of these lists.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwArc;

class KORVANT_CORE_API ArcList {
public:
    static constexpr std::int32_t inlineEntries = 2;

    ArcList() = default;
    ArcList(const ArcList&) = delete;
    ArcList& operator=(const ArcList&) = delete;
    ~ArcList();

    std::int32_t count() const { return count_; }
    // 0 while the inline entries are in use.
    std::uint32_t capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }
    NwArc* at(std::int32_t index) const { return data()[index]; }
    NwArc* const* begin() const { return data(); }
    NwArc* const* end() const { return data() + count_; }
    // 1-based position of the first entry that is the connector, 0 when absent.
    std::int32_t indexOf(const NwArc* arc) const;

    void append(NwArc* arc);
    // Inserts at a 0-based position, clamped to the count, shifting the tail.
    void insert(std::int32_t position, NwArc* arc);
    // Removes the first entry that is the connector; false when it is absent.
    bool remove(const NwArc* arc);
    void set(std::int32_t index, NwArc* arc) { data()[index] = arc; }
    // Takes the other list's entries: a heap array of exactly their count (never shrunk), or the
    // inline entries for two or fewer.
    void assign(const ArcList& other);
    // Exactly `length` entries, their values unset, for a list about to be read.
    void setLength(std::int32_t length);
    // Empty and inline again.
    void clear();

private:
    bool usesInline() const { return capacity_ == 0; }
    NwArc* const* data() const { return usesInline() ? inline_ : heap_; }
    NwArc** data() { return usesInline() ? inline_ : heap_; }
    void reserveExactly(std::uint32_t capacity);
    void moveInline();

    union {
        NwArc* inline_[inlineEntries] = {nullptr, nullptr};
        NwArc** heap_;
    };
    std::int32_t count_ = 0;
    std::uint32_t capacity_ = 0;
};
