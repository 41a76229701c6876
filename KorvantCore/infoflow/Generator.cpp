/*
 * Calls one method at each interval of a simulation run and a second one a drawn duration later.
 * simReset seeds the random stream, simInit plans the first pair of events, and onEvent plans the
 * next pair before it makes its call. Four times, two method paths and the active switch can each
 * be own or inherited: the times record this themselves, the rest use the bits of own_. Changes
 * are handed down to derived objects, while afterLoad fetches inherited values from the origin
 * once the model file has been read.
 */
#include "KorvantCore/infoflow/Generator.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/events/ClockStep.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <optional>
#include <string>

namespace GeneratorMember {
// The first four ids must stay consecutive and in the order of times_, since accessOwnMember finds
// the time by subtraction: interval is 3, less start gives times_[2].
enum Id : std::int32_t {
    start = 1,
    stop,
    interval,
    duration,
    active = Generator::activeMemberId,
    intervalCtrl,
    durationCtrl,
    randomSeed
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(start, "Start", both, dtTime).writable(),
    member(stop, "Stop", both, dtTime).writable(),
    member(interval, "Interval", english, dtTime).writable(),
    member(interval, "Abstand", german, dtTime).writable(),
    member(duration, "Duration", english, dtTime).writable(),
    member(duration, "Dauer", german, dtTime).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(intervalCtrl, "IntervalCtrl", english, dtMethod).writable(),
    member(intervalCtrl, "AbstandSt", german, dtMethod).writable(),
    member(durationCtrl, "DurationCtrl", english, dtMethod).writable(),
    member(durationCtrl, "DauerSt", german, dtMethod).writable(),
    member(randomSeed, "RandomSeed", english, dtInteger).writable(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable(),
    endOfRows(Generator::members),
};
// clang-format on

} // namespace GeneratorMember

namespace GeneratorKeyword {
// 1 to n in the order the block writes them.
enum Id : std::int32_t { start = 1, stop, interval, period, rng, active, ivCtrl, pdCtrl };

// Period and PdCtrl are the model file's words for what the method language calls Duration and
// DurationCtrl.
constinit const KeywordRow rows[] = {
    {start, "Start"},   {stop, "Stop"},     {interval, "Interval"},
    {period, "Period"}, {rng, "RNG"},       {active, "Active"},
    {ivCtrl, "IvCtrl"}, {pdCtrl, "PdCtrl"}, {0, nullptr},
};

// In the order of the keyword ids 1 to 4 and of times_, so that writeTo and readFrom agree on
// which time a key belongs to.
constexpr const char* timeKeys[Generator::timeCount] = {"Start", "Stop", "Interval", "Period"};
} // namespace GeneratorKeyword

constinit MemberTable Generator::members("Generator", GeneratorMember::rows, nonStationHiddenNames);
constinit KeywordTable Generator::keywords("Generator", GeneratorKeyword::rows);
std::int32_t Generator::classNumber = 0;

XQHRuntimeClass Generator::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "Generator",
                                                sizeof(Generator)};

const ClassFactory::Registration Generator::factory = {
    "Generator", "Generator", [](int mode) -> NwObj* { return new Generator(nullptr, mode); }};

namespace {

// Index 0 stands for the interval control and 1 for the duration control, as in controls_ and
// callControl.
constexpr std::uint8_t controlOwnFlag(std::int32_t which) {
    return which == 0 ? Generator::ownIntervalControl : Generator::ownDurationControl;
}

// Numbers are accepted too, so that Active can be assigned 1 or 0.
bool generatorBoolean(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.getInteger() != 0;
}

} // namespace

