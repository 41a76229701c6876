// The source's block in the model file: its own settings, its admin with the batch under way
// and every entry with its parameter record and creation times, and its three times; links
// read are resolved after loading.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/SE_DelivList.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <utility>

namespace SourceKey {
// Saves a source as nested blocks of keywords and values and builds it again from them. The source
// writes its own settings, then the admin's block, in which a parameter record precedes the entry
// that uses it; the readers take keywords in whatever order they come, apart from that pairing.
// Links to objects arrive as numbers or paths and mean nothing until relocate has run. After that,
// afterLoad turns an older trigger table into the trigger list and settles inherited settings in
// phase 0, and restores a random selection's rows in the later phases, which rely on both.
enum : std::int32_t {
    // The source.
    timing = 1,
    muSelMode,
    count,
    tablepath,
    batchGen,
    eventEntry,
    // Announces the admin without a value of its own. The block that follows has the keyword
    // sourceadmin, so the reader meets two keywords in a row and handles them as separate steps.
    srcadmin,
    // The three times use the same identifiers in the source's block and in a parameter record;
    // the reader that is active decides which object receives them.
    start,
    stop,
    interval,
    chGenTab,
    numCreatedMU,
    // Accepted on reading, where the value is skipped, but not written by SourceBase::writeTo.
    kindStream,
    autoformat,
    // The admin.
    sourceadmin,
    numStillToProduce,
    bestTime,
    blockMode,
    list,
    arisFlag,
    // A parameter record.
    sourceparam,
    timeSelection,
    muSelection,
    batchGeneration,
    numCreationTimes,
    numMu,
    path,
    objPtr,
    stream,
    // An entry.
    seMult,
    phystime,
    detPhyst,
    timeReported,
    lastReportedTime,
    timeArray,
    // The source again, added later.
    generationTable,
    triggerVec,
    // The older form of the trigger list, a table object instead of paths on one line. It is read
    // but not written; triggerVec takes its place when the source is saved.
    triggerTable,
    // The row state of an entry.
    kind,
    detkind,
    row,
    parts,
    // A delivery-table entry.
    seDeliveryList,
    nextTime,
};

// clang-format off
constinit const KeywordRow rows[] = {
    {timing, "timing"}, {muSelMode, "muSelMode"}, {count, "count"}, {tablepath, "tablepath"},
    {batchGen, "batchGen"}, {eventEntry, "eventEntry"}, {srcadmin, "srcadmin"},
    {start, "start"}, {stop, "stop"}, {interval, "interval"}, {chGenTab, "chGenTab"},
    {numCreatedMU, "numCreatedMU"}, {kindStream, "kindStream"}, {autoformat, "autoformat"},
    {sourceadmin, "sourceadmin"}, {numStillToProduce, "numStillToProduce"},
    {bestTime, "bestTime"}, {blockMode, "blockMode"}, {list, "list"}, {arisFlag, "arisFlag"},
    {sourceparam, "sourceparam"}, {timeSelection, "timeSelection"},
    {muSelection, "MuSelection"}, {batchGeneration, "batchGeneration"},
    {numCreationTimes, "numCreationTimes"}, {numMu, "numMu"}, {path, "path"},
    {objPtr, "objPtr"}, {stream, "stream"},
    {seMult, "se_mult"}, {phystime, "phystime"}, {detPhyst, "detPhyst"},
    {timeReported, "timeReported"}, {lastReportedTime, "lastReportedTime"},
    {timeArray, "timeArray"}, {generationTable, "generationTable"},
    {triggerVec, "triggerVec"}, {triggerTable, "triggerTable"},
    {kind, "kind"}, {detkind, "detkind"}, {row, "row"}, {parts, "parts"},
    {seDeliveryList, "se_deliverylist"}, {nextTime, "nextTime"},
    {0, nullptr},
};
// clang-format on
} // namespace SourceKey

// Writing goes from identifier to keyword through byId, reading from keyword to identifier through
// find. A new identifier therefore needs a row in the table as well, and changing the text of a
// row changes the file format in both directions.
constinit KeywordTable SourceBase::keywords("source", SourceKey::rows);

