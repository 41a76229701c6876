// The converter: a short conveyor section with four sides at which other blocks connect,
// sides 0 and 2 on its main line (its length) and 1 and 3 across it. A unit arrives at one
// side and leaves at another, which the exit strategy chooses; when its way changes between
// the main line and the cross direction, the converter first changes its level and turns the
// unit. The node decides which unit may enter, where it goes and whether the converter has to
// change its level first; its element moves and turns the units.
#pragma once

#include "KorvantCore/blocks/AttributeEditTable.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/units/UnitLink.h"
#include "KorvantCore/util/ResMessage.h"

#include <array>
#include <cstdint>
#include <memory>

class ConverterPage;
class ConverterPages;
class ConverterStatisticsPage;
class MUAttributeList;
class MatCarrier;
class NwArc;
class PathVar;
class PE_ConverterLine;
class Table;
class TransientObject;

class KORVANT_CORE_API NwConverter : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ClassFactory::Registration factory;

    enum Strategy : std::int32_t {
        oppositeSide = 1,
        byAttribute = 2,
        byName = 3,
        byMethod = 4,
        defaultExit = 5,
        feedIn = 6,
    };
    static constexpr int sideCount = 4;
    static constexpr std::uint32_t tooManyConnectionsMessage = 8931;
    static constexpr std::uint32_t invalidConnectorMessage = 8511;
    static constexpr std::uint32_t invalidExitMessage = 8515;
    static constexpr std::uint32_t sideNotConnectedMessage = 9585;
    static constexpr std::uint32_t unitTooLargeMessage = 9587;
    static constexpr std::uint32_t feedInPredecessorMessage = 9638;
    static constexpr std::uint32_t notForClassesMessage = 8713;
    static constexpr std::uint32_t noEnteringUnitMessage = 9584;
    static constexpr std::uint32_t notEmptyMessage = 9586;
    // 8583 "The % '%' specified in the object '%' does not exist.", with 8191 "destination
    // control".
    static constexpr std::uint32_t missingMethodMessage = 8583;
    static constexpr std::uint32_t destinationControlText = 8191;
    static constexpr std::int32_t stringAttributeType = 4;

    // With a template, a copy in the mode; without one, a fresh converter of capacity 1 with
    // strategy 5 and default exit 0 (mode 3: an empty shell for the reader).
    NwConverter(NwConverter* templateObject, int mode);
    ~NwConverter() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "NwConverter {", the curve's keys, the converter's, the node's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Without an origin the converter owns its settings.
    void afterLoad(int phase) override;

    void resetLinks() override;
    bool usesExitStrategy() const override { return false; }

    // Sides
    // The side a connector's end designates at this converter by its flip and vertical bits;
    // -1 for a connector that neither leaves nor enters it.
    int sideDesignatedBy(const NwArc& arc) const;
    // The side at which the connector is attached; -1 for none.
    int sideOfConnector(const NwArc* arc) const;
    NwArc* connectorAt(int side) const {
        return side >= 0 && side < sideCount ? sides_[side] : nullptr;
    }
    // The side of the connector, or without one of the connector to the node the unit stands
    // on; -1 for none.
    int entranceSideOf(const NwArc* arc, MatToken* unit) const;
    // The side of a unit, or of a flow control, waiting to enter; -1 for none.
    int sideOfWaiting(TolvaneObject& waiting) const;
    // The node behind the side's connector; null when none.
    Node* nodeAt(int side) const;
    // The node a unit leaving by the side reaches, frame interfaces passed: the real successor
    // where the converter is the connector's source, else the real predecessor; null when none
    // lies behind them for now.
    Node* nodeReachedAt(int side, MatToken& unit) const;
    // A node lies behind the side's connector, frame interfaces passed as by nodeReachedAt.
    // Whom the way through them is reserved for does not matter: the unit waits for it at the
    // converter's end.
    bool isConnectedAt(int side) const;
    // The connectors attached to the converter other than this one.
    int connectorsBesides(const NwArc* arc) const;
    // Where the side's connectors meet the converter in the frame: about the converting point,
    // in the frame of the curve's first segment; none with fewer than two curve points.
    std::optional<Pair> sidePosition(int side) const;
    // Ends 1 and 2 are sides 2 and 0, ends 3 and 4 sides 3 and 1; without a laid-out side the
    // line's ends.
    std::optional<Pair> endPosition(int end) const override;
    // The side whose position is nearest to the frame point, side 0 before 2 before 1 before 3
    // at equal distance; -1 with no side laid out.
    int nearestSide(std::int32_t x, std::int32_t y) const;
    // The nearest side; without laid-out sides, as any node.
    int sideOfPoint(Pair point) const override;
    std::optional<Pair> nearestSidePoint(std::int32_t x, std::int32_t y) const;
    // Drops the side entries whose connector is no longer attached to the converter.
    void pruneSides();
    // The unit on the converter travels along the main line: before it is turned by its
    // entrance, after by its exit; an empty converter counts as along.
    bool carriesAlongMainLine() const;
    bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal) override;
    bool checkNewPredecessorArc(NwArc* arc, Refusal& refusal) override;
    void successorArcAttached(NwArc* arc) override;
    void predecessorArcAttached(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;

    // The exit strategy
    std::int32_t strategy() const { return strategy_; }
    std::int32_t defaultExitSide() const { return defaultExit_; }
    // Rows of attribute name, value and exit side for strategy 2; of unit name and exit side
    // for strategy 3. Null in an empty shell until it is read.
    const MUAttributeList* attributeList() const { return attributes_.get(); }
    std::int32_t attributeType() const { return attributeType_; }
    double feedInGap() const { return gap_; }
    // The method that chooses the exit under strategy 4; null or void for none.
    const PathVar* strategyControl() const { return strategyCtrl_; }
    // The exit the strategy gives a unit entering at the side.
    int chooseExit(MatToken& unit, int entrance) const;
    // Strategy 6: the main-line predecessor is a conveyor at least as long as the gap and, with
    // `checkSpace`, that much is free at its exit end; 9638 with `report` when it is no such
    // conveyor.
    bool feedInGapFree(bool report, bool checkSpace) const;
    // The strategy's name in the method language.
    static const char* strategyName(std::int32_t strategy);

    // The run state the element reads
    int currentEntrance() const { return currentEntrance_; }
    int currentExit() const { return currentExit_; }
    int waitingEntrance() const { return waitingEntrance_; }
    int waitingExit() const { return waitingExit_; }
    // Null once the unit is deleted.
    MatToken* waitingUnit() const;
    void forgetWaitingUnit();
    // The unit blocked at the side is the one the converter lets in next; its exit is chosen
    // when it tries to enter.
    void awaitUnit(MatToken& unit, int entrance);
    // The waiting unit's exit: the one chosen, else the one its try will choose; -1 while a
    // method is to give it, or with no unit waiting.
    int exitOfWaitingUnit() const;
    // The waiting unit is held until a method sets its exit.
    bool awaitsExit() const { return owns(exitToBeSet) && waitingExit_ < 0; }
    // With a unit on the converter only one travelling the same axis follows; with
    // `feedInCheck`, under the feed-in strategy a unit from a cross side has the lowered
    // converter rise for it only while the main line leaves the gap free.
    bool mayWaitingUnitEnter(bool feedInCheck) const;
    // A unit may enter at the side now; it becomes the waiting unit until it does.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    // The node behind the current exit, frame interfaces passed.
    Node* routedSuccessor(MatToken& unit) override;
    // The target of the current exit's connector, where that leaves the converter.
    BaseNode* assignedExitNode(MatToken& unit) override;
    // The frame interface behind the exit connectors that led the unit to the successor records
    // it and wakes what waits for it. A unit that left by side 2 or 3 travelled against the
    // converter's axis: into a station that is no conveyor it turns round to face the way it
    // went, while a conveyor turns it round itself as it takes it.
    void noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) override;
    // The exit of the waiting unit, as a method sets it: the unit moves on at once, or after
    // the converter changed its level. 0 or the refusal's message number.
    std::uint32_t setExitForWaitingUnit(std::int32_t side);

    // Raises or lowers the empty converter, moving without a unit; 0 or the refusal's message.
    std::uint32_t setLevel(bool up);

    // The way the converter shows that it conveys, as the 2D view draws it: a line across it
    // at a fraction of its length, or along it at a fraction of its width; along its middle is
    // the default, no line.
    struct TransferState {
        bool across = false;
        double position = 0.5;
        bool operator==(const TransferState&) const = default;
    };
    const TransferState& transferState() const { return transfer_; }
    // The frame repaints the converter when the state changes.
    void showTransferState(bool across, double position);
    void showDefaultTransferState() { showTransferState(false, 0.5); }
    // Raised, the converter conveys across, at the converting point along its length; lowered,
    // along, at the converting point across its width.
    void showTransferStateOfLevel();

    // Moving statistics: a move begins, and the open one ends.
    void beginMovingPeriod(bool empty, double now);
    void closeMovingPeriod(double now);
    double emptyMovingTime() const { return emptyMovingTime_; }
    double occupiedMovingTime() const { return occupiedMovingTime_; }

    // The dialog: its page filled (-3) and applied (-2), the controls shown for a strategy
    // picked (4), the attribute list's table opened (5), its value column typed (6) and made
    // read-only while the list is inherited (7), and the table dropped when the dialog closes
    // (-4).
    enum DialogEvent : int {
        dialogClose = -4,
        dialogFill = -3,
        dialogApply = -2,
        strategyPicked = 4,
        listButton = 5,
        attributeTypePicked = 6,
        listInheritChanged = 7,
    };
    void onDialogEvent(int code, ConverterPages& pages);
    // The table in which the attribute list is edited; null while none is open.
    Table* findEditorTable() const { return editTable_.table(); }
    void deleteEditorTable() { editTable_.drop(); }
    // Opens the list's table laid out for the strategy and attribute type, built anew when none
    // fits; read-only when asked for.
    void openAttributeTable(std::int32_t chosen, std::int32_t type, bool readOnly);

    void simReset(EventCtl& controller) override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void propagateToDerivatives() override;
    // From another converter: its attribute list as an own copy unless the two are equal. Along
    // the origins below the source: an inherited list becomes an own copy of the nearest origin
    // that owns one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

