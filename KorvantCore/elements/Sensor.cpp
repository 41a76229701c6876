/*
 * Gives a position on a line element its behaviour: it tells a reserving client and a control
 * method when a unit passes, keeps its mark in the 3D view, and serves scripts and model files.
 * Each setting that can be inherited has an own flag; without it the value follows origin_, and
 * control_ or destination_ merely points at the origin's path. A change through writeMember goes
 * to the 3D view where the mark moves, then to the owning list and to the paired sensor on the
 * other lane. Loading reads keys, relocates links, and then afterLoad first settles own settings
 * and later inherits the rest.
 */
#include "KorvantCore/elements/Sensor.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorClient.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

XQHRuntimeClass Sensor::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "Sensor",
                                             sizeof(Sensor)};
std::int32_t Sensor::classNumber = 0;

namespace SensorMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(Sensor::rowId, "Id", both, dtInteger),
    member(Sensor::rowOrigin, "Origin", english, dtObject).expert(),
    member(Sensor::rowOrigin, "Ursprung", german, dtObject).expert(),
    member(Sensor::rowPosition, "Position", both, dtReal).writable().in(categorySimulation),
    member(Sensor::rowPositionType, "PositionType", english, dtString).writable().expert().in(categorySimulation),
    member(Sensor::rowPositionType, "Positionstyp", german, dtString).writable().expert().in(categorySimulation),
    member(Sensor::rowCtrl, "Ctrl", english, dtMethod).writable().expert().in(categoryControls),
    member(Sensor::rowCtrl, "Steuerung", german, dtMethod).writable().expert().in(categoryControls),
    member(Sensor::rowDestination, "Destination", english, dtPath).writable().in(categorySimulation),
    member(Sensor::rowDestination, "Ziel", german, dtPath).writable().in(categorySimulation),
    member(Sensor::rowFront, "Front", english, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowFront, "Bug", german, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowRear, "Rear", english, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowRear, "Heck", german, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowLightBarrierMode, "LightBarrierMode", english, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowLightBarrierMode, "Lichtschrankenmodus", german, dtBoolean).writable().in(categorySimulation),
    member(Sensor::rowActivate, "Activate", english, dtString).writable().in(categorySimulation),
    member(Sensor::rowActivate, "Aktiviere", german, dtString).writable().in(categorySimulation),
    member(Sensor::rowLanes, "Lanes", english, dtString).writable().expert(),
    member(Sensor::rowLanes, "Spuren", german, dtString).writable().expert(),
    endOfRows(Sensor::members),
};
// clang-format on
} // namespace SensorMember

// A member has one row per language, or one row for both, and the rows of one member share an id.
// The English and the German name therefore reach the same case in readMember and writeMember; a
// new member needs its rows here and its cases there.
constinit MemberTable Sensor::members("Sensor", SensorMember::rows);

namespace SensorKeyword {
using Core = SensorCore<Sensor, SensorList>;
// Numbering starts at firstOwnKey so that these ids stay apart from the keys shared through
// SensorCore, such as positionKey, which readKey handles in the same switch.
enum Id : std::int32_t {
    relatedObject = Core::firstOwnKey,
    atBegin,
    atEnd,
    ifDestination,
    destination,
    bothLanes,
    photoSensor,
};
// The spelling here is what the reader recognises and must match the text that writeTo and
// flagKeys use, or a saved setting would not be found again.
constinit const KeywordRow rows[] = {
    {Core::selfKey, "this"},
    {Core::originKey, "origin"},
    {Core::idKey, "id"},
    {Core::positionKey, "position"},
    {Core::ctrlKey, "ctrl"},
    {relatedObject, "relatedObject"},
    {atBegin, "atBegin"},
    {atEnd, "atEnd"},
    {ifDestination, "ifDestination"},
    {destination, "destination"},
    {bothLanes, "bothLanes"},
    {photoSensor, "photoSensor"},
    {0, nullptr},
};

// The boolean settings read and written alike.
constexpr SensorSwitchKey flagKeys[] = {
    {atBegin, "atBegin", Sensor::front, Sensor::ownFront},
    {atEnd, "atEnd", Sensor::rear, Sensor::ownRear},
    {ifDestination, "ifDestination", Sensor::ifDestination, Sensor::ownActivate},
};
} // namespace SensorKeyword

constinit KeywordTable Sensor::keywords("Sensor", SensorKeyword::rows);

// Construction

Sensor::Sensor(SensorList* owner) : SensorCore(owner, front) {}

