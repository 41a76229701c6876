// The frame's commands from the ribbon, menus and keys that work on its selection: the command
// identifiers become command kinds, and the selection is forwarded, distributed and put in
// front of or behind the other children.
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numbers>

namespace {

struct CommandKind {
    std::uint32_t command;
    std::int32_t kind;
};

// The ribbon's and menus' identifiers that the frame runs as command kinds.
constexpr CommandKind commandKinds[] = {
    {34148, ObjCommand::cutSelection},
    {34149, ObjCommand::copySelection},
    {34150, ObjCommand::paste},
    {Network::deleteObjectsCommand, ObjCommand::deleteSelection},
    {34157, ObjCommand::openSelected},
    {34162, ObjCommand::showStructure},
    {34163, ObjCommand::showInheritance},
    {34169, ObjCommand::mirrorVertically},
    {34170, ObjCommand::mirrorHorizontally},
    {34171, ObjCommand::rotateSelection},
    {34172, ObjCommand::resetIcon},
    {34173, ObjCommand::doubleSizeIcon},
    {34174, ObjCommand::iconSizeOne},
    {34175, ObjCommand::halfSizeIcon},
    {34176, ObjCommand::inheritPosition},
    {34379, ObjCommand::inheritPlacement},
    {34166, ObjCommand::printSelectedData},
    {34164, ObjCommand::showAttributes},
    {34178, ObjCommand::editIcons},
    {34223, ObjCommand::editDisplayPanel},
    {34208, ObjCommand::printFrame},
    {34326, ObjCommand::editShiftCalendar},
};

// The kinds forwarded to the selected children; the first group changes the frame's structure.
constexpr std::int32_t lockedForwardKinds[] = {106, 117, 133, 134, 135, 136, 137};
// These kinds reach the selected children even while modifyFlag_ is off. A kind in neither list
// makes forwardToSelection return false.
constexpr std::int32_t forwardKinds[] = {
    109, 119, 289, 151, 152, 153, 154, 157, 158, 192, 193, 34178, ObjCommand::editDisplayPanel};

template <std::size_t n> bool contains(const std::int32_t (&kinds)[n], std::int32_t kind) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// Either entry may be null, so callers test an end before using it.
std::array<NwObj*, 2> endsOf(const NwArc& connector) {
    return {connector.predNode(), connector.succNode()};
}

bool hasSelectedEnd(const NwArc& connector) {
    const std::array<NwObj*, 2> ends = endsOf(connector);
    return std::any_of(ends.begin(), ends.end(),
                       [](const NwObj* end) { return end && end->hasFlag(NwObj::flagSelected); });
}

// The rectangle the icons cover together; right and bottom lie just outside.
NwObj::Rect boundingBox(const std::vector<NwObj*>& objects) {
    // The box starts from the first object and not from an empty rectangle, which would pull it
    // towards the origin. The list must therefore not be empty; callers check that first.
    NwObj::Rect box = objects.front()->getIconRect(true).value_or(NwObj::Rect{});
    for (const NwObj* object : objects) {
        const NwObj::Rect icon = object->getIconRect(true).value_or(NwObj::Rect{});
        box = {std::min(box.left, icon.left), std::min(box.top, icon.top),
               std::max(box.right, icon.right), std::max(box.bottom, icon.bottom)};
    }
    return box;
}

} // namespace

// Looks into nested frames at any depth, so the answer can be true although no direct child is
// selected.
bool Network::hasSelection() const {
    for (std::size_t i = children_.size(); i-- > 0;) {
        const NwObj* child = children_[i];
        if (child->hasFlag(flagSelected))
            return true;
        if (child->isKindOf(Network::Class()) && static_cast<const Network*>(child)->hasSelection())
            return true;
    }
    return false;
}

