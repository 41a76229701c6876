// The toolkit's input event: what kind of input happened, which key or button, where in the
// window (in pixels and as a fraction of the window's size) and which modifiers were held. The
// window-system libraries translate their own events into it.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>

class JT_API JtInputEvent {
public:
    enum JtEventKind : std::int32_t {
        JT_EVENT_NONE = 0,
        JT_EVENT_KEY_PRESSED = 1,
        JT_EVENT_KEY_RELEASED = 2,
        JT_EVENT_BUTTON_PRESSED = 3,
        JT_EVENT_BUTTON_RELEASED = 4,
        JT_EVENT_MOTION = 5,
        JT_EVENT_WHEEL = 8,
    };
    // Modifier flags; a button event also carries the bit of its button.
    enum JtModifier : std::uint32_t {
        JT_MOD_SHIFT = 0x1,
        JT_MOD_CAPS_LOCK = 0x2,
        JT_MOD_CTRL = 0x4,
        JT_MOD_ALT = 0x8,
        JT_MOD_BUTTON1 = 0x10,
        JT_MOD_BUTTON2 = 0x20,
        JT_MOD_BUTTON3 = 0x40,
    };

    // The source names the device or view the event came from; the toolkit passes it on.
    explicit JtInputEvent(std::int32_t source = 0) : source_(source) {}
    virtual ~JtInputEvent() = default;
    JtInputEvent(const JtInputEvent&) = default;
    JtInputEvent& operator=(const JtInputEvent&) = default;

    std::int32_t source() const { return source_; }
    JtEventKind kind() const { return kind_; }
    // A key event's toolkit key code, a button event's button 1 to 3; 0 for none.
    std::int32_t code() const { return code_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    float normalizedX() const { return normalizedX_; }
    float normalizedY() const { return normalizedY_; }
    std::uint32_t modifiers() const { return modifiers_; }

protected:
    void setKind(JtEventKind kind) { kind_ = kind; }
    void setCode(std::int32_t code) { code_ = code; }
    // The fraction is taken as floats, without a guard against an empty window.
    void setPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        x_ = x;
        y_ = y;
        normalizedX_ = static_cast<float>(x) / static_cast<float>(width);
        normalizedY_ = static_cast<float>(y) / static_cast<float>(height);
    }
    void setModifiers(std::uint32_t modifiers) { modifiers_ = modifiers; }

private:
    std::int32_t source_;
    JtEventKind kind_ = JT_EVENT_NONE;
    std::int32_t code_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    float normalizedX_ = 0.0f;
    float normalizedY_ = 0.0f;
    std::uint32_t modifiers_ = 0;
};
