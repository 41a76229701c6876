/*
 * Saves and loads the state of a NwFluidObj and passes its settings on to derived objects. writeTo
 * puts out Node's state and then keywords, leaving out many values that are unset or inherited;
 * readFrom takes one keyword per call and hands those it does not know to Node. Pending events are
 * saved as identity numbers, which readFrom only parks, so relocate must exchange them for records
 * before they can be used, and afterLoad then fills in what the file did not hold. The bits in
 * localFlags_ tell own locks and controls from inherited ones, both when saving and when an origin
 * updates its derivatives.
 */
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

namespace NwFluidObjKeyword {
// The ids start at 1 because readFrom takes 0 from find() to mean that the word is not in the
// table, and the closing row carries 0 too. The saved state holds the words, not these numbers.
enum Id : std::int32_t {
    keyEntranceLocked = 1,
    keyExitLocked,
    keyCtrlEntry,
    keyCtrlExit,
    keyFailureManager,
    keyShiftManager,
    keyCurInFlowRate,
    keyCurOutFlowRate,
    keyFlowRateAtTarget,
    keySourceTransferVector,
    keyCurMaterial,
    keyColor,
    keyDensity,
    keyPrepTime,
    keyNextPrepEndEv,
    keyPrepMaterial,
    keyRememberedPrepEnd,
    keyRng,
    keyNextEv,
    keyRemainingPrepTime,
    keyMustPrepareFor,
    keyStopCount,
    keyStoppedByUser,
    keySeed,
    keyStatistics,
    keyCommittedRate,
    keyRepairWaiting,
};

// The table of the saved state; "statistics" is the record's block.
constinit const KeywordRow rows[] = {
    {keyEntranceLocked, "entranceLocked"},
    {keyExitLocked, "exitLocked"},
    {keyCtrlEntry, "ctrlEntry"},
    {keyCtrlExit, "ctrlExit"},
    {keyFailureManager, "failureManager"},
    {keyShiftManager, "shiftManager"},
    {keyCurInFlowRate, "curInFlowRate"},
    {keyCurOutFlowRate, "curOutFlowRate"},
    // Written with 15 letters, as models have always held it.
    {keyFlowRateAtTarget, "flowRateAtTarge"},
    {keySourceTransferVector, "sourceTransferVector"},
    {keyCurMaterial, "curMaterial"},
    {keyColor, "color"},
    {keyDensity, "density"},
    {keyPrepTime, "prepTime"},
    {keyNextPrepEndEv, "nextPrepEndEv"},
    {keyPrepMaterial, "prepMaterial"},
    {keyRememberedPrepEnd, "rememberedPrepEnd"},
    {keyRng, "RNG"},
    {keyNextEv, "nextEv"},
    {keyRemainingPrepTime, "remainingPrepTime"},
    {keyMustPrepareFor, "mustPrepareFor"},
    {keyStopCount, "stopCount"},
    {keyStoppedByUser, "stoppedByUser"},
    {keySeed, "seed"},
    {keyStatistics, "statistics"},
    {keyCommittedRate, "committedRate"},
    {keyRepairWaiting, "repairWaiting"},
    {0, nullptr},
};
} // namespace NwFluidObjKeyword

constinit KeywordTable NwFluidObj::keywords("NwFluidObj", NwFluidObjKeyword::rows);

