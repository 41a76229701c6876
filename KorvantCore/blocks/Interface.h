// A frame's entrance or exit: inside a frame it stands for the connectors that reach the frame's
// icon from outside, so that walks along connectors find the real node behind it. Its kind is
// undecided until the first connector decides it: an entrance takes the outer connectors as its
// predecessors and leads inside, an exit is reached from inside and leads outside. The frame
// lists the outer connectors of its entrances and exits as its own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventRecord;
class ObjLink;
class PassThroughLookup;

class KORVANT_CORE_API Interface : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static KeywordTable keywords;
    static MemberTable members;
    // The event that wakes the first object waiting for the way through.
    static constexpr std::int32_t unblockEventType = 6;
    static const ClassFactory::Registration factory;

    enum Kind : std::uint8_t { entrance = 0, exit = 1, undecided = 2 };
    // Which settings the interface holds itself rather than through its origin.
    enum OwnSetting : std::uint8_t { ownSide = 1, ownDist = 2, ownMaxConnections = 4, ownAll = 7 };
    static constexpr std::int32_t unlimited = 2147483647;
    // The sides of the frame's icon where the outer connectors meet it; the last places the
    // meeting point along the icon's outline.
    static constexpr std::uint8_t firstSide = 1;
    static constexpr std::uint8_t lastSide = 5;
    static constexpr std::uint8_t maxDist = 100;

    Interface(Interface* templateObject, int mode);
    // Takes its outer connectors out of the frame's lists before the node destroys them.
    ~Interface() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // Position 0 stands for the interface: what lies behind each of its predecessor
    // connectors, in order.
    void collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list) override;

    // "Interface {", the node's keys, the kind, the settings it owns and the seed, "}".
    bool writeTo(ObjFileWriter& writer) override;
    // A value out of its range is skipped with a note on the console; a negative maximum
    // means unlimited.
    int readFrom(ObjFileReader& reader) override;
    // The read numbers of the waiting objects, the object holding the way and the pending
    // unblock event become links.
    void relocate() override;
    // Phase 0: an interface read without a seed takes the next one, and a random exit rule
    // starts from the stream of that number; settings it does not own come from its origin.
    void afterLoad(int phase) override;
    // The interface's members, the node's, then those of the exit settings.
    std::unique_ptr<MemberList> memberTable() override;

    // NumPred to RandomSeed; other names go to the node.
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // From another interface: its exit settings with their data. Along the origin chain: a
    // worker-request rule takes its own copy of the data it shared with the skipped origins.
    // Then the node's copy; an image of a connection that the interface lacks goes back to
    // the unconnected one.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // Only an interface takes an interface's place (8307); then the node's check.
    bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) override;
    // The name of a side from 1 to 5, and the side of a name in either language (0: none).
    static const char* sideName(std::uint8_t side);
    static std::uint8_t sideOfName(const char* name);

    // Passing through
    // Position 0 stands for 1: the object behind the first predecessor connector.
    BaseNode* getPredecessor(std::int32_t index) override;
    // Position 0: behind the only exit connector for the unit, or the exit strategy's choice;
    // an explicit position does not hand the unit on.
    BaseNode* getSuccessor(std::int32_t index, NwObj* unit) override;
    // The connector, searched from the last, that comes from (leads to) the node directly or
    // through further interfaces; connectors already on the walk end it.
    NwArc* findPredecessorArcFrom(BaseNode* node) override;
    NwArc* findSuccessorArcTo(BaseNode* node) override;
    // The same for the node whose carrier is, or holds, the given carrier or element.
    NwArc* findPredecessorArcOfCarrier(TolvaneObject* carrierOrElement) override;
    NwArc* findSuccessorArcOfCarrier(TolvaneObject* carrierOrElement) override;
    // A unit that cannot pass on waits for the way through: at the interface itself while
    // another object holds the way; else with a blocking exit strategy at the successor it
    // currently chooses (and here too when the rule may choose another successor later), else
    // at every successor the rule may choose. Without `anyTarget` only two-lane tracks and
    // further interfaces take it. Interfaces joined in a ring end the walk.
    bool registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj* from, NwArc* connector,
                              bool anyTarget) override;
    // A flow control that begins to wait (for the unit, or null) waits beyond the interface:
    // with a blocking exit rule here too, holding the way when nobody does and the rule may
    // choose another successor later; then at the blockers behind each successor connector,
    // nested interfaces entered. A way that another object holds keeps it here alone.
    void registerWaitingBeyond(MatToken* unit, TolvaneObject& waiting);
    // The unit waits at the first node behind the interface that is not an interface: on a
    // two-lane track on the lane it would come onto, at any other node only when it moves
    // backwards; false when there is none or it waits nowhere.
    bool registerAtRealPredecessor(EventCtl* controller, MatToken& unit);
    // Whether an interface at the connector's end, or behind it through interfaces of one exit
    // connector, holds the way for another object than the unit. The real successor of such a
    // connector does not see the reservation; an exit strategy's choice among several does.
    static bool wayHeldAlong(NwArc& arc, const NwObj* unit);
    // Objects waiting for the way through: the first that has not been released holds the way
    // (blockedNode); releasing it schedules the unblock event that wakes the next one.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override { return &blkListFwd_; }
    void releaseBlocked(TolvaneObject* waiting) override;
    TolvaneObject* blockedNode() const;
    // After a unit has passed, or the object holding the way let it go: one unblock event at
    // the current time, unless one is pending, nobody waits or there is no controller.
    void notePassage();
    // A unit has left a node that routes its units itself for the successor, over one of the
    // connectors (leaving the node, or arriving at it on a two-lane track). Walked from the last,
    // the first interface at a connector's far end whose exit strategy led the unit to the
    // successor records it; a connector straight to the successor ends the walk. True when the
    // walk ended.
    static bool recordTakeOverAlong(const ArcList& connectors, bool leaving, const Node* successor,
                                    MatToken& unit);
    // A unit has left a node for `reached` back over one of the node's entry connectors, past
    // the interface at its start, which gave it the node in front of it: walked from the last,
    // the first such interface is told of the unit as of one it led on and refreshes itself; a
    // connector straight from `reached` ends the walk.
    static void recordPassageBackAlong(const ArcList& entries, const Node* reached, MatToken& unit);
    EventRecord* pendingUnblock() const { return nextUnblock_; }
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // Whether the unit may pass now: no object holds the way, or it is that object.
    bool admits(const NwObj* unit) const;
    // "External connected objects:" and a line for each real object outside that the outer
    // connectors reach, interfaces passed; none outside a frame or without outer connectors.
    std::optional<std::string> externalConnectionsText();

    // A new choice of exit at the start of a run.
    void simReset(EventCtl& controller) override;

    // The exit connector that leads the unit on, resolved to its real target connector: the
    // only one; with several the exit strategy chooses, for the unit when it is a moving unit.
    NwArc* chooseExitConnector(NwObj* unit);
    // A vehicle on a lane passing through: over the only exit connector, or the exit strategy's
    // standing choice, to the node and lane behind it (NwArc::laneTowardsTarget). Asking does
    // not move the strategy on.
    BaseNode* chooseLaneSuccessor(bool laneB, bool reversing, bool& outLaneB);
    // The connector at the node's end of a way over the exit connectors: the standing choice's
    // way first, as a unit routed through here takes it, then the others in their order
    // (NwArc::endTowards); none without one.
    NwArc* exitTowards(const BaseNode* node);
    // Whether a unit bound for the interface may settle its exit now: the exit strategy waits
    // for the exit it chooses, could choose it ahead, and has no choice standing.
    bool readyToChooseAhead() const;
    MatCarrierSelection& exitStrategy() { return exitStrategy_; }

    // Kind and connections
    Kind kind() const { return static_cast<Kind>(kind_); }
    // The number of outer connectors: an entrance's predecessors, an exit's successors.
    std::int32_t outerConnectionCount() const;
    // Whether one more outer connector is allowed.
    bool hasRoom() const { return outerConnectionCount() < maxConnections_; }
    // An undecided interface becomes an entrance (an exit, for makeExit); false, changing
    // nothing, for one of the other kind. With `adjust` an interface derived from a class also
    // turns to the side its icon faces and takes the kind's name.
    bool makeEntrance(bool adjust);
    bool makeExit(bool adjust);
    // What `adjust` does, for a kind decided without it.
    void adjustToKind();
    // A connection that decided the kind was refused: the interface is undecided again.
    void resetToUndecided();
    // The side that the icon faces, the opposite one for an entrance; the icon is not turned
    // yet, so that is the right side for an exit and the left one for an entrance.
    void sideFromDirection(bool forEntrance);
    // The name of the image that shows the state: "unconnected", "unconnectedEntrance",
    // "unconnectedExit", "entrance" or "exit".
    const char* stateImage() const { return stateImage_; }
    // For the time of a check: the kind alone changes, without image or name; answers the
    // kind it had.
    Kind exchangeKind(Kind kind);
    // Undecided, or without a connector inside the frame.
    bool isUnconnected() const override;

    // An entrance's outer connectors are also the frame's predecessors, an exit's its
    // successors; the state image follows the first outer connector and the last of a side.
    void addPredecessorArc(NwArc* arc) override;
    void addSuccessorArc(NwArc* arc) override;
    void insertPredecessorArc(std::int32_t position, NwArc* arc) override;
    void insertSuccessorArc(std::int32_t position, NwArc* arc) override;
    // After taking over another object's connectors: connectors lying outside the frame make
    // the interface an entrance (they come in) or an exit (they lead out), drawn at the frame.
    void connectorsChanged(BaseNode& from) override;
    void removePredecessorArc(NwArc* arc) override;
    void removeSuccessorArc(NwArc* arc) override;

    // Settings
    std::uint8_t side() const { return side_; }
    std::uint8_t dist() const { return dist_; }
    // unlimited when there is no limit.
    std::int32_t maxConnections() const { return maxConnections_; }
    bool ownsSetting(OwnSetting setting) const { return (ownSettings_ & setting) != 0; }
    // The value becomes the interface's own and passes to the derived interfaces that do not
    // own it; values out of range are the caller's to refuse.
    void setSide(std::uint8_t side);
    void setDist(std::uint8_t dist);
    // A negative count means unlimited.
    void setMaxConnections(std::int32_t count);
    std::uint32_t seed() const { return seed_; }
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    // The settings that derived interfaces do not own follow this one.
    void propagateSettings();

