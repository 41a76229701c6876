// How a unit stands in a model file: its keywords, its state bits as bare keys, and what it
// names by number until relocation finds it again.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/TokenTargetList.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/InstanceIndex.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenLoadState.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

namespace MatTokenKeyword {
// 1 to n in row order.
enum Id : std::int32_t {
    length = 1,
    bookPnt,
    bookPntLRel,
    chStat,
    no,
    lastInstNo,
    prod,
    content,
    bookPos,
    lastT,
    zeroSpeedTime,
    timeToFinalSpeed,
    posUpdated,
    lastV,
    remV,
    lastA,
    useAcc,
    rememberedSpeedTime,
    nextEv,
    rememberedEv,
    lastSensorFrontPos,
    lastSensorRearPos,
    waiting,
    stopped,
    userStopped,
    movingBackwards,
    backBeyondLine,
    frontBeyondLine,
    outHandled,
    onStoppedLine,
    bmpd,
    unblockWithTransfer,
    movedWithoutOutEvent,
    wasBlocked,
    creationTime,
    entryTime,
    finishedTime,
    remainingTime,
    angle,
    mirrored,
    beingPulled,
    width,
    bookPntW,
    bookPntWRel,
    height,
    bookPntH,
    bookPntHRel,
    heightWCont,
    currentOrientation,
    destination,
    clearBlocklistFlag,
    controlInstalledFlag,
    prevParent,
    vectorgraphicActive,
    vectorgraphic,
    currEventType,
    succSetByMethod,
    blockingArc,
    finalPos,
};

constinit const KeywordRow rows[] = {
    {length, "Length"},
    {bookPnt, "BookPnt"},
    {bookPntLRel, "BookPntLRel"},
    {chStat, "chStat"},
    {no, "No"},
    {lastInstNo, "lastInstNo"},
    {prod, "prod"},
    {content, "Content"},
    {bookPos, "BookPos"},
    {lastT, "lastT"},
    {zeroSpeedTime, "zeroSpeedTime"},
    {timeToFinalSpeed, "timeToFinalSpeed"},
    {posUpdated, "posUpdated"},
    {lastV, "lastV"},
    {remV, "remV"},
    {lastA, "lastA"},
    {useAcc, "useAcc"},
    {rememberedSpeedTime, "rememberedSpeedTime"},
    {nextEv, "nextEv"},
    {rememberedEv, "rememberedEv"},
    {lastSensorFrontPos, "lastSensorFrontPos"},
    {lastSensorRearPos, "lastSensorRearPos"},
    {waiting, "waiting"},
    {stopped, "stopped"},
    {userStopped, "userStopped"},
    {movingBackwards, "movingBackwards"},
    {backBeyondLine, "backBeyondLine"},
    {frontBeyondLine, "frontBeyondLine"},
    {outHandled, "outHandled"},
    {onStoppedLine, "onStoppedLine"},
    {bmpd, "bmpd"},
    {unblockWithTransfer, "unblockWithTransfer"},
    {movedWithoutOutEvent, "movedWithoutOutEvent"},
    {wasBlocked, "wasBlocked"},
    {creationTime, "creationTime"},
    {entryTime, "entryTime"},
    {finishedTime, "finishedTime"},
    {remainingTime, "remainingTime"},
    {angle, "angle"},
    {mirrored, "mirrored"},
    {beingPulled, "beingPulled"},
    {width, "Width"},
    {bookPntW, "BookPntW"},
    {bookPntWRel, "BookPntWRel"},
    {height, "Height"},
    {bookPntH, "BookPntH"},
    {bookPntHRel, "BookPntHRel"},
    {heightWCont, "HeightWCont"},
    {currentOrientation, "currentOrientation"},
    {destination, "Destination"},
    {clearBlocklistFlag, "clearBlocklistFlag"},
    {controlInstalledFlag, "controlInstalledFlag"},
    {prevParent, "prevParent"},
    {vectorgraphicActive, "vectorgraphicActive"},
    {vectorgraphic, "vectorgraphic"},
    {currEventType, "currEventType"},
    {succSetByMethod, "succSetByMethod"},
    {blockingArc, "blockingArc"},
    {finalPos, "finalPos"},
    {0, nullptr},
};
} // namespace MatTokenKeyword

