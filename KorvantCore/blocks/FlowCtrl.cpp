/*
 * Builds, copies and resets the flow control, fits its tables to its connectors, refuses connector
 * loops and hands settings down to derived flow controls. A setter typically decides whether the
 * value is own or the origin's, records that in an ownership flag, changes the entry or exit
 * strategy and then updates the derivatives that do not own the setting. Percentages, sequences,
 * method paths and attribute rows sit behind shared pointers, so a follower points at its origin's
 * object. A change of the exit kind also creates or drops the internal station.
 */
#include "KorvantCore/blocks/FlowCtrl.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass FlowCtrl::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "FlowCtrl",
                                               sizeof(FlowCtrl)};

const ClassFactory::Registration FlowCtrl::factory = {
    "FlowCtrl", "FlowCtrl", [](int mode) -> NwObj* { return new FlowCtrl(nullptr, mode); }};

// The mode sets the ownership flags of a copy: duplicating takes over the template's flags, a new
// class owns everything, and the remaining modes start with no flag set.
FlowCtrl::FlowCtrl(FlowCtrl* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (!templateObject) {
        // A shell for the reader owns only what the file gives it.
        const bool fresh = mode != modeCopy;
        entry_.initFresh(fresh);
        exit_.initFresh(fresh);
        // The shell leaves without an attribute table and with seed 0, so code that copies
        // attributes_ has to allow for null.
        if (!fresh)
            return;
        ownSettings_ = ownNodeSettings;
        attributes_ = std::make_shared<MUAttributeList>();
        seed_ = ObjectSeed::seedCounter++;
        setName(ClassKeywords::displayName(ClassKeywords::flowCtrlName).c_str(), 4);
        return;
    }
    // A derived object takes the next seed; the other modes keep the template's, so 12 stays 12
    // and the counter does not move.
    seed_ = mode == modeDerive ? ObjectSeed::seedCounter++ : templateObject->seed_;
    for (Side side : {entrySide, exitSide}) {
        FlowStrategy& own = strategy(side);
        const FlowStrategy& from = templateObject->strategy(side);
        std::uint8_t flags = 0;
        if (mode == modeDuplicate)
            flags = from.storedOwnFlags() |
                    (from.owns(FlowStrategy::ownDistribution) ? FlowStrategy::ownDistribution : 0);
        else if (mode == modeNewClass)
            flags = FlowStrategy::ownAll | FlowStrategy::ownDistribution;
        own.setStoredOwnFlags(flags);
        // The distribution bit only tells initFrom whether to clone the generator.
        if (flags & FlowStrategy::ownDistribution)
            own.setOwn(FlowStrategy::ownDistribution, true);
        own.initFrom(from);
        own.setStoredOwnFlags(flags);
    }
    ownSettings_ = mode == modeDuplicate  ? templateObject->ownSettings_
                   : mode == modeNewClass ? ownNodeSettings
                                          : 0;
    attributeValueKind_ = templateObject->attributeValueKind_;
    defaultSuccessor_ = templateObject->defaultSuccessor_;
    // Own rows are copied deeply, so that a change to one object leaves the other alone; without
    // the flag both point at the same table, which may be null.
    attributes_ = ownsSetting(ownAttributeTable) && templateObject->attributes_
                      ? std::make_shared<MUAttributeList>(*templateObject->attributes_)
                      : templateObject->attributes_;
    // The template's station is not copied. This call comes after initFrom because it depends on
    // the exit kind taken over there.
    keepInternalStation();
}

FlowCtrl::~FlowCtrl() {
    // The waiting objects are told in the destructor body, while the strategies, the lists and the
    // node part still exist.
    internalStation_.reset();
    blockedBy_.notifyAndClear(*this);
    blocking_.destroy();
    for (List* held : {heldLists_[entrySide], heldLists_[exitSide], heldAttributeTable_})
        if (held)
            held->releaseFrom(nullptr);
}

