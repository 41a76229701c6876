// The tank's member table, its member access and its keyword text.
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

namespace NwTankMember {
// The ids 5, 6 and 7 of currentMaterial, empty and full must equal materialMember, emptyMember and
// fullMember of NwTank::ObservedMember. An entry inserted before them shifts all three, so that
// the observers' ids no longer match the table; new members belong at the end.
enum Id : std::int32_t {
    volume = 1,
    outflowRate,
    currentAmount,
    currentFillLevel,
    currentMaterial,
    empty,
    full,
    statThroughput,
    statRelativeOccupation,
    setCurrentContent,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(volume, "Volume", english, dtReal).writable().in(categorySimulation),
    member(volume, "Volumen", german, dtReal).writable().in(categorySimulation),
    member(outflowRate, "OutflowRate", english, dtReal).writable().in(categorySimulation),
    member(outflowRate, "Abflussrate", german, dtReal).writable().in(categorySimulation),
    member(currentAmount, "CurrentAmount", english, dtReal).in(categorySimulation),
    member(currentAmount, "MomentaneMenge", german, dtReal).in(categorySimulation),
    member(currentFillLevel, "CurrentFillLevel", english, dtReal).in(categorySimulation),
    member(currentFillLevel, "MomentanerFüllstand", german, dtReal).in(categorySimulation),
    member(currentMaterial, "CurrentMaterial", english, dtString).observable().in(categorySimulation),
    member(currentMaterial, "MomentanesMaterial", german, dtString).observable().in(categorySimulation),
    member(empty, "Empty", english, dtBoolean).observable().in(categorySimulation),
    member(empty, "Leer", german, dtBoolean).observable().in(categorySimulation),
    member(full, "Full", english, dtBoolean).observable().in(categorySimulation),
    member(full, "Voll", german, dtBoolean).observable().in(categorySimulation),
    member(statThroughput, "StatThroughput", english, dtReal).in(categoryStatistics),
    member(statThroughput, "StatDurchsatz", german, dtReal).in(categoryStatistics),
    member(statRelativeOccupation, "StatRelativeOccupation", english, dtReal).in(categoryStatistics),
    member(statRelativeOccupation, "StatRelativeBelegung", german, dtReal).in(categoryStatistics),
    member(setCurrentContent, "setCurrentContent", english, dtVoid).expert().in(categorySimulation).args({dtReal, dtString, dtPath}, -3, 1).help("Amount:real [, Material:string, Materialstable:path]"),
    member(setCurrentContent, "setzeMomentanenInhalt", german, dtVoid).expert().in(categorySimulation).args({dtReal, dtString, dtPath}, -3, 1).help("Menge:real [, Material:string, Materialtabelle:path]"),
    endOfRows(NwTank::members),
};
// clang-format on
} // namespace NwTankMember

// constinit has the table set up before any dynamic initialiser runs, so code in other translation
// units can use it during startup whatever their order.
constinit MemberTable NwTank::members("NwTank", NwTankMember::rows, nonStationHiddenNames);

namespace NwTankKeyword {
// Ids start at 1 because readFrom takes a find result of 0 to mean that the keyword is not the
// tank's own. The numbers stay inside the program; the model file holds the texts.
enum Id : std::int32_t {
    volume = 1,
    flowRate,
    curAmount,
    filllevel,
    lastT,
    relOccu,
    throughput,
    nextAniEvent,
    sensorlist,
    lastSensorPos,
};
// writeTo spells its keywords as literals of its own instead of taking them from these rows, so a
// changed text must be changed in both places or saved values no longer reach their case in
// readFrom.
constinit const KeywordRow rows[] = {
    {volume, "volume"},
    {flowRate, "flowRate"},
    {curAmount, "curAmount"},
    {filllevel, "filllevel"},
    {lastT, "lastT"},
    {relOccu, "relOccu"},
    {throughput, "throughput"},
    {nextAniEvent, "nextAniEvent"},
    {sensorlist, "Sensorlist"},
    {lastSensorPos, "lastSensorPos"},
    {0, nullptr},
};
} // namespace NwTankKeyword

constinit KeywordTable NwTank::keywords("NwTank", NwTankKeyword::rows);

// The list is built from the inside out: the base's members first, then those of the sensor list,
// then the tank's own.
std::unique_ptr<MemberList> NwTank::memberTable() {
    return members.collectVisibleMembers(
        FluidSenslist::members.collectVisibleMembers(NwFluidObj::memberTable()));
}