// Translates a command identifier into a kind and runs it through executeCommand. False means that
// the identifier is not one of these commands and nothing was run; true says only that it was run,
// not that anything changed.
bool Network::runSelectionCommand(std::uint32_t command) {
    std::int32_t kind = 0;
    // Both rename identifiers share one rule that the table cannot express: the kind depends on
    // whether anything is selected, here or in a nested frame.
    if (command == renameCommand || command == renameObjectCommand) {
        kind = hasSelection() ? ObjCommand::renameSelected : ObjCommand::renameFrame;
    } else {
        const auto found =
            std::find_if(std::begin(commandKinds), std::end(commandKinds),
                         [command](const CommandKind& c) { return c.command == command; });
        if (found == std::end(commandKinds))
            return false;
        kind = found->kind;
    }
    ObjCommand record;
    record.kind = kind;
    record.window = windowRecord_ ? windowRecord_->view : nullptr;
    executeCommand(record);
    return true;
}

// Returns true as soon as the kind is in one of the two lists, even if the lock held back every
// selected child. The command also goes to unselected children, because a nested frame may hold
// selected objects of its own.
bool Network::forwardToSelection(ObjCommand& command) {
    const bool checkLock = contains(lockedForwardKinds, command.kind);
    if (!checkLock && !contains(forwardKinds, command.kind))
        return false;
    // The lock is reported once after the loop, however many children were passed over.
    bool skipped = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        NwObj* child = children_[i];
        if (checkLock && !modifyFlag_ && child->hasFlag(flagSelected)) {
            skipped = true;
            continue;
        }
        sendToChild(*child, command);
        // One object is renamed: the first selected.
        if (command.kind == ObjCommand::renameSelected && command.answer == 1)
            break;
    }
    if (skipped)
        FrameStructureLock::reportLocked();
    invalidateWindow();
    return true;
}

// Makes the gaps between neighbouring icons equal along one axis. The two outermost objects stay
// where they are and only those between them move, so fewer than three objects leave nothing to
// do.
void Network::distributeSelection(bool horizontally) {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    std::vector<NwObj*> objects = arrangeableChildren();
    if (objects.size() < 3)
        return;
    const auto along = [horizontally](const NwObj* object) {
        return horizontally ? object->positionX() : object->positionY();
    };
    // Only the local list is sorted; the order of children_, which decides what lies in front, is
    // untouched.
    std::sort(objects.begin(), objects.end(),
              [&along](const NwObj* a, const NwObj* b) { return along(a) < along(b); });
    const auto start = [horizontally](const Rect& r) { return horizontally ? r.left : r.top; };
    const auto extent = [horizontally](const Rect& r) {
        return horizontally ? r.right - r.left : r.bottom - r.top;
    };
    const NwObj* first = objects.front();
    const NwObj* last = objects.back();
    const Rect firstRect = first->getIconRect(true).value_or(Rect{});
    const Rect lastRect = last->getIconRect(true).value_or(Rect{});
    // The span runs between the positions of the outer objects, not between their icon edges. So
    // only the part of the first icon after its position and the part of the last icon before its
    // position count as occupied, plus the full extent of each icon between.
    const std::int32_t span = along(last) - along(first);
    std::int32_t occupied =
        start(firstRect) + extent(firstRect) - along(first) + along(last) - start(lastRect);
    for (std::size_t i = 1; i + 1 < objects.size(); ++i)
        occupied += extent(objects[i]->getIconRect(true).value_or(Rect{}));
    if (span < occupied)
        return;
    // There is one gap fewer than there are objects. With icons 20 wide starting at 0, 40 and 100
    // and positions 10, 50 and 110, the span is 100 and 10 + 10 + 20 = 40 is occupied, so each gap
    // is 60 / 2 = 30 and the middle icon moves by 0 + 20 + 30 - 40 = 10. A remainder of the
    // division ends up in front of the last icon.
    const std::int32_t gap = (span - occupied) / std::int32_t(objects.size() - 1);
    if (gap < 1)
        return;
    Rect previous = firstRect;
    for (std::size_t i = 1; i + 1 < objects.size(); ++i) {
        NwObj* object = objects[i];
        const Rect rect = object->getIconRect(true).value_or(Rect{});
        const std::int32_t offset = start(previous) + extent(previous) + gap - start(rect);
        object->moveBy(horizontally ? offset : 0, horizontally ? 0 : offset);
        // Read again after the move, so that the next icon is measured from where this one now
        // lies.
        previous = object->getIconRect(true).value_or(Rect{});
    }
    invalidateWindow();
}

