// The digital display: its settings and members, the value it takes from its channel with the
// smallest and largest since the reset, sampling during a run, its keyword text, what derived
// displays inherit, drops of building blocks and its drawing in the three modes.
#include "KorvantCore/displays/NwDigitDpy.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;
// Red sits in the lowest byte of a colour. The drawing tests compare pixels for equality with
// these two values.
constexpr DeviceContext::Color red = 0x0000FF;

// Each test starts with an inactive display at (10, 10) that has all its default settings.
// Settings are written and read through member requests, as the method language does it, while
// values are also set directly with setCurrentValue(). Tests that sample need more: a shown window
// on the frame, the animation switches and an active display.
class NwDigitDpyTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        display = add<NwDigitDpy>("Display");
        display->setPosition(10, 10, false, true);
    }
    void TearDown() override {
        // The switches are static and would outlive the test, so they are turned off for whichever
        // test comes next.
        Palete::setAnimationSwitches(false, false);
        ModelTest::TearDown();
    }

    // The expectation only checks that the object knows the member. Whether the value was accepted
    // is told by the returned number: 0 for a taken write, a message number for a refused one.
    static std::uint32_t assign(NwObj& object, const char* member, NwObjRequest& request) {
        EXPECT_TRUE(request.assign(object)) << member;
        return request.error();
    }
    // The result lives in the request, so the caller receives the request itself and keeps it for
    // as long as it reads the result.
    static std::unique_ptr<NwObjRequest> read(NwObj& object, const char* member) {
        auto request = std::make_unique<NwObjRequest>(member);
        EXPECT_TRUE(request->call(object)) << member;
        return request;
    }
    void setInteger(const char* member, std::int32_t value) {
        NwObjRequest request(member);
        EXPECT_EQ(assign(*display, member, request.integer(value)), 0u);
    }
    void setReal(const char* member, double value) {
        NwObjRequest request(member);
        EXPECT_EQ(assign(*display, member, request.real(value)), 0u);
    }
    void setText(NwObj& object, const char* member, const char* value) {
        NwObjRequest request(member);
        EXPECT_EQ(assign(object, member, request.text(value)), 0u);
    }
    void setBoolean(const char* member, bool value) {
        NwObjRequest request(member);
        EXPECT_EQ(assign(*display, member, request.boolean(value)), 0u);
    }
    // The display painted on white, as the frame's window paints it.
    void paint(DeviceContext& dc) {
        DrawRecord record;
        record.dc = &dc;
        record.frame = frame;
        display->updateDisplay(record);
    }

    NwDigitDpy* display = nullptr;
};

TEST_F(NwDigitDpyTest, ANewDisplayOwnsEverySettingAndShowsTheFormulaZeroWhenActive) {
    // A display made from scratch has no origin to follow, so every own mark is set; a derived one
    // starts with none of them.
    EXPECT_EQ(display->flags() & NwDigitDpy::allOwn, std::uint32_t{NwDigitDpy::allOwn});
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::sampler));
    EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::active));
    EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::showing));
    EXPECT_EQ(display->mode(), NwDigitDpy::digital);
    EXPECT_EQ(display->sampleInterval(), 60.0);
    EXPECT_EQ(display->maxValue(), 10.0);
    EXPECT_EQ(display->expression(), "0");
    EXPECT_TRUE(display->icons().hasCurrent()) << "inactive, it shows its icon";
    // Activation is what switches from the icon to the value, and the refresh then evaluates the
    // default formula "0" into the text.
    display->setActive(true);
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::showing));
    display->refreshFromChannel();
    EXPECT_EQ(display->displayText(), "0");
}

