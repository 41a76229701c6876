/*
 * Hands Qt mouse, wheel and key events to QtWindowMessages::of and compares the messages it gives
 * with the expected numbers and two parameters. One event can become one message, two, or none.
 * The last test goes the other way and reads point, wheel turn and flags back out of a message.
 */
#include "platform/ui/QtWindowMessages.h"

#include "platform/ui/UiApplication.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The event's unique_ptr makes a case movable only, so the table is filled by push_back; an
// initializer list would have to copy.
struct Case {
    const char* what;
    std::unique_ptr<QEvent> event;
    std::vector<WindowMessage> expected;
};

// `held` is the set of buttons down after the event, as Qt reports it: a press includes its own
// button, a release no longer does.
std::unique_ptr<QEvent> mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return std::make_unique<QMouseEvent>(type, QPointF(12, 34), QPointF(12, 34), button, held,
                                         modifiers);
}

TEST(QtWindowMessages, InputBecomesMessagesWithTheirNumbersAndParameters) {
    ASSERT_TRUE(UiApplication::ensure());
    const std::int64_t at = WindowMessage::pointParam(12, 34);
    std::vector<Case> cases;
    cases.push_back({"left press",
                     mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton),
                     {{513, WindowMessage::leftButtonFlag, at}}});
    cases.push_back(
        {"left release", mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {}), {{514, 0, at}}});
    cases.push_back(
        {"left double click with Shift",
         mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier),
         {{515, WindowMessage::leftButtonFlag | WindowMessage::shiftFlag, at}}});
    cases.push_back(
        {"right press with Ctrl",
         mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ControlModifier),
         {{516, WindowMessage::rightButtonFlag | WindowMessage::controlFlag, at}}});
    cases.push_back({"middle double click",
                     mouse(QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton),
                     {{521, WindowMessage::middleButtonFlag, at}}});
    // A move has no button of its own in Qt, so the flag must come from the buttons held.
    cases.push_back({"move with the left button",
                     mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton),
                     {{512, WindowMessage::leftButtonFlag, at}}});
    // The turn sits in the upper 16 bits: -120 is 65536 - 120 = 65416, or 0xFF88, and the lower
    // half stays 0 with no button or modifier held.
    cases.push_back(
        {"wheel turned back",
         std::make_unique<QWheelEvent>(QPointF(12, 34), QPointF(12, 34), QPoint(), QPoint(0, -120),
                                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false),
         {{522, 0xFF880000u, at}}});
    // A key with text gives two messages, first the key and then the character. The key is 0x41,
    // the capital A, though the character typed is a small one.
    cases.push_back({"letter key",
                     std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"),
                     {{256, 0x41, 0}, {258, u'a', 0}}});
    cases.push_back({"arrow key released",
                     std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier),
                     {{257, WindowMessage::leftKey, 0}}});
    // For keys the modifiers travel in the last parameter, where mouse messages carry the point.
    cases.push_back(
        {"arrow key with Ctrl and Shift",
         std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Right,
                                     Qt::ControlModifier | Qt::ShiftModifier),
         {{256, WindowMessage::rightKey, WindowMessage::controlFlag | WindowMessage::shiftFlag}}});
    // Alt marks both messages of the key, and their numbers stay 256 and 258.
    cases.push_back(
        {"letter typed with Alt",
         std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_M, Qt::AltModifier, "m"),
         {{256, 0x4D, WindowMessage::altKeyFlag}, {258, u'm', WindowMessage::altKeyFlag}}});
    // F5 has no text, so no character message follows.
    cases.push_back({"function key",
                     std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier),
                     {{256, 0x74, 0}}});
    cases.push_back({"no input", std::make_unique<QEvent>(QEvent::Show), {}});
    for (const Case& c : cases) {
        const QtWindowMessages::Messages messages = QtWindowMessages::of(*c.event);
        // Copied into a vector so that it can be compared with the expected list, in order and in
        // length.
        std::vector<WindowMessage> got(messages.begin(), messages.end());
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Both the negative x and the wheel turn must keep their sign: 0xFF88 read as a signed 16-bit
// number is -120. The Shift flag in the lower half must not disturb the turn, nor the turn the
// flags.
TEST(QtWindowMessages, MessagesGiveBackTheirPointAndWheelTurn) {
    WindowMessage message{WindowMessage::mouseWheel, 0xFF880000u | WindowMessage::shiftFlag,
                          WindowMessage::pointParam(-3, 700)};
    EXPECT_EQ(message.x(), -3);
    EXPECT_EQ(message.y(), 700);
    EXPECT_EQ(message.wheelTurn(), -120);
    EXPECT_EQ(message.flags(), WindowMessage::shiftFlag);
}

} // namespace
