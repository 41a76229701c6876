/*
 * Carries out what a 3D view asks of the model: it looks objects up, copies and pastes them,
 * creates them and passes names, labels and placements on. Most functions check the kind of their
 * arguments and then hand the work to the model's own classes, so null or an unsuitable object
 * usually ends in null, false or no change. Copying takes two steps: objects are collected in a
 * list that lives between calls, and one further call empties that list into the clipboard folder,
 * from which the paste functions work. Turning and mirroring both read the icon's 2x2 matrix first
 * and apply only the difference to the wanted state.
 */
#include "KorvantCore/api/VantrixAPI3D.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace VantrixAPI3D {

namespace {

struct TypeOfClass {
    // A function instead of the record itself: the table holds plain addresses, and a class record
    // is fetched only when an object is tested against it.
    const XQHRuntimeClass* (*record)();
    GraphObjectType type;
};

// Tested in this order: a worker is also a moving unit.
const TypeOfClass typesOfClasses[] = {
    {Interface::Class, interfaceType}, {NwArc::Class, connectorType},
    {NwWorker::Class, workerType},     {NwObjFolder::Class, folderType},
    {Network::Class, networkType},     {NW_Store::Class, storeType},
    {NwRoboter::Class, robotType},     {MatToken::Class, movableObjectType},
};

// The turn of an icon's placement: the direction of its x column, which a mirrored placement
// has reversed in x.
bool isMirroredPlacement(const std::array<float, 4>& m) {
    // The determinant of the 2x2 matrix, negative when the placement is mirrored. {1, 0, 0, 1}
    // gives 1 and {-1, 0, 0, 1} gives -1; a determinant of 0 counts as not mirrored.
    return double(m[0]) * m[3] - double(m[1]) * m[2] < 0;
}

// In radians, from the x column (m[0], m[2]). Mirroring in x leaves the result alone: {0.8, -0.6,
// 0.6, 0.8} and its mirror image {-0.8, 0.6, 0.6, 0.8} both give atan2(0.6, 0.8), about 0.6435.
// Without the reversed sign the second would read as about 2.498.
double turnOf(const std::array<float, 4>& m) {
    return std::atan2(double(m[2]), isMirroredPlacement(m) ? -double(m[0]) : double(m[0]));
}

// The kind is tested before the static cast, so null and objects that are no icons come out as
// null and callers need one test only.
NwIcon* iconOf(NwObj* object) {
    return isIcon(object) ? static_cast<NwIcon*>(object) : nullptr;
}

// The icon's placement changed: its frame shows it anew.
template <class Change> void repaintAround(NwIcon& icon, Change change) {
    // Needed on both sides of the change: the first call still sees the old placement, the second
    // the new one, so the place the icon leaves is covered as well as the one it takes.
    icon.invalidateIcon();
    change();
    icon.invalidateIcon();
}
} // namespace

// The first matching entry wins, so a class must stand in the table before any class it derives
// from. Of the enum's kinds only those in the table and otherType come out; stationaryObjectType
// or rootObjectType, for instance, are not returned.
GraphObjectType typeOf(const NwObj& object) {
    for (const TypeOfClass& entry : typesOfClasses)
        if (object.isKindOf(entry.record()))
            return entry.type;
    return otherType;
}

NwObj* getChildWithName(NwObj* parent, const char* name, GraphObjectType& type) {
    // Set before the arguments are tested, so that the caller has a defined type on every way out.
    type = otherType;
    if (!parent || !name)
        return nullptr;
    // Containers index their children by interned name.
    const ZYQ_TableString interned(name);
    NwObj* child = parent->findChild(interned.getEntry());
    if (child)
        type = typeOf(*child);
    return child;
}

bool isChart(const NwObj* object) {
    return object && object->isKindOf(NwChart::Class());
}

bool isLibrary(const NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) &&
           static_cast<const NwObjFolder*>(object)->libraryInfo() != nullptr;
}

// The sense is reversed: 0 means the name may be used. Null counts as invalid, and whatever
// nonzero result the check gives becomes 1.
int isInvalidIdentifier(const char* text) {
    return text && checkIdentifierName(text) == 0 ? 0 : 1;
}

NwObj* getClipboard() {
    return Palete::clipboardFolder();
}

void resetClipboard() {
    FrameClipboard::clear();
}

void setOriginOfClipboardContent(NwObj* object) {
    FrameClipboard::setSourceFrame(dynamic_cast<Network*>(object));
}

