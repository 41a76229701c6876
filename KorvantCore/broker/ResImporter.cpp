/*
 * Carries a station's service request from the first asking to the giving back. requestServices
 * either queues the request control or passes the importer to its broker; a full grant is answered
 * in servicesComplete, exporters that arrive later lead to servicesArrived, and endJob or
 * releaseExporters hand the request back. request_ and brokerNode_ belong together: a request
 * stays with the linked broker, so a new path is resolved while there is no request, or in reset
 * after the withdrawal. The setters record a value with its own bit and then use handDown to reach
 * derived importers whose bit is clear.
 */
#include "KorvantCore/broker/ResImporter.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServicesEditTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>

namespace {

// Indexed by kind(), so the order must stay that of the Kind enum: 0 gives ".failImp", 2 gives
// ".imp".
constexpr const char* pathSuffixes[] = {".failImp", ".setupImp", ".imp", ".transportImp"};

} // namespace

// The way decides which own bits start set, and the code below copies or shares each record by
// those bits. newWay and readShellWay set none, so all records are shared; copyWay sets them all,
// so all are copied; duplicateWay keeps the origin's mixture. The request is not taken over in any
// of them: request_ stays null.
ResImporter::ResImporter(Node& owner, const ResImporter* origin, Way way) : owner_(&owner) {
    if (!origin) {
        // Every setting is the importer's own; a shell for reading owns nothing until the file
        // or the origin fills it.
        flags_ = way == readShellWay ? releaseAllServ : allOwnBits | releaseAllServ;
        // The records are created even when empty, because the accessors and followOrigin
        // dereference these pointers without a null test.
        brokerPath_ = std::make_shared<PathVar>();
        alternatives_ = std::make_shared<Alternatives>();
        for (std::shared_ptr<PathVar>& control : controls_)
            control = std::make_shared<PathVar>();
        return;
    }
    // Masks out the own bits and the two marks of running controls, which belong to the origin's
    // current job and would make the new importer wait for a control that was not queued for it.
    constexpr std::uint32_t settings = interruptible | releaseAllServ | commonResources;
    priority_ = origin->priority_;
    switch (way) {
    case newWay:
    case readShellWay:
        flags_ = origin->flags_ & settings;
        break;
    case copyWay:
        // allOwnBits (0x3de0) does not contain ownCommonResources (0x200), so that bit is added by
        // name.
        flags_ = (origin->flags_ & settings) | allOwnBits | ownCommonResources;
        break;
    case duplicateWay:
        flags_ = origin->flags_ & ~(releaseControlRunning | requestControlRunning);
        break;
    }
    // Inherited values are the origin's own objects; own ones are copies.
    alternatives_ = hasFlag(ownAlternatives)
                        ? std::make_shared<Alternatives>(*origin->alternatives_)
                        : origin->alternatives_;
    brokerPath_ = hasFlag(ownBrokerPath) ? std::make_shared<PathVar>(*origin->brokerPath_)
                                         : origin->brokerPath_;
    for (Control which : {requestControl, receiveControl, releaseControl})
        controls_[which] = hasFlag(ownControlBit(which))
                               ? std::make_shared<PathVar>(*origin->controls_[which])
                               : origin->controls_[which];
    // The new importer obtains its own link to the origin's broker node, since linkBrokerNode
    // later gives up the link it holds.
    linkBrokerNode(origin->brokerNode_ ? origin->brokerNode_->getOLObject() : nullptr);
}

// The request is withdrawn while the link still leads to the broker; emptying the link first would
// make broker() return null and leave the request there.
ResImporter::~ResImporter() {
    ServicesEditTable::drop(*this);
    BrokerMatching::context().forget(*this);
    if (ResBroker* serving = broker())
        serving->withdrawRequest(*this);
    linkBrokerNode(nullptr);
}

// The cast relies on a rule of this class: the link is made to Node objects, never to another kind
// of OLObject.
ResBroker* ResImporter::broker() const {
    OLObject* node = brokerNode_ ? brokerNode_->getOLObject() : nullptr;
    return node ? static_cast<Node*>(node)->resBroker() : nullptr;
}

