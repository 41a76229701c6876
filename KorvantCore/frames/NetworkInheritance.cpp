// Inheritance between frames: a frame taking another object's place, by merging one frame
// into another or by exchanging a node, and the checks that keep class use from recursing.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// "Added", "Deleted", "Conflicting Names:", "% was renamed to %", "Affected Instances:" and
// "was replaced by".
constexpr std::uint32_t addedColumnText = 9296;
constexpr std::uint32_t deletedColumnText = 9406;
constexpr std::uint32_t conflictingNamesHeading = 9299;
constexpr std::uint32_t renamedLine = 9309;
constexpr std::uint32_t affectedInstancesHeading = 9302;
constexpr std::uint32_t replacedByText = 9310;

// What one merge changed, for its report: the children new in the replacing frame that were
// handed to derived frames, and the origins of the inherited objects deleted for lack of a
// match. Both are emptied at the merge's end.
struct MergeBookkeeping {
    std::vector<NwObj*> added;
    std::vector<NwObj*> deletedOrigins;
};

MergeBookkeeping& bookkeeping() {
    static MergeBookkeeping lists;
    return lists;
}

void noteOnce(std::vector<NwObj*>& list, NwObj* object) {
    if (std::find(list.begin(), list.end(), object) == list.end())
        list.push_back(object);
}

Network* asFrame(NwObj* object) {
    return object && object->isKindOf(Network::Class()) ? static_cast<Network*>(object) : nullptr;
}

bool isConnector(const NwObj* object) {
    return object->isKindOf(NwArc::Class());
}

bool isChildOf(const NwObj* object, const Network& frame) {
    return object && object->location() == &frame;
}

// Whether the object derives from an object of the frame.
bool derivesFromChildOf(const NwObj* object, const Network& frame) {
    return object && isChildOf(object->origin(), frame);
}

