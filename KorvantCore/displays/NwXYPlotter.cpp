/*
 * Samples the values of channel formulas over simulation time and draws them as curves in a plot
 * window. In sampler mode an event that renews itself drives the sampling; in plotter mode the
 * controller's record list does. Both arrive in onEvent, which calls sample, which appends a point
 * per channel and has drawCurves add the newest segment or move the view. The methods share one
 * flag word holding the settings and their "own" marks, the window pointer that gates unforced
 * sampling, and nextEvent_, the pending sample event. Code that changes the data recomputes range
 * and view before it redraws, and sampling must be stopped before the sampler flag changes.
 */
#include "KorvantCore/displays/NwXYPlotter.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/displays/XYPlotPainter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "platform/ui/DeviceContext.h"

#include <cmath>

std::int32_t NwXYPlotter::classNumber = 0;

XQHRuntimeClass NwXYPlotter::myXQHRuntimeClass = {&NwDisplay::myXQHRuntimeClass, 0, 0,
                                                  "NwXYPlotter", sizeof(NwXYPlotter)};

const ClassFactory::Registration NwXYPlotter::factory = {
    "NwXYPlotter", "NwXYPlotter",
    [](int mode) -> NwObj* { return new NwXYPlotter(nullptr, mode); }};

namespace {

// What an origin passes on besides its local marks; a new object starts with its window closed.
constexpr std::uint32_t inheritedStates = NwXYPlotter::sampler | NwXYPlotter::xIsTime |
                                          NwXYPlotter::grid | NwXYPlotter::scrollBar |
                                          NwXYPlotter::legend | NwXYPlotter::collectData;

// An exact test for the start of the clock. Callers drop the recorded points only then, so a
// refresh in the middle of a run keeps its curves.
bool atTimeZero(const EventCtl& controller) {
    return controller.absoluteTime() == 0;
}

} // namespace

NwXYPlotter::NwXYPlotter(NwXYPlotter* templateObject, int mode) : NwDisplay(templateObject, mode) {
    if (!templateObject) {
        // Without a template, modeCopy leaves flags_ at 0 and selects no icon here; the other
        // modes own every setting and start in sampler mode.
        if (mode == modeCopy)
            return;
        flags_ = allOwn | sampler | xIsTime | grid | legend;
        selectIconByNameId(iconNameId);
        return;
    }
    // In any mode but these two the new object starts with no own marks, so it follows its origin
    // in everything the next time takeInheritedFrom runs.
    if (mode == modeNewClass)
        flags_ |= allOwn;
    else if (mode == modeDuplicate)
        flags_ |= templateObject->flags_ & allOwn;
    flags_ |= templateObject->flags_ & inheritedStates;
    copyChannelsFrom(*templateObject);
    smpPeriod_ = templateObject->smpPeriod_;
    xScale_ = templateObject->xScale_;
    histSize_ = templateObject->histSize_;
}

NwXYPlotter::~NwXYPlotter() {
    // Closing the window also stops sampling. The call after it is for a plotter whose window is
    // already closed: scheduleUpdate needs no window, so an event that refers to this object may
    // still be pending.
    if (plotWindow_)
        closePlotWindow();
    stopSampling();
}

const XQHRuntimeClass* NwXYPlotter::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwXYPlotter::cloneObject(int mode) {
    return new NwXYPlotter(this, mode);
}

// Channels

YChannel& NwXYPlotter::appendChannel(std::int32_t capacity) {
    // Each channel lives in its own heap object, so the returned reference survives growth of the
    // vector. It ends when the channel is deleted or copyChannelsFrom replaces the list.
    return *channels_.emplace_back(std::make_unique<YChannel>(capacity));
}

YChannel& NwXYPlotter::insertChannel() {
    flags_ |= ownChannels;
    YChannel& channel = appendChannel(histSize_);
    redraw();
    return channel;
}

