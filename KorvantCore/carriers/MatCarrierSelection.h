// The exit-strategy settings of a node that passes units on to one of several successors: the
// rule that picks the successor (the kind), whether the unit waits for the chosen successor
// (blocking) or successors that cannot take it are skipped, and the rule's data. Each of
// blocking, kind and data is the node's own or follows its origin; inherited data is the very
// object of the nearest ancestor that owns its data. The settings own the iterator built from
// them and answer the unit flow's questions for a successor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/CyclicIterator.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ArcList;
class EventCtl;
class ExitStrategyPage;
class List;
class MemberList;
class NwObj;
class MatToken;
struct MemberAccess;
class Node;
class NwArc;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class RandomStream;
class SelectionStrategy;
class TransientObject;

class KORVANT_CORE_API MatCarrierSelection {
public:
    enum Kind : std::uint8_t {
        unknownKind = 0,
        cyclic = 1,
        linear = 2,
        absRatio = 3,
        cyclicSequence = 4,
        linearSequence = 5,
        random = 6,
        requestWorker = 7,
        relRatio = 8,
        leastRecentDemand = 9,
        minProcTime = 17,
        maxSetUpTime = 20,
        minNumOut = 21,
        maxNumOut = 22,
        muAttribute = 23,
    };
    static constexpr std::uint8_t lastKind = muAttribute;

    enum LocalFlag : std::uint8_t {
        blockingLocal = 1,
        kindLocal = 2,
        dataOwned = 4,
        allLocal = 7,
    };

    // The members (MatCarrierSelectionMembers.h names their ids), the keywords of the saved
    // settings and the saved names of the kinds, whose ids are the kinds.
    static MemberTable members;
    static KeywordTable keywords;
    static KeywordTable kindKeywords;

    // The sub-stream from which a random rule draws.
    static constexpr std::uint32_t randomSubStream = 999907;
    // "Error in '%': Cannot determine a successor for the MU '%'."
    static constexpr std::uint32_t noSuccessorMessage = 8707;

    class KORVANT_CORE_API BehaviorData {
    public:
        virtual ~BehaviorData() = default;
        virtual std::unique_ptr<BehaviorData> clone() const = 0;
        virtual std::size_t memUsage() const = 0;
        // The repairs after loading, in each phase, of the data of these settings.
        virtual void afterLoad(int, const MatCarrierSelection&) {}
    };
    class KORVANT_CORE_API CyclicData : public BehaviorData {
    public:
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override { return sizeof(*this); }
    };
    class KORVANT_CORE_API LinearData : public BehaviorData {
    public:
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override { return sizeof(*this); }
    };
    // One percentage per successor, in successor order.
    class KORVANT_CORE_API NomRatioData : public BehaviorData {
    public:
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override { return sizeof(*this); }
        std::vector<double> percentages;
    };
    // 0-based successor positions.
    class KORVANT_CORE_API SequenceData : public BehaviorData {
    public:
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override { return sizeof(*this); }
        std::vector<std::int32_t> entries;
    };
    // Weights per successor, in successor order; none: equal chances.
    class KORVANT_CORE_API RandomData : public BehaviorData {
    public:
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override;
        // Keeps the first values and fills new ones with 0.
        void resize(std::size_t count) { weights.resize(count, 0.0); }
        std::vector<double> weights;
    };
    class KORVANT_CORE_API MatCarrierPropertyData : public BehaviorData {
    public:
        explicit MatCarrierPropertyData(std::int32_t number) : property(number) {}
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override { return sizeof(*this); }
        std::int32_t property;
    };
    // The units that wait at the station to be carried away, the target a worker takes them to
    // and how long they may wait. The target is this data's own copy; while it is not set
    // locally it follows the origin's. The dwell time owns its generator or shares the
    // origin's.
    class KORVANT_CORE_API RequestWorkerData : public BehaviorData {
    public:
        // New data: an empty target set locally and a dwell time of its own, constant 0.
        RequestWorkerData();
        RequestWorkerData(const RequestWorkerData&) = delete;
        RequestWorkerData& operator=(const RequestWorkerData&) = delete;
        ~RequestWorkerData() override;
        // Data made for reading: no target, the shared constant 0 as dwell time, nothing set
        // locally.
        static std::unique_ptr<RequestWorkerData> forReading();
        // The copy takes the target, not set locally, shares the dwell time and starts with no
        // waiting units.
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override;
        void removeWaitingUnit(const MatToken* unit);
        // The target becomes set locally and the dwell time takes a generator of its own.
        void makeOwn();
        // The origin's target unless it is set here, the origin's dwell time unless this data
        // owns its generator.
        void inheritFrom(const RequestWorkerData& origin);
        // A copy of the value, or none for null, replaces the target.
        void setTarget(const PathVar* value, bool local);
        // A write of the maximum dwell time by the page or the method language. Set locally:
        // a deep copy of the value unless the own generator has its parameters already. Else
        // the origin's generator is shared again (for a constant its value too); without such
        // an origin the write counts as a local one.
        void changeMaxDwellTime(const DistributedTime& value, bool setLocally,
                                const RequestWorkerData* origin);
        // Phase 0, with a local kind: a dwell time or target that a local kind cannot inherit
        // gets its default, with a console line. Phase 1 drops the waiting units that were
        // not found.
        void afterLoad(int phase, const MatCarrierSelection& settings) override;