// The state bits saved as bare keys, each with its keyword.
struct FlagKey {
    std::int32_t keyword;
    MatToken::Flag flag;
};
constexpr FlagKey flagKeys[] = {
    {MatTokenKeyword::posUpdated, MatToken::posUpdated},
    {MatTokenKeyword::waiting, MatToken::waiting},
    {MatTokenKeyword::stopped, MatToken::stopped},
    {MatTokenKeyword::userStopped, MatToken::userStopped},
    {MatTokenKeyword::backBeyondLine, MatToken::backBeyondLine},
    {MatTokenKeyword::frontBeyondLine, MatToken::frontBeyondLine},
    {MatTokenKeyword::outHandled, MatToken::outHandled},
    {MatTokenKeyword::onStoppedLine, MatToken::onStoppedLine},
    {MatTokenKeyword::bmpd, MatToken::bmpd},
    {MatTokenKeyword::unblockWithTransfer, MatToken::unblockWithTransfer},
    {MatTokenKeyword::movedWithoutOutEvent, MatToken::movedWithoutOutEvent},
    {MatTokenKeyword::wasBlocked, MatToken::wasBlocked},
    {MatTokenKeyword::mirrored, MatToken::mirrored},
    {MatTokenKeyword::clearBlocklistFlag, MatToken::clearBlocklistFlag},
    {MatTokenKeyword::controlInstalledFlag, MatToken::controlInstalledFlag},
};

// The real fields read and written as they are.
struct RealKey {
    std::int32_t keyword;
    double MatToken::*field;
};

// A measure read from its key, with the own bit the key sets.
struct MeasureKey {
    std::int32_t keyword;
    double TokenMeasurements::*field;
    std::uint32_t own;
};

struct MotionKey {
    std::int32_t keyword;
    double LineMotion::*field;
};

// Stands for a puller that a file names but that was not read.
class AnonymousPuller final : public TolvaneObject {};
AnonymousPuller anonymousPullerObject;
TolvaneObject* const anonymousPuller = &anonymousPullerObject;

// Positions of records that are no model objects, as keyword text numbers them.
const Object* savedIdentity(const void* record) {
    return reinterpret_cast<const Object*>(record);
}

template <class T>
T* savedRecord(std::uint64_t number,
               ObjFileReader::SavedRecordKind kind = ObjFileReader::SavedRecordKind::other) {
    return static_cast<T*>(ObjFileReader::lookupSavedRecord(number, kind));
}

TolvaneObject* savedObject(std::uint64_t number) {
    if (number == 0 || number > static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber))
        return nullptr;
    Object* found = ObjFileReader::lookupSavedObject(static_cast<int>(number), true);
    auto* object = dynamic_cast<TolvaneObject*>(found);
    if (!object)
        reportMissingRelocation(number);
    return object;
}

void writeReal(ObjFileWriter& writer, const char* keyword, double value) {
    writer.writeKeyword(keyword);
    writer.writeSpacedDouble(value);
}

// The bare key of each set flag, in the given order.
template <std::size_t n>
void writeFlags(ObjFileWriter& writer, std::uint32_t flags,
                const std::pair<const char*, MatToken::Flag> (&keys)[n]) {
    for (const auto& [keyword, flag] : keys)
        if (flags & flag)
            writer.writeKeyword(keyword);
}

} // namespace

constinit KeywordTable MatToken::keywords("MatToken", MatTokenKeyword::rows);

bool MatToken::writeTo(ObjFileWriter& writer) {
    if (!Node::writeTo(writer))
        return false;
    writeUnitKeys(writer);
    return true;
}

