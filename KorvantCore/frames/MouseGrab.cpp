/*
 * Owns the one running grab and routes its window's input and painting to it.
 */
#include "KorvantCore/frames/MouseGrab.h"

#include "KorvantCore/objects/ObjCommand.h"

namespace {

std::unique_ptr<MouseGrab> running;

// The grab goes once it has ended, unless it began another one meanwhile.
void endIfStill(const MouseGrab* grab) {
    // The address is only compared: by now the grab may be gone and replaced by another.
    if (running.get() == grab)
        running.reset();
}

} // namespace

MouseGrab::~MouseGrab() = default;

MouseGrab* MouseGrab::current() {
    return running.get();
}

void MouseGrab::begin(std::unique_ptr<MouseGrab> grab) {
    cancelCurrent();
    running = std::move(grab);
}

bool MouseGrab::deliver(ObjCommand& command) {
    MouseGrab* grab = running.get();
    if (!grab || grab->window() != command.window)
        return false;
    if (!grab->isAlive()) {
        cancelCurrent();
        // The record counts as taken, although the grab was dropped before it saw it.
        return true;
    }
    if (!grab->take(command))
        endIfStill(grab);
    return true;
}

void MouseGrab::cancelCurrent() {
    if (MouseGrab* grab = running.get()) {
        // A grab whose objects are gone is dropped without cancel(), which would work on them.
        if (grab->isAlive())
            grab->cancel();
        endIfStill(grab);
    }
}

void MouseGrab::paintOverWindow(const FrameView* window, DeviceContext& dc) {
    if (running && running->window() == window && running->isAlive())
        running->paintOver(dc);
}
