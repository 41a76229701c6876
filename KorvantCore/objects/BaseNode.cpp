/*
 * Keeps a node's incoming and outgoing connectors in two ordered lists and answers questions about
 * its neighbours, looking through interfaces to the nodes behind them. Lists are made when first
 * needed. Loading and copying gather numbers or template connectors in a pending record, which
 * relocate turns into real entries and afterLoad then checks. Places are 1-based in members and
 * searches, with 0 for absent, but 0-based inside the lists.
 */
#include "KorvantCore/objects/BaseNode.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/ReportDeletedArc.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

XQHRuntimeClass BaseNode::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "BaseNode",
                                               sizeof(BaseNode)};
std::int32_t BaseNode::classNumber = 0;
constinit const BaseNode::ArcLists BaseNode::noArcLists{};

namespace {

// The context menu's "sort successors".
constexpr std::int32_t sortSuccessorsCommand = 34432;

namespace BaseNodeMember {
enum Id : std::int32_t {
    pred = 1,
    succ = 2,
    numSucc = 3,
    numPred = 4,
    predConnector = 5,
    succConnector = 6,
    connectAutomatically = 7,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(pred, "pred", english, dtObject).args({dtInteger}, -1).help("[PredNo:integer:=1]"),
    member(pred, "vg", german, dtObject).args({dtInteger}, -1).help("[VgNr:integer:=1]"),
    member(numPred, "NumPred", english, dtInteger),
    member(numPred, "AnzahlVG", german, dtInteger),
    member(succ, "succ", english, dtObject).args({dtInteger}, -1).help("[SuccNo:integer:=1]"),
    member(succ, "nf", german, dtObject).args({dtInteger}, -1).help("[NfNr:integer:=1]"),
    member(numSucc, "NumSucc", english, dtInteger),
    member(numSucc, "AnzahlNF", german, dtInteger),
    member(predConnector, "predConnector", english, dtObject).expert().args({dtInteger}, -1).help("[PredNo:integer:=1]"),
    member(predConnector, "vgKante", german, dtObject).expert().args({dtInteger}, -1).help("[VgNr:integer:=1]"),
    member(succConnector, "succConnector", english, dtObject).expert().args({dtInteger}, -1).help("[SuccNo:integer:=1]"),
    member(succConnector, "nfKante", german, dtObject).expert().args({dtInteger}, -1).help("[NfNr:integer:=1]"),
    member(connectAutomatically, "connectAutomatically", english, dtBoolean).method().expert(),
    member(connectAutomatically, "verbindeAutomatisch", german, dtBoolean).method().expert(),
    endOfRows(BaseNode::members),
};
// clang-format on
} // namespace BaseNodeMember

namespace BaseNodeKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // The first two keywords introduce lists with a count, last connector first, and are the ones
    // writeTo uses. The older two are only read: their numbers run to the end of the line in list
    // order.
    predecessors = 1,
    successors,
    olderPredecessors,
    olderSuccessors,
};

constinit const KeywordRow rows[] = {
    {predecessors, "pre"},     {successors, "suc"}, {olderPredecessors, "pred"},
    {olderSuccessors, "succ"}, {0, nullptr},
};
} // namespace BaseNodeKeyword

void writeArcList(ObjFileWriter& writer, const char* keyword, const ArcList& list) {
    // An empty list leaves no line at all. Otherwise the connectors A, B, C are written as the
    // count 3 followed by the numbers of C, B and A, which readArcList turns round again.
    if (list.empty())
        return;
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(list.count());
    // The last first: the reader fills the list from its end.
    for (std::int32_t i = list.count() - 1; i >= 0; --i)
        writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(list.at(i))));
}

} // namespace

constinit MemberTable BaseNode::members("BaseNode", BaseNodeMember::rows);
constinit KeywordTable BaseNode::keywords("BaseNode", BaseNodeKeyword::rows);

void BaseNode::keepTemplateArcs(const BaseNode& templateObject) {
    const ArcLists& arcs = *templateObject.arcs_;
    if (arcs.predecessors.empty() && arcs.successors.empty())
        return;
    // These are still the template's connectors. relocate later replaces them with their copies,
    // once the copies can be looked up.
    pending_ = std::make_unique<PendingArcs>();
    pending_->copiedPredecessors.assign(arcs.predecessors.begin(), arcs.predecessors.end());
    pending_->copiedSuccessors.assign(arcs.successors.begin(), arcs.successors.end());
}

