/*
 * Pours a discrete unit into pipes as a fluid. When a unit enters, insertUnit fixes its material
 * and amount in curMaterial_ and portion_, the station's start of processing opens the outflow,
 * and an emptying event closes it and deletes the unit. startOutflow and stopOutflow are the pair
 * that commits a rate to the successors and withdraws it again; locks, halts, resumes and changes
 * of rate go through them. The content is kept lazily: portion_.amount holds as of portion_.lastT
 * and has to be brought forward before curOutFlowRate_ changes. Settings pass separately from an
 * origin to its derivatives, with one bit per setting in flags_ that tells which are held locally.
 */
#include "KorvantCore/fluids/NwDePortioner.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidConnectors.h"
#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/NotificationHold.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>

XQHRuntimeClass NwDePortioner::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwDePortioner",
                                                    sizeof(NwDePortioner)};
// The null template sends the constructor down its second path, where the mode alone decides
// whether a station is built.
const ClassFactory::Registration NwDePortioner::factory = {
    "NwDePortioner", "NwDePortioner",
    [](int mode) -> NwObj* { return new NwDePortioner(nullptr, mode); }};
std::int32_t NwDePortioner::classNumber = 0;

namespace {

// The columns of a mapping table: the unit's name, its material and its amount.
constexpr TableColumnSpec::Row mappingColumns[] = {
    {1, ListDataType::ldtString, -1, "BE Name", "MU Name"},
    {2, ListDataType::ldtString, -1, "Material", "Material"},
    {3, ListDataType::ldtReal, 9, "Menge", "Amount"},
};
// Serves two measures: a rate below it counts as no flow, and an event time nearer to now than
// this counts as the present instant.
constexpr double dePortionerTolerance = NwFluidObj::tolerance;
} // namespace

// A template hands over its settings but none of its run state, so a copy made while the template
// pours starts empty and without a flow. Without a template the settings keep the defaults of
// their declarations.
NwDePortioner::NwDePortioner(NwDePortioner* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        // The paths are copied as objects of their own, since the destructor destroys both; a
        // shared pointer would be destroyed twice.
        materialsTable_ = PathVar::createCopy(*templateObject->materialsTable_);
        mappingTable_ = PathVar::createCopy(*templateObject->mappingTable_);
        outflowRate_ = templateObject->outflowRate_;
        material_ = templateObject->material_;
        amount_ = templateObject->amount_;
        attrNameMaterial_ = templateObject->attrNameMaterial_;
        attrNameAmount_ = templateObject->attrNameAmount_;
        mode_ = templateObject->mode_;
        // A new class holds all its settings locally and a copy or duplicate keeps the template's
        // ownership: flags of 0x5 stay 0x5. In the other modes the flags start at 0, so the
        // settings follow the origin from the start.
        flags_ = mode == modeNewClass                        ? ownAll
                 : mode == modeCopy || mode == modeDuplicate ? templateObject->flags_
                                                             : 0;
        return;
    }
    materialsTable_ = PathVar::create();
    mappingTable_ = PathVar::create();
    if (mode == modeCopy)
        return;
    flags_ = ownAll;
    BlockFrame::buildStation(*this, std::make_unique<PE_Point>(nullptr), 1,
                             ClassKeywords::dePortionerName);
    selectIconByNameId(iconNameId);
}

NwDePortioner::~NwDePortioner() {
    PathVar::destroy(materialsTable_);
    PathVar::destroy(mappingTable_);
}

const XQHRuntimeClass* NwDePortioner::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDePortioner::cloneObject(int mode) {
    return new NwDePortioner(this, mode);
}

MatCarrier* NwDePortioner::station() const {
    return MatCarrier::carrierOf(this);
}

// Null stands for no station, no element or an empty place, so callers need only the one test.
MatToken* NwDePortioner::unitOnPlace() const {
    MatCarrier* carrier = station();
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    return place ? place->unitAt(0) : nullptr;
}

// Settings

void NwDePortioner::setMaterialsTable(const char* path) {
    // The table is looked into when an outflow starts, so a flow that is running keeps the colour
    // and density it began with.
    materialsTable_->assignText(path);
    flags_ |= ownMaterialsTable;
    propagateToDerivatives();
}

