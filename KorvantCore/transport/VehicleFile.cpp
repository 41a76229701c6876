// How a vehicle stands in the keyword text: the unit's keys, then the vehicle's in a fixed
// order, each setting with an own-value flag only when it is the vehicle's own.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace VehicleKeyword {
// 1 to n in row order.
enum Id : std::int32_t {
    // Numbering starts at 1 because 0 has two other uses: it closes the row table, and readFrom
    // takes it as the sign that a keyword is not one of the vehicle's.
    keySpeed = 1,
    keyAcceleration,
    keyBraking,
    keyBackwards,
    keyAccEnabled,
    keyDriveCtrl,
    keyRouteCtrl,
    keyBumpCtrl,
    keyDistanceCtrl,
    keyDistance,
    keyDistanceIsBelow,
    keyFinalSpeedCtrl,
    keyChargeCtrl,
    keyDestCtrl,
    keyBatteryUsed,
    keyCharge,
    keyReserve,
    keyCapacity,
    keyChargeCurrent,
    keyBasicConsumption,
    keyDriveConsumption,
    keyHasOrder,
    keyDrivHome,
    keyLoading,
    keyDrvOrderState,
    keyLastChargeUpdate,
    keyLastCharge,
    keyBatChargeCnt,
    keyLastStat,
    keyCoverage,
    keyOnWay,
    keyChargeTime,
    keyMatrixLoadBay,
    keyWeightAttr,
    keyAutoRouting,
    keyRoute,
    keyDestListRow,
    keyTargetPosition,
    keyTargetDistance,
    keyCurrentFinalspeed,
    keyTrainPartsAlreadyHandled,
    keyIsTractor,
    keyChStat,
    keyStatistics,
    keyStartDelayDuration,
    keyFailureManager,
    // Read from older files only.
    keyOrdOccTime,
    keyOrdEmpTime,
    keyHomeTime,
    keyFaultCnt,
    keyFaultTime,
    keyFaultSquare,
    keyFaultBegin,
    keyPauseCnt,
    keyPauseTime,
    keyPauseSquare,
    keyPauseBegin,
    keyOrderBegin,
    keyStartStat,
    keyChargeBegin,
    keyInFault,
    keyInPause,
    keyUserStop,
    // This key and the three after it are written by writeVehicleKeys too. Each holds a reference
    // that is kept as a number while reading and turned into a pointer by relocate.
    keyBatEvent,
    keyDistanceObject,
    keyFrontWagon,
    keyRearWagon,
};

constinit const KeywordRow rows[] = {
    {keySpeed, "speed"},
    {keyAcceleration, "acceleration"},
    {keyBraking, "braking"},
    {keyBackwards, "backwards"},
    {keyAccEnabled, "accEnabled"},
    {keyDriveCtrl, "DriveCtrl"},
    {keyRouteCtrl, "RouteCtrl"},
    {keyBumpCtrl, "BumpCtrl"},
    {keyDistanceCtrl, "DistanceCtrl"},
    {keyDistance, "Distance"},
    {keyDistanceIsBelow, "DistanceIsBelow"},
    {keyFinalSpeedCtrl, "FinalSpeedCtrl"},
    {keyChargeCtrl, "ChargeCtrl"},
    {keyDestCtrl, "DestCtrl"},
    {keyBatteryUsed, "BatteryUsed"},
    {keyCharge, "Charge"},
    {keyReserve, "Reserve"},
    {keyCapacity, "Capacity"},
    {keyChargeCurrent, "ChargeCurrent"},
    {keyBasicConsumption, "BasicConsumption"},
    {keyDriveConsumption, "DriveConsumption"},
    {keyHasOrder, "hasOrder"},
    {keyDrivHome, "drivHome"},
    {keyLoading, "loading"},
    {keyDrvOrderState, "drvOrderState"},
    {keyLastChargeUpdate, "lastChargeUpdate"},
    {keyLastCharge, "lastCharge"},
    {keyBatChargeCnt, "BatChargeCnt"},
    {keyLastStat, "lastStat"},
    {keyCoverage, "coverage"},
    {keyOnWay, "onWay"},
    {keyChargeTime, "chargeTime"},
    {keyMatrixLoadBay, "matrixLoadBay"},
    {keyWeightAttr, "weightAttr"},
    {keyAutoRouting, "autoRouting"},
    {keyRoute, "route"},
    {keyDestListRow, "destListRow"},
    {keyTargetPosition, "targetPosition"},
    {keyTargetDistance, "targetDistance"},
    {keyCurrentFinalspeed, "currentFinalspeed"},
    {keyTrainPartsAlreadyHandled, "trainPartsAlreadyHandled"},
    {keyIsTractor, "isTractor"},
    {keyChStat, "chStat"},
    {keyStatistics, "statistics"},
    {keyStartDelayDuration, "startDelayDuration"},
    {keyFailureManager, "failureManager"},
    {keyOrdOccTime, "ord_occTime"},
    {keyOrdEmpTime, "ord_empTime"},
    {keyHomeTime, "homeTime"},
    {keyFaultCnt, "faultCnt"},
    {keyFaultTime, "faultTime"},
    {keyFaultSquare, "faultSquare"},
    {keyFaultBegin, "faultBegin"},
    {keyPauseCnt, "pauseCnt"},
    {keyPauseTime, "pauseTime"},
    {keyPauseSquare, "pauseSquare"},
    {keyPauseBegin, "pauseBegin"},
    {keyOrderBegin, "orderBegin"},
    {keyStartStat, "startStat"},
    {keyChargeBegin, "chargeBegin"},
    {keyInFault, "inFault"},
    {keyInPause, "inPause"},
    {keyUserStop, "userStop"},
    {keyBatEvent, "batEvent"},
    {keyDistanceObject, "DistanceObject"},
    {keyFrontWagon, "frontWagon"},
    {keyRearWagon, "rearWagon"},
    {0, nullptr},
};
} // namespace VehicleKeyword

