// Objects dragged out of a frame's window and dropped on one.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectWatch.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame or folder the object lies in.
NwObj* enclosingFrameOrFolder(const NwObj& object) {
    NwObj* location = object.location();
    while (location && !location->isFrameOrFolder())
        location = location->location();
    return location;
}

// A node dragged alone onto another, not copied, may take the drop itself.
bool droppedOnto(const std::vector<NwObj*>& objects, NwObj& target, std::int32_t x, std::int32_t y,
                 DropEffect effect) {
    auto* dropped = objects.size() == 1 ? dynamic_cast<Node*>(objects.front()) : nullptr;
    auto* node = dynamic_cast<Node*>(&target);
    return dropped && node && effect != DropEffect::copy && dropped->dropOnto(*node, x, y);
}

// The object under the point that the dragged objects may be dropped onto: not one of them.
// A node there comes before a connector passing it.
NwObj* dropTargetAmong(const Network& frame, const std::vector<NwObj*>& objects, std::int32_t x,
                       std::int32_t y) {
    NwObj* target = frame.objectAt(x, y, true, true, nullptr);
    if (!target)
        target = frame.objectAt(x, y, false, true, nullptr);
    return target && std::find(objects.begin(), objects.end(), target) == objects.end() ? target
                                                                                        : nullptr;
}

// What the dropped class may replace with the replace key held.
bool replaceableBy(const NwObj& target, const NwObj& dropped) {
    return dropped.isClass() && !dropped.isKindOf(NwArc::Class()) && !target.isClass() &&
           !target.isKindOf(NwArc::Class()) && !target.isKindOf(MatToken::Class());
}

} // namespace

void Network::dragSelection(std::int32_t x, std::int32_t y) {
    if (!windowRecord_)
        return;
    std::vector<NwObj*> selection;
    collectSelection(selection);
    CDragDropData data;
    data.setObjects(selection);
    // The drop may delete this frame, or close its window.
    ObjLink* self = getObjLink();
    FrameEditorState::setDragStart(this, {x, y});
    windowRecord_->view->dragObjects(data);
    FrameEditorState::setDragStart(nullptr, {0, 0});
    if (self->getOLObject())
        invalidateWindow();
    self->forgetIt();
}

NwObj::Pair Network::snappedToGrid(Pair point) const {
    if ((networkFlags_ & gridShownFlag) == 0)
        return point;
    const PredestSettings& grid = Preferences::record();
    return {grid.gridX * static_cast<std::int32_t>(std::lround(double(point.first) / grid.gridX)),
            grid.gridY * static_cast<std::int32_t>(std::lround(double(point.second) / grid.gridY))};
}

NwObj* Network::dropObjects(const CDragDropData& dragged, std::int32_t x, std::int32_t y,
                            DropEffect effect) {
    const std::vector<NwObj*>& objects = dragged.objects();
    if (objects.empty() || !windowRecord_)
        return nullptr;
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return nullptr;
    }
    NwObj* source = enclosingFrameOrFolder(*objects.front());
    if (!source)
        return nullptr;
    // A copy goes into the frame; what is moved or linked onto an object is offered to it first.
    if (NwObj* target = dropTargetAmong(*this, objects, x, y);
        target && effect != DropEffect::copy &&
        (target->onDrop(dragged, {x, y}, static_cast<int>(effect), nullptr) ||
         droppedOnto(objects, *target, x, y, effect))) {
        invalidateWindow();
        return nullptr;
    }
    // A class from the class library goes in as a click of the window would insert it.
    if (source->isKindOf(NwObjFolder::Class())) {
        ObjCommand click;
        click.kind = ObjCommand::input;
        click.window = windowRecord_->view;
        click.message = WindowMessage::leftButtonUp;
        click.x = x;
        click.y = y;
        click.created = objects.front();
        executeCommand(click);
        invalidateWindow();
        // A window busy otherwise (graphics edited, a connector drawn) leaves the class, or
        // itself, in the click: nothing was made.
        return click.created != objects.front() && click.created != this ? click.created : nullptr;
    }
    auto& sourceFrame = static_cast<Network&>(*source);
    if (effect == DropEffect::move && !sourceFrame.modifyFlag_) {
        FrameStructureLock::reportLocked();
        return nullptr;
    }
    // Dragged from elsewhere than the frame's window, the first object lands on the point.
    const Pair start =
        FrameEditorState::dragStartIn(sourceFrame)
            .value_or(Pair{objects.front()->positionX(), objects.front()->positionY()});
    const Pair offset = snappedToGrid({x - start.first, y - start.second});
    if (effect == DropEffect::move && &sourceFrame == this) {
        moveObjectsBy(objects, offset.first, offset.second);
        updateScrollSizes(false);
        return nullptr;
    }
    if (effect != DropEffect::copy && effect != DropEffect::move)
        return nullptr;
    return dropFromFrame(objects, sourceFrame, offset, effect);
}

