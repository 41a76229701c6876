// The flow control: a building block between stations that holds no unit of its own. Its exit
// strategy picks the successor that a unit leaving one of its predecessors goes to, its entry
// strategy which predecessor may send next. A unit passes straight from its station into the
// chosen successor; one that cannot pass waits for the flow control, which in turn waits at
// its successors and lets one waiting object go per unblock event once a successor frees up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/FlowStrategy.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DistributedTime;
class FlowCtrlPage;
class FlowCtrlPages;
class List;
class MUAttributeList;
class PassThroughLookup;
class SingleCarrier;
class TransientObject;

class KORVANT_CORE_API FlowCtrl : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static KeywordTable keywords;
    static MemberTable members;
    static const ClassFactory::Registration factory;
    // The event that releases one waiting object.
    static constexpr std::int32_t unblockEventType = 6;

    enum Side : int { entrySide = 0, exitSide = 1 };
    // The node-wide settings held by the object itself rather than through its origin.
    enum OwnSetting : std::uint8_t {
        ownAttributeTable = 1,
        ownAttributeValueKind = 2,
        ownDefaultSuccessor = 4,
        ownNodeSettings = 7,
    };

    static constexpr std::uint32_t ownPredecessorMessage = 8175;
    static constexpr std::uint32_t invalidEntryMessage = 8514;
    static constexpr std::uint32_t invalidExitMessage = 8515;
    static constexpr std::uint32_t statisticsOffMessage = 8748;
    static constexpr const char* invalidBlockingText = "Invalid blocking behavior.";

    // Without origin in the reader's mode every setting is left to what the file gives;
    // otherwise a fresh flow control owns them all. With origin the mode decides which
    // settings follow it.
    FlowCtrl(FlowCtrl* templateObject, int mode);
    ~FlowCtrl() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // From another flow control: its distributions, percentages, sequences and attribute table
    // as own copies. Along the origins up to the source: what this one shared with an origin
    // that owned it becomes its own. Then the node's copy of the remaining members.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;
    // The node's controls, and the entry's and exit's selection methods when they are set.
    void getControlsState(std::uint64_t (&state)[2]) override;
    static constexpr std::uint64_t entryMethodInUse = 0x800000;
    static constexpr std::uint64_t exitMethodInUse = 0x20000000;
    bool accessMember(MemberAccess& request) override;

    // "FlowCtrl {", the strategies' keywords, the node's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    // A count that its line does not hold stops the reading as a format error.
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Phase 0: a seed for a file without one, older kinds converted, what an object without
    // origin must own; phase 1: the tables follow the connectors, and a flow control that is its
    // own predecessor is reported.
    void afterLoad(int phase) override;
    // Both sides' kinds, their settings and blocking after the node's part.
    void printDocumentation(DocumentationPrinter& printer) override;

    // Strategy settings. Each change passes on to derived flow controls that follow their
    // origin in it.
    FlowStrategy& strategy(Side side) { return side == entrySide ? entry_ : exit_; }
    const FlowStrategy& strategy(Side side) const { return side == entrySide ? entry_ : exit_; }
    void setKind(Side side, std::int32_t kind);
    void setKindOwned(Side side, std::int32_t kind, bool own);
    void setSelectionProperty(Side side, std::uint8_t property, bool own);
    // The text of a value that the kind forbids, which keeps its forced value; null otherwise.
    const char* setBlocking(Side side, bool on, bool own);
    void setPercentages(Side side, const FlowStrategy::Percentages* values, bool own);
    void setSequence(Side side, const FlowStrategy::Sequence* values, bool own);
    void setMethod(Side side, const PathVar& path, bool own);
    // Not own: the origin's number, followed from now on (a flow control without origin owns it).
    void setDefaultSuccessor(std::int32_t number, bool own = true);
    // The value kind of the attribute table's value column (a list column type); not own: the
    // origin's.
    void setAttributeValueKind(std::int32_t kind, bool own = true);
    // The rows (name, value, successor) by which exit kinds 9 and 11 choose; own from now on,
    // shared with the derived flow controls that follow. The exit starts its choices afresh.
    void setAttributeTable(const MUAttributeList& rows);
    // Own: the rows, or without them an own copy of the current ones; not own: the origin's.
    void setAttributeTable(const MUAttributeList* rows, bool own);
    const MUAttributeList* attributeTable() const { return attributes_.get(); }
    std::int32_t defaultSuccessor() const { return defaultSuccessor_; }
    std::int32_t attributeValueKind() const { return attributeValueKind_; }
    bool ownsSetting(OwnSetting setting) const { return (ownSettings_ & setting) != 0; }
    std::uint32_t seed() const { return seed_; }
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    // The settings that derived flow controls do not own follow this one.
    void passSettingsOn();
    // Not own: the origin's distribution shared; own: a copy of the holder unless the side owns
    // one of the same parameters. After a change the side and the derived flow controls that
    // follow draw anew.
    void setDistribution(Side side, const DistributedTime& holder, bool own);
    // A fresh draw of the side's distribution with the flow control's stream.
    void redrawDistribution(Side side);

    // Views of the strategy data as lists: the shares of a list's first column (negative ones
    // 0), its connector numbers (below 1 become 1; an empty list gives the number 1).
    static FlowStrategy::Percentages toPercentages(List& list);
    static FlowStrategy::Sequence toSequence(List& list);
    // The side's percentages (kind 4) or sequence (kind 6) into the list's first column; false,
    // the list untouched, for the other kinds.
    bool fillValueList(List& list, Side side) const;
    // The attribute table's rows: name, value (with more than two columns) and successor in
    // the last column.
    void fillAttributeTable(List& table, std::int32_t columns) const;
    // The objects waiting for the flow control in a new read-only table of no frame, named by
    // the flow control and its blocking-list member; the caller owns it.
    List* newBlockingTable() const;

    // Selection (the side's table prepared, then one connector number per call).
    void prepareSelection(Side side, MatToken* unit);
    std::int32_t select(Side side, MatToken* unit);
    // Tries connector numbers from the cursor on until `tryConnector` accepts one; false when
    // none does, the cursor then back where it started.
    bool attemptLoop(Side side, MatToken* unit,
                     const std::function<bool(std::int32_t)>& tryConnector);
    // For a blocking entry: whether the unit's predecessor is the one the entry aims at.
    bool isAimedPredecessor(MatToken& unit);

    // Passing through
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override { return &blocking_; }
    void releaseBlocked(TolvaneObject* waiting) override;
    BlockedByList* blockedByList(double*& blockBegin) override;
    void moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) override;
    // Lets one waiting object go: found by the entry strategy for a successor that takes its
    // unit now; the next one follows by an unblock event while more wait. False when none
    // could go.
    bool unblock(EventCtl* controller, TolvaneObject* releaser, bool fromEvent);
    bool isBlocking() const { return !blockedBy_.empty(); }
    const SingleCarrier* internalStation() const { return internalStation_.get(); }
    double blockBegin() const { return blockBegin_; }
    bool unblockPending() const { return unblockPending_; }
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;

    // A flow control is transparent for the look-ups through it.
    NwArc* findPredecessorArcFrom(BaseNode* node) override;
    NwArc* findSuccessorArcTo(BaseNode* node) override;
    NwArc* findPredecessorArcOfCarrier(TolvaneObject* carrierOrElement) override;
    NwArc* findSuccessorArcOfCarrier(TolvaneObject* carrierOrElement) override;

    // The tables follow the connectors.
    void addPredecessorArc(NwArc* arc) override;
    void addSuccessorArc(NwArc* arc) override;
    void insertPredecessorArc(std::int32_t position, NwArc* arc) override;
    void insertSuccessorArc(std::int32_t position, NwArc* arc) override;
    void removePredecessorArc(NwArc* arc) override;
    void removeSuccessorArc(NwArc* arc) override;
    void connectorsChanged(BaseNode& from) override;
    // A connector that would make the flow control its own predecessor, directly or through
    // other flow controls and frame interfaces, is refused (8175).
    bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal) override;
    bool checkNewPredecessorArc(NwArc* arc, Refusal& refusal) override;
    // Whether the flow control is reached from its own successors.
    bool isOwnPredecessor();

    // The text a new method for the side starts with, in the model language; none for the
    // kinds that call no method.
    const char* defaultMethodText(Side side) const;
    // The side's method, when it has a default text, gets it as its skeleton unless its
    // declaration fits the kind (the user is asked before other source is overwritten).
    void applyDefaultMethodText(Side side);
    // "Next aimed predecessor: %" or "Next aimed successor: %" with the connector the side
    // would try first; none for the kinds that choose by the unit.
    std::optional<std::string> previewText(Side side);
    // The dialog's events: fill and apply both pages, fit a page to the kind picked in it.
    static constexpr int dialogFill = -3;
    static constexpr int dialogApply = -2;
    static constexpr int entryKindPicked = 4;
    static constexpr int exitKindPicked = 5;
    static constexpr int attributeKindPicked = 6;
    static constexpr int dialogClose = -4;
    static constexpr int entryListButton = 1;
    static constexpr int exitListButton = 2;
    static constexpr int entryInheritChanged = 7;
    static constexpr int exitInheritChanged = 8;
    static constexpr int blockingListButton = 115;
    void onDialogEvent(int code, FlowCtrlPages& pages);

    // The temporary objects in which the dialog's values are edited, owned by the flow control
    // until the dialog closes: a one-column list of the side's shares (kind 4) or sequence, and
    // the exit's table of names (and values) and successors. An existing one is answered.
    List& openValueListEditor(Side side, const FlowCtrlPage& page);
    List& openAttributeTableEditor(const FlowCtrlPage& page);
    List* valueListEditor(Side side) const { return heldLists_[side]; }
    List* attributeTableEditor() const { return heldAttributeTable_; }
    // The dialog closed: the temporary editors go.
    void dropEditors();

    // What a frame window shows over the flow control: the exit's preview, after the entry's
    // when the entry blocks or more than one object waits.
    std::optional<std::string> tooltipText();