const XQHRuntimeClass* BaseNode::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t BaseNode::memUsage() const {
    if (!arcs_)
        return NwIcon::memUsage();
    // Inline entries are already part of the size of ArcLists and report a capacity of 0, so only
    // heap arrays add to the sum.
    return NwIcon::memUsage() + sizeof(ArcLists) +
           sizeof(NwArc*) * (arcs_->predecessors.capacity() + arcs_->successors.capacity());
}

// Connectors

BaseNode* BaseNode::getPredecessor(std::int32_t index) {
    // An index outside 1 to the count gives null instead of an error. The answer is the real
    // predecessor, which need not be the node at the connector's other end when that is an
    // interface.
    const ArcList& list = predecessors();
    if (index < 1 || index > list.count())
        return nullptr;
    return list.at(index - 1)->getRealPredecessor();
}

BaseNode* BaseNode::getSuccessor(std::int32_t index, NwObj* unit) {
    const ArcList& list = successors();
    if (index < 1 || index > list.count())
        return nullptr;
    return list.at(index - 1)->getRealSuccessor(unit);
}

void BaseNode::predecessorIndexLabel(const NwArc* arc, std::string& out) {
    // Assigned and appended: GCC 12 takes ">" + text for an overlapping copy (-Wrestrict).
    out.assign(1, '>');
    // The second predecessor gives ">2". A connector that is not in the list gives ">0".
    out += std::to_string(predecessors().indexOf(arc));
}

void BaseNode::successorIndexLabel(const NwArc* arc, std::string& out) {
    out = std::to_string(successors().indexOf(arc)) + ">";
}

void BaseNode::addPredecessorArc(NwArc* arc) {
    arcLists().predecessors.append(arc);
}

void BaseNode::addSuccessorArc(NwArc* arc) {
    arcLists().successors.append(arc);
}

void BaseNode::deleteAllConnectors() {
    if (!arcs_)
        return;
    ArcLists& lists = *arcs_;
    for (ArcList* list : {&lists.predecessors, &lists.successors}) {
        // The list is asked anew each round instead of keeping an index, so the loop still holds
        // if destroying one connector takes out others.
        while (!list->empty()) {
            NwArc* arc = list->at(list->count() - 1);
            // Out of both lists first, so that it is destroyed once. A connector that ends at
            // other nodes, as a frame lists its interfaces' outer ones, is theirs and goes with
            // them.
            lists.predecessors.remove(arc);
            // A connector from the node to itself stands in both lists.
            lists.successors.remove(arc);
            if (arc->predNode() == this || arc->succNode() == this)
                arc->destroyNow();
        }
        // Removing entries never frees a heap array; this does, and returns the list to its inline
        // entries.
        list->clear();
    }
}

// Takes over the connectors of another node. It must be another one: with the node itself, each
// connector taken from the front would be appended again and the loop would not end.
void BaseNode::connectorsChanged(BaseNode& from) {
    if (!from.arcs_)
        return;
    ArcList& fromPredecessors = from.arcs_->predecessors;
    while (!fromPredecessors.empty()) {
        // Taking from the front and appending at the end keeps the order. The hook comes last,
        // when the connector already names this node and stands in its list.
        NwArc* arc = fromPredecessors.at(0);
        fromPredecessors.remove(arc);
        arc->replaceNode(&from, this);
        arcLists().predecessors.append(arc);
        predecessorArcAttached(arc);
    }
    ArcList& fromSuccessors = from.arcs_->successors;
    while (!fromSuccessors.empty()) {
        NwArc* arc = fromSuccessors.at(0);
        fromSuccessors.remove(arc);
        arc->replaceNode(&from, this);
        arcLists().successors.append(arc);
        successorArcAttached(arc);
    }
}

void BaseNode::insertPredecessorArc(std::int32_t position, NwArc* arc) {
    ArcList& list = arcLists().predecessors;
    // A connector already in the list is moved, not doubled. The position counts in the list
    // without it: putting A at 2 in A, B, C first leaves B, C and then gives B, C, A.
    list.remove(arc);
    list.insert(std::clamp(position, 0, list.count()), arc);
}