const XQHRuntimeClass* FlowCtrl::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* FlowCtrl::cloneObject(int mode) {
    return new FlowCtrl(this, mode);
}

std::size_t FlowCtrl::memUsage() const {
    return Node::memUsage() + sizeof(FlowCtrl) - sizeof(Node) + entry_.memUsage() +
           exit_.memUsage() + blockedBy_.memUsage();
}

// Null without an origin or with one of another class; the setters that ask for it then treat the
// value as own, since there is nothing to follow.
FlowCtrl* FlowCtrl::originFlowCtrl() const {
    NwObj* from = origin();
    return from && from->getClass() == Class() ? static_cast<FlowCtrl*>(from) : nullptr;
}

// Connectors

std::int32_t FlowCtrl::connectorCount(Side side) const {
    return side == entrySide ? predecessors().count() : successors().count();
}

void FlowCtrl::resizeTables() {
    // While a model loads or goes the connectors are not all there yet, or no longer.
    if (hasFlag(flagDeleted) || Palete::modelState() == Palete::modelLoading ||
        Palete::modelState() == Palete::modelUnloading)
        return;
    entry_.resizeTable(connectorCount(entrySide));
    exit_.resizeTable(connectorCount(exitSide));
}

// Serves a change of kind, where resizeTables serves a change of connectors. The internal station
// depends on the exit kind alone, so the entry side leaves it as it is.
void FlowCtrl::rebuildTable(Side side) {
    strategy(side).rebuildTable(connectorCount(side));
    if (side == exitSide)
        keepInternalStation();
}

void FlowCtrl::keepInternalStation() {
    const bool wanted = exit_.kind() == FlowStrategy::allSuccessors ||
                        exit_.kind() == FlowStrategy::methodThenFirst;
    if (!wanted) {
        internalStation_.reset();
        return;
    }
    // Changing between the two kinds keeps the station that is there, together with whatever it
    // holds.
    if (internalStation_)
        return;
    internalStation_ = std::make_unique<SingleCarrier>(*this, nullptr, modeNewClass);
    internalStation_->setElement(std::make_unique<PE_Point>(nullptr));
}

// Here and in the overrides that follow the node changes first, because resizeTables counts the
// connectors that the node has afterwards.
void FlowCtrl::addPredecessorArc(NwArc* arc) {
    Node::addPredecessorArc(arc);
    resizeTables();
}

void FlowCtrl::addSuccessorArc(NwArc* arc) {
    Node::addSuccessorArc(arc);
    resizeTables();
}

void FlowCtrl::insertPredecessorArc(std::int32_t position, NwArc* arc) {
    Node::insertPredecessorArc(position, arc);
    resizeTables();
}

void FlowCtrl::insertSuccessorArc(std::int32_t position, NwArc* arc) {
    Node::insertSuccessorArc(position, arc);
    resizeTables();
}

void FlowCtrl::removePredecessorArc(NwArc* arc) {
    Node::removePredecessorArc(arc);
    resizeTables();
}

void FlowCtrl::removeSuccessorArc(NwArc* arc) {
    Node::removeSuccessorArc(arc);
    resizeTables();
}

void FlowCtrl::connectorsChanged(BaseNode& from) {
    Node::connectorsChanged(from);
    resizeTables();
}

bool FlowCtrl::isOwnPredecessor() {
    return indexOfPredecessorFrom(this) != 0;
}

namespace {

bool refuseOwnPredecessor(FlowCtrl& flowControl, BaseNode::Refusal& refusal) {
    refusal.number = FlowCtrl::ownPredecessorMessage;
    refusal.text = ResMessage::loadUtf8With1(FlowCtrl::ownPredecessorMessage,
                                             MsgArg::fromString(flowControl.getName()))
                       .formatUtf8();
    return false;
}

} // namespace

