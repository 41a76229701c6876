/*
 * Implements the line that joins two nodes in a frame, keeping a logical end and a drawn end on
 * both sides, since the line may be drawn to a frame while it logically ends at an interface
 * inside it. Questions about what lies behind an interface are answered by walks that pass from
 * connector to connector, with visiting_ breaking loops. Color, width and corner points are
 * inherited from the origin unless an own flag is set, and setters push new values down to the
 * derivatives. Loading depends on order: readFrom stores object numbers, relocate turns them into
 * nodes, and afterLoad checks the ends, drops unusable or duplicate connectors and fills in
 * inherited values.
 */
#include "KorvantCore/frames/NwArc.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

XQHRuntimeClass NwArc::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwArc",
                                            sizeof(NwArc)};
std::int64_t NwArc::liveConnectorCount_ = 0;

namespace {

constexpr std::uint32_t notReplaceableMessage = 8276;

// Sets a connector's walk mark for the time of a walk through it.
class VisitMark {
public:
    // The destructor clears the mark on every way out of a walk, early returns included. It clears
    // without restoring an older value, so a walk must test visiting_ before it builds a mark; a
    // second mark on the same connector would end the outer one's protection too soon.
    explicit VisitMark(std::uint8_t& mark) : mark_(mark) { mark_ = 1; }
    VisitMark(const VisitMark&) = delete;
    VisitMark& operator=(const VisitMark&) = delete;
    ~VisitMark() { mark_ = 0; }

private:
    std::uint8_t& mark_;
};

namespace NwArcMember {
// An id is shared by the English and the German row of a member, so accessArcMember handles both
// spellings in one case. Only color and width are writable, and only their cases look at the write
// flag.
enum Id : std::int32_t {
    color = 1,
    width = 2,
    pred = 6,
    succ = 7,
    predInterface = 8,
    succInterface = 9,
    predLane = 10,
    succLane = 11,
    connect = 12,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(color, "Color", english, dtInteger).writable(),
    member(color, "Farbe", german, dtInteger).writable(),
    member(width, "Width", english, dtInteger).writable(),
    member(width, "Breite", german, dtInteger).writable(),
    member(pred, "pred", english, dtObject),
    member(pred, "vg", german, dtObject),
    member(succ, "succ", english, dtObject),
    member(succ, "nf", german, dtObject),
    member(predInterface, "PredInterface", english, dtObject),
    member(predInterface, "VgÜbergang", german, dtObject),
    member(succInterface, "SuccInterface", english, dtObject),
    member(succInterface, "NfÜbergang", german, dtObject),
    member(predLane, "predLane", english, dtObject).expert().in(categorySimulation),
    member(predLane, "vgSpur", german, dtObject).expert().in(categorySimulation),
    member(succLane, "succLane", english, dtObject).expert().in(categorySimulation),
    member(succLane, "nfSpur", german, dtObject).expert().in(categorySimulation),
    member(connect, "connect", english, dtObject).method().args({dtAny, dtAny, dtInteger, dtInteger}, -4, 2).help("ObjectStart:any, ObjectEnd:any [, SideOfConverterStart:integer, SideOfConverterEnd:integer]"),
    member(connect, "verbinden", german, dtObject).method().args({dtAny, dtAny, dtInteger, dtInteger}, -4, 2).help("StartObjekt:any, EndeObjekt:any [, SeiteVonStartUmsetzer:integer, SeiteVonEndeUmsetzer:integer]"),
    endOfRows(NwArc::members),
};
// clang-format on
} // namespace NwArcMember

// Icon members that mean nothing for a line: left out of the member list, still reachable.
constinit const char* const arcHiddenNames[] = {
    "CloseCtrl",
    "SchliessenSt",
    "AvailableCtrl",
    "VerfügbarSt",
    "NotAvailableCtrl",
    "NichtVerfügbarSt",
    "setAniPoint",
    "setzeAniPunkt",
    "delAniPoint",
    "löscheAniPunkt",
    "delAniPoints",
    "löscheAniPunkte",
    "linkAniPoint",
    "verbindeAniPunkt",
    "unlinkAniPoint",
    "löseAniPunkt",
    "PauseCtrl",
    "PausierenSt",
    "InitCtrl",
    "InitSt",
    "ZoomX",
    "ZoomY",
    "XPos",
    "YPos",
    "Coordinate3D",
    "Koordinate3D",
    "inheritPosition",
    "erbePosition",
    "inheritSizeAndOrientation",
    "erbeGrößeUndAusrichtung",
    "createIcon",
    "erzeugeBild",
    "deleteMovables",
    "vernichteBEs",
    "initStat",
    "statistics",
    "statistik",
    "getHTMLCode",
    "holeHTMLCode",
    "ConnectCtrl",
    "VerbindenSt",
    "RelabelCtrl",
    "UmetikettierenSt",
    "FailCtrl",
    "StörenSt",
    "MoveInFrameCtrl",
    "ImNetzwerkVerschiebenSt",
    "RotateAroundRefPoint",
    "DreheUmRefPunkt",
    nullptr,
};

namespace NwArcKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // readFrom and writeTo calculate with these ids. The four node keywords index
    // PendingEnds::numbers, so succNode gives 2 - 1 = 1, and the last four index endFlagOfKeyword,
    // so predVertical gives 12 - 10 = 2. Both runs must stay unbroken and in this order.
    predNode = 1,
    succNode,
    drawPredNode,
    drawSuccNode,
    exitNumber,
    entryNumber,
    cornerPoints,
    color,
    width,
    flipPred,
    flipSucc,
    predVertical,
    succVertical,
};

