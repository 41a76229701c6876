/*
 * Holds the level sensors of one tank and keeps them consistent with the tanks derived from it.
 * Changes to the set end in one update step that sorts the sensors, has the tank schedule its next
 * level event, refills an open list editor and then repeats itself in each derived tank. When a
 * level event fires, the list calls the controls of the sensors at that level and tells the tank
 * which level it was. Script access, reading and writing go mostly through helpers shared by
 * sensor lists.
 */
#include "KorvantCore/fluids/FluidSenslist.h"

#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/objects/ObjectPath.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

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
    member(SensorLookup::createSensor, "createSensor", english, dtInteger).method().expert().args({dtReal, dtMethod, dtBoolean, dtBoolean}, -4, 0).help("[Position:real, Control:method, Exceeded:boolean, Underrun:boolean]"),
    member(SensorLookup::createSensor, "erzeugeSensor", german, dtInteger).method().expert().args({dtReal, dtMethod, dtBoolean, dtBoolean}, -4, 0).help("[Position:real, Steuerung:method, Überschritten:boolean, Unterschritten:boolean]"),
    member(SensorLookup::deleteSensor, "deleteSensor", english, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::deleteSensor, "vernichteSensor", german, dtVoid).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::sensorNo, "sensorNo", english, dtObject).args({dtInteger}, 1).help("SensorNumber:integer"),
    member(SensorLookup::sensorNo, "sensorNr", german, dtObject).args({dtInteger}, 1).help("SensorNummer:integer"),
    member(SensorLookup::sensorID, "sensorID", both, dtObject).args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::existsSensorID, "existsSensorID", english, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::existsSensorID, "existiertSensorID", german, dtBoolean).expert().args({dtInteger}, 1).help("SensorID:integer"),
    member(SensorLookup::numSensors, "NumSensors", english, dtInteger),
    member(SensorLookup::numSensors, "AnzahlSensoren", german, dtInteger),
    endOfRows(FluidSenslist::members),
};
// clang-format on
} // namespace FluidSenslistMember

constinit MemberTable FluidSenslist::members("FluidSenslist", FluidSenslistMember::rows);

namespace FluidSenslistKeyword {
// The numbers come from SensorSet, whose reading code works with them; the table below only adds
// the words.
enum Id : std::int32_t {
    sensor = SensorSet<FluidSensor>::sensorKey,
    self = SensorSet<FluidSensor>::selfKey
};
constinit const KeywordRow rows[] = {{sensor, "Sensor"}, {self, "this"}, {0, nullptr}};
} // namespace FluidSenslistKeyword

constinit KeywordTable FluidSenslist::keywords("FluidSenslist", FluidSenslistKeyword::rows);

FluidSenslist::FluidSenslist(NwTank& tank) : tank_(tank) {}

// Appends directly, without add or changed: the copies keep the order of the source, and no event
// is scheduled and no derived tank touched from here.
void FluidSenslist::copyFrom(const FluidSenslist& source, int mode) {
    sensors_.reserve(source.sensors_.size());
    for (FluidSensor* sensor : source.sensors_)
        sensors_.append(new FluidSensor(this, *sensor, mode));
}

FluidSenslist::~FluidSenslist() {
    // Both editors are dealt with while the sensors they may refer to still exist.
    FluidSensorListEditor::closeFor(*this);
    FluidSensorEditor::dropUnappliedOf(*this);
    // Gone from the list already, a sensor does not call back.
    sensors_.deleteAll([](FluidSensor& sensor) { sensor.setOwner(nullptr); });
}

const XQHRuntimeClass* FluidSenslist::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t FluidSenslist::memUsage() const {
    return sensors_.memUsage();
}

// The list has no path of its own and answers with that of its tank.
std::optional<std::string> FluidSenslist::getPath() const {
    return tank_.getPath();
}

void FluidSenslist::appendPath(std::string& buffer) const {
    ObjectPath::append(tank_, buffer);
}

FluidSensor* FluidSenslist::findId(std::int32_t id) const {
    return sensors_.findId(id);
}

