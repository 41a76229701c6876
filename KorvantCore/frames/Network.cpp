/*
 * Implements a frame: a node that holds child objects and passes insertions and settings on to the
 * frames derived from it. Own flags tell whether a setting is this frame's or the origin's, which
 * decides copying and freeing. An inserted child enters the array, receives the controller, gets
 * counterparts in derived frames and is then reset for the run. Changes to the array or to names
 * advance ChildIndexStamp and update or drop the name index. After reading or copying, relocate
 * settles the controller and afterLoad completes and checks the rest.
 */
#include "KorvantCore/frames/Network.h"

#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/NetworkMembers.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

XQHRuntimeClass Network::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Network",
                                              sizeof(Network)};
std::int32_t Network::classNumber = 0;

namespace {

// Frames nested deeper than this in a file are skipped: a damaged file must not exhaust the
// stack.
constexpr int maxReadDepth = 256;
// Counts the readChildren calls now on the stack, over all frames; each takes its own one off
// again at the end.
int readDepth = 0;

constexpr Network::Pair defaultAxesOrigin{300, 300};
constexpr std::int16_t defaultDialogPosition[2] = {50, 50};
constexpr std::int16_t defaultDialogSize[2] = {550, 400};

// The children grow by a quarter of their capacity plus 2.
void reserveForOneMore(std::vector<NwObj*>& children) {
    // Called before push_back, so the vector does not grow by the library's own step: capacities
    // go 0, 2, 4, 7, 10, for 7 + 7 / 4 + 2 = 10.
    if (children.size() == children.capacity())
        children.reserve(children.capacity() + children.capacity() / 4 + 2);
}

bool isController(const NwObj* object) {
    return object->isKindOf(EventCtl::Class());
}

Network* asFrame(NwObj* object) {
    return object && object->isKindOf(Network::Class()) ? static_cast<Network*>(object) : nullptr;
}

// The controller that serves an object: its frame's, or a frame's own.
EventCtl* controllerOf(NwObj* object) {
    if (Network* frame = asFrame(object))
        return frame->eventController();
    Network* frame = asFrame(object->location());
    return frame ? frame->eventController() : nullptr;
}

void runWith(NwObj& object, EventCtl& controller) {
    // An object that joins a running simulation needs both calls, the reset first; in a standing
    // one the reset is enough.
    object.simReset(controller);
    if (controller.isRunning())
        object.simInit(controller);
}

// Every object derived from `object`, all the way down, in list order.
void forEachDerived(NwObj& object, const std::function<void(NwObj&)>& function) {
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
        NwObj& derived = *object.derivativeAt(i);
        function(derived);
        forEachDerived(derived, function);
    }
}

// A copy belongs to the frame that asked for it; a shared pointer stays the origin's and must not
// be freed through this frame. Null stays null in both cases.
template <class T> T* copyOrShare(T* value, bool own) {
    return own && value ? new T(*value) : value;
}

std::string pathOf(const NwObj* object) {
    return object->getPath().value_or(object->getName());
}

} // namespace

const ClassFactory::Registration Network::factory = {
    "Network", "Network", [](int mode) -> NwObj* { return new Network(nullptr, mode); }};

// Construction and destruction

Network::Network(Network* t, int mode) : Node(t, mode) {
    setControllerScope(ControllerScope::frame);
    if (!t) {
        // A frame made without a template owns all its settings and starts from the defaults,
        // except with modeCopy, where the flags and values set below stay as declared.
        if (mode != modeCopy) {
            setAllOwnFlags(true);
            scaleFactor_ = defaultScaleFactor;
            axesOrigin_ = defaultAxesOrigin;
            std::copy_n(defaultDialogPosition, 2, dialogPosition_);
            std::copy_n(defaultDialogSize, 2, dialogSize_);
        }
        return;
    }
    networkFlags_ = t->networkFlags_;
    zoom_ = t->zoom_;
    const bool templatePrimitive = t->hasFlag(flagPrimitive);
    // The own flags must stand before the settings below are taken, because they choose between a
    // copy and the shared pointer: a new class copies them, a duplicate copies what its template
    // owned, the other modes share them.
    switch (mode) {
    case modeNewClass:
        setAllOwnFlags(true);
        modifyFlag_ = true;
        break;
    case modeDuplicate:
        ownFlags_ = t->ownFlags_;
        modifyFlag_ = t->modifyFlag_ || templatePrimitive;
        break;
    default:
        setAllOwnFlags(false);
        modifyFlag_ = templatePrimitive;
        break;
    }
    // The controller is mapped to its copy when the copy is relocated.
    if ((mode == modeDeriveClass || mode == modeDuplicate) && t->controllerLiesHere())
        eventController_ = t->eventController_;
    shiftCtrl_ =
        owns(ownShiftCtrl) && t->shiftCtrl_ ? PathVar::createCopy(*t->shiftCtrl_) : t->shiftCtrl_;
    userMenu_ = copyOrShare(t->userMenu_, owns(ownUserMenu));
    contextMenu_ = copyOrShare(t->contextMenu_, owns(ownContextMenu));
    graphics_ = copyOrShare(t->graphics_, owns(ownGraphics));
    mergeMode_ = t->mergeMode_;
    bgColor_ = t->bgColor_;
    inUnplannedTime_ = t->inUnplannedTime_;
    inPause_ = t->inPause_;
    inFailure_ = t->inFailure_;
    scaleFactor_ = t->scaleFactor_;
    axesOrigin_ = t->axesOrigin_;
    visibility_ = t->visibility_;
    contentRectangle_ = t->contentRectangle_;

    // A new class's children derive from the template's; a derived frame never gets a
    // controller of its own.
    const int childMode = mode == modeNewClass ? modeDerive : mode;
    children_.reserve(t->children_.size());
    for (NwObj* child : t->children_) {
        if (mode == modeDerive && child->getClass() == EventCtl::Class())
            continue;
        // A child that yields no copy is left out, so positions in the two children arrays need
        // not agree.
        NwObj* copy = child->cloneObject(childMode);
        if (!copy)
            continue;
        reserveForOneMore(children_);
        children_.push_back(copy);
        ChildIndexStamp::advanceByAddition();
        copy->setLocation(this);
    }
}

