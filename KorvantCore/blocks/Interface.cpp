/*
 * Links the inside of a frame with the connectors outside it. The interface is undecided, an
 * entrance or an exit; an entrance's predecessors and an exit's successors are entered in the
 * frame's lists as well, and the connector methods keep both sides in step. Side, distance and
 * connection limit have own-bits, and a derived interface without the bit follows its origin.
 * Loading goes in steps: readFrom() notes references as numbers, relocate() resolves them,
 * afterLoad() fills in what is inherited. With more than one exit, exitStrategy_ makes the choice.
 */
#include "KorvantCore/blocks/Interface.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t entranceText = 9011;
constexpr std::uint32_t exitText = 9012;
constexpr std::uint32_t notReplaceableMessage = 8307;

namespace InterfaceKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    type = 1,
    no,
    side,
    dist,
    maxConn,
    seed,
    matCarrierSelection,
    arc,
    blkListFwd,
    blockedNode,
    nextUBEv,
};

// The row of 0 and null closes the table. readOwnKeyword() takes an id of 0 for a word not listed,
// so no real keyword may have that id.
constinit const KeywordRow rows[] = {
    {type, "type"},
    {no, "no"},
    {side, "side"},
    {dist, "dist"},
    {maxConn, "maxConn"},
    {seed, "seed"},
    {matCarrierSelection, "matCarrierSelection"},
    {arc, "arc"},
    {blkListFwd, "blkListFwd"},
    {blockedNode, "blockedNode"},
    {nextUBEv, "nextUBEv"},
    {0, nullptr},
};
} // namespace InterfaceKeyword

// A value read for a setting of 8 bits: within its range, or skipped with a note.
bool inRange(std::int64_t value, std::int64_t low, std::int64_t high, const char* keyword) {
    if (value >= low && value <= high)
        return true;
    std::string note = std::string("Interface: ") + keyword + " " + std::to_string(value) +
                       " is out of range and skipped.";
    consoleWriteLine(note.c_str(), consoleMessage);
    return false;
}

// The test for BaseNode is what makes the cast in frameNode() valid; a null object fails before
// either call.
bool isFrame(const NwObj* object) {
    return object && object->isFrameOrFolder() && object->isKindOf(BaseNode::Class());
}

} // namespace

XQHRuntimeClass Interface::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Interface",
                                                sizeof(Interface)};

constinit KeywordTable Interface::keywords("Interface", InterfaceKeyword::rows);

const ClassFactory::Registration Interface::factory = {
    "Interface", "Interface", [](int mode) -> NwObj* { return new Interface(nullptr, mode); }};

Interface::Interface(Interface* templateObject, int mode)
    : Node(templateObject, mode),
      exitStrategy_(*this, templateObject ? &templateObject->exitStrategy_ : nullptr, mode) {
    if (!templateObject) {
        // A read interface takes its seed from the file.
        if (mode != modeCopy)
            seed_ = ObjectSeed::seedCounter++;
        return;
    }
    kind_ = templateObject->kind_;
    stateImage_ = templateObject->stateImage_;
    side_ = templateObject->side_;
    dist_ = templateObject->dist_;
    maxConnections_ = templateObject->maxConnections_;
    // A derived interface draws a new number, so that it doesn't repeat its origin's random
    // choices; other copies keep the template's. With the counter at 40, a derived one gets 40 and
    // leaves 41 for the next.
    seed_ = mode == modeDerive ? ObjectSeed::seedCounter++ : templateObject->seed_;
    // A new class owns all its settings and a duplicate owns what its template owned. In the other
    // modes the values just copied count as inherited and change with the origin's.
    if (mode == modeNewClass)
        ownSettings_ = ownAll;
    else if (mode == modeDuplicate)
        ownSettings_ = templateObject->ownSettings_;
    else
        ownSettings_ = 0;
}

Interface::~Interface() {
    releaseBlockedNode();
    blkListFwd_.destroy();
    BaseNode* frame = frameNode();
    if (!frame)
        return;
    // The frame lists these connectors too and would go on naming them once the interface is gone.
    // Counting down keeps the remaining indexes valid should a removal shorten the list.
    if (kind_ == exit)
        for (std::int32_t i = successors().count() - 1; i >= 0; --i)
            frame->removeSuccessorArc(successors().at(i));
    else if (kind_ == entrance)
        for (std::int32_t i = predecessors().count() - 1; i >= 0; --i)
            frame->removePredecessorArc(predecessors().at(i));
}

