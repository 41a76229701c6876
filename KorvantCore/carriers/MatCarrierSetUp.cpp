// The set-up of a station: when it starts, how its end is scheduled, held and resumed, and how
// the units and the statistics hear of it.
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double zeroTime = 1e-6;

// The set-up importer of its own whose resources go back when a set-up ends, also one
// switched off meanwhile; shared resources stay for the processing.
ResImporter* ownSetUpImporterEndingSetUp(const Node& node) {
    const ImporterCollection* importers = node.importers();
    ResImporter* importer = importers ? importers->importerEndingSetUp() : nullptr;
    return importer && importer != importers->processingImporter() ? importer : nullptr;
}

// The processing importer whose shared request served the set-up that ends, switched off
// meanwhile or not.
ImpPlace* sharedImporterEndingSetUp(const Node& node) {
    const ImporterCollection* importers = node.importers();
    ResImporter* importer = importers ? importers->importerEndingSetUp() : nullptr;
    return importer && importer == importers->processingImporter() && importer->request()
               ? importers->processingImporter()
               : nullptr;
}

bool isAssignment(int opcode) {
    switch (static_cast<Opcode>(opcode)) {
    case Opcode::Assign:
    case Opcode::AddAssign:
    case Opcode::SubtractAssign:
    case Opcode::MultiplyAssign:
    case Opcode::AddConstantAssign:
        return true;
    default:
        return false;
    }
}

// The name a name or member instruction reads; null for any other instruction.
const char* nameReadAt(const ByteCode& code, std::size_t at, std::size_t next) {
    const int opcode = ByteCode::opcodeOf(code.cells()[at]);
    if (opcode != static_cast<int>(Opcode::NameInLocation) &&
        opcode != static_cast<int>(Opcode::MemberOf))
        return nullptr;
    for (std::size_t operand = at + 1; operand < next; ++operand)
        if (code.cellKinds()[operand] == ByteCode::cellName)
            return ByteCode::pointerOf<const ZYQ_TableStringEntry>(code.cells()[operand])
                ->getText();
    return nullptr;
}

// The unit's times, and an assembly station's assembly list, that an entrance control running
// after the station's actions sets too late for the unit that entered, with their warnings.
struct LateSetting {
    const char* name;
    std::uint32_t message;
    bool assemblyOnly;
};
constexpr LateSetting lateSettings[] = {
    {"ProcTime", MatCarrier::entranceControlTimesMessage, false},
    {"SetupTime", MatCarrier::entranceControlTimesMessage, false},
    {"Bearbeitungszeit", MatCarrier::entranceControlTimesMessage, false},
    {"Rüstzeit", MatCarrier::entranceControlTimesMessage, false},
    {"AssemblyList", MatCarrier::entranceControlAssemblyMessage, true},
    {"MontageListe", MatCarrier::entranceControlAssemblyMessage, true},
};

// The warning for a name assigned to; 0 when it names none of the settings.
std::uint32_t lateSettingMessage(const char* name, bool assembly) {
    for (const LateSetting& setting : lateSettings)
        if ((assembly || !setting.assemblyOnly) && compareNamesNoCase(name, setting.name) == 0)
            return setting.message;
    return 0;
}

// The warning for the first place where the code assigns one of the settings; 0 for none.
std::uint32_t firstLateSetting(const ByteCode& code, bool assembly) {
    if (code.isShared())
        return 0;
    const std::size_t count = code.cellCount();
    for (std::size_t at = 0; at < count;) {
        const std::size_t next = code.nextInstruction(at);
        if (next < count && isAssignment(ByteCode::opcodeOf(code.cells()[next])))
            if (const char* name = nameReadAt(code, at, next))
                if (const std::uint32_t message = lateSettingMessage(name, assembly))
                    return message;
        at = next;
    }
    return 0;
}

// The statistics of the periods a set-up replaces.
void closeWorkPeriods(StationStatistics& record, double now) {
    for (StationStatistics::Kind kind :
         {StationStatistics::wait, StationStatistics::work, StationStatistics::block})
        record.end(kind, now);
}

} // namespace

void MatCarrier::methodCompiled(MethodCore& core) {
    for (MatCarrier* carrier = firstCarrier_; carrier; carrier = carrier->nextCarrier_)
        carrier->checkEntranceControlTimes(core);
}