void ResImporter::linkBrokerNode(OLObject* node) {
    if (brokerNode_)
        brokerNode_->forgetIt();
    brokerNode_ = node ? node->getObjLink() : nullptr;
}

// The first set decides. If it is empty the importer counts as having no services, whatever later
// sets hold.
bool ResImporter::hasServices() const {
    return !alternatives_->empty() && !alternatives_->front().services().empty();
}

// Returning true means that the station waits or that its work is already under way, not that
// services were granted; importFor therefore asks holdsExporters afterwards. A request with
// taken-back services still listed in requestedServices passes the first test and goes to the
// broker again.
bool ResImporter::requestServices(EventCtl* controller, MatToken* unit, const char* setupType, int,
                                  bool fromControl) {
    // A request that is open or served, with nothing given back to obtain again, stays the one.
    if (request_ && request_->requestedServices().empty())
        return false;
    // The request control makes the request; the station waits until it does.
    if (!fromControl && (hasFlag(requestControlRunning) || queueControl(requestControl, unit)))
        return true;
    // Tested after the request control, so that control is queued even for an importer without
    // services.
    if (!hasServices())
        return false;
    ResBroker* serving = broker();
    if (!serving) {
        reportInvalidBroker();
        return false;
    }
    if (fromControl)
        setFlag(requestControlRunning, false);
    // Granted at once, the importer has already started its station's work.
    serving->requestImport(controller, unit, setupType, *this);
    return true;
}

// A true result means that the caller must not go on by itself, even if nothing was queued. False,
// for an unset control or one that cannot be resolved, lets the caller do the step directly.
bool ResImporter::queueControl(Control which, MatToken* unit) {
    if (control(which).isVoid())
        return false;
    const EventCtl* controller = owner_->getEventCtl();
    if (!controller || controller->hasFlag(EventCtl::flagResetting))
        return true;
    // Indexed by Control, whose order is not that of the numbers: requestControl (0) gives 8472,
    // receiveControl (1) gives 8470 and releaseControl (2) gives 8471.
    static constexpr std::uint32_t kindTexts[] = {requestControlText, receiveControlText,
                                                  releaseControlText};
    MethodCore* method = ControlMethod::resolve(control(which), kindTexts[which], *owner_);
    if (!method)
        return false;
    Interpreter::Arguments arguments;
    // The first argument is the kind as an integer, for example 1 for a set-up importer, so one
    // method can serve several importers.
    TransientObject* type = TransientObject::allocate();
    type->setInteger(kind());
    arguments.push_back(type);
    // The receive control alone gets a second argument.
    if (which == receiveControl) {
        // The exporters granted, in a table named after the importer.
        auto* table = new Table(nullptr, List::copyMode);
        table->setName((importerPath() + ".exporters").c_str());
        fillExporters(*table);
        TransientObject* exporters = TransientObject::allocate();
        exporters->setOwnedObject(TransientObject::kindList, table, true);
        arguments.push_back(exporters);
    }
    if (which == requestControl) {
        // While this mark stands, requestServices answers "wait" without queuing the control a
        // second time. It is cleared when the control's own import reaches the broker, or by
        // clearControlMarks.
        setFlag(requestControlRunning, true);
        Interpreter::queueCallWithArgsFirst(*method, owner_, unit, std::move(arguments));
        return true;
    }
    // Cleared again in releaseExporters. The receive control has no such mark.
    if (which == releaseControl)
        setFlag(releaseControlRunning, true);
    Interpreter::queueCallWithArgsLast(*method, owner_, unit, std::move(arguments));
    return true;
}

// Passing true for fromControl skips the request control, which would otherwise queue itself again
// from its own import.
bool ResImporter::importFor(MatToken* unit, EventCtl* controller, int phase) {
    if (!unit && request_)
        unit = request_->unit();
    requestServices(controller, unit, nullptr, phase, true);
    return holdsExporters();
}

// The Kind values double as phase numbers here: a set-up importer gives 1, and the repair (0) and
// transport (3) importers give 2 like processing. The error argument is left as it is.
int ResImporter::importPhase(MatToken*, TolvaneObject*, std::uint32_t&) const {
    return kind() == setupKind ? setupKind : processingKind;
}

