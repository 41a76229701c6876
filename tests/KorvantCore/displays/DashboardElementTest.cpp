// Dashboard elements: their saved blocks, the texts, bars and lamps they show for values, and
// how elements of a derived object share their layouts with the class's.
#include "KorvantCore/displays/DashboardBar.h"
#include "KorvantCore/displays/DashboardLED.h"
#include "KorvantCore/displays/DashboardStatic.h"
#include "KorvantCore/displays/DashboardText.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/script/Interpreter.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/DrawnColours.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace drawn;

class DashboardElementTest : public ModelTest {
protected:
    // Gives the frame a real attribute v and a time attribute t, which the formulas below reach as
    // .Model.v and .Model.t.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        icon = add<FileSS>("Counter");
        attribute(frame, "v", "real");
        attribute(frame, "t", "time");
    }
    // Calls createAttr with the name first and the type second. A failed assertion here ends only
    // this helper, not the test that called it.
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    // Runs a script text and expects it to compile and to finish without failure. The result is
    // handed to the caller, so it is given back through recycle() after each run.
    static void run(const char* text) {
        Interpreter::TextRun outcome = Interpreter::runText(text, nullptr);
        EXPECT_TRUE(outcome.compiled && !outcome.failed) << text;
        TransientObject::recycle(outcome.result);
    }
    // The element bound to the text for the icon, its value read.
    template <class Kind> std::unique_ptr<Kind> bound(const char* text) {
        // Text and icon are set before connect(), because that is where the formula is bound and
        // its value read. Layout fields may still be changed afterwards through editData(), as
        // drawing and shownText() look at them when they are called.
        auto element = std::make_unique<Kind>();
        element->setTextNoFree(text);
        element->setIcon(icon);
        element->connect();
        return element;
    }
    // Returns the element's block as it would stand in a model file, so whole layouts can be
    // compared as text.
    static std::string written(const DashboardElement& element) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { element.writeTo(writer); });
    }

    FileSS* icon = nullptr;
};

TEST_F(DashboardElementTest, EveryKindWritesItsKeywordsInOrderAndReadsThemBack) {
    auto bar = std::make_unique<DashboardBar>();
    DashboardElementData& data = bar->editData();
    // Choices are written as numbers and colours in decimal: right becomes Align 2, upwards
    // becomes Vertical 2 and 0x00FF00 becomes 65280.
    data.x = 3, data.y = 250, data.align = DashboardElementData::right, data.transparent = true;
    data.color = 0x00FF00, data.length = 30, data.width = 4;
    data.direction = DashboardElementData::upwards, data.maxValue = 2.5;
    bar->setTextNoFree("v");
    EXPECT_EQ(written(*bar), "\nPos 3 250\nAlign 2\nTransparent True\nColor 65280\nValue \"v\""
                             "\nLength 30\nWidth 4\nVertical 2\nMaxVal 2.5\n");
    auto text = std::make_unique<DashboardText>();
    text->editData().places = 3, text->editData().percent = true;
    text->setTextNoFree("v * 2");
    auto led = std::make_unique<DashboardLED>();
    led->editData().diameter = 9;
    auto fixed = std::make_unique<DashboardStatic>();
    fixed->setTextNoFree("Stock");
    // Each kind is written, read into a new element of the same kind and written again. Equal
    // texts mean that every keyword it writes is also read.
    for (const DashboardElement* element :
         {static_cast<DashboardElement*>(bar.get()), static_cast<DashboardElement*>(text.get()),
          static_cast<DashboardElement*>(led.get()), static_cast<DashboardElement*>(fixed.get())}) {
        SCOPED_TRACE(DashboardElement::keywordOf(element->elementType()));
        KeywordTextFile file;
        const std::string first =
            file.write([&](ObjFileWriter& writer) { element->writeTo(writer); });
        auto read = DashboardElement::create(element->elementType());
        // The reader ends at the block's closing brace.
        file.writeText(KeywordTextFile::header("14.0.0") + first + "\n}\nNext");
        read->readFrom(file.read());
        // The reader must have consumed the closing brace and nothing after it, or the next block
        // of a model would be read wrongly.
        EXPECT_STREQ(file.reader().peekKeyword(), "Next");
        EXPECT_EQ(written(*read), first);
    }
}