// Both directions use this one table: writing goes from id to text with byId, reading from text to
// id with find. A changed spelling therefore changes the saved text and what is recognised in it.
constinit KeywordTable Vehicle::keywords("Vehicle", VehicleKeyword::rows);

namespace {

using namespace VehicleKeyword;

// The settings with an own-value flag that the text holds as reals, and the flag of each.
struct VehicleRealKey {
    // The member pointer lets one loop serve several settings: the row names the key, the field to
    // read or write, and the bit in vflags_ that makes the value the vehicle's own.
    std::int32_t keyword;
    double Vehicle::*field;
    std::uint32_t own;
};

// The states read and written as reals when not 0.
struct VehicleStateKey {
    std::int32_t keyword;
    double Vehicle::*field;
};

// The state flags saved as booleans when set, and the settings saved when own.
struct VehicleFlagKey {
    std::int32_t keyword;
    Vehicle::VehicleFlag flag;
    std::uint32_t own; // 0: written when set
};

// The statistics keys of older files: the interval kind and the field each one fills.
enum class LegacyField : std::uint8_t { count, time, squares, begin };
struct LegacyStatisticsKey {
    std::int32_t keyword;
    VehicleStatistics::Kind kind;
    LegacyField field;
};
// The order and home driving kinds have only a time here, while fault and pause fill all four
// fields. Rows with LegacyField::count are read as integers, the others as reals.
constexpr LegacyStatisticsKey legacyStatisticsKeys[] = {
    {keyOrdOccTime, VehicleStatistics::orderOcc, LegacyField::time},
    {keyOrdEmpTime, VehicleStatistics::orderEmpty, LegacyField::time},
    {keyHomeTime, VehicleStatistics::homeDriving, LegacyField::time},
    {keyFaultCnt, VehicleStatistics::fault, LegacyField::count},
    {keyFaultTime, VehicleStatistics::fault, LegacyField::time},
    {keyFaultSquare, VehicleStatistics::fault, LegacyField::squares},
    {keyFaultBegin, VehicleStatistics::fault, LegacyField::begin},
    {keyPauseCnt, VehicleStatistics::pause, LegacyField::count},
    {keyPauseTime, VehicleStatistics::pause, LegacyField::time},
    {keyPauseSquare, VehicleStatistics::pause, LegacyField::squares},
    {keyPauseBegin, VehicleStatistics::pause, LegacyField::begin},
};

// A real differs from the value compared with unless equal to it; a NaN always differs.
bool differsFrom(double value, double compared) {
    // With 0 as the compared value, 0.5 and NaN are written, while 0 and -0.0 are left out, since
    // -0.0 equals 0.
    return !(value == compared);
}

void writeVehicleReal(ObjFileWriter& writer, std::int32_t keyword, double value) {
    writer.writeKeyword(Vehicle::keywords.byId(keyword).keyword);
    writer.writeSpacedDouble(value);
}

void writeVehicleBool(ObjFileWriter& writer, std::int32_t keyword, bool value) {
    writer.writeKeyword(Vehicle::keywords.byId(keyword).keyword);
    writer.writeBool(value);
}

void writeVehicleInt(ObjFileWriter& writer, std::int32_t keyword, std::int32_t value) {
    writer.writeKeyword(Vehicle::keywords.byId(keyword).keyword);
    writer.writeSpacedInt(value);
}

// Infinite speed is saved as -1, as the members show it.
double savedSpeed(double value) {
    return std::isinf(value) ? Vehicle::infiniteSpeed : value;
}

// Reverses savedSpeed: a saved -1 becomes infinity again, while 2.5 stays 2.5. Both speed keys
// have to be read through here, or the marker would be taken for a real speed.
double readSpeed(ObjFileReader& reader) {
    const double value = reader.readDouble();
    return value == Vehicle::infiniteSpeed ? std::numeric_limits<double>::infinity() : value;
}

} // namespace