// A null inherited pointer means an own value. If the slot is already own, its record is
// overwritten in place, and importers sharing that record see the new path at once.
void ResImporter::takePath(std::shared_ptr<PathVar>& slot, Flag ownBit,
                           const std::shared_ptr<PathVar>* inherited, const PathVar& path) {
    if (inherited) {
        slot = *inherited;
    } else {
        // A record of its own: the one shared with the origin stays the origin's.
        if (!hasFlag(ownBit))
            slot = std::make_shared<PathVar>();
        *slot = path;
    }
    // Set last, because the branch above needs the old bit to tell an own record from a shared
    // one.
    setFlag(ownBit, !inherited);
}

void ResImporter::setControl(Control which, const PathVar& path, bool own) {
    const Flag ownBit = ownControlBit(which);
    // If own is false but the class station has no importer of this kind, origin stays null and
    // takePath stores the given path as own.
    const ResImporter* origin = own ? nullptr : classImporter();
    takePath(controls_[which], ownBit, origin ? &origin->controls_[which] : nullptr, path);
    const std::shared_ptr<PathVar> shared = controls_[which];
    handDown(ownBit, [&](ResImporter& derived) { derived.controls_[which] = shared; });
}

// The base has no work to continue, so endJob goes on to release the request itself.
bool ResImporter::finishJob(EventCtl*, MatToken*) {
    return false;
}

// request_ is tested a second time because finishJob may already have ended the request.
void ResImporter::endJob(EventCtl* controller, MatToken* unit) {
    if (request_ && !finishJob(controller, unit))
        if (ResBroker* serving = broker(); serving && request_)
            serving->releaseRequest(*request_);
}

// Needs a request, which is dereferenced without a test. Without a receive control the base
// answers true and does not look at whether the exporters are ready.
bool ResImporter::servicesComplete() {
    markStationState();
    // Without a controller the grant counts from time 0, as a request made without one does.
    EventCtl* controller = request_->controller();
    request_->setStatTime(controller ? controller->absoluteTime() : 0);
    // The receive control decides when the work starts, once every service is there.
    if (control(receiveControl).isVoid())
        return true;
    // If an exporter is still on its way the control is not queued here; servicesArrived queues it
    // when the last one is there.
    if (!controller || controller->hasFlag(EventCtl::flagResetting) || !allServicesReady())
        return false;
    // A receive control that cannot be resolved makes queueControl return false, so the work
    // starts without it.
    return !queueControl(receiveControl, request_->unit());
}

void ResImporter::serviceWithdrawn(BrokerExporter&) {}

void ResImporter::setRequest(ServiceRequestList* request) {
    request_ = request;
    markStationState();
}

void ResImporter::markStationState() const {
    if (MatCarrier* station = MatCarrier::carrierOf(owner_))
        station->markStateInputs();
}

bool ResImporter::allServicesReady() const {
    // Readiness is the granted exporters' (a worker is ready once it has arrived).
    if (!request_)
        return true;
    const std::vector<BrokerExporter*>& granted = request_->mediatedExporters();
    return std::all_of(granted.begin(), granted.end(),
                       [](const BrokerExporter* record) { return record->exporter().isReady(); });
}

// During a reset queueControl returns true, so no work is started then.
void ResImporter::servicesArrived() {
    if (!queueControl(receiveControl, request_ ? request_->unit() : nullptr))
        startServedWork();
}

bool ResImporter::startGrantedWork(bool restart) {
    // Compares the usage and not kind(), since a processing importer may be serving a set-up at
    // the moment; usage 1 and setupKind have the same value.
    if (usageKind() == setupKind)
        return startSetupWork(restart);
    // Started anew, the unit's work takes its whole time again. A station without a carrier
    // (a fluid object) has no unit to keep a time: its processing always starts whole.
    if (!MatCarrier::carrierOf(owner_))
        owner_->forgetRemainingProcessingTime();
    else if (restart && requestGranted())
        if (MatToken* unit = request_->unit())
            unit->setRemainingTime(-1);
    return startMainWork();
}

void ResImporter::takeStationContext() {
    if (!request_)
        return;
    if (!request_->controller())
        request_->setController(owner_->getEventCtl());
    if (!request_->unit())
        request_->setUnit(stationFirstUnit());
}