bool MatCarrier::checkEntranceControlTimes(const MethodCore& core) {
    const PathVar* entrance = control(Control::entry);
    if (hasFlag(beforeAction) || !entrance || entrance->isVoid() ||
        entrance->resolveMethod(node_->getFrameOrFolder(), node_) != &core)
        return false;
    const std::uint32_t message =
        firstLateSetting(*core.code(), node_->isKindOf(NwAssembler::Class()));
    if (message == 0)
        return false;
    ResMessage::loadUtf8(message).showBoxUtf8(buttonsOk, iconWarning);
    return true;
}

void MatCarrier::visitHeldUnits(const std::function<void(MatToken&)>& visit) const {
    ProdElement* element = getElement();
    if (!element)
        return;
    for (int i = 0; i < element->unitCount(); ++i)
        if (MatToken* unit = element->unitAt(i))
            visit(*unit);
}

void MatCarrier::tellSetUpWait(EventCtl* controller, MatToken* unit, bool begins) {
    if (!controller)
        return;
    const auto tell = [&](MatToken& held) {
        UnitStatistics* record = held.statistics();
        if (!record)
            return;
        if (begins) {
            record->bookUpTo(held, *controller);
            record->beginSetUp(resourceType_);
        } else {
            record->endSetUp(controller->absoluteTime(), resourceType_);
        }
    };
    if (unitCount_ > 1) {
        visitHeldUnits([&](MatToken& held) {
            if (!isSetUpFor(held))
                return;
            if (begins && (held.hasFlag(MatToken::outHandled) ||
                           (held.pendingEvent() && !held.hasFlag(MatToken::rememberedEv))))
                return;
            tell(held);
        });
        return;
    }
    ProdElement* element = unit ? unit->element() : nullptr;
    if (element && element->carrier() == this)
        tell(*unit);
}

void MatCarrier::notifySetUpMembers() {
    notifyRows(MatCarrierMember::setup, MatCarrierMember::resSetup,
               MatCarrierMember::remainingSetupTime);
}

bool MatCarrier::prepareEntryWhenEmpty(MatToken& unit) {
    if (!needsSetUp(&unit, 0))
        return true;
    if (!hasFlag(autoSetUp) || unitCount_ > 0 || isSettingUp())
        return false;
    return startSetUp(eventController(), &unit, std::nullopt, false);
}

void MatCarrier::startAutoSetUp(EventCtl* controller, MatToken* unit) {
    if (hasFlag(autoSetUp))
        startSetUp(controller, unit, std::nullopt, false);
}

void MatCarrier::startSetUpAfterCountedParts(EventCtl* controller, MatToken& unit) {
    if (nPrepParts_ < nPartsSetUp_ || !hasFlag(nPartsSetUpMode) || !hasFlag(autoSetUp) ||
        setUpAfterPartsWaitsForUnits())
        return;
    setSetUpUnit(nullptr);
    std::optional<std::string> type = prepTokenType_ ? prepTokenType_ : setUpTypeOf(unit);
    // A negative draw has been reported and counts as none.
    const double time = std::max(drawSetUpTime(nullptr, type), 0.0);
    if (time < zeroTime) {
        if (type)
            prepTokenType_ = type;
        setupEnded(controller, nullptr);
        return;
    }
    remainingPrepTime_ = time;
    // The processing resources go back before the set-up asks for its own: the parts are done
    // with them. Shared ones serve the set-up as they are.
    if (ImpPlace* processing = activeProcessingImporter();
        processing && !processing->hasCommonResources() && processing->request() &&
        activeSetUpImporter())
        processing->releaseExporters();
    if (requestSetUpResources(controller, nullptr, type)) {
        nPrepParts_ = 0;
        return;
    }
    beginSetUp(controller, nullptr, std::move(type), false);
    nPrepParts_ = 0;
}

bool MatCarrier::startSetUp(EventCtl* controller, MatToken* unit, std::optional<std::string> type,
                            bool) {
    setSetUpUnit(unit);
    if (nextPrepEndEv_) {
        if (unit) {
            tellSetUpWait(controller, unit, true);
            ++nPrepParts_;
        }
        return false;
    }
    if (unit)
        type = setUpTypeOf(*unit);
    if (remainingPrepTime_ == -1) {
        // A negative draw has been reported and counts as none.
        const double time = std::max(drawSetUpTime(unit, type), 0.0);
        if (time < zeroTime) {
            if (type)
                prepTokenType_ = type;
            tellSetUpWait(controller, unit, true);
            if (statistics_ && controller) {
                const double now = controller->absoluteTime();
                settleHeldState();
                closeWorkPeriods(*statistics_, now);
                statistics_->begin(StationStatistics::setUp, now);
            }
            callSetUpControl(unit, true, true);
            setupEnded(controller, unit);
            return true;
        }
        remainingPrepTime_ = time;
    }
    // Resources kept from the set-up before serve this one as they are.
    if (setUpImporterHoldingResources())
        setUpResourcesGranted(controller, unit, std::move(type));
    else if (!requestSetUpResources(controller, unit, type))
        beginSetUp(controller, unit, std::move(type), false);
    return false;
}

