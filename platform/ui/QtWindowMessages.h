// The one place where Qt's input events become window messages.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/WindowMessage.h"

#include <array>

class QEvent;

class KORVANT_PLATFORM_API QtWindowMessages {
public:
    // A key press gives its key and, when it types one, its character; other input one message.
    struct Messages {
        std::array<WindowMessage, 2> messages{};
        int count = 0;

        const WindowMessage* begin() const { return messages.data(); }
        const WindowMessage* end() const { return messages.data() + count; }
    };

    // Empty for an event that is no mouse, wheel or key input, and for keys without a code.
    static Messages of(const QEvent& event);
    // The virtual-key code of a Qt key; 0 for a key without one.
    static std::uint32_t virtualKey(int qtKey);
};
