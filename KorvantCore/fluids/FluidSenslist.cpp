#include "KorvantCore/fluids/FluidSenslist.h"

#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <string>

XQHRuntimeClass FluidSenslist::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                    "FluidSenslist", sizeof(FluidSenslist)};
std::int32_t FluidSenslist::classNumber = 0;

namespace FluidSenslistMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(FluidSenslist::rowCreateSensor, "createSensor", english, dtInteger).method().expert().args({dtReal, dtMethod, dtBoolean, dtBoolean}, -4, 0).help("[Position:real, Control:method, Exceeded:boolean, Underrun:boolean]"),
    member(FluidSenslist::rowCreateSensor, "erzeugeSensor", german, dtInteger).method().expert().args({dtReal, dtMethod, dtBoolean, dtBoolean}, -4, 0).help("[Position:real, Steuerung:method, Überschritten:boolean, Unterschritten:boolean]"),
    member(FluidSenslist::rowDeleteSensor, "deleteSensor", english, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(FluidSenslist::rowDeleteSensor, "vernichteSensor", german, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(FluidSenslist::rowSensorNo, "sensorNo", english, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(FluidSenslist::rowSensorNo, "sensorNr", german, dtObject).args({dtInteger}, 1).help("SensorNummer:integer"),
    member(FluidSenslist::rowSensorID, "sensorID", both, dtObject).args({dtInteger}, 1).help("SensorID:integer"),
    member(FluidSenslist::rowExistsSensorID, "existsSensorID", english, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(FluidSenslist::rowExistsSensorID, "existiertSensorID", german, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(FluidSenslist::rowNumSensors, "NumSensors", english, dtInteger),
    member(FluidSenslist::rowNumSensors, "AnzahlSensoren", german, dtInteger),
    endOfRows(FluidSenslist::members),
};
// clang-format on
} // namespace FluidSenslistMember

constinit MemberTable FluidSenslist::members("FluidSenslist", FluidSenslistMember::rows);

namespace FluidSenslistKeyword {
enum Id : std::int32_t { sensor = 1, self };
constinit const KeywordRow rows[] = {{sensor, "Sensor"}, {self, "this"}, {0, nullptr}};
} // namespace FluidSenslistKeyword

constinit KeywordTable FluidSenslist::keywords("FluidSenslist", FluidSenslistKeyword::rows);

FluidSenslist::FluidSenslist(NwTank& tank) : tank_(tank) {}

void FluidSenslist::copyFrom(const FluidSenslist& source, int mode) {
    sensors_.reserve(source.sensors_.size());
    for (FluidSensor* sensor : source.sensors_)
        sensors_.push_back(new FluidSensor(this, *sensor, mode));
}

FluidSenslist::~FluidSenslist() {
    FluidSensorListEditor::closeFor(*this);
    FluidSensorEditor::dropUnappliedOf(*this);
    while (!sensors_.empty()) {
        FluidSensor* last = sensors_.back();
        sensors_.pop_back();
        // Gone from the list already, it does not call back.
        last->setList(nullptr);
        delete last;
    }
}

const XQHRuntimeClass* FluidSenslist::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t FluidSenslist::memUsage() const {
    std::size_t bytes = sensors_.capacity() * sizeof(FluidSensor*);
    for (const FluidSensor* sensor : sensors_)
        bytes += sensor->memUsage();
    return bytes;
}

std::optional<std::string> FluidSenslist::getPath() const {
    return tank_.getPath();
}

FluidSensor* FluidSenslist::findId(std::int32_t id) const {
    for (FluidSensor* sensor : sensors_)
        if (sensor->id() == id)
            return sensor;
    return nullptr;
}

FluidSensor* FluidSenslist::findAtLevel(double amount) const {
    for (FluidSensor* sensor : sensors_)
        if (std::fabs(sensor->level() - amount) < NwFluidObj::tolerance)
            return sensor;
    return nullptr;
}

void FluidSenslist::grow() {
    const std::size_t capacity = sensors_.capacity();
    if (sensors_.size() == capacity)
        sensors_.reserve(capacity + capacity / 4 + 4);
}

void FluidSenslist::add(FluidSensor* sensor) {
    sensor->setList(this);
    if (sensor->id() == 0)
        sensor->setId(freeId(1));
    grow();
    sensors_.push_back(sensor);
}

void FluidSenslist::remove(FluidSensor* sensor) {
    const auto found = std::find(sensors_.begin(), sensors_.end(), sensor);
    if (found == sensors_.end())
        return;
    sensors_.erase(found);
    changed();
}

template <class Visit> void FluidSenslist::forEachDerivedList(Visit visit) const {
    for (std::int32_t i = 0; i < tank_.derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTank*>(tank_.derivativeAt(i)))
            visit(derived->sensors());
}

std::int32_t FluidSenslist::freeId(std::int32_t start) const {
    std::int32_t candidate = std::max(start, 1);
    while (findId(candidate))
        ++candidate;
    // A derived list that moves the candidate on starts the whole check again.
    for (bool moved = true; moved;) {
        moved = false;
        forEachDerivedList([&](const FluidSenslist& derived) {
            if (moved)
                return;
            const std::int32_t free = derived.freeId(candidate);
            if (free != candidate) {
                candidate = free;
                while (findId(candidate))
                    ++candidate;
                moved = true;
            }
        });
    }
    return candidate;
}

void FluidSenslist::passIdChange(std::int32_t oldId, std::int32_t newId) {
    forEachDerivedList([&](FluidSenslist& derived) {
        if (FluidSensor* sensor = derived.findId(oldId))
            sensor->renumber(newId);
    });
}

void FluidSenslist::sortByLevel() {
    // Insertion: sensors at one level keep the order in which they came.
    for (std::size_t i = 1; i < sensors_.size(); ++i) {
        FluidSensor* sensor = sensors_[i];
        const double level = sensor->level();
        std::size_t j = i;
        for (; j > 0 && sensors_[j - 1]->level() > level; --j)
            sensors_[j] = sensors_[j - 1];
        sensors_[j] = sensor;
    }
}

void FluidSenslist::changed() {
    sortByLevel();
    tank_.scheduleLevelEvent();
    if (FluidSensorListEditor* editor = FluidSensorListEditor::find(*this))
        editor->refill();
    forEachDerivedList([&](FluidSenslist& derived) {
        derived.inheritFrom(*this);
        derived.changed();
    });
}

void FluidSenslist::inheritFrom(const FluidSenslist& origin) {
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        FluidSensor* sensor = sensors_[i];
        if (!sensor->origin())
            continue;
        if (std::find(origin.sensors_.begin(), origin.sensors_.end(), sensor->origin()) ==
            origin.sensors_.end()) {
            sensor->setList(nullptr);
            sensors_.erase(sensors_.begin() + static_cast<std::ptrdiff_t>(i));
            delete sensor;
            continue;
        }
        sensor->inheritFromOrigin();
    }
    for (FluidSensor* from : origin.sensors_) {
        const bool known = std::any_of(sensors_.begin(), sensors_.end(),
                                       [&](const FluidSensor* s) { return s->origin() == from; });
        if (known)
            continue;
        auto* derived = new FluidSensor(this, *from, NwObj::modeDerive);
        if (findId(derived->id()))
            derived->setId(0);
        add(derived);
    }
}

void FluidSenslist::copySettingsFrom(NwObj& other, bool withSettings) {
    auto* source = dynamic_cast<NwTank*>(&other);
    if (!withSettings) {
        for (FluidSensor* sensor : sensors_)
            sensor->retargetOrigin(source);
        return;
    }
    if (!source)
        return;
    for (FluidSensor* from : source->sensors().sensors_) {
        if (FluidSensor* sensor = findId(from->id()))
            sensor->takeSettingsOf(*from);
        else if (!from->origin())
            add(new FluidSensor(this, *from, NwObj::modeNewClass));
    }
    changed();
}

void FluidSenslist::relinkToOrigin(const NwTank& origin, bool report) {
    const FluidSenslist& theirs = origin.sensors();
    bool headed = false;
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        FluidSensor* sensor = sensors_[i];
        FluidSensor* counterpart = theirs.findId(sensor->id());
        if (sensor->origin()) {
            if (!counterpart) {
                delete sensor;
                continue;
            }
            sensor->setOrigin(counterpart);
            sensor->inheritFromOrigin();
            continue;
        }
        if (!counterpart || !report)
            continue;
        // The origin's ids are skipped too: its sensors join this list as derived ones.
        std::int32_t id = freeId(1);
        while (theirs.findId(id))
            id = freeId(id + 1);
        const std::int32_t old = sensor->id();
        sensor->renumber(id);
        if (!headed) {
            MergeReport::addHeadingFromResource(conflictingIdsHeading, true);
            headed = true;
        }
        const std::string link = MergeReport::objectLink(tank_);
        MergeReport::appendMessage(
            ResMessage::loadUtf8With3(idChangedLine, MsgArg::fromString(link.c_str()),
                                      MsgArg::fromString(std::to_string(old).c_str()),
                                      MsgArg::fromString(std::to_string(id).c_str())));
    }
}

void FluidSenslist::handleSensorEvent(std::int32_t type, FluidSensor& sensor) {
    const double level = sensor.level();
    const bool rising = type == risingEventType;
    sensor.callControl(rising);
    const FluidSensor::Flag direction = rising ? FluidSensor::atExceeded : FluidSensor::atEnd;
    for (FluidSensor* other : sensors_)
        if (other != &sensor && other->level() == level && other->hasFlag(direction))
            other->callControl(rising);
    tank_.setFiredLevel(level);
}

// Persistence

bool FluidSenslist::writeTo(ObjFileWriter& writer) {
    if (sensors_.empty())
        return false;
    writer.writeKeyword("this");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
    for (FluidSensor* sensor : sensors_)
        sensor->writeTo(writer);
    return true;
}

int FluidSenslist::readFrom(ObjFileReader& reader) {
    std::vector<FluidSensor*> read;
    while (const char* keyword = reader.nextBlockKeyword()) {
        switch (keywords.find(keyword)) {
        case FluidSenslistKeyword::sensor:
            reader.consumeKeyword();
            read.push_back(FluidSensor::readNew(reader, this));
            if (reader.textEnded())
                break;
            continue;
        case FluidSenslistKeyword::self:
            reader.consumeKeyword();
            if (const int number = static_cast<int>(reader.readHex()))
                ObjFileReader::registerSavedObject(this, number);
            continue;
        default:
            reader.skipKeyword();
            continue;
        }
        break;
    }
    // A block that broke off holds no list to trust.
    if (reader.textEnded()) {
        for (FluidSensor* sensor : read) {
            sensor->setList(nullptr);
            delete sensor;
        }
        return 0;
    }
    for (FluidSensor* sensor : read) {
        grow();
        sensors_.push_back(sensor);
    }
    return 1;
}

void FluidSenslist::relocate() {
    for (std::size_t i = sensors_.size(); i-- > 0;)
        sensors_[i]->relocate();
}

void FluidSenslist::afterLoad(int phase) {
    if (phase == 0)
        for (std::size_t i = 0; i < sensors_.size(); ++i) {
            FluidSensor& sensor = *sensors_[i];
            const std::int32_t read = sensor.id();
            const bool taken = std::any_of(sensors_.begin(), sensors_.begin() + i,
                                           [&](const FluidSensor* s) { return s->id() == read; });
            if (read > 0 && !taken)
                continue;
            // Every sensor stays reachable by an id of its own.
            sensor.setId(0);
            sensor.setId(freeId(1));
            const std::string line = tank_.getPath().value_or(std::string{}) + ": sensor id " +
                                     std::to_string(read) + " read as " +
                                     std::to_string(sensor.id());
            consoleWriteLine(line.c_str(), consoleInfo);
        }
    for (std::size_t i = sensors_.size(); i-- > 0;)
        sensors_[i]->afterLoad(phase);
}

// Members

std::unique_ptr<MemberList> FluidSenslist::memberTable() {
    return members.collectVisibleMembers(std::make_unique<MemberList>());
}

int FluidSenslist::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [] { return 3; });
}