constinit const KeywordRow rows[] = {
    {predNode, "pred_node"},
    {succNode, "succ_node"},
    {drawPredNode, "draw_pred_node"},
    {drawSuccNode, "draw_succ_node"},
    {exitNumber, "exit_no"},
    {entryNumber, "entry_no"},
    {cornerPoints, "arc_coord"},
    {color, "color"},
    {width, "width"},
    {flipPred, "flip_pred"},
    {flipSucc, "flip_succ"},
    {predVertical, "predVertical"},
    {succVertical, "succVertical"},
    {0, nullptr},
};
} // namespace NwArcKeyword

// The end flags in the order of their keywords, flip_pred first.
constexpr NwArc::Flag endFlagOfKeyword[] = {NwArc::flipPred, NwArc::flipSucc, NwArc::predVertical,
                                            NwArc::succVertical};

// The line that names an object in the output window: its path, or its name outside the tree.
std::string objectText(const NwObj* object) {
    if (!object)
        return "";
    return object->getPath().value_or(object->getName());
}

} // namespace

constinit MemberTable NwArc::members("NwArc", NwArcMember::rows, arcHiddenNames);
constinit KeywordTable NwArc::keywords("NwArc", NwArcKeyword::rows);
const ClassFactory::Registration NwArc::factory = {
    "arc", "NwArc", [](int mode) -> NwObj* { return new NwArc(nullptr, mode); }};

// A connector made without a pattern has nothing to inherit from and owns its drawing values,
// except in modeCopy, where the flags stay unset. With a pattern, the end pointers are copied but
// no node's list is touched; attachToNodes does that.
NwArc::NwArc(NwArc* from, int mode) : NwIcon(from, mode) {
    ++liveConnectorCount_;
    if (!from) {
        if (mode != modeCopy)
            flags_ = ownAll;
        return;
    }
    predNode_ = from->predNode_;
    succNode_ = from->succNode_;
    drawPredNode_ = from->drawPredNode_;
    drawSuccNode_ = from->drawSuccNode_;
    color_ = from->color_;
    width_ = from->width_;
    // A new class owns all drawing values, a duplicate owns what its pattern owns, and in other
    // modes everything is inherited. The end flags lie outside ownAll and are carried over in
    // every mode.
    std::uint8_t own = mode == modeNewClass    ? ownAll
                       : mode == modeDuplicate ? from->flags_ & ownAll
                                               : 0;
    flags_ = static_cast<std::uint8_t>((from->flags_ & ~ownAll) | own);
    corners_ = from->corners_;
    // An owner gets its own list. A connector that inherits keeps sharing the pattern's list
    // through the shared pointer.
    if (hasFlag(ownCornerPoints) && corners_)
        corners_ = std::make_shared<CornerPoints>(*corners_);
}

// Both nodes drop the connector from their lists, which would otherwise keep a pointer to a
// destroyed object. Ends cleared earlier by detachEnds or takeOverConnections are skipped.
NwArc::~NwArc() {
    --liveConnectorCount_;
    if (predNode_)
        predNode_->removeSuccessorArc(this);
    if (succNode_)
        succNode_->removePredecessorArc(this);
}

const XQHRuntimeClass* NwArc::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t NwArc::memUsage() const {
    // Only an owned corner list is counted, so a list shared with derivatives is not added once
    // per sharer. Three own corners give 8 * 3 + 4 = 28 bytes on top of the icon's.
    std::size_t corners =
        hasFlag(ownCornerPoints) && corners_ ? 8 * corners_->size() + 4 : std::size_t{0};
    return NwIcon::memUsage() + corners;
}

NwObj* NwArc::cloneObject(int mode) {
    return new NwArc(this, mode);
}

// Ends

