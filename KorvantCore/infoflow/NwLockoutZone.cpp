/*
 * Stops a group of objects together while at least one request is in force, and resumes them once
 * the last has gone. Requests are counted by enter and leave; only the steps from none to one and
 * back record statistics, tell observers, queue the control methods and act on the members. A
 * member is a path that is bound to its object when first found, which also registers the zone
 * with that object. Settings without a mark of their own follow the origin, and changes run down
 * to the derived zones.
 */
#include "KorvantCore/infoflow/NwLockoutZone.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>

XQHRuntimeClass NwLockoutZone::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0,
                                                    "NwLockoutZone", sizeof(NwLockoutZone)};
const ClassFactory::Registration NwLockoutZone::factory = {
    "NwLockoutZone", "NwLockoutZone",
    [](int mode) -> NwObj* { return new NwLockoutZone(nullptr, mode); }};
std::int32_t NwLockoutZone::classNumber = 0;

// Statistics

NwLockoutZone::Statistics NwLockoutZone::Statistics::at(double time) const {
    // Works on a copy, so a query in the middle of a stop never alters the record itself.
    Statistics copy = *this;
    if (time == start || stopCount < 1)
        return copy;
    if (timeBegin >= 0) {
        // A timeBegin of 0 or more means that a stop is running. With timeBegin 100 and time 130,
        // the sum grows by 30 and the sum of squares by 900. The stop was counted when it began,
        // so stopCount stays as it is.
        const double running = time - timeBegin;
        copy.timeSum += running;
        copy.timeSquare += running * running;
    } else if (lastEndTime >= 0) {
        const double running = time - lastEndTime;
        copy.intervalSum += running;
        copy.intervalSquare += running * running;
    }
    return copy;
}

namespace {
double zoneMean(double sum, std::int32_t count) {
    // Without any entries the mean is 0 instead of a division by zero.
    return count > 0 ? sum / count : 0;
}

double zoneDeviation(double sum, double square, std::int32_t count) {
    // The formula divides by count - 1, so it needs two values at least.
    if (count < 2)
        return 0;
    // Sample variance from running sums, with no list of values kept: durations 2 and 4 give sum 6
    // and square 20, so (20 - 36 / 2) / 1 = 2 and a deviation of about 1.41.
    const double radicand = (square - sum * sum / count) / (count - 1);
    // Rounding can push the radicand of nearly equal values slightly below zero, where sqrt would
    // give NaN.
    return radicand > 0 ? std::sqrt(radicand) : 0;
}
// Another entry of the list that names the same object as this one.
template <class Entries, class Entry> auto otherEntryNaming(Entries& entries, const Entry& entry) {
    // The entry is told apart by its address, so it must be an element of this list and not a
    // copy. It must also be bound, because unbound entries share a null object and would match one
    // another.
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& other) {
        return &other != &entry && other.object == entry.object;
    });
}

} // namespace

double NwLockoutZone::Statistics::meanStop() const {
    return zoneMean(timeSum, stopCount);
}

double NwLockoutZone::Statistics::stopDeviation() const {
    return zoneDeviation(timeSum, timeSquare, stopCount);
}

double NwLockoutZone::Statistics::meanInterval() const {
    return zoneMean(intervalSum, intervalCount);
}

double NwLockoutZone::Statistics::intervalDeviation() const {
    return zoneDeviation(intervalSum, intervalSquare, intervalCount);
}

double NwLockoutZone::Statistics::stoppedPortion(double time) const {
    // A stop still running counts only if the record comes from at(): 30 stopped out of a span of
    // 120 gives 0.25. Without a positive span the result is 0.
    const double span = time - start;
    return timeSum > 0 && span > 0 ? timeSum / span : 0;
}

// Construction