// A name is looked up in the tank's table, then the sensor list's, then the base's; accessMember
// asks in the same order, so kind and access come from the same owner.
int NwTank::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return FluidSenslist::members.memberKindOr(name,
                                                   [&] { return NwFluidObj::memberKind(name); });
    });
}

// Unlike memberKind, this goes from the tank's table straight to the base: the names of the sensor
// list get no id here.
std::int32_t NwTank::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwFluidObj::memberId(name); });
}

// A name the sensor list uses is refused as well, since accessMember asks the sensors before the
// base and such an attribute would be hidden behind theirs.
bool NwTank::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return !FluidSenslist::members.find(name) && NwFluidObj::canAddUserAttribute(name);
    });
}

bool NwTank::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return sensors_.accessMember(request) || NwFluidObj::accessMember(request); });
}

// The return value tells whether the request was handled, not whether it succeeded: a refused
// value puts an error into the result and still returns true, while false means that this id does
// not answer the request.
bool NwTank::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwTankMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // Must name the same members as the rows marked writable; another writable row would still be
    // turned away here.
    if (write && id != M::volume && id != M::outflowRate)
        return false;
    switch (id) {
    case M::volume:
    case M::outflowRate: {
        const bool isVolume = id == M::volume;
        if (!write) {
            result.setNumber(TransientObject::kindReal, isVolume ? volume_ : flowRate_);
            // Ownership is 1 for a value set on this tank and 0 for one that follows the origin.
            request.ownership = (tankFlags_ & (isVolume ? volumeLocal : flowRateLocal)) ? 1 : 0;
            return true;
        }
        double value = -1;
        if (!assignedNumber(*request.assigned, value)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        // Starts at this tank so that the message below has a path even if setVolume names no
        // other. When a derived tank holds too much, the path shown is that tank's, not the one
        // being assigned.
        const NwTank* holding = this;
        const std::uint32_t message = isVolume ? setVolume(value, &holding) : setOutflowRate(value);
        if (message == volumeTooSmallMessage) {
            const std::string where = holding->getPath().value_or(std::string{});
            result.setErrorIdString(message, where.c_str());
        } else if (message) {
            result.setErrorId(message);
        }
        return true;
    }
    case M::currentAmount:
        // Worked out for this moment without changing the stored level: 10 stored three seconds
        // ago with 2 per second more flowing in than out reads as 16.
        result.setNumber(TransientObject::kindReal, currentAmount());
        return true;
    case M::currentFillLevel:
        result.setNumber(TransientObject::kindReal, fillFraction());
        return true;
    case M::currentMaterial:
        result.setString(currentMaterial().getText());
        return true;
    case M::empty:
        result.setBoolean(isEmpty());
        return true;
    case M::full:
        result.setBoolean(isFull());
        return true;
    case M::statThroughput:
        result.setNumber(TransientObject::kindReal, throughput());
        return true;
    case M::statRelativeOccupation:
        result.setNumber(TransientObject::kindReal, relativeOccupation());
        return true;
    case M::setCurrentContent:
        return callSetCurrentContent(request);
    default:
        return false;
    }
}

bool NwTank::callSetCurrentContent(MemberAccess& request) {
    TransientObject& result = *request.result;
    double amount = -1;
    // The count is tested first, so arguments[0] is not touched in a call without arguments.
    if (request.argumentCount < 1 || !MaterialsTable::readNumber(*request.arguments[0], amount)) {
        result.setInvalidArgValueError("setCurrentContent", 1);
        return true;
    }
    // A material is accepted only together with its table, so with two arguments the missing third
    // one is reported.
    if (request.argumentCount == 2) {
        result.setInvalidArgValueError("setCurrentContent", 3);
        return true;
    }
    const char* material = request.argumentCount > 1 ? request.arguments[1]->getString() : nullptr;
    PathVar* table = nullptr;
    if (request.argumentCount > 2) {
        // The table belongs to this method and is destroyed right after the call, so
        // setCurrentContent must not keep the pointer.
        table = PathVar::create();
        table->assignValue(*request.arguments[2]);
    }
    // A null material means that none was given. One that was given but yields no text is passed
    // as a non-null string, so that setCurrentContent can tell the two cases apart.
    const std::int32_t refused = setCurrentContent(
        amount, request.argumentCount > 1 ? (material ? material : "") : nullptr, table);
    PathVar::destroy(table);
    if (refused)
        result.setInvalidArgValueError("setCurrentContent", refused);
    return true;
}

