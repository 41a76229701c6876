#include "KorvantCore/attributes/ObserverList.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

struct ObserverList::Entry : BaseDLL::FastNewDelete {
    Object* observer;
    std::int32_t memberId; // 0 when the entry is keyed by the name
    ZYQ_TableStringEntry* name;
    bool removed = false;

    std::uint64_t handle() const { return reinterpret_cast<std::uintptr_t>(this); }
};

ObserverList::ObserverList()
    : entries_(static_cast<Entry**>(BaseDLL::FastMalloc(sizeof(Entry*) * initialCapacity))) {}

ObserverList::~ObserverList() {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (entries_[i]->name)
            entries_[i]->name->release();
        delete entries_[i];
    }
    BaseDLL::FastFree(entries_);
}

std::uint64_t ObserverList::add(Object* observer, std::int32_t memberId) {
    return append(new Entry{{}, observer, memberId, nullptr});
}

std::uint64_t ObserverList::add(Object* observer, ZYQ_TableStringEntry* name) {
    name->addReference();
    return append(new Entry{{}, observer, 0, name});
}

std::uint64_t ObserverList::append(Entry* entry) {
    if (count_ == capacity_)
        reallocate(capacity_ * 2);
    entries_[count_++] = entry;
    return entry->handle();
}

void ObserverList::remove(const Object* observer, std::uint64_t handle) {
    // From the last entry to the first, so that a walk sees the same order of removals.
    for (std::uint32_t i = count_; i-- > 0;) {
        Entry* entry = entries_[i];
        if (entry->observer == observer && (handle == 0 || entry->handle() == handle))
            entry->removed = true;
    }
    if (nesting_ == 0)
        dropRemoved();
}

void ObserverList::notify(std::int32_t memberId) {
    notifyMatching(valueChanged, [memberId](const Entry& entry) {
        return !entry.name && entry.memberId == memberId;
    });
}

void ObserverList::notify(const ZYQ_TableStringEntry* name) {
    notifyMatching(valueChanged, [name](const Entry& entry) { return entry.name == name; });
}

void ObserverList::notifyAll(SubjectMessage message) {
    notifyMatching(message, [](const Entry&) { return true; });
}

template <class Matches>
void ObserverList::notifyMatching(SubjectMessage message, Matches matches) {
    ++nesting_;
    // The count is read anew: observers may register while they are told.
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed || !matches(*entry))
            continue;
        if (message == subjectGone)
            entry->removed = true;
        entry->observer->NotifyObserver(entry->handle(), message, nullptr);
    }
    endWalk();
}

bool ObserverList::endWalk() {
    if (--nesting_ > 0)
        return true;
    if (orphan_) {
        delete this;
        return false;
    }
    dropRemoved();
    return true;
}

void ObserverList::transferTo(ObserverList& other) {
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed) {
            if (entry->name)
                entry->name->release();
            delete entry;
        } else {
            other.append(entry);
        }
    }
    count_ = 0;
    shrinkWhenSparse();
}

void ObserverList::releaseForDeadSubject(ObserverList* list) {
    if (!list)
        return;
    list->notifyAll(subjectGone);
    if (list->nesting_ > 0)
        list->orphan_ = true;
    else
        delete list;
}

std::size_t ObserverList::memUsage() const {
    return sizeof(ObserverList) + sizeof(Entry*) * capacity_ + sizeof(Entry) * count_;
}

void ObserverList::dropRemoved() {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Entry* entry = entries_[i];
        if (!entry->removed) {
            entries_[kept++] = entry;
            continue;
        }
        if (entry->name)
            entry->name->release();
        delete entry;
    }
    count_ = kept;
    shrinkWhenSparse();
}

void ObserverList::shrinkWhenSparse() {
    std::uint32_t capacity = capacity_;
    while (capacity > 16 && capacity >= 4 * count_)
        capacity /= 2;
    if (capacity != capacity_)
        reallocate(capacity);
}

void ObserverList::reallocate(std::uint32_t capacity) {
    entries_ = static_cast<Entry**>(BaseDLL::FastRealloc(entries_, sizeof(Entry*) * capacity));
    capacity_ = capacity;
}

bool ObserverList::watches(std::int32_t memberId) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (!entries_[i]->removed && entries_[i]->memberId == memberId)
            return true;
    return false;
}