        PathVar* target = nullptr;
        bool targetLocal = false;
        DistributedTime maxDwellTime;
        std::vector<MatToken*> waiting;
        // The saved numbers of the waiting units read, until relocation.
        std::vector<std::uint64_t> savedWaiting;
    };
    // The attribute rows, shared with the origin's data unless set locally; the default
    // successor is 1-based, -1 for none.
    class KORVANT_CORE_API MUAttributeData : public BehaviorData {
    public:
        enum Own : std::uint8_t { listLocal = 1, defaultLocal = 2, typeLocal = 4, allOwn = 7 };

        // The clone shares the list and starts with no local flags.
        std::unique_ptr<BehaviorData> clone() const override;
        std::size_t memUsage() const override;
        // Whether some row for the successor number has the unit's attribute value.
        bool unitMatches(MatToken& unit, std::int32_t successor) const;
        // The table the rows are shown and read back in: attribute names, values of the
        // attribute type and successors, headed and named for the model's language; a name
        // stands only where a run of rows for one attribute begins.
        void fillEditTable(List& table) const;

        std::shared_ptr<MUAttributeList> list;
        std::int32_t defaultSuccessor = 1;
        std::int32_t attributeType = 1;
        std::uint8_t own = 0;
    };

    // The unit for which a successor is being chosen, and the connector whose successor
    // accepted it during the current choice. One choice runs at a time; a nested choice
    // restores `routedUnit` and shares `acceptingConnector`.
    static MatToken* routedUnit;
    static NwArc* acceptingConnector;

    // The saved name of a kind; null outside 1..23. Unknown names give kind 0 (once the
    // keyword tables are built at start-up).
    static const char* kindName(std::uint8_t kind);
    static std::uint8_t kindNamed(const char* name);
    // Kinds with the same code share one data object across a change between them.
    static char dataClassCode(std::uint8_t kind);

    // Without a source: accepted, blocking, cyclic; mode 3 (settings about to be read) leaves
    // the flags clear and no data, other modes own everything. From a source: a new class
    // (mode 2) owns everything, a duplicate (mode 4) what the source owns, other copies
    // inherit everything.
    MatCarrierSelection(Node& owner, const MatCarrierSelection* source, int mode);
    MatCarrierSelection(const MatCarrierSelection&) = delete;
    MatCarrierSelection& operator=(const MatCarrierSelection&) = delete;
    ~MatCarrierSelection();

    Node& owner() const { return owner_; }
    std::uint8_t kind() const { return kind_; }
    bool blocking() const { return blocking_; }
    bool accepted() const { return accepted_; }
    std::uint8_t localFlags() const { return local_; }
    BehaviorData* data() const { return data_; }
    SelectionStrategy* iterator() const { return iterator_.get(); }

    // Default data of the current kind's class.
    std::unique_ptr<BehaviorData> createData() const;
    // The kind becomes this node's own, with new data when the data class changes and a
    // copy of shared data when it does not.
    void setKind(std::uint8_t kind);
    void setBlocking(bool blocking);
    // The data becomes this node's own (a copy of shared data) and is handed out to change.
    BehaviorData& ownData();
    // Takes over from the origin what is not set locally.
    void inheritFrom(const MatCarrierSelection& origin);

    // Keyword text: the settings as one block under the owner's key, the rule's data only
    // while owned. Reading fills settings made for reading (mode 3); a data line of a class
    // other than the kind's is skipped with the reader's note, and a keyword that neither the
    // settings nor the iterator know ends the block with a console line. Saved waiting units
    // stay numbers until relocate; afterLoad shares the data of the nearest ancestor that owns
    // it and runs the data's own steps.
    void writeTo(ObjFileWriter& writer, const char* key) const;
    void readFrom(ObjFileReader& reader);
    void relocate();
    void afterLoad(int phase);

