#include "platform/clipboard/ProcessClipboard.h"

bool ProcessClipboard::setText(std::u16string_view text) {
    text_ = std::u16string(text);
    marked_ = false;
    return true;
}

bool ProcessClipboard::setMarkedText(std::u16string_view text) {
    setText(text);
    marked_ = true;
    return true;
}

std::optional<std::u16string> ProcessClipboard::text() const {
    return text_;
}
