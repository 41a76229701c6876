/*
 * Keeps the registrations of one object's observers and walks them to deliver notices. An add
 * takes an entry from a free list that the lists of the process share and appends it; the notify
 * calls and rename all go through one walk, notifyMatching, and differ in the entries they match.
 * While nesting_ is above 0 no slot shifts or disappears, so removals only mark entries and
 * transfers leave a marked one in the gap. The end of the outermost walk drops the marked entries,
 * or deletes the whole list when its subject died meanwhile.
 */
#include "KorvantCore/attributes/ObserverList.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/Object.h"
#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

// The lists hold pointers, so a registration changes lists without being copied, and its id and
// its reference on the name go with it.
struct ObserverList::Entry : BaseDLL::FastNewDelete {
    Object* observer;
    std::uint64_t id;
    std::int32_t memberId;      // 0 when the entry is keyed by the name
    ZYQ_TableStringEntry* name; // a user-defined attribute's, else null
    Entry* next;                // in the free list
    bool removed;
};

namespace {

// Free entries, chained through `next`; under AddressSanitizer a free entry is poisoned whole.
ObserverList::Entry* freeHead = nullptr;
std::size_t freeCount = 0;
// Incremented before use, so 0 is no entry's id and can stand for all entries of an observer in
// remove.
std::uint64_t lastId = 0;

} // namespace

ObserverList::Entry* ObserverList::takeEntry(Object* observer, std::int32_t memberId,
                                             ZYQ_TableStringEntry* name) {
    Entry* entry = freeHead;
    if (entry) {
        // The poison has to go before next is read from the entry.
        BaseDLL::unpoisonPooled(entry, sizeof(Entry));
        freeHead = entry->next;
        --freeCount;
    } else {
        entry = new Entry;
    }
    // giveEntry releases this reference.
    if (name)
        name->addReference();
    entry->observer = observer;
    entry->id = ++lastId;
    entry->memberId = memberId;
    entry->name = name;
    entry->next = nullptr;
    entry->removed = false;
    return entry;
}

void ObserverList::giveEntry(Entry* entry) {
    BaseDLL::checkNotPooled(entry, sizeof(Entry), "observer entry pool");
    if (entry->name)
        entry->name->release();
    // With 10000 entries waiting, the next one freed goes to the heap instead.
    if (freeCount >= pooledEntryLimit) {
        delete entry;
        return;
    }
    entry->observer = nullptr;
    entry->name = nullptr;
    entry->next = freeHead;
    freeHead = entry;
    ++freeCount;
    // This comes last, since the writes above would otherwise touch poisoned memory.
    BaseDLL::poisonPooled(entry, sizeof(Entry));
}

std::size_t ObserverList::pooledEntries() {
    return freeCount;
}

ObserverList::ObserverList()
    : entries_(static_cast<Entry**>(BaseDLL::FastMalloc(sizeof(Entry*) * initialCapacity))) {}

ObserverList::~ObserverList() {
    for (std::uint32_t i = 0; i < count_; ++i)
        giveEntry(entries_[i]);
    BaseDLL::FastFree(entries_);
}

std::uint64_t ObserverList::add(Object* observer, std::int32_t memberId) {
    return append(takeEntry(observer, memberId, nullptr));
}

std::uint64_t ObserverList::add(Object* observer, ZYQ_TableStringEntry* name) {
    return append(takeEntry(observer, 0, name));
}

std::uint64_t ObserverList::append(Entry* entry) {
    // The capacity doubles from 4 to 8, 16 and so on.
    if (count_ == capacity_)
        reallocate(capacity_ * 2);
    entries_[count_++] = entry;
    return entry->id;
}

void ObserverList::remove(const Object* observer, std::uint64_t id) {
    // From the last entry to the first, so that a walk sees the same order of removals.
    for (std::uint32_t i = count_; i-- > 0;) {
        Entry* entry = entries_[i];
        if (entry->observer == observer && (id == 0 || entry->id == id))
            entry->removed = true;
    }
    // With a walk under way the marks are enough: the walk skips marked entries, and its end drops
    // them.
    if (nesting_ == 0)
        dropRemoved();
}

bool ObserverList::notify(std::int32_t memberId) {
    // Entries keyed by a name carry member id 0, so the test for a name keeps them out of a call
    // for id 0.
    return notifyMatching(
               valueChanged, nullptr,
               [memberId](const Entry& entry) { return !entry.name && entry.memberId == memberId; })
        .leftUnused;
}

// The result says whether this walk told anyone, which includes an observer that left while it was
// told.
bool ObserverList::notifyForObject(const FreeAttr& attribute) {
    const ZYQ_TableStringEntry* name = attribute.name().getEntry();
    return notifyMatching(valueChanged, nullptr,
                          [name](const Entry& entry) { return entry.name == name; })
        .told;
}

void ObserverList::notifyUserAttribute(SubjectMessage message, const FreeAttr* attribute) {
    if (!attribute) {
        notifyMatching(message, nullptr, [](const Entry&) { return true; });
        return;
    }
    const ZYQ_TableStringEntry* name = attribute->name().getEntry();
    notifyMatching(message, nullptr, [name](const Entry& entry) { return entry.name == name; });
}

void ObserverList::rename(const ZYQ_TableStringEntry* oldName, const FreeAttr& renamed) {
    ZYQ_TableStringEntry* newName = renamed.name().getEntry();
    if (newName == oldName)
        return;
    // The entries take the new name before anyone is told, so that an observer that reads
    // the attribute again finds it under its entry.
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed || entry->name != oldName)
            continue;
        // The entry's reference moves with the key: one taken on the new name, one given up on the
        // old.
        newName->addReference();
        entry->name->release();
        entry->name = newName;
    }
    // Entries that already stood under the new name match too and are told as well.
    notifyMatching(subjectChanged, &renamed.name(),
                   [newName](const Entry& entry) { return entry.name == newName; });
}

