/*
 * Takes fluid from its suppliers and keeps account of how much of each material ran in. A
 * supplier's offer is answered in offerInflow, and the agreed change then arrives in changeInflow,
 * which books what ran at the old rate before it sets the new one. Between two changes nothing is
 * added up: the getters compute the running share from the current rate and the time the run
 * began, so the booked sums, the rate and that begin must be changed together. Locks,
 * interruptions and their ends do not touch the rate directly but ask the predecessors to update
 * their flows. The remaining code serves script access by member id and the model file.
 */
#include "KorvantCore/fluids/NwFluidDrain.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <string_view>

namespace NwFluidDrainMember {
// The English and the German row of a member share one id, so accessOwnMember handles both
// spellings in one case.
enum Id : std::int32_t {
    maxFlowRate = 1,
    throughput,
    throughputPerHour,
    throughputPerDay,
    typeStatistics
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(maxFlowRate, "StatMaxFlowrate", english, dtReal).in(categoryStatistics),
    member(maxFlowRate, "StatMaxFlussrate", german, dtReal).in(categoryStatistics),
    member(throughput, "StatThroughput", english, dtReal).in(categoryStatistics),
    member(throughput, "StatDurchsatz", german, dtReal).in(categoryStatistics),
    member(throughputPerHour, "StatThroughputPerHour", english, dtReal).in(categoryStatistics),
    member(throughputPerHour, "StatDurchsatzProStunde", german, dtReal).in(categoryStatistics),
    member(throughputPerDay, "StatThroughputPerDay", english, dtReal).in(categoryStatistics),
    member(throughputPerDay, "StatDurchsatzProTag", german, dtReal).in(categoryStatistics),
    member(typeStatistics, "typeStatistics", english, dtVoid).method().args({dtTable}, 1).help("(TypeStatisticsTable:table)").in(categoryStatistics).expert(),
    member(typeStatistics, "typStatistik", german, dtVoid).method().args({dtTable}, 1).help("(TypStatistikTabelle:table)").in(categoryStatistics).expert(),
    endOfRows(NwFluidDrain::members),
};
// clang-format on
} // namespace NwFluidDrainMember

// The rows refer to this table and the table to the rows; both are constant-initialised, so
// neither depends on the order in which dynamic initialisers run.
constinit MemberTable NwFluidDrain::members("NwFluidDrain", NwFluidDrainMember::rows,
                                            nonStationHiddenNames);

XQHRuntimeClass NwFluidDrain::myXQHRuntimeClass = {&NwFluidObj::myXQHRuntimeClass, 0, 0,
                                                   "NwFluidDrain", sizeof(NwFluidDrain)};
const ClassFactory::Registration NwFluidDrain::factory = {
    "NwFluidDrain", "NwFluidDrain",
    [](int mode) -> NwObj* { return new NwFluidDrain(nullptr, mode); }};

// Names that differ in case alone are one key, so amounts for "Water" and "WATER" add up in one
// entry, which keeps the spelling it was first inserted with.
bool NwFluidDrain::NameLess::operator()(const std::string& a, const std::string& b) const {
    return compareNamesNoCase(a.c_str(), b.c_str()) < 0;
}

// The statistics of the template are not taken over: a clone starts with no booked amounts, a
// maximum of 0 and no running inflow.
NwFluidDrain::NwFluidDrain(NwFluidDrain* templateObject, int mode)
    : NwFluidObj(templateObject, mode) {}

const XQHRuntimeClass* NwFluidDrain::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwFluidDrain::cloneObject(int mode) {
    return new NwFluidDrain(this, mode);
}

std::size_t NwFluidDrain::memUsage() const {
    std::size_t bytes = NwFluidObj::memUsage();
    // An estimate: for each entry the amount, the characters the name has reserved and four
    // pointers for the map's node.
    for (const auto& [name, amount] : materialStat_)
        bytes += sizeof(amount) + name.capacity() + 4 * sizeof(void*);
    return bytes;
}

// An interrupted drain is neither working nor waiting. The exact comparison with 0 is sound
// because setInflowRate turns rates below the tolerance into 0.
bool NwFluidDrain::isWorking() const {
    return !isInterrupted() && inflowRate() != 0;
}

