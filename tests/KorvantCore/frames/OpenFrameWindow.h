// A frame window as the window side reports it to its frame, without a window system: while it
// lives the frame counts as shown in an open window; its end reports the window destroyed.
#pragma once

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/Network.h"

class OpenFrameWindow : public FrameView {
public:
    explicit OpenFrameWindow(Network& frame) : frame_(frame) {
        frame_.executeWindowCommand(Network::windowCreated, this);
    }
    ~OpenFrameWindow() override { frame_.executeWindowCommand(Network::windowDestroyed, this); }
    OpenFrameWindow(const OpenFrameWindow&) = delete;
    OpenFrameWindow& operator=(const OpenFrameWindow&) = delete;

    DeviceContext::Size clientSize() const override { return {800, 600}; }
    DeviceContext::Point scrollPosition() const override { return {0, 0}; }
    void setScrollSizes(DeviceContext::Size, DeviceContext::Size) override {}
    void scrollTo(DeviceContext::Point) override {}
    void invalidate() override {}
    void repaintNow(int, int, int, int) override {}
    bool isActive() const override { return true; }
    void activate() override {}
    void setTitle(const std::u16string&) override {}
    DeviceContext::Point windowPosition() const override { return {0, 0}; }
    DeviceContext::Size windowSize() const override { return {800, 600}; }
    void close() override {}

private:
    Network& frame_;
};