    // Replaces the iterator after a change of kind, data or blocking; kinds without a rule
    // here have none.
    void rebuildIterator();
    // rebuildIterator, then a random rule's stream is seeded for the owner.
    void settingsChanged();
    // At the start of a run: a new choice, the iterator at its start, the stream reseeded.
    void simReset(EventCtl& controller);
    // A random rule's stream returns to its initial state.
    void resetStream() { seedStream(nullptr); }
    // The stream a random rule draws from; null for other rules.
    RandomStream* randomStream() const;

    // A new choice for `routedUnit`: a connector, or none now. A kind without a rule chooses
    // none and says so on the console once a run.
    NwArc* chooseSuccessor();
    // The connector that every new choice of a cyclic rule that waits for its one successor
    // takes; null for other rules and more successors. The cyclic iterator is the rule of
    // that kind alone: one that skips refusing successors wraps it.
    NwArc* soleCyclicChoice() const {
        return iterator_ && iterator_->isCyclic() && iterator_->size() == 1 ? successors_->at(0)
                                                                            : nullptr;
    }
    // The new choice of the connector soleCyclicChoice answered, leaving the settings and the
    // rule as chooseSuccessor does, for a connector that leads to no interface.
    void takeSoleCyclicChoice() {
        acceptingConnector = nullptr;
        static_cast<CyclicIterator&>(*iterator_).nextOfOne();
        accepted_ = false;
    }
    // The standing choice resolved through interfaces, and unresolved.
    NwArc* currentSuccessor();
    NwArc* currentArc();
    // The successor connector for `routedUnit` as a station asks: a new choice once the last
    // was taken, else the standing one. A standing choice of an interface with nothing behind
    // it is chosen anew: a rule that waits for its choice would keep the unit there for ever,
    // with nobody to wake it.
    NwArc* askSuccessor();
    // The unit has left the owner for the successor node.
    void unitLeftTo(MatToken& unit, const Node* successor);
    // The same on an interface's settings: whether the unit reached the successor through
    // them.
    bool leadsTo(MatToken& unit, const Node* successor);
    // Whether the successor behind the connector takes `routedUnit` now.
    static bool successorAccepts(NwArc* arc);
    bool canChooseAhead() const;
    std::size_t memUsage() const;

    // The events of the exit-strategy page: -3 fills it, -2 applies it against the origin's
    // settings and hands the result down, 252 (the list button) opens the temporary table of
    // the values behind it, 6 (the type box) gives the open attribute table's value column the
    // chosen type, -4 (closing) drops the temporary tables.
    enum DialogEvent : int {
        dialogApply = -2,
        dialogFill = -3,
        dialogClose = -4,
        typeBoxChanged = 6,
        listButton = 252,
    };
    void onDialogEvent(int code, ExitStrategyPage& page);
    // The temporary tables, at most one per purpose, which an apply of the page takes over
    // while the data is the settings' own; null when not open.
    enum class EditTable { weights, percentages, sequence, attributes };
    List* editTable(EditTable purpose) const;

