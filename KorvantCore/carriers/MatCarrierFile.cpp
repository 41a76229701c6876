// The carrier's keys in its station's block, their reading with the keys of older files, the
// links resolved after loading and the after-load repairs.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

namespace {

namespace CarrierKey {
// The numbers start at 1 because readKey takes 0 from the keyword lookup to mean an unknown
// keyword. ctrlEntry, ctrlExit, setupCtrl and ctrlPu must stay adjacent and in the order of
// MatCarrier::Control: readKey subtracts ctrlEntry from the key to get the control's index, so
// setupCtrl (19) gives 19 - 17 = 2. The numbers serve only as handles here; what goes to the file
// is the text from the rows below.
enum : std::int32_t {
    ptr = 1,
    rng,
    procTime,
    prepTime,
    jamable,
    entranceLocked,
    exitLocked,
    autoSetUp,
    emptySetUp,
    nPartsSetUp,
    nPrepParts,
    attrNameSetUp,
    anyFailed,
    relaxTime,
    relaxTimeMode,
    cycleTime,
    ctrlEntry,
    ctrlExit,
    setupCtrl,
    ctrlPu,
    remainingPrepTime,
    active,
    nextUBEv,
    nextPrepEndEv,
    rememberedPrepEnd,
    actPred,
    lastIn,
    lastProcEnd,
    lastExit,
    realPrepToken,
    prepTokenType,
    resourceType,
    chStat,
    capacity,
    entryBegin,
    beforeAction,
    entryEnd,
    exitBegin,
    exitEnd,
    exitBlocked,
    statistics,
    matCarrierSelection,
    stoppedByUser,
    stopCount,
    waitForAction,
    energyState,
    chEnergyActive,
    poweringUpDown,
    exitControlOnce,
    energy,
    repairWaiting,
    // Older files.
    alwaysSetUp,
    ctrlPull,
    ctrlSetup,
    actSucc,
    failStat,
    faultStat,
    shiftCtrl,
};

// The text is what stands in the files, so changing it makes saved models unreadable, while
// renaming an enumerator does not. Several texts differ from their enumerators: exitBlocked is
// saved as "blkListEx", beforeAction as "BeforeAction". "SetupCtrl" and "ctrlSetup" are two
// different keys with different layouts. The row with 0 and nullptr ends the table.
constinit const KeywordRow rows[] = {
    {ptr, "ptr"},
    {rng, "RNG"},
    {procTime, "procTime"},
    {prepTime, "prepTime"},
    {jamable, "jamable"},
    {entranceLocked, "entranceLocked"},
    {exitLocked, "exitLocked"},
    {autoSetUp, "autoSetUp"},
    {emptySetUp, "emptySetUp"},
    {nPartsSetUp, "nPartsSetUp"},
    {nPrepParts, "nPrepParts"},
    {attrNameSetUp, "attrNameSetUp"},
    {anyFailed, "anyFailed"},
    {relaxTime, "relaxTime"},
    {relaxTimeMode, "relaxTimeMode"},
    {cycleTime, "cycleTime"},
    {ctrlEntry, "ctrlEntry"},
    {ctrlExit, "ctrlExit"},
    {setupCtrl, "SetupCtrl"},
    {ctrlPu, "ctrlPu"},
    {remainingPrepTime, "remainingPrepTime"},
    {active, "active"},
    {nextUBEv, "nextUBEv"},
    {nextPrepEndEv, "nextPrepEndEv"},
    {rememberedPrepEnd, "rememberedPrepEnd"},
    {actPred, "actPred"},
    {lastIn, "lastIn"},
    {lastProcEnd, "lastProcEnd"},
    {lastExit, "lastExit"},
    {realPrepToken, "realPrepToken"},
    {prepTokenType, "prepTokenType"},
    {resourceType, "resourceType"},
    {chStat, "chStat"},
    {capacity, "capacity"},
    {entryBegin, "entryBegin"},
    {beforeAction, "BeforeAction"},
    {entryEnd, "entryEnd"},
    {exitBegin, "exitBegin"},
    {exitEnd, "exitEnd"},
    {exitBlocked, "blkListEx"},
    {statistics, "statistics"},
    {matCarrierSelection, "matCarrierSelection"},
    {stoppedByUser, "stoppedByUser"},
    {stopCount, "stopCount"},
    {waitForAction, "waitForAction"},
    {energyState, "energyState"},
    {chEnergyActive, "chEnergyActive"},
    {poweringUpDown, "poweringUpDown"},
    {exitControlOnce, "exitControlOnce"},
    {energy, "energy"},
    {repairWaiting, "repairWaiting"},
    {alwaysSetUp, "alwaysSetUp"},
    {ctrlPull, "ctrlPull"},
    {ctrlSetup, "ctrlSetup"},
    {actSucc, "actSucc"},
    {failStat, "failStat"},
    {faultStat, "faultStat"},
    {shiftCtrl, "shiftCtrl"},
    {0, nullptr},
};
} // namespace CarrierKey

// The bool settings saved while owned, in the order they are written.
struct FlagKey {
    std::int32_t key;
    // Bit in ownMask_: set when the station has its own value, clear when inheritFrom may
    // overwrite it with the origin's.
    MatCarrier::OwnBit own;
    // Bit in flags_ that holds the value itself, meaningful whether the setting is owned or
    // inherited.
    MatCarrier::Flag flag;
};

// Writing, reading and inheriting all loop over these tables, so a row added here is handled in
// writeKeys, readKey and inheritFrom at once.
constexpr FlagKey flagKeysFirst[] = {
    {CarrierKey::jamable, MatCarrier::ownJamable, MatCarrier::jamable},
    {CarrierKey::entranceLocked, MatCarrier::ownEntranceLocked, MatCarrier::entranceLocked},
    {CarrierKey::exitLocked, MatCarrier::ownExitLocked, MatCarrier::exitLocked},
    {CarrierKey::autoSetUp, MatCarrier::ownAutoSetUp, MatCarrier::autoSetUp},
    {CarrierKey::emptySetUp, MatCarrier::ownEmptySetUp, MatCarrier::emptySetUp},
};
// entryBegin is not in this table because it shares its own-bit with beforeAction; writeKeys,
// readKey and inheritFrom each treat that pair separately.
constexpr FlagKey flagKeysTriggers[] = {
    {CarrierKey::entryEnd, MatCarrier::ownEntryEnd, MatCarrier::entryEnd},
    {CarrierKey::exitBegin, MatCarrier::ownExitBegin, MatCarrier::exitBegin},
    {CarrierKey::exitEnd, MatCarrier::ownExitEnd, MatCarrier::exitEnd},
};
// Kept out of the tables because it is written near the end of the block, after the energy record.
constexpr FlagKey exitControlOnceKey = {CarrierKey::exitControlOnce, MatCarrier::ownExitControlOnce,
                                        MatCarrier::exitControlOnce};

// Returns nullptr for a key that is not a plain owned bool, which sends readKey on to its switch.
// entryBegin and beforeAction are among those.
const FlagKey* findFlagKey(std::int32_t key) {
    for (const FlagKey& row : flagKeysFirst)
        if (row.key == key)
            return &row;
    for (const FlagKey& row : flagKeysTriggers)
        if (row.key == key)
            return &row;
    return key == exitControlOnceKey.key ? &exitControlOnceKey : nullptr;
}

// The keys of the controls, in the order of MatCarrier::Control.
constexpr std::int32_t controlKeys[] = {CarrierKey::ctrlEntry, CarrierKey::ctrlExit,
                                        CarrierKey::setupCtrl, CarrierKey::ctrlPu};

// Expects an id that has a row in the table; the writers below pass only CarrierKey values.
const char* carrierKeyName(std::int32_t key) {
    return MatCarrier::keywords.byId(key).keyword;
}

void writeReal(ObjFileWriter& writer, std::int32_t key, double value) {
    writer.writeKeyword(carrierKeyName(key));
    writer.writeSpacedDouble(value);
}

void writeInt(ObjFileWriter& writer, std::int32_t key, std::int32_t value) {
    writer.writeKeyword(carrierKeyName(key));
    writer.writeSpacedInt(value);
}

// Positions of records that are no model objects, as keyword text numbers them.
EventRecord* savedEvent(std::uint64_t number) {
    // 0 means that no link was saved, so it gives a null result without a report. A number that is
    // set but finds no record is reported, and loading goes on with null.
    if (number == 0)
        return nullptr;
    // The cast relies on the kind passed to the lookup: the record is asked for as an event and
    // may be treated as one.
    auto* record = static_cast<EventRecord*>(
        ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::event));
    if (!record)
        reportMissingRelocation(number);
    return record;
}

