// The frames' windows: a frame opens in the main window's MDI area through the user-interface
// library's opener.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameWindows.h"

class CNetworkFrame;
class QWidget;

class KORVANT_CORE_API FrameWindowsUI final : public FrameWindows {
public:
    bool openNetwork(Network& frame, const NwObj::Rect* rect) override;
    DeviceContext::Size mdiClientSize() const override;
    void openObjectSearch(const std::string& path) override;
    void openRepresentationDialog(Network& frame, const std::string& title) override;
    std::optional<ScaleFactorAnswer> askScaleFactor(const ScaleFactorQuestion& question) override;
    std::optional<ShiftCalendarChoice> askShiftCalendar(Network& frame,
                                                        const ShiftCalendarChoice& shown) override;
    std::optional<std::int32_t> askInterface(const std::vector<std::u16string>& lines) override;

    // The view of the window was made: the frame takes it as its open window.
    static void windowCreated(Network& frame, CNetworkFrame& window);

    // The frames' windows from now on.
    static void install();
};