TEST_F(DashboardElementTest, AnUnknownKeywordIsSkippedAndTheElementReadsOn) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("14.0.0") +
                   "\nPos 1 2\nDiameter 4\nPlaces 5\nWidth 7\n}");
    DashboardLED led;
    // A lamp takes its diameter from Width, so 7 arrives there. Diameter and Places are not
    // keywords of a lamp and are passed over together with their values.
    led.readFrom(file.read());
    EXPECT_EQ(led.data().x, 1);
    EXPECT_EQ(led.data().diameter, 7);
    EXPECT_EQ(led.data().places, 1) << "a lamp has no places";
}

struct Shown {
    const char* formula;
    std::uint8_t places;
    bool percent;
    const char16_t* text;
};

TEST_F(DashboardElementTest, AValueTextShowsTheValueByItsKind) {
    // Only the real numbers obey places and percent: the integer 7 stays 7 although 2 places and
    // percent are asked for, and truth values and strings appear as they are. With 0 places 0.5
    // gives 0 and not 1, and with 10 places 1.25 is shown without trailing zeros.
    const Shown cases[] = {
        {"0.1234", 2, true, u"12.34%"}, {"0.5", 0, false, u"0"},
        {"1.25", 10, false, u"1.25"},   {"7", 2, true, u"7"},
        {"true", 1, false, u"true"},    {"\"full\"", 1, false, u"full"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.formula);
        auto text = bound<DashboardText>(c.formula);
        text->editData().places = c.places;
        text->editData().percent = c.percent;
        EXPECT_EQ(text->shownText(), c.text);
    }
}

TEST_F(DashboardElementTest, ATimeIsRoundedToItsPlacesOrShownInTheTimeFormat) {
    // 90.6 seconds are one minute and 30.6 seconds. Rounded to whole seconds that is 91, so the
    // text must contain 31 and no fraction, while 10 places keep the 30.6. The tests look for
    // parts of the text, as the rest depends on the time format.
    run(".Model.t := 90.6");
    auto text = bound<DashboardText>(".Model.t");
    text->editData().places = 0;
    const std::u16string whole = text->shownText();
    text->editData().places = 10;
    const std::u16string exact = text->shownText();
    text->editData().places = 4;
    const std::u16string normal = text->shownText();
    EXPECT_NE(whole.find(u"31"), std::u16string::npos) << "rounded to whole seconds";
    EXPECT_EQ(whole.find(u".6"), std::u16string::npos);
    EXPECT_NE(exact.find(u"30.6"), std::u16string::npos);
    EXPECT_FALSE(normal.empty());
}

TEST_F(DashboardElementTest, AValueChangesOnlyWhenItsKindOrValueDoes) {
    run(".Model.v := 1.5");
    auto text = bound<DashboardText>(".Model.v");
    EXPECT_EQ(text->value().getNumber(), 1.5);
    // bound() has already read 1.5, so nothing is new here. updateValue() reports a change once,
    // right after v became 2.5, and the next call is quiet again.
    EXPECT_FALSE(text->updateValue());
    run(".Model.v := 2.5");
    EXPECT_TRUE(text->updateValue());
    EXPECT_FALSE(text->updateValue());
    EXPECT_EQ(text->shownText(), u"2.5");
    text->disconnect();
    // Losing the connection counts as a change too, since there is no longer a number, and the
    // placeholder takes the value's place.
    EXPECT_TRUE(text->updateValue());
    EXPECT_EQ(text->shownText(), u"(?)");
    auto broken = bound<DashboardText>("1 +* 2");
    EXPECT_EQ(broken->shownText(), u"(?)") << "a formula that does not compile";
}

