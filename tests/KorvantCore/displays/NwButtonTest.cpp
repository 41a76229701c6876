// The button: a click in the frame's window calls its control with the press state, its members
// and their own marks, the keyword text with the older pixel sizes, what derived buttons
// inherit, and its face painted into a picture.
#include "KorvantCore/displays/NwButton.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PointerEventRouter.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Printed lines end with the simulation time.
using Lines = std::vector<std::string>;

// Each reading of the clock lies a second after the last: a press never waits to be seen.
std::uint32_t clockTicks = 0;
std::uint32_t readClock() {
    return clockTicks += 1000;
}

class NwButtonTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        BaseDLL::TickSource::install(readClock);
        button = add<NwButton>("Start");
        button->setPosition(100, 100, false, true);
    }
    void TearDown() override {
        if (frame && frame->windowRecord())
            frame->closeDialog();
        FrameWindows::install(nullptr);
        BaseDLL::TickSource::install(nullptr);
        ModelTest::TearDown();
    }
    void setControl(NwButton& target, const char* path) {
        TransientObject text;
        text.setString(path);
        target.setControl(text);
    }
    // Press and release of the left button in the frame's open window, at the point.
    void clickInWindow(std::int32_t x, std::int32_t y) {
        const FrameWindowRecord* window = frame->windowRecord();
        ASSERT_TRUE(window);
        for (const std::uint32_t message :
             {WindowMessage::leftButtonDown, WindowMessage::leftButtonUp}) {
            ObjCommand record;
            record.kind = ObjCommand::input;
            record.window = window->view;
            record.message = message;
            record.wParam = message == WindowMessage::leftButtonDown
                                ? std::uint64_t{WindowMessage::leftButtonFlag}
                                : 0;
            record.x = x;
            record.y = y;
            PointerEventRouter::route(record, *frame);
        }
    }
    void openWindow() {
        FrameWindows::install(&windows);
        ASSERT_TRUE(frame->openDialog(false));
    }
    static std::unique_ptr<NwObjRequest> read(NwObj& object, const char* member) {
        auto request = std::make_unique<NwObjRequest>(member);
        EXPECT_TRUE(request->call(object)) << member;
        return request;
    }

    RecordingWindows windows;
    NwButton* button = nullptr;
};

TEST_F(NwButtonTest, AClickInTheWindowCallsTheControlWithThePressStateOrOnceWithoutParameters) {
    struct Case {
        const char* source;
        Lines printed;
    };
    const Case cases[] = {
        {"print \"clicked\"", Lines{"clicked@0"}},
        {"param down: boolean\nprint down", Lines{"true@0", "false@0"}},
    };
    add<Method>("OnClick");
    openWindow();
    setControl(*button, "OnClick");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        static_cast<Method*>(frame->findChild("OnClick"))->core().setSource(c.source);
        clickInWindow(110, 105);
        EXPECT_EQ(runQueuedCalls(), c.printed);
        EXPECT_FALSE(button->isPressed());
    }
    clickInWindow(300, 300);
    EXPECT_TRUE(runQueuedCalls().empty()) << "a click beside the button calls nothing";
}

TEST_F(NwButtonTest, TheFacadesClickAndAControlNamingNoMethod) {
    add<Method>("Count")->core().setSource("print \"once\"");
    setControl(*button, "Count");
    ObjCommand click;
    click.kind = ObjCommand::doubleClick;
    button->executeCommand(click);
    EXPECT_EQ(runQueuedCalls(), Lines{"once@0"});
    setControl(*button, "Missing");
    button->executeCommand(click);
    EXPECT_TRUE(runQueuedCalls().empty());
    EXPECT_FALSE(button->isPressed()) << "the button goes on after the message";
}

TEST_F(NwButtonTest, TheHitRectangleIsTheFaceAtTheFramesScale) {
    // 4 m by 1 m at 0.05 m a pixel: 80 by 20 pixels, and one more each way.
    const NwObj::Rect rect = button->getIconRect(true).value();
    EXPECT_EQ(rect.right - rect.left, 81);
    EXPECT_EQ(rect.bottom - rect.top, 21);
    EXPECT_EQ(button->hitTest(180, 120), button);
    EXPECT_EQ(button->hitTest(181, 120), nullptr);
    EXPECT_EQ(button->hitTest(99, 100), nullptr);
}

TEST_F(NwButtonTest, TheOutdatedPixelSizesAnswerTheWidthsMarkAndMakeBothSizesOwn) {
    auto* derived = static_cast<NwButton*>(button->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownMarks(), 0);
    NwObjRequest write("Height");
    ASSERT_TRUE(write.integer(40).assign(*derived));
    EXPECT_EQ(derived->height(), 2.0);
    EXPECT_EQ(derived->ownMarks(), NwButton::ownWidth | NwButton::ownHeight);
    EXPECT_EQ(read(*derived, "Width")->result().getInteger(), 80);
    EXPECT_EQ(read(*derived, "Höhe")->result().getInteger(), 40);
}