void BaseNode::insertSuccessorArc(std::int32_t position, NwArc* arc) {
    ArcList& list = arcLists().successors;
    list.remove(arc);
    list.insert(std::clamp(position, 0, list.count()), arc);
}

bool BaseNode::handleMenuCommand(std::int32_t command) {
    if (command != sortSuccessorsCommand)
        return NwIcon::handleMenuCommand(command);
    const ArcList& list = successors();
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    // With nothing to sort, or no dialogs to ask with, the command still counts as handled and is
    // not passed on to the base class.
    if (list.empty() || !windows)
        return true;
    std::vector<std::u16string> names;
    names.reserve(static_cast<std::size_t>(list.count()));
    // A connector without a successor gets an empty name instead of being left out, because the
    // order that comes back refers to places in this list.
    for (const NwArc* arc : list)
        names.push_back(arc && arc->succNode()
                            ? BaseDLL::toUnicodeString(arc->succNode()->getName())
                            : std::u16string());
    std::vector<std::int32_t> order;
    if (windows->askSuccessorOrder(names, order))
        reorderSuccessors(order);
    return true;
}

// The order gives, for each new place, the old 1-based place: A, B, C with 3, 1, 2 becomes C, A,
// B. It is checked completely before the first write, so a refused order leaves the list as it
// was.
bool BaseNode::reorderSuccessors(const std::vector<std::int32_t>& order) {
    const ArcList& list = successors();
    const std::int32_t count = list.count();
    if (static_cast<std::int32_t>(order.size()) != count)
        return false;
    // The right length, places within range and no place named twice together make a permutation,
    // so no connector can be lost or doubled. The order 1, 1, 3 fails at its second entry.
    std::vector<bool> named(order.size(), false);
    for (std::int32_t place : order) {
        if (place < 1 || place > count || named[static_cast<std::size_t>(place - 1)])
            return false;
        named[static_cast<std::size_t>(place - 1)] = true;
    }
    // Written back into the same list, so that two connectors stay in its inline entries.
    const std::vector<NwArc*> before(list.begin(), list.end());
    // The connectors come from the copy, as an early write may overwrite a place that a later step
    // still needs.
    for (std::int32_t i = 0; i < count; ++i)
        replaceSuccessorArc(
            i, before[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)]);
    // The exit numbers at the connectors change.
    if (NwObj* frame = location(); frame && frame->isKindOf(Network::Class()))
        static_cast<Network*>(frame)->invalidateWindow();
    return true;
}

void BaseNode::removePredecessorArc(NwArc* arc) {
    // The lists are tested directly instead of through arcLists(), so that removing from a node
    // without connectors does not create them.
    if (arcs_)
        arcs_->predecessors.remove(arc);
}

void BaseNode::removeSuccessorArc(NwArc* arc) {
    if (arcs_)
        arcs_->successors.remove(arc);
}

namespace {

constexpr std::uint32_t duplicateConnectorMessage = 8986;
constexpr std::uint32_t connectedThroughInterfaceMessage = 8828;
constexpr std::uint32_t neighboursRefuseMessage = 9279;

// An interface counts as undecided while its place is checked, so that either side may join it.
class UndecidedForCheck {
public:
    // Null and objects of other classes are accepted and left alone, so callers need not test
    // first.
    explicit UndecidedForCheck(NwObj* object)
        : interface_(object && object->isKindOf(Interface::Class())
                         ? static_cast<Interface*>(object)
                         : nullptr) {
        // The exchange hands back the former kind, which the destructor restores on every way out
        // of the block, the early return included.
        if (interface_)
            kind_ = interface_->exchangeKind(Interface::undecided);
    }
    // A copy would restore the kind a second time, possibly while the first check is still
    // running.
    UndecidedForCheck(const UndecidedForCheck&) = delete;
    UndecidedForCheck& operator=(const UndecidedForCheck&) = delete;
    ~UndecidedForCheck() {
        if (interface_)
            interface_->exchangeKind(kind_);
    }

private:
    Interface* interface_;
    Interface::Kind kind_ = Interface::undecided;
};

} // namespace

bool BaseNode::checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) {
    // The base class is not asked once the neighbours have refused, so their message stays in
    // error.
    return neighboursAccept(object, checkDerived, error) &&
           NwIcon::checkCanInsert(object, checkDerived, error);
}