Generator::Generator(Generator* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode == modeCopy) {
            // The reader's shell: its times refer to the shared constant until the file gives
            // them, and its seed number comes from the file or after loading.
            own_ = 0;
            for (DistributedTime& time : times_)
                time.shareZero();
        } else {
            ObjectSeed::assignObjectSeed(stream_, seed_);
        }
        // The shell gets its path objects as well, because reading, copying and destroying use
        // them without a test for null.
        for (PathVar*& control : controls_)
            control = PathVar::create();
        return;
    }
    active_ = templateObject->active_;
    stream_ = templateObject->stream_;
    seed_ = templateObject->seed_;
    // A derived object gets a seed of its own, or it would draw the same numbers as its origin.
    // The other modes go on with the template's stream and seed.
    if (mode == modeDerive)
        ObjectSeed::assignObjectSeed(stream_, seed_);
    // The bits cover the active switch and the two controls. A derived object starts with none of
    // them and so inherits all three.
    own_ = mode == modeNewClass                        ? ownAll
           : mode == modeCopy || mode == modeDuplicate ? templateObject->own_
                                                       : 0;
    const bool copyAll = mode == modeNewClass;
    const bool copyOwn = mode == modeCopy || mode == modeDuplicate;
    for (int i = 0; i < timeCount; ++i) {
        const DistributedTime& from = templateObject->times_[i];
        // A new class owns all its times, a copy or duplicate owns those its template owned, and
        // whatever is left refers to the template's generator.
        if (copyAll || (copyOwn && from.ownsGenerator()))
            times_[i].assign(from);
        else
            times_[i].shareGenerator(from);
    }
    for (std::int32_t i = 0; i < 2; ++i)
        controls_[i] = PathVar::createCopy(*templateObject->controls_[i]);
}

Generator::~Generator() {
    for (PathVar* control : controls_)
        PathVar::destroy(control);
}

const XQHRuntimeClass* Generator::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Generator::cloneObject(int mode) {
    return new Generator(this, mode);
}

std::size_t Generator::memUsage() const {
    return NwIcon::memUsage() + 2 * sizeof(PathVar);
}

// Changes the number alone; the stream takes it up when an active generator is next reset. A
// result of 0 from givenOut means that the number was not accepted, and the old seed stays.
bool Generator::setSeedNumber(double number) {
    const std::uint32_t given = ObjectSeed::givenOut(number);
    if (!given)
        return false;
    seed_ = static_cast<std::int32_t>(given);
    return true;
}

void Generator::setControl(bool intervalControl, const char* path) {
    const std::int32_t which = intervalControl ? 0 : 1;
    controls_[which]->assignText(path);
    // The path becomes own even when the text equals the inherited one, so that later changes at
    // the origin pass it by.
    own_ |= controlOwnFlag(which);
    propagateToDerivatives();
}

// Without an origin of this class there is nothing to inherit, so the value is stored as own
// whatever the caller asked for.
void Generator::applyTime(Time which, const DistributedTime& wanted, bool own) {
    DistributedTime& time = times_[which];
    const auto* from = dynamic_cast<const Generator*>(origin());
    if (own || !from) {
        // An own time with the same parameters ends here, which spares the running calls a
        // restart. An inherited one goes on even if equal, because it still has to become own.
        if (time.ownsGenerator() && time.getGenerator()->sameParameters(*wanted.getGenerator()))
            return;
        time.assign(wanted);
    } else {
        if (!time.ownsGenerator())
            return;
        time.shareGenerator(from->times_[which]);
    }
    timeChanged(which);
    propagateToDerivatives();
}

// Stop is drawn at once because onEvent reads its last value without drawing. A new start matters
// at once to an active generator in an initialized run, whereas a new interval or duration needs
// nothing here, as onEvent draws both when it plans the next pair.
void Generator::timeChanged(Time which) {
    if (which == stop) {
        draw(stop);
    } else if (which == start && active_) {
        if (EventCtl* controller = getEventCtl(); controller && controller->isInitialized())
            restartAt(*controller);
    }
}

