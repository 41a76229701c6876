// The robot's keywords in the model file: its state in a run, the settings it holds itself,
// its tables, and what older files kept.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <string_view>

namespace {

// Saves a robot's own state as keywords inside its node block and builds it up again on loading.
// Writing leaves out run state that is at rest and settings without their own bit, so a keyword
// found in the file also says that the robot holds that setting itself. Reading takes one keyword
// at a time and keeps references to other objects as bare numbers in saved_. relocate() must run
// after that, because it turns the numbers into links and then clears them. afterLoad() settles in
// its phase 0 which settings are the robot's own and which come from its origin.
struct RealKey {
    std::string_view keyword;
    double NwRoboter::*field;
    std::uint8_t own;
};

} // namespace

// The node's content comes first and the robot's keywords follow in the same block. If the base
// part fails, no robot keyword is written and the caller gets false.
bool NwRoboter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwRoboter");
    if (!Node::writeTo(writer))
        return false;
    writeOwnKeys(writer);
    writer.endBlock();
    return true;
}

// Two rules decide what is written. Run state goes out when it differs from its rest value, a
// setting when its own bit is set, whatever its value. Each keyword has to be spelled as in
// readOwnKey(), or it is not recognised on loading.
void NwRoboter::writeOwnKeys(ObjFileWriter& writer) const {
    auto boolean = [&](const char* keyword, bool value) {
        writer.writeKeyword(keyword);
        writer.writeBool(value);
    };
    auto integer = [&](const char* keyword, std::int32_t value) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    // A null object leaves no keyword, so its number in the reader's saved_ stays 0 and relocate()
    // sets no object for it.
    auto reference = [&](const char* keyword, const Object* object) {
        if (!object)
            return;
        writer.writeKeyword(keyword);
        writer.writeObjectRef(object);
    };
    // An event is written through the identity it is saved under, not as the record itself.
    // relocate() looks this number up among the saved event records, not among the objects.
    if (turnEndEvent_)
        reference("nextEv", turnEndEvent_->savedIdentity());
    if (animationStepEvent_)
        reference("nextAniEvent", animationStepEvent_->savedIdentity());
    reference("rb_loadingUnloadingToken", loadingUnit());
    // The target can be a node or a single element of one, as turnToDestination() stores either.
    // That is why relocate() looks it up as an OLObject and not as a NwObj.
    reference("rb_targetNode", dynamic_cast<const Object*>(deliveryTarget()));
    reference("rb_curStation", currentStation());
    reference("rb_targetStation", targetStation());
    reference("rb_waitingTarget", dynamic_cast<const Object*>(linked(waitingTarget_)));
    reference("rb_sensor", dynamic_cast<const Object*>(linked(sensorLink_)));
    if (isWaiting_)
        boolean("rb_isWaiting", true);
    if (std::fabs(targetAngle_) >= angleTolerance)
        writer.writeKeyedDouble("rb_targetAngle", targetAngle_);
    if (std::fabs(currentAngle_) >= angleTolerance)
        writer.writeKeyedDouble("rb_currentAngle", currentAngle_);
    // The bit decides, not the value: an own false must be written too, since reading the keyword
    // is what marks the setting as own again.
    if (ownsSetting(ownReturnToDefault))
        boolean("rb_returntodefault", returnToDefault_);
    if (ownsSetting(ownOnlyForEmptyBlockingList))
        boolean("rb_onlyForEmptyBlocklist", onlyForEmptyBlockingList_);
    if (ownsSetting(ownDefaultAngle))
        writer.writeKeyedDouble("rb_defaultangle", defaultAngle_);
    if (ownsSetting(ownBlockingAngle))
        writer.writeKeyedDouble("rb_blockingangle", blockingAngle_);
    if (ownsSetting(ownTimeFactor))
        writer.writeKeyedDouble("rb_timefactor", timeFactor_);
    // A 0 or 1 precedes the path. An own but empty control writes 0 and no path, so that after
    // loading it is still own and empty.
    if (ownsSetting(ownTargetCtrl)) {
        integer("rb_targetctrl", targetCtrl_ ? 1 : 0);
        if (targetCtrl_)
            PathVar::writeTo(targetCtrl_, writer);
    }
    if (ownsSetting(ownAngleTable)) {
        if (angleTable_)
            angleTable_->writeTo(writer);
        else
            integer(RobotAngleTable::keyword, 0);
    }
    // The keyword goes out even when there is no table, because its presence alone sets the own
    // bit on reading.
    if (ownsSetting(ownTimesTable)) {
        writer.writeKeyword("rb_timesTable");
        if (timesTable_)
            timesTable_->table().writeTo(writer);
    }
    // Unlike rb_targetctrl, no 0 or 1 stands before this path. readOwnKey() relies on that
    // difference, so the two formats have to change together.
    if (ownsSetting(ownTargetObject)) {
        writer.writeKeyword("rb_dropObject");
        PathVar::writeTo(targetObject_, writer);
    }
    if (ownsSetting(ownTargetSensorId))
        integer("rb_sensorIDAtDropObject", targetSensorId_);
    if (ownsSetting(ownTargetSelection))
        integer("rb_dropAction", targetSelection_);
    if (ownsSetting(ownConveyingDirection))
        integer("rb_dropDirection", conveyingDirection_);
    if (lastAngleUpdate_.relative + lastAngleUpdate_.base != 0) {
        writer.writeKeyword("rb_lastAngleUpdateTime");
        writer.writeDoublePair(lastAngleUpdate_.relative, lastAngleUpdate_.base);
    }
    if (rotationDuration_ != 0)
        writer.writeKeyedDouble("rb_currentRotationDuration", rotationDuration_);
    if (rotationAngle_ != 0)
        writer.writeKeyedDouble("rb_currentRotationAngle", rotationAngle_);
    // Here -1 means that no begin is noted. A begin at time 0 is a real value and is written,
    // whereas the summed times below are left out at 0.
    if (emptyRotationBegin_ != -1)
        writer.writeKeyedDouble("emptyRotationBegin", emptyRotationBegin_);
    if (emptyRotationTime_ != 0)
        writer.writeKeyedDouble("emptyRotationTime", emptyRotationTime_);
    if (occupiedRotationBegin_ != -1)
        writer.writeKeyedDouble("occupiedRotationBegin", occupiedRotationBegin_);
    if (occupiedRotationTime_ != 0)
        writer.writeKeyedDouble("occupiedRotationTime", occupiedRotationTime_);
    loadingTime_.writeTo(writer, "rb_loadTime");
    unloadingTime_.writeTo(writer, "rb_unloadTime");
    reference("rb_targetPE", targetElement());
    // No value follows this keyword; its presence means true.
    if (loadUnloadDone_)
        writer.writeKeyword("rb_loadUnloadTimeIsDone");
}