bool sameName(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

std::vector<NwObj*> childrenOf(const Network& frame) {
    std::vector<NwObj*> children;
    children.reserve(static_cast<std::size_t>(frame.childCount()));
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        children.push_back(frame.childAt(i));
    return children;
}

// The child of the frame, searched from the last, of the object's class and name; connectors
// are matched by their ends instead.
NwObj* childLike(const Network& frame, const NwObj& like) {
    for (std::int32_t i = frame.childCount() - 1; i >= 0; --i) {
        NwObj* child = frame.childAt(i);
        if (!isConnector(child) && child->getClass() == like.getClass() &&
            sameName(child->getName(), like.getName()))
            return child;
    }
    return nullptr;
}

NwObj* childDerivedFrom(const Network& frame, const NwObj* origin) {
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (frame.childAt(i)->origin() == origin)
            return frame.childAt(i);
    return nullptr;
}

bool holdsChild(const Network& frame, const NwObj* object) {
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (frame.childAt(i) == object)
            return true;
    return false;
}

const char* originNameOf(const BaseNode* node) {
    return node && node->origin() ? node->origin()->getName() : nullptr;
}

// The connector of the frame, searched from the last, drawn between objects of the names that
// the origins of the inherited connector's drawn ends bear, from which no connector of the
// derived frame derives yet.
NwArc* connectorLike(const Network& frame, const NwArc& inherited, const Network& derived) {
    const char* source = originNameOf(inherited.drawPredNode());
    const char* target = originNameOf(inherited.drawSuccNode());
    for (std::int32_t i = frame.childCount() - 1; i >= 0; --i) {
        NwObj* child = frame.childAt(i);
        if (!isConnector(child))
            continue;
        auto* candidate = static_cast<NwArc*>(child);
        if (candidate->drawPredNode() && candidate->drawSuccNode() &&
            sameName(candidate->drawPredNode()->getName(), source) &&
            sameName(candidate->drawSuccNode()->getName(), target) &&
            !childDerivedFrom(derived, candidate))
            return candidate;
    }
    return nullptr;
}

// The inherited connector's ends at objects that still derive from the old frame's children
// go, for the time of the merge, to the model connector's drawn ends; the counterparts made
// for those later take their place.
void moveEndsOntoModel(NwArc& arc, const NwArc& model, const Network& old) {
    if (derivesFromChildOf(arc.drawPredNode(), old)) {
        if (BaseNode* logical = arc.predNode())
            logical->removeSuccessorArc(&arc);
        arc.setSource(model.drawPredNode(), model.drawPredNode());
    }
    if (derivesFromChildOf(arc.drawSuccNode(), old)) {
        if (BaseNode* logical = arc.succNode())
            logical->removePredecessorArc(&arc);
        arc.setTarget(model.drawSuccNode(), model.drawSuccNode());
    }
}

// The connector lost an end it could not find again: it goes, and its origin is reported. The
// replacing frame's objects at its ends never listed it and hear nothing.
void dropConnector(NwArc& arc, const Network& replacing) {
    if (isChildOf(arc.drawPredNode(), replacing))
        arc.setSource(nullptr, nullptr);
    if (isChildOf(arc.drawSuccNode(), replacing))
        arc.setTarget(nullptr, nullptr);
    if (NwObj* origin = arc.origin())
        noteOnce(bookkeeping().deletedOrigins, origin);
    arc.destroyNow();
}

std::string escapedPath(const NwObj& object) {
    return MergeReport::escapeHtml(object.getPath().value_or(object.getName()).c_str());
}

void reportLostConnections(std::uint32_t message, const NwObj& frame) {
    const std::string path = escapedPath(frame);
    MergeReport::addRedLine(ResMessage::loadUtf8With1(message, MsgArg::fromString(path.c_str())));
}

// The path below the frame, escaped for the report.
std::string escapedPathBelow(const NwObj& object, const NwObj& frame) {
    return MergeReport::escapeHtml(object.relativePath(&frame).value_or(object.getName()).c_str());
}

// The frames derived from the old frame, then those derived from the new one: the counterparts
// of a sub-frame derive from the new sub-frame already once their own frame was merged.
std::vector<Network*> framesDerivedFromEither(const Network& old, const Network& replacing) {
    std::vector<Network*> frames;
    auto collect = [&frames](Network& derived) {
        if (std::find(frames.begin(), frames.end(), &derived) == frames.end())
            frames.push_back(&derived);
    };
    old.forEachDerivativeOf<Network>(collect);
    replacing.forEachDerivativeOf<Network>(collect);
    return frames;
}

constexpr const char* emptyCell = "<FONT color=#FFFFFF>-</FONT>";

} // namespace

// Checks

bool Network::checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) {
    if (checkDerived)
        return Node::checkCanInsert(object, checkDerived, error);
    if (NwObj* objectClass = object->inqClass(); objectClass && containsInstanceOf(*objectClass)) {
        const std::string frame = getPath().value_or(getName());
        const std::string named = objectClass->getPath().value_or(objectClass->getName());
        error.setErrorIdArgs2(holdsInstanceMessage, MsgArg::fromString(frame.c_str()),
                              MsgArg::fromString(named.c_str()));
        return false;
    }
    return NwObj::checkCanInsert(object, checkDerived, error);
}

bool Network::containsInstanceOf(const NwObj& objectClass) const {
    for (const NwObj* child : children_) {
        const NwObj* above = child->origin();
        while (above && !above->isClass())
            above = above->origin();
        if (above == &objectClass)
            return true;
        if (const Network* nested = asFrame(const_cast<NwObj*>(child));
            nested && nested->containsInstanceOf(objectClass))
            return true;
    }
    for (std::int32_t i = 0; i < objectClass.derivativeCount(); ++i)
        if (const NwObj* derivedClass = objectClass.derivativeAt(i);
            derivedClass && derivedClass->isClass() && containsInstanceOf(*derivedClass))
            return true;
    return false;
}

void Network::inheritFrom(NwObj* newOrigin, bool takeValues) {
    Node::inheritFrom(newOrigin, takeValues);
    if (Network* originFrame = asFrame(newOrigin)) {
        takeOriginSettings(*originFrame);
        passSettingsOn();
    }
}