protected:
    // The settings that this flow control does not own, from the one it derives from.
    void takeOriginSettings(Node& origin) override;

private:
    void fillPage(Side side, FlowCtrlPage* page);
    void applyPage(Side side, FlowCtrlPage* page);
    // The blocking box, the controls shown and the forced state for the kind the page shows;
    // an open editor that does not fit that kind is deleted.
    void updatePage(FlowCtrlPage& page, Side side);
    // The list button of a side, and the read-only state of its editors following the inherit
    // button.
    void openListEditorOf(Side side, const FlowCtrlPage& page);
    void followInheritButton(Side side, const FlowCtrlPage& page);
    // Exit kinds 9 and 11: the attribute value kind (9), the table and the default successor,
    // each own or the origin's as its control says.
    void applyAttributeControls(const FlowCtrlPage& page, bool listOwn);
    // The value column of an open kind-9 attribute table takes the kind the page shows.
    void updateValueColumnKind(const FlowCtrlPage& page);
    // A temporary editor deleted, its slot emptied.
    static void dropEditor(List*& editor);
    // The connector search through this node to the stations behind it.
    PassThroughLookup lookup();
    FlowCtrl* originFlowCtrl() const;
    void setNodeSetting(std::int32_t FlowCtrl::*setting, OwnSetting flag, std::int32_t value,
                        bool own);
    void takeValuesOf(FlowCtrl& other);
    void ownWhatOriginOwns(const FlowCtrl& origin);
    std::int32_t connectorCount(Side side) const;
    void resizeTables();
    void rebuildTable(Side side);
    // The one-place station through which the copies of exit kinds 7 and 8 pass: there
    // exactly while the exit kind is one of them.
    void keepInternalStation();
    // The internal station empties through `step`, lent to the node as its carrier meanwhile.
    void withInternalStation(const std::function<void(SingleCarrier&)>& step);
    // The step for every derived flow control, recursively.
    void forEachDerived(const std::function<void(FlowCtrl&)>& step);
    bool probe(MatToken& unit);
    // The number of the predecessor through which the unit's station is reached; 0 for none.
    std::int32_t predecessorNumberOf(MatToken& unit);
    // The node behind successor connector c for the unit, frame interfaces passed.
    Node* resolvedTarget(MatToken& unit, std::int32_t connector);
    // The node behind successor connector c when it takes the unit now.
    Node* acceptingTarget(MatToken& unit, std::int32_t connector);
    // Asks the target behind successor connector c; the chosen target on acceptance.
    bool trySuccessor(MatToken& unit, std::int32_t connector);
    // Exit kind 7: the unit goes to successor 1, a copy of it to each other successor.
    bool allSuccessorsAccept(MatToken& unit);
    bool passToAllSuccessors(MatToken& unit, double position, int mode);
    // Exit kind 8: whether successor 1 takes the unit as the exit method will leave it.
    bool probeMethodThenFirst(MatToken& unit);
    void registerAtSuccessors(MatToken* unit);
    TolvaneObject* findReleasable();
    TolvaneObject* tryForward(TolvaneObject* waiting);
    void scheduleUnblock(EventCtl& controller, bool atHead);
    double now() const;
    bool readOwnKeyword(ObjFileReader& reader, std::int32_t id);
    // The older list and table objects read, turned into the strategies' values and the
    // attribute table after loading.
    void convertHeldObjects();
    bool readStrategyKeyword(ObjFileReader& reader, FlowStrategy& side, std::int32_t id);
    void writeStrategy(ObjFileWriter& writer, const FlowStrategy& side, const char* prefix) const;
    bool accessFlowMember(std::int32_t id, MemberAccess& request);
    double stationValue(std::uint8_t property, BaseNode* station, MatToken* unit);
    // Runs the method with the flow control as its owner and the unit as "@", with the integer
    // argument when one is given and the method takes it; the result, owned by the caller.
    TransientObject* runMethod(const PathVar* path, MatToken* unit,
                               std::optional<std::int32_t> argument);
    // The connector number that the side's method returns; 0, reported, for any other result.
    std::int32_t numberByMethod(Side side, MatToken* unit);
    // The successor of the first row from the cursor on that the unit matches: by the value of
    // its attribute of the row's name, or by its name; the default successor when the search
    // began at row 1 and found none.
    std::int32_t numberByAttribute(MatToken* unit, bool byName);

    FlowStrategy entry_;
    FlowStrategy exit_;
    // Older files' list objects, by side, and table object, held from reading until converted;
    // the same slots hold the dialog's temporary editors.
    std::array<List*, 2> heldLists_{};
    List* heldAttributeTable_ = nullptr;
    std::shared_ptr<MUAttributeList> attributes_;
    BlockingList blocking_;
    BlockedByList blockedBy_;
    // The format of the file read, for the check of the blocked-by list after loading.
    std::int64_t readFormat_ = 0;
    double blockBegin_ = -1;
    std::int32_t attributeValueKind_ = 1;
    std::int32_t defaultSuccessor_ = 1;
    std::uint32_t seed_ = 0;
    RandomStream stream_;
    std::unique_ptr<SingleCarrier> internalStation_;
    bool unblockPending_ = false;
    bool methodProbed_ = false;
    std::uint8_t ownSettings_ = 0;
};
