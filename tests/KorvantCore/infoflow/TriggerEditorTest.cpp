// The graph of a trigger: the scales of its value axes, the visible range and scroll bar, the
// corner text of the time axis, the string axis's table of values and the painted step line.
#include "KorvantCore/infoflow/TriggerEditor.h"

#include "KorvantBase/Date.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerXAxis.h"
#include "KorvantCore/infoflow/TriggerYAxis.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class GraphWindow final : public TriggerEditor::Window {
public:
    struct ScrollBar {
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        int position = 0;
        bool operator==(const ScrollBar&) const = default;
    };

    bool isVisible() const override { return true; }
    DeviceContext::Size clientSize() const override { return size; }
    void setScrollBar(int minimum, int maximum, int page, int position) override {
        scrollBar = {minimum, maximum, page, position};
    }
    void repaint(int, int, int, int) override { ++repaints; }

    DeviceContext::Size size{400, 300};
    ScrollBar scrollBar;
    int repaints = 0;
};

class TriggerEditorTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure()) << "texts are measured in a font";
        node = add<NwTrigger>("Trig");
    }
    void TearDown() override {
        TriggerEditor::close(trigger());
        ModelTest::TearDown();
    }

    Trigger& trigger() const { return node->trigger(); }
    TimeSequence& table() const { return *trigger().valueTable(); }

    void fillIntegers(const std::vector<std::pair<double, std::int32_t>>& rows) const {
        table().setValueType(ldtInteger);
        for (const auto& [time, number] : rows) {
            TransientObject value;
            value.setInteger(number);
            table().insertAt(time, value, false);
        }
    }
    void fillStrings(const std::vector<const char*>& texts) const {
        double time = 0;
        for (const char* text : texts) {
            TransientObject value;
            value.setString(text);
            table().insertAt(time, value, false);
            time += 10;
        }
    }
    TriggerEditor& show() { return TriggerEditor::show(trigger(), window); }

    NwTrigger* node = nullptr;
    GraphWindow window;
};

TEST_F(TriggerEditorTest, TheNumericAxesScaleThemselvesToTheGreatestAndSmallestValue) {
    struct Case {
        const char* what;
        std::uint8_t type;
        std::vector<double> values;
        double unit;
        std::int32_t top;
        std::int32_t bottom;
        int decimals;
        int width;
    };
    for (const Case& c : {
             Case{"integers -3 to 250", ldtInteger, {-3, 250}, 100, 3, -1, 0, 55},
             Case{"integers up to 10", ldtInteger, {4, 10}, 1, 10, 0, 0, 55},
             Case{"reals below one", ldtReal, {0.25, 0.1}, 0.1, 3, 0, 1, 55},
             Case{"half a minute", ldtTime, {30}, 10, 3, 0, 0, 45},
             Case{"two hours", ldtTime, {7200}, 10800, 1, 0, 0, 80},
             Case{"a month", ldtTime, {2592000}, 864000, 3, 0, 0, 100},
         }) {
        SCOPED_TRACE(c.what);
        table().deleteContents();
        table().setValueType(c.type);
        double time = 0;
        for (double number : c.values) {
            TransientObject value;
            if (c.type == ldtInteger)
                value.setInteger(static_cast<std::int32_t>(number));
            else if (c.type == ldtTime)
                value.setTime(number);
            else
                value.setNumber(TransientObject::kindReal, number);
            table().insertAt(time += 10, value, false);
        }
        const TriggerYAxis* axis = show().valueAxis();
        ASSERT_NE(axis, nullptr);
        EXPECT_NEAR(axis->unit(), c.unit, c.unit * 1e-9);
        EXPECT_EQ(axis->topStep(), c.top);
        EXPECT_EQ(axis->bottomStep(), c.bottom);
        EXPECT_EQ(axis->decimals(), c.decimals);
        EXPECT_EQ(axis->axisWidth(), c.width);
        EXPECT_EQ(show().margin(), c.width);
    }
}