private:
    // The connector search through this node to the stations behind it.
    PassThroughLookup lookup();
    // The frame whose lists mirror the outer connectors; null outside a frame.
    BaseNode* frameNode() const;
    bool decide(Kind kind, bool adjust);
    void becomeKind(Kind kind, const char* image);
    // The image of the kind and its outer connection: "entrance" or "exit" with one,
    // "unconnectedEntrance" or "unconnectedExit" without, "unconnected" while undecided.
    const char* outerStateImage() const;
    void showImage(const char* image, const char* fallback);
    void takeNameOfKind(std::uint32_t textNumber);
    // One of the interface's own keywords; false for any other.
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool accessInterfaceMember(std::int32_t id, MemberAccess& request);
    // A blocking exit rule that may choose another successor later than now.
    bool mayChooseAnotherLater() const;
    void releaseBlockedNode();

    // Numbers read for the object holding the way and the unblock event, until relocation.
    struct PendingLinks {
        std::uint64_t blockedNode = 0;
        std::uint64_t unblockEvent = 0;
    };

    MatCarrierSelection exitStrategy_;
    BlockingList blkListFwd_;
    ObjLink* blockedNode_ = nullptr;
    EventRecord* nextUnblock_ = nullptr;
    std::unique_ptr<PendingLinks> pendingLinks_;
    const char* stateImage_ = "unconnected";
    std::int32_t maxConnections_ = 1;
    std::uint32_t seed_ = 0;
    std::uint8_t kind_ = undecided;
    std::uint8_t side_ = 4;
    std::uint8_t dist_ = 50;
    std::uint8_t ownSettings_ = ownAll;
};
