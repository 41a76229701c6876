// The crossing's dialog as the crossing fills and applies it: its drawing settings and the
// lengths of its arms and centre, own where the page says so and else its class's, and the
// cross drawn again in its frame's window.
#include "KorvantCore/blocks/CrossingPage.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pages' controls as values: what the crossing showed, and what the test typed.
class RecordingCrossingPage : public CrossingPage {
public:
    // One form for numbers, boxes, colours and positions alike: a box is held as 1 or 0, so a
    // single table of integers can be compared with all of them.
    struct Shown {
        std::int32_t value = 0;
        bool own = false;
    };

    void showLengthUnit(const char* name) override { unit = name; }
    // Lengths go into arrays of their own, by field, so they do not count among the settings whose
    // number the fill test checks.
    void showLength(int field, double metres, bool own) override {
        lengths[field] = metres;
        lengthsOwn[field] = own;
    }
    double typedLength(int field) const override { return lengths[field]; }
    bool lengthOwn(int field) const override { return lengthsOwn[field]; }

    void showNumber(NwCrossing::Setting which, std::int32_t value, bool own) override {
        settings[which] = {value, own};
    }
    // at() throws for a setting that was never shown, so a page has to be filled before it is
    // applied.
    std::int32_t typedNumber(NwCrossing::Setting which) const override {
        return settings.at(which).value;
    }
    void showBox(NwCrossing::Setting which, bool checked, bool own) override {
        settings[which] = {checked ? 1 : 0, own};
    }
    bool boxChecked(NwCrossing::Setting which) const override {
        return settings.at(which).value != 0;
    }
    // The flag arrives the other way round from the other show methods and is turned here, so that
    // own means the same in each entry of the map.
    void showColour(NwCrossing::Setting which, std::int32_t colour, bool inherited) override {
        settings[which] = {colour, !inherited};
    }
    std::int32_t chosenColour(NwCrossing::Setting which) const override {
        return settings.at(which).value;
    }
    // The position counts from 0 while the styles count from 1, so a fresh crossing's style 3 is
    // recorded as 2.
    void showMidLinePosition(int position, bool own) override {
        settings[NwCrossing::midLine] = {position, own};
    }
    int chosenMidLinePosition() const override { return settings.at(NwCrossing::midLine).value; }
    // A listed divider is its position plus one: position 1 gives the text "2". Where an extra
    // text comes along, that text is the entry shown, whatever the position.
    void showDivider(int position, const std::optional<std::string>& extra, bool own) override {
        settings[NwCrossing::animationDivider] = {position, own};
        extraDivider = extra;
        divider = extra ? *extra : std::to_string(position + 1);
    }
    std::string typedDivider() const override { return divider; }
    // Answers from the own flag, which the fill sets as well: an own setting counts as changed
    // even if untouched, an inherited one only after type().
    bool changed(NwCrossing::Setting which) const override { return settings.at(which).own; }
    void refreshActiveState() override { ++refreshes; }

    // The user's entry in a control, which marks it changed.
    void type(NwCrossing::Setting which, std::int32_t value) { settings[which] = {value, true}; }

    std::string unit;
    std::array<double, lengthFieldCount> lengths{};
    std::array<bool, lengthFieldCount> lengthsOwn{};
    // Holds just what was shown or typed, so its size tells how many settings a fill covered.
    std::map<NwCrossing::Setting, Shown> settings;
    std::optional<std::string> extraDivider;
    std::string divider;
    int refreshes = 0;
};

