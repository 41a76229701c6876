// The settings from which a source entry makes its units: a copy of the source's settings taken
// when the entry was made (creation mode, unit selection, batches, number, blocking, the three
// times with generators of their own and the path), and the object the path resolved to.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>

class List;
class MuSelection;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class SourceBase;

class KORVANT_CORE_API SourceParam {
public:
    // "Error in '%':\n'%' is not an MU." with the source and the path text.
    static constexpr std::uint32_t notAUnitMessage = 8898;
    // "Error in '%':\n'%' is not a valid table." with the source and the path text.
    static constexpr std::uint32_t notATableMessage = 8897;
    // The unit selections that choose their rows through a selection.
    static constexpr std::int32_t selectionRandom = 4;
    static constexpr std::int32_t selectionPercent = 5;

    // The parameter record of a new entry: the times take the value and a copy of the
    // generator of the given holders; units per creation 1.
    SourceParam(SourceBase& owner, const DistributedTime& start, const DistributedTime& stop,
                const DistributedTime& interval, const PathVar& path, std::int32_t timeSelection,
                std::int32_t muSelection, std::int32_t batchGeneration, std::int32_t number,
                bool blockMode);
    // The record of a trigger's value: `count` creation times drawn with the distribution of
    // the kind and its parameter text, start and stop 0, no batches, the unit class from the
    // path text (empty: none; a leading "*": an object reference; else a dotted path).
    static std::unique_ptr<SourceParam> fromTriggerValue(SourceBase& owner, std::int32_t count,
                                                         const char* pathText, int kind,
                                                         const char* parameters, bool blockMode);
    // A record for the reader: one creation time of one unit a time until read.
    explicit SourceParam(SourceBase& owner);
    SourceParam(const SourceParam&) = delete;
    SourceParam& operator=(const SourceParam&) = delete;
    ~SourceParam();

    SourceBase& owner() const { return owner_; }
    std::int32_t timeSelection() const { return timeSelection_; }
    std::int32_t muSelection() const { return muSelection_; }
    // The source's new selection, with the next take; the unit kinds are read anew.
    void setMuSelection(std::int32_t selection);
    std::int32_t batchGeneration() const { return batchGeneration_; }
    void setBatchGeneration(std::int32_t batch) { batchGeneration_ = batch; }
    bool blockMode() const { return blockMode_; }
    void setBlockMode(bool on) { blockMode_ = on; }
    std::int32_t numCreationTimes() const { return numCreationTimes_; }
    std::int32_t numMu() const { return numMu_; }
    // Open to changes: the interval is asked afresh from its next draw on.
    DistributedTime& interval() {
        intervalKept_ = false;
        return interval_;
    }

    // Draws with the random stream of the source's station; a negative draw reports 8601 and
    // gives 0. The value stays in the copy.
    double drawStart() { return draw(start_); }
    double drawStop() { return draw(stop_); }
    // The interval is the record's own, changed only through interval() and the reader: once
    // it keeps its value, every draw gives that value.
    double drawInterval() {
        if (intervalKept_) [[likely]]
            return interval_.getValue();
        const double value = draw(interval_);
        double kept = 0;
        intervalKept_ = interval_.keepsConstantValue(kept);
        return value;
    }
    // The Stop drawn last.
    double stopValue() const { return stop_.getValue(); }

    // The unit class (selection 1) the path names, resolved relative to the source's frame once
    // and then kept while it lives; null, reported with 8898, when the path names no unit or
    // names a worker. For the other selections and the delivery table the object that holds
    // the table; null, reported with 8897, when it holds none, and without a message for an
    // empty table of selections 4 and 5.
    NwObj* resolveSource();
    // The table an object resolved for the selections from tables holds.
    static List* tableOf(NwObj* object);
    // Drops the resolved object and the selection, and keeps the given object.
    void setResolved(NwObj* object);
    // The path of a new path setting; the object is resolved again.
    void setPath(const PathVar& path);

    // Selections 4 and 5: the unit kinds read from the table, built on first use, when the
    // message that stopped the reading, if any, goes to `message`; null for the other
    // selections and without a table.
    MuSelection* selection(std::uint32_t& message);
    MuSelection* existingSelection() const { return selection_.get(); }
    // The next use builds the selection anew from the table.
    void dropSelection();
    // A selection read from a file.
    void adoptSelection(std::unique_ptr<MuSelection> selection);

    std::string pathText() const { return path_.getPath().value_or(""); }
    // Reports the message with the source's name and the path text; true when the user chose to
    // stop the run.
    bool reportOnPath(std::uint32_t message);

    std::size_t memUsage() const;

    // The "sourceparam" block; the reader takes the keys after the consumed keyword. The saved
    // resolved object is looked up at relocation.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);
    void relocate();

private:
    double draw(DistributedTime& time);
    // resolveSource's lookup of the path, when no object is kept.
    NwObj* resolveFromPath();
    NwObj* resolveTableFromPath();
    // The object kept as resolved; the selection stays.
    void keepResolved(NwObj* object);

    SourceBase& owner_;
    std::int32_t timeSelection_;
    std::int32_t muSelection_;
    std::int32_t batchGeneration_;
    bool blockMode_;
    // Whether interval_ keeps its value for every draw.
    bool intervalKept_ = false;
    std::int32_t numCreationTimes_;
    std::int32_t numMu_ = 1;
    DistributedTime start_;
    DistributedTime stop_;
    DistributedTime interval_;
    PathVar path_;
    ObjLink* resolved_ = nullptr;
    std::uint64_t savedResolved_ = 0;
    std::unique_ptr<MuSelection> selection_;
};
