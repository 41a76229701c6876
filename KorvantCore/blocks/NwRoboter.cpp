/*
 * Implements a robot block that turns between stations, with one angle per station and a matching
 * table of times. Each setting follows the origin until its ownership bit is set; for the tables
 * and the two path settings that bit also decides who frees the object, since a block that does
 * not own one points at its origin's. Edits therefore obtain an own table first, and station
 * changes are then passed on to derived blocks. Entry k of the angle table belongs to index k +
 * firstStationIndex of the times table, so both must change together.
 */
#include "KorvantCore/blocks/NwRoboter.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/RobotTurn.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

XQHRuntimeClass NwRoboter::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwRoboter",
                                                sizeof(NwRoboter)};
std::int32_t NwRoboter::classNumber = 0;
const ClassFactory::Registration NwRoboter::factory = {
    "NwRoboter", "NwRoboter", [](int mode) -> NwObj* { return new NwRoboter(nullptr, mode); }};

namespace {

constexpr double robotFullTurn = 2 * std::numbers::pi;
constexpr double robotDegree = std::numbers::pi / 180;
constexpr std::uint8_t allOwn = 0xff;
constexpr std::int32_t recalculateAnglesCommand = 34383;

// fmod keeps the sign of its first argument, so a negative rest is moved up by one turn: -90
// degrees becomes 270.
double folded(double angle) {
    const double rest = std::fmod(angle, robotFullTurn);
    return rest < 0 ? rest + robotFullTurn : rest;
}

// A missing table or store counts as different, which makes the caller take a copy.
bool sameCells(const RobotTimesTable* mine, const RobotTimesTable& theirs) {
    const ColumnStore* a = mine ? mine->table().store() : nullptr;
    const ColumnStore* b = theirs.table().store();
    return a && b && ColumnStore::sameCells(*a, *b);
}

} // namespace

// All settings come from the template; the mode decides which of them are owned. modeNewClass owns
// everything, modeDuplicate owns what the template owns, and other modes leave the ownership bits
// as initialised. The bits are set first because the copying further down depends on them.
NwRoboter::NwRoboter(NwRoboter* templateObject, int mode) : FramedBlock(templateObject, mode) {
    loadingTime_.shareZero();
    unloadingTime_.shareZero();
    if (templateObject) {
        if (mode == modeNewClass)
            own_ = own2_ = allOwn;
        else if (mode == modeDuplicate)
            own_ = templateObject->own_, own2_ = templateObject->own2_;
        const bool copies = mode == modeNewClass || mode == modeDuplicate;
        for (auto [time, origin] : {std::pair{&loadingTime_, &templateObject->loadingTime_},
                                    std::pair{&unloadingTime_, &templateObject->unloadingTime_}}) {
            // modeNewClass copies the generator even if the template only shares it, as a new
            // class has nobody to follow; modeDuplicate copies only one the template owns.
            // Otherwise the generator stays shared.
            if (copies && (mode == modeNewClass || origin->ownsGenerator()))
                time->assign(*origin);
            else
                time->shareGenerator(*origin);
        }
        defaultAngle_ = templateObject->defaultAngle_;
        timeFactor_ = templateObject->timeFactor_;
        blockingAngle_ = templateObject->blockingAngle_;
        returnToDefault_ = templateObject->returnToDefault_;
        onlyForEmptyBlockingList_ = templateObject->onlyForEmptyBlockingList_;
        targetSensorId_ = templateObject->targetSensorId_;
        targetSelection_ = templateObject->targetSelection_;
        conveyingDirection_ = templateObject->conveyingDirection_;
        targetCtrl_ = templateObject->targetCtrl_;
        // An owned object needs a copy of its own here and in the three cases below. If the
        // pointer were merely taken over, both blocks would free the same object in
        // freeOwnSettings.
        if (ownsSetting(ownTargetCtrl) && targetCtrl_)
            targetCtrl_ = PathVar::createCopy(*targetCtrl_);
        targetObject_ = templateObject->targetObject_;
        if (ownsSetting(ownTargetObject) && targetObject_)
            targetObject_ = PathVar::createCopy(*targetObject_);
        angleTable_ = templateObject->angleTable_;
        if (ownsSetting(ownAngleTable) && angleTable_)
            angleTable_ = new RobotAngleTable(*angleTable_);
        timesTable_ = templateObject->timesTable_;
        if (ownsSetting(ownTimesTable) && timesTable_)
            timesTable_ = timesTable_->clone().release();
        return;
    }
    // Without a template this mode stops at an empty shell: no station is built, and both times
    // stay at the shared zero.
    if (mode == modeCopy)
        return;
    loadingTime_.setConstant(0);
    unloadingTime_.setConstant(0);
    SingleCarrier& station = BlockFrame::buildStation(*this, std::make_unique<PE_Roboter>(nullptr),
                                                      1, ClassKeywords::robotName);
    station.setResourceType(UnitStatistics::transport, true);
    own_ = own2_ = allOwn;
}