MatToken* ResImporter::stationFirstUnit() const {
    MatCarrier* station = MatCarrier::carrierOf(owner_);
    ProdElement* element = station ? station->getElement() : nullptr;
    return element && element->unitCount() > 0 ? element->unitAt(0) : nullptr;
}

// Without a valid choice the demand stands, and the amount is not asked. Once a set is chosen its
// amount decides: 0 gives false, 2 gives true.
bool ResImporter::needsResources() const {
    if (alternatives_->empty())
        return false;
    return !(request_ && request_->hasValidChoice() && request_->chosenAlternativeAmount() == 0);
}

// Usage is released while the request still exists; releaseRequest ends it, so it comes last.
void ResImporter::releaseExporters() {
    // The release control that called it has done its work.
    setFlag(releaseControlRunning, false);
    if (request_)
        request_->releaseUsage();
    if (ResBroker* serving = broker(); serving && request_)
        serving->releaseRequest(*request_);
}

bool ResImporter::endsOnWithdrawal() const {
    return hasFlag(releaseAllServ) && (holdsExporters() || MatCarrier::carrierOf(owner_));
}

bool ResImporter::stopProcessing() {
    if (!holdsExporters())
        return false;
    // The factor is read before endWork runs, because the request may be gone afterwards.
    endWork(request()->efficiencyFactor());
    return true;
}

// The qualified call bypasses a subclass's override of releaseExporters and gives back the request
// alone.
void ResImporter::endWork(double) {
    ResImporter::releaseExporters();
}

// Assigns request_ directly instead of through setRequest, so the station's state is not marked
// for a new computation while loading.
void ResImporter::restoreRequest(ServiceRequestList& request, Node& brokerNode) {
    request_ = &request;
    linkBrokerNode(&brokerNode);
}

// The order matters: resolving first could move the link to another broker and leave the request
// with the old one.
void ResImporter::reset() {
    if (ResBroker* serving = broker())
        serving->withdrawRequest(*this);
    resolveBroker();
}

// The sets are taken as given even when own is false; unlike setControl and setBrokerPath, nothing
// is fetched from the class importer, so the caller supplies the origin's sets. If equal sets come
// with a changed own bit, the bit and the shared record change but no request is matched again.
std::uint32_t ResImporter::setServiceSets(Alternatives sets, bool own) {
    const bool same = ServiceAlternative::sameSets(sets, *alternatives_);
    if (same && own == hasFlag(ownAlternatives))
        return 0;
    // Tested before anything is changed, so a refusal leaves this importer and its followers as
    // they were.
    if (!same &&
        firstAlong(ownAlternatives, [](ResImporter& each) { return each.holdsExporters(); }))
        return servicesImportedMessage;
    // A new record instead of an assignment into the old one, which may be shared with the origin.
    alternatives_ = std::make_shared<Alternatives>(std::move(sets));
    setFlag(ownAlternatives, own);
    if (!same)
        resubmitRequest();
    const std::shared_ptr<Alternatives> shared = alternatives_;
    handDown(ownAlternatives, [&](ResImporter& derived) {
        derived.alternatives_ = shared;
        if (!same)
            derived.resubmitRequest();
    });
    return 0;
}

// The own bit is updated even if the number stays the same. In that case the followers need no
// visit, as they already carry this priority.
void ResImporter::setPriority(std::int32_t priority, bool own) {
    setFlag(ownPriority, own);
    if (priority == priority_)
        return;
    // Stored before reorderRequest, so that the broker finds the new priority when it places the
    // request.
    priority_ = priority;
    reorderRequest();
    handDown(ownPriority, [&](ResImporter& derived) {
        derived.priority_ = priority;
        derived.reorderRequest();
    });
}

// This setting is a bit in flags_ and not a shared record, so handDown has to write it into each
// follower.
void ResImporter::setInterruptible(bool on, bool own) {
    setFlag(ownInterruptible, own);
    setFlag(interruptible, on);
    handDown(ownInterruptible, [&](ResImporter& derived) { derived.setFlag(interruptible, on); });
}

void ResImporter::setReleaseAll(bool on, bool own) {
    setFlag(ownReleaseAll, own);
    setFlag(releaseAllServ, on);
    handDown(ownReleaseAll, [&](ResImporter& derived) { derived.setFlag(releaseAllServ, on); });
}