NwLockoutZone::NwLockoutZone(NwLockoutZone* templateObject, int mode)
    : NwIcon(templateObject, mode) {
    // Both control paths are created even without a template, because the other methods use them
    // without a null test. An unset control is a void path.
    if (!templateObject) {
        stopControl_ = PathVar::create();
        resumeControl_ = PathVar::create();
        if (mode != modeCopy)
            marks_ = ownAll;
        return;
    }
    active_ = templateObject->active_;
    stopMode_ = templateObject->stopMode_;
    stopControl_ = PathVar::createCopy(*templateObject->stopControl_);
    resumeControl_ = PathVar::createCopy(*templateObject->resumeControl_);
    // A new class owns its settings, a copy or duplicate keeps the marks of its template, and a
    // derived zone starts with none and so follows its origin in everything.
    marks_ = mode == modeNewClass                        ? ownAll
             : mode == modeCopy || mode == modeDuplicate ? templateObject->marks_ & ownAll
                                                         : 0;
    // Paths are copied, bindings are not: the object stays null until this zone finds and
    // registers with it itself. Only the derive modes do so at once; other copies bind at a later
    // call of memberNode.
    for (const Member& member : templateObject->members_)
        members_.push_back({PathVar::createCopy(*member.path), nullptr});
    if (mode == modeDerive || mode == modeDeriveClass)
        for (Member& member : members_)
            registerMember(member);
}

NwLockoutZone::~NwLockoutZone() {
    // The objects' zone lists refer to this zone, so it must leave them before it goes.
    clearMembers();
    PathVar::destroy(stopControl_);
    PathVar::destroy(resumeControl_);
}

const XQHRuntimeClass* NwLockoutZone::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwLockoutZone::cloneObject(int mode) {
    return new NwLockoutZone(this, mode);
}

std::size_t NwLockoutZone::memUsage() const {
    return NwIcon::memUsage() + members_.capacity() * sizeof(Member) +
           members_.size() * sizeof(PathVar) + 2 * sizeof(PathVar);
}

void NwLockoutZone::clearMembers() {
    for (Member& member : members_) {
        // Takes the zone off the objects' lists and frees the paths, but releases no stop. A
        // caller whose zone may hold stops has to release them first, as afterwards nothing here
        // knows the objects.
        if (Node* node = dynamic_cast<Node*>(member.object))
            if (LockoutZoneList* zones = node->lockoutZoneList())
                zones->remove(*this);
        PathVar::destroy(member.path);
    }
    members_.clear();
}

