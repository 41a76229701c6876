#include "KorvantCore/frames/Network.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NetworkMembers.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

XQHRuntimeClass Network::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Network",
                                              sizeof(Network)};
std::int32_t Network::classNumber = 0;

namespace {

namespace NetworkKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    nodes = 1,
    modifyFlag,
    flags,
    zoom,
    eventCtl,
    contextMenu,
    shiftCtrl,
    showStdMen,
    userMenu,
    mergeMode,
    bgColor,
    nwStatus,
    inFailure,
    inPause,
    inUnplannedTime,
    scaleFactor,
    graphics,
    stoppedByUser,
    stopCount,
    org3D,
    visibility,
    contentRectangle,
    switchBlock,
    hierarchyFunction,
};

constinit const KeywordRow rows[] = {
    {nodes, "nodes"},
    {modifyFlag, "modifyFlag"},
    {flags, "Flags"},
    {zoom, "zoom"},
    {eventCtl, "eventctl"},
    {contextMenu, "ContextMenu"},
    {shiftCtrl, "shiftCtrl"},
    {showStdMen, "showStdMen"},
    {userMenu, "UserMenu"},
    {mergeMode, "mergeMode"},
    {bgColor, "bgColor"},
    {nwStatus, "nwStatus"},
    {inFailure, "inFailure"},
    {inPause, "inPause"},
    {inUnplannedTime, "inUnplannedTime"},
    {scaleFactor, "scaleFactor"},
    {graphics, "vectorgraphicObjects"},
    {stoppedByUser, "stoppedByUser"},
    {stopCount, "stopCount"},
    {org3D, "Org3D"},
    {visibility, "visibility"},
    {contentRectangle, "contentRectangle"},
    {switchBlock, "switch"},
    {hierarchyFunction, "hierarchyFunction"},
    {0, nullptr},
};
} // namespace NetworkKeyword

// File versions (major × 1000000 + minor × 1000 + patch) before which the block was stored
// differently.
constexpr std::int64_t firstCurrentFlagsVersion = 16001000;
constexpr std::int64_t firstFullScaleVersion = 14000996;
constexpr std::int64_t firstZoomWithoutPrefixVersion = 12002000;
constexpr std::int64_t firstOwnGraphicsVersion = 11000000;

// Frames nested deeper than this in a file are skipped: a damaged file must not exhaust the
// stack.
constexpr int maxReadDepth = 256;
int readDepth = 0;

constexpr Network::Pair defaultAxesOrigin{300, 300};
constexpr std::int16_t defaultDialogPosition[2] = {50, 50};
constexpr std::int16_t defaultDialogSize[2] = {550, 400};

// The children grow by a quarter of their capacity plus 2.
void reserveForOneMore(std::vector<NwObj*>& children) {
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

template <class T> T* copyOrShare(T* value, bool own) {
    return own && value ? new T(*value) : value;
}

// The version of the file being read as major × 1000000 + minor × 1000 + patch.
std::int64_t versionOf(const ObjFileReader& reader) {
    return reader.fileVersion();
}

// Old files: the display bits of "switch" in their former order.
std::uint32_t switchToFlags(std::uint32_t value) {
    // Source bit of each of the 11 low flag bits.
    static constexpr int sourceBit[] = {0, 10, 9, 1, 2, 3, 4, 5, 7, 6, 11};
    std::uint32_t flags = 0;
    for (int bit = 0; bit < 11; ++bit)
        flags |= ((value >> sourceBit[bit]) & 1u) << bit;
    return flags;
}

std::string pathOf(const NwObj* object) {
    return object->getPath().value_or(object->getName());
}

} // namespace

constinit KeywordTable Network::keywords("Network", NetworkKeyword::rows);
const ClassFactory::Registration Network::factory = {
    "Network", "Network", [](int mode) -> NwObj* { return new Network(nullptr, mode); }};

// Construction and destruction

Network::Network(Network* t, int mode) : Node(t, mode) {
    if (!t) {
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
        NwObj* copy = child->cloneObject(childMode);
        if (!copy)
            continue;
        reserveForOneMore(children_);
        children_.push_back(copy);
        copy->setLocation(this);
    }
}