NwRoboter::~NwRoboter() {
    discardEditor(angleEditor_);
    discardEditor(timesEditor_);
    releaseSensor();
    freeOwnSettings();
    // A unit still loaded or put down must not keep the timer of a robot that is gone.
    if (EventCtl* controller = getEventCtl())
        cancelLoadTimer(*controller);
    // Setting a link to null releases it through forgetIt and clears the field.
    for (ObjLink** link : {&loadingUnit_, &targetNode_, &waitingTarget_, &sensorLink_,
                           &currentStation_, &targetStation_, &targetElement_})
        setLink(*link, nullptr);
}

// Frees only what the ownership bits claim; the other pointers lead to objects of an origin and
// are just cleared. The bits themselves stay set, so a set bit does not prove that the pointer is
// non-null.
void NwRoboter::freeOwnSettings() {
    if (ownsSetting(ownTargetCtrl))
        PathVar::destroy(targetCtrl_);
    if (ownsSetting(ownTargetObject))
        PathVar::destroy(targetObject_);
    if (ownsSetting(ownAngleTable))
        delete angleTable_;
    if (ownsSetting(ownTimesTable))
        delete timesTable_;
    targetCtrl_ = targetObject_ = nullptr;
    angleTable_ = nullptr;
    timesTable_ = nullptr;
}

const XQHRuntimeClass* NwRoboter::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwRoboter::cloneObject(int mode) {
    return new NwRoboter(this, mode);
}

std::size_t NwRoboter::memUsage() const {
    // The base result includes the size of a Node, which is exchanged for the size of this class.
    // Tables count only where they are owned, so a shared one is not added again for each block
    // that follows it.
    std::size_t bytes = Node::memUsage() - sizeof(Node) + sizeof(NwRoboter);
    if (ownsSetting(ownAngleTable) && angleTable_)
        bytes += sizeof(RobotAngleTable) + angleTable_->count() * sizeof(RobotAngleEntry);
    if (ownsSetting(ownTimesTable) && timesTable_)
        bytes += sizeof(RobotTimesTable) + timesTable_->table().memUsage();
    return bytes;
}

PE_Roboter* NwRoboter::element() const {
    return static_cast<PE_Roboter*>(BlockFrame::stationElement(*this, PE_Roboter::Class()));
}

OLObject* NwRoboter::linked(const ObjLink* link) {
    return link ? link->getOLObject() : nullptr;
}

// A link may lead to nothing or to an object of another kind, so the runtime class is checked
// before the cast and null is returned in both cases.
NwObj* NwRoboter::stationOf(const ObjLink* link) {
    OLObject* station = linked(link);
    return station && station->getClass()->isKindOf_(NwObj::Class()) ? static_cast<NwObj*>(station)
                                                                     : nullptr;
}

ProdElement* NwRoboter::targetElement() const {
    OLObject* element = linked(targetElement_);
    return element && element->getClass()->isKindOf_(ProdElement::Class())
               ? static_cast<ProdElement*>(element)
               : nullptr;
}

// Reads the target and clears the link in one step, so a second call returns null until a new
// target is set.
ProdElement* NwRoboter::takeTargetElement() {
    ProdElement* element = targetElement();
    setLink(targetElement_, nullptr);
    return element;
}

// Takes the field by reference and releases the old link before it stores the new one. A null
// object only clears the field.
void NwRoboter::setLink(ObjLink*& link, OLObject* object) {
    if (link)
        link->forgetIt();
    link = object ? object->getObjLink() : nullptr;
}

MatToken* NwRoboter::loadingUnit() const {
    OLObject* unit = linked(loadingUnit_);
    return unit && unit->getClass()->isKindOf_(MatToken::Class()) ? static_cast<MatToken*>(unit)
                                                                  : nullptr;
}