bool BaseNode::neighboursAccept(NwObj* object, bool checkDerived, TransientObject& error) {
    {
        // The change of kind lasts for this block. The derivatives below are checked after it has
        // been undone, and each check makes its own.
        UndecidedForCheck undecided(object);
        // Only the first connector on each side is looked at.
        BaseNode* successor = getSuccessor(1, nullptr);
        BaseNode* predecessor = getPredecessor(1);
        // The object takes this node's place in both tests: it is the source towards the successor
        // and the target from the predecessor.
        if ((successor && !NwArc::canConnect(object, successor)) ||
            (predecessor && !NwArc::canConnect(predecessor, object))) {
            error.setErrorIdArgs2(neighboursRefuseMessage, MsgArg::fromString(getName()),
                                  MsgArg::fromString(object->getName()));
            return false;
        }
    }
    if (!checkDerived)
        return true;
    // The call repeats itself in each derivative, so derivatives of derivatives are reached too.
    // The first refusal ends the search, and its message names the derivative that refused, not
    // this node.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(BaseNode::Class()) &&
            !static_cast<BaseNode*>(derived)->neighboursAccept(object, true, error))
            return false;
    }
    return true;
}

// Refuses a connector if any real source behind its start already leads to any real target behind
// its end. Two sources and two targets make four pairs to test, last ones first, and the first
// pair found connected decides the message.
bool BaseNode::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    std::vector<BaseNode*> sources;
    std::vector<BaseNode*> targets;
    arc->collectRealPreds(sources);
    arc->collectRealSuccs(targets, false);
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
            for (NwArc* other : (*source)->successors()) {
                // The new connector itself is no earlier connection: walks do not pass it.
                if (other == arc || !other->leadsTo(*target, arc))
                    continue;
                // The duplicate message is for a pair that is the connector's own two ends. If
                // either node was reached through an interface, the other message explains why
                // nodes that are not directly joined here still clash.
                refusal.number = *source == arc->predNode() && *target == arc->succNode()
                                     ? duplicateConnectorMessage
                                     : connectedThroughInterfaceMessage;
                refusal.text = ResMessage::loadUtf8With2(refusal.number,
                                                         MsgArg::fromString((*source)->getName()),
                                                         MsgArg::fromString((*target)->getName()))
                                   .formatUtf8();
                return false;
            }
        }
    }
    return true;
}

NwArc* BaseNode::findPredecessorArcFrom(BaseNode*) {
    // Null says that nothing is reached through this node, so indexThroughInterfaces does not look
    // beyond it.
    return nullptr;
}

NwArc* BaseNode::findSuccessorArcTo(BaseNode*) {
    return nullptr;
}

NwArc* BaseNode::findPredecessorArcOfCarrier(TolvaneObject*) {
    return nullptr;
}

NwArc* BaseNode::findSuccessorArcOfCarrier(TolvaneObject*) {
    return nullptr;
}

void BaseNode::collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list) {
    // Index 0 stands for the node itself and ends the walk: a plain node adds itself. A positive
    // index follows that predecessor connector and asks the node at its start with 0.
    if (index == 0) {
        list.push_back(this);
        return;
    }
    const ArcList& predecessorList = predecessors();
    if (index < 1 || index > predecessorList.count())
        return;
    NwArc* arc = predecessorList.at(index - 1);
    // A connector already on the walk, or one without a start, adds nothing.
    if (arc->visiting() || !arc->predNode())
        return;
    // The walk marks the connector, so that interfaces joined in a loop end it.
    arc->setVisiting(true);
    arc->predNode()->collectRealPredecessors(0, list);
    // Cleared again on the way back, so that later walks can pass this connector.
    arc->setVisiting(false);
}

std::int32_t BaseNode::indexThroughInterfaces(const ArcList& list, BaseNode* node,
                                              bool predecessor) {
    // The order of the list decides: a connector at place 1 that reaches the node through an
    // interface wins over a direct one at place 3.
    for (std::int32_t i = 0; i < list.count(); ++i) {
        NwArc* arc = list.at(i);
        BaseNode* end = predecessor ? arc->predNode() : arc->succNode();
        // A direct end is compared before the mark is looked at, so it is found even on a
        // connector that is being walked.
        if (end == node)
            return i + 1;
        if (!end || arc->visiting())
            continue;
        arc->setVisiting(true);
        NwArc* through =
            predecessor ? end->findPredecessorArcFrom(node) : end->findSuccessorArcTo(node);
        // Cleared before the result is looked at, so that a successful search leaves no mark
        // behind either.
        arc->setVisiting(false);
        if (through)
            return i + 1;
    }
    return 0;
}

