// A clipboard that lives in this process only: one text slot.
#pragma once

#include "platform/clipboard/ClipboardProvider.h"

class ProcessClipboard final : public ClipboardProvider {
public:
    bool setText(std::u16string_view text) override;
    std::optional<std::u16string> text() const override;

private:
    std::optional<std::u16string> text_;
};
