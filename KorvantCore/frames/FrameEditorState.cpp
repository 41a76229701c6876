/*
 * Keeps the state of frame editing in file-wide variables that the static methods read and write,
 * so one set serves all frames. Objects are kept through counted links rather than bare pointers,
 * so a deleted context object, connector or drag source reads as null instead of dangling.
 */
#include "KorvantCore/frames/FrameEditorState.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/TypeAheadBuffer.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjCommand.h"

namespace {

// A counted share of an object's link: it reads empty once the object dies. The share held at
// the program's end is left to it.
class HeldObject {
public:
    NwObj* get() const {
        OLObject* object = link_ ? link_->getOLObject() : nullptr;
        return object ? static_cast<NwObj*>(object) : nullptr;
    }
    void hold(NwObj* object) {
        release();
        // getObjLink hands over a reference already counted, which is why release gives one back
        // and nothing is added here.
        link_ = object ? object->getObjLink() : nullptr;
    }

private:
    void release() {
        if (link_)
            link_->forgetIt();
        link_ = nullptr;
    }
    ObjLink* link_ = nullptr;
};

HeldObject context;
HeldObject connector;
TypeAheadBuffer typed;
bool contextMenuSuppressed = false;
HeldObject dragSource;
std::pair<std::int32_t, std::int32_t> dragStart;
bool dragging = false;

} // namespace

NwObj* FrameEditorState::contextObject() {
    return context.get();
}

void FrameEditorState::setContextObject(NwObj* object) {
    context.hold(object);
}

NwObj* FrameEditorState::connectorBeingDrawn() {
    return connector.get();
}

void FrameEditorState::setConnectorBeingDrawn(NwObj* drawn) {
    connector.hold(drawn);
}

bool FrameEditorState::cancelInteractiveMode() {
    NwObj* drawn = connector.get();
    if (!drawn)
        return false;
    // Let go before the command runs, so that code reached from it already finds no connector
    // being drawn.
    connector.hold(nullptr);
    ObjCommand cancel;
    cancel.kind = ObjCommand::cancelConnector;
    drawn->executeCommand(cancel);
    return true;
}

TypeAheadBuffer& FrameEditorState::typeAhead() {
    return typed;
}

bool FrameEditorState::takeSuppressedContextMenu() {
    const bool suppressed = contextMenuSuppressed;
    contextMenuSuppressed = false;
    return suppressed;
}

void FrameEditorState::suppressNextContextMenu() {
    contextMenuSuppressed = true;
}

void FrameEditorState::setDragStart(Network* frame, std::pair<std::int32_t, std::int32_t> point) {
    dragSource.hold(frame);
    dragStart = point;
    // Follows the argument and not the link: it stays true when the source frame dies, until null
    // is passed.
    dragging = frame != nullptr;
}

bool FrameEditorState::dragRunning() {
    return dragging;
}

std::optional<std::pair<std::int32_t, std::int32_t>>
FrameEditorState::dragStartIn(const Network& frame) {
    // After the drag has ended the source reads null, so no frame matches and the old point is not
    // given out.
    if (dragSource.get() != &frame)
        return std::nullopt;
    return dragStart;
}