// A frame and a folder paste from different sources: the frame through FrameClipboard, the folder
// straight from the clipboard folder, which must exist already.
const std::vector<NwObj*>* pasteClipboard(NwObj* target) {
    if (auto* frame = dynamic_cast<Network*>(target))
        return FrameClipboard::paste(*frame, false);
    NwObjFolder* clipboard = Palete::clipboardFolder();
    if (auto* folder = dynamic_cast<NwObjFolder*>(target); folder && clipboard)
        return folder->pasteFrom(*clipboard);
    return nullptr;
}

const std::vector<NwObj*>* multiPasteClipboard(NwObj* target, int count,
                                               const DCoordinate3d& offset) {
    static std::vector<NwObj*> pasted;
    if (!target)
        return nullptr;
    // The vector outlives the call and is handed out by address, so a caller must be done with one
    // result before asking for the next. A count of 0 or less returns it empty, not null.
    pasted.clear();
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    DCoordinate3d shift{0, 0, 0};
    for (int k = 1; k <= count; ++k) {
        // The shift grows with each paste, since every paste starts again from the clipboard's
        // positions: with an offset of (2, 0, 0) and a count of 3 the copies move by 2, 4 and 6.
        shift = {shift.x + offset.x, shift.y + offset.y, shift.z + offset.z};
        const std::vector<NwObj*>* copies = pasteClipboard(target);
        if (!copies)
            return nullptr;
        for (NwObj* copy : *copies) {
            // Collected before the 3D object is looked for, so connectors and copies without one
            // are returned too, only unmoved. Copying the pointers is needed because the next
            // paste reuses the vector behind them.
            pasted.push_back(copy);
            GraphObject* shown =
                copy->isKindOf(NwArc::Class()) ? nullptr : GraphObjectRecord::find(copy);
            if (!engine || !shown)
                continue;
            DCoordinate3d position{0, 0, 0};
            engine->getCoord(shown, position);
            engine->setCoord(shown,
                             {position.x + shift.x, position.y + shift.y, position.z + shift.z},
                             false, false);
        }
    }
    return &pasted;
}

namespace {

// Links, so that an object deleted meanwhile drops out.
struct CopyLists {
    std::vector<ObjLink*> connectors;
    std::vector<ObjLink*> others;
};

// One pair of lists for the whole program, made at first use; it keeps its content between calls
// until copyListToClipboard takes it.
CopyLists& copyLists() {
    static CopyLists lists;
    return lists;
}

} // namespace

void addToCopylist(NwObj* object) {
    if (!object)
        return;
    CopyLists& lists = copyLists();
    (object->isKindOf(NwArc::Class()) ? lists.connectors : lists.others)
        .push_back(object->getObjLink());
}

void copyListToClipboard(bool cut, std::string* paths) {
    CopyLists& lists = copyLists();
    std::vector<ObjLink*> joined = std::move(lists.connectors);
    joined.insert(joined.end(), lists.others.begin(), lists.others.end());
    // Emptied before anything can fail, so the next collection starts anew even when this copy is
    // refused. It also puts the moved-from connector list back into a defined state.
    lists = {};
    std::vector<NwObj*> objects;
    for (ObjLink* link : joined) {
        if (OLObject* object = link->getOLObject())
            objects.push_back(static_cast<NwObj*>(object));
        // Done for every collected link, including one whose object is gone, and only after the
        // object has been read from it.
        link->forgetIt();
    }
    // With nothing left to copy the test ends here, before the clipboard folder is made or its
    // content replaced.
    if (objects.empty() || !Palete::ensureClipboardFolder()->copyObjectsInto(objects, cut, paths))
        return;
    if (paths)
        FrameClipboard::announce(*paths);
}

bool canAdopt(NwObj* target, NwObj* object) {
    return target && object && target->canAdopt(object);
}

NwObj* inqObjFromPath(const char* path) {
    return path && *path ? PathVar::findObjectByPath(path) : nullptr;
}

NwObj* createObject(const char* name, NwObj* target, NwObj* objectClass) {
    if (!target || !objectClass || !target->isFrameOrFolder())
        return nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Only a frame has an axes origin; in a folder the object is created at (0, 0).
    if (target->isKindOf(Network::Class()))
        std::tie(x, y) = static_cast<Network*>(target)->axesOrigin();
    TransientObject result;
    return NwObj::createObjectIn(objectClass, target, x, y, result, name);
}

namespace {

// A frame coordinate of a click in space, rounded half away from zero. A click near the horizon
// lies far beyond the frame: it goes to the frame's last position there instead of wrapping
// round the integers.
std::int32_t frameCoordinate(double value) {
    // Limited before rounding, because lround has no defined result for a value beyond its integer
    // type. Halves go outwards: 2.5 becomes 3 and -2.5 becomes -3. Clamping does not stop a NaN,
    // so the caller tests the position first.
    constexpr double last = NwObj::positionLimit - 1;
    return static_cast<std::int32_t>(std::lround(std::clamp(value, -last, last)));
}

} // namespace

