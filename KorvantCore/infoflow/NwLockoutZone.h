// The lockout zone: an object in a frame that combines a group of stations and other objects
// that accept being stopped, fluid objects included. It counts the stop requests of its members
// (a failure begins, or its repair begins, as its stop mode says) and of its user, stops every
// member at the first request and resumes them after the last, calls a method at each stop and
// resume, and keeps statistics of its stops and of the intervals between them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/ILockoutZone.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <string>
#include <vector>

class List;
class Node;
class PathVar;
class TransientObject;

class KORVANT_CORE_API NwLockoutZone : public NwIcon, public ILockoutZone {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::uint32_t invalidPathMessage = 8086;
    static constexpr std::uint32_t missingMemberMessage = 8112;
    static constexpr std::uint32_t uncontrollableMessage = 9572;
    static constexpr std::uint32_t stopControlText = 9573;
    static constexpr std::uint32_t resumeControlText = 9574;
    static constexpr std::uint32_t incompatibleMessage = 8048;
    static constexpr std::uint32_t addsObjectHint = 9571;
    static constexpr std::uint32_t addsObjectsHint = 8015;
    static constexpr std::int32_t activateCommand = 34389;
    static constexpr std::int32_t deactivateCommand = 34390;
    static constexpr std::int32_t showMembersCommand = 34476;
    static constexpr std::int32_t stoppedMemberId = 2;

    enum Mark : std::uint32_t {
        ownMembers = 0x1,
        ownStopMode = 0x2,
        ownStopControl = 0x4,
        ownResumeControl = 0x8,
        ownActive = 0x10,
        ownAll = 0x1F,
        stoppedByUser = 0x100,
    };

    // The record of the zone's stops; times in seconds, -1 for none.
    struct Statistics {
        std::int32_t stopCount = 0;
        std::int32_t intervalCount = 0;
        double start = 0;
        double timeBegin = -1;
        double timeSum = 0;
        double timeSquare = 0;
        double lastEndTime = 0;
        double intervalSum = 0;
        double intervalSquare = 0;

        // The record brought to the time: the running stop or interval counted up to it.
        Statistics at(double time) const;
        double meanStop() const;
        double stopDeviation() const;
        double meanInterval() const;
        double intervalDeviation() const;
        // The stopped time since the start, as a share of the time since the start.
        double stoppedPortion(double time) const;
    };

    NwLockoutZone(NwLockoutZone* templateObject, int mode);
    ~NwLockoutZone() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    // --- ILockoutZone ---
    int stopMode() const override { return stopMode_; }
    bool isActive() const override { return active_; }
    bool holdsStopOn(const NwObj& member) const override;
    void enter(NwObj& cause) override;
    void leave(NwObj& member) override;
    void removeMember(NwObj& member) override;
    void letMemberGo(NwObj& member) override;

