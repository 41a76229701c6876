// Tugger trains: vehicles standing nose to tail coupled into a chain that moves as one. At most
// one member is the tractor; the wagons take its motion, and only the tractor's settings of the
// motion can be changed.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/SelectedVehiclesVisitor.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatTokenMembers.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// 8308 "The object '%'  to which you try to hitch '%' is not of type 'Transporter'.", 8487 "The
// object '%' to which you try to hitch '%' is not directly in front of '%'.", 8260 "The object
// to which you try to hitch '%' is not a transporter.", 8336 "No valid transporter to hitch '%'
// to found.", 8536 "The selected vehicles have to be located on the same track.", 8537 "More
// than one of the selected transporters to form the tugger train has been designated as
// tractor."
constexpr std::uint32_t hitchNotVehicleMessage = 8308;
constexpr std::uint32_t hitchNotInFrontMessage = 8487;
constexpr std::uint32_t hitchPartnerNotVehicleMessage = 8260;
constexpr std::uint32_t hitchNoPartnerMessage = 8336;
constexpr std::uint32_t trainNotOnOneTrackMessage = 8536;
constexpr std::uint32_t trainTwoTractorsMessage = 8537;
// 9916 "The coupling of '%' to '%' is not mutual and was dropped."
constexpr std::uint32_t wagonLinkDroppedMessage = 9916;
// 9917 "The couplings of '%' form a ring: the one in front of it was dropped."
constexpr std::uint32_t wagonRingMessage = 9917;
constexpr double trainTolerance = MatToken::tolerance;

bool trainNear(double a, double b) {
    return std::fabs(a - b) < trainTolerance;
}

// Units have no names of their own: a message names them by their paths.
std::string trainObjectPath(const NwObj* object) {
    return object ? object->getPath().value_or(std::string()) : std::string();
}

// The refusal goes to the calling method, or into a message box outside of one.
bool refuseHitch(TransientObject* error, std::uint32_t message, const NwObj* a, const NwObj* b,
                 const NwObj* c) {
    const std::string first = trainObjectPath(a);
    const std::string second = trainObjectPath(b);
    const std::string third = trainObjectPath(c);
    const MsgArg one = MsgArg::fromString(first.c_str());
    const MsgArg two = MsgArg::fromString(second.c_str());
    if (error) {
        if (c)
            error->setErrorIdArgs3(message, one, two, MsgArg::fromString(third.c_str()));
        else
            error->setErrorIdArgs2(message, one, two);
        return false;
    }
    if (c)
        ResMessage::loadUtf8With3(message, one, two, MsgArg::fromString(third.c_str()))
            .showErrorUtf8();
    else
        ResMessage::loadUtf8With2(message, one, two).showErrorUtf8();
    return false;
}

// The coordinates of a unit's front end and rear end on the elements they lie on.
double hitchFrontCoordinate(const PosSeg& first) {
    return first.differentDir ? first.rearCoordinate() : first.pos;
}

double hitchRearCoordinate(const PosSeg& last) {
    return last.differentDir ? last.pos : last.rearCoordinate();
}

// The unit lying on the element next to the segment, in front of it or behind it.
MatToken* hitchUnitNextTo(const PosSeg& segment, bool inFront) {
    const bool towardsExit = inFront != segment.differentDir;
    const PosSeg* next = towardsExit ? segment.towardsExit() : segment.towardsEntrance();
    return next ? next->unit : nullptr;
}

// The line of a track node; null for other nodes.
PE_Line* hitchTrackLine(BaseNode* node) {
    if (!NW_Way::isTrack(node))
        return nullptr;
    const MatCarrier* carrier = MatCarrier::carrierOf(node);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element && element->isKindOf(PE_Line::Class()) ? static_cast<PE_Line*>(element)
                                                          : nullptr;
}

} // namespace

bool Vehicle::isTrainHead() const {
    return movingBackwards() ? !rearVehicle() : !frontVehicle();
}