void NwArc::setEnds(BaseNode* source, BaseNode* target) {
    // Only pointers are set here, as in the other end setters. The nodes learn of the connector
    // when attachToNodes enters it in their lists.
    predNode_ = drawPredNode_ = source;
    succNode_ = drawSuccNode_ = target;
}

void NwArc::setDrawnEnds(BaseNode* source, BaseNode* target) {
    drawPredNode_ = source;
    drawSuccNode_ = target;
}

void NwArc::setSource(BaseNode* logical, BaseNode* drawn) {
    predNode_ = logical;
    drawPredNode_ = drawn;
}

void NwArc::setTarget(BaseNode* logical, BaseNode* drawn) {
    succNode_ = logical;
    drawSuccNode_ = drawn;
}

// Puts this connector in the place of another one. It takes over the other's exact positions in
// the node lists, so the order of exits and entries stays as it was.
void NwArc::takeOverConnections(NwArc& other) {
    predNode_ = other.predNode_;
    succNode_ = other.succNode_;
    drawPredNode_ = other.drawPredNode_;
    drawSuccNode_ = other.drawSuccNode_;
    if (predNode_)
        if (std::int32_t index = predNode_->indexOfSuccessorArc(&other))
            predNode_->replaceSuccessorArc(index - 1, this);
    if (succNode_)
        if (std::int32_t index = succNode_->indexOfPredecessorArc(&other))
            succNode_->replacePredecessorArc(index - 1, this);
    // With its ends cleared, the other connector no longer reaches the nodes when it is destroyed,
    // so the entries just taken over are left alone.
    other.predNode_ = nullptr;
    other.succNode_ = nullptr;
    if (other.hasFlag(ownCornerPoints) && other.corners_) {
        corners_ = std::make_shared<CornerPoints>(*other.corners_);
        flags_ |= ownCornerPoints;
    }
}

// May be called repeatedly: the index test keeps the connector from being entered twice in the
// same list.
void NwArc::attachToNodes() {
    if (predNode_ && predNode_->indexOfSuccessorArc(this) == 0)
        predNode_->addSuccessorArc(this);
    if (succNode_ && succNode_->indexOfPredecessorArc(this) == 0)
        succNode_->addPredecessorArc(this);
}

// The four ends are compared one by one, so a connector that leads from a node back to itself has
// all its matching ends exchanged in one call. The lists of the old and the new node are not
// changed.
void NwArc::replaceNode(const BaseNode* old, BaseNode* node) {
    for (BaseNode** end : {&predNode_, &succNode_, &drawPredNode_, &drawSuccNode_})
        if (*end == old)
            *end = node;
}

// Forgets the ends without telling the nodes. Afterwards neither destroyNow nor the destructor
// finds a node to remove the connector from.
void NwArc::detachEnds() {
    predNode_ = succNode_ = drawPredNode_ = drawSuccNode_ = nullptr;
}

void NwArc::setEndFlag(Flag flag, bool on) {
    flags_ = static_cast<std::uint8_t>(on ? flags_ | flag : flags_ & ~flag);
}

// Tests for the exact class, so an object of a class derived from Interface does not count. The
// node must not be null.
bool NwArc::isInterface(const BaseNode* node) {
    return node->getClass() == Interface::Class();
}

namespace {

// Exact class tests of building blocks by their class names.
bool isClassNamed(const BaseNode* node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::strcmp(node->getClass()->name, name) == 0)
            return true;
    return false;
}

} // namespace

// Judges by the drawn ends. Between two of Nw2Way and NwCrossing there is no direction, but from
// one of them to any other class there is. Otherwise the source decides, unless it is an Interface
// or Network, in which case the target does: Network to NwWorkplace is undirected, and so is
// NwWorkplace to Interface.
bool NwArc::isDirected() const {
    if (!drawPredNode_ || !drawSuccNode_)
        return false;
    const auto twoWay = {"Nw2Way", "NwCrossing"};
    if (isClassNamed(drawPredNode_, twoWay))
        return !isClassNamed(drawSuccNode_, twoWay);
    const BaseNode* decisive =
        isClassNamed(drawPredNode_, {"Interface", "Network"}) ? drawSuccNode_ : drawPredNode_;
    return !isClassNamed(decisive, {"NwFootPath", "NwWorkplace", "NwWorkerPool"});
}

// Controls are called only if both logical ends are set. A disconnection of an object already
// flagged as deleted is not announced.
void NwArc::notifyConnectControls(bool connected) {
    if (!connected && NwObj::hasFlag(flagDeleted))
        return;
    if (!predNode_ || !succNode_)
        return;
    notifyControlsOf(visibleEnd(predNode_, drawPredNode_), visibleEnd(succNode_, drawSuccNode_),
                     connected);
}