// The base is built first, so its flags can be tested in the body. Copying the pointer is right
// for an inherited path, which stays shared with the origin; an own path is duplicated, since both
// destructors would otherwise destroy the same one.
Sensor::Sensor(SensorList* owner, const Sensor& source, int mode)
    : SensorCore(owner, source, mode), destination_(source.destination_) {
    if (hasFlag(ownDestination) && destination_)
        destination_ = PathVar::createCopy(*destination_);
}

Sensor* Sensor::readNew(ObjFileReader& reader, SensorList* owner) {
    return readBlock(reader, owner, front);
}

// A key found in the file also marks its setting as own, because writeTo writes position,
// destination and photoSensor only when their own flags are set. The lane pair has no own flag and
// is stored as a plain bit.
void Sensor::readKey(std::int32_t key, ObjFileReader& reader) {
    switch (key) {
    case SensorKeyword::relatedObject:
        // Robots bind themselves again when a run starts.
        reader.readHex64();
        break;
    case positionKey: {
        char suffix = 0;
        // The suffix carries the position type: "0.25r" is a quarter of the line's length, while a
        // number with another suffix, such as the l that writeTo uses, is a length from the start.
        const double value = reader.readDoubleWithSuffix(suffix);
        // A damaged number puts the sensor at the entrance rather than nowhere.
        position_ = std::isfinite(value) ? value : 0;
        setFlag(relative, suffix == 'r' || suffix == 'R');
        setFlag(ownPosition, true);
        break;
    }
    case SensorKeyword::destination:
        // A block that names the destination twice keeps the later path; the earlier one is given
        // up before the pointer is overwritten.
        PathVar::destroy(destination_);
        destination_ = PathVar::readNew(reader);
        setFlag(ownDestination, true);
        break;
    case SensorKeyword::bothLanes:
        setFlag(bothLanes, reader.readBool());
        break;
    case SensorKeyword::photoSensor:
        setFlag(lightBarrier, reader.readBool());
        setFlag(ownLightBarrier, true);
        break;
    // The remaining switches go through flagKeys, where each entry pairs the setting's bit with
    // the own flag that belongs to it.
    default:
        readSwitch(SensorKeyword::flagKeys, key, reader);
        break;
    }
}

// An editor still open on this sensor is closed while the sensor is whole, and the list drops its
// pointer before the memory goes. The destination is destroyed only when own, since an inherited
// one belongs to the origin and is still in use there.
Sensor::~Sensor() {
    SensorEditor::closeFor(*this);
    if (owner_)
        owner_->remove(this);
    if (hasFlag(ownDestination))
        PathVar::destroy(destination_);
}

const XQHRuntimeClass* Sensor::getClass() const {
    return &myXQHRuntimeClass;
}

// The base size is taken out and replaced by the full size of Sensor, so the base part is not
// counted twice. An inherited destination is left out because it is counted with the sensor that
// owns it.
std::size_t Sensor::memUsage() const {
    std::size_t bytes =
        TolvaneObject::memUsage() - sizeof(TolvaneObject) + sizeof(Sensor) + ownControlBytes();
    if (hasFlag(ownDestination) && destination_)
        bytes += sizeof(PathVar) + destination_->contentSize();
    return bytes;
}

// Where it stands

PE_Line* Sensor::line() const {
    return owner_ ? &owner_->line() : nullptr;
}

Node* Sensor::stationNode() const {
    PE_Line* element = line();
    return element ? element->stationNode() : nullptr;
}

// A relative position is a fraction of the line's length: 0.25 on a line of 12 gives 3. Without a
// line a relative position comes out as 0, while a length is returned as stored.
double Sensor::absolutePosition() const {
    const PE_Line* element = line();
    return hasFlag(relative) ? position_ * (element ? element->length() : 0) : position_;
}

bool Sensor::isOutOfRange() const {
    const PE_Line* element = line();
    const double bound = hasFlag(relative) ? 1 : (element ? element->length() : 0);
    // The test is written as a negation so that a position that is not a number counts as out of
    // range too, since both comparisons are then false. Both ends of the line are still in range.
    return !(position_ >= 0 && position_ <= bound);
}

// Stores the value as given, without limiting it to the line, and makes it own. The 3D view, the
// list and the twin are not told here; moveBy and writeMember do that afterwards.
void Sensor::setPosition(double position, bool isRelative) {
    position_ = position;
    setFlag(relative, isRelative);
    setFlag(ownPosition, true);
}