Network::~Network() {
    // Derived frames go first, while what they share with this frame still exists.
    destroyDerivatives();
    if (controllerLiesHere())
        eventController_->destroyNow();
    // Each child leaves the array itself.
    while (!children_.empty()) {
        NwObj* child = children_.back();
        child->destroyNow();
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

void Network::freeOwnSettings() {
    if (owns(ownShiftCtrl))
        PathVar::destroy(shiftCtrl_);
    if (owns(ownUserMenu))
        delete userMenu_;
    if (owns(ownContextMenu))
        delete contextMenu_;
    if (owns(ownGraphics))
        delete graphics_;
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
    scaleFactor_ = factor;
    ownFlags_ |= ownScaleFactor;
}

void Network::setBgColor(std::uint32_t color) {
    bgColor_ = color;
    ownFlags_ |= ownBgColor;
}

void Network::setGraphics(std::unique_ptr<NwGraphicBaseContainer> graphics) {
    if (owns(ownGraphics))
        delete graphics_;
    graphics_ = graphics.release();
    ownFlags_ |= ownGraphics;
}

void Network::setUserMenu(std::unique_ptr<UserMenu> menu) {
    if (owns(ownUserMenu))
        delete userMenu_;
    userMenu_ = menu.release();
    ownFlags_ |= ownUserMenu;
}

void Network::setContextMenu(std::unique_ptr<BaseMenu> menu) {
    if (owns(ownContextMenu))
        delete contextMenu_;
    contextMenu_ = menu.release();
    ownFlags_ |= ownContextMenu;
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

void Network::setDialogPosition(std::optional<Pair> position) {
    dialogPosition_[0] = position ? static_cast<std::int16_t>(position->first) : unsetDialogValue;
    dialogPosition_[1] = position ? static_cast<std::int16_t>(position->second) : 0;
}

void Network::setDialogSize(std::optional<Pair> size) {
    dialogSize_[0] = size ? static_cast<std::int16_t>(size->first) : unsetDialogValue;
    dialogSize_[1] = size ? static_cast<std::int16_t>(size->second) : 0;
}

// The event controller

bool Network::controllerLiesHere() const {
    return eventController_ && eventController_->location() == this;
}

void Network::setEventController(EventCtl* controller) {
    eventController_ = controller;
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
    if (!top->insertChild(controller, true)) {
        controller->destroyNow();
        return nullptr;
    }
    return static_cast<EventCtl*>(controller);
}

// Children

bool Network::canInsert(NwObj* object) {
    if (isController(object))
        return !eventController_ && isClass();
    return true;
}

bool Network::canAdopt(NwObj* object) {
    for (NwObj* above = this; above; above = above->location())
        if (above == object)
            return false;
    return canInsert(object);
}

bool Network::adopt(NwObj* object, bool created) {
    return canAdopt(object) && insertChild(object, created);
}

void Network::release(NwObj* object) {
    removeChild(object);
    if (object->location() == this)
        object->setLocation(nullptr);
}

void Network::appendChild(NwObj* object) {
    reserveForOneMore(children_);
    children_.push_back(object);
    ChildIndexStamp::advanceByAddition();
    if (nameIndexValid_) {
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
    appendChild(object);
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
    if (runControls)
        object->runConstructorCtrl();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        Network* derived = asFrame(derivativeAt(i));
        if (!derived)
            continue;
        if (NwObj* counterpart = createDerivedCounterpart(*derived, object))
            derived->propagateInsertion(counterpart, runControls);
    }
}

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
        BaseNode* source = counterpartIn(derived, *this, arc->predNode());
        BaseNode* target = counterpartIn(derived, *this, arc->succNode());
        if (!source || !target)
            return nullptr;
        BaseNode* drawnSource = counterpartIn(derived, *this, arc->drawPredNode());
        BaseNode* drawnTarget = counterpartIn(derived, *this, arc->drawSuccNode());
        ObjFileReader::clearCopies();
        auto* copy = static_cast<NwArc*>(arc->cloneObject(modeDerive));
        ObjFileReader::clearCopies();
        copy->setEnds(source, target);
        copy->setDrawnEnds(drawnSource ? drawnSource : source, drawnTarget ? drawnTarget : target);
        copy->attachToNodes();
        derived.appendChild(copy);
        return copy;
    }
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

void Network::removeChild(NwObj* object) {
    auto found = std::find(children_.begin(), children_.end(), object);
    if (found == children_.end())
        return;
    children_.erase(found);
    ChildIndexStamp::advance();
    if (object == eventController_)
        setEventController(nullptr);
    else
        object->setEventCtl(nullptr);
    if (!nameIndexValid_)
        return;
    const ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::find(object->getName());
    if (!name || !nameIndex_.remove(name, object))
        nameIndexValid_ = false;
}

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

void Network::childRenamed() {
    nameIndexValid_ = false;
    ChildIndexStamp::advance();
}

bool Network::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    if (findChild(name))
        return false;
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// Members

std::unique_ptr<MemberList> Network::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

int Network::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t Network::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool Network::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            accessFrameMember(id, request);
            return true;
        },
        [&] { return Node::accessMember(request); });
}

