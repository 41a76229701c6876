// An interaction that holds the mouse of one frame window until it ends: the rubber band and
// the other drags that wait for the button's release. While one runs, its window's input goes
// to it alone and the simulation makes no event step; when what it works on disappears, it
// ends as Escape ends it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class DeviceContext;
class FrameView;
struct ObjCommand;

class KORVANT_CORE_API MouseGrab {
public:
    virtual ~MouseGrab();

    // Takes an input record of its window; false when the grab ended with it.
    virtual bool take(ObjCommand& command) = 0;
    // Ends the grab as Escape does, leaving everything as it was.
    virtual void cancel() = 0;
    virtual const FrameView* window() const = 0;
    // Whether the objects it works on are still there.
    virtual bool isAlive() const = 0;
    // Draws what it shows over its window's painting, in the frame's coordinates.
    virtual void paintOver(DeviceContext& dc) const = 0;

    // The running grab, or null.
    static MouseGrab* current();
    // A running grab is cancelled first.
    static void begin(std::unique_ptr<MouseGrab> grab);
    // Hands the record to the grab that holds its window; false when none does.
    static bool deliver(ObjCommand& command);
    static void cancelCurrent();
    // The running grab paints over the window's painting, when it holds that window.
    static void paintOverWindow(const FrameView* window, DeviceContext& dc);
};