// An index past the end is ignored. Later channels move down by one, and the channel at the front
// sets the range in computeView, so deleting index 0 hands that role to the next one.
void NwXYPlotter::deleteChannel(std::size_t index) {
    if (index < channels_.size())
        channels_.erase(channels_.begin() + static_cast<std::ptrdiff_t>(index));
}

void NwXYPlotter::copyChannelsFrom(const NwXYPlotter& origin) {
    channels_.clear();
    for (const auto& source : origin.channels_)
        channels_.push_back(std::make_unique<YChannel>(*source));
}

void NwXYPlotter::setHistSize(std::int32_t size) {
    histSize_ = size;
    for (const auto& channel : channels_)
        channel->setCapacity(size);
}

// Sampling

double NwXYPlotter::currentX() const {
    if (!hasFlag(xIsTime))
        return 0;
    const EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

void NwXYPlotter::sample(bool forced) {
    if (!forced && !plotWindow_)
        return;
    // Read once before any formula runs, so the points of one sample share the same x in every
    // channel.
    const double x = currentX();
    for (const auto& channel : channels_) {
        // Stays 0 when the channel has no formula text, when evaluation fails or when the result
        // is not a number. A point is appended in each case, so no channel skips a sample.
        double value = 0;
        if (Formula* formula = channel->formula(); formula && formula->hasText()) {
            if (const TransientObject* result =
                    Formula::evaluate(*formula, location(), this, nullptr)) {
                if (TransientObject::isNumberKind(result->getKind()))
                    value = result->numericValue();
            } else {
                consoleWriteLine(evaluationErrorText, consoleMessage);
            }
        }
        channel->append(x, value);
    }
    // Returns at once when no window is open, so a forced sample still records its points without
    // drawing.
    drawCurves(false);
}

void NwXYPlotter::clearPoints() {
    for (const auto& channel : channels_)
        channel->clear();
}

void NwXYPlotter::erase() {
    clearPoints();
    computeRange();
    computeView(true);
    redraw();
}

void NwXYPlotter::rescale() {
    for (const auto& channel : channels_)
        if (!channel->rescale())
            return;
    redraw();
}

void NwXYPlotter::cancelPendingEvent() {
    // The member is emptied before the controller is called, so an onEventRemoved arriving during
    // the cancel finds nothing to match and no pointer to a cancelled record stays behind.
    EventRecord* pending = std::exchange(nextEvent_, nullptr);
    if (!pending)
        return;
    if (EventCtl* controller = getEventCtl())
        controller->cancelEvent(pending);
}

void NwXYPlotter::stopSampling() {
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    // The flag selects which registration is undone, the pending event or the record list entry.
    // It must therefore still show the old mode when this runs; setSamplerMode and
    // takeInheritedFrom both stop first and change the flag afterwards.
    if (hasFlag(sampler))
        cancelPendingEvent();
    else
        controller->removeFromRecList(this);
}

void NwXYPlotter::scheduleUpdate(double delay, OLObject* sender) {
    EventCtl* controller = getEventCtl();
    if (!hasFlag(sampler) || !controller || !controller->isInitialized())
        return;
    // At most one sample event is pending. Since onEvent schedules a successor after each one,
    // leaving the earlier record in place would start a second chain of samples.
    cancelPendingEvent();
    auto* record = new EventRecord;
    record->init(delay, refreshEventType, *this, sender ? sender : this);
    // A refused record is discarded at once and forgotten through onEventRemoved.
    nextEvent_ = record;
    controller->insertEvent(record);
}

void NwXYPlotter::restartSampling() {
    EventCtl* controller = getEventCtl();
    if (!plotWindow_ || !controller || !controller->isInitialized())
        return;
    // Both kinds of registration are dropped whatever the mode, so a restart cannot register the
    // plotter twice. A plotter without channels stays unregistered.
    controller->cancelEventsFor(this);
    nextEvent_ = nullptr;
    controller->removeFromRecList(this);
    if (channels_.empty())
        return;
    if (hasFlag(sampler)) {
        // A delay of 0 takes the first sample at the current time; with an interval of 60 a run
        // started at 0 samples at 0, 60, 120 and so on.
        scheduleUpdate(0, this);
        return;
    }
    // This record is not kept in nextEvent_, which belongs to sampler mode; stopSampling takes the
    // plotter off the list instead.
    controller->addToRecList((new EventRecord)->init(0, refreshEventType, *this, this));
}

void NwXYPlotter::setSamplerMode(bool on) {
    if (hasFlag(sampler) == on)
        return;
    stopSampling();
    setFlag(sampler, on);
    refreshForController();
}

void NwXYPlotter::refreshForController() {
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    if (atTimeZero(*controller))
        clearPoints();
    computeRange();
    computeView(true);
    redraw();
    if (controller->isRunning())
        restartSampling();
}

void NwXYPlotter::simReset(EventCtl& controller) {
    if (atTimeZero(controller))
        clearPoints();
    computeRange();
    computeView(true);
    redraw();
    if (controller.isRunning())
        restartSampling();
    NwDisplay::simReset(controller);
}

void NwXYPlotter::simInit(EventCtl& controller) {
    NwDisplay::simInit(controller);
    restartSampling();
}

void NwXYPlotter::onEvent(EventRecord& record, EventCtl& controller) {
    // The record being delivered is no longer pending. Forgetting it first lets the check below
    // schedule a successor and keeps scheduleUpdate from cancelling the event that is just being
    // handled.
    if (&record == nextEvent_)
        nextEvent_ = nullptr;
    if (record.type != refreshEventType) {
        NwDisplay::onEvent(record, controller);
        return;
    }
    if (plotWindow_)
        sample(false);
    // Sampling alone never keeps a run going, and an interval that is not positive would
    // sample at one instant for ever.
    if (hasFlag(sampler) && !nextEvent_ && smpPeriod_ > 0 &&
        !controller.eventList().onlyEventsOfType(refreshEventType))
        scheduleUpdate(smpPeriod_, this);
}

void NwXYPlotter::onEventRemoved(EventRecord& record) {
    if (&record == nextEvent_)
        nextEvent_ = nullptr;
    NwDisplay::onEventRemoved(record);
}

// The window

bool NwXYPlotter::updateDisplayWindow() {
    bool opened = true;
    // The result reports only whether opening worked; closing yields true. Nothing is opened again
    // while a window exists.
    if (hasFlag(graph))
        opened = plotWindow_ || openPlotWindow();
    else if (plotWindow_)
        closePlotWindow();
    // This also runs for a window that was already open, which is how propagateToDerivatives
    // brings changed settings onto the screen. The scroll position is kept.
    if (plotWindow_) {
        layoutPlotWindow();
        computePlotSize();
        computeView(false);
        redraw();
    }
    return opened;
}

bool NwXYPlotter::openPlotWindow() {
    IPlotWindows* windows = IPlotWindows::installed();
    if (!windows)
        return false;
    // Set before the steps below, because layout, plot size and drawing all return early while
    // plotWindow_ is null.
    plotWindow_ = windows->create(*this);
    if (!plotWindow_)
        return false;
    // A negative x or y skips the placing, so the window stays where it was created.
    if (viewPosSize_.x >= 0 && viewPosSize_.y >= 0)
        windows->place(plotWindow_, viewPosSize_);
    layoutPlotWindow();
    EventCtl* controller = getEventCtl();
    if (!controller || atTimeZero(*controller))
        clearPoints();
    computeRange();
    computePlotSize();
    windows->setTitle(plotWindow_, getPath().value_or(getName()));
    computeView(true);
    windows->show(plotWindow_);
    redraw();
    // When the simulation is not running yet, sampling starts later through simInit.
    if (controller && controller->isRunning())
        restartSampling();
    return true;
}

void NwXYPlotter::closePlotWindow() {
    IPlotWindows* windows = IPlotWindows::installed();
    // The pointer is cleared before the window is destroyed, so a call back into the plotter
    // meanwhile finds no window to draw on. The rectangle is saved first, so the next opening
    // returns to the same place.
    PlotWindow* window = std::exchange(plotWindow_, nullptr);
    if (windows && window) {
        viewPosSize_ = windows->rect(window);
        windows->destroy(window);
    }
    stopSampling();
}

void NwXYPlotter::layoutPlotWindow() {
    IPlotWindows* windows = IPlotWindows::installed();
    if (!windows || !plotWindow_)
        return;
    IPlotWindows::Layout layout;
    layout.scrollBar = hasFlag(scrollBar);
    layout.legend = hasFlag(legend);
    layout.modeText = hasFlag(sampler) ? "SAMPLER" : "PLOTTER";
    layout.intervalText = hasFlag(sampler) ? PhysTime(smpPeriod_).getTimeString() : "--:--:--";
    layout.scaleText = PhysTime(xScale_).getTimeString();
    windows->layout(plotWindow_, layout);
}

void NwXYPlotter::computePlotSize() {
    IPlotWindows* windows = IPlotWindows::installed();
    if (!windows || !plotWindow_)
        return;
    const DeviceContext& area = windows->plotArea(plotWindow_);
    // The margin is taken off on both sides: an area 640 wide leaves 600 for the plot.
    view_.plotWidth = area.width() - 2 * margin;
    view_.plotHeight = area.height() - 2 * margin;
}

bool NwXYPlotter::mapAt(const std::int32_t* values, int count) {
    std::int32_t* fields[] = {&viewPosSize_.x, &viewPosSize_.y, &viewPosSize_.width,
                              &viewPosSize_.height};
    // Values not given keep their former contents: with a count of 2 only x and y change and the
    // size stays. Values after the fourth are ignored.
    for (int i = 0; i < count && i < 4; ++i)
        *fields[i] = values[i];
    flags_ |= graph;
    updateDisplayWindow();
    return plotWindow_ != nullptr;
}

void NwXYPlotter::unmap() {
    // Marking the flag as own keeps takeInheritedFrom from opening the window again because the
    // origin's is open.
    flags_ = (flags_ & ~graph) | ownGraph;
    updateDisplayWindow();
}

void NwXYPlotter::toggleWindow() {
    flags_ = (flags_ ^ graph) | ownGraph;
    updateDisplayWindow();
}

// The view

void NwXYPlotter::computeRange() {
    for (const auto& channel : channels_) {
        if (!channel->enabled())
            continue;
        view_.rangeStart = channel->count() ? channel->oldest().x : 0;
        view_.rangeEnd = channel->count() ? channel->newest().x : 0;
        // Both ends at 0 mean no points, or points at 0 only; the range then collapses to the
        // current x. Only the first enabled channel is looked at.
        if (view_.rangeStart != 0 || view_.rangeEnd != 0)
            return;
        break;
    }
    view_.rangeStart = view_.rangeEnd = currentX();
}

void NwXYPlotter::computeView(bool resetScroll) {
    // With an x scale of 600 the view spans 6000.
    const double span = divisions * double{xScale_};
    if (!channels_.empty()) {
        const YChannel& first = *channels_.front();
        view_.rangeStart = first.count() ? first.oldest().x : 0;
        view_.rangeEnd = first.count() ? first.newest().x : 0;
    }
    IPlotWindows* windows = IPlotWindows::installed();
    if (hasFlag(scrollBar) && plotWindow_ && windows) {
        // Each page is one span. A range from 0 to 15000 at a span of 6000 gives floor(2.5) + 1 =
        // 3 pages.
        double pages = span > 0 ? std::floor((view_.rangeEnd - view_.rangeStart) / span) + 1 : 1;
        // Handles an infinite or undefined range before the conversion to an integer. With the cap
        // of 1.0e8 below, pageCount * 10 + 9 is at most 1000000009, which fits 32 bits.
        if (!std::isfinite(pages) || pages < 1)
            pages = 1;
        // A range of more pages than a scroll bar counts shows its last ones.
        const auto pageCount = static_cast<std::int32_t>(std::min(pages, 1.0e8));
        std::int32_t position = windows->scrollPosition(plotWindow_);
        // Ten scroll steps make a page, so one step is one division. The reset goes to the first
        // step of the last page: 3 pages give position 21, and the view runs from 12000 to 18000.
        if (resetScroll)
            position = pageCount * 10 - 9;
        view_.scrollPosition = position;
        windows->setScroll(plotWindow_, {1, pageCount * 10 + 9, 10, position});
        view_.scrollEnd = pageCount * span + view_.rangeStart;
        view_.viewStart = (position - 1) / 10.0 * span + view_.rangeStart;
    } else {
        // Without a scroll bar the newest point sits in the middle: a range end of 9000 shows 6000
        // to 12000, leaving half a view for points to come.
        view_.viewStart = view_.rangeEnd - span / 2;
    }
    view_.viewEnd = view_.viewStart + span;
}

void NwXYPlotter::drawCurves(bool full) {
    IPlotWindows* windows = IPlotWindows::installed();
    if (!windows || !plotWindow_)
        return;
    DeviceContext& area = windows->plotArea(plotWindow_);
    const XYPlotPainter painter(*this);
    if (full)
        painter.drawAxes(area);
    if (!channels_.empty() && channels_.front()->count() != 0) {
        const double newest = channels_.front()->newest().x;
        // A point without end would move the view after it for ever.
        const bool span = xScale_ > 0 && std::isfinite(newest);
        // The redraw below comes back here with full set. With a scroll bar that alone fails this
        // test; without one, the recomputed view ends half a span beyond the newest point. With 3
        // pages of 6000 from 0, a point at 18001 adds a fourth page and the view jumps to 18000.
        if (hasFlag(scrollBar) ? !full && newest > view_.scrollEnd
                               : span && newest >= view_.viewEnd) {
            computeView(hasFlag(scrollBar));
            redraw();
            return;
        }
        painter.drawCurves(area, !full);
    }
    windows->flush(plotWindow_);
}

void NwXYPlotter::redraw() {
    IPlotWindows* windows = IPlotWindows::installed();
    if (!windows || !plotWindow_)
        return;
    drawCurves(true);
    legendLineHeight_ = XYPlotPainter(*this).drawLegend(windows->legendArea(plotWindow_));
    windows->flush(plotWindow_);
}

void NwXYPlotter::windowResized() {
    layoutPlotWindow();
    computePlotSize();
    computeView(false);
    redraw();
}

void NwXYPlotter::windowScrolled() {
    // Reads the bar's present position instead of resetting it: position 11 at a span of 6000
    // starts the view 6000 after the start of the range.
    computeView(false);
    redraw();
}

bool NwXYPlotter::handleMenuCommand(std::int32_t command) {
    if (command != toggleWindowCommand)
        return NwDisplay::handleMenuCommand(command);
    toggleWindow();
    return true;
}

// The dialog's settings

NwXYPlotter::Settings NwXYPlotter::settings() const {
    Settings current;
    current.grid = hasFlag(grid);
    current.ownGrid = hasFlag(ownGrid);
    current.scrollBar = hasFlag(scrollBar);
    current.ownScrollBar = hasFlag(ownScrollBar);
    current.legend = hasFlag(legend);
    current.ownLegend = hasFlag(ownLegend);
    current.xScale = xScale_;
    current.ownXScale = hasFlag(ownXScale);
    current.interval = smpPeriod_;
    current.ownInterval = hasFlag(ownSmpPeriod);
    current.histSize = histSize_;
    current.ownHistSize = hasFlag(ownHistSize);
    current.sampler = hasFlag(sampler);
    current.ownSampler = hasFlag(ownSampler);
    return current;
}

void NwXYPlotter::applySettings(const Settings& wanted) {
    const auto* from = dynamic_cast<const NwXYPlotter*>(origin());
    const Settings inherited = from ? from->settings() : wanted;
    // Stores the own mark and returns the one in effect, so each line below picks its value by the
    // same answer. Without an origin the mark is forced on, as there is nothing to follow.
    auto mark = [&](std::uint32_t own, bool isOwn) {
        isOwn = isOwn || !from;
        setFlag(own, isOwn);
        return isOwn;
    };
    setFlag(grid, mark(ownGrid, wanted.ownGrid) ? wanted.grid : inherited.grid);
    setFlag(scrollBar,
            mark(ownScrollBar, wanted.ownScrollBar) ? wanted.scrollBar : inherited.scrollBar);
    setFlag(legend, mark(ownLegend, wanted.ownLegend) ? wanted.legend : inherited.legend);
    xScale_ =
        static_cast<float>(mark(ownXScale, wanted.ownXScale) ? wanted.xScale : inherited.xScale);
    smpPeriod_ = mark(ownSmpPeriod, wanted.ownInterval) ? wanted.interval : inherited.interval;
    histSize_ = mark(ownHistSize, wanted.ownHistSize) ? wanted.histSize : inherited.histSize;
    // Comes after the other values because a change of mode may restart sampling and redraw with
    // them. If the mode stays the same, an event already pending keeps its time and the new
    // interval counts from the next one.
    setSamplerMode(mark(ownSampler, wanted.ownSampler) ? wanted.sampler : inherited.sampler);
    // Also needed for this plotter itself: it passes histSize_ to the channels and updates the
    // window.
    propagateToDerivatives();
}

// Inheritance

void NwXYPlotter::takeInheritedFrom(const NwXYPlotter& origin) {
    if (!hasFlag(ownChannels))
        copyChannelsFrom(origin);
    // Replaces just the one state bit with the origin's, and only where the own mark is not set.
    auto takeState = [&](std::uint32_t own, std::uint32_t state) {
        if (!(flags_ & own))
            flags_ = (flags_ & ~state) | (origin.flags_ & state);
    };
    const bool wasSampler = hasFlag(sampler);
    takeState(ownXIsTime, xIsTime);
    takeState(ownGrid, grid);
    takeState(ownLegend, legend);
    takeState(ownScrollBar, scrollBar);
    takeState(ownGraph, graph);
    takeState(ownCollectData, collectData);
    if (!hasFlag(ownSmpPeriod))
        smpPeriod_ = origin.smpPeriod_;
    if (!hasFlag(ownXScale))
        xScale_ = origin.xScale_;
    if (!hasFlag(ownHistSize))
        histSize_ = origin.histSize_;
    // Kept apart from takeState because sampling has to be stopped while the flag still names the
    // old mode. Restarting is left to the caller.
    if (!hasFlag(ownSampler) && wasSampler != origin.hasFlag(sampler)) {
        stopSampling();
        setFlag(sampler, origin.hasFlag(sampler));
    }
}

void NwXYPlotter::propagateToDerivatives() {
    // During loading, neither windows nor sampling are touched here; afterLoad opens the windows.
    const bool loading = Palete::modelState() == Palete::modelLoading;
    setHistSize(histSize_);
    if (!loading)
        updateDisplayWindow();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwXYPlotter*>(derivativeAt(i))) {
            derived->takeInheritedFrom(*this);
            // The derived plotter may have new channels or another mode, so its range is
            // recomputed and its sampling registered afresh. This has no effect on sampling while
            // its window is closed; opening the window starts it.
            if (EventCtl* controller = derived->getEventCtl(); controller && !loading) {
                if (atTimeZero(*controller))
                    derived->clearPoints();
                derived->computeRange();
                if (controller->isRunning())
                    derived->restartSampling();
            }
        }
    // Each derived plotter passes it on.
    NwDisplay::propagateToDerivatives();
}

void NwXYPlotter::afterLoad(int phase) {
    // Inherited values are taken before the window is considered, since the graph flag itself may
    // come from the origin.
    if (phase == 0) {
        if (auto* from = dynamic_cast<NwXYPlotter*>(origin()))
            takeInheritedFrom(*from);
        // A plot saved open opens again.
        if (hasFlag(graph))
            updateDisplayWindow();
    }
    NwDisplay::afterLoad(phase);
}