void Sensor::moveBy(double distance) {
    const PE_Line* element = line();
    // A negative length is raised to 0 because std::clamp requires its lower bound not to exceed
    // the upper one.
    const double length = element ? std::max(element->length(), 0.0) : 0;
    // The distance counts in the direction of the first lane, so on the second lane it is
    // subtracted. A relative position of 0.5 on a line of 20 is 10; moved by 4 it becomes 14,
    // stored as 0.7, and on the second lane 6, stored as 0.3.
    const double moved =
        std::clamp(absolutePosition() + (isOnSecondLane() ? -distance : distance), 0.0, length);
    if (hasFlag(relative))
        setPosition(length > 0 ? moved / length : 0, true);
    else
        setPosition(moved, false);
    // The twin is mirrored last, since it computes its place from the position just stored here.
    notify3dMove();
    refreshList();
    mirrorToTwin();
}

// The counterpart is the sensor with the same id in the other lane's list, so the two halves of a
// pair must keep equal ids. The answer is null without an owner, without a second lane or when
// that id is not there.
Sensor* Sensor::twin() const {
    SensorList* other = owner_ ? owner_->otherLaneList() : nullptr;
    return other ? other->findId(id_) : nullptr;
}

bool Sensor::isOnSecondLane() const {
    return owner_ && owner_->isOnSecondLane();
}

// The values are 1 for the first lane, 2 for the second and 3 for both. They are also the numbers
// that laneNames uses, so readMember and changeLanes depend on them.
std::int32_t Sensor::lanes() const {
    if (hasFlag(bothLanes))
        return 3;
    return isOnSecondLane() ? 2 : 1;
}

// The lanes are measured from opposite ends, so a length is counted back from the twin's far end
// and then scaled to this line. A twin at 3 on a length of 10 gives 7, and on an own line of 20
// this becomes 14. This sensor's own relative flag chooses the formula, so it must already agree
// with the twin's.
void Sensor::mirrorFrom(const Sensor& twin) {
    const PE_Line* twinLine = twin.line();
    const PE_Line* ownLine = line();
    const double twinLength = twinLine ? twinLine->length() : 0;
    const double length = ownLine ? ownLine->length() : 0;
    double mirrored = hasFlag(relative) ? 1 - twin.position_ : twinLength - twin.position_;
    if (twinLength != length && twinLength != 0)
        mirrored *= length / twinLength;
    position_ = mirrored;
}

void Sensor::mirrorToTwin() {
    Sensor* partner = pairedTwin();
    if (!partner)
        return;
    // The position type is copied before mirrorFrom runs, because mirrorFrom reads it from the
    // partner to decide how to turn the number round.
    partner->setFlag(relative, hasFlag(relative));
    partner->setFlag(ownPosition, true);
    partner->mirrorFrom(*this);
    partner->refreshList();
}

namespace {

// The 3D view when it runs and shows the station.
Vantrix3dAPI* viewShowing(Node* node) {
    Vantrix3dAPI* view = Vantrix3dAPI::installed();
    return view && node && view->has3DObject(node) ? view : nullptr;
}

// Outside a run, or while a method changes the model, the view shows the change at once.
bool updateNow() {
    return !EventCtl::active() || Interpreter::currentFrame();
}

} // namespace

// Code 0 stands for an element that is not a two-way track, or for a pair seen from the first
// lane. Single sensors get 1 or 2, and left-hand traffic swaps the two: the first lane is 1 with
// right-hand traffic and 2 with left-hand traffic.
int Sensor::laneCode3d() const {
    const Node* node = stationNode();
    if (!node || !node->isKindOf(Nw2Way::Class()))
        return 0;
    const bool leftHand = static_cast<const Nw2Way*>(node)->leftHandTraffic();
    if (isOnSecondLane())
        return leftHand ? 1 : 2;
    if (hasFlag(bothLanes))
        return 0;
    return leftHand ? 2 : 1;
}

// The view measures both lanes from the start of the first one, so a sensor at 3 on the second
// lane of a line of 10 is shown at 7.
double Sensor::position3d() const {
    const PE_Line* element = line();
    const double absolute = absolutePosition();
    return isOnSecondLane() && element ? element->length() - absolute : absolute;
}

void Sensor::notify3dCreate() const {
    Node* node = stationNode();
    // The half of a pair on the second lane stays silent, because the half on the first lane
    // already shows one mark for both. The move and delete notices follow the same rule, so a mark
    // is not handled twice.
    if (Vantrix3dAPI* view = viewShowing(node); view && !(hasFlag(bothLanes) && isOnSecondLane()))
        view->createSensor(node, id_, laneCode3d(), position3d(), updateNow());
}