bool NwFluidDrain::isWaiting() const {
    return !isInterrupted() && inflowRate() == 0;
}

// Statistics

double NwFluidDrain::runningAmount() const {
    // With a run begun at 100, a rate of 0.5 and the time now 160, the share is 60 * 0.5 = 30.
    // Without an event controller now() gives 0, and so does this method.
    const double at = now();
    return at > 0 && inflowRate() != 0 ? (at - runningBegin(at)) * inflowRate() : 0;
}

// The marker -1 for "no inflow" passes through unchanged, so callers first check that fluid is
// running in or that the begin is not negative.
double NwFluidDrain::runningBegin(double at) const {
    // A begin after now, read so from a damaged model file, counts as the start of the run.
    return lastTransferBegin_ <= at ? lastTransferBegin_ : 0;
}

// Reading the total books nothing; the running share is computed afresh at each call and enters
// curAmount_ with the next changeInflow.
double NwFluidDrain::throughput() const {
    return curAmount_ + runningAmount();
}

// Time in pause or unplanned does not count. With 600 drained, a start at 0, the time now 7200 and
// 3600 of pause, 3600 remain, which makes 600 per hour.
double NwFluidDrain::throughputPer(double seconds) const {
    const double amount = throughput();
    const FluidStateStatistics* record = stateStatistics();
    const double start = record ? record->start() : 0;
    const double shifted = record ? record->timeOf(FluidStateStatistics::pause) +
                                        record->timeOf(FluidStateStatistics::unplanned)
                                  : 0;
    const double available = now() - start - shifted;
    // With no available time the amount is treated as drained in one second, which avoids a
    // division by zero.
    return available > 0 ? amount / available * seconds : amount * seconds;
}

// Replaces whatever the table held. Row 0 takes the headings, and the materials follow from row 1
// in the order of NameLess.
void NwFluidDrain::fillTypeStatistics(List& table) const {
    table.makeOwnContents();
    table.deleteContents();
    TransientObject cell;
    cell.setString("Material");
    table.setCell(1, 0, cell, false);
    cell.setString(modelLanguage == Palete::germanLanguageCode ? "Durchsatz" : "Throughput");
    table.setCell(2, 0, cell, false);
    table.setColumnWidth(1, 25);
    table.setColumnWidth(2, 15);
    table.setColumnDataType(2, ldtReal);
    table.setName(loadResourceStringUtf8(typeStatisticsName));
    const std::string current = currentMaterial().getText();
    std::int32_t row = 0;
    // The row is raised before the name is written, and the amount then goes into the same row.
    // The one cell object is refilled for both.
    auto addRow = [&](const std::string& name, double amount) {
        cell.setString(name.c_str());
        table.setCell(1, ++row, cell, false);
        cell.setNumber(TransientObject::kindReal, amount);
        table.setCell(2, row, cell, false);
    };
    for (const auto& [name, amount] : materialStat_) {
        // An entry with an empty name can come from a model file through readMaterialStat; it gets
        // no row.
        if (name.empty())
            continue;
        // The share not yet booked belongs to the material flowing now. With 50 of Water and 20 of
        // Oil booked and 10 of Water running, the rows read 60 and 20.
        const bool flowing = compareNamesNoCase(name.c_str(), current.c_str()) == 0;
        addRow(name, amount + (flowing ? runningAmount() : 0));
    }
    // During the first run nothing has been booked yet, so the map is empty and the row comes from
    // the current material alone.
    if (materialStat_.empty() && runningAmount() != 0)
        addRow(current, runningAmount());
    ListEditor::refreshEditorsOf(table);
}

// Run

void NwFluidDrain::simReset(EventCtl& controller) {
    // Failures, stops and shift state are cleared before the base resets. The base calls
    // clearMaterial, which lands in the drain's override and so follows the conditions there.
    failures().simReset(controller);
    clearStops();
    shiftLink().reset(controller);
    NwFluidObj::simReset(controller);
}

void NwFluidDrain::simInit(EventCtl& controller) {
    failures().scheduleInitialFailures(controller);
    NwFluidObj::simInit(controller);
    // The run starts without inflow; setInflowRate also tells the observers of the rate.
    setInflowRate(0);
}

