// The creation schedule of a source: an ordered list of entries, the front one due next, and
// the state of the batch under way. It answers the delay to the next creation and what the
// next creation makes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SourceEntry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class ObjFileReader;
class ObjFileWriter;
class SourceBase;

class KORVANT_CORE_API SourceAdmin {
public:
    SourceAdmin() = default;
    SourceAdmin(const SourceAdmin&) = delete;
    SourceAdmin& operator=(const SourceAdmin&) = delete;

    // Appends an entry for the parameter: one that walks the delivery table in the
    // delivery-table mode, one of creation times otherwise. The admin's blocking flag becomes
    // the parameter's.
    void addEntry(std::unique_ptr<SourceParam> param, double now);
    void clear();

    // The delay from now to the next creation; -1 when none follows. Entries without further
    // creations are dropped; a source without blocking skips the times that have passed.
    // Inline: a source of one entry without a batch under way, the usual one, asks its entry
    // alone, for every part.
    double nextDelay(double now, double startDate) {
        if (entries_.size() == 1 && numStillToProduce_ <= 0) [[likely]]
            return delayOfSoleEntry(now, startDate);
        return delayOfEntries(now, startDate);
    }
    // The next unit's description; false when nothing can be made.
    bool takeNext(SourceEntry::Take& out);

    // A change of the source's batch setting: the front entry takes it, the batch under way
    // becomes the units left in the entry's row (none without batches), and the next time is
    // asked anew.
    void setBatchGeneration(std::int32_t batch);
    // A change of the source's unit selection: the front entry takes it with its next take.
    void setMuSelection(std::int32_t selection);

    // A change of the source's blocking flag: the entries take it, and the batch and the next
    // time start again.
    void setBlockMode(bool on);
    // The seed number of the source's station passes to every entry.
    void reseed(std::int32_t seedNumber);

    SourceEntry* front() const { return entries_.empty() ? nullptr : entries_.front().get(); }
    std::size_t entryCount() const { return entries_.size(); }
    std::int32_t numStillToProduce() const { return numStillToProduce_; }
    bool blockMode() const { return blockMode_; }
    double bestTime() const { return bestTime_; }
    std::size_t memUsage() const;

    // The "sourceadmin" block: the batch under way and each entry with its parameter record.
    // The reader takes the keys after the consumed keyword; its records belong to the source.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader, SourceBase& owner);
    void relocate();

private:
    // The one entry's next time, unless it has passed at a source without blocking, is the
    // best without the walk, which would ask the entry again.
    double delayOfSoleEntry(double now, double startDate) {
        const double time = entries_.front()->nextTime(now, startDate);
        if (time >= 0 && (blockMode_ || time >= now) && time < std::numeric_limits<double>::max()) {
            bestTime_ = time;
            return std::max(time - now, 0.0);
        }
        return delayOfBest(now, startDate);
    }
    // nextDelay with a batch under way or more entries than one, or none.
    double delayOfEntries(double now, double startDate);
    // The delay to the earliest time of all entries, dropping the entries that make no more.
    double delayOfBest(double now, double startDate);
    // Takes from the front entry and counts the batch down.
    bool takeFromFront(SourceEntry::Take& out);

    std::vector<std::unique_ptr<SourceEntry>> entries_;
    std::int32_t numStillToProduce_ = 0;
    bool blockMode_ = false;
    double bestTime_ = -1;
};