// Compares within the tolerance, unlike handleSensorEvent, and returns the first match in list
// order when several sensors share the level.
FluidSensor* FluidSenslist::findAtLevel(double amount) const {
    for (FluidSensor* sensor : sensors_)
        if (std::fabs(sensor->level() - amount) < NwFluidObj::tolerance)
            return sensor;
    return nullptr;
}

// Neither sorts nor schedules: a caller has to follow up with changed, once after the last sensor
// added.
void FluidSenslist::add(FluidSensor* sensor) {
    sensor->setOwner(this);
    // An id of 0 stands for none yet; any other id is taken as it is, so the caller must have made
    // sure that it is free.
    if (sensor->id() == 0)
        sensor->setId(nextFreeId(1));
    sensors_.append(sensor);
}

// Takes the sensor out without deleting it, and runs the update only if it was in the list.
void FluidSenslist::remove(FluidSensor* sensor) {
    if (sensors_.erase(sensor))
        changed();
}

// Visits the direct derivatives that are tanks; deeper generations are reached because the
// visitors call the same operation on each derived list.
template <class Visit> void FluidSenslist::forEachDerivedList(Visit visit) const {
    for (std::int32_t i = 0; i < tank_.derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTank*>(tank_.derivativeAt(i)))
            visit(derived->sensors());
}

// An id must be free in the derived lists as well, since a sensor passed down to them keeps its id
// where it can.
std::int32_t FluidSenslist::nextFreeId(std::int32_t start) const {
    return SensorSet<FluidSensor>::freeId(
        start, [&](std::int32_t id) { return findId(id) != nullptr; },
        [&](auto visit) { forEachDerivedList(visit); },
        [](const FluidSenslist& derived, std::int32_t from) { return derived.nextFreeId(from); });
}

// Derived sensors are found by the old id, so a derived list that does not hold it is left alone.
void FluidSenslist::passIdChange(std::int32_t oldId, std::int32_t newId) {
    forEachDerivedList([&](FluidSenslist& derived) {
        if (FluidSensor* sensor = derived.findId(oldId))
            sensor->setIdEverywhere(newId);
    });
}

void FluidSenslist::sortByLevel() {
    sensors_.sortBy([](const FluidSensor& sensor) { return sensor.level(); });
}

void FluidSenslist::changed() {
    sortByLevel();
    tank_.scheduleLevelEvent();
    if (FluidSensorListEditor* editor = FluidSensorListEditor::find(*this))
        editor->refill();
    // Each derived list is first matched with this one and then runs its own update. With B
    // derived from A and C from B, a change in A brings B up to date, and B's own call does the
    // same for C.
    forEachDerivedList([&](FluidSenslist& derived) {
        derived.inheritFrom(*this);
        derived.changed();
    });
}