// Every keyword of the block is offered to readOwnKey() first. After the first format error the
// callback turns down all further keywords, and the result becomes 0 whatever readBlock()
// returned.
int NwRoboter::readFrom(ObjFileReader& reader) {
    bool damaged = false;
    const int read = BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (damaged)
            return false;
        // The error state is asked for after each keyword, because readOwnKey() returns true for a
        // keyword it knows even when the value behind it was malformed.
        const bool own = readOwnKey(reader, keyword);
        damaged = reader.formatError() != ObjFileReader::FormatError::none;
        return own;
    });
    return damaged ? 0 : read;
}

// Returns true once a keyword and its value are consumed. The reader is advanced only after a
// match, so on false it still stands at the keyword and someone else can read it.
bool NwRoboter::readOwnKey(ObjFileReader& reader, const char* keyword) {
    const std::string_view key(keyword);
    // One row per keyword of type double. An own value of 0 marks run state: OR-ing it into own_
    // changes nothing, while a setting's bit records that the file held it.
    static constexpr RealKey reals[] = {
        {"rb_targetAngle", &NwRoboter::targetAngle_, 0},
        {"rb_currentAngle", &NwRoboter::currentAngle_, 0},
        {"rb_defaultangle", &NwRoboter::defaultAngle_, ownDefaultAngle},
        {"rb_blockingangle", &NwRoboter::blockingAngle_, ownBlockingAngle},
        {"rb_timefactor", &NwRoboter::timeFactor_, ownTimeFactor},
        {"rb_currentRotationDuration", &NwRoboter::rotationDuration_, 0},
        {"rb_currentRotationAngle", &NwRoboter::rotationAngle_, 0},
        {"emptyRotationBegin", &NwRoboter::emptyRotationBegin_, 0},
        {"emptyRotationTime", &NwRoboter::emptyRotationTime_, 0},
        {"occupiedRotationBegin", &NwRoboter::occupiedRotationBegin_, 0},
        {"occupiedRotationTime", &NwRoboter::occupiedRotationTime_, 0}};
    static constexpr struct {
        std::string_view keyword;
        bool NwRoboter::*field;
        std::uint8_t own;
    } booleans[] = {{"rb_returntodefault", &NwRoboter::returnToDefault_, ownReturnToDefault},
                    {"rb_onlyForEmptyBlocklist", &NwRoboter::onlyForEmptyBlockingList_,
                     ownOnlyForEmptyBlockingList},
                    {"rb_isWaiting", &NwRoboter::isWaiting_, 0}};
    // These bits belong to own2_, since own_ already carries eight settings. A bit OR-ed into the
    // wrong one of the two would mark a different setting as own.
    static constexpr struct {
        std::string_view keyword;
        std::int32_t NwRoboter::*field;
        std::uint8_t own2;
    } integers[] = {{"rb_sensorIDAtDropObject", &NwRoboter::targetSensorId_, ownTargetSensorId},
                    {"rb_dropAction", &NwRoboter::targetSelection_, ownTargetSelection},
                    {"rb_dropDirection", &NwRoboter::conveyingDirection_, ownConveyingDirection}};
    // These objects may not be loaded yet, so only their numbers are kept. writeOwnKeys() does not
    // write rb_waitingToken; it is accepted here and relocate() passes the unit to the gripper.
    static constexpr struct {
        std::string_view keyword;
        std::uint64_t Saved::*field;
    } references[] = {{"nextEv", &Saved::turnEnd},
                      {"nextAniEvent", &Saved::animationStep},
                      {"rb_loadingUnloadingToken", &Saved::loadingUnit},
                      {"rb_targetNode", &Saved::targetNode},
                      {"rb_waitingTarget", &Saved::waitingTarget},
                      {"rb_sensor", &Saved::sensor},
                      {"rb_curStation", &Saved::currentStation},
                      {"rb_targetStation", &Saved::targetStation},
                      {"rb_targetPE", &Saved::targetElement},
                      {"rb_waitingToken", &Saved::reservation}};
    for (const RealKey& entry : reals)
        if (key == entry.keyword) {
            reader.consumeKeyword();
            this->*entry.field = reader.readDouble();
            own_ |= entry.own;
            return true;
        }
    for (const auto& entry : booleans)
        if (key == entry.keyword) {
            reader.consumeKeyword();
            this->*entry.field = reader.readBool();
            own_ |= entry.own;
            return true;
        }
    for (const auto& entry : integers)
        if (key == entry.keyword) {
            reader.consumeKeyword();
            this->*entry.field = reader.readInt();
            own2_ |= entry.own2;
            return true;
        }
    for (const auto& entry : references)
        if (key == entry.keyword) {
            reader.consumeKeyword();
            saved_.*entry.field = reader.readHex64();
            return true;
        }
    if (key == "rb_targetctrl" || key == "rb_dropObject") {
        const bool control = key == "rb_targetctrl";
        reader.consumeKeyword();
        PathVar*& path = control ? targetCtrl_ : targetObject_;
        // An inherited path belongs to the origin, so only an own one is destroyed. The check has
        // to come before the own bit is set below, or the origin's path would be destroyed through
        // this robot.
        if (control ? ownsSetting(ownTargetCtrl) : ownsSetting(ownTargetObject))
            PathVar::destroy(path);
        path = nullptr;
        if (control)
            own_ |= ownTargetCtrl;
        else
            own2_ |= ownTargetObject;
        // Only the control has the leading number. With "rb_targetctrl 0" nothing more is read,
        // and the robot ends up with an own control that is null.
        if (!control || reader.readInt() != 0)
            path = PathVar::readNew(reader);
        return true;
    }
    if (key == RobotAngleTable::keyword) {
        reader.consumeKeyword();
        if (ownsSetting(ownAngleTable))
            delete angleTable_;
        angleTable_ = nullptr;
        own_ |= ownAngleTable;
        // The table is kept only if it was read and has entries. Otherwise the unique_ptr frees
        // it, and the null pointer together with the own bit stands for an own, empty table.
        auto read = std::make_unique<RobotAngleTable>();
        if (read->readFrom(reader) && !read->empty())
            angleTable_ = read.release();
        return true;
    }
    if (key == "rb_timesTable") {
        reader.consumeKeyword();
        if (ownsSetting(ownTimesTable))
            delete timesTable_;
        timesTable_ = nullptr;
        own_ |= ownTimesTable;
        if (Table* read = Table::createFromStream(reader)) {
            timesTable_ = new RobotTimesTable(read);
            // Files older than this version may carry values in cells that are not used; they are
            // emptied once on loading.
            if (reader.fileVersion() < clearedTimesTableVersion)
                timesTable_->clearUnusedCells();
        }
        return true;
    }
    if (key == "rb_lastAngleUpdateTime") {
        reader.consumeKeyword();
        double relative = 0;
        double base = 0;
        if (reader.readDoublePair(relative, base)) {
            // A relative part of one base unit or more is split: the shift is added to base and
            // the rest stays relative. If the pair cannot be read, the clock keeps its value.
            if (relative >= EventCtl::timeBaseUnit) {
                const auto [shift, rest] = splitTimeBase(relative);
                base += shift;
                relative = rest;
            }
            lastAngleUpdate_ = MatToken::Clock{relative, base};
        }
        return true;
    }
    if (key == "rb_loadTime" || key == "rb_unloadTime") {
        reader.consumeKeyword();
        (key == "rb_loadTime" ? loadingTime_ : unloadingTime_).readFrom(reader);
        return true;
    }
    if (key == "rb_loadUnloadTimeIsDone") {
        reader.consumeKeyword();
        loadUnloadDone_ = true;
        return true;
    }
    // The value is no longer kept, but it has to be consumed, or it would be taken for the next
    // keyword.
    if (key == "rb_remainingTime") {
        reader.consumeKeyword();
        reader.readDouble();
        return true;
    }
    return false;
}