// Gives up with false if Node fails, before a keyword of this class is put out. The words are
// spelled out again as literals below, so each must match its row in the table, or readFrom will
// pass it on to Node as unknown.
bool NwFluidObj::writeTo(ObjFileWriter& writer) {
    if (!Node::writeTo(writer))
        return false;
    auto text = [&](const char* keyword, const ZYQ_TableString& name) {
        writer.writeKeyword(keyword);
        writer.writeString(name.getText());
    };
    writer.beginBlock("failureManager");
    failures_.writeTo(writer);
    writer.endBlock();
    // A failure that begins while the repair waits for its crew waits for it too.
    if (repairCrews_.waiting())
        writer.writeKeyword("repairWaiting");
    shiftLink_.writeTo(writer);
    // Locks and controls are written only where this object owns them. readFrom sets the own bit
    // again for each such keyword, so a derived object for which the keyword is left out goes on
    // inheriting after loading.
    if (localFlags_ & ownEntranceLock) {
        writer.writeKeyword("entranceLocked");
        writer.writeBool(isEntranceLocked());
    }
    if (localFlags_ & ownExitLock) {
        writer.writeKeyword("exitLocked");
        writer.writeBool(isExitLocked());
    }
    if (localFlags_ & ownEntranceCtrl) {
        writer.writeKeyword("ctrlEntry");
        PathVar::writeTo(entranceCtrl_, writer);
    }
    if (localFlags_ & ownExitCtrl) {
        writer.writeKeyword("ctrlExit");
        PathVar::writeTo(exitCtrl_, writer);
    }
    // The user's stop is saved only together with a stop count: while stopCount_ is 0 neither
    // keyword is written, even if the bit is set.
    if (stopCount_ != 0 && (stateFlags_ & stoppedByUser)) {
        writer.writeKeyword("stoppedByUser");
        writer.writeBool(true);
    }
    if (stopCount_ != 0) {
        writer.writeKeyword("stopCount");
        writer.writeSpacedInt64(stopCount_);
    }
    if (statistics_)
        statistics_->writeTo(writer);
    // The packed stream follows the seed number directly, with no keyword between them, and
    // readFrom relies on this order.
    writer.writeKeyword("RNG");
    writer.writeSpacedInt64(seedNumber_);
    writer.writePackedBlock(randomStream_.packed());
    if (curInFlowRate_ != 0)
        writer.writeKeyedDouble("curInFlowRate", curInFlowRate_);
    if (curOutFlowRate_ != 0) {
        writer.writeKeyedDouble("curOutFlowRate", curOutFlowRate_);
        // What the running flow's withdraw takes back through each pipe.
        writer.writeKeyedDouble("committedRate", committedRate_);
    }
    if (!isNoMaterial(curMaterial_)) {
        text("curMaterial", curMaterial_);
        writer.writeKeyword("color");
        writer.writeColor(color_);
        writer.writeKeyedDouble("density", density_);
    }
    prepTime_.writeTo(writer, "prepTime");
    text("prepMaterial", prepMaterial_);
    if (!isNoMaterial(mustPrepareFor_))
        text("mustPrepareFor", mustPrepareFor_);
    // The setup end is saved in one of two forms, never both: by identity under nextPrepEndEv, or
    // as a whole record under rememberedPrepEnd. The bit in stateFlags_ decides which.
    const bool holdsSetupEnd = prepEndEvent_ && (stateFlags_ & prepEndRemembered);
    if (prepEndEvent_ && !holdsSetupEnd) {
        writer.writeKeyword("nextPrepEndEv");
        writer.writeObjectRef(prepEndEvent_->savedIdentity());
    }
    if (holdsSetupEnd) {
        // Held out of the event list while interrupted: the record itself is saved.
        writer.writeKeyword("rememberedPrepEnd");
        prepEndEvent_->writeTo(writer, false);
    }
    // A negative value means that no setup time is left over; 0 is a real value and is saved.
    if (remainingPrepTime_ >= 0)
        writer.writeKeyedDouble("remainingPrepTime", remainingPrepTime_);
    if (nextEvent_) {
        writer.writeKeyword("nextEv");
        writer.writeObjectRef(nextEvent_->savedIdentity());
    }
    writeFlowTables(writer, "flowRateAtTarge");
    return true;
}

