/*
 * Builds the single-lane track and answers which connector leads towards a destination. It keeps
 * one destination list per direction; a change through setDestinationList or
 * inheritDestinationList travels down the derived tracks by passListsOn. connectorTowards reads
 * the neighbours' lists, not the track's own, and listEnteredOver picks the list for either kind
 * of track. Scripts reach the lists and the search through accessMember. After loading, afterLoad
 * makes a track without an origin the owner of its lists.
 */
#include "KorvantCore/blocks/NW_Way.h"

#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>

namespace {

namespace NW_WayMember {
// The English, German and outdated names of a member share one id, so accessMember handles them in
// a single case.
enum Id : std::int32_t { bwDestList = 1, fwDestList = 2, getDestSucc = 3, getDestPred = 4 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(bwDestList, "BWDestList", english, dtPath).writable(),
    member(bwDestList, "RZielliste", german, dtPath).writable(),
    member(fwDestList, "FWDestList", english, dtPath).writable(),
    member(fwDestList, "VZielliste", german, dtPath).writable(),
    member(getDestSucc, "getDestSucc", english, dtInteger).method().args({dtObject}, 1).help("(DestinationSuccessor:object)"),
    member(getDestSucc, "holeZielNF", german, dtInteger).method().args({dtObject}, 1).help("(ZielNachfolger:object)"),
    member(getDestPred, "getDestPred", english, dtInteger).method().args({dtObject}, 1).help("(DestinationPredecessor:object)"),
    member(getDestPred, "holeZielVG", german, dtInteger).method().args({dtObject}, 1).help("(ZielVorgaenger:object)"),
    member(fwDestList, "DestList", outdated, dtPath).writable().help("FWDestList"),
    member(fwDestList, "Zielliste", outdated, dtPath).writable().help("VZielliste"),
    endOfRows(NW_Way::members),
};
// clang-format on
} // namespace NW_WayMember

} // namespace

XQHRuntimeClass NW_Way::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "NW_Way",
                                             sizeof(NW_Way)};
constinit MemberTable NW_Way::members("NW_Way", NW_WayMember::rows);
const ClassFactory::Registration NW_Way::factory = {
    "NW_Way", "NW_Way", [](int mode) -> NwObj* { return new NW_Way(nullptr, mode); }};

NW_Way::NW_Way(NW_Way* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject) {
        // Decides list by list: a new class owns both, a copy owns those its template owns, and
        // any other mode owns none and shares the template's.
        auto own = [&](const DestinationList& list) {
            return mode == modeNewClass || (mode == modeCopy && list.isOwn());
        };
        backward_.derive(templateObject->backward_, own(templateObject->backward_));
        forward_.derive(templateObject->forward_, own(templateObject->forward_));
        return;
    }
    if (mode == modeCopy) {
        // An empty shell starts without ownership; afterLoad gives it to a track that has no
        // origin.
        backward_.setOwn(false);
        forward_.setOwn(false);
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_PassiveLine>(nullptr), -1, ClassKeywords::trackName);
    station.setResourceType(UnitStatistics::transport, true);
}

const XQHRuntimeClass* NW_Way::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NW_Way::cloneObject(int mode) {
    return new NW_Way(this, mode);
}

std::size_t NW_Way::memUsage() const {
    return NwPolyNode::memUsage() + backward_.memUsage() + forward_.memUsage();
}

bool NW_Way::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NW_Way");
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    backward_.writeTo("BWDestList", writer);
    forward_.writeTo("FWDestList", writer);
    writer.endBlock();
    return true;
}

int NW_Way::readFrom(ObjFileReader& reader) {
    // Keywords that name neither list go on to the curve; the return value tells the reader
    // whether the keyword was taken.
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (std::strcmp(keyword, "BWDestList") == 0)
            backward_.readFrom(reader);
        else if (std::strcmp(keyword, "FWDestList") == 0)
            forward_.readFrom(reader);
        else
            return readPolyKey(reader, keyword);
        return true;
    });
}

void NW_Way::afterLoad(int phase) {
    // A track with no origin has nothing to inherit from, so it must own both lists; this is
    // settled before the base class runs its phase.
    if (phase == 0 && !origin()) {
        backward_.ownAfterLoad();
        forward_.ownAfterLoad();
    }
    NwPolyNode::afterLoad(phase);
}

