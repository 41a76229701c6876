/*
 * Records rows of absolute time and value into a time sequence while a simulation runs. The
 * settings active, sampling, period and path live in flags_, period_ and path_. Changes to them
 * end in applySettings, which cancels a pending sample and lets startRecording bind or drop
 * channel_. Rows then arrive by two routes that meet in record: NotifyObserver when the channel
 * reports a change, and onEvent when a sample event fires and schedules its successor. An own bit
 * for sampling, period and path decides whether a derived sequence keeps its value or takes the
 * origin's, and also which keys go into the model file. Reading a file stores only the settings;
 * afterLoad starts the recording.
 */
#include "KorvantCore/infoflow/ActiveTimeSequence.h"

#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/events/ClockStep.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVarType.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ActiveTimeSequenceEditor.h"
#include "KorvantCore/util/CommonMessages.h"

#include <algorithm>
#include <cstring>

XQHRuntimeClass ActiveTimeSequence::myXQHRuntimeClass = {
    &TimeSequence::myXQHRuntimeClass, 0, 0, "ActiveTimeSequence", sizeof(ActiveTimeSequence)};
std::int32_t ActiveTimeSequence::classNumber = 0;

// The keyword has to equal the one classKeyword() returns, because writeTo opens the block with
// it. The object is made as a shell, so it owns no setting until readFrom meets the key for it.
const ListFactory::Registration ActiveTimeSequence::factory{
    "aktiveTimeSequ",
    [](NwObj*) -> TolvaneObject* { return new ActiveTimeSequence(nullptr, shell); }};

// Unlike the shell for the reader, a list made by kind owns all three recording settings from the
// start.
const ListKindFactory::Registration ActiveTimeSequence::kindFactory{
    ldtSequence, []() -> List* { return new ActiveTimeSequence(nullptr, copyMode); }};

ListEditor* ActiveTimeSequence::createEditor() {
    return new ActiveTimeSequenceEditor(*this);
}

namespace ActiveTimeSequenceMember {
using namespace MemberRows;

// Each number has an English and a German name or one name for both, and accessOwnMember switches
// on it. It also forms the low part of the id sent to observers.
enum : std::int32_t { rowActive = 1, rowSample = 2, rowPeriod = 3, rowPath = 4 };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowActive, "Active", english, dtBoolean).writable(),
    member(rowActive, "Aktiv", german, dtBoolean).writable(),
    member(rowSample, "sample", both, dtBoolean).writable(),
    member(rowPeriod, "SmpPeriod", english, dtTime).writable(),
    member(rowPeriod, "SmpIntervall", german, dtTime).writable(),
    member(rowPath, "Path", english, dtString).writable(),
    member(rowPath, "Pfad", german, dtString).writable(),
    endOfRows(ActiveTimeSequence::members),
};
// clang-format on
} // namespace ActiveTimeSequenceMember

constinit MemberTable ActiveTimeSequence::members("ActiveTimeSequence",
                                                  ActiveTimeSequenceMember::rows);

namespace {

// The keys of the recorder's part of its block, in the reader's numbering.
enum RecorderKey : int { recNone = 0, recActive, recSample, recInterval, recValuePath, recShow };

// Indexed by RecorderKey, so the order must match the enum. The empty text fills the slot of
// recNone, which the search in recorderKeyOf skips.
constexpr const char* recorderKeyNames[] = {"",         "active",    "sample",
                                            "interval", "valuePath", "showActive"};

RecorderKey recorderKeyOf(const char* keyword) {
    for (int key = recActive; key <= recShow; ++key)
        if (std::strcmp(keyword, recorderKeyNames[key]) == 0)
            return static_cast<RecorderKey>(key);
    return recNone;
}

} // namespace

// The channel and any pending sample stay behind with the prototype: a copy may be active but
// records nothing until applySettings or startRecording runs on it.
ActiveTimeSequence::ActiveTimeSequence(const ActiveTimeSequence* prototype, int creationMode)
    : TimeSequence(prototype, creationMode) {
    if (!prototype) {
        if (creationMode != shell)
            flags_ = allOwnFlags;
        return;
    }
    // Active and sampling are values and are always copied; the own bits depend on the creation
    // mode and are added below.
    flags_ = prototype->flags_ & (activeFlag | sampleFlag);
    if (creationMode == copyMode)
        flags_ |= allOwnFlags;
    else if (creationMode == replica)
        flags_ |= prototype->flags_ & allOwnFlags;
    period_ = prototype->period_;
    path_ = prototype->path_;
}

ActiveTimeSequence::~ActiveTimeSequence() = default;

const XQHRuntimeClass* ActiveTimeSequence::getClass() const {
    return &myXQHRuntimeClass;
}