bool Vehicle::followedPlace(EventCtl& controller, ProdElement*& element, double& position) {
    Vehicle* ahead = drivenAfter();
    if (!ahead)
        return false;
    // Its end is read where the member is now, not where it was last handled.
    ahead->updatePosition(controller, false);
    const PosSeg* front = ahead->firstSegment();
    if (!front) {
        // Off the tracks, it stands in its element as a whole.
        element = ahead->element();
        position = -1;
        return element != nullptr;
    }
    const bool back = movingBackwards();
    const PosSeg& end = back ? *front : *front->lastOfUnit();
    if (!end.element)
        return false;
    element = end.element;
    const double at = back ? hitchFrontCoordinate(end) : hitchRearCoordinate(end);
    // The position is the one for the wagon's front: driving backwards its rear leads.
    if (trainNear(at, back ? element->length() : 0))
        position = -1;
    else
        position = back ? at + extent() : at;
    return true;
}

int Vehicle::couplingState() const {
    return (rearVehicle() ? 1 : 0) | (frontVehicle() ? 2 : 0);
}

Vehicle* Vehicle::trainHeadVehicle() const {
    auto* head = const_cast<Vehicle*>(this);
    const bool back = movingBackwards();
    while (Vehicle* next = back ? head->rearVehicle() : head->frontVehicle())
        head = next;
    return head;
}

Vehicle* Vehicle::nextInTrain(const Vehicle& member) const {
    return movingBackwards() ? member.frontVehicle() : member.rearVehicle();
}

Vehicle* Vehicle::drivenAfter() const {
    return movingBackwards() ? rearVehicle() : frontVehicle();
}

bool Vehicle::trainHeldByOther() const {
    auto held = [this](const Vehicle* member) {
        return member != this && (member->failures_.inFailure() || member->isPaused());
    };
    for (const Vehicle* member = frontVehicle(); member; member = member->frontVehicle())
        if (held(member))
            return true;
    for (const Vehicle* member = rearVehicle(); member; member = member->rearVehicle())
        if (held(member))
            return true;
    return false;
}

std::uint32_t Vehicle::wagonRefusal(std::int32_t row) const {
    // A member that its tractor sets as part of the train takes the value.
    if (!isCoupled() || hasVehicleFlag(isTractor) || hasVehicleFlag(trainPartsAlreadyHandled))
        return 0;
    // 8102 speed, 8647 acceleration, 9220 deceleration, 8103 direction, 9575 acceleration on or
    // off, 9770 target distance, 8534 stop and continue: only the tractor's.
    struct RowRefusal {
        std::int32_t row;
        std::uint32_t message;
    };
    static constexpr RowRefusal refusals[] = {
        {rowSpeed, 8102},     {rowAcceleration, 8647},        {rowDeceleration, 9220},
        {rowBackwards, 8103}, {rowAccelerationEnabled, 9575}, {rowTargetDistance, 9770},
        {rowStopped, 8534},
    };
    for (const RowRefusal& refusal : refusals)
        if (refusal.row == row)
            return refusal.message;
    return 0;
}

Vehicle* Vehicle::linkedVehicle(const ObjLink* link) {
    return link ? static_cast<Vehicle*>(link->getOLObject()) : nullptr;
}

void Vehicle::setWagonLink(bool inFront, Vehicle* partner) {
    ObjLink*& link = inFront ? frontWagon_ : rearWagon_;
    if (link)
        link->forgetIt();
    link = partner ? partner->getObjLink() : nullptr;
}

void Vehicle::linkWagon(Vehicle* partner, bool inFront) {
    setWagonLink(inFront, partner);
    if (partner)
        partner->setWagonLink(!inFront, this);
}

void Vehicle::checkWagonLinks() {
    auto check = [this](bool inFront) {
        const Vehicle* partner = inFront ? frontVehicle() : rearVehicle();
        if (!partner)
            return;
        const Vehicle* back = inFront ? partner->rearVehicle() : partner->frontVehicle();
        if (partner != this && back == this)
            return;
        const std::string own = trainObjectPath(this);
        const std::string other = trainObjectPath(partner);
        ResMessage::loadUtf8With2(wagonLinkDroppedMessage, MsgArg::fromString(own.c_str()),
                                  MsgArg::fromString(other.c_str()))
            .printUtf8(consolePrint);
        setWagonLink(inFront, nullptr);
    };
    check(true);
    check(false);
}