int NwFluidObj::readFrom(ObjFileReader& reader) {
    using namespace NwFluidObjKeyword;
    // The keyword is only peeked at, so that Node still finds it in the reader if it is not one of
    // ours.
    const std::int32_t id = keywords.find(reader.peekKeyword());
    if (id == 0)
        return Node::readFrom(reader);
    // The shift link reads its own keyword, so this test has to come before consumeKeyword.
    if (id == keyShiftManager) {
        shiftLink_.readFrom(reader);
        return 0;
    }
    reader.consumeKeyword();
    auto readName = [&](ZYQ_TableString& name) {
        const char* text = reader.readString();
        name = ZYQ_TableString(text ? text : "");
    };
    switch (id) {
    case keyEntranceLocked:
    case keyExitLocked: {
        const StateFlag flag =
            id == keyEntranceLocked ? NwFluidObj::entranceLocked : NwFluidObj::exitLocked;
        // The bit is cleared as well as set, and the value counts as own either way: a saved false
        // on a derived object holds against an origin that is locked.
        stateFlags_ = reader.readBool() ? stateFlags_ | flag : stateFlags_ & ~flag;
        localFlags_ |= id == keyEntranceLocked ? ownEntranceLock : ownExitLock;
        break;
    }
    case keyCtrlEntry:
    case keyCtrlExit: {
        PathVar::readInto(reader, id == keyCtrlEntry ? entranceCtrl_ : exitCtrl_);
        localFlags_ |= id == keyCtrlEntry ? ownEntranceCtrl : ownExitCtrl;
        break;
    }
    case keyFailureManager:
        // A keyword that failures_ does not take is skipped, so an unknown entry does not end the
        // reading of the block.
        while (reader.nextBlockKeyword())
            if (!failures_.readFrom(reader))
                reader.skipKeyword();
        break;
    case keyRepairWaiting:
        repairCrews_.setWaiting(true);
        break;
    // A damaged rate counts as no flow; a damaged commit is taken from the flow after loading.
    case keyCurInFlowRate:
        curInFlowRate_ = FluidLevel::readSetting(reader, 0);
        break;
    case keyCurOutFlowRate:
        curOutFlowRate_ = FluidLevel::readSetting(reader, 0);
        break;
    case keyCommittedRate:
        committedRate_ = FluidLevel::readSetting(reader, 0);
        break;
    case keyFlowRateAtTarget:
        readTargets(reader);
        break;
    case keySourceTransferVector:
        sourceTransfers().readFrom(reader);
        break;
    case keyCurMaterial:
        readName(curMaterial_);
        break;
    case keyColor:
        color_ = reader.readColor();
        break;
    case keyDensity:
        density_ = FluidLevel::readSetting(reader, density_);
        break;
    case keyPrepTime:
        prepTime_.readFrom(reader);
        break;
    case keyNextPrepEndEv:
        // Only the number is parked here; relocate looks up the record.
        loadedPrepEndEvent_ = reader.readHex64();
        break;
    case keyPrepMaterial:
        readName(prepMaterial_);
        break;
    case keyRememberedPrepEnd:
        if (EventRecord* record = EventRecord::readNew(reader)) {
            // A record already held is freed first, since its pointer is about to be overwritten.
            // Without the bit the pointer is not treated as held and is left alone. Setting the
            // bit also keeps relocate from replacing this record with one found by number.
            if ((stateFlags_ & prepEndRemembered) && prepEndEvent_)
                prepEndEvent_->discardAndFree();
            prepEndEvent_ = record;
            stateFlags_ |= prepEndRemembered;
        }
        break;
    case keyRng:
    case keySeed: {
        const auto number = static_cast<std::uint32_t>(reader.readInt64());
        // The first nonzero number read stays, and later ones do not replace it. The keyword seed
        // carries the number alone, while RNG also brings the stream, which is taken over only if
        // the block can be read.
        if (seedNumber_ == 0)
            seedNumber_ = number;
        if (id == keyRng) {
            RandomStream::Packed record;
            if (reader.readPackedBlock(record))
                randomStream_ = RandomStream::unpacked(record);
        }
        break;
    }
    case keyNextEv:
        loadedNextEvent_ = reader.readHex64();
        break;
    case keyRemainingPrepTime:
        remainingPrepTime_ = FluidLevel::readSettingOrNone(reader);
        break;
    case keyMustPrepareFor:
        readName(mustPrepareFor_);
        break;
    case keyStopCount:
        // Negative counts become 0 before the cast, as -1 would otherwise turn into 4294967295
        // stops.
        stopCount_ = static_cast<std::uint32_t>(std::max<std::int64_t>(reader.readInt64(), 0));
        break;
    case keyStoppedByUser:
        if (reader.readBool())
            stateFlags_ |= NwFluidObj::stoppedByUser;
        break;
    case keyStatistics:
        if (!statistics_)
            statistics_ = std::make_unique<FluidStateStatistics>();
        statistics_->readFrom(reader);
        break;
    default:
        break;
    }
    return 0;
}