double NwLockoutZone::now() const {
    const EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

// Members of the zone

bool NwLockoutZone::controls(NwObj* object) {
    // An object deleted whose removal waits for the end of its use is gone for the zone.
    auto* node = dynamic_cast<Node*>(object);
    return node && !node->hasFlag(flagDeleted) && node->lockoutZoneList();
}

// Resolves the paths afresh without binding or registering, so it can be const. Paths that find no
// controllable object are left out, and two paths to one object list it twice.
std::vector<Node*> NwLockoutZone::memberNodes() const {
    std::vector<Node*> nodes;
    for (const Member& member : members_)
        if (Node* node = controllable(*member.path))
            nodes.push_back(node);
    return nodes;
}

Node* NwLockoutZone::controllable(const PathVar& path) const {
    NwObj* object = path.resolveObject(location());
    // The static_cast relies on controls, which has just confirmed by dynamic_cast that the object
    // is a Node.
    return controls(object) ? static_cast<Node*>(object) : nullptr;
}

bool NwLockoutZone::acceptable(const PathVar& path) const {
    // A path that finds nothing yet is accepted and may be bound later. A void path is refused,
    // and so is one leading to an object the zone cannot control.
    return !path.isVoid() && (!path.resolveObject(location()) || controllable(path));
}

// Finds the object on first use and keeps it, so later calls do not resolve the path again.
// Binding also enters the zone in the object's list, and an object found while the zone holds its
// members is stopped at once.
Node* NwLockoutZone::memberNode(Member& member) {
    if (!member.object)
        if (Node* found = controllable(*member.path)) {
            member.object = found;
            found->lockoutZoneList()->add(*this);
            if (holdsMembers_)
                holdStop(member);
        }
    return static_cast<Node*>(member.object);
}

bool NwLockoutZone::inLibraryOnly(const NwObj& object) {
    // A class of a frame that a controller runs takes part in the run like any object.
    return object.isClass() && !object.getEventCtl();
}

bool NwLockoutZone::mayStop(const Node& member) const {
    return !inLibraryOnly(*this) && !inLibraryOnly(member);
}

bool NwLockoutZone::mayHoldStop(const Member& member) const {
    // The member must be bound already. A stop is held per object and not per entry, so a second
    // path to the same object gets none.
    const auto* node = static_cast<const Node*>(member.object);
    return !member.holdsStop && mayStop(*node) && !holdsStopOn(*node);
}

void NwLockoutZone::holdStop(Member& member) {
    if (!mayHoldStop(member))
        return;
    // The mark is set before the object is told, so the zone already counts the stop as held
    // during that call.
    member.holdsStop = true;
    static_cast<Node*>(member.object)->stopByZone();
}

void NwLockoutZone::dropStop(Member& member) {
    if (!member.holdsStop)
        return;
    member.holdsStop = false;
    // If another entry names the same object, it takes over the stop and the object stays stopped.
    // Only without such an heir is the object resumed.
    const auto heir = otherEntryNaming(members_, member);
    if (heir != members_.end())
        heir->holdsStop = true;
    else
        static_cast<Node*>(member.object)->resumeByZone();
}

bool NwLockoutZone::holdsStopOn(const NwObj& object) const {
    return std::any_of(members_.begin(), members_.end(), [&](const Member& member) {
        return member.holdsStop && member.object == &object;
    });
}

bool NwLockoutZone::namedElsewhere(const Member& member) const {
    return otherEntryNaming(members_, member) != members_.end();
}

bool NwLockoutZone::namedEarlier(const Member& member) const {
    // The range runs from the first entry up to this one, so member has to be an element of
    // members_.
    return std::any_of(members_.data(), &member,
                       [&](const Member& other) { return other.object == member.object; });
}

void NwLockoutZone::registerMember(Member& member) {
    // Binds the entry and, if its object already raises a request, enters it as though that had
    // just begun. Otherwise an object that failed before it was added would not stop the zone.
    Node* node = memberNode(member);
    // An object that another entry names already requests through that one.
    if (node && !namedElsewhere(member) && raisesRequest(*node) && active_)
        enter(*node);
}

// The request ends first, which may resume the whole zone, then the stop, then the binding. The
// entry and its path remain, so the object can be found again later.
void NwLockoutZone::releaseMember(Member& member) {
    auto* node = static_cast<Node*>(member.object);
    if (!node)
        return;
    // Another entry may name the same object, which then keeps its request and the stop.
    if (!namedElsewhere(member) && raisesRequest(*node) && active_)
        leave(*node);
    // If the request just ended was the last, the zone has already resumed its members and this
    // does nothing. If others are in force, it frees this object alone.
    dropStop(member);
    // Cleared before the search below, which would otherwise find this very entry and keep the
    // zone registered.
    member.object = nullptr;
    // An entry naming it, also one whose path found it as the zone resumed, still tells the zone.
    if (std::none_of(members_.begin(), members_.end(),
                     [node](const Member& other) { return other.object == node; }))
        node->lockoutZoneList()->remove(*this);
}

// Only forgets the object: it is neither resumed nor is the zone taken off its list. letMemberGo
// is the way that does both.
void NwLockoutZone::removeMember(NwObj& object) {
    for (Member& member : members_)
        if (member.object == &object) {
            member.object = nullptr;
            member.holdsStop = false;
        }
}

void NwLockoutZone::letMemberGo(NwObj& object) {
    // A zone deleted along with its member releases its stops itself.
    if (hasFlag(flagDeleted)) {
        removeMember(object);
        return;
    }
    for (Member& member : members_)
        if (member.object == &object)
            releaseMember(member);
}

std::uint32_t NwLockoutZone::addObject(const PathVar& path, bool& added) {
    added = false;
    if (!acceptable(path))
        return invalidPathMessage;
    // Adding makes the member list the zone's own, even if the path turns out to be listed
    // already. That case returns 0 with added still false.
    if (!(marks_ & ownMembers)) {
        marks_ |= ownMembers;
        propagateToDerivatives();
    }
    for (const Member& member : members_)
        if (*member.path == path)
            return 0;
    members_.push_back({PathVar::createCopy(path), nullptr});
    registerMember(members_.back());
    added = true;
    propagateToDerivatives();
    return 0;
}

std::uint32_t NwLockoutZone::replaceMembers(const std::vector<PathVar>& paths,
                                            std::string& refused) {
    // A path that is not acceptable ends the list but does not undo it: of A, a bad path and B,
    // only A becomes a member, and the message and refused tell about the bad one.
    std::uint32_t message = 0;
    // Points into paths, which therefore has to stay unchanged for the whole call. Repeated paths
    // are entered once.
    std::vector<const PathVar*> listed;
    for (const PathVar& path : paths) {
        if (!acceptable(path)) {
            message = invalidPathMessage;
            refused = path.getPath().value_or("");
            break;
        }
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const PathVar* other) { return *other == path; }))
            listed.push_back(&path);
    }
    // The members no longer listed go one by one from the last, each freed as soon as it is
    // released: a release may resume the zone, which reads every entry still there.
    for (std::size_t i = members_.size(); i-- > 0;) {
        const PathVar& path = *members_[i].path;
        // An entry stays if it is listed and no earlier entry has the same path. With members A,
        // B, A and the new list A, the last A and B go and the first A stays.
        const bool stays = std::any_of(listed.begin(), listed.end(),
                                       [&](const PathVar* other) { return *other == path; }) &&
                           std::none_of(members_.begin(), members_.begin() + i,
                                        [&](const Member& other) { return *other.path == path; });
        if (stays)
            continue;
        releaseMember(members_[i]);
        PathVar::destroy(members_[i].path);
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A member that stays keeps its entry, its registration and its stop.
    std::vector<Member> ordered;
    ordered.reserve(listed.size());
    // Positions of the new entries, which are registered only once members_ holds the final list,
    // since registering searches that list and compares addresses in it.
    std::vector<std::size_t> added;
    for (const PathVar* path : listed) {
        const auto kept = std::find_if(members_.begin(), members_.end(),
                                       [&](const Member& member) { return *member.path == *path; });
        if (kept != members_.end()) {
            // The copy takes over the path pointer along with the binding and the stop. This is no
            // double ownership, as the old entries are dropped below without their paths being
            // destroyed, and listed names each path once.
            ordered.push_back(*kept);
        } else {
            added.push_back(ordered.size());
            ordered.push_back({PathVar::createCopy(*path), nullptr});
        }
    }
    members_ = std::move(ordered);
    for (std::size_t i : added)
        registerMember(members_[i]);
    marks_ |= ownMembers;
    propagateToDerivatives();
    return message;
}