const XQHRuntimeClass* Interface::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Interface::cloneObject(int mode) {
    return new Interface(this, mode);
}

// Index 0 asks for the predecessors as a whole: each connector adds its real sources to the list.
// Any other index is left to the base class.
void Interface::collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list) {
    if (index != 0) {
        Node::collectRealPredecessors(index, list);
        return;
    }
    for (NwArc* entry : predecessors())
        entry->collectRealPreds(list);
}

// Persistence

bool Interface::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Interface");
    if (!Node::writeTo(writer))
        return false;
    writer.writeKeyword("type");
    writer.writeSpacedInt(kind_);
    // Only own settings are written. A missing keyword tells readFrom() that the value is
    // inherited, so writing all of them would cut the interface off from its origin after loading.
    if (ownsSetting(ownSide)) {
        writer.writeKeyword("side");
        writer.writeSpacedInt(side_);
    }
    if (ownsSetting(ownDist)) {
        writer.writeKeyword("dist");
        writer.writeSpacedInt(dist_);
    }
    if (ownsSetting(ownMaxConnections)) {
        writer.writeKeyword("maxConn");
        writer.writeSpacedInt(maxConnections_);
    }
    writer.writeKeyword("seed");
    // Written with 64 bits because the number is unsigned: a seed above 2147483647 would come out
    // negative as a 32-bit int. Reading narrows it again.
    writer.writeSpacedInt64(seed_);
    exitStrategy_.writeTo(writer, "matCarrierSelection");
    blkListFwd_.writeBlock(writer);
    if (TolvaneObject* holder = blockedNode()) {
        writer.writeKeyword("blockedNode");
        writer.writeObjectRef(holder);
    }
    if (nextUnblock_) {
        writer.writeKeyword("nextUBEv");
        writer.writeObjectRef(nextUnblock_->savedIdentity());
    }
    writer.endBlock();
    return true;
}

int Interface::readFrom(ObjFileReader& reader) {
    // Settings not in the block are the origin's.
    ownSettings_ = 0;
    int result = BlockFrame::readBlock(
        *this, reader, [&](const char* keyword) { return readOwnKeyword(reader, keyword); });
    // Exit settings that reading left unbound become linear.
    exitStrategy_.initDefaultLinear();
    // The image name isn't in the file, so it is worked out from the kind and the connectors known
    // by now: an exit without successors gets "unconnectedExit".
    stateImage_ = outerStateImage();
    return result;
}

void Interface::relocate() {
    Node::relocate();
    exitStrategy_.relocate();
    blkListFwd_.relinkAfterLoad();
    // Moving the notes out makes this a one-time step; a second call finds none and leaves the
    // resolved links alone.
    std::unique_ptr<PendingLinks> read = std::move(pendingLinks_);
    if (!read)
        return;
    // The range is checked in 64 bits before the cast to int. Otherwise a damaged number such as
    // 4294967301 would turn into 5 and name some other object.
    const std::uint64_t holder = read->blockedNode;
    Object* found =
        holder != 0 && holder <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
            ? ObjFileReader::lookupSavedObject(static_cast<int>(holder), true)
            : nullptr;
    releaseBlockedNode();
    // The number may lead to an object of another kind, which must not be cast; the interface then
    // has no blocked node.
    if (found && found->isKindOf(TolvaneObject::Class()))
        blockedNode_ = static_cast<TolvaneObject*>(found)->getObjLink();
    if (read->unblockEvent)
        nextUnblock_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            read->unblockEvent, ObjFileReader::SavedRecordKind::event));
}

void Interface::afterLoad(int phase) {
    exitStrategy_.afterLoad(phase);
    if (phase == 0) {
        // Zero stands for "no number yet", so a file without a seed still ends up with one.
        if (seed_ == 0) {
            seed_ = ObjectSeed::seedCounter++;
            // Until the first reset the rule draws from the stream of its new number.
            if (RandomStream* stream = exitStrategy_.randomStream())
                stream->seedFromNumbers(seed_, MatCarrierSelection::randomSubStream, 0);
        }
        // The values come from the direct origin only. Where that one inherits them itself, it has
        // to be through this phase first. The exact class is compared because the cast needs an
        // Interface.
        if (origin() && origin()->getClass() == Class()) {
            auto* from = static_cast<Interface*>(origin());
            if (!ownsSetting(ownSide))
                side_ = from->side_;
            if (!ownsSetting(ownDist))
                dist_ = from->dist_;
            if (!ownsSetting(ownMaxConnections))
                maxConnections_ = from->maxConnections_;
        }
    }
    // A unit the file names as waiting here records the wait, so that its going tells us.
    if (phase == 1)
        blkListFwd_.checkAfterLoad(*this);
    Node::afterLoad(phase);
}