// The base already counts its own part of the object, so only the difference in size is added. An
// inherited path is left out and an own one counts its terminator.
std::size_t ActiveTimeSequence::memUsage() const {
    return TimeSequence::memUsage() + sizeof(ActiveTimeSequence) - sizeof(TimeSequence) +
           (ownsPath() ? path_.size() + 1 : 0) + (channel_ ? channel_->memUsage() : 0);
}

// The location is tested as well as the owner because startRecording binds the channel there; a
// non-null result therefore vouches for both.
EventCtl* ActiveTimeSequence::controller() const {
    NwObj* holder = owner();
    return holder && holder->getLocation() ? holder->getEventCtl() : nullptr;
}

// Safe to call repeatedly with unchanged settings, as the setters, simReset and takeAspect do: it
// restarts recording rather than adding to it.
void ActiveTimeSequence::applySettings(bool active) {
    flags_ = active ? flags_ | activeFlag : flags_ & ~activeFlag;
    EventCtl* events = controller();
    // Without this the old chain of samples would run on beside the one started below, and each
    // would write its own rows.
    if (events)
        events->cancelEventsOfType(this, sampleEventType);
    startRecording(events, true);
}

// Both callers pass what controller() returned, so a non-null controller implies an owner with a
// location.
void ActiveTimeSequence::startRecording(EventCtl* events, bool firstSampleNow) {
    // The period matters only while sampling; a sequence that watches for changes records with a
    // period of 0 too.
    const bool on = events && isActive() && !path_.empty() &&
                    (!isSampling() || movesClockOn(events->now(), period_));
    if (!on) {
        channel_.reset();
        return;
    }
    if (!channel_)
        channel_ = std::make_unique<PrimitiveInputChannel>(this, owner()->getLocation());
    // An existing channel is bound again to the current path. If the binding fails the channel
    // goes, so that isRecording() reports false.
    if (!channel_->setExpression(path_.c_str(), isSampling())) {
        channel_.reset();
        return;
    }
    // The delay of 0 sends even the first sample through the event list and onEvent, which then
    // schedules the following ones.
    if (isSampling() && firstSampleNow)
        scheduleSample(*events, 0);
}

void ActiveTimeSequence::scheduleSample(EventCtl& events, double delay) {
    events.insertEvent((new EventRecord)->init(delay, sampleEventType, *this, this));
}

// The value and its own bit are set before handDown, so the derived sequences receive the new
// state. Setting the value it already has still makes it own and restarts recording.
void ActiveTimeSequence::setSampling(bool on) {
    flags_ = (on ? flags_ | sampleFlag : flags_ & ~sampleFlag) | ownSampleFlag;
    handDown(aspectSampling);
    applySettings(isActive());
}

// Any number is stored, even 0 or less; startRecording then refuses to sample with it. A running
// sampling starts over with a sample at the current time.
void ActiveTimeSequence::setPeriod(double seconds) {
    period_ = seconds;
    flags_ |= ownPeriodFlag;
    handDown(aspectPeriod);
    applySettings(isActive());
}

// An empty text is a valid own path: it stops recording and keeps the origin's path from being
// taken.
void ActiveTimeSequence::setPath(const std::string& text) {
    path_ = text;
    flags_ |= ownPathFlag;
    handDown(aspectPath);
    applySettings(isActive());
}

void ActiveTimeSequence::followOrigin(Setting which, const ActiveTimeSequence& origin) {
    struct Row {
        Setting setting;
        Flag ownBit;
        int aspect;
    };
    static constexpr Row rows[] = {{Setting::sampling, ownSampleFlag, aspectSampling},
                                   {Setting::period, ownPeriodFlag, aspectPeriod},
                                   {Setting::path, ownPathFlag, aspectPath}};
    for (const Row& row : rows) {
        if (row.setting != which)
            continue;
        // Cleared before takeAspect, which looks at ownsPath() to decide whether to restart
        // recording.
        flags_ &= ~row.ownBit;
        takeAspect(origin, row.aspect);
        handDown(row.aspect);
        // Needed for the period, where takeAspect does not restart. For the other two it may be
        // the second restart in a row, which leaves one pending sample because applySettings
        // cancels the first.
        applySettings(isActive());
    }
}

// Answers for the three recorder aspects, numbered 8 to 10, and leaves other numbers to the base
// class.
bool ActiveTimeSequence::ownsAspect(int aspect) const {
    switch (aspect) {
    case aspectSampling:
        return ownsSampling();
    case aspectPeriod:
        return ownsPeriod();
    case aspectPath:
        return ownsPath();
    default:
        return TimeSequence::ownsAspect(aspect);
    }
}

// Sets the own bit only; the value in force stays, so an inherited value becomes the sequence's
// own unchanged.
void ActiveTimeSequence::ownAspect(int aspect) {
    switch (aspect) {
    case aspectSampling:
        flags_ |= ownSampleFlag;
        return;
    case aspectPeriod:
        flags_ |= ownPeriodFlag;
        return;
    case aspectPath:
        flags_ |= ownPathFlag;
        return;
    default:
        TimeSequence::ownAspect(aspect);
        return;
    }
}

