// The reasons shown for a field of a station's dialog whose text the station does not take: the
// field is left as the station had it, and the other fields are still applied.
#pragma once

#include <cstdint>

namespace RefusedField {

// "Value is out of allowed range.": a number field whose text is empty, no number or too large.
inline constexpr std::uint32_t outOfRangeMessage = 8634;
// "Negative values are not allowed."
inline constexpr std::uint32_t negativeValueMessage = 8621;

} // namespace RefusedField
