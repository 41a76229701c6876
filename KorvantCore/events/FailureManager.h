// The failure profiles of one object and its failed state: the ordered list, kept index for
// index in step with the lists of the objects derived from it, names unique in the inheritance
// tree, the failed state that the profiles begin and end, and the failure members of the method
// language.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class EventCtl;
class EventRecord;
class IFailureManager;
class ObjFileReader;
class ObjFileWriter;
class ZYQ_TableStringEntry;
struct MemberAccess;
struct XQHRuntimeClass;

class KORVANT_CORE_API FailureManager {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static std::int32_t classNumber;
    // The failure members of an object, the members of its failures list, and the keys of the
    // saved failures.
    static MemberTable members;
    static MemberTable listMembers;
    static KeywordTable keywords;

    static constexpr std::uint32_t alreadyDeletedMessage = 8046;
    static constexpr std::uint32_t availabilityFormOffMessage = 8055;
    static constexpr std::uint32_t availabilityRangeMessage = 8475;
    static constexpr std::uint32_t indexOutOfRangeMessage = 8478;
    static constexpr std::uint32_t notPositiveMessage = 8631;
    static constexpr std::uint32_t mttrUnreachableMessage = 8686;
    static constexpr std::uint32_t nameTakenMessage = 8823;
    static constexpr std::uint32_t inheritedDeleteMessage = 9007;
    static constexpr std::uint32_t inheritedRenameMessage = 9013;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;

    // The first name of a dotted member path and what follows its point (null when nothing
    // does).
    static std::pair<std::string, const char*> splitPath(const char* path);

    // With an origin the origin's profiles are copied with the kind.
    FailureManager(IFailureManager& owner, const FailureManager* origin, int kind);
    FailureManager(const FailureManager&) = delete;
    FailureManager& operator=(const FailureManager&) = delete;
    ~FailureManager();

    IFailureManager& owner() const { return *owner_; }
    std::int32_t count() const { return static_cast<std::int32_t>(failures_.size()); }
    // Whether the station has no failure profile; asked at every booking of its state.
    bool empty() const { return failures_.empty(); }
    Failure& at(std::int32_t index) const { return *failures_[index]; }
    std::int32_t indexOf(const Failure& profile) const;
    // The last profile of the name, letter case aside; null when none.
    Failure* find(const ZYQ_TableStringEntry* name) const;

    bool inFailure() const { return inFailure_; }
    // The failures' clocks, held by a failure, a pause or a stop, go on only once none of these
    // holds the object any more.
    bool clocksHeld() const;
    // The repair of the failed state has begun.
    bool underRepair() const { return inFailure_ && repairBegun_; }
    bool failureActive() const { return failureActive_; }
    bool failureActiveOwn() const { return failureActiveOwn_; }

    // --- The list, repeated in every derived list ---
    Failure& insertFailure(std::int32_t index, const char* name);
    Failure& insertFailure(std::int32_t index, const Failure& source);
    // "Failure", or "Störung" in German models.
    static const char* defaultName();
    // The default name, made unique.
    Failure& addDefaultFailure();
    // The name, cut to 117 characters and made unique when taken.
    Failure& addNamedFailure(const char* name);
    void ensureFirstFailure();
    void removeFailure(std::int32_t index);
    void swapFailures(std::int32_t i, std::int32_t j);
    // A profile defined here, and the profile at its index in every derived list.
    void renameFailure(std::int32_t index, const char* name);
    // Only simulation time and available time: operating time is for owners that count it.
    bool modesRestricted() const { return modesRestricted_; }
    void setModesRestricted(bool restricted) { modesRestricted_ = restricted; }
    // Free for this object: no member of the failures list, no profile from `fromIndex` on,
    // no profile defined in a derived object.
    bool isNameFree(const ZYQ_TableStringEntry* name, std::int32_t fromIndex = 0) const;
    // 0 when the text may name a new profile here; else the message to show with it.
    std::uint32_t newNameMessage(const char* text) const;
    // The text with 1, 2, 3 ... appended until free.
    std::string makeUniqueName(const char* text) const;

    // --- Inheritance ---
    // Takes from the origin what is not set here: the object's switch and each profile's.
    void copyFromOrigin(const FailureManager& origin);
    // The object has a new origin: the inherited profiles become the new origin's, in its
    // order, keeping those of the same name; the profiles defined here follow them.
    void syncWithOrigin(const FailureManager& origin);
    // The object takes over another's values: profile by profile of the same name, adding
    // those defined there and missing here.
    void copyValuesFrom(const FailureManager& other);
    // With `copy` the other object's values as copyValuesFrom takes them. Without, the other is
    // an ancestor: what the profiles take from the ancestors up to it becomes set here.
    void inheritFrom(const FailureManager& other, bool copy);