OLObject* NwRoboter::deliveryTarget() const {
    return linked(targetNode_);
}

// Inheritance

void NwRoboter::takeOriginSettings(Node& originNode) {
    // The cast is unchecked: the origin has to be a robot.
    const auto& origin = static_cast<const NwRoboter&>(originNode);
    // For tables and path settings this copies the bare pointer, so a block that does not own them
    // refers to the origin's object. After an origin replaces such an object, its followers must
    // take the settings again before they use them.
    auto follow = [&](auto NwRoboter::*field, auto flag) {
        if (!ownsSetting(flag))
            this->*field = origin.*field;
    };
    follow(&NwRoboter::defaultAngle_, ownDefaultAngle);
    follow(&NwRoboter::timeFactor_, ownTimeFactor);
    follow(&NwRoboter::blockingAngle_, ownBlockingAngle);
    follow(&NwRoboter::returnToDefault_, ownReturnToDefault);
    follow(&NwRoboter::onlyForEmptyBlockingList_, ownOnlyForEmptyBlockingList);
    follow(&NwRoboter::targetCtrl_, ownTargetCtrl);
    follow(&NwRoboter::angleTable_, ownAngleTable);
    follow(&NwRoboter::timesTable_, ownTimesTable);
    follow(&NwRoboter::targetObject_, ownTargetObject);
    follow(&NwRoboter::targetSensorId_, ownTargetSensorId);
    follow(&NwRoboter::targetSelection_, ownTargetSelection);
    follow(&NwRoboter::conveyingDirection_, ownConveyingDirection);
    for (auto [time, shared] : {std::pair{&loadingTime_, &origin.loadingTime_},
                                std::pair{&unloadingTime_, &origin.unloadingTime_}})
        if (!time->ownsGenerator())
            time->shareGenerator(*shared);
}

// With fromSource the values of the other robot are taken over; without it, the values owned by
// origins below the source become this block's own. Node handles the remaining members afterwards.
void NwRoboter::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (!fromSource)
        ownWhatOriginsOwn(source);
    else if (auto* other = dynamic_cast<NwRoboter*>(source); other && other != this)
        takeValuesOf(*other);
    Node::copyMemberValuesFrom(source, members, fromSource);
}

// Takes over only what is not owned here and differs from the other robot. A table with equal
// contents stays inherited. The pointer that gets replaced is not deleted, because it belongs to
// an origin.
void NwRoboter::takeValuesOf(const NwRoboter& other) {
    if (!ownsSetting(ownAngleTable) && other.angleTable_ &&
        !(angleTable_ && *angleTable_ == *other.angleTable_)) {
        angleTable_ = new RobotAngleTable(*other.angleTable_);
        own_ |= ownAngleTable;
    }
    if (!ownsSetting(ownTimesTable) && other.timesTable_ &&
        !sameCells(timesTable_, *other.timesTable_)) {
        timesTable_ = other.timesTable_->clone().release();
        own_ |= ownTimesTable;
    }
    MatCarrier* mine = MatCarrier::carrierOf(this);
    MatCarrier* theirs = MatCarrier::carrierOf(const_cast<NwRoboter*>(&other));
    if (mine && theirs && !mine->owns(MatCarrier::ownCapacity) &&
        mine->capacity() != theirs->capacity())
        mine->setCapacity(theirs->capacity());
    loadingTime_.assignUnlessSame(other.loadingTime_);
    unloadingTime_.assignUnlessSame(other.unloadingTime_);
}

