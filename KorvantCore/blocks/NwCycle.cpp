/*
 * Binds the stations from a first to a last node to one cycle, by entering the cycle at their
 * carriers while it is active. The ends are given as paths and resolved on demand to nodes, which
 * are then held through links. A change to the ends or to a rule follows one order: release the
 * stations while the old links still lead to them, change, then attach again. Derived cycles
 * follow in each setting they do not own, and for a path they share the origin's object instead of
 * a copy.
 */
#include "KorvantCore/blocks/NwCycle.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass NwCycle::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwCycle",
                                              sizeof(NwCycle)};

const ClassFactory::Registration NwCycle::factory = {
    "NwCycle", "NwCycle", [](int mode) -> NwObj* { return new NwCycle(nullptr, mode); }};

namespace {

Node* nodeOf(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object && object->isKindOf(Node::Class()) ? static_cast<Node*>(object) : nullptr;
}

NwCycle::Flag ownPathFlag(bool first) {
    return first ? NwCycle::ownFirstPath : NwCycle::ownLastPath;
}

// A missing path and a void one count as the same, so replacing one by the other is no change.
bool samePath(const PathVar* a, const PathVar* b) {
    if (!a || !b)
        return (!a || a->isVoid()) && (!b || b->isVoid());
    return *a == *b;
}

} // namespace

NwCycle::NwCycle(NwCycle* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        // A cycle about to be read owns what the file gives it.
        if (mode == modeCopy)
            flags_ = emptyAllowed | empty;
        else {
            firstPath_ = PathVar::create();
            lastPath_ = PathVar::create();
        }
        return;
    }
    // A duplicate owns what its template owns, a new class owns everything, and in the other modes
    // the cycle starts by inheriting all. The state itself is taken over in each case, but no
    // station is bound here, and the cycle starts out marked empty.
    const std::uint16_t own = mode == modeDuplicate  ? templateObject->flags_ & ownAll
                              : mode == modeNewClass ? ownAll
                                                     : 0;
    flags_ = static_cast<std::uint16_t>(
        own | (templateObject->flags_ & (active | emptyAllowed | entryOnCycle)) | empty);
    // A path not own is the origin's object, which outlives this cycle; without an origin
    // cycle the cycle keeps a copy of its own.
    NwCycle* from = originCycle();
    for (bool first : {true, false}) {
        const PathVar* value = templateObject->pathSlot(first);
        if (isSet(ownPathFlag(first)) || !from) {
            setBit(ownPathFlag(first), true);
            pathSlot(first) = value ? PathVar::createCopy(*value) : PathVar::create();
        } else {
            pathSlot(first) = from->pathSlot(first);
        }
    }
    // With no origin cycle there is nothing to follow, so these settings become own whatever the
    // mode.
    for (Flag flag : {ownEmptyAllowed, ownEntryOnCycle, ownActive})
        if (!from)
            setBit(flag, true);
}

NwCycle::~NwCycle() {
    // The stations are released first, as the walk needs the links and paths given up below. Only
    // own paths are destroyed; an inherited one still belongs to the origin.
    releaseStations();
    for (bool first : {true, false}) {
        if (isSet(ownPathFlag(first)))
            PathVar::destroy(pathSlot(first));
        forgetLink(linkSlot(first));
    }
}

const XQHRuntimeClass* NwCycle::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwCycle::cloneObject(int mode) {
    return new NwCycle(this, mode);
}

NwCycle* NwCycle::originCycle() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwCycle*>(from) : nullptr;
}

NwCycle* NwCycle::derivedCycle(std::int32_t index) const {
    NwObj* derived = derivativeAt(index);
    return derived && derived->isKindOf(Class()) ? static_cast<NwCycle*>(derived) : nullptr;
}

// The section

Node* NwCycle::stationAt(bool first) const {
    // The link serves as a cache, filled even though the method is const. While it leads to a node
    // the path is not looked at, so a new path takes effect only after the link is dropped. A path
    // that names nothing, or something other than a node, gives null, and the next call tries
    // again.
    ObjLink*& link = linkSlot(first);
    if (Node* station = nodeOf(link))
        return station;
    forgetLink(link);
    const PathVar* path = first ? firstPath_ : lastPath_;
    NwObj* named = path ? path->resolveObject(location()) : nullptr;
    if (!named || !named->isKindOf(Node::Class()))
        return nullptr;
    link = named->getObjLink();
    return static_cast<Node*>(named);
}

Node* NwCycle::firstObject() const {
    return stationAt(true);
}

Node* NwCycle::lastObject() const {
    return stationAt(false);
}

// Clearing the slot keeps the same link from being given up twice.
void NwCycle::forgetLink(ObjLink*& link) {
    if (link)
        link->forgetIt();
    link = nullptr;
}