void Vehicle::breakWagonRing() {
    // Mutual links make a chain, or a ring that every walk would go round for ever.
    for (const Vehicle* member = frontVehicle(); member; member = member->frontVehicle()) {
        if (member != this)
            continue;
        const std::string own = trainObjectPath(this);
        ResMessage::loadUtf8With1(wagonRingMessage, MsgArg::fromString(own.c_str()))
            .printUtf8(consolePrint);
        Vehicle* front = frontVehicle();
        setWagonLink(true, nullptr);
        front->setWagonLink(false, nullptr);
        return;
    }
}

bool Vehicle::canHitch(Vehicle& rear, NwObj* front, TransientObject* error) {
    auto* partner = dynamic_cast<Vehicle*>(front);
    if (!partner)
        return refuseHitch(error, hitchNotVehicleMessage, front, &rear, nullptr);
    if (EventCtl* controller = rear.getEventCtl()) {
        rear.updatePosition(*controller, false);
        partner->updatePosition(*controller, false);
    }
    const PosSeg* rearFront = rear.firstSegment();
    const PosSeg* partnerRear =
        partner->firstSegment() ? partner->firstSegment()->lastOfUnit() : nullptr;
    bool touching = false;
    if (partner != &rear && rearFront && partnerRear && rearFront->element &&
        partnerRear->element) {
        const ProdElement& own = *rearFront->element;
        const double frontAt = hitchFrontCoordinate(*rearFront);
        const double rearAt = hitchRearCoordinate(*partnerRear);
        if (partnerRear->element == &own) {
            touching = trainNear(rearAt, frontAt);
        } else if (trainNear(frontAt, own.length()) && own.stationNode() &&
                   partnerRear->element->stationNode()) {
            touching =
                own.stationNode()->findSuccessorArcLeadingTo(partnerRear->element->stationNode()) &&
                !partner->hasFlag(backBeyondLine) && trainNear(rearAt, 0);
        }
    }
    // Coupled to a member of its own train elsewhere, the train would close into a ring.
    if (touching && partner != rear.frontVehicle()) {
        for (const Vehicle* member = rear.frontVehicle(); member; member = member->frontVehicle())
            touching = touching && member != partner;
        for (const Vehicle* member = rear.rearVehicle(); member; member = member->rearVehicle())
            touching = touching && member != partner;
    }
    if (!touching)
        return refuseHitch(error, hitchNotInFrontMessage, partner, &rear, &rear);
    return true;
}

Vehicle* Vehicle::hitchPartner(bool inFront, TransientObject& error) {
    const PosSeg* end = firstSegment();
    if (end && !inFront)
        end = end->lastOfUnit();
    if (!end || !end->element)
        return nullptr;
    auto fits = [&](MatToken* unit) -> Vehicle* {
        auto* vehicle = dynamic_cast<Vehicle*>(unit);
        if (!vehicle || vehicle == this)
            return nullptr;
        const bool passed =
            inFront ? canHitch(*this, vehicle, &error) : canHitch(*vehicle, this, &error);
        return passed ? vehicle : nullptr;
    };
    const ProdElement& own = *end->element;
    const double at = inFront ? hitchFrontCoordinate(*end) : hitchRearCoordinate(*end);
    Node* node = own.stationNode();
    if (node && trainNear(at, inFront ? own.length() : 0)) {
        const std::int32_t count =
            inFront ? node->successors().count() : node->predecessors().count();
        for (std::int32_t i = 0; i < count; ++i) {
            BaseNode* next = inFront ? node->successors().at(i)->getRealSuccessor(nullptr)
                                     : node->predecessors().at(i)->getRealPredecessor();
            const PE_Line* line = hitchTrackLine(next);
            const PosSeg* segment =
                line ? (inFront ? line->lastSegment() : line->firstSegment()) : nullptr;
            if (Vehicle* found = segment ? fits(segment->unit) : nullptr)
                return found;
        }
        return nullptr;
    }
    return fits(hitchUnitNextTo(*end, inFront));
}

