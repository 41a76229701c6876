/*
 * Checks how X events become the toolkit's input events. The key table is tested directly with key
 * symbols. The other tests build a raw event, send it through an Xvfb server to a window of their
 * own and translate what comes back. That window is 100 by 200, so the expected fractions are the
 * position divided by those sizes.
 */
#include "Fenstrel/window/JtX11InputEvent.h"

#include "Fenstrel/window/JtSimpleGLWindow.h"
#include "platform/gl/GlDisplay.h"
#include "tests/platform/gl/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <optional>

namespace {

// Needs no server, since the table maps key symbols alone. The cases check both ends of each run:
// a is 168 and z is 168 + 25 = 193, F1 is 4 and F24 is 4 + 23 = 27. Upper and lower case share a
// code, and an unknown key gives 0.
TEST(JtX11InputEventKeys, TheKeyTableGivesTheToolkitCodes) {
    struct Case {
        unsigned long keySym;
        std::int32_t code;
    };
    const Case cases[] = {
        {XK_a, 168},
        {XK_A, 168},
        {XK_z, 193},
        {XK_0, 119},
        {XK_9, 128},
        {XK_KP_0, 93},
        {XK_KP_9, 102},
        {XK_KP_Multiply, 87},
        {XK_KP_Divide, 92},
        {XK_F1, 4},
        {XK_F24, 27},
        {XK_Shift_L, 28},
        {XK_Shift_R, 29},
        {XK_Control_L, 30},
        {XK_Control_R, 31},
        {XK_Alt_L, 36},
        {XK_Alt_R, 37},
        {XK_Return, 202},
        {XK_space, 103},
        {XK_Escape, 206},
        {XK_Delete, 207},
        {XK_Prior, 48},
        {XK_Next, 50},
        {XK_Scroll_Lock, 204},
        {XK_Num_Lock, 65},
        {XK_Caps_Lock, 32},
        {XK_Print, 54},
        {XK_Cancel, 61},
        // Keys the toolkit does not know.
        {XK_Super_L, 0},
        {XK_Menu, 0},
        {XK_exclam, 0},
        {XK_F25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keySym);
        EXPECT_EQ(JtX11InputEvent::toolkitKeyCode(c.keySym), c.code);
    }
}

// Events sent to a window of the test's own server come back through the event queue.
class JtX11InputEventTest : public ::testing::Test {
protected:
    // The window is made here rather than with the fixture because it needs the open connection.
    // The mask selects input events only, since roundTrip takes whatever event comes next in the
    // queue.
    void SetUp() override {
        if (!server_.started())
            GTEST_SKIP() << "Xvfb could not be started";
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
        window_.emplace(display_);
        ASSERT_TRUE(window_->CreateSimpleWindow(0, 0, 100, 200, "input", true));
        XSelectInput(display_, window_->hWnd().window,
                     KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask);
        XSync(display_, False);
    }
    // The window's destructor uses the connection, so the window goes first. After a skip there is
    // none and the reset does nothing.
    void TearDown() override {
        window_.reset();
        if (display_) {
            GlDisplay::terminateX11(display_);
            XCloseDisplay(display_);
        }
    }

    // Sends the event to the window and translates what arrives.
    JtX11InputEvent roundTrip(XEvent sent) {
        // These two fields lie at the same place in each event structure used here, so they can be
        // set without knowing the event's type.
        sent.xany.display = display_;
        sent.xany.window = window_->hWnd().window;
        // With an empty event mask the server delivers to the client that created the window,
        // which is this one.
        XSendEvent(display_, window_->hWnd().window, False, NoEventMask, &sent);
        XEvent received{};
        // Flushes the request and waits for an event. The type check that follows catches a stray
        // event taken in place of the sent one.
        XNextEvent(display_, &received);
        EXPECT_EQ(received.type, sent.type);
        // The sizes are those of the window made in SetUp, and 7 is an arbitrary source that must
        // come out unchanged.
        return JtX11InputEvent(received, 100, 200, 7);
    }
    // The event carries a key code of the server's keyboard map, not the symbol, so the
    // translation has to look the symbol up again. The position gives 10 / 100 and 20 / 200, both
    // 0.1.
    XEvent key(int type, KeySym keySym, unsigned int state) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.keycode = XKeysymToKeycode(display_, keySym);
        event.xkey.x = 10;
        event.xkey.y = 20;
        event.xkey.state = state;
        event.xkey.same_screen = True;
        return event;
    }
    static XEvent button(int type, unsigned int number, unsigned int state) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.button = number;
        event.xbutton.x = 5;
        event.xbutton.y = 5;
        event.xbutton.state = state;
        event.xbutton.same_screen = True;
        return event;
    }

    XvfbServer server_;
    Display* display_ = nullptr;
    // Optional so that it can be made after the connection opens and destroyed before it closes.
    std::optional<JtSimpleGLWindow> window_;
};