// The end of children_ is the front. The objects to move are collected first and moved afterwards,
// because moving them changes the vector being walked.
void Network::moveSelectionInZOrder(bool toFront) {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    std::vector<NwObj*> moving;
    if (toFront) {
        // Walking from the front backwards gives the order the insertion below needs. With A B C D
        // and B and D selected, D goes to the end and B just before it, giving A C B D.
        for (std::size_t i = children_.size(); i-- > 0;) {
            NwObj* child = children_[i];
            // A connector with a selected end comes along even if it is not selected itself;
            // otherwise the raised node would cover it.
            const bool selectedEnd = child->isKindOf(NwArc::Class()) &&
                                     hasSelectedEnd(*static_cast<const NwArc*>(child));
            if (child->hasFlag(flagSelected) || selectedEnd)
                moving.push_back(child);
        }
    } else {
        for (NwObj* child : children_) {
            if (!child->hasFlag(flagSelected))
                continue;
            // A connector stays in front of its ends.
            if (child->isKindOf(NwArc::Class()))
                for (NwObj* end : endsOf(*static_cast<const NwArc*>(child)))
                    if (end && std::find(moving.begin(), moving.end(), end) == moving.end())
                        moving.push_back(end);
            // The child may already be listed as the end of an earlier connector. A second entry
            // would be moved twice and upset the count of placed objects.
            if (std::find(moving.begin(), moving.end(), child) == moving.end())
                moving.push_back(child);
        }
    }
    // The moved objects keep their order among themselves: each goes behind (in front of) the
    // ones moved before it.
    std::vector<NwObj*> placed;
    for (NwObj* object : moving) {
        const auto at = std::find(children_.begin(), children_.end(), object);
        // An end that is not in children_ is passed over and not counted in placed, so the indexes
        // of the others stay right.
        if (at == children_.end())
            continue;
        children_.erase(at);
        // Computed after the erase, so the size no longer includes the object itself. Moving to
        // the back, the first object goes to index 0, the next to 1; moving to the front, the
        // first goes to the very end, the next one place before it.
        const std::size_t index = toFront ? children_.size() - placed.size() : placed.size();
        children_.insert(children_.begin() + std::ptrdiff_t(index), object);
        placed.push_back(object);
    }
    // The children have new indexes, so whatever was built on the old ones must be renewed.
    nameIndexValid_ = false;
    ChildIndexStamp::advance();
    invalidateWindow();
}

// While graphics are being edited, the command concerns only the graphics selection and never
// falls through to the frame's objects, even if that selection is empty or belongs to another
// frame.
void Network::deleteSelection(ObjCommand& command) {
    if (graphicsEditing_) {
        GraphicEditor& editor = GraphicEditor::instance();
        if (editor.frame() == this && !editor.selection().empty() &&
            (!DeleteConfirmation::askForInstances() ||
             ResMessage::loadUtf8(deleteGraphicsMessage).askYesNoUtf8()))
            editor.deleteSelection();
        return;
    }
    if (!EventCtl::active())
        if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
            shell->SetStatusText(u"");
    deleteSelectedChildren(true, &command);
}

// Sends the delete command to the children, nodes first and connectors in a second pass. Without a
// command from the caller, a local one of the delete kind is used. The answer state is shared, so
// it is set before the passes and put back to asking after them.
void Network::deleteSelectedChildren(bool ask, ObjCommand* command) {
    // The object under the mouse may be among those that go.
    FrameEditorState::setContextObject(nullptr);
    DeleteConfirmation::setAnswerState(ask ? DeleteConfirmation::ask
                                           : DeleteConfirmation::yesToAll);
    ObjCommand deleteSelected;
    deleteSelected.kind = ObjCommand::deleteSelection;
    ObjCommand& record = command ? *command : deleteSelected;
    bool skipped = false;
    // Deleting a node deletes its connectors, so the connectors left come last; the index
    // follows the children that went meanwhile.
    for (const bool connectors : {false, true}) {
        for (std::int32_t i = childCount(); i-- > 0;) {
            // One deletion can remove several children. If five shrink to two while index 4 is
            // handled, the loop goes on with 3, which is cut back to 1, the last valid index. With
            // no child left it becomes -1 and the pass ends.
            i = std::min(i, childCount() - 1);
            if (i < 0)
                break;
            NwObj* child = children_[std::size_t(i)];
            if (child->isKindOf(NwArc::Class()) != connectors)
                continue;
            // The lock holds back only this frame's own selected children. Others still get the
            // command, since a nested frame may have a selection inside.
            if (!modifyFlag_ && child->hasFlag(flagSelected)) {
                skipped = true;
                continue;
            }
            sendToChild(*child, record);
        }
    }
    DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
    if (modifyFlag_)
        DeleteConfirmation::setKeepConnections(false);
    else if (skipped)
        FrameStructureLock::reportLocked();
    invalidateWindow();
}