Network::~Network() {
    lockoutZones_.leaveAll(*this);
    releaseUserTab();
    // The window shows nothing once the frame is gone.
    if (windowRecord_) {
        FrameView* view = windowRecord_->view;
        forgetWindow();
        view->close();
    }
    // Derived frames take their copies while what they share with this frame still exists.
    releaseDerivedFrames();
    if (controllerLiesHere())
        eventController_->destroyNow();
    // Each child leaves the array itself.
    while (!children_.empty()) {
        NwObj* child = children_.back();
        child->destroyNow();
        // A child that did not leave by itself is taken out here, or the loop would not end. Its
        // address is only compared, as the object is already destroyed.
        if (!children_.empty() && children_.back() == child)
            children_.pop_back();
    }
    ChildIndexStamp::advance();
    if (NwObj* parent = location()) {
        parent->release(this);
        setLocation(nullptr);
    }
    freeOwnSettings();
}

void Network::destroyNow() {
    // A closing model takes its derived frames along anyway.
    if (Palete::modelState() != Palete::modelUnloading)
        releaseDerivedFrames();
    Node::destroyNow();
}

void Network::releaseDerivedFrames() {
    // Their children leave this frame's before these go and take their derived objects along.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (Network* derived = asFrame(derivativeAt(i)))
            derived->releaseChildrenFrom(*this);
    detachDerivatives();
}

// Detaches children whose origin lies directly in originFrame and leaves alone those added to the
// derived frame itself. If A holds a, and B derived from A holds a copy of a and an object b of
// its own, the copy is detached and b stays. Nested frames are worked through against their own
// origins before they are detached.
void Network::releaseChildrenFrom(const Network& originFrame) {
    for (NwObj* child : children_) {
        NwObj* childOrigin = child->origin();
        if (!childOrigin || childOrigin->location() != &originFrame)
            continue;
        Network* nested = asFrame(child);
        if (const Network* nestedOrigin = asFrame(childOrigin); nested && nestedOrigin)
            nested->releaseChildrenFrom(*nestedOrigin);
        child->detachFromOrigin();
    }
}

void Network::becomeIndependent() {
    Node::becomeIndependent();
    if (!owns(ownShiftCtrl) && shiftCtrl_)
        shiftCtrl_ = PathVar::createCopy(*shiftCtrl_);
    // An own value comes back as the same pointer, a shared one as a copy. The flags still have to
    // tell them apart here, so they are set only after the last copy.
    userMenu_ = copyOrShare(userMenu_, !owns(ownUserMenu));
    contextMenu_ = copyOrShare(contextMenu_, !owns(ownContextMenu));
    graphics_ = copyOrShare(graphics_, !owns(ownGraphics));
    setAllOwnFlags(true);
    // The frames derived from this one shared the same values: they follow its copies.
    passSettingsOn();
}

// Shared pointers are only dropped, as their owner frees them. All four end as null, so nothing
// can be reached through them later.
void Network::freeOwnSettings() {
    if (owns(ownShiftCtrl))
        PathVar::destroy(shiftCtrl_);
    if (owns(ownUserMenu))
        delete userMenu_;
    if (owns(ownContextMenu))
        delete contextMenu_;
    if (owns(ownGraphics)) {
        // The editor hears of it before the container is freed, the order that setGraphics and the
        // erase methods keep too.
        GraphicEditor::instance().graphicsReplaced();
        delete graphics_;
    }
    shiftCtrl_ = nullptr;
    userMenu_ = nullptr;
    contextMenu_ = nullptr;
    graphics_ = nullptr;
}

const XQHRuntimeClass* Network::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Network::cloneObject(int mode) {
    return new Network(this, mode);
}

std::size_t Network::memUsage() const {
    std::size_t bytes = Node::memUsage();
    // 16 bytes per bucket and, while the index is valid, per entry: 8 buckets and 5 children give
    // 16 * 13 = 208.
    bytes += 16 * (nameIndex_.bucketCount() + (nameIndexValid_ ? children_.size() : 0));
    bytes += 8 * children_.capacity();
    for (NwObj* child : children_)
        bytes += child->memUsage();
    if (owns(ownUserMenu) && userMenu_)
        bytes += userMenu_->memUsage() + 32;
    if (owns(ownContextMenu) && contextMenu_)
        bytes += contextMenu_->memUsage() + 24;
    if (owns(ownShiftCtrl) && shiftCtrl_)
        bytes += shiftCtrl_->isVoid() ? 16 : 32 + 8 * shiftCtrl_->separatorCount();
    if (owns(ownGraphics) && graphics_)
        bytes += graphics_->memUsage();
    return bytes + 8;
}

void Network::setAllOwnFlags(bool own) {
    ownFlags_ = own ? allOwnFlags : 0;
}

// Settings

void Network::setScaleFactor(double factor) {
    // Only stored: the contents are not rescaled and derived frames hear nothing until
    // passSettingsOn runs.
    scaleFactor_ = factor;
    ownFlags_ |= ownScaleFactor;
}

std::pair<double, double> Network::pixelsOf(double x, double y) {
    const double scale = metresPerPixel();
    const Pair origin = getAxesOrigin();
    // Metres grow upwards, pixels downwards. With 0.05 metres per pixel and the origin at (300,
    // 300), the point (10, 5) gives 200 + 300 = 500 and 300 - 100 = 200.
    return {x / scale + origin.first, origin.second - y / scale};
}