TEST_F(DashboardElementTest, ANewTextOfABoundElementIsBoundAtOnce) {
    run(".Model.v := 4");
    auto text = bound<DashboardText>(".Model.v");
    // setText() on a connected element binds the new formula and reads it without a further
    // connect(). As v is real, 4 + 1 is shown as 5.0.
    text->setText(".Model.v + 1");
    EXPECT_EQ(text->shownText(), u"5.0");
}

struct Filled {
    const char* formula;
    std::uint8_t direction;
    // The first and the last pixel in red along the bar, counted from its starting edge.
    int filled;
};

TEST_F(DashboardElementTest, ABarFillsItsShareFromTheStartingEdge) {
    // The defaults are a length of 20 pixels and a maximum of 1, so the filled part is the value
    // times 20: 0.5 gives 10, and 0.26 gives 5.2, cut to 5. Values above the maximum fill the
    // whole bar; negative ones and strings fill nothing.
    const Filled cases[] = {
        {"0.5", DashboardElementData::toRight, 10},  {"0.5", DashboardElementData::toLeft, 10},
        {"0.5", DashboardElementData::upwards, 10},  {"0.5", DashboardElementData::downwards, 10},
        {"1", DashboardElementData::toRight, 20},    {"3", DashboardElementData::toRight, 20},
        {"0", DashboardElementData::toRight, 0},     {"-2", DashboardElementData::toRight, 0},
        {"\"a\"", DashboardElementData::toRight, 0}, {"0.26", DashboardElementData::toRight, 5},
    };
    for (const Filled& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " direction " + std::to_string(c.direction));
        auto bar = bound<DashboardBar>(c.formula);
        bar->editData().color = red;
        bar->editData().direction = c.direction;
        DeviceContext dc(40, 40, 0x000000);
        bar->draw(dc, {5, 5});
        // Along the bar from its starting edge, in the middle across it.
        auto along = [&](int step) -> DeviceContext::Color {
            // The bar starts at 5 and is 20 pixels long, so its far edge is 5 + 20 - 1 = 24.
            // Leftward and upward bars are counted down from there.
            switch (c.direction) {
            case DashboardElementData::toRight:
                return dc.pixel(5 + step, 6);
            case DashboardElementData::toLeft:
                return dc.pixel(24 - step, 6);
            case DashboardElementData::upwards:
                return dc.pixel(6, 24 - step);
            default:
                return dc.pixel(6, 5 + step);
            }
        };
        // The rest of an opaque bar is painted white, although the ground of the context is black.
        for (int step = 0; step < 20; ++step)
            ASSERT_EQ(along(step), step < c.filled ? red : white) << step;
        // Directions below 2 are the horizontal ones. A horizontal bar covers rows 5 and 6, so row
        // 7 is the first that must still show the ground; for vertical bars the same holds for
        // column 7.
        EXPECT_EQ(c.direction < 2 ? dc.pixel(5, 7) : dc.pixel(7, 5), 0x000000u)
            << "the bar is two pixels wide";
    }
}

TEST_F(DashboardElementTest, ATransparentBarLeavesItsGround) {
    auto bar = bound<DashboardBar>("0.5");
    bar->editData().transparent = true;
    bar->editData().color = red;
    DeviceContext dc(40, 40, 0x000000);
    bar->draw(dc, {0, 0});
    // Half of 20 pixels are filled, so pixel 2 is red, while pixel 15 lies in the empty part and
    // keeps the black ground.
    EXPECT_EQ(dc.pixel(2, 0), red);
    EXPECT_EQ(dc.pixel(15, 0), 0x000000u);
}