void NwDePortioner::setMappingTable(const char* path) {
    mappingTable_->assignText(path);
    flags_ |= ownMappingTable;
    propagateToDerivatives();
}

// Takes effect with the next unit: curMaterial_ is filled on entry, and a unit already on the
// place goes on with the material it brought. A null name becomes the empty one.
void NwDePortioner::setMaterial(const char* name) {
    material_ = name ? name : "";
    flags_ |= ownMaterial;
    propagateToDerivatives();
}

// Refuses negative, infinite and NaN rates and leaves the setting as it was; 0 is accepted and
// means that nothing is poured.
std::uint32_t NwDePortioner::setOutflowRate(double rate) {
    if (!std::isfinite(rate) || rate < 0)
        return CommonMessages::negativeValue;
    // Set ahead of the comparison, so that assigning the value already inherited still makes it a
    // local setting.
    flags_ |= ownOutflowRate;
    if (rate == outflowRate_)
        return 0;
    // For example, 20 poured at 2 for 4 time units leaves 12; at a new rate of 3, fully taken by
    // the successors, the end is scheduled 4 later.
    if (curOutFlowRate_ > 0) {
        // The flow is withdrawn at the old rate and offered again at the new one.
        stopOutflow();
        outflowRate_ = rate;
        startOutflow();
        showOutflowState();
    } else {
        const bool waiting = unitWaitsToFlow();
        outflowRate_ = rate;
        // A unit held back by the old rate, a rate of 0 above all, pours at the new one; one
        // whose flow is still refused waits on as it did, since it finished.
        if (waiting) {
            startOutflow();
            if (curOutFlowRate_ > 0)
                showOutflowState();
        }
    }
    propagateToDerivatives();
    return 0;
}

std::uint32_t NwDePortioner::setAmountPerMU(double amount) {
    if (!std::isfinite(amount) || amount < 0)
        return CommonMessages::negativeValue;
    flags_ |= ownAmount;
    if (amount == amount_)
        return 0;
    amount_ = amount;
    // Only an empty de-portioner that is not pouring takes the new amount at once. A unit already
    // inside keeps the amount it came with, and in the other modes the amount comes with the unit
    // instead of from this setting.
    if (fillFraction() == 0 && curOutFlowRate_ == 0 && mode_ == ownSettings)
        portion_.needed = amount_;
    propagateToDerivatives();
    return 0;
}

std::uint32_t NwDePortioner::setMode(std::int32_t mode) {
    // The bounds are the first and last enumerators, so 0 and 4 are refused. A new mode added at
    // the end has to move the upper bound here and the one used in reading.
    if (mode < ownSettings || mode > unitAttributes)
        return CommonMessages::outOfRange;
    flags_ |= ownMode;
    mode_ = mode;
    propagateToDerivatives();
    return 0;
}

void NwDePortioner::setAttrNameMaterial(const char* name) {
    attrNameMaterial_ = name ? name : "";
    flags_ |= ownAttrNameMaterial;
    propagateToDerivatives();
}

void NwDePortioner::setAttrNameAmount(const char* name) {
    attrNameAmount_ = name ? name : "";
    flags_ |= ownAttrNameAmount;
    propagateToDerivatives();
}

// Clears the named ownership bits and refills those settings from the origin. With flags 0x0C and
// settings 0x04 the flags become 0x08: the outflow rate is inherited again, while the amount stays
// local.
void NwDePortioner::followOrigin(std::uint32_t settings) {
    const auto* from = dynamic_cast<const NwDePortioner*>(origin());
    if (!from)
        return;
    flags_ &= ~(settings & ownAll);
    takeInheritedFrom(*from);
    propagateToDerivatives();
}

void NwDePortioner::formatMappingTable() {
    if (mappingTable_->isVoid())
        return;
    // An unset path is left quietly above; a path that is set but leads to no table is shown to
    // the user.
    Table* table = MaterialsTable::resolve(*this, mappingTable_);
    if (!table) {
        ResMessage::loadUtf8(MaterialsTable::notATableObjectMessage).showErrorUtf8();
        return;
    }
    TableColumnSpec layout(table, mappingColumns, true);
    layout.applyIfNeeded(0);
}

