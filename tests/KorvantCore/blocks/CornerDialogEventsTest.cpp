// What a corner shows on its station's dialog page, what it takes back, what it refuses, and
// what a derived corner takes from its origin for the boxes it does not own.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/CornerDialogPage.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/events/DistributedTime.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/RecordingElementDialogPage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CornerBox = CornerDialogPage::Box;

using RecordingCornerPage = RecordingElementDialogPage<CornerPageBox>;

// Each test drives a corner's element through its dialog events, with a recording page standing in
// for the real dialog. A fill copies the corner's values into the page, the test then overwrites
// boxes, and an apply hands the whole page back to the element. The checks read both ends: the
// element for what was taken, the page for what is shown afterwards. The page keeps its boxes
// between events, so a fill has to come before the first apply, and a box not retyped is sent
// again with its last value.
class CornerDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        corner = add<NwCorner>("Corner");
    }
    // The cast is unchecked, so the node must be a corner whose carrier holds a PE_CornerLine.
    // Taking the node as an argument lets the same lookup serve a derived corner.
    static PE_CornerLine& elementOf(NwCorner* node) {
        return static_cast<PE_CornerLine&>(*MatCarrier::carrierOf(node)->getElement());
    }
    PE_CornerLine& element() const { return elementOf(corner); }
    // Reaches only the fixture's corner with the fixture's page; a second corner needs its own
    // page and a direct call to onDialogEvent.
    void event(int code) { element().onDialogEvent(code, page); }

    NwCorner* corner = nullptr;
    RecordingCornerPage page;
};

TEST_F(CornerDialogEventsTest, TheApplyTakesTheTypedValuesAndThePageShowsThem) {
    event(PE_CornerLine::dialogFill);
    EXPECT_DOUBLE_EQ(page.value(CornerBox::entryLength), element().entryLength());
    EXPECT_DOUBLE_EQ(page.time.getValue(), element().changingTime().getValue());
    // The typed values differ from one another, so a value taken from the wrong box would show up.
    page.values[CornerBox::entrySpeed] = 2;
    page.values[CornerBox::exitSpeed] = -1;
    page.values[CornerBox::entryLength] = 3;
    page.values[CornerBox::exitLength] = 4;
    page.values[CornerBox::width] = 1.5;
    page.time.setConstant(5);
    page.stop = true;
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 2);
    EXPECT_TRUE(std::isinf(element().exitSpeed())) << "-1 stands for an infinite speed";
    EXPECT_DOUBLE_EQ(element().entryLength(), 3);
    EXPECT_DOUBLE_EQ(element().exitLength(), 4);
    EXPECT_DOUBLE_EQ(corner->width(), 1.5);
    EXPECT_DOUBLE_EQ(element().changingTime().getValue(), 5);
    EXPECT_TRUE(element().changingTime().ownsGenerator());
    // Both generators give 5, so only comparing the pointers tells a copy from a shared one.
    EXPECT_NE(element().changingTime().getGenerator(), page.time.getGenerator())
        << "the corner keeps a copy of its own";
    EXPECT_DOUBLE_EQ(page.value(CornerBox::exitSpeed), -1) << "the page shows what was taken";
    EXPECT_TRUE(page.stop);
    // An entry speed of 0 is a valid value, unlike a negative one, and the next apply sends it
    // again together with the new exit speed.
    page.values[CornerBox::entrySpeed] = 0;
    event(PE_CornerLine::dialogApply);
    page.values[CornerBox::exitSpeed] = 3;
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 0);
    EXPECT_DOUBLE_EQ(element().exitSpeed(), 3);
}

// A refused value leaves the corner as it was; a typed negative speed shows the corner's speed
// again, a speed typed to or from 0 clears the energy page's states.
TEST_F(CornerDialogEventsTest, RefusedValuesLeaveTheCornerAsItWas) {
    event(PE_CornerLine::dialogFill);
    // The lengths and width are read before the bad values go in, so the checks don't depend on a
    // corner's defaults.
    const double entry = element().entryLength();
    const double exit = element().exitLength();
    const double width = corner->width();
    page.values[CornerBox::entryLength] = -1;
    page.values[CornerBox::exitLength] = -0.5;
    page.values[CornerBox::width] = -2;
    page.values[CornerBox::entrySpeed] = -3;
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().entryLength(), entry);
    EXPECT_DOUBLE_EQ(element().exitLength(), exit);
    EXPECT_DOUBLE_EQ(corner->width(), width);
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 1);

    struct Case {
        int code;
        CornerBox box;
        double typed;
        double shown;
        int cleared;
    };
    // Against a speed of 1, typing -2 or -0.5 brings 1 back into the box. Typing 0 stays and
    // clears the energy states once, while 4 clears nothing. The exit speed's -1 is accepted
    // although negative, because it means infinite.
    for (const Case c : {Case{PE_CornerLine::entrySpeedTyped, CornerBox::entrySpeed, -2, 1, 0},
                         Case{PE_CornerLine::exitSpeedTyped, CornerBox::exitSpeed, -0.5, 1, 0},
                         Case{PE_CornerLine::entrySpeedTyped, CornerBox::entrySpeed, 0, 0, 1},
                         Case{PE_CornerLine::exitSpeedTyped, CornerBox::exitSpeed, 4, 4, 0},
                         Case{PE_CornerLine::exitSpeedTyped, CornerBox::exitSpeed, -1, -1, 0}}) {
        SCOPED_TRACE(c.typed);
        // The page is shared by all cases, so the count starts again at 0 for each.
        page.energyCleared = 0;
        page.values[c.box] = c.typed;
        event(c.code);
        EXPECT_DOUBLE_EQ(page.value(c.box), c.shown);
        EXPECT_EQ(page.energyCleared, c.cleared);
    }
    EXPECT_DOUBLE_EQ(element().exitSpeed(), 1) << "typing alone changes nothing";
}