bool Vehicle::hitchMember(bool inFront, MemberAccess& request) {
    TransientObject& result = *request.result;
    Vehicle* partner = nullptr;
    if (request.argumentCount > 0) {
        partner = dynamic_cast<Vehicle*>(request.arguments[0]->getObjectInContext());
        if (!partner) {
            const std::string own = trainObjectPath(this);
            result.setErrorIdArg(hitchPartnerNotVehicleMessage, MsgArg::fromString(own.c_str()));
            return true;
        }
        const bool passed =
            inFront ? canHitch(*this, partner, &result) : canHitch(*partner, this, &result);
        if (!passed)
            return true;
    } else {
        partner = hitchPartner(inFront, result);
        if (!partner) {
            const std::string own = trainObjectPath(this);
            if (result.getErrorNumber() == 0)
                result.setErrorIdArg(hitchNoPartnerMessage, MsgArg::fromString(own.c_str()));
            return true;
        }
    }
    if (inFront)
        couple(*partner, *this, *this);
    else
        couple(*this, *partner, *this);
    // A candidate refused before the one taken leaves no error behind.
    result.setBoolean(true);
    return true;
}

void Vehicle::couple(Vehicle& front, Vehicle& rear, Vehicle& addressed) {
    rear.linkWagon(&front, true);
    // Walking away from the partner from the addressed vehicle, the first tractor met gives way
    // where the train now has two.
    const bool addressedIsRear = &addressed == &rear;
    auto away = [addressedIsRear](const Vehicle& member) {
        return addressedIsRear ? member.rearVehicle() : member.frontVehicle();
    };
    auto toward = [addressedIsRear](const Vehicle& member) {
        return addressedIsRear ? member.frontVehicle() : member.rearVehicle();
    };
    int tractors = 0;
    Vehicle* own = nullptr;
    for (Vehicle* member = &addressed; member; member = away(*member))
        if (member->hasVehicleFlag(isTractor)) {
            ++tractors;
            if (!own)
                own = member;
        }
    for (Vehicle* member = toward(addressed); member; member = toward(*member))
        if (member->hasVehicleFlag(isTractor))
            ++tractors;
    // The wagons drive after their tractor and have no route of their own.
    for (Vehicle* member = addressed.trainHeadVehicle(); member;
         member = addressed.nextInTrain(*member))
        if (!member->hasVehicleFlag(isTractor))
            member->clearRoute();
    if (tractors > 1 && own) {
        own->furtherOwn_ |= ownIsTractor;
        own->vflags_ &= ~isTractor;
        own->clearRoute();
        if (own->element() && !own->hasFlag(waiting) && !own->hasFlag(bmpd))
            own->showStateIcon(MatCarrier::operationalIcon);
    }
    if (Vehicle* pulling = addressed.tractor()) {
        pulling->copyTractorMotion();
        pulling->setTrainDirection(pulling->hasVehicleFlag(backwards));
    } else {
        addressed.setTrainSpeed(addressed.getEventCtl(), 0);
        addressed.setTrainDirection(addressed.hasVehicleFlag(backwards));
        addressed.setTrainAcceleration(addressed.hasVehicleFlag(accEnabled),
                                       addressed.acceleration_, addressed.braking_);
    }
    addressed.handDistanceToHead();
}

void Vehicle::handDistanceToHead() {
    // A member behind the head measures no more: below its distance when coupled, it would
    // stay so for good.
    for (Vehicle* member = trainHeadVehicle(); member; member = nextInTrain(*member)) {
        if (member->isTrainHead() || !member->hasVehicleFlag(distanceIsBelow))
            continue;
        member->vflags_ &= ~distanceIsBelow;
        member->setDistanceObject(nullptr);
        member->notifyRow(rowDistanceIsBelowLimit);
    }
    replanDistance();
}

bool Vehicle::unhitch(bool inFront) {
    Vehicle* partner = inFront ? frontVehicle() : rearVehicle();
    if (!partner)
        return false;
    setWagonLink(inFront, nullptr);
    partner->setWagonLink(!inFront, nullptr);
    // The part that keeps this vehicle is searched from it away from the cut.
    Vehicle* pulling = nullptr;
    for (Vehicle* member = this; member && !pulling;
         member = inFront ? member->rearVehicle() : member->frontVehicle())
        if (member->hasVehicleFlag(isTractor))
            pulling = member;
    Vehicle* standing = pulling ? partner : this;
    EventCtl* controller = getEventCtl();
    // Each restarts at its new speed on its own, from the head of the part: a member plans
    // against the one in front of it, which has its new speed already.
    standing->forEachMember(
        [&](Vehicle& member) { member.asTrainPart([&] { member.setSpeed(controller, 0); }); });
    return true;
}