bool Vehicle::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    if (!MatToken::writeTo(writer))
        return false;
    // The unit's keys have to stand before the vehicle's. readFrom tells the two owners of
    // "chStat" and "statistics" apart by this order alone.
    writeVehicleKeys(writer);
    writer.endBlock();
    return true;
}

void Vehicle::writeVehicleKeys(ObjFileWriter& writer) {
    const std::uint32_t f = vflags_;
    // An inherited control is left out, so that reading the text back does not make it the
    // vehicle's own. An own control can be null here, because afterLoad replaces a void one by
    // null and clears no own flag while doing so.
    auto path = [&](std::int32_t keyword, Control which) {
        if (!ownsControl(which))
            return;
        writer.writeKeyword(keywords.byId(keyword).keyword);
        PathVar::writeTo(controls_[which], writer);
    };
    if (f & ownSpeed)
        writeVehicleReal(writer, keySpeed, savedSpeed(speed_));
    if (f & ownAcceleration)
        writeVehicleReal(writer, keyAcceleration, acceleration_);
    if (f & ownBraking)
        writeVehicleReal(writer, keyBraking, braking_);
    // The own bit decides whether the key is written and the state bit decides its value. An own
    // setting that is off is thus saved as false and still overrides an inherited true.
    if (f & ownBackwards)
        writeVehicleBool(writer, keyBackwards, f & Vehicle::backwards);
    if (f & ownAccEnabled)
        writeVehicleBool(writer, keyAccEnabled, f & Vehicle::accEnabled);
    path(keyDriveCtrl, Vehicle::driveCtrl);
    path(keyRouteCtrl, Vehicle::routeCtrl);
    path(keyBumpCtrl, Vehicle::bumpCtrl);
    path(keyDistanceCtrl, Vehicle::distanceCtrl);
    // The own bits of some settings are kept in furtherOwn_, not in vflags_. Testing the bit in
    // the wrong word would check an unrelated flag.
    if (furtherOwn_ & ownDistance)
        writeVehicleReal(writer, keyDistance, distance_);
    // The keyword stands alone: its presence means true, and the reader takes no value after it.
    if (f & Vehicle::distanceIsBelow)
        writer.writeKeyword(keywords.byId(keyDistanceIsBelow).keyword);
    if (MatToken* held = distanceObject()) {
        writer.writeKeyword(keywords.byId(keyDistanceObject).keyword);
        writer.writeObjectRef(held);
    }
    path(keyFinalSpeedCtrl, Vehicle::finalSpeedCtrl);
    path(keyChargeCtrl, Vehicle::chargeCtrl);
    path(keyDestCtrl, Vehicle::destCtrl);
    if (f & ownBatteryUsed)
        writeVehicleBool(writer, keyBatteryUsed, f & Vehicle::batteryUsed);
    static constexpr VehicleRealKey batteryKeys[] = {
        {keyCharge, &Vehicle::charge_, ownCharge},
        {keyReserve, &Vehicle::reserve_, ownReserve},
        {keyCapacity, &Vehicle::capacity_, ownCapacity},
        {keyChargeCurrent, &Vehicle::chargeCurrent_, ownChargeCurrent},
        {keyBasicConsumption, &Vehicle::basicConsumption_, ownBasicConsumption},
        {keyDriveConsumption, &Vehicle::driveConsumption_, ownDriveConsumption},
    };
    for (const VehicleRealKey& key : batteryKeys)
        if (f & key.own)
            writeVehicleReal(writer, key.keyword, this->*key.field);
    // These three are states, not settings, so they have no own bit. Only a set flag is written,
    // and a missing key leaves the flag as it is when read.
    if (f & Vehicle::hasOrder)
        writeVehicleBool(writer, keyHasOrder, true);
    if (f & Vehicle::drivHome)
        writeVehicleBool(writer, keyDrivHome, true);
    if (f & Vehicle::loading)
        writeVehicleBool(writer, keyLoading, true);
    if (drvOrderState_ != 0)
        writeVehicleInt(writer, keyDrvOrderState, drvOrderState_);
    if (differsFrom(lastChargeUpdate_, 0))
        writeVehicleReal(writer, keyLastChargeUpdate, lastChargeUpdate_);
    if (differsFrom(lastCharge_, 0))
        writeVehicleReal(writer, keyLastCharge, lastCharge_);
    if (batChargeCnt_ != 0)
        writeVehicleInt(writer, keyBatChargeCnt, batChargeCnt_);
    if (differsFrom(lastStat_, 0))
        writeVehicleReal(writer, keyLastStat, lastStat_);
    if (differsFrom(coverage_, 0))
        writeVehicleReal(writer, keyCoverage, coverage_);
    // Saved for the text's sake only: the reader takes the value and drops it.
    if (onTrack())
        writeVehicleBool(writer, keyOnWay, true);
    if (differsFrom(chargeTime_, 0))
        writeVehicleReal(writer, keyChargeTime, chargeTime_);
    if (batEvent_) {
        writer.writeKeyword(keywords.byId(keyBatEvent).keyword);
        writer.writeObjectRef(batEvent_->savedIdentity());
    }
    if (furtherOwn_ & ownLoadBayType)
        writeVehicleBool(writer, keyMatrixLoadBay, f & Vehicle::matrixLoadBay);
    if (furtherOwn_ & ownWeightAttr) {
        writer.writeKeyword(keywords.byId(keyWeightAttr).keyword);
        writer.writeString(weightAttr_.getText());
    }
    if (furtherOwn_ & ownAutoRouting)
        writeVehicleBool(writer, keyAutoRouting, f & Vehicle::autoRouting);
    if (!route_.empty()) {
        // The last entry first, so that the reader fills the array from its end.
        writer.writeKeyword(keywords.byId(keyRoute).keyword);
        // The count comes first and the references follow it on the same line, which the reader
        // relies on. A route A, B, C is written as 3, C, B, A.
        writer.writeSpacedInt(static_cast<int>(route_.size()));
        // An entry whose link has no object is passed on as a null reference and not skipped,
        // since the count written before already includes it.
        for (auto entry = route_.rbegin(); entry != route_.rend(); ++entry)
            writer.writeObjectRef((*entry)->getOLObject()
                                      ? dynamic_cast<const Object*>((*entry)->getOLObject())
                                      : nullptr);
    }
    // Row 1 is the value that goes unwritten, unlike the other numbers here, which are left out at
    // 0.
    if (destListRow_ != 1)
        writeVehicleInt(writer, keyDestListRow, destListRow_);
    if (targetPosition_ != noTarget)
        writeVehicleReal(writer, keyTargetPosition, targetPosition_);
    if (targetDistance_ != noTarget)
        writeVehicleReal(writer, keyTargetDistance, targetDistance_);
    // This key and the next are written in every case, and both have to stay ahead of "chStat" and
    // "statistics": readFrom gives those two to the vehicle only after it has met a key of the
    // vehicle's own. This one must also follow the speed key, because reading a speed overwrites
    // currentFinalspeed_.
    writeVehicleReal(writer, keyCurrentFinalspeed, savedSpeed(currentFinalspeed_));
    writeVehicleBool(writer, keyTrainPartsAlreadyHandled, f & Vehicle::trainPartsAlreadyHandled);
    if (furtherOwn_ & ownIsTractor)
        writeVehicleBool(writer, keyIsTractor, f & Vehicle::isTractor);
    if (Vehicle* front = frontVehicle()) {
        writer.writeKeyword(keywords.byId(keyFrontWagon).keyword);
        writer.writeObjectRef(front);
    }
    if (Vehicle* rear = rearVehicle()) {
        writer.writeKeyword(keywords.byId(keyRearWagon).keyword);
        writer.writeObjectRef(rear);
    }
    if (furtherOwn_ & ownStatSwitch)
        writer.writeKeyword(keywords.byId(keyChStat).keyword);
    if (statistics_)
        statistics_->writeTo(writer);
    // The failures get a block of their own, because the reader goes through their keywords in an
    // inner loop that ends with this block.
    writer.beginBlock(keywords.byId(keyFailureManager).keyword);
    failures_.writeTo(writer);
    writer.endBlock();
    startDelay_.writeTo(writer, keywords.byId(keyStartDelayDuration).keyword);
}