// Copies just the settings whose ownership bit is clear. The flags come out unchanged, so that the
// object goes on inheriting.
void NwDePortioner::takeInheritedFrom(const NwDePortioner& origin) {
    if (!(flags_ & ownMaterialsTable))
        materialsTable_->copyFrom(origin.materialsTable_);
    if (!(flags_ & ownMappingTable))
        mappingTable_->copyFrom(origin.mappingTable_);
    if (!(flags_ & ownMaterial))
        material_ = origin.material_;
    if (!(flags_ & ownAmount))
        amount_ = origin.amount_;
    if (!(flags_ & ownMode))
        mode_ = origin.mode_;
    if (!(flags_ & ownAttrNameMaterial))
        attrNameMaterial_ = origin.attrNameMaterial_;
    if (!(flags_ & ownAttrNameAmount))
        attrNameAmount_ = origin.attrNameAmount_;
    // Goes through the setter instead of a plain assignment because a running flow must be
    // withdrawn and offered again. The setter marks the rate as local, hence the saved flags are
    // put back afterwards. An equal rate is skipped.
    if (!(flags_ & ownOutflowRate) && outflowRate_ != origin.outflowRate_) {
        const std::uint32_t own = flags_;
        setOutflowRate(origin.outflowRate_);
        flags_ = own;
    }
}

// Walks down the derivatives depth first. A derivative that holds a setting locally stops the
// origin's value there: its own derivatives then take the local one. Derivatives of other classes
// are left to Node.
void NwDePortioner::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwDePortioner*>(derivativeAt(i))) {
            derived->takeInheritedFrom(*this);
            derived->propagateToDerivatives();
        }
    Node::propagateToDerivatives();
}

// Amounts

void NwDePortioner::setCurOutFlowRate(double rate) {
    // Small and negative rates become exactly 0, which lets the other methods test the rate with
    // == 0 and > 0.
    curOutFlowRate_ = rate < dePortionerTolerance ? 0 : rate;
    // The observed id carries the class number above bit 16 and the member below it: class 3 and
    // member 12 give 196620.
    notifyObservers((classNumber << 16) + outFlowMember);
}

// Unit entry

bool NwDePortioner::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    // Has to come before Node::insertUnit, within which processing may start: startOutflow reads
    // the material chosen here, and the content is filled from portion_.needed.
    takeMaterialAndAmount(unit);
    // The amount is there before the station starts the unit's processing, its outflow.
    const double before = portion_.amount;
    // Raised this early for the same reason, as startOutflow returns at once while it is false.
    outfluxAllowed_ = true;
    portion_.amount = portion_.needed;
    portion_.fillLevel = 100;
    portion_.lastT = now();
    if (Node::insertUnit(unit, place, position, mode))
        return true;
    // The unit was refused, so the outflow is shut again and the content from before its attempt
    // is put back.
    outfluxAllowed_ = false;
    portion_.amount = before;
    normaliseAmount();
    return false;
}

// Decides by mode_ at the moment of entry; a later change of mode does not touch the unit on the
// place. The default branch is the one for unitAttributes.
void NwDePortioner::takeMaterialAndAmount(MatToken& unit) {
    switch (mode_) {
    case ownSettings:
        curMaterial_ = ZYQ_TableString(material_.c_str());
        portion_.needed = amount_;
        break;
    case mappingTable:
        materialFromMappingTable(unit);
        break;
    default:
        materialFromAttributes(unit);
        break;
    }
}

