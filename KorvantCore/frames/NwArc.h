// A connector: it joins a source node to a target node of a frame and gives the direction in
// which units pass. Its logical ends may be frame interfaces; the walks to the real node behind
// an interface mark each connector they pass, so that interfaces joined in a loop end the walk
// instead of recursing for ever. Corner points, colour and width are either the connector's own
// or shared with its origin; only own values are saved.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseNode;
class CDragDropData;
class DeviceContext;
class FrameView;
class Interface;
class MemberAccess;
class Network;
class NwCycle;
class ObjLink;
struct NwArcParam;
class TransientObject;
struct XQHRuntimeClass;

class KORVANT_CORE_API NwArc : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    enum Flag : std::uint8_t {
        flipPred = 0x01,
        flipSucc = 0x02,
        predVertical = 0x04,
        succVertical = 0x08,
        ownCornerPoints = 0x10,
        ownColor = 0x20,
        ownWidth = 0x40,
        ownAll = 0x70,
    };

    // The corners of the polyline between the two ends, in frame pixels, from the source on.
    using CornerPoints = std::vector<Pair>;

    // The pen width is kept in this range; a negative width hides the connector.
    static constexpr std::int32_t minWidth = -1;
    static constexpr std::int32_t maxWidth = 100;
    // The frame's view option that shows connectors.
    static constexpr std::uint32_t showConnectorsOption = 0x80;
    // Files before this packed version stored colours 0 to 6 as indexes of a fixed palette.
    static constexpr int firstColorValueVersion = 0x805F7;

    // Copies the ends of `from`; the copy is in no node's list yet. A new class (mode 2) owns
    // every value, a duplicate (mode 4) the values `from` owns, other copies share them.
    NwArc(NwArc* from, int mode);
    // Leaves the lists of both nodes.
    ~NwArc() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    NwObj* cloneObject(int mode) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The "arc" block: the icon part, the ends by object number, the end flags and the own
    // corner points, colour and width.
    bool writeTo(ObjFileWriter& writer) override;
    // Reads the block up to its closing brace; the ends stay object numbers until relocation.
    int readFrom(ObjFileReader& reader) override;
    // Nothing lies in a connector.
    bool canBeLocation(const NwObj&) const override { return false; }
    // Read numbers become the nodes loaded under them; after copying, ends copied along become
    // their copies. A number of no node leaves the end unset.
    void relocate() override;
    // Forgets the four ends and the location.
    void resetLinks() override;
    // Phase 0 repairs the ends against the nodes' lists; phase 1 deletes a connector that lacks
    // an end or duplicates another (classes are left alone). A deleted connector is freed before
    // the call returns.
    void afterLoad(int phase) override;
    bool takesClassPosition() const override { return false; }
    // Only a connector takes a connector's place (8276); then the object model's check.
    bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) override;
    // Colour, width and corner points pass to the derived connectors that do not own them.
    void propagateToDerivatives() override;
    // After the object's drag-and-drop control: one class of the class library (no interface)
    // that may stand between the connector's real ends, a frame class at an entrance and an
    // exit of its own, is inserted into the connection: its new object stands at the point,
    // this connector ends at it (at its entrance) and a copy of this connector leads on from
    // it (from its exit) to the old target, taking this connector's place in the target's
    // list and the corners after the segment the point lies on. With `hint`, only "Adds the
    // object" (8242) is told.
    bool onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) override;
    // Without an origin the connector owns its corner points, colour and width, as one read
    // from a file does.
    void becomeIndependent() override;
    // The controls of the visible ends learn that the connector goes; then it is marked.
    void prepareDelete(TolvaneObject* root) override;
    // Tells the source and the target that the connector goes, while they still list it; then
    // frees it.
    void destroyNow() override;

    // Sets the logical ends; the drawn ends are the same nodes.
    void setEnds(BaseNode* source, BaseNode* target);
    // The nodes at whose icons the line starts and ends: a frame whose interface is an end.
    void setDrawnEnds(BaseNode* source, BaseNode* target);
    // One end, logical and drawn, moves; the other stays. The lists are the nodes' to change.
    void setSource(BaseNode* logical, BaseNode* drawn);
    void setTarget(BaseNode* logical, BaseNode* drawn);
    // Takes the other connector's place in its nodes' lists and its ends; the other one is left
    // without ends. Own corner points are copied.
    void takeOverConnections(NwArc& other);
    // The Connect Controls of the visible source and target, in that order.
    void notifyConnectControls(bool connected);
    // Enters the connector into its source's successor list and its target's predecessor list,
    // where it is missing.
    void attachToNodes();
    // Every end (logical or drawn) at the old node is at the new one; the lists are the
    // nodes' to change.
    void replaceNode(const BaseNode* old, BaseNode* node);
    // Forgets both ends without touching the nodes' lists.
    void detachEnds();

    // The cycles to refresh once connections changed, watched: one deleted meanwhile reads
    // null. A cycle may be listed twice; a node's cycle goes in once.
    static std::vector<ObjLink*>& pendingCycles();
    static void registerCycle(NwCycle& cycle);
    static void registerNodeCycle(const BaseNode& node);

    BaseNode* predNode() const { return predNode_; }
    BaseNode* succNode() const { return succNode_; }
    BaseNode* drawPredNode() const { return drawPredNode_; }
    BaseNode* drawSuccNode() const { return drawSuccNode_; }
    std::uint8_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    void setEndFlag(Flag flag, bool on);
    bool visiting() const { return visiting_ != 0; }
    // Nodes mark the connector while a lookup of theirs passes through it.
    void setVisiting(bool on) { visiting_ = on ? 1 : 0; }

    std::uint32_t color() const { return color_; }
    std::int32_t width() const { return width_; }
    // Null while the line is straight.
    const CornerPoints* cornerPoints() const { return corners_.get(); }
    // The value becomes the connector's own and passes to the derived connectors.
    void setColor(std::uint32_t color);
    // Kept within minWidth..maxWidth.
    void setWidth(std::int32_t width);
    // No points make the line straight.
    void setCornerPoints(CornerPoints points);
    // The corner, made own with the others, goes to the point.
    void moveCorner(std::size_t corner, Pair to);
    // A derived connector with corners of its own shares its origin's again; false when it has
    // no origin or no corners of its own.
    bool takeInheritedCorners();

    // The polyline's rectangle, grown by the pen's reach; empty for a line of no extent.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // The polyline in the connector's colour and width, an arrow head on every segment of a
    // directed connector; nothing when the frame hides connectors or the width is negative.
    void updateDisplay(const DrawRecord& record) override;
    // Hit closer to one of the segments than half the width and 3 pixels, while the frame
    // shows connectors and the connector is not hidden by a negative width.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    // One segment; one shorter than the square root of 5 draws nothing.
    static void drawConnectorSegment(DeviceContext& dc, std::int32_t width, Pair from, Pair to,
                                     bool arrow);
    // The corners, made own, move to the frame's axes origin plus their distance from it
    // divided by the factor.
    void rescale(double factor) override;
    // The corners, made own, move by the distance; the ends follow their nodes.
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    enum class End : std::uint8_t { source, target };
    // After the node at the end moved from `old` to `now`: the corner next to that end follows
    // it along its segment, so that a route of horizontal and vertical segments stays so; other
    // routes keep their corners.
    void followMovedEnd(Pair old, Pair now, End end);
    // The point next to the end along the line: the nearest corner, or the other end.
    Pair pointBefore(End end) const;
    // Dragging the target end (the source end): a line from the point before it follows the
    // mouse over the window until the release or Escape.
    void dragSuccEnd(Network& frame, const FrameView& window, Pair press);
    void dragPredEnd(Network& frame, const FrameView& window, Pair press);
    // The dragged end released at the point: it moves to the node there (a frame's interface
    // for a frame) when the rules allow the connection; elsewhere nothing changes.
    void dropEndAt(End end, Network& frame, Pair point);
    // Where the line leaves its drawn source and enters its drawn target.
    Pair startPoint() const;
    Pair endPoint() const;
    // The line as vector graphics of the frame it lies in, one line element a piece in the
    // colour, layer and width: from a converter's or turntable's transfer point at either end,
    // through the corners.
    void appendLineGraphics(std::uint32_t color, std::int32_t layer, std::int32_t width) const;

    // The source, or through an interface the real predecessor of the interface's first
    // predecessor connector; none through an interface without one or in a loop.
    BaseNode* getRealPredecessor();
    // The target, or through an interface the real successor of its only successor connector.
    // An interface with several exits needs its exit strategy to choose; without one it answers
    // none, as it does in a loop.
    BaseNode* getRealSuccessor(NwObj* unit);
    // The target, or through an interface the first real node behind its exit connectors in
    // their order: whether something lies behind, asked of no exit strategy and for no unit,
    // so a way reserved for another object counts too. None in a loop.
    BaseNode* firstRealSuccessor();
    // The connector that leads to the real target: this one unless the target is an interface,
    // which chooses one of its exit connectors; none in a loop.
    NwArc* resolveTarget(NwObj* unit);
    // The connector that ends at the node, on the way from this one through interfaces: this
    // one, or behind an interface its exit strategy's standing choice, else the first of its
    // exit connectors that reaches the node. Asks no strategy for a choice and no unit for
    // leave, so asking moves nothing on; none without such a way or in a loop.
    NwArc* endTowards(const BaseNode* node);
    // The connector that starts at the node, on the way back from this one through interfaces:
    // this one, or before an interface the first of its entry connectors whose way back starts
    // there; none without such a way or in a loop.
    NwArc* startFrom(const BaseNode* node);
    // The node a vehicle on a lane reaches over the connector towards its target (its source),
    // frame interfaces looked through, and for a two-lane track there the lane it comes onto in
    // `outLaneB`: the same lane where the connector's ends are flipped alike, else the other.
    // A node with one lane is reached towards the target only by a vehicle that does not
    // reverse, towards the source only by one that does; none in a loop.
    BaseNode* laneTowardsTarget(bool laneB, bool reversing, bool& outLaneB);
    BaseNode* laneTowardsSource(bool laneB, bool reversing, bool& outLaneB);
    // Whether units pass in one direction only: not along footpaths, to workplaces and worker
    // pools, or between two-lane tracks and crossings.
    bool isDirected() const;
    // 3D: the record that tells the engine about the connector. An end follows the approach of
    // the line unless it is missing or lies on a node's curve.
    void fillArcParam(NwArcParam& param) const;
    static bool endFollowsApproach(const BaseNode* node);
    // The 3D counterpart takes the connector's present ends; without one the engine makes it
    // when the frame, both drawn ends and the origin, if any, have theirs. Nothing while no model
    // has its 3D side started.
    void update3D();
    // The real predecessors: the source, or what lies behind an interface source.
    void collectRealPreds(std::vector<BaseNode*>& list);
    // The real successors, through interfaces in the order of their exit connectors; with
    // `skipDeleted` deleted connectors and targets count for nothing.
    void collectRealSuccs(std::vector<BaseNode*>& list, bool skipDeleted);
    // The frame's interface, searched from the last child, whose successor list (on the
    // successor side) or predecessor list holds the connector; null when none.
    static BaseNode* findInterfaceHolding(NwObj* frame, const NwArc* arc, bool successorSide);

    // Connection rules
    // Whether a connector may start at the object: a node that is no unit, drain or the like,
    // and an interface unless it is an exit.
    static bool canStartConnector(const NwObj* node);
    // Whether a connector may join the source to the target by their classes; a frame at an end
    // leaves the decision to its interfaces, and an interface stands for what lies behind it.
    static bool canConnect(NwObj* source, NwObj* target);
    // The interface of the frame at which a connector of the class (null: any) meets the frame:
    // an exit, or an entrance, or an undecided one that then takes the kind. With the class at
    // the other end given, interfaces leading to incompatible classes are passed over; one that
    // takes only another connector class is hidden, one that takes only this class is chosen
    // while it has room. Null when none fits (8254) or all are full (8931); with `report` the
    // reason is shown. Several left are the user's to choose from with `report` (null when
    // cancelled or without windows), else null.
    static Interface* chooseFrameInterface(Network& frame, const NwObj* connectorClass,
                                           bool wantExit, const XQHRuntimeClass* otherClass,
                                           bool report);
    // The class a connector from the source carries on from: the source's own, for an
    // interface the class of its last predecessor inside that has one (null for none).
    static const XQHRuntimeClass* sourceClassBehind(BaseNode* source);

    enum CreateFlag : std::uint32_t {
        refuseDuplicates = 0x01,
        createFlipPred = 0x02,
        createFlipSucc = 0x04,
        createPredVertical = 0x08,
        createSuccVertical = 0x10,
    };
    // A new connector copied from the connector class (null: the class library's connector),
    // drawn from the source to the target and joining their interfaces where an end lies at a
    // frame; the caller inserts it into the frame. Null when the rules, a duplicate, a full or
    // wrong interface or the nodes refuse it; the interfaces are then left as they were, and a
    // refusal by the nodes or a failed copy is put into the sink, or shown with `report`.
    static NwArc* createConnector(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                                  Interface* targetInterface, std::uint32_t flags,
                                  NwObj* connectorClass, int mode, TransientObject* sink,
                                  bool report);
    // A connector made as createConnector makes it (in derive mode, reporting nothing), taken
    // into the frame the source stands in and shown in 3D; null when it is refused or the
    // source stands in no frame.
    static NwArc* createInFrame(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                                Interface* targetInterface, std::uint32_t flags,
                                NwObj* connectorClass);
    // Drawing click by click (kind 122 with the frame in `created`): the connector class starts
    // a copy of itself at the node clicked; the copy takes the further clicks, and kind 150
    // cancels it; the mouse's moves meanwhile (kind 7) pull a line from its last point. A
    // selected connector takes its origin's corners back on kind 134. Other kinds
    // as an icon's.
    void executeCommand(ObjCommand& command) override;
    // The connector being drawn in the frame's window, as far as it is laid, and the line from
    // its last point to where the mouse was last; nothing while none is drawn there.
    static void paintDrawingOver(const Network& frame, DeviceContext& dc);
    // Both nodes check the connector that is in their lists: true when they accept it. A refused
    // connector is destroyed when asked, its reason (or 8511) put into the sink or shown.
    bool attachAndValidate(TransientObject* sink, bool deleteOnRefusal, bool report);
    // Re-attaching one end
    // Moves the target end to the node (a frame's interface, drawn at the frame, or the node
    // drawn at itself) with new end flags, listed at the 1-based entry number (-1 appends).
    // Both nodes check the connector again; refused, the old end is restored exactly. True
    // when the connector was re-attached.
    bool reconnectSucc(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                       std::int32_t index);
    // The same for the source end, listed at the exit number.
    bool reconnectPred(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                       std::int32_t index);
    // The same change in the connectors derived from this one, at the objects of their frames
    // derived from the nodes; an interface there takes the kind the end needs. A derived
    // connector that cannot follow is deleted.
    void reconnectSuccInDerived(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                                std::int32_t index);
    void reconnectPredInDerived(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                                std::int32_t index);
    // The target lists the connector at the 0-based position among its predecessors; the
    // derived connectors follow.
    void moveToEntryIndex(std::int32_t position);

    // Whether the connector ends at the node, or reaches it through the interfaces at its end
    // without passing the excluded connector; connectors joined in a loop end the walk.
    bool leadsTo(const BaseNode* node, const NwArc* excluded);

    static std::int64_t liveConnectorCount() { return liveConnectorCount_; }
    // The colour that a colour of a file before firstColorValueVersion stands for.
    static std::uint32_t colorOfOldFile(std::uint32_t stored, int packedVersion);