void Vehicle::setTrainSpeed(EventCtl* controller, double value) {
    if (!isCoupled()) {
        setSpeed(controller, value);
        return;
    }
    if (controller)
        updateTrainPositions(*controller);
    // Each member restarts at its new speed on its own, this one too.
    asTrainPart([&] {
        forEachMember([&](Vehicle& member) {
            if (&member != this)
                member.vflags_ |= ownSpeed;
            if (member.speed_ != value)
                member.setSpeed(controller, value);
        });
    });
}

void Vehicle::copyTractorMotion() {
    EventCtl* controller = getEventCtl();
    if (controller)
        updateTrainPositions(*controller);
    forEachMember([&](Vehicle& member) {
        if (&member == this)
            return;
        if (controller)
            member.setMotion(currentSpeed(), currentAcceleration(), lastUpdate());
        member.setFlag(userStopped, hasFlag(userStopped));
        member.speed_ = speed_;
        member.currentFinalspeed_ = currentFinalspeed_;
        member.vflags_ = (member.vflags_ & ~accEnabled) | (vflags_ & accEnabled);
        member.setUsesAcceleration(usesAcceleration());
        member.acceleration_ = acceleration_;
        member.braking_ = braking_;
        member.vflags_ |= ownSpeed | ownAccEnabled | ownAcceleration | ownBraking;
    });
}

void Vehicle::setTrainDirection(bool on) {
    EventCtl* controller = getEventCtl();
    if (!isCoupled()) {
        setBackwards(on);
        return;
    }
    // From the end that leads in the new direction to the other.
    Vehicle* first = this;
    while (Vehicle* next = on ? first->rearVehicle() : first->frontVehicle())
        first = next;
    for (Vehicle* member = first; member;
         member = on ? member->frontVehicle() : member->rearVehicle()) {
        const bool guarded = member != this;
        if (guarded)
            member->vflags_ |= trainPartsAlreadyHandled | ownBackwards;
        member->setBackwards(on);
        if (guarded)
            member->vflags_ &= ~trainPartsAlreadyHandled;
    }
    if (controller && onTrack() && !hasFlag(userStopped) &&
        !(usesAcceleration() && hasFlag(stopped)))
        restartMoving(*controller, true);
}

void Vehicle::setTrainAcceleration(bool on, double acceleration, double braking) {
    forEachMember([&](Vehicle& member) {
        if (&member != this)
            member.vflags_ |= ownAccEnabled | ownAcceleration | ownBraking;
        member.setAccelerationEnabled(on);
        member.setAcceleration(acceleration);
        member.setBraking(braking);
    });
}

bool Vehicle::offersTuggerTrain(const NwObj* contextObject) {
    const auto* vehicle = dynamic_cast<const Vehicle*>(contextObject);
    const NwObj* station = vehicle ? vehicle->stationNode() : nullptr;
    const auto* frame = dynamic_cast<const Network*>(station ? station->location() : nullptr);
    if (!frame)
        return false;
    for (std::int32_t i = 0; i < frame->childCount(); ++i) {
        const NwObj* child = frame->childAt(i);
        if (child->hasFlag(NwObj::flagSelected) && child->isKindOf(Node::Class()))
            return false;
    }
    SelectedVehiclesVisitor selected;
    selected.visit(*frame);
    return selected.vehicles().size() == 2;
}

void Vehicle::executeCommand(ObjCommand& command) {
    if (command.kind != createTuggerTrainCommand) {
        MatToken::executeCommand(command);
        return;
    }
    NwObj* station = stationNode();
    auto* frame = dynamic_cast<Network*>(station ? station->location() : nullptr);
    if (!frame)
        return;
    SelectedVehiclesVisitor selected;
    selected.visit(*frame);
    if (selected.vehicles().size() >= 2)
        createTuggerTrain(*selected.vehicles()[0], *selected.vehicles()[1], *this);
}