void MatToken::writeUnitKeys(ObjFileWriter& writer) {
    if (prod_) {
        writer.writeKeyword("prod");
        writer.writeObjectRef(prod_);
    }
    if (content_) {
        writer.writeKeyword("Content");
        writer.writeObjectRef(savedIdentity(content_));
    }
    if (bookPos_ != content_) {
        writer.writeKeyword("BookPos");
        writer.writeObjectRef(savedIdentity(bookPos_));
    }
    if (no_ != 0) {
        writer.writeKeyword("No");
        writer.writeSpacedInt(no_);
    }
    if (nextInstanceNumber() != 1) {
        writer.writeKeyword("lastInstNo");
        writer.writeSpacedInt(nextInstanceNumber());
    }
    if (motion().lastSensorFrontPos != -1)
        writeReal(writer, "lastSensorFrontPos", motion().lastSensorFrontPos);
    if (motion().lastSensorRearPos != -1)
        writeReal(writer, "lastSensorRearPos", motion().lastSensorRearPos);
    if (flags_ & ownLength)
        writeReal(writer, "Length", measures_->length);
    if (flags_ & ownBookPntL)
        writeReal(writer, "BookPntLRel", measures_->bookPntLRel);
    if (flags_ & ownStatistics)
        writer.writeKeyword("chStat");
    if (nextEv_) {
        writer.writeKeyword("nextEv");
        writer.writeObjectRef(nextEv_->savedIdentity());
    }
    if (lastT_.absolute() != 0) {
        writer.writeKeyword("lastT");
        writer.writeDoublePair(lastT_.relative, lastT_.base);
    }
    if (motion().lastV != 0)
        writeReal(writer, "lastV", motion().lastV);
    if (motion().remV != noRememberedSpeed)
        writeReal(writer, "remV", motion().remV);
    if (motion().lastA != 0)
        writeReal(writer, "lastA", motion().lastA);
    if (useAcc_)
        writer.writeKeyword("useAcc");
    writeFlags(writer, flags_,
               {std::pair{"bmpd", bmpd}, std::pair{"wasBlocked", wasBlocked},
                std::pair{"posUpdated", posUpdated}, std::pair{"waiting", waiting},
                std::pair{"stopped", stopped}, std::pair{"userStopped", userStopped}});
    if ((flags_ & rememberedEv) && nextEv_) {
        writer.writeKeyword("rememberedEv");
        nextEv_->writeTo(writer, false);
    }
    writeFlags(writer, flags_,
               {std::pair{"backBeyondLine", backBeyondLine},
                std::pair{"frontBeyondLine", frontBeyondLine},
                std::pair{"outHandled", outHandled}});
    if (movingBackwards_)
        writer.writeKeyword("movingBackwards");
    writeFlags(writer, flags_,
               {std::pair{"unblockWithTransfer", unblockWithTransfer},
                std::pair{"movedWithoutOutEvent", movedWithoutOutEvent}});
    if (entryTime_ > 0)
        writeReal(writer, "entryTime", entryTime_);
    if (finishedTime_ != -1)
        writeReal(writer, "finishedTime", finishedTime_);
    if (rememberedSpeedTime_ != -1)
        writeReal(writer, "rememberedSpeedTime", rememberedSpeedTime_);
    UnitStatistics fresh;
    if (const UnitStatistics* record = statisticsAsBooked(fresh))
        record->writeTo(writer);
    if (creationTime_ != 0)
        writeReal(writer, "creationTime", creationTime_);
    if (remainingTime_ >= 0)
        writeReal(writer, "remainingTime", remainingTime_);
    if (angle() != 0)
        writeReal(writer, "angle", angle());
    if (flags_ & mirrored)
        writer.writeKeyword("mirrored");
    if (beingPulled_) {
        // The anonymous puller gets a number that no object carries.
        writer.writeKeyword("beingPulled");
        writer.writeObjectRef(beingPulled_);
    }
    if (flags_ & ownWidth)
        writeReal(writer, "Width", measures_->width);
    if (flags_ & ownBookPntW)
        writeReal(writer, "BookPntWRel", measures_->bookPntWRel);
    if (flags_ & ownHeight)
        writeReal(writer, "Height", measures_->height);
    if (flags_ & ownBookPntH)
        writeReal(writer, "BookPntHRel", measures_->bookPntHRel);
    if (heightWithContent() >= 0)
        writeReal(writer, "HeightWCont", heightWithContent());
    if (currentOrientation_ != 0) {
        writer.writeKeyword("currentOrientation");
        writer.writeSpacedInt(currentOrientation_);
    }
    if (flags_ & ownDestination) {
        writer.writeKeyword("Destination");
        PathVar::writeTo(destination_, writer);
    }
    writeFlags(writer, flags_,
               {std::pair{"clearBlocklistFlag", clearBlocklistFlag},
                std::pair{"controlInstalledFlag", controlInstalledFlag}});
    if (const NwObj* previous = previousLocation()) {
        writer.writeKeyword("prevParent");
        writer.writeObjectRef(previous);
    }
    if (flags_ & ownVectorgraphicActive) {
        writer.writeKeyword("vectorgraphicActive");
        // An own switch that is off ends the unit's vector graphics.
        if (!vectorGraphics_) {
            writer.writeSpacedInt(0);
            return;
        }
    }
    if (vectorGraphics_ && (flags_ & ownVectorgraphic))
        vectorGraphics_->writeTo(writer);
}

