// The cumulative frequencies of one table that the empirical kinds draw from, shared by every
// generator and built-in that draws from the same table and read anew only when the table has
// changed since: its change mark of the kind tells.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Table;

class KORVANT_CORE_API BasicDeviateCacheData {
public:
    BasicDeviateCacheData() = default;
    BasicDeviateCacheData(const BasicDeviateCacheData&) = delete;
    BasicDeviateCacheData& operator=(const BasicDeviateCacheData&) = delete;
    virtual ~BasicDeviateCacheData() = default;

    // Reads the table anew and clears its change mark of the kind; the message of what was
    // wrong with the table, 0 for none. The cache is whole even with 8265 (a negative frequency,
    // counted as 0).
    virtual int rebuild(Table& table) = 0;
    // The bit of the table's change marks that stands for a cache of this kind.
    virtual std::uint8_t changeMark() const = 0;

    // A new cache has one reference, its maker's.
    std::int32_t references() const { return references_; }
    void addReference() { ++references_; }
    // Answers the references left.
    std::int32_t dropReference() { return --references_; }

    // The number a cell stands for: an integer's value, the number of a real, a physical value,
    // a date or a datetime, 0 for anything else. A formula cell sets the mark on the table, so
    // that the next draw reads it again, and counts by its result (an error as 0).
    static double cellNumber(Table& table, std::int32_t column, std::int32_t row,
                             std::uint8_t mark);
    // The rows a column of the table uses, from row 1; 0 for a missing column.
    static std::int32_t rowsOf(const Table& table, std::int32_t column);
    // The running sums of the column's first `rows` frequencies (negative ones as 0) into the
    // member of the entries, then divided by the total; the last entry is exactly 1. 8265 when
    // a frequency was negative, else 0.
    template <class Entry>
    static int accumulateFrequencies(Table& table, std::int32_t column, std::vector<Entry>& entries,
                                     double Entry::*cumulative, std::uint8_t mark) {
        int message = 0;
        double sum = 0;
        const auto rows = static_cast<std::int32_t>(entries.size());
        for (std::int32_t row = 1; row <= rows; ++row) {
            const double frequency = cellNumber(table, column, row, mark);
            if (frequency < 0)
                message = negativeFrequency;
            else if (frequency > 0)
                sum += frequency;
            entries[static_cast<std::size_t>(row - 1)].*cumulative = sum;
        }
        normalize(entries, cumulative, sum);
        return message;
    }
    // Every entry but the last divided by the sum when it is not 0; the last set to 1.
    template <class Entry>
    static void normalize(std::vector<Entry>& entries, double Entry::*cumulative, double sum) {
        if (entries.empty())
            return;
        if (sum != 0)
            for (std::size_t i = 0; i + 1 < entries.size(); ++i)
                entries[i].*cumulative /= sum;
        entries.back().*cumulative = 1.0;
    }
    // The position of the first entry whose cumulative frequency reaches u; the last one when
    // none does (u above 1 never comes from a stream).
    template <class Entry>
    static std::size_t firstReaching(const std::vector<Entry>& entries, double Entry::*cumulative,
                                     double u) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].*cumulative >= u)
                return i;
        return entries.size() - 1;
    }

    static constexpr int tooFewColumns = 8263;
    static constexpr int negativeFrequency = 8265;
    static constexpr int tableEmpty = 9591;

private:
    std::int32_t references_ = 1;
};
