// The desktop's clipboard through Qt, as the libraries' clipboard once the user interface's
// application exists.
#pragma once

#include "platform/clipboard/ClipboardProvider.h"

class QtClipboard final : public ClipboardProvider {
public:
    bool setText(std::u16string_view text) override;
    std::optional<std::u16string> text() const override;
    bool setMarkedText(std::u16string_view text) override;
    bool carriesMark() const override;
};