// Model file

bool NwTank::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwTank");
    if (!NwFluidObj::writeTo(writer))
        return false;
    // Only an own volume is written. readFrom marks the volume as local whenever it meets the key,
    // so writing an inherited one would cut the tank off from its origin after loading; the flow
    // rate works the same way.
    if (tankFlags_ & volumeLocal)
        writer.writeKeyedDouble("volume", volume_);
    if (tankFlags_ & flowRateLocal)
        writer.writeKeyedDouble("flowRate", flowRate_);
    level_.writeContent(writer);
    // The raw sums as of the last update, not what throughput() and relativeOccupation() would
    // report now. They fit the update time written below, from which the loaded tank goes on
    // counting.
    writer.writeKeyedDouble("throughput", throughput_);
    writer.writeKeyedDouble("relOccu", relOccu_);
    level_.writeUpdateTime(writer);
    if (nextAniEvent_) {
        writer.writeKeyword("nextAniEvent");
        writer.writeObjectRef(nextAniEvent_->savedIdentity());
    }
    if (!sensors_.empty()) {
        writer.beginBlock("Sensorlist");
        sensors_.writeTo(writer);
        writer.endBlock();
    }
    // -1 stands for no fired sensor and is also the member's initial value, so leaving the key out
    // restores it.
    if (lastSensorPos_ != -1)
        writer.writeKeyedDouble("lastSensorPos", lastSensorPos_);
    writer.endBlock();
    return true;
}

int NwTank::readFrom(ObjFileReader& reader) {
    namespace K = NwTankKeyword;
    while (const char* keyword = reader.nextBlockKeyword()) {
        // The keyword has only been looked at so far. One that is not the tank's stays unconsumed,
        // so that the base can read it together with its value; consuming it before this test
        // would take it away from the base.
        const std::int32_t key = keywords.find(keyword);
        if (key == 0) {
            NwFluidObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case K::volume:
            volume_ = FluidLevel::readSetting(reader, volume_);
            tankFlags_ |= volumeLocal;
            break;
        case K::flowRate:
            flowRate_ = FluidLevel::readSetting(reader, flowRate_);
            tankFlags_ |= flowRateLocal;
            break;
        case K::curAmount:
            level_.amount = FluidLevel::readSetting(reader, level_.amount);
            break;
        case K::filllevel:
            level_.filllevel = FluidLevel::readSetting(reader, level_.filllevel);
            break;
        case K::lastT:
            level_.readUpdateTime(reader);
            break;
        case K::relOccu:
            relOccu_ = FluidLevel::readSetting(reader, 0);
            break;
        case K::throughput:
            throughput_ = FluidLevel::readSetting(reader, 0);
            break;
        case K::nextAniEvent:
            // Only the saved identity is kept here; relocate turns it into the event pointer.
            loadedAniEvent_ = reader.readHex64();
            break;
        case K::sensorlist:
            sensors_.readFrom(reader);
            break;
        case K::lastSensorPos:
            lastSensorPos_ = reader.readDouble();
            break;
        default:
            break;
        }
    }
    return 0;
}

// The identity is set to 0 once it is resolved, so a repeated call does not look it up again.
void NwTank::relocate() {
    NwFluidObj::relocate();
    if (loadedAniEvent_) {
        nextAniEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            loadedAniEvent_, ObjFileReader::SavedRecordKind::event));
        loadedAniEvent_ = 0;
    }
    sensors_.relocate();
}

// The base and the sensors get every phase, the tank's own repairs run in phase 0 only. The
// sensors go first because the last check searches them.
void NwTank::afterLoad(int phase) {
    NwFluidObj::afterLoad(phase);
    sensors_.afterLoad(phase);
    if (phase != 0)
        return;
    // A damaged amount is brought back into the tank.
    if (!std::isfinite(level_.amount))
        level_.amount = 0;
    // With a volume of 5, a loaded 7 becomes 5 and -1 becomes 0. The finite test has to come
    // before this, as std::clamp hands a NaN back unchanged; an infinite amount thus ends as 0,
    // not as a full tank.
    level_.amount = std::clamp(level_.amount, 0.0, volume_);
    // A fired level is kept only while a sensor is found at it.
    if (lastSensorPos_ != -1 && !sensors_.findAtLevel(lastSensorPos_))
        lastSensorPos_ = -1;
}
