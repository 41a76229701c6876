// The XY plotter: its channels' rings, members, sampling in both modes during a run, its
// keyword text with older forms, inheritance, and the plot and legend it draws into its window.
#include "KorvantCore/displays/NwXYPlotter.h"

#include "KorvantCore/displays/XYPlotPainter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours hold red in the low byte, then green, then blue.
constexpr DeviceContext::Color plotWhite = 0xFFFFFF;
constexpr DeviceContext::Color curveRed = 0x0000FF;

// Windows that keep their pictures in memory and stand where they are placed.
class MemoryPlotWindows : public IPlotWindows {
public:
    struct Window {
        // The plot picture is 240 pixels square. The pixel tests rely on this size, with the
        // curves drawn in the 200 pixel square from (20, 20) to (220, 220).
        Window() : plot(240, 240, plotWhite), legend(180, 200, plotWhite) {}
        DeviceContext plot;
        DeviceContext legend;
        Rect rect{0, 0, 400, 300};
        Scroll scroll;
        Layout layout;
        std::string title;
        bool shown = false;
        int flushes = 0;
    };

    PlotWindow* create(NwXYPlotter&) override {
        // Lets a test play the case where the system can't make a window.
        if (refuse)
            return nullptr;
        // Held by unique_ptr so that a window's address, which serves as its handle, stays the
        // same when the vector grows.
        windows.push_back(std::make_unique<Window>());
        // PlotWindow is just a handle type here: the pointer really leads to a Window and must go
        // back through of() before use.
        return reinterpret_cast<PlotWindow*>(windows.back().get());
    }
    void destroy(PlotWindow* window) override {
        // The handle is compared by address. Erasing the entry frees the window, so the handle is
        // dead afterwards.
        std::erase_if(windows, [&](const auto& kept) { return kept.get() == of(window); });
    }
    void place(PlotWindow* window, const Rect& rect) override { of(window)->rect = rect; }
    Rect rect(const PlotWindow* window) const override { return of(window)->rect; }
    void layout(PlotWindow* window, const Layout& layout) override { of(window)->layout = layout; }
    void setTitle(PlotWindow* window, const std::string& title) override {
        of(window)->title = title;
    }
    void show(PlotWindow* window) override { of(window)->shown = true; }
    void setScroll(PlotWindow* window, const Scroll& scroll) override {
        of(window)->scroll = scroll;
    }
    std::int32_t scrollPosition(const PlotWindow* window) const override {
        // Answers the position last set, as no user moves a scroll bar here.
        return of(window)->scroll.position;
    }
    DeviceContext& plotArea(PlotWindow* window) override { return of(window)->plot; }
    DeviceContext& legendArea(PlotWindow* window) override { return of(window)->legend; }
    void flush(PlotWindow* window) override { ++of(window)->flushes; }

    static Window* of(PlotWindow* window) { return reinterpret_cast<Window*>(window); }
    static const Window* of(const PlotWindow* window) {
        return reinterpret_cast<const Window*>(window);
    }

    std::vector<std::unique_ptr<Window>> windows;
    bool refuse = false;
};

class NwXYPlotterTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        // Installed before the plotter is added, so the plotter meets these windows from the
        // start.
        IPlotWindows::install(&windows);
        plotter = add<NwXYPlotter>("Plotter");
    }
    void TearDown() override {
        // The base teardown runs first, while the memory windows are still installed, so whatever
        // it does with a window left open still finds them. Only then is the static pointer
        // cleared, before the member goes.
        ModelTest::TearDown();
        IPlotWindows::install(nullptr);
    }

    // The request is returned because it holds the result, the error and the ownership that tests
    // read afterwards. The call counts as handled even when the member refuses its arguments; a
    // refusal is seen in error().
    std::unique_ptr<NwObjRequest> call(NwObj& object, const char* member,
                                       const std::function<void(NwObjRequest&)>& give = {}) {
        auto request = std::make_unique<NwObjRequest>(member);
        if (give)
            give(*request);
        EXPECT_TRUE(request->call(object)) << member;
        return request;
    }
    // Zero means the assignment was accepted. As with call(), the member must be known to the
    // object, or the check fails.
    std::uint32_t assign(NwObj& object, const char* member,
                         const std::function<void(NwObjRequest&)>& give) {
        NwObjRequest request(member);
        give(request);
        EXPECT_TRUE(request.assign(object)) << member;
        return request.error();
    }
    // The channel takes the plotter's current buffer size as its capacity, so BuffSize has to be
    // set beforehand if a test needs a small ring. Tests keep several of these references at once,
    // so appending a channel must not move the earlier ones.
    YChannel& channelWith(const char* formula) {
        YChannel& channel = plotter->appendChannel(plotter->histSize());
        EXPECT_TRUE(channel.setFormulaText(formula)) << formula;
        return channel;
    }
    // Runs from the newest point to the oldest, so the expected lists read backwards in time.
    static std::vector<double> valuesOf(const YChannel& channel) {
        std::vector<double> values;
        for (std::size_t age = 0; age < channel.count(); ++age)
            values.push_back(channel.fromNewest(age).y);
        return values;
    }
    // For tests with exactly one window open.
    MemoryPlotWindows::Window& window() {
        EXPECT_EQ(windows.windows.size(), 1u);
        return *windows.windows.front();
    }
    // Looked up by name, since a reload leaves the fixture's old pointer out of date. Null if
    // there is no such child or it is of another type.
    NwXYPlotter* readBackPlotter() {
        return dynamic_cast<NwXYPlotter*>(frame->findChild("Plotter"));
    }

    MemoryPlotWindows windows;
    NwXYPlotter* plotter = nullptr;
};