bool NwLockoutZone::takeDrop(const std::vector<NwObj*>& dropped) {
    for (NwObj* object : dropped) {
        // Objects the zone cannot control are passed over and the others still added, while
        // dropHint gives no hint at all for such a mixed group.
        if (!controls(object))
            continue;
        PathVar path;
        path.assignObject(object);
        bool added = false;
        addObject(path, added);
    }
    UiApplication::beep();
    return true;
}

std::string NwLockoutZone::dropHint(const std::vector<NwObj*>& dragged) const {
    if (dragged.empty() || !std::all_of(dragged.begin(), dragged.end(), controls))
        return {};
    ResMessage hint =
        dragged.size() == 1
            ? ResMessage::loadUtf8With2(addsObjectHint, MsgArg::fromString(dragged[0]->getName()),
                                        MsgArg::fromString(getName()))
            : ResMessage::loadUtf8With2(addsObjectsHint,
                                        MsgArg::fromInt(static_cast<std::int32_t>(dragged.size())),
                                        MsgArg::fromString(getName()));
    return hint.formatUtf8();
}

void NwLockoutZone::showMembers() {
    std::vector<Network*> frames;
    for (Member& member : members_) {
        Node* node = memberNode(member);
        NwObj* frame = node ? node->getFrameOrFolder() : nullptr;
        if (!frame || !frame->isKindOf(Network::Class()))
            continue;
        auto* network = static_cast<Network*>(frame);
        // A frame is cleared of its old selection only when first met. Doing so for every member
        // would undo the selection of those found earlier in the same frame.
        if (std::find(frames.begin(), frames.end(), network) == frames.end()) {
            network->deselectAll();
            frames.push_back(network);
        }
        node->setFlag(flagSelected, true);
    }
    // Opening brings a window forward repainted, the selection shown.
    for (Network* network : frames)
        network->open();
}