    bool isStopped() const { return stopCount_ > 0; }
    std::int32_t stopCount() const { return stopCount_; }
    std::uint32_t marks() const { return marks_; }
    const Statistics& statistics() const { return statistics_; }
    // The statistics as they stand at the controller's time.
    Statistics statisticsNow() const;
    // The controller's time; 0 without a controller.
    double now() const;
    // `Active` becomes own; switched off, the zone resumes the members it holds stopped, and
    // switched on while requests are in force, it stops them again.
    void setActive(bool on);
    // The user's stop, counted once however often it is set.
    void setStoppedByUser(bool on);
    // 1 or 2; false for another mode.
    bool setStopMode(std::int32_t mode);
    void setControl(bool stop, const char* path);
    // The member of the path: 0 when it was added, or the message; `added` is false for a
    // path already listed. A path that resolves to nothing yet is taken.
    std::uint32_t addObject(const PathVar& path, bool& added);
    // The members become the paths in their order, duplicates skipped, paths that resolve to
    // nothing yet taken. The first path naming an object a zone can't control ends the list:
    // 8086 with that path in `refused`; the paths before it still become the members.
    std::uint32_t replaceMembers(const std::vector<PathVar>& paths, std::string& refused);
    // The frames of the members open with the members selected in them.
    void showMembers();
    std::size_t memberCount() const { return members_.size(); }
    // The members' paths as texts, in their order.
    std::vector<std::string> memberPathTexts() const;
    // The objects the members name now, in their order; a member naming none yet is left out.
    std::vector<Node*> memberNodes() const;
    const PathVar& stopControl() const { return *stopControl_; }
    const PathVar& resumeControl() const { return *resumeControl_; }
    // The name of stop mode 1 or 2.
    static const char* stopModeName(std::int32_t mode);
    // The settings of the marks follow the origin again, their values taken from it; without an
    // origin they stay own.
    void inheritSettings(std::uint32_t marks);
    // The node the path names from the zone's frame when a zone can control it; else null.
    Node* controllable(const PathVar& path) const;
    // Whether the path may become a member: not void, and naming nothing yet or an object a
    // zone can control.
    bool acceptable(const PathVar& path) const;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    bool handleMenuCommand(std::int32_t command) override;
    // Objects dropped onto the zone become members, each that a zone can control; the drop is
    // taken with a beep.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // 9571 for one object, 8015 for several; none when one of them can't be controlled.
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;
    void destroyNow() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void getControlsState(std::uint64_t (&state)[2]) override;
    static constexpr std::uint64_t stopControlInUse = std::uint64_t{1} << 40;
    static constexpr std::uint64_t resumeControlInUse = std::uint64_t{1} << 41;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

private:
    struct Member {
        PathVar* path;
        NwObj* object;
        // The entry holds the zone's stop on the object: one entry for each object stopped.
        bool holdsStop = false;
    };

    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // `Objects` written: an array of paths, texts or objects becomes the member list.
    void writeObjects(const TransientObject& value, TransientObject& result);
    // One element of `Objects` written: the member at the position becomes the element's
    // object, which must exist and be one a zone can control; else 9572 and no change.
    void writeObject(const TransientObject& value, std::int32_t position, TransientObject& result);
    // The path a string, an object or a path element of `Objects` gives; false for another.
    static bool pathOfElement(const TransientObject& element, PathVar& path);
    // The outdated list members: `setObjects` takes the objects of the list's first column as
    // the members, `getObjects` writes the members into it.
    void exchangeObjects(bool set, List& list, TransientObject& result);
    static bool controls(NwObj* object);
    // The member's object; one its path names now is found, enters the zone's list of its
    // zones and is stopped with a stopped zone.
    Node* memberNode(Member& member);
    // Whether another entry, or one before it, names the member's object: the zone counts the
    // object's request once, however many entries name it.
    bool namedElsewhere(const Member& member) const;
    bool namedEarlier(const Member& member) const;
    // The member's object gets the zone's stop unless an entry holds one on it already; the
    // entry that holds it lets it go, to another entry naming the object when there is one.
    bool mayHoldStop(const Member& member) const;
    void holdStop(Member& member);
    void dropStop(Member& member);
    // A class in the library that no model runs: a zone that is one stops nothing, and no zone
    // stops one.
    static bool inLibraryOnly(const NwObj& object);
    bool mayStop(const Node& member) const;
    // The member found enters the zone's list of its zones: stopped with a stopped zone, and a
    // stop request of its own when it is failed and the zone active.
    void registerMember(Member& member);
    void releaseMember(Member& member);
    void stopAll();
    void resumeAll();
    void reportMissing(const Member& member) const;
    void callControl(bool stop, NwObj& cause);
    // Whether the member's state holds a stop request of the zone: its failure, or in stop mode
    // 2 the repair of its failure under way.
    bool raisesRequest(const Node& member) const;
    std::int32_t requestingMembers();
    // The stop count becomes one request for each member that raises one (`raisesRequest`),
    // one more for the user's stop; the zone stops or resumes as the count crosses 0.
    void matchRequestsToMembers();
    void takeInheritedFrom(const NwLockoutZone& origin);
    // The entries whose path repeats an earlier entry's go, as older files could hold them.
    void dropRepeatedPaths();
    // Entries whose path names another object than the one the file gave them are registered
    // again with the object named, as older files could hold them.
    void registerRenamedMembers();
    void clearMembers();

    std::vector<Member> members_;
    std::vector<std::uint64_t> loadedMembers_;
    PathVar* stopControl_ = nullptr;
    PathVar* resumeControl_ = nullptr;
    Statistics statistics_;
    std::int32_t stopCount_ = 0;
    std::int32_t stopMode_ = 1;
    std::uint32_t marks_ = 0;
    bool active_ = true;
    // The zone holds one stop on each member (`Member::holdsStop`): from its first request, or
    // from being switched on while requests are in force, until its last release or being
    // switched off.
    bool holdsMembers_ = false;
};