// Looks up the chain for the nearest cycle that owns the path. If C derives from B and B from A,
// and only A owns it, C shares A's object directly.
void NwCycle::shareInheritedPath(bool first) {
    for (NwCycle* from = originCycle(); from; from = from->originCycle())
        if (from->isSet(ownPathFlag(first))) {
            pathSlot(first) = from->pathSlot(first);
            return;
        }
    // No origin holds the path: the cycle holds it itself.
    pathSlot(first) = PathVar::create();
    setBit(ownPathFlag(first), true);
}

// The old link must go first, or stationAt would return the former station without reading the
// path.
void NwCycle::bindStation(bool first) {
    forgetLink(linkSlot(first));
    stationAt(first);
}

void NwCycle::takePath(bool first, const PathVar* path, bool own) {
    PathVar*& slot = pathSlot(first);
    // Going from inherited to own needs a new object before the copy, since copying into the
    // shared one would change the origin's path. Going from own to inherited destroys the own
    // object, and the slot then points at the path given, which must therefore be the origin's.
    // The links are left alone, so the old stations can still be found.
    if (own) {
        if (!isSet(ownPathFlag(first)))
            slot = PathVar::create();
        slot->copyFrom(path);
    } else {
        if (isSet(ownPathFlag(first)))
            PathVar::destroy(slot);
        slot = const_cast<PathVar*>(path);
    }
    setBit(ownPathFlag(first), own);
}

bool NwCycle::checkStationClass(bool first, const PathVar& path, std::string& error) const {
    // The path is resolved from the cycle's own location, so it may name another object for a
    // derived cycle; that is why those inheriting this end are asked as well. A path that names
    // nothing yet is accepted.
    NwObj* named = path.resolveObject(location());
    if (named && !named->isKindOf(Place::Class())) {
        error = ResMessage::loadUtf8With1(notAStationMessage,
                                          MsgArg::fromString(path.getPath().value_or("").c_str()))
                    .formatUtf8();
        return false;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwCycle* derived = derivedCycle(i); derived && !derived->isSet(ownPathFlag(first)))
            if (!derived->checkStationClass(first, path, error))
                return false;
    return true;
}

bool NwCycle::setStations(bool setFirst, const PathVar* firstPath, bool firstOwn, bool setLast,
                          const PathVar* lastPath, bool lastOwn, std::string& error) {
    NwCycle* from = originCycle();
    bool refused = false;
    bool changed[2] = {false, false};
    const bool set[2] = {setFirst, setLast};
    const PathVar* paths[2] = {firstPath, lastPath};
    const bool owning[2] = {firstOwn, lastOwn};
    // Each end is decided by itself. If the first path is refused and the last is good, the last
    // is still taken and the result is false, with the error text for the first.
    for (int end = 0; end < 2; ++end) {
        if (!set[end])
            continue;
        const bool first = end == 0;
        const PathVar* path = paths[end];
        bool own = owning[end];
        // An inherited end takes the origin's path and ignores the one passed in; without an
        // origin the end becomes own with the path given.
        if (!own) {
            if (from)
                path = from->pathSlot(first);
            else
                own = true;
        }
        // Only when both the path and its ownership stay the same is there nothing to do. The same
        // path with another ownership still needs the slot exchanged.
        if (samePath(path, pathSlot(first)) && own == isSet(ownPathFlag(first)))
            continue;
        PathVar none;
        if (!checkStationClass(first, path ? *path : none, error)) {
            refused = true;
            continue;
        }
        takePath(first, path, own);
        changed[end] = true;
    }
    applyStations(changed[0], changed[1]);
    return !refused;
}

void NwCycle::applyStations(bool setFirst, bool setLast) {
    if (!setFirst && !setLast)
        return;
    // The paths are already the new ones here, but the links still held lead to the old stations,
    // so this must come before bindStation drops them.
    if (isActive())
        releaseStations();
    if (setFirst)
        bindStation(true);
    if (setLast)
        bindStation(false);
    if (isActive())
        attachStations(true);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwCycle* derived = derivedCycle(i);
        if (!derived)
            continue;
        // The derived cycles need the pointer anew even if the text of the path is equal, since
        // takePath may have destroyed the object they shared. An end they own stops the change
        // there.
        const bool followFirst = setFirst && !derived->isSet(ownFirstPath);
        const bool followLast = setLast && !derived->isSet(ownLastPath);
        if (followFirst)
            derived->firstPath_ = firstPath_;
        if (followLast)
            derived->lastPath_ = lastPath_;
        derived->applyStations(followFirst, followLast);
    }
}

// Binding and switching