void Network::accessFrameMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    // A setting that a derived frame may inherit: read with its own flag, written as own.
    auto ownedSetting = [&](OwnFlag flag, auto read, auto store) {
        if (!write) {
            read();
            request.ownership = owns(flag) ? 1 : 0;
            return;
        }
        if (!store())
            return;
        ownFlags_ |= flag;
        passSettingsOn();
    };
    switch (id) {
    case NetworkMember::numNodes:
        result.setInteger(childCount());
        return;
    case NetworkMember::node: {
        const std::int32_t number = request.arguments[0]->getInteger();
        if (number >= 1 && number <= childCount())
            result.setObject(children_[number - 1]);
        else
            result.setVoid();
        return;
    }
    case NetworkMember::numMU:
        result.setInteger(static_cast<std::int32_t>(unitCount()));
        return;
    case NetworkMember::capacity:
        result.setInteger(static_cast<std::int32_t>(capacity()));
        return;
    case NetworkMember::eventController:
        if (eventController_)
            result.setObject(eventController_);
        else
            result.setVoid();
        return;
    case NetworkMember::getInterfaceOfConnector:
        accessInterfaceOfConnector(request);
        return;
    case NetworkMember::failed:
    case NetworkMember::pause:
    case NetworkMember::unplanned:
    case NetworkMember::stopped:
        // Changing the operating states needs the frame's state machine.
        if (write)
            break;
        result.setBoolean(id == NetworkMember::failed      ? inFailure_
                          : id == NetworkMember::pause     ? inPause_
                          : id == NetworkMember::unplanned ? inUnplannedTime_
                                                           : stopCount_ != 0);
        return;
    case NetworkMember::stateFailed:
    case NetworkMember::statePause:
    case NetworkMember::stateWorking:
    case NetworkMember::stateBlocked:
    case NetworkMember::stateSetup:
    case NetworkMember::stateEntryShut:
    case NetworkMember::stateResourceMissing: {
        const auto bit = static_cast<std::uint8_t>(1u << (id - NetworkMember::stateFailed));
        if (!write)
            result.setBoolean((nwStatus_ & bit) != 0);
        else if (value->getInteger() != 0)
            nwStatus_ |= bit;
        else
            nwStatus_ &= static_cast<std::uint8_t>(~bit);
        return;
    }
    case NetworkMember::modifyStructure:
        if (write)
            modifyFlag_ = value->getInteger() != 0;
        else
            result.setBoolean(modifyFlag_);
        return;
    case NetworkMember::replacementMode:
        ownedSetting(
            ownMergeMode, [&] { result.setString(mergeMode_ ? "exchange" : "merge"); },
            [&] {
                const char* text = value->getString();
                const bool exchange = text && compareNamesNoCase(text, "exchange") == 0;
                if (!exchange && !(text && compareNamesNoCase(text, "merge") == 0)) {
                    result.setErrorId(replacementModeMessage);
                    return false;
                }
                mergeMode_ = exchange;
                return true;
            });
        return;
    case NetworkMember::backgroundColor:
        ownedSetting(
            ownBgColor, [&] { result.setInteger(static_cast<std::int32_t>(bgColor_)); },
            [&] {
                const double number = value->numericValue();
                bgColor_ = number >= INT32_MIN && number <= INT32_MAX
                               ? static_cast<std::uint32_t>(static_cast<std::int32_t>(number))
                               : 0;
                return true;
            });
        return;
    case NetworkMember::showObjectNames:
    case NetworkMember::showObjectLabels:
    case NetworkMember::showDisplayPanels: {
        const std::uint32_t bit = 1u << (id - NetworkMember::showObjectNames);
        ownedSetting(
            ownNetworkFlags, [&] { result.setBoolean((networkFlags_ & bit) != 0); },
            [&] {
                networkFlags_ =
                    value->getInteger() != 0 ? networkFlags_ | bit : networkFlags_ & ~bit;
                return true;
            });
        return;
    }
    case NetworkMember::zoomFactor:
        if (!write) {
            result.setNumber(TransientObject::kindReal, zoom_);
            return;
        }
        if (const double factor = value->numericValue(); factor < 0)
            result.setErrorId(negativeValueMessage);
        else if (factor == 0)
            result.setErrorId(zeroValueMessage);
        else if (!(factor >= minZoom && factor <= maxZoom))
            result.setErrorId(outOfRangeMessage);
        else
            zoom_ = static_cast<float>(factor);
        return;
    case NetworkMember::scalingFactor:
        // A new factor rescales the contents, which needs the frame's geometry.
        if (write)
            break;
        result.setLength(scaleFactor_);
        request.ownership = owns(ownScaleFactor) ? 1 : 0;
        return;
    case NetworkMember::xPosOrigin3D:
    case NetworkMember::yPosOrigin3D:
        // Moving the origin moves the contents, which needs the frame's geometry.
        if (write)
            break;
        result.setInteger(id == NetworkMember::xPosOrigin3D ? axesOrigin_.first
                                                            : axesOrigin_.second);
        request.ownership = owns(ownContentRectangle) ? 1 : 0;
        return;
    case NetworkMember::shiftcalendarObject:
        // Setting the control registers the frame with a shift calendar.
        if (write)
            break;
        if (shiftCtrl_)
            result.setObjectFromPath(shiftCtrl_, this);
        else
            result.setVoid();
        request.ownership = owns(ownShiftCtrl) ? 1 : 0;
        return;
    case NetworkMember::getRepresentationArea:
    case NetworkMember::setRepresentationArea:
        accessRepresentationArea(id, request);
        return;
    case NetworkMember::userMenuTitle:
    case NetworkMember::showUserMenu:
    case NetworkMember::showUserPopupMenu:
        accessMenuMember(id, request);
        return;
    case NetworkMember::drawLine:
    case NetworkMember::drawRectangle:
    case NetworkMember::drawEllipse:
    case NetworkMember::drawText:
    case NetworkMember::eraseLayer:
    case NetworkMember::eraseAllLayers:
    case NetworkMember::eraseSankeyFlows:
        accessGraphicsMember(id, request);
        return;
    case NetworkMember::showStandardMenus:
        // Standard menus are always shown; the old switch is read as set and ignored.
        if (!write)
            result.setBoolean(true);
        return;
    case NetworkMember::smartAnimation:
        return;
    default:
        break;
    }
    result.setErrorId(notSupportedMessage);
}

