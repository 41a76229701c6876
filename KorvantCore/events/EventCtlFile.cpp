// How an event controller stands in a model file: its keywords and the events it keeps.
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventCtlMembers.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <cmath>
#include <cstring>
#include <string>

namespace EventCtlKeyword {
// The row with id 0 closes the table, and readFrom takes an id of 0 as "not one of ours", so no
// real keyword may have the id 0.
constinit const KeywordRow rows[] = {
    {date2, "date2"},
    {absTime, "absTime"},
    {end, "end"},
    {endProcessed, "endProcessed"},
    {startStat, "startStat"},
    {realtime, "realtime"},
    {realtimescale, "realtimescale"},
    {initialized, "initialized"},
    {simtime, "simtime"},
    {events, "events"},
    {recList, "recList"},
    {debugActive, "debugActive"},
    {traceActive, "traceActive"},
    {traceFile, "traceFile"},
    {skipAniStepMode, "skipAniStepMode"},
    {deleteMUsOnReset, "deleteMUsOnReset"},
    {expMan, "ExpMan"},
    {obsNo, "ObsNo"},
    {incObsNo, "IncObsNo"},
    {summaryReport, "SummaryReport"},
    {needsReset, "needsReset"},
    {startStatProcessed, "startStatProcessed"},
    {date, "date"},
    {graphStepMode, "graphStepMode"},
    {breakPointList, "breakPointList"},
    {0, nullptr},
};
} // namespace EventCtlKeyword

constinit KeywordTable EventCtl::keywords("EventCtl", EventCtlKeyword::rows);

// Splits a time into a base, made of whole large steps, and a rest smaller than timeBaseUnit. For
// example 4398583382016 takes one step of 4398046511104 and one of 536870912, which gives the base
// 4398583382016 and the rest 0. A negative time passes through as the rest with base 0.
std::pair<double, double> splitTimeBase(double time) {
    // The bound is 30000 times the largest step, so the first loop below stays under 30000 turns.
    // It also catches infinity, for which that loop would not end.
    if (time >= 1.3194139533312e17)
        return {1e20, 0};
    double base = 0;
    double rest = time;
    // The steps must run from large to small: each loop leaves a rest below its step, which keeps
    // the next loop short. The first two are 2^42 and 2^29, so taking them off a double loses no
    // digits.
    for (double step : {4398046511104.0, 536870912.0, EventCtl::timeBaseUnit})
        while (rest >= step) {
            rest -= step;
            base += step;
        }
    return {base, rest};
}