// Calls the source's control first, then the target's, both with the same pair of nodes, so either
// control sees the whole connection. An end without controls is skipped.
void NwArc::notifyControlsOf(BaseNode* source, BaseNode* target, bool connected) {
    for (BaseNode* end : {source, target})
        if (IntActList* controls = end ? end->controls() : nullptr)
            controls->callConnectControl(end, this, source, target, connected);
}

// Answers the node a user sees at an end. A connector whose logical end is an interface but which
// is drawn to the surrounding frame answers the frame; with no logical end the drawn one is
// returned, which may be null too.
BaseNode* NwArc::visibleEnd(BaseNode* end, BaseNode* drawn) {
    return !end || isInterface(end) ? drawn : end;
}

void NwArc::prepareDelete(TolvaneObject* root) {
    // Announced before the base class prepares the deletion, while both ends are still set.
    notifyConnectControls(false);
    NwIcon::prepareDelete(root);
}

void NwArc::destroyNow() {
    // The 3D counterpart goes with the connector, while the ends it names still exist.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        if (GraphObject* counterpart = GraphObjectRecord::find(this))
            engine->deleteObject(counterpart, true);
    // The nodes are told before the base class destroys the object, because they receive this
    // connector as the argument.
    if (predNode_)
        predNode_->successorArcRemoved(this);
    if (succNode_)
        succNode_->predecessorArcRemoved(this);
    NwIcon::destroyNow();
}

// Answers the connector that a unit would finally take. A target that is no interface, or a
// missing one, ends the search at this connector; otherwise the interface chooses among its exits.
// Null means no exit was chosen or the walk came back to a connector it is already passing
// through.
NwArc* NwArc::resolveTarget(NwObj* unit) {
    if (!succNode_ || !isInterface(succNode_))
        return this;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    return static_cast<Interface*>(succNode_)->chooseExitConnector(unit);
}

