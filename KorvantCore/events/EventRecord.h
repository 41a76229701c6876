// One pending event of a run. Records live in the event list of one controller (EventList) and
// are recycled through a process-wide free list, so that a run in its steady state allocates
// nothing per event.
#pragma once

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/EventRecordFreeList.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class EventCtl;
class EventList;
class NwObj;
class MethodCore;
class OLObject;
class ObjFileReader;
class ObjFileWriter;
class Object;
class TransientObject;

// One machine word whose meaning the event type decides: a borrowed object, the argument list
// that a method call owns, a wake-up entry, a real or an integer.
union EventParameter {
    void* pointer;
    double real;
    std::int64_t integer;
};

class KORVANT_CORE_API EventRecord final {
public:
    // The list keeps the order of its records outside them, so a record holds no links.
    // Seconds relative to the controller's time base; the delay while the record is prepared.
    double time;
    bool alwaysFirst;
    // 0 none, 1 armed, 2 passed.
    std::uint8_t breakPoint;
    // init was given the receiver as a model object: receiverObject answers it without asking
    // its class. Whoever links the record to another receiver that may be no model object
    // clears it.
    bool modelReceiver;
    std::int32_t type;
    // Never null; reads empty for a dead event.
    ObjLink* receiver;
    // Null when no object caused the event.
    ObjLink* sender;
    double inserted;
    EventParameter parameter;
    std::uint64_t callStamp;
    // The order of the record among the records of its time, which the list gives it as it
    // takes the record in.
    std::uint64_t rank;

    // The argument list of a method call (type 12); the record owns it and its values.
    using MethodArguments = std::vector<TransientObject*>;

    // The keywords of a saved event.
    static KeywordTable keywords;

    static constexpr std::size_t freeListLimit = EventRecordFreeList::limit;
    // Longest text of one argument in parameterText.
    static constexpr std::size_t argumentTextLimit = 255;
    static constexpr std::uint32_t deletedBreakpointMessage = 8013;
    static constexpr std::uint32_t stopQuestionMessage = 8602;

    // From the free list, else from a pool of blocks that start at a cache line; records
    // released beyond the limit go to that pool. Fields keep stale values until init sets them.
    // Under AddressSanitizer a pooled record is poisoned whole; one deleted twice aborts.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static std::size_t freeListSize();

    // Prepares the record to be inserted after `delay`; `inserted` and `callStamp` stay as they
    // are.
    EventRecord* init(double delay, std::int32_t type, OLObject& receiver, OLObject* sender);
    // The same for a model object, nearly every receiver: the event step reaches it without
    // asking its class.
    EventRecord* init(double delay, std::int32_t type, TolvaneObject& receiver, OLObject* sender);

    // Drops the event unhandled: a receiver that still exists is told (onEventRemoved), the
    // links are released, an armed breakpoint is reported; the record itself is not recycled.
    void discard();
    void discardAndFree();
    // After the event was handled: the links are released and the record is recycled. Inline,
    // with the two tests below: the event step runs them once per event.
    void release() {
        if (type == eventMethodCall)
            releaseParameter();
        releaseLinks();
        // The record is never null here, and nothing is left to destroy: the give-back
        // alone.
        recycle(this);
    }
    // release for a record that is no method call, whose parameter owns nothing, with the
    // give-back inline; for the library's own event step (elsewhere it does not link).
    void releasePlain() {
        releaseLinks();
        giveBack(this);
    }

    bool isDead() const { return receiver->getOLObject() == nullptr; }
    // Still to be handled: its receiver exists and it is no stale method call.
    bool isLive() const { return !isDead() && !isStaleMethodCall(); }
    // The model objects the event concerns, as lists and breakpoints name them (VisibleOwner).
    NwObj* visibleReceiver() const;
    NwObj* visibleSender() const;
    // Arrivals carry an object, failure events their profile, saved under its number.
    bool carriesObject() const;
    // The receiver when it is a model object, which handles events; null when it is gone or a
    // plain linked object. Inline: the event step asks once per event.
    TolvaneObject* receiverObject() const {
        OLObject* object = receiver->getOLObject();
        return modelReceiver ? static_cast<TolvaneObject*>(object) : modelObjectOrNull(object);
    }
    // The name of the record's type in the language of the core's texts, UTF-8.
    const char* typeName() const;