class CrossingDialogTest : public ModelTest {
protected:
    NwCrossing* addCrossing() { return add<NwCrossing>("Crossing"); }
    // The clone takes its settings from the given crossing until it owns them, and is placed in
    // the model before a test uses it.
    NwCrossing* derivedFrom(NwCrossing* crossing) {
        auto* derived = static_cast<NwCrossing*>(crossing->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return derived;
    }
    static CrossingCarrier& carrierOf(NwCrossing* crossing) {
        return static_cast<CrossingCarrier&>(*MatCarrier::carrierOf(crossing));
    }
    // Copies the lengths in lane order, so that one comparison covers all the lanes and a failure
    // prints the whole row.
    static std::array<double, CrossingCarrier::laneCount> lengthsOf(const CrossingCarrier& of) {
        std::array<double, CrossingCarrier::laneCount> lengths{};
        for (int i = 0; i < CrossingCarrier::laneCount; ++i)
            lengths[i] = of.lane(i).length();
        return lengths;
    }
    // Each call fills a blank page through the dialog's own event. Tests change the returned copy
    // and hand it back with dialogApply, as a user would edit between opening and applying.
    static RecordingCrossingPage filled(NwCrossing& crossing) {
        RecordingCrossingPage page;
        crossing.onDialogEvent(ObjectDialogWindows::dialogFill, page);
        return page;
    }
};

// A fresh crossing owns all it shows; one derived from it shows the same controls with the flags
// of colour and width off.
TEST_F(CrossingDialogTest, TheFilledPagesShowTheSettingsAndLengthsWithTheirOwnFlags) {
    NwCrossing* crossing = addCrossing();
    const RecordingCrossingPage page = filled(*crossing);
    EXPECT_EQ(page.unit, "m");
    for (int field = 0; field < CrossingPage::lengthFieldCount; ++field) {
        EXPECT_EQ(page.lengths[field], 2) << field;
        EXPECT_TRUE(page.lengthsOwn[field]) << field;
    }
    using S = NwCrossing;
    // Two entries are positions and not the settings themselves: midLine 2 stands for style 3, and
    // animationDivider 1 for a divider of 2.
    const std::map<NwCrossing::Setting, std::int32_t> expected = {{S::color, 0xC0C0C0},
                                                                  {S::penColor, 0},
                                                                  {S::width, 42},
                                                                  {S::penWidth, 1},
                                                                  {S::midLine, 2},
                                                                  {S::rotateMovables, 1},
                                                                  {S::transferLengthToObject, 1},
                                                                  {S::transparent, 0},
                                                                  {S::animationDivider, 1},
                                                                  {S::curveActive, 1}};
    // Asserted first, so that a setting shown beyond the expected ones is noticed too, which the
    // loop over the expected ones would miss.
    ASSERT_EQ(page.settings.size(), expected.size());
    for (const auto& [which, value] : expected) {
        EXPECT_EQ(page.settings.at(which).value, value) << which;
        EXPECT_TRUE(page.settings.at(which).own) << which;
    }
    EXPECT_FALSE(page.extraDivider) << "2 is among the listed dividers";
    EXPECT_EQ(page.refreshes, 1);

    auto* derived = derivedFrom(crossing);
    const RecordingCrossingPage inherited = filled(*derived);
    EXPECT_FALSE(inherited.settings.at(S::color).own) << "its inherit button pressed";
    EXPECT_FALSE(inherited.settings.at(S::width).own);
}

TEST_F(CrossingDialogTest, ADividerBeyondTheListStandsInAnEntryOfItsOwn) {
    NwCrossing* crossing = addCrossing();
    RecordingCrossingPage page = filled(*crossing);
    // Only the text is replaced: typedDivider() reads it, and the flag left by the fill still
    // makes changed() answer true.
    page.divider = "15";
    crossing->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    ASSERT_EQ(crossing->setting(NwCrossing::animationDivider), 15);
    const RecordingCrossingPage again = filled(*crossing);
    // Positions count from 0, so the number of listed entries is itself the position just after
    // the last of them, where the extra text stands.
    EXPECT_EQ(again.settings.at(NwCrossing::animationDivider).value, CrossingPage::listedDividers);
    EXPECT_EQ(again.extraDivider, std::optional<std::string>("15"));
}

TEST_F(CrossingDialogTest, TheAppliedLengthsSizeTheArmAndCentreLanes) {
    NwCrossing* crossing = addCrossing();
    RecordingCrossingPage page = filled(*crossing);
    // The order is right, bottom, left and top arm, then the centre. Each arm sizes two lanes, one
    // for each direction: 3 goes to lanes 0 and 14, 4 to 5 and 19, 5 to 4 and 10, 6 to 9 and 15;
    // the centre's 2.5 goes to 2, 7, 12 and 17.
    page.lengths = {3, 4, 5, 6, 2.5};
    crossing->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    // Lanes 1, 3, 6, 8, 11, 13, 16 and 18 keep their length.
    const std::array<double, CrossingCarrier::laneCount> expected = {
        3, 2, 2.5, 2, 5, 4, 2, 2.5, 2, 6, 5, 2, 2.5, 2, 3, 6, 2, 2.5, 2, 4};
    EXPECT_EQ(lengthsOf(carrierOf(crossing)), expected);
    // At 0.05 m per pixel: arms of 60, 80, 100 and 120 pixels about a centre of 50.
    EXPECT_EQ(crossing->iconSize(), (NwObj::Pair{210, 250})) << "the cross takes the new lengths";
}

// What the page's fields give for a setting, kept within what the crossing can draw.
struct TypedSetting {
    NwCrossing::Setting which;
    // In the terms of the control: for midLine a position from 0, for the divider the number
    // written as text.
    std::int32_t typed;
    // In the terms of the setting, so for midLine it is a style: position 5 typed is 6 taken.
    std::int32_t taken;
};

class CrossingDialogRangeTest : public CrossingDialogTest,
                                public ::testing::WithParamInterface<TypedSetting> {};

TEST_P(CrossingDialogRangeTest, ATypedValueIsKeptWithinItsRange) {
    NwCrossing* crossing = addCrossing();
    RecordingCrossingPage page = filled(*crossing);
    const TypedSetting& typed = GetParam();
    // The divider is read back as text, so an entry made with type() would leave the "2" of the
    // fill standing.
    if (typed.which == NwCrossing::animationDivider)
        page.divider = std::to_string(typed.typed);
    else
        page.type(typed.which, typed.typed);
    crossing->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_EQ(crossing->setting(typed.which), typed.taken);
    EXPECT_TRUE(crossing->ownsSetting(typed.which));
}

// The pen is held between -1, which draws none, and 100, and the width and the divider start at 1.
// The mid line differs: a position outside the list is not moved to the nearest style but leaves
// the fresh 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, CrossingDialogRangeTest,
    ::testing::Values(
        TypedSetting{NwCrossing::width, 0, 1}, TypedSetting{NwCrossing::width, 88, 88},
        // Wider than the field holds: the widest it holds, not what is left of
        // the number in nine bits (600 would give 88).
        TypedSetting{NwCrossing::width, 600, 511}, TypedSetting{NwCrossing::penWidth, -5, -1},
        TypedSetting{NwCrossing::penWidth, 150, 100},
        // Mid-line positions 0 to 5 are the styles 1 to 6; another keeps the style.
        TypedSetting{NwCrossing::midLine, 0, 1}, TypedSetting{NwCrossing::midLine, 5, 6},
        TypedSetting{NwCrossing::midLine, 6, 3}, TypedSetting{NwCrossing::animationDivider, 0, 1},
        TypedSetting{NwCrossing::animationDivider, 7, 7},
        TypedSetting{NwCrossing::transparent, 1, 1}, TypedSetting{NwCrossing::color, 0xFF, 0xFF}));