// Walks from the nearest origin upwards and stops before the source. The nearest owner of a
// setting wins, and the local flags keep later ones from replacing it. With C derived from B and B
// from A, and A as the source, C receives a copy of what B owns, while settings owned only by A
// stay inherited.
void NwRoboter::ownWhatOriginsOwn(const NwObj* source) {
    bool angles = false;
    bool times = false;
    // The two times start as done when this block has its own generator, so no origin overwrites
    // it; for the tables the ownership bit is tested inside the loop.
    bool loading = loadingTime_.ownsGenerator();
    bool unloading = unloadingTime_.ownsGenerator();
    for (NwObj* from = origin(); from && from != source; from = from->origin()) {
        const auto* above = dynamic_cast<const NwRoboter*>(from);
        if (!above)
            continue;
        if (!angles && above->ownsSetting(ownAngleTable) && above->angleTable_) {
            angles = true;
            if (!ownsSetting(ownAngleTable)) {
                angleTable_ = new RobotAngleTable(*above->angleTable_);
                own_ |= ownAngleTable;
            }
        }
        // An inherited timesTable_ is the pointer handed down from the nearest owner, so copying
        // it yields that owner's values. If the table is already owned, ownedTimesTable changes
        // nothing.
        if (!times && above->ownsSetting(ownTimesTable) && timesTable_) {
            times = true;
            ownedTimesTable();
        }
        for (auto [time, done, theirs] :
             {std::tuple{&loadingTime_, &loading, &above->loadingTime_},
              std::tuple{&unloadingTime_, &unloading, &above->unloadingTime_}})
            if (!*done && theirs->ownsGenerator()) {
                time->assign(*theirs);
                *done = true;
            }
    }
}

// Tables

RobotTurnGeometry NwRoboter::geometry() const {
    return {defaultAngle_, blockingAngle_};
}

// Gives access to a table that may be changed. An inherited one is copied first, since writing
// through the shared pointer would alter the origin and its other followers. The pointer is tested
// as well as the bit, because an owned setting can still be without a table. Telling derived
// blocks about the change is left to the caller.
RobotAngleTable& NwRoboter::ownedAngleTable() {
    if (!ownsSetting(ownAngleTable) || !angleTable_) {
        angleTable_ = angleTable_ ? new RobotAngleTable(*angleTable_) : new RobotAngleTable;
        own_ |= ownAngleTable;
    }
    return *angleTable_;
}

RobotTimesTable& NwRoboter::ownedTimesTable() {
    if (!ownsSetting(ownTimesTable) || !timesTable_) {
        timesTable_ = timesTable_ ? timesTable_->clone().release() : new RobotTimesTable;
        own_ |= ownTimesTable;
    }
    return *timesTable_;
}

std::int32_t NwRoboter::indexOf(const NwObj* station) const {
    return angleTable_ ? angleTable_->indexOf(station, location()) : -1;
}

// Finds the listed node that can stand in for a station outside the robot's frame. First choice is
// the sub-frame that encloses the station and lies in the robot's own frame: for a station inside
// Cell, with Cell beside the robot, that is Cell. Failing that, it is a connected node that is the
// station or contains it. A station in the robot's own frame has no alias and must be listed
// itself.
const NwObj* NwRoboter::aliasOf(const NwObj* station) const {
    if (!station || station->location() == location())
        return nullptr;
    for (const NwObj* at = station; at; at = at->location())
        if (at->location() == location() && at->isKindOf(Network::Class()))
            return at;
    for (const ArcList* arcs : {&successors(), &predecessors()})
        for (std::int32_t i = 0; i < arcs->count(); ++i)
            if (const NwArc* arc = arcs->at(i)) {
                // The far end is the successor of an outgoing connector and the predecessor of an
                // incoming one.
                const BaseNode* far = arcs == &successors() ? arc->succNode() : arc->predNode();
                if (far && station->isOrLiesIn(*far))
                    return far;
            }
    return nullptr;
}

// Looks for the station itself and then for its alias. If neither is listed, the error is reported
// here and -1 returned, so callers must check the index before using it but need not report again.
std::int32_t NwRoboter::angleIndex(const NwObj* station) const {
    std::int32_t index = indexOf(station);
    if (index < 0)
        index = indexOf(aliasOf(station));
    if (index >= 0)
        return index;
    const std::string own = getPath().value_or("");
    const std::string path = station ? station->getPath().value_or("") : std::string{};
    const std::string inner =
        ResMessage::loadUtf8With1(notInAngleTableMessage, MsgArg::fromString(path.c_str()))
            .formatUtf8();
    ResMessage::loadUtf8With2(errorInMessage, MsgArg::fromString(own.c_str()),
                              MsgArg::fromString(inner.c_str()))
        .reportErrorUtf8();
    return -1;
}

// Angles run from 0 up to a full turn, starting at the direction of growing x. A point 10 to the
// right gives 0; a point at the same x whose y is 10 smaller gives -90 degrees, folded to 270.
double NwRoboter::angleToPoint(std::int32_t x, std::int32_t y) const {
    return folded(std::atan2(double(y - positionY()), double(x - positionX())));
}