// Goes through the block one keyword at a time and gives each to the vehicle or to the unit.
// Object references are only noted as numbers, so relocate and then afterLoad have to follow
// before the vehicle is complete. The result is 0 in every case; whether reading failed is found
// in the reader's format error.
int Vehicle::readFrom(ObjFileReader& reader) {
    readingOwnKeys_ = false;
    valuesBeingRead_ = true;
    chargeBooked_ = true;
    // The statistics keys of older files store into a record that must already exist, as they
    // create none themselves. A version of 11001000 or later brings its record with the
    // "statistics" key.
    if (!statistics_ && reader.fileVersion() < 11001000)
        statistics_ = std::make_unique<VehicleStatistics>();
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // The unit writes its own "chStat" and "statistics" before the vehicle's keys begin.
        const bool sharedWithUnit = id == keyChStat || id == keyStatistics;
        // The first key that belongs to the vehicle alone switches readingOwnKeys_ on. A "chStat"
        // ahead of "speed" therefore goes to the unit, and a "chStat" after it to the vehicle. The
        // keyword is consumed only in this branch, so the unit still finds its own.
        if (id && (!sharedWithUnit || readingOwnKeys_)) {
            reader.consumeKeyword();
            readingOwnKeys_ = true;
            if (!readVehicleKeyword(reader, id))
                break;
            continue;
        }
        // The unit's result is not looked at; the format error tested next decides whether the
        // loop goes on.
        MatToken::readFrom(reader);
        if (reader.formatError() != ObjFileReader::FormatError::none)
            break;
    }
    // A read that breaks off gets no phases after loading: the class's values reach it again.
    if (reader.formatError() != ObjFileReader::FormatError::none || reader.textEnded())
        valuesBeingRead_ = false;
    return 0;
}