void NwCycle::attachStations(bool check) {
    // Without the check a first station is enough. With it a refused section leaves the carriers
    // as they are, and the active flag is not touched in either case. Stations without a single
    // carrier are passed over.
    Node* first = firstObject();
    Node* last = lastObject();
    if (!first || (check && !checkSection(first, last, nullptr, false)))
        return;
    for (Node* station = first; station; station = nextStation(*station))
        if (SingleCarrier* carrier = carrierOfStation(station))
            carrier->setCycle(this);
}

void NwCycle::releaseStations() {
    // Both ends must be found, or nothing is released. The walk relies on the bindings and not on
    // nextStation, so it also works when the rules or connectors have changed since the stations
    // were attached.
    Node* station = firstObject();
    Node* last = lastObject();
    if (!station || !last)
        return;
    while (station) {
        SingleCarrier* carrier = carrierOfStation(station);
        if (carrier && carrier->cycle() == this) {
            // A finished unit leaves on its own now that the cycle no longer moves it.
            MatToken* unit = unitOn(station);
            // A finished time of -1 marks a unit that is not finished. Units on an interrupted
            // carrier get no event.
            if (unit && unit->finishedTime() != -1 && !carrier->isInterrupted())
                if (EventCtl* ctl = EventCtl::controllerOf(*station))
                    unit->scheduleEvent(ctl, 0, MatToken::moveStepEventType, station, false);
            // This comes before the search for the next station. In a closed ring the walk gets
            // back to a station that is no longer bound, finds no successor and ends.
            carrier->setCycle(nullptr);
        }
        if (station == last)
            break;
        // The next station is the first successor still bound to this cycle.
        Node* next = nullptr;
        for (std::int32_t i = 1; !next && i <= station->successors().count(); ++i) {
            BaseNode* successor = station->getSuccessor(i, nullptr);
            Node* node = successor && successor->isKindOf(Node::Class())
                             ? static_cast<Node*>(successor)
                             : nullptr;
            SingleCarrier* bound = carrierOfStation(node);
            if (bound && bound->cycle() == this)
                next = node;
        }
        station = next;
    }
}

void NwCycle::showActiveImage() {
    setIconByName(isActive() ? "Active" : "Inactive");
}

void NwCycle::setActive(bool on) {
    // The state goes down to each derived cycle that does not own it, and each binds its own
    // stations. A refused section leaves the flag set and only the carriers unbound;
    // switchOnByUser checks beforehand for this reason.
    setBit(active, on);
    if (on)
        attachStations(true);
    else
        releaseStations();
    showActiveImage();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwCycle* derived = derivedCycle(i); derived && !derived->isSet(ownActive))
            derived->setActive(isActive());
}

void NwCycle::setActiveLocal(bool on) {
    // Neither checks the section nor tells the derived cycles, so their states may differ from
    // this one afterwards. forgetStation settles that with ownDifferingActive.
    setBit(active, on);
    if (on)
        attachStations(false);
    else
        releaseStations();
    showActiveImage();
}

void NwCycle::revalidate() {
    if (isActive())
        checkSection(firstObject(), lastObject(), nullptr, true);
    showActiveImage();
}

void NwCycle::switchOnByUser(TransientObject* sink) {
    if (isActive()) {
        setBit(ownActive, true);
        return;
    }
    Node* first = firstObject();
    Node* last = lastObject();
    // Only a section with both ends found can be refused, so a cycle whose stations are not set
    // may still be switched on.
    const bool refused = first && last && !checkSection(first, last, sink, false);
    // The choice becomes own even when refused: the cycle then stays off and no longer follows its
    // origin.
    setBit(ownActive, true);
    if (!refused)
        setActive(true);
}

void NwCycle::switchOffByUser() {
    setBit(ownActive, true);
    if (isActive())
        setActive(false);
}

void NwCycle::chooseActive(bool on, bool own, TransientObject* sink) {
    // Giving up ownership takes the origin's state and ignores the value passed in. Without an
    // origin cycle the wish to inherit has no effect, and the value is treated as the user's own
    // choice.
    if (NwCycle* from = originCycle(); from && !own) {
        setBit(ownActive, false);
        if (from->isActive() != isActive())
            setActive(from->isActive());
        return;
    }
    if (on)
        switchOnByUser(sink);
    else
        switchOffByUser();
}

void NwCycle::setEmptyCycleAllowed(bool value, bool own) {
    setSetting(emptyAllowed, ownEmptyAllowed, value, own);
}

void NwCycle::setEntranceOnlyOnCycle(bool value, bool own) {
    setSetting(entryOnCycle, ownEntryOnCycle, value, own);
}

