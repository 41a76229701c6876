/*
 * Keeps one level sensor's settings in step with the object file, the method language and the
 * origin sensor. Each setting is a value plus a held-locally bit: assigning one sets its bit, and
 * inheritFromOrigin() refills just the settings whose bit is clear. The functions that change
 * single settings leave the list alone, so whoever calls them must run changed() afterwards, as
 * writeMember() does. On load, readNew() takes the block, relocate() resolves the origin and
 * afterLoad() then fills in what the block left out.
 */
#include "KorvantCore/fluids/FluidSensor.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <cstdio>
#include <utility>

XQHRuntimeClass FluidSensor::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                  "FluidSensor", sizeof(FluidSensor)};
std::int32_t FluidSensor::classNumber = 0;

namespace FluidSensorMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(FluidSensor::rowId, "Id", both, dtInteger),
    member(FluidSensor::rowOrigin, "Origin", english, dtObject).expert(),
    member(FluidSensor::rowOrigin, "Ursprung", german, dtObject).expert(),
    member(FluidSensor::rowPosition, "Position", both, dtReal).writable().in(categorySimulation),
    member(FluidSensor::rowCtrl, "Ctrl", english, dtMethod).writable().expert().in(categoryControls),
    member(FluidSensor::rowCtrl, "Steuerung", german, dtMethod).writable().expert().in(categoryControls),
    member(FluidSensor::rowExceeded, "Exceeded", english, dtBoolean).writable().in(categorySimulation),
    member(FluidSensor::rowExceeded, "Überschritten", german, dtBoolean).writable().in(categorySimulation),
    member(FluidSensor::rowUnderrun, "Underrun", english, dtBoolean).writable().in(categorySimulation),
    member(FluidSensor::rowUnderrun, "Unterschritten", german, dtBoolean).writable().in(categorySimulation),
    endOfRows(FluidSensor::members),
};
// clang-format on
} // namespace FluidSensorMember

// The English and German rows of a member share one id, so a single case in readMember() and
// writeMember() serves both names.
constinit MemberTable FluidSensor::members("FluidSensor", FluidSensorMember::rows);

namespace FluidSensorKeyword {
using Core = SensorCore<FluidSensor, FluidSenslist>;
// The sensor's own keywords are numbered from firstOwnKey on, which keeps them apart from the keys
// of the core listed beside them.
enum Id : std::int32_t { atExceeded = Core::firstOwnKey, atEnd };
constinit const KeywordRow rows[] = {
    {Core::selfKey, "this"}, {Core::originKey, "origin"},
    {Core::idKey, "id"},     {Core::positionKey, "position"},
    {Core::ctrlKey, "ctrl"}, {atExceeded, "atExceeded"},
    {atEnd, "atEnd"},        {0, nullptr},
};

// The two switches, read and written alike.
constexpr SensorSwitchKey switchKeys[] = {
    {atExceeded, "atExceeded", FluidSensor::atExceeded, FluidSensor::exceededHeldLocally},
    {atEnd, "atEnd", FluidSensor::atEnd, FluidSensor::underrunHeldLocally},
};
} // namespace FluidSensorKeyword

constinit KeywordTable FluidSensor::keywords("FluidSensor", FluidSensorKeyword::rows);

FluidSensor::FluidSensor(FluidSenslist* list) : SensorCore(list, atExceeded) {}

FluidSensor::FluidSensor(FluidSenslist* list, const FluidSensor& source, int mode)
    : SensorCore(list, source, mode) {}

FluidSensor* FluidSensor::readNew(ObjFileReader& reader, FluidSenslist* list) {
    return readBlock(reader, list, atExceeded);
}

// Handles just the position itself; other keys go to the switch table.
void FluidSensor::readKey(std::int32_t key, ObjFileReader& reader) {
    namespace K = FluidSensorKeyword;
    if (key == positionKey) {
        const double value = reader.readDouble();
        // NaN or infinity becomes 0, because level() multiplies by the position and the list is
        // ordered by the result; a NaN compares false with everything and would spoil the sort.
        // The position still counts as held locally, so the 0 is not replaced by the origin's
        // value.
        position_ = std::isfinite(value) ? value : 0;
        setFlag(positionHeldLocally, true);
        return;
    }
    readSwitch(K::switchKeys, key, reader);
}

