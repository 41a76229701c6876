// Frame windows for tests: views that record what the frame asks of them and paint its repaints
// into pixels of their own, opened as the main window would open them.
#pragma once

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "platform/ui/DeviceContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A view of 400 x 300 pixels that records what the frame asks of it and paints its repaints
// into pixels of its own, as a window's paint event would.
class RecordingView : public FrameView {
public:
    explicit RecordingView(Network& frame) : frame_(frame) {}
    // A view the frame still shows goes as a window does: it reports its end, so that the frame
    // does not reach it later. A test that stops early frees its views before the frame.
    ~RecordingView() override {
        if (shown)
            frame_.executeWindowCommand(Network::windowDestroyed, this);
    }

    DeviceContext::Size clientSize() const override { return client; }
    DeviceContext::Point scrollPosition() const override { return scroll; }
    void setScrollSizes(DeviceContext::Size total, DeviceContext::Size page) override {
        scrollTotal = total;
        scrollPage = page;
    }
    void scrollTo(DeviceContext::Point position) override { scroll = position; }
    void invalidate() override { ++invalidations; }
    void repaintNow(int left, int top, int right, int bottom) override {
        repaints.push_back({left, top, right, bottom});
        frame_.paintWindow(pixels, left, top, right, bottom);
    }
    bool isActive() const override { return active; }
    void activate() override { active = true; }
    void setTitle(const std::u16string& text) override { title = text; }
    DeviceContext::Point windowPosition() const override { return {40, 30}; }
    DeviceContext::Size windowSize() const override { return {600, 450}; }
    void close() override {
        ++closes;
        shown = false;
        frame_.executeWindowCommand(Network::windowDestroyed, this);
    }
    void setCursor(EdgeRects::Cursor shape) override { cursor = shape; }
    // The paths dragged are kept; the user's drop, when a test gives one, happens meanwhile.
    DropEffect dragObjects(const CDragDropData& data) override {
        dragged.push_back(data.paths());
        return dropWhileDragging ? dropWhileDragging(data) : DropEffect::none;
    }

    DeviceContext::Size client{400, 300};
    DeviceContext::Point scroll{0, 0};
    DeviceContext::Size scrollTotal;
    DeviceContext::Size scrollPage;
    int invalidations = 0;
    int closes = 0;
    // The frame shows its contents in the view: from its creation until it closes or the frame
    // takes another.
    bool shown = false;
    bool active = false;
    EdgeRects::Cursor cursor = EdgeRects::Cursor::arrow;
    std::u16string title;
    std::vector<std::array<int, 4>> repaints;
    std::vector<std::vector<std::string>> dragged;
    std::function<DropEffect(const CDragDropData&)> dropWhileDragging;
    DeviceContext pixels{400, 300, 0x123456};

    bool shows(const Network& frame) const { return shown && &frame_ == &frame; }

private:
    Network& frame_;
};

// Opens a view for each frame, as the main window would, and keeps them.
class RecordingWindows : public FrameWindows {
public:
    // Installed, they leave with the views; a test that stops early does not remove them.
    ~RecordingWindows() override {
        if (FrameWindows::installed() == this)
            FrameWindows::install(nullptr);
    }
    bool openNetwork(Network& frame, const NwObj::Rect* rect) override {
        asked.push_back(rect ? std::optional<NwObj::Rect>(*rect) : std::nullopt);
        // The frame forgets a window it had for the new one.
        for (const auto& view : views)
            if (view->shows(frame))
                view->shown = false;
        views.push_back(std::make_unique<RecordingView>(frame));
        frame.executeWindowCommand(Network::windowCreated, views.back().get());
        views.back()->shown = true;
        return true;
    }
    DeviceContext::Size mdiClientSize() const override { return {808, 600}; }
    void openRepresentationDialog(Network& frame, const std::string& title) override {
        representationDialogs.push_back({&frame, title});
    }
    // The question is kept; the answer is the test's, cancelled unless it gives one.
    std::optional<ScaleFactorAnswer> askScaleFactor(const ScaleFactorQuestion& question) override {
        scaleFactorQuestions.push_back(question);
        return scaleFactorAnswer;
    }

    // The frame and what it shows are kept; the answer is the test's, cancelled unless it
    // gives one.
    std::optional<ShiftCalendarChoice> askShiftCalendar(Network& frame,
                                                        const ShiftCalendarChoice& shown) override {
        shiftCalendarQuestions.push_back({&frame, shown});
        return shiftCalendarAnswer;
    }

    // The lines are kept; the answer is the test's, cancelled unless it gives one.
    std::optional<std::int32_t> askInterface(const std::vector<std::u16string>& lines) override {
        interfaceQuestions.push_back(lines);
        return interfaceAnswer;
    }

    std::vector<std::optional<NwObj::Rect>> asked;
    std::vector<std::pair<Network*, std::string>> representationDialogs;
    std::vector<ScaleFactorQuestion> scaleFactorQuestions;
    std::optional<ScaleFactorAnswer> scaleFactorAnswer;
    std::vector<std::pair<Network*, ShiftCalendarChoice>> shiftCalendarQuestions;
    std::optional<ShiftCalendarChoice> shiftCalendarAnswer;
    std::vector<std::vector<std::u16string>> interfaceQuestions;
    std::optional<std::int32_t> interfaceAnswer;
    std::vector<std::unique_ptr<RecordingView>> views;
};