std::string Network::dropHintAt(const std::vector<NwObj*>& dragged, std::int32_t x, std::int32_t y,
                                bool replacing) const {
    if (replacing) {
        NwObj* target = windowRecord_ ? objectAt(x, y, true, true, nullptr) : nullptr;
        return target && dragged.size() == 1 && replaceableBy(*target, *dragged.front())
                   ? loadResourceStringUtf8(replaceHint)
                   : std::string();
    }
    if (dragged.empty() || !windowRecord_ || !modifyFlag_)
        return {};
    NwObj* target = dropTargetAmong(*this, dragged, x, y);
    if (!target)
        return {};
    CDragDropData data;
    data.setObjects(dragged);
    std::string hint;
    target->onDrop(data, {x, y}, static_cast<int>(DropEffect::move), &hint);
    return hint;
}

void Network::dropReplacing(const CDragDropData& dragged, std::int32_t x, std::int32_t y) {
    if (!windowRecord_)
        return;
    windowRecord_->view->activate();
    const std::vector<NwObj*>& objects = dragged.objects();
    NwObj* target = objectAt(x, y, true, true, nullptr);
    if (objects.size() != 1 || !target)
        return;
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    NwObj& objectClass = *objects.front();
    if (!replaceableBy(*target, objectClass)) {
        UiApplication::beep();
        return;
    }
    const std::string targetPath = target->getPath().value_or(target->getName());
    const std::string classPath = objectClass.getPath().value_or(objectClass.getName());
    // Either may go while the question is open.
    const ObjectWatch watch({target, &objectClass});
    const int answer =
        ResMessage::loadUtf8With2(
            target->isKindOf(Network::Class()) ? replaceFrameQuestion : replaceObjectQuestion,
            MsgArg::fromString(targetPath.c_str()), MsgArg::fromString(classPath.c_str()))
            .showBoxUtf8(buttonsYesNoCancel, iconQuestion);
    if (answer == answerCancel || !watch.allThere())
        return;
    TransientObject refusal;
    if (!ClassReplacement::replaceInstance(objectClass, *target, refusal, answer == answerYes)) {
        if (const char* text = refusal.getErrorText())
            showMessageText(text, 0);
        return;
    }
    invalidateWindow();
}

NwObj* Network::dropFile(const std::string& path, std::int32_t x, std::int32_t y) {
    if (!windowRecord_ || path.empty())
        return nullptr;
    NwObj* linkClass = nullptr;
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        root->visitUntil([&linkClass](NwObj* object) {
            if (object->isClass() && object->isKindOf(NwFileLink::Class()))
                linkClass = object;
            return linkClass == nullptr;
        });
    if (!linkClass) {
        UiApplication::beep();
        return nullptr;
    }
    const int answer =
        ResMessage::loadUtf8(embedFileQuestion).showBoxUtf8(buttonsYesNoCancel, iconQuestion);
    if (answer == answerCancel)
        return nullptr;
    // The link goes in as a click of the window would insert its class.
    ObjCommand click;
    click.kind = ObjCommand::input;
    click.window = windowRecord_->view;
    click.message = WindowMessage::leftButtonUp;
    click.x = x;
    click.y = y;
    click.created = linkClass;
    executeCommand(click);
    // A window busy otherwise (graphics edited, a connector drawn) leaves the class in the
    // click: nothing was made, and the class keeps its own file.
    auto* made = click.created != linkClass ? dynamic_cast<NwFileLink*>(click.created) : nullptr;
    if (!made)
        return nullptr;
    made->setFileName(path);
    made->setLabel(BaseDLL::ConvertToUnicode(path.c_str()), 1);
    made->showFileTypeIcon();
    made->setEmbed(answer == answerYes);
    invalidateWindow();
    return made;
}

void Network::dropFiles(const std::vector<std::string>& paths, std::int32_t x, std::int32_t y) {
    if (!windowRecord_ || paths.empty())
        return;
    if (isImageFileExtension(paths.front()) &&
        ResMessage::loadUtf8(backgroundQuestion).askYesNoUtf8()) {
        if (!loadBackgroundImage(paths.front())) {
            ResMessage::loadUtf8(unreadableFileMessage).showErrorUtf8();
            return;
        }
        updateScrollSizes(false);
        return;
    }
    if (objectAt(x, y, true, true, nullptr)) {
        UiApplication::beep(UiSound::warning);
        return;
    }
    for (const std::string& path : paths)
        dropFile(path, x, y);
}

NwObj* Network::dropFromFrame(const std::vector<NwObj*>& dragged, Network& source, Pair offset,
                              DropEffect effect) {
    // What a move takes out of its frame: what this frame takes a copy of.
    std::vector<NwObj*> moved;
    if (effect == DropEffect::move)
        for (NwObj* object : dragged)
            if (object->location() == &source && !wouldHoldItself(*object) && canInsert(object))
                moved.push_back(object);
    const std::vector<NwObj*>* inserted = insertObjects(dragged, true, false, offset);
    if (!inserted) {
        UiApplication::beep();
        return nullptr;
    }
    NwObj* single = inserted->size() == 1 ? inserted->front() : nullptr;
    if (!moved.empty()) {
        source.deselectAll();
        for (NwObj* object : moved)
            object->setFlag(flagSelected, true);
        source.deleteSelectedChildren(false);
    }
    return single;
}
