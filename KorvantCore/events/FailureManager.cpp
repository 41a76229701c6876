/*
 * Keeps an object's list of failure profiles together with the one failed state they share, and
 * holds, resumes or cancels the events that begin and end failures. Changes to the list go down by
 * recursion to the derived managers at the same index, so inherited profiles stand first and in
 * the origin's order. A profile's clock is told by its pending event failEv_, by the wait kept in
 * failDelay_, where -1 stands for none, and by workSum_. Events come in through handleEvent, while
 * the method language comes in through accessMember, which changes the failed state itself or
 * schedules an event on the first profile. Saved files are read key by key, after which afterLoad
 * works out again what is inherited.
 */
#include "KorvantCore/events/FailureManager.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/ErlangScale.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/FailureAccess.h"
#include "KorvantCore/events/FailureKeywords.h"
#include "KorvantCore/events/FailureWindows.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

XQHRuntimeClass FailureManager::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0,
                                                     "FailureManager", sizeof(FailureManager)};
// Upper half of the number under which observers hear of a member; the lower 16 bits are the
// member's id. With a class number of 3, a change of failed, id 15, is announced as 3 * 65536 + 15
// = 196623.
std::int32_t FailureManager::classNumber = 0;

namespace FailureManagerMember {
// The ids from failStart to mttr must stay consecutive and in this order: accessFirstProfile
// computes an index into firstProfileMemberNames from them. The ids of failureActive and failed
// are also part of the numbers sent to observers.
enum Id : std::int32_t {
    failureMode = 1,
    failRelToWorkTime = 2,
    failureActive = 3,
    failStart = 4,
    failStop = 5,
    failDuration = 6,
    failInterval = 7,
    availability = 8,
    mttr = 9,
    startFailure = 10,
    endFailure = 11,
    startFailureIn = 12,
    endFailureIn = 13,
    eraseFailureEvents = 14,
    failed = 15,
    getDisruptionBeginTime = 16,
    getDisruptionEndTime = 17,
    failures = 18,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(failureMode, "FailureMode", english, dtString).writable().expert().in(categorySimulation),
    member(failureMode, "FehlerBezug", german, dtString).writable().expert().in(categorySimulation),
    member(failureActive, "FailureActive", english, dtBoolean).observable().writable().expert().in(categorySimulation),
    member(failureActive, "StörungAktiv", german, dtBoolean).observable().writable().expert().in(categorySimulation),
    member(failStart, "FailStart", english, dtTime).writable().expert().in(categorySimulation),
    member(failStart, "FehlerStart", german, dtTime).writable().expert().in(categorySimulation),
    member(failStop, "FailStop", english, dtTime).writable().expert().in(categorySimulation),
    member(failStop, "FehlerStop", german, dtTime).writable().expert().in(categorySimulation),
    member(failInterval, "FailInterval", english, dtTime).writable().expert().in(categorySimulation),
    member(failInterval, "FehlerAbstand", german, dtTime).writable().expert().in(categorySimulation),
    member(failDuration, "FailDuration", english, dtTime).writable().expert().in(categorySimulation),
    member(failDuration, "FehlerDauer", german, dtTime).writable().expert().in(categorySimulation),
    member(availability, "Availability", english, dtReal).writable().in(categorySimulation),
    member(availability, "Verfügbarkeit", german, dtReal).writable().in(categorySimulation),
    member(mttr, "MTTR", both, dtTime).writable().in(categorySimulation),
    member(startFailure, "startFailure", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("[Duration:time]"),
    member(startFailure, "stören", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("[Dauer:time]"),
    member(endFailure, "endFailure", english, dtVoid).method().expert().in(categorySimulation),
    member(endFailure, "entstören", german, dtVoid).method().expert().in(categorySimulation),
    member(startFailureIn, "startFailureIn", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("StartIn:time"),
    member(startFailureIn, "störenIn", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("StartIn:time"),
    member(endFailureIn, "endFailureIn", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("EndIn:time"),
    member(endFailureIn, "entstörenIn", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("EndIn:time"),
    member(eraseFailureEvents, "eraseFailureEvents", english, dtVoid).method().expert().in(categorySimulation),
    member(eraseFailureEvents, "löscheStörereignisse", german, dtVoid).method().expert().in(categorySimulation),
    member(failed, "Failed", english, dtBoolean).observable().writable().in(categorySimulation),
    member(failed, "Gestört", german, dtBoolean).observable().writable().in(categorySimulation),
    member(failures, "Failures", english, dtInteger).in(categorySimulation),
    member(failures, "Störungen", german, dtInteger).in(categorySimulation),
    member(getDisruptionEndTime, "getDisruptionEndTime", english, dtTime).expert().in(categorySimulation),
    member(getDisruptionEndTime, "holeStörEndeZeit", german, dtTime).expert().in(categorySimulation),
    member(getDisruptionBeginTime, "getDisruptionBeginTime", english, dtTime).expert().in(categorySimulation),
    member(getDisruptionBeginTime, "holeStörBeginnZeit", german, dtTime).expert().in(categorySimulation),
    member(failureActive, "StoerungAktiv", outdated, dtBoolean).observable().writable().expert().in(categorySimulation).help("FailureActive"),
    member(startFailure, "stoeren", outdated, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("startFailure"),
    member(endFailure, "entstoeren", outdated, dtVoid).method().expert().in(categorySimulation).help("endFailure"),
    member(startFailureIn, "stoerenIn", outdated, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("startFailureIn"),
    member(endFailureIn, "entstoerenIn", outdated, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("endFailureIn"),
    member(eraseFailureEvents, "loescheStoerereignisse", outdated, dtVoid).method().expert().in(categorySimulation).help("eraseFailureEvents"),
    member(failed, "Gestoert", outdated, dtBoolean).observable().writable().in(categorySimulation).help("Failed"),
    member(failRelToWorkTime, "failRelToWorkTime", outdated, dtBoolean).writable().expert().in(categorySimulation).help("FailureMode"),
    member(failRelToWorkTime, "FehlerArbeitszeitbezogen", outdated, dtBoolean).writable().expert().in(categorySimulation).help("FehlerBezug"),
    endOfRows(FailureManager::members),
};
// clang-format on
} // namespace FailureManagerMember

// English, German and outdated spellings of a member share one id, so a single case in
// accessMember serves them together.
constinit MemberTable FailureManager::members("FailureManager", FailureManagerMember::rows);

namespace FailureListMember {
enum Id : std::int32_t {
    count = 1,
    getFailure = 2,
    createFailure = 3,
    deleteFailure = 4,
    getTable = 5,
    setTable = 6,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(count, "Count", english, dtInteger).in(categorySimulation),
    member(count, "Anzahl", german, dtInteger).in(categorySimulation),
    member(getFailure, "getFailure", english, dtTolvaneObj).in(categorySimulation).args({dtAny}, 1),
    member(getFailure, "holeStörung", german, dtTolvaneObj).in(categorySimulation).args({dtAny}, 1),
    member(createFailure, "createFailure", english, dtVoid).method().in(categorySimulation).args({dtString, dtAny, dtAny, dtString, dtAny, dtAny, dtBoolean}, -7, 1).help("Name:string [, Availability/Interval:real/string, MTTR/Duration:any, Mode:string, Start:any, Stop:any, Active:boolean]"),
    member(createFailure, "erzeugeStörung", german, dtVoid).method().in(categorySimulation).args({dtString, dtAny, dtAny, dtString, dtAny, dtAny, dtBoolean}, -7, 1).help("Name:string [, Verfügbarkeit/Abstand:real/string, MTTR/Dauer:any, Bezug:string, Start:any, Stop:any, Aktiv:boolean]"),
    member(deleteFailure, "deleteFailure", english, dtVoid).method().in(categorySimulation).args({dtString}, 1),
    member(deleteFailure, "vernichteStörung", german, dtVoid).method().in(categorySimulation).args({dtString}, 1),
    member(getTable, "getTable", english, dtVoid).expert().in(categorySimulation).args({dtTable}, 1),
    member(getTable, "holeTabelle", german, dtVoid).expert().in(categorySimulation).args({dtTable}, 1),
    member(setTable, "setTable", english, dtVoid).method().expert().in(categorySimulation).args({dtTable}, 1),
    member(setTable, "setzeTabelle", german, dtVoid).method().expert().in(categorySimulation).args({dtTable}, 1),
    endOfRows(FailureManager::listMembers),
};
// clang-format on
} // namespace FailureListMember

// These names are reserved as well: isNameFree refuses them for profiles, because accessListPath
// looks here before it looks for a profile.
constinit MemberTable FailureManager::listMembers("FailureList", FailureListMember::rows);

namespace FailureKeyword {
constinit const KeywordRow rows[] = {
    {failureActive, "failureActive"},
    {failMode, "failMode"},
    {failStart, "failStart"},
    {failStop, "failStop"},
    {failIV, "failIV"},
    {failPeriod, "failPeriod"},
    {lastFailDist, "lastFailDist"},
    {availabilityParamsActive, "availabilityParamsActive"},
    {failEv, "failEv"},
    {inFailure, "inFailure"},
    {failure, "failure"},
    {ptr, "ptr"},
    {name, "name"},
    {remPrTime, "remPrTime"},
    {failDelay, "failDelay"},
    {workSum, "workSum"},
    {rng, "RNG"},
    {failures, "failures"},
    {repairBegun, "repairBegun"},
    {0, nullptr},
};
} // namespace FailureKeyword

// One table serves both the keys of the list and those of a single profile. That is how readFrom
// recognizes profile keys that stand directly in the object.
constinit KeywordTable FailureManager::keywords("Failure", FailureKeyword::rows);

namespace {

// The longest name of a profile before a number is appended.
constexpr std::size_t nameLimit = 117;

// A failure event that a method schedules is sent by the object the method runs for.
void takeCallerAsSender(EventRecord& record, NwObj& object) {
    // Without a running method, or when the method runs for this object itself, the record keeps
    // the sender that newEvent gave it.
    CallFrame* frame = Interpreter::currentFrame();
    TolvaneObject* self = frame ? frame->self() : nullptr;
    if (!self || self == &object)
        return;
    // The sender link already in the record is given up before the new one takes its place.
    if (record.sender)
        record.sender->forgetIt();
    record.sender = self->getObjLink();
}

} // namespace

const char* FailureManager::defaultName() {
    return modelLanguage == memberGerman ? "Störung" : "Failure";
}

// Splits at the first point and leaves later ones alone: "Failure1.Interval.Mode" gives "Failure1"
// and "Interval.Mode". The second part points into the caller's text and is valid no longer than
// that text. It is null without a point, but an empty string when the point comes last.
std::pair<std::string, const char*> FailureManager::splitPath(const char* path) {
    const char* point = std::strchr(path, '.');
    if (!point)
        return {path, nullptr};
    return {std::string(path, point), point + 1};
}

// Builds an empty list or a copy of the origin's. The kind decides whether the on/off switch
// belongs to the new manager: copyIndependent makes it its own, the two keep-own kinds take over
// the origin's flag, and other kinds let it follow the origin. The failed state is not copied from
// the origin.
FailureManager::FailureManager(IFailureManager& owner, const FailureManager* origin, int kind)
    : owner_(&owner) {
    if (!origin) {
        // With no origin there is nothing to follow, so the switch is the manager's own except for
        // copyKeepOwn.
        failureActiveOwn_ = kind != Failure::copyKeepOwn;
        return;
    }
    failureActive_ = origin->failureActive_;
    failureActiveOwn_ = kind == Failure::copyIndependent ||
                        ((kind == Failure::copyKeepOwn || kind == Failure::copyKeepOwn2) &&
                         origin->failureActiveOwn_);
    modesRestricted_ = origin->modesRestricted_;
    for (const auto& profile : origin->failures_)
        failures_.push_back(std::make_unique<Failure>(*this, *profile, kind));
}

// Destroys the profiles from the last to the first, an order that the vector's own destructor does
// not promise.
FailureManager::~FailureManager() {
    while (!failures_.empty())
        failures_.pop_back();
}

// Compares addresses and reads nothing from the profile, which lets handleEvent check a pointer
// that came with an event. A profile outside the list gives -1.
std::int32_t FailureManager::indexOf(const Failure& profile) const {
    for (std::int32_t i = 0; i < count(); ++i)
        if (failures_[i].get() == &profile)
            return i;
    return -1;
}

// Compares interned entries rather than texts, so the caller has to intern the name first. The
// search runs from the end: if two profiles bear the same name, the later one is found.
Failure* FailureManager::find(const ZYQ_TableStringEntry* name) const {
    for (std::int32_t i = count(); i-- > 0;)
        if (failures_[i]->internedName().getEntry() == name)
            return failures_[i].get();
    return nullptr;
}

// May be null, for which the callers here provide: without a controller nothing is scheduled or
// cancelled, and streams get their default state.
EventCtl* FailureManager::controller() const {
    return owner_->eventController();
}

// Asks the owner anew at each call. The list methods call themselves on the managers returned, so
// deeper levels are reached by recursion and not from here.
std::vector<FailureManager*> FailureManager::derivedManagers() const {
    std::vector<FailureManager*> derived;
    owner_->collectDerivedManagers(derived);
    return derived;
}

// Profiles with an index below this number are the inherited ones. deleteFailure and afterLoad
// rely on that position rule. Without an origin the number is 0.
std::int32_t FailureManager::originCount() const {
    FailureManager* origin = owner_->originFailureManager();
    return origin ? origin->count() : 0;
}

// --- The list ---

Failure& FailureManager::insertFailure(std::int32_t index, const char* name) {
    // An index outside the list is moved to its nearer end: with two profiles, 5 becomes 2 and -1
    // becomes 0.
    index = std::clamp(index, 0, count());
    failures_.insert(failures_.begin() + index, std::make_unique<Failure>(*this, name));
    owner_->failureCountChanged();
    // The reference outlasts later insertions, because the vector moves its pointers and not the
    // profiles themselves.
    Failure& profile = *failures_[index];
    // Comes after the insertion because the seed is formed with the profile's index.
    seedInserted(profile);
    // Derived managers take a copy at the same index, in front of the profiles they define
    // themselves. Without this, pairing by index in copyFromOrigin would join unrelated profiles.
    for (FailureManager* derived : derivedManagers())
        derived->insertFailure(index, profile);
    return profile;
}

// Inserts an inherited copy of a profile and passes that copy, not the source, on to the next
// level. Each level thus inherits from the one directly above it.
Failure& FailureManager::insertFailure(std::int32_t index, const Failure& source) {
    index = std::clamp(index, 0, count());
    failures_.insert(failures_.begin() + index,
                     std::make_unique<Failure>(*this, source, Failure::copyInherited));
    owner_->failureCountChanged();
    Failure& profile = *failures_[index];
    seedInserted(profile);
    for (FailureManager* derived : derivedManagers())
        derived->insertFailure(index, profile);
    return profile;
}

void FailureManager::seedInserted(Failure& profile) const {
    // The index goes into the seed beside the owner's seed number, which tells apart the profiles
    // of one object. The seed belongs to the position at the time of insertion; a later swap does
    // not seed again.
    if (EventCtl* run = controller())
        profile.stream().seedFromVariant2(*run, owner_->seedNumber(),
                                          static_cast<std::uint32_t>(indexOf(profile)));
    else
        profile.stream().setDefaultState();
}

Failure& FailureManager::addDefaultFailure() {
    return insertFailure(count(), makeUniqueName(defaultName()).c_str());
}

// Keeps a free name as it is, whatever its length. A taken name is first cut to 117 bytes to leave
// room for a number, and then makeUniqueName chooses. A cut text that happens to be free is used
// without a number.
Failure& FailureManager::addNamedFailure(const char* name) {
    ZYQ_TableString interned(name);
    if (isNameFree(interned.getEntry()))
        return insertFailure(count(), name);
    std::string text(name);
    if (text.size() > nameLimit)
        text.resize(nameLimit);
    return insertFailure(count(), makeUniqueName(text.c_str()).c_str());
}

// Used while reading the keys of a single failure: the first key makes the profile and the
// following ones find it there. Unlike addDefaultFailure it starts from the file defaults, seeds
// no stream and inserts nothing in derived managers.
void FailureManager::ensureFirstFailure() {
    if (!failures_.empty())
        return;
    auto profile = std::make_unique<Failure>(*this, Failure::FileDefaults{});
    profile->setName(defaultName());
    failures_.push_back(std::move(profile));
    owner_->failureCountChanged();
}

// Takes a profile out here and in the derived managers; an index outside the list is ignored. The
// object leaves the failed state if the removed profile was failing and no other one is.
void FailureManager::removeFailure(std::int32_t index) {
    if (index < 0 || index >= count())
        return;
    Failure& profile = *failures_[index];
    // The event must go while the profile still exists, since its record points to the profile.
    if (profile.failEv_)
        if (EventCtl* run = controller())
            run->cancelEvent(profile.failEv_);
    profile.failEv_ = nullptr;
    // Noted before the erase, which destroys the profile.
    const bool wasFailed = profile.inFailure_;
    failures_.erase(failures_.begin() + index);
    if (FailureWindows* windows = FailureWindows::installed())
        windows->profileRemoved(*this, index);
    owner_->failureCountChanged();
    const bool othersFailed = std::any_of(failures_.begin(), failures_.end(),
                                          [](const auto& p) { return p->inFailure_; });
    // If the removed profile was not failing, the failed state stays as it is. This keeps a
    // failure that was set through the Failed member, which marks no profile as failing.
    if (wasFailed && !othersFailed)
        endFailedState(controller(), nullptr, false);
    for (FailureManager* derived : derivedManagers())
        derived->removeFailure(index);
}

// Exchanges the pointers in the list. The profiles keep their addresses, so pending events still
// lead to the right one. Derived managers follow to keep the inherited order the same; a bad index
// changes nothing.
void FailureManager::swapFailures(std::int32_t i, std::int32_t j) {
    if (i < 0 || j < 0 || i >= count() || j >= count())
        return;
    std::swap(failures_[i], failures_[j]);
    if (FailureWindows* windows = FailureWindows::installed())
        windows->profilesSwapped(*this, i, j);
    for (FailureManager* derived : derivedManagers())
        derived->swapFailures(i, j);
}

// Stores the name without testing it; newNameMessage answers whether a name may be used. Derived
// managers rename the profile at the same index, which is their inherited copy.
void FailureManager::renameFailure(std::int32_t index, const char* name) {
    if (index < 0 || index >= count())
        return;
    failures_[index]->setName(name);
    for (FailureManager* derived : derivedManagers())
        derived->renameFailure(index, name);
}

// A name is free if no list member, no profile from fromIndex on and no profile defined further
// down bears it. The first test matters because a profile named "Count" could not be reached by
// its path: the list member would answer instead.
bool FailureManager::isNameFree(const ZYQ_TableStringEntry* name, std::int32_t fromIndex) const {
    if (listMembers.find(name))
        return false;
    for (std::int32_t i = std::max(fromIndex, 0); i < count(); ++i)
        if (failures_[i]->internedName().getEntry() == name)
            return false;
    return !definedInDerived(name);
}

// Gives 0 for a usable name and otherwise the id of the message to show. The form of the name is
// checked first, so a malformed name is reported as such and not as taken.
std::uint32_t FailureManager::newNameMessage(const char* text) const {
    if (const std::uint32_t message = checkIdentifierName(text ? text : ""))
        return message;
    const ZYQ_TableString name(text);
    return isNameFree(name.getEntry()) ? 0 : nameTakenMessage;
}

bool FailureManager::definedInDerived(const ZYQ_TableStringEntry* name) const {
    for (FailureManager* derived : derivedManagers()) {
        // The first count() profiles of a derived manager are the inherited ones, whose names
        // isNameFree checks in this list. With two profiles here and three there, index 2 alone is
        // examined.
        for (std::int32_t i = count(); i < derived->count(); ++i)
            if (derived->failures_[i]->internedName().getEntry() == name)
                return true;
        if (derived->definedInDerived(name))
            return true;
    }
    return false;
}

// Tries the text itself and then the text with 1, 2 and so on. With "Failure" and "Failure1"
// taken, the result is "Failure2". The loop ends because the lists hold a finite number of names.
std::string FailureManager::makeUniqueName(const char* text) const {
    ZYQ_TableString name(text);
    if (isNameFree(name.getEntry()))
        return text;
    for (std::int32_t number = 1;; ++number) {
        std::string candidate = std::string(text) + std::to_string(number);
        name.assign(candidate.c_str());
        if (isNameFree(name.getEntry()))
            return candidate;
    }
}

// --- Inheritance ---

void FailureManager::copyFromOrigin(const FailureManager& origin) {
    // A switch of its own stays untouched; otherwise the manager has the same value as its origin,
    // which toggleActive depends on.
    if (!failureActiveOwn_)
        failureActive_ = origin.failureActive_;
    // Pairs the profiles by index and stops at the shorter list, so the order must already agree.
    // syncWithOrigin therefore calls this last.
    for (std::int32_t i = 0; i < std::min(count(), origin.count()); ++i)
        failures_[i]->copyFromOrigin(*origin.failures_[i]);
}

// Fits the list to a new origin in three steps: drop inherited profiles the origin lacks, bring
// its profiles to the front in its order, then copy values. Profiles are matched by name here. For
// an origin with A, B and a list B, X where X is defined here, A is inserted at 0 and B is found
// at 1, giving A, B, X.
void FailureManager::syncWithOrigin(const FailureManager& origin) {
    // The inherited profiles stand first; drop those the new origin does not have.
    std::int32_t inherited = 0;
    while (inherited < count() && !failures_[inherited]->isDefinedHere())
        ++inherited;
    // Runs backwards because a removal shifts the profiles behind it, which have been visited by
    // then.
    for (std::int32_t i = inherited; i-- > 0;)
        if (!origin.find(failures_[i]->internedName().getEntry()))
            removeFailure(i);
    for (std::int32_t i = 0; i < origin.count(); ++i) {
        const Failure& source = *origin.failures_[i];
        std::int32_t found = -1;
        // Profiles before i already match the origin, so the search begins at i.
        for (std::int32_t j = i; j < count() && found < 0; ++j)
            if (failures_[j]->internedName() == source.internedName())
                found = j;
        if (found < 0) {
            insertFailure(i, source);
            continue;
        }
        // A profile defined here under a name the origin also has becomes the inherited one and
        // keeps its place in memory.
        failures_[found]->setOwn(Failure::ownDefined, false);
        // The profile that stood at i moves to the found place, where later rounds can still find
        // it. For origin B, A and list A, B, the first round swaps both and the second finds A in
        // place.
        if (found != i)
            swapFailures(i, found);
    }
    copyFromOrigin(origin);
}

// Matches profiles by name, not by position. A missing profile is created if the other manager
// defines it itself; one that the other merely inherits is passed over. Profiles that exist here
// alone stay unchanged.
void FailureManager::copyValuesFrom(const FailureManager& other) {
    for (const auto& source : other.failures_) {
        Failure* profile = find(source->internedName().getEntry());
        if (!profile && source->isDefinedHere())
            profile = &addNamedFailure(source->name());
        if (profile)
            profile->assignChanged(*source);
    }
}

void FailureManager::inheritFrom(const FailureManager& other, bool copy) {
    if (copy) {
        copyValuesFrom(other);
        return;
    }
    // Climbs from origin to origin up to and including the given manager, and detaches the
    // profiles from each level passed. A profile whose index lies beyond an ancestor's list has no
    // counterpart there and gets null. If the given manager is not among the ancestors, the climb
    // ends at the top.
    for (const FailureManager* ancestor = owner_->originFailureManager(); ancestor;
         ancestor = ancestor->owner_->originFailureManager()) {
        for (std::int32_t i = 0; i < count(); ++i)
            failures_[i]->detachFrom(i < ancestor->count() ? ancestor->failures_[i].get()
                                                           : nullptr);
        if (ancestor == &other)
            return;
    }
}

// --- Random streams ---

void FailureManager::seedStreams(std::uint32_t a, std::uint32_t b) {
    // The index is the middle number of the seed, so profiles seeded with the same a and b still
    // get different numbers.
    for (std::int32_t k = 0; k < count(); ++k)
        failures_[k]->stream().seedFromNumbers(a, k, b);
}

void FailureManager::resetStreams() {
    for (const auto& profile : failures_)
        profile->stream().setDefaultState();
}

// --- Run ---

void FailureManager::simReset(EventCtl& controller) {
    // Clears the state directly instead of through endFailedState: a reset is no end of a failure,
    // so the owner, the lockout zones and the failure control are not called. Observers are told
    // in any case, even if the object was not failed.
    inFailure_ = false;
    repairBegun_ = false;
    for (const auto& profile : failures_)
        profile->simReset(controller);
    NwObj& object = owner_->getObject();
    object.notifyObservers((classNumber << 16) + FailureManagerMember::failed);
}

void FailureManager::scheduleInitialFailures(EventCtl& controller) {
    for (const auto& profile : failures_)
        profile->scheduleInitial(controller);
}

// Returns false for an event that is not a failure event or whose profile is not in this list, and
// true once the profile has dealt with it.
bool FailureManager::handleEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != eventFailureBegins && record.type != eventFailureEnds)
        return false;
    auto* profile = static_cast<Failure*>(record.parameter.pointer);
    // The membership test stands before the first use of the profile's members, because the list
    // may have changed since the event was scheduled.
    if (!profile || indexOf(*profile) < 0)
        return false;
    // The failure and its manager go with the object: it stays until the failure is done.
    const KeptInUse kept(owner_->getObject());
    if (record.type == eventFailureBegins)
        profile->begin(&record, &controller);
    else
        profile->end(&record, &controller);
    return true;
}

// Drops the reference to a record that is leaving the queue. A pointer left behind would later be
// cancelled or read as if the event were still pending.
void FailureManager::eventRemoved(const EventRecord& record) {
    for (const auto& profile : failures_)
        if (profile->failEv_ == &record)
            profile->failEv_ = nullptr;
}

// Brings the object into the failed state. A second failure during the first changes nothing here,
// so the consequences for owner, zones and control come once. The profile is null when a method
// set the state, and the control then receives an empty name.
void FailureManager::beginFailedState(EventCtl* controller, Failure* profile) {
    if (inFailure_)
        return;
    // What the failure tells others may delete the object, which stays until they are told.
    NwObj& object = owner_->getObject();
    const KeptInUse kept(object);
    if (controller)
        suspendFailures(*controller);
    inFailure_ = true;
    owner_->onFailureBegin(controller);
    // The zones get 1 for the begin of a failure, and 2 from repairBegins.
    if (LockoutZoneList* zones = owner_->lockoutZoneList())
        zones->notifyZones(object, 1);
    object.notifyObservers((classNumber << 16) + FailureManagerMember::failed);
    if (object.controls())
        object.controls()->callFailureControl(&object, true, profile ? profile->name() : "");
}

bool FailureManager::clocksHeld() const {
    // Failure, pause and stop each hold the clocks on their own; they may run when none of the
    // three applies.
    return inFailure_ || owner_->isPaused() || owner_->isStopped();
}

// Takes the object out of the failed state and lets the waiting clocks go on. byOwnEvent tells an
// end that came by a failure's event from one set by a method or by the removal of a profile.
void FailureManager::endFailedState(EventCtl* controller, Failure* profile, bool byOwnEvent) {
    if (!inFailure_)
        return;
    NwObj& object = owner_->getObject();
    const KeptInUse kept(object);
    // Cleared before the calls below, so that whoever is told already finds the object working.
    inFailure_ = false;
    repairBegun_ = false;
    owner_->onFailureEnd(controller, profile, byOwnEvent);
    if (LockoutZoneList* zones = owner_->lockoutZoneList())
        zones->applyToNode(object);
    object.notifyObservers((classNumber << 16) + FailureManagerMember::failed);
    if (object.controls())
        object.controls()->callFailureControl(&object, false, profile ? profile->name() : "");
    // Asked after the control has been called, because the control may have started a new failure.
    // The object may also be paused or stopped, and in these cases the kept delays stay kept.
    if (clocksHeld() || !controller)
        return;
    for (std::int32_t i = count(); i-- > 0;) {
        Failure& p = *failures_[i];
        // Profiles still failing are left out: after holdRepairs their failDelay_ is the rest of a
        // repair and not the wait for the next begin.
        if (!p.inFailure_ && p.failDelay_ != -1 && !p.failEv_)
            p.resumeKeptDelay(*controller);
    }
    // Profiles that go by operating time and have neither an event nor a kept delay would
    // otherwise stand still after such an end, so a new begin is scheduled for them.
    if (!byOwnEvent)
        for (const auto& p : failures_)
            if (p->mode_ == Failure::modeOperatingTime && p->failDelay_ < 0 && !p->failEv_)
                p->scheduleByOperatingTime(*controller);
}

void FailureManager::suspendFailures(EventCtl& controller) {
    // Work counted ahead is still ahead when the object goes on.
    const bool countsPassingWork = !owner_->countsWorkAhead();
    // Profiles in simulation time run on while the object fails; the others have their pending
    // begin held. The second argument can be true for operating time alone, and then just when the
    // owner does not count its work ahead.
    for (const auto& profile : failures_)
        if (profile->mode_ != Failure::modeSimulationTime)
            profile->holdPendingBegin(controller, countsPassingWork &&
                                                      profile->mode_ == Failure::modeOperatingTime);
}

// Holds the pending begins of the operating time profiles alone. Unlike suspendFailures it passes
// true whether or not the owner counts work ahead.
void FailureManager::suspendOperatingTime(EventCtl& controller) {
    for (const auto& profile : failures_)
        if (profile->mode_ == Failure::modeOperatingTime)
            profile->holdPendingBegin(controller, true);
}

void FailureManager::resumeFailures(EventCtl& controller) {
    // With failures switched off the kept delays are left as they are, so a later call can still
    // use them.
    if (!failureActive_)
        return;
    for (std::int32_t i = count(); i-- > 0;) {
        Failure& profile = *failures_[i];
        // Passes over profiles that are failing, have no kept delay or already have an event, so a
        // repeated call does not schedule a second begin.
        if (!profile.inFailure_ && profile.failDelay_ != -1 && !profile.failEv_)
            profile.resumeKeptDelay(controller);
    }
}

// Stops repairs under way and keeps their remaining time until startRepairs schedules the end
// again. With the end at 500 and the time now 420, failDelay_ becomes 80. A pending begin is left
// alone.
void FailureManager::holdRepairs(EventCtl& controller) {
    for (const auto& profile : failures_) {
        EventRecord* end = profile->failEv_;
        if (!profile->inFailure_ || !end || end->type != eventFailureEnds)
            continue;
        profile->failDelay_ = std::max(end->time - controller.now(), 0.0);
        profile->failEv_ = nullptr;
        controller.cancelEvent(end);
    }
}

void FailureManager::startRepairs(EventCtl& controller) {
    // Failures switched off while the repair waited end as well: their crew has come, and a
    // failure under way ends even when no further one is to begin.
    for (const auto& profile : failures_)
        if (profile->inFailure_ && !profile->failEv_)
            profile->scheduleEnd(controller);
}

void FailureManager::repairBegins() {
    // Repeated calls during one failure tell the zones once. endFailedState and simReset clear the
    // mark for the next failure.
    if (!inFailure_ || repairBegun_)
        return;
    repairBegun_ = true;
    if (LockoutZoneList* zones = owner_->lockoutZoneList())
        zones->notifyZones(owner_->getObject(), 2);
}

// Stops the operating time clocks by turning the time left into work done. If the interval was 100
// and the begin is 30 away, workSum_ becomes 70. resumeOperatingTime takes the same difference
// back.
void FailureManager::pauseOperatingTime(EventCtl& controller) {
    if (!failureActive_)
        return;
    for (const auto& profile : failures_)
        if (profile->mode_ == Failure::modeOperatingTime && profile->failEv_ &&
            profile->failEv_->type == eventFailureBegins) {
            // An event due now, or by rounding slightly before, counts as zero time left and not
            // as negative.
            const double remaining = std::max(profile->failEv_->time - controller.now(), 0.0);
            profile->workSum_ = profile->lastFailDist_ - remaining;
            controller.cancelEvent(profile->failEv_);
            profile->failEv_ = nullptr;
        }
}

// Counterpart of pauseOperatingTime: schedules the begin after the part of the interval that is
// still open.
void FailureManager::resumeOperatingTime(EventCtl& controller) {
    if (!failureActive_)
        return;
    for (const auto& p : failures_) {
        // A clock that runs already, or a failure under way, goes on as it is.
        if (p->mode_ != Failure::modeOperatingTime || !p->active_ || !(p->lastFailDist_ > 0) ||
            p->hasNoFailures() || p->failDelay_ >= 0 || p->failEv_ || p->inFailure_)
            continue;
        // With an interval of 100 and 70 worked, 30 remain. workSum_ can be cleared because the
        // next pause computes it anew from the whole interval: with 10 then left it becomes 90.
        const double remaining = std::max(p->lastFailDist_ - p->workSum_, 0.0);
        p->workSum_ = 0;
        // Start and stop are compared in absolute time, so the begin is expressed that way and not
        // relative to now().
        const double beginAt = controller.absoluteTime() + remaining;
        const double stop = p->stop_.getValue();
        // A stop of 0 means no limit. A begin exactly at the stop no longer counts: with a stop of
        // 600, a begin at 600 is not scheduled.
        if (stop != 0 && !(stop > beginAt))
            continue;
        if (beginAt < p->start_.getValue())
            continue;
        // The wait is handed over in failDelay_, where resumeAfterDelay finds it.
        p->failDelay_ = remaining;
        p->resumeAfterDelay(controller);
    }
}

// Reverses the switch here and in the derived managers that have none of their own. Reversing
// rather than assigning works because such managers hold the same value as this one. Callers must
// therefore test first that the value really changes, as accessMember does.
void FailureManager::toggleActive() {
    failureActive_ = !failureActive_;
    owner_->getObject().notifyObservers((classNumber << 16) + FailureManagerMember::failureActive);
    // Before the run is initialized there are no clocks to adapt; the switch alone changes.
    if (EventCtl* run = controller(); run && run->isInitialized())
        for (std::int32_t i = count(); i-- > 0;)
            failures_[i]->applyActive(*run);
    for (FailureManager* derived : derivedManagers())
        if (!derived->failureActiveOwn_)
            derived->toggleActive();
}

void FailureManager::eraseFailureEvents() {
    EventCtl* run = controller();
    if (!run)
        return;
    // The pointers go first, since the records they name are about to be cancelled.
    for (const auto& profile : failures_)
        profile->failEv_ = nullptr;
    NwObj& object = owner_->getObject();
    // Cancels by object and type, which also reaches records that no failEv_ points to. The failed
    // state is not touched: an object that is failing now stays so until something else ends it.
    run->cancelEventsOfType(&object, eventFailureBegins);
    run->cancelEventsOfType(&object, eventFailureEnds);
}

// Finds the earliest pending event of the given type in absolute time, or -1 if there is none.
// With a time base of 1000 and events at 50 and 30, the result is 1030.
double FailureManager::disruptionTime(std::int32_t type) const {
    EventCtl* run = controller();
    double earliest = -1;
    for (const auto& profile : failures_)
        if (profile->failEv_ && profile->failEv_->type == type && run) {
            const double time = run->timeBase() + profile->failEv_->time;
            if (earliest < 0 || time < earliest)
                earliest = time;
        }
    return earliest;
}

// --- Method language ---

bool FailureManager::namesFailureList(const ZYQ_TableStringEntry* name) {
    // Goes by the id, so "Failures" and "Störungen" are both recognized.
    const MemberRow* row = members.find(name);
    return row && row->id == FailureManagerMember::failures;
}

// Serves the failure members of the object. A path behind the list's name goes to accessListPath,
// the state and event members are handled here, and the settings of a single failure go to the
// first profile. False means that the name belongs to none of them.
bool FailureManager::accessMember(MemberAccess& request) {
    using namespace FailureManagerMember;
    // The arguments behind "Failures." belong to the list's member.
    if (request.rest && namesFailureList(request.name)) {
        accessListPath(request);
        return true;
    }
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            const bool write = request.mode == MemberAccess::assignment;
            EventCtl* run = controller();
            NwObj& object = owner_->getObject();
            switch (id) {
            case FailureManagerMember::failureActive:
                if (write) {
                    // An assignment makes the switch the manager's own even if the value stays the
                    // same. From then on a change in the origin no longer reaches it.
                    failureActiveOwn_ = true;
                    if ((request.assigned->getInteger() != 0) != failureActive_)
                        toggleActive();
                } else {
                    result.setBoolean(failureActive_);
                    request.ownership = failureActiveOwn_ ? 1 : 0;
                }
                return true;
            case failed:
                if (!write) {
                    // Assigning the present state does nothing, so neither control nor observers
                    // are called again.
                    result.setBoolean(inFailure_);
                } else if ((request.assigned->getInteger() != 0) != inFailure_) {
                    if (!inFailure_)
                        beginFailedState(run, nullptr);
                    else
                        endFailedState(run, nullptr, false);
                }
                return true;
            case startFailure: {
                // Tested before the arguments are looked at: during a failure the call has no
                // effect, and its duration neither replaces the planned end nor is checked.
                if (inFailure_)
                    return true;
                // A duration needs a profile to carry the end event, so an empty list gets a
                // default one first. A call with 30 schedules an end with delay 30 for the first
                // profile. Without a duration no event is made, and neither a controller nor a
                // profile is needed.
                if (request.argumentCount > 0) {
                    const double duration = request.arguments[0]->numericValue();
                    if (duration < 0) {
                        result.setErrorId(CommonMessages::negativeTimeValue);
                        return true;
                    }
                    if (!run) {
                        result.setErrorId(CommonMessages::noController);
                        return true;
                    }
                    if (failures_.empty())
                        addDefaultFailure();
                    Failure& first = *failures_.front();
                    first.failEv_ = first.newEvent(*run, duration, eventFailureEnds);
                    takeCallerAsSender(*first.failEv_, object);
                    // If the queue does not take the event, the pointer is dropped. The failure
                    // begins all the same, with no end planned.
                    if (!run->insertEvent(first.failEv_))
                        first.failEv_ = nullptr;
                }
                beginFailedState(run, nullptr);
                return true;
            }
            case endFailure:
                if (inFailure_)
                    endFailedState(run, nullptr, false);
                return true;
            case startFailureIn:
            case endFailureIn:
                scheduleEventIn(id == startFailureIn ? eventFailureBegins : eventFailureEnds,
                                request);
                return true;
            case FailureManagerMember::eraseFailureEvents:
                eraseFailureEvents();
                return true;
            case getDisruptionBeginTime:
                result.setNumber(TransientObject::kindTime, disruptionTime(eventFailureBegins));
                return true;
            case getDisruptionEndTime:
                result.setNumber(TransientObject::kindTime, disruptionTime(eventFailureEnds));
                return true;
            case failures:
                result.setInteger(count());
                return true;
            default:
                // What remains are the settings of a single failure, from failureMode to mttr.
                return accessFirstProfile(id, request);
            }
        },
        [] { return false; });
}

namespace {

// The names of the first failure's members that the object's own failure members stand for,
// queued while the core loads.
const ZYQ_TableString firstProfileMemberNames[] = {
    ZYQ_TableString(ZYQ_TableString::queued, "Mode"),
    ZYQ_TableString(ZYQ_TableString::queued, "Start"),
    ZYQ_TableString(ZYQ_TableString::queued, "Stop"),
    ZYQ_TableString(ZYQ_TableString::queued, "Duration"),
    ZYQ_TableString(ZYQ_TableString::queued, "Interval"),
    ZYQ_TableString(ZYQ_TableString::queued, "Availability"),
    ZYQ_TableString(ZYQ_TableString::queued, "MTTR"),
};

} // namespace

// Lets the object's older single-failure members stand for those of the first profile. Writing to
// an empty list creates a default profile; reading does not.
bool FailureManager::accessFirstProfile(std::int32_t id, MemberAccess& request) {
    using namespace FailureManagerMember;
    const bool write = request.mode == MemberAccess::assignment;
    if (id == failRelToWorkTime) {
        if (failures_.empty()) {
            if (!write)
                return false;
            addDefaultFailure();
        }
        Failure& first = *failures_.front();
        if (!write) {
            // A yes/no view of the mode: operating time reads as true, any other mode as false.
            // Writing false chooses simulation time.
            request.result->setBoolean(first.mode_ == Failure::modeOperatingTime);
            return true;
        }
        first.changeMode(request.assigned->getInteger() ? Failure::modeOperatingTime
                                                        : Failure::modeSimulationTime);
        return true;
    }
    if (failures_.empty()) {
        // With no profile the answers describe an object that does not fail: simulation time as
        // mode, 100 percent availability and 0 for the times.
        if (!write) {
            if (id == failureMode)
                request.result->setString(Failure::modeName(Failure::modeSimulationTime));
            else if (id == availability)
                request.result->setNumber(TransientObject::kindReal, 100);
            else
                request.result->setNumber(TransientObject::kindTime, 0);
            return true;
        }
        addDefaultFailure();
    }
    MemberAccess forwarded = request;
    // Maps the id to the profile's member name: failureMode takes entry 0, failStart 4 - 4 + 1 =
    // 1, and mttr 9 - 4 + 1 = 6. The request is copied so that the caller's keeps its own name.
    forwarded.name = firstProfileMemberNames[id == failureMode ? 0 : id - failStart + 1].getEntry();
    return failures_.front()->access()->accessMember(forwarded);
}

// Resolves what follows "Failures." one step at a time. For "Failure1.Interval" the list members
// are asked for "Failure1" first, then the profile of that name is found and asked for "Interval".
// Further parts are passed on to the profile in rest.
void FailureManager::accessListPath(MemberAccess& request) {
    auto [first, rest] = splitPath(request.rest);
    ZYQ_TableString name(first.c_str());
    MemberAccess forwarded = request;
    forwarded.name = name.getEntry();
    forwarded.rest = rest;
    if (!listMembers.accessMember(
            forwarded, [&](std::int32_t id) { return accessListMember(id, forwarded), true; },
            [] { return false; })) {
        // A profile by name, and perhaps one of its members.
        Failure* profile = find(name.getEntry());
        // A name that is neither a list member nor a profile is an error, not an empty value.
        if (!profile) {
            request.result->setErrorIdString(unknownIdentifierMessage, first.c_str());
            return;
        }
        if (!rest) {
            // A path that ends at the profile yields the profile itself.
            request.result->setAccessObject(profile->access());
            return;
        }
        auto [member, deeper] = splitPath(rest);
        ZYQ_TableString memberName(member.c_str());
        forwarded.name = memberName.getEntry();
        forwarded.rest = deeper;
        if (!profile->access()->accessMember(forwarded)) {
            request.result->setErrorIdName(unknownIdentifierMessage, forwarded.name);
            return;
        }
    }
    // The work was done on a copy of the request, so the ownership has to be carried back; the
    // result needs no such step because both share its pointer.
    request.ownership = forwarded.ownership;
}

void FailureManager::accessListMember(std::int32_t id, MemberAccess& request) {
    using namespace FailureListMember;
    TransientObject& result = *request.result;
    switch (id) {
    case FailureListMember::count:
        result.setInteger(this->count());
        return;
    case getFailure: {
        const TransientObject& key = *request.arguments[0];
        // A name that is not found gives an empty value here, so a method can test whether a
        // failure exists. The path form and deleteFailure report an error instead.
        if (const char* text = key.getString()) {
            ZYQ_TableString name(text);
            Failure* profile = find(name.getEntry());
            if (profile)
                result.setAccessObject(profile->access());
            else
                result.setVoid();
            return;
        }
        // NaN is refused here because both range comparisons below would be false for it, and it
        // would reach the conversion to an index.
        if (!(key.getKind() <= TransientObject::kindMagnitude) || std::isnan(key.numericValue())) {
            result.setErrorIdArgs4(8174, MsgArg::fromString("getFailure"), MsgArg::fromInt(1),
                                   MsgArg::fromString("integer"), MsgArg::fromString("string"));
            return;
        }
        // Positions count from 1 and fractions are cut off: 2.9 means the second profile, at index
        // 1, while 0.5 becomes 0 and is out of range.
        const double position = std::trunc(key.numericValue());
        if (position < 1 || position > this->count()) {
            result.setErrorId(indexOutOfRangeMessage);
            return;
        }
        result.setAccessObject(failures_[static_cast<std::size_t>(position) - 1]->access());
        return;
    }
    case FailureListMember::createFailure:
        this->createFailure(request);
        return;
    case deleteFailure: {
        const char* text = request.arguments[0]->getString();
        ZYQ_TableString name(text ? text : "");
        Failure* profile = find(name.getEntry());
        if (!profile) {
            result.setErrorIdString(unknownIdentifierMessage, text ? text : "");
            return;
        }
        const std::int32_t index = indexOf(*profile);
        // An inherited profile can be deleted in the origin alone. Removing it here would shift
        // the others against the origin's list and break the pairing by index.
        if (index < originCount()) {
            result.setErrorId(inheritedDeleteMessage);
            return;
        }
        removeFailure(index);
        return;
    }
    default:
        // Tables of failures wait for the table objects.
        result.setErrorId(TolvaneObject::notSupportedMessage);
        return;
    }
}

// Creates a profile from a name and up to six optional arguments. The second decides how the next
// is read: a string or a time is an interval followed by a duration, while a plain number is an
// availability in percent followed by the MTTR.
void FailureManager::createFailure(MemberAccess& request) {
    TransientObject& result = *request.result;
    const char* text = request.arguments[0]->getString();
    if (const std::uint32_t message = newNameMessage(text)) {
        result.setErrorIdString(message, text);
        return;
    }
    // From here on the profile is in this list and in the derived ones. The optional arguments are
    // applied to it in turn, and the first error ends the call.
    Failure& profile = insertFailure(count(), text);
    const std::int32_t argc = request.argumentCount;
    auto argument = [&](std::int32_t i) -> const TransientObject& { return *request.arguments[i]; };
    // Sets a holder from an argument as an assignment to it would.
    auto setHolder = [&](DistributedTime& holder, std::int32_t i) {
        MemberAccess assign{};
        assign.mode = MemberAccess::assignment;
        assign.result = &result;
        assign.assigned = &argument(i);
        if (argument(i).getString()) {
            MemberAccess call = request;
            // The argument count is cut behind argument i, so the holder does not take the
            // arguments that follow as its own.
            call.argumentCount = i + 1;
            holder.setFromValue(call, i);
        } else {
            holder.setFromLanguage(assign, &owner_->getObject());
        }
        // Success is read from the shared result, into which the holder writes its error.
        return result.getErrorNumber() == 0;
    };
    if (argc >= 2) {
        const TransientObject& second = argument(1);
        // Times are tested before the numeric kinds, so a time is taken as an interval and not as
        // a percentage.
        if (second.getString() || second.getKind() == TransientObject::kindTime) {
            profile.availabilityParamsActive_ = false;
            if (!setHolder(profile.interval_, 1))
                return;
            if (argc >= 3 && !setHolder(profile.duration_, 2))
                return;
        } else if ((second.getKind() <= TransientObject::kindMagnitude)) {
            // 95 becomes a share of 0.95. The negated test refuses NaN along with 0 and negative
            // values; 100 percent is allowed and handled separately below.
            const double share = second.numericValue() / 100;
            if (!(share > 0) || share > 1) {
                result.setErrorId(availabilityRangeMessage);
                return;
            }
            // The MTTR used when the third argument is left out. Lower and upper limits of 0 mean
            // that repair times are not limited.
            double mttr = 60;
            double lower = 0;
            double upper = 0;
            if (argc >= 3) {
                const TransientObject& third = argument(2);
                if (const char* form = third.getString()) {
                    char* end = nullptr;
                    // The string form is the mean, then optionally the lower and upper limits,
                    // separated by commas: "60,10,300" gives 60, 10 and 300, and "60" alone leaves
                    // both limits at 0.
                    mttr = std::strtod(form, &end);
                    if (*end == ',')
                        lower = std::strtod(end + 1, &end);
                    if (*end == ',')
                        upper = std::strtod(end + 1, &end);
                } else if ((third.getKind() <= TransientObject::kindMagnitude)) {
                    mttr = third.numericValue();
                } else {
                    result.setError(8174, ResMessage::loadUtf8With4(
                                              8174, MsgArg::fromString("createFailure"),
                                              MsgArg::fromInt(3), MsgArg::fromString("time"),
                                              MsgArg::fromString("string"))
                                              .formatUtf8());
                    return;
                }
            }
            int message = 0;
            // At full availability the profile is set to have no failures, and the MTTR is not
            // examined.
            if (share >= 1) {
                message = profile.setZeroFailures();
            } else if (!(mttr > 0)) {
                // The mean must be above 0 and, if there is an upper limit, lie strictly between
                // the limits: with 10 and 300, a mean of 10 is refused.
                message = notPositiveMessage;
            } else if (upper != 0 && !(mttr > lower && mttr < upper)) {
                message = upper < lower ? 8114 : mttrUnreachableMessage;
            } else {
                double mean = mttr;
                double theta = 0;
                // With limits, the wanted mean applies to the limited distribution, so a scale
                // that yields it has to be found first. The mean handed on is then twice that
                // scale, as for an Erlang distribution of shape 2: a scale of 35 gives 70.
                if (upper != 0 && !solveErlangScale(lower, upper, mttr, theta))
                    message = mttrUnreachableMessage;
                else
                    mean = upper != 0 ? 2 * theta : mttr;
                if (!message)
                    message = profile.applyAvailabilityForm(mean, lower, upper, share);
            }
            if (message) {
                result.setErrorId(static_cast<std::uint32_t>(message));
                return;
            }
        } else {
            result.setError(8174, ResMessage::loadUtf8With4(
                                      8174, MsgArg::fromString("createFailure"), MsgArg::fromInt(2),
                                      MsgArg::fromString("real"), MsgArg::fromString("string"))
                                      .formatUtf8());
            return;
        }
    }
    if (argc >= 4) {
        const std::int32_t mode = Failure::modeByName(argument(3).getString());
        // Mode 0 stands for an unknown name. Operating time is also refused where the object
        // restricts its modes.
        if (mode == 0 || (mode == Failure::modeOperatingTime && modesRestricted_)) {
            result.setError(8635, ResMessage::loadUtf8With1(8635, MsgArg::fromInt(4)).formatUtf8());
            return;
        }
        profile.mode_ = mode;
    }
    if (argc >= 5 && !setHolder(profile.start_, 4))
        return;
    if (argc >= 6 && !setHolder(profile.stop_, 5))
        return;
    if (argc >= 7)
        profile.active_ = argument(6).getInteger() != 0;
    // The settings above were written straight into the profile's fields, so this closing step
    // comes last. It learns from argc which arguments were given.
    profile.finishCreate(argc);
}

// Schedules a begin or an end on the first profile after the given delay. The controller and the
// delay are checked before a default profile is made, so a refused call leaves the list as it was.
void FailureManager::scheduleEventIn(std::int32_t type, MemberAccess& request) {
    TransientObject& result = *request.result;
    const double delay = request.arguments[0]->numericValue();
    EventCtl* run = controller();
    if (!run) {
        result.setErrorId(CommonMessages::noController);
        return;
    }
    if (delay < 0) {
        result.setErrorId(CommonMessages::negativeTimeValue);
        return;
    }
    if (failures_.empty())
        addDefaultFailure();
    Failure& first = *failures_.front();
    EventRecord* record = first.newEvent(*run, delay, type);
    takeCallerAsSender(*record, owner_->getObject());
    // The new record replaces the one the profile pointed to. If the queue does not take it, the
    // profile has no pending event.
    first.failEv_ = run->insertEvent(record) ? record : nullptr;
}

// --- File ---

void FailureManager::writeTo(ObjFileWriter& writer) const {
    // Written when it is the manager's own; an inherited switch is left out, and readFrom takes
    // the presence of the key as the sign of ownership.
    if (failureActiveOwn_) {
        writer.writeKeyword("failureActive");
        writer.writeBool(failureActive_);
    }
    // Written when true; a missing key leaves the value the manager was created with.
    if (inFailure_) {
        writer.writeKeyword("inFailure");
        writer.writeBool(true);
    }
    // Zones that stop at a repair count the repair under way again after loading.
    if (inFailure_ && repairBegun_) {
        writer.writeKeyword("repairBegun");
        writer.writeBool(true);
    }
    if (failures_.empty())
        return;
    // The count stands before the blocks and is the upper limit for readFailures.
    writer.beginNumberedBlock("failures", count());
    for (const auto& profile : failures_)
        profile->writeTo(writer);
    writer.endBlock();
}

// Takes one key from the file. An unknown key is only peeked at and not consumed, so the caller
// can offer it elsewhere after the false result.
bool FailureManager::readFrom(ObjFileReader& reader) {
    const std::int32_t id = keywords.find(reader.peekKeyword());
    switch (id) {
    case FailureKeyword::failureActive:
        reader.consumeKeyword();
        failureActive_ = reader.readBool();
        failureActiveOwn_ = true;
        return true;
    case FailureKeyword::inFailure:
        reader.consumeKeyword();
        inFailure_ = reader.readBool();
        return true;
    case FailureKeyword::repairBegun:
        reader.consumeKeyword();
        repairBegun_ = reader.readBool();
        return true;
    case FailureKeyword::failures:
        reader.consumeKeyword();
        readFailures(reader);
        return true;
    case FailureKeyword::failMode:
    case FailureKeyword::failStart:
    case FailureKeyword::failStop:
    case FailureKeyword::failIV:
    case FailureKeyword::failPeriod:
    case FailureKeyword::lastFailDist:
    case FailureKeyword::availabilityParamsActive:
    case FailureKeyword::failEv:
        // The single failure of older files, held directly in the object.
        reader.consumeKeyword();
        ensureFirstFailure();
        failures_.front()->readLegacyKey(id, reader);
        return true;
    default:
        return false;
    }
}

void FailureManager::readFailures(ObjFileReader& reader) {
    // Profiles are made as their blocks come: the count sizes nothing.
    const std::int32_t announced = reader.readIntOpenBlock();
    while (const char* keyword = reader.nextBlockKeyword()) {
        // Other keys and blocks beyond the announced count are skipped: with 2 announced and an
        // empty list at the start, a third failure block is passed over.
        if (keywords.find(keyword) != FailureKeyword::failure || count() >= announced) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        auto profile = std::make_unique<Failure>(*this, Failure::FileDefaults{});
        profile->readFrom(reader);
        // Added directly and not through insertFailure, so reading neither seeds the stream nor
        // inserts copies in derived managers. The owner hears of the new count once, after the
        // block.
        failures_.push_back(std::move(profile));
    }
    owner_->failureCountChanged();
}

void FailureManager::resolveLoadedLinks() {
    for (const auto& profile : failures_)
        profile->resolveLoadedLinks();
}

// Works out again, in phase 0 alone, which profiles are inherited. Position decides: with two
// profiles in the origin, indexes 0 and 1 are inherited and index 2 is defined here. The origin's
// list must be complete by then.
void FailureManager::afterLoad(int phase) {
    if (phase != 0)
        return;
    // Without an origin nothing is inherited: every profile is defined here, or it would be
    // saved without its name and settings.
    if (!owner_->originFailureManager())
        failureActiveOwn_ = true;
    const std::int32_t inherited = originCount();
    for (std::int32_t i = 0; i < count(); ++i) {
        Failure& profile = *failures_[i];
        if (i < inherited) {
            profile.setOwn(Failure::ownDefined, false);
        } else if (!profile.isDefinedHere()) {
            // A profile behind the inherited ones has no counterpart to take values from. It
            // therefore owns its definition, its switch and its availability, and gets the default
            // name.
            profile.setOwn(Failure::ownDefined, true);
            profile.setOwn(Failure::ownActive, true);
            profile.setOwn(Failure::ownAvailability, true);
            profile.setName(defaultName());
        }
    }
}

// Gives a loaded failure event without a profile the first one of the receiving object, since
// handleEvent refuses a failure event with a null pointer. Events that already have a pointer, and
// receivers without a failure list, are left alone.
void FailureManager::assignFailureToLoadedEvent(EventRecord& record) {
    if ((record.type != eventFailureBegins && record.type != eventFailureEnds) ||
        record.parameter.pointer)
        return;
    OLObject* receiver = record.receiver->getOLObject();
    auto* owner = dynamic_cast<IFailureManager*>(receiver);
    // A station's profiles lie in its carrier.
    if (auto* node = dynamic_cast<Node*>(receiver); !owner && node)
        owner = dynamic_cast<IFailureManager*>(node->getCarrier());
    if (!owner)
        return;
    FailureManager& list = owner->getFailureManager();
    if (list.failures_.empty())
        list.addDefaultFailure();
    Failure& first = *list.failures_.front();
    record.parameter.pointer = &first;
    // A profile holds one pending event, so the first one assigned is kept. A further event still
    // gets its profile through the parameter.
    if (!first.failEv_)
        first.failEv_ = &record;
}
