// Chooses deterministically the row whose share of the units made so far lies furthest below
// its target portion. Its counts survive a new reading of the table for every row that stayed
// the same.
#pragma once

#include "KorvantCore/events/MuRatioRecord.h"
#include "KorvantCore/events/MuSelectionStrategy.h"

#include <vector>

class KORVANT_CORE_API MuSelectionPercentStrategy : public MuSelectionStrategy {
public:
    // With `batch` one choice makes all units of its row at once.
    explicit MuSelectionPercentStrategy(bool batch) : batch_(batch) {}

    std::uint32_t prepare(const MuSelection& selection, const NwObj* source) override;
    std::int32_t selectRow() override;
    // " True" or " False" for the batch flag, the weight sum, the total count and the records,
    // each with its row, weight, number and produced.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    std::size_t memUsage() const override;

    bool batch() const { return batch_; }
    double weightSum() const { return weightSum_; }
    std::int32_t totalCount() const { return totalCount_; }
    const std::vector<MuRatioRecord>& records() const { return records_; }

private:
    void removeRecord(std::size_t index);
    void appendRecord(std::int32_t row, std::int32_t number, double weight, std::int32_t produced);
    void setShares();

    std::vector<MuRatioRecord> records_;
    double weightSum_ = 0;
    std::int32_t totalCount_ = 1;
    bool batch_;
};