template <class Own> void Vehicle::haltTrain(EventCtl& controller, bool letCloseUp, Own own) {
    // Each stands where it has come to: every position first, before any motion changes.
    updateTrainPositions(controller);
    vflags_ |= trainPartsAlreadyHandled;
    // A member off the tracks, as in a station, goes on with its own work there.
    forEachMember([&](Vehicle& member) {
        if (&member == this)
            own();
        else if (member.onTrack())
            member.haltEvenAtRest(controller, letCloseUp);
    });
    vflags_ &= ~trainPartsAlreadyHandled;
}

void Vehicle::updateTrainPositions(EventCtl& controller) {
    forEachMember([&](Vehicle& member) { member.updatePosition(controller, false); });
}

void Vehicle::halt(EventCtl& controller, bool letCloseUp) {
    if (!isCoupled() || hasVehicleFlag(trainPartsAlreadyHandled)) {
        haltEvenAtRest(controller, letCloseUp);
        return;
    }
    haltTrain(controller, letCloseUp, [&] { haltEvenAtRest(controller, letCloseUp); });
}

void Vehicle::exitHandling(EventCtl& controller, TolvaneObject* destination, bool withoutPosition) {
    if (!isCoupled() || hasVehicleFlag(trainPartsAlreadyHandled)) {
        MatToken::exitHandling(controller, destination, withoutPosition);
        return;
    }
    // The members in front of it stand before it waits; its own halt inside lets the units behind
    // close up when it is the last member.
    haltTrain(controller, true,
              [&] { MatToken::exitHandling(controller, destination, withoutPosition); });
}

void Vehicle::setUserStopped(bool on) {
    if (!isCoupled() || hasVehicleFlag(trainPartsAlreadyHandled)) {
        MatToken::setUserStopped(on);
        return;
    }
    forEachMember([&](Vehicle& member) { member.MatToken::setUserStopped(on); });
}

bool Vehicle::trainBeingHandled() const {
    for (const Vehicle* member = this; member; member = member->frontVehicle())
        if (member->hasVehicleFlag(trainPartsAlreadyHandled))
            return true;
    for (const Vehicle* member = rearVehicle(); member; member = member->rearVehicle())
        if (member->hasVehicleFlag(trainPartsAlreadyHandled))
            return true;
    return false;
}

void Vehicle::restartMoving(EventCtl& controller, bool wakeBehind) {
    // A member woken while an operation goes over its train, by a member in front of it that
    // halts or restarts, restarts only itself: the operation reaches the others.
    if (!isCoupled() || trainBeingHandled()) {
        MatToken::restartMoving(controller, wakeBehind);
        return;
    }
    // Each drives on from where it has come to: a member's new motion counts from now.
    updateTrainPositions(controller);
    // A member off the tracks, as in a station, goes on with its own work there.
    forEachMember([&](Vehicle& member) {
        if (&member == this || member.onTrack())
            member.MatToken::restartMoving(controller, wakeBehind);
    });
}

void Vehicle::restartTrain(EventCtl& controller) {
    // A pause that ends during the member's own failure, or a failure during its pause, leaves
    // the train standing.
    if (trainHeldByOther() || isPaused() || failures_.inFailure())
        return;
    forEachMember([&](Vehicle& member) { member.currentFinalspeed_ = speed_; });
    restartMoving(controller, true);
}

void Vehicle::startMove(EventCtl* controller, ProdElement* sender, bool first) {
    if (!controller || !isCoupled() || hasVehicleFlag(trainPartsAlreadyHandled) || !onTrack()) {
        MatToken::startMove(controller, sender, first);
        return;
    }
    bool behind = false;
    forEachMember([&](Vehicle& member) {
        if (&member != this) {
            // The request to let the units behind move up is the last member's to pass on.
            if (member.onTrack())
                member.restartMoving(*controller, behind);
            return;
        }
        behind = true;
        MatToken::restartMoving(*controller, false);
        MatToken::startMove(controller, sender, first);
    });
}

void Vehicle::trainStopReached(EventCtl& controller) {
    Vehicle* pulling = tractor();
    const bool wanted = (pulling ? *pulling : *this).hasVehicleFlag(backwards);
    forEachMember([&](Vehicle& member) {
        if (!member.onTrack())
            return;
        member.updatePosition(controller, false);
        const bool turns = member.movingBackwards() != wanted;
        member.setDirection(controller, wanted);
        if (turns)
            member.noteSensorPositions();
        member.setFlag(bmpd, false);
        member.notifyObservers((MatToken::classNumber << 16) + MatTokenMember::collided);
        member.showStateIcon(MatCarrier::operationalIcon);
        member.cancelPendingEvent(controller);
    });
    if (pulling && pulling->routeSize() > 0)
        pulling->computeRoute();
    forEachMember([&](Vehicle& member) {
        if (!member.onTrack())
            return;
        member.MatToken::restartMoving(controller, true);
        member.speedReached();
    });
}

