// The creation schedule of a source: an ordered list of entries, the front one due next, and
// the state of the batch under way. It answers the delay to the next creation and what the
// next creation makes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SourceEntry.h"

#include <cstdint>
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

    // Appends an entry for the parameter (delivery tables come with the lists and tables); the
    // admin's blocking flag becomes the parameter's.
    void addEntry(std::unique_ptr<SourceParam> param, double now);
    void clear();

    // The delay from now to the next creation; -1 when none follows. Entries without further
    // creations are dropped; a source without blocking skips the times that have passed.
    double nextDelay(double now, double startDate);
    // The next unit's description; false when nothing can be made.
    bool takeNext(SourceEntry::Take& out);

    // A change of the source's blocking flag: the entries take it, and the batch and the next
    // time start again.
    void setBlockMode(bool on);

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
    // Takes from the front entry and counts the batch down.
    bool takeFromFront(SourceEntry::Take& out);

    std::vector<std::unique_ptr<SourceEntry>> entries_;
    std::int32_t numStillToProduce_ = 0;
    bool blockMode_ = false;
    double bestTime_ = -1;
};
