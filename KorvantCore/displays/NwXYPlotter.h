// The XY plotter: watches values over simulation time. Each of its channels records the value of
// a formula whenever the plotter samples, either every sample interval (sampler mode) or after
// every event step (plotter mode), while its plot window is open; the window draws the channels'
// points as curves over a grid with a legend. Each setting is the plotter's own or follows its
// origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/IPlotWindows.h"
#include "KorvantCore/displays/NwDisplay.h"
#include "KorvantCore/displays/YChannel.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <vector>

class EventRecord;
class PlotWindow;

class KORVANT_CORE_API NwXYPlotter : public NwDisplay {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t iconNameId = 475;
    static constexpr std::int32_t toggleWindowCommand = 34391;
    // "Invalid channel % of '%'."
    static constexpr std::uint32_t invalidChannelMessage = 9216;
    // "The function '%' is no longer supported."
    static constexpr std::uint32_t noLongerSupportedMessage = 9319;
    static constexpr const char* evaluationErrorText = "Error while evaluating plotter channel.";

    enum Flag : std::uint32_t {
        ownGrid = 1u << 0,
        ownScrollBar = 1u << 1,
        ownLegend = 1u << 2,
        ownGraph = 1u << 3,
        ownCollectData = 1u << 4,
        ownChannels = 1u << 5,
        ownSampler = 1u << 6,
        ownSmpPeriod = 1u << 7,
        ownXScale = 1u << 8,
        ownHistSize = 1u << 9,
        ownXIsTime = 1u << 10,
        allOwn = (1u << 11) - 1,
        sampler = 1u << 11,
        xIsTime = 1u << 12,
        grid = 1u << 13,
        scrollBar = 1u << 14,
        legend = 1u << 15,
        graph = 1u << 16,
        collectData = 1u << 17,
    };
    // The view spans ten divisions of the x scale; the plot is ten divisions high.
    static constexpr int divisions = 10;
    // Plot coordinates start this far from the plot area's left and top edges.
    static constexpr int margin = 20;

    // The x range of the points, and the part of it shown.
    struct View {
        double rangeStart = 0;
        double rangeEnd = 0;
        double scrollEnd = 0;
        double viewStart = 0;
        double viewEnd = 0;
        std::int32_t plotWidth = 0;
        std::int32_t plotHeight = 0;
        std::int32_t scrollPosition = 1;
    };

    // What its dialog's settings page sets, each value with whether it becomes the plotter's
    // own; one that is not follows the origin (a plotter without origin owns every value).
    struct Settings {
        bool grid = true;
        bool ownGrid = true;
        bool scrollBar = false;
        bool ownScrollBar = true;
        bool legend = true;
        bool ownLegend = true;
        double xScale = 600;
        bool ownXScale = true;
        double interval = 60;
        bool ownInterval = true;
        std::int32_t histSize = 1000;
        bool ownHistSize = true;
        bool sampler = true;
        bool ownSampler = true;
    };

    NwXYPlotter(NwXYPlotter* templateObject, int mode);
    ~NwXYPlotter() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    std::uint32_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    double sampleInterval() const { return smpPeriod_; }
    float xScale() const { return xScale_; }
    std::int32_t histSize() const { return histSize_; }
    const IPlotWindows::Rect& viewPosSize() const { return viewPosSize_; }
    const View& view() const { return view_; }
    bool windowOpen() const { return plotWindow_ != nullptr; }
    EventRecord* pendingEvent() const { return nextEvent_; }

    std::size_t channelCount() const { return channels_.size(); }
    // Numbered from 0 here; members number them from 1.
    YChannel& channel(std::size_t index) { return *channels_[index]; }
    const YChannel& channel(std::size_t index) const { return *channels_[index]; }
    YChannel& appendChannel(std::int32_t capacity);
    // A channel of the history size's capacity, added from the dialog: the list becomes own.
    YChannel& insertChannel();
    // The channel list is the plotter's own from now on, no longer its origin's.
    void markChannelsOwn() { flags_ |= ownChannels; }
    void deleteChannel(std::size_t index);

    Settings settings() const;
    void applySettings(const Settings& wanted);

    // The x of a sample: the absolute simulation time when x is the time, else 0.
    double currentX() const;
    // One point for every channel; an unforced sample only while the window is open.
    void sample(bool forced);
    void clearPoints();
    // Erases the points and shows the view from its start.
    void erase();
    void rescale();
    void setSamplerMode(bool on);
    // Opens or closes the window as the graph flag says; false when it could not be opened.
    bool updateDisplayWindow();
    // Opening the window at a rectangle whose first `count` values are given.
    bool mapAt(const std::int32_t* values, int count);
    void unmap();
    void toggleWindow();
    // A sample `delay` from now in sampler mode; nothing otherwise.
    void scheduleUpdate(double delay, OLObject* sender);
    // Every channel's capacity becomes the history size.
    void setHistSize(std::int32_t size);

    void computeRange();
    void computeView(bool resetScroll);
    // Full: the axes and every curve; else the newest segment of each curve only.
    void drawCurves(bool full);
    // The window's plot area changed size, or its scroll bar moved.
    void windowResized();
    void windowScrolled();
    // The curves, axes and legend drawn anew.
    void redraw();
    // The height of a legend line as last drawn; 0 before.
    std::int32_t legendLineHeight() const { return legendLineHeight_; }

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    bool handleMenuCommand(std::int32_t command) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void readOwnMember(std::int32_t id, MemberAccess& request);
    void writeOwnMember(std::int32_t id, MemberAccess& request);
    bool callChannelMethod(std::int32_t id, MemberAccess& request);
    void readChannels(ObjFileReader& reader);
    void copyChannelsFrom(const NwXYPlotter& origin);
    void takeInheritedFrom(const NwXYPlotter& origin);
    bool openPlotWindow();
    void closePlotWindow();
    void layoutPlotWindow();
    void computePlotSize();
    void restartSampling();
    void stopSampling();
    void cancelPendingEvent();
    // After a change of the data: cleared at time 0, the range recomputed, sampling restarted.
    void refreshForController();
    void setFlag(std::uint32_t flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

    std::uint32_t flags_ = 0;
    double smpPeriod_ = 60.0;
    float xScale_ = 600.0f;
    std::int32_t histSize_ = 1000;
    std::vector<std::unique_ptr<YChannel>> channels_;
    PlotWindow* plotWindow_ = nullptr;
    IPlotWindows::Rect viewPosSize_{250, 100, 650, 430};
    View view_;
    EventRecord* nextEvent_ = nullptr;
    std::uint64_t loadedNextEvent_ = 0;
    std::int32_t legendLineHeight_ = 0;
};