void Network::accessGraphicsMember(std::int32_t id, MemberAccess& request) {
    request.result->setVoid();
    auto argument = [&request](int index) { return request.arguments[index]->getInteger(); };
    if (id == NetworkMember::eraseAllLayers) {
        eraseAllLayers();
        return;
    }
    const std::int32_t layer = argument(0);
    if (id == NetworkMember::eraseLayer || id == NetworkMember::eraseSankeyFlows) {
        // Without a 3D view there are no flows to remove: only the layer goes.
        eraseLayer(layer);
        return;
    }
    if (id == NetworkMember::drawText) {
        const char* text = request.arguments[5]->getString();
        addGraphic(std::make_unique<NwTextGraphic>(argument(1), argument(2), argument(4),
                                                   text ? BaseDLL::ConvertToUnicode(text) : u""),
                   layer, static_cast<std::uint32_t>(argument(3)));
        return;
    }
    const std::int32_t optional = request.argumentCount > 7 ? argument(7) : 0;
    const auto color = static_cast<std::uint32_t>(argument(5));
    const std::int32_t penWidth = argument(6);
    if (id == NetworkMember::drawLine) {
        auto line = std::make_unique<NwLineGraphic>(argument(1), argument(2), argument(3),
                                                    argument(4), penWidth);
        // 0 to 4 are pen styles; -1 and -2 a solid line with an open or closed arrow head.
        if (optional >= 0 && optional <= 4)
            line->setPenStyle(optional);
        else if (optional == -1 || optional == -2)
            line->setArrow(-optional);
        addGraphic(std::move(line), layer, color);
        return;
    }
    // A negative extent reaches back from the given corner.
    std::int32_t x = argument(1);
    std::int32_t y = argument(2);
    std::int32_t width = argument(3);
    std::int32_t height = argument(4);
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    if (id == NetworkMember::drawEllipse) {
        addGraphic(std::make_unique<NwArcGraphic>(x, y, width, height, penWidth), layer, color);
        return;
    }
    auto rectangle = std::make_unique<NwRectGraphic>(x, y, width, height, penWidth);
    if (optional >= 0 && optional <= 4)
        rectangle->setGradient(optional);
    addGraphic(std::move(rectangle), layer, color);
}