bool FlowCtrl::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    // The new successor leads on to this flow control through flow controls and frame
    // interfaces; a station between them ends the walk.
    BaseNode* target = arc ? arc->succNode() : nullptr;
    // The first test catches a connector from the flow control straight to itself, the second a
    // longer way round. An arc without a target skips both and is left to the node's check.
    if (target && (target == this || target->findSuccessorArcTo(this)))
        return refuseOwnPredecessor(*this, refusal);
    return Node::checkNewSuccessorArc(arc, refusal);
}

bool FlowCtrl::checkNewPredecessorArc(NwArc* arc, Refusal& refusal) {
    BaseNode* source = arc ? arc->predNode() : nullptr;
    if (source && (source == this || source->findPredecessorArcFrom(this)))
        return refuseOwnPredecessor(*this, refusal);
    return Node::checkNewPredecessorArc(arc, refusal);
}

// Settings

void FlowCtrl::forEachDerived(const std::function<void(FlowCtrl&)>& step) {
    // Works from the top down: a derived flow control gets the step before its own derivatives do,
    // so a step may read the origin and find it already changed. Derivatives of another class are
    // passed over along with what derives from them.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || derived->getClass() != Class())
            continue;
        auto& flowControl = static_cast<FlowCtrl&>(*derived);
        step(flowControl);
        flowControl.forEachDerived(step);
    }
}

// Leaves the kind's ownership flag alone; setKindOwned sets it. The value goes in first because
// the forced blocking, the table and the internal station follow from it, and the selection state
// is reset after the table has been rebuilt.
void FlowCtrl::setKind(Side side, std::int32_t kind) {
    FlowStrategy& own = strategy(side);
    own.setKindValue(kind);
    // A kind that prescribes the blocking overrides the stored value, even one that the side owns.
    if (std::optional<bool> forced = FlowStrategy::forcedBlocking(kind, own.property()))
        own.setBlockingValue(*forced);
    rebuildTable(side);
    own.resetState();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        // A derived flow control that owns its kind ends the walk on its branch, so those below it
        // keep following it.
        if (derived && derived->getClass() == Class() &&
            !static_cast<FlowCtrl*>(derived)->strategy(side).owns(FlowStrategy::ownKind))
            static_cast<FlowCtrl*>(derived)->setKind(side, kind);
    }
}

// The kind is applied as passed, also when it is not to be owned; the origin is not asked here.
// Owning the kind brings ownership of the blocking with it, and giving the kind up leaves the
// blocking flag as it is.
void FlowCtrl::setKindOwned(Side side, std::int32_t kind, bool own) {
    FlowStrategy& target = strategy(side);
    target.setOwn(FlowStrategy::ownKind, own);
    if (own)
        target.setOwn(FlowStrategy::ownBlocking, true);
    if (kind != target.kind())
        setKind(side, kind);
}

void FlowCtrl::setSelectionProperty(Side side, std::uint8_t property, bool own) {
    FlowCtrl* from = originFlowCtrl();
    if (!own && from)
        property = from->strategy(side).property();
    else
        own = true;
    FlowStrategy& target = strategy(side);
    // The flag is stored before the early return, since ownership can change while the value stays
    // the same.
    target.setOwn(FlowStrategy::ownProperty, own);
    if (property == target.property())
        return;
    std::function<void(FlowCtrl&)> apply = [&](FlowCtrl& flowControl) {
        FlowStrategy& changed = flowControl.strategy(side);
        changed.setPropertyValue(property);
        // The forced blocking depends on kind and property together, so each changed object is
        // asked with its own kind.
        if (std::optional<bool> forced = FlowStrategy::forcedBlocking(changed.kind(), property))
            changed.setBlockingValue(*forced);
        changed.resetState();
    };
    apply(*this);
    forEachDerived([&](FlowCtrl& derived) {
        if (!derived.strategy(side).owns(FlowStrategy::ownProperty))
            apply(derived);
    });
}