int MatToken::readBlockBody(ObjFileReader& reader) {
    while (reader.nextBlockKeyword())
        MatToken::readFrom(reader);
    return 0;
}

int MatToken::readFrom(ObjFileReader& reader) {
    if (std::unique_ptr<LoadState>& load = extras().load; !load) {
        load = std::make_unique<LoadState>();
        load->fileFormat =
            (static_cast<std::int64_t>(reader.majorVersion()) * 1000 + reader.minorVersion()) *
                1000 +
            reader.buildNumber();
    }
    bool consumed = false;
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        if (const std::int32_t id = keywords.find(keyword)) {
            reader.consumeKeyword();
            if (!readUnitKeyword(reader, id))
                return 0;
            consumed = true;
            continue;
        }
        if (!statisticsOn() && std::strcmp(keyword, "statistics") == 0) {
            reader.consumeKeyword();
            takeStatistics(new UnitStatistics());
            statistics_.record->readFrom(reader);
            consumed = true;
            continue;
        }
        break;
    }
    return consumed ? 0 : Node::readFrom(reader);
}

bool MatToken::readUnitKeyword(ObjFileReader& reader, std::int32_t id) {
    for (const FlagKey& key : flagKeys)
        if (key.keyword == id) {
            flags_ |= key.flag;
            return true;
        }
    static constexpr MotionKey motionKeys[] = {
        {MatTokenKeyword::remV, &LineMotion::remV},
        {MatTokenKeyword::lastA, &LineMotion::lastA},
        {MatTokenKeyword::lastSensorFrontPos, &LineMotion::lastSensorFrontPos},
        {MatTokenKeyword::lastSensorRearPos, &LineMotion::lastSensorRearPos},
    };
    for (const MotionKey& key : motionKeys)
        if (key.keyword == id) {
            setMotionValue(key.field, reader.readDouble());
            return true;
        }
    if (id == MatTokenKeyword::angle || id == MatTokenKeyword::heightWCont) {
        setExtraValue(id == MatTokenKeyword::angle ? &Extras::angle : &Extras::heightWithContent,
                      reader.readDouble());
        return true;
    }
    static constexpr RealKey realKeys[] = {
        {MatTokenKeyword::rememberedSpeedTime, &MatToken::rememberedSpeedTime_},
        {MatTokenKeyword::creationTime, &MatToken::creationTime_},
        {MatTokenKeyword::entryTime, &MatToken::entryTime_},
        {MatTokenKeyword::finishedTime, &MatToken::finishedTime_},
        {MatTokenKeyword::remainingTime, &MatToken::remainingTime_},
    };
    for (const RealKey& key : realKeys)
        if (key.keyword == id) {
            this->*key.field = reader.readDouble();
            return true;
        }
    static constexpr MeasureKey measureKeys[] = {
        {MatTokenKeyword::length, &TokenMeasurements::length, ownLength},
        {MatTokenKeyword::width, &TokenMeasurements::width, ownWidth},
        {MatTokenKeyword::height, &TokenMeasurements::height, ownHeight},
        {MatTokenKeyword::bookPntLRel, &TokenMeasurements::bookPntLRel, ownBookPntL},
        {MatTokenKeyword::bookPntWRel, &TokenMeasurements::bookPntWRel, ownBookPntW},
        {MatTokenKeyword::bookPntHRel, &TokenMeasurements::bookPntHRel, ownBookPntH},
    };
    for (const MeasureKey& key : measureKeys)
        if (key.keyword == id) {
            measures_.set(key.field, reader.readDouble());
            flags_ |= key.own;
            return true;
        }
    switch (id) {
    case MatTokenKeyword::bookPnt:
    case MatTokenKeyword::bookPntW:
    case MatTokenKeyword::bookPntH: {
        // Older files: an absolute booking point, made relative after loading.
        const double absolute = reader.readDouble();
        auto [field, own] = id == MatTokenKeyword::bookPnt
                                ? std::pair{&TokenMeasurements::bookPntLRel, ownBookPntL}
                            : id == MatTokenKeyword::bookPntW
                                ? std::pair{&TokenMeasurements::bookPntWRel, ownBookPntW}
                                : std::pair{&TokenMeasurements::bookPntHRel, ownBookPntH};
        flags_ |= own;
        if (absolute > 0)
            measures_.set(field, -absolute);
        break;
    }
    case MatTokenKeyword::chStat:
        flags_ |= ownStatistics;
        break;
    case MatTokenKeyword::no:
        no_ = reader.readInt();
        break;
    case MatTokenKeyword::lastInstNo:
        if (const std::int32_t next = reader.readInt(); next != 1 || indexIfAny())
            instanceIndex().setNextNumber(next);
        break;
    case MatTokenKeyword::prod:
        loadIfAny()->prod = reader.readHex64();
        break;
    case MatTokenKeyword::content:
        loadIfAny()->content = reader.readHex64();
        break;
    case MatTokenKeyword::bookPos:
        loadIfAny()->bookPos = reader.readHex64();
        loadIfAny()->bookPosRead = true;
        break;
    case MatTokenKeyword::lastT: {
        double relative = 0;
        double base = 0;
        reader.readDoublePair(relative, base);
        // Whole steps of the time base leave the relative time, as the controller keeps it.
        if (relative >= EventCtl::timeBaseUnit) {
            const double steps = std::floor(relative / EventCtl::timeBaseUnit);
            relative -= steps * EventCtl::timeBaseUnit;
            base += steps * EventCtl::timeBaseUnit;
        }
        setClocks(Clock{relative, base});
        break;
    }
    case MatTokenKeyword::lastV:
        setMotionValue(&LineMotion::lastV, reader.readDouble());
        setMotionValue(&LineMotion::currentSpeed, motion().lastV);
        break;
    case MatTokenKeyword::useAcc:
        useAcc_ = true;
        accelerationInUse_ = true;
        break;
    case MatTokenKeyword::movingBackwards:
        movingBackwards_ = true;
        break;
    case MatTokenKeyword::nextEv:
        loadIfAny()->nextEv = reader.readHex64();
        break;
    case MatTokenKeyword::rememberedEv:
        if (EventRecord* record = EventRecord::readNew(reader)) {
            if (nextEv_ && (flags_ & rememberedEv))
                nextEv_->discardAndFree();
            nextEv_ = record;
            flags_ |= rememberedEv;
        }
        break;
    case MatTokenKeyword::beingPulled:
        loadIfAny()->beingPulled = reader.readHex64();
        loadIfAny()->pullerRead = true;
        break;
    case MatTokenKeyword::currentOrientation:
        currentOrientation_ = static_cast<std::uint8_t>(reader.readInt());
        break;
    case MatTokenKeyword::destination:
        if ((flags_ & ownDestination) && destination_)
            PathVar::destroy(destination_);
        destination_ = PathVar::readNew(reader);
        flags_ |= ownDestination;
        break;
    case MatTokenKeyword::prevParent:
        loadIfAny()->prevParent = reader.readHex64();
        break;
    case MatTokenKeyword::vectorgraphicActive:
        flags_ |= ownVectorgraphicActive;
        reader.skipBlanks();
        if (reader.peekByte() == '0') {
            reader.readInt();
            flags_ |= ownVectorgraphic;
        }
        break;
    case MatTokenKeyword::vectorgraphic: {
        auto settings = std::make_shared<MatTokenVectorGraphics>();
        settings->readFrom(reader);
        vectorGraphics_ = std::move(settings);
        flags_ |= ownVectorgraphic;
        break;
    }
    case MatTokenKeyword::zeroSpeedTime:
    case MatTokenKeyword::timeToFinalSpeed:
    case MatTokenKeyword::finalPos:
        reader.readDouble();
        break;
    case MatTokenKeyword::currEventType:
        reader.readInt();
        break;
    case MatTokenKeyword::succSetByMethod:
        TokenTargetList::add(*this, reader.readHex64());
        break;
    case MatTokenKeyword::blockingArc:
        reader.readHex64();
        break;
    default:
        reader.skipValue();
        break;
    }
    return true;
}