void Network::setBgColor(std::uint32_t color) {
    bgColor_ = color;
    ownFlags_ |= ownBgColor;
}

void Network::refreshBackgroundColor() {
    invalidateWindow();
    if (!GraphObjectRecord::anyRecorded())
        return;
    for (const NwObj* child : children_)
        if (child->isKindOf(NwData::Class()))
            child->invalidate3DGraphic();
}

// Frees the old value only if it was this frame's own. The flag is set for null too: the frame
// then owns having no such setting and no longer takes the origin's.
template <class T>
void Network::replaceOwnSetting(T*& setting, std::unique_ptr<T> value, OwnFlag flag) {
    if (owns(flag))
        delete setting;
    setting = value.release();
    ownFlags_ |= flag;
    // The derived frames sharing the old value take the new one before they could reach the
    // freed one.
    passSettingsOn();
}

void Network::setGraphics(std::unique_ptr<NwGraphicBaseContainer> graphics) {
    GraphicEditor::instance().graphicsReplaced();
    replaceOwnSetting(graphics_, std::move(graphics), ownGraphics);
}

void Network::setUserMenu(std::unique_ptr<UserMenu> menu) {
    replaceOwnSetting(userMenu_, std::move(menu), ownUserMenu);
}

void Network::setContextMenu(std::unique_ptr<BaseMenu> menu) {
    replaceOwnSetting(contextMenu_, std::move(menu), ownContextMenu);
}

std::optional<NwObj::Pair> Network::dialogPosition() const {
    if (dialogPosition_[0] == unsetDialogValue)
        return std::nullopt;
    return Pair{dialogPosition_[0], dialogPosition_[1]};
}

std::optional<NwObj::Pair> Network::dialogSize() const {
    if (dialogSize_[0] == unsetDialogValue)
        return std::nullopt;
    return Pair{dialogSize_[0], dialogSize_[1]};
}