TEST_F(DashboardElementTest, ALampIsLitByTrueOrANumberOtherThanZero) {
    // 0.4 counts as zero and 2.5 does not. 1e12, which is beyond a 32-bit integer, leaves the lamp
    // dark, and so does a string, whatever it says.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"false", false}, {"3", true},       {"0", false},
        {"0.4", false}, {"2.5", true},    {"\"on\"", false}, {"1e12", false},
    };
    for (const auto& [formula, lit] : cases) {
        SCOPED_TRACE(formula);
        auto led = bound<DashboardLED>(formula);
        led->editData().color = red;
        led->editData().diameter = 10;
        DeviceContext dc(30, 30, white);
        led->draw(dc, {10, 10});
        // The lamp's square runs from (10, 10) over 10 pixels, so (15, 15) lies in its middle and
        // (10, 10) is the corner outside the circle.
        EXPECT_EQ(dc.pixel(15, 15), lit ? red : white);
        EXPECT_EQ(dc.pixel(10, 10), white) << "a circle leaves the corner";
    }
}

TEST_F(DashboardElementTest, AFixedTextIsDrawnWhereItsAlignmentPutsIt) {
    struct Placed {
        std::uint8_t align;
        int from;
        int to;
    };
    // The anchor is x = 50, and each range gives the columns the text may touch, the upper bound
    // excluded. Right-aligned text ends before the anchor, and centred text may reach 25 pixels to
    // either side, so "WWW" must not be wider than 50.
    for (const Placed& c :
         {Placed{DashboardElementData::left, 50, 100}, Placed{DashboardElementData::right, 0, 50},
          Placed{DashboardElementData::centre, 25, 75}}) {
        SCOPED_TRACE(c.align);
        DashboardStatic fixed;
        fixed.setText("WWW");
        fixed.editData().x = 50, fixed.editData().color = red, fixed.editData().align = c.align;
        DeviceContext dc(100, 30, white);
        dc.setFont("Tahoma", 8);
        dc.setBackgroundColor(white);
        fixed.draw(dc, {0, 5});
        // Both stay at -1 if no pixel was drawn. Columns are visited from left to right, so the
        // last one found is the rightmost.
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 30; ++y)
                if (dc.pixel(x, y) != white) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        ASSERT_GE(first, 0) << "the text is drawn";
        EXPECT_GE(first, c.from);
        EXPECT_LT(last, c.to);
    }
}

TEST_F(DashboardElementTest, AClonedElementSharesItsLayoutUntilItTakesACopy) {
    auto origin = bound<DashboardText>(".Model.v");
    auto clone = origin->cloneFor(icon);
    EXPECT_TRUE(clone->sharesDataWith(*origin));
    origin->editData().x = 7;
    EXPECT_EQ(clone->data().x, 7);
    // From here on the clone has its own layout and text. The copy must come before setText(), as
    // the origin has to keep ".Model.v", and the origin's later move to 9 leaves the clone at 7.
    clone->makeOwnCopy();
    clone->setText("v * 2");
    origin->editData().x = 9;
    EXPECT_EQ(clone->data().x, 7);
    EXPECT_EQ(origin->getText(), ".Model.v") << "the origin keeps its text";
    // Taking over gives up the clone's own copy: it shares the origin's layout again and gets its
    // text back.
    clone->takeOver(*origin, true);
    EXPECT_TRUE(clone->sharesDataWith(*origin));
    EXPECT_EQ(clone->getText(), ".Model.v");
}

TEST_F(DashboardElementTest, AnElementTakingOverANewTextBindsItWhileThePanelIsActive) {
    run(".Model.v := 2");
    auto origin = bound<DashboardText>(".Model.v + 1");
    auto derived = bound<DashboardText>(".Model.v");
    // The second argument tells whether the panel is active. With true the new formula is bound at
    // once, so v = 2 shows as 3.0. With false the element ends up unconnected, although bound()
    // had connected it before.
    derived->takeOver(*origin, true);
    EXPECT_EQ(derived->shownText(), u"3.0");
    auto idle = bound<DashboardText>(".Model.v");
    idle->takeOver(*origin, false);
    EXPECT_FALSE(idle->isConnected());
}

} // namespace