void MatToken::relocate() {
    if (LoadState* state = loadIfAny()) {
        LoadState& loaded = *state;
        prod_ = dynamic_cast<ProdElement*>(savedObject(loaded.prod));
        content_ = savedRecord<PosSeg>(loaded.content);
        bookPos_ = loaded.bookPosRead ? savedRecord<PosSeg>(loaded.bookPos) : content_;
        if (content_ || bookPos_ || prod_)
            SegmentChainCheck::noteLinkedUnit(*this);
        if (nextEv_ && (flags_ & rememberedEv))
            nextEv_->resolveLoadedLinks();
        else if (loaded.nextEv)
            nextEv_ =
                savedRecord<EventRecord>(loaded.nextEv, ObjFileReader::SavedRecordKind::event);
        if (loaded.pullerRead) {
            beingPulled_ =
                loaded.beingPulled <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                    ? dynamic_cast<TolvaneObject*>(ObjFileReader::lookupSavedObject(
                          static_cast<int>(loaded.beingPulled), true))
                    : nullptr;
            if (!beingPulled_)
                beingPulled_ = anonymousPuller;
        }
        forgetPreviousLocation();
        if (auto* parent = dynamic_cast<OLObject*>(savedObject(loaded.prevParent)))
            setPreviousLocation(*parent);
    }
    Node::relocate();
    blockedBy_.relinkAfterLoad();
    if ((flags_ & ownDestination) && destination_)
        destination_->relocate();
}