void Generator::applyControl(bool intervalControl, const char* path, bool own) {
    const std::int32_t which = intervalControl ? 0 : 1;
    const auto* from = dynamic_cast<const Generator*>(origin());
    if (own || !from) {
        setControl(intervalControl, path);
        return;
    }
    // With the flag off, later changes at the origin reach this path again through
    // takeInheritedFrom.
    own_ &= static_cast<std::uint8_t>(~controlOwnFlag(which));
    controls_[which]->copyFrom(from->controls_[which]);
    propagateToDerivatives();
}

namespace {

// The path of a method dropped alone: its name in the generator's frame, else its whole path.
std::optional<std::string> droppedMethodPath(const std::vector<NwObj*>& dropped,
                                             const NwObj& generator) {
    if (dropped.size() != 1 || !dropped.front()->isKindOf(Method::Class()))
        return std::nullopt;
    const NwObj& method = *dropped.front();
    // The bare name holds no part of the frame's path, so it does not depend on where the frame
    // lies.
    return method.location() == generator.location() ? std::string(method.getName())
                                                     : method.getPath().value_or("");
}

} // namespace

bool Generator::takeDrop(const std::vector<NwObj*>& dropped) {
    return takeDroppedMethod(dropped, KeyboardState::shiftHeld());
}

bool Generator::takeDroppedMethod(const std::vector<NwObj*>& dropped, bool asDurationControl) {
    const std::optional<std::string> path = droppedMethodPath(dropped, *this);
    if (!path)
        return false;
    // setControl asks whether the interval control is meant, hence the negation.
    setControl(!asDurationControl, path->c_str());
    return true;
}

std::string Generator::dropHint(const std::vector<NwObj*>& dragged) const {
    // The same test as in takeDroppedMethod, so a hint appears just for what a drop would take.
    // Shift is read at each call, so the hint follows the key during the drag.
    if (!droppedMethodPath(dragged, *this))
        return {};
    return loadResourceStringUtf8(KeyboardState::shiftHeld() ? setsDurationControlHint
                                                             : setsIntervalControlHint);
}

void Generator::applyActiveOwn(bool on, bool own) {
    const auto* from = dynamic_cast<const Generator*>(origin());
    if (own || !from) {
        setActive(on);
        return;
    }
    own_ &= static_cast<std::uint8_t>(~ownActive);
    // Going back to the origin's state uses applyActive, so that the planned events change along
    // with it.
    applyActive(from->active_);
}

void Generator::setActive(bool on) {
    // Set before applyActive, which returns at once when the state does not change: an inherited
    // true that is assigned true still becomes own.
    own_ |= ownActive;
    applyActive(on);
}

void Generator::applyActive(bool on) {
    if (on == active_)
        return;
    active_ = on;
    // The number holds the class in its upper part, from bit 16 on, and the member below it.
    notifyObservers((classNumber << 16) + activeMemberId);
    if (EventCtl* controller = getEventCtl()) {
        // Cancelled in both directions, so that switching on meets no leftover event that would
        // double the calls. Before the controller is initialized nothing is planned here; simInit
        // does it then.
        controller->cancelEventsFor(this);
        if (on && controller->isInitialized())
            startCalls(*controller);
    }
    // A derived object with its own state ends the passing on, for itself and for those derived
    // from it.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class()))
            if (auto* generator = static_cast<Generator*>(derived); !(generator->own_ & ownActive))
                generator->applyActive(on);
}

// The run

void Generator::simReset(EventCtl& controller) {
    NwIcon::simReset(controller);
    // Seeded from the stored number at each reset, so the draws do not depend on how far an
    // earlier run had used the stream.
    if (active_)
        stream_.seedFromVariant(controller, static_cast<std::uint32_t>(seed_));
}

void Generator::simInit(EventCtl& controller) {
    NwIcon::simInit(controller);
    if (active_)
        startCalls(controller);
}

// The time keeps the drawn value, so a later getValue gives the same number without using up more
// of the stream. A problem met while drawing is reported, but the value is still returned.
double Generator::draw(Time which) {
    DrawContext context{this};
    const double value = times_[which].draw(stream_, context, nullptr);
    if (context.message)
        ResMessage::load(context.message).reportError();
    return value;
}