void Sensor::notify3dMove() const {
    Node* node = stationNode();
    if (Vantrix3dAPI* view = viewShowing(node); view && !(hasFlag(bothLanes) && isOnSecondLane()))
        view->moveSensor(node, id_, laneCode3d(), position3d(), updateNow());
}

void Sensor::notify3dDelete() const {
    Node* node = stationNode();
    if (Vantrix3dAPI* view = viewShowing(node); view && !(hasFlag(bothLanes) && isOnSecondLane()))
        view->deleteSensor(node, id_, laneCode3d(), updateNow());
}

// Expects the bothLanes flag to hold the new state already, since laneCode3d reads it when the
// single mark is drawn.
void Sensor::notify3dLanes(bool pair) const {
    Node* node = stationNode();
    Vantrix3dAPI* view = viewShowing(node);
    if (!view)
        return;
    const bool now = updateNow();
    if (pair) {
        // The single mark goes; lane A shows the pair.
        const bool leftHand =
            node->isKindOf(Nw2Way::Class()) && static_cast<const Nw2Way*>(node)->leftHandTraffic();
        // This is the lane code the sensor had while it was single. laneCode3d can't supply it
        // here, because for a pair it answers 0 on the first lane.
        const int single = isOnSecondLane() == leftHand ? 1 : 2;
        view->deleteSensor(node, id_, single, now);
        if (!isOnSecondLane())
            view->createSensor(node, id_, 0, position3d(), now);
        return;
    }
    // The pair's mark with code 0 is removed before the sensor is drawn again on its own lane.
    view->deleteSensor(node, id_, 0, now);
    view->createSensor(node, id_, laneCode3d(), position3d(), now);
}

// A void value leaves the present destination untouched. Otherwise a new path replaces the old
// one, which is destroyed only if own, and the destination switch goes on with it, so that both
// are the sensor's own from now on.
void Sensor::setDestination(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindVoid)
        return;
    if (hasFlag(ownDestination))
        PathVar::destroy(destination_);
    destination_ = PathVar::create();
    destination_->assignValue(value);
    flags_ |= ifDestination | ownDestination | ownActivate;
}

// Gives a setting back to the origin; without an origin there is nothing to inherit and the call
// does nothing. Own paths are released here, but the origin's value arrives only with the next
// inheritFromOrigin, and until then a path given up is null.
void Sensor::inheritSetting(Flag own) {
    if (!origin_)
        return;
    if (own == ownControl && hasFlag(ownControl)) {
        PathVar::destroy(control_);
        control_ = nullptr;
    }
    if (own == ownDestination)
        dropOwnDestination();
    setFlag(own, false);
}

// The pointer is cleared whether or not the path was own; the own flag is left for the caller to
// change.
void Sensor::dropOwnDestination() {
    if (hasFlag(ownDestination))
        PathVar::destroy(destination_);
    destination_ = nullptr;
}

void Sensor::refreshList() {
    if (owner_)
        owner_->refresh();
}

// Copies the settings a pair has in common: destination switch, light-barrier mode, destination
// and control. The position is not among them, as it has to be mirrored and goes through
// mirrorToTwin.
void Sensor::propagateToTwin() {
    refreshList();
    Sensor* partner = pairedTwin();
    if (!partner)
        return;
    for (const auto& [bit, own] :
         {std::pair{ifDestination, ownActivate}, std::pair{lightBarrier, ownLightBarrier}}) {
        partner->setFlag(bit, hasFlag(bit));
        partner->setFlag(own, hasFlag(own));
    }
    // A partner that does not own its destination may be pointing at its origin's path. Clearing
    // the pointer first keeps the replacement below from destroying a path that belongs to another
    // sensor.
    if (hasFlag(ownDestination) != partner->hasFlag(ownDestination)) {
        if (partner->hasFlag(ownDestination))
            PathVar::destroy(partner->destination_);
        partner->destination_ = nullptr;
        partner->setFlag(ownDestination, true);
    }
    if (hasFlag(ownDestination)) {
        PathVar::destroy(partner->destination_);
        partner->destination_ = destination_ ? PathVar::createCopy(*destination_) : nullptr;
    }
    // The partner gets a path object of its own before the assignment below, which would otherwise
    // write through a shared pointer and change the control of the partner's origin.
    if (hasFlag(ownControl) != partner->hasFlag(ownControl)) {
        if (partner->hasFlag(ownControl))
            PathVar::destroy(partner->control_);
        partner->control_ = PathVar::create();
        partner->setFlag(ownControl, true);
    }
    if (hasFlag(ownControl)) {
        if (!partner->control_)
            partner->control_ = PathVar::create();
        *partner->control_ = control_ ? *control_ : PathVar();
    }
    partner->refreshList();
}