namespace {

const char* sourceKeyName(std::int32_t key) {
    return SourceBase::keywords.byId(key).keyword;
}

void writeSourceInt(ObjFileWriter& writer, std::int32_t key, std::int32_t value) {
    writer.writeKeyword(sourceKeyName(key));
    writer.writeSpacedInt(value);
}

void writeSourceReal(ObjFileWriter& writer, std::int32_t key, double value) {
    writer.writeKeyword(sourceKeyName(key));
    writer.writeSpacedDouble(value);
}

// For flags that are read back with readBool. The blockMode values are not among them: they are
// written as the integers 0 and 1 and read with readInt.
void writeSourceBool(ObjFileWriter& writer, std::int32_t key, bool value) {
    writer.writeKeyword(sourceKeyName(key));
    writer.writeBool(value);
}

// The keys of a block up to its closing brace, each handled by `read` (which consumes it) or
// skipped with the reader's note.
template <class Read> void readBlockKeys(ObjFileReader& reader, Read read) {
    // The keyword is only looked at here and is still unconsumed when `read` is called, so a
    // nested reader can be offered it untouched.
    while (const char* keyword = reader.nextBlockKeyword()) {
        // An answer of false has to come before anything is consumed, because skipKeyword then
        // deals with the keyword still standing there.
        if (!read(SourceBase::keywords.find(keyword)))
            reader.skipKeyword();
    }
}

} // namespace

// Parameter records

SourceParam::SourceParam(SourceBase& owner)
    : owner_(owner), timeSelection_(SourceBase::timingInterval),
      muSelection_(SourceBase::selectionConstant), batchGeneration_(1), blockMode_(false),
      numCreationTimes_(1) {}

// The unit selection held by the record is not part of this block. SE_Mult::writeKind writes it
// into the entry's block, and readKind gives it back to the record.
void SourceParam::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::sourceparam));
    writeSourceInt(writer, SourceKey::timeSelection, timeSelection_);
    writeSourceInt(writer, SourceKey::muSelection, muSelection_);
    writeSourceInt(writer, SourceKey::batchGeneration, batchGeneration_);
    writeSourceInt(writer, SourceKey::blockMode, blockMode_ ? 1 : 0);
    writeSourceInt(writer, SourceKey::numCreationTimes, numCreationTimes_);
    writeSourceInt(writer, SourceKey::numMu, numMu_);
    start_.writeTo(writer, sourceKeyName(SourceKey::start));
    stop_.writeTo(writer, sourceKeyName(SourceKey::stop));
    interval_.writeTo(writer, sourceKeyName(SourceKey::interval));
    writer.writeKeyword(sourceKeyName(SourceKey::path));
    PathVar::writeTo(&path_, writer);
    // The keyword is left out when nothing is resolved or the resolved object yields no OLObject.
    // When it is written, readFrom keeps the reference as a number and relocate turns it into a
    // pointer again.
    if (OLObject* object = resolved_ ? resolved_->getOLObject() : nullptr) {
        writer.writeKeyword(sourceKeyName(SourceKey::objPtr));
        writer.writeObjectRef(object);
    }
    writer.endBlock();
}