private:
    void startDrawing(ObjCommand& command);
    void continueDrawing(ObjCommand& command);
    // A corner at the point: with `alignWithPrevious` on the line across or along from the
    // corner before (or the start point), else on the grid while the frame shows it.
    void addCorner(Network& frame, std::int32_t x, std::int32_t y, bool alignWithPrevious);
    // The last corner moves along its segment until the last segment is straight across or
    // along to the end point.
    void lineUpLastCorner();
    // The drawing state goes, the parked controller and the arrow come back.
    void endDrawing();
    // The node the connection rules see at the source of the connector being drawn: leaving a
    // frame child, what lies behind its exit, or the frame.
    BaseNode* ruleSource() const;
    // The mouse moved while the connector is drawn: the line follows, and the pointer tells
    // whether the node under it may be the target.
    void followMouse(Network& frame, const ObjCommand& command);
    // The nodes check the connector, then the frame takes it in; refused, it goes.
    void finishDrawing(Network& frame);
    void cancelDrawing();
    // A drag that begins near a corner moves it; near an end it drags the end of the selected
    // connector there that leads to an unselected node; elsewhere it does nothing.
    void beginPointDrag(const ObjCommand& command);
    // The first selected connector at the node, reaching an unselected node at its other end,
    // has that end dragged; a two-way node also offers its connectors of the other direction.
    static bool dragEndAtNode(BaseNode& node, End nodeSide, Network& frame, const FrameView& window,
                              Pair press);
    // The nearest object up the origin chain that is a class; null when none.
    const NwObj* connectorClass() const;

    // End numbers read from the file, until relocation: source, target, drawn source, drawn
    // target; 0 for an end the file did not name.
    struct PendingEnds {
        std::uint32_t numbers[4] = {0, 0, 0, 0};
    };

    static bool isInterface(const BaseNode* node);
    // The node a user sees at an end: the node, or the frame an interface end is drawn at.
    static BaseNode* visibleEnd(BaseNode* end, BaseNode* drawn);
    void readCornerPoints(ObjFileReader& reader);
    // Phase 0: an end stays when the node lists the connector on the matching side.
    BaseNode* checkedEnd(BaseNode* node, bool source) const;
    // The nearest connector up the origin chain that owns the value; null when none.
    const NwArc* ownerOf(Flag own) const;
    void takeOriginValues();
    void passDrawingToDerivatives();
    // Deletes the connector with a line in the output window; it is freed on return.
    void deleteWithNote(const std::string& line);
    // The end flags that the classes of the nodes at the ends do not allow are dropped.
    void clearEndFlagsNotAllowed();
    bool isDuplicate() const;
    bool accessArcMember(std::int32_t id, MemberAccess& request);
    // The member "connect": a connector of this one's class between two objects.
    void connectMember(MemberAccess& request);
    // A connector of the source already leads to the target (or its interface) with the same
    // end flags, or one of a two-way target leads back with every end flag inverted.
    static bool isDuplicateRequest(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                                   Interface* targetInterface, std::uint32_t flags);

    bool reattachEnd(End end, BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                     std::int32_t index);
    void reattachInDerived(End end, BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                           std::int32_t index);
    // The dropped node goes between this connector and its target: a copy of this connector
    // leads on from it, with the corners after the split index.
    void joinDroppedNode(Network& frame, BaseNode& node, const CornerPoints& corners,
                         std::size_t split, Interface* entranceLike, Interface* exitLike);
    // The Connect Controls of the visible ends that a connector joins, or no longer joins.
    void notifyControlsOf(BaseNode* source, BaseNode* target, bool connected);

    static std::int64_t liveConnectorCount_;

    BaseNode* predNode_ = nullptr;
    BaseNode* succNode_ = nullptr;
    BaseNode* drawPredNode_ = nullptr;
    BaseNode* drawSuccNode_ = nullptr;
    // Shared with the origin unless ownCornerPoints is set.
    std::shared_ptr<CornerPoints> corners_;
    // The connector's rectangle goes to its frame window's pending repaint.
    void invalidate() const;
    std::uint32_t color_ = 0;
    std::int16_t width_ = 0;
    std::uint8_t visiting_ = 0;
    std::uint8_t flags_ = 0;
    std::unique_ptr<PendingEnds> pending_;
};
