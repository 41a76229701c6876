/*
 * Implements a fluid source that offers an outflow at a set rate once its material has been found
 * in a materials table. A start event queued in simInit reaches onEvent, which calls startOutflow;
 * that looks up colour and density and passes the rate to the base class. Setters, script access
 * and inheritance meet in the same three settings, and the bits in sourceLocal_ record which of
 * them the object holds itself rather than taking from its origin. Changing the material or rate
 * during a run withdraws the outflow first and offers it again afterwards.
 */
#include "KorvantCore/fluids/NwFluidSource.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/infoflow/NwList2D.h"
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

#include <cmath>
#include <string_view>

namespace NwFluidSourceMember {
// These ids tie the rows below to the switch in accessOwnMember; an English and a German row
// sharing an id reach the same case.
enum Id : std::int32_t { materialsTable = 1, material, outflowRate, statAmount };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(materialsTable, "MaterialsTable", english, dtTable).writable(),
    member(materialsTable, "Materialtabelle", german, dtTable).writable(),
    member(material, "Material", both, dtString).writable(),
    member(outflowRate, "OutflowRate", english, dtReal).writable().in(categorySimulation),
    member(outflowRate, "Abflussrate", german, dtReal).writable().in(categorySimulation),
    member(statAmount, "StatAmount", english, dtReal).in(categoryStatistics),
    member(statAmount, "StatMenge", german, dtReal).in(categoryStatistics),
    endOfRows(NwFluidSource::members),
};
// clang-format on
} // namespace NwFluidSourceMember

constinit MemberTable NwFluidSource::members("NwFluidSource", NwFluidSourceMember::rows,
                                             nonStationHiddenNames);

XQHRuntimeClass NwFluidSource::myXQHRuntimeClass = {&NwFluidObj::myXQHRuntimeClass, 0, 0,
                                                    "NwFluidSource", sizeof(NwFluidSource)};
const ClassFactory::Registration NwFluidSource::factory = {
    "NwFluidSource", "NwFluidSource",
    [](int mode) -> NwObj* { return new NwFluidSource(nullptr, mode); }};

// Without a template the object starts with an empty path object and, unless it is being made as a
// copy, owns all three settings. With one, the values are copied and the mode decides ownership.
// If the template owns just its rate, a duplicate owns just the rate too, a new class owns all
// three, and in the remaining modes the object owns none and follows its origin.
NwFluidSource::NwFluidSource(NwFluidSource* templateObject, int mode)
    : NwFluidObj(templateObject, mode) {
    if (!templateObject) {
        table_ = PathVar::create();
        if (mode != modeCopy)
            sourceLocal_ = ownTable | ownMaterial | ownRate;
        return;
    }
    // The path is duplicated rather than shared, because the destructor destroys table_ for its
    // own object.
    table_ = PathVar::createCopy(*templateObject->table_);
    material_ = templateObject->material_;
    flowRate_ = templateObject->flowRate_;
    sourceLocal_ = mode == modeNewClass                        ? ownTable | ownMaterial | ownRate
                   : mode == modeCopy || mode == modeDuplicate ? templateObject->sourceLocal_
                                                               : 0;
}

NwFluidSource::~NwFluidSource() {
    PathVar::destroy(table_);
}

const XQHRuntimeClass* NwFluidSource::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwFluidSource::cloneObject(int mode) {
    return new NwFluidSource(this, mode);
}

// Counts the capacity of the material string, not its length, since that is what the string has
// reserved.
std::size_t NwFluidSource::memUsage() const {
    return NwFluidObj::memUsage() + sizeof(PathVar) + material_.capacity();
}

// Settings

template <class Change> void NwFluidSource::changeWhileRunning(Change change) {
    // Read once before the change, so the stop and the start are either both done or both left
    // out.
    const bool running = inInitialisedRun();
    if (running)
        stopOutflow(0, this);
    // The change has to fall between stop and start: the old outflow is withdrawn under the old
    // values, and startOutflow reads the new ones.
    change();
    if (running)
        startOutflow(0, this);
}

// Assigning a path makes the table the object's own, so takeInheritedFrom no longer overwrites it.
// The outflow is not restarted here; startOutflow consults the table the next time it runs.
void NwFluidSource::setMaterialsTable(const char* path) {
    table_->assignText(path);
    sourceLocal_ |= ownTable;
    propagateToDerivatives();
}