Object* savedObject(std::uint64_t number) {
    if (number == 0)
        return nullptr;
    // The range is checked before the number is narrowed to int. Without that, a 64-bit number too
    // large for int could be cut down to the number of an unrelated object and link to it.
    Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    if (!found)
        reportMissingRelocation(number);
    return found;
}

} // namespace

constinit KeywordTable MatCarrier::keywords("MatCarrier", CarrierKey::rows);

// Holds the saved numbers until relocateCarrier can turn them into pointers. It is created with
// the first link read, so a carrier whose block has no links never allocates it.
MatCarrier::LoadedLinks& MatCarrier::loadedLinks() {
    if (!loaded_)
        loaded_ = std::make_unique<LoadedLinks>();
    return *loaded_;
}

// Settings that have an own-bit are written only while owned. A missing key therefore leaves the
// bit clear on reading, and inheritFrom fetches the origin's value after loading. Run state is
// mostly written only when it differs from a resting value, so a new state member needs the same
// default in a fresh carrier as the one left out here.
void MatCarrier::writeKeys(ObjFileWriter& writer) {
    writer.writeKeyword(carrierKeyName(CarrierKey::ptr));
    // The reference written here is the number under which readKey registers the carrier, so that
    // links saved elsewhere can find it.
    writer.writeObjectRef(this);
    writer.writeKeyword(carrierKeyName(CarrierKey::rng));
    // The seed passes through a signed int and readKey casts it back: 4294967295 is handed over as
    // -1 and becomes 4294967295 again.
    writer.writeSpacedInt(static_cast<int>(seed_));
    writer.writePackedBlock(stream_.packed());
    procTime_.writeTo(writer, carrierKeyName(CarrierKey::procTime));
    prepTime_.writeTo(writer, carrierKeyName(CarrierKey::prepTime));
    auto writeFlagKey = [&](const FlagKey& row) {
        if (!owns(row.own))
            return;
        writer.writeKeyword(carrierKeyName(row.key));
        writer.writeBool(hasFlag(row.flag));
    };
    for (const FlagKey& row : flagKeysFirst)
        writeFlagKey(row);
    if (owns(ownNPartsSetUp)) {
        writeInt(writer, CarrierKey::nPartsSetUp, nPartsSetUp_);
        // The mode follows the number as a second value, 1 or 0. readKey takes it only if the line
        // goes on, so it has to stay last.
        writer.writeSpacedInt(hasFlag(nPartsSetUpMode) ? 1 : 0);
    }
    if (nPrepParts_ != 0)
        writeInt(writer, CarrierKey::nPrepParts, nPrepParts_);
    if (owns(ownAttrNameSetUp)) {
        writer.writeKeyword(carrierKeyName(CarrierKey::attrNameSetUp));
        const char* name = attrNameSetUp_.getText();
        // An empty name and a missing one are both written as a null string; readKey turns null
        // back into an empty text.
        writer.writeString(name && *name ? name : nullptr);
        writer.writeSpacedInt(hasFlag(setUpForType) ? 1 : 0);
    }
    // The keyword alone carries the state: readKey sets the flag when it meets the key, so a clear
    // flag must write nothing.
    if (hasFlag(anyFailed))
        writer.writeKeyword(carrierKeyName(CarrierKey::anyFailed));
    // A failure that begins while the repair waits for its crew waits for it too.
    if (repairCrews_.waiting())
        writer.writeKeyword(carrierKeyName(CarrierKey::repairWaiting));
    // The failure list writes whether failures are active (while owned) and its profiles.
    failures_.writeTo(writer);
    relaxTime_.writeTo(writer, carrierKeyName(CarrierKey::relaxTime));
    if (owns(ownRelaxTimeMode))
        writeInt(writer, CarrierKey::relaxTimeMode, relaxTimeMode_);
    cycleTime_.writeTo(writer, carrierKeyName(CarrierKey::cycleTime));
    for (int i = 0; i < 4; ++i) {
        if (!owns(controlOwnBits[i]))
            continue;
        writer.writeKeyword(carrierKeyName(controlKeys[i]));
        PathVar::writeTo(controls_[i], writer);
    }
    // A negative value means there is nothing to save. A remaining time of exactly 0 still counts
    // and is written.
    if (remainingPrepTime_ >= 0)
        writeReal(writer, CarrierKey::remainingPrepTime, remainingPrepTime_);
    if (active_ == 0) {
        writer.writeKeyword(carrierKeyName(CarrierKey::active));
        writer.writeBool(false);
    }
    // The set-up end is saved in one of two ways. An ordinary event is written as a number and
    // looked up after loading; a remembered one is written in full inside this block. If the flag
    // is set but there is no event, neither key is written and the flag is clear after loading.
    const bool holdsSetUpEnd = hasFlag(rememberedPrepEnd) && nextPrepEndEv_;
    if (nextUBEv_) {
        writer.writeKeyword(carrierKeyName(CarrierKey::nextUBEv));
        writer.writeObjectRef(nextUBEv_->savedIdentity());
    }
    if (nextPrepEndEv_ && !holdsSetUpEnd) {
        writer.writeKeyword(carrierKeyName(CarrierKey::nextPrepEndEv));
        writer.writeObjectRef(nextPrepEndEv_->savedIdentity());
    }
    if (holdsSetUpEnd) {
        writer.writeKeyword(carrierKeyName(CarrierKey::rememberedPrepEnd));
        nextPrepEndEv_->writeTo(writer, false);
    }
    if (actPred_.stored() != 1)
        writeInt(writer, CarrierKey::actPred, actPred_.stored());
    // Only -1 is left out, so a time of 0, the start of a run, is kept.
    if (lastIn_ != -1)
        writeReal(writer, CarrierKey::lastIn, lastIn_);
    if (lastProcEnd_ != -1)
        writeReal(writer, CarrierKey::lastProcEnd, lastProcEnd_);
    if (lastExit_ != -1)
        writeReal(writer, CarrierKey::lastExit, lastExit_);
    if (MatToken* unit = setUpUnit()) {
        writer.writeKeyword(carrierKeyName(CarrierKey::realPrepToken));
        writer.writeObjectRef(unit);
    }
    if (prepTokenType_) {
        writer.writeKeyword(carrierKeyName(CarrierKey::prepTokenType));
        writer.writeString(prepTokenType_->c_str());
    }
    if (owns(ownResourceType))
        writeInt(writer, CarrierKey::resourceType, resourceType_);
    // This key carries the ownership alone. The record follows further down if there is one, so an
    // owned but switched-off statistic is saved as chStat without a statistics key.
    if (owns(ownStatistics))
        writer.writeKeyword(carrierKeyName(CarrierKey::chStat));
    if (owns(ownCapacity))
        writeInt(writer, CarrierKey::capacity, capacity_);
    if (owns(ownEntryBegin)) {
        // The node decides which flag stands under the shared own-bit. If it offers control before
        // actions, with beforeAction clear and entryBegin set, the file gets "BeforeAction" false
        // and then "entryBegin" true. For other nodes only "entryBegin" is written, with its
        // value.
        const bool beforeActions = node_->offersEntranceControlBeforeActions();
        writer.writeKeyword(
            carrierKeyName(beforeActions ? CarrierKey::beforeAction : CarrierKey::entryBegin));
        writer.writeBool(hasFlag(beforeActions ? beforeAction : entryBegin));
        // The front trigger shares that key's own-bit but not its flag: a carrier read from the
        // file starts with it clear, so a set one must be written as well.
        if (beforeActions && hasFlag(entryBegin)) {
            writer.writeKeyword(carrierKeyName(CarrierKey::entryBegin));
            writer.writeBool(true);
        }
    }
    for (const FlagKey& row : flagKeysTriggers)
        writeFlagKey(row);
    // The units are written as bare references without a count; readKey collects numbers until the
    // line ends.
    if (!exitBlocked_.empty()) {
        writer.writeKeyword(carrierKeyName(CarrierKey::exitBlocked));
        for (const MatToken* unit : exitBlocked_)
            writer.writeObjectRef(unit);
    }
    if (statistics_) {
        // The held state is settled first because the record goes to the file as it stands at that
        // moment.
        settleHeldState();
        statistics_->writeTo(writer);
    }
    if (exitStrategy_)
        exitStrategy_->writeTo(writer, carrierKeyName(CarrierKey::matCarrierSelection));
    // The user's stop is saved only together with a count above 0. The count is provisional
    // anyway: afterLoadCarrier works it out again from the user's flag and the lockout zones.
    if (stopCount_ > 0) {
        if (hasFlag(stoppedByUser)) {
            writer.writeKeyword(carrierKeyName(CarrierKey::stoppedByUser));
            writer.writeBool(true);
        }
        writeInt(writer, CarrierKey::stopCount, static_cast<std::int32_t>(stopCount_));
    }
    if (hasFlag(waitForAction))
        writer.writeKeyword(carrierKeyName(CarrierKey::waitForAction));
    if (energyState_ != 2)
        writeInt(writer, CarrierKey::energyState, energyState_);
    if (owns(ownEnergy))
        writer.writeKeyword(carrierKeyName(CarrierKey::chEnergyActive));
    if (hasFlag(poweringUpDown))
        writer.writeKeyword(carrierKeyName(CarrierKey::poweringUpDown));
    if (energy_)
        energy_->writeTo(writer);
    // Still subject to the own-bit test inside writeFlagKey, like the rows of the tables.
    writeFlagKey(exitControlOnceKey);
    shiftLink_.writeTo(writer);
}

