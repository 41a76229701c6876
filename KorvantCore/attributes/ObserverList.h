// The subject side of observation: the observers that watch attributes of one object. Each entry
// is keyed by the member id of the watched attribute, or by its interned name when the attribute
// has no member id (a user-defined attribute); its registration id, which the observer keeps,
// comes back with every notification. Ids come from one counter of the process that starts at 1,
// so a stale notification never matches a newer registration. A notification may make observers
// leave the list, and may even destroy the subject: while one walks the list, leaving entries
// are only marked, and a list whose subject died is freed by the notification that walks it.
// Entries come from a free list of the process, since registrations come and go often.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class FreeAttr;
class Object;
class TolvaneObject;
class ZYQ_TableString;
class ZYQ_TableStringEntry;
enum class SubjectMessage : int;

class KORVANT_CORE_API ObserverList : public BaseDLL::FastNewDelete {
public:
    // What a subject tells its observers.
    static constexpr SubjectMessage subjectGone = static_cast<SubjectMessage>(0);
    static constexpr SubjectMessage valueChanged = static_cast<SubjectMessage>(1);
    static constexpr SubjectMessage subjectChanged = static_cast<SubjectMessage>(2);

    static constexpr std::uint32_t initialCapacity = 4;
    // Freed entries kept for the next registrations; beyond that they go back to the heap.
    static constexpr std::size_t pooledEntryLimit = 10000;

    // One registration; defined with the list's code.
    struct Entry;

    ObserverList();
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList();

    // The entry's registration id.
    std::uint64_t add(Object* observer, std::int32_t memberId);
    // Keyed by the name, on which the entry holds a reference.
    std::uint64_t add(Object* observer, ZYQ_TableStringEntry* name);
    // The observer's entries, or only the entry of the id when it is not 0.
    void remove(const Object* observer, std::uint64_t id);
    // Tells the observers of one built-in attribute that its value changed. True when they all
    // left and the walk was the outermost: the subject is alive then, and may let the list go.
    bool notify(std::int32_t memberId);
    // Tells the observers of the user-defined attribute that its value changed.
    // False when no entry watches it any more.
    bool notifyForObject(const FreeAttr& attribute);
    // The message to the observers of the attribute, or to every observer without one. With
    // subjectGone the entries told are removed: their attribute or object is being deleted.
    void notifyUserAttribute(SubjectMessage message, const FreeAttr* attribute);
    // The observers of a user-defined attribute follow its new name and are told of it.
    void rename(const ZYQ_TableStringEntry* oldName, const FreeAttr& renamed);
    // Moves the entries of observers that are `Observer`s (not observing methods) to the target
    // list, made when missing; each moved observer now watches the new object.
    void transferObservers(TolvaneObject* newObject, ObserverList*& target);
    // Every entry moves to the other list, ids unchanged.
    void transferTo(ObserverList& other);
    // The observing methods of the built-in attribute read its value anew without being called.
    void refreshObservingMethods(std::int32_t memberId);

    // The subject is destroyed: tells every observer it is gone, then frees the list, or leaves
    // that to the notification that is walking it.
    static void releaseForDeadSubject(ObserverList* list);

    std::uint32_t count() const { return count_; }
    // No entry left and no walk under way: the subject may let the list go.
    bool isUnused() const { return count_ == 0 && nesting_ == 0; }
    // Whether an entry not marked removed watches the member id, or the user-defined attribute.
    bool watches(std::int32_t memberId) const;
    bool watches(const ZYQ_TableStringEntry* name) const;
    std::uint32_t capacity() const { return capacity_; }
    bool isNotifying() const { return nesting_ > 0; }
    // The list record, one entry pointer per slot, one entry per observer.
    std::size_t memUsage() const;
    // Entries waiting in the free list of the process.
    static std::size_t pooledEntries();

private:
    static Entry* takeEntry(Object* observer, std::int32_t memberId, ZYQ_TableStringEntry* name);
    // A marked entry that holds a moved entry's place while a walk goes on.
    static Entry* vacatedSlot();
    static void giveEntry(Entry* entry);
    std::uint64_t append(Entry* entry);
    struct Walk {
        bool told;
        // The list is unused after it (isUnused); never for an orphan, which is freed.
        bool leftUnused;
    };
    template <class Matches>
    Walk notifyMatching(SubjectMessage message, const ZYQ_TableString* name, Matches matches);
    // Ends a walk; at the outermost one drops the marked entries and frees an orphaned list.
    // Whether the list is unused after it.
    bool endWalk();
    void dropRemoved();
    void shrinkWhenSparse();
    void reallocate(std::uint32_t capacity);

    Entry** entries_;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = initialCapacity;
    std::int32_t nesting_ = 0;
    bool orphan_ = false;
};
