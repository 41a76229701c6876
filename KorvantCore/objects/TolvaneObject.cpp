/*
 * Supplies the base behaviour of objects that can be observed: member lookup through one table, an
 * observer list made on demand, and a deletion in two steps. The first observer creates the list,
 * relayToObservers notifies through it, and it is deleted once it is found unused. The object
 * hears of both changes through observerListMade and observerListReleased. Many of the simulation
 * and blocking methods do nothing here or answer null, which leaves the behaviour to derived
 * classes.
 */
#include "KorvantCore/objects/TolvaneObject.h"

#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/objects/NotificationHold.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"

#include <utility>

XQHRuntimeClass TolvaneObject::myXQHRuntimeClass = {&OLObject::myXQHRuntimeClass, 0, 0,
                                                    "TolvaneObject", sizeof(TolvaneObject)};
std::int32_t TolvaneObject::classNumber = 0;
// The object whose prepareDelete is being run by deleteNow; null at the start.
TolvaneObject* TolvaneObject::deletionRoot_ = nullptr;

namespace {

namespace TolvaneObjectMember {
enum Id : std::int32_t {
    maximizeWindow = 1,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(maximizeWindow, "maximizeWindow", both, dtVoid).method().expert().in(categoryAnimation),
    endOfRows(TolvaneObject::members),
};
// clang-format on
} // namespace TolvaneObjectMember

} // namespace

constinit MemberTable TolvaneObject::members("TolvaneObject", TolvaneObjectMember::rows);

void TolvaneObject::releaseObserversOfDeadSubject() {
    ObserverList::releaseForDeadSubject(observers_);
}

const XQHRuntimeClass* TolvaneObject::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t TolvaneObject::memUsage() const {
    return Object::memUsage() + (observers_ ? observers_->memUsage() : 0);
}

void TolvaneObject::stealObjLinksFrom(OLObject* other) {
    OLObject::stealObjLinksFrom(other);
    if (!other->isKindOf(Class()))
        return;
    // The cast relies on the isKindOf check above. A missing or empty list ends the transfer
    // before ensureObserverList, so this object does not get a list for nothing.
    ObserverList* theirs = static_cast<TolvaneObject*>(other)->observers_;
    if (!theirs || theirs->count() == 0)
        return;
    // Made here rather than by the transfer, so that the object hears that it has observers.
    ensureObserverList();
    // Observers learn that they watch this object now; the rest only move.
    theirs->transferObservers(this, observers_);
    if (theirs->count() != 0)
        theirs->transferTo(*observers_);
    // An emptied list that a notification still walks does not count as unused and stays with the
    // other object.
    if (theirs->isUnused())
        static_cast<TolvaneObject*>(other)->releaseObserverList();
}

std::unique_ptr<MemberList> TolvaneObject::memberTable() {
    return members.collectVisibleMembers();
}

// No keywords are known at this level, so the content is skipped and 0 returned.
int TolvaneObject::readFrom(ObjFileReader& reader) {
    KeywordTable::skipUnknown(reader);
    return 0;
}

bool TolvaneObject::writeTo(ObjFileWriter&) {
    return true;
}

bool TolvaneObject::accessMember(MemberAccess& request) {
    const MemberRow* row = members.find(request.name);
    if (!row)
        return false;
    // maximizeWindow is the only member; it shows an open editor window maximised, and an
    // object without one has nothing to do. A failed check has reported its error.
    MemberDescriptor::checkArguments(*row, request);
    // True means that the name belongs to this table, even when the argument check failed; false
    // is kept for unknown names.
    return true;
}

int TolvaneObject::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKind(name);
}

NwObj* TolvaneObject::findChild(const ZYQ_TableStringEntry*) {
    return nullptr;
}

void TolvaneObject::prepareDelete(TolvaneObject*) {}

void TolvaneObject::finishDelete() {}