void NwFluidDrain::resetStatistics(EventCtl& controller) {
    NwFluidObj::resetStatistics(controller);
    // Fluid that ran in before the reset must not count, so the sums are emptied and a running
    // inflow is dated from now. With a rate of 2 flowing since 100 and a reset at 150, the
    // throughput at 160 is 20, not 120.
    curAmount_ = 0;
    // The rate it takes at this instant is the first one the new statistics see.
    maxFlowRate_ = inflowRate();
    materialStat_.clear();
    lastTransferBegin_ = inflowRate() > 0 ? controller.absoluteTime() : -1;
}

// Flow

void NwFluidDrain::offerInflow(FluidSupplier& supplier, double rate, double& sum) {
    // The material check comes last and is skipped for an offer of zero, because acceptsMaterial
    // can do more than test: it may report an error or start a set-up.
    double accepted = rate;
    // A set-up takes its material only once it has ended, as in a tank or a mixer.
    if (isEntranceLocked() || isInterrupted() || isSettingUp())
        accepted = 0;
    else if (rate != 0 && !acceptsMaterial(supplier))
        accepted = 0;
    // A refusal is entered too, with a rate of 0, so the supplier's list names this target whether
    // it accepted or not.
    supplier.flowRateAtTarget().push_back({this, accepted});
    sum += accepted;
}

void NwFluidDrain::changeInflow(FluidSupplier& supplier, double change) {
    const double at = now();
    // The old rate applies up to this instant, so the booking has to precede setInflowRate. With a
    // run since 100 at rate 2, a change of -2 at 130 books 60 and leaves a rate of 0 and a begin
    // of -1.
    const double drained = lastTransferBegin_ >= 0 ? (at - runningBegin(at)) * inflowRate() : 0;
    curAmount_ += drained;
    // Nothing is booked under the empty name: a drain that has taken one material shows it.
    if (*currentMaterial().getText())
        materialStat_[currentMaterial().getText()] += drained;
    // The change is a difference, which lets several suppliers share the entrance: 3 from one and
    // 2 from another add up to 5.
    const double rate = inflowRate() + change;
    if (rate > maxFlowRate_)
        maxFlowRate_ = rate;
    setInflowRate(rate);
    // The begin is taken from the stored rate, not from the sum above, so a remainder below the
    // tolerance ends the run.
    lastTransferBegin_ = inflowRate() > 0 ? at : -1;
    // The material is changed after the booking, which needs the old name, and after the new rate
    // is set, which clearMaterial tests.
    if (change > 0)
        adoptMaterial(supplier);
    else
        clearMaterial();
}

void NwFluidDrain::adoptMaterial(FluidSupplier& supplier) {
    FluidStateStatistics* record = stateStatistics();
    // An open working interval means that fluid already runs in, so a further supplier changes
    // neither the state nor the material.
    if (record && record->isOpen(FluidStateStatistics::working))
        return;
    if (EventCtl* controller = getEventCtl()) {
        beginWorking(*controller);
        notifyResourceObservers();
    }
    NwFluidObj::adoptMaterial(supplier);
}

void NwFluidDrain::clearMaterial() {
    const FluidStateStatistics* record = stateStatistics();
    // Other suppliers may still be flowing when one withdraws, and then the material stays. An
    // open waiting interval shows that the work has already been ended.
    if (inflowRate() > 0 || (record && record->isOpen(FluidStateStatistics::waiting)))
        return;
    if (EventCtl* controller = getEventCtl()) {
        endWorking(*controller);
        notifyResourceObservers();
    }
    NwFluidObj::clearMaterial();
}

// Side 1 is the entrance. Having no exit, the drain answers it by asking its predecessors to offer
// again, and ignores other sides.
void NwFluidDrain::startOutflow(int side, NwObj*) {
    if (side == 1)
        updateFlows(true, false);
}

void NwFluidDrain::stopOutflow(int side, NwObj*) {
    if (side == 1)
        updateFlows(false, false);
}

void NwFluidDrain::resumeAfterInterruption(int kind) {
    // The guard lives until the method returns and so covers the new offers made by updateFlows;
    // it is told whether a failure has just ended.
    const FailureManager::SwitchedOff clocksHeld(failures(), kind == afterFailure);
    updateFlows(true, false);
}