NwGraphicBaseContainer& Network::makeGraphicsOwn() {
    if (!owns(ownGraphics) || !graphics_)
        setGraphics(graphics_ ? std::make_unique<NwGraphicBaseContainer>(*graphics_)
                              : std::make_unique<NwGraphicBaseContainer>());
    return *graphics_;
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
    graphics.removeLayer(layer);
    if (graphics.isEmpty())
        setGraphics(nullptr);
    passSettingsOn();
}

void Network::eraseAllLayers() {
    // Inherited graphics are only let go: the frame shows its origin's again when they are
    // passed on next.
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
    for (const NwObj* child : children_)
        if (const MatCarrier* carrier = stationCarrierOf(child))
            count += carrier->unitCount();
    return count;
}

std::int64_t Network::capacity() const {
    std::int64_t sum = 0;
    for (NwObj* child : children_) {
        std::int64_t part = 0;
        if (const Network* frame = asFrame(child))
            part = frame->capacity();
        else if (const MatCarrier* carrier = stationCarrierOf(child))
            part = carrier->capacity();
        if (part < 0)
            return -1;
        sum += part;
    }
    return sum;
}

void Network::accessInterfaceOfConnector(MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject& argument = *request.arguments[0];
    NwObj* object = argument.getObjectIfObject();
    if (!object)
        if (const PathVar* path = argument.getPathVar())
            object = path->resolveObject(this);
    if (!object || !object->isKindOf(NwArc::Class())) {
        const std::string typeText = ResMessage::loadUtf8(connectorTypeText).formatUtf8();
        result.setArgTypeError(request.name ? request.name->getText() : "", 1, typeText.c_str());
        return;
    }
    const auto* arc = static_cast<const NwArc*>(object);
    // The interface inside this frame at which the connector ends.
    BaseNode* inside = arc->drawSuccNode() == this   ? arc->succNode()
                       : arc->drawPredNode() == this ? arc->predNode()
                                                     : nullptr;
    if (inside)
        result.setObject(inside);
    else
        result.setVoid();
}

void Network::accessRepresentationArea(std::int32_t id, MemberAccess& request) {
    TransientObject* const* arguments = request.arguments;
    if (id == NetworkMember::getRepresentationArea) {
        const std::int16_t values[] = {contentRectangle_.x, contentRectangle_.y,
                                       contentRectangle_.width, contentRectangle_.height};
        for (int i = 0; i < 4; ++i)
            arguments[i]->writeRealResult(values[i]);
        request.result->setVoid();
        return;
    }
    std::int64_t area[4];
    for (int i = 0; i < 4; ++i)
        area[i] = arguments[i]->getInteger();
    const auto [x, y, width, height] = area;
    const bool fits = x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= positionLimit &&
                      y + height <= positionLimit;
    // The axes origin must stay inside the section, edges included.
    const bool holdsOrigin = axesOrigin_.first >= x && axesOrigin_.first <= x + width &&
                             axesOrigin_.second >= y && axesOrigin_.second <= y + height;
    if (!fits || !holdsOrigin) {
        request.result->setErrorId(outOfRangeMessage);
        return;
    }
    contentRectangle_ = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    ownFlags_ |= ownContentRectangle;
    passSettingsOn();
    request.result->setVoid();
}

void Network::accessMenuMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const bool popup = id == NetworkMember::showUserPopupMenu;
    const OwnFlag flag = popup ? ownContextMenu : ownUserMenu;
    if (!write) {
        const BaseMenu* menu = popup ? contextMenu_ : userMenu_;
        if (id == NetworkMember::userMenuTitle)
            result.setString(userMenu_ && userMenu_->title()
                                 ? BaseDLL::ConvertToUtf8(userMenu_->title()->c_str())
                                 : "");
        else
            result.setBoolean(menu && menu->isActive());
        request.ownership = owns(flag) ? 1 : 0;
        return;
    }
    const TransientObject& value = *request.assigned;
    if (id == NetworkMember::userMenuTitle) {
        const char* text = value.getString();
        std::u16string title = text ? BaseDLL::ConvertToUnicode(text) : u"";
        makeUserMenuOwn().setTitle(title.empty() ? std::nullopt
                                                 : std::optional<std::u16string>(title));
    } else {
        BaseMenu& menu = popup ? makeContextMenuOwn() : makeUserMenuOwn();
        menu.setActive(value.getInteger() != 0);
    }
    passSettingsOn();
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
            derived->takeOriginSettings(*this);
            derived->passSettingsOn();
        }
    }
}

