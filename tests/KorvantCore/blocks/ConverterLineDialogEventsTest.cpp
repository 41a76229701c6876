// What a converter's element shows on its station's dialog page, what it takes back, what it
// refuses, and what a derived converter takes from its origin for the boxes it does not own.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ConverterLinePage.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/events/DistributedTime.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/RecordingElementDialogPage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LineBox = ConverterLinePage::Box;

using RecordingConverterLinePage = RecordingElementDialogPage<ConverterLinePageBox>;

// Drives a converter's element through its dialog events against a recording page instead of a
// real dialog. A fill writes the element's settings to the page, a test then types values straight
// into the page's maps, and an apply hands them back to the element and rewrites the page with
// what holds afterwards. The fixture's converter and page are shared by the steps of one test, so
// a fill comes before the first typing. A derived converter gets a second page of its own.
class ConverterLineDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        converter = add<NwConverter>("Converter");
    }
    // The cast is unchecked: the node must already have a carrier whose element is a
    // PE_ConverterLine.
    static PE_ConverterLine& elementOf(NwConverter* node) {
        return static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(node)->getElement());
    }
    PE_ConverterLine& element() const { return elementOf(converter); }
    // Reaches the fixture's converter with the fixture's page; events for a derived converter go
    // to its element directly.
    void event(int code) { element().onDialogEvent(code, page); }

    NwConverter* converter = nullptr;
    RecordingConverterLinePage page;
};

TEST_F(ConverterLineDialogEventsTest, TheApplyTakesTheTypedValuesAndThePageShowsThem) {
    event(PE_ConverterLine::dialogFill);
    EXPECT_DOUBLE_EQ(page.value(LineBox::length), element().cvLength());
    EXPECT_DOUBLE_EQ(page.value(LineBox::relPointL), 0.5);
    page.values[LineBox::speed] = -1;
    page.values[LineBox::length] = 1.5;
    page.values[LineBox::width] = 1.2;
    page.values[LineBox::relPointL] = 0.3;
    page.values[LineBox::relPointW] = 0.7;
    page.time.setConstant(4);
    page.stop = true;
    event(PE_ConverterLine::dialogApply);
    EXPECT_TRUE(std::isinf(element().configuredSpeed())) << "-1 stands for an infinite speed";
    EXPECT_DOUBLE_EQ(element().cvLength(), 1.5);
    EXPECT_DOUBLE_EQ(converter->width(), 1.2);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.3);
    EXPECT_DOUBLE_EQ(element().relPointW(), 0.7);
    EXPECT_DOUBLE_EQ(element().changingTime().getValue(), 4);
    // The typed constant belongs to this converter, not to an origin; the derived case below
    // depends on that difference.
    EXPECT_TRUE(element().changingTime().ownsGenerator());
    EXPECT_DOUBLE_EQ(page.value(LineBox::speed), -1) << "the page shows what was taken";
    EXPECT_TRUE(page.stop);
}

// A refused value leaves the converter as it was; so does a converting point while a unit is
// on the converter.
TEST_F(ConverterLineDialogEventsTest, RefusedValuesLeaveTheConverterAsItWas) {
    event(PE_ConverterLine::dialogFill);
    const double length = element().cvLength();
    const double width = converter->width();
    // Five values out of range at once, so one accepted by mistake shows up in its own check.
    // Speed -3 is refused although -1 is a valid entry, meaning infinite.
    page.values[LineBox::length] = -1;
    page.values[LineBox::width] = -2;
    page.values[LineBox::relPointL] = 1.2;
    page.values[LineBox::relPointW] = -0.1;
    page.values[LineBox::speed] = -3;
    event(PE_ConverterLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().cvLength(), length);
    EXPECT_DOUBLE_EQ(converter->width(), width);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.5);
    EXPECT_DOUBLE_EQ(element().relPointW(), 0.5);
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 1);
    // The page drops the refused 1.2 and shows the value still in force.
    EXPECT_DOUBLE_EQ(page.value(LineBox::relPointL), 0.5);

    auto* source = add<NwSource>("Source");
    source->path().assignObject(part);
    // With a single unit the converter is certain to be empty again later; a second one could
    // block the last apply.
    source->setNumber(1);
    connect(source, converter);
    connect(converter, add<Drain>("Drain"));
    reset();
    // At 1 m/s the unit is still on the 1 m converter after half a second. This relies on the
    // refused speed having left 1 in force.
    runOn(0.5);
    ASSERT_EQ(element().unitCount(), 1);
    page.values[LineBox::relPointL] = 0.3;
    event(PE_ConverterLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.5) << "a unit is on the converter";
    runOn(5);
    ASSERT_EQ(element().unitCount(), 0);
    // Typed again because a refused apply puts the old 0.5 back on the page.
    page.values[LineBox::relPointL] = 0.3;
    event(PE_ConverterLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.3);
}