TEST_F(NwDigitDpyTest, FontIsOneBasedAndAnyOtherNumberGivesTheSmallOne) {
    struct Case {
        std::int32_t written;
        std::int32_t read;
    };
    // Numbers 3 and 4 are kept, while 7, 0 and -2 all fall back to 1 without an error. Internally
    // the font counts from zero, so a written 3 is a font() of 2.
    for (const Case& c : {Case{3, 3}, Case{7, 1}, Case{0, 1}, Case{4, 4}, Case{-2, 1}}) {
        setInteger("Font", c.written);
        EXPECT_EQ(read(*display, "Font")->result().getInteger(), c.read) << c.written;
    }
}

TEST_F(NwDigitDpyTest, DisplayTypeTakesTheNamesWithoutRegardToCaseAndRefusesOthers) {
    setText(*display, "DisplayType", "bAR");
    EXPECT_EQ(display->mode(), NwDigitDpy::bar);
    // The value written as "bAR" reads back in its fixed spelling, here through the member
    // DisplayTyp, which gives the same setting.
    EXPECT_STREQ(read(*display, "DisplayTyp")->result().getString(), "Bar");
    NwObjRequest unknown("DisplayType");
    EXPECT_NE(assign(*display, "DisplayType", unknown.text("Gauge")), 0u);
    EXPECT_EQ(display->mode(), NwDigitDpy::bar) << "nothing changes";
    // BarMode and DisplayMode reach the same mode by other ways: false turns the bar back into
    // digits, and the real number 3.7 is accepted and selects the pie.
    NwObjRequest old("BarMode");
    EXPECT_EQ(assign(*display, "BarMode", old.boolean(false)), 0u);
    EXPECT_EQ(display->mode(), NwDigitDpy::digital);
    NwObjRequest real("DisplayMode");
    EXPECT_EQ(assign(*display, "DisplayMode", real.real(3.7)), 0u);
    EXPECT_EQ(display->mode(), NwDigitDpy::pie);
}

TEST_F(NwDigitDpyTest, AWrittenValueHoldsUntilTheResetReturnsTheDisplayToItsChannel) {
    setText(*display, "Path", "7");
    // Activation reads the channel at once, so 7 is the first smallest and largest value. Writing
    // 3 afterwards lowers the smallest to 3 and leaves 7 as the largest.
    display->setActive(true);
    setReal("Value", 3);
    const auto written = read(*display, "getValue");
    // The kind tells the two sources apart: the written value is a real, while the formula "7"
    // gives an integer once the reset has restored the channel.
    EXPECT_EQ(written->result().getKind(), TransientObject::kindReal);
    EXPECT_EQ(written->result().getNumber(), 3.0);
    EXPECT_EQ(read(*display, "getMinimum")->result().getNumber(), 3.0);
    EXPECT_EQ(read(*display, "getMaximum")->result().getNumber(), 7.0) << "the channel's first";
    reset();
    const auto fromChannel = read(*display, "Value");
    EXPECT_EQ(fromChannel->result().getKind(), TransientObject::kindInteger);
    EXPECT_EQ(fromChannel->result().getInteger(), 7);
}

TEST_F(NwDigitDpyTest, ANonNumberWrittenToValueIsRefusedAndChangesNothing) {
    // A known number is set first, so the refused text can be shown to have left it in place.
    setReal("Value", 2);
    NwObjRequest text("Value");
    EXPECT_EQ(assign(*display, "Value", text.text("high")), NwDigitDpy::illegalAssignmentMessage);
    EXPECT_EQ(display->currentValue(), 2.0);
}

TEST_F(NwDigitDpyTest, TheSmallestAndLargestFollowTheValuesSinceTheReset) {
    // Smallest and largest run 4/4, 1/4, 1/9, 1/9, 1/9: the repeated 9 and the 5 in between move
    // neither of them.
    for (double value : {4.0, 1.0, 9.0, 9.0, 5.0})
        display->setCurrentValue(value);
    EXPECT_EQ(display->smallestValue(), 1.0);
    EXPECT_EQ(display->largestValue(), 9.0);
    NwObjRequest resetStatistic("resetMinMax");
    ASSERT_TRUE(resetStatistic.call(*display));
    // With this flag set the next value becomes both bounds, so 6 replaces 1 and 9 although it
    // lies between them.
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::minUndefined));
    display->setCurrentValue(6);
    EXPECT_EQ(display->smallestValue(), 6.0);
    EXPECT_EQ(display->largestValue(), 6.0);
}