// Number 0 means that nothing was saved and gives null silently. For events and for objects looked
// up through the lambda, a number that finds nothing is reported, and loading goes on with null.
void NwRoboter::relocate() {
    auto event = [](std::uint64_t number) -> EventRecord* {
        if (!number)
            return nullptr;
        auto* record = static_cast<EventRecord*>(
            ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::event));
        if (!record)
            reportMissingRelocation(number);
        return record;
    };
    auto object = [](std::uint64_t number) -> NwObj* {
        if (!number)
            return nullptr;
        // An object of another kind fails the cast and is reported like a missing one.
        auto* found =
            dynamic_cast<NwObj*>(ObjFileReader::lookupSavedObject(static_cast<int>(number), true));
        if (!found)
            reportMissingRelocation(number);
        return found;
    };
    turnEndEvent_ = event(saved_.turnEnd);
    animationStepEvent_ = event(saved_.animationStep);
    setLink(loadingUnit_, object(saved_.loadingUnit));
    if (saved_.targetNode)
        setLink(targetNode_, dynamic_cast<OLObject*>(ObjFileReader::lookupSavedObject(
                                 static_cast<int>(saved_.targetNode), true)));
    setLink(waitingTarget_, object(saved_.waitingTarget));
    if (saved_.sensor)
        if (auto* sensor = dynamic_cast<Sensor*>(
                ObjFileReader::lookupSavedObject(static_cast<int>(saved_.sensor), true))) {
            // The sensor's file keeps no holder: the robot takes it again.
            setLink(sensorLink_, sensor);
            sensor->reserveFor(*this);
        }
    setLink(currentStation_, object(saved_.currentStation));
    setLink(targetStation_, object(saved_.targetStation));
    if (saved_.targetElement)
        setLink(targetElement_, dynamic_cast<ProdElement*>(ObjFileReader::lookupSavedObject(
                                    static_cast<int>(saved_.targetElement), true)));
    // The number has to be resolved before saved_ is cleared, while the gripper gets the unit only
    // after Node::relocate() has run.
    NwObj* reservation = object(saved_.reservation);
    saved_ = {};
    Node::relocate();
    if (PE_Roboter* gripper = element(); gripper && reservation)
        gripper->setWaitingToken(dynamic_cast<MatToken*>(reservation));
    // Inherited paths are left alone, as they belong to the origin.
    if (ownsSetting(ownTargetCtrl) && targetCtrl_)
        targetCtrl_->relocate();
    if (ownsSetting(ownTargetObject) && targetObject_)
        targetObject_->relocate();
}

void NwRoboter::afterLoad(int phase) {
    if (phase == 0) {
        if (!origin()) {
            // Without an origin there is nothing to inherit, so all settings become own, even
            // those whose keyword was missing. A file without rb_timefactor, for instance, gives a
            // robot that writes its time factor the next time it is saved.
            own_ = own2_ = 0xff;
            for (DistributedTime* time : {&loadingTime_, &unloadingTime_})
                if (!time->ownsGenerator())
                    time->setConstant(0);
        }
        if (auto* from = dynamic_cast<NwRoboter*>(origin()))
            takeOriginSettings(*from);
    }
    Node::afterLoad(phase);
}
