/*
 * Picks rows by comparing what each has produced with its weight, using one MuRatioRecord per
 * entry and two sums that all records point to. prepare brings the records into line with the
 * selection's entries, and selectRow then picks a record and advances its count together with the
 * total. Because the records hold the addresses of weightSum_ and totalCount_, the strategy must
 * stay at one address while it has records.
 */
#include "KorvantCore/events/MuSelectionPercentStrategy.h"

#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>

namespace {

bool matches(const MuRatioRecord& record, const MuSelectionEntry& entry, bool batch) {
    return record.row == entry.row() && record.number == entry.number() &&
           record.weight == MuRatioRecord::weightOf(entry.portion(), entry.number(), batch);
}

} // namespace

// Both sums lose the record's part before it is erased. Each record starts at produced 1 and the
// total also starts at 1, so only produced - 1 was ever added: with counts 4 and 3 the total is 1
// + 3 + 2 = 6, and removing the first leaves 3.
void MuSelectionPercentStrategy::removeRecord(std::size_t index) {
    weightSum_ -= records_[index].weight;
    totalCount_ -= records_[index].produced - 1;
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Leaves weightSum_ and totalCount_ alone: prepare adds the weight itself, while readFrom has
// already restored both sums from the file. batch_ must be set before the call, as the step is
// derived from it.
void MuSelectionPercentStrategy::appendRecord(std::int32_t row, std::int32_t number, double weight,
                                              std::int32_t produced) {
    MuRatioRecord& record = records_.emplace_back();
    record.row = row;
    record.number = number;
    record.weight = weight;
    record.step = batch_ ? number : 1;
    record.produced = produced;
    record.weightSum = &weightSum_;
    record.totalCount = &totalCount_;
}

void MuSelectionPercentStrategy::setShares() {
    for (MuRatioRecord& record : records_)
        record.setShare();
}

std::uint32_t MuSelectionPercentStrategy::prepare(const MuSelection& selection, const NwObj*) {
    const std::vector<MuSelectionEntry>& entries = selection.entries();
    // A record keeps its counts while an entry at its position or later is the same row with
    // the same weight; the others go with what they counted.
    bool allKept = true;
    // Runs backwards so that erasing a record does not shift those still to be checked. The start
    // of the search is capped at the number of entries: with three records and two entries, record
    // 2 searches an empty range and is removed.
    for (std::size_t i = records_.size(); i-- > 0;) {
        const bool kept =
            std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(std::min(i, entries.size())),
                        entries.end(), [&](const MuSelectionEntry& entry) {
                            return matches(records_[i], entry, batch_);
                        });
        if (!kept) {
            removeRecord(i);
            allKept = false;
        }
    }
    // Nothing was removed or is to be added, so sums, counts and shares stay as they are.
    if (allKept && records_.size() == entries.size())
        return 0;
    for (const MuSelectionEntry& entry : entries) {
        const bool counted =
            std::any_of(records_.begin(), records_.end(), [&](const MuRatioRecord& record) {
                return matches(record, entry, batch_);
            });
        if (counted)
            continue;
        const double weight = MuRatioRecord::weightOf(entry.portion(), entry.number(), batch_);
        appendRecord(entry.row(), entry.number(), weight, 1);
        weightSum_ += weight;
    }
    // Waits until weightSum_ has its final value, since a removed or added record changes the sum
    // for the kept ones too.
    setShares();
    return 0;
}

// Returns 0 when no record can be chosen, which is why row 0 is skipped along with zero weights.
// The step goes into the record and the total alike: a batch row of 5 units takes produced 1 and
// total 1 to 6 and 6, without batch to 2 and 2.
std::int32_t MuSelectionPercentStrategy::selectRow() {
    MuRatioRecord* chosen = nullptr;
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        if (record->weight == 0 || record->row == 0)
            continue;
        if (!chosen || record->isFurtherBehind(*chosen))
            chosen = &*record;
    }
    if (!chosen)
        return 0;
    // Counts of a long run, or of batches of many units, stay at the end of their range.
    chosen->produced = saturatedSum(chosen->produced, chosen->step);
    totalCount_ = saturatedSum(totalCount_, chosen->step);
    return chosen->row;
}

void MuSelectionPercentStrategy::readFrom(ObjFileReader& reader) {
    records_.clear();
    // Read before the records, whose steps depend on it. Steps and shares are not in the file but
    // derived again here.
    batch_ = reader.readBool();
    weightSum_ = reader.readDouble();
    totalCount_ = reader.readInt();
    // No more records than the line holds, whatever the count says.
    const std::int32_t count = reader.readInt();
    for (std::int32_t i = 0; i < count && !reader.atLineEnd(); ++i) {
        const std::int32_t row = reader.readInt();
        const double weight = reader.readDouble();
        const std::int32_t number = reader.readInt();
        appendRecord(row, number, weight, reader.readInt());
    }
    setShares();
}

void MuSelectionPercentStrategy::writeTo(ObjFileWriter& writer) const {
    writer.writeBool(batch_);
    writer.writeSpacedDouble(weightSum_);
    writer.writeSpacedInt(totalCount_);
    writer.writeSpacedInt(static_cast<std::int32_t>(records_.size()));
    for (const MuRatioRecord& record : records_) {
        writer.writeSpacedInt(record.row);
        writer.writeSpacedDouble(record.weight);
        writer.writeSpacedInt(record.number);
        writer.writeSpacedInt(record.produced);
    }
}

std::size_t MuSelectionPercentStrategy::memUsage() const {
    return sizeof(*this) + records_.capacity() * sizeof(MuRatioRecord);
}