// A forbidden value is corrected, not rejected: if the kind forces false and the caller passes
// true, the text is returned and false is kept or stored. The caller learns only from the result
// that its value was not taken.
const char* FlowCtrl::setBlocking(Side side, bool on, bool own) {
    FlowCtrl* from = originFlowCtrl();
    if (!own && from)
        on = from->strategy(side).blocking();
    else
        own = true;
    FlowStrategy& target = strategy(side);
    target.setOwn(FlowStrategy::ownBlocking, own);
    const char* error = nullptr;
    if (std::optional<bool> forced = FlowStrategy::forcedBlocking(target.kind(), target.property());
        forced && *forced != on) {
        error = invalidBlockingText;
        on = *forced;
    }
    if (on == target.blocking())
        return error;
    target.setBlockingValue(on);
    forEachDerived([&](FlowCtrl& derived) {
        if (!derived.strategy(side).owns(FlowStrategy::ownBlocking))
            derived.strategy(side).setBlockingValue(on);
    });
    return error;
}

// When own, given values replace the table, no values turn a shared table into an own copy, and no
// values on a table already owned keep it. Following points the slot at the origin's table
// instead.
void FlowCtrl::setPercentages(Side side, const FlowStrategy::Percentages* values, bool own) {
    FlowStrategy& target = strategy(side);
    FlowCtrl* from = originFlowCtrl();
    std::shared_ptr<FlowStrategy::Percentages>& slot = target.percentagesSlot();
    if (own || !from) {
        if (values)
            slot = std::make_shared<FlowStrategy::Percentages>(*values);
        else if (!target.owns(FlowStrategy::ownPercentages))
            slot = std::make_shared<FlowStrategy::Percentages>(target.percentages());
        // Set only now, because the test above needs the old flag to tell a shared table from an
        // own one.
        target.setOwn(FlowStrategy::ownPercentages, true);
    } else {
        slot = from->strategy(side).percentagesSlot();
        target.setOwn(FlowStrategy::ownPercentages, false);
    }
    target.resizeTable(connectorCount(side));
    forEachDerived([&](FlowCtrl& derived) {
        FlowStrategy& follower = derived.strategy(side);
        if (follower.owns(FlowStrategy::ownPercentages))
            return;
        follower.percentagesSlot() = slot;
        follower.resizeTable(derived.connectorCount(side));
    });
}

void FlowCtrl::setSequence(Side side, const FlowStrategy::Sequence* values, bool own) {
    FlowStrategy& target = strategy(side);
    FlowCtrl* from = originFlowCtrl();
    std::shared_ptr<FlowStrategy::Sequence>& slot = target.sequenceSlot();
    if (own || !from) {
        if (values)
            slot = std::make_shared<FlowStrategy::Sequence>(*values);
        else if (!target.owns(FlowStrategy::ownSequence))
            slot = std::make_shared<FlowStrategy::Sequence>(target.sequenceNumbers());
        target.setOwn(FlowStrategy::ownSequence, true);
    } else {
        slot = from->strategy(side).sequenceSlot();
        target.setOwn(FlowStrategy::ownSequence, false);
    }
    // A cursor beyond the new sequence starts it again.
    auto keepCursor = [&](FlowStrategy& changed) {
        // With three numbers in the new sequence a cursor of 2 stays, while 3 or more goes back to
        // 1.
        if (changed.kind() == FlowStrategy::sequence &&
            changed.cursor() >= static_cast<std::int32_t>(changed.sequenceNumbers().size()))
            changed.setCursor(1);
    };
    keepCursor(target);
    forEachDerived([&](FlowCtrl& derived) {
        FlowStrategy& follower = derived.strategy(side);
        if (follower.owns(FlowStrategy::ownSequence))
            return;
        follower.sequenceSlot() = slot;
        keepCursor(follower);
    });
}

