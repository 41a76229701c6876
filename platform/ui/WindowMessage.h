// Input of a window as the core takes it: a message number with its two parameters, in the
// numbers and layouts the core's input handling is written for. Mouse messages carry the point
// in the low and high 16 bits of `lParam` and the held buttons and keys as flags in `wParam`;
// the wheel adds its turn in the high 16 bits of `wParam`; key messages carry a virtual-key code
// and character messages a UTF-16 unit in `wParam`.
#pragma once

#include <cstdint>

struct WindowMessage {
    enum Number : std::uint32_t {
        // The window goes; its view's new size (width, height as a point).
        destroy = 2,
        size = 5,
        // The desktop's colours changed.
        systemColourChange = 21,
        keyDown = 256,
        keyUp = 257,
        character = 258,
        mouseMove = 512,
        leftButtonDown = 513,
        leftButtonUp = 514,
        leftButtonDoubleClick = 515,
        rightButtonDown = 516,
        rightButtonUp = 517,
        rightButtonDoubleClick = 518,
        middleButtonDown = 519,
        middleButtonUp = 520,
        middleButtonDoubleClick = 521,
        mouseWheel = 522,
    };
    // Held buttons and keys of mouse messages.
    enum MouseFlag : std::uint32_t {
        leftButtonFlag = 0x0001,
        rightButtonFlag = 0x0002,
        shiftFlag = 0x0004,
        controlFlag = 0x0008,
        middleButtonFlag = 0x0010,
    };
    // Alt held, in `lParam` of key and character messages.
    static constexpr std::int64_t altKeyFlag = 0x20000000;
    // Virtual-key codes; letters and digits are their upper-case ASCII codes.
    enum VirtualKey : std::uint32_t {
        backKey = 0x08,
        tabKey = 0x09,
        returnKey = 0x0D,
        shiftKey = 0x10,
        controlKey = 0x11,
        altKey = 0x12,
        escapeKey = 0x1B,
        spaceKey = 0x20,
        pageUpKey = 0x21,
        pageDownKey = 0x22,
        endKey = 0x23,
        homeKey = 0x24,
        leftKey = 0x25,
        upKey = 0x26,
        rightKey = 0x27,
        downKey = 0x28,
        insertKey = 0x2D,
        deleteKey = 0x2E,
        addKey = 0x6B,
        subtractKey = 0x6D,
        f1Key = 0x70,
        f12Key = 0x7B,
    };
    // One notch of the wheel.
    static constexpr int wheelDelta = 120;

    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;

    static std::int64_t pointParam(int x, int y) {
        return static_cast<std::int64_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 |
                                         (static_cast<std::uint32_t>(x) & 0xFFFF));
    }
    std::int16_t x() const { return static_cast<std::int16_t>(lParam & 0xFFFF); }
    std::int16_t y() const { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }
    std::uint32_t flags() const { return static_cast<std::uint32_t>(wParam & 0xFFFF); }
    // Of key and character messages.
    bool shiftHeldWithKey() const { return (lParam & shiftFlag) != 0; }
    bool controlHeldWithKey() const { return (lParam & controlFlag) != 0; }
    bool altHeldWithKey() const { return (lParam & altKeyFlag) != 0; }
    std::int16_t wheelTurn() const { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF); }

    bool operator==(const WindowMessage&) const = default;
};