// Integers and times only pick their target in the switch and share the read below it; the other
// keywords consume their values themselves and return early.
void SourceParam::readFrom(ObjFileReader& reader) {
    intervalKept_ = false;
    readBlockKeys(reader, [&](std::int32_t key) {
        // A case that ends in break must set exactly one of these two. The code after the switch
        // takes a null number to mean that time is set, so a case that set neither would
        // dereference a null pointer.
        std::int32_t SourceParam::*number = nullptr;
        DistributedTime* time = nullptr;
        switch (key) {
        case SourceKey::timeSelection:
            number = &SourceParam::timeSelection_;
            break;
        case SourceKey::muSelection:
            number = &SourceParam::muSelection_;
            break;
        case SourceKey::batchGeneration:
            number = &SourceParam::batchGeneration_;
            break;
        case SourceKey::numCreationTimes:
            number = &SourceParam::numCreationTimes_;
            break;
        case SourceKey::numMu:
            number = &SourceParam::numMu_;
            break;
        case SourceKey::start:
            time = &start_;
            break;
        case SourceKey::stop:
            time = &stop_;
            break;
        case SourceKey::interval:
            time = &interval_;
            break;
        case SourceKey::blockMode:
            reader.consumeKeyword();
            blockMode_ = reader.readInt() != 0;
            return true;
        case SourceKey::path:
            reader.consumeKeyword();
            path_.readFrom(reader);
            return true;
        case SourceKey::objPtr:
            reader.consumeKeyword();
            // This is the object's number in the file, not an address. It waits in savedResolved_
            // until relocate looks it up.
            savedResolved_ = reader.readHex64();
            return true;
        case SourceKey::stream:
            // The number is read and dropped, so that the loop finds the next keyword rather than
            // this value.
            reader.consumeKeyword();
            reader.readInt();
            return true;
        default:
            return false;
        }
        reader.consumeKeyword();
        if (number)
            this->*number = reader.readInt();
        else
            time->readFrom(reader);
        return true;
    });
}

void SourceParam::relocate() {
    if (selection_)
        selection_->resolveLinks();
    // Taking the number out and leaving 0 makes the lookup happen once; a second relocate without
    // another read returns at the test below.
    const std::uint64_t number = std::exchange(savedResolved_, 0);
    if (number == 0)
        return;
    // The range is tested on the full 64 bits before the cast to int. Without the test a number
    // such as 4294967297 would be cut down to 1 and could find an unrelated object.
    Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    // A cast of null gives null, so a number out of range, a number without an object and an
    // object of another kind all end in the same report.
    auto* object = dynamic_cast<NwObj*>(found);
    if (!object)
        reportMissingRelocation(number);
    // No return follows the report, so keepResolved is also the place where a failed lookup
    // arrives, as a null object.
    keepResolved(object);
}

// Creation times

void CreationTimeList::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::detPhyst));
    writeSourceBool(writer, SourceKey::timeReported, timeReported_);
    writeSourceReal(writer, SourceKey::lastReportedTime, lastReportedTime_);
    // The count and the times belong on one line, because the reader stops at the line's end.
    // Three creation times are written as the number 3 followed by three reals.
    writeSourceInt(writer, SourceKey::timeArray, static_cast<std::int32_t>(times_.size()));
    for (double time : times_)
        writer.writeSpacedDouble(time);
    writer.endBlock();
}

void CreationTimeList::readFrom(ObjFileReader& reader) {
    readBlockKeys(reader, [&](std::int32_t key) {
        switch (key) {
        case SourceKey::timeReported:
            reader.consumeKeyword();
            timeReported_ = reader.readBool();
            return true;
        case SourceKey::lastReportedTime:
            reader.consumeKeyword();
            lastReportedTime_ = reader.readDouble();
            return true;
        case SourceKey::timeArray: {
            reader.consumeKeyword();
            // No more times than the line holds, whatever the count says.
            const std::int32_t count = reader.readInt();
            // The times read replace those in the list instead of being added to them.
            times_.clear();
            // A count of 5 with three values left on the line gives three times, and a count of 0
            // or less gives none.
            for (std::int32_t i = 0; i < count && !reader.atLineEnd(); ++i)
                times_.push_back(reader.readDouble());
            return true;
        }
        default:
            return false;
        }
    });
}

// Entries

SE_Mult::SE_Mult(std::unique_ptr<SourceParam> param) : SourceEntry(std::move(param)) {}

// The creation times sit two blocks deep, detPhyst inside phystime, and the row state likewise,
// detkind inside kind. The outer blocks hold nothing else, but readFrom expects both levels and
// skips a detPhyst that stands directly in the entry.
void SE_Mult::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::seMult));
    writer.beginBlock(sourceKeyName(SourceKey::phystime));
    times_.writeTo(writer);
    writer.endBlock();
    writeKind(writer);
    writer.endBlock();
}