TEST_F(NwDigitDpyTest, TheFractionIsFullWhenTheBoundsMeetAndEmptyBelowTheLowerBound) {
    // Equal bounds leave a range of zero that cannot be divided by, so the answer depends on the
    // side: 5 reaches the bound and gives 1, 4 stays below it and gives 0.
    setReal("MinVal", 5);
    setReal("MaxVal", 5);
    EXPECT_EQ(display->fractionOf(5), 1.0);
    EXPECT_EQ(display->fractionOf(4), 0.0);
    // With bounds 5 and 15 the value 10 gives (10 - 5) / 10 = 0.5, and 30 would give 2.5 and is
    // cut to 1.
    setReal("MaxVal", 15);
    EXPECT_EQ(display->fractionOf(10), 0.5);
    EXPECT_EQ(display->fractionOf(30), 1.0);
}

TEST_F(NwDigitDpyTest, TheFractionStaysWithinTheBarForAnyValueAndBounds) {
    // The bounds are reversed here. Plain division would give (20 - 10) / (0 - 10) = -1, a
    // negative length for the bar, so the result has to be held at 0.
    setReal("MinVal", 10);
    setReal("MaxVal", 0);
    EXPECT_EQ(display->fractionOf(20), 0.0);
    setReal("MaxVal", 20);
    // Not-a-number fails every comparison, so clamping alone need not catch it; the drawing still
    // needs a usable share, and that is 0.
    EXPECT_EQ(display->fractionOf(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST_F(NwDigitDpyTest, BoundsThatAreNoNumbersAreNotRead) {
    setReal("MinVal", 2);
    setReal("MaxVal", 8);
    // The callback changes the keyword text before it is read back. "nan" is no number and "1e999"
    // is too large for a double, so both lines must be passed over when read. A failed ASSERT_NE
    // in here leaves only the lambda, not the test.
    reload([](std::string& text) {
        ASSERT_NE(replaceKeyValue(text, 0, "minVal", "nan"), std::string::npos) << text;
        ASSERT_NE(replaceKeyValue(text, 0, "maxVal", "1e999"), std::string::npos) << text;
    });
    auto* readBack = dynamic_cast<NwDigitDpy*>(frame->findChild("Display"));
    ASSERT_NE(readBack, nullptr);
    const double share = readBack->fractionOf(5);
    // Both comparisons are false for not-a-number, so this also fails if a bad bound has reached
    // the division.
    EXPECT_TRUE(share >= 0 && share <= 1) << share;
    EXPECT_TRUE(std::isfinite(read(*readBack, "MinVal")->result().numericValue()));
    EXPECT_TRUE(std::isfinite(read(*readBack, "MaxVal")->result().numericValue()));
}

TEST_F(NwDigitDpyTest, ABarIsFilledUpToTheValueInTheDisplaysColour) {
    setText(*display, "DisplayType", "Bar");
    setInteger("Color", static_cast<std::int32_t>(red));
    // Equal bounds make the bar entirely full at 5 and entirely empty at 4, so one pixel near the
    // top is enough to tell the two apart.
    setReal("MinVal", 5);
    setReal("MaxVal", 5);
    display->setActive(true);
    display->setCurrentValue(5);
    const std::optional<NwObj::Rect> rect = display->getIconRect(true);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->right - rect->left, 21);
    EXPECT_EQ(rect->bottom - rect->top, 81);
    DeviceContext full(100, 120, white);
    paint(full);
    // The bar covers 21 by 81 pixels from (10, 10), so (20, 20) lies in its middle column, ten
    // pixels below the top edge and clear of the outline.
    EXPECT_EQ(full.pixel(20, 20), red) << "a full bar reaches the top";
    display->setCurrentValue(4);
    DeviceContext empty(100, 120, white);
    paint(empty);
    EXPECT_EQ(empty.pixel(20, 20), white) << "a value below the lower bound fills nothing";
    // An empty bar still draws its frame: (10, 50) is on the left edge.
    EXPECT_EQ(empty.pixel(10, 50), red) << "the outline";
}

TEST_F(NwDigitDpyTest, APieFillsItsShareOfTheCircle) {
    setText(*display, "DisplayType", "Pie");
    setInteger("Color", static_cast<std::int32_t>(red));
    setReal("MaxVal", 10);
    display->setActive(true);
    // 2.5 out of 10 is a quarter of the circle.
    display->setCurrentValue(2.5);
    DeviceContext dc(120, 120, white);
    paint(dc);
    // A quarter from 0 degrees counter-clockwise: the upper right quarter of the square.
    EXPECT_EQ(dc.pixel(70, 30), red);
    // The lower left and upper left points stay white, which fixes the direction as well as the
    // size: a quarter drawn from another start or clockwise would not leave these and fill the
    // upper right.
    EXPECT_EQ(dc.pixel(30, 70), white);
    EXPECT_EQ(dc.pixel(30, 30), white);
}

TEST_F(NwDigitDpyTest, TheDigitalModeWritesTheCommentAndTheValueInTheColour) {
    setText(*display, "Comment", "n=");
    setInteger("Color", static_cast<std::int32_t>(red));
    setReal("Value", 42);
    display->setActive(true);
    EXPECT_EQ(display->displayText(), "n=42");
    // Three bytes hold two characters and the closing zero, so "n=42" is cut to "n=" and still
    // ends properly.
    char shortText[3];
    display->printOn2(shortText, sizeof shortText);
    EXPECT_STREQ(shortText, "n=");
    DeviceContext dc(200, 60, white);
    paint(dc);
    // The scan asks only for one pixel of the exact colour, as the shapes of the digits depend on
    // the font.
    bool painted = false;
    for (int x = 10; x < 60; ++x)
        for (int y = 10; y < 30; ++y)
            painted = painted || dc.pixel(x, y) == red;
    EXPECT_TRUE(painted);
    // In digital mode the display has no fixed width; its rectangle is as wide as the comment and
    // value measured in its font.
    const DeviceContext::Size measured = DisplayStyle::measure(display->font(), u"n=42");
    const std::optional<NwObj::Rect> rect = display->getIconRect(true);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->right - rect->left, measured.width);
}

TEST_F(NwDigitDpyTest, TheKeywordTextReadsBackAsWritten) {
    // Settings are moved away from their defaults, so a keyword that was not written or not read
    // would show up as a default after the reload.
    setText(*display, "Path", "Display.XPos");
    setText(*display, "DisplayType", "Pie");
    setText(*display, "Comment", "x ");
    setInteger("Font", 3);
    setInteger("Color", 0x123456);
    setBoolean("Transparent", true);
    setBoolean("Sampler", false);
    setReal("SmpPeriod", 5);
    display->setActive(true);
    display->setCurrentValue(2);
    const std::string first = reload();
    EXPECT_NE(first.find("NwDigitDpy {"), std::string::npos) << first;
    // The reload builds new objects, so the display is looked up by name and the fixture's pointer
    // is not used again.
    auto* readBack = dynamic_cast<NwDigitDpy*>(frame->findChild("Display"));
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->mode(), NwDigitDpy::pie);
    EXPECT_EQ(readBack->font(), 2);
    EXPECT_EQ(readBack->color(), 0x123456u);
    EXPECT_STREQ(readBack->comment(), "x ");
    EXPECT_EQ(readBack->expression(), "Display.XPos");
    EXPECT_FALSE(readBack->hasDisplayFlag(NwDigitDpy::sampler));
    EXPECT_TRUE(readBack->hasDisplayFlag(NwDigitDpy::active));
    // The statistic is saved along with the settings, not started anew by the reading.
    EXPECT_EQ(readBack->smallestValue(), 2.0);
    const std::string second = reload();
    EXPECT_EQ(second, first);
}