// A null name counts as an empty one. Ownership is taken even if the text is unchanged, which cuts
// the setting off from the origin, but the outflow is restarted only for a different text.
void NwFluidSource::setMaterial(const char* name) {
    const std::string_view text = name ? name : "";
    sourceLocal_ |= ownMaterial;
    if (text != material_)
        changeWhileRunning([&] { material_ = text; });
    propagateToDerivatives();
}

// Zero is valid and means an idle source; negative, infinite and NaN rates are refused.
bool NwFluidSource::isValidOutflowRate(double rate) {
    return std::isfinite(rate) && rate >= 0;
}

// Returns 0 on success or a message id. A refused rate leaves value, ownership and derivatives
// untouched.
std::uint32_t NwFluidSource::setOutflowRate(double rate) {
    if (!isValidOutflowRate(rate))
        return CommonMessages::outOfRange;
    sourceLocal_ |= ownRate;
    if (rate != flowRate_)
        changeWhileRunning([&] { flowRate_ = rate; });
    propagateToDerivatives();
    return 0;
}

void NwFluidSource::followOrigin(std::uint32_t settings) {
    const auto* from = dynamic_cast<const NwFluidSource*>(origin());
    if (!from)
        return;
    // The bits must be cleared first, because takeInheritedFrom skips settings that are still
    // marked as own. Bits not named in the argument stay set, so those values survive.
    sourceLocal_ &= ~settings;
    takeInheritedFrom(*from);
    propagateToDerivatives();
}

// curAmount_ holds the settled amount, and the stretch still in progress is added on reading
// without being stored. With 12 settled, a working state open since 100, a time of 130 and a rate
// of 0.5, the result is 12 + 30 * 0.5 = 27.
double NwFluidSource::statAmount() const {
    const FluidStateStatistics* record = stateStatistics();
    if (!getEventCtl() || outflowRate() == 0 || !record ||
        !record->isOpen(FluidStateStatistics::working))
        return curAmount_;
    return curAmount_ + (now() - record->beginOf(FluidStateStatistics::working)) * outflowRate();
}

// Working and waiting differ by the rate alone; an interrupted source is neither.
bool NwFluidSource::isWorking() const {
    return !isInterrupted() && outflowRate() != 0;
}

bool NwFluidSource::isWaiting() const {
    return !isInterrupted() && outflowRate() == 0;
}

void NwFluidSource::notifyAttributeObservers(int phase) {
    if (phase == newModelBuilt && !table_->isVoid())
        if (NwObj* place = getFrameOrFolder()) {
            NwObj* first = nullptr;
            place->forEachContained([&first](NwObj* child) {
                if (child->isKindOf(NwList2D::Class()))
                    first = child;
                return first == nullptr;
            });
            if (first) {
                table_->assignObject(first);
                MaterialsTable::nameColumns(*this, table_);
            }
        }
    NwFluidObj::notifyAttributeObservers(phase);
}

// The helper gets a callback that stores the path through setMaterialsTable, so a dropped table
// becomes an own setting and reaches the derivatives, and then hands back the updated path object.
bool NwFluidSource::takeDrop(const std::vector<NwObj*>& dropped) {
    return MaterialsTable::takeDroppedTable(*this, dropped, [this](const char* path) {
        setMaterialsTable(path);
        return table_;
    });
}

std::string NwFluidSource::dropHint(const std::vector<NwObj*>& dragged) const {
    return MaterialsTable::droppedTableHint(*this, dragged);
}

// Run

void NwFluidSource::simReset(EventCtl& controller) {
    failures().simReset(controller);
    clearStops();
    shiftLink().reset(controller);
    stopOutflow(0, this);
    NwFluidObj::simReset(controller);
}

void NwFluidSource::resetStatistics(EventCtl& controller) {
    NwFluidObj::resetStatistics(controller);
    curAmount_ = 0;
}

void NwFluidSource::simInit(EventCtl& controller) {
    NwFluidObj::simInit(controller);
    failures().scheduleInitialFailures(controller);
    dropFlowTables();
    // The start is queued as an event at time 0 instead of being done here. While nextEvent_ is
    // set, startOutflow returns at once, so nothing flows before that event arrives.
    nextEvent_ = controller.insertEvent((new EventRecord)->init(0, startEventType, *this, this));
}