TolvaneObject* TolvaneObject::addObserver(std::uint64_t& entry, Object* observer,
                                          ZYQ_TableStringEntry* attribute) {
    // For a member that cannot be observed the result is null, and entry stays as the caller
    // passed it.
    if (memberKind(attribute) != memberObservable)
        return nullptr;
    // A member with a number is registered by that number, the form in which relayToObservers
    // reports changes. Number 0 means there is none, and the name itself is registered instead.
    if (std::int32_t id = memberId(attribute); id != 0)
        return addObserverFor(entry, observer, id);
    ensureObserverList();
    entry = observers_->add(observer, attribute);
    return this;
}

TolvaneObject* TolvaneObject::addObserverFor(std::uint64_t& entry, Object* observer,
                                             std::int32_t memberId) {
    ensureObserverList();
    // The handle stored in entry is what removeObserver later needs together with the observer.
    entry = observers_->add(observer, memberId);
    return this;
}

// Leaves an existing list alone, so observerListMade is called only when a list has really been
// created, and observers_ is already set by then.
void TolvaneObject::ensureObserverList() {
    if (observers_)
        return;
    observers_ = new ObserverList;
    observerListMade();
}

void TolvaneObject::releaseObserverList() {
    // The member is cleared before the list is destroyed, so code reached from the list's
    // destructor finds no list here.
    delete std::exchange(observers_, nullptr);
    observerListReleased();
}

void TolvaneObject::removeObserver(const Object* observer, std::uint64_t handle) {
    if (!observers_)
        return;
    observers_->remove(observer, handle);
    // A list that a notification walks stays; the walk's end lets it go (relayToObservers).
    if (observers_->isUnused())
        releaseObserverList();
}

std::optional<std::string> TolvaneObject::getPath() const {
    return std::nullopt;
}

std::int32_t TolvaneObject::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberId(name, classNumber);
}

// Returns 0 on success and a message number otherwise; the buffer is changed only on success. With
// the getPath of this class the answer is notSupportedMessage, unless a value was wanted, which is
// refused first.
std::uint32_t TolvaneObject::appendPathTo(std::string& buffer, bool valueWanted) {
    if (valueWanted)
        return tooManyParametersMessage;
    std::optional<std::string> path = getPath();
    if (!path)
        return notSupportedMessage;
    buffer += *path;
    return 0;
}

void TolvaneObject::simReset(EventCtl&) {}

void TolvaneObject::resetStatistics(EventCtl&) {}

void TolvaneObject::simInit(EventCtl&) {}

void TolvaneObject::onEvent(EventRecord&, EventCtl&) {}

void TolvaneObject::onEventRemoved(EventRecord&) {}

TolvaneObject* TolvaneObject::addBlocked(TolvaneObject*) {
    return nullptr;
}

BlockingList* TolvaneObject::blockingList() {
    return nullptr;
}

BlockingList* TolvaneObject::backwardBlockingList() {
    return nullptr;
}

// Adds whatever blockingList answers without testing it. In this class that is null, so whoever
// walks the lists must expect null entries.
void TolvaneObject::collectWaitingLists(std::vector<BlockingList*>& lists) {
    lists.push_back(blockingList());
}

void TolvaneObject::releaseBlocked(TolvaneObject*) {}

BlockedByList* TolvaneObject::blockedByList(double*&) {
    return nullptr;
}

void TolvaneObject::moveOn(EventCtl*, TolvaneObject*, bool) {}

void TolvaneObject::deleteNow() {
    // Saved because prepareDelete may delete further objects. If deleting A deletes B on the way,
    // the root goes from null to A, to B, back to A and back to null.
    TolvaneObject* previous = deletionRoot_;
    deletionRoot_ = this;
    prepareDelete(this);
    deletionRoot_ = previous;
    // An object that is still busy is only prepared here; its second step is not run by this call.
    if (busyCount_ == 0)
        finishDelete();
}

// Needs an existing observer list once no hold keeps the notification, since observers_ is used
// without a test. After notify has answered false this object may be gone, so nothing of it may be
// touched from there on.
void TolvaneObject::relayToObservers(std::int32_t memberId) {
    if (NotificationHold::keeps(*this, memberId))
        return;
    // The observers told may all leave; an observer that deleted this object took the list
    // along, and the answer is false then.
    if (observers_->notify(memberId))
        releaseObserverList();
}