// Finds the connector that reaches the given node, looking through interfaces. The direct
// comparison comes first, so an interface can itself be the node asked for.
NwArc* NwArc::endTowards(const BaseNode* node) {
    if (succNode_ == node)
        return this;
    if (!succNode_ || !isInterface(succNode_) || visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    return static_cast<Interface*>(succNode_)->exitTowards(node);
}

NwArc* NwArc::startFrom(const BaseNode* node) {
    if (predNode_ == node)
        return this;
    if (!predNode_ || !isInterface(predNode_) || visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    // Walks backwards through every entry of the interface and stops at the first that leads back
    // to the node. Entries already on the current path answer null, so a ring of interfaces ends
    // the search instead of recursing forever.
    for (NwArc* entry : predNode_->predecessors())
        if (NwArc* start = entry->startFrom(node))
            return start;
    return nullptr;
}

namespace {

// The end of a lane walk: a two-lane track on the lane reached, a node with one lane only for a
// vehicle driving the right way along the connector.
BaseNode* laneWalkEnd(BaseNode* node, bool laneB, bool drivable, bool& outLaneB) {
    if (node && node->isKindOf(Nw2Way::Class())) {
        // The lane is reported only for a two-lane track. For other nodes outLaneB keeps the value
        // the caller gave it.
        outLaneB = laneB;
        return node;
    }
    return drivable ? node : nullptr;
}

} // namespace

// Follows a lane forwards. A node with one lane is reached only when not reversing, since the
// vehicle then drives along the connector's direction.
BaseNode* NwArc::laneTowardsTarget(bool laneB, bool reversing, bool& outLaneB) {
    // One flipped end swaps the lanes, two flips cancel out. With laneB true and only flipPred
    // set, the lane becomes false; with both flags set it stays true. The result is handed on, so
    // further connectors behind an interface apply their flips on top of it.
    const bool lane = laneB != (hasFlag(flipPred) != hasFlag(flipSucc));
    if (!succNode_ || !isInterface(succNode_))
        return laneWalkEnd(succNode_, lane, !reversing, outLaneB);
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    return static_cast<Interface*>(succNode_)->chooseLaneSuccessor(lane, reversing, outLaneB);
}

// The backward counterpart: here a one-lane node is reached only when reversing. At an interface
// the walk follows just the first entry, and an interface without entries gives null.
BaseNode* NwArc::laneTowardsSource(bool laneB, bool reversing, bool& outLaneB) {
    const bool lane = laneB != (hasFlag(flipPred) != hasFlag(flipSucc));
    if (!predNode_ || !isInterface(predNode_))
        return laneWalkEnd(predNode_, lane, reversing, outLaneB);
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    const ArcList& entries = predNode_->predecessors();
    return entries.empty() ? nullptr : entries.at(0)->laneTowardsSource(lane, reversing, outLaneB);
}

void NwArc::collectRealPreds(std::vector<BaseNode*>& list) {
    if (visiting_ || !predNode_)
        return;
    VisitMark mark(visiting_);
    predNode_->collectRealPredecessors(0, list);
}

// Appends to the list without clearing it or looking for duplicates, so a node reached through two
// exits appears twice. With skipDeleted, deleted connectors end their branch and deleted target
// nodes are left out.
void NwArc::collectRealSuccs(std::vector<BaseNode*>& list, bool skipDeleted) {
    if (skipDeleted && NwObj::hasFlag(flagDeleted))
        return;
    if (!succNode_)
        return;
    if (!isInterface(succNode_)) {
        if (!skipDeleted || !succNode_->hasFlag(flagDeleted))
            list.push_back(succNode_);
        return;
    }
    if (visiting_)
        return;
    // The mark covers only the path being walked, not everything seen before. A connector reached
    // again by another path after its mark is gone is walked again.
    VisitMark mark(visiting_);
    for (NwArc* exit : succNode_->successors())
        exit->collectRealSuccs(list, skipDeleted);
}

// Searches the frame's direct contents for the interface that lists the connector on the wanted
// side. The children are gathered first so that they can be searched from last to first; if
// several interfaces list it, the last one wins.
BaseNode* NwArc::findInterfaceHolding(NwObj* frame, const NwArc* arc, bool successorSide) {
    BaseNode* found = nullptr;
    std::vector<NwObj*> children;
    frame->forEachContained([&children](NwObj* child) {
        children.push_back(child);
        return true;
    });
    for (auto child = children.rbegin(); child != children.rend() && !found; ++child) {
        if ((*child)->getClass() != Interface::Class())
            continue;
        auto* interface = static_cast<BaseNode*>(*child);
        const ArcList& list = successorSide ? interface->successors() : interface->predecessors();
        if (list.indexOf(arc) != 0)
            found = interface;
    }
    return found;
}

// Through an interface only the first entry is followed. A loop or an interface without entries
// gives null.
BaseNode* NwArc::getRealPredecessor() {
    BaseNode* source = predNode_;
    if (!source || !isInterface(source))
        return source;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    const ArcList& entries = source->predecessors();
    return entries.empty() ? nullptr : entries.at(0)->getRealPredecessor();
}

BaseNode* NwArc::getRealSuccessor(NwObj* unit) {
    BaseNode* target = succNode_;
    if (!target || !isInterface(target))
        return target;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    const ArcList& exits = target->successors();
    // A single exit leaves nothing to choose and is followed to its end. With no exit or several,
    // the interface decides for this unit, and the target of the chosen connector is returned
    // without walking further here.
    if (exits.count() == 1)
        return exits.at(0)->getRealSuccessor(unit);
    NwArc* chosen = static_cast<Interface*>(target)->chooseExitConnector(unit);
    return chosen ? chosen->succNode_ : nullptr;
}

// Searches the exits depth first, in list order, without asking the interface to choose for a
// unit. Exits that lead nowhere are passed over until one yields a node.
BaseNode* NwArc::firstRealSuccessor() {
    BaseNode* target = succNode_;
    if (!target || !isInterface(target))
        return target;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    for (NwArc* exit : target->successors())
        if (BaseNode* behind = exit->firstRealSuccessor())
            return behind;
    return nullptr;
}

// Drawing attributes

void NwArc::setColor(std::uint32_t color) {
    color_ = color;
    flags_ |= ownColor;
    passDrawingToDerivatives();
    invalidate();
}

void NwArc::setWidth(std::int32_t width) {
    // The line's old and new extent are painted again.
    invalidate();
    // The value is clamped before it is narrowed to 16 bits; narrowing first could turn a large
    // width into a small or negative one.
    width_ = static_cast<std::int16_t>(std::clamp(width, minWidth, maxWidth));
    flags_ |= ownWidth;
    passDrawingToDerivatives();
    invalidate();
}

// Always stores a new list instead of changing the current one, because that list may be shared
// with the origin and derivatives. An empty list is stored as null but still marked as own, so a
// line without corners is not given the origin's corners again.
void NwArc::setCornerPoints(CornerPoints points) {
    corners_ = points.empty() ? nullptr : std::make_shared<CornerPoints>(std::move(points));
    flags_ |= ownCornerPoints;
    passDrawingToDerivatives();
}

// Ignores a corner index beyond the list. Changing a copy keeps a shared list intact, and moving a
// corner of an inherited line makes the whole list the connector's own.
void NwArc::moveCorner(std::size_t corner, Pair to) {
    if (!corners_ || corner >= corners_->size())
        return;
    invalidate();
    CornerPoints moved = *corners_;
    moved[corner] = to;
    setCornerPoints(std::move(moved));
    invalidate();
}

// Gives up own corners in favor of the origin's. It answers false if there is no origin of this
// kind or the corners are already inherited. The origin's pointer is enough even if the origin
// inherits too, since it then holds its own ancestor's list.
bool NwArc::takeInheritedCorners() {
    const auto* origin = dynamic_cast<const NwArc*>(this->origin());
    if (!origin || !hasFlag(ownCornerPoints))
        return false;
    invalidate();
    flags_ &= ~ownCornerPoints;
    corners_ = origin->corners_;
    passDrawingToDerivatives();
    invalidate();
    return true;
}

// Only a connector may take the place of a connector; the base class checks the rest.
bool NwArc::checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) {
    if (!object->isKindOf(NwArc::Class())) {
        error.setErrorId(notReplaceableMessage);
        return false;
    }
    return NwIcon::checkCanInsert(object, checkDerived, error);
}

void NwArc::propagateToDerivatives() {
    passDrawingToDerivatives();
    NwIcon::propagateToDerivatives();
}

void NwArc::becomeIndependent() {
    NwIcon::becomeIndependent();
    // The own flag tells whether the list is shared, so the copy must be made before the flags are
    // set. Otherwise the connector would claim a list that its former origin still uses.
    if (!hasFlag(ownCornerPoints) && corners_)
        corners_ = std::make_shared<CornerPoints>(*corners_);
    flags_ |= ownAll;
}

// Hands down the values that a derivative does not own, then goes on from that derivative even if
// it owns all of them. If this width is 3 and a derivative owns 5, the derivative keeps 5 and
// passes 5 on to its own derivatives. Derivatives of another kind are skipped with everything
// below them.
void NwArc::passDrawingToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* arc = static_cast<NwArc*>(derived);
        if (!arc->hasFlag(ownColor))
            arc->color_ = color_;
        if (!arc->hasFlag(ownWidth))
            arc->width_ = width_;
        if (!arc->hasFlag(ownCornerPoints))
            arc->corners_ = corners_;
        arc->passDrawingToDerivatives();
    }
}