TEST_F(TriggerEditorTest, AValueWrittenIntoTheTableRescalesTheOpenGraph) {
    fillIntegers({{0, 4}, {10, 10}});
    TriggerEditor& editor = show();
    ASSERT_NE(editor.valueAxis(), nullptr);
    EXPECT_EQ(editor.valueAxis()->unit(), 1);
    const int repaints = window.repaints;
    TransientObject value;
    value.setInteger(250);
    table().setCell(2, 2, value, true);
    ASSERT_NE(editor.valueAxis(), nullptr);
    EXPECT_EQ(editor.valueAxis()->unit(), 100);
    EXPECT_EQ(editor.valueAxis()->topStep(), 3);
    EXPECT_GT(window.repaints, repaints);
}

TEST_F(TriggerEditorTest, ABooleanAxisIsFiftyFiveWideAndTrueStandsAtFourFifthsOfTheHeight) {
    table().setValueType(ldtBoolean);
    const TriggerYAxis* axis = show().valueAxis();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->axisWidth(), 55);
    TransientObject on;
    on.setBoolean(true);
    TransientObject off;
    off.setBoolean(false);
    const int zero = window.size.height - TriggerEditor::timeBand;
    EXPECT_EQ(axis->valueToY(off), zero);
    EXPECT_NEAR(axis->valueToY(on), zero - 0.8 * (window.size.height - 47), 1);
    EXPECT_EQ(axis->label(0), "0");
    EXPECT_EQ(axis->label(1), "1");
}

TEST_F(TriggerEditorTest, ADateAxisStepsInDaysWhileTheyFitElseInMonths) {
    const double march = Date(1, 3, 124).inqValue();
    struct Case {
        double days;
        TrigYAxisDate::Mode mode;
        double base;
        std::int32_t top;
    };
    for (const Case& c :
         {Case{10, TrigYAxisDate::days, march, 10}, Case{100, TrigYAxisDate::months, march, 4}}) {
        SCOPED_TRACE(c.days);
        table().deleteContents();
        table().setValueType(ldtDate);
        TransientObject value;
        value.setDate(march + 3600);
        table().insertAt(0, value, false);
        value.setDate(march + c.days * 86400);
        table().insertAt(10, value, false);
        auto* axis = dynamic_cast<const TrigYAxisDate*>(show().valueAxis());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->mode(), c.mode);
        EXPECT_EQ(axis->baseDate(), c.base);
        EXPECT_EQ(axis->topStep(), c.top);
        EXPECT_EQ(axis->axisWidth(), 60);
        char first[64];
        Date(march).printOn2(first, sizeof first);
        EXPECT_EQ(axis->label(0), first);
    }
}

TEST_F(TriggerEditorTest, ATriggerOfListsHasNoValueAxisAndDrawsNothing) {
    table().setValueType(ldtList);
    TriggerEditor& editor = show();
    EXPECT_EQ(editor.valueAxis(), nullptr);
    DeviceContext dc(400, 300, 0x123456);
    editor.paint(dc, 0, 0, 400, 300);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(dc.pixel(x, y), TriggerEditor::white) << x << "," << y;
}

TEST_F(TriggerEditorTest, StringsStandInTheirByteOrderWithTheDefaultAtStepZero) {
    TransientObject empty;
    empty.setString("");
    table().setDefaultValue(empty);
    fillStrings({"b", "a", "b"});
    TriggerEditor& editor = show();
    auto* axis = dynamic_cast<const YAxisWithValueTable*>(editor.valueAxis());
    ASSERT_NE(axis, nullptr);
    ASSERT_EQ(axis->values().size(), 2u);
    EXPECT_EQ(axis->label(0), "");
    EXPECT_EQ(axis->label(1), "a");
    EXPECT_EQ(axis->label(2), "b");
    EXPECT_EQ(axis->values()[1].count, 2);
    EXPECT_EQ(axis->axisWidth(), 58) << "short labels: the least width";
    TransientObject b;
    b.setString("b");
    const int zero = window.size.height - TriggerEditor::timeBand;
    EXPECT_NEAR(axis->valueToY(b), zero - (window.size.height - 47), 1) << "the top step";
    EXPECT_EQ(axis->valueToY(empty), zero);

    editor.valueChanged(&b, nullptr);
    ASSERT_EQ(axis->values().size(), 2u);
    EXPECT_EQ(axis->values()[1].count, 1);
    editor.valueChanged(&b, nullptr);
    EXPECT_EQ(axis->values().size(), 1u) << "the last b takes its row with it";
}