// Expects a choice that differs from lanes() and a sensor without an origin, both of which
// writeMember checks. A single sensor first gets a mirrored partner on the other lane; if one lane
// is chosen, the half on the other lane is then deleted. Going from lane 1 to lane 2 thus creates
// the new sensor and deletes this one.
void Sensor::changeLanes(std::int32_t lanes, SensorList& other) {
    // The list is remembered because this sensor may be gone by the time its list is refreshed.
    SensorList* own = owner_;
    const bool pair = lanes == 3;
    const bool wasPair = hasFlag(bothLanes);
    Sensor* partner = twin();
    setFlag(bothLanes, pair);
    if (wasPair != pair)
        notify3dLanes(pair);
    if (partner) {
        partner->setFlag(bothLanes, pair);
        partner->notify3dLanes(pair);
    }
    if (!wasPair) {
        partner = new Sensor(&other, *this, NwObj::modeNewClass);
        partner->mirrorFrom(*this);
        other.add(partner);
        partner->notify3dMove();
    }
    if (!pair) {
        // The half on the lane not chosen goes, which may be this sensor.
        const bool stays = (lanes == 2) == isOnSecondLane();
        // From here on no member may be touched: with lanes at 2 and this sensor on the first
        // lane, stays is false and the sensor deletes itself.
        delete (stays ? partner : this);
    }
    own->refresh();
    other.refresh();
}

// Firing

bool Sensor::reserveFor(SensorClient& client) {
    // One client holds the sensor at a time. The holder may reserve again and gets true, while
    // another client is refused until the holder releases it.
    if (reservation_ && reservation_ != &client)
        return false;
    reservation_ = &client;
    return true;
}

void Sensor::release(const SensorClient& client) {
    // A release by a client that does not hold the sensor changes nothing, so a late call can't
    // take the reservation from its present holder.
    if (reservation_ == &client)
        reservation_ = nullptr;
}

void Sensor::fire(MatToken* unit, bool atFront) {
    // Nothing fires while a deletion is under way, nor for a sensor without a station, since both
    // the client and the control need the node.
    if (TolvaneObject::deletionRoot())
        return;
    Node* node = stationNode();
    if (!node)
        return;
    if (reservation_)
        reservation_->sensorTriggered(*node, id_, atFront, unit);
    // The control path is resolved from this sensor's own station even when the path is inherited.
    // The method is queued rather than called here, so it runs after the reserving client has been
    // told.
    MethodCore* method =
        control_ ? ControlMethod::resolve(*control_, sensorControlKind, *node) : nullptr;
    if (method)
        Interpreter::queueCallWithArgs(
            *method, node, unit, ControlMethod::sensorArguments(*method, id_, atFront).view());
}

std::string Sensor::tooltipText() const {
    TransientObject length;
    length.setLength(absolutePosition());
    char position[80];
    length.printWithUnit(position, sizeof position, stationNode());
    std::string flagsText;
    if (hasFlag(lightBarrier))
        flagsText = std::string(ResMessage::loadUtf8(lightBarrierText).formatUtf8()) + ": ";
    if (hasFlag(front))
        flagsText += ResMessage::loadUtf8(frontText).formatUtf8();
    if (hasFlag(rear)) {
        if (hasFlag(front))
            flagsText += ", ";
        flagsText += ResMessage::loadUtf8(rearText).formatUtf8();
    }
    const std::string positionLine =
        ResMessage::loadUtf8With2(tooltipPositionMessage, MsgArg::fromString(position),
                                  MsgArg::fromString(flagsText.c_str()))
            .formatUtf8();
    std::string destinationLine;
    if (hasFlag(ifDestination)) {
        Node* node = stationNode();
        // The path is looked up from the frame or folder of the station; if it leads nowhere, the
        // line still appears, with an empty name.
        NwObj* target =
            destination_ && node ? destination_->resolveObject(node->getFrameOrFolder()) : nullptr;
        const std::string name = target ? target->getName() : std::string{};
        destinationLine =
            ResMessage::loadUtf8With1(tooltipDestinationMessage, MsgArg::fromString(name.c_str()))
                .formatUtf8();
    }
    Node* node = stationNode();
    MethodCore* method =
        control_ && node ? control_->resolveMethod(node->getFrameOrFolder(), node) : nullptr;
    // A control that does not resolve to a method is shown as "void", just like a missing one.
    const std::string controlPath =
        method && control_ ? control_->getPath().value_or("void") : std::string("void");
    return ResMessage::loadUtf8With4(
               tooltipMessage, MsgArg::fromInt(id_), MsgArg::fromString(positionLine.c_str()),
               MsgArg::fromString(destinationLine.c_str()), MsgArg::fromString(controlPath.c_str()))
        .formatUtf8();
}