// Finds the nearest ancestor that holds a valid value. A connector without an origin counts as
// owner whatever its flags say, because its afterLoad may not have set them yet.
const NwArc* NwArc::ownerOf(Flag own) const {
    for (NwObj* object = origin(); object && object->isKindOf(Class()); object = object->origin()) {
        auto* arc = static_cast<const NwArc*>(object);
        if (arc->hasFlag(own) || !arc->origin())
            return arc;
    }
    return nullptr;
}

// Takes values from the real owner rather than the direct origin, which may still lack its
// inherited values while a file is being loaded. Without an owner the current value stays.
void NwArc::takeOriginValues() {
    if (!hasFlag(ownColor))
        if (const NwArc* owner = ownerOf(ownColor))
            color_ = owner->color_;
    if (!hasFlag(ownWidth))
        if (const NwArc* owner = ownerOf(ownWidth))
            width_ = owner->width_;
    if (!hasFlag(ownCornerPoints))
        if (const NwArc* owner = ownerOf(ownCornerPoints))
            corners_ = owner->corners_;
}

// Members

std::unique_ptr<MemberList> NwArc::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

bool NwArc::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwArc::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessArcMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwArc::accessArcMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    bool write = request.mode == MemberAccess::assignment;
    auto setEnd = [&result](NwObj* end) {
        if (end)
            result.setObject(end);
        else
            result.setVoid();
    };
    switch (id) {
    case NwArcMember::color:
        if (write) {
            // Only the lower 24 bits are kept, so 0x1FF0000 is stored as 0xFF0000.
            setColor(static_cast<std::uint32_t>(truncatedInt32(request.assigned->numericValue())) &
                     0xFFFFFF);
        } else {
            result.setInteger(static_cast<std::int32_t>(color_));
            request.ownership = hasFlag(ownColor) ? 1 : 0;
        }
        return true;
    case NwArcMember::width:
        if (write) {
            // Here the number is saturated, not truncated, so a huge value arrives at setWidth as
            // a large number and ends at maxWidth.
            setWidth(saturatedInt32(request.assigned->numericValue()));
        } else {
            result.setInteger(width_);
            request.ownership = hasFlag(ownWidth) ? 1 : 0;
        }
        return true;
    case NwArcMember::pred:
        // pred and succ answer the visible end, while predInterface and succInterface answer the
        // logical one, which may be an interface. An unset end gives void.
        setEnd(visibleEnd(predNode_, drawPredNode_));
        return true;
    case NwArcMember::succ:
        setEnd(visibleEnd(succNode_, drawSuccNode_));
        return true;
    case NwArcMember::predInterface:
        setEnd(predNode_);
        return true;
    case NwArcMember::succInterface:
        setEnd(succNode_);
        return true;
    case NwArcMember::predLane:
        // Only two-lane tracks answer one of their lanes; every other node is its own lane.
        setEnd(predNode_);
        return true;
    case NwArcMember::succLane:
        setEnd(succNode_);
        return true;
    case NwArcMember::connect:
        connectMember(request);
        return true;
    default:
        return false;
    }
}