// Sets, paths and controls are shared by pointer, while the priority and the two switches are
// copied. The broker is not told of anything here; followOrigin does that.
void ResImporter::shareValuesNotOwn(const ResImporter& origin) {
    if (!hasFlag(ownPriority))
        priority_ = origin.priority_;
    if (!hasFlag(ownAlternatives))
        alternatives_ = origin.alternatives_;
    if (!hasFlag(ownInterruptible))
        setFlag(interruptible, origin.hasFlag(interruptible));
    if (!hasFlag(ownReleaseAll))
        setFlag(releaseAllServ, origin.hasFlag(releaseAllServ));
    if (!hasFlag(ownBrokerPath))
        brokerPath_ = origin.brokerPath_;
    for (Control which : {requestControl, receiveControl, releaseControl})
        if (!hasFlag(ownControlBit(which)))
            controls_[which] = origin.controls_[which];
}

void ResImporter::followOrigin(const ResImporter& origin) {
    // The differences must be worked out before shareValuesNotOwn, after which both sides are
    // equal. Sets and paths are compared by content, so an equal value in another record causes no
    // new matching.
    const bool priorityChanged = !hasFlag(ownPriority) && priority_ != origin.priority_;
    const bool setsChanged = !hasFlag(ownAlternatives) &&
                             !ServiceAlternative::sameSets(*alternatives_, *origin.alternatives_);
    const bool pathChanged = !hasFlag(ownBrokerPath) && !(*brokerPath_ == *origin.brokerPath_);
    shareValuesNotOwn(origin);
    if (priorityChanged)
        reorderRequest();
    // Grants stay with what they were made for.
    if (setsChanged && !holdsExporters())
        resubmitRequest();
    if (pathChanged && !request_)
        resolveBroker();
}

void ResImporter::reorderRequest() {
    if (ResBroker* serving = broker(); serving && request_)
        serving->reorderRequest(*request_);
}

void ResImporter::resubmitRequest() {
    if (ResBroker* serving = broker(); serving && request_)
        serving->resubmitRequest(*request_);
}

const ResImporter* ResImporter::setBrokerPath(const char* text, bool own) {
    const ResImporter* origin = own ? nullptr : classImporter();
    // With an origin this copy serves the test below, and takePath then shares the origin's own
    // record.
    PathVar path;
    if (origin)
        path = *origin->brokerPath_;
    else
        path.assignText(text);
    // An importer's request stays with the broker that holds it.
    if (const ResImporter* importing = firstAlong(ownBrokerPath, [&](ResImporter& each) {
            // The path is resolved from each importer's own station, as a relative path can lead
            // to different brokers. A path that names no broker gives null, which differs from a
            // linked broker and so is refused while a request is open.
            Node* target = ResBroker::brokerNodeAt(path, *each.owner_);
            return each.request_ && (target ? target->resBroker() : nullptr) != each.broker();
        }))
        return importing;
    takePath(brokerPath_, ownBrokerPath, origin ? &origin->brokerPath_ : nullptr, path);
    // With a request the link can stay as it is, since the test above showed that the new path
    // leads to the same broker.
    if (!request_)
        resolveBroker();
    const std::shared_ptr<PathVar> shared = brokerPath_;
    handDown(ownBrokerPath, [&](ResImporter& derived) {
        derived.brokerPath_ = shared;
        if (!derived.request_)
            derived.resolveBroker();
    });
    return nullptr;
}

void ResImporter::resolveBroker() {
    linkBrokerNode(ResBroker::brokerNodeAt(*brokerPath_, *owner_));
}

// A station path "A.B" with kind 2 gives "A.B.imp"; a station without a path gives the suffix
// alone.
std::string ResImporter::importerPath() const {
    std::string path = owner_->getPath().value_or(std::string());
    return path + pathSuffixes[kind()];
}