void NW_Way::propagateToDerivatives() {
    NwPolyNode::propagateToDerivatives();
    passListsOn();
}

// Recurses only below tracks whose lists changed, so the walk ends at one that owns both lists or
// already agrees.
void NW_Way::passListsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NW_Way*>(derivativeAt(i))) {
            // Stored first and tested last, because with the operands swapped a changed backward
            // list would short-circuit the forward list's follow.
            const bool changed = derived->backward_.follow(backward_);
            if (derived->forward_.follow(forward_) || changed)
                derived->passListsOn();
        }
}

void NW_Way::setDestinationList(bool forward, const TransientObject& value) {
    if ((forward ? forward_ : backward_).assign(value))
        passListsOn();
}

void NW_Way::inheritDestinationList(bool forward) {
    // An absent origin gives null here too, so the list stays as it is.
    auto* from = dynamic_cast<NW_Way*>(origin());
    if (!from)
        return;
    if ((forward ? forward_ : backward_).inherit(forward ? from->forward_ : from->backward_))
        passListsOn();
}

// Returns a number counted from 1 over all connectors of the direction: a match at index 2 gives
// 3. The first match wins, and connectors without a fitting list still count.
std::optional<std::int32_t> NW_Way::connectorTowards(const NwObj* destination, bool forward) {
    const ArcList& arcs = forward ? successors() : predecessors();
    for (std::int32_t i = 0; i < arcs.count(); ++i) {
        NwArc* arc = arcs.at(i);
        BaseNode* neighbour = forward ? arc->getRealSuccessor(nullptr) : arc->getRealPredecessor();
        const DestinationList* list = listEnteredOver(*arc, neighbour, forward);
        // A null neighbour yields no list, so the test on list also guards the call to location.
        if (list && list->holds(destination, neighbour->location()))
            return i + 1;
    }
    return std::nullopt;
}

const DestinationList* NW_Way::listEnteredOver(NwArc& connector, const BaseNode* neighbour,
                                               bool forward) {
    if (auto* track = dynamic_cast<const NW_Way*>(neighbour))
        return forward ? &track->forward_ : &track->backward_;
    auto* twoLanes = dynamic_cast<const Nw2Way*>(neighbour);
    if (!twoLanes)
        return nullptr;
    const bool ontoLaneA = twoLanes->laneEnteredOver(connector, forward) == Nw2Way::laneA;
    // The comparison swaps lanes for backward travel: entering lane A forward or lane B backward
    // gives lane A's list, while lane A backward (true against false) gives lane B's.
    return &twoLanes->destinationList(ontoLaneA == forward ? Nw2Way::laneA : Nw2Way::laneB);
}

bool NW_Way::isTrack(const NwObj* node) {
    return node && (node->isKindOf(NW_Way::Class()) || node->isKindOf(Nw2Way::Class()));
}

std::unique_ptr<MemberList> NW_Way::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

bool NW_Way::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

bool NW_Way::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            switch (id) {
            case NW_WayMember::bwDestList:
            case NW_WayMember::fwDestList: {
                const bool forward = id == NW_WayMember::fwDestList;
                if (request.mode == MemberAccess::assignment) {
                    setDestinationList(forward, *request.assigned);
                    return true;
                }
                const DestinationList& list = forward ? forward_ : backward_;
                result.setObjectFromPath(list.path(), location());
                // Tells the caller whether the value is the track's own (1) or inherited (0).
                request.ownership = list.isOwn() ? 1 : 0;
                return true;
            }
            case NW_WayMember::getDestSucc:
            case NW_WayMember::getDestPred: {
                const TransientObject& argument = *request.arguments[0];
                const NwObj* destination = argument.getObjectIfObject();
                // Without a match the result is left as it came, and the request still counts as
                // handled.
                if (const std::optional<std::int32_t> found =
                        connectorTowards(destination, id == NW_WayMember::getDestSucc))
                    result.setInteger(*found);
                return true;
            }
            default:
                return false;
            }
        },
        [&] { return NwPolyNode::accessMember(request); });
}