// Persistence

std::uint32_t NwArc::colorOfOldFile(std::uint32_t stored, int packedVersion) {
    static constexpr std::uint32_t palette[] = {0x0000FF, 0x00F500, 0xFF0000, 0xFF00FF,
                                                0x00FFFF, 0xFFFF00, 0x000000};
    // Old files store an index into the palette: 2 gives 0xFF0000. An index of 7 or more, or a
    // negative number turned into a large unsigned one, lies outside the table and is returned
    // unchanged.
    if (packedVersion < firstColorValueVersion && stored < std::size(palette))
        return palette[stored];
    return stored;
}

// Drawing values are written only if owned. Leaving out the inherited ones lets afterLoad take
// them from the origin, so later changes to the origin are followed.
bool NwArc::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("arc");
    if (!NwIcon::writeTo(writer))
        return false;
    const std::pair<const char*, BaseNode*> ends[] = {{"pred_node", predNode_},
                                                      {"succ_node", succNode_},
                                                      {"draw_pred_node", drawPredNode_},
                                                      {"draw_succ_node", drawSuccNode_}};
    for (auto [keyword, node] : ends) {
        if (!node)
            continue;
        writer.writeKeyword(keyword);
        writer.writeObjectRef(node);
    }
    // Relies on endFlagOfKeyword and the keyword ids running in the same order: i = 1 tests
    // flipSucc and writes flip_succ.
    for (std::int32_t i = 0; i < 4; ++i)
        if (hasFlag(endFlagOfKeyword[i]))
            writer.writeKeyword(keywords.byId(NwArcKeyword::flipPred + i).keyword);
    if (hasFlag(ownCornerPoints) && corners_) {
        writer.writeKeyword("arc_coord");
        for (auto [x, y] : *corners_)
            writer.writeIntPair(x, y);
    }
    if (hasFlag(ownColor)) {
        writer.writeKeyword("color");
        writer.writeSpacedInt(static_cast<std::int32_t>(color_));
    }
    if (hasFlag(ownWidth)) {
        writer.writeKeyword("width");
        writer.writeSpacedInt(width_);
    }
    writer.endBlock();
    return true;
}

int NwArc::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        // Unknown keywords and the exit and entry numbers go to the base class. The keyword is not
        // consumed before this point, so the base class still finds it.
        if (id == 0 || id == NwArcKeyword::exitNumber || id == NwArcKeyword::entryNumber) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwArcKeyword::predNode:
        case NwArcKeyword::succNode:
        case NwArcKeyword::drawPredNode:
        case NwArcKeyword::drawSuccNode:
            if (!pending_)
                pending_ = std::make_unique<PendingEnds>();
            // Only numbers are kept here, since the nodes they name may come later in the file.
            // relocate looks them up.
            pending_->numbers[id - NwArcKeyword::predNode] = reader.readHex();
            break;
        case NwArcKeyword::cornerPoints:
            readCornerPoints(reader);
            break;
        case NwArcKeyword::color:
            flags_ |= ownColor;
            color_ = colorOfOldFile(static_cast<std::uint32_t>(reader.readInt()),
                                    reader.packedVersion());
            break;
        case NwArcKeyword::width:
            flags_ |= ownWidth;
            width_ = static_cast<std::int16_t>(std::clamp(reader.readInt(), minWidth, maxWidth));
            break;
        default:
            flags_ |= endFlagOfKeyword[id - NwArcKeyword::flipPred];
            break;
        }
    }
    return 0;
}

void NwArc::readCornerPoints(ObjFileReader& reader) {
    // An inherited list may be shared with the origin, so reading starts a new one. A list already
    // owned is continued, so a further arc_coord entry appends its points.
    if (!hasFlag(ownCornerPoints) || !corners_)
        corners_ = std::make_shared<CornerPoints>();
    flags_ |= ownCornerPoints;
    int x = 0;
    int y = 0;
    while (!reader.atLineEnd() && reader.readIntPair(x, y))
        corners_->emplace_back(x, y);
    // Null stands for no corners, as in setCornerPoints, and the own flag stays set.
    if (corners_->empty())
        corners_ = nullptr;
}