bool MatToken::canBeLocation(const NwObj& object) const {
    if (!object.isKindOf(Class()))
        return false;
    const ProdElement* element = static_cast<const MatToken&>(object).element();
    return element && element->stationNode() == this;
}

void MatToken::resetLinks() {
    prod_ = nullptr;
    content_ = nullptr;
    bookPos_ = nullptr;
    Node::resetLinks();
}

void MatToken::checkSegmentChain() {
    if (!content_)
        return;
    const std::string name = std::string(getName()) + ":" + std::to_string(no_);
    bool bookingInChain = false;
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit) {
        if (segment->unit != this)
            consoleWrite(("Wrong token in PosSeg for '" + name + "'\n\n").c_str(), consolePrint);
        bookingInChain = bookingInChain || segment == bookPos_;
    }
    if (bookPos_ && !bookingInChain) {
        consoleWrite(("Wrong book point position for '" + name + "'\n\n").c_str(), consolePrint);
        bookPos_ = content_;
    }
}

void MatToken::reportWrongElement() const {
    consoleWrite(("Wrong prodelement for Token '" + std::string(getName()) + ":" +
                  std::to_string(no_) + "'\n")
                     .c_str(),
                 consoleInfo);
}

bool MatToken::listedByLocation() {
    NwObj* where = location();
    return where && !where->forEachContained([this](NwObj* child) { return child != this; });
}

MatToken* MatToken::carryingUnitOnceRead() {
    Node* station = prod_ && prod_->hasCarrier() ? prod_->stationNode() : nullptr;
    NwObj* place = station && station != location() && !listedByLocation() ? station : location();
    return place && place->isKindOf(Class()) ? static_cast<MatToken*>(place) : nullptr;
}

double MatToken::ownDimensionInOrigins(double TokenMeasurements::*dimension, Flag own) const {
    const MatToken* object = this;
    for (;;) {
        if (object->flags_ & own)
            return (*object->measures_).*dimension;
        NwObj* origin = object->origin();
        if (!origin || !origin->isKindOf(Class()))
            return (*object->measures_).*dimension;
        object = static_cast<const MatToken*>(origin);
    }
}