std::int32_t BaseNode::indexOfPredecessorFrom(BaseNode* node) {
    return indexThroughInterfaces(predecessors(), node, true);
}

std::int32_t BaseNode::indexOfSuccessorTo(BaseNode* node) {
    return indexThroughInterfaces(successors(), node, false);
}

NwArc* BaseNode::predecessorArcFrom(BaseNode* node) {
    // Gives the connector at this node, even if the other node lies behind an interface and that
    // connector ends there.
    std::int32_t index = indexOfPredecessorFrom(node);
    return index ? predecessors().at(index - 1) : nullptr;
}

NwArc* BaseNode::successorArcTo(BaseNode* node) {
    std::int32_t index = indexOfSuccessorTo(node);
    return index ? successors().at(index - 1) : nullptr;
}

// Members

std::unique_ptr<MemberList> BaseNode::memberTable() {
    // The inherited list goes in as the start, so the answer covers the members of the base
    // classes as well.
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int BaseNode::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t BaseNode::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool BaseNode::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool BaseNode::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessNodeMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool BaseNode::accessNodeMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // The argument is optional: without one, the first neighbour is meant.
    std::int32_t position = 1;
    if (request.argumentCount >= 1)
        position = truncatedInt32(request.arguments[0]->numericValue());
    auto inRange = [position](const ArcList& list) {
        return position >= 1 && position <= list.count();
    };
    // Both lists are fetched for every member, even for those that need one or neither.
    const ArcList& predecessorList = predecessors();
    const ArcList& successorList = successors();
    switch (id) {
    case BaseNodeMember::pred:
        // Void is set first and stays for a place outside the list: with two predecessors, asking
        // for the third gives void and no error. The other three neighbour members work the same
        // way.
        result.setVoid();
        if (inRange(predecessorList))
            result.setObject(getPredecessor(position));
        return true;
    case BaseNodeMember::succ:
        result.setVoid();
        if (inRange(successorList))
            result.setObject(getSuccessor(position, nullptr));
        return true;
    case BaseNodeMember::predConnector:
        result.setVoid();
        if (inRange(predecessorList))
            result.setObject(predecessorList.at(position - 1));
        return true;
    case BaseNodeMember::succConnector:
        result.setVoid();
        if (inRange(successorList))
            result.setObject(successorList.at(position - 1));
        return true;
    case BaseNodeMember::numSucc:
        result.setInteger(successorList.count());
        return true;
    case BaseNodeMember::numPred:
        result.setInteger(predecessorList.count());
        return true;
    case BaseNodeMember::connectAutomatically:
        // Automatic connection happens in frames; a node outside a frame answers false.
        result.setBoolean(false);
        return true;
    // False reports that no case took the id.
    default:
        return false;
    }
}

// Persistence

bool BaseNode::writeTo(ObjFileWriter& writer) {
    // The base class writes its part first; if it fails, no connector lines follow.
    if (!NwIcon::writeTo(writer))
        return false;
    writeArcList(writer, "pre", predecessors());
    writeArcList(writer, "suc", successors());
    return true;
}

int BaseNode::readFrom(ObjFileReader& reader) {
    // Reads as many of this class's lines as follow each other. An unknown keyword goes to the
    // base class only if it is the first one seen; after lines of its own, the function returns 0
    // and leaves that keyword unread for the next call.
    for (bool first = true;; first = false) {
        // The keyword is only looked at here and consumed once it is known to belong to this
        // class, so that the base class still finds it.
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        std::int32_t id = keywords.find(keyword);
        if (id == 0)
            return first ? NwIcon::readFrom(reader) : 0;
        reader.consumeKeyword();
        // Numbers are kept, not looked up: a connector may stand later in the file than its node.
        if (!pending_)
            pending_ = std::make_unique<PendingArcs>();
        bool predecessor =
            id == BaseNodeKeyword::predecessors || id == BaseNodeKeyword::olderPredecessors;
        readArcList(reader, predecessor ? pending_->predecessors : pending_->successors,
                    id == BaseNodeKeyword::predecessors || id == BaseNodeKeyword::successors);
    }
}