// Inheritance

void Sensor::inheritFromOrigin(bool reading) {
    // Takes over each setting not marked as own. Paths are shared by pointer, not copied, so the
    // own flags alone tell whether this sensor may destroy or change them.
    if (!origin_)
        return;
    const Sensor& from = *origin_;
    // The lane pair has no own flag, so a sensor with an origin follows it in this without
    // exception.
    if (hasFlag(bothLanes) != from.hasFlag(bothLanes)) {
        setFlag(bothLanes, from.hasFlag(bothLanes));
        notify3dLanes(hasFlag(bothLanes));
    }
    if (!hasFlag(ownPosition)) {
        if (position_ != from.position_ || hasFlag(relative) != from.hasFlag(relative)) {
            position_ = from.position_;
            setFlag(relative, from.hasFlag(relative));
            notify3dMove();
        }
        // Only the first lane's half passes the new position on, so the two halves do not mirror
        // each other in turn. While a model is read nothing is mirrored from here.
        if (!reading && !isOnSecondLane())
            mirrorToTwin();
    }
    if (!hasFlag(ownControl))
        control_ = from.control_;
    if (!hasFlag(ownDestination))
        destination_ = from.destination_;
    static constexpr std::pair<Flag, Flag> inherited[] = {{front, ownFront},
                                                          {rear, ownRear},
                                                          {ifDestination, ownActivate},
                                                          {lightBarrier, ownLightBarrier}};
    for (const auto& [bit, own] : inherited)
        if (!hasFlag(own))
            setFlag(bit, from.hasFlag(bit));
}

void Sensor::takeSettingsOf(const Sensor& other) {
    if (position_ != other.position_) {
        position_ = other.position_;
        setFlag(ownPosition, true);
    }
    static constexpr std::pair<Flag, Flag> switches[] = {
        {front, ownFront}, {rear, ownRear}, {lightBarrier, ownLightBarrier}};
    // A switch becomes own only where the two sensors differ; where they agree, it keeps following
    // the origin.
    for (const auto& [bit, own] : switches)
        if (hasFlag(bit) != other.hasFlag(bit)) {
            setFlag(bit, other.hasFlag(bit));
            setFlag(own, true);
        }
    takeControlOf(other);
    if (hasFlag(ifDestination) != other.hasFlag(ifDestination)) {
        const bool on = other.hasFlag(ifDestination);
        setFlag(ifDestination, on);
        if (on && !hasFlag(ownDestination)) {
            destination_ = PathVar::create();
        } else if (!on) {
            if (hasFlag(ownDestination))
                PathVar::destroy(destination_);
            destination_ = nullptr;
        }
        flags_ |= ownActivate | ownDestination;
    }
    // Paths are compared by content. An inherited path is replaced by a new one before the
    // assignment, so the origin's destination stays as it is.
    if (destination_ && other.destination_ && !(*destination_ == *other.destination_)) {
        if (!hasFlag(ownDestination))
            destination_ = PathVar::create();
        *destination_ = *other.destination_;
        setFlag(ownDestination, true);
    }
}

// Moves the origin up to the ancestor standing on the given object, or to null if there is none.
// What a skipped ancestor owned becomes own here, because the new origin does not supply that
// value: if the middle one of three sensors owns its front switch, the last keeps it as its own.
void Sensor::retargetOrigin(const NwObj* object) {
    Sensor* ancestor = origin_;
    while (ancestor && ancestor->stationNode() != object) {
        if (ancestor->hasFlag(ownPosition))
            setFlag(ownPosition, true);
        if (ancestor->hasFlag(ownControl) && !hasFlag(ownControl)) {
            // The pointer still leads to a path owned further up the chain, so it is copied before
            // the own flag makes this sensor responsible for it.
            control_ = control_ ? PathVar::createCopy(*control_) : nullptr;
            setFlag(ownControl, true);
        }
        if (ancestor->hasFlag(ownDestination) && !hasFlag(ownDestination)) {
            destination_ = destination_ ? PathVar::createCopy(*destination_) : nullptr;
            setFlag(ownDestination, true);
        }
        flags_ |= ancestor->flags_ & (ownFront | ownRear | ownActivate | ownLightBarrier);
        ancestor = ancestor->origin_;
    }
    origin_ = ancestor;
}

