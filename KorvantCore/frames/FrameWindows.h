// The frame windows as the kernel reaches them. The frames' windows install them at the core's
// start-up; while none are installed (a batch host, a model test) a frame opens no window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FrameView;
class Network;

// What the scaling-factor dialog shows: the factor (metres per pixel) and whether it is the
// frame's own, the origin's factor, the grid spacing in pixels and the length unit in effect.
struct ScaleFactorQuestion {
    double factor;
    bool own;
    double inheritedFactor;
    std::int32_t gridX;
    std::int32_t gridY;
    std::string unitName;
    double unitFactor;
};
// What the user left in it on OK.
struct ScaleFactorAnswer {
    double factor;
    bool own;
};

// What the shift-calendar dialog shows and gives back: the calendar's reference as text and
// whether it is the frame's own.
struct ShiftCalendarChoice {
    std::u16string path;
    bool own;
};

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
    // Asks for the frame's scaling factor; none when cancelled or without windows.
    virtual std::optional<ScaleFactorAnswer> askScaleFactor(const ScaleFactorQuestion&) {
        return std::nullopt;
    }
    // Asks for the frame's shift calendar over the frame's open editor window; none when
    // cancelled or without windows.
    virtual std::optional<ShiftCalendarChoice> askShiftCalendar(Network&,
                                                                const ShiftCalendarChoice&) {
        return std::nullopt;
    }
    // Asks which of the frame's interfaces a connector takes, one line each; the index of the
    // line chosen, none when cancelled or without windows.
    virtual std::optional<std::int32_t> askInterface(const std::vector<std::u16string>&) {
        return std::nullopt;
    }

    // The installed windows, or null.
    static FrameWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(FrameWindows* windows);
};