void BaseNode::readArcLine(ObjFileReader& reader, bool predecessors) {
    if (!pending_)
        pending_ = std::make_unique<PendingArcs>();
    // Adds to the numbers already gathered for that side and reads up to the end of the line,
    // without a count.
    readArcList(reader, predecessors ? pending_->predecessors : pending_->successors, false);
}

void BaseNode::readArcList(ObjFileReader& reader, std::vector<std::uint64_t>& numbers,
                           bool counted) {
    // Each number follows a blank. A byte that can begin none ends the list, since reading a
    // number there would take nothing and never reach the line's end (a damaged text).
    auto numberFollows = [&reader] {
        if (reader.atLineEnd())
            return false;
        char next = reader.peekByte();
        return next == ' ' || std::isxdigit(static_cast<unsigned char>(next));
    };
    if (!counted) {
        // The older form: numbers up to the end of the line, appended.
        while (numberFollows())
            numbers.push_back(reader.readHex64());
        return;
    }
    // A negative count reads no numbers.
    int count = reader.readInt();
    // Written the last first. A count beyond the numbers on the line reads what is there.
    std::vector<std::uint64_t> read;
    for (int i = 0; i < count && numberFollows(); ++i)
        read.push_back(reader.readHex64());
    // Turned round, C, B, A becomes A, B, C again. A counted line replaces what was gathered
    // before, whereas older lines add to it.
    numbers.assign(read.rbegin(), read.rend());
}

void BaseNode::relocateList(bool predecessor, const std::vector<std::uint64_t>& numbers,
                            const std::vector<NwArc*>& copied) {
    std::vector<NwArc*> arcs;
    for (std::uint64_t number : numbers) {
        // Compared at full width before the cast to int, which could otherwise turn a huge number
        // into that of another object.
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number))
                            : nullptr;
        // A number that leads to no object, or to one that is not a connector, is dropped, and the
        // entries after it close up.
        if (found && found->isKindOf(NwArc::Class()))
            arcs.push_back(static_cast<NwArc*>(found));
    }
    // After copying: the connectors copied along are the copy's; the others are dropped.
    for (NwArc* arc : copied)
        if (Object* copiedArc = ObjFileReader::copyOf(arc))
            arcs.push_back(static_cast<NwArc*>(copiedArc));
    // A node that ends up without connectors makes no lists for them.
    if (arcs.empty() && !arcs_)
        return;
    ArcList& list = predecessor ? arcLists().predecessors : arcLists().successors;
    // The length is set once and the places filled after it, which replaces any entries the list
    // had. No connectors at all empties lists that already exist.
    list.setLength(static_cast<std::int32_t>(arcs.size()));
    for (std::size_t i = 0; i < arcs.size(); ++i)
        list.set(static_cast<std::int32_t>(i), arcs[i]);
}

void BaseNode::relocate() {
    // The record is moved out first, so it is used once and freed at the end of the block. A
    // second call finds nothing here and goes on to the base class.
    if (std::unique_ptr<PendingArcs> pending = std::move(pending_)) {
        relocateList(true, pending->predecessors, pending->copiedPredecessors);
        relocateList(false, pending->successors, pending->copiedSuccessors);
    }
    NwIcon::relocate();
}

// Forgets the connectors without destroying them or telling their other ends.
void BaseNode::clearConnectorRecords() {
    if (arcs_) {
        arcs_->predecessors.clear();
        arcs_->successors.clear();
    }
    // Numbers read from a file stay for the relocation after the load.
    if (pending_) {
        pending_->copiedPredecessors.clear();
        pending_->copiedSuccessors.clear();
    }
}

bool BaseNode::isValidArcAt(const ArcList& list, std::int32_t index, bool predecessor) const {
    const NwArc* arc = list.at(index);
    // Validity is tested first because the later steps read the connector's class and its nodes.
    // The class must match exactly; a derived one is refused.
    if (!arc->isValid() || arc->getClass() != NwArc::Class())
        return false;
    // A connector listed twice would be left behind in the list when it is destroyed.
    if (list.indexOf(arc) != index + 1)
        return false;
    // For a predecessor connector this node is the target, for a successor connector the source.
    const BaseNode* end = predecessor ? arc->succNode() : arc->predNode();
    if (end == this)
        return true;
    // A frame lists the outer connectors of its interfaces, drawn at the frame.
    const BaseNode* drawn = predecessor ? arc->drawSuccNode() : arc->drawPredNode();
    // The connector must be drawn at this node while really ending at something located inside it;
    // either alone is not enough.
    return end && drawn == this && end->location() == this;
}