std::vector<std::string> NwLockoutZone::memberPathTexts() const {
    std::vector<std::string> texts;
    texts.reserve(members_.size());
    for (const Member& member : members_)
        texts.push_back(member.path->getPath().value_or(""));
    return texts;
}

void NwLockoutZone::inheritSettings(std::uint32_t marks) {
    const auto* from = dynamic_cast<const NwLockoutZone*>(origin());
    if (!from)
        return;
    // With its mark gone, a setting counts as inherited, and the next call fetches it from the
    // origin. Settings not named in marks keep theirs.
    marks_ &= ~(marks & ownAll);
    takeInheritedFrom(*from);
    propagateToDerivatives();
}

void NwLockoutZone::reportMissing(const Member& member) const {
    // Paths may well lead nowhere while a model is being built, so a missing member is reported
    // only during a run.
    const EventCtl* controller = getEventCtl();
    if (!controller || !controller->isRunning())
        return;
    const std::string path = member.path->getPath().value_or("");
    ResMessage::loadUtf8With2(missingMemberMessage, MsgArg::fromString(getName()),
                              MsgArg::fromString(path.c_str()))
        .reportErrorUtf8();
}

void NwLockoutZone::stopAll() {
    // Set first, so that memberNode stops an object it finds only now. The holdStop that follows
    // then sees the stop held and does not repeat it.
    holdsMembers_ = true;
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (memberNode(members_[i]))
            holdStop(members_[i]);
        else
            reportMissing(members_[i]);
}

void NwLockoutZone::resumeAll() {
    // A member found only now was never stopped by the zone.
    holdsMembers_ = false;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& member = members_[i];
        // Of several entries naming one object only one holds the stop, so the object is resumed
        // once.
        if (member.holdsStop) {
            member.holdsStop = false;
            static_cast<Node*>(member.object)->resumeByZone();
        } else if (!memberNode(member)) {
            reportMissing(member);
        }
    }
}

bool NwLockoutZone::raisesRequest(const Node& member) const {
    // Mode 2 counts an object under repair, mode 1 a failed one.
    return stopMode_ == 2 ? member.isUnderRepair() : member.isFailed();
}

std::int32_t NwLockoutZone::requestingMembers() {
    std::int32_t requesting = 0;
    for (Member& member : members_)
        if (Node* node = memberNode(member); node && raisesRequest(*node) && !namedEarlier(member))
            ++requesting;
    return requesting;
}

void NwLockoutZone::matchRequestsToMembers() {
    // The user's stop counts as one more request: two failed members and a user stop make 3, so a
    // count of 1 is raised by two calls of enter. As the count is already above zero, these do not
    // stop the members again.
    const std::int32_t wanted = requestingMembers() + ((marks_ & stoppedByUser) ? 1 : 0);
    while (stopCount_ > wanted)
        leave(*this);
    while (stopCount_ < wanted)
        enter(*this);
}