// Matches the inherited sensors with the origin's list in two passes: the first drops those whose
// origin is gone and refreshes the others, the second derives the missing ones. Sensors without an
// origin belong to this tank alone and stay untouched.
void FluidSenslist::inheritFrom(const FluidSenslist& origin) {
    // Backwards, so that erasing a sensor does not shift those still to be visited.
    for (std::size_t i = sensors_.size(); i-- > 0;) {
        FluidSensor* sensor = sensors_[i];
        if (!sensor->origin())
            continue;
        if (!origin.sensors_.contains(sensor->origin())) {
            // Without an owner the dying sensor does not call back, which would otherwise start an
            // update in the middle of this loop.
            sensor->setOwner(nullptr);
            sensors_.eraseAt(i);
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
        // The tank may have a sensor of its own under the inherited id. With 3 taken here, a
        // derived 3 is set to 0 and add gives it a free id. The test must come before add, or the
        // sensor would find itself.
        if (findId(derived->id()))
            derived->setId(0);
        add(derived);
    }
}

void FluidSenslist::copySettingsFrom(NwObj& other, bool withSettings) {
    auto* source = dynamic_cast<NwTank*>(&other);
    // Only the links to the origins move here, with null when the other object is not a tank;
    // levels and order stay, so no update follows.
    if (!withSettings) {
        for (FluidSensor* sensor : sensors_)
            sensor->retargetOrigin(source);
        return;
    }
    if (!source)
        return;
    // Sensors are paired by id. If the source has its own 1 and 2 and an inherited 3, and this
    // list has only 1, then 1 takes the settings, 2 is copied and 3 is left out. Sensors that only
    // this list has remain.
    for (FluidSensor* from : source->sensors().sensors_) {
        if (FluidSensor* sensor = findId(from->id()))
            sensor->takeSettingsOf(*from);
        else if (!from->origin())
            add(new FluidSensor(this, *from, NwObj::modeNewClass));
    }
    changed();
}

void FluidSenslist::relinkToOrigin(const NwTank& origin, bool report) {
    SensorLookup::relinkToOrigin(
        *this, origin.sensors(), report, [](FluidSensor& sensor) { sensor.inheritFromOrigin(); },
        [&] { return MergeReport::objectLink(tank_); });
}

// Any type other than the rising one counts as falling. The level is read before a control runs,
// so the comparison and the tank's fired level use the value from the start of the event.
void FluidSenslist::handleSensorEvent(std::int32_t type, FluidSensor& sensor) {
    const double level = sensor.level();
    const bool rising = type == risingEventType;
    sensor.callControl(rising);
    const FluidSensor::Flag direction = rising ? FluidSensor::atExceeded : FluidSensor::atEnd;
    // One event serves all sensors at exactly this level. With A, B and C at 40, A and B set for
    // exceeding and C only for falling below, a rising event of A calls A and B but not C.
    for (FluidSensor* other : sensors_)
        if (other != &sensor && other->level() == level && other->hasFlag(direction))
            other->callControl(rising);
    tank_.setFiredLevel(level);
}

// Persistence

bool FluidSenslist::writeTo(ObjFileWriter& writer) {
    return sensors_.writeTo(writer, this);
}

int FluidSenslist::readFrom(ObjFileReader& reader) {
    return sensors_.readFrom(
        reader, keywords, this, [&] { return FluidSensor::readNew(reader, this); },
        [](std::int32_t) { return false; }, [](FluidSensor& sensor) { sensor.setOwner(nullptr); });
}

void FluidSenslist::relocate() {
    sensors_.relocate();
}

void FluidSenslist::afterLoad(int phase) {
    // Ids are repaired once, before any sensor takes its own step of the first phase, so that
    // those steps find unique ids.
    if (phase == 0)
        sensors_.repairReadIds(tank_.getPath(), [this] { return nextFreeId(1); });
    // Going backwards by index, a sensor that left the list in its own step would not make the
    // loop skip another.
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
        request, [&](std::int32_t id) { return SensorLookup::access(*this, id, request); },
        [] { return false; });
}

bool FluidSenslist::createSensor(MemberAccess& request) {
    TransientObject& result = *request.result;
    double position = 0;
    // True also when no position could be had: the request counts as handled, and no sensor is
    // made.
    if (!SensorLookup::positionArgument(request, position))
        return true;
    auto argument = [&](std::int32_t index) { return SensorLookup::argument(request, index); };
    auto* sensor = new FluidSensor(this);
    sensor->setPosition(position);
    // An argument left out keeps what the constructor set.
    if (const TransientObject* control = argument(1))
        sensor->setControl(*control);
    if (const TransientObject* rising = argument(2))
        sensor->setFlag(FluidSensor::atExceeded, rising->getBoolean());
    if (const TransientObject* falling = argument(3))
        sensor->setFlag(FluidSensor::atEnd, falling->getBoolean());
    // The new sensor gets its id here, so the result can be filled only afterwards. The update
    // comes last and sees the sensor with its level, control and flags complete.
    add(sensor);
    result.setInteger(sensor->id());
    changed();
    return true;
}

void FluidSenslist::deleteSensor(std::int32_t id, TransientObject& result) {
    FluidSensor* sensor = SensorLookup::deletable(*this, id, result);
    if (!sensor)
        return;
    // The owner stays set, unlike in inheritFrom and the destructor, so the sensor can call back
    // and leave the list as it dies.
    delete sensor;
}