// Handles one key and its values. Returns true when the key belonged to the carrier, its failure
// list or its shift link, even if the value was rejected, and false when none of them knows it.
// Links are stored as numbers here, since the objects they name may not have been read yet.
bool MatCarrier::readKey(ObjFileReader& reader) {
    exitSettingsChanged();
    const char* keyword = reader.peekKeyword();
    const std::int32_t key = keywords.find(keyword);
    // The keyword has only been peeked at so far. It must not be consumed before this point,
    // because the failure list and the shift link look at it themselves.
    if (key == 0) {
        // The failure keys, the older single failure's among them.
        if (failures_.readFrom(reader)) {
            // The failure list's active state is mirrored in flags_, where inheritFrom copies it
            // like other flags. The toggle runs only when the two differ, which makes them equal.
            if (failures_.failureActive() != hasFlag(failureActive))
                flags_ ^= failureActive;
            if (failures_.failureActiveOwn())
                ownMask_ |= ownFailureActive;
            return true;
        }
        return shiftLink_.readFrom(reader);
    }
    reader.consumeKeyword();
    // Reading such a key also makes the setting the station's own, even if the value equals the
    // origin's.
    if (const FlagKey* row = findFlagKey(key)) {
        setRunFlag(row->flag, reader.readBool());
        ownMask_ |= row->own;
        return true;
    }
    switch (key) {
    case CarrierKey::ptr:
        // Must happen before links are resolved: savedObject finds carriers and units by the
        // numbers registered during reading.
        ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
        break;
    case CarrierKey::rng: {
        seed_ = static_cast<std::uint32_t>(reader.readInt());
        RandomStream::Packed record;
        // The stream is replaced only if the packed state could be read; otherwise just the seed
        // changes.
        if (reader.readPackedBlock(record))
            stream_ = RandomStream::unpacked(record);
        break;
    }
    case CarrierKey::procTime:
        procTime_.readFrom(reader);
        break;
    case CarrierKey::prepTime:
        prepTime_.readFrom(reader);
        break;
    case CarrierKey::relaxTime:
        relaxTime_.readFrom(reader);
        break;
    case CarrierKey::cycleTime:
        cycleTime_.readFrom(reader);
        break;
    case CarrierKey::nPartsSetUp:
        nPartsSetUp_ = reader.readInt();
        // A line without the second value leaves the mode as it was. "nPartsSetUp 5 1" gives 5
        // with the mode on, "nPartsSetUp 5" gives 5 and does not touch the mode.
        if (!reader.atLineEnd())
            setRunFlag(nPartsSetUpMode, reader.readDigit() == 1);
        ownMask_ |= ownNPartsSetUp;
        break;
    case CarrierKey::alwaysSetUp:
        // The older switch maps to the number of parts: true becomes 1, false becomes 0. Either
        // way the setting counts as owned.
        nPartsSetUp_ = reader.readBool() ? 1 : 0;
        ownMask_ |= ownNPartsSetUp;
        break;
    case CarrierKey::nPrepParts:
        nPrepParts_ = reader.readInt();
        break;
    case CarrierKey::attrNameSetUp: {
        const char* name = reader.readString();
        attrNameSetUp_.assign(name ? name : "");
        if (!reader.atLineEnd())
            setRunFlag(setUpForType, reader.readDigit() == 1);
        ownMask_ |= ownAttrNameSetUp;
        break;
    }
    case CarrierKey::anyFailed:
        setRunFlag(anyFailed, true);
        break;
    case CarrierKey::repairWaiting:
        repairCrews_.setWaiting(true);
        break;
    case CarrierKey::relaxTimeMode:
        relaxTimeMode_ = static_cast<std::uint8_t>(reader.readInt());
        ownMask_ |= ownRelaxTimeMode;
        break;
    case CarrierKey::ctrlEntry:
    case CarrierKey::ctrlExit:
    case CarrierKey::setupCtrl:
    case CarrierKey::ctrlPu:
    case CarrierKey::ctrlPull:
    case CarrierKey::ctrlSetup: {
        // The two older keys lie outside the adjacent group and are mapped by name; the other four
        // give their index by subtraction, from 0 for ctrlEntry to 3 for ctrlPu.
        const int which = key == CarrierKey::ctrlPull    ? static_cast<int>(Control::pull)
                          : key == CarrierKey::ctrlSetup ? static_cast<int>(Control::setUp)
                                                         : key - CarrierKey::ctrlEntry;
        // The older keys hold a number before the path, which follows only when it is not 0.
        if ((key == CarrierKey::ctrlPull || key == CarrierKey::ctrlSetup) && reader.readInt() == 0)
            break;
        // Only an owned path may be destroyed. inheritFrom copies the origin's pointer without
        // taking ownership, so freeing an inherited one would leave the origin with a dangling
        // path. For a repeated key this releases the path read before.
        if (owns(controlOwnBits[which]))
            PathVar::destroy(controls_[which]);
        controls_[which] = PathVar::readNew(reader);
        ownMask_ |= controlOwnBits[which];
        break;
    }
    case CarrierKey::remainingPrepTime:
        remainingPrepTime_ = reader.readDouble();
        break;
    case CarrierKey::active:
        active_ = reader.readBool() ? 1 : 0;
        break;
    case CarrierKey::nextUBEv:
        // Kept as a number until relocateCarrier looks the event up; the same holds for the set-up
        // end, the set-up unit and the exit list.
        loadedLinks().unblockEvent = reader.readHex64();
        break;
    case CarrierKey::nextPrepEndEv:
        loadedLinks().setUpEndEvent = reader.readHex64();
        break;
    case CarrierKey::rememberedPrepEnd:
        if (EventRecord* record = EventRecord::readNew(reader)) {
            // If the key appears twice, the first remembered record is freed before it is
            // replaced. The flag is tested as well because an event that is not remembered is not
            // this carrier's to free.
            if (hasFlag(rememberedPrepEnd) && nextPrepEndEv_)
                nextPrepEndEv_->discardAndFree();
            setSetUpEndEvent(record);
            setRunFlag(rememberedPrepEnd, true);
        }
        break;
    case CarrierKey::actPred:
        actPred_ = ConnectorTurn(reader.readInt());
        break;
    case CarrierKey::lastIn:
        lastIn_ = reader.readDouble();
        break;
    case CarrierKey::lastProcEnd:
        lastProcEnd_ = reader.readDouble();
        break;
    case CarrierKey::lastExit:
        lastExit_ = reader.readDouble();
        break;
    case CarrierKey::realPrepToken:
        loadedLinks().setUpUnit = reader.readHex64();
        break;
    case CarrierKey::prepTokenType:
        if (const char* type = reader.readString())
            prepTokenType_ = type;
        break;
    case CarrierKey::resourceType:
        // The units book their times in the category by its number: another one stays unread.
        if (const int type = reader.readInt();
            type > 0 && type <= 0xff && ResourceTypes::nameOf(static_cast<std::uint8_t>(type))) {
            // The own-bit is set only with an accepted number, so after a rejected one inheritFrom
            // takes the origin's category. The range test comes before the cast: 300 would
            // otherwise turn into 44.
            resourceType_ = static_cast<std::uint8_t>(type);
            ownMask_ |= ownResourceType;
        }
        break;
    case CarrierKey::chStat:
        ownMask_ |= ownStatistics;
        break;
    case CarrierKey::capacity:
        assignCapacity(reader.readInt());
        ownMask_ |= ownCapacity;
        break;
    case CarrierKey::entryBegin:
    case CarrierKey::beforeAction:
        // Both keys claim the same own-bit but set different flags, so a file holding both
        // restores both, in either order.
        setRunFlag(key == CarrierKey::beforeAction ? beforeAction : entryBegin, reader.readBool());
        ownMask_ |= ownEntryBegin;
        break;
    case CarrierKey::exitBlocked: {
        // As many numbers as the line holds: nothing is sized from a count.
        std::vector<std::uint64_t>& numbers = loadedLinks().exitBlocked;
        while (!reader.atLineEnd())
            numbers.push_back(reader.readHex64());
        break;
    }
    case CarrierKey::statistics:
        // The record must exist before it can read its values. The own-bit comes from chStat;
        // without it the record counts as inherited, and inheritFrom drops it if the origin's
        // statistics are off.
        setStatisticsRecord(std::make_unique<StationStatistics>());
        statistics_->readFrom(reader);
        break;
    case CarrierKey::matCarrierSelection: {
        // The block is read even for a node that uses no exit strategy, so that the reader ends up
        // behind it. The result is then dropped.
        auto read = std::make_unique<MatCarrierSelection>(*node_, nullptr, NwObj::modeCopy);
        read->readFrom(reader);
        exitStrategy_ = node_->usesExitStrategy() ? std::move(read) : nullptr;
        break;
    }
    case CarrierKey::stoppedByUser:
        setRunFlag(stoppedByUser, reader.readBool());
        break;
    case CarrierKey::stopCount:
        // A negative count is raised to 0 first; cast directly, -1 would become 4294967295 stops.
        setStopCount(static_cast<std::uint32_t>(std::max(reader.readInt(), 0)));
        break;
    case CarrierKey::waitForAction:
        setRunFlag(waitForAction, true);
        break;
    case CarrierKey::energyState: {
        // A state outside operational to failed becomes operational. The note is reported once
        // loading has finished, not here.
        const int state = reader.readInt();
        const bool valid = state >= StationEnergy::operational && state <= StationEnergy::failed;
        energyState_ = static_cast<std::uint8_t>(valid ? state : StationEnergy::operational);
        if (!valid)
            energyReadNotes_ |= energyStateRepaired;
        break;
    }
    case CarrierKey::energy:
        // Only a station with energy settings holds a record; another one's block is read past,
        // so that the keys after it still count.
        if (!supportsEnergy()) {
            StationEnergy().readFrom(reader);
            energyReadNotes_ |= energyBlockSkipped;
            break;
        }
        // The record is installed before reading because its readFrom fills it in place. A true
        // result is noted in the same way as an invalid state, so both lead to one console line.
        setEnergyRecord(std::make_unique<StationEnergy>());
        if (energy_->readFrom(reader))
            energyReadNotes_ |= energyStateRepaired;
        break;
    case CarrierKey::chEnergyActive:
        ownMask_ |= ownEnergy;
        break;
    case CarrierKey::poweringUpDown:
        setRunFlag(poweringUpDown, true);
        break;
    case CarrierKey::actSucc:
        // The value is no longer used but must still be read, or it would be taken for the next
        // keyword.
        reader.readInt();
        break;
    case CarrierKey::shiftCtrl:
        shiftLink_.readOwnCalendar(reader);
        break;
    case CarrierKey::faultStat:
        // From version 9 on the shift states come first.
        if (reader.majorVersion() >= 9) {
            // The order of reading is fixed by the file: unplanned, pause, failed, then a number.
            // An older line starts with failed, which is where the fall-through picks up.
            const bool unplanned = reader.readBool();
            shiftLink_.setPause(reader.readBool());
            shiftLink_.setUnplanned(unplanned);
        }
        [[fallthrough]];
    case CarrierKey::failStat: {
        const bool failed = reader.readBool();
        setRunFlag(anyFailed, failed);
        // The older format knows a single failure, whose state goes to profile 0; this makes sure
        // that profile exists before it is accessed.
        failures_.ensureFirstFailure();
        failures_.at(0).takeOlderState(failed, reader.readDouble());
        break;
    }
    }
    return true;
}