bool FluidSenslist::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessList(id, request); }, [] { return false; });
}

static_assert(+FluidSenslist::rowCreateSensor == +SensorLookup::createSensor &&
              +FluidSenslist::rowDeleteSensor == +SensorLookup::deleteSensor &&
              +FluidSenslist::rowSensorNo == +SensorLookup::sensorNo &&
              +FluidSenslist::rowSensorID == +SensorLookup::sensorID &&
              +FluidSenslist::rowExistsSensorID == +SensorLookup::existsSensorID &&
              +FluidSenslist::rowNumSensors == +SensorLookup::numSensors);

bool FluidSenslist::accessList(std::int32_t id, MemberAccess& request) {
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

bool FluidSenslist::createSensor(MemberAccess& request) {
    TransientObject& result = *request.result;
    auto argument = [&](std::int32_t index) -> const TransientObject* {
        return index < request.argumentCount ? request.arguments[index] : nullptr;
    };
    const double position = argument(0) ? argument(0)->numericValue() : 0;
    if (position < 0) {
        result.setErrorIdString(argumentOutOfRangeMessage, "1");
        return true;
    }
    auto* sensor = new FluidSensor(this);
    sensor->setPosition(position);
    if (const TransientObject* control = argument(1))
        sensor->setControl(*control);
    if (const TransientObject* rising = argument(2))
        sensor->setFlag(FluidSensor::atExceeded, rising->getBoolean());
    if (const TransientObject* falling = argument(3))
        sensor->setFlag(FluidSensor::atEnd, falling->getBoolean());
    add(sensor);
    result.setInteger(sensor->id());
    changed();
    return true;
}

void FluidSenslist::deleteSensor(std::int32_t id, TransientObject& result) {
    FluidSensor* sensor = SensorLookup::deletable(*this, id, result);
    if (!sensor)
        return;
    delete sensor;
}