void NwRoboter::repairAfterCopy() {
    Node::repairAfterCopy();
    remapStationsAfterCopy();
}

void NwRoboter::remapStationsAfterCopy() {
    if (!angleTable_ || angleTable_->empty())
        return;
    // Both tables become owned before any entry is redirected; otherwise the origin's entries
    // would start pointing at the copies.
    RobotAngleTable& angles = ownedAngleTable();
    RobotTimesTable& times = ownedTimesTable();
    for (std::int32_t k = angles.count() - 1; k >= 0; --k) {
        PathVar& station = angles.at(k).station;
        // Null means the station was not copied along with the robot, and its entry keeps the old
        // reference.
        auto* copy = dynamic_cast<NwObj*>(ObjFileReader::copyOf(station.resolveObject(location())));
        if (!copy)
            continue;
        // Inside the robot's frame the plain name identifies the station; elsewhere the entry
        // needs a reference to the object.
        if (copy->location() == location())
            station.assignText(copy->getName());
        else
            station.assignObject(copy);
        // The times table carries the path as its header, so it has to follow the redirected
        // entry.
        times.setHeaders(k + RobotTimesTable::firstStationIndex,
                         station.getPath().value_or("").c_str());
    }
    if (targetObject_ && targetObject_->linkedObject())
        if (auto* copy =
                dynamic_cast<NwObj*>(ObjFileReader::copyOf(targetObject_->linkedObject()))) {
            if (ownsSetting(ownTargetObject))
                PathVar::destroy(targetObject_);
            // A new path is created instead of changing the present one, which may be the
            // origin's; from here on this block owns it.
            targetObject_ = PathVar::create();
            targetObject_->assignObject(copy);
            own2_ |= ownTargetObject;
        }
}

void NwRoboter::exchangeCopiedStationsIn3D(const NwRoboter& source) const {
    // Beyond this many the 3D object is told nothing more.
    constexpr std::size_t mostPairs = 1000;
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    GraphObject* shown = engine ? GraphObjectRecord::find(this) : nullptr;
    if (!shown || !angleTable_ || !source.angleTable_)
        return;
    // Rows are paired by index, so both tables must have the same station order; surplus rows of
    // the longer one are ignored.
    const std::int32_t count = std::min(angleTable_->count(), source.angleTable_->count());
    std::vector<std::string> oldPaths;
    std::vector<const PathVar*> stations;
    for (std::int32_t k = count - 1; k >= 0 && oldPaths.size() < mostPairs; --k) {
        const PathVar& station = angleTable_->at(k).station;
        std::optional<std::string> old = source.angleTable_->at(k).station.getPath();
        if (old && old != station.getPath()) {
            oldPaths.push_back(std::move(*old));
            stations.push_back(&station);
        }
    }
    if (oldPaths.empty())
        return;
    // The pairs hold bare pointers into the strings of oldPaths. They are built only once that
    // vector is complete, because its growth would move the strings and leave the pointers
    // dangling.
    std::vector<Vantrix3dAPI::OldToNewPair> pairs;
    pairs.reserve(oldPaths.size());
    for (std::size_t i = 0; i < oldPaths.size(); ++i)
        pairs.push_back({oldPaths[i].c_str(), stations[i]});
    engine->exchangeStationsOfRobot(shown, pairs.data(), static_cast<unsigned>(pairs.size()));
}

// A station already listed is skipped, so connecting it twice keeps its first angle. The angle is
// appended before the times are added because the times table is handed the angle table with the
// new entry in it.
void NwRoboter::addStation(NwObj& station, std::int32_t x, std::int32_t y) {
    if (indexOf(&station) >= 0)
        return;
    RobotAngleTable& angles = ownedAngleTable();
    angles.append(station.getName(), angleToPoint(x, y));
    ownedTimesTable().addStation(station.getName(), angles, geometry(), location());
    propagateToDerivatives();
}

// Only stations in the robot's own frame are listed. Callers pass end 2 for a predecessor and end
// 1 for a successor; a station without such an end position is aimed at by its own position.
void NwRoboter::addStationAtArc(BaseNode* station, int end) {
    if (!station || station->location() != location())
        return;
    const auto point =
        station->endPosition(end).value_or(Pair{station->positionX(), station->positionY()});
    addStation(*station, point.first, point.second);
}