void NwLockoutZone::callControl(bool stop, NwObj& cause) {
    const PathVar& control = *(stop ? stopControl_ : resumeControl_);
    if (control.isVoid())
        return;
    // The control is queued, not run here, with the object behind the request as cause. A path
    // that resolves to no method is passed over.
    if (MethodCore* method =
            ControlMethod::resolve(control, stop ? stopControlText : resumeControlText, *this))
        Interpreter::queueCall(*method, this, &cause);
}

// Stops and releases

void NwLockoutZone::enter(NwObj& cause) {
    // Further requests only raise the count; the first one, from 0 to 1, does the rest.
    ++stopCount_;
    if (stopCount_ != 1)
        return;
    const double time = now();
    Statistics& record = statistics_;
    if (record.timeBegin < 0) {
        // The time since the last stop ended is added as an interval. A first stop at time 0 has
        // none before it.
        if (record.lastEndTime != 0 || (record.stopCount == 0 && time != 0)) {
            const double interval = time - record.lastEndTime;
            record.intervalSum += interval;
            record.intervalSquare += interval * interval;
        }
        ++record.stopCount;
        record.timeBegin = time;
        // While a stop runs, lastEndTime is -1, and between stops timeBegin is. This lets at()
        // tell which of the two phases to extend.
        record.lastEndTime = -1;
    }
    // The class number lies above the low 16 bits and the member id in them: class 3 and member 5
    // give 196613.
    notifyObservers((classNumber << 16) + stoppedMemberId);
    callControl(true, cause);
    stopAll();
}

void NwLockoutZone::leave(NwObj& cause) {
    // A leave without a matching enter is ignored, so the count cannot fall below zero.
    if (stopCount_ == 0)
        return;
    if (--stopCount_ > 0)
        return;
    const double time = now();
    Statistics& record = statistics_;
    if (record.timeBegin >= 0) {
        const double duration = time - record.timeBegin;
        record.timeSum += duration;
        record.timeSquare += duration * duration;
    }
    ++record.intervalCount;
    record.timeBegin = -1;
    // The next interval is measured from here.
    record.lastEndTime = time;
    notifyObservers((classNumber << 16) + stoppedMemberId);
    callControl(false, cause);
    // A zone switched off during the stop has already resumed its members and must not do so
    // again.
    if (holdsMembers_)
        resumeAll();
}

NwLockoutZone::Statistics NwLockoutZone::statisticsNow() const {
    return statistics_.at(now());
}

void NwLockoutZone::setStoppedByUser(bool on) {
    // The mark lets the user's stop count as one request, however often it is switched on.
    if (on == ((marks_ & stoppedByUser) != 0))
        return;
    if (on) {
        marks_ |= stoppedByUser;
        enter(*this);
    } else {
        marks_ &= ~stoppedByUser;
        leave(*this);
    }
}

void NwLockoutZone::setActive(bool on) {
    // Marked before the comparison, so even writing the present state detaches the setting from
    // the origin.
    marks_ |= ownActive;
    if (on == active_)
        return;
    // Switching off frees the members but leaves stopCount_ alone, so that switching on again can
    // stop them for requests still in force.
    active_ = on;
    // However many requests are in force, the zone holds one stop on each member.
    if (on && stopCount_ > 0 && !holdsMembers_)
        stopAll();
    else if (!on && holdsMembers_)
        resumeAll();
    // Failures that began or ended while the zone was inactive went unheard.
    if (on && Palete::modelState() != Palete::modelLoading)
        matchRequestsToMembers();
    propagateToDerivatives();
}

bool NwLockoutZone::setStopMode(std::int32_t mode) {
    // Mode 1 reacts to failures and mode 2 to repairs; anything else is refused and changes
    // nothing.
    if (mode != 1 && mode != 2)
        return false;
    stopMode_ = mode;
    marks_ |= ownStopMode;
    propagateToDerivatives();
    return true;
}

