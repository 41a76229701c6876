// A clipboard that lives in this process only: one text slot and whether it is marked.
#pragma once

#include "platform/clipboard/ClipboardProvider.h"

class ProcessClipboard final : public ClipboardProvider {
public:
    bool setText(std::u16string_view text) override;
    std::optional<std::u16string> text() const override;
    bool setMarkedText(std::u16string_view text) override;
    bool carriesMark() const override { return marked_; }

private:
    std::optional<std::u16string> text_;
    bool marked_ = false;
};