// Only an owned path is changed in place; writing into one shared with the origin would carry the
// change up to it. A new path comes from createCopy, so its shared pointer carries
// PathVar::destroy as the deleter, which runs when the last sharer lets go.
void FlowCtrl::setMethod(Side side, const PathVar& path, bool own) {
    FlowStrategy& target = strategy(side);
    FlowCtrl* from = originFlowCtrl();
    std::shared_ptr<PathVar>& slot = target.methodSlot();
    if (own || !from) {
        // Derived flow controls share an own path and see it change in place.
        if (target.owns(FlowStrategy::ownMethod) && slot)
            slot->copyFrom(&path);
        else
            slot = std::shared_ptr<PathVar>(PathVar::createCopy(path), PathVar::destroy);
        target.setOwn(FlowStrategy::ownMethod, true);
    } else {
        slot = from->strategy(side).methodSlot();
        target.setOwn(FlowStrategy::ownMethod, false);
    }
    forEachDerived([&](FlowCtrl& derived) {
        if (!derived.strategy(side).owns(FlowStrategy::ownMethod))
            derived.strategy(side).methodSlot() = slot;
    });
}

void FlowCtrl::setDefaultSuccessor(std::int32_t number, bool own) {
    setNodeSetting(&FlowCtrl::defaultSuccessor_, ownDefaultSuccessor, number, own);
}

void FlowCtrl::setAttributeValueKind(std::int32_t kind, bool own) {
    setNodeSetting(&FlowCtrl::attributeValueKind_, ownAttributeValueKind, kind, own);
}

// The member pointer lets one routine serve both numbers. When following, the value passed is
// ignored and the flag's bit cleared: flags 7 without ownDefaultSuccessor (4) become 3, and owning
// it again gives 7.
void FlowCtrl::setNodeSetting(std::int32_t FlowCtrl::*setting, OwnSetting flag, std::int32_t value,
                              bool own) {
    FlowCtrl* from = originFlowCtrl();
    own = own || !from;
    this->*setting = own ? value : from->*setting;
    ownSettings_ = static_cast<std::uint8_t>(own ? ownSettings_ | flag : ownSettings_ & ~flag);
    passSettingsOn();
}

void FlowCtrl::setAttributeTable(const MUAttributeList& rows) {
    setAttributeTable(&rows, true);
}

// A change is judged by pointer, so rows passed in restart the exit's choices even if they equal
// the current ones. Only asking for what already holds, own or followed, leaves the table and the
// choices alone.
void FlowCtrl::setAttributeTable(const MUAttributeList* rows, bool own) {
    FlowCtrl* from = originFlowCtrl();
    const std::shared_ptr<MUAttributeList> before = attributes_;
    if (own || !from) {
        if (rows)
            attributes_ = std::make_shared<MUAttributeList>(*rows);
        else if (!ownsSetting(ownAttributeTable))
            attributes_ = attributes_ ? std::make_shared<MUAttributeList>(*attributes_)
                                      : std::make_shared<MUAttributeList>();
        ownSettings_ |= ownAttributeTable;
    } else {
        attributes_ = from->attributes_;
        ownSettings_ &= static_cast<std::uint8_t>(~ownAttributeTable);
    }
    // The same rows kept: the exit goes on with its choices.
    if (attributes_ == before)
        return;
    exit_.resetState();
    forEachDerived([&](FlowCtrl& derived) {
        if (derived.ownsSetting(ownAttributeTable))
            return;
        derived.attributes_ = attributes_;
        derived.exit_.resetState();
    });
}

// A derived flow control takes the settings over before it passes them on, so values travel level
// by level and one that owns a setting hands its own value further down.
void FlowCtrl::passSettingsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* object = derivativeAt(i); object && object->getClass() == Class()) {
            auto& derived = *static_cast<FlowCtrl*>(object);
            derived.takeOriginSettings(*this);
            derived.passSettingsOn();
        }
}