// Turns the saved numbers into pointers. It must run after the objects and events of the file have
// been read, since a number not registered by then is reported as missing and its link stays
// empty.
void MatCarrier::relocateCarrier() {
    if (loaded_) {
        const LoadedLinks& links = *loaded_;
        nextUBEv_ = savedEvent(links.unblockEvent);
        // A remembered set-up end was read in full and is already in place. Without this test the
        // number, 0 in that case, would replace it with null.
        if (!hasFlag(rememberedPrepEnd))
            setSetUpEndEvent(savedEvent(links.setUpEndEvent));
        // A saved number that names an object of another class gives null here, so the carrier
        // ends up with no set-up unit instead of a wrongly typed one.
        setSetUpUnit(dynamic_cast<MatToken*>(savedObject(links.setUpUnit)));
        // Units that cannot be found or are no MatToken are skipped; the others keep the order
        // they had in the file.
        for (std::uint64_t number : links.exitBlocked)
            if (auto* unit = dynamic_cast<MatToken*>(savedObject(number)))
                exitBlocked_.push_back(unit);
        // Clearing the numbers keeps a second call from appending the blocked units again.
        loaded_.reset();
    }
    // The remembered event was read inside this carrier's block, so its own links are resolved
    // from here.
    if (hasFlag(rememberedPrepEnd) && nextPrepEndEv_)
        nextPrepEndEv_->resolveLoadedLinks();
    if (exitStrategy_)
        exitStrategy_->relocate();
    // Looked up only if a number was saved and no event is set yet, so an existing transition
    // event is not replaced.
    if (energy_ && energy_->savedTransitionEvent() && !energy_->transitionEvent())
        energy_->transitionEvent() = savedEvent(energy_->savedTransitionEvent());
    failures_.resolveLoadedLinks();
}