void BaseNode::afterLoad(int phase) {
    for (bool predecessor : {true, false}) {
        const ArcList& list = predecessor ? predecessors() : successors();
        // Backward, so that removing an entry does not make the loop skip one it has yet to check.
        for (std::int32_t i = list.count() - 1; i >= 0; --i) {
            if (isValidArcAt(list, i, predecessor))
                continue;
            NwArc* arc = list.at(i);
            AfterModelLoadAction::queue(
                std::make_unique<ReportDeletedArc>(*this, arc, predecessor));
            // The connector itself is not touched.
            if (predecessor)
                removePredecessorArc(arc);
            else
                removeSuccessorArc(arc);
        }
    }
    NwIcon::afterLoad(phase);
}

// Both ends share the node's own position here, whichever is asked for.
std::optional<NwObj::Pair> BaseNode::endPosition(int) const {
    return Pair{positionX(), positionY()};
}

// Gives 2 for a point closer to the entry and 0 otherwise, also for a tie or a missing end. With
// the entry at (0, 0) and the exit at (10, 0), the point (3, 0) compares 9 with 49 and gives 2,
// while (5, 0) gives 0.
int BaseNode::sideOfPoint(Pair point) const {
    const std::optional<Pair> entry = endPosition(1);
    const std::optional<Pair> exit = endPosition(2);
    if (!entry || !exit)
        return 0;
    auto squared = [&](Pair end) {
        // Widened before subtracting and squaring: a distance of 50000 squares to 2500000000,
        // beyond 32 bits.
        const std::int64_t dx = std::int64_t(end.first) - point.first;
        const std::int64_t dy = std::int64_t(end.second) - point.second;
        return dx * dx + dy * dy;
    };
    return squared(*entry) < squared(*exit) ? 2 : 0;
}

NwObj::Pair BaseNode::connectorPoint(const NwArc&) const {
    return {positionX(), positionY()};
}

// Returns the number of connectors made, 0 to 2. A side that already has a connector is left
// alone.
int BaseNode::connectFreeEnds(NwObj* connectorClass) {
    // The cast gives null for a node without a location as well as for one outside a frame, and
    // neither can be connected here.
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame)
        return 0;
    auto join = [connectorClass](BaseNode* source, BaseNode* target) {
        // A connector that is refused counts as 0, so the sum holds only those that were really
        // made.
        return NwArc::createInFrame(source, target, nullptr, nullptr, NwArc::refuseDuplicates,
                                    connectorClass)
                   ? 1
                   : 0;
    };
    int made = 0;
    if (predecessors().empty())
        if (const std::optional<Pair> entry = endPosition(1))
            if (BaseNode* source = frame->nodeWithConnectorEndNear(*entry, 2, this))
                made += join(source, this);
    if (successors().empty())
        if (const std::optional<Pair> exit = endPosition(2))
            if (BaseNode* target = frame->nodeWithConnectorEndNear(*exit, 1, this))
                made += join(this, target);
    return made;
}

void BaseNode::setPosition(std::int32_t x, std::int32_t y, bool redraw, bool markOwn) {
    // Taken before the base class moves the node, since the connectors need both the old and the
    // new place. The new one is read back instead of using x and y, so they follow the position
    // the node really got.
    const Pair old{positionX(), positionY()};
    NwIcon::setPosition(x, y, redraw, markOwn);
    const Pair now{positionX(), positionY()};
    if (now == old)
        return;
    // The node at which a connector is drawn decides, not the one where it ends: a frame takes
    // along its interfaces' outer connectors. One from the node to itself is met in both loops,
    // once for each end.
    for (NwArc* arc : predecessors())
        if (arc->drawSuccNode() == this)
            arc->followMovedEnd(old, now, NwArc::End::target);
    for (NwArc* arc : successors())
        if (arc->drawPredNode() == this)
            arc->followMovedEnd(old, now, NwArc::End::source);
}