void Network::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    // The origins left out of a shortened chain may have set what the frame showed.
    for (NwObj* above = origin(); !fromSource && above && above != source;
         above = above->origin()) {
        const Network* originFrame = asFrame(above);
        if (!originFrame)
            break;
        if (!owns(ownGraphics) && originFrame->owns(ownGraphics))
            setGraphics(originFrame->graphics_
                            ? std::make_unique<NwGraphicBaseContainer>(*originFrame->graphics_)
                            : nullptr);
        if (!owns(ownContentRectangle) && originFrame->owns(ownContentRectangle)) {
            contentRectangle_ = originFrame->contentRectangle_;
            axesOrigin_ = originFrame->axesOrigin_;
            ownFlags_ |= ownContentRectangle;
        }
    }
    Node::copyMemberValuesFrom(source, members, fromSource);
}

// Replacing

void Network::replaceBy(NwObj& old) {
    // Taking its own place would only cut its derived frames off.
    if (&old == this)
        return;
    old.closeDialog();
    Network* oldFrame = asFrame(&old);
    if (!oldFrame || mergeMode_) {
        if (old.isKindOf(BaseNode::Class()))
            takeOverConnectors(static_cast<BaseNode&>(old));
        stealObjLinksFrom(&old);
        return;
    }
    mergeFrom(*oldFrame, getClass() == old.getClass() && isClass() && old.isClass());
    stealObjLinksFrom(&old);
}

void Network::mergeFrom(Network& old, bool takeDerived) {
    if (&old == this)
        return;
    std::vector<Network*> derivedFrames;
    old.forEachDerivativeOf<Network>([&](Network& derived) { derivedFrames.push_back(&derived); });
    for (Network* derived : derivedFrames)
        mergeDerivedFrame(*derived);
    mergeContents(old);
    reportMerge(old);
    if (takeDerived)
        takeDerivativesFrom(old);
    // The old frame goes after the merge: what still derives from it goes on alone.
    old.releaseDerivedFrames();
    propagateToDerivatives();
    passSettingsOn();
    for (NwObj* added : bookkeeping().added)
        added->propagateToDerivatives();
    bookkeeping() = {};
}

void Network::mergeDerivedFrame(Network& derived) {
    Network* old = asFrame(derived.origin());
    if (!old)
        return;
    const std::vector<NwObj*> children = childrenOf(derived);
    for (NwObj* child : children) {
        NwObj* childOrigin = child->origin();
        if (isConnector(child) || !isChildOf(childOrigin, *old))
            continue;
        NwObj* match = childLike(*this, *childOrigin);
        if (!match)
            continue;
        Network* nested = asFrame(child);
        if (Network* matchFrame = asFrame(match); nested && matchFrame)
            matchFrame->mergeDerivedFrame(*nested);
        child->inheritFrom(match, true);
        // What the child shared with its old origin (its name among others) is the new one's.
        match->propagateToDerivatives();
    }
    for (NwObj* child : children) {
        if (!isConnector(child) || !isChildOf(child->origin(), *old))
            continue;
        auto* arc = static_cast<NwArc*>(child);
        if (NwArc* model = connectorLike(*this, *arc, derived)) {
            moveEndsOntoModel(*arc, *model, *old);
            arc->inheritFrom(model, true);
            model->propagateToDerivatives();
        }
    }
    // What matched nothing goes; a deleted interface takes its outer connectors along.
    std::vector<NwObj*> leftovers;
    for (NwObj* child : childrenOf(derived))
        if (isChildOf(child->origin(), *old))
            leftovers.push_back(child);
    bool entrancesTold = false;
    bool exitsTold = false;
    for (auto it = leftovers.rbegin(); it != leftovers.rend(); ++it) {
        NwObj* child = *it;
        if (!holdsChild(derived, child))
            continue;
        noteOnce(bookkeeping().deletedOrigins, child->origin());
        if (child->getClass() == Interface::Class()) {
            const auto& interface = static_cast<const Interface&>(*child);
            if (interface.outerConnectionCount() > 0) {
                bool& told = interface.kind() == Interface::exit ? exitsTold : entrancesTold;
                if (!told)
                    reportLostConnections(interface.kind() == Interface::exit ? noExitMessage
                                                                              : noEntranceMessage,
                                          derived);
                told = true;
            }
        }
        child->destroyNow();
    }
}