bool NwDePortioner::materialFromMappingTable(MatToken& unit) {
    // Without an event controller there is no run to report to, so failures then return quietly.
    const bool running = getEventCtl() != nullptr;
    Table* table = MaterialsTable::resolve(*this, mappingTable_);
    if (!table) {
        if (running && FluidNetwork::modelWorksNormally()) {
            const std::string where = getPath().value_or("");
            const std::string text = mappingTable_->getPath().value_or("");
            ResMessage::loadUtf8With2(MaterialsTable::notATableMessage,
                                      MsgArg::fromString(where.c_str()),
                                      MsgArg::fromString(text.c_str()))
                .reportErrorUtf8();
        }
        return false;
    }
    // Row 0 stands for a unit name that the table does not hold.
    const std::int32_t row = MaterialsTable::findRow(*table, unit.getName());
    if (row == 0) {
        if (running)
            reportFluidError(*this, MaterialsTable::materialMissingMessage);
        return false;
    }
    TransientObject cell;
    // Column 3 is the amount and column 2 the material, as in mappingColumns. An amount of 0 is
    // accepted: its emptying time is 0, so once the flow starts the unit ends at that same
    // instant.
    table->getCell(3, row, cell);
    double amount = 0;
    if (!MaterialsTable::readNumber(cell, amount) || amount < 0) {
        if (running)
            reportFluidError(*this, MaterialsTable::tableFormatMessage);
        return false;
    }
    portion_.needed = amount;
    table->getCell(2, row, cell);
    if (cell.getKind() != TransientObject::kindString) {
        if (running)
            reportFluidError(*this, MaterialsTable::tableFormatMessage);
        return false;
    }
    curMaterial_ = ZYQ_TableString(cell.getString() ? cell.getString() : "");
    return true;
}

void NwDePortioner::materialFromAttributes(MatToken& unit) {
    // Fetches one attribute and reports it when it is missing or of the wrong kind. An empty name,
    // or one without a string entry, counts as missing.
    auto attribute = [&](const std::string& name, std::uint8_t kind, const char* typeName,
                         TransientObject& value) {
        ZYQ_TableStringEntry* entry =
            name.empty() ? nullptr : ZYQ_TableStringEntry::find(name.c_str());
        FreeAttr* found = entry ? unit.findAttribute(entry) : nullptr;
        if (found)
            found->getValue(value, &unit);
        // An integer passes where a real is wanted, so an attribute holding 5 is as good as one
        // holding 5.0; for a string the kind has to match exactly.
        const bool fits =
            found && (value.getKind() == kind || (kind == TransientObject::kindReal &&
                                                  value.getKind() == TransientObject::kindInteger));
        if (!fits) {
            const std::string where = getPath().value_or("");
            ResMessage::loadUtf8With4(missingAttributeMessage, MsgArg::fromString(where.c_str()),
                                      MsgArg::fromString(unit.getName()),
                                      MsgArg::fromString(name.c_str()),
                                      MsgArg::fromString(typeName))
                .reportErrorUtf8();
        }
        return fits;
    };
    TransientObject value;
    if (attribute(attrNameMaterial_, TransientObject::kindString, "string", value))
        curMaterial_ = ZYQ_TableString(value.getString() ? value.getString() : "");
    // Checked apart from the material, so a unit that lacks both attributes gets two messages.
    if (attribute(attrNameAmount_, TransientObject::kindReal, "real", value)) {
        portion_.needed = value.getKind() == TransientObject::kindInteger ? value.getInteger()
                                                                          : value.getNumber();
        // Cut to 0, because a negative amount would give a negative emptying time.
        if (portion_.needed < 0) {
            portion_.needed = 0;
            ResMessage::loadUtf8(CommonMessages::negativeValue).reportErrorUtf8();
        }
    }
}

// Outflow

void NwDePortioner::startProcessing(EventCtl*, MatToken&) {
    MatCarrier* carrier = station();
    // An interrupted station does not begin to pour; stationResumes takes the unit up later.
    if (!carrier || carrier->isInterrupted())
        return;
    startOutflow();
    // Called whether or not a flow came about: if the successors take nothing, this marks the unit
    // as waiting.
    showOutflowState();
}