std::uint32_t Vehicle::createTuggerTrain(Vehicle& first, Vehicle& second, Vehicle& addressed) {
    if (!first.element() || first.element() != second.element()) {
        ResMessage::loadUtf8(trainNotOnOneTrackMessage).showErrorUtf8();
        return trainNotOnOneTrackMessage;
    }
    auto frontAt = [](const Vehicle& vehicle) {
        const PosSeg* leading = vehicle.leadingSegment();
        return leading ? leading->pos : 0.0;
    };
    Vehicle& front = frontAt(first) > frontAt(second) ? first : second;
    Vehicle& start = &front == &first ? second : first;
    // From the start towards the front vehicle, each touching the one before.
    std::vector<Vehicle*> chain{&start};
    Vehicle* tractorMet = nullptr;
    auto meetTractor = [&](Vehicle& vehicle) {
        if (!vehicle.hasVehicleFlag(isTractor))
            return true;
        if (tractorMet && tractorMet != &vehicle)
            return false;
        tractorMet = &vehicle;
        return true;
    };
    for (Vehicle* current = &start;;) {
        const PosSeg* end = current->firstSegment();
        MatToken* ahead = end ? hitchUnitNextTo(*end, true) : nullptr;
        if (!ahead)
            return 0;
        TransientObject refusal;
        if (!canHitch(*current, ahead, &refusal)) {
            // The box shows the refusal with the names in it.
            showMessageText(refusal.getErrorText(), refusal.getErrorNumber());
            return refusal.getErrorNumber();
        }
        if (!meetTractor(*current)) {
            ResMessage::loadUtf8(trainTwoTractorsMessage).showErrorUtf8();
            return trainTwoTractorsMessage;
        }
        current = static_cast<Vehicle*>(ahead);
        chain.push_back(current);
        if (current == &front) {
            if (!meetTractor(front)) {
                ResMessage::loadUtf8(trainTwoTractorsMessage).showErrorUtf8();
                return trainTwoTractorsMessage;
            }
            break;
        }
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->linkWagon(chain[i + 1], true);
    if (tractorMet) {
        tractorMet->copyTractorMotion();
        tractorMet->setTrainDirection(tractorMet->hasVehicleFlag(backwards));
    } else {
        addressed.setTrainSpeed(addressed.getEventCtl(), 0);
        addressed.setTrainDirection(false);
        addressed.setTrainAcceleration(false, 1, 1);
    }
    start.handDistanceToHead();
    return 0;
}

void Vehicle::setIsTractor(bool on) {
    if (on == hasVehicleFlag(isTractor))
        return;
    vflags_ = on ? vflags_ | isTractor : vflags_ & ~isTractor;
    // The vehicle's own picture shows a tractor as such.
    if (element() && !hasFlag(waiting) && !hasFlag(bmpd))
        showStateIcon(MatCarrier::operationalIcon);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->furtherOwn_ & ownIsTractor))
            derived->setIsTractor(on);
    if (!isCoupled())
        return;
    if (on) {
        // The train keeps one tractor: the first other one from its front end gives way.
        Vehicle* member = this;
        while (member->frontVehicle())
            member = member->frontVehicle();
        for (; member; member = member->rearVehicle())
            if (member != this && member->hasVehicleFlag(isTractor)) {
                member->furtherOwn_ |= ownIsTractor;
                member->vflags_ &= ~isTractor;
                if (member->element() && !member->hasFlag(waiting) && !member->hasFlag(bmpd))
                    member->showStateIcon(MatCarrier::operationalIcon);
                break;
            }
    } else if (!trainNear(currentSpeed(), 0)) {
        // Without its tractor the train stands.
        setTrainSpeed(getEventCtl(), 0);
    }
    clearRoute();
    if (on && hasVehicleFlag(autoRouting))
        computeRoute();
}