// Serves both loading and copying. Stored numbers mean the ends come from a file; without them the
// existing pointers are translated to their copies.
void NwArc::relocate() {
    BaseNode* NwArc::*const fields[] = {&NwArc::predNode_, &NwArc::succNode_, &NwArc::drawPredNode_,
                                        &NwArc::drawSuccNode_};
    // The numbers are moved out, so a later call after copying does not look them up again.
    std::unique_ptr<PendingEnds> read = std::move(pending_);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        BaseNode*& end = this->*fields[i];
        Object* found = nullptr;
        if (read) {
            std::uint32_t number = read->numbers[i];
            // A number of 0 or above the maximum is never looked up and leaves the end null, as
            // does a keyword that was missing from the file.
            if (number != 0 && number <= static_cast<std::uint32_t>(ObjFileReader::maxObjectNumber))
                found = ObjFileReader::lookupSavedObject(static_cast<int>(number));
        } else if (end) {
            // After copying: a node copied along becomes its copy; one outside the copy stays.
            found = ObjFileReader::copyOf(end);
            if (!found)
                continue;
        } else {
            continue;
        }
        // Only a node can be an end; anything else leaves the end unset for the repair. A unit
        // is none: it lies on a station, not in a frame, and reading deletes one that lost its
        // place after the ends are relocated.
        end = found && found->isKindOf(BaseNode::Class()) && !found->isKindOf(MatToken::Class())
                  ? static_cast<BaseNode*>(found)
                  : nullptr;
    }
    NwIcon::relocate();
}

void NwArc::resetLinks() {
    detachEnds();
    NwIcon::resetLinks();
}

// Accepts an end only if the node is valid and lists this connector on the matching side, so
// pointers and lists agree afterwards. Otherwise it answers null, and afterLoad deletes the
// connector.
BaseNode* NwArc::checkedEnd(BaseNode* node, bool source) const {
    if (!node || !node->isValid())
        return nullptr;
    // A frame end stands for the frame's interface that lists the connector.
    if (node->isKindOf(Network::Class()))
        return findInterfaceHolding(node, this, source);
    const ArcList& list = source ? node->successors() : node->predecessors();
    return list.indexOf(this) != 0 ? node : nullptr;
}

void NwArc::clearEndFlagsNotAllowed() {
    if (!ConnectionRules::isFlippedAllowed(predNode_))
        setEndFlag(flipPred, false);
    if (!ConnectionRules::isVerticalExitAllowed(predNode_))
        setEndFlag(predVertical, false);
    if (!ConnectionRules::isFlippedAllowed(succNode_))
        setEndFlag(flipSucc, false);
    if (!ConnectionRules::isVerticalEntryAllowed(succNode_))
        setEndFlag(succVertical, false);
}

// Needs predNode_ to be set. Two connectors count as equal if they share both logical ends and the
// same flips; a line with flipPred beside one without it is kept, while differing vertical flags
// do not save it.
bool NwArc::isDuplicate() const {
    const ArcList& exits = predNode_->successors();
    for (std::int32_t i = exits.count() - 1; i >= 0; --i) {
        const NwArc* other = exits.at(i);
        if (other != this && other->succNode_ == succNode_ &&
            (other->flags_ & (flipPred | flipSucc)) == (flags_ & (flipPred | flipSucc)))
            return true;
    }
    return false;
}

void NwArc::deleteWithNote(const std::string& line) {
    consoleWrite(line.c_str(), consolePrint);
    // Lists read with the file that name the connector by its number drop it when they are
    // checked.
    ObjFileReader::forgetSavedObject(this);
    destroyNow();
}

void NwArc::afterLoad(int phase) {
    if (phase == 0) {
        if (!origin())
            flags_ |= ownAll;
        else
            takeOriginValues();
        // The drawn ends must be filled before the logical ones are checked. If the file names a
        // frame as pred_node, the frame stays the drawn end while checkedEnd replaces the logical
        // end with the interface inside it.
        if (!drawPredNode_)
            drawPredNode_ = predNode_;
        if (!drawSuccNode_)
            drawSuccNode_ = succNode_;
        predNode_ = checkedEnd(predNode_, true);
        succNode_ = checkedEnd(succNode_, false);
    } else if (phase == 1 && !isClass()) {
        if (!predNode_ || !succNode_) {
            deleteWithNote("Deleting invalid connector " + objectText(this) + "\n");
            return;
        }
        // Flags are cleared before the duplicate test, so two connectors that differ only in a
        // flip their nodes do not allow are recognized as equal.
        clearEndFlagsNotAllowed();
        if (isDuplicate()) {
            deleteWithNote("Duplicate connector from '" + objectText(predNode_) + "' to '" +
                           objectText(succNode_) + "' deleted.\n");
            // Returns without calling the base class, because the connector has just been
            // destroyed.
            return;
        }
    }
    NwIcon::afterLoad(phase);
}