namespace {

// After loading, a derived station lacking failure profiles of its origin gets default ones;
// the repair is reported on the console.
void completeInheritedFailures(MatCarrier& carrier, const MatCarrier& origin) {
    FailureManager& failures = carrier.failures();
    // Surplus profiles are left alone; only a shortfall is repaired. With three at the origin and
    // one here, two defaults are added and a single line is printed.
    if (failures.count() >= origin.failures().count())
        return;
    consoleWrite(
        ("Inconsistent failure profiles in " + carrier.node().getPath().value_or("") + "\n")
            .c_str(),
        consolePrint);
    while (failures.count() < origin.failures().count())
        failures.addDefaultFailure();
}

// Buffers, sources and input/output buffers do not count an operating time.
bool countsOperatingTime(const Node& node) {
    for (const XQHRuntimeClass* kind : {Buffer::Class(), NwSource::Class(), NwIOBuffer::Class()})
        if (node.isKindOf(kind))
            return false;
    return true;
}

// A profile counting an operating time the station cannot count, or by no known clock, counts
// available time, with a console line.
void repairFailureModes(MatCarrier& carrier) {
    FailureManager& failures = carrier.failures();
    for (std::int32_t i = failures.count() - 1; i >= 0; --i) {
        Failure& profile = failures.at(i);
        const std::int32_t mode = profile.mode();
        // Simulation and available time suit any station; operating time only one that counts it.
        // A buffer with two operating-time profiles therefore has both changed and gets two
        // console lines.
        if (mode == Failure::modeSimulationTime || mode == Failure::modeAvailableTime ||
            (mode == Failure::modeOperatingTime && countsOperatingTime(carrier.node())))
            continue;
        profile.changeMode(Failure::modeAvailableTime);
        consoleWrite(
            ("Invalid failure mode in '" + carrier.node().getPath().value_or("") + "'\n").c_str(),
            consolePrint);
    }
}

} // namespace