TEST(YChannelTest, ARingAtItsCapacityOverwritesTheOldestAndCapacityZeroKeepsEveryPoint) {
    struct Case {
        std::int32_t capacity;
        std::vector<double> newestFirst;
    };
    // Five points into a ring of 3 leave 5, 4, 3. With a capacity of 0 or INT32_MAX nothing is
    // overwritten, and with 1 just the last point remains.
    for (const Case& c : {Case{3, {5, 4, 3}}, Case{0, {5, 4, 3, 2, 1}}, Case{1, {5}},
                          Case{INT32_MAX, {5, 4, 3, 2, 1}}}) {
        YChannel channel(c.capacity);
        for (int i = 1; i <= 5; ++i)
            channel.append(i, i);
        ASSERT_EQ(channel.count(), c.newestFirst.size()) << c.capacity;
        for (std::size_t age = 0; age < channel.count(); ++age)
            EXPECT_EQ(channel.fromNewest(age).y, c.newestFirst[age]) << c.capacity << " " << age;
        // Each point has x equal to y, so the last expected value is also the oldest point's x.
        EXPECT_EQ(channel.oldest().x, c.newestFirst.back());
    }
}

TEST(YChannelTest, ARescaleSpansThePointsAndAFlatChannelRefusesIt) {
    YChannel channel(0);
    channel.append(0, -5);
    channel.append(1, 15);
    // The plot is ten divisions high. The values span -5 to 15, so 20 / 10 gives 2 per division,
    // and zero lies 5 / 2 = 2.5 divisions above the bottom.
    EXPECT_TRUE(channel.rescale());
    EXPECT_FLOAT_EQ(channel.yScale(), 2.0f);
    EXPECT_DOUBLE_EQ(channel.zeroLevel(), 2.5);
    YChannel flat(0);
    flat.append(0, 3);
    flat.append(1, 3);
    flat.setYScale(4);
    // A span of 0 would give a scale of 0, so the call is refused and the scale set before stays.
    EXPECT_FALSE(flat.rescale());
    EXPECT_EQ(flat.yScale(), 4.0f);
}

TEST_F(NwXYPlotterTest, ANewPlotterOwnsEverySettingAndIsASamplerOverTimeWithGridAndLegend) {
    EXPECT_EQ(plotter->flags() & NwXYPlotter::allOwn, std::uint32_t{NwXYPlotter::allOwn});
    for (const NwXYPlotter::Flag on :
         {NwXYPlotter::sampler, NwXYPlotter::xIsTime, NwXYPlotter::grid, NwXYPlotter::legend})
        EXPECT_TRUE(plotter->hasFlag(on)) << on;
    for (const NwXYPlotter::Flag off :
         {NwXYPlotter::scrollBar, NwXYPlotter::graph, NwXYPlotter::collectData})
        EXPECT_FALSE(plotter->hasFlag(off)) << off;
    EXPECT_EQ(plotter->sampleInterval(), 60.0);
    // 600 s per division over ten divisions makes the view 6000 s wide, the width the drawing
    // tests count on.
    EXPECT_EQ(plotter->xScale(), 600.0f);
    EXPECT_EQ(plotter->histSize(), 1000);
    EXPECT_EQ(plotter->viewPosSize().width, 650);
}