// Persistence

bool Sensor::writeTo(ObjFileWriter& writer) {
    writeHead(writer);
    if (hasFlag(ownPosition)) {
        char text[40];
        // Seventeen significant digits let a double be read back exactly. The longest such number,
        // with its space and suffix, fits the buffer.
        std::snprintf(text, sizeof text, " %.17g%c", position_, hasFlag(relative) ? 'r' : 'l');
        writer.writeKeyword("position");
        writer.writeRaw(text, std::char_traits<char>::length(text));
    }
    writeControl(writer);
    if (hasFlag(ownDestination)) {
        writer.writeKeyword("destination");
        PathVar::writeTo(destination_, writer);
    }
    writeSwitches(SensorKeyword::flagKeys, writer);
    // An inheriting sensor does not save the pair flag, since inheritFromOrigin sets it from the
    // origin after loading.
    if (hasFlag(bothLanes) && !origin_) {
        writer.writeKeyword("bothLanes");
        writer.writeBool(true);
    }
    if (hasFlag(ownLightBarrier)) {
        writer.writeKeyword("photoSensor");
        writer.writeBool(hasFlag(lightBarrier));
    }
    writer.endBlock();
    return true;
}

void Sensor::relocate() {
    relocateOriginAndControl();
    // An inherited path is left alone here, because it belongs to the origin.
    if (hasFlag(ownDestination) && destination_)
        destination_->relocate();
}

void Sensor::afterLoad(int phase) {
    // Phase 0 settles what is the sensor's own without using the origin's values; the later phase
    // inherits, and relies on those own flags.
    if (phase == 0) {
        ownAllWithoutOrigin();
        // Only tracks bind a sensor to destinations.
        const Node* node = stationNode();
        if (!node || !(node->isKindOf(NW_Way::Class()) || node->isKindOf(Nw2Way::Class())))
            setFlag(ifDestination, false);
        // A file may hold the destination switch without a destination. The destination then
        // counts as own too, so the origin's path is not inherited beside it, and a switch that is
        // on gets an empty path to work with.
        if (hasFlag(ownActivate) && !hasFlag(ownDestination)) {
            setFlag(ownDestination, true);
            if (hasFlag(ifDestination) && !destination_)
                destination_ = PathVar::create();
        }
        return;
    }
    // Lane B's half of a pair holds the mirror of lane A's position.
    if (hasFlag(bothLanes) && isOnSecondLane())
        setFlag(ownPosition, true);
    inheritFromOrigin(true);
    if (hasFlag(ifDestination) && !destination_) {
        destination_ = PathVar::create();
        setFlag(ownDestination, true);
    }
}

// Members

bool Sensor::readMember(std::int32_t id, MemberAccess& request) {
    // Besides the value, a read reports in ownership whether the setting is own (1) or inherited
    // (0). An id without a case here gives false.
    TransientObject& result = *request.result;
    auto own = [&](Flag bit) { request.ownership = hasFlag(bit) ? 1 : 0; };
    Node* node = stationNode();
    switch (id) {
    case rowPosition:
        // A fraction is returned as a plain real and a position from the start as a length, so the
        // kind of the result depends on the position type.
        if (hasFlag(relative))
            result.setNumber(TransientObject::kindReal, position_);
        else
            result.setLength(position_);
        own(ownPosition);
        break;
    case rowPositionType:
        result.setString(MemberValueNames::nameOf(
            positionTypeNames, hasFlag(relative) ? relativePosition : lengthPosition));
        own(ownPosition);
        break;
    case rowCtrl:
    case rowDestination: {
        const PathVar* path = id == rowCtrl ? control_ : destination_;
        result.setVoid();
        if (path && node)
            result.setByName(path, node->getFrameOrFolder(), node);
        own(id == rowCtrl ? ownControl : ownDestination);
        break;
    }
    case rowFront:
        result.setBoolean(hasFlag(front));
        own(ownFront);
        break;
    case rowRear:
        result.setBoolean(hasFlag(rear));
        own(ownRear);
        break;
    case rowLightBarrierMode:
        result.setBoolean(hasFlag(lightBarrier));
        own(ownLightBarrier);
        break;
    case rowActivate:
        result.setString(MemberValueNames::nameOf(activateNames, hasFlag(ifDestination) ? 2 : 1));
        own(ownActivate);
        break;
    case rowLanes:
        result.setString(MemberValueNames::nameOf(laneNames, lanes()));
        // Lanes can't be overridden, so they count as own exactly when there is no origin.
        request.ownership = origin_ ? 0 : 1;
        break;
    default:
        return false;
    }
    return true;
}