void SE_Mult::writeKind(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::kind));
    writer.beginBlock(sourceKeyName(SourceKey::detkind));
    writeSourceInt(writer, SourceKey::row, state_.row);
    writeSourceInt(writer, SourceKey::parts, state_.parts);
    // The selection follows without a keyword of this table in front of it. That is why readKind
    // has to offer keywords it does not know to a MuSelection.
    if (const MuSelection* selection = param().existingSelection())
        selection->writeTo(writer, true);
    writer.endBlock();
    writer.endBlock();
}

void SE_Mult::readFrom(ObjFileReader& reader) {
    readBlockKeys(reader, [&](std::int32_t key) {
        if (key == SourceKey::kind) {
            reader.consumeKeyword();
            readKind(reader);
            return true;
        }
        if (key != SourceKey::phystime)
            return false;
        reader.consumeKeyword();
        // The inner loop runs to the end of the phystime block, so the outer loop goes on with the
        // entry's own keywords and not with leftovers of the nested block.
        readBlockKeys(reader, [&](std::int32_t inner) {
            if (inner != SourceKey::detPhyst)
                return false;
            reader.consumeKeyword();
            times_.readFrom(reader);
            return true;
        });
        return true;
    });
}

void SE_Mult::readKind(ObjFileReader& reader) {
    readBlockKeys(reader, [&](std::int32_t key) {
        if (key != SourceKey::detkind)
            return false;
        reader.consumeKeyword();
        // Row and parts are tested first, so the selection is offered only keywords that are
        // neither. The keyword stays unconsumed during the tests, which lets MuSelection::readFrom
        // start from it.
        while (reader.nextBlockKeyword()) {
            const std::int32_t inner = SourceBase::keywords.find(reader.peekKeyword());
            if (inner == SourceKey::row || inner == SourceKey::parts) {
                reader.consumeKeyword();
                (inner == SourceKey::row ? state_.row : state_.parts) = reader.readInt();
                continue;
            }
            // Any other keyword may open the selection's state.
            if (!param().existingSelection()) {
                auto selection = std::make_unique<MuSelection>();
                // The record takes the selection only if it accepted the keyword; otherwise the
                // new object is destroyed and the keyword skipped. Once a selection is adopted,
                // further unknown keywords are skipped without another attempt.
                if (selection->readFrom(reader)) {
                    param().adoptSelection(std::move(selection));
                    continue;
                }
            }
            reader.skipKeyword();
        }
        // A damaged file's row before the first, or parts below none, start the table anew.
        if (state_.row < 0 || state_.parts < 0) {
            // The two values describe one position and are reset together: row 3 with parts -1
            // becomes row 0 with parts 0, not row 3 with parts 0.
            state_.row = 0;
            state_.parts = 0;
        }
        return true;
    });
}

// Unlike SE_Mult, this entry writes its position and next time directly in its block, without
// inner blocks and without a selection.
void SE_DelivList::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::seDeliveryList));
    writeSourceInt(writer, SourceKey::row, row_);
    writeSourceBool(writer, SourceKey::timeReported, timeReported_);
    writeSourceReal(writer, SourceKey::nextTime, nextTime_);
    writer.endBlock();
}

void SE_DelivList::readFrom(ObjFileReader& reader) {
    readBlockKeys(reader, [&](std::int32_t key) {
        switch (key) {
        case SourceKey::row:
            reader.consumeKeyword();
            row_ = reader.readInt();
            return true;
        case SourceKey::timeReported:
            reader.consumeKeyword();
            timeReported_ = reader.readBool();
            return true;
        case SourceKey::nextTime:
            reader.consumeKeyword();
            nextTime_ = reader.readDouble();
            return true;
        default:
            return false;
        }
    });
    // A damaged file's row before the first starts the table anew.
    if (row_ <= 0) {
        // Row 0, a table not yet started, passes through here as well as a negative row. The
        // reported flag is cleared with it, since it would belong to a row that is not there;
        // nextTime_ keeps the value read.
        row_ = 0;
        timeReported_ = false;
    }
}

