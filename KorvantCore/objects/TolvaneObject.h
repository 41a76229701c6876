// The base of every model object of the core: everything that the method language, the attribute
// dialogs and the model file reach as an object with named members. It adds to OLObject a member
// table reached by one probe of its class's hash, the subject side of observation (the observers
// of its observable attributes), the busy count that defers a deletion while the object is in
// use, and the global deletion root shared by every deletion.
#pragma once

#include "KorvantBase/OLObject.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BlockedByList;
class BlockingList;
class EventCtl;
class EventRecord;
class MemberList;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObserverList;
class ZYQ_TableStringEntry;
struct MemberAccess;

class KORVANT_CORE_API TolvaneObject : public OLObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // Given at registration; member ids are (class number << 16) + row id.
    static std::int32_t classNumber;
    static MemberTable members;

    // Messages of appendPathTo.
    static constexpr std::uint32_t tooManyParametersMessage = 9682;
    static constexpr std::uint32_t notSupportedMessage = 8785;

    TolvaneObject() = default;
    TolvaneObject(const TolvaneObject&) = delete;
    TolvaneObject& operator=(const TolvaneObject&) = delete;
    // Tells the observers that the subject is gone. In line: every object that goes passes
    // here, and most go unobserved.
    ~TolvaneObject() override {
        if (observers_)
            releaseObserversOfDeadSubject();
    }

    const XQHRuntimeClass* getClass() const override;
    // Object's size plus the observer list.
    std::size_t memUsage() const override;
    // Takes over the other object's links and then its observers.
    void stealObjLinksFrom(OLObject* other) override;

    // A new list of the visible member rows; each class merges its base's list behind its own.
    virtual std::unique_ptr<MemberList> memberTable();
    // Skips the pending keyword that no subclass knew; answers 0.
    virtual int readFrom(ObjFileReader& reader);
    virtual bool writeTo(ObjFileWriter& writer);
    // Read, write or call of a member by its interned name. False when the class has no member
    // of that name; argument errors go into the request's result and count as handled.
    virtual bool accessMember(MemberAccess& request);
    // The row's kind (MemberKind), memberNone when the class has no such member.
    virtual int memberKind(const ZYQ_TableStringEntry* name);
    // Frames and folders answer their child of that name.
    virtual NwObj* findChild(const ZYQ_TableStringEntry* name);
    // The two halves of a deletion: marking everything that the deletion drags along, then
    // freeing it once nothing is busy.
    virtual void prepareDelete(TolvaneObject* root);
    virtual void finishDelete();
    // Registers the observer of an observable attribute; answers this object, or null (nothing
    // registered) when the attribute is not observable. The entry's handle goes to `entry`.
    virtual TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                                       ZYQ_TableStringEntry* attribute);
    // The observer's entries, or the one of the handle when it is not 0.
    virtual void removeObserver(const Object* observer, std::uint64_t handle);
    // Registers the observer here under the member id, for an object whose members another
    // object holds and tells of.
    TolvaneObject* addObserverFor(std::uint64_t& entry, Object* observer, std::int32_t memberId);
    // The dotted path; none for objects that have no place in the model.
    virtual std::optional<std::string> getPath() const;
    // (class number << 16) + row id, 0 when the class has no such member.
    virtual std::int32_t memberId(const ZYQ_TableStringEntry* name);
    // Appends the path; a message id instead when a value is wanted (9682) or the object has no
    // path (8785), else 0.
    virtual std::uint32_t appendPathTo(std::string& buffer, bool valueWanted);
    // A run of the object's event controller: its reset (the object schedules its first
    // events), the reset of its statistics and the start. The base has none of them.
    virtual void simReset(EventCtl& controller);
    virtual void resetStatistics(EventCtl& controller);
    virtual void simInit(EventCtl& controller);
    // The controller hands an event to its receiver; the base ignores it.
    virtual void onEvent(EventRecord& record, EventCtl& controller);
    // A pending event of this receiver was dropped unhandled.
    virtual void onEventRemoved(EventRecord& record);

    // Blocking: an object that waits for a blocker keeps a blocked-by list of its blockers, and
    // each blocker keeps a blocking list of the objects waiting for it, in the order they came.
    // A blocker appends the waiting object and answers the object to record as its blocker;
    // null when it blocks nothing.
    virtual TolvaneObject* addBlocked(TolvaneObject* waiting);
    virtual BlockingList* blockingList();
    // The second list of blockers with two directions; null for the others.
    virtual BlockingList* backwardBlockingList();
    // Every list of objects waiting for this one, of each of its places and ends; its blocking
    // list alone for most.
    virtual void collectWaitingLists(std::vector<BlockingList*>& lists);
    virtual void releaseBlocked(TolvaneObject* waiting);
    // A waiting object's list of blockers and the address of its block begin; null for objects
    // that never wait.
    virtual BlockedByList* blockedByList(double*& blockBegin);
    // A waiting object is told that the blocker it waits for (the releaser) may let it go now:
    // a unit starts its move, a flow control lets one of its own waiting objects go. The base
    // does not wait.
    virtual void moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent);

    // Deletes the object as the root of a deletion: prepareDelete, then finishDelete unless the
    // object is busy.
    void deleteNow();

    // The object whose deletion is running, null otherwise.
    static TolvaneObject* deletionRoot() { return deletionRoot_; }
    static void setDeletionRoot(TolvaneObject* root) { deletionRoot_ = root; }

    // Greater than 0 while a method or a dialog works on the object: a deletion then stops
    // after prepareDelete, and whoever drops the last use finishes it.
    std::int32_t busyCount() const { return busyCount_; }
    void raiseBusyCount() { ++busyCount_; }
    // Answers the new count.
    std::int32_t lowerBusyCount() { return --busyCount_; }

    // Tells the observers of one attribute that its value changed. Most objects have none:
    // the test is made where the change is.
    void notifyObservers(std::int32_t memberId) {
        if (observers_)
            relayToObservers(memberId);
    }
    const ObserverList* observers() const { return observers_; }

protected:
    ObserverList* observers_ = nullptr;

    // As the first observer makes the object's list, and as the last one to leave lets it go:
    // objects that work faster while nobody observes them learn of both.
    virtual void observerListMade() {}
    virtual void observerListReleased() {}

private:
    void ensureObserverList();
    void releaseObserverList();
    // Cold: the bodies that tell their observers keep the relay out of their hot lines.
    [[gnu::cold]] void relayToObservers(std::int32_t memberId);
    void releaseObserversOfDeadSubject();

    static TolvaneObject* deletionRoot_;
    std::int32_t busyCount_ = 0;
};