// The editor is closed first because it points to this sensor. Leaving the list comes second,
// while the members are still intact for the list's own update.
FluidSensor::~FluidSensor() {
    FluidSensorEditor::closeFor(*this);
    if (owner_)
        owner_->remove(this);
}

const XQHRuntimeClass* FluidSensor::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t FluidSensor::memUsage() const {
    return sizeof(FluidSensor) + ownControlBytes();
}

NwTank* FluidSensor::tank() const {
    return owner_ ? &owner_->tank() : nullptr;
}

// A position of 0.25 in a tank with volume 200 gives 50. Without a list there is no volume, and
// the bare fraction is returned.
double FluidSensor::level() const {
    const NwTank* owner = tank();
    return owner ? owner->volume() * position_ : position_;
}

// The bit is set before the comparison, so assigning the inherited value again still makes it the
// sensor's own. The list is not sorted here; the caller runs its changed().
void FluidSensor::setPosition(double position) {
    setFlag(positionHeldLocally, true);
    if (position == position_)
        return;
    // Must come before the assignment, as level() uses the old position: moving from 0.5 to 0.8 in
    // a tank of volume 100 forgets 50, not 80.
    if (NwTank* owner = tank())
        owner->forgetFiredLevel(level());
    position_ = position;
}

std::array<std::string, 6> FluidSensor::listRow() const {
    char percent[64];
    // Fifteen digits hide the rounding of the product: 0.07 * 100 is 7.000000000000001 as a double
    // but shows as "7%". A position of 1.2 shows as "120% (?)".
    std::snprintf(percent, sizeof percent, "%.15g%%", position_ * 100);
    std::string position = percent;
    if (position_ < 0 || position_ > 1)
        position += " (?)";
    std::string path;
    if (control_ && !control_->isVoid())
        path = control_->getPath().value_or("").substr(0, 249);
    return {std::to_string(id_),         position, hasFlag(atExceeded) ? "  x" : "",
            hasFlag(atEnd) ? "  x" : "", path,     origin_ ? "" : "*"};
}

// Without a tank, a control or a method that resolves for the tank, nothing is queued and nothing
// is reported.
void FluidSensor::callControl(bool rising) const {
    NwTank* owner = tank();
    MethodCore* method =
        owner && control_ ? ControlMethod::resolve(*control_, sensorControlKind, *owner) : nullptr;
    // Behind what is queued already, so that the sensors of one level run in list order.
    if (method)
        Interpreter::queueCallWithArgsFirst(
            *method, owner, nullptr, ControlMethod::sensorArguments(*method, id_, rising).view());
}

// Reads the direct origin only, whose values may be inherited themselves. In a chain of three the
// middle sensor therefore has to be refreshed before the last one.
void FluidSensor::inheritFromOrigin() {
    if (!origin_)
        return;
    if (!hasFlag(positionHeldLocally) && position_ != origin_->position_)
        position_ = origin_->position_;
    // Without the local bit, control_ merely borrows the origin's path, so the old pointer is
    // replaced and not freed.
    if (!hasFlag(controlHeldLocally))
        control_ = origin_->control_;
    for (auto [bit, local] :
         {std::pair{atExceeded, exceededHeldLocally}, std::pair{atEnd, underrunHeldLocally}})
        if (!hasFlag(local))
            setFlag(bit, origin_->hasFlag(bit));
}

// Does nothing for a sensor without origin, which has nowhere to take the value from, or for a
// setting already inherited.
void FluidSensor::inheritSetting(Flag local) {
    if (!origin_ || !hasFlag(local))
        return;
    // The own path is freed while the bit still says it is owned; inheritFromOrigin() below
    // overwrites the pointer and it would leak.
    if (local == controlHeldLocally)
        PathVar::destroy(control_);
    setFlag(local, false);
    inheritFromOrigin();
}

void FluidSensor::takeSettingsOf(const FluidSensor& other) {
    if (position_ != other.position_) {
        position_ = other.position_;
        setFlag(positionHeldLocally, true);
    }
    for (auto [bit, local] :
         {std::pair{atExceeded, exceededHeldLocally}, std::pair{atEnd, underrunHeldLocally}})
        if (hasFlag(bit) != other.hasFlag(bit)) {
            setFlag(bit, other.hasFlag(bit));
            setFlag(local, true);
        }
    takeControlOf(other);
}