// A negative delay counts as 0, so that no event lies before the current time.
void Generator::schedule(EventCtl& controller, double delay, std::int32_t type) {
    controller.insertEvent((new EventRecord)->init(std::max(delay, 0.0), type, *this, this));
}

// Plans the first pair of events; onEvent carries on from there. With fixed times Start 10,
// Interval 5 and Duration 2 and no stop, a run begun at 0 has interval calls at 10, 15 and 20 and
// duration calls at 12, 17 and 22.
void Generator::startCalls(EventCtl& controller) {
    // All four are drawn before any test and in a fixed order, so the stream moves on the same way
    // whether or not calls start, and the later readers of getValue find fresh values.
    for (int i = 0; i < timeCount; ++i)
        draw(static_cast<Time>(i));
    // Without a positive interval nothing is planned, not even a duration call.
    if (times_[interval].getValue() <= 0)
        return;
    const double now = controller.absoluteTime();
    const double stopAt = times_[stop].getValue();
    // A stop of 0 means no end; any other stop excludes its own instant.
    if (stopAt != 0 && stopAt <= now)
        return;
    // A start that has passed, such as 100 at time 130, gives a delay of 0, and the calls begin
    // now.
    const double delay = std::max(0.0, times_[start].getValue() - now);
    schedule(controller, delay, intervalEventType);
    if (times_[duration].getValue() > 0)
        schedule(controller, delay + times_[duration].getValue(), durationEventType);
}

void Generator::restartAt(EventCtl& controller) {
    const double now = controller.absoluteTime();
    const double startAt = draw(start);
    // A start already in the past changes nothing, and the calls under way keep their rhythm.
    // startCalls differs here: it begins at once in that case.
    if (now > startAt)
        return;
    // Cancelled before the tests below, so that when they forbid new calls none of the old ones is
    // left either.
    controller.cancelEventsFor(this);
    // Apart from the start nothing is drawn again: stop, interval and duration count with their
    // last values.
    const double stopAt = times_[stop].getValue();
    if (times_[interval].getValue() <= 0 || (stopAt != 0 && stopAt <= now))
        return;
    schedule(controller, startAt - now, intervalEventType);
    if (times_[duration].getValue() > 0)
        schedule(controller, startAt - now + times_[duration].getValue(), durationEventType);
}

void Generator::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == durationEventType) {
        // Neither the active switch nor the stop is asked here, so a duration event already
        // planned is still carried out after the stop. Switching off cancels it in applyActive
        // instead.
        callControl(1);
        return;
    }
    if (record.type != intervalEventType) {
        NwIcon::onEvent(record, controller);
        return;
    }
    const double now = controller.absoluteTime();
    const double stopAt = times_[stop].getValue();
    // Tested again at each call, because the stop may have been changed since this event was
    // planned.
    if (!active_ || (stopAt != 0 && stopAt <= now))
        return;
    const double g = draw(interval);
    // The next pair is planned if its interval call comes before the stop. At time 15 with an
    // interval of 5, a stop of 20 allows no further call, while a stop of 21 allows the one at 20.
    if (stopAt == 0 || stopAt > now + g) {
        // An interval too short to move the clock on at this time counts as 0: else the calls
        // came at one instant for ever.
        if (movesClockOn(controller.now(), g))
            schedule(controller, g, intervalEventType);
        // Counted from the present event, so the interval is added: at time 10 with 5 and 2 the
        // call comes at 17, two after the interval call at 15. A duration of 0 or less gives no
        // call.
        if (const double h = draw(duration); h > 0)
            schedule(controller, g + h, durationEventType);
    }
    // Stands outside the test above, so the last call before the stop is made although no other
    // follows.
    callControl(0);
}

void Generator::callControl(std::int32_t which) {
    const std::uint32_t text = which == 0 ? intervalControlText : durationControlText;
    // A path that leads to no method gives no call, but the events planned in onEvent go on.
    if (MethodCore* method = ControlMethod::resolve(*controls_[which], text, *this))
        Interpreter::queueCall(*method, this);
}