TEST_F(JtX11InputEventTest, AKeyPressedHasItsCodePositionAndFraction) {
    const JtX11InputEvent event = roundTrip(key(KeyPress, XK_a, 0));
    EXPECT_EQ(event.kind(), JtInputEvent::JT_EVENT_KEY_PRESSED);
    EXPECT_EQ(event.code(), 168);
    EXPECT_EQ(event.x(), 10);
    EXPECT_EQ(event.y(), 20);
    EXPECT_FLOAT_EQ(event.normalizedX(), 0.1f);
    EXPECT_FLOAT_EQ(event.normalizedY(), 0.1f);
    EXPECT_EQ(event.modifiers(), 0u);
    EXPECT_EQ(event.source(), 7);
}

// Shift counts 1 and Caps Lock 2, together 3.
TEST_F(JtX11InputEventTest, AKeyReleasedWithCapsLockOnAndShiftHeld) {
    const JtX11InputEvent event = roundTrip(key(KeyRelease, XK_a, ShiftMask | LockMask));
    EXPECT_EQ(event.kind(), JtInputEvent::JT_EVENT_KEY_RELEASED);
    EXPECT_EQ(event.modifiers(), 3u);
}

// The event is sent at 10, 20 with Control held, yet both are dropped with the unknown key. Only
// the kind survives.
TEST_F(JtX11InputEventTest, AnUnknownKeyHasNoCodePositionOrModifiers) {
    const JtX11InputEvent event = roundTrip(key(KeyPress, XK_Super_L, ControlMask));
    EXPECT_EQ(event.kind(), JtInputEvent::JT_EVENT_KEY_PRESSED);
    EXPECT_EQ(event.code(), 0);
    EXPECT_EQ(event.x(), 0);
    EXPECT_EQ(event.modifiers(), 0u);
}

// The button's own bit is added from its number, since the state sent does not contain it: Button1
// with state 0 gives 16. Button2 with Control gives 32 + 4 = 36, and Button3 with Mod1 gives 64 +
// 8.
TEST_F(JtX11InputEventTest, ButtonsCarryTheirNumberAndTheirModifierBit) {
    struct Case {
        int type;
        unsigned int number;
        unsigned int state;
        JtInputEvent::JtEventKind kind;
        std::uint32_t modifiers;
    };
    const Case cases[] = {
        {ButtonRelease, Button2, ControlMask, JtInputEvent::JT_EVENT_BUTTON_RELEASED, 36},
        {ButtonPress, Button1, 0, JtInputEvent::JT_EVENT_BUTTON_PRESSED, 16},
        {ButtonPress, Button3, Mod1Mask, JtInputEvent::JT_EVENT_BUTTON_PRESSED, 8 | 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const JtX11InputEvent event = roundTrip(button(c.type, c.number, c.state));
        EXPECT_EQ(event.kind(), c.kind);
        EXPECT_EQ(event.code(), static_cast<std::int32_t>(c.number));
        EXPECT_EQ(event.modifiers(), c.modifiers);
        EXPECT_EQ(event.x(), 5);
        // The height is 200, so 5 / 200 = 0.025.
        EXPECT_FLOAT_EQ(event.normalizedY(), 0.025f);
    }
}

// X reports a wheel step as a press and a release of button 4 or 5. Only the press becomes a wheel
// event. The release gives no event, so a step is not counted twice.
TEST_F(JtX11InputEventTest, TheWheelIsOneEventAStepWithoutACode) {
    const JtX11InputEvent step = roundTrip(button(ButtonPress, Button4, ShiftMask));
    EXPECT_EQ(step.kind(), JtInputEvent::JT_EVENT_WHEEL);
    EXPECT_EQ(step.code(), 0);
    EXPECT_EQ(step.modifiers(), 1u);
    const JtX11InputEvent stepEnd = roundTrip(button(ButtonRelease, Button5, 0));
    EXPECT_EQ(stepEnd.kind(), JtInputEvent::JT_EVENT_NONE);
}

// The position is the middle of the window: 50 / 100 and 100 / 200.
TEST_F(JtX11InputEventTest, MotionHasItsPositionAndModifiers) {
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.x = 50;
    motion.xmotion.y = 100;
    motion.xmotion.state = ControlMask;
    motion.xmotion.same_screen = True;
    const JtX11InputEvent event = roundTrip(motion);
    EXPECT_EQ(event.kind(), JtInputEvent::JT_EVENT_MOTION);
    EXPECT_FLOAT_EQ(event.normalizedX(), 0.5f);
    EXPECT_FLOAT_EQ(event.normalizedY(), 0.5f);
    EXPECT_EQ(event.modifiers(), 4u);
}

} // namespace
