/*
 * Checks the defaults of an input event and the values that a small derived class fills in through
 * the setters of its base.
 */
#include "platform/jt/JtInputEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A translated event as a window-system library makes one.
class PointerEvent : public JtInputEvent {
public:
    PointerEvent(int x, int y, int width, int height) : JtInputEvent(3) {
        setKind(JT_EVENT_MOTION);
        setPosition(x, y, width, height);
        setModifiers(JT_MOD_SHIFT | JT_MOD_BUTTON2);
    }
};

TEST(JtInputEventTest, ABareEventHasNoKindCodeOrPosition) {
    // The constructor argument is the source. The rest keeps its defaults, and the fraction is 0
    // although no window size was given.
    const JtInputEvent event(9);
    EXPECT_EQ(event.source(), 9);
    EXPECT_EQ(event.kind(), JtInputEvent::JT_EVENT_NONE);
    EXPECT_EQ(event.code(), 0);
    EXPECT_EQ(event.modifiers(), 0u);
    EXPECT_EQ(event.normalizedX(), 0.0f);
}

TEST(JtInputEventTest, ThePositionIsAlsoAFractionOfTheWindow) {
    const PointerEvent event(30, 45, 120, 90);
    EXPECT_EQ(event.x(), 30);
    EXPECT_EQ(event.y(), 45);
    // 30 of 120 is 0.25, and 45 of 90 is 0.5.
    EXPECT_FLOAT_EQ(event.normalizedX(), 0.25f);
    EXPECT_FLOAT_EQ(event.normalizedY(), 0.5f);
    EXPECT_EQ(event.modifiers(), 0x21u);
    // Copies keep everything.
    const JtInputEvent copy = event;
    // The copy has the base type, which loses nothing because the derived class adds no fields.
    EXPECT_EQ(copy.kind(), JtInputEvent::JT_EVENT_MOTION);
    EXPECT_EQ(copy.source(), 3);
    // An empty window gives no fraction a number can hold.
    EXPECT_TRUE(std::isinf(PointerEvent(1, 1, 0, 0).normalizedX()));
}

} // namespace