NwObj* createObject(NwObj* target, NwObj* objectClass, NwObj* receiver,
                    const DCoordinate3d* position) {
    if (auto* frame = dynamic_cast<Network*>(target)) {
        NwObj::Pair point{0, 0};
        if (position) {
            // Must come before the conversion to grid points. The height z is neither tested nor
            // used, since the frame is flat.
            if (!std::isfinite(position->x) || !std::isfinite(position->y))
                return nullptr;
            const auto [x, y] = frame->pixelsOf(position->x, position->y);
            point = {frameCoordinate(x), frameCoordinate(y)};
        }
        return frame->insertChosenClassFrom3DView(point, receiver);
    }
    // Reached for targets that are no frames; here the class argument counts, while receiver and
    // position are ignored.
    if (!target || !objectClass || !target->isFrameOrFolder())
        return nullptr;
    TransientObject result;
    return NwObj::createObjectIn(objectClass, target, 0, 0, result, nullptr);
}

namespace {

// Runs the object's own control first, then goes down through its derived objects, each before its
// own descendants. The count is read again in each round, so the loop keeps to the list's current
// length should a control change it.
void runConstructorControls(NwObj& object) {
    object.runConstructorCtrl();
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (NwObj* derived = object.derivativeAt(i))
            runConstructorControls(*derived);
}

} // namespace

bool isCreatingAnObject() {
    return FrameEditorState::connectorBeingDrawn() != nullptr;
}

void finishObjectCreation(NwObj* object) {
    if (!object)
        return;
    // Before the controls run, so that they already find the rotation point in the middle.
    if (auto* table = dynamic_cast<NwTurnTable*>(object))
        table->centreRotationPoint();
    runConstructorControls(*object);
}

bool isPredecessorAllowed(const NwObj* object) {
    return NwArc::canStartConnector(object);
}

bool isConnectionAllowed(NwObj* source, NwObj* target) {
    return NwArc::canConnect(source, target);
}

NwObj* selectInterface(NwObj* frame, bool exit, const NwObj* connectorClass, NwObj* otherEnd) {
    auto* network = dynamic_cast<Network*>(frame);
    if (!network)
        return nullptr;
    // Another end that is no node is treated like none given: no class is passed on to narrow the
    // choice.
    auto* other = dynamic_cast<BaseNode*>(otherEnd);
    return NwArc::chooseFrameInterface(*network, connectorClass, exit,
                                       other ? NwArc::sourceClassBehind(other) : nullptr, true);
}

bool createNwArc(NwObj* connectorClass, const NwArcParam& param) {
    // Pairs each switch of the description with its flag; those that are on are joined by or. A
    // flipped predecessor and a vertical successor give createFlipPred | createSuccVertical.
    const std::pair<bool, NwArc::CreateFlag> options[] = {
        {param.predecessorFlipped, NwArc::createFlipPred},
        {param.successorFlipped, NwArc::createFlipSucc},
        {param.predecessorVertical, NwArc::createPredVertical},
        {param.successorVertical, NwArc::createSuccVertical},
    };
    std::uint32_t flags = 0;
    for (const auto& [on, flag] : options)
        if (on)
            flags |= flag;
    // The casts turn an object of the wrong kind into null, so createInFrame sees it as if it had
    // not been given.
    return NwArc::createInFrame(dynamic_cast<BaseNode*>(param.predecessor),
                                dynamic_cast<BaseNode*>(param.successor),
                                dynamic_cast<Interface*>(param.predecessorInterface),
                                dynamic_cast<Interface*>(param.successorInterface), flags,
                                connectorClass) != nullptr;
}

bool isHorizontalEntryNwArcAllowed(const NwObj* object) {
    return ConnectionRules::isHorizontalEntryAllowed(object);
}

bool isHorizontalExitNwArcAllowed(const NwObj* object) {
    return ConnectionRules::isHorizontalExitAllowed(object);
}

bool isVerticalEntryNwArcAllowed(const NwObj* object) {
    return ConnectionRules::isVerticalEntryAllowed(object);
}

bool isVerticalExitNwArcAllowed(const NwObj* object) {
    return ConnectionRules::isVerticalExitAllowed(object);
}

bool isFlippedNwArcAllowed(const NwObj* object) {
    return ConnectionRules::isFlippedAllowed(object);
}