void Generator::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    if (controlInUse(controls_[0]))
        state[0] |= intervalControlInUse;
    // The bits are added after the base call, so those it has set stay.
    if (controlInUse(controls_[1]))
        state[0] |= durationControlInUse;
}

void Generator::resetRandomStreams() {
    // seed_ is left alone, so the next reset of an active generator seeds the stream from the same
    // number as before.
    stream_.setDefaultState();
    NwIcon::resetRandomStreams();
}

// Members

std::unique_ptr<MemberList> Generator::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int Generator::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t Generator::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool Generator::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool Generator::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool Generator::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    if (id >= GeneratorMember::start && id <= GeneratorMember::duration) {
        const auto which = static_cast<Time>(id - GeneratorMember::start);
        DistributedTime& time = times_[which];
        // The time gets a copy of the request without the member's name, while the ownership is
        // set on the caller's own request. Both point to the same result, so a value or an error
        // still reaches the caller.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = time.ownsGenerator() ? 1 : 0;
            return time.getFromLanguage(value, this, &stream_);
        }
        // True although nothing was taken over: the member was handled, the result may hold an
        // error, and neither the running calls nor derived objects are touched.
        if (!time.setFromLanguage(value, this) || result.getErrorNumber() != 0)
            return true;
        timeChanged(which);
        propagateToDerivatives();
        return true;
    }
    switch (id) {
    case GeneratorMember::active:
        // Through setActive, so that the events and the derived objects follow the assignment.
        if (write)
            setActive(generatorBoolean(*request.assigned));
        else {
            result.setBoolean(active_);
            request.ownership = (own_ & ownActive) ? 1 : 0;
        }
        return true;
    case GeneratorMember::intervalCtrl:
    case GeneratorMember::durationCtrl: {
        const std::int32_t which = id == GeneratorMember::intervalCtrl ? 0 : 1;
        if (!write) {
            // The path is looked up from the generator's frame, the same base from which
            // droppedMethodPath shortens a name.
            result.setObjectFromPath(controls_[which], location());
            request.ownership = (own_ & controlOwnFlag(which)) ? 1 : 0;
            return true;
        }
        bool ownPath = true;
        MemberAccess::assignPath(request, controls_[which], ownPath);
        own_ |= controlOwnFlag(which);
        propagateToDerivatives();
        return true;
    }
    case GeneratorMember::randomSeed:
        if (!write)
            result.setInteger(seed_);
        else if (!setSeedNumber(request.assigned->numericValue()))
            result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        return true;
    default:
        return false;
    }
}

// Model file

bool Generator::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Generator");
    if (!NwIcon::writeTo(writer))
        return false;
    for (int i = 0; i < timeCount; ++i)
        times_[i].writeTo(writer, GeneratorKeyword::timeKeys[i]);
    // Both the seed number and the present state of the stream are stored, so a loaded model goes
    // on drawing where this one stood.
    writer.writeKeyword("RNG");
    writer.writeSpacedInt64(seed_);
    writer.writePackedBlock(stream_.packed());
    // The switch and the controls are written when own; a keyword that is absent means inherited,
    // and afterLoad fetches that value from the origin.
    if (own_ & ownActive) {
        writer.writeKeyword("Active");
        writer.writeBool(active_);
    }
    if (own_ & ownIntervalControl) {
        writer.writeKeyword("IvCtrl");
        PathVar::writeTo(controls_[0], writer);
    }
    if (own_ & ownDurationControl) {
        writer.writeKeyword("PdCtrl");
        PathVar::writeTo(controls_[1], writer);
    }
    writer.endBlock();
    return true;
}

