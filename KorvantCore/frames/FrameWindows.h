// The frame windows as the kernel reaches them. The frames' windows install them at the core's
// start-up; while none are installed (a batch host, a model test) a frame opens no window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/ui/DeviceContext.h"

#include <string>

class FrameView;
class Network;

class KORVANT_CORE_API FrameWindows {
public:
    virtual ~FrameWindows();

    // Opens the frame's window in the main window's MDI area at the rectangle (left, top and
    // right, bottom), or at the default place without one; true when it opened. Its view
    // reports its creation to the frame.
    virtual bool openNetwork(Network& frame, const NwObj::Rect* rect) = 0;
    // The client size of the main window's MDI area.
    virtual DeviceContext::Size mdiClientSize() const = 0;
    // Opens a Find Object window that searches the frame or folder at the path; without
    // windows nothing opens.
    virtual void openObjectSearch(const std::string&) {}
    // Brings the frame's open representation dialog forward, or opens one with the title,
    // filled from the frame; without windows nothing opens.
    virtual void openRepresentationDialog(Network&, const std::string&) {}

    // The installed windows, or null.
    static FrameWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(FrameWindows* windows);
};