// The notes are bits, so a problem met several times while reading still gives one line.
void MatCarrier::reportEnergyReadNotes() {
    const std::string path = node_->getPath().value_or("");
    if (energyReadNotes_ & energyStateRepaired)
        consoleWrite(("Invalid energy state in '" + path + "'\n").c_str(), consolePrint);
    if (energyReadNotes_ & energyBlockSkipped)
        consoleWrite(
            ("Energy settings skipped in '" + path + "': the object has no energy settings\n")
                .c_str(),
            consolePrint);
    // Cleared so that a later load phase or another read does not repeat the messages.
    energyReadNotes_ = 0;
}

// Phase 0 completes the settings: inheritance, failure repairs, seed, importers and exit strategy.
// Any other phase follows up the exit strategy and corrects the stop count, which needs the
// lockout zones already read.
void MatCarrier::afterLoadCarrier(int phase) {
    // The file set the shift states and the node's deletion behind the carrier's back.
    markStateInputs();
    if (phase == 0) {
        if (MatCarrier* origin = originCarrier()) {
            // Missing profiles are added before failures_.afterLoad and repairFailureModes run, so
            // both also cover the added ones.
            completeInheritedFailures(*this, *origin);
            inheritFrom(*origin);
        } else {
            // Without an origin there is nothing to inherit from, so every setting with an own-bit
            // becomes the station's own.
            ownMask_ = allOwnBits;
        }
        failures_.afterLoad(phase);
        repairFailureModes(*this);
        if (energyReadNotes_)
            reportEnergyReadNotes();
        assignObjectSeed();
        ensureImporters();
        exitSettingsChanged();
        // Three cases: a node that uses no strategy loses any it has, one read from the file is
        // completed, and a node that needs one but has none gets it created.
        if (!node_->usesExitStrategy())
            exitStrategy_.reset();
        else if (exitStrategy_)
            exitStrategy_->afterLoad(phase);
        else
            ensureExitStrategy();
        return;
    }
    if (exitStrategy_)
        exitStrategy_->afterLoad(phase);
    // The station's stops are its user's and those its lockout zones hold, which have read
    // theirs in the first phase.
    const std::uint32_t stops = (hasFlag(stoppedByUser) ? 1 : 0) + lockoutZones_.stopsHeld(*node_);
    // The saved count gives way to the one worked out. If the file says 5 but the user's flag is
    // set and the zones hold 1 stop, the count becomes 2.
    if (stopCount_ != stops)
        setStopCount(stops);
}