int Generator::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            // The keyword has not been consumed yet, so the base class can still read it.
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case GeneratorKeyword::rng: {
            seed_ = static_cast<std::int32_t>(reader.readInt64());
            RandomStream::Packed record;
            // If the packed state cannot be read, the stream stays as it was and the seed number
            // alone is taken.
            if (reader.readPackedBlock(record))
                stream_ = RandomStream::unpacked(record);
            break;
        }
        case GeneratorKeyword::active:
            own_ |= ownActive;
            active_ = reader.readBool();
            break;
        case GeneratorKeyword::ivCtrl:
        case GeneratorKeyword::pdCtrl: {
            const std::int32_t which = id == GeneratorKeyword::ivCtrl ? 0 : 1;
            PathVar::readInto(reader, controls_[which]);
            own_ |= controlOwnFlag(which);
            break;
        }
        default:
            // What is left are the four times, found by subtraction. A keyword added to the table
            // needs a case of its own, or it would land here and reach past the end of times_.
            times_[id - GeneratorKeyword::start].readFrom(reader);
            break;
        }
    }
    return 0;
}

void Generator::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    // 0 stands for a seed that the file did not give, as the number goes unset in the shell.
    if (seed_ == 0)
        ObjectSeed::assignObjectSeed(stream_, seed_);
    auto* from = dynamic_cast<Generator*>(origin());
    if (!from)
        own_ = ownAll;
    else
        takeInheritedFrom(*from);
}

// Own values are left alone, so this can be repeated whenever the origin changes.
void Generator::takeInheritedFrom(const Generator& origin) {
    for (int i = 0; i < timeCount; ++i)
        if (!times_[i].ownsGenerator())
            times_[i].shareGenerator(origin.times_[i]);
    for (std::int32_t i = 0; i < 2; ++i)
        if (!(own_ & controlOwnFlag(i)))
            controls_[i]->copyFrom(origin.controls_[i]);
    // A plain assignment: no observer is told and no event is planned or cancelled. A switch
    // during a run goes through applyActive, which visits the derived objects itself.
    if (!(own_ & ownActive))
        active_ = origin.active_;
}

void Generator::propagateToDerivatives() {
    // The derivatives take their values before the base call sends them on, so what they hand down
    // is already new.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class()))
            static_cast<Generator*>(derived)->takeInheritedFrom(*this);
    // Each derived object passes it on.
    NwIcon::propagateToDerivatives();
}

// With fromSource the values come from the source itself; otherwise the inherited times are looked
// up among the origins that lie between this object and the source.
void Generator::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        if (auto* from = dynamic_cast<Generator*>(source)) {
            for (int i = 0; i < timeCount; ++i)
                times_[i].assignUnlessSame(from->times_[i]);
            for (std::int32_t i = 0; i < 2; ++i)
                if (!(own_ & controlOwnFlag(i)))
                    controls_[i]->copyFrom(from->controls_[i]);
        }
    } else {
        bool taken[timeCount] = {};
        // Climbs from the direct origin and ends before the source, whose own values are not taken
        // here.
        for (NwObj* above = origin(); above && above != source; above = above->origin()) {
            auto* from = dynamic_cast<Generator*>(above);
            if (!from)
                continue;
            for (int i = 0; i < timeCount; ++i)
                if (!taken[i] && !times_[i].ownsGenerator() && from->times_[i].ownsGenerator()) {
                    // The nearest owner wins: if the origin and its origin both own an interval,
                    // the first one is shared. The mark is needed because a shared time still does
                    // not count as own and would be replaced one level further up.
                    times_[i].shareGenerator(from->times_[i]);
                    taken[i] = true;
                }
        }
    }
    // The times and controls are dealt with above, so they leave the list before the base class
    // works through the rest.
    for (std::int32_t id = GeneratorMember::start; id <= GeneratorMember::duration; ++id)
        list.removeById(members, id);
    list.removeById(members, GeneratorMember::intervalCtrl);
    list.removeById(members, GeneratorMember::durationCtrl);
    NwIcon::copyMemberValuesFrom(source, list, fromSource);
}