TEST_F(NwDigitDpyTest, OldFilesHoldAColourNumber) {
    EXPECT_EQ(DisplayStyle::colorOfIndex(0), 0x0000FFu);
    EXPECT_EQ(DisplayStyle::colorOfIndex(1), 0x00F500u);
    EXPECT_EQ(DisplayStyle::colorOfIndex(6), 0u);
    // With 8 as the first number the answer changes between 5 and 6 of the second: up to 5 a
    // colour number is stored, from 6 on it is not.
    EXPECT_TRUE(DisplayStyle::storesColorIndex(8, 5));
    EXPECT_FALSE(DisplayStyle::storesColorIndex(8, 6));
}

TEST_F(NwDigitDpyTest, ADerivedDisplayFollowsTheOriginsCommentAndKeepsItsOwnSettings) {
    setText(*display, "Comment", "first");
    auto* derived = static_cast<NwDigitDpy*>(NwObj::cloneAndRepair(display, NwObj::modeDerive));
    place(derived, "Derived");
    // A derived display starts with no own settings at all and reads everything from its origin.
    EXPECT_EQ(derived->flags() & NwDigitDpy::allOwn, 0u);
    EXPECT_STREQ(derived->comment(), "first");
    // This compares the two addresses, not the characters: the derived display holds no copy of
    // the comment.
    EXPECT_EQ(derived->comment(), display->comment()) << "the origin's very text";
    // Writing the colour makes it the derived display's own. Of the three later changes at the
    // origin, the comment and the bar mode come through and the red does not.
    NwObjRequest color("Color");
    ASSERT_TRUE(color.integer(0x00FF00).assign(*derived));
    setText(*display, "Comment", "second");
    setInteger("Color", static_cast<std::int32_t>(red));
    setText(*display, "DisplayType", "Bar");
    EXPECT_STREQ(derived->comment(), "second");
    EXPECT_EQ(derived->color(), 0x00FF00u);
    EXPECT_EQ(derived->mode(), NwDigitDpy::bar);
    // The derived display goes away while it still uses the origin's comment. The text belongs to
    // the origin, so the deletion must leave it readable there. The derived pointer is not used
    // after this.
    derived->NwObj::finishDelete();
    EXPECT_STREQ(display->comment(), "second");
}