// Offers the set rate downstream and commits it only if some of it is taken. The early returns
// leave the current rate alone and tell no target anything.
void NwDePortioner::startOutflow() {
    MatCarrier* carrier = station();
    if (!carrier || carrier->exitClosed() || carrier->isInterrupted() || !outfluxAllowed_ ||
        NwFluidObj::isNoMaterial(curMaterial_))
        return;
    MaterialsTable::Material found;
    // The material must be found in the materials table; without its entry there is no colour or
    // density to pass on, and nothing is poured.
    if (!MaterialsTable::lookUp(*this, materialsTable_, curMaterial_.getText(), found))
        return;
    color_ = found.color;
    density_ = found.density;
    const double total = leaveOutFullTanks(outflowRate_, offerToSuccessors(outflowRate_));
    if (total > 0) {
        // Its observers are told once the commit has been passed on.
        const NotificationHold held;
        // The rate comes first, since scheduleEmptyingEnd divides the content by it and does
        // nothing while it is 0.
        setCurOutFlowRate(total);
        // Kept apart from the current rate. If 5 is offered and 3 is taken, the content falls at
        // 3, while the later withdrawal has to name the 5 that was committed.
        committedRate_ = outflowRate_;
        scheduleEmptyingEnd();
        commitToSuccessors(outflowRate_);
    }
    tellTargetsOffered();
}

void NwDePortioner::stopOutflow() {
    // Without rates per target there is nothing to take back, and the targets are not told either.
    if (flowRateAtTarget().empty())
        return;
    if (curOutFlowRate_ >= dePortionerTolerance) {
        const NotificationHold held;
        // Must precede the zero rate: the content is reduced by elapsed time times current rate,
        // so in the other order the fluid poured since the last update would still count as
        // content.
        bringUpToDate();
        setCurOutFlowRate(0);
        // An emptying due now stays: it ends the unit in this very step.
        EventCtl* controller = getEventCtl();
        MatCarrier* carrier = station();
        // An event due now is kept only while the station is not interrupted. Otherwise it is
        // cancelled, and the next successful startOutflow schedules a new one from the remaining
        // content.
        const bool dueNow =
            portion_.nextEvent && controller &&
            std::fabs(portion_.nextEvent->time - controller->now()) < dePortionerTolerance &&
            carrier && !carrier->isInterrupted();
        if (!dueNow)
            cancelNextEvent();
        showOutflowState();
        withdrawFromSuccessors(committedRate_);
    }
    tellTargetsWithdrawn();
}

void NwDePortioner::bringUpToDate() {
    const double since = elapsed();
    // A second call at the same instant ends here and changes nothing.
    if (!(since > 0))
        return;
    // The emptying time is that of the content as of its update.
    if (curOutFlowRate_ != 0) {
        // With 20 left at the last update, a rate of 2 and 3 time units gone, 14 remain and the
        // emptying time becomes 7.
        portion_.amount -= since * curOutFlowRate_;
        normaliseAmount();
        emptyingTime_ = portion_.amount / curOutFlowRate_;
    }
    // Moves on together with the content, or the next call would subtract the same interval again.
    // At a rate of 0 this is all that happens.
    portion_.lastT = now();
}

void NwDePortioner::scheduleEmptyingEnd() {
    EventCtl* controller = getEventCtl();
    if (!controller || !(curOutFlowRate_ > 0))
        return;
    portion_.lastT = now();
    emptyingTime_ = portion_.amount / curOutFlowRate_;
    // At time 100 with 10 left and a rate of 2 the end is due at 105. A pending emptying at 108 is
    // too late and is replaced; one at 105 stays, as does the one due at once that stopOutflow may
    // have left.
    if (portion_.nextEvent &&
        !(portion_.nextEvent->type == emptyingEventType &&
          portion_.nextEvent->time <= controller->now() + emptyingTime_ + dePortionerTolerance))
        cancelNextEvent();
    if (!portion_.nextEvent) {
        auto* record = (new EventRecord)->init(emptyingTime_, emptyingEventType, *this, this);
        // The pointer is kept only for a record that the controller accepted, so portion_ never
        // refers to an event that is not queued.
        portion_.nextEvent = controller->insertEvent(record) ? record : nullptr;
    }
}