template <class Matches>
ObserverList::Walk ObserverList::notifyMatching(SubjectMessage message, const ZYQ_TableString* name,
                                                Matches matches) {
    // Counts walks, not observers: a notice sent from inside NotifyObserver walks the same list
    // one level deeper.
    ++nesting_;
    // An observer that throws ends the walk too: the list is freed and tidied again afterwards.
    struct EndOnThrow {
        ObserverList* list;
        ~EndOnThrow() {
            if (list)
                list->endWalk();
        }
    } endOnThrow{this};
    bool told = false;
    // The count is read anew: observers may register while they are told.
    for (std::uint32_t i = 0; i < count_; ++i) {
        // Read through entries_ at each step, because an observer that registers may make the
        // array move.
        Entry* entry = entries_[i];
        if (entry->removed || !matches(*entry))
            continue;
        told = true;
        // Marked before the call, so that a nested walk does not tell the same observer again, and
        // so that the entry is dropped even if the observer does not unregister.
        if (message == subjectGone)
            entry->removed = true;
        entry->observer->NotifyObserver(entry->id, message, name);
    }
    // Disarmed first, or the guard would end the same walk a second time.
    endOnThrow.list = nullptr;
    return {told, endWalk()};
}

bool ObserverList::endWalk() {
    if (--nesting_ > 0)
        return false;
    // The list deletes itself here, so no member may be touched after this call. False keeps
    // notify from reporting a list that no longer exists as one to let go.
    if (orphan_) {
        delete this;
        return false;
    }
    dropRemoved();
    return count_ == 0;
}

ObserverList::Entry* ObserverList::vacatedSlot() {
    Entry* slot = takeEntry(nullptr, 0, nullptr);
    slot->removed = true;
    return slot;
}

// Only entries of kind Observer move; the others are packed to the front in their old order.
// During a walk each moved entry leaves a marked one behind, so kept stays level with i and no
// position changes.
void ObserverList::transferObservers(TolvaneObject* newObject, ObserverList*& target) {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed || !entry->observer->isKindOf(Observer::Class())) {
            entries_[kept++] = entry;
            continue;
        }
        if (!target)
            target = new ObserverList;
        // The same entry is appended, so the id that the observer holds stays valid on the new
        // object.
        target->append(entry);
        // A walk under way keeps its positions: the slot stays, marked, until the walk ends.
        if (nesting_ > 0)
            entries_[kept++] = vacatedSlot();
        static_cast<Observer*>(entry->observer)->watchedObjectMoved(newObject);
    }
    count_ = kept;
    if (nesting_ == 0)
        shrinkWhenSparse();
}

void ObserverList::transferTo(ObserverList& other) {
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed) {
            // During a walk a marked entry stays in its slot, and endWalk gives it back.
            if (nesting_ == 0)
                giveEntry(entry);
            continue;
        }
        other.append(entry);
        if (nesting_ > 0)
            entries_[i] = vacatedSlot();
    }
    // A walk under way drops the marked slots when it ends.
    if (nesting_ > 0)
        return;
    // Each entry has by now been moved or given back, so none may stay reachable from here.
    count_ = 0;
    shrinkWhenSparse();
}

void ObserverList::refreshObservingMethods(std::int32_t memberId) {
    for (std::uint32_t i = count_; i-- > 0;) {
        Entry* entry = entries_[i];
        // The class is compared exactly, which is what makes the cast below valid.
        if (!entry->removed && !entry->name && entry->memberId == memberId &&
            entry->observer->getClass() == ObservingMethod::Class())
            static_cast<ObservingMethod*>(entry->observer)->refresh();
    }
}

void ObserverList::releaseForDeadSubject(ObserverList* list) {
    if (!list)
        return;
    // This walk marks each entry it tells. If it runs inside another walk, the outer one then
    // finds only marked entries and frees the orphan at its end.
    list->notifyUserAttribute(subjectGone, nullptr);
    if (list->nesting_ > 0)
        list->orphan_ = true;
    else
        delete list;
}

// Marked entries are counted until they are dropped.
std::size_t ObserverList::memUsage() const {
    return sizeof(ObserverList) + sizeof(Entry*) * capacity_ + sizeof(Entry) * count_;
}

// Packs the remaining entries in place, keeping their order. It must not run during a walk, whose
// index would then skip entries.
void ObserverList::dropRemoved() {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed)
            giveEntry(entry);
        else
            entries_[kept++] = entry;
    }
    count_ = kept;
    shrinkWhenSparse();
}

void ObserverList::shrinkWhenSparse() {
    std::uint32_t capacity = capacity_;
    // Halves while at most a quarter is used, but not below 16: with 5 entries, 64 becomes 32 and
    // then 16. The gap between a quarter and full keeps a list that hovers around one size from
    // reallocating at each change.
    while (capacity > 16 && capacity >= 4 * count_)
        capacity /= 2;
    if (capacity != capacity_)
        reallocate(capacity);
}

// The capacity must not be less than count_, or entries would be lost.
void ObserverList::reallocate(std::uint32_t capacity) {
    entries_ = static_cast<Entry**>(BaseDLL::FastRealloc(entries_, sizeof(Entry*) * capacity));
    capacity_ = capacity;
}

bool ObserverList::watches(std::int32_t memberId) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (!entries_[i]->removed && !entries_[i]->name && entries_[i]->memberId == memberId)
            return true;
    return false;
}

bool ObserverList::watches(const ZYQ_TableStringEntry* name) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (!entries_[i]->removed && entries_[i]->name == name)
            return true;
    return false;
}
