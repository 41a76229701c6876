// The cache of the empirical kind: per frequency column of the table its cumulative
// frequencies, one a row, each column read when a draw first asks for it. The unit-kind
// selection fills its slots from groups of rows instead.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicDeviateCacheData.h"

#include <cstdint>
#include <span>
#include <vector>

class RandomStream;

class KORVANT_CORE_API EmpiricalDeviateCacheData : public BasicDeviateCacheData {
public:
    static constexpr std::uint8_t mark = 2;

    // Rows from `row` up to the row before the next group's share the group's weight, divided
    // by its count when that is 2 or more.
    struct Group {
        std::int32_t row;
        std::int32_t count;
        double weight;
    };

    // Clears the mark and empties every column slot.
    int rebuild(Table& table) override;
    std::uint8_t changeMark() const override { return mark; }

    // Reads the column's frequencies into its slot: 9591 for a column beyond the table's or
    // one without rows, 8265 for a negative frequency (the slot is filled nonetheless).
    int buildColumn(Table& table, std::int32_t column);
    // Whether the slot holds cumulative frequencies.
    bool hasColumn(std::int32_t slot) const;
    // The rows of the slot's cumulative frequencies, 0 when it holds none.
    std::int32_t rows(std::int32_t slot) const;
    // The cumulative frequency of a row (from 1) of a slot that holds that many.
    double cumulative(std::int32_t slot, std::int32_t row) const;

    // Fills the slot (slot 0: made alone, slot 2: slots 0 to 2 are made) from the groups, given by
    // ascending row: rows before the first group never come, the last group's row is the last
    // row. No group leaves the slot empty.
    void buildFromGroups(std::span<const Group> groups, std::int32_t slot);
    // The row (from 1) of the first cumulative frequency of the slot that reaches a uniform
    // number of the stream; 0, drawing nothing, for an empty slot.
    std::int32_t drawRow(RandomStream& stream, std::int32_t slot) const;

private:
    struct Entry {
        double cumulative;
    };
    // An empty slot keeps its array's room for the next build.
    struct Slot {
        bool built = false;
        std::vector<Entry> entries;
    };
    Slot& slotAt(std::int32_t slot);

    std::vector<Slot> slots_;
};