bool MatCarrier::replanSetUp(EventCtl* controller, double factor, std::optional<std::string> type,
                             MatToken* unit, bool force) {
    if (statistics_ && controller)
        statistics_->end(StationStatistics::setUp, controller->absoluteTime());
    if (nextPrepEndEv_) {
        // A held end keeps the delay it has left.
        const double left = hasFlag(rememberedPrepEnd) ? nextPrepEndEv_->time
                            : controller ? controller->timeBase() + nextPrepEndEv_->time -
                                               controller->absoluteTime()
                                         : 0;
        if (left <= 0 && !force)
            return false;
        remainingPrepTime_ = left * factor;
        if (!unit)
            type = prepTokenType_;
        EventRecord* end = nextPrepEndEv_;
        setSetUpEndEvent(nullptr);
        if (hasFlag(rememberedPrepEnd))
            end->discardAndFree();
        else if (controller)
            controller->cancelEvent(end);
        setRunFlag(rememberedPrepEnd, false);
        if (!hasFlag(anyFailed) && !shiftLink_.inPause())
            tellSetUpWait(controller, unit, false);
        callSetUpControl(unit, false, false);
    }
    notifySetUpMembers();
    return startSetUp(controller, unit, std::move(type), force);
}

void MatCarrier::beginSetUp(EventCtl* controller, MatToken* unit, std::optional<std::string> type,
                            bool keepCount) {
    if (!keepCount) {
        // The unit in processing counts for the next set-up, unless it is the one arriving.
        ProdElement* element = getElement();
        MatToken* first = element ? element->unitAt(0) : nullptr;
        nPrepParts_ =
            first && first->finishedTime() == -1 && first != MatToken::arrivingUnit() ? 1 : 0;
    }
    if (!unit && !type)
        return;
    if (nextPrepEndEv_)
        return;
    if (unit)
        type = setUpTypeOf(*unit);
    if (type)
        prepTokenType_ = type;
    // Workers still on their way begin the set-up when the last of them arrives.
    if (const ImporterCollection* importers = node_->importers();
        importers && importers->processingImporter() && importers->setUpImporter() &&
        !importers->setUpImporter()->allServicesReady())
        return;
    setIcon(settingUpIcon);
    tellSetUpWait(controller, unit, true);
    if (statistics_ && controller)
        statistics_->end(StationStatistics::waitSetUpExp, controller->absoluteTime());
    // Slower resources take longer: the time is divided by the efficiency of those the set-up
    // holds.
    double time = remainingPrepTime_;
    remainingPrepTime_ = -1;
    if (const ResImporter* importer = setUpResourceImporter(); importer && importer->request())
        if (const double efficiency = importer->request()->efficiencyFactor(); efficiency > 0)
            time /= efficiency;
    scheduleSetUpEnd(time, controller);
    if (isHalted())
        holdSetUp(controller);
    else
        callSetUpControl(unit, true, true);
}

void MatCarrier::scheduleSetUpEnd(double delay, EventCtl* controller) {
    if (!controller)
        return;
    if (nextPrepEndEv_) {
        if (hasFlag(rememberedPrepEnd))
            nextPrepEndEv_->discardAndFree();
        else
            controller->cancelEvent(nextPrepEndEv_);
        setSetUpEndEvent(nullptr);
        setRunFlag(rememberedPrepEnd, false);
    }
    auto* record = (new EventRecord)->init(std::max(delay, 0.0), setUpEndEventType, *this, this);
    if (controller->insertEvent(record))
        setSetUpEndEvent(record);
    notifySetUpMembers();
    if (statistics_) {
        const double now = controller->absoluteTime();
        settleHeldState();
        closeWorkPeriods(*statistics_, now);
        statistics_->begin(StationStatistics::setUp, now);
    }
    // Also a set-up begun without a unit draws as one; a held station takes the state later.
    if (energy_ && !isHalted())
        finishEnergyTransition(StationEnergy::settingUp, true);
    stateChanged();
}

void MatCarrier::setUpDone(EventCtl* controller, MatToken* unit) {
    // The set-up's resources go back first, also from an importer switched off meanwhile; with
    // a release control that keeps them, the station goes on only once it has given them back.
    if (ResImporter* importer = ownSetUpImporterEndingSetUp(*node_);
        importer && importer->holdsExporters() && !keepsSetUpResources()) {
        importer->finishJob(controller, unit);
        if (importer->holdsExporters()) {
            setUpAwaitsRelease_ = true;
            return;
        }
    }
    goOnAfterSetUp(controller, unit);
}