// A unit standing at the corner point keeps the entry part from being shortened below it.
TEST_F(CornerDialogEventsTest, TheEntryLengthIsNotShortenedBelowTheUnitOnTheCorner) {
    auto* source = add<NwSource>("Source");
    source->path().assignObject(part);
    source->setNumber(1);
    connect(source, corner);
    connect(corner, add<Drain>("Drain"));
    // The unit reaches the corner point at about 2, so with a changing time of 100 it is still
    // standing there when the run stops at 3.
    element().changingTime().setConstant(100);
    reset();
    runOn(3);
    // Without a unit on the corner there would be nothing to hold the entry length, and the checks
    // below would prove nothing.
    ASSERT_EQ(element().unitCount(), 1);
    event(PE_CornerLine::dialogFill);
    const double entry = element().entryLength();
    page.values[CornerBox::entryLength] = 0.5;
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().entryLength(), entry);
    EXPECT_DOUBLE_EQ(page.value(CornerBox::entryLength), entry);
    // Lengthening is still accepted with the unit in place; only the cut to 0.5 is held back.
    page.values[CornerBox::entryLength] = entry + 1;
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(element().entryLength(), entry + 1);
}

// Boxes whose own state is clear take the origin's values; the changing time is then shared
// with the origin, and follows the origin's changes only while it is.
TEST_F(CornerDialogEventsTest, ADerivedCornerTakesTheOriginsValuesForInheritedBoxes) {
    event(PE_CornerLine::dialogFill);
    page.values[CornerBox::exitLength] = 2.5;
    page.values[CornerBox::exitSpeed] = 0.5;
    page.time.setConstant(4);
    event(PE_CornerLine::dialogApply);

    auto* derived = new NwCorner(corner, NwObj::modeDerive);
    place(derived, "Derived");
    PE_CornerLine& line = elementOf(derived);
    RecordingCornerPage shown;
    line.onDialogEvent(PE_CornerLine::dialogFill, shown);
    EXPECT_FALSE(shown.own(CornerBox::exitLength));
    EXPECT_FALSE(shown.timeIsOwn);
    shown.owns[CornerBox::exitLength] = true;
    shown.values[CornerBox::exitLength] = 3.5;
    // The 9 typed into a box that is not owned must be ignored: the line ends up with the origin's
    // 0.5.
    shown.owns[CornerBox::exitSpeed] = false;
    shown.values[CornerBox::exitSpeed] = 9;
    shown.timeIsOwn = true;
    shown.time.setConstant(7);
    line.onDialogEvent(PE_CornerLine::dialogApply, shown);
    EXPECT_DOUBLE_EQ(line.exitLength(), 3.5);
    EXPECT_DOUBLE_EQ(line.exitSpeed(), 0.5) << "inherited";
    EXPECT_DOUBLE_EQ(line.changingTime().getValue(), 7);
    EXPECT_TRUE(line.changingTime().ownsGenerator());

    // The origin changes from 4 to 6 while the derived corner owns its time of 7, so the change
    // must not reach it.
    page.time.setConstant(6);
    event(PE_CornerLine::dialogApply);
    EXPECT_DOUBLE_EQ(line.changingTime().getValue(), 7) << "its own time stays";

    // Giving up ownership outweighs what the boxes still hold: 3.5 gives way to the origin's 2.5,
    // and the time of 7 to the origin's generator.
    shown.owns[CornerBox::exitLength] = false;
    shown.timeIsOwn = false;
    line.onDialogEvent(PE_CornerLine::dialogApply, shown);
    EXPECT_DOUBLE_EQ(line.exitLength(), 2.5);
    EXPECT_FALSE(line.changingTime().ownsGenerator());
    EXPECT_EQ(line.changingTime().getGenerator(), element().changingTime().getGenerator());
    page.time.setConstant(8);
    event(PE_CornerLine::dialogApply);
    // The origin's generator is fetched afresh after its apply, so this holds whether the apply
    // changed that generator or replaced it.
    EXPECT_EQ(line.changingTime().getGenerator(), element().changingTime().getGenerator());
    EXPECT_DOUBLE_EQ(line.changingTime().getValue(), 8) << "the shared time follows the origin";
}

} // namespace