namespace {

// A place or size held in 16 bits ends at their range instead of wrapping round to a far one.
std::int16_t heldIn16Bits(std::int32_t value) {
    // 40000 becomes 32767, where a bare cast would give -25536.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

void Network::setDialogPosition(std::optional<Pair> position) {
    dialogPosition_[0] = position ? heldIn16Bits(position->first) : unsetDialogValue;
    dialogPosition_[1] = position ? heldIn16Bits(position->second) : 0;
}

void Network::setDialogSize(std::optional<Pair> size) {
    // A window has no negative size: the one stored stays.
    if (size && (size->first < 0 || size->second < 0))
        return;
    dialogSize_[0] = size ? heldIn16Bits(size->first) : unsetDialogValue;
    dialogSize_[1] = size ? heldIn16Bits(size->second) : 0;
}

// The event controller

bool Network::controllerLiesHere() const {
    // eventController_ may also point to the controller of an enclosing frame; this tells whether
    // the frame holds it itself and so has to copy or destroy it.
    return eventController_ && eventController_->location() == this;
}

EventCtl* Network::findContainedController() const {
    auto found = std::find_if(children_.begin(), children_.end(), isController);
    // A search that finds nothing is stored as well. The stamp beside it tells whether
    // ChildIndexStamp was advanced since.
    containedController_ = found == children_.end() ? nullptr : static_cast<EventCtl*>(*found);
    containedControllerStamp_ = ChildIndexStamp::current();
    return containedController_;
}

void Network::setEventController(EventCtl* controller) {
    eventController_ = controller;
    // Null is handed down too, so removing the controller leaves no child in the array with the
    // old pointer.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        (*child)->setEventCtl(controller);
}

void Network::takeEventController(EventCtl* controller) {
    // The 3D view learns of controllers once it exists; there is none to tell yet.
    setEventController(controller);
}

EventCtl* Network::findOrCreateEventController() {
    if (eventController_)
        return eventController_;
    // The controller belongs in the outermost frame: it is searched only there, among the direct
    // children, and setEventController then hands it down from the top.
    Network* top = this;
    while (Network* above = asFrame(top->location()))
        top = above;
    for (auto child = top->children_.rbegin(); child != top->children_.rend(); ++child) {
        if (isController(*child)) {
            auto* found = static_cast<EventCtl*>(*child);
            top->setEventController(found);
            return found;
        }
    }
    std::string path = pathOf(this);
    if (ResMessage::loadWith1(noEventControllerMessage, MsgArg::fromString(path.c_str()))
            .showBox(buttonsYesNo, iconQuestion) != answerYes)
        return nullptr;
    // The class library's controller class is the template.
    NwObjFolder* root = NwObjFolder::rootFolder();
    NwObj* library = nullptr;
    if (root)
        root->visitUntil([&library](NwObj* object) {
            if (object->getClass() == EventCtl::Class() && object->isClass())
                library = object;
            return !library;
        });
    NwObj* controller = library ? NwObj::cloneAndRepair(library, modeDerive) : nullptr;
    if (!controller)
        return nullptr;
    controller->setPosition(20, 20, false, true);
    // canInsert refuses a controller when the outermost frame is no class; the clone, which
    // nothing holds then, is destroyed. On success insertChild has already made it the frame's
    // controller.
    if (!top->insertChild(controller, true)) {
        controller->destroyNow();
        return nullptr;
    }
    return static_cast<EventCtl*>(controller);
}

// Children

bool Network::canInsert(NwObj* object) {
    // One controller per frame, and only in a class; a frame that received one from an enclosing
    // frame counts as having one.
    if (isController(object))
        return !eventController_ && isClass();
    return true;
}

bool Network::canAdopt(NwObj* object) {
    // An object that is this frame or contains it would close a circle of locations.
    if (!object || isOrLiesIn(*object))
        return false;
    // A frame derived from this one, or holding one, would receive its own counterparts
    // without end.
    return !wouldHoldItself(*object) && canInsert(object);
}

bool Network::adopt(NwObj* object, bool created) {
    return canAdopt(object) && insertChild(object, created);
}

void Network::release(NwObj* object) {
    removeChild(object);
    // removeChild leaves the location as it is. An object that meanwhile lies elsewhere keeps its
    // new one.
    if (object->location() == this)
        object->setLocation(nullptr);
}

void Network::appendChild(NwObj* object) {
    reserveForOneMore(children_);
    children_.push_back(object);
    ChildIndexStamp::advanceByAddition();
    if (nameIndexValid_) {
        // The index is extended only up to twice its buckets: with 16 buckets the 31st child is
        // still added, the 32nd drops the index, and the next findChild builds it anew.
        if (children_.size() < 2 * nameIndex_.bucketCount())
            nameIndex_.add(object->getName(), object);
        else
            nameIndexValid_ = false;
    }
    object->setLocation(this);
    object->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
}

bool Network::insertChild(NwObj* object, bool runControls) {
    if (!canInsert(object))
        return false;
    const bool controller = isController(object);
    if (!controller)
        makeNameUnique(*object, *this);
    // The name has to be settled by now, since appendChild files the object under it.
    appendChild(object);
    // The state before the insertion decides: a controller already in effect is given to the new
    // object, while a first controller is taken over by the frame and all its children.
    EventCtl* had = eventController_;
    bool took = false;
    if (had) {
        object->setEventCtl(had);
    } else if (controller) {
        takeEventController(static_cast<EventCtl*>(object));
        took = true;
    }
    propagateInsertion(object, runControls);
    object->propagateToDerivatives();
    prepareForRun(object, took);
    return true;
}

void Network::prepareForRun(NwObj* object, bool tookController) {
    // A first controller concerns all that the frame holds, so the whole frame is reset and not
    // just the new object.
    if (tookController)
        runWith(*this, *eventController_);
    else if (EventCtl* controller = controllerOf(object))
        runWith(*object, *controller);
    // A controller reaches the frames derived from this one, any other object its own
    // counterparts.
    forEachDerived(tookController ? static_cast<NwObj&>(*this) : *object, [](NwObj& derived) {
        if (EventCtl* controller = controllerOf(&derived))
            runWith(derived, *controller);
    });
}

void Network::propagateInsertion(NwObj* object, bool runControls) {
    // Runs before the counterparts are made, so they are cloned from the object as the control
    // left it.
    if (runControls)
        object->runConstructorCtrl();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        Network* derived = asFrame(derivativeAt(i));
        if (!derived)
            continue;
        // The counterpart serves as the original for the next level, so each copy derives from the
        // one directly above. Where none could be made, the frames derived further down get none
        // either.
        if (NwObj* counterpart = createDerivedCounterpart(*derived, object))
            derived->propagateInsertion(counterpart, runControls);
    }
}

// Finds the node by its origin, not by name. A node in a nested frame is reached from outside in:
// for n in F in the frame, the counterpart of F is found in derived first and then the child of it
// whose origin is n. A node that does not lie below the frame gives null.
BaseNode* Network::counterpartIn(Network& derived, const Network& frame, BaseNode* node) {
    if (!node)
        return nullptr;
    NwObj* place = node->location();
    Network* within = nullptr;
    if (place == &frame)
        within = &derived;
    else if (Network* nested = asFrame(place))
        within = asFrame(counterpartIn(derived, frame, nested));
    if (!within)
        return nullptr;
    for (NwObj* child : within->children_)
        if (child->origin() == node && child->isKindOf(BaseNode::Class()))
            return static_cast<BaseNode*>(child);
    return nullptr;
}

NwObj* Network::createDerivedCounterpart(Network& derived, NwObj* object) {
    if (object->isKindOf(NwArc::Class())) {
        auto* arc = static_cast<NwArc*>(object);
        // A connector needs both ends in the derived frame; with one missing, no counterpart is
        // made.
        BaseNode* source = counterpartIn(derived, *this, arc->predNode());
        BaseNode* target = counterpartIn(derived, *this, arc->succNode());
        if (!source || !target)
            return nullptr;
        BaseNode* drawnSource = counterpartIn(derived, *this, arc->drawPredNode());
        BaseNode* drawnTarget = counterpartIn(derived, *this, arc->drawSuccNode());
        // Emptied on both sides of the clone, so that neither entries of an earlier copy are found
        // here nor entries of this one later.
        ObjFileReader::clearCopies();
        auto* copy = static_cast<NwArc*>(arc->cloneObject(modeDerive));
        ObjFileReader::clearCopies();
        // The ends come first: attachToNodes must find the derived frame's nodes, not those of the
        // original connector. A drawn end without counterpart falls back on the real end.
        copy->setEnds(source, target);
        copy->setDrawnEnds(drawnSource ? drawnSource : source, drawnTarget ? drawnTarget : target);
        copy->attachToNodes();
        derived.appendChild(copy);
        return copy;
    }
    // Derived classes get no controller this way, and a frame that already has one keeps it.
    if (isController(object) && (derived.isClass() || derived.eventController_))
        return nullptr;
    NwObj* copy = NwObj::cloneAndRepair(object, modeDerive);
    if (!copy)
        return nullptr;
    if (Network* frame = asFrame(copy)) {
        // The copied interfaces keep only the connectors inside the copy; those outside belong
        // to the frame of the original.
        for (NwObj* child : frame->children_) {
            if (child->getClass() != Interface::Class())
                continue;
            auto* interface = static_cast<Interface*>(child);
            for (bool predecessors : {true, false}) {
                const ArcList& list =
                    predecessors ? interface->predecessors() : interface->successors();
                // From the end, because a removal shortens the list.
                for (std::int32_t i = list.count() - 1; i >= 0; --i) {
                    NwArc* outside = list.at(i);
                    if (outside->location() == frame)
                        continue;
                    if (predecessors)
                        interface->removePredecessorArc(outside);
                    else
                        interface->removeSuccessorArc(outside);
                }
            }
        }
    }
    derived.appendChild(copy);
    if (derived.eventController_) {
        copy->setEventCtl(derived.eventController_);
    } else if (isController(copy)) {
        derived.takeEventController(static_cast<EventCtl*>(copy));
    }
    return copy;
}

// Only takes the object out: its location stays and the object is not destroyed, which is up to
// the caller.
void Network::removeChild(NwObj* object) {
    auto found = std::find(children_.begin(), children_.end(), object);
    if (found == children_.end())
        return;
    children_.erase(found);
    ChildIndexStamp::advance();
    // Without its controller the frame clears the pointer in all remaining children; any other
    // object loses only its own.
    if (object == eventController_)
        setEventController(nullptr);
    else
        object->setEventCtl(nullptr);
    if (!nameIndexValid_)
        return;
    // If the index does not know the object under its present name, it no longer matches the array
    // and is built anew at the next search.
    const ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::find(object->getName());
    if (!name || !nameIndex_.remove(name, object))
        nameIndexValid_ = false;
}

// The new object takes over the old one's position in the array, so the order of children stays.
// The old object is neither destroyed nor given another location here.
void Network::replaceChild(NwObj* oldObject, NwObj* newObject) {
    auto found = std::find(children_.rbegin(), children_.rend(), oldObject);
    if (found == children_.rend())
        return;
    *found = newObject;
    ChildIndexStamp::advance();
    newObject->setLocation(this);
    newObject->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    nameIndexValid_ = false;
    if (isController(newObject))
        setEventController(static_cast<EventCtl*>(newObject));
    else if (eventController_)
        newObject->setEventCtl(eventController_);
}

// Name index

void Network::buildNameIndex() {
    nameIndex_.refill(children_);
    nameIndexValid_ = true;
}

NwObj* Network::findChild(const ZYQ_TableStringEntry* name) {
    if (!nameIndexValid_)
        buildNameIndex();
    return static_cast<NwObj*>(nameIndex_.find(name));
}

NwObj* Network::findChild(const char* name) {
    ZYQ_TableString interned(name);
    return findChild(interned.getEntry());
}

BaseNode* Network::nodeWithConnectorEndNear(Pair point, int end, const NwObj* except) const {
    BaseNode* nearest = nullptr;
    std::int64_t nearestSquared = connectorEndReachSquared;
    for (NwObj* child : children_) {
        if (child == except || !child->isKindOf(BaseNode::Class()))
            continue;
        auto* node = static_cast<BaseNode*>(child);
        const std::optional<Pair> at = node->endPosition(end);
        if (!at)
            continue;
        // In 64 bits, because 50000 squared is 2500000000, beyond a signed 32-bit integer.
        const std::int64_t dx = std::int64_t(at->first) - point.first;
        const std::int64_t dy = std::int64_t(at->second) - point.second;
        const std::int64_t squared = dx * dx + dy * dy;
        // An end exactly at the reach still counts: if the squared reach were 100, an end 6 and 8
        // away gives 36 + 64 = 100 and is taken. After that only a nearer one wins, so of equals
        // the first child stays.
        if (squared < nearestSquared || (!nearest && squared == nearestSquared)) {
            nearest = node;
            nearestSquared = squared;
        }
    }
    return nearest;
}

void Network::childRenamed() {
    nameIndexValid_ = false;
    ChildIndexStamp::advance();
}

// Copies shared graphics before they are changed, as a change to the shared container would show
// in the origin. The reference holds until the graphics are replaced or erased.
NwGraphicBaseContainer& Network::makeGraphicsOwn() {
    if (!owns(ownGraphics) || !graphics_)
        setGraphics(graphics_ ? std::make_unique<NwGraphicBaseContainer>(*graphics_)
                              : std::make_unique<NwGraphicBaseContainer>());
    return *graphics_;
}

void Network::graphicsChanged() {
    passSettingsOn();
    invalidateWindow();
}

void Network::setGraphicsEditing(bool on) {
    if (on == graphicsEditing_)
        return;
    graphicsEditing_ = on;
    if (on)
        GraphicEditor::instance().begin(*this);
    else
        GraphicEditor::instance().end(*this);
    invalidateWindow();
}

void Network::addGraphic(std::unique_ptr<NwGraphicBase> element, std::int32_t layer,
                         std::uint32_t color) {
    element->setLayer(layer);
    element->setColor(color);
    makeGraphicsOwn().appendElement(std::move(element));
    passSettingsOn();
}

void Network::eraseLayer(std::int32_t layer) {
    if (!graphics_)
        return;
    NwGraphicBaseContainer& graphics = makeGraphicsOwn();
    GraphicEditor::instance().graphicsReplaced();
    graphics.removeLayer(layer);
    // The frame goes on owning its graphics, now none, so the origin's do not reappear. The
    // reference above is dead after this.
    if (graphics.isEmpty())
        setGraphics(nullptr);
    passSettingsOn();
}

void Network::eraseAllLayers() {
    // Inherited graphics are only let go: the frame shows its origin's again when they are
    // passed on next.
    GraphicEditor::instance().graphicsReplaced();
    // The own flag is left as it is, so a frame that owned its graphics now owns none.
    if (owns(ownGraphics))
        delete graphics_;
    graphics_ = nullptr;
    passSettingsOn();
}

namespace {

const MatCarrier* stationCarrierOf(const NwObj* object) {
    if (!object->isKindOf(Node::Class()))
        return nullptr;
    const TolvaneObject* carrier = static_cast<const Node*>(object)->getCarrier();
    return carrier && carrier->isKindOf(MatCarrier::Class())
               ? static_cast<const MatCarrier*>(carrier)
               : nullptr;
}

} // namespace

std::int64_t Network::unitCount() const {
    std::int64_t count = 0;
    // Goes over direct children only; unitPartCount goes down into nested frames.
    for (const NwObj* child : children_)
        if (const MatCarrier* carrier = stationCarrierOf(child))
            count += carrier->unitCount();
    return count;
}

std::int64_t Network::unitPartCount() const {
    std::int64_t count = 0;
    for (NwObj* child : children_) {
        if (const Network* frame = asFrame(child))
            count += frame->unitPartCount();
        else if (const MatCarrier* carrier = stationCarrierOf(child))
            count += carrier->unitCount();
    }
    return count;
}

bool Network::isFull() const {
    const std::int64_t limit = capacity();
    // A negative capacity means no limit. A frame without stations has capacity 0 and counts as
    // full, as 0 >= 0.
    return limit >= 0 && unitPartCount() >= limit;
}

std::int64_t Network::capacity() const {
    std::int64_t sum = 0;
    for (NwObj* child : children_) {
        std::int64_t part = 0;
        if (const Network* frame = asFrame(child))
            part = frame->capacity();
        else if (const MatCarrier* carrier = stationCarrierOf(child))
            part = carrier->capacity();
        // One unlimited part makes the whole unlimited: 4, 2 and 3 give 9, but 4, -1 and 3 give
        // -1.
        if (part < 0)
            return -1;
        sum += part;
    }
    return sum;
}

// The visitor is passed by value into each nested frame, so it must keep its result by reference,
// as the sums below do.
template <typename Visit> void Network::forEachStation(Visit visit) const {
    for (NwObj* child : children_) {
        if (const Network* frame = asFrame(child))
            frame->forEachStation(visit);
        else if (MatCarrier* carrier = MatCarrier::carrierOf(child))
            visit(*carrier);
    }
}

double Network::powerInput() const {
    double sum = 0;
    forEachStation([&](const MatCarrier& carrier) { sum += carrier.currentPowerInput(); });
    return sum;
}

double Network::energyConsumption(int kind) const {
    double sum = 0;
    forEachStation([&](MatCarrier& carrier) {
        StationEnergy* energy = carrier.energy();
        if (!energy)
            return;
        // What the station draws in its present state counts up to now.
        carrier.bookEnergyState(carrier.eventController());
        sum += kind == totalEnergy ? energy->totalConsumption() : energy->stayIn(kind).consumption;
    });
    return sum;
}

UserMenu& Network::makeUserMenuOwn() {
    if (!owns(ownUserMenu) || !userMenu_)
        setUserMenu(userMenu_ ? std::make_unique<UserMenu>(*userMenu_)
                              : std::make_unique<UserMenu>());
    return *userMenu_;
}

BaseMenu& Network::makeContextMenuOwn() {
    if (!owns(ownContextMenu) || !contextMenu_)
        setContextMenu(contextMenu_ ? std::make_unique<BaseMenu>(*contextMenu_)
                                    : std::make_unique<BaseMenu>());
    return *contextMenu_;
}

void Network::passSettingsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        if (Network* derived = asFrame(derivativeAt(i))) {
            // Positions keep their metre values; a model being read holds them as saved.
            if (!derived->owns(ownScaleFactor) && derived->scaleFactor_ != scaleFactor_) {
                // Read before it is overwritten: from 0.05 to 0.1 the contents are rescaled by 0.1
                // / 0.05 = 2. An unset or zero factor gives no usable quotient and is only
                // replaced.
                const double old = derived->scaleFactor_;
                derived->scaleFactor_ = scaleFactor_;
                if (old > 0 && Palete::modelState() != Palete::modelLoading)
                    derived->rescaleContents(scaleFactor_ / old);
            }
            derived->takeOriginSettings(*this);
            // Goes down even where the frame owns some settings, since others may still be shared.
            // Each level has taken the values before it passes them on.
            derived->passSettingsOn();
        }
    }
}