// Several objects are mirrored or turned as a group about a common centre, while a single one
// handles the command by itself. With none to arrange here, the command goes to all children, so
// that a selection inside a nested frame is reached; this happens before this frame's lock is
// tested.
void Network::mirrorOrRotateSelection(ObjCommand& command) {
    const std::vector<NwObj*> objects = arrangeableChildren();
    if (objects.empty()) {
        for (std::int32_t i = 0; i < childCount(); ++i)
            sendToChild(*children_[std::size_t(i)], command);
        return;
    }
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    if (objects.size() == 1) {
        sendToChild(*objects.front(), command);
        invalidateWindow();
        return;
    }
    if (command.kind == ObjCommand::rotateSelection) {
        turnSelection(std::numbers::pi / 2);
        return;
    }
    const Rect box = boundingBox(objects);
    const bool horizontally = command.kind == ObjCommand::mirrorHorizontally;
    // Right lies just outside the box, hence the - 1. With left 10 and right 31 the centre is 40 /
    // 2 = 20, and an object at 12 goes to 2 * 20 - 12 = 28.
    const std::int32_t centreX = (box.left + box.right - 1) / 2;
    const std::int32_t centreY = (box.top + box.bottom - 1) / 2;
    // All new places are worked out and tested before anything moves, so one object that would
    // leave the frame stops the whole command with nothing changed.
    std::vector<Pair> places;
    places.reserve(objects.size());
    for (const NwObj* object : objects) {
        const Pair place{horizontally ? 2 * centreX - object->positionX() : object->positionX(),
                         horizontally ? object->positionY() : 2 * centreY - object->positionY()};
        if (!object->fitsInFrameAt(place.first, place.second)) {
            ResMessage::loadUtf8(Network::outsideFrameMessage).showErrorUtf8();
            return;
        }
        places.push_back(place);
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->setPosition(places[i].first, places[i].second, true, true);
    // So far only the positions are mirrored; each object now gets the command for itself as well.
    for (NwObj* object : objects)
        sendToChild(*object, command);
    invalidateWindow();
}

void Network::reverseSelection(bool horizontally) {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    const std::vector<NwObj*> objects = arrangeableChildren();
    if (objects.empty())
        return;
    // Taken once before the loop, so that all objects are reflected about the same axis although
    // the icons move meanwhile.
    const Rect box = boundingBox(objects);
    for (NwObj* object : objects) {
        // The offset puts an object at left + right - 1 minus its old position. With left 10,
        // right 31 and position 12 it is 40 - 24 = 16, which leads to 28.
        if (horizontally)
            object->moveBy(box.left + box.right - 1 - 2 * object->positionX(), 0);
        else
            object->moveBy(0, box.top + box.bottom - 1 - 2 * object->positionY());
        if (object->isKindOf(NwIcon::Class()))
            static_cast<NwIcon*>(object)->changePlacement(horizontally ? NwIcon::mirrorInX
                                                                       : NwIcon::mirrorInY);
    }
    invalidateWindow();
}

// Lines the objects up with the context object: horizontally means that they share its y and keep
// their x, otherwise the reverse. Without a context object nothing moves.
void Network::alignSelection(bool horizontally) {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    const NwObj* reference = FrameEditorState::contextObject();
    if (!reference)
        return;
    // The reference may be among the objects itself; its offset is then 0, so it stays put.
    const std::int32_t x = reference->positionX();
    const std::int32_t y = reference->positionY();
    for (NwObj* object : arrangeableChildren()) {
        if (horizontally)
            object->moveBy(0, y - object->positionY());
        else
            object->moveBy(x - object->positionX(), 0);
    }
    invalidateWindow();
}