TEST_F(NwDigitDpyTest, ADrainDroppedOnASamplerShowsItsCountInObserverMode) {
    auto* drain = add<Drain>("Drain");
    EXPECT_EQ(display->dropHint({drain}), "Displays the object");
    ASSERT_TRUE(display->takeDrop({drain}));
    EXPECT_EQ(display->expression(), "Drain.statNumIn");
    // The drop sets the path to the drain's count, switches from sampling to observing as an own
    // setting, and activates the display, so nothing else has to be set by hand.
    EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::sampler));
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::ownSampler));
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::active));
    EXPECT_FALSE(display->takeDrop({display})) << "a display is no listed class";
}

TEST_F(NwDigitDpyTest, SamplingAloneNeverKeepsARunGoing) {
    // Sampling depends on someone looking: the view is announced to the frame, marked as shown,
    // and the animation switch is turned on before the display becomes active.
    RecordingView view(*frame);
    frame->executeWindowCommand(Network::windowCreated, &view);
    view.shown = true;
    Palete::setAnimationSwitches(false, true);
    setText(*display, "Path", "EventController.SimTime");
    // The channel is the simulation time itself, sampled each second, so the largest value tells
    // when the last sample was taken.
    setReal("SmpPeriod", 1);
    display->setActive(true);
    addSourcePlaceDrain("Station", 3, 10);
    // The last part leaves the station at 130 s; the run ends within a sample of it.
    const std::vector<std::string> trace = run(100000);
    ASSERT_FALSE(trace.empty());
    // The last event is a refresh and the limit of 100000 is far off: one more sample found
    // nothing else waiting and did not schedule another, which let the run end.
    EXPECT_NE(trace.back().find("Display refresh"), std::string::npos);
    EXPECT_GE(display->largestValue(), 129.0) << "sampled while the parts came";
    EXPECT_LE(display->largestValue(), 131.0) << "and no longer";
}