    // The arguments of a method call; null for other types and calls without arguments.
    MethodArguments* methodArguments() const;
    // Hands the list to the record, which frees a list it held before.
    void setMethodArguments(MethodArguments* arguments);
    // The method a method call runs: the one its last argument refers to, else the receiver
    // when it is a method object; null otherwise.
    MethodCore* calledMethod() const;
    // A method call whose method was cancelled after the call was scheduled.
    bool isStaleMethodCall() const { return type == eventMethodCall && methodCancelledSinceCall(); }
    // Handles a method call: queues the call with the interpreter, which takes the arguments
    // over (without the method reference); the receiver is the call's self object. It runs
    // before the next event.
    void queueMethodCall();

    // The parameter as text for lists and traces; `pathPrefix` (a frame's path) is left out of
    // object paths. Appends nothing for types whose parameter has no text.
    void parameterText(const char* pathPrefix, std::string& buffer) const;
    // The path, without the prefix and its dot when it starts with them, appended.
    static void appendPathBelow(std::string path, const char* pathPrefix, std::string& buffer);

    // Takes the pending event out of its list for a later insert; the record answered holds the
    // remaining delay. Where the record cannot be unlinked cheaply (see EventList::cancelEvent)
    // it stays behind as a dead event, and a new record carries the event instead.
    EventRecord* removeFromList(double now, EventList* activeList);

    // An armed breakpoint goes with the record: the flag is cleared and, during a run, the user
    // is asked whether the run shall stop (8013 with 8602).
    void reportDeletedBreakpoint();

    // The trace line: "S " for an armed breakpoint (else two blanks), the type's name in 14
    // columns, the absolute time, the receiver's path ("???" without one, "NIL" once it is
    // gone) and, for another sender, its path in parentheses.
    void printOn(std::string& line, const EventCtl& controller) const;

    // The "event" block: the record's own number, time, type, sender, receiver, the insertion
    // time when asked for, the parameter, the flags.
    void writeTo(ObjFileWriter& writer, bool withInserted) const;
    // A new record from the "event" block when that is the pending keyword; null otherwise,
    // nothing consumed. Its receiver and sender stay object numbers until resolveLoadedLinks.
    static EventRecord* readNew(ObjFileReader& reader);
    // The numbers read become links; a number of no object gives the empty link. A method call
    // whose referred method is gone becomes dead and is reported once the model is loaded.
    void resolveLoadedLinks();
    // A wake-up read from a file: the saved number of the root frame of the chain it wakes; 0
    // when the file names none or the links are resolved.
    std::uint64_t loadedWaitRoot() const;
    // A record read that stays out of every list for now: nothing read later finds it by its
    // number.
    void forgetSavedNumber();
    // The number under which writers and readers of keyword text know the record.
    const Object* savedIdentity() const;

private:
    // operator delete for a record that is not null; giveBack, out of line for code outside
    // the library.
    static void recycle(void* block);
    // Nearly always no model is being read and the free list has room: the push alone.
    static void giveBack(void* block) {
        EventRecordFreeList::checkNotKept(block, sizeof(EventRecord));
        if (!EventRecordFreeList::give(block, sizeof(EventRecord))) [[unlikely]]
            recycleBeyondFreeList(block);
    }
    // A record given back while a model is read, or with the free list full.
    static void recycleBeyondFreeList(void* block);
    void releaseLinks() {
        receiver->forgetIt();
        if (sender)
            sender->forgetIt();
    }
    // The object when its class is a model object's; null for null.
    static TolvaneObject* modelObjectOrNull(OLObject* object);
    // init, with the flag for the receiver.
    EventRecord* prepare(double delay, std::int32_t type, OLObject& receiver, OLObject* sender,
                         bool modelReceiver);
    // Frees what the parameter owns.
    void releaseParameter();
    // The method a method call runs was cancelled after the call was scheduled.
    bool methodCancelledSinceCall() const;
    // The last argument of a method call when it refers to a method; null otherwise.
    const TransientObject* methodReference() const;
    // Method references read as paths, by argument position, become references again.
    void relinkMethods(const std::vector<std::pair<std::size_t, std::string>>& methods);
};