bool Network::visitWith(const std::function<bool(NwObj*)>& function) {
    if (!function(this))
        return false;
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
    inUnplannedTime_ = false;
    inPause_ = false;
    inFailure_ = false;
    stopCount_ = 0;
    stoppedByUser_ = false;
    nwStatus_ = 0;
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

void Network::deleteObject() {
    if (beingDeleted_ || hasFlag(flagDeleted))
        return;
    beingDeleted_ = true;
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
    if (busyCount() != 0)
        return; // the permit calls end the phase
    clearDeleteMarks();
    if (hasFlag(flagDeleted))
        return;
    prepareAndFinishAsRoot();
}

void Network::prepareAndFinishAsRoot() {
    setDeletionRoot(this);
    prepareDelete(this);
    setDeletionRoot(nullptr);
    if (busyCount() == 0)
        finishDelete();
}

void Network::finishDelete() {
    if (!beingDeleted_) {
        if (hasFlag(flagDeleted))
            Node::finishDelete();
        return;
    }
    clearDeleteMarks();
    if (deletionRefused_ || hasFlag(flagDeleted))
        return;
    if (TolvaneObject* root = deletionRoot()) {
        prepareDelete(root);
        return;
    }
    prepareAndFinishAsRoot();
}

void Network::clearDeleteMarks() {
    if (!beingDeleted_)
        return;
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
    for (std::size_t i = children_.size(); i-- > 0;)
        if (i < children_.size() && !children_[i]->hasFlag(flagDeleted))
            children_[i]->prepareDelete(root);
}

void Network::runConstructorCtrl() {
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
        controller = copied ? static_cast<EventCtl*>(copied)
                            : (controllerLiesHere() ? eventController_ : nullptr);
    }
    setEventController(controller);
}

void Network::resetLinks() {
    if (eventController_ && !ObjFileReader::copyOf(eventController_) && !controllerLiesHere())
        setEventController(nullptr);
    Node::resetLinks();
}

void Network::afterLoad(int phase) {
    Node::afterLoad(phase);
    if (phase == 0)
        completeAfterLoad();
    else if (phase == 1)
        checkAfterLoad();
    childrenAfterLoad(phase);
}

void Network::completeAfterLoad() {
    NwObj* parent = location();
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
        while (above && above->scaleFactor_ < 0) {
            lastUnset = above;
            above = asFrame(above->origin());
        }
        scaleFactor_ = above ? above->scaleFactor_ : defaultScaleFactor;
        if (lastUnset)
            lastUnset->scaleFactor_ = scaleFactor_;
    }
    if (readFromOldFile_ && !owns(ownGraphics) && originFrame->graphics_)
        ownFlags_ |= ownGraphics;
    takeOriginSettings(*originFrame);
}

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
        contentRectangle_ = originFrame.contentRectangle_;
        axesOrigin_ = originFrame.axesOrigin_;
    }
    if (!owns(ownVisibility))
        visibility_ = originFrame.visibility_;
}

void Network::checkAfterLoad() {
    if (zoom_ == 0)
        zoom_ = 1;
    if (!nameIndexValid_)
        buildNameIndex();
    const std::string path = pathOf(this);
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        const char* name = (*child)->getName();
        // Unnamed objects share no name.
        if (!*name)
            continue;
        if (findChild(name) != *child) {
            std::string line =
                "Duplicate object name '" + std::string(name) + "' in frame '" + path + "'.\n";
            consoleWrite(line.c_str(), consolePrint);
        }
    }
}

void Network::childrenAfterLoad(int phase) {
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
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if (!(*child)->checkNotDeleted(showMessage))
            return false;
    return Node::checkNotDeleted(showMessage);
}

void Network::pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                          NwObj* changed) {
    std::string oldText = oldPath;
    std::string newText = newPath;
    if (changed != this) {
        oldText += std::string(".") + getName();
        newText += std::string(".") + getName();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->pathChanged(oldText, newText, isRename, changed);
    Node::pathChanged(oldPath, newPath, isRename, changed);
}

// Persistence

bool Network::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Network");
    if (!Node::writeTo(writer))
        return false;
    if (!children_.empty()) {
        writer.beginNumberedBlock("nodes", childCount());
        for (NwObj* child : children_)
            if (!child->writeTo(writer))
                return false;
        writer.endBlock();
    }
    writeSettings(writer);
    writer.endBlock();
    return true;
}

