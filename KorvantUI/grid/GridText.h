// Texts for grid cells made from other forms: UTF-16 texts of the core and the library, and
// texts formatted printf-style.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

KORVANT_UI_API std::wstring GridTextFromUtf16(std::u16string_view text);

// The formatted text; none when the arguments do not fit the format or the text grows beyond
// a megabyte.
template <typename... Args>
std::optional<std::wstring> FormatGridText(const wchar_t* format, Args... args) {
    if (!format)
        return std::nullopt;
    constexpr std::size_t kLongest = std::size_t{1} << 20;
    std::wstring text(128, L'\0');
    for (;;) {
        int written = 0;
        if constexpr (sizeof...(Args) == 0)
            written = std::swprintf(text.data(), text.size(), L"%ls", format);
        else
            written = std::swprintf(text.data(), text.size(), format, args...);
        if (written >= 0) {
            text.resize(static_cast<std::size_t>(written));
            return text;
        }
        // A short buffer and a bad format both answer negative: grow up to the limit.
        if (text.size() >= kLongest)
            return std::nullopt;
        text.resize(text.size() * 2);
    }
}