// The keyword itself is already consumed, so each branch has to take exactly the value that
// follows it, even when the value is not kept. Otherwise the next read would start in the middle
// of a value. The tables are searched first and the switch handles the rest. A false result makes
// readFrom stop.
bool Vehicle::readVehicleKeyword(ObjFileReader& reader, std::int32_t id) {
    static constexpr VehicleRealKey ownRealKeys[] = {
        {keyAcceleration, &Vehicle::acceleration_, ownAcceleration},
        {keyBraking, &Vehicle::braking_, ownBraking},
        {keyCharge, &Vehicle::charge_, ownCharge},
        {keyReserve, &Vehicle::reserve_, ownReserve},
        {keyCapacity, &Vehicle::capacity_, ownCapacity},
        {keyChargeCurrent, &Vehicle::chargeCurrent_, ownChargeCurrent},
        {keyBasicConsumption, &Vehicle::basicConsumption_, ownBasicConsumption},
        {keyDriveConsumption, &Vehicle::driveConsumption_, ownDriveConsumption},
    };
    for (const VehicleRealKey& key : ownRealKeys)
        if (key.keyword == id) {
            // The own bit is set whatever the value is, so a saved value equal to the inherited
            // one still stays the vehicle's own.
            this->*key.field = reader.readDouble();
            vflags_ |= key.own;
            return true;
        }
    // These fields have no own bit. The writer leaves out the last two at noTarget and the others
    // at 0, so a missing key means that the field keeps the value it had before reading.
    static constexpr VehicleStateKey stateKeys[] = {
        {keyLastChargeUpdate, &Vehicle::lastChargeUpdate_},
        {keyLastCharge, &Vehicle::lastCharge_},
        {keyLastStat, &Vehicle::lastStat_},
        {keyCoverage, &Vehicle::coverage_},
        {keyChargeTime, &Vehicle::chargeTime_},
        {keyTargetPosition, &Vehicle::targetPosition_},
        {keyTargetDistance, &Vehicle::targetDistance_},
    };
    for (const VehicleStateKey& key : stateKeys)
        if (key.keyword == id) {
            this->*key.field = reader.readDouble();
            return true;
        }
    for (const LegacyStatisticsKey& key : legacyStatisticsKeys)
        if (key.keyword == id) {
            // Older files always had the record before these keys.
            if (key.field == LegacyField::count) {
                // The count is read before the record is tested, so that the text moves on even
                // when there is no record to fill.
                const std::int32_t count = reader.readInt();
                if (statistics_)
                    statistics_->of(key.kind).count = count;
                return true;
            }
            const double value = reader.readDouble();
            // Without a record the value is dropped, but it has been consumed and reading goes on
            // normally.
            if (!statistics_)
                return true;
            VehicleStatistics::Interval& interval = statistics_->of(key.kind);
            (key.field == LegacyField::time      ? interval.time
             : key.field == LegacyField::squares ? interval.squares
                                                 : interval.begin) = value;
            return true;
        }
    static constexpr VehicleFlagKey flagKeys[] = {
        {keyBackwards, Vehicle::backwards, ownBackwards},
        {keyAccEnabled, Vehicle::accEnabled, ownAccEnabled},
        {keyBatteryUsed, Vehicle::batteryUsed, ownBatteryUsed},
        {keyHasOrder, Vehicle::hasOrder, 0},
        {keyDrivHome, Vehicle::drivHome, 0},
        {keyLoading, Vehicle::loading, 0},
    };
    // The mark lasts while an operation goes over the train; a model read is in none, and a
    // member read marked would take every later train operation for itself alone.
    if (id == keyTrainPartsAlreadyHandled) {
        reader.readBool();
        return true;
    }
    for (const VehicleFlagKey& key : flagKeys)
        if (key.keyword == id) {
            // The state bit is set or cleared first, then the own bit is added. For "backwards"
            // with false this clears backwards and sets ownBackwards; for "hasOrder" the own mask
            // is 0 and adds nothing.
            vflags_ = reader.readBool() ? vflags_ | key.flag : vflags_ & ~key.flag;
            vflags_ |= key.own;
            // The use of acceleration is also kept outside vflags_, so it is passed on here as
            // soon as the flag has changed.
            if (key.flag == Vehicle::accEnabled)
                setUsesAcceleration(hasVehicleFlag(Vehicle::accEnabled));
            return true;
        }
    // Works like the flag table, but for settings whose own bit is in furtherOwn_.
    auto further = [&](VehicleFlag flag, FurtherOwn own) {
        vflags_ = reader.readBool() ? vflags_ | flag : vflags_ & ~flag;
        furtherOwn_ |= own;
    };
    // Only a control the vehicle owns is destroyed before it is replaced. An inherited pointer is
    // merely overwritten, since its object is not the vehicle's to destroy. The own bit is set
    // last: set earlier, it would make an inherited control look owned and have it destroyed.
    auto path = [&](Control which) {
        if (ownsControl(which))
            PathVar::destroy(controls_[which]);
        controls_[which] = PathVar::readNew(reader);
        vflags_ |= ownFlagOf(which);
    };
    switch (id) {
    case keySpeed:
        // The final speed follows the speed until its own key is read. With "speed" 2 and a later
        // "currentFinalspeed" 0 the fields end as 2 and 0; without the second key both are 2.
        speed_ = currentFinalspeed_ = readSpeed(reader);
        vflags_ |= ownSpeed;
        return true;
    case keyCurrentFinalspeed:
        currentFinalspeed_ = readSpeed(reader);
        return true;
    case keyDriveCtrl:
        path(Vehicle::driveCtrl);
        return true;
    case keyRouteCtrl:
        path(Vehicle::routeCtrl);
        return true;
    case keyBumpCtrl:
        path(Vehicle::bumpCtrl);
        return true;
    case keyDistanceCtrl:
        path(Vehicle::distanceCtrl);
        return true;
    case keyFinalSpeedCtrl:
        path(Vehicle::finalSpeedCtrl);
        return true;
    case keyChargeCtrl:
        path(Vehicle::chargeCtrl);
        return true;
    case keyDestCtrl:
        path(Vehicle::destCtrl);
        return true;
    case keyDistance:
        distance_ = reader.readDouble();
        furtherOwn_ |= ownDistance;
        return true;
    case keyDistanceIsBelow:
        vflags_ |= Vehicle::distanceIsBelow;
        return true;
    case keyDrvOrderState:
        drvOrderState_ = reader.readInt();
        return true;
    case keyBatChargeCnt:
        batChargeCnt_ = reader.readInt();
        return true;
    case keyDestListRow:
        destListRow_ = reader.readInt();
        return true;
    case keyOnWay:
        // Whether the vehicle drives on a track follows from the element it stands on.
        reader.readBool();
        return true;
    case keyMatrixLoadBay:
        further(Vehicle::matrixLoadBay, ownLoadBayType);
        return true;
    case keyAutoRouting:
        further(Vehicle::autoRouting, ownAutoRouting);
        return true;
    case keyWeightAttr: {
        // A null or empty name releases the attribute instead of storing an empty one. The setting
        // becomes the vehicle's own in both cases, so having no weight attribute can override an
        // inherited one.
        const char* name = reader.readString();
        if (name && *name)
            weightAttr_.assign(name);
        else
            weightAttr_.release();
        furtherOwn_ |= ownWeightAttr;
        return true;
    }
    case keyIsTractor:
        further(Vehicle::isTractor, ownIsTractor);
        return true;
    case keyChStat:
        furtherOwn_ |= ownStatSwitch;
        return true;
    case keyStatistics:
        // A record made for an older file gives way to the one the file holds.
        statistics_ = std::make_unique<VehicleStatistics>();
        statistics_->readFrom(reader);
        return true;
    case keyStartDelayDuration:
        // The result is handed on, so a start delay that returns false ends the reading of the
        // whole vehicle.
        return startDelay_.readFrom(reader);
    case keyFailureManager:
        // Runs to the end of the inner block. A keyword the failures do not take is skipped, since
        // the loop would otherwise meet the same one again.
        while (reader.nextBlockKeyword())
            if (!failures_.readFrom(reader))
                reader.skipKeyword();
        return true;
    // This key and the four after it have no field to fill. Their values are read only to reach
    // the next keyword, with the type the text holds: real for the first three, boolean for the
    // other two.
    case keyOrderBegin:
    case keyStartStat:
    case keyChargeBegin:
        reader.readDouble();
        return true;
    case keyInFault:
    case keyInPause:
        reader.readBool();
        return true;
    case keyDistanceObject:
        // Only the number is kept here; relocate looks up the object. The same holds for the event
        // and the two wagons below.
        distanceObjectNumber_ = reader.readHex64();
        return true;
    case keyBatEvent:
        batEventNumber_ = reader.readHex64();
        return true;
    case keyFrontWagon:
        frontWagonNumber_ = reader.readHex64();
        return true;
    case keyRearWagon:
        rearWagonNumber_ = reader.readHex64();
        return true;
    case keyUserStop:
        setFlag(userStopped, reader.readBool());
        return true;
    case keyRoute:
        return readRoute(reader);
    default:
        reader.skipValue();
        return true;
    }
}