void MatCarrier::setUpResourcesReleased(EventCtl* controller) {
    if (std::exchange(setUpAwaitsRelease_, false))
        goOnAfterSetUp(controller ? controller : eventController(), setUpUnit());
}

void MatCarrier::goOnAfterSetUp(EventCtl* controller, MatToken* unit) {
    setupEnded(controller, unit);
    node_->stationSetUpEnded();
}

void MatCarrier::setupEnded(EventCtl* controller, MatToken* unit) {
    endSetUp(controller, unit);
}

void MatCarrier::endSetUp(EventCtl* controller, MatToken* unit) {
    // The set-up's resources go back (through the importer's release control when it has one);
    // a request that holds nothing goes back to the broker at once.
    if (ResImporter* importer = ownSetUpImporterEndingSetUp(*node_))
        importer->endJob(controller, unit);
    // Shared resources stay and serve the processing.
    if (ImpPlace* common = sharedImporterEndingSetUp(*node_))
        common->setUpEnded(unit);
    finishSetUp(controller, unit);
}

void MatCarrier::endSetUpKeepingResources(EventCtl* controller, MatToken* unit) {
    if (ResImporter* importer = activeSetUpImporter(); importer && importer->request())
        importer->request()->releaseUsage();
    finishSetUp(controller, unit);
}

ResImporter* MatCarrier::setUpImporterHoldingResources() const {
    ResImporter* importer = activeSetUpImporter();
    return importer && importer->requestComplete() ? importer : nullptr;
}

void MatCarrier::finishSetUp(EventCtl* controller, MatToken* unit) {
    if (controller) {
        updateState(controller->absoluteTime());
        if (statistics_)
            statistics_->begin(StationStatistics::waitRes, controller->absoluteTime());
    }
    if (unit) {
        // At a station that sets up only when empty, the unit it was set up for goes first.
        if (hasFlag(emptySetUp)) {
            if (ProdElement* element = getElement(); element && element->blockingList())
                element->blockingList()->moveToFront(unit);
        } else {
            tellSetUpWait(controller, unit, false);
        }
    }
    setSetUpUnit(nullptr);
    // Until the units go on the station waits for what they need.
    setIcon(resourcesMissingIcon);
    callSetUpControl(unit, false, hasZeroSetUpTime());
}

void MatCarrier::holdSetUp(EventCtl* controller) {
    if (!controller || !nextPrepEndEv_ || hasFlag(rememberedPrepEnd))
        return;
    setSetUpEndEvent(controller->removeFromList(nextPrepEndEv_));
    if (!nextPrepEndEv_)
        return;
    setRunFlag(rememberedPrepEnd, true);
    notifyObservers(memberIdOf(MatCarrierMember::resSetup));
    tellSetUpWait(controller, unitCount_ < 2 ? setUpUnit() : nullptr, false);
}

void MatCarrier::resumeSetUp(EventCtl* controller, bool keepHeld) {
    if (!controller)
        return;
    if (!keepHeld && nextPrepEndEv_ && hasFlag(rememberedPrepEnd)) {
        setRunFlag(rememberedPrepEnd, false);
        if (!controller->insertEvent(nextPrepEndEv_))
            setSetUpEndEvent(nullptr);
        notifyObservers(memberIdOf(MatCarrierMember::resSetup));
        tellSetUpWait(controller, unitCount_ < 2 ? setUpUnit() : nullptr, true);
        // The station sets up again from now on.
        updateState(controller->absoluteTime());
    }
    startTime(*controller, true, nullptr);
    wakeBlockedUnits(*controller);
}

void MatCarrier::callSetUpControl(MatToken* unit, bool begins, bool first) {
    const PathVar* control = controls_[static_cast<int>(Control::setUp)];
    if (!control || control->isVoid() || TolvaneObject::deletionRoot())
        return;
    MethodCore* method = controlMethod(Control::setUp, setUpControlName, node_->getFrameOrFolder());
    if (!method)
        return;
    Interpreter::Arguments arguments;
    if (method->parameterCount() > 0) {
        TransientObject* value = TransientObject::allocate();
        value->setBoolean(begins);
        arguments.push_back(value);
    }
    if (first)
        Interpreter::queueCallWithArgsFirst(*method, node_, unit, std::move(arguments));
    else
        Interpreter::queueCallWithArgs(*method, node_, unit, std::move(arguments));
}