TEST_F(ConverterLineDialogEventsTest, ATypedSpeedIsCheckedBeforeItIsApplied) {
    event(PE_ConverterLine::dialogFill);
    struct Case {
        double typed;
        double shown;
        int cleared;
    };
    // -2 is refused and the box returns to the configured 1; 0, 3 and -1 stay as typed, and 0
    // alone clears the energy boxes.
    for (const Case c : {Case{-2, 1, 0}, Case{0, 0, 1}, Case{3, 3, 0}, Case{-1, -1, 0}}) {
        SCOPED_TRACE(c.typed);
        // The count adds up over events, so it restarts for each case.
        page.energyCleared = 0;
        page.values[LineBox::speed] = c.typed;
        event(PE_ConverterLine::speedTyped);
        EXPECT_DOUBLE_EQ(page.value(LineBox::speed), c.shown);
        EXPECT_EQ(page.energyCleared, c.cleared);
    }
    // The check works on the page; the element's speed changes with an apply.
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 1) << "typing alone changes nothing";
}

// Boxes whose own state is clear take the origin's values; the converting time is then shared
// with the origin and follows its changes.
TEST_F(ConverterLineDialogEventsTest, ADerivedConverterTakesTheOriginsValuesForInheritedBoxes) {
    event(PE_ConverterLine::dialogFill);
    // Values unlike the defaults, so that an inherited 0.25 or 1.25 cannot be mistaken for a fresh
    // converter's own.
    page.values[LineBox::relPointW] = 0.25;
    page.values[LineBox::length] = 1.25;
    page.time.setConstant(2);
    event(PE_ConverterLine::dialogApply);

    auto* derived = new NwConverter(converter, NwObj::modeDerive);
    place(derived, "Derived");
    PE_ConverterLine& line = elementOf(derived);
    RecordingConverterLinePage shown;
    line.onDialogEvent(PE_ConverterLine::dialogFill, shown);
    EXPECT_FALSE(shown.own(LineBox::relPointW));
    EXPECT_FALSE(shown.timeIsOwn);
    shown.owns[LineBox::relPointW] = true;
    shown.values[LineBox::relPointW] = 0.75;
    // The 3 typed below must be ignored: with the own state clear, the apply takes the origin's
    // 1.25.
    shown.owns[LineBox::length] = false;
    shown.values[LineBox::length] = 3;
    shown.timeIsOwn = true;
    shown.time.setConstant(7);
    line.onDialogEvent(PE_ConverterLine::dialogApply, shown);
    EXPECT_DOUBLE_EQ(line.relPointW(), 0.75);
    EXPECT_DOUBLE_EQ(line.cvLength(), 1.25) << "inherited";
    EXPECT_TRUE(line.changingTime().ownsGenerator());
    // The origin moves from 2 to 6 while the derived converter owns its time, which therefore
    // stays 7.
    page.time.setConstant(6);
    event(PE_ConverterLine::dialogApply);
    EXPECT_DOUBLE_EQ(line.changingTime().getValue(), 7) << "its own time stays";

    // Giving up ownership brings back the origin's 0.25, whatever number the box still holds.
    shown.owns[LineBox::relPointW] = false;
    shown.timeIsOwn = false;
    line.onDialogEvent(PE_ConverterLine::dialogApply, shown);
    EXPECT_DOUBLE_EQ(line.relPointW(), 0.25);
    // Compares the generators themselves: an equal copy would pass a value check but would not
    // follow the origin later.
    EXPECT_EQ(line.changingTime().getGenerator(), element().changingTime().getGenerator());
    // No apply on the derived converter follows; it reads 9 through the shared generator.
    page.time.setConstant(9);
    event(PE_ConverterLine::dialogApply);
    EXPECT_DOUBLE_EQ(line.changingTime().getValue(), 9) << "the shared time follows the origin";
}

} // namespace