bool Interface::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    std::int32_t id = keywords.find(keyword);
    // The keyword isn't consumed yet, so returning false leaves it in place for whoever reads the
    // remaining ones.
    if (id == 0 || id == InterfaceKeyword::no)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case InterfaceKeyword::matCarrierSelection:
        exitStrategy_.readFrom(reader);
        // Settings read are bound to the successors, also those of a rule without saved state.
        if (!exitStrategy_.iterator())
            exitStrategy_.rebuildIterator();
        return true;
    case InterfaceKeyword::arc:
        // Older files list the connectors here: the outer ones of an entrance, else the
        // successors.
        readArcLine(reader, kind_ == entrance);
        return true;
    case InterfaceKeyword::blkListFwd:
        blkListFwd_.readBlockEntries(reader);
        return true;
    case InterfaceKeyword::blockedNode:
    case InterfaceKeyword::nextUBEv:
        // The objects named may not be read yet, so both keywords only note their number, in one
        // holder made by whichever comes first.
        if (!pendingLinks_)
            pendingLinks_ = std::make_unique<PendingLinks>();
        (id == InterfaceKeyword::blockedNode ? pendingLinks_->blockedNode
                                             : pendingLinks_->unblockEvent) = reader.readHex64();
        return true;
    default:
        break;
    }
    // Each keyword left takes one integer. It is read before any range check, so a rejected value
    // is used up as well and the next keyword is found where it is expected.
    std::int64_t value = reader.readInt64();
    switch (id) {
    case InterfaceKeyword::type:
        if (inRange(value, entrance, undecided, "type"))
            kind_ = static_cast<std::uint8_t>(value);
        break;
    case InterfaceKeyword::side:
        if (inRange(value, firstSide, lastSide, "side")) {
            side_ = static_cast<std::uint8_t>(value);
            ownSettings_ |= ownSide;
        }
        break;
    case InterfaceKeyword::dist:
        // A rejected value leaves the own-bit clear, so afterLoad() still takes the origin's
        // distance.
        if (inRange(value, 0, maxDist, "dist")) {
            dist_ = static_cast<std::uint8_t>(value);
            ownSettings_ |= ownDist;
        }
        break;
    case InterfaceKeyword::maxConn:
        // The comparison is made in 64 bits before narrowing. Both -1 and a number beyond
        // `unlimited` end as `unlimited`, and either way the setting counts as own.
        maxConnections_ =
            value < 0 || value > unlimited ? unlimited : static_cast<std::int32_t>(value);
        ownSettings_ |= ownMaxConnections;
        break;
    case InterfaceKeyword::seed:
        seed_ = static_cast<std::uint32_t>(value);
        break;
    }
    return true;
}

void Interface::simReset(EventCtl& controller) {
    Node::simReset(controller);
    exitStrategy_.simReset(controller);
    blkListFwd_.destroy();
    releaseBlockedNode();
}

// A single exit is resolved directly and leaves the state of the rule untouched. Otherwise the
// rule decides, and null comes back at once for a unit that isn't admitted.
NwArc* Interface::chooseExitConnector(NwObj* unit) {
    if (!admits(unit))
        return nullptr;
    const ArcList& exits = successors();
    if (exits.count() == 1)
        return exits.at(0)->resolveTarget(unit);
    // A choice nested in another one keeps the outer unit for the outer choice.
    MatToken* outer = MatCarrierSelection::routedUnit;
    // routedUnit is shared by all interfaces. It is set just for this choice, with null for a unit
    // that isn't a MatToken, and put back below before returning.
    MatCarrierSelection::routedUnit =
        unit && unit->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(unit) : nullptr;
    // A choice not yet accepted stands: asking again returns the same successor instead of moving
    // the rule on.
    NwArc* chosen = exitStrategy_.accepted() ? exitStrategy_.chooseSuccessor()
                                             : exitStrategy_.currentSuccessor();
    MatCarrierSelection::routedUnit = outer;
    return chosen;
}

