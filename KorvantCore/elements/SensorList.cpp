#include "KorvantCore/elements/SensorList.h"

#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorClient.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <string>

XQHRuntimeClass SensorList::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                 "SensorList", sizeof(SensorList)};
std::int32_t SensorList::classNumber = 0;

namespace SensorListMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(SensorLookup::createSensor, "createSensor", english, dtInteger).method().expert().args({dtReal, dtString, dtMethod, dtBoolean, dtBoolean, dtPath, dtBoolean, dtBoolean}, -8, 1).help("[Position:real, \"Length\"|\"Relative\":string, Control:method, Front:boolean, Rear:boolean, Destination:path, BothLanes:boolean, LightBarrierMode:boolean]"),
    member(SensorLookup::createSensor, "erzeugeSensor", german, dtInteger).method().expert().args({dtReal, dtString, dtMethod, dtBoolean, dtBoolean, dtPath, dtBoolean, dtBoolean}, -8, 1).help("[Position:real, \"Length\"|\"Relative\":string, Control:method, Front:boolean, Rear:boolean, Destination:path, BothLanes:boolean, LightBarrierMode:boolean]"),
    member(SensorLookup::deleteSensor, "deleteSensor", english, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::deleteSensor, "vernichteSensor", german, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::sensorNo, "sensorNo", english, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(SensorLookup::sensorNo, "sensorNr", german, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(SensorLookup::sensorID, "sensorID", both, dtObject).args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::existsSensorID, "existsSensorID", english, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::existsSensorID, "existiertSensorID", german, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::numSensors, "NumSensors", english, dtInteger),
    member(SensorLookup::numSensors, "AnzahlSensoren", german, dtInteger),
    endOfRows(SensorList::members),
};
// clang-format on
} // namespace SensorListMember

constinit MemberTable SensorList::members("SensorList", SensorListMember::rows);

namespace SensorListKeyword {
enum Id : std::int32_t {
    sensor = SensorSet<Sensor>::sensorKey,
    self = SensorSet<Sensor>::selfKey,
    nextSensorId,
};
constinit const KeywordRow rows[] = {
    {sensor, "Sensor"}, {self, "this"}, {nextSensorId, "nextSensorId"}, {0, nullptr}};
} // namespace SensorListKeyword

constinit KeywordTable SensorList::keywords("SensorList", SensorListKeyword::rows);

SensorList::SensorList(PE_Line& line) : line_(line) {}

void SensorList::copyFrom(const SensorList& source, int mode) {
    sensors_.reserve(source.sensors_.size());
    // Lane B's half of a pair keeps the position mirrored from lane A's as its own.
    const bool secondLane = source.isOnSecondLane();
    for (Sensor* sensor : source.sensors_) {
        auto* copy = new Sensor(this, *sensor, mode);
        if (secondLane && copy->hasFlag(Sensor::bothLanes))
            copy->setFlag(Sensor::ownPosition, true);
        sensors_.append(copy);
    }
}

SensorList::~SensorList() {
    SensorListEditor::closeFor(*this);
    SensorEditor::dropUnappliedOf(*this);
    // Gone from the list already, a sensor does not try to leave it.
    sensors_.deleteAll([](Sensor& sensor) { sensor.setOwner(nullptr); });
}

const XQHRuntimeClass* SensorList::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t SensorList::memUsage() const {
    return sensors_.memUsage();
}

std::optional<std::string> SensorList::getPath() const {
    return line_.getPath();
}

void SensorList::appendPath(std::string& buffer) const {
    // Nothing is appended when the line has no path.
    line_.appendPathTo(buffer, false);
}

void SensorList::simReset(EventCtl&) {
    // Robots bind themselves to their sensors again when the next run is initialised.
    for (Sensor* sensor : sensors_)
        sensor->dropReservation();
}

bool SensorList::isOnSecondLane() const {
    return line_.isKindOf(PE_PassiveLane::Class()) &&
           static_cast<const PE_PassiveLane&>(line_).isSecondLane();
}

SensorList* SensorList::otherLaneList() const {
    if (!line_.isKindOf(PE_PassiveLane::Class()))
        return nullptr;
    PE_PassiveLane* other = static_cast<const PE_PassiveLane&>(line_).otherLane();
    return other ? &other->sensors() : nullptr;
}

Sensor* SensorList::findId(std::int32_t id) const {
    return sensors_.findId(id);
}