TEST_F(NwXYPlotterTest,
       ChannelMembersRefuseANumberOutsideTheListAndCreateChannelCopiesTheFirstsCapacity) {
    EXPECT_EQ(call(*plotter, "createChannel")->result().getInteger(), 1);
    EXPECT_EQ(plotter->channel(0).capacity(), 0) << "no channel to take a capacity from";
    // Gives the first channel a capacity unlike any default, so the copy in the next channel can
    // be recognised.
    plotter->channel(0).setCapacity(7);
    // The German names reach the same members as the English ones.
    EXPECT_EQ(call(*plotter, "erzeugeKanal")->result().getInteger(), 2);
    EXPECT_EQ(plotter->channel(1).capacity(), 7);
    EXPECT_EQ(call(*plotter, "NumChannels")->result().getInteger(), 2);
    // Channel numbers in members start at 1, while channel() starts at 0. With two channels, 0 and
    // 3 are the nearest wrong numbers on either side.
    for (const std::int32_t wrong : {0, 3, -1}) {
        const auto refused =
            call(*plotter, "setComment", [&](NwObjRequest& r) { r.integer(wrong).text("x"); });
        EXPECT_EQ(refused->error(), NwXYPlotter::invalidChannelMessage) << wrong;
    }
    EXPECT_TRUE(call(*plotter, "setPath", [](NwObjRequest& r) { r.integer(2).text("1+1"); })
                    ->result()
                    .getBoolean());
    // An incomplete formula is answered with false, not with an error number.
    EXPECT_FALSE(call(*plotter, "setzePfad", [](NwObjRequest& r) { r.integer(1).text("1+"); })
                     ->result()
                     .getBoolean());
    // 0x1FF keeps its low byte FF as red; 2 and 3 become green and blue, which together give
    // 0x0302FF.
    call(*plotter, "setColor",
         [](NwObjRequest& r) { r.integer(2).integer(0x1FF).integer(2).integer(3); });
    EXPECT_EQ(plotter->channel(1).lineColor(), 0x0302FFu) << "each part a byte";
    // A scale of 0 would leave no value range to divide by; the channel stays at 1.
    call(*plotter, "setScale", [](NwObjRequest& r) { r.integer(2).real(0); });
    EXPECT_EQ(plotter->channel(1).yScale(), 1.0f);
    // Deleting channel 1 moves the second one up, so its formula is now found at index 0.
    call(*plotter, "loescheKanal", [](NwObjRequest& r) { r.integer(1); });
    ASSERT_EQ(plotter->channelCount(), 1u);
    EXPECT_STREQ(plotter->channel(0).formulaText(), "1+1");
}

TEST_F(NwXYPlotterTest, UpdateRefusesANegativeTimeAndExportDataIsNoLongerSupported) {
    EXPECT_EQ(call(*plotter, "update", [](NwObjRequest& r) { r.real(-1); })->error(),
              CommonMessages::negativeTimeValue);
    EXPECT_EQ(call(*plotter, "exportData", [](NwObjRequest& r) { r.text("f.txt"); })->error(),
              NwXYPlotter::noLongerSupportedMessage);
}

TEST_F(NwXYPlotterTest, BuffSizeReachesEveryChannelAndAnAttributeAnswersItsLocalBit) {
    plotter->appendChannel(1000);
    plotter->appendChannel(0);
    // The channels start with the capacities 1000 and 0, so both a bounded and an unbounded ring
    // must take the new size.
    EXPECT_EQ(assign(*plotter, "Puffergröße", [](NwObjRequest& r) { r.integer(3); }), 0u);
    EXPECT_EQ(plotter->channel(0).capacity(), 3);
    EXPECT_EQ(plotter->channel(1).capacity(), 3);
    // Plotter and Sampler are two names for the two sides of one flag: setting the first to true
    // clears the second.
    EXPECT_EQ(assign(*plotter, "Plotter", [](NwObjRequest& r) { r.boolean(true); }), 0u);
    EXPECT_FALSE(plotter->hasFlag(NwXYPlotter::sampler));
    const auto sampler = call(*plotter, "Sampler");
    EXPECT_FALSE(sampler->result().getBoolean());
    // The value was set on this object, so the attribute reports it as its own.
    EXPECT_EQ(sampler->ownership(), 1);
}

