// The cycle's keyword block in model files, and what it completes after a load.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>

namespace {

namespace NwCycleKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // Ids start at 1 because readOwnKeyword takes an id of 0 from find() as a keyword that is not
    // the cycle's.
    firstStationPath = 1,
    lastStationPath,
    emptyCycleAllowed,
    onlyEnterOnCycle,
    cycleActive,
    firstStation,
    lastStation,
    readyTime,
};

constinit const KeywordRow rows[] = {
    {firstStationPath, "firstStationPath"},
    {lastStationPath, "lastStationPath"},
    {emptyCycleAllowed, "emptyCycleAllowed"},
    {onlyEnterOnCycle, "onlyEnterOnCycle"},
    {cycleActive, "cycleActive"},
    {firstStation, "firstStation"},
    {lastStation, "lastStation"},
    {readyTime, "readyTime"},
    {0, nullptr},
};
} // namespace NwCycleKeyword

} // namespace

constinit KeywordTable NwCycle::keywords("NwCycle", NwCycleKeyword::rows);

// Only settings the cycle owns are written. For an inherited one the missing keyword is the
// record, and afterLoad fetches the value from the origin again. When NwIcon fails, the result is
// false and the block stays unclosed.
bool NwCycle::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwCycle");
    if (!NwIcon::writeTo(writer))
        return false;
    if (isSet(ownFirstPath)) {
        writer.writeKeyword("firstStationPath");
        PathVar::writeTo(firstPath_, writer);
    }
    if (isSet(ownLastPath)) {
        writer.writeKeyword("lastStationPath");
        PathVar::writeTo(lastPath_, writer);
    }
    // Each switch has two bits, one for ownership and one for the value. An own switch that is off
    // is written as false, since leaving it out would make it inherited on the next load.
    const struct {
        Flag own;
        Flag value;
        const char* keyword;
    } switches[] = {{ownEmptyAllowed, emptyAllowed, "emptyCycleAllowed"},
                    {ownEntryOnCycle, entryOnCycle, "onlyEnterOnCycle"},
                    {ownActive, active, "cycleActive"}};
    for (const auto& entry : switches)
        if (isSet(entry.own)) {
            writer.writeKeyword(entry.keyword);
            writer.writeBool(isSet(entry.value));
        }
    if (first_ && first_->getOLObject()) {
        writer.writeKeyword("firstStation");
        writer.writeObjectRef(first_->getOLObject());
    }
    if (last_ && last_->getOLObject()) {
        writer.writeKeyword("lastStation");
        writer.writeObjectRef(last_->getOLObject());
    }
    // A model saved at the moment of a step keeps the entrance open for the units of that
    // moment once it is loaded again.
    if (const EventCtl* ctl = EventCtl::controllerOf(*this);
        ctl && std::fabs(readyTime_ - ctl->absoluteTime()) < timeTolerance) {
        writer.writeKeyword("readyTime");
        writer.writeSpacedDouble(readyTime_);
    }
    writer.endBlock();
    return true;
}

int NwCycle::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

// Returns false before consuming anything when the keyword is unknown here, so that readFrom can
// still hand it to NwIcon.
bool NwCycle::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case NwCycleKeyword::firstStationPath:
    case NwCycleKeyword::lastStationPath: {
        const bool first = id == NwCycleKeyword::firstStationPath;
        // The bit still shows the state before this keyword: clear means the slot may hold the
        // origin's path, set means an own path that can be read into. That is why it is set only
        // after the read.
        const Flag own = first ? ownFirstPath : ownLastPath;
        // An inherited path belongs to the origin and stays.
        if (!isSet(own))
            pathSlot(first) = nullptr;
        PathVar::readInto(reader, pathSlot(first));
        setBit(own, true);
        break;
    }
    case NwCycleKeyword::emptyCycleAllowed:
        setBit(ownEmptyAllowed, true);
        setBit(emptyAllowed, reader.readBool());
        break;
    case NwCycleKeyword::onlyEnterOnCycle:
        setBit(ownEntryOnCycle, true);
        setBit(entryOnCycle, reader.readBool());
        break;
    case NwCycleKeyword::cycleActive:
        setBit(ownActive, true);
        setBit(active, reader.readBool());
        break;
    case NwCycleKeyword::firstStation:
    case NwCycleKeyword::lastStation: {
        const bool first = id == NwCycleKeyword::firstStation;
        // The file gives the station as a number only; it waits in readFirst_ or readLast_ until
        // relocate() looks the object up.
        forgetLink(linkSlot(first));
        (first ? readFirst_ : readLast_) = static_cast<std::int32_t>(reader.readHex());
        break;
    }
    case NwCycleKeyword::readyTime:
        readyTime_ = reader.readDouble();
        break;
    }
    return true;
}

void NwCycle::relocate() {
    NwIcon::relocate();
    for (bool first : {true, false}) {
        if (isSet(first ? ownFirstPath : ownLastPath) && pathSlot(first))
            pathSlot(first)->relocate();
        // Zero stands for no station read. The number is cleared once looked up, so a further
        // relocate() does not replace a link made since.
        std::int32_t& number = first ? readFirst_ : readLast_;
        if (number == 0)
            continue;
        // An object that is not a Node is dropped, and the slot stays without a link, since
        // reading the keyword had already forgotten the old one.
        Object* read = ObjFileReader::lookupSavedObject(number);
        number = 0;
        if (read && read->isKindOf(Node::Class()))
            linkSlot(first) = static_cast<Node*>(read)->getObjLink();
    }
    // A copy's origin may have become the copy of its origin: shared paths follow it.
    for (bool first : {true, false})
        if (!isSet(first ? ownFirstPath : ownLastPath))
            shareInheritedPath(first);
}

// Phase 0 completes the settings before NwIcon's phase 0 runs; phase 1 binds the stations, which
// needs the paths settled in phase 0.
void NwCycle::afterLoad(int phase) {
    if (phase == 0) {
        // With no origin there is nothing to inherit from, so entryOnCycle becomes own with the
        // value it has.
        NwCycle* from = originCycle();
        if (!from)
            setBit(ownEntryOnCycle, true);
        for (bool first : {true, false})
            if (!isSet(first ? ownFirstPath : ownLastPath))
                shareInheritedPath(first);
        const struct {
            Flag own;
            Flag value;
        } switches[] = {
            {ownEmptyAllowed, emptyAllowed}, {ownEntryOnCycle, entryOnCycle}, {ownActive, active}};
        // If the origin has active set and ownActive is clear here, active is set here too; with
        // ownActive set, the value read from the file stays.
        for (const auto& entry : switches)
            if (from && !isSet(entry.own))
                setBit(entry.value, from->isSet(entry.value));
    }
    NwIcon::afterLoad(phase);
    if (phase != 1)
        return;
    // The stations are bound anew from the paths.
    bindStation(true);
    bindStation(false);
    // Attaching follows the binding of both ends, and an inactive cycle skips it.
    if (isActive())
        attachStations(true);
    showActiveImage();
    updateEmpty();
}