// Accepts exactly one node whose nearest enclosing frame or folder is the robot's location, and
// leaves other drops to the caller by returning false. A station that is already listed still
// counts as taken, although the table does not change.
bool NwRoboter::takeDrop(const std::vector<NwObj*>& dropped) {
    if (dropped.size() != 1 || !dropped.front()->isKindOf(BaseNode::Class()))
        return false;
    NwObj* frame = dropped.front()->location();
    while (frame && !frame->isFrameOrFolder())
        frame = frame->location();
    if (frame != location())
        return false;
    addStationAtArc(static_cast<BaseNode*>(dropped.front()), 2);
    UiApplication::beep();
    return true;
}

void NwRoboter::addPredecessorArc(NwArc* arc) {
    Node::addPredecessorArc(arc);
    if (arc)
        addStationAtArc(arc->predNode(), 2);
}

void NwRoboter::addSuccessorArc(NwArc* arc) {
    Node::addSuccessorArc(arc);
    if (arc)
        addStationAtArc(arc->succNode(), 1);
}

// Starts both tables afresh from the connectors, so stations without one, and angles or times
// entered by hand, are lost. A robot without an angle table is left alone.
void NwRoboter::rebuildTablesFromConnectors() {
    if (!angleTable_)
        return;
    if (ownsSetting(ownAngleTable))
        delete angleTable_;
    if (ownsSetting(ownTimesTable))
        delete timesTable_;
    angleTable_ = new RobotAngleTable;
    timesTable_ = new RobotTimesTable;
    // The bits are set before stations are added, so that addStation fills these new tables
    // instead of copying them.
    own_ |= ownAngleTable | ownTimesTable;
    for (NwArc* arc : predecessors())
        addStationAtArc(arc->predNode(), 2);
    for (NwArc* arc : successors())
        addStationAtArc(arc->succNode(), 1);
    // addStation already notifies derived blocks, but if no station was added this call alone
    // tells them that the old tables have been replaced.
    propagateToDerivatives();
}

bool NwRoboter::handleMenuCommand(std::int32_t command) {
    if (command != recalculateAnglesCommand)
        return Node::handleMenuCommand(command);
    recalculateAngles();
    return true;
}

// Stations that cannot be found in the frame, or have no serving point, keep their present angle.
// The times are not recomputed.
void NwRoboter::recalculateAngles() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!angleTable_ || !frame)
        return;
    RobotAngleTable& angles = ownedAngleTable();
    // Called for its effect only: the times become owned together with the angles.
    ownedTimesTable();
    for (std::int32_t k = 0; k < angles.count(); ++k) {
        RobotAngleEntry& entry = angles.at(k);
        const std::string name = entry.station.getPath().value_or("");
        auto* station = dynamic_cast<BaseNode*>(frame->findChild(name.c_str()));
        if (!station)
            continue;
        if (const std::optional<Pair> point = servingPoint(*station))
            entry.angle = angleToPoint(point->first, point->second);
    }
    propagateToDerivatives();
}

// Chooses the point the robot turns to. A successor is served at end 1, even if it is also a
// predecessor; a predecessor or a station that is not a line, at end 2. An unconnected line has a
// point only where the target sensor sits on it. An empty result tells the caller to keep the old
// angle.
std::optional<NwObj::Pair> NwRoboter::servingPoint(BaseNode& station) {
    const Pair position{station.positionX(), station.positionY()};
    for (NwArc* arc : successors())
        if (arc->succNode() == &station)
            return station.endPosition(1).value_or(position);
    bool isPredecessor = false;
    for (NwArc* arc : predecessors())
        isPredecessor = isPredecessor || arc->predNode() == &station;
    auto* line = dynamic_cast<NwPolyNode*>(&station);
    if (isPredecessor || !line)
        return station.endPosition(2).value_or(position);
    if (targetSelection_ == toSuccessor || !line->curve())
        return std::nullopt;
    const Sensor* sensor = findSensor();
    if (!sensor || sensor->stationNode() != &station)
        return std::nullopt;
    const auto* twin = dynamic_cast<const TwinCarrier*>(MatCarrier::carrierOf(line));
    // The lane is 1 only for a twin carrier whose lane A does not hold this very sensor; comparing
    // the objects matters because lane B could use the same id.
    const std::int32_t lane = twin && twin->laneA().sensors().findId(sensor->id()) != sensor;
    const std::optional<CurveMath::PixelPoint> point =
        line->curve()->coordinatesOfPosition(sensor->absolutePosition(), lane);
    if (!point)
        return std::nullopt;
    return Pair{point->x, point->y};
}