TEST_F(NwXYPlotterTest, ASampleEvaluatesEachFormulaAndAFailingOneGivesZero) {
    channelWith("2.5");
    channelWith("3");
    // A channel without a formula still gets a point, so the channels keep the same number of
    // samples.
    plotter->appendChannel(0);
    channelWith("Plotter.nothingHere");
    // The member forces the sample, which is why it works although no window was opened.
    call(*plotter, "sample");
    ASSERT_EQ(plotter->channel(0).count(), 1u) << "a sample is taken without a window";
    EXPECT_EQ(valuesOf(plotter->channel(0)), std::vector<double>{2.5});
    EXPECT_EQ(valuesOf(plotter->channel(1)), std::vector<double>{3});
    EXPECT_EQ(valuesOf(plotter->channel(2)), std::vector<double>{0}) << "no formula";
    EXPECT_EQ(valuesOf(plotter->channel(3)), std::vector<double>{0}) << "the formula failed";
    // An unforced sample needs an open window. There is none, so the count stays at 1.
    plotter->sample(false);
    EXPECT_EQ(plotter->channel(0).count(), 1u) << "unforced only while the window is open";
}

TEST_F(NwXYPlotterTest, MapAtWithOneValueMovesOnlyTheWindowsXAndReopeningKeepsItsRectangle) {
    EXPECT_TRUE(
        call(*plotter, "mapAt", [](NwObjRequest& r) { r.integer(100); })->result().getBoolean());
    ASSERT_TRUE(plotter->windowOpen());
    EXPECT_EQ(window().rect.x, 100);
    EXPECT_EQ(window().rect.y, 100);
    EXPECT_EQ(window().rect.width, 650);
    EXPECT_TRUE(window().shown);
    EXPECT_EQ(window().layout.modeText, "SAMPLER");
    // Stands for the user moving and resizing the window. Closing must read this rectangle back
    // before the window is destroyed, or the next opening would lose it.
    window().rect = {30, 40, 500, 300};
    EXPECT_TRUE(call(*plotter, "unmap")->result().getBoolean());
    EXPECT_FALSE(plotter->windowOpen());
    EXPECT_TRUE(windows.windows.empty());
    // No position is given here, so the window opens with the remembered rectangle.
    call(*plotter, "zeigeFenster");
    EXPECT_EQ(window().rect.x, 30);
    EXPECT_EQ(window().rect.height, 300);
}

TEST_F(NwXYPlotterTest, AWindowThatCannotBeMadeLeavesTheGraphSetAndAnswersFalse) {
    windows.refuse = true;
    EXPECT_FALSE(call(*plotter, "mapAt")->result().getBoolean());
    // The graph flag records the wish for a window and windowOpen() whether there is one, so the
    // two may differ.
    EXPECT_TRUE(plotter->hasFlag(NwXYPlotter::graph));
    EXPECT_FALSE(plotter->windowOpen());
}

TEST_F(NwXYPlotterTest, InSamplerModeAnOpenWindowSamplesEveryIntervalOfTheRun) {
    // The formula returns the simulation time, so each point's y can be checked against its x.
    channelWith("EventController.SimTime");
    EXPECT_EQ(assign(*plotter, "SampleInterval", [](NwObjRequest& r) { r.real(10); }), 0u);
    call(*plotter, "mapAt");
    addSourcePlaceDrain("Station", 3, 10);
    run(100000);
    const YChannel& channel = plotter->channel(0);
    ASSERT_GE(channel.count(), 3u);
    for (std::size_t age = 0; age < channel.count(); ++age) {
        EXPECT_EQ(channel.fromNewest(age).x, channel.fromNewest(age).y) << "x is the time";
        EXPECT_EQ(std::fmod(channel.fromNewest(age).x, 10.0), 0.0) << age;
    }
    EXPECT_EQ(channel.oldest().x, 0.0) << "the first sample at the start";
    // The next sample is an event too. If it counted as work to do, the run would go on to the
    // limit of 100000; instead it ends soon after the last part.
    EXPECT_LE(channel.newest().x, 140.0) << "sampling alone keeps no run going";
}

TEST_F(NwXYPlotterTest, AnIntervalOfZeroSamplesOnceRatherThanAtOneInstantForEver) {
    channelWith("1");
    assign(*plotter, "SampleInterval", [](NwObjRequest& r) { r.real(0); });
    call(*plotter, "mapAt");
    addSourcePlaceDrain("Station", 1, 10);
    // The callback stops the run after 100 samples, so that an endless series at one instant ends
    // in a failed check and not in a test that hangs.
    run(1000, [&] {
        if (plotter->channel(0).count() > 100)
            controller->stop();
    });
    // An interval of 0 would put the next sample at the same time again, so after the first one
    // none is scheduled.
    EXPECT_EQ(plotter->channel(0).count(), 1u);
}