bool Network::visitWith(const std::function<bool(NwObj*)>& function) {
    // The frame comes before its contents. One false ends the whole walk, up to the caller that
    // began it.
    if (!function(this))
        return false;
    // By index with the size read anew, because the function may change the array.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->visitWith(function))
            return false;
    return true;
}

bool Network::forEachContained(const std::function<bool(NwObj*)>& function) {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!function(children_[i]))
            return false;
    return true;
}

// Runs

void Network::simReset(EventCtl& controller) {
    Node::simReset(controller);
    clearOperatingStates();
    // A frame read from a file joins its calendar here.
    if (NwShift* shift = shiftCalendar())
        shift->registerObject(*this);
    // By index: a reset may add objects to the frame.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->simReset(controller);
}

void Network::simInit(EventCtl& controller) {
    Node::simInit(controller);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->simInit(controller);
}

void Network::deleteMovables() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->deleteMovables();
}

void Network::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->resetStatistics(controller);
}

// Asks first and deletes later. The frame where the deletion begins becomes the root; the calls
// below mark nested and derived frames, run their Permit Delete Controls and return at the root
// test. Only the root goes on, at once or, while something is busy, later through finishDelete.
void Network::deleteObject() {
    if (beingDeleted_ || hasFlag(flagDeleted))
        return;
    beingDeleted_ = true;
    // A refusal from an earlier attempt must not count in this one.
    deletionRefused_ = false;
    if (!deletionRoot())
        setDeletionRoot(this);
    if (IntActList* controls = this->controls())
        controls->callPermitDeleteControl(this);
    // The Permit Delete Controls of the frames inside and of the derived frames count on the
    // same root.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (i < children_.size() && asFrame(children_[i]))
            children_[i]->deleteObject();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived)
            break;
        if (asFrame(derived))
            derived->deleteObject();
    }
    if (deletionRoot() != this)
        return;
    setDeletionRoot(nullptr);
    if (busyCount() != 0) {
        // The permit calls or the end of the frame's use end the phase.
        setFlag(flagHoldsBack, true);
        return;
    }
    clearDeleteMarks();
    if (hasFlag(flagDeleted))
        return;
    prepareAndFinishAsRoot();
}