void NwDePortioner::showOutflowState() {
    MatCarrier* carrier = station();
    if (!carrier)
        return;
    MatToken* unit = unitOnPlace();
    EventCtl* controller = getEventCtl();
    // The station works while its unit pours, and its operating-time clocks run only then.
    if (curOutFlowRate_ > 0) {
        if (unit) {
            unit->setWaiting(false);
            unit->setFinishedTime(-1);
        }
        if (controller) {
            carrier->updateState(controller->absoluteTime());
            if (unit)
                carrier->advanceOperatingTimeFailures(*controller, *unit);
            carrier->failures().resumeFailures(*controller);
        }
        carrier->setIcon(MatCarrier::workingIcon);
        return;
    }
    if (unit) {
        unit->setWaiting(true);
        // Together with the waiting mark, the finished time presents a unit that does not pour as
        // done and held up; the pouring branch undoes both, with -1 for not finished.
        unit->setFinishedTime(now());
    }
    if (controller) {
        carrier->updateState(controller->absoluteTime());
        carrier->failures().suspendOperatingTime(*controller);
    }
    carrier->setIcon(MatCarrier::operationalIcon);
}

void NwDePortioner::updateFlows(bool restart, bool rebuild) {
    MatCarrier* carrier = station();
    // The periods are read before stopOutflow, which updates the station's state and with it these
    // statistics.
    StationStatistics* record = carrier ? carrier->statistics() : nullptr;
    const bool worked = record && record->period(StationStatistics::work).count > 0;
    const double blockedSince = record ? record->period(StationStatistics::block).begin : -1;
    stopOutflow();
    if (hasFlag(flagDeleted) || !location() || !stationLetsFluidOut())
        return;
    // In a rebuild the first call only stops the flow; the call with restart set then clears the
    // route counts before fluid is offered along the new routes.
    if (rebuild) {
        if (!restart)
            return;
        sourceTransfers().clearRouteCounts();
    }
    takeUpUnitAgain();
    // Stopped and poured again at one instant, the can goes on with the working period it had.
    if (worked && blockedSince != -1 &&
        record->period(StationStatistics::work).begin == blockedSince)
        record->uncountReopened(StationStatistics::work);
}

void NwDePortioner::takeUpUnitAgain() {
    MatToken* unit = unitOnPlace();
    if (!unit)
        return;
    unit->setFinishedTime(-1);
    // Cannot be null here, since unitOnPlace found the unit through the same station.
    MatCarrier& carrier = *station();
    // The resources that the unit's pouring holds pour it on; without them the station accepts
    // the unit again, which books its state and asks for the resources once more.
    if (importers() && importers()->importerHoldingProcessing()) {
        startOutflow();
        showOutflowState();
        return;
    }
    carrier.acceptUnit(getEventCtl(), *unit);
}

void NwDePortioner::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != emptyingEventType) {
        Node::onEvent(record, controller);
        return;
    }
    // Forgotten first, so that stopOutflow does not examine or cancel the event that is being
    // handled.
    if (&record == portion_.nextEvent)
        portion_.nextEvent = nullptr;
    // Shut before the withdrawal, so that a call coming back from downstream cannot start the
    // outflow again.
    outfluxAllowed_ = false;
    stopOutflow();
    if (MatToken* unit = unitOnPlace()) {
        // The unit's own event goes before the unit does, or it would later fire for a deleted
        // object.
        unit->cancelPendingEvent(controller);
        unit->deleteObject();
    }
    emptyPlace();
}

// Clears the content and the look of the fluid but keeps curMaterial_ and portion_.needed, which
// the next unit or a reset overwrites.
void NwDePortioner::emptyPlace() {
    outfluxAllowed_ = false;
    portion_.amount = 0;
    portion_.fillLevel = 0;
    emptyingTime_ = 0;
    color_ = 0;
    density_ = 0;
    if (getEventCtl())
        portion_.lastT = now();
}

void NwDePortioner::unitLeft(EventCtl*, MatToken&) {
    // True only for a unit that is taken away while it still pours; after a regular emptying the
    // flow has already ended.
    if (outfluxAllowed_ && curOutFlowRate_ > 0)
        stopOutflow();
    emptyPlace();
}