// Only bits are collected for position and switches, since this sensor already carries the values
// it inherited. If a skipped ancestor held position 0.6, the sensor keeps its 0.6 and gains the
// bit; without it, the next inheritFromOrigin() would overwrite 0.6 with the new origin's value.
void FluidSensor::retargetOrigin(const NwTank* owner) {
    FluidSensor* ancestor = origin_;
    while (ancestor && ancestor->tank() != owner) {
        if (ancestor->hasFlag(controlHeldLocally) && !hasFlag(controlHeldLocally)) {
            // The path in use is borrowed from up the chain, so the sensor needs its own copy
            // before it may claim ownership. Once the bit is set, ancestors further up no longer
            // cause a copy.
            control_ = control_ ? PathVar::createCopy(*control_) : PathVar::create();
            setFlag(controlHeldLocally, true);
        }
        // controlHeldLocally is left out of the mask because it may only be set together with a
        // copied path.
        flags_ |=
            ancestor->flags_ & (positionHeldLocally | exceededHeldLocally | underrunHeldLocally);
        ancestor = ancestor->origin_;
    }
    // Null when no ancestor belongs to the tank; the sensor then stands without an origin.
    origin_ = ancestor;
}

// Persistence

bool FluidSensor::writeTo(ObjFileWriter& writer) {
    writeHead(writer);
    // An inherited position is not written, so that after loading it follows the origin again.
    if (hasFlag(positionHeldLocally)) {
        writer.writeKeyword("position");
        writer.writeSpacedDouble(position_);
    }
    writeControl(writer);
    writeSwitches(FluidSensorKeyword::switchKeys, writer);
    writer.endBlock();
    return true;
}

void FluidSensor::relocate() {
    relocateOriginAndControl();
}

// relocate() has to come first: whether an origin was found decides how phase 0 treats the sensor.
// Values are taken from the origin in later phases only.
void FluidSensor::afterLoad(int phase) {
    if (phase == 0)
        ownAllWithoutOrigin();
    if (phase != 0)
        inheritFromOrigin();
}

// Members

bool FluidSensor::readMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Tells the caller whether the value is the sensor's own (1) or comes from its origin (0).
    auto local = [&](Flag bit) { request.ownership = hasFlag(bit) ? 1 : 0; };
    switch (id) {
    case rowPosition:
        result.setNumber(TransientObject::kindReal, position_);
        local(positionHeldLocally);
        return true;
    case rowCtrl:
        // The void result stands when there is no tank or no control.
        result.setVoid();
        if (NwTank* owner = tank(); owner && control_)
            result.setByName(control_, owner->getFrameOrFolder(), owner);
        local(controlHeldLocally);
        return true;
    case rowExceeded:
        result.setBoolean(hasFlag(atExceeded));
        local(exceededHeldLocally);
        return true;
    case rowUnderrun:
        result.setBoolean(hasFlag(atEnd));
        local(underrunHeldLocally);
        return true;
    default:
        return false;
    }
}

bool FluidSensor::writeMember(std::int32_t id, MemberAccess& request) {
    const TransientObject& value = *request.assigned;
    switch (id) {
    case rowPosition:
        setPosition(value.numericValue());
        break;
    case rowCtrl: {
        bool owns = hasFlag(controlHeldLocally);
        MemberAccess::assignPath(request, control_, owns);
        // A control that ends up null also counts as held locally; otherwise the next
        // inheritFromOrigin() would bring the origin's control back.
        setFlag(controlHeldLocally, owns || !control_);
        break;
    }
    case rowExceeded:
        setFlag(atExceeded, value.getBoolean());
        setFlag(exceededHeldLocally, true);
        break;
    case rowUnderrun:
        setFlag(atEnd, value.getBoolean());
        setFlag(underrunHeldLocally, true);
        break;
    default:
        return false;
    }
    // Reached only after an assignment; an unknown id has returned false without disturbing the
    // list.
    changed();
    return true;
}

void FluidSensor::changed() {
    if (owner_)
        owner_->changed();
}