TEST_F(NwDigitDpyTest, InObserverModeEachChangeOfTheAttributeReachesTheDisplay) {
    auto* data = add<NwData>("Data");
    NwObjRequest first("Value");
    // The attribute gets 4 before it is observed, so activation has to fetch the present value and
    // not wait for a change.
    ASSERT_TRUE(first.integer(4).assign(*data));
    setBoolean("Sampler", false);
    setText(*display, "Path", "Data.Value");
    display->setActive(true);
    EXPECT_EQ(display->currentValue(), 4.0);
    // Both writes happen without a run or a refresh in between. If only the final 2 arrived, the
    // largest value would be 4 and not 9.
    for (std::int32_t value : {9, 2}) {
        NwObjRequest write("Value");
        ASSERT_TRUE(write.integer(value).assign(*data));
    }
    EXPECT_EQ(display->currentValue(), 2.0);
    EXPECT_EQ(display->largestValue(), 9.0);
    EXPECT_EQ(display->smallestValue(), 2.0);
}

TEST_F(NwDigitDpyTest, ANonNumberOutsideTheDigitalModeIsReportedOnceAndTheNumberStays) {
    setText(*display, "DisplayType", "Bar");
    setText(*display, "Path", "3");
    display->setActive(true);
    EXPECT_EQ(display->currentValue(), 3.0);
    // Earlier output is dropped, so the search below sees only what the change of the path
    // reports.
    console.output.clear();
    setText(*display, "Path", "\"text\"");
    // The flag remembers that the report was made, which keeps the explicit refresh that follows
    // from repeating it at each reading.
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::notNumericReported));
    display->refreshFromChannel();
    const std::string told =
        "Expecting real or integer value in channel '\"text\"' of object 'Display'.";
    const std::size_t first = console.output.find(told);
    EXPECT_NE(first, std::string::npos) << console.output;
    EXPECT_EQ(console.output.find(told, first + 1), std::string::npos) << "once";
    EXPECT_EQ(display->currentValue(), 3.0) << "the display keeps its number";
    setText(*display, "Path", "4");
    // A number from the channel clears the flag again, so a later value that is no number is a new
    // case.
    EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::notNumericReported));
    EXPECT_EQ(display->currentValue(), 4.0);
}

TEST_F(NwDigitDpyTest, UpdateSchedulesARefreshOnlyWhileTheControllerIsInitialised) {
    NwObjRequest idle("update");
    // Without a run the call is accepted but answers false, as there is no event list in progress
    // to put the refresh on.
    ASSERT_TRUE(idle.real(5).call(*display));
    EXPECT_FALSE(idle.result().getBoolean());
    addSourcePlaceDrain("Station", 1, 10);
    bool scheduled = false;
    bool asked = false;
    // The hook is called again and again during the run; the flag makes sure that only one update
    // is asked for, at the first call that finds the controller initialised.
    const std::vector<std::string> trace = run(1000, [&] {
        if (asked || !controller->isInitialized())
            return;
        asked = true;
        NwObjRequest during("update");
        // A negative delay is not refused: the call answers true and its refresh appears in the
        // trace.
        ASSERT_TRUE(during.real(-3).call(*display));
        scheduled = during.result().getBoolean();
    });
    EXPECT_TRUE(scheduled);
    std::size_t refreshes = 0;
    for (const std::string& line : trace)
        refreshes += line.find("Display refresh") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refreshes, 2u) << "the one asked for, and one sample an interval later, when "
                                "the parts were gone";
}