// The root stands only while the frame and its contents are marked. If something is still in use,
// the frame stays marked and a later finishDelete completes the deletion.
void Network::prepareAndFinishAsRoot() {
    Object3dSync::deleted(*this);
    setDeletionRoot(this);
    prepareDelete(this);
    setDeletionRoot(nullptr);
    if (busyCount() == 0)
        finishDelete();
}

void Network::finishDelete() {
    setFlag(flagHoldsBack, false);
    // No permit phase is open: a frame marked as deleted is now really finished.
    // prepareAndFinishAsRoot comes back through here, with beingDeleted_ already cleared.
    if (!beingDeleted_) {
        if (hasFlag(flagDeleted))
            Node::finishDelete();
        return;
    }
    clearDeleteMarks();
    if (deletionRefused_ || hasFlag(flagDeleted))
        return;
    // Inside another deletion the frame only joins it, under that deletion's root.
    if (TolvaneObject* root = deletionRoot()) {
        prepareDelete(root);
        return;
    }
    prepareAndFinishAsRoot();
}

void Network::clearDeleteMarks() {
    if (!beingDeleted_)
        return;
    // Cleared before going down, so that frames reached twice, as child and as derived frame, end
    // the recursion.
    beingDeleted_ = false;
    for (NwObj* child : children_)
        if (Network* frame = asFrame(child))
            frame->clearDeleteMarks();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (Network* derived = asFrame(derivativeAt(i)))
            derived->clearDeleteMarks();
}