TEST_F(NwXYPlotterTest, InPlotterModeEveryEventStepEndsWithASample) {
    channelWith("EventController.SimTime");
    assign(*plotter, "Plotter", [](NwObjRequest& r) { r.boolean(true); });
    call(*plotter, "mapAt");
    addSourcePlaceDrain("Station", 3, 10);
    const std::vector<std::string> trace = run(100000);
    ASSERT_FALSE(trace.empty());
    // The trace has one entry per event step, and the first step has no sample, hence one point
    // fewer than entries.
    EXPECT_EQ(plotter->channel(0).count(), trace.size() - 1) << "every step after the start";
    EXPECT_EQ(plotter->channel(0).newest().y, 130.0) << "the last part's arrival";
}

TEST_F(NwXYPlotterTest, APlotterLoadedWithAPendingSampleGoesOnWithIt) {
    channelWith("EventController.SimTime");
    assign(*plotter, "SampleInterval", [](NwObjRequest& r) { r.real(10); });
    call(*plotter, "mapAt");
    addSourcePlaceDrain("Station", 3, 10);
    // Stopping at 25 leaves samples at 0, 10 and 20 taken and the one for 30 still waiting.
    run(25);
    ASSERT_NE(plotter->pendingEvent(), nullptr);
    reload();
    plotter = readBackPlotter();
    ASSERT_NE(plotter, nullptr);
    ASSERT_NE(plotter->pendingEvent(), nullptr) << "the event read";
    // The event read from the text must point to the plotter read with it, not to the one that was
    // saved.
    EXPECT_EQ(plotter->pendingEvent()->receiverObject(), plotter);
    EXPECT_TRUE(plotter->windowOpen()) << "saved open";
    EXPECT_EQ(valuesOf(plotter->channel(0)), (std::vector<double>{20, 10, 0}));
    // Continues the run that was read. A fresh start would begin sampling at 0 again.
    runOn(100000);
    const YChannel& channel = plotter->channel(0);
    ASSERT_GT(channel.count(), 3u);
    // Ages count from the newest point, so count - 1 is the oldest and count - 4 the fourth
    // sample: 0, 10, 20, then 30.
    EXPECT_EQ(channel.fromNewest(channel.count() - 4).x, 30.0) << "the pending sample";
    EXPECT_EQ(channel.newest().x, 140.0);
}

TEST_F(NwXYPlotterTest, WithoutTheTimeAsXEveryPointLiesAtZero) {
    channelWith("1");
    addSourcePlaceDrain("Station", 2, 10);
    // The flag is changed in the saved text between writing and reading. The replacement must keep
    // the keyword's exact spelling, or the find fails.
    reload([](std::string& text) {
        const std::size_t at = text.find("xIsTime True");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string("xIsTime True").size(), "xIsTime False");
    });
    plotter = readBackPlotter();
    ASSERT_NE(plotter, nullptr);
    EXPECT_FALSE(plotter->hasFlag(NwXYPlotter::xIsTime));
    call(*plotter, "mapAt");
    run(100000);
    const YChannel& channel = plotter->channel(0);
    ASSERT_GE(channel.count(), 2u);
    for (std::size_t age = 0; age < channel.count(); ++age)
        EXPECT_EQ(channel.fromNewest(age).x, 0.0) << age;
}

