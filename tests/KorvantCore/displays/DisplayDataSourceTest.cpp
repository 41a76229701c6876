// What the 3D view is told of displays and controls: a digital display's mode, shares, colours
// and value after its comment; an inactive display's name; a button's size; a check box's
// label. And the click the 3D view hands over: a button pressed and released, a check box
// toggled, a display untouched.
#include "KorvantCore/displays/DisplayDataSource.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/displays/ControlClick.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::uint32_t clickClockTicks = 0;
std::uint32_t readClickClock() {
    // Each reading is 1000 ticks later than the one before, so code that waits for the clock to
    // advance gets on without real time passing. The count runs on from test to test, so only
    // differences mean anything.
    return clickClockTicks += 1000;
}

class DisplayDataSourceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        BaseDLL::TickSource::install(readClickClock);
        display = add<NwDigitDpy>("Display");
    }
    void TearDown() override {
        // The clock is installed for the whole process, so it is taken out again here, or later
        // tests would read it as well.
        BaseDLL::TickSource::install(nullptr);
        ModelTest::TearDown();
    }
    // Changes a copy of the current settings and applies it as a whole, then activates the
    // display, since an inactive one shows only its name. The range of 0 to 10 makes a value's
    // share a tenth of it.
    void show(std::uint8_t mode, const char* comment) {
        NwDigitDpy::Settings settings = display->settings();
        settings.mode = mode;
        settings.comment = comment;
        settings.minimum = 0;
        settings.maximum = 10;
        settings.sampler = false;
        display->applySettings(settings);
        display->setActive(true);
    }
    // Falls back to the default scale when the frame's factor is zero or negative.
    double metresPerPixel() const {
        return frame->scaleFactor() > 0 ? frame->scaleFactor() : Network::defaultScaleFactor;
    }
    DisplayData filled(const NwObj* object) const {
        DisplayData record;
        // A value left in the record shows whether fill() clears what it does not set; the bar and
        // the button both expect an empty value text.
        record.valueText = u"left over";
        DisplayDataSource::fill(object, record);
        return record;
    }

    NwDigitDpy* display = nullptr;
};

TEST_F(DisplayDataSourceTest, ABarTellsTheSharesOfItsValueAndOfTheLowestAndHighestSeen) {
    show(NwDigitDpy::bar, "Level");
    // Without the reset, values from before the test could count as lowest or highest. Of 2, 8 and
    // 5 in the range of 0 to 10, the last gives the share 0.5 and the extremes give the marks 0.2
    // and 0.8.
    display->resetMinMax();
    for (const double value : {2.0, 8.0, 5.0})
        display->setCurrentValue(value);
    const DisplayData record = filled(display);
    EXPECT_EQ(record.kind, DisplayData::barGauge);
    EXPECT_DOUBLE_EQ(record.value, 0.5);
    EXPECT_DOUBLE_EQ(record.lowerMark, 0.2);
    EXPECT_DOUBLE_EQ(record.upperMark, 0.8);
    EXPECT_EQ(record.caption, u"Level");
    EXPECT_TRUE(record.valueText.empty());
    EXPECT_EQ(record.frameColour, 0xE6A000);
    EXPECT_EQ(record.textColour, display->color());
    // The display's size is kept in pixels, 20 by 80 here, and told in metres.
    EXPECT_DOUBLE_EQ(record.width, 20 * metresPerPixel());
    EXPECT_DOUBLE_EQ(record.height, 80 * metresPerPixel());
}

TEST_F(DisplayDataSourceTest, ADigitalDisplayTellsItsValueAfterItsCommentOnce) {
    show(NwDigitDpy::digital, "Speed: ");
    display->setCurrentValue(12.5);
    const DisplayData record = filled(display);
    EXPECT_EQ(record.kind, DisplayData::text);
    EXPECT_EQ(record.caption, u"Speed: ");
    EXPECT_FALSE(record.valueText.empty());
    // Caption and value together must give the display's whole text, so the comment may not be
    // repeated in the value.
    EXPECT_EQ(record.caption + record.valueText,
              BaseDLL::toUnicodeString(display->displayText().c_str()))
        << "the value is the display's text after its comment";
}