// Looks at the standing exit without choosing a new one. Without an exit the result is null and
// outLaneB keeps the value it came with.
BaseNode* Interface::chooseLaneSuccessor(bool laneB, bool reversing, bool& outLaneB) {
    const ArcList& exits = successors();
    NwArc* exit = exits.count() == 1 ? exits.at(0) : exitStrategy_.currentArc();
    return exit ? exit->laneTowardsTarget(laneB, reversing, outLaneB) : nullptr;
}

// The exit the rule stands on is asked first, so it wins where several lead to the node. The
// others follow in list order, and a single exit is found by that loop alone.
NwArc* Interface::exitTowards(const BaseNode* node) {
    const ArcList& exits = successors();
    NwArc* standing = exits.count() == 1 ? nullptr : exitStrategy_.currentArc();
    if (NwArc* end = standing ? standing->endTowards(node) : nullptr)
        return end;
    for (NwArc* exit : exits)
        if (NwArc* end = exit == standing ? nullptr : exit->endTowards(node))
            return end;
    return nullptr;
}

// An unaccepted choice bars choosing ahead, since a new choice would replace the one that
// chooseExitConnector() still has to return.
bool Interface::readyToChooseAhead() const {
    return exitStrategy_.blocking() && exitStrategy_.canChooseAhead() && exitStrategy_.accepted();
}

// Kind and connections

BaseNode* Interface::frameNode() const {
    NwObj* frame = location();
    return isFrame(frame) ? static_cast<BaseNode*>(frame) : nullptr;
}

std::int32_t Interface::outerConnectionCount() const {
    switch (kind_) {
    case entrance:
        return predecessors().count();
    case exit:
        return successors().count();
    default:
        return 0;
    }
}

bool Interface::makeEntrance(bool adjust) {
    return decide(entrance, adjust);
}

bool Interface::makeExit(bool adjust) {
    return decide(exit, adjust);
}

// The kind is settled once: asking for the same kind again succeeds without a change, while
// makeExit() on an entrance returns false and leaves it an entrance. The name and side are
// adjusted only when the kind was undecided before.
bool Interface::decide(Kind kind, bool adjust) {
    if (kind_ != undecided)
        return kind_ == kind;
    becomeKind(kind, kind == entrance ? "unconnectedEntrance" : "unconnectedExit");
    if (adjust)
        adjustToKind();
    return true;
}

void Interface::adjustToKind() {
    if (kind_ == undecided || !origin() || !origin()->isClass())
        return;
    // A side set by hand is kept. sideFromDirection() may set the own-bit itself, after which
    // later calls leave the side alone too.
    if (!ownsSetting(ownSide))
        sideFromDirection(kind_ == entrance);
    takeNameOfKind(kind_ == entrance ? entranceText : exitText);
}

const char* Interface::outerStateImage() const {
    switch (kind_) {
    case entrance:
        return predecessors().empty() ? "unconnectedEntrance" : "entrance";
    case exit:
        return successors().empty() ? "unconnectedExit" : "exit";
    default:
        return "unconnected";
    }
}

void Interface::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (fromSource && source->isKindOf(Interface::Class())) {
        const MatCarrierSelection& settings = static_cast<Interface*>(source)->exitStrategy_;
        std::vector<std::int32_t> dataMembers;
        exitStrategy_.copyMemberValuesFrom(settings, dataMembers, true);
        if (!dataMembers.empty())
            exitStrategy_.takeDataFrom(settings);
    } else if (!fromSource && exitStrategy_.kind() == MatCarrierSelection::requestWorker) {
        // One pass for each origin between this interface and the source, the source excluded.
        // With origins C, B and A, nearest first, copying from A makes two passes, for C and B.
        for (NwObj* above = origin(); above && above != source; above = above->origin()) {
            exitStrategy_.ownData();
            // One row of the settings' members for each skipped origin: its value is the copy.
            for (const MemberRow* row : members.rows()) {
                if (row->owningTable() == &MatCarrierSelection::members) {
                    members.removeById(MatCarrierSelection::members, row->id);
                    // Removing a row changes the list being walked, so the loop has to stop here;
                    // the next pass starts over on the shortened list.
                    break;
                }
            }
        }
    }
    Node::copyMemberValuesFrom(source, members, fromSource);
    if (!icons().hasCurrent())
        return;
    // The copied icon may show a connection that only the source has. It is changed only when this
    // interface has no outer connector.
    const char* current = icons().currentIcon().name.getText();
    const char* state = outerStateImage();
    const bool showsConnection = std::strcmp(current, "connected") == 0 ||
                                 std::strcmp(current, "entrance") == 0 ||
                                 std::strcmp(current, "exit") == 0;
    // The 11 letters compared are "unconnected", which also begin "unconnectedEntrance" and
    // "unconnectedExit".
    if (showsConnection && std::strncmp(state, "unconnected", 11) == 0)
        showImage(state, "unconnected");
}