void Network::prepareDelete(TolvaneObject* root) {
    Node::prepareDelete(root);
    // The second bound check is needed because a call may remove several children: if five shrink
    // to three at index 4, index 3 is skipped.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (i < children_.size() && !children_[i]->hasFlag(flagDeleted))
            children_[i]->prepareDelete(root);
}

void Network::runConstructorCtrl() {
    // The contents come first, so the frame's own control finds them constructed.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->runConstructorCtrl();
    Node::runConstructorCtrl();
}

// Loading and copying

void Network::registerWithOrigin() {
    Node::registerWithOrigin();
    for (NwObj* child : children_)
        child->registerWithOrigin();
}

void Network::relocate() {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        (*child)->relocate();
    Node::relocate();
    if (shiftCtrl_ && owns(ownShiftCtrl))
        shiftCtrl_->relocate();
    NwObj* parent = location();
    // Frames inside frames receive their controller from the outermost one.
    if (parent && !parent->isKindOf(NwObjFolder::Class()))
        return;
    EventCtl* controller = nullptr;
    // The number read from the file is used once. It is compared while unsigned: 4294967295 would
    // become -1 as an int and pass the upper bound.
    if (readController_ != 0) {
        std::uint32_t number = std::exchange(readController_, 0);
        Object* found = number <= static_cast<std::uint32_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        // Only a controller that lies in this frame: a damaged file may name the one of another
        // frame, which would leave this frame holding it after that frame freed it.
        if (found && found->isKindOf(EventCtl::Class()) &&
            static_cast<EventCtl*>(found)->location() == this) {
            controller = static_cast<EventCtl*>(found);
        } else {
            std::string line =
                "Internal error: Could not find new pointer for " + std::to_string(number) + "\n";
            consoleWrite(line.c_str(), consolePrint);
        }
    } else if (eventController_) {
        // After copying: the controller copied along stands for the template's.
        Object* copied = ObjFileReader::copyOf(eventController_);
        // A controller without a copy is kept only if it lies in this frame; one from the
        // template's surroundings is dropped.
        controller = copied ? static_cast<EventCtl*>(copied)
                            : (controllerLiesHere() ? eventController_ : nullptr);
    }
    setEventController(controller);
}

void Network::resetLinks() {
    // Drops a controller that lies outside this frame and was not copied along, so a copied frame
    // does not hold on to the one of its template's surroundings.
    if (eventController_ && !ObjFileReader::copyOf(eventController_) && !controllerLiesHere())
        setEventController(nullptr);
    Node::resetLinks();
}

void Network::afterLoad(int phase) {
    Node::afterLoad(phase);
    // The frame completes its settings before its children go through the same phase.
    if (phase == 0)
        completeAfterLoad();
    else if (phase == 1)
        checkAfterLoad();
    childrenAfterLoad(phase);
}

void Network::notifyAttributeObservers(int phase) {
    Node::notifyAttributeObservers(phase);
    for (NwObj* child : children_)
        child->notifyAttributeObservers(phase);
}