bool offersUserDefinedAttributes(const NwObj* object) {
    return object && object->isKindOf(NwIcon::Class()) && !object->isMemberOf(NwPlcemu::Class());
}

NwObj* getSelectedToolboxObject() {
    return ToolboxChoice::chosenClass();
}

void deselectToolboxObject(bool force) {
    ToolboxChoice::resetToArrow(force);
}

void updateAdjacentConnectorVisibility(const NwObj* node) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    const auto* connected = dynamic_cast<const BaseNode*>(node);
    if (!engine || !connected)
        return;
    // The list holds addresses, so the node's own connector lists are walked without being copied.
    // Connectors without a 3D object are skipped.
    for (const ArcList* list : {&connected->predecessors(), &connected->successors()})
        for (std::int32_t i = 0; i < list->count(); ++i)
            if (GraphObject* connector = GraphObjectRecord::find(list->at(i)))
                engine->updateObjectVisibility(connector);
}

bool rename(NwObj* object, const char* name) {
    if (!object)
        return false;
    // The rename mode of a name that came from the 3D side.
    constexpr int renamedIn3D = 5;
    // Only null asks for the inherited name; an empty text is passed to setName like any other,
    // and its answer is returned.
    if (name)
        return object->setName(name, renamedIn3D);
    if (auto* icon = dynamic_cast<NwIcon*>(object))
        icon->inheritNameFromOrigin();
    // Also the answer for an object that is no icon, though nothing was changed for it.
    return true;
}

const char16_t* getLabel(const NwObj* object) {
    const auto* icon = dynamic_cast<const NwIcon*>(object);
    const char16_t* label = icon ? icon->label() : nullptr;
    // An empty label becomes null, so callers need only one test.
    return label && *label ? label : nullptr;
}

bool isLabelInherited(const NwObj* object) {
    const auto* icon = dynamic_cast<const NwIcon*>(object);
    return icon && !icon->hasLabel();
}

bool isIcon(const NwObj* object) {
    return object && object->isKindOf(NwIcon::Class());
}

void setPosition(NwObj* object, const DCoordinate3d& position) {
    if (!object)
        return;
    object->setCoordinates(position.x, position.y, position.z);
    object->setFlag(NwObj::flagOwnPosition, true);
}

bool inheritPosition(NwObj* object) {
    const NwObj* origin = object ? object->origin() : nullptr;
    if (!origin)
        return false;
    object->setCoordinates(origin->coordinateX(), origin->coordinateY(), origin->coordinateZ());
    return true;
}

bool setRotation(NwObj* object, double angle, const DCoordinate3d& axis) {
    NwIcon* icon = iconOf(object);
    // Only a turn about the vertical axis is a turn of the icon.
    constexpr double offVertical = 1e-9;
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // The tolerance is relative to the axis length, so (0, 0, 5) is taken like (0, 0, 1). Written
    // as !(length > 0), the test refuses a zero axis and one containing NaN alike.
    if (!icon || !(length > 0) || std::abs(axis.x) > offVertical * length ||
        std::abs(axis.y) > offVertical * length)
        return false;
    // Brings both vertical directions to one sense: 0.5 about (0, 0, 1) is the same turn as -0.5
    // about (0, 0, -1), and both give -0.5.
    const double wanted = axis.z < 0 ? angle : -angle;
    const std::array<float, 4>& placement = icon->icons().matrix();
    const double current = turnOf(placement);
    // A mirrored placement turns the other way round.
    const double by = isMirroredPlacement(placement) ? current - wanted : wanted - current;
    repaintAround(*icon, [icon, by] { icon->changePlacement(NwIcon::turnBy, by); });
    return true;
}

bool inheritRotation(NwObj* object) {
    NwIcon* icon = iconOf(object);
    if (!icon || !iconOf(icon->origin()))
        return false;
    repaintAround(*icon, [icon] { icon->inheritPlacementFromOrigin(); });
    return true;
}

void setMirrored(NwObj* object, bool on) {
    NwIcon* icon = iconOf(object);
    // mirrorInX reverses the present state, so it may run only when that state differs from the
    // wanted one; otherwise a second call with true would undo the first.
    if (!icon || isMirroredPlacement(icon->icons().matrix()) == on)
        return;
    repaintAround(*icon, [icon] { icon->changePlacement(NwIcon::mirrorInX); });
}

// The origin's placement is taken over as a whole, turn and mirroring together, so inheriting the
// mirroring also gives up the icon's own turn.
bool inheritMirroring(NwObj* object) {
    return inheritRotation(object);
}

} // namespace VantrixAPI3D