// Writes values in the order of the code, and leaves out most of those that stand at their
// default. A reader must therefore keep its own default for each keyword that is absent. If the
// icon part fails, nothing of the controller follows and the caller gets false.
bool EventCtl::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("EventCtl");
    if (!NwIcon::writeTo(writer))
        return false;
    writer.writeKeyword("date2");
    writer.writeSpacedDouble(startDate_);
    // The field holds the opposite of the keyword: 0 means absolute times. readFrom turns the
    // value round again.
    if (relativeTimeFormat_ == 0) {
        writer.writeKeyword("absTime");
        writer.writeBool(true);
    }
    if (end_ != noEnd) {
        writer.writeKeyword("end");
        writer.writeSpacedDouble(end_);
    }
    if (endProcessed_) {
        writer.writeKeyword("endProcessed");
        writer.writeBool(true);
    }
    if (startStat_ != 0) {
        writer.writeKeyword("startStat");
        writer.writeSpacedDouble(startStat_);
    }
    if (realtime_) {
        writer.writeKeyword("realtime");
        writer.writeBool(true);
    }
    writer.writeKeyword("realtimescale");
    writer.writeSpacedDouble(realtimeScale_);
    // A bare keyword: its presence alone means true, and readFrom reads no value after it.
    if (isInitialized())
        writer.writeKeyword("initialized");
    // The clock is stored in two parts, now_ first and timeBase_ second, and readFrom takes them
    // in this order. The entry is left out when the two add up to 0.
    if (now_ + timeBase_ != 0) {
        writer.writeKeyword("simtime");
        writer.writeSpacedDouble(now_);
        writer.writeSpacedDouble(timeBase_);
    }
    if (!list_.isEmpty()) {
        // In the order of delivery; dead events and cancelled method calls stay behind.
        writer.beginBlock("events");
        list_.forEachEvent([&](const EventRecord& record) {
            if (!record.isDead() && !record.isStaleMethodCall())
                record.writeTo(writer, true);
        });
        writer.endBlock();
    }
    // Unlike the events above, these records are written without a test for dead or stale ones.
    if (!recList_.empty()) {
        writer.beginBlock("recList");
        for (const EventRecord* record : recList_)
            record->writeTo(writer, false);
        writer.endBlock();
    }
    const std::pair<const char*, bool> switches[] = {
        {"debugActive", watch_.breakpointsActive},
        {"traceActive", watch_.traceActive},
    };
    for (auto [key, on] : switches)
        if (on)
            writer.writeKeyword(key);
    // The name is kept as UTF-8 in memory but stored as a wide string, so both directions convert
    // it.
    if (!traceFile_.empty()) {
        writer.writeKeyword("traceFile");
        writer.writeWideString(BaseDLL::ConvertToUnicode(traceFile_.c_str()));
    }
    if (breakpoints_)
        breakpoints_->write(writer);
    if (hasFlag(flagSkipAnimationSteps))
        writer.writeKeyword("skipAniStepMode");
    if (hasFlag(flagDeleteUnitsOnReset)) {
        writer.writeKeyword("deleteMUsOnReset");
        writer.writeBool(true);
    }
    if (hasFlag(flagNeedsReset))
        writer.writeKeyword("needsReset");
    // The manager goes out as an object reference; on loading, readFrom keeps just its number in
    // savedExperimentManager_.
    if (OLObject* manager = experimentManager()) {
        writer.writeKeyword("ExpMan");
        writer.writeObjectRef(manager);
    }
    if (randomVariant_ != 1) {
        writer.writeKeyword("ObsNo");
        writer.writeSpacedInt(randomVariant_);
    }
    if (hasFlag(flagIncrementVariant))
        writer.writeKeyword("IncObsNo");
    if (hasFlag(flagSummaryReport))
        writer.writeKeyword("SummaryReport");
    writer.endBlock();
    return true;
}

// Takes keywords until the block has no more. The version is stored before the loop because
// readEvents decides by it what to do with older events.
int EventCtl::readFrom(ObjFileReader& reader) {
    using namespace EventCtlKeyword;
    loadedVersion_ = reader.fileVersion();
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // A keyword that is not in this table belongs to the icon. It is passed on before
        // consumeKeyword, so NwIcon::readFrom still finds it in the reader.
        if (id == 0) {
            NwIcon::readFrom(reader);
            continue;
        }
        // The breakpoint list also gets its keyword unconsumed, and so it has to be handled before
        // the common consumeKeyword below.
        if (id == breakPointList) {
            breakpoints_ = BreakpointList::read(reader, *this);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case date2:
            startDate_ = PhysDate::readFromDisk(reader.readDouble());
            break;
        case absTime:
            relativeTimeFormat_ = reader.readBool() ? 0 : 1;
            break;
        case EventCtlKeyword::end:
            // The file holds a single end, so the effective end starts out equal to it.
            end_ = effectiveEnd_ = reader.readDouble();
            break;
        case EventCtlKeyword::endProcessed:
            endProcessed_ = reader.readBool();
            break;
        case EventCtlKeyword::startStat:
            startStat_ = reader.readDouble();
            break;
        case EventCtlKeyword::realtime:
            realtime_ = reader.readBool();
            break;
        case realtimescale:
            realtimeScale_ = reader.readDouble();
            break;
        case initialized:
            setFlag(flagInitialized, true);
            break;
        case simtime:
            // Both parts of the clock must be in place before clockMoved is called, or it would
            // work with a half-loaded time.
            now_ = reader.readDouble();
            timeBase_ = reader.readDouble();
            clockMoved();
            break;
        case events:
            readEvents(reader, false);
            break;
        case EventCtlKeyword::recList:
            readEvents(reader, true);
            break;
        case debugActive:
            watch_.breakpointsActive = true;
            break;
        case EventCtlKeyword::traceActive:
            watch_.traceActive = true;
            break;
        case EventCtlKeyword::traceFile: {
            const char16_t* name = reader.readWideString();
            traceFile_ = name ? BaseDLL::ConvertToUtf8(name) : "";
            break;
        }
        case skipAniStepMode:
            setFlag(flagSkipAnimationSteps, true);
            // Whatever stands behind this keyword on its line is dropped unread, so that it is not
            // met as the next keyword.
            reader.skipLine();
            break;
        case deleteMUsOnReset:
            setFlag(flagDeleteUnitsOnReset, reader.readBool());
            break;
        case expMan:
            savedExperimentManager_ = static_cast<std::int32_t>(reader.readHex());
            break;
        case obsNo:
            randomVariant_ = reader.readInt();
            break;
        case incObsNo:
            setFlag(flagIncrementVariant, true);
            break;
        case EventCtlKeyword::summaryReport:
            setFlag(flagSummaryReport, true);
            reader.skipLine();
            break;
        case needsReset:
            setFlag(flagNeedsReset, true);
            reader.skipLine();
            break;
        case startStatProcessed:
            setFlag(flagStartStatProcessed, reader.readBool());
            break;
        case EventCtlKeyword::date:
        case graphStepMode:
        case breakPointList:
            // The older date form and the animation step mode are not used any more.
            reader.skipLine();
            break;
        }
    }
    return 1;
}

