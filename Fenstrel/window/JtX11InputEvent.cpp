/*
 * Translates one X11 event into the toolkit's input event. The constructor branches on the event
 * type and fills in kind, code, position and modifiers through the setters inherited from
 * JtInputEvent, taking key codes and modifier flags from the tables here. An event without a
 * translation returns early and keeps what the base constructor gave it.
 */
#include "Fenstrel/window/JtX11InputEvent.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <iterator>

namespace {

// Key symbols first to last map to the toolkit codes from `code` on.
struct KeyRange {
    KeySym first;
    KeySym last;
    std::int32_t code;
};

// Each row relies on its key symbols being consecutive, as the toolkit codes are counted up along
// with them. Capital and small letters both start at 168, so the case of a letter does not change
// its code. The ranges do not overlap, so the order of the rows does not matter.
constexpr KeyRange keyTable[] = {
    {XK_Cancel, XK_Cancel, 61},
    {XK_BackSpace, XK_BackSpace, 198},
    {XK_Tab, XK_Tab, 199},
    {XK_Clear, XK_Clear, 201},
    {XK_Return, XK_Return, 202},
    {XK_Pause, XK_Pause, 203},
    {XK_Caps_Lock, XK_Caps_Lock, 32},
    {XK_Escape, XK_Escape, 206},
    {XK_space, XK_space, 103},
    {XK_Prior, XK_Prior, 48},
    {XK_Next, XK_Next, 50},
    {XK_End, XK_End, 51},
    {XK_Home, XK_Home, 42},
    {XK_Left, XK_Left, 43},
    {XK_Up, XK_Up, 44},
    {XK_Right, XK_Right, 45},
    {XK_Down, XK_Down, 46},
    {XK_Select, XK_Select, 53},
    {XK_Execute, XK_Execute, 55},
    {XK_Print, XK_Print, 54},
    {XK_Insert, XK_Insert, 56},
    {XK_Delete, XK_Delete, 207},
    {XK_Help, XK_Help, 62},
    {XK_0, XK_9, 119},
    {XK_A, XK_Z, 168},
    {XK_a, XK_z, 168},
    {XK_KP_0, XK_KP_9, 93},
    {XK_KP_Multiply, XK_KP_Multiply, 87},
    {XK_KP_Add, XK_KP_Add, 88},
    {XK_KP_Separator, XK_KP_Separator, 89},
    {XK_KP_Subtract, XK_KP_Subtract, 90},
    {XK_KP_Decimal, XK_KP_Decimal, 91},
    {XK_KP_Divide, XK_KP_Divide, 92},
    {XK_F1, XK_F24, 4},
    {XK_Num_Lock, XK_Num_Lock, 65},
    {XK_Scroll_Lock, XK_Scroll_Lock, 204},
    {XK_Shift_L, XK_Shift_L, 28},
    {XK_Shift_R, XK_Shift_R, 29},
    {XK_Control_L, XK_Control_L, 30},
    {XK_Control_R, XK_Control_R, 31},
    {XK_Alt_L, XK_Alt_L, 36},
    {XK_Alt_R, XK_Alt_R, 37},
};

struct ModifierBit {
    unsigned int mask;
    std::uint32_t flag;
};

constexpr ModifierBit modifierTable[] = {
    {ShiftMask, JtInputEvent::JT_MOD_SHIFT},
    {LockMask, JtInputEvent::JT_MOD_CAPS_LOCK},
    {ControlMask, JtInputEvent::JT_MOD_CTRL},
    {Mod1Mask, JtInputEvent::JT_MOD_ALT},
};

// Indexed by the X11 button number less Button1, so the order must follow the button numbers.
constexpr std::uint32_t buttonFlags[] = {JtInputEvent::JT_MOD_BUTTON1, JtInputEvent::JT_MOD_BUTTON2,
                                         JtInputEvent::JT_MOD_BUTTON3};

// X11's buttons 4 to 7 are the wheel's steps.
constexpr unsigned int firstWheelButton = Button4;
// Xlib names buttons only up to Button5, hence the bare number.
constexpr unsigned int lastWheelButton = 7;

// Collects the flags of all held modifiers: Shift with Control gives both. State bits without a
// row, such as Mod2Mask or the button masks, are dropped.
std::uint32_t modifierFlags(unsigned int state) {
    std::uint32_t flags = 0;
    for (const ModifierBit& bit : modifierTable)
        if (state & bit.mask)
            flags |= bit.flag;
    return flags;
}

} // namespace

// Answers 0 for a symbol outside the table; no row yields 0, so callers can take it as unknown.
std::int32_t JtX11InputEvent::toolkitKeyCode(unsigned long keySym) {
    const auto row =
        std::find_if(std::begin(keyTable), std::end(keyTable), [keySym](const KeyRange& range) {
            return keySym >= range.first && keySym <= range.last;
        });
    if (row == std::end(keyTable))
        return 0;
    // The offset within the range is added to the row's first code: XK_F3 lies 2 past XK_F1 and
    // gives 4 + 2 = 6, and both XK_c and XK_C give 168 + 2 = 170.
    return row->code + static_cast<std::int32_t>(keySym - row->first);
}

JtX11InputEvent::JtX11InputEvent(const XEvent& event, int width, int height, std::int32_t source)
    : JtInputEvent(source) {
    switch (event.type) {
    case KeyPress:
    case KeyRelease: {
        setKind(event.type == KeyPress ? JT_EVENT_KEY_PRESSED : JT_EVENT_KEY_RELEASED);
        // A copy, because XLookupKeysym wants a non-const event. Index 0 asks for the key's
        // unshifted symbol, so holding Shift does not turn a digit key into its punctuation sign.
        XKeyEvent key = event.xkey;
        const std::int32_t code = toolkitKeyCode(XLookupKeysym(&key, 0));
        setCode(code);
        // An unknown key has neither position nor modifiers.
        if (code != 0) {
            setPosition(key.x, key.y, width, height);
            setModifiers(modifierFlags(key.state));
        }
        return;
    }
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& button = event.xbutton;
        if (button.button >= firstWheelButton && button.button <= lastWheelButton) {
            // One wheel step is a press and a release; the press is the step.
            if (event.type == ButtonRelease)
                return;
            setKind(JT_EVENT_WHEEL);
            setPosition(button.x, button.y, width, height);
            setModifiers(modifierFlags(button.state));
            return;
        }
        // Drops the buttons beyond the wheel's and keeps the index into buttonFlags below within 0
        // to 2.
        if (button.button < Button1 || button.button > Button3)
            return;
        setKind(event.type == ButtonPress ? JT_EVENT_BUTTON_PRESSED : JT_EVENT_BUTTON_RELEASED);
        setCode(static_cast<std::int32_t>(button.button));
        setPosition(button.x, button.y, width, height);
        // X11 reports the state from just before the event, so a press does not yet include its
        // own button. The flag is added from the button number, on press and release alike.
        setModifiers(modifierFlags(button.state) | buttonFlags[button.button - Button1]);
        return;
    }
    case MotionNotify:
        setKind(JT_EVENT_MOTION);
        setPosition(event.xmotion.x, event.xmotion.y, width, height);
        setModifiers(modifierFlags(event.xmotion.state));
        return;
    default:
        return;
    }
}