void Network::writeSettings(ObjFileWriter& writer) {
    if (owns(ownUserMenu)) {
        writer.beginBlock("UserMenu");
        if (userMenu_)
            userMenu_->writeTo(writer);
        writer.endBlock();
    }
    if (owns(ownContextMenu)) {
        writer.beginBlock("ContextMenu");
        if (contextMenu_)
            contextMenu_->writeTo(writer, nullptr);
        writer.endBlock();
    }
    if (owns(ownShiftCtrl)) {
        writer.writeKeyword("shiftCtrl");
        PathVar::writeTo(shiftCtrl_, writer);
    }
    const std::pair<const char*, bool> states[] = {
        {"inFailure", inFailure_}, {"inPause", inPause_}, {"inUnplannedTime", inUnplannedTime_}};
    for (auto [keyword, set] : states) {
        if (set) {
            writer.writeKeyword(keyword);
            writer.writeBool(true);
        }
    }
    if (owns(ownMergeMode)) {
        writer.writeKeyword("mergeMode");
        writer.writeSpacedInt(mergeMode_ ? 1 : 0);
    }
    if (owns(ownBgColor)) {
        writer.writeKeyword("bgColor");
        writer.writeSpacedInt64(bgColor_);
    }
    if (nwStatus_ != 0) {
        writer.writeKeyword("nwStatus");
        writer.writeSpacedInt(nwStatus_);
    }
    if (owns(ownScaleFactor)) {
        writer.writeKeyword("scaleFactor");
        writer.writeSpacedDouble(scaleFactor_);
    }
    if (owns(ownGraphics)) {
        writer.writeKeyword("vectorgraphicObjects");
        if (graphics_)
            graphics_->writeTo(writer);
    }
    if (owns(ownNetworkFlags)) {
        writer.writeKeyword("Flags");
        writer.writeSpacedHex(networkFlags_);
    }
    if (zoom_ != 1.0f) {
        writer.writeKeyword("zoom");
        writer.writeSpacedFloat(zoom_);
    }
    if (!modifyFlag_) {
        writer.writeKeyword("modifyFlag");
        writer.writeBool(false);
    }
    if (controllerLiesHere()) {
        writer.writeKeyword("eventctl");
        writer.writeObjectRef(eventController_);
    }
    if (isStopped()) {
        if (stoppedByUser_) {
            writer.writeKeyword("stoppedByUser");
            writer.writeBool(true);
        }
        writer.writeKeyword("stopCount");
        writer.writeSpacedInt64(stopCount_);
    }
    if (owns(ownContentRectangle)) {
        writer.writeKeyword("Org3D");
        writer.writeIntPair(axesOrigin_.first, axesOrigin_.second);
        writer.writeKeyword("contentRectangle");
        writer.writeIntQuad(contentRectangle_.x, contentRectangle_.y, contentRectangle_.width,
                            contentRectangle_.height);
    }
    if (owns(ownVisibility)) {
        writer.writeKeyword("visibility");
        writer.writeSpacedInt(visibility_);
    }
}

int Network::readFrom(ObjFileReader& reader) {
    readFromOldFile_ = versionOf(reader) < firstOwnGraphicsVersion;
    int lastRectangle[4] = {0, 0, 0, 0};
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        if (id != 0) {
            reader.consumeKeyword();
            readKeyword(reader, id, lastRectangle);
            continue;
        }
        // Files that keep graphic elements directly in the frame block.
        if (!graphics_)
            if (auto graphics = NwGraphicBaseContainer::readGraphicObjects(reader)) {
                setGraphics(std::move(graphics));
                continue;
            }
        Node::readFrom(reader);
    }
    return 0;
}