void ActiveTimeSequence::copySharedFrom(const List& other) {
    // The two aspects are the ends of a range: sampling is 8, period 9 and path 10, so the period
    // is covered by lying between them.
    takeAspectsNotOwned(other, aspectSampling, aspectPath);
    TimeSequence::copySharedFrom(other);
}

void ActiveTimeSequence::reparent(const NwObj* newOrigin, const List* newOriginList,
                                  std::vector<const MemberRow*>& memberRows, bool fromCarrier) {
    if (!fromCarrier)
        ownAspectsNotFrom(newOrigin, aspectSampling, aspectPath);
    TimeSequence::reparent(newOrigin, newOriginList, memberRows, fromCarrier);
}

// An origin that is not a recorder has none of these settings, so the kind is checked before the
// cast below.
void ActiveTimeSequence::takeAspect(const TimeSequence& origin, int aspect) {
    if (aspect < aspectSampling || !origin.isKindOf(Class())) {
        TimeSequence::takeAspect(origin, aspect);
        return;
    }
    const auto& recorder = static_cast<const ActiveTimeSequence&>(origin);
    // The pending sample keeps its time. With a period of 10 and a sample due at 30, a change to 4
    // at time 25 gives samples at 30, 34 and 38.
    if (aspect == aspectPeriod) {
        // Recording goes on with the new period from its next sample.
        period_ = recorder.period_;
        return;
    }
    if (aspect == aspectSampling)
        flags_ = (flags_ & ~sampleFlag) | (recorder.flags_ & sampleFlag);
    else
        path_ = recorder.path_;
    // A sequence with a path of its own records as it did.
    if (!ownsPath())
        applySettings(isActive());
}

// Reached from change notices and from sample events; it writes nothing when there is no
// controller, no channel or an uninitialized controller.
void ActiveTimeSequence::record(EventCtl* events) {
    if (!events || !channel_ || !events->isInitialized())
        return;
    const double time = events->absoluteTime();
    const TransientObject& value = channel_->channelValue();
    // The column type can follow the value only while there are no rows. The first recorded value
    // thus fixes it, and a kind without a list type (0) leaves the type as it is.
    if (rowCount() == 0) {
        const std::uint8_t type = ListVarType::listTypeOfValueKind(value.getKind(), 0);
        if (type != 0 && type != valueType())
            setValueType(type);
    }
    // Comes before the write so that the row goes into contents of this sequence's own; the row
    // number is taken afterwards.
    makeOwnContents();
    writeRow(rowCount() + 1, time, value);
}

// The base class resets first; recording is then bound anew and, when sampling, a sample is
// scheduled with no delay.
void ActiveTimeSequence::simReset(EventCtl& events) {
    TimeSequence::simReset(events);
    applySettings(isActive());
}

void ActiveTimeSequence::onEvent(EventRecord& event, EventCtl& events) {
    if (event.type != sampleEventType) {
        TimeSequence::onEvent(event, events);
        return;
    }
    // A period inherited as 0 or less after the sampling began, or one too short to move the
    // clock on by now, would sample at one instant for ever: the recording stops as it does
    // for such an own period.
    if (!movesClockOn(events.now(), period_)) {
        // The same test fails again in startRecording, which drops the channel; no successor is
        // scheduled.
        applySettings(isActive());
        return;
    }
    // Each event schedules exactly one successor, so one chain runs. With a period of 5 and a
    // reset at 0, samples fall at 0, 5 and 10.
    record(&events);
    scheduleSample(events, period_);
}

void ActiveTimeSequence::NotifyObserver(std::uint64_t token, SubjectMessage message,
                                        const ZYQ_TableString* name) {
    // Token 0 marks notices of the recorder's channel; others, and all notices while no channel
    // exists, belong to the base class.
    if (!channel_ || token != 0) {
        TimeSequence::NotifyObserver(token, message, name);
        return;
    }
    if (message == ObserverList::valueChanged)
        record(controller());
    else if (message == ObserverList::subjectGone)
        channel_.reset();
}

// Members

std::unique_ptr<MemberList> ActiveTimeSequence::memberTable() {
    return members.collectVisibleMembers(TimeSequence::memberTable());
}

// The recorder's names are looked up first; the base class is asked through the callback when the
// table has no match.
int ActiveTimeSequence::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return TimeSequence::memberKind(name); });
}

std::int32_t ActiveTimeSequence::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return TimeSequence::memberId(name); });
}

bool ActiveTimeSequence::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return TimeSequence::accessMember(request); });
}