void NwFluidSource::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != startEventType) {
        NwFluidObj::onEvent(record, controller);
        return;
    }
    // Must be cleared before startOutflow is called, which would otherwise refuse to start.
    if (&record == nextEvent_)
        nextEvent_ = nullptr;
    stopOutflow(0, this);
    startOutflow(0, this);
}

// Flow

void NwFluidSource::updateFlows(bool restart, bool rebuild) {
    restartOwnOutflow(restart, rebuild);
}

// Does nothing while the exit is locked, the source is interrupted, side 1 is meant or the start
// event is pending. A material that the table lookup does not find also leaves the source without
// an offer.
void NwFluidSource::startOutflow(int side, NwObj*) {
    if (isExitLocked() || isInterrupted() || side == 1 || nextEvent_)
        return;
    MaterialsTable::Material found;
    if (!MaterialsTable::lookUp(*this, table_, material_.c_str(), found))
        return;
    // The base method is named explicitly because this class's own setMaterial hides it; this call
    // passes on what was looked up and leaves the ownership bits alone.
    NwFluidObj::setMaterial(ZYQ_TableString(material_.c_str()), found.color, found.density);
    offerAndCommit(flowRate_);
}

void NwFluidSource::stopOutflow(int, NwObj*) {
    withdrawOutflow();
}

void NwFluidSource::resumeAfterInterruption(int kind) {
    // The guard lives until the method returns, so it covers the whole restart below.
    const FailureManager::SwitchedOff clocksHeld(failures(), kind == afterFailure);
    startOutflow(0, this);
}

void NwFluidSource::interrupt() {
    stopOutflow(0, this);
}

// Members

std::unique_ptr<MemberList> NwFluidSource::memberTable() {
    return members.collectVisibleMembers(NwFluidObj::memberTable());
}

int NwFluidSource::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwFluidObj::memberKind(name); });
}

std::int32_t NwFluidSource::memberId(const ZYQ_TableStringEntry* name) {
    // The class keeps no number of its own: its rows count under the base's.
    return members.memberIdOr(name, NwFluidObj::classNumber,
                              [&] { return NwFluidObj::memberId(name); });
}

bool NwFluidSource::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwFluidObj::canAddUserAttribute(name); });
}

bool NwFluidSource::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwFluidObj::accessMember(request); });
}

// Returns true when the request has been dealt with, even if the result is an error id, and false
// for ids or accesses not handled here. Reads also report in ownership whether the setting is own
// (1) or inherited (0).
bool NwFluidSource::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwFluidSourceMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case M::materialsTable:
        if (!write) {
            result.setObjectFromPath(table_, location());
            request.ownership = (sourceLocal_ & ownTable) ? 1 : 0;
            return true;
        }
        table_->assignValue(*request.assigned);
        sourceLocal_ |= ownTable;
        propagateToDerivatives();
        return true;
    case M::material:
        if (!write) {
            result.setString(material_.c_str());
            request.ownership = (sourceLocal_ & ownMaterial) ? 1 : 0;
            return true;
        }
        // Checked before getString, so a value of another kind gives an error and leaves the
        // material as it was.
        if (request.assigned->getKind() != TransientObject::kindString) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        setMaterial(request.assigned->getString());
        return true;
    case M::outflowRate: {
        if (!write) {
            result.setNumber(TransientObject::kindReal, flowRate_);
            request.ownership = (sourceLocal_ & ownRate) ? 1 : 0;
            return true;
        }
        const TransientObject& value = *request.assigned;
        // Integers and reals are both accepted. Any other kind becomes -1, which setOutflowRate
        // refuses as out of range, so no separate type check is needed.
        const double rate = value.getKind() == TransientObject::kindInteger ? value.getInteger()
                            : value.getKind() == TransientObject::kindReal  ? value.getNumber()
                                                                            : -1;
        if (const std::uint32_t message = setOutflowRate(rate))
            result.setErrorId(message);
        return true;
    }
    case M::statAmount:
        // The statistic is computed on reading and has no setter.
        if (write)
            return false;
        result.setNumber(TransientObject::kindReal, statAmount());
        return true;
    default:
        return false;
    }
}