// Writes one row per station: running number, path and angle in degrees. The numbers are more than
// decoration, as setAnglesFromList reads them to recognise inserted and removed rows.
void NwRoboter::writeAngleList(List& table) const {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.headColumn(1, ldtInteger, 0);
    table.headColumn(2, ldtString, 9443);
    table.headColumn(3, ldtReal, 9115);
    TransientObject cell;
    for (std::int32_t k = 0; angleTable_ && k < angleTable_->count(); ++k) {
        const RobotAngleEntry& entry = angleTable_->at(k);
        cell.setInteger(k + 1);
        table.setCell(1, k + 1, cell, false);
        cell.setString(entry.station.getPath().value_or("").c_str());
        table.setCell(2, k + 1, cell, false);
        cell.setNumber(TransientObject::kindReal, entry.angle / robotDegree);
        table.setCell(3, k + 1, cell, false);
    }
}

// Rebuilds the angles from an edited list and moves the existing times along with their stations,
// so that only new stations receive default times. Rows without text in column 2 produce no
// station, and an angle that is not a number is read as 0.
void NwRoboter::setAnglesFromList(const List& list) {
    RobotTimesTable& times = ownedTimesTable();
    // Only an owned table may be emptied in place; an inherited one is left to its origin and
    // replaced by a new table.
    if (ownsSetting(ownAngleTable) && angleTable_)
        angleTable_->resize(0);
    else
        angleTable_ = new RobotAngleTable;
    own_ |= ownAngleTable;
    const std::int32_t rows = list.lastUsedRow();
    TransientObject cell;
    auto textAt = [&](std::int32_t row) -> std::optional<std::string> {
        list.getCell(2, row, cell);
        if (cell.getKind() != TransientObject::kindString)
            return std::nullopt;
        return std::string(cell.getString());
    };
    auto angleAt = [&](std::int32_t row) {
        list.getCell(3, row, cell);
        return TransientObject::isNumberKind(cell.getKind()) ? cell.numericValue() * robotDegree
                                                             : 0.0;
    };
    // The angle table is filled completely before the times are touched, because fillDefaultTimes
    // works with all of its entries.
    for (std::int32_t row = 1; row <= rows; ++row)
        if (const auto text = textAt(row))
            angleTable_->append(text->c_str(), angleAt(row));
    // The times follow the rows as they were numbered before the edit: a row without a number
    // is a new station, a number skipped a station removed.
    times.beginResize();
    std::int32_t index = RobotTimesTable::firstStationIndex;
    // Insertions so far minus removals, so row - shift is the old number expected in this row.
    // Numbers 1, blank, 2 insert a station at row 2 and raise shift to 1; row 3 then expects 2 and
    // matches. Numbers 1, 3 find 3 instead of 2 at row 2, remove one station and lower shift to
    // -1.
    std::int32_t shift = 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        list.getCell(1, row, cell);
        const std::int32_t before =
            TransientObject::isNumberKind(cell.getKind()) ? truncatedInt32(cell.numericValue()) : 0;
        const auto text = textAt(row);
        if (before < row - shift) {
            times.insertStation(index);
            if (text)
                times.setHeaders(index, text->c_str());
            times.fillDefaultTimes(angleAt(row), index, index, *angleTable_, geometry(),
                                   location());
            ++shift;
        } else {
            for (; before > row - shift; --shift)
                times.removeStation(index);
        }
        if (text) {
            times.setHeaders(index, text->c_str());
            // index advances only past a row that stays; after a removal the next station has
            // moved into the same place.
            ++index;
        } else {
            times.removeStation(index);
        }
    }
    // Old stations behind the last row were not met by the loop and are removed here. With two
    // stations left, the last index kept is 3 and whatever stands at 4 goes until nothing follows.
    while (times.lastIndex() > angleTable_->count() + 1)
        times.removeStation(angleTable_->count() + 2);
    times.endResize(angleTable_->count());
    propagateToDerivatives();
}