// Returns false only for an unknown id. A rejected value counts as handled: it returns true with
// an error in the result and skips the notice to observers.
bool ActiveTimeSequence::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace ActiveTimeSequenceMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* assigned = request.assigned;
    switch (id) {
    // A value that is not boolean switches recording off instead of giving an error. No ownership
    // is reported, since Active has no own bit.
    case rowActive:
        if (write)
            applySettings(assigned->getKind() == TransientObject::kindBoolean &&
                          assigned->getBoolean());
        else
            result.setBoolean(isActive());
        break;
    case rowSample:
        if (write)
            setSampling(assigned->getKind() == TransientObject::kindBoolean &&
                        assigned->getBoolean());
        else
            result.setBoolean(isSampling());
        // Read after the assignment, so a write already reports the setting as own.
        request.ownership = ownsSampling() ? 1 : 0;
        break;
    case rowPeriod:
        if (write && !TransientObject::isNumberKind(assigned->getKind())) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        if (write)
            setPeriod(assigned->numericValue());
        else
            result.setTime(period_);
        request.ownership = ownsPeriod() ? 1 : 0;
        break;
    case rowPath:
        if (write && assigned->getKind() != TransientObject::kindString) {
            result.setErrorId(wrongTypeMessage);
            return true;
        }
        // A null string is stored as an empty path, since std::string cannot be built from null.
        if (write)
            setPath(assigned->getString() ? assigned->getString() : "");
        else
            result.setString(path_.c_str());
        request.ownership = ownsPath() ? 1 : 0;
        break;
    default:
        return false;
    }
    // The class number fills the upper 16 bits and the row the lower: class 5 with row 3 gives 5 *
    // 65536 + 3 = 327683.
    if (write)
        notifyObservers((classNumber << 16) + id);
    return true;
}

// The model file

int ActiveTimeSequence::readFrom(ObjFileReader& reader) {
    // Unknown keywords are passed on unconsumed, so that the base class can read them itself. The
    // loop then resumes, which lets the keys of both classes mix in any order.
    while (const char* keyword = reader.nextBlockKeyword()) {
        const RecorderKey key = recorderKeyOf(keyword);
        if (key == recNone) {
            TimeSequence::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case recActive:
            // Flags are set directly, without applySettings, because recording has to wait for
            // afterLoad.
            flags_ = reader.readBool() ? flags_ | activeFlag : flags_ & ~activeFlag;
            break;
        case recSample:
            // The presence of the key makes the setting own, even when its value is false.
            flags_ =
                (reader.readBool() ? flags_ | sampleFlag : flags_ & ~sampleFlag) | ownSampleFlag;
            break;
        case recInterval:
            period_ = reader.readDouble();
            flags_ |= ownPeriodFlag;
            break;
        case recValuePath: {
            const char* text = reader.readString();
            path_ = text ? text : "";
            flags_ |= ownPathFlag;
            break;
        }
        case recShow:
            // The value is read and dropped to move the reader past it; writeOwnKeys does not
            // write this key.
            reader.readBool();
            break;
        case recNone:
            break;
        }
    }
    return 1;
}

bool ActiveTimeSequence::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword());
    const bool written = writeListFileBody(writer);
    writer.endBlock();
    return written;
}

// The body without the enclosing block, which writeTo adds. The result is that of the base class
// alone.
bool ActiveTimeSequence::writeListFileBody(ObjFileWriter& writer) {
    const bool written = TimeSequence::writeTo(writer);
    writeOwnKeys(writer);
    return written;
}

void ActiveTimeSequence::writeOwnKeys(ObjFileWriter& writer) const {
    // Written only when true: a shell starts with all flags clear, so a missing key reads back as
    // inactive.
    if (isActive()) {
        writer.writeKeyword(recorderKeyNames[recActive]);
        writer.writeBool(true);
    }
    // Inherited settings are left out, otherwise reading the file would turn them into own ones
    // and cut the tie to the origin.
    if (ownsSampling()) {
        writer.writeKeyword(recorderKeyNames[recSample]);
        writer.writeBool(isSampling());
    }
    if (ownsPeriod()) {
        writer.writeKeyword(recorderKeyNames[recInterval]);
        writer.writeSpacedDouble(period_);
    }
    if (ownsPath()) {
        writer.writeKeyword(recorderKeyNames[recValuePath]);
        writer.writeString(path_.c_str());
    }
}

void ActiveTimeSequence::afterLoad(int phase) {
    TimeSequence::afterLoad(phase);
    if (phase != 1 || !isActive())
        return;
    // A sample pending in the file read goes on as it was, so that a run saved and continued
    // records at the same times.
    EventCtl* events = controller();
    // With a period of 10, a run saved at 23 with a sample due at 30 still samples at 30.
    // applySettings would cancel that event and sample at 23 instead.
    if (events && events->eventList().findEvent(this, sampleEventType))
        startRecording(events, false);
    else
        applySettings(true);
}