void SensorList::add(Sensor* sensor) {
    sensor->setOwner(this);
    if (sensor->hasFlag(Sensor::bothLanes) && isOnSecondLane())
        sensor->setFlag(Sensor::ownPosition, true);
    if (sensor->id() == 0)
        sensor->setId(nextFreeId(1));
    sensors_.append(sensor);
    sensor->notify3dCreate();
}

void SensorList::remove(Sensor* sensor) {
    if (!sensors_.contains(sensor))
        return;
    sensor->notify3dDelete();
    sensors_.erase(sensor);
    refresh();
}

template <class Visit> void SensorList::forEachDerivedList(Visit visit) const {
    line_.forEachDerivedCounterpart([&](ProdElement& element) {
        if (element.isLine())
            visit(static_cast<PE_Line&>(element).sensors());
    });
}

std::int32_t SensorList::nextFreeId(std::int32_t start) const {
    const SensorList* other = otherLaneList();
    return SensorSet<Sensor>::freeId(
        start, [&](std::int32_t id) { return findId(id) || (other && other->findId(id)); },
        [&](auto visit) { forEachDerivedList(visit); },
        [](const SensorList& derived, std::int32_t from) { return derived.nextFreeId(from); });
}

void SensorList::sortByPosition() {
    sensors_.sortBy([](const Sensor& sensor) { return sensor.absolutePosition(); });
}

void SensorList::sortAndShow() {
    sortByPosition();
    EventCtl* controller = line_.eventController();
    // Changed sensors take effect at once.
    if (controller && controller->isInitialized())
        line_.rescheduleUnits();
    if (SensorListEditor* editor = SensorListEditor::find(*this))
        editor->refill();
}

void SensorList::notifyRelatedObjects() {
    Node* node = line_.stationNode();
    if (!node)
        return;
    for (Sensor* sensor : sensors_)
        if (SensorClient* client = sensor->reservation())
            client->sensorTriggered(*node, sensor->id(), false, nullptr);
}

void SensorList::refresh() {
    sortAndShow();
    forEachDerivedList([&](SensorList& derived) {
        derived.inheritFrom(*this);
        derived.refresh();
    });
}

void SensorList::inheritFrom(const SensorList& origin) {
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        Sensor* sensor = sensors_[i];
        if (!sensor->origin())
            continue;
        if (!origin.sensors_.contains(sensor->origin())) {
            delete sensor;
            continue;
        }
        sensor->inheritFromOrigin(false);
    }
    for (Sensor* from : origin.sensors_) {
        const bool known = std::any_of(sensors_.begin(), sensors_.end(),
                                       [&](const Sensor* s) { return s->origin() == from; });
        if (!known)
            sensors_.append(new Sensor(this, *from, NwObj::modeDerive));
    }
}

void SensorList::relinkToOrigin(const PE_Line& origin, bool report) {
    SensorLookup::relinkToOrigin(
        *this, origin.sensors(), report, [](Sensor& sensor) { sensor.inheritFromOrigin(false); },
        [&] {
            const Node* node = line_.stationNode();
            return node ? MergeReport::objectLink(*node) : std::string();
        });
}

void SensorList::passIdChange(std::int32_t oldId, std::int32_t newId) {
    forEachDerivedList([&](SensorList& derived) {
        if (Sensor* sensor = derived.findId(oldId))
            sensor->setIdEverywhere(newId);
    });
}

void SensorList::mirrorTwinPositions() {
    if (!isOnSecondLane())
        return;
    for (Sensor* sensor : sensors_)
        if (sensor->hasFlag(Sensor::bothLanes))
            if (const Sensor* twin = sensor->twin())
                sensor->mirrorFrom(*twin);
}

void SensorList::collectDestinations(std::vector<NwObj*>& destinations) const {
    Node* node = line_.stationNode();
    if (!node)
        return;
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        const Sensor& sensor = *sensors_[i];
        if (!sensor.hasFlag(Sensor::ifDestination) || !sensor.destination())
            continue;
        if (NwObj* destination = sensor.destination()->resolveObject(node->getFrameOrFolder()))
            destinations.push_back(destination);
    }
}