void NwLockoutZone::setControl(bool stop, const char* path) {
    (stop ? stopControl_ : resumeControl_)->assignText(path);
    marks_ |= stop ? ownStopControl : ownResumeControl;
    propagateToDerivatives();
}

// Run

void NwLockoutZone::simReset(EventCtl& controller) {
    // The user's stop does not outlast a reset, while requests raised by members stay counted.
    // Members are then bound, so that their objects know the zone before the run.
    if (marks_ & stoppedByUser) {
        marks_ &= ~stoppedByUser;
        leave(*this);
    }
    for (Member& member : members_)
        memberNode(member);
    NwIcon::simReset(controller);
}

void NwLockoutZone::resetStatistics(EventCtl& controller) {
    NwIcon::resetStatistics(controller);
    statistics_ = Statistics{};
    // Both times start at the reset, so the first interval runs from there and not from time 0.
    statistics_.start = statistics_.lastEndTime = controller.absoluteTime();
    // A stop that runs on counts from here.
    if (stopCount_ > 0) {
        // A stop begun at 50, with the reset at 80 and its end at 100, adds 20 and not 50.
        statistics_.stopCount = 1;
        statistics_.timeBegin = statistics_.start;
        statistics_.lastEndTime = -1;
    }
}

bool NwLockoutZone::handleMenuCommand(std::int32_t command) {
    switch (command) {
    case activateCommand:
    case deactivateCommand:
        setActive(command == activateCommand);
        return true;
    case showMembersCommand:
        showMembers();
        return true;
    default:
        return NwIcon::handleMenuCommand(command);
    }
}

void NwLockoutZone::destroyNow() {
    if (Palete::modelState() != Palete::modelUnloading) {
        // An inactive zone still holds its members for a stop that began while it was off.
        if (active_ || holdsMembers_)
            while (stopCount_ > 0)
                leave(*this);
        // This comes after the loop, as the last leave needs the bound entries to resume their
        // objects.
        clearMembers();
    }
    NwIcon::destroyNow();
}

// Inheritance

void NwLockoutZone::takeInheritedFrom(const NwLockoutZone& origin) {
    if (!(marks_ & ownActive) && active_ != origin.active_) {
        // setActive marks the setting as the zone's own. Putting the old marks back keeps it
        // inherited, so the next change of the origin still arrives.
        const std::uint32_t marks = marks_;
        setActive(origin.active_);
        marks_ = marks;
    }
    if (!(marks_ & ownStopControl))
        stopControl_->copyFrom(origin.stopControl_);
    if (!(marks_ & ownResumeControl))
        resumeControl_->copyFrom(origin.resumeControl_);
    if (!(marks_ & ownStopMode))
        stopMode_ = origin.stopMode_;
    if (marks_ & ownMembers)
        return;
    // Requests and stops have to be released first, since clearMembers drops the entries without
    // resuming anything.
    for (Member& member : members_)
        releaseMember(member);
    clearMembers();
    // The origin's bindings are not taken over, because this zone must register with the objects
    // itself and may resolve the same path from another location. While the model loads, binding
    // waits for a later memberNode.
    for (const Member& member : origin.members_)
        members_.push_back({PathVar::createCopy(*member.path), nullptr});
    if (Palete::modelState() != Palete::modelLoading)
        for (Member& member : members_)
            registerMember(member);
}

void NwLockoutZone::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwLockoutZone*>(derivativeAt(i))) {
            // The derived zone is updated before it passes anything on, so each level copies from
            // an origin that is already up to date.
            derived->takeInheritedFrom(*this);
            derived->propagateToDerivatives();
        }
    NwIcon::propagateToDerivatives();
}

void NwLockoutZone::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // A control counts as in use once its path is set, whether or not that path leads to a method.
    if (!stopControl_->isVoid())
        state[0] |= stopControlInUse;
    if (!resumeControl_->isVoid())
        state[0] |= resumeControlInUse;
}