// Replaces the present route and collects the numbers of the new one in routeNumbers_. The route
// itself stays empty until relocate turns the numbers into links.
bool Vehicle::readRoute(ObjFileReader& reader) {
    clearRoute();
    // The writer put the last entry first: the entries are reversed once all are read.
    // A negative count stands for an empty route; a count beyond the entries on its line
    // refuses the text.
    routeNumbers_.clear();
    const int count = reader.readInt();
    // The end of the line stops the loop as well, so a count that is too large cannot draw in
    // numbers from the next line.
    for (int done = 0; done < count && !reader.atLineEnd(); ++done)
        routeNumbers_.push_back(reader.readHex64());
    // The test for a positive count comes before the conversion to an unsigned size, where -1
    // would become a huge number. A count of 3 with two numbers on the line gives 2 against 3 and
    // is refused; the numbers are dropped so that relocate finds no half route.
    if (count > 0 && routeNumbers_.size() != static_cast<std::size_t>(count)) {
        routeNumbers_.clear();
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    // Numbers read as C, B, A become A, B, C, which lets relocate append them from front to back.
    std::reverse(routeNumbers_.begin(), routeNumbers_.end());
    return true;
}

// Turns the numbers noted while reading into pointers and links. It relies on the reader's lookup
// of saved objects, so the objects referred to have to be loaded by then. Each number is cleared
// once used, which keeps a second call from adding the route again.
void Vehicle::relocate() {
    for (const std::uint64_t number : routeNumbers_) {
        // The range is tested before the number is narrowed to int. Without it 4294967301 would
        // become 5 and could find a different object.
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        auto* object = dynamic_cast<OLObject*>(found);
        // A missing object is reported and gets the empty link in its place. Leaving it out would
        // move the later entries forward: in a route of three with the second missing, the
        // destination has to stay at index 2.
        if (!object) {
            BrokerRecordFile::reportMissing(static_cast<std::uint32_t>(number));
            route_.push_back(ObjLink::getTheEmptyObjLink());
            continue;
        }
        route_.push_back(object->getObjLink());
    }
    routeNumbers_.clear();
    routeNumbers_.shrink_to_fit();
    // 0 means that no reference was saved, so nothing is looked up or reported.
    if (distanceObjectNumber_ != 0) {
        Object* found =
            distanceObjectNumber_ <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                ? ObjFileReader::lookupSavedObject(static_cast<int>(distanceObjectNumber_), true)
                : nullptr;
        if (auto* unit = dynamic_cast<MatToken*>(found))
            setDistanceObject(unit);
        else
            BrokerRecordFile::reportMissing(static_cast<std::uint32_t>(distanceObjectNumber_));
        distanceObjectNumber_ = 0;
    }
    // Takes the number by reference and sets it back to 0 after the lookup. An object that is no
    // Vehicle is reported like a missing one, and the link is then set to null.
    auto wagon = [](std::uint64_t& number) -> Vehicle* {
        if (number == 0)
            return nullptr;
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        auto* vehicle = dynamic_cast<Vehicle*>(found);
        if (!vehicle)
            BrokerRecordFile::reportMissing(static_cast<std::uint32_t>(number));
        number = 0;
        return vehicle;
    };
    if (frontWagonNumber_ != 0)
        setWagonLink(true, wagon(frontWagonNumber_));
    if (rearWagonNumber_ != 0)
        setWagonLink(false, wagon(rearWagonNumber_));
    // An event is a record and not an Object, so it has a lookup of its own, which takes the full
    // 64-bit identity and the kind of record. The object number limit used above does not apply.
    if (batEventNumber_ != 0)
        batEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            batEventNumber_, ObjFileReader::SavedRecordKind::event));
    batEventNumber_ = 0;
    failures_.resolveLoadedLinks();
    MatToken::relocate();
}