// The admin

void SourceAdmin::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(sourceKeyName(SourceKey::sourceadmin));
    writeSourceInt(writer, SourceKey::numStillToProduce, numStillToProduce_);
    writeSourceReal(writer, SourceKey::bestTime, bestTime_);
    writeSourceInt(writer, SourceKey::blockMode, blockMode_ ? 1 : 0);
    // The value carries nothing and is skipped on reading. The records and entries follow it
    // directly in the admin's block, without a count, and the block's end ends the list.
    writeSourceInt(writer, SourceKey::list, 0);
    for (const auto& entry : entries_) {
        // The record has to come first. With the order reversed, the reader would skip the first
        // entry for want of a record and then join the first record to the second entry.
        entry->param().writeTo(writer);
        entry->writeTo(writer);
    }
    writer.endBlock();
}

void SourceAdmin::readFrom(ObjFileReader& reader, SourceBase& owner) {
    // A parameter record waits for the entry block that follows it.
    std::unique_ptr<SourceParam> param;
    readBlockKeys(reader, [&](std::int32_t key) {
        switch (key) {
        case SourceKey::numStillToProduce:
            reader.consumeKeyword();
            numStillToProduce_ = reader.readInt();
            return true;
        case SourceKey::bestTime:
            reader.consumeKeyword();
            bestTime_ = reader.readDouble();
            return true;
        case SourceKey::blockMode:
            reader.consumeKeyword();
            // Only the lowest bit counts here, whereas a parameter record takes any nonzero number
            // as true: a 2 gives false in the admin and true in a record.
            blockMode_ = (reader.readInt() & 1) != 0;
            return true;
        case SourceKey::list:
        case SourceKey::arisFlag:
            reader.skipValue();
            return true;
        case SourceKey::sourceparam:
            reader.consumeKeyword();
            // If another record is still waiting, it is destroyed and this one takes its place, so
            // an entry gets the record read last before it.
            param = std::make_unique<SourceParam>(owner);
            param->readFrom(reader);
            return true;
        case SourceKey::seMult:
        case SourceKey::seDeliveryList: {
            // An entry cannot be built without its record. Building one moves the record away and
            // leaves param null, so a second entry block after the same record is skipped too.
            if (!param)
                return false;
            reader.consumeKeyword();
            // The record's mode, not the block's keyword, tells the kind of the entry.
            std::unique_ptr<SourceEntry> entry;
            // A se_mult block under a record in delivery-table mode thus becomes an SE_DelivList.
            // That reader does not know phystime or kind, skips them and keeps its initial
            // position.
            if (param->timeSelection() == SourceBase::timingDeliveryTable)
                entry = std::make_unique<SE_DelivList>(std::move(param));
            else
                entry = std::make_unique<SE_Mult>(std::move(param));
            entry->readFrom(reader);
            entries_.push_back(std::move(entry));
            return true;
        }
        default:
            return false;
        }
    });
}

void SourceAdmin::relocate() {
    for (const auto& entry : entries_)
        entry->param().relocate();
}

// The source