// Gives the station its own copies of what it shares by reference: the generators of the four
// times and the exit strategy's data. The own-bits are not changed here.
void MatCarrier::becomeIndependent() {
    for (DistributedTime* time : {&procTime_, &prepTime_, &relaxTime_, &cycleTime_})
        if (!time->ownsGenerator())
            time->makeOwn();
    if (exitStrategy_ && exitStrategy_->data())
        exitStrategy_->ownData();
}

// Takes over the settings the station does not own. The own-bits stay as they are, so it can be
// repeated and the station keeps following its origin.
void MatCarrier::inheritFrom(const MatCarrier& origin) {
    exitSettingsChanged();
    DistributedTime MatCarrier::*const times[] = {&MatCarrier::procTime_, &MatCarrier::prepTime_,
                                                  &MatCarrier::relaxTime_, &MatCarrier::cycleTime_};
    // The times have no own-bit; owning the generator plays that part. Afterwards the station and
    // its origin use the same generator.
    for (DistributedTime MatCarrier::*time : times)
        if (!(this->*time).ownsGenerator())
            (this->*time).shareGenerator(origin.*time);
    auto takeFlags = [&](OwnBit bit, std::uint32_t flags) {
        // Replaces just the named bits. With own flags 6, origin flags 1 and mask 2, the result is
        // (6 without 2) or (1 and 2) = 4: bit 2 follows the origin, bit 4 stays.
        if (!owns(bit))
            flags_ = (flags_ & ~flags) | (origin.flags_ & flags);
    };
    for (const FlagKey& row : flagKeysFirst)
        takeFlags(row.own, row.flag);
    for (const FlagKey& row : flagKeysTriggers)
        takeFlags(row.own, row.flag);
    // One own-bit covers both flags, so they are always inherited together.
    takeFlags(ownEntryBegin, entryBegin | beforeAction);
    takeFlags(ownExitControlOnce, exitControlOnce);
    takeFlags(ownFailureActive, failureActive);
    takeFlags(ownNPartsSetUp, nPartsSetUpMode);
    takeFlags(ownAttrNameSetUp, setUpForType);
    if (!owns(ownNPartsSetUp))
        nPartsSetUp_ = origin.nPartsSetUp_;
    if (!owns(ownAttrNameSetUp))
        attrNameSetUp_ = origin.attrNameSetUp_;
    if (!owns(ownRelaxTimeMode))
        relaxTimeMode_ = origin.relaxTimeMode_;
    if (!owns(ownCapacity))
        assignCapacity(origin.capacity_);
    if (!owns(ownResourceType))
        resourceType_ = origin.resourceType_;
    // Replaced only when the on/off state differs, so a record already gathering figures survives.
    // A newly switched-on one starts empty instead of copying the origin's figures.
    if (!owns(ownStatistics) && origin.statisticsOn() != statisticsOn())
        setStatisticsRecord(origin.statisticsOn() ? std::make_unique<StationStatistics>()
                                                  : nullptr);
    // Unlike the statistics, a new energy record is built from the origin's. If both are already
    // on, the existing record stays.
    if (!owns(ownEnergy) && origin.energyOn() != energyOn())
        setEnergyRecord(origin.energy_ ? std::make_unique<StationEnergy>(*origin.energy_, 0)
                                       : nullptr);
    // Only the pointer is copied and the path stays the origin's. The clear own-bit marks it as
    // borrowed, which readKey checks before destroying a path.
    for (int i = 0; i < 4; ++i)
        if (!owns(controlOwnBits[i]))
            controls_[i] = origin.controls_[i];
    if (exitStrategy_ && origin.exitStrategy_)
        exitStrategy_->inheritFrom(*origin.exitStrategy_);
}

