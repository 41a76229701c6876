// The subject side of observation: the observers that watch attributes of one object. Each entry
// is keyed by the member id of the watched attribute, or by its interned name when the attribute
// has no member id; its handle, which the observer keeps as its cookie, comes back with every
// notification. A notification may make observers leave the list, and may even destroy the
// subject: while one walks the list, leaving entries are only marked, and a list whose subject
// died is freed by the notification that walks it.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class Object;
class ZYQ_TableStringEntry;
enum class SubjectMessage : int;

class KORVANT_CORE_API ObserverList : public BaseDLL::FastNewDelete {
public:
    // What a subject tells its observers.
    static constexpr SubjectMessage subjectGone = static_cast<SubjectMessage>(0);
    static constexpr SubjectMessage valueChanged = static_cast<SubjectMessage>(1);
    static constexpr SubjectMessage subjectChanged = static_cast<SubjectMessage>(2);

    static constexpr std::uint32_t initialCapacity = 4;

    ObserverList();
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList();

    // The entry's handle.
    std::uint64_t add(Object* observer, std::int32_t memberId);
    // Keyed by the name, on which the entry holds a reference.
    std::uint64_t add(Object* observer, ZYQ_TableStringEntry* name);
    // The observer's entries, or only the entry of the handle when it is not 0.
    void remove(const Object* observer, std::uint64_t handle);
    // Tells the observers of one attribute that its value changed.
    void notify(std::int32_t memberId);
    void notify(const ZYQ_TableStringEntry* name);
    // Tells every observer; after subjectGone no entry stays.
    void notifyAll(SubjectMessage message);
    // Every entry moves to the other list, handles unchanged.
    void transferTo(ObserverList& other);

    // The subject is destroyed: tells every observer it is gone, then frees the list, or leaves
    // that to the notification that is walking it.
    static void releaseForDeadSubject(ObserverList* list);

    std::uint32_t count() const { return count_; }
    // Whether an entry not marked removed watches the member id.
    bool watches(std::int32_t memberId) const;
    std::uint32_t capacity() const { return capacity_; }
    bool isNotifying() const { return nesting_ > 0; }
    // The list record, one entry pointer per slot, one entry per observer.
    std::size_t memUsage() const;

private:
    struct Entry;

    std::uint64_t append(Entry* entry);
    template <class Matches> void notifyMatching(SubjectMessage message, Matches matches);
    // Ends a walk; at the outermost one drops the marked entries and frees an orphaned list.
    // Answers false when the list was freed.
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