protected:
    // The transfer state over the band, of the level while a unit is on the converter; then
    // the units.
    void refreshUnitAnimation(const DrawRecord& record) override;

private:
    enum OwnValue : std::uint8_t {
        exitToBeSet = 0x01,
        ownGap = 0x02,
        ownAttributeList = 0x04,
        ownAttributeType = 0x08,
        ownDefaultExit = 0x10,
        ownStrategyCtrl = 0x20,
        ownStrategy = 0x40,
    };
    static constexpr std::uint8_t ownSettings = ownGap | ownAttributeList | ownAttributeType |
                                                ownDefaultExit | ownStrategyCtrl | ownStrategy;
    struct LoadState {
        std::array<std::int64_t, sideCount> sides{-1, -1, -1, -1};
        std::int64_t waitingUnit = -1;
    };

    PE_ConverterLine* element() const;
    // The side of the connector joining the converter to the node, through the nodes between.
    int sideTowards(BaseNode* node) const;
    bool owns(OwnValue value) const { return (flags_ & value) != 0; }
    void setOwn(OwnValue value, bool on) { flags_ = on ? flags_ | value : flags_ & ~value; }
    // The unit fits the converter when it turns from the entrance's axis to the exit's.
    bool unitFits(MatToken& unit, int entrance, int exit) const;
    ResMessage feedInMessage() const;
    bool refuseWith(std::uint32_t message, const std::string& first,
                    const std::string& second) const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // A key of the converter's own; a damaged value is not taken and sets `damaged`.
    bool readConverterKey(ObjFileReader& reader, const char* keyword, bool& damaged);
    // The attribute-list methods: 2 columns for strategy 3, else 3.
    void exchangeAttributeList(bool take, MemberAccess& request);
    // A moving time or its portion of the statistics period, the open move counted to now;
    // 8749 while the station gathers no statistics.
    void readMovingStatistics(std::int32_t id, TransientObject& result) const;
    struct MovingTotals {
        double empty = 0;
        double loaded = 0;
        double period = 0;
        double portion(double time) const { return period > 0 ? time / period : 0; }
    };
    MovingTotals movingTotals(const MatCarrier& station) const;
    void fillDialog(ConverterPage& page, ConverterStatisticsPage* statistics);
    // In this order: the strategy, the strategy control, for strategy 2 the attribute type, for
    // 2 and 3 the attribute list (from an open table), for 2, 3 and 5 the default exit, for 6
    // the gap (a negative one taken as 0). A field whose own state is clear takes the origin's
    // value.
    void applyDialog(const ConverterPage& page);
    void showForStrategy(ConverterPage& page) const;
    // An open table whose columns do not suit the strategy goes.
    void fitEditorTable(std::int32_t chosen);
    AttributeEditTable::Layout listLayout(std::int32_t chosen, std::int32_t type) const;
    void setWaitingUnit(MatToken* unit);
    // A waiting unit that was deleted, or stands at the converter's entrance no longer, waits
    // no more.
    void forgetUnitGoneElsewhere();
    void turnRoundOffTheAxis(MatToken& unit) const;
    void freeOwnControl();
    // Strategy 4 with a method: the method sets a waiting unit's exit.
    bool asksControlForExit() const;
    // Strategy 4: the control is queued with the entrance to set the unit's exit; false and
    // 8583 when its path names no method.
    bool queueStrategyControl(MatToken& unit, int entrance);

    UnitLink waitingUnit_;
    std::array<NwArc*, sideCount> sides_{};
    double emptyMovingBegin_ = -1;
    double emptyMovingTime_ = 0;
    double occupiedMovingBegin_ = -1;
    double occupiedMovingTime_ = 0;
    double gap_ = 0;
    std::int32_t defaultExit_ = 0;
    std::int32_t waitingEntrance_ = -1;
    std::int32_t waitingExit_ = -1;
    std::int32_t currentEntrance_ = -1;
    std::int32_t currentExit_ = -1;
    std::int32_t strategy_ = defaultExit;
    TransferState transfer_;
    std::uint8_t flags_ = ownSettings;
    std::unique_ptr<LoadState> load_;
    // Shared with the origin until the converter owns it.
    std::shared_ptr<MUAttributeList> attributes_;
    std::int32_t attributeType_ = stringAttributeType;
    // Owned while ownStrategyCtrl is set, else the origin's; null for none.
    PathVar* strategyCtrl_ = nullptr;
    // The attribute list's copy open in a table editor while the dialog is open.
    AttributeEditTable editTable_;
};