bool SourceBase::writeTo(ObjFileWriter& writer) {
    if (!Node::writeTo(writer))
        return false;
    // Only settings the source owns are written. Reading a keyword sets the matching own flag
    // again, and a setting that is missing from the file can be filled from the origin in
    // afterLoad. Writing an inherited value would turn it into an own one at the next load.
    if (owns(ownTiming)) {
        writeSourceInt(writer, SourceKey::timing, timeOfGeneration_);
        writeSourceInt(writer, SourceKey::muSelMode, muSelection_);
    }
    if (owns(ownNumber))
        writeSourceInt(writer, SourceKey::count, number_);
    if (owns(ownPath)) {
        writer.writeKeyword(sourceKeyName(SourceKey::tablepath));
        PathVar::writeTo(&path_, writer);
    }
    if (owns(ownBatch))
        writeSourceInt(writer, SourceKey::batchGen, generateAsBatch_);
    writeSourceBool(writer, SourceKey::eventEntry, isEventPending());
    writer.writeKeyword(sourceKeyName(SourceKey::srcadmin));
    admin_.writeTo(writer);
    start_.writeTo(writer, sourceKeyName(SourceKey::start));
    stop_.writeTo(writer, sourceKeyName(SourceKey::stop));
    interval_.writeTo(writer, sourceKeyName(SourceKey::interval));
    // This says whether the setting is the source's own, not whether a table exists. An own
    // setting without a table means that the table is switched off here, so the table has its
    // separate block below.
    writeSourceBool(writer, SourceKey::chGenTab, owns(ownGenerationTable));
    if (generationTable_) {
        writer.beginBlock(sourceKeyName(SourceKey::generationTable));
        generationTable_->writeTo(writer);
        writer.endBlock();
    }
    if (owns(ownTriggers)) {
        writeSourceInt(writer, SourceKey::triggerVec, static_cast<std::int32_t>(triggers_.size()));
        for (const PathVar& trigger : triggers_)
            PathVar::writeTo(&trigger, writer);
    }
    // A count of 0 is left out, and reading a file without the keyword does not touch the field.
    if (createdCount_ != 0)
        writeSourceInt(writer, SourceKey::numCreatedMU, createdCount_);
    return true;
}

// Handles one keyword with its value. An answer of false leaves the keyword unconsumed for whoever
// asks next.
bool SourceBase::readSourceKeyword(ObjFileReader& reader) {
    const std::int32_t key = keywords.find(reader.peekKeyword());
    std::int32_t SourceBase::*number = nullptr;
    // Stays empty for numCreatedMU, which is a running count and not an inheritable setting;
    // adding it to flags_ at the end then changes nothing.
    Flag own = Flag{};
    switch (key) {
    case SourceKey::timing:
        number = &SourceBase::timeOfGeneration_;
        own = ownTiming;
        break;
    case SourceKey::muSelMode:
        number = &SourceBase::muSelection_;
        own = ownTiming;
        break;
    case SourceKey::count:
        number = &SourceBase::number_;
        own = ownNumber;
        break;
    case SourceKey::batchGen:
        number = &SourceBase::generateAsBatch_;
        own = ownBatch;
        break;
    case SourceKey::numCreatedMU:
        number = &SourceBase::createdCount_;
        break;
    case SourceKey::tablepath:
        reader.consumeKeyword();
        path_.readFrom(reader);
        flags_ |= ownPath;
        return true;
    case SourceKey::eventEntry:
        reader.consumeKeyword();
        setEventPending(reader.readBool());
        return true;
    case SourceKey::chGenTab:
        reader.consumeKeyword();
        if (reader.readBool())
            flags_ |= ownGenerationTable;
        return true;
    case SourceKey::generationTable:
        reader.consumeKeyword();
        // The old table goes before the new one is read, so a block that yields no table leaves
        // the source without one. Ownership of the setting is not touched here; it comes from
        // chGenTab.
        releaseGenerationTable();
        generationTable_ = Table::createFromStream(reader);
        if (generationTable_)
            generationTable_->setOwner(this);
        // Anything but the table is skipped with a note.
        reader.skipBlockKeywords();
        return true;
    case SourceKey::start:
    case SourceKey::stop:
    case SourceKey::interval:
        // No own flag is set for the three times, because each DistributedTime tells by itself
        // whether it is own.
        reader.consumeKeyword();
        (key == SourceKey::start  ? start_
         : key == SourceKey::stop ? stop_
                                  : interval_)
            .readFrom(reader);
        return true;
    case SourceKey::kindStream:
    case SourceKey::autoformat:
        reader.skipValue();
        return true;
    case SourceKey::triggerVec: {
        reader.consumeKeyword();
        // No more paths than the line holds, whatever the count says; each value stays where
        // it registered for relocation.
        const std::int32_t count = reader.readInt();
        triggers_.clear();
        for (std::int32_t i = 0; i < count && !reader.atLineEnd(); ++i)
            triggers_.emplace_back().readFrom(reader);
        // Set even when the list turns out empty: a source may own an empty trigger list, which
        // differs from inheriting one.
        flags_ |= ownTriggers;
        return true;
    }
    case SourceKey::triggerTable: {
        reader.consumeKeyword();
        TolvaneObject* read = ReaderRegistries::readListObject(reader);
        // The kind is checked before the static_cast below. A null result or an object of another
        // kind goes to delete, which accepts null.
        if (read && read->isKindOf(List::Class())) {
            if (legacyTriggerTable_)
                legacyTriggerTable_->releaseFrom(nullptr);
            // The table is only kept here. Its cells are copied to triggers_ in phase 0 of
            // afterLoad, which then releases it.
            legacyTriggerTable_ = static_cast<List*>(read);
        } else {
            delete read;
        }
        flags_ |= ownTriggers;
        return true;
    }
    case SourceKey::srcadmin:
        // The admin's own block follows.
        reader.consumeKeyword();
        return true;
    case SourceKey::sourceadmin:
        reader.consumeKeyword();
        admin_.readFrom(reader, *this);
        return true;
    default:
        return false;
    }
    // Reached only by the cases that chose a number; the others have returned after consuming
    // their own values.
    reader.consumeKeyword();
    this->*number = reader.readInt();
    flags_ |= own;
    return true;
}