TEST_F(NwButtonTest, ADerivedButtonFollowsWhatItDoesNotSetItself) {
    auto* derived = static_cast<NwButton*>(button->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    NwObjRequest own("ObjectWidth");
    ASSERT_TRUE(own.real(6.0).assign(*derived));
    NwObjRequest width("ObjectWidth");
    ASSERT_TRUE(width.real(3.0).assign(*button));
    NwObjRequest height("ObjectHeight");
    ASSERT_TRUE(height.real(2.5).assign(*button));
    NwObjRequest icon("UseIcon");
    ASSERT_TRUE(icon.boolean(true).assign(*button));
    setControl(*button, "OnClick");
    button->propagateToDerivatives();
    EXPECT_EQ(derived->width(), 6.0);
    EXPECT_EQ(derived->height(), 2.5);
    EXPECT_TRUE(derived->usesIcon());
    EXPECT_EQ(derived->control().getPath().value_or(""), "OnClick");
    EXPECT_EQ(read(*derived, "ObjectHeight")->ownership(), 0);
    EXPECT_EQ(read(*derived, "ObjectWidth")->ownership(), 1);
}

TEST_F(NwButtonTest, TheKeywordTextKeepsOwnSettingsAndReadsThePixelSizesOfOlderFiles) {
    auto* derived = static_cast<NwButton*>(button->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    NwObjRequest icon("UseIcon");
    ASSERT_TRUE(icon.boolean(true).assign(*derived));
    setControl(*button, "OnClick");
    NwObjRequest width("ObjectWidth");
    ASSERT_TRUE(width.real(5.5).assign(*button));
    const std::string first = reload();
    EXPECT_NE(first.find("NwButton {"), std::string::npos);
    EXPECT_NE(first.find("m_width 5.5"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    button = dynamic_cast<NwButton*>(frame->findChild("Start"));
    derived = dynamic_cast<NwButton*>(frame->findChild("Derived"));
    ASSERT_TRUE(button && derived);
    EXPECT_EQ(derived->ownMarks(), NwButton::ownUseIcon);
    EXPECT_EQ(derived->width(), 5.5);
    EXPECT_EQ(derived->control().getPath().value_or(""), "OnClick");

    reload([](std::string& text) {
        const std::size_t at = text.find("m_width 5.5");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 11, "buttonWidth 80");
    });
    button = dynamic_cast<NwButton*>(frame->findChild("Start"));
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->width(), 4.0) << "80 pixels at 0.05 m a pixel";
}

TEST_F(NwButtonTest, TheFaceIsDrawnPressedDarkerWithTheLabelOnIt) {
    button->setLabel(u"Go", 1);
    auto paint = [&](DeviceContext& dc) {
        DrawRecord record;
        record.dc = &dc;
        record.frame = frame;
        button->updateDisplay(record);
    };
    DeviceContext released(300, 200, 0xFFFFFF);
    paint(released);
    EXPECT_EQ(released.pixel(99, 105), 0xFFFFFFu) << "nothing left of the face";
    EXPECT_EQ(released.pixel(100, 110), 0x808080u) << "the side line";
    std::int32_t labelPixels = 0;
    for (int x = 101; x < 179; ++x)
        for (int y = 101; y < 119; ++y)
            if (released.pixel(x, y) < 0x404040u)
                ++labelPixels;
    EXPECT_GT(labelPixels, 0) << "the label is drawn on the face";
    button->setPressed(true, true);
    DeviceContext pressed(300, 200, 0xFFFFFF);
    paint(pressed);
    EXPECT_LT(pressed.pixel(110, 102) & 0xFF, released.pixel(110, 102) & 0xFF)
        << "a pressed face is darker at the top";
}

TEST_F(NwButtonTest, TheStateIconFollowsThePressWhenTheButtonShowsItsIcon) {
    NwObjRequest icon("UseIcon");
    ASSERT_TRUE(icon.boolean(true).assign(*button));
    for (const char* name : {"Start", "Start_down"}) {
        IconTable::Icon made;
        made.name.assign(name);
        button->addIcon(made);
    }
    ASSERT_TRUE(button->setIconByName("Start"));
    DeviceContext dc(300, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    button->setPressed(true, true);
    button->updateDisplay(record);
    EXPECT_STREQ(button->icons().currentIcon().name.getText(), "Start_down");
    button->setPressed(false, true);
    button->updateDisplay(record);
    EXPECT_STREQ(button->icons().currentIcon().name.getText(), "Start");
}

TEST_F(NwButtonTest, TheCaptionAndTheSizeOfAButtonIn3DAreBuiltAgainWhenTheyChange) {
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*button);
    button->setLabel(u"Go", 1);
    button->setLabel(u"Go", 1);
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}))
        << "once per change";
    view.rebuilds.clear();
    NwObjRequest width("ObjectWidth");
    ASSERT_TRUE(width.real(button->width() + 1.5).assign(*button));
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}));
    view.rebuilds.clear();
    NwObjRequest same("ObjectWidth");
    ASSERT_TRUE(same.real(button->width()).assign(*button));
    EXPECT_TRUE(view.rebuilds.empty()) << "the same width";
}

TEST_F(NwButtonTest, OnlyAButtonOfItsOwnClassShowsItsLabelInTheGraphicIn3D) {
    auto* list = add<NwDropDownList>("Choice");
    EXPECT_TRUE(button->labelInAutoGraphic());
    EXPECT_FALSE(list->labelInAutoGraphic()) << "a list shows its choice";
}

TEST_F(NwButtonTest, ADerivedButtonIn3DIsBuiltAgainWhenTheSizeItFollowsChanges) {
    auto* derived = static_cast<NwButton*>(button->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*derived);
    NwObjRequest width("ObjectWidth");
    ASSERT_TRUE(width.real(3.0).assign(*button));
    button->propagateToDerivatives();
    ASSERT_EQ(view.rebuildsOf(shown).size(), 1u);
    view.rebuilds.clear();
    button->propagateToDerivatives();
    EXPECT_TRUE(view.rebuilds.empty()) << "nothing changed";
}

} // namespace
