// Which characters an in-place editor takes for a cell's character set: all of them, or those
// of a number, a whole number, digits alone or a time.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace GridCharSet {
inline constexpr std::uint8_t All = 0;
inline constexpr std::uint8_t Digits = 3;

// The character to insert for one typed at `caret` into `text`, none when the set drops it.
// Control characters always pass; a comma stands for the decimal point.
KORVANT_UI_API std::optional<wchar_t> Accepted(std::uint8_t charSet, wchar_t typed,
                                               std::wstring_view text, std::size_t caret);
} // namespace GridCharSet