TEST_F(NwXYPlotterTest, TheKeywordTextReadsBackAsWrittenWithTheRingsNewestFirst) {
    // Set before the channels are made, because channelWith() takes its capacity from here.
    assign(*plotter, "BuffSize", [](NwObjRequest& r) { r.integer(3); });
    YChannel& kept = channelWith("Plotter.XPos");
    kept.setComment("position");
    kept.setLineColor(curveRed);
    kept.setLineWidth(2);
    kept.setZeroLevel(5);
    for (int i = 1; i <= 5; ++i)
        kept.append(i, i * 10);
    YChannel& off = channelWith("2");
    // This point is there to be left out of the text, since the channel is disabled before saving.
    off.append(1, 2);
    off.setEnabled(false);
    assign(*plotter, "Grid", [](NwObjRequest& r) { r.boolean(false); });
    assign(*plotter, "XScale", [](NwObjRequest& r) { r.real(30); });
    const std::string first = reload();
    // The ring of 3 has dropped the points 1 and 2. The text lists the rest newest first, so
    // reading must restore that order and not treat the first pair as the oldest.
    EXPECT_NE(first.find("coords { (5:50) (4:40) (3:30)"), std::string::npos) << first;
    NwXYPlotter* readBack = readBackPlotter();
    ASSERT_NE(readBack, nullptr);
    ASSERT_EQ(readBack->channelCount(), 2u);
    const YChannel& channel = readBack->channel(0);
    EXPECT_EQ(valuesOf(channel), (std::vector<double>{50, 40, 30}));
    EXPECT_EQ(channel.capacity(), 3);
    EXPECT_EQ(channel.comment(), "position");
    EXPECT_STREQ(channel.formulaText(), "Plotter.XPos");
    EXPECT_EQ(channel.lineColor(), curveRed);
    EXPECT_EQ(channel.lineWidth(), 2);
    EXPECT_EQ(channel.zeroLevel(), 5.0);
    EXPECT_EQ(readBack->channel(1).count(), 0u) << "a disabled channel's points are not saved";
    EXPECT_FALSE(readBack->hasFlag(NwXYPlotter::grid));
    EXPECT_EQ(readBack->xScale(), 30.0f);
    // Both texts agree although the disabled channel lost its point, because that point was never
    // written.
    const std::string second = reload();
    EXPECT_EQ(second, first);
}

TEST_F(NwXYPlotterTest, OlderChannelEntriesAreReadInAnyOrderAndCaseWithWhatTheyDoNotKnowSkipped) {
    reload([](std::string& text) {
        const std::size_t at = text.find("yChannels {");
        ASSERT_NE(at, std::string::npos) << text;
        // The entry mixes upper and lower case, a colour table and a line style that leave no
        // trace in the checks below, and three pairs for a capacity of 2. None of it may throw off
        // the reading of the next entry.
        text.insert(at + std::string("yChannels {").size(),
                    "\ncol_tab {\ncolor {\npixel 33\n}\n}"
                    "\nchanEntry {\nCAPACITY 2\ncoords { (1:10) (2:20) (3:30)\n}"
                    "\nlineStyle 4\nYVALUE \"1+2\"\n}"
                    "\nchanEntry {\ncomment 0\n}");
    });
    NwXYPlotter* readBack = readBackPlotter();
    ASSERT_NE(readBack, nullptr);
    ASSERT_EQ(readBack->channelCount(), 2u);
    const YChannel& first = readBack->channel(0);
    // Reading doesn't cut the points down to the capacity: all three stay, while the capacity is
    // still reported as 2.
    EXPECT_EQ(valuesOf(first), (std::vector<double>{10, 20, 30})) << "more pairs than capacity";
    EXPECT_EQ(first.newest().x, 1.0);
    EXPECT_EQ(first.capacity(), 2);
    EXPECT_STREQ(first.formulaText(), "1+2");
    const YChannel& empty = readBack->channel(1);
    EXPECT_TRUE(empty.enabled());
    EXPECT_EQ(empty.yScale(), 1.0f);
    // An unquoted 0 in place of a text means there is no comment; it must not become the text "0".
    EXPECT_TRUE(empty.comment().empty());
    EXPECT_EQ(empty.formula(), nullptr);
    EXPECT_EQ(empty.capacity(), 0);
}

TEST_F(NwXYPlotterTest, ADerivedPlotterFollowsTheOriginUntilASettingIsItsOwn) {
    channelWith("7");
    auto* derived = static_cast<NwXYPlotter*>(NwObj::cloneAndRepair(plotter, NwObj::modeDerive));
    place(derived, "Derived");
    // A derived plotter starts with no setting of its own, the opposite of a new one.
    EXPECT_EQ(derived->flags() & NwXYPlotter::allOwn, 0u);
    ASSERT_EQ(derived->channelCount(), 1u);
    EXPECT_STREQ(derived->channel(0).formulaText(), "7");
    // Writing a setting makes it the derived plotter's own. From here on the origin's Legend no
    // longer reaches it.
    EXPECT_EQ(assign(*derived, "Legend", [](NwObjRequest& r) { r.boolean(false); }), 0u);
    assign(*plotter, "Grid", [](NwObjRequest& r) { r.boolean(false); });
    assign(*plotter, "Legend", [](NwObjRequest& r) { r.boolean(true); });
    // The new size has to reach the derived plotter's channels as well, not just its setting.
    assign(*plotter, "BuffSize", [](NwObjRequest& r) { r.integer(9); });
    EXPECT_FALSE(derived->hasFlag(NwXYPlotter::grid));
    EXPECT_FALSE(derived->hasFlag(NwXYPlotter::legend)) << "its own";
    EXPECT_EQ(derived->histSize(), 9);
    EXPECT_EQ(derived->channel(0).capacity(), 9);
    derived->NwObj::finishDelete();
}