// Puts the loaded values in order over phases 0 and 1, with relocate already done, since the wagon
// links and the target are needed here. Phase 0 settles ownership, controls and wagon links; phase
// 1 settles the final speed and ends the reading state. The failures and the unit are given each
// phase after the vehicle's own work.
void Vehicle::afterLoad(int phase) {
    // The loading bay's type follows the carrier: a single line is no matrix.
    const auto* single = dynamic_cast<const SingleCarrier*>(getCarrier());
    const bool line =
        single && single->getElement() && single->getElement()->isKindOf(PE_Line::Class());
    // This overrides whatever "matrixLoadBay" said in the text. Only a SingleCarrier whose element
    // is a PE_Line clears the flag; no carrier, another carrier or a carrier without an element
    // sets it.
    vflags_ = line ? vflags_ & ~Vehicle::matrixLoadBay : vflags_ | Vehicle::matrixLoadBay;
    // A vehicle without an origin has nothing to inherit from, so its values all become its own.
    // The tractor setting is the exception and keeps the own bit it was read with.
    if (phase == 0 && !origin()) {
        vflags_ |= ownVehicleValues;
        furtherOwn_ |= allFurtherOwn & ~ownIsTractor;
        if (!startDelay_.ownsGenerator())
            startDelay_.setConstant(0);
    }
    // The links are checked in phase 0 and a ring is broken only in phase 1, so the search for a
    // ring works on links that have been checked.
    if (phase == 0)
        checkWagonLinks();
    if (phase == 1)
        breakWagonRing();
    if (phase == 0)
        for (int which = 0; which < controlCount; ++which)
            if (ownsControl(static_cast<Control>(which)) && controls_[which] &&
                controls_[which]->isVoid()) {
                // A void control is kept as null. Only own ones are destroyed, as an inherited
                // pointer belongs to the origin. The own bit stays set, so the vehicle goes on
                // having no control of its own choice instead of taking the inherited one.
                PathVar::destroy(controls_[which]);
                controls_[which] = nullptr;
            }
    // An inherited speed can differ from the one in force when the file was saved. With an
    // inherited speed of 3 and a saved final speed of 2 the final speed becomes 3, unless a
    // speed-reached event is pending: then the vehicle is still changing speed and keeps its 2. A
    // class takes the speed in either case.
    if (phase == 1 && !(vflags_ & ownSpeed) && currentFinalspeed_ != speed_) {
        const EventRecord* pending = pendingEvent();
        if (isClass() || !pending || pending->type != speedReachedEventType)
            currentFinalspeed_ = speed_;
    }
    if (phase == 1) {
        announceDistanceKept();
        // Ends the state that readFrom began. A successful read leaves it on until this point.
        valuesBeingRead_ = false;
        // The file is read as it was saved; the target it can never stop at is pointed out.
        if (hasTarget() && neverStops()) {
            // The name stands in when the vehicle has no path. The message is only a notice:
            // neither the target nor the speeds are changed.
            const std::string note = "The transporter " + getPath().value_or(getName()) +
                                     " accelerates without deceleration and cannot stop at its "
                                     "target.";
            consoleWriteLine(note.c_str(), consoleMessage);
        }
    }
    failures_.afterLoad(phase);
    MatToken::afterLoad(phase);
}

// Each entry is released once before the array is emptied, in step with the link taken for each
// entry when the route was filled. Entries must not be null; a place without an object holds the
// empty link.
void Vehicle::clearRoute() {
    for (ObjLink* link : route_)
        link->forgetIt();
    route_.clear();
}

// Keeps the order and the number of the objects given. A null takes the empty link so that later
// entries keep their index, and an object listed twice gets two entries, each with a link taken
// for it.
void Vehicle::setRouteObjects(const std::vector<OLObject*>& objects) {
    clearRoute();
    for (OLObject* object : objects)
        route_.push_back(object ? object->getObjLink() : ObjLink::getTheEmptyObjLink());
}

// Null means either an index past the end or an entry whose link has no object. On an empty route
// size() - 1 wraps to the largest index, which also fails the test and gives null.
OLObject* Vehicle::routeEntry(std::size_t index) const {
    return index < route_.size() ? route_[index]->getOLObject() : nullptr;
}