void SensorList::copySettingsFrom(const NwObj& other, bool withSettings) {
    if (!withSettings) {
        for (Sensor* sensor : sensors_)
            sensor->retargetOrigin(&other);
        return;
    }
    ProdElement* counterpart = line_.counterpartIn(other);
    if (!counterpart || !counterpart->isLine())
        return;
    // Pairs are made of the two lanes of a two-lane track only.
    const bool single = !line_.isKindOf(PE_PassiveLane::Class());
    for (Sensor* from : static_cast<PE_Line*>(counterpart)->sensors().sensors_) {
        Sensor* sensor = findId(from->id());
        if (sensor) {
            sensor->takeSettingsOf(*from);
        } else if (!from->origin()) {
            sensor = new Sensor(this, *from, NwObj::modeNewClass);
            add(sensor);
        }
        if (sensor && single)
            sensor->setFlag(Sensor::bothLanes, false);
    }
    refresh();
}

// Persistence

bool SensorList::writeTo(ObjFileWriter& writer) {
    return sensors_.writeTo(writer, this);
}

int SensorList::readFrom(ObjFileReader& reader) {
    fileVersion_ = reader.fileVersion();
    return sensors_.readFrom(
        reader, keywords, this, [&] { return Sensor::readNew(reader, this); },
        [&](std::int32_t key) {
            if (key != SensorListKeyword::nextSensorId)
                return false;
            reader.consumeKeyword();
            reader.readInt();
            return true;
        },
        [](Sensor& sensor) { sensor.setOwner(nullptr); });
}

void SensorList::relocate() {
    sensors_.relocate();
}

void SensorList::afterLoad(int phase) {
    if (phase == 0)
        sensors_.repairReadIds(line_.getPath(), [this] { return nextFreeId(1); });
    if (phase == 1 && fileVersion_ >= firstUnsortedVersion && fileVersion_ <= lastUnsortedVersion)
        sortByPosition();
    if (phase == 1)
        fileVersion_ = 0;
    for (std::size_t i = sensors_.size(); i-- > 0;)
        sensors_[i]->afterLoad(phase);
}

// Members

std::unique_ptr<MemberList> SensorList::memberTable() {
    return members.collectVisibleMembers(std::make_unique<MemberList>());
}

int SensorList::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [] { return 3; });
}

bool SensorList::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return SensorLookup::access(*this, id, request); },
        [] { return false; });
}

bool SensorList::createSensor(MemberAccess& request) {
    TransientObject& result = *request.result;
    double position = 0;
    if (!SensorLookup::positionArgument(request, position))
        return true;
    auto argument = [&](std::int32_t index) { return SensorLookup::argument(request, index); };
    bool isRelative = false;
    if (const TransientObject* type = argument(1)) {
        const char* name = type->getString();
        std::int32_t value = MemberValueNames::valueOf(Sensor::positionTypeNames, name);
        if (value == 0 && name && compareNamesNoCase(name, "Laenge") == 0)
            value = Sensor::lengthPosition;
        if (value == 0) {
            result.setErrorIdString(unknownIdentifierMessage, name ? name : "");
            return true;
        }
        isRelative = value == Sensor::relativePosition;
    }
    const TransientObject* lanes = argument(6);
    const bool pair = lanes && lanes->getBoolean();
    SensorList* other = otherLaneList();
    if (pair && !other) {
        result.setErrorId(pairOnTwoLaneTrackOnlyMessage);
        return true;
    }
    auto* sensor = new Sensor(this);
    sensor->setPosition(position, isRelative);
    if (const TransientObject* control = argument(2))
        sensor->setControl(*control);
    if (const TransientObject* front = argument(3))
        sensor->setFlag(Sensor::front, front->getBoolean());
    if (const TransientObject* rear = argument(4))
        sensor->setFlag(Sensor::rear, rear->getBoolean());
    if (const TransientObject* destination = argument(5))
        sensor->setDestination(*destination);
    if (const TransientObject* barrier = argument(7))
        sensor->setFlag(Sensor::lightBarrier, barrier->getBoolean());
    sensor->setFlag(Sensor::bothLanes, pair);
    add(sensor);
    if (pair) {
        auto* half = new Sensor(other, *sensor, NwObj::modeDuplicate);
        half->mirrorFrom(*sensor);
        other->add(half);
        other->refresh();
    }
    result.setInteger(sensor->id());
    refresh();
    return true;
}

void SensorList::deleteSensor(std::int32_t id, TransientObject& result) {
    Sensor* sensor = SensorLookup::deletable(*this, id, result);
    if (!sensor)
        return;
    if (sensor->hasFlag(Sensor::bothLanes))
        delete sensor->twin();
    delete sensor;
}