TEST_F(NwDigitDpyTest, AnIntervalOfZeroSamplesOnceRatherThanAtOneInstantForEver) {
    // With an interval of zero each sample would schedule the next at the same instant, and the
    // simulation time could never advance.
    setReal("SmpPeriod", 0);
    addSourcePlaceDrain("Station", 1, 10);
    bool asked = false;
    std::size_t refreshes = 0;
    run(1000, [&] {
        // This counts the hook calls that find a refresh waiting. Above 100 it stops the
        // controller, so endless sampling ends as a failed expectation and not as a test that
        // hangs.
        if (controller->eventList().findEvent(display, NwDisplay::refreshEventType) &&
            ++refreshes > 100)
            controller->stop();
        if (asked || !controller->isInitialized())
            return;
        asked = true;
        NwObjRequest now("update");
        ASSERT_TRUE(now.real(0).call(*display));
    });
    EXPECT_LE(refreshes, 1u);
}

TEST_F(NwDigitDpyTest, ClosingTheFrameWindowStopsSampling) {
    RecordingView view(*frame);
    frame->executeWindowCommand(Network::windowCreated, &view);
    view.shown = true;
    Palete::setAnimationSwitches(false, true);
    setReal("SmpPeriod", 1);
    display->setActive(true);
    addSourcePlaceDrain("Station", 3, 10);
    bool closed = false;
    run(100000, [&] {
        // The window is closed once, at the first call at or after 5 seconds, while sampling is
        // under way.
        if (closed || controller->absoluteTime() < 5)
            return;
        view.close();
        closed = true;
        // Closing takes effect within the call: the pending mark is gone and the scheduled refresh
        // has left the event list, without waiting for the event to come due.
        EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::samplingPending));
        EXPECT_EQ(controller->eventList().findEvent(display, NwDisplay::refreshEventType), nullptr);
    });
    EXPECT_TRUE(closed);
    EXPECT_LT(display->largestValue(), 11.0) << "no sample after the window closed";
}

using Rebuilds = std::vector<AutoGraphicRecorder::Rebuild>;

TEST_F(NwDigitDpyTest, A3DDisplayIsBuiltAgainAtOnceForEachNewValueOutsideARun) {
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*display);
    // Of the three values the first 4 and the 5 are changes, which gives two requests. Each reads:
    // this object, at once, not the entire graphic.
    display->setCurrentValue(4);
    display->setCurrentValue(4);
    display->setCurrentValue(5);
    EXPECT_EQ(view.rebuilds, (Rebuilds{{shown, true, false}, {shown, true, false}}))
        << "the same value twice asks once";
    view.rebuilds.clear();
    // Writing through the member does more than setCurrentValue(): the new value asks for its own
    // rebuild, and the finished write asks for the entire graphic.
    setReal("Value", 8);
    EXPECT_EQ(view.rebuilds, (Rebuilds{{shown, true, false}, {shown, true, true}}))
        << "the value, then the display as a whole after the write";
}

TEST_F(NwDigitDpyTest, ASettingRebuildsTheEntire3DGraphicOfTheDisplayAndOfItsHeirs) {
    auto* derived = static_cast<NwDigitDpy*>(display->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*display);
    GraphObject* heirShown = view.bind(*derived);
    // The derived display has no colour of its own, so the change at the origin alters its look
    // too and both graphics are requested, once each.
    setInteger("Color", 0x0000FF);
    EXPECT_EQ(view.rebuildsOf(shown), (Rebuilds{{shown, true, true}}));
    EXPECT_EQ(view.rebuildsOf(heirShown), (Rebuilds{{heirShown, true, true}}));
    view.rebuilds.clear();
    setText(*display, "Comment", "Speed");
    // Here only the first request is checked and not the number of them, as for the colour.
    EXPECT_FALSE(view.rebuildsOf(shown).empty());
    EXPECT_TRUE(view.rebuildsOf(shown).front().entire);
}