// Model file

bool NwFluidSource::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwFluidSource");
    if (!NwFluidObj::writeTo(writer))
        return false;
    // Settings are written only if owned; an inherited value is left out, so that reading the
    // block back does not mark it as own.
    if (sourceLocal_ & ownTable) {
        writer.writeKeyword("materialtablepath");
        PathVar::writeTo(table_, writer);
    }
    if ((sourceLocal_ & ownMaterial) && !material_.empty()) {
        writer.writeKeyword("material");
        writer.writeString(material_.c_str());
    }
    if (sourceLocal_ & ownRate) {
        writer.writeKeyword("flowRate");
        writer.writeSpacedDouble(flowRate_);
    }
    // An idle source keeps what it delivered before, too.
    if (outflowRate() != 0 || curAmount_ != 0) {
        writer.writeKeyword("curAmount");
        writer.writeSpacedDouble(curAmount_);
    }
    writer.endBlock();
    return true;
}

// Keywords are looked at first and consumed only in the branches that know them, so the base class
// still finds an unknown one in place. Values go straight into the fields, without the restart or
// propagation the setters would cause. Finding a setting's keyword marks it as own.
int NwFluidSource::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "materialtablepath") {
            reader.consumeKeyword();
            PathVar::readInto(reader, table_);
            sourceLocal_ |= ownTable;
        } else if (key == "material") {
            reader.consumeKeyword();
            const char* text = reader.readString();
            material_ = text ? text : "";
            sourceLocal_ |= ownMaterial;
        } else if (key == "flowRate") {
            reader.consumeKeyword();
            // A damaged rate leaves the one held before.
            if (const double rate = reader.readDouble(); isValidOutflowRate(rate))
                flowRate_ = rate;
            sourceLocal_ |= ownRate;
        } else if (key == "curAmount") {
            reader.consumeKeyword();
            // A damaged statistic counts as none.
            curAmount_ = FluidLevel::readSetting(reader, 0);
        } else {
            NwFluidObj::readFrom(reader);
        }
    }
    return 0;
}

void NwFluidSource::relocate() {
    NwFluidObj::relocate();
    table_->relocate();
}

// Copies just the settings this object does not own. Material and rate are compared first, so a
// running outflow is not interrupted for an equal value; if both differ, it is restarted twice.
void NwFluidSource::takeInheritedFrom(const NwFluidSource& origin) {
    if (!(sourceLocal_ & ownTable))
        table_->copyFrom(origin.table_);
    if (!(sourceLocal_ & ownMaterial) && material_ != origin.material_)
        changeWhileRunning([&] { material_ = origin.material_; });
    if (!(sourceLocal_ & ownRate) && flowRate_ != origin.flowRate_)
        changeWhileRunning([&] { flowRate_ = origin.flowRate_; });
}

// Derivatives of another class are skipped by the cast here, and the base class then passes on its
// own settings.
void NwFluidSource::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwFluidSource*>(derivativeAt(i)))
            derived->takeInheritedFrom(*this);
    NwFluidObj::propagateToDerivatives();
}

// Handles the table itself and leaves the remaining members to the base class. With fromSource
// set, the table comes directly from the source; otherwise an inherited table is turned into an
// own one if an ancestor below the source owns it.
void NwFluidSource::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        if (auto* from = dynamic_cast<NwFluidSource*>(source)) {
            table_->copyFrom(from->table_);
            sourceLocal_ |= ownTable;
        }
    } else if (!(sourceLocal_ & ownTable)) {
        // Climbs from the nearest origin and stops before source. With source A, B derived from A
        // and this object derived from B, a table owned by B is taken over, while one owned by A
        // alone is not.
        for (NwObj* above = origin(); above && above != source; above = above->origin())
            if (auto* from = dynamic_cast<NwFluidSource*>(above);
                from && (from->sourceLocal_ & ownTable)) {
                table_->copyFrom(from->table_);
                sourceLocal_ |= ownTable;
                break;
            }
    }
    // Removed before the base call, so the base does not process the table a second time.
    list.removeById(members, NwFluidSourceMember::materialsTable);
    NwFluidObj::copyMemberValuesFrom(source, list, fromSource);
}