// An importer that has the own bit, or a station without an importer of this kind, ends the walk
// for its whole branch, so nothing derived from it is reached. A follower takes the value before
// its own followers do.
void ResImporter::handDown(std::uint32_t ownBit, const std::function<void(ResImporter&)>& take) {
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i) {
        NwObj* derived = owner_->derivativeAt(i);
        if (!derived)
            break;
        if (!derived->isKindOf(Node::Class()))
            continue;
        // A processing importer that serves its station's set-up sits in the set-up slot too.
        ResImporter* importer = sameKindAt(static_cast<Node&>(*derived));
        if (!importer || importer->kind() != kind() || (importer->flags_ & ownBit))
            continue;
        take(*importer);
        importer->handDown(ownBit, take);
    }
}

// The own bit of this importer itself is not looked at, only those of the derived ones. handDown
// cannot be stopped early, so after a hit the remaining importers are visited but no longer
// tested.
ResImporter* ResImporter::firstAlong(std::uint32_t ownBit,
                                     const std::function<bool(ResImporter&)>& test) {
    if (test(*this))
        return this;
    ResImporter* found = nullptr;
    handDown(ownBit, [&](ResImporter& derived) {
        if (!found && test(derived))
            found = &derived;
    });
    return found;
}

// holdsExporters comes first because it also proves that request_ is set. With two services wanted
// and one taken back, requestedServices is not empty and the result is false.
bool ResImporter::requestComplete() const {
    return holdsExporters() && request_->requestedServices().empty();
}

// A true result implies that request_ is set, which startGrantedWork and beginStationSetUp rely on
// when they use the request without a test.
bool ResImporter::requestGranted() const {
    if (requestComplete())
        return true;
    const ResBroker* serving = request_ ? broker() : nullptr;
    return serving && serving->holdsSatisfied(*request_);
}

bool ResImporter::holdsExporters() const {
    return request_ && !request_->mediatedExporters().empty();
}

ResImporter* ResImporter::sameKindAt(Node& node) const {
    ImporterCollection* collection = node.importers();
    return collection ? collection->at(kind()) : nullptr;
}

const ResImporter* ResImporter::classImporter() const {
    const ImporterCollection* classImporters = owner_->classImporters();
    return classImporters ? classImporters->at(kind()) : nullptr;
}

void ResImporter::reportInvalidBroker() const {
    const std::string station = owner_->getPath().value_or(owner_->getName());
    const std::string name = loadResourceStringUtf8(nameText());
    ResMessage::loadUtf8With2(invalidBrokerMessage, MsgArg::fromString(station.c_str()),
                              MsgArg::fromString(name.c_str()))
        .reportErrorUtf8();
}

// For a station with a carrier, the remaining time is put to -1 before the grant is passed on, so
// a restarted set-up does not go on from its old remainder.
bool ResImporter::beginStationSetUp(bool restart) {
    if (!requestGranted())
        return false;
    MatCarrier* station = MatCarrier::carrierOf(owner_);
    // A node without a material carrier (a fluid object) sets up by itself.
    if (!station)
        return owner_->setUpResourcesGranted(request()->controller());
    if (restart)
        station->setRemainingSetUpTime(-1);
    const ServiceRequestList& own = *request();
    station->setUpResourcesGranted(own.controller(), own.unit(), own.settingUpFor());
    return true;
}

// Without a carrier the factor is all that is passed on; the controller, type and unit go unused.
void ResImporter::interruptStationSetUp(EventCtl* controller, double factor,
                                        const std::optional<std::string>& type, MatToken* unit) {
    if (MatCarrier* station = MatCarrier::carrierOf(owner_))
        station->replanSetUp(controller, factor, type, unit, false);
    else
        owner_->setUpResourcesWithdrawn(factor);
}

bool ResImporter::importStationSetUp(MatToken* unit, EventCtl* controller) {
    MatCarrier* station = MatCarrier::carrierOf(owner_);
    if (!station || !broker())
        return false;
    // The import does what the request control was queued for. A mark left standing would make
    // later calls of requestServices wait without asking the broker.
    setFlag(requestControlRunning, false);
    if (!unit && request_)
        unit = request_->unit();
    // False means that there is nothing to wait for, so the set-up begins at once without
    // resources. The function can then still return false, because its result tells whether
    // exporters are held and not whether the set-up began.
    if (!station->requestSetUpResources(controller, unit, std::nullopt, true))
        station->setUpResourcesGranted(controller, unit, std::nullopt);
    return holdsExporters();
}