    // The visible member rows: those of the data of other kinds are left out.
    std::unique_ptr<MemberList> memberTable() const;
    // A member of the settings as the owner's member; false when the name is none of them.
    // After a handled write the derived settings follow.
    bool accessMember(MemberAccess& request);
    // Whether a write of "ExitStrategy" may choose the kind: the kinds only files know are not
    // offered, carrying away only by owners that can hand their units to workers.
    bool offersKind(std::uint8_t kind) const;
    // The settings of a node: an interface's own, else its station carrier's; null for none.
    static MatCarrierSelection* settingsOf(NwObj* node);
    // Every derived object's settings take over what they do not set themselves, depth first.
    void propagateToDerivatives();
    // Takes the member values of other settings: with `wholeSettings` their kind (and the
    // data it needs) and blocking, adding to `memberIds` the members that carry that kind's
    // data for the caller to copy next.
    void copyMemberValuesFrom(const MatCarrierSelection& source,
                              std::vector<std::int32_t>& memberIds, bool wholeSettings);
    // The values of the data members of the kind both settings have: an own copy of the other
    // settings' data, and a new iterator over it.
    void takeDataFrom(const MatCarrierSelection& source);
    // Holds a copy of the other iterator, or none.
    void replaceIterator(const SelectionStrategy* other);
    // After reading: settings that no saved state bound to the successors become linear
    // (with linear data of their own unless the owner has an origin) and get their iterator.
    void initDefaultLinear();

private:
    bool ownsData() const { return (local_ & dataOwned) != 0; }
    // The settings of the owner's origin; null for a class without one.
    const MatCarrierSelection* originSettings() const;
    void fillPage(ExitStrategyPage& page) const;
    void applyPage(ExitStrategyPage& page);
    void takeOverEditTables(const ExitStrategyPage& page, const MatCarrierSelection* origin);
    // Carrying away stays: the target and the dwell time from their fields.
    void takeWorkerFields(const ExitStrategyPage& page, const MatCarrierSelection* origin);
    void openEditTable(ExitStrategyPage& page);
    void dropEditTable(EditTable purpose);
    void dropEditTables();
    // A clone just taken becomes wholly this node's own: every attribute setting, or the
    // target and dwell time.
    void makeDataOwn();
    // A station whose units workers carry away holds a transport importer, made from the
    // model's (the origin station's unless given), inheriting from it while the kind is
    // inherited; with any other kind it holds none.
    void fitTransportImporter(const Node* model = nullptr);
    bool readMember(std::int32_t id, MemberAccess& request);
    // `changed` is cleared by a write that leaves the settings as they were, which the derived
    // stations then need not hear of.
    bool writeMember(std::int32_t id, MemberAccess& request, bool& changed);
    // The percentages, weights or sequence from an array value, or from column 1 of a list
    // (the outdated list members), as data of the settings' own.
    void writeValues(const TransientObject& value, TransientObject& result);
    void writeValueList(const TransientObject& value, TransientObject& result);
    // Column 1 of the list: shares read from the last row up, a cell without a number repeating
    // the one below (0 for the last); a sequence as successor numbers from 1.
    void readValueList(const List& list);
    // The values read as the kind stores them: shares and weights as reals, a sequence as
    // successor numbers from 1.
    void storeShares(std::vector<double> values);
    void storeSequence(std::vector<std::int32_t> numbers);
    // The kind's values as a new one-column list, or null for a kind without such values.
    List* valueList() const;
    // Whether the kind routes by shares (percentages or weights) or by a sequence; the shares
    // of such a kind.
    bool holdsShares() const { return kind_ == absRatio || kind_ == random; }
    bool holdsSequence() const { return kind_ == cyclicSequence || kind_ == linearSequence; }
    const std::vector<double>& shares() const;
    BehaviorData& ownAttributeData();
    // Reading: the data line's class must be the one its kind uses; with no kind read yet the
    // line's kind is taken. The data with the line's keyword consumed; null, with the line
    // skipped, when another class holds the data.
    BehaviorData* dataForLine(ObjFileReader& reader, char dataClass, std::uint8_t lineKind,
                              bool kindSeen);
    void writeData(ObjFileWriter& writer) const;
    // After loading: attribute data without a list that no ancestor of the same kind can hand
    // down gets an empty one of its own, with a console line.
    void completeAttributeList();
    void setOwnedData(std::unique_ptr<BehaviorData> data);
    void dropData();
    // The rule of the kind, and the iterator the settings hold: the rule itself while the unit
    // waits for its successor, else a form that passes over successors that cannot take it.
    std::unique_ptr<SelectionStrategy> buildRule() const;
    std::unique_ptr<SelectionStrategy> buildIterator() const;
    void seedStream(EventCtl* controller);
    // The seed number of the owner's random rule.
    std::uint32_t ownerSeed() const;
    // The position of the first successor connector that leads to the node, or -1.
    std::int32_t positionLeadingTo(MatToken& unit, const Node* successor) const;
    // unitLeftTo as the rule's iterator and the interfaces behind it learn of the exit.
    void noteExitByRule(MatToken& unit, const Node* successor);
    void reportNoRule();

    // The station's kept answer of leavesPlainly goes: its kind or its blocking may change.
    void tellStation() const;
    Node& owner_;
    const ArcList* successors_ = nullptr;
    bool accepted_ = true;
    bool blocking_ = true;
    std::uint8_t kind_ = cyclic;
    std::uint8_t local_ = 0;
    // A pass state was read with the settings and is kept by rebuilds until after loading.
    bool passRead_ = false;
    // A kind without a rule said so since the run's reset.
    bool noRuleReported_ = false;
    std::unique_ptr<SelectionStrategy> iterator_;
    BehaviorData* data_ = nullptr;
};
