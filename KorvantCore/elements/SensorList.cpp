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
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string>

XQHRuntimeClass SensorList::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                 "SensorList", sizeof(SensorList)};
std::int32_t SensorList::classNumber = 0;

namespace SensorListMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(SensorList::rowCreateSensor, "createSensor", english, dtInteger).method().expert().args({dtReal, dtString, dtMethod, dtBoolean, dtBoolean, dtPath, dtBoolean, dtBoolean}, -8, 1).help("[Position:real, \"Length\"|\"Relative\":string, Control:method, Front:boolean, Rear:boolean, Destination:path, BothLanes:boolean, LightBarrierMode:boolean]"),
    member(SensorList::rowCreateSensor, "erzeugeSensor", german, dtInteger).method().expert().args({dtReal, dtString, dtMethod, dtBoolean, dtBoolean, dtPath, dtBoolean, dtBoolean}, -8, 1).help("[Position:real, \"Length\"|\"Relative\":string, Control:method, Front:boolean, Rear:boolean, Destination:path, BothLanes:boolean, LightBarrierMode:boolean]"),
    member(SensorList::rowDeleteSensor, "deleteSensor", english, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorList::rowDeleteSensor, "vernichteSensor", german, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorList::rowSensorNo, "sensorNo", english, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(SensorList::rowSensorNo, "sensorNr", german, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(SensorList::rowSensorID, "sensorID", both, dtObject).args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorList::rowExistsSensorID, "existsSensorID", english, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorList::rowExistsSensorID, "existiertSensorID", german, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorList::rowNumSensors, "NumSensors", english, dtInteger),
    member(SensorList::rowNumSensors, "AnzahlSensoren", german, dtInteger),
    endOfRows(SensorList::members),
};
// clang-format on
} // namespace SensorListMember

constinit MemberTable SensorList::members("SensorList", SensorListMember::rows);

namespace SensorListKeyword {
enum Id : std::int32_t { sensor = 1, self, nextSensorId };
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
        sensors_.push_back(copy);
    }
}

SensorList::~SensorList() {
    SensorListEditor::closeFor(*this);
    SensorEditor::dropUnappliedOf(*this);
    while (!sensors_.empty()) {
        Sensor* last = sensors_.back();
        sensors_.pop_back();
        // Gone from the list already, it does not try to leave it.
        last->setOwner(nullptr);
        delete last;
    }
}

const XQHRuntimeClass* SensorList::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t SensorList::memUsage() const {
    std::size_t bytes = sensors_.capacity() * sizeof(Sensor*);
    for (const Sensor* sensor : sensors_)
        bytes += sensor->memUsage();
    return bytes;
}

std::optional<std::string> SensorList::getPath() const {
    return line_.getPath();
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
    for (Sensor* sensor : sensors_)
        if (sensor->id() == id)
            return sensor;
    return nullptr;
}

void SensorList::grow() {
    const std::size_t capacity = sensors_.capacity();
    if (sensors_.size() == capacity)
        sensors_.reserve(capacity + capacity / 4 + 4);
}

void SensorList::add(Sensor* sensor) {
    sensor->setOwner(this);
    if (sensor->hasFlag(Sensor::bothLanes) && isOnSecondLane())
        sensor->setFlag(Sensor::ownPosition, true);
    if (sensor->id() == 0)
        sensor->setId(nextFreeId(1));
    grow();
    sensors_.push_back(sensor);
    sensor->notify3dCreate();
}

void SensorList::remove(Sensor* sensor) {
    auto found = std::find(sensors_.begin(), sensors_.end(), sensor);
    if (found == sensors_.end())
        return;
    sensor->notify3dDelete();
    sensors_.erase(found);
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
    auto taken = [&](std::int32_t id) { return findId(id) || (other && other->findId(id)); };
    std::int32_t candidate = std::max(start, 1);
    while (taken(candidate))
        ++candidate;
    // A derived list that moves the candidate on starts the whole check again.
    for (bool moved = true; moved;) {
        moved = false;
        forEachDerivedList([&](SensorList& derived) {
            if (moved)
                return;
            const std::int32_t free = derived.nextFreeId(candidate);
            if (free != candidate) {
                candidate = free;
                while (taken(candidate))
                    ++candidate;
                moved = true;
            }
        });
    }
    return candidate;
}

void SensorList::sortByPosition() {
    // Insertion: sensors at one position keep the order in which they came.
    for (std::size_t i = 1; i < sensors_.size(); ++i) {
        Sensor* sensor = sensors_[i];
        const double position = sensor->absolutePosition();
        std::size_t j = i;
        for (; j > 0 && sensors_[j - 1]->absolutePosition() > position; --j)
            sensors_[j] = sensors_[j - 1];
        sensors_[j] = sensor;
    }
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
        if (std::find(origin.sensors_.begin(), origin.sensors_.end(), sensor->origin()) ==
            origin.sensors_.end()) {
            delete sensor;
            continue;
        }
        sensor->inheritFromOrigin(false);
    }
    for (Sensor* from : origin.sensors_) {
        const bool known = std::any_of(sensors_.begin(), sensors_.end(),
                                       [&](const Sensor* s) { return s->origin() == from; });
        if (!known) {
            grow();
            sensors_.push_back(new Sensor(this, *from, NwObj::modeDerive));
        }
    }
}