void NwCycle::setSetting(Flag flag, Flag ownFlag, bool value, bool own) {
    NwCycle* from = originCycle();
    // An inherited setting takes the origin's value, not the one passed in. The ownership is noted
    // even if the value stays the same, but the stations are bound again only for a new value.
    if (!own) {
        if (from)
            value = from->isSet(flag);
        else
            own = true;
    }
    setBit(ownFlag, own);
    if (value != isSet(flag))
        applySetting(flag, ownFlag, value);
}

void NwCycle::applySetting(Flag flag, Flag ownFlag, bool value) {
    // The stations are bound again under the new rule.
    const bool wasActive = isActive();
    // The stations are released under the old rule, before the flag changes. If the section does
    // not pass the check under the new one, they stay unbound.
    if (wasActive)
        releaseStations();
    setBit(flag, value);
    if (wasActive)
        attachStations(true);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwCycle* derived = derivedCycle(i); derived && !derived->isSet(ownFlag))
            derived->applySetting(flag, ownFlag, value);
}

void NwCycle::forgetStation(const Node& station) {
    // Both ends are compared before the release, and the links are dropped after it, because the
    // walk starts from them.
    const bool first = &station == firstObject();
    const bool last = &station == lastObject();
    releaseStations();
    if (first)
        forgetLink(first_);
    if (last)
        forgetLink(last_);
    // Losing an end leaves the active flag and the path as they are, so the end can be resolved
    // again later. Losing a station in between switches the cycle off.
    if (first || last || !isActive())
        return;
    setActiveLocal(false);
    ownDifferingActive();
}

void NwCycle::ownDifferingActive() {
    // Keeps the rule that a cycle not owning its active state agrees with its origin. If this
    // cycle went off while its origin and a derived cycle are on, both this one and the derived
    // one become owners, and a later propagation does not overwrite either state.
    NwCycle* from = originCycle();
    if (from && from->isActive() != isActive())
        setBit(ownActive, true);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwCycle* derived = derivedCycle(i); derived && derived->isActive() != isActive())
            derived->setBit(ownActive, true);
}

void NwCycle::syncMemberStates() {
    std::vector<ObjLink*>& pending = NwArc::pendingCycles();
    // All cycles are settled, last entry first, before any link is given up. An entry whose object
    // is gone or is no cycle is passed over, but its link is given up as well.
    for (auto link = pending.rbegin(); link != pending.rend(); ++link)
        if (auto* cycle = dynamic_cast<NwCycle*>((*link)->getOLObject()))
            cycle->ownDifferingActive();
    for (ObjLink* link : pending)
        link->forgetIt();
    pending.clear();
}

// Inheritance

void NwCycle::propagateToDerivatives() {
    if (derivativeCount() == 0)
        return;
    NwIcon::propagateToDerivatives();
    // While the model is loading or unloading only flags and paths are handed down; no station is
    // looked up, bound or released.
    const bool normal = Palete::modelState() != Palete::modelLoading &&
                        Palete::modelState() != Palete::modelUnloading;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwCycle* derived = derivedCycle(i);
        if (!derived)
            continue;
        // This must use the state and links from before the change. The active flag is read again
        // after the flags are copied: a derived cycle that was on and inherits off is released
        // here and not attached again, and one that goes from off to on is only attached.
        if (normal && derived->isActive())
            derived->releaseStations();
        for (Flag flag : {active, emptyAllowed, entryOnCycle}) {
            const Flag ownFlag = flag == active         ? ownActive
                                 : flag == emptyAllowed ? ownEmptyAllowed
                                                        : ownEntryOnCycle;
            if (!derived->isSet(ownFlag))
                derived->setBit(flag, isSet(flag));
        }
        for (bool first : {true, false}) {
            if (derived->isSet(ownPathFlag(first)))
                continue;
            derived->pathSlot(first) = pathSlot(first);
            if (normal)
                derived->bindStation(first);
        }
        if (normal && derived->isActive())
            derived->attachStations(true);
        // Goes down level by level, so a cycle further down receives values its own origin has
        // already taken over.
        derived->propagateToDerivatives();
    }
}

// The run's frame

void NwCycle::simReset(EventCtl& controller) {
    NwIcon::simReset(controller);
    // The stations are released while the old links are still there. Dropping the links then makes
    // both paths resolve afresh for the run.
    releaseStations();
    forgetLink(first_);
    forgetLink(last_);
    const bool found = firstObject() && lastObject();
    // A cycle with neither path set is left alone without a message. With a first path set and the
    // last one void, or with a path that leads to no node, the message appears and nothing is
    // attached.
    const bool unset = (!firstPath_ || firstPath_->isVoid()) && (!lastPath_ || lastPath_->isVoid());
    if (!found && !unset) {
        ResMessage::loadUtf8(missingStationMessage).showErrorUtf8();
        return;
    }
    if (isActive())
        attachStations(true);
    updateEmpty();
}