// The return value only says whether the id has a case here. A rejected value also returns true,
// with the error placed in the result.
bool Sensor::writeMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject& value = *request.assigned;
    switch (id) {
    case rowPosition:
        // The number is taken in the present position type: 0.5 means the middle of the line for a
        // relative sensor and half a length unit otherwise.
        setPosition(value.numericValue(), hasFlag(relative));
        notify3dMove();
        refreshList();
        mirrorToTwin();
        break;
    case rowPositionType: {
        const char* name = value.getString();
        std::int32_t type = MemberValueNames::valueOf(positionTypeNames, name);
        // Besides the listed names, "Laenge" is accepted in upper or lower case for a length.
        if (type == 0 && name && compareNamesNoCase(name, "Laenge") == 0)
            type = lengthPosition;
        if (type == 0) {
            result.setErrorIdString(unknownIdentifierMessage, name ? name : "");
            break;
        }
        const bool toRelative = type == relativePosition;
        // The number is converted so that the sensor stays where it is: 5 on a line of 20 becomes
        // 0.25, and back again. On a line of length 0 the fraction is set to 0 to avoid the
        // division.
        if (toRelative != hasFlag(relative)) {
            const double length = line() ? line()->length() : 0;
            const double converted =
                toRelative ? (length == 0 ? 0 : position_ / length) : position_ * length;
            setPosition(converted, toRelative);
            refreshList();
            mirrorToTwin();
        }
        break;
    }
    case rowCtrl: {
        bool owns = hasFlag(ownControl);
        MemberAccess::assignPath(request, control_, owns);
        // An empty control counts as own as well, so that inheriting does not put the origin's
        // control back.
        setFlag(ownControl, owns || !control_);
        propagateToTwin();
        break;
    }
    case rowDestination: {
        // Assigning to an inherited destination starts a new path, which leaves the origin's
        // untouched. If there was no destination at all, the switch is turned on with it.
        if (!hasFlag(ownDestination) || !destination_) {
            if (!destination_) {
                setFlag(ifDestination, true);
                setFlag(ownActivate, true);
            }
            destination_ = PathVar::create();
            setFlag(ownDestination, true);
        }
        bool owns = true;
        MemberAccess::assignPath(request, destination_, owns);
        propagateToTwin();
        break;
    }
    case rowFront:
    case rowRear:
    case rowLightBarrierMode: {
        static constexpr std::pair<Flag, Flag> settings[] = {
            {front, ownFront}, {rear, ownRear}, {lightBarrier, ownLightBarrier}};
        const auto& [bit, own] = settings[id == rowFront ? 0 : id == rowRear ? 1 : 2];
        setFlag(bit, value.getBoolean());
        setFlag(own, true);
        // A pair shares its light-barrier mode; front and rear are each lane's.
        if (id == rowLightBarrierMode)
            propagateToTwin();
        else
            refreshList();
        break;
    }
    case rowActivate: {
        const std::int32_t activate = MemberValueNames::valueOf(activateNames, value.getString());
        if (activate == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        const bool on = activate == 2;
        if (on != hasFlag(ifDestination)) {
            setFlag(ifDestination, on);
            if (hasFlag(ownDestination))
                PathVar::destroy(destination_);
            destination_ = on ? PathVar::create() : nullptr;
        }
        setFlag(ownActivate, true);
        setFlag(ownDestination, true);
        propagateToTwin();
        break;
    }
    case rowLanes: {
        const std::int32_t chosen = MemberValueNames::valueOf(laneNames, value.getString());
        SensorList* other = owner_ ? owner_->otherLaneList() : nullptr;
        if (chosen == 0)
            result.setErrorId(CommonMessages::outOfRange);
        else if (chosen == lanes())
            break;
        else if (!other)
            result.setErrorId(laneOnTwoLaneTrackOnlyMessage);
        else if (origin_)
            result.setErrorId(inheritedLaneMessage);
        else
            changeLanes(chosen, *other); // may delete this sensor
        break;
    }
    default:
        return false;
    }
    return true;
}