TEST_F(NwXYPlotterTest, TheCurveIsDrawnInItsColourWhereItsSamplesLie) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveRed);
    channel.setZeroLevel(5);
    call(*plotter, "mapAt");
    // The plot 200 pixels square; the view 6000 s wide around the newest point, at 0.
    channel.append(-3000, -5);
    // The points lie at the left edge and the middle of the view. With a zero level of 5 and a
    // scale of 1 the value -5 is at the bottom and 5 at the top.
    channel.append(0, 5);
    plotter->computeView(false);
    plotter->drawCurves(true);
    const DeviceContext& plot = window().plot;
    // From (20, 220) to (120, 20): the value range -5 to 5 over the plot's height.
    EXPECT_EQ(plot.pixel(70, 120), curveRed);
    // The line rises 2 pixels for every pixel in x, so one step from (20, 220) it is at (21, 218).
    EXPECT_EQ(plot.pixel(21, 218), curveRed);
    EXPECT_NE(plot.pixel(170, 120), curveRed) << "nothing beyond the newest point";
    // Divisions are 20 pixels wide from 20 on, so 150 falls between two grid lines in both
    // directions.
    EXPECT_EQ(plot.pixel(150, 150), plotWhite);
    EXPECT_EQ(plot.pixel(20, 100), 0u) << "a grid line";
}

TEST_F(NwXYPlotterTest, EverySegmentOfACurveIsDrawnTheOldestToo) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveRed);
    channel.setZeroLevel(5);
    // Grid lines would cross the tested row at y 120, so they are switched off.
    assign(*plotter, "Grid", [](NwObjRequest& r) { r.boolean(false); });
    call(*plotter, "mapAt");
    // (20, 220) to (70, 20) to (120, 220).
    channel.append(-3000, -5);
    channel.append(-1500, 5);
    channel.append(0, -5);
    plotter->computeView(false);
    plotter->drawCurves(true);
    const DeviceContext& plot = window().plot;
    // Halfway between x 20 and 70, where the first segment is at half height.
    EXPECT_EQ(plot.pixel(45, 120), curveRed) << "the oldest segment";
    EXPECT_EQ(plot.pixel(95, 120), curveRed) << "the newest segment";
}

TEST_F(NwXYPlotterTest, AZeroLevelFarOutsideThePlotDrawsTheCurveWhereItsValuesLie) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveRed);
    // The range shown runs from -(1e12 + 5) up by ten. The zero line would lie about 2e13 pixels
    // away, far past a 32-bit coordinate, so level and value must be combined before the result
    // becomes a pixel.
    channel.setZeroLevel(1e12 + 5);
    call(*plotter, "mapAt");
    // The same line as with a zero level of 5: the values shifted by the level's offset.
    channel.append(-3000, -1e12 - 5);
    channel.append(0, -1e12 + 5);
    plotter->computeView(false);
    plotter->drawCurves(true);
    const DeviceContext& plot = window().plot;
    EXPECT_EQ(plot.pixel(70, 120), curveRed);
    EXPECT_EQ(plot.pixel(21, 218), curveRed);
}

TEST_F(NwXYPlotterTest, ACurveLeavingTheValueRangeIsCutAtItsEdgeAndADisabledOneIsNotDrawn) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveRed);
    YChannel& hidden = plotter->appendChannel(0);
    hidden.setLineColor(0x00FF00);
    hidden.setEnabled(false);
    // Without the grid, what the pixels show comes from the curves.
    assign(*plotter, "Grid", [](NwObjRequest& r) { r.boolean(false); });
    call(*plotter, "mapAt");
    for (YChannel* each : {&channel, &hidden}) {
        each->append(-3000, 0);
        each->append(0, 20);
    }
    plotter->computeView(false);
    plotter->drawCurves(true);
    const DeviceContext& plot = window().plot;
    // Values 0 to 10 are shown: the line reaches the top at x 70 and stops there.
    EXPECT_EQ(plot.pixel(45, 120), curveRed);
    // The curve is cut at the edge. If values above 10 were clamped to the top row instead, this
    // pixel would be red.
    EXPECT_NE(plot.pixel(100, 20), curveRed);
    // The hidden channel has the same points as the visible one but its own colour, so any green
    // pixel would betray it.
    for (int x = 20; x < 220; ++x)
        for (int y = 0; y < 240; ++y)
            ASSERT_NE(plot.pixel(x, y), 0x00FF00u) << x << "," << y;
}