// Changes the bare kind: neither the image nor the frame's lists follow. The kind returned lets
// the caller put the former one back.
Interface::Kind Interface::exchangeKind(Kind kind) {
    const Kind had = this->kind();
    kind_ = kind;
    return had;
}

bool Interface::checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) {
    if (!object->isKindOf(Interface::Class())) {
        error.setErrorId(notReplaceableMessage);
        return false;
    }
    return Node::checkCanInsert(object, checkDerived, error);
}

void Interface::resetToUndecided() {
    becomeKind(undecided, "unconnected");
}

void Interface::sideFromDirection(bool forEntrance) {
    // An unturned icon faces right (side 2); an entrance meets the frame on the opposite side.
    std::uint8_t side = 2;
    // Sides run from 1 to 4 and this steps two on: (2 + 1) % 4 + 1 = 4, opposite side 2.
    if (forEntrance)
        side = static_cast<std::uint8_t>((side + 1) % 4 + 1);
    // Leaving here matters, as setSide() would turn an inherited side of the same value into an
    // own one.
    if (side == side_)
        return;
    setSide(side);
}

void Interface::becomeKind(Kind kind, const char* image) {
    kind_ = kind;
    showImage(image, "unconnected");
}

void Interface::showImage(const char* image, const char* fallback) {
    // Keeps the name asked for, even when the icon has no such image and the fallback is shown.
    stateImage_ = image;
    if (!setIconByName(image))
        setIconByName(fallback);
}

void Interface::takeNameOfKind(std::uint32_t textNumber) {
    if (hasLabel())
        return;
    const char* name = loadResourceStringUtf8(textNumber);
    ZYQ_TableString interned(name);
    if (confirmNewAttributeName(interned.getEntry(), false))
        setName(name, 2);
}

// Looks at the inner side, unlike outerConnectionCount(): an entrance with three predecessors but
// no successor counts as unconnected.
bool Interface::isUnconnected() const {
    switch (kind_) {
    case entrance:
        return successors().empty();
    case exit:
        return predecessors().empty();
    default:
        return true;
    }
}

void Interface::addPredecessorArc(NwArc* arc) {
    if (kind_ == entrance)
        if (BaseNode* frame = frameNode())
            frame->addPredecessorArc(arc);
    Node::addPredecessorArc(arc);
    // Only the first connector changes the image; further ones find it right already.
    if (kind_ == entrance && predecessors().count() == 1)
        showImage("entrance", "connected");
}

void Interface::addSuccessorArc(NwArc* arc) {
    if (kind_ == exit)
        if (BaseNode* frame = frameNode())
            frame->addSuccessorArc(arc);
    Node::addSuccessorArc(arc);
    if (kind_ == exit && successors().count() == 1)
        showImage("exit", "connected");
}

namespace {

// The 0-based position in the frame's list at which an outer connector of an interface
// belongs: before the interface's next outer connector, counted without the connector itself;
// at the end when none follows.
std::int32_t positionInFrame(const ArcList& own, const ArcList& frames, const NwArc* arc) {
    // indexOf() counts from 1 with 0 for "not listed", while at() counts from 0, so own.at(at) is
    // the connector after this one. With own A, N, B and the frame's X, A, B, a new N has at = 2
    // and next = 3, which gives position 2, just before B.
    const std::int32_t listed = frames.indexOf(arc);
    const std::int32_t at = own.indexOf(arc);
    const std::int32_t next = at != 0 && at < own.count() ? frames.indexOf(own.at(at)) : 0;
    if (next == 0)
        return frames.count() - (listed ? 1 : 0);
    // A connector listed ahead of the next one leaves a gap when it moves. With the frame's A, X,
    // B and A to go before B, 3 - 1 - 1 = 1 is the place between X and B.
    return next - 1 - (listed != 0 && listed < next ? 1 : 0);
}

} // namespace

