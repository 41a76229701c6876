#include "platform/ui/QtWindowMessages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct KeyCode {
    int qtKey;
    std::uint32_t virtualKey;
};

// Keys whose codes are not their characters.
constexpr KeyCode namedKeys[] = {
    {Qt::Key_Backspace, WindowMessage::backKey},  {Qt::Key_Tab, WindowMessage::tabKey},
    {Qt::Key_Backtab, WindowMessage::tabKey},     {Qt::Key_Return, WindowMessage::returnKey},
    {Qt::Key_Enter, WindowMessage::returnKey},    {Qt::Key_Shift, WindowMessage::shiftKey},
    {Qt::Key_Control, WindowMessage::controlKey}, {Qt::Key_Alt, WindowMessage::altKey},
    {Qt::Key_Escape, WindowMessage::escapeKey},   {Qt::Key_Space, WindowMessage::spaceKey},
    {Qt::Key_PageUp, WindowMessage::pageUpKey},   {Qt::Key_PageDown, WindowMessage::pageDownKey},
    {Qt::Key_End, WindowMessage::endKey},         {Qt::Key_Home, WindowMessage::homeKey},
    {Qt::Key_Left, WindowMessage::leftKey},       {Qt::Key_Up, WindowMessage::upKey},
    {Qt::Key_Right, WindowMessage::rightKey},     {Qt::Key_Down, WindowMessage::downKey},
    {Qt::Key_Insert, WindowMessage::insertKey},   {Qt::Key_Delete, WindowMessage::deleteKey},
    {Qt::Key_Plus, WindowMessage::addKey},        {Qt::Key_Minus, WindowMessage::subtractKey},
};

std::uint32_t modifierFlags(Qt::KeyboardModifiers modifiers) {
    std::uint32_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= WindowMessage::shiftFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= WindowMessage::controlFlag;
    return flags;
}

std::uint32_t buttonFlags(Qt::MouseButtons buttons) {
    std::uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= WindowMessage::leftButtonFlag;
    if (buttons & Qt::RightButton)
        flags |= WindowMessage::rightButtonFlag;
    if (buttons & Qt::MiddleButton)
        flags |= WindowMessage::middleButtonFlag;
    return flags;
}

// The message of a button's press, release or double click; 0 for other buttons.
std::uint32_t buttonMessage(Qt::MouseButton button, QEvent::Type type) {
    std::uint32_t first = 0;
    if (button == Qt::LeftButton)
        first = WindowMessage::leftButtonDown;
    else if (button == Qt::RightButton)
        first = WindowMessage::rightButtonDown;
    else if (button == Qt::MiddleButton)
        first = WindowMessage::middleButtonDown;
    if (!first)
        return 0;
    if (type == QEvent::MouseButtonRelease)
        return first + 1;
    if (type == QEvent::MouseButtonDblClick)
        return first + 2;
    return first;
}

WindowMessage mouseMessage(std::uint32_t number, const QPointF& at, std::uint32_t flags) {
    return {number, flags,
            WindowMessage::pointParam(static_cast<int>(std::floor(at.x())),
                                      static_cast<int>(std::floor(at.y())))};
}

} // namespace

std::uint32_t QtWindowMessages::virtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint32_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return WindowMessage::f1Key + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
    const auto found = std::find_if(std::begin(namedKeys), std::end(namedKeys),
                                    [qtKey](const KeyCode& code) { return code.qtKey == qtKey; });
    return found == std::end(namedKeys) ? 0 : found->virtualKey;
}

QtWindowMessages::Messages QtWindowMessages::of(const QEvent& event) {
    Messages result;
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const std::uint32_t flags = buttonFlags(mouse.buttons()) | modifierFlags(mouse.modifiers());
        const std::uint32_t number = event.type() == QEvent::MouseMove
                                         ? WindowMessage::mouseMove
                                         : buttonMessage(mouse.button(), event.type());
        if (number)
            result.messages[result.count++] = mouseMessage(number, mouse.position(), flags);
        break;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        const std::uint32_t flags = buttonFlags(wheel.buttons()) | modifierFlags(wheel.modifiers());
        const auto turn = static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::clamp(wheel.angleDelta().y(), -32768, 32767)));
        WindowMessage message = mouseMessage(WindowMessage::mouseWheel, wheel.position(), flags);
        message.wParam |= static_cast<std::uint64_t>(turn) << 16;
        result.messages[result.count++] = message;
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        const bool press = event.type() == QEvent::KeyPress;
        std::int64_t held = modifierFlags(key.modifiers());
        if (key.modifiers() & Qt::AltModifier)
            held |= WindowMessage::altKeyFlag;
        if (std::uint32_t code = virtualKey(key.key()))
            result.messages[result.count++] = {
                press ? WindowMessage::keyDown : WindowMessage::keyUp, code, held};
        const QString typed = key.text();
        if (press && typed.size() == 1)
            result.messages[result.count++] = {WindowMessage::character, typed.at(0).unicode(),
                                               held};
        break;
    }
    default:
        break;
    }
    return result;
}
