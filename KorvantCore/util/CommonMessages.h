// Numbers of the core's messages that objects of every kind give alike for a refused value;
// the texts are in the core's string table.
#pragma once

#include <cstdint>

namespace CommonMessages {

// "Negative values are not allowed."
inline constexpr std::uint32_t negativeValue = 8621;
// "Value is out of allowed range."
inline constexpr std::uint32_t outOfRange = 8634;

} // namespace CommonMessages
