// A model object that connectors join to other objects: it keeps the connectors that end at it
// (its predecessors) and those that start at it (its successors), each side in order. The
// position in a list is the connector's entry or exit number, counted from 1. Most units never
// get a connector, so both lists live in one record made at the first connector; until then
// the node reads one shared empty record.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ArcList.h"
#include "KorvantCore/objects/NwIcon.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NwArc;
class NwCycle;

class KORVANT_CORE_API BaseNode : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    // The template's connectors are noted except for a new class (mode 2); a copied group maps
    // them to the copied connectors when it is relocated. Until then the node lists none, so a
    // copy made alone never holds connectors of another node. In line, as the destructor:
    // every node made and deleted passes here, and units, the nodes made most, have none.
    BaseNode(BaseNode* templateObject, int mode) : NwIcon(templateObject, mode) {
        if (templateObject && mode != modeNewClass && templateObject->holdsConnectorLists())
            keepTemplateArcs(*templateObject);
    }
    // Destroys every predecessor connector, then every successor connector, the last first.
    ~BaseNode() override {
        if (holdsConnectorLists())
            deleteAllConnectors();
    }

    // The corners next to the node of the connectors drawn to and from it follow the move.
    void setPosition(std::int32_t x, std::int32_t y, bool redraw, bool markOwn) override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The icon part, then "pre" and "suc" with the connectors' numbers, the last first.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The connector numbers read become the connectors; numbers of no object are dropped.
    void relocate() override;
    // Empties both lists without touching the connectors, forgets the template's connectors
    // still to be relocated, and the location. In line, as the network object's: a part just
    // made has neither list.
    void resetLinks() override {
        if (arcs_ || pending_) [[unlikely]]
            clearConnectorRecords();
        NwIcon::resetLinks();
    }
    // Removes the connectors that do not end at this node (predecessors) or start at it
    // (successors); they are not destroyed.
    void afterLoad(int phase) override;

    // The real object behind the connector at a 1-based position; none outside 1..count.
    virtual BaseNode* getPredecessor(std::int32_t index);
    virtual BaseNode* getSuccessor(std::int32_t index, NwObj* unit);
    // ">n", n the connector's entry number (0 when absent): the label at a connector's target.
    virtual void predecessorIndexLabel(const NwArc* arc, std::string& out);
    // "n>", n the connector's exit number: the label at a connector's source.
    virtual void successorIndexLabel(const NwArc* arc, std::string& out);
    virtual void addPredecessorArc(NwArc* arc);
    virtual void addSuccessorArc(NwArc* arc);
    // Destroys every connector of both sides.
    virtual void deleteAllConnectors();
    virtual void removePredecessorArc(NwArc* arc);
    virtual void removeSuccessorArc(NwArc* arc);
    // A connector that enters (predecessor) or leaves (successor) the node is about to be
    // destroyed; it is still in the node's list. Nodes that keep data per connector react.
    virtual void predecessorArcRemoved(NwArc*) {}
    virtual void successorArcRemoved(NwArc*) {}
    // Lists the connector at the 0-based position (kept within the list), taking it from its
    // old position when it is listed already.
    virtual void insertPredecessorArc(std::int32_t position, NwArc* arc);
    virtual void insertSuccessorArc(std::int32_t position, NwArc* arc);
    // The node takes the place of another one in all of that node's connectors, which the other
    // node no longer lists; each is attached to this node.
    virtual void connectorsChanged(BaseNode& from);
    // Puts another connector at a 0-based position of a list.
    void replacePredecessorArc(std::int32_t index, NwArc* arc) {
        arcLists().predecessors.set(index, arc);
    }
    void replaceSuccessorArc(std::int32_t index, NwArc* arc) {
        arcLists().successors.set(index, arc);
    }
    // Why a node refuses a new connector: a message number and its text.
    struct Refusal {
        std::uint32_t number = 0;
        std::string text;
    };
    // Asked of the source before a new connector is kept: refuses a second connector between
    // the same real nodes, directly (8986) or through frame interfaces (8828).
    virtual bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal);
    // A node's place goes only to an object that its neighbours accept: its first real
    // successor must follow the object and its first real predecessor lead to it (9279); an
    // interface counts as undecided for the check. With `checkDerived` the objects derived
    // from the node must accept it as well. Then the object model's check.
    bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) override;
    // Asked of the target after the source accepted.
    virtual bool checkNewPredecessorArc(NwArc*, Refusal&) { return true; }
    // The connector has been accepted by both of its nodes.
    virtual void successorArcAttached(NwArc*) {}
    virtual void predecessorArcAttached(NwArc*) {}
    // Lookups through frame interfaces; a plain node has none.
    virtual NwArc* findPredecessorArcFrom(BaseNode* node);
    virtual NwArc* findSuccessorArcTo(BaseNode* node);
    // The connector through which the carrier, or the carrier holding the element, is reached
    // from behind (predecessor) or ahead (successor); none for a plain node.
    virtual NwArc* findPredecessorArcOfCarrier(TolvaneObject* carrierOrElement);
    virtual NwArc* findSuccessorArcOfCarrier(TolvaneObject* carrierOrElement);
    // The cycle whose section holds the node, through its carrier; null for none.
    virtual NwCycle* getCycle() const { return nullptr; }
    // Index 0 appends this node; index n follows predecessor connector n to its source.
    virtual void collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list);

    // 1-based positions, 0 when absent.
    std::int32_t indexOfPredecessorArc(const NwArc* arc) const {
        return predecessors().indexOf(arc);
    }
    std::int32_t indexOfSuccessorArc(const NwArc* arc) const { return successors().indexOf(arc); }
    std::int32_t indexOfPredecessorFrom(BaseNode* node);
    std::int32_t indexOfSuccessorTo(BaseNode* node);
    NwArc* predecessorArcFrom(BaseNode* node);
    NwArc* successorArcTo(BaseNode* node);
    // Where a connector meets the node in its frame, at the entry (end 1) or the exit (any
    // other end): a plain node's position for both; none where the node has no such end.
    virtual std::optional<Pair> endPosition(int end) const;
    // The side of the node a connector drawn to the frame point meets: 2 when the point lies
    // nearer the entry than the exit, else 0; nodes with sides above and below answer 1 and 3
    // for those (bit 0: top or bottom).
    virtual int sideOfPoint(Pair point) const;
    // Where a connector drawn to this node meets it, in the frame's pixels: the node's position
    // unless the node keeps a point of its own for that connector.
    virtual Pair connectorPoint(const NwArc& arc) const;
    // Each side without a connector is joined to an object of the frame whose matching end lies
    // within reach of this node's end there: the entry to an object's exit, the exit to an
    // object's entry, by a connector of the class (null: the library's connector class). How
    // many were made.
    virtual int connectFreeEnds(NwObj* connectorClass);
    // Menu command 34432 lets the user reorder the successor connectors by their targets' names,
    // when the node has any; the others go to the icon.
    bool handleMenuCommand(std::int32_t command) override;
    // The successor connectors in a new order, given as the places (from 1) they had; false,
    // changing nothing, for an order that does not name every place once.
    bool reorderSuccessors(const std::vector<std::int32_t>& order);
    // True unless the node has both a predecessor and a successor connector.
    bool hasFreeConnection() const { return predecessors().empty() || successors().empty(); }
    // Whether the frame counts the node among its unconnected objects: by default while a side
    // has no connector; a node that only ends or only starts the flow needs just one side.
    virtual bool isUnconnected() const { return hasFreeConnection(); }

    const ArcList& predecessors() const { return readArcLists().predecessors; }
    const ArcList& successors() const { return readArcLists().successors; }
    // The node's own successor list, made now when it has none yet: it stays at one address
    // while the node lives, for a reader that keeps a pointer to it across new connectors.
    const ArcList& lastingSuccessors() { return arcLists().successors; }
    // Whether the node has made its connector lists (at its first connector).
    bool holdsConnectorLists() const { return arcs_ != nullptr; }