void SensorList::relinkToOrigin(const PE_Line& origin, bool report) {
    const SensorList& theirs = origin.sensors();
    if (theirs.empty()) {
        for (std::size_t i = sensors_.size(); i-- > 0;)
            if (sensors_[i]->origin())
                delete sensors_[i];
        return;
    }
    bool headed = false;
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        Sensor* sensor = sensors_[i];
        Sensor* counterpart = theirs.findId(sensor->id());
        if (sensor->origin()) {
            if (!counterpart) {
                delete sensor;
                continue;
            }
            // The paths shared with the old origin are the new origin's from now on.
            sensor->setOrigin(counterpart);
            sensor->inheritFromOrigin(false);
            continue;
        }
        if (!counterpart || !report)
            continue;
        // The origin's ids are skipped too: its sensors join this list as derived ones.
        std::int32_t id = nextFreeId(1);
        while (theirs.findId(id))
            id = nextFreeId(id + 1);
        const std::int32_t old = sensor->id();
        sensor->setIdEverywhere(id);
        if (!headed) {
            MergeReport::addHeadingFromResource(conflictingIdsHeading, true);
            headed = true;
        }
        const Node* node = line_.stationNode();
        const std::string link = node ? MergeReport::objectLink(*node) : std::string();
        MergeReport::appendMessage(
            ResMessage::loadUtf8With3(idChangedLine, MsgArg::fromString(link.c_str()),
                                      MsgArg::fromString(std::to_string(old).c_str()),
                                      MsgArg::fromString(std::to_string(id).c_str())));
    }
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
    if (sensors_.empty())
        return false;
    writer.writeKeyword("this");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
    for (Sensor* sensor : sensors_)
        sensor->writeTo(writer);
    return true;
}

int SensorList::readFrom(ObjFileReader& reader) {
    fileVersion_ = reader.fileVersion();
    std::vector<Sensor*> read;
    while (const char* keyword = reader.nextBlockKeyword()) {
        switch (keywords.find(keyword)) {
        case SensorListKeyword::sensor:
            reader.consumeKeyword();
            read.push_back(Sensor::readNew(reader, this));
            if (reader.textEnded())
                break;
            continue;
        case SensorListKeyword::self:
            reader.consumeKeyword();
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            continue;
        case SensorListKeyword::nextSensorId:
            reader.consumeKeyword();
            reader.readInt();
            continue;
        default:
            reader.skipKeyword();
            continue;
        }
        break;
    }
    // A block that broke off holds no list to trust.
    if (reader.textEnded()) {
        for (Sensor* sensor : read) {
            sensor->setOwner(nullptr);
            delete sensor;
        }
        return 0;
    }
    for (Sensor* sensor : read) {
        grow();
        sensors_.push_back(sensor);
    }
    return 1;
}

void SensorList::relocate() {
    for (std::size_t i = sensors_.size(); i-- > 0;)
        sensors_[i]->relocate();
}

void SensorList::afterLoad(int phase) {
    // An id a file cannot hold is replaced, so that every sensor stays reachable by its id.
    for (Sensor* sensor : sensors_)
        if (phase == 0 && sensor->id() <= 0) {
            const std::int32_t damaged = sensor->id();
            sensor->setId(nextFreeId(1));
            const std::string line = line_.getPath().value_or(std::string{}) + ": sensor id " +
                                     std::to_string(damaged) + " read as " +
                                     std::to_string(sensor->id());
            consoleWriteLine(line.c_str(), consoleInfo);
        }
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
        request, [&](std::int32_t id) { return accessList(id, request); }, [] { return false; });
}

static_assert(+SensorList::rowCreateSensor == +SensorLookup::createSensor &&
              +SensorList::rowDeleteSensor == +SensorLookup::deleteSensor &&
              +SensorList::rowSensorNo == +SensorLookup::sensorNo &&
              +SensorList::rowSensorID == +SensorLookup::sensorID &&
              +SensorList::rowExistsSensorID == +SensorLookup::existsSensorID &&
              +SensorList::rowNumSensors == +SensorLookup::numSensors);

bool SensorList::accessList(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowCreateSensor:
        return createSensor(request);
    case rowDeleteSensor:
        deleteSensor(SensorLookup::firstArgument(request), result);
        return true;
    default:
        return SensorLookup::answer(*this, id, SensorLookup::firstArgument(request), result);
    }
}

bool SensorList::createSensor(MemberAccess& request) {
    TransientObject& result = *request.result;
    auto argument = [&](std::int32_t index) -> const TransientObject* {
        return index < request.argumentCount ? request.arguments[index] : nullptr;
    };
    const double position = argument(0) ? argument(0)->numericValue() : 0;
    if (position < 0) {
        result.setErrorIdString(argumentOutOfRangeMessage, "1");
        return true;
    }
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