// Passes a change at the origin on to this station while the model is in use. Unlike inheritFrom
// it goes through the setters and notifications, so the station can react to the new values.
void MatCarrier::originChanged(const MatCarrier& origin, bool changed) {
    if (!changed)
        return;
    if (!owns(ownCapacity) && capacity_ != origin.capacity_) {
        std::uint32_t error = 0;
        if (canChangeCapacity(origin.capacity_, error)) {
            setCapacity(origin.capacity_);
        } else {
            // If the station cannot take the new capacity, it keeps its present one and owns it
            // from now on. With 4 places here and an origin reduced to 2, a refusal leaves 4, and
            // later changes at the origin no longer reach it.
            ownMask_ |= ownCapacity;
            MergeReport::reportDeactivatedInheritance(*node_, origin.node(), "Capacity");
        }
    }
    // Unless set here, the switch takes the origin's value and the station follows.
    if (!owns(ownJamable) && hasFlag(jamable) != origin.hasFlag(jamable))
        setFlagSetting(FlagSetting::accumulating, origin.hasFlag(jamable), false);
    if (!procTime_.ownsGenerator() &&
        !procTime_.getGenerator()->sameParameters(*origin.procTime_.getGenerator())) {
        // The old value must be read before the generator is shared, since afterwards procTime_
        // already gives the new one and procTimeChanged could not compare them.
        const double old = procTime_.getValue();
        procTime_.shareGenerator(origin.procTime_);
        procTimeChanged(procTime_, old);
    }
    if (originCarrier())
        failures_.syncWithOrigin(origin.failures_);
    // The exit rule not set here is the new origin's, and with it the transport importer that
    // carrying away by workers needs; the stations derived from this one follow.
    if (exitStrategy_ && origin.exitStrategy_) {
        exitStrategy_->inheritFrom(*origin.exitStrategy_);
        exitStrategy_->propagateToDerivatives();
    }
}
