// A field of a station's dialog whose text the station does not take: the reason is shown in a
// message box, the field is left as the station had it, and the other fields are still applied.
#pragma once

#include <cstdint>

namespace RefusedField {

// "Value is out of allowed range.": a number field whose text is empty, no number or too large.
inline constexpr std::uint32_t outOfRangeMessage = 8634;
// "Negative values are not allowed."
inline constexpr std::uint32_t negativeValueMessage = 8621;
// "Cannot change capacity.": a capacity the station refuses without a reason of its own.
inline constexpr std::uint32_t capacityRefusedMessage = 8658;

void refuse(std::uint32_t message);
// The same with the refusal's own UTF-8 text.
void refuse(const char* text);

} // namespace RefusedField
