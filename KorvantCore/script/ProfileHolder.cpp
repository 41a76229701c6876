/*
 * Keeps call counts and times for each caller of a method, and decides how long a holder lives.
 * recordFor finds or appends the caller's record and takes a reference on the caller's holder; the
 * destructor gives those references back, which may free further holders in turn. Reference counts
 * alone can't free holders that name each other as callers, so collectUnreachable walks the list
 * of all holders that the constructor and destructor maintain.
 */
#include "KorvantCore/script/ProfileHolder.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <vector>

// A caller method exists while its holder still has a core, a calling object while its link still
// leads to it. A record with neither stands for the user, who is always there.
bool CallRecord::callerExists() const {
    if (caller)
        return caller->core() != nullptr;
    if (callerObject)
        return callerObject->getOLObject() != nullptr;
    return true;
}

namespace {

ProfileHolder* allHolders = nullptr;

} // namespace

ProfileHolder::ProfileHolder(MethodCore& core) : core_(&core), next_(allHolders) {
    if (next_)
        next_->previous_ = this;
    allHolders = this;
}

ProfileHolder::~ProfileHolder() {
    (previous_ ? previous_->next_ : allHolders) = next_;
    if (next_)
        next_->previous_ = previous_;
    // first_ moves on before the record is freed. A record naming this holder itself took no
    // reference in recordFor, so none is released for it.
    while (CallRecord* record = first_) {
        first_ = record->next;
        if (record->caller && record->caller != this)
            record->caller->release();
        if (record->callerObject)
            record->callerObject->forgetIt();
        delete record;
    }
}

CallRecord& ProfileHolder::recordFor(MethodCore* callerCore, TolvaneObject* callerObject) {
    ProfileHolder* callerHolder = callerCore ? &callerCore->profile() : nullptr;
    if (callerHolder)
        callerObject = nullptr;
    // Points at the link to fill, so one pass both searches and finds the place to append. Records
    // therefore stay in the order in which their callers first appeared.
    CallRecord** end = &first_;
    for (CallRecord* record = first_; record; record = record->next) {
        bool sameObject = callerObject ? record->callerObject &&
                                             record->callerObject->getOLObject() == callerObject
                                       : record->callerObject == nullptr;
        if (record->caller == callerHolder && sameObject)
            return *record;
        end = &record->next;
    }
    auto* record = new CallRecord;
    if (callerHolder) {
        // A method calling itself does not keep itself alive.
        if (callerHolder != this)
            callerHolder->addReference();
        record->caller = callerHolder;
    } else if (callerObject) {
        record->callerObject = callerObject->getObjLink();
    }
    *end = record;
    return *record;
}

void ProfileHolder::detach() {
    // Cleared before release, which may delete this holder. If callers' records still hold it, the
    // null core marks the method as deleted.
    core_ = nullptr;
    release();
}

void ProfileHolder::release() {
    if (--references_ == 0)
        delete this;
}

// Marks from the holders that still have a core and follows their callers. Two deleted methods
// that called each other each keep a count of 1 through the other's record; neither is reached, so
// both are freed here.
void ProfileHolder::collectUnreachable() {
    std::vector<ProfileHolder*> pending;
    for (ProfileHolder* holder = allHolders; holder; holder = holder->next_) {
        holder->reached_ = holder->core_ != nullptr;
        if (holder->reached_)
            pending.push_back(holder);
    }
    while (!pending.empty()) {
        ProfileHolder* holder = pending.back();
        pending.pop_back();
        for (CallRecord* record = holder->first_; record; record = record->next)
            if (ProfileHolder* caller = record->caller; caller && !caller->reached_) {
                // Marked when queued, not when taken out, so a holder is queued once at most and
                // cycles come to an end.
                caller->reached_ = true;
                pending.push_back(caller);
            }
    }
    // Unreached holders only keep each other: their records drop their callers' references
    // without freeing, and each is freed once.
    std::vector<ProfileHolder*> unreached;
    // Gathered in a list of their own because deleting a holder takes it out of the chain walked
    // here.
    for (ProfileHolder* holder = allHolders; holder; holder = holder->next_)
        if (!holder->reached_)
            unreached.push_back(holder);
    for (ProfileHolder* holder : unreached)
        for (CallRecord* record = holder->first_; record; record = record->next)
            record->caller = nullptr;
    for (ProfileHolder* holder : unreached)
        delete holder;
}

std::size_t ProfileHolder::count() {
    std::size_t holders = 0;
    for (const ProfileHolder* holder = allHolders; holder; holder = holder->next_)
        ++holders;
    return holders;
}

std::uint64_t ProfileHolder::selfTicks() const {
    return sum([](const CallRecord& r) -> std::uint64_t { return r.selfTicks; });
}

std::uint64_t ProfileHolder::totalTicks() const {
    return sum([](const CallRecord& r) { return r.selfTicks + r.descendantTicks; });
}

std::uint64_t ProfileHolder::calls() const {
    return sum([](const CallRecord& r) -> std::uint64_t { return r.calls; });
}