void Interface::connectorsChanged(BaseNode& from) {
    Node::connectorsChanged(from);
    BaseNode* frame = frameNode();
    // The first connector speaks for the whole list: if it lies at another location than the
    // interface, the list is the outer one.
    auto outside = [this](const ArcList& list) {
        return !list.empty() && list.at(0)->location() != location();
    };
    if (outside(predecessors())) {
        becomeKind(entrance, "entrance");
        for (NwArc* arc : predecessors()) {
            arc->setDrawnEnds(arc->drawPredNode(), frame ? frame : this);
            // Connectors added while the kind was undecided never reached the frame's list. They
            // are entered now, and the index test keeps those already there from being entered
            // twice.
            if (frame && frame->indexOfPredecessorArc(arc) == 0)
                frame->addPredecessorArc(arc);
        }
    } else if (outside(successors())) {
        becomeKind(exit, "exit");
        for (NwArc* arc : successors()) {
            arc->setDrawnEnds(frame ? frame : this, arc->drawSuccNode());
            if (frame && frame->indexOfSuccessorArc(arc) == 0)
                frame->addSuccessorArc(arc);
        }
    }
}

void Interface::insertPredecessorArc(std::int32_t position, NwArc* arc) {
    // Asked before the base class inserts it, since afterwards the connector is listed in any
    // case. A listed one is only moved and leaves the image alone.
    const bool added = predecessors().indexOf(arc) == 0;
    Node::insertPredecessorArc(position, arc);
    if (kind_ != entrance)
        return;
    // The position is worked out after the insertion above, because it depends on the connector's
    // new neighbour in the own list.
    if (BaseNode* frame = frameNode())
        frame->insertPredecessorArc(positionInFrame(predecessors(), frame->predecessors(), arc),
                                    arc);
    if (added && predecessors().count() == 1)
        showImage("entrance", "connected");
}

void Interface::insertSuccessorArc(std::int32_t position, NwArc* arc) {
    const bool added = successors().indexOf(arc) == 0;
    Node::insertSuccessorArc(position, arc);
    if (kind_ != exit)
        return;
    if (BaseNode* frame = frameNode())
        frame->insertSuccessorArc(positionInFrame(successors(), frame->successors(), arc), arc);
    if (added && successors().count() == 1)
        showImage("exit", "connected");
}

void Interface::removePredecessorArc(NwArc* arc) {
    Node::removePredecessorArc(arc);
    // A frame that lists the connector, though a damaged file made the interface of another
    // kind, keeps it no longer either.
    if (BaseNode* frame = frameNode();
        frame && (kind_ == entrance || frame->predecessors().indexOf(arc) != 0))
        frame->removePredecessorArc(arc);
    if (!predecessors().empty())
        return;
    // The kind is given up only when both sides are empty. An entrance that still has successors
    // inside stays an entrance and shows that its outer side is open.
    if (successors().empty())
        becomeKind(undecided, "unconnected");
    else if (kind_ == entrance)
        showImage("unconnectedEntrance", "unconnected");
}

void Interface::removeSuccessorArc(NwArc* arc) {
    Node::removeSuccessorArc(arc);
    if (BaseNode* frame = frameNode();
        frame && (kind_ == exit || frame->successors().indexOf(arc) != 0))
        frame->removeSuccessorArc(arc);
    if (!successors().empty())
        return;
    if (predecessors().empty())
        becomeKind(undecided, "unconnected");
    else if (kind_ != entrance)
        showImage("unconnectedExit", "unconnected");
}

// Settings

void Interface::setSide(std::uint8_t side) {
    // The bit is set even when the value stays the same: from now on a change at the origin no
    // longer reaches this interface.
    ownSettings_ |= ownSide;
    side_ = side;
    propagateSettings();
}

void Interface::setDist(std::uint8_t dist) {
    ownSettings_ |= ownDist;
    dist_ = dist;
    propagateSettings();
}

void Interface::setMaxConnections(std::int32_t count) {
    ownSettings_ |= ownMaxConnections;
    maxConnections_ = count < 0 ? unlimited : count;
    propagateSettings();
}

// Each level passes on its own values, so an interface follows the nearest owner above it. If A
// gets side 3 while B below it owns side 4, B keeps 4 and hands 4 to its followers. A derivative
// of another class is skipped along with those below it.
void Interface::propagateSettings() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* object = derivativeAt(i);
        if (object->getClass() != Class())
            continue;
        auto* derived = static_cast<Interface*>(object);
        if (!derived->ownsSetting(ownSide))
            derived->side_ = side_;
        if (!derived->ownsSetting(ownDist))
            derived->dist_ = dist_;
        if (!derived->ownsSetting(ownMaxConnections))
            derived->maxConnections_ = maxConnections_;
        derived->propagateSettings();
    }
}