void MatToken::takeInheritedDimensions() {
    // A file may hold a unit before the class it derives from: what it does not own was not
    // written and comes from the class once everything is read.
    static constexpr std::pair<double TokenMeasurements::*, Flag> dimensions[] = {
        {&TokenMeasurements::length, ownLength},
        {&TokenMeasurements::width, ownWidth},
        {&TokenMeasurements::height, ownHeight},
        {&TokenMeasurements::bookPntLRel, ownBookPntL},
        {&TokenMeasurements::bookPntWRel, ownBookPntW},
        {&TokenMeasurements::bookPntHRel, ownBookPntH},
    };
    if (!origin() || !origin()->isKindOf(Class()))
        return;
    for (const auto& [dimension, own] : dimensions)
        if (!(flags_ & own))
            measures_.set(dimension, static_cast<const MatToken*>(origin())->ownDimensionInOrigins(
                                         dimension, own));
}

void MatToken::convertOlderBookingPoints() {
    struct Point {
        double TokenMeasurements::*relative;
        double TokenMeasurements::*dimension;
        Flag own;
    };
    static constexpr Point points[] = {
        {&TokenMeasurements::bookPntLRel, &TokenMeasurements::length, ownLength},
        {&TokenMeasurements::bookPntWRel, &TokenMeasurements::width, ownWidth},
        {&TokenMeasurements::bookPntHRel, &TokenMeasurements::height, ownHeight},
    };
    for (const Point& point : points) {
        double relative = (*measures_).*point.relative;
        if (relative < 0) {
            const double dimension = ownDimensionInOrigins(point.dimension, point.own);
            if (dimension > 0)
                relative = -relative / dimension;
        }
        // A file may hold a point beyond the unit (or one that converts so): it is put on the
        // unit's edge, never left outside it.
        if (relative < 0 || relative > 1) {
            relative = std::clamp(relative, 0.0, 1.0);
            consoleWrite(("The booking point of '" + std::string(getName()) + ":" +
                          std::to_string(no_) +
                          "' lay outside of the MU and was moved onto its edge.\n")
                             .c_str(),
                         consolePrint);
        }
        measures_.set(point.relative, relative);
    }
}

std::shared_ptr<MatTokenVectorGraphics> MatToken::inheritedVectorGraphics() const {
    // The nearest origin that owns its settings (or owns having none) decides.
    for (NwObj* above = origin(); above && above->isKindOf(Class()); above = above->origin()) {
        auto* unit = static_cast<MatToken*>(above);
        if (unit->flags_ & ownVectorgraphic)
            return unit->vectorGraphics_;
    }
    return nullptr;
}

void MatToken::afterLoad(int phase) {
    // The check may take the unit off its element: it comes before the unit moves there.
    SegmentChainCheck::runPending();
    if (prod_ && prod_->hasCarrier())
        if (Node* node = prod_->stationNode(); node && location() != node) {
            if (listedByLocation()) {
                // A folder or frame holds the unit: the element a damaged file names does not,
                // and the unit moved to its station would stay in the container's list. Its
                // segments leave the line too, since only the unit's location frees them.
                reportWrongElement();
                SegmentChainCheck::takeOffElement(*this);
            } else {
                setLocation(node);
                notifyObservers((NwObj::classNumber << 16) + NwObj::locationMemberId);
            }
        }
    checkSegmentChain();
    if (phase == 0) {
        // An event of the list addressed to another object neither moves the unit nor tells it
        // when it goes: the unit waits for none.
        if (nextEv_ && !(flags_ & rememberedEv) && nextEv_->receiver->getOLObject() != this)
            nextEv_ = nullptr;
        if (isClass())
            no_ = 0;
        takeInheritedDimensions();
        convertOlderBookingPoints();
        if (!(flags_ & ownVectorgraphic))
            vectorGraphics_ = inheritedVectorGraphics();
    } else if (!origin()) {
        flags_ |= ownValueFlags;
    }
    const LoadState* state = loadIfAny();
    blockedBy_.checkAfterLoad(*this, phase, state ? state->fileFormat : 0);
    Node::afterLoad(phase);
    if (phase == 1) {
        if (isClass() && derivativeCount() > 0)
            rebuildInstanceIndex();
        if (extras_) {
            extras_->load.reset();
            dropEmptyExtras();
        }
    }
}