void SourceBase::relocate() {
    admin_.relocate();
    Node::relocate();
}

void SourceBase::restoreChosenRows() {
    // A random selection saved with the row under way but without its rows reads them from the
    // table, so that the row's remaining units are made.
    SourceEntry* entry = admin_.front();
    // Only the front entry is looked at, as the one whose row may be half done.
    MuSelection* selection = entry ? entry->param().existingSelection() : nullptr;
    // All conditions must hold before the table is read. A selection with current 0, no rows and
    // three units remaining qualifies; with current -1 or nothing remaining it is left alone.
    if (muSelection_ != SourceParam::selectionRandom || !selection || selection->count() != 0 ||
        selection->current() < 0 || entry->remainingInRow() <= 0)
        return;
    // If the path leads to no table, the selection is dropped, because without rows its current
    // position points at nothing.
    if (List* table = SourceParam::tableOf(path_.resolveObject(location())))
        selection->readTable(*table, this);
    else
        entry->param().dropSelection();
}

void SourceBase::afterLoad(int phase) {
    // The conversion comes before the settings are inherited, so that the trigger list is complete
    // by the time the origin is consulted.
    if (phase == 0 && legacyTriggerTable_) {
        // An older file's trigger table: its object cells in order are the trigger list.
        List* table = std::exchange(legacyTriggerTable_, nullptr);
        // SourceBase::relocate does not pass this table on, so its loading steps are run here.
        // They have to precede the loop, which reads paths out of the cells.
        table->relocate();
        table->afterLoad(1);
        triggers_.clear();
        TransientObject cell;
        // Rows count from 1. A cell without a path or with a void one is passed over, so rows
        // holding A, nothing and B give a list of two triggers.
        for (std::int32_t row = 1; row <= table->lastUsedRow(); ++row) {
            table->getCell(1, row, cell);
            if (const PathVar* path = cell.getPathVar(); path && !path->isVoid())
                triggers_.push_back(*path);
        }
        table->releaseFrom(nullptr);
    }
    // Waits for a later phase because it needs the unit selection and the table path, which may
    // have been inherited only in phase 0.
    if (phase != 0)
        restoreChosenRows();
    if (phase == 0) {
        const NwObj* from = origin();
        // The kind test makes the static_cast below valid. A source with no origin, or one of
        // another class, has nowhere to inherit from and therefore owns all its settings.
        if (from && from->isKindOf(Class())) {
            inheritSettingsFrom(static_cast<const SourceBase&>(*from));
        } else {
            flags_ |= allOwn;
        }
    }
    Node::afterLoad(phase);
}