TEST_F(DisplayDataSourceTest, AVariableTellsItsLabelAsCaptionAndItsValueAsANumber) {
    auto* counter = add<NwData>("Counter");
    const DisplayData record = filled(counter);
    // The equals sign belongs to the caption, which leaves the bare number as value text.
    EXPECT_EQ(record.caption, u"Counter=");
    EXPECT_EQ(record.caption + record.valueText,
              BaseDLL::toUnicodeString(counter->displayText().c_str()));
    EXPECT_FALSE(record.valueText.empty());
    EXPECT_TRUE(record.numeric) << "an integer";
    EXPECT_EQ(record.frameColour, 0xBF2A00);
    EXPECT_EQ(record.textColour, counter->textColor());
}

TEST_F(DisplayDataSourceTest, AnInactiveDisplayTellsItsNameInAPalerColour) {
    show(NwDigitDpy::pie, "Level");
    display->setActive(false);
    const DisplayData record = filled(display);
    // Inactive, even a pie is told as plain text, with the name as its value and no caption.
    EXPECT_EQ(record.kind, DisplayData::text);
    EXPECT_EQ(record.valueText, u"Display");
    EXPECT_TRUE(record.caption.empty());
    const std::uint32_t colour = display->color();
    // The paler colour is half the original plus 128, so 0 becomes 128 and 255 stays 255. Only the
    // lowest byte is compared.
    EXPECT_EQ(record.textColour & 0xFF, (colour & 0xFF) / 2 + 128);
    // The text stands out against a white or black background.
    EXPECT_TRUE(record.backgroundColour == 0 || record.backgroundColour == 0xFFFFFF);
}

TEST_F(DisplayDataSourceTest, AButtonTellsItsSizeAndACheckBoxItsNameWithoutALabel) {
    auto* button = add<NwButton>("Start");
    // A button's size is passed on as it was set, without the scale factor that applies to a
    // display.
    button->setSize(2, 0.5, NwButton::ownAll);
    const DisplayData pressed = filled(button);
    EXPECT_DOUBLE_EQ(pressed.width, 2);
    EXPECT_DOUBLE_EQ(pressed.height, 0.5);
    EXPECT_EQ(pressed.backgroundColour, 0xE3E3E3u);
    EXPECT_TRUE(pressed.valueText.empty()) << "the record is filled anew";

    const DisplayData box = filled(add<NwCheckbox>("Box"));
    EXPECT_EQ(box.caption, u"Box");
    EXPECT_EQ(box.frameColour, 0x666666);
    EXPECT_EQ(box.backgroundColour, 0xFFFFFFu) << "white under the dark text";
    // Without an object fill() still yields a record, with an empty caption.
    EXPECT_EQ(filled(nullptr).caption, u"");
}

TEST_F(DisplayDataSourceTest, AClickPressesAndReleasesAButtonAndTogglesACheckBox) {
    add<Method>("Count")->core().setSource("print \"once\"");
    auto* button = add<NwButton>("Start");
    TransientObject control;
    // The button is given its method by name, as a string.
    control.setString("Count");
    button->setControl(control);
    EXPECT_TRUE(ControlClick::perform(button));
    // The click only queues the method's call, and runQueuedCalls() then carries it out. A single
    // line shows that pressing and releasing together call it once.
    EXPECT_EQ(runQueuedCalls(), Lines{"once@0"});
    EXPECT_FALSE(button->isPressed());

    auto* box = add<NwCheckbox>("Box");
    // A new check box is unchecked, so one click leaves it checked.
    EXPECT_TRUE(ControlClick::perform(box));
    EXPECT_TRUE(box->isChecked());

    EXPECT_FALSE(ControlClick::perform(display)) << "a display takes no click";
    EXPECT_FALSE(ControlClick::perform(nullptr));
}

} // namespace