void Network::completeAfterLoad() {
    NwObj* parent = location();
    // Only an outermost frame looks for itself; the last controller in the array wins.
    if (!eventController_ && (!parent || parent->isKindOf(NwObjFolder::Class()))) {
        auto found = std::find_if(children_.rbegin(), children_.rend(), isController);
        if (found != children_.rend())
            setEventController(static_cast<EventCtl*>(*found));
    }
    Network* originFrame = asFrame(origin());
    if (!originFrame) {
        setAllOwnFlags(true);
        if (scaleFactor_ <= 0)
            scaleFactor_ = defaultScaleFactor;
        return;
    }
    if (scaleFactor_ < 0) {
        // The first factor set along the origin chain; the last origin without one takes it
        // too.
        Network* lastUnset = nullptr;
        Network* above = originFrame;
        // With the frame and its origins A and B all unset and nothing above B, the frame and B
        // take the default. A stays negative until its own turn, when it finds B's.
        while (above && above->scaleFactor_ < 0) {
            lastUnset = above;
            above = asFrame(above->origin());
        }
        scaleFactor_ = above ? above->scaleFactor_ : defaultScaleFactor;
        if (lastUnset)
            lastUnset->scaleFactor_ = scaleFactor_;
    }
    // Such a frame keeps its graphics as they are, even none, instead of taking the origin's.
    if (readFromOldFile_ && !owns(ownGraphics) && originFrame->graphics_)
        ownFlags_ |= ownGraphics;
    takeOriginSettings(*originFrame);
}

// Pointers are shared, not copied, and a replaced one is not freed, because without the flag it is
// not this frame's. The scale factor is missing here: the callers set it, as passSettingsOn may
// have to rescale the contents.
void Network::takeOriginSettings(Network& originFrame) {
    // What the file did not hold is the origin's; the origin's own values were read with it.
    if (!owns(ownUserMenu))
        userMenu_ = originFrame.userMenu_;
    if (!owns(ownContextMenu))
        contextMenu_ = originFrame.contextMenu_;
    if (!owns(ownShiftCtrl))
        shiftCtrl_ = originFrame.shiftCtrl_;
    if (!owns(ownGraphics))
        graphics_ = originFrame.graphics_;
    if (!owns(ownMergeMode))
        mergeMode_ = originFrame.mergeMode_;
    if (!owns(ownBgColor))
        bgColor_ = originFrame.bgColor_;
    if (!owns(ownNetworkFlags))
        networkFlags_ = originFrame.networkFlags_;
    if (!owns(ownContentRectangle)) {
        // The origin of the axes follows the flag of the content rectangle.
        contentRectangle_ = originFrame.contentRectangle_;
        axesOrigin_ = originFrame.axesOrigin_;
    }
    if (!owns(ownVisibility))
        visibility_ = originFrame.visibility_;
}

void Network::checkAfterLoad() {
    // Also a zoom that is no number, negative or beyond the window's largest, which would leave
    // its scroll sizes without a value.
    if (!(zoom_ > 0 && zoom_ <= maxZoom))
        zoom_ = 1;
    if (!nameIndexValid_)
        buildNameIndex();
    const std::string path = pathOf(this);
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        const char* name = (*child)->getName();
        // Unnamed objects share no name.
        if (!*name)
            continue;
        // The index answers with one object per name, so of three alike two are reported. Names
        // are not changed.
        if (findChild(name) != *child) {
            std::string line =
                "Duplicate object name '" + std::string(name) + "' in frame '" + path + "'.\n";
            consoleWrite(line.c_str(), consolePrint);
        }
    }
    recountStopsAfterLoad();
}

void Network::childrenAfterLoad(int phase) {
    // Backwards, so that erasing an entry leaves the positions still to come unchanged.
    for (std::size_t i = children_.size(); i-- > 0;) {
        // A child's repair may delete it, or others with it.
        if (i >= children_.size())
            continue;
        NwObj* child = children_[i];
        if (!child->isValid()) {
            std::string line = "Invalid node-pointer in frame " + pathOf(this) + "\n";
            consoleWrite(line.c_str(), consolePrint);
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            nameIndexValid_ = false;
            ChildIndexStamp::advance();
            if (children_.empty())
                children_.shrink_to_fit();
            continue;
        }
        if (child->location() != this) {
            std::string line = "A node has the wrong parent in frame " + pathOf(this) + "\n";
            consoleWrite(line.c_str(), consolePrint);
            child->setLocation(this);
            continue;
        }
        child->afterLoad(phase);
    }
}

bool Network::checkNotDeleted(bool showMessage) {
    // One child that fails the check makes the whole frame fail, and FrameLink::frame() then reads
    // null too.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if (!(*child)->checkNotDeleted(showMessage))
            return false;
    return Node::checkNotDeleted(showMessage);
}

void Network::pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                          NwObj* changed) {
    std::string oldText = oldPath;
    std::string newText = newPath;
    // If this frame is the one changed, the paths are already its own. Otherwise they name its
    // holder: from Models to Plant, a frame Line passes Models.Line and Plant.Line to its
    // children, while Node gets the paths as they came.
    if (changed != this) {
        oldText += std::string(".") + getName();
        newText += std::string(".") + getName();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->pathChanged(oldText, newText, isRename, changed);
    Node::pathChanged(oldPath, newPath, isRename, changed);
}

void Network::readChildren(ObjFileReader& reader) {
    // The count sizes nothing: only what the text holds is allocated.
    reader.readIntOpenBlock();
    if (readDepth >= maxReadDepth) {
        consoleWrite(
            ("Frames nested too deeply in " + pathOf(this) + "; contents skipped.\n").c_str(),
            consolePrint);
        // The block is skipped, so reading goes on with what follows the frame's contents.
        reader.skipBlock();
        return;
    }
    ++readDepth;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "empty") == 0) {
            reader.consumeKeyword();
            continue;
        }
        NwObj* child = ReaderRegistries::readHeldObject(reader);
        if (!child) {
            reader.skipKeyword(); // an entry that is no object; the others follow
            continue;
        }
        reserveForOneMore(children_);
        // Not through insertChild: names are not made unique, no controller is handed over and no
        // counterparts arise. relocate settles the controller for the whole frame, and
        // checkAfterLoad reports equal names.
        children_.push_back(child);
        ChildIndexStamp::advanceByAddition();
        child->setLocation(this);
    }
    --readDepth;
}