bool NwDePortioner::takeDrop(const std::vector<NwObj*>& dropped) {
    // Going through setMaterialsTable makes the dropped table a local setting and passes it on to
    // the derivatives.
    return MaterialsTable::takeDroppedTable(*this, dropped, [this](const char* path) {
        setMaterialsTable(path);
        return materialsTable_;
    });
}

std::string NwDePortioner::dropHint(const std::vector<NwObj*>& dragged) const {
    return MaterialsTable::droppedTableHint(*this, dragged);
}

void NwDePortioner::stationLockChanged(bool entrance, bool locked) {
    // A locked entrance keeps new units out but does not concern the one already pouring.
    if (entrance)
        return;
    if (locked)
        stopOutflow();
    else if (curOutFlowRate_ == 0 && stationLetsFluidOut())
        takeUpUnitAgain();
}

void NwDePortioner::stationHalts() {
    // outfluxAllowed_ stays true, which is what lets stationResumes take the same unit up again.
    if (outfluxAllowed_)
        stopOutflow();
}

bool NwDePortioner::stationLetsFluidOut() const {
    MatCarrier* carrier = station();
    return outfluxAllowed_ && carrier && !carrier->exitClosed() && !carrier->isInterrupted() &&
           !carrier->isSettingUp() && !carrier->mustWaitForResources();
}

bool NwDePortioner::unitWaitsToFlow() const {
    return curOutFlowRate_ == 0 && unitOnPlace() && stationLetsFluidOut();
}

void NwDePortioner::stationResumes(bool fully) {
    // Also guarantees that the station exists, which the next statement dereferences.
    if (!stationLetsFluidOut())
        return;
    // Going on in standby or off, the station starts none of its failure clocks.
    const FailureManager::SwitchedOff clocksHeld(station()->failures(), !fully);
    takeUpUnitAgain();
}

void NwDePortioner::onEventRemoved(EventRecord& record) {
    // The controller has dropped the record, so the pointer must go too, before a later cancel
    // could use it.
    if (&record == portion_.nextEvent)
        portion_.nextEvent = nullptr;
    Node::onEventRemoved(record);
}

void NwDePortioner::simReset(EventCtl& controller) {
    stopOutflow();
    Node::simReset(controller);
    // Still needed after stopOutflow, which leaves an emptying that is due at this instant and
    // does nothing without target rates.
    cancelNextEvent();
    portion_.lastT = controller.absoluteTime();
    portion_.amount = 0;
    portion_.fillLevel = 0;
    emptyingTime_ = 0;
    portion_.needed = 0;
    curMaterial_ = ZYQ_TableString();
    outfluxAllowed_ = false;
}

void NwDePortioner::simInit(EventCtl& controller) {
    Node::simInit(controller);
    // Set directly, without telling observers; the flow tables are dropped along with it so that
    // rate and tables agree on no flow.
    curOutFlowRate_ = 0;
    dropFlowTables();
}

void NwDePortioner::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    bringUpToDate();
}

void NwDePortioner::prepareDelete(TolvaneObject* root) {
    FluidNetwork::prepareDelete(*this);
    Node::prepareDelete(root);
}

void NwDePortioner::successorArcAttached(NwArc* arc) {
    Node::successorArcAttached(arc);
    FluidNetwork::successorArcAttached(*this);
}

void NwDePortioner::successorArcRemoved(NwArc* arc) {
    Node::successorArcRemoved(arc);
    if (arc)
        FluidNetwork::successorArcRemoved(*this, *arc);
}

namespace {
constexpr FluidConnectors::Sides nwDePortionerSides{FluidConnectors::Side::left,
                                                    FluidConnectors::Side::bottom};
} // namespace

NwObj::Pair NwDePortioner::connectorPoint(const NwArc& arc) const {
    // Node's point is the fallback for an arc to which FluidConnectors assigns none.
    return FluidConnectors::of(*this, arc, nwDePortionerSides).value_or(Node::connectorPoint(arc));
}

std::optional<NwObj::Pair> NwDePortioner::endPosition(int end) const {
    return FluidConnectors::end(*this, end, nwDePortionerSides);
}