TEST_F(CrossingDialogTest, ADerivedCrossingOwnsWhatThePageChangedAndTakesTheRestFromItsClass) {
    NwCrossing* crossing = addCrossing();
    NwCrossing* derived = derivedFrom(crossing);
    RecordingCrossingPage page = filled(*derived);
    // type() sets the flag as well, which is what makes the setting the derived crossing's own
    // when the page is applied.
    page.type(NwCrossing::penColor, 0xFF);
    // Typed, but not marked as changed: the class's value stays.
    page.settings[NwCrossing::width].value = 60;
    // A new length with its flag off, against field 1 with its flag on: the flag alone decides
    // whether the lane gets ownLength.
    page.lengths[0] = 3;
    page.lengthsOwn[0] = false;
    page.lengths[1] = 4;
    page.lengthsOwn[1] = true;
    derived->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_TRUE(derived->ownsSetting(NwCrossing::penColor));
    EXPECT_EQ(derived->setting(NwCrossing::penColor), 0xFF);
    EXPECT_FALSE(derived->ownsSetting(NwCrossing::width));
    EXPECT_EQ(derived->setting(NwCrossing::width), 42);
    const PE_PassiveLine& right = carrierOf(derived).lane(CrossingCarrier::laneIndex(0, 0));
    const PE_PassiveLine& bottom = carrierOf(derived).lane(CrossingCarrier::laneIndex(1, 0));
    EXPECT_FALSE(right.hasLineFlag(PE_Line::ownLength)) << "its class's may come";
    EXPECT_TRUE(bottom.hasLineFlag(PE_Line::ownLength));
    EXPECT_EQ(bottom.length(), 4);

    // Applied on the class, the class's own pen colour does not reach the derived crossing's.
    RecordingCrossingPage classPage = filled(*crossing);
    // Pen colour and fill colour are changed together on the class, to set an owned setting beside
    // an inherited one: the first stays 0xFF below, the second follows.
    classPage.type(NwCrossing::penColor, 0xFF00);
    classPage.type(NwCrossing::color, 0xFF0000);
    crossing->onDialogEvent(ObjectDialogWindows::dialogApply, classPage);
    EXPECT_EQ(derived->setting(NwCrossing::penColor), 0xFF);
    EXPECT_EQ(derived->setting(NwCrossing::color), 0xFF0000) << "an inherited colour follows";
}

TEST_F(CrossingDialogTest, AnAppliedCrossingAndItsDerivedOnesWaitForTheirRepaint) {
    ASSERT_TRUE(UiApplication::ensure());
    NwCrossing* crossing = addCrossing();
    crossing->setPosition(100, 50, false, true);
    NwCrossing* derived = derivedFrom(crossing);
    derived->setPosition(300, 50, false, true);
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    // Empties what opening the window and placing the crossings left pending, so that the
    // rectangle checked below comes from the apply alone.
    Network::repaintOpenWindows();
    ASSERT_EQ(frame->windowRecord()->pendingUpdate, FrameWindowRecord::UpdateRect{});
    RecordingCrossingPage page = filled(*crossing);
    page.type(NwCrossing::penWidth, 3);
    // One rectangle of left, top, width and height covers both crossings. Each box grows by 3 + 4
    // = 7 on each side: left 100 - 7 = 93, top 50 - 7 = 43, width 427 - 93 = 334 and height 120 +
    // 14 = 134.
    crossing->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    // The boxes of 120 pixels grown by the pen of 3 and 4 for the marks on the arm ends.
    EXPECT_EQ(frame->windowRecord()->pendingUpdate,
              (FrameWindowRecord::UpdateRect{93, 43, 300 + 120 + 7 - 93, 134}));
    frame->closeDialog();
    // The recording windows live on this test's stack, so the installed pointer is taken back
    // before they go, and after the dialog has closed through them.
    FrameWindows::install(nullptr);
}

} // namespace