void Network::mergeContents(Network& old) {
    std::vector<std::pair<Network*, Network*>> pairs;
    for (NwObj* child : std::vector<NwObj*>(children_.rbegin(), children_.rend())) {
        if (isConnector(child))
            continue;
        NwObj* before = childLike(old, *child);
        if (!before) {
            addToDerivatives(old, *child);
            continue;
        }
        if (Network* mine = asFrame(child), *theirs = asFrame(before); mine && theirs)
            pairs.emplace_back(mine, theirs);
    }
    for (auto [mine, theirs] : pairs)
        mine->mergeContents(*theirs);

    // The connectors left at this frame's objects by the merge of a derived frame find the
    // counterparts made since.
    for (Network* derived : framesDerivedFromEither(old, *this)) {
        for (NwObj* child :
             std::vector<NwObj*>(derived->children_.rbegin(), derived->children_.rend())) {
            if (!isConnector(child) || !holdsChild(*derived, child))
                continue;
            auto* arc = static_cast<NwArc*>(child);
            const auto* model = static_cast<const NwArc*>(arc->origin());
            if (BaseNode* drawn = arc->drawPredNode(); isChildOf(drawn, *this)) {
                auto* counterpart = static_cast<BaseNode*>(childDerivedFrom(*derived, drawn));
                if (!counterpart) {
                    dropConnector(*arc, *this);
                    continue;
                }
                // An end at an interface inside a nested frame stays at its counterpart there.
                BaseNode* logical = model && isConnector(model) && model->drawPredNode() == drawn
                                        ? counterpartIn(*derived, *this, model->predNode())
                                        : nullptr;
                arc->setSource(logical ? logical : counterpart, counterpart);
                arc->predNode()->addSuccessorArc(arc);
            }
            if (BaseNode* drawn = arc->drawSuccNode(); isChildOf(drawn, *this)) {
                auto* counterpart = static_cast<BaseNode*>(childDerivedFrom(*derived, drawn));
                if (!counterpart) {
                    dropConnector(*arc, *this);
                    continue;
                }
                BaseNode* logical = model && isConnector(model) && model->drawSuccNode() == drawn
                                        ? counterpartIn(*derived, *this, model->succNode())
                                        : nullptr;
                arc->setTarget(logical ? logical : counterpart, counterpart);
                arc->succNode()->addPredecessorArc(arc);
            }
        }
    }
    // Connectors new in this frame join the counterparts of their ends.
    for (NwObj* child : std::vector<NwObj*>(children_))
        if (isConnector(child))
            addToDerivatives(old, *child);
}

void Network::addToDerivatives(Network& old, NwObj& child) {
    bool made = false;
    for (Network* derived : framesDerivedFromEither(old, *this)) {
        if (childDerivedFrom(*derived, &child))
            continue;
        std::string name;
        if (!isConnector(&child))
            name = freeNameIn(*derived, child.getName());
        NwObj* counterpart = createDerivedCounterpart(*derived, &child);
        if (!counterpart)
            continue;
        if (!isConnector(&child) && !sameName(name.c_str(), child.getName())) {
            counterpart->setName(name.c_str(), storedName);
            derived->childRenamed();
        }
        derived->propagateInsertion(counterpart, false);
        made = true;
    }
    // A connector counts as added only where it made a counterpart; a new object always does.
    if (made || !isConnector(&child))
        noteOnce(bookkeeping().added, &child);
}