// Exchanges the parked numbers for records, then lets the failures, the flow tables and finally
// Node do the same with theirs.
void NwFluidObj::relocate() {
    auto event = [](std::uint64_t& number) -> EventRecord* {
        if (!number)
            return nullptr;
        auto* record = static_cast<EventRecord*>(
            ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::event));
        if (!record)
            reportMissingRelocation(number);
        // Cleared even if the lookup failed, so a second call neither reports the number again nor
        // overwrites the pointer.
        number = 0;
        return record;
    };
    if (loadedPrepEndEvent_ && !(stateFlags_ & prepEndRemembered))
        prepEndEvent_ = event(loadedPrepEndEvent_);
    // A held record came whole from the file and was not looked up by number, so the links inside
    // it are resolved here.
    if ((stateFlags_ & prepEndRemembered) && prepEndEvent_)
        prepEndEvent_->resolveLoadedLinks();
    if (loadedNextEvent_)
        nextEvent_ = event(loadedNextEvent_);
    failures_.resolveLoadedLinks();
    relocateFlowTables();
    Node::relocate();
}

void NwFluidObj::afterLoad(int phase) {
    failures_.afterLoad(phase);
    if (phase == 0 && !origin()) {
        // With no origin there is nothing to inherit: a missing setup time becomes a constant 0, a
        // missing seed is assigned along with the stream, and the object then owns all its
        // settings.
        if (!prepTime_.ownsGenerator())
            prepTime_.setConstant(0);
        if (seedNumber_ == 0) {
            std::int32_t seed = 0;
            ObjectSeed::assignObjectSeed(randomStream_, seed);
            seedNumber_ = static_cast<std::uint32_t>(seed);
        }
        localFlags_ = ownAll;
    }
    // The file holds the outflow but not the rate of its commit, which a withdraw takes back.
    if (phase == 0 && curOutFlowRate_ != 0 && committedRate_ == 0)
        committedRate_ = supplyRate();
    Node::afterLoad(phase);
}

// With own false and a NwFluidObj as origin, the origin's generator is shared and the wanted time
// is not looked at. In the other cases the wanted time is stored, so an object without such an
// origin gets its own time even if own is false.
void NwFluidObj::setSetupTime(const DistributedTime& wanted, bool own) {
    const auto* from = dynamic_cast<const NwFluidObj*>(origin());
    if (!own && from)
        prepTime_.shareGenerator(from->prepTime_);
    else if (prepTime_.ownsGenerator())
        prepTime_.assignUnlessSame(wanted);
    else
        prepTime_.assign(wanted);
    propagateToDerivatives();
}

void NwFluidObj::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwFluidObj*>(derivativeAt(i));
        if (!derived)
            continue;
        // Failure settings go to each NwFluidObj derivative without a test here; the locks, the
        // controls and the setup time go only to those without their own.
        derived->failures_.copyFromOrigin(failures_);
        if (!(derived->localFlags_ & ownEntranceLock))
            derived->applyEntranceLock(isEntranceLocked());
        if (!(derived->localFlags_ & ownExitLock))
            derived->applyExitLock(isExitLocked());
        if (!(derived->localFlags_ & ownEntranceCtrl))
            derived->entranceCtrl_->copyFrom(entranceCtrl_);
        if (!(derived->localFlags_ & ownExitCtrl))
            derived->exitCtrl_->copyFrom(exitCtrl_);
        // For the setup time no bit in localFlags_ is asked: owning the generator is what makes it
        // the object's own.
        if (!derived->prepTime_.ownsGenerator())
            derived->prepTime_.shareGenerator(prepTime_);
    }
    Node::propagateToDerivatives();
}

void NwFluidObj::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        if (auto* from = dynamic_cast<NwFluidObj*>(source)) {
            failures_.copyValuesFrom(from->failures_);
            prepTime_.assignUnlessSame(from->prepTime_);
        }
    } else if (!prepTime_.ownsGenerator()) {
        // Takes the time of the nearest origin that owns one, stopping short of source. If C
        // derives from B and B from A, with A as source, C gets B's time if B owns one; if only A
        // does, nothing is assigned and C stays as it is.
        for (NwObj* above = origin(); above && above != source; above = above->origin())
            if (auto* from = dynamic_cast<NwFluidObj*>(above);
                from && from->prepTime_.ownsGenerator()) {
                prepTime_.assign(from->prepTime_);
                break;
            }
    }
    // The setup time has been dealt with above, so it is taken off the list before Node works
    // through the rest.
    list.removeById(members, setupTimeMemberId);
    Node::copyMemberValuesFrom(source, list, fromSource);
}