protected:
    // Connector numbers up to the end of the line, appended to the list read for relocation.
    void readArcLine(ObjFileReader& reader, bool predecessors);

    // Connector numbers read from the file, or the template's connectors, until relocation.
    struct PendingArcs {
        std::vector<std::uint64_t> predecessors;
        std::vector<std::uint64_t> successors;
        std::vector<NwArc*> copiedPredecessors;
        std::vector<NwArc*> copiedSuccessors;
    };

private:
    bool accessNodeMember(std::int32_t id, MemberAccess& request);
    // The neighbour check of checkCanInsert for this node and, with `checkDerived`, for the
    // objects derived from it.
    bool neighboursAccept(NwObj* object, bool checkDerived, TransientObject& error);
    void readArcList(ObjFileReader& reader, std::vector<std::uint64_t>& numbers, bool counted);
    void relocateList(bool predecessor, const std::vector<std::uint64_t>& numbers,
                      const std::vector<NwArc*>& copied);
    // Whether the entry at a 0-based position belongs to the node: a live plain connector,
    // listed there first, whose matching end is this node.
    bool isValidArcAt(const ArcList& list, std::int32_t index, bool predecessor) const;
    std::int32_t indexThroughInterfaces(const ArcList& list, BaseNode* node, bool predecessor);

    struct ArcLists {
        ArcList predecessors;
        ArcList successors;
    };
    const ArcLists& readArcLists() const { return arcs_ ? *arcs_ : noArcLists; }
    // Every change goes through here: the record is made once and kept until the node goes.
    ArcLists& arcLists() {
        if (!arcs_)
            arcs_ = std::make_unique<ArcLists>();
        return *arcs_;
    }

    static const ArcLists noArcLists;
    // A copy's record of its template's connectors, turned to the copied connectors later.
    [[gnu::cold, gnu::noinline]] void keepTemplateArcs(const BaseNode& templateObject);
    // resetLinks for a node that holds connector lists or numbers read.
    [[gnu::cold, gnu::noinline]] void clearConnectorRecords();

    std::unique_ptr<ArcLists> arcs_;
    std::unique_ptr<PendingArcs> pending_;
};