// Reads records until readNew has no more, and sends each one way: a wake-up to the interpreter, a
// record for the other list to addToRecList, an outdated one to be freed, and the rest to
// insertReadEvent. Versions are compared as one number with three digits for each later part, so
// 12.1.200 is 12001200.
void EventCtl::readEvents(ObjFileReader& reader, bool intoRecList) {
    // Files before 12.1.200 hold events of codes 0 and 1 that nothing handles any more.
    const bool old = loadedVersion_ < 12001200;
    while (EventRecord* record = EventRecord::readNew(reader)) {
        // A wake-up waits for the chain it wakes, which the interpreter's state holds: that
        // binds it and puts it back, or drops it.
        if (record->type == eventWakeUp) {
            record->forgetSavedNumber();
            Interpreter::noteLoadedWakeup(record, *this, record->loadedWaitRoot());
            continue;
        }
        // This branch leaves early, so the version rules below do not touch the records of
        // recList.
        if (intoRecList) {
            addToRecList(record);
            continue;
        }
        if (old && (record->type == 0 || record->type == 1)) {
            record->discardAndFree();
            continue;
        }
        // Old tank events are still inserted, but the model is marked as needing a reset.
        if (old && (record->type == eventTank || record->type == eventTank2))
            setFlag(flagNeedsReset, true);
        insertReadEvent(record);
    }
    // The closing brace is consumed only if the reader stands on it; another keyword is left for
    // the loop in readFrom.
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    // Before 17.0.247 a start event at the front of a longer list cannot be continued.
    if (!intoRecList && loadedVersion_ < 17000247 && list_.firstEvent() &&
        list_.firstEvent()->type == eventStartRun) {
        std::size_t count = 0;
        list_.forEachEvent([&](const EventRecord&) { ++count; });
        // A start event that stands alone can be continued; with one further record in the list
        // the count is 2 and a reset is needed.
        if (count > 1)
            setFlag(flagNeedsReset, true);
    }
}

// Takes over the record: afterwards either the list holds it or it has been freed, so the caller
// must not touch it again. The answer tells whether the list took it.
bool EventCtl::insertReadEvent(EventRecord* record) {
    // The finite test is needed beside the range test, since a comparison with NaN is false and
    // would let it pass. Negative times down to -maxAbsoluteTime are accepted, and types from 0 to
    // lastEventType.
    if (!std::isfinite(record->time) || !std::isfinite(record->inserted) ||
        std::fabs(record->time) > maxAbsoluteTime || record->type < 0 ||
        record->type > lastEventType) {
        // A damaged time would break the order of the list and the clock: the event goes,
        // and the run must start afresh.
        std::string line = "An event of type " + std::to_string(record->type) +
                           " with an invalid time was dropped.";
        consoleWriteLine(line.c_str(), consoleMessage);
        // The message above reads the record's type, so the record may be freed only after the
        // text is built.
        record->discardAndFree();
        setFlag(flagNeedsReset, true);
        return false;
    }
    if (list_.findOrInsertEventTime(record))
        return true;
    // A record that the list does not take is freed as well, but this does not ask for a reset.
    record->discardAndFree();
    return false;
}