TEST_F(NwDigitDpyTest, AValueThatIsNoNumberIsShownIn3DToo) {
    setText(*display, "Path", "3");
    display->setActive(true);
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*display);
    setText(*display, "Path", "\"text\"");
    const Rebuilds asked = view.rebuildsOf(shown);
    // Writing the path can ask for other rebuilds as well, so the test looks for the value's own
    // request among them instead of comparing the whole list.
    EXPECT_NE(
        std::find(asked.begin(), asked.end(), AutoGraphicRecorder::Rebuild{shown, true, false}),
        asked.end());
}

TEST_F(NwDigitDpyTest, TheResetShowsAShowingDisplayAnewIn3D) {
    setText(*display, "Path", "\"idle\"");
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*display);
    // The display has not been activated yet, so the reset changes nothing that its 3D graphic
    // shows.
    reset();
    EXPECT_TRUE(view.rebuildsOf(shown).empty()) << "an inactive display shows its icon";
    display->setActive(true);
    // Activation may ask for a rebuild itself; clearing here leaves only the requests of the
    // second reset.
    view.rebuilds.clear();
    reset();
    EXPECT_FALSE(view.rebuildsOf(shown).empty());
}

// The display is not bound to the recorder, so a value, a setting and the activation must all pass
// without a request.
TEST_F(NwDigitDpyTest, ADisplayWithout3DObjectAsksThe3DViewNothing) {
    AutoGraphicRecorder view;
    display->setCurrentValue(4);
    setInteger("Color", 0x00FF00);
    display->setActive(true);
    EXPECT_TRUE(view.rebuilds.empty());
}

TEST_F(NwDigitDpyTest, DuringARunThe3DDisplayIsBuiltWithTheNextRedrawUnlessTheDebuggerHoldsIt) {
    RecordingView window(*frame);
    frame->executeWindowCommand(Network::windowCreated, &window);
    window.shown = true;
    Palete::setAnimationSwitches(false, true);
    setText(*display, "Path", "EventController.SimTime");
    setReal("SmpPeriod", 10);
    display->setActive(true);
    addSourcePlaceDrain("Station", 2, 10);
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*display);
    bool held = false;
    std::size_t heldAt = 0;
    run(1000, [&] {
        // The hook waits until the controller is active, since before that a value would be shown
        // at once in any case and prove nothing about a run.
        if (held || !EventCtl::active())
            return;
        held = true;
        // The count before the write is the index of the request it will cause. It also fits the
        // filtered list below, because the display is the only bound object.
        heldAt = view.rebuilds.size();
        // Execution counts as halted only around this one write. The value -1 cannot equal a
        // sampled simulation time, so it is sure to be a change.
        Interpreter::haltExecution(Interpreter::Halt::halted);
        display->setCurrentValue(-1);
        Interpreter::haltExecution(Interpreter::Halt::none);
    });
    ASSERT_TRUE(held);
    const Rebuilds asked = view.rebuildsOf(shown);
    // At least two requests are needed from this index on: the one made while halted and one
    // sample after it. Otherwise the check below would pass on an empty range.
    ASSERT_GT(asked.size(), heldAt + 1);
    EXPECT_TRUE(asked[heldAt].now) << "the value set while the debugger holds the run";
    const auto sampled = asked.begin() + static_cast<std::ptrdiff_t>(heldAt) + 1;
    EXPECT_TRUE(std::none_of(sampled, asked.end(), [](const auto& r) { return r.now; }))
        << "the samples of the run";
}

} // namespace