    // --- Random streams ---
    // The object received its seed numbers: the profile at index k draws from (a, k, b).
    void seedStreams(std::uint32_t a, std::uint32_t b);
    // Every profile's stream in the default state.
    void resetStreams();

    // --- Run ---
    void simReset(EventCtl& controller);
    void scheduleInitialFailures(EventCtl& controller);
    // Events of types 7 and 8 that carry a profile of this list; false for any other.
    bool handleEvent(EventRecord& record, EventCtl& controller);
    // A failure event of this list was dropped unhandled (the list was cleared, say).
    void eventRemoved(const EventRecord& record);
    void beginFailedState(EventCtl* controller, Failure* profile);
    void endFailedState(EventCtl* controller, Failure* profile, bool byOwnEvent);
    // Paused or failed: held clocks stop; resumed: they continue.
    void suspendFailures(EventCtl& controller);
    void resumeFailures(EventCtl& controller);
    // The repair of the failures waits for resources: the ends already due keep the time they
    // have left. The repair starts: each failure without an end gets it, after the time kept.
    void holdRepairs(EventCtl& controller);
    void startRepairs(EventCtl& controller);
    // The repair of the failed state begins, its resources present: the zones that stop at a
    // repair hear of it once for the failed state, however often its resources come again.
    void repairBegins();
    // The object stops or starts working (operating time).
    void pauseOperatingTime(EventCtl& controller);
    void resumeOperatingTime(EventCtl& controller);
    // The operating-time clocks stand: their pending begins are held as kept delays, which
    // resumeFailures continues.
    void suspendOperatingTime(EventCtl& controller);
    void toggleActive();
    // While it lives, and where `hold` asks for it, the failures stand switched off without
    // touching the profiles or telling observers: a restart after a failure then neither starts
    // nor resumes their clocks, as the failure's end schedules the next failure itself.
    class SwitchedOff {
    public:
        SwitchedOff(FailureManager& manager, bool hold)
            : manager_(hold ? &manager : nullptr), wasActive_(manager.failureActive_) {
            if (manager_)
                manager_->failureActive_ = false;
        }
        ~SwitchedOff() {
            if (manager_)
                manager_->failureActive_ = wasActive_;
        }
        SwitchedOff(const SwitchedOff&) = delete;
        SwitchedOff& operator=(const SwitchedOff&) = delete;

    private:
        FailureManager* manager_;
        bool wasActive_;
    };
    void eraseFailureEvents();
    // Absolute time of the earliest pending begin or end; -1 when none.
    double disruptionTime(std::int32_t type) const;

    // --- Method language ---
    // The object's failure members and, after "Failures", the list's.
    bool accessMember(MemberAccess& request);
    // Whether the name is "Failures" ("Störungen"), the member whose path names the list's
    // members and the failures.
    static bool namesFailureList(const ZYQ_TableStringEntry* name);

    // --- File ---
    void writeTo(ObjFileWriter& writer) const;
    // One key the owner did not know; false when it is none of the failure keys.
    bool readFrom(ObjFileReader& reader);
    void resolveLoadedLinks();
    void afterLoad(int phase);
    // A loaded failure event that names no profile belongs to its receiver's first profile:
    // unhandled, an end would leave the object failed for good.
    static void assignFailureToLoadedEvent(EventRecord& record);

private:
    friend class Failure;

    // This list and the lists derived from it, depth first.
    template <class Function> void forEachDerived(Function function);
    std::vector<FailureManager*> derivedManagers() const;
    std::int32_t originCount() const;
    EventCtl* controller() const;
    // A new profile's stream: from the run's variant, else in the default state.
    void seedInserted(Failure& profile) const;
    bool definedInDerived(const ZYQ_TableStringEntry* name) const;
    void accessListMember(std::int32_t id, MemberAccess& request);
    // The members of the first profile, through its access object.
    bool accessFirstProfile(std::int32_t id, MemberAccess& request);
    // What follows "Failures.": a member of the list, or a profile by name and its member.
    void accessListPath(MemberAccess& request);
    void readFailures(ObjFileReader& reader);
    void createFailure(MemberAccess& request);
    // The value of startFailureIn and endFailureIn.
    void scheduleEventIn(std::int32_t type, MemberAccess& request);

    IFailureManager* owner_;
    bool inFailure_ = false;
    bool repairBegun_ = false;
    bool failureActive_ = true;
    bool failureActiveOwn_ = false;
    bool modesRestricted_ = true;
    std::vector<std::unique_ptr<Failure>> failures_;
};