void NwFluidDrain::interrupt() {
    updateFlows(false, false);
}

// Members

std::unique_ptr<MemberList> NwFluidDrain::memberTable() {
    // This and the following overrides look in the drain's own table and turn to NwFluidObj for
    // what the table does not settle.
    return members.collectVisibleMembers(NwFluidObj::memberTable());
}

int NwFluidDrain::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwFluidObj::memberKind(name); });
}

std::int32_t NwFluidDrain::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, NwFluidObj::classNumber,
                              [&] { return NwFluidObj::memberId(name); });
}

bool NwFluidDrain::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwFluidObj::canAddUserAttribute(name); });
}

bool NwFluidDrain::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwFluidObj::accessMember(request); });
}

bool NwFluidDrain::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwFluidDrainMember;
    // The drain's own members are results and cannot be assigned.
    if (request.mode == MemberAccess::assignment)
        return false;
    TransientObject& result = *request.result;
    switch (id) {
    case M::maxFlowRate:
        result.setNumber(TransientObject::kindReal, maxFlowRate_);
        return true;
    case M::throughput:
        result.setNumber(TransientObject::kindReal, this->throughput());
        return true;
    case M::throughputPerHour:
    case M::throughputPerDay:
        // The two members differ in the span alone: 3600 seconds for the hour, 86400 for the day.
        result.setNumber(TransientObject::kindReal,
                         throughputPer(id == M::throughputPerHour ? 3600 : 86400));
        return true;
    case M::typeStatistics: {
        List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
        if (!table) {
            // A missing argument or one that holds no list gives an error value, yet the request
            // counts as handled, hence true.
            result.setErrorId(NwFluidObj::typeMismatchMessage);
            return true;
        }
        fillTypeStatistics(*table);
        result.setVoid();
        return true;
    }
    default:
        return false;
    }
}

// Model file

bool NwFluidDrain::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwFluidDrain");
    if (!NwFluidObj::writeTo(writer))
        return false;
    writer.writeKeyword("maxFlowRate");
    writer.writeSpacedDouble(maxFlowRate_);
    writer.writeKeyword("curAmount");
    writer.writeSpacedDouble(curAmount_);
    // The marker -1 is left out; a freshly built drain already holds it when the file is read.
    if (lastTransferBegin_ != -1) {
        writer.writeKeyword("lastTransferBegin");
        writer.writeSpacedDouble(lastTransferBegin_);
    }
    // The list has no end mark of its own and must stay the last entry: readFrom hands the rest of
    // the block to readMaterialStat and returns.
    writer.writeKeyword("materialStat");
    for (const auto& [name, amount] : materialStat_) {
        writer.writeKeyword("materialName");
        writer.writeString(name.c_str());
        writer.writeKeyword("throughput");
        writer.writeSpacedDouble(amount);
    }
    // The block's closing brace also ends the list.
    writer.endBlock();
    return true;
}

int NwFluidDrain::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "maxFlowRate") {
            reader.consumeKeyword();
            // A damaged statistic counts as none.
            maxFlowRate_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "curAmount") {
            reader.consumeKeyword();
            curAmount_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "lastTransferBegin") {
            reader.consumeKeyword();
            // Written only while fluid runs in: a damaged time counts as the start of the run.
            lastTransferBegin_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "materialStat") {
            reader.consumeKeyword();
            readMaterialStat(reader);
            return 0;
        } else {
            // The keyword has not been consumed at this point, so the base still finds it.
            NwFluidObj::readFrom(reader);
        }
    }
    return 0;
}

void NwFluidDrain::readMaterialStat(ObjFileReader& reader) {
    materialStat_.clear();
    std::string name;
    bool named = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "materialName") {
            reader.consumeKeyword();
            const char* text = reader.readString();
            name = text ? text : "";
            named = true;
        } else if (key == "throughput") {
            reader.consumeKeyword();
            const double amount = FluidLevel::readSetting(reader, 0);
            // An amount counts only directly after its name: "materialName Water, throughput 5,
            // throughput 7" stores 5. A name given twice, in whatever case, keeps the later
            // amount.
            if (named)
                materialStat_[name] = amount;
            named = false;
        } else {
            reader.skipKeyword();
        }
    }
}