// Plain values are copied, larger data is shared by pointer. The cast relies on the caller passing
// a flow control, as passSettingsOn does by handing in itself.
void FlowCtrl::takeOriginSettings(Node& originNode) {
    auto& origin = static_cast<FlowCtrl&>(originNode);
    if (!ownsSetting(ownAttributeValueKind))
        attributeValueKind_ = origin.attributeValueKind_;
    if (!ownsSetting(ownDefaultSuccessor))
        defaultSuccessor_ = origin.defaultSuccessor_;
    if (!ownsSetting(ownAttributeTable))
        attributes_ = origin.attributes_;
    for (Side side : {entrySide, exitSide}) {
        FlowStrategy& from = origin.strategy(side);
        FlowStrategy& to = strategy(side);
        if (!to.owns(FlowStrategy::ownBlocking))
            to.setBlockingValue(from.blocking());
        if (!to.owns(FlowStrategy::ownMethod))
            to.methodSlot() = from.methodSlot();
        if (!to.owns(FlowStrategy::ownProperty))
            to.setPropertyValue(from.property());
        if (!to.owns(FlowStrategy::ownSequence))
            to.sequenceSlot() = from.sequenceSlot();
        if (!to.owns(FlowStrategy::ownDistribution))
            to.distribution().shareGenerator(from.distribution());
        // The kind comes after the blocking, so that outside loading a blocking forced by the new
        // kind has the last word.
        if (!to.owns(FlowStrategy::ownKind) && to.kind() != from.kind()) {
            // While loading the connectors may be incomplete, so only the value is stored; setKind
            // would build a table from a count that can still change.
            if (Palete::modelState() == Palete::modelLoading)
                to.setKindValue(from.kind());
            else
                setKind(side, from.kind());
        }
        if (!to.owns(FlowStrategy::ownPercentages) &&
            to.percentagesSlot() != from.percentagesSlot()) {
            to.percentagesSlot() = from.percentagesSlot();
            to.resizeTable(connectorCount(side));
        }
    }
}

// Returns without a draw where nothing changes: a follower asked to follow, or an own generator
// with the holder's parameters. A draw there would replace the current value although the settings
// are the same.
void FlowCtrl::setDistribution(Side side, const DistributedTime& holder, bool own) {
    DistributedTime& current = strategy(side).distribution();
    FlowCtrl* from = originFlowCtrl();
    if (!own && from) {
        if (!current.ownsGenerator())
            return;
        current.shareGenerator(from->strategy(side).distribution());
    } else if (!current.ownsGenerator() ||
               !current.getGenerator()->sameParameters(*holder.getGenerator())) {
        current.assign(holder);
    } else {
        return;
    }
    redrawDistribution(side);
    forEachDerived([side](FlowCtrl& derived) {
        DistributedTime& follower = derived.strategy(side).distribution();
        if (follower.ownsGenerator())
            return;
        // Taken from the direct origin, which the walk has already dealt with, so a follower of an
        // owner stays with that owner's distribution.
        follower.shareGenerator(derived.originFlowCtrl()->strategy(side).distribution());
        derived.redrawDistribution(side);
    });
}

void FlowCtrl::redrawDistribution(Side side) {
    DistributedTime& distribution = strategy(side).distribution();
    DrawContext context{this};
    distribution.draw(stream_, context, nullptr);
}

// Reset

void FlowCtrl::simReset(EventCtl& controller) {
    Node::simReset(controller);
    unblockPending_ = false;
    methodProbed_ = false;
    blocking_.destroy();
    blockedBy_.notifyAndClear(*this);
    blockBegin_ = -1;
    entry_.resetState();
    exit_.resetState();
    // The stream has to be seeded before the draws below, which take from it, the entry first and
    // then the exit. Another order could give a run with the same seed other values.
    stream_.seedFromVariant(controller, seed_);
    for (Side side : {entrySide, exitSide})
        if (strategy(side).kind() == FlowStrategy::byDistribution)
            redrawDistribution(side);
}

void FlowCtrl::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    // With an object still waiting at time 500 the blocking counts as begun at 500, so the span
    // before the reset drops out; with none waiting, -1 marks that no blocking is in progress.
    blockBegin_ = blockedBy_.empty() ? -1 : controller.now();
}