void Network::readKeyword(ObjFileReader& reader, std::int32_t id, int (&lastRectangle)[4]) {
    switch (id) {
    case NetworkKeyword::nodes:
        readChildren(reader);
        break;
    case NetworkKeyword::modifyFlag:
        modifyFlag_ = reader.readBool();
        break;
    case NetworkKeyword::inFailure:
        inFailure_ = reader.readBool();
        break;
    case NetworkKeyword::inPause:
        inPause_ = reader.readBool();
        break;
    case NetworkKeyword::inUnplannedTime:
        inUnplannedTime_ = reader.readBool();
        break;
    case NetworkKeyword::stoppedByUser:
        stoppedByUser_ = reader.readBool();
        break;
    case NetworkKeyword::flags:
        readFlags(reader);
        break;
    case NetworkKeyword::switchBlock:
        readSwitch(reader);
        break;
    case NetworkKeyword::zoom:
        if (versionOf(reader) < firstZoomWithoutPrefixVersion)
            reader.readInt();
        zoom_ = reader.readFloatValue();
        reader.skipToNextLine();
        break;
    case NetworkKeyword::eventCtl:
        readController_ = reader.readHex();
        break;
    case NetworkKeyword::userMenu:
        setUserMenu(UserMenu::readUserMenuBlock(reader));
        break;
    case NetworkKeyword::contextMenu:
        setContextMenu(BaseMenu::readMenuBlock(reader));
        break;
    case NetworkKeyword::shiftCtrl:
        if (owns(ownShiftCtrl))
            PathVar::destroy(shiftCtrl_);
        shiftCtrl_ = PathVar::readNew(reader);
        ownFlags_ |= ownShiftCtrl;
        break;
    case NetworkKeyword::mergeMode:
        mergeMode_ = (reader.readInt() & 1) != 0;
        ownFlags_ |= ownMergeMode;
        break;
    case NetworkKeyword::bgColor:
        bgColor_ = static_cast<std::uint32_t>(reader.readInt64());
        ownFlags_ |= ownBgColor;
        break;
    case NetworkKeyword::nwStatus:
        nwStatus_ = static_cast<std::uint8_t>(reader.readInt());
        break;
    case NetworkKeyword::stopCount:
        stopCount_ = static_cast<std::uint32_t>(reader.readInt64());
        break;
    case NetworkKeyword::visibility:
        visibility_ = static_cast<std::uint8_t>(reader.readInt());
        ownFlags_ |= ownVisibility;
        break;
    case NetworkKeyword::scaleFactor: {
        double factor = reader.readDouble();
        if (versionOf(reader) < firstFullScaleVersion) {
            // Older files kept seven significant digits; what lies beyond is noise.
            char text[40];
            std::snprintf(text, sizeof text, "%.7g", factor);
            factor = std::strtod(text, nullptr);
        }
        scaleFactor_ = factor;
        ownFlags_ |= ownScaleFactor;
        break;
    }
    case NetworkKeyword::graphics:
        setGraphics(NwGraphicBaseContainer::readGraphicObjects(reader));
        break;
    case NetworkKeyword::org3D: {
        int x = 0;
        int y = 0;
        if (reader.readIntPair(x, y))
            axesOrigin_ = {x, y};
        ownFlags_ |= ownContentRectangle;
        break;
    }
    case NetworkKeyword::contentRectangle:
        // Without its parenthesis the line stands for the values last read in this block.
        reader.readIntQuad(lastRectangle);
        contentRectangle_ = {static_cast<std::int16_t>(lastRectangle[0]),
                             static_cast<std::int16_t>(lastRectangle[1]),
                             static_cast<std::int16_t>(lastRectangle[2]),
                             static_cast<std::int16_t>(lastRectangle[3])};
        ownFlags_ |= ownContentRectangle;
        break;
    case NetworkKeyword::showStdMen:
        reader.readBool();
        break;
    case NetworkKeyword::hierarchyFunction:
        reader.readHex();
        break;
    }
}

void Network::readFlags(ObjFileReader& reader) {
    std::uint32_t stored = reader.readHex();
    if (versionOf(reader) >= firstCurrentFlagsVersion) {
        networkFlags_ = stored;
    } else {
        // Older files kept bit 10 in bit 11.
        std::uint32_t low = (stored & 0x3FFu) | (((stored >> 11) & 1u) << 10);
        networkFlags_ = (networkFlags_ & ~0x7FFu) | low;
    }
    ownFlags_ |= ownNetworkFlags;
}

void Network::readSwitch(ObjFileReader& reader) {
    auto value = static_cast<std::uint32_t>(reader.readInt64());
    networkFlags_ = (networkFlags_ & ~0x7FFu) | switchToFlags(value);
    if (versionOf(reader) < firstZoomWithoutPrefixVersion) {
        modifyFlag_ = (networkFlags_ & 4u) != 0;
        networkFlags_ |= 4u;
    }
    ownFlags_ |= ownNetworkFlags;
}

void Network::readChildren(ObjFileReader& reader) {
    // The count sizes nothing: only what the text holds is allocated.
    reader.readIntOpenBlock();
    if (readDepth >= maxReadDepth) {
        consoleWrite(
            ("Frames nested too deeply in " + pathOf(this) + "; contents skipped.\n").c_str(),
            consolePrint);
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
        children_.push_back(child);
        child->setLocation(this);
    }
    --readDepth;
}