void Network::reportMerge(const Network& old) {
    const MergeBookkeeping& lists = bookkeeping();
    if (lists.added.empty() && lists.deletedOrigins.empty())
        return;
    std::string heading = escapedPath(old);
    if (getPath() != old.getPath()) {
        heading += "<br>&nbsp;&nbsp;&nbsp;";
        heading += loadResourceStringUtf8(replacedByText);
        heading += "<br>";
        heading += escapedPath(*this);
    }
    MergeReport::addHeading(heading.c_str(), false);
    std::string table = "<TABLE cellspacing=0 cellpadding=0><TR>\n<TD width=10>&nbsp;&nbsp;</TD>\n"
                        "<TD><TABLE class=t1 border=1 bordercolor=#C0C0C0 cellpadding=1 "
                        "cellspacing=0 width=100%>\n<TR><TH>";
    table += loadResourceStringUtf8(addedColumnText);
    table += "</TH><TH>";
    table += loadResourceStringUtf8(deletedColumnText);
    table += "</TH></TR>\n";
    const std::size_t rows = std::max(lists.added.size(), lists.deletedOrigins.size());
    for (std::size_t row = 0; row < rows; ++row) {
        table += "<TR><TD class=Txt>";
        if (row < lists.added.size()) {
            const NwObj& added = *lists.added[row];
            table += MergeReport::frameLink(added, escapedPathBelow(added, *this).c_str());
        } else {
            table += emptyCell;
        }
        table += "</TD>\n<TD class=Txt>";
        if (row < lists.deletedOrigins.size())
            table +=
                escapedPathBelow(*lists.deletedOrigins[lists.deletedOrigins.size() - 1 - row], old);
        else
            table += emptyCell;
        table += "</TD>\n</TR>\n";
    }
    table += "</TABLE></TD>\n</TR></TABLE>\n";
    MergeReport::append(table);

    bool headed = false;
    for (auto it = lists.added.rbegin(); it != lists.added.rend(); ++it) {
        const NwObj& added = **it;
        for (std::int32_t i = 0; i < added.derivativeCount(); ++i) {
            const NwObj* derived = added.derivativeAt(i);
            if (!derived || sameName(derived->getName(), added.getName()))
                continue;
            if (!headed)
                MergeReport::addHeadingFromResource(conflictingNamesHeading, false);
            headed = true;
            const std::string path = escapedPath(*derived);
            const std::string name = MergeReport::escapeHtml(added.getName());
            MergeReport::appendMessage(ResMessage::loadUtf8With2(
                renamedLine, MsgArg::fromString(path.c_str()), MsgArg::fromString(name.c_str())));
            MergeReport::append("<br>");
        }
    }
    MergeReport::addHeadingFromResource(affectedInstancesHeading, false);
    for (std::int32_t i = 0; i < old.derivativeCount(); ++i)
        if (const NwObj* derived = old.derivativeAt(i))
            MergeReport::appendObjectLine(*derived);
}

// Interfaces and connectors

void Network::collectInterfacesByNumber(const std::vector<NwObj*>& objects,
                                        std::vector<Interface*>& sorted) {
    for (NwObj* object : objects) {
        if (object->getClass() != Interface::Class())
            continue;
        auto* interface = static_cast<Interface*>(object);
        auto place = std::upper_bound(
            sorted.begin(), sorted.end(), interface->kind(),
            [](Interface::Kind kind, const Interface* entry) { return kind < entry->kind(); });
        sorted.insert(place, interface);
    }
}

NwObj::Pair Network::interfaceAnchor(const Interface& interface) const {
    double width = 0;
    double height = 0;
    const bool section = visibility_ != 0;
    if (section) {
        width = contentRectangle_.width;
        height = contentRectangle_.height;
    } else if (icons().hasCurrent()) {
        width = icons().currentIcon().width;
        height = icons().currentIcon().height;
    }
    const double p = interface.dist() / 100.0;
    TolvaneImage::PointF point{0, 0};
    switch (interface.side()) {
    case 1:
        point = {width * p, 0};
        break;
    case 2:
        point = {width, height * p};
        break;
    case 3:
        point = {width * p, height};
        break;
    default:
        point = {0, height * p};
        break;
    }
    if (!section && icons().hasCurrent())
        point = icons().currentIcon().placePoint(point, icons().matrix());
    // Truncated, as the frame's connector points are.
    return {static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)};
}