TEST_F(NwXYPlotterTest, PointsAndScalesWithoutEndDrawNothingAndNeverStopTheDrawing) {
    YChannel& channel = plotter->appendChannel(0);
    channel.setLineColor(curveRed);
    assign(*plotter, "Scrollbar", [](NwObjRequest& r) { r.boolean(true); });
    call(*plotter, "mapAt");
    const double infinite = std::numeric_limits<double>::infinity();
    channel.append(0, 1);
    channel.append(10, std::numeric_limits<double>::quiet_NaN());
    // Neither segment has two finite ends: the first ends in NaN, and the second starts there and
    // ends at infinity. So no red pixel may appear.
    channel.append(infinite, 2);
    plotter->computeView(true);
    plotter->drawCurves(true);
    // The scroll bar is switched so that the view is worked out both with and without it from the
    // same points.
    assign(*plotter, "Scrollbar", [](NwObjRequest& r) { r.boolean(false); });
    plotter->drawCurves(false);
    // A scale of 0 makes the view zero seconds wide, which must not lead to a division by zero or
    // an endless loop over grid lines.
    assign(*plotter, "XScale", [](NwObjRequest& r) { r.real(0); });
    plotter->drawCurves(true);
    const DeviceContext& plot = window().plot;
    for (int x = 0; x < plot.width(); ++x)
        for (int y = 0; y < plot.height(); ++y)
            ASSERT_NE(plot.pixel(x, y), curveRed) << x << "," << y;
}

TEST_F(NwXYPlotterTest, ANewestPointBeyondTheViewRecentresTheViewOnIt) {
    YChannel& channel = plotter->appendChannel(0);
    call(*plotter, "mapAt");
    channel.append(0, 1);
    plotter->computeView(false);
    // With the newest point at 0, the 6000 s are laid evenly around it, from -3000 to 3000.
    EXPECT_EQ(plotter->view().viewEnd, 3000.0);
    channel.append(5000, 2);
    // Drawing moves the view by itself when the newest point has left it: 5000 - 3000 = 2000 and
    // 5000 + 3000 = 8000.
    plotter->drawCurves(false);
    EXPECT_EQ(plotter->view().viewStart, 2000.0);
    EXPECT_EQ(plotter->view().viewEnd, 8000.0);
}

TEST_F(NwXYPlotterTest, TheLegendShowsEachChannelsColourAndLabel) {
    YChannel& first = plotter->appendChannel(0);
    first.setLineColor(curveRed);
    channelWith("Plotter.aVeryLongAttributeName.XPos");
    plotter->appendChannel(0).setComment("mine");
    // With neither a comment nor a formula the label is the channel's number, counted from 1
    // although the index passed is 0.
    EXPECT_EQ(XYPlotPainter::label(plotter->channel(0), 0), u"# 1");
    // A formula used as a label is cut after 20 characters.
    EXPECT_EQ(XYPlotPainter::label(plotter->channel(1), 1), u"Plotter.aVeryLongAtt");
    EXPECT_EQ(XYPlotPainter::label(plotter->channel(2), 2), u"mine");
    call(*plotter, "mapAt");
    const DeviceContext& legend = window().legend;
    // Opening the window is enough to draw the legend. The first channel's colour field covers
    // this pixel near the top left corner.
    EXPECT_EQ(legend.pixel(6, 6), curveRed);
    // Three entries don't reach down to row 190, so the plain background shows.
    EXPECT_EQ(legend.pixel(100, 190), XYPlotPainter::legendBackground);
}

TEST_F(NwXYPlotterTest, RescaleStopsAtAChannelWhoseValuesAreAllEqual) {
    YChannel& spread = plotter->appendChannel(0);
    YChannel& flat = plotter->appendChannel(0);
    YChannel& later = plotter->appendChannel(0);
    for (YChannel* each : {&spread, &later}) {
        each->append(0, 0);
        each->append(1, 20);
    }
    flat.append(0, 4);
    flat.append(1, 4);
    // Channels are rescaled in order, and the first flat one ends the loop. The first channel
    // spans 20 and gets 20 / 10 = 2.
    call(*plotter, "anpassen");
    EXPECT_EQ(spread.yScale(), 2.0f);
    // It holds the same points as the first channel, so a scale of 1 can only mean that it was
    // left out.
    EXPECT_EQ(later.yScale(), 1.0f) << "not reached";
}

} // namespace
