// Numbers of the core's messages that objects of every kind give alike for a refused value or
// request; the texts are in the core's string table.
#pragma once

#include <cstdint>

namespace CommonMessages {

// "The maximum number of suspended methods has been exceeded."
inline constexpr std::uint32_t tooManySuspendedMethods = 8579;
// "There is no event controller into which to insert the event."
inline constexpr std::uint32_t noController = 8590;
// "Speed must not be negative."
inline constexpr std::uint32_t negativeSpeed = 8619;
// "Time values must not be negative."
inline constexpr std::uint32_t negativeTimeValue = 8620;
// "Negative values are not allowed."
inline constexpr std::uint32_t negativeValue = 8621;
// "Value is out of allowed range."
inline constexpr std::uint32_t outOfRange = 8634;

} // namespace CommonMessages