TEST_F(TriggerEditorTest, TheVisibleRangeAndScrollBarFollowTheWidthAndTheScrollPosition) {
    fillIntegers({{0, 1}});
    TriggerEditor& editor = show();
    // 345 pixels right of the margin at 10 pixels a unit: 34 units and a part.
    EXPECT_EQ(editor.firstUnit(), 0);
    EXPECT_EQ(editor.lastUnit(), 35);
    EXPECT_EQ(window.scrollBar, (GraphWindow::ScrollBar{0, 32034, 34, 0}));
    editor.scroll(90);
    EXPECT_EQ(editor.firstUnit(), 90);
    EXPECT_EQ(editor.lastUnit(), 125);
    EXPECT_EQ(window.scrollBar.position, 90);
    EXPECT_EQ(editor.timeAxis().cornerText(editor), "0"
                                                    "00:01:30")
        << "seconds";

    editor.changeTimeUnit(1);
    EXPECT_EQ(trigger().timeUnit(), 1);
    EXPECT_EQ(editor.firstUnit(), 1) << "90 seconds are one whole minute";
    editor.scroll(window.scrollBar.position + 89);
    EXPECT_EQ(editor.firstUnit(), 90);
    EXPECT_EQ(editor.timeAxis().cornerText(editor), "0"
                                                    "01:30:00");
}

TEST_F(TriggerEditorTest, TheTimeAxisLabelsEveryFifthSecondAndEachFullMinute) {
    const std::unique_ptr<TriggerXAxis> axis = TriggerXAxis::make(0);
    fillIntegers({{0, 1}});
    TriggerEditor& editor = show();
    EXPECT_EQ(axis->tickAt(editor, 3).label, "");
    EXPECT_EQ(axis->tickAt(editor, 35).label, "35");
    EXPECT_FALSE(axis->tickAt(editor, 35).major);
    EXPECT_TRUE(axis->tickAt(editor, 120).major);
    EXPECT_EQ(axis->tickAt(editor, 120).label, "0:00:02:00");
    const std::unique_ptr<TriggerXAxis> days = TriggerXAxis::make(3);
    EXPECT_EQ(days->pixelsPerUnit(), 15);
    EXPECT_EQ(days->tickAt(editor, 4).label, "4");
    EXPECT_EQ(days->tickAt(editor, 5).label, "") << "odd days of a relative table: a tick only";
}

TEST_F(TriggerEditorTest, TheStepLineIsPaintedRedFromValueToValue) {
    fillIntegers({{0, 0}, {10, 200}});
    TriggerEditor& editor = show();
    ASSERT_NE(editor.valueAxis(), nullptr);
    EXPECT_EQ(editor.valueAxis()->unit(), 100);
    DeviceContext dc(400, 300, 0x123456);
    editor.paint(dc, 0, 0, 400, 300);
    TransientObject high;
    high.setInteger(200);
    const int top = editor.valueAxis()->valueToY(high);
    const int zero = 300 - TriggerEditor::timeBand;
    const int step = editor.xOfUnit(10);
    EXPECT_EQ(step, 155);
    EXPECT_EQ(dc.pixel(100, zero), TriggerEditor::red) << "0 until 10 s";
    EXPECT_EQ(dc.pixel(step, (top + zero) / 2), TriggerEditor::red) << "the rise at 10 s";
    EXPECT_EQ(dc.pixel(300, top), TriggerEditor::red) << "200 from then on";
    EXPECT_EQ(dc.pixel(300, zero - 20), TriggerEditor::white);
    EXPECT_EQ(dc.pixel(editor.margin(), 100), TriggerEditor::black) << "the value axis";

    // A window narrower than the margin shows the axes and no line.
    window.size = {40, 300};
    TriggerEditor& narrow = show();
    DeviceContext small(40, 300, 0x123456);
    narrow.paint(small, 0, 0, 40, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_NE(small.pixel(x, y), TriggerEditor::red) << x << "," << y;
}

} // namespace