namespace {

bool takesKind(const Interface& interface, Interface::Kind kind) {
    return interface.kind() == kind || interface.kind() == Interface::undecided;
}

// The interface of the frame that takes the connectors of the old frame's interface: one on the
// same side at the same position with the same name at once; else the nearest on the same side;
// else the last of the others.
Interface* bestMatch(const Interface& old, const std::vector<Interface*>& candidates) {
    Interface* nearest = nullptr;
    int nearestDistance = 0;
    Interface* other = nullptr;
    for (Interface* candidate : candidates) {
        if (!takesKind(*candidate, old.kind()))
            continue;
        if (candidate->side() != old.side()) {
            other = candidate;
            continue;
        }
        const int distance = std::abs(int(candidate->dist()) - int(old.dist()));
        if (distance == 0 && sameName(candidate->getName(), old.getName()))
            return candidate;
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest : other;
}

// The connector's outer end moves from the old node to the interface, drawn at the frame.
void attachIncoming(NwArc& arc, BaseNode& from, Interface& interface, Network& frame) {
    from.removePredecessorArc(&arc);
    arc.setTarget(&interface, &frame);
    interface.addPredecessorArc(&arc);
}

void attachOutgoing(NwArc& arc, BaseNode& from, Interface& interface, Network& frame) {
    from.removeSuccessorArc(&arc);
    arc.setSource(&interface, &frame);
    interface.addSuccessorArc(&arc);
}

// An interface given its direction by the connectors it takes shows them connected in 3D.
void decide(Interface& interface, bool entrance) {
    entrance ? interface.makeEntrance(false) : interface.makeExit(false);
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        if (GraphObject* object = GraphObjectRecord::find(&interface))
            engine->switchVisibleGraphicGroups(object, "connected", nullptr, false);
}

// The icons stay still while connectors change hands; the switch is restored afterwards.
class IconAnimationPause {
public:
    IconAnimationPause() : icons_(Palete::iconAnimation()) {
        Palete::setAnimationSwitches(Palete::unitAnimation(), false);
    }
    ~IconAnimationPause() { Palete::setAnimationSwitches(Palete::unitAnimation(), icons_); }
    IconAnimationPause(const IconAnimationPause&) = delete;
    IconAnimationPause& operator=(const IconAnimationPause&) = delete;

private:
    bool icons_;
};

std::vector<NwArc*> arcsOf(const ArcList& list) {
    std::vector<NwArc*> arcs;
    for (std::int32_t i = 0; i < list.count(); ++i)
        arcs.push_back(list.at(i));
    return arcs;
}

} // namespace

void Network::takeOverConnectors(BaseNode& old) {
    IconAnimationPause pause;
    std::vector<Interface*> interfaces;
    collectInterfacesByNumber(children_, interfaces);
    if (Network* oldFrame = asFrame(&old)) {
        std::vector<Interface*> oldInterfaces;
        collectInterfacesByNumber(oldFrame->children_, oldInterfaces);
        for (Interface* source : oldInterfaces) {
            if (source->kind() == Interface::undecided)
                continue;
            const bool entrance = source->kind() == Interface::entrance;
            const std::vector<NwArc*> outer =
                arcsOf(entrance ? source->predecessors() : source->successors());
            Interface* target = bestMatch(*source, interfaces);
            if (target && target->kind() == Interface::undecided)
                decide(*target, entrance);
            for (NwArc* arc : outer) {
                if (!target)
                    arc->destroyNow();
                else if (entrance)
                    attachIncoming(*arc, *source, *target, *this);
                else
                    attachOutgoing(*arc, *source, *target, *this);
            }
        }
        return;
    }
    for (const bool entrance : {true, false}) {
        std::vector<Interface*> matching;
        for (Interface* interface : interfaces)
            if (interface->kind() == (entrance ? Interface::entrance : Interface::exit))
                matching.push_back(interface);
        const std::vector<NwArc*> arcs = arcsOf(entrance ? old.predecessors() : old.successors());
        if (arcs.empty())
            continue;
        if (matching.empty()) {
            reportLostConnections(entrance ? noEntranceMessage : noExitMessage, *this);
            for (NwArc* arc : arcs)
                arc->destroyNow();
            continue;
        }
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            Interface& target = *matching[std::min(i, matching.size() - 1)];
            if (entrance)
                attachIncoming(*arcs[i], old, target, *this);
            else
                attachOutgoing(*arcs[i], old, target, *this);
        }
    }
}
